// Files edited or sent through other systems arrive with LF or CR line
// ends. Every reader of the program takes them as it takes CR LF: the same
// file with any of the three gives the same records.

#include "common/BankList.h"
#include "common/ItemList.h"
#include "common/RecordCollection.h"
#include "common/RefLists.h"
#include "convert/TransFormat.h"
#include "convert/TransFormatConvert.h"
#include "datastore/DataSetLayout.h"
#include "datastore/modDataSetProc.h"
#include "fxremit/FSRMMediaFile.h"
#include "media/authorization/AuthDebitEditor.h"
#include "media/authorization/AuthEditor.h"
#include "media/collection/BcidtaEditor.h"
#include "media/collection/TransferEditor.h"
#include "media/debitcredit/BatchDcEditor.h"
#include "media/legacy/OldBatchDcEditor.h"
#include "media/legacy/OldRemitEditor.h"
#include "media/remittance/RemitEditor.h"
#include "platform/Big5Text.h"
#include "shell/DefaultSetFile.h"
#include "smartremit/SRMMediaFile.h"
#include "smartremit/SrmConvert.h"
#include "support/ScriptedDialogs.h"
#include "support/TestEnv.h"

#include <QDir>
#include <algorithm>
#include <functional>
#include <gtest/gtest.h>

namespace {
QString U(const char* utf8) { return QString::fromUtf8(utf8); }

// Every record as text, so two reads compare at a glance.
QStringList dump(const RecordCollection& records)
{
    QStringList out;
    for (int i = 0; i < records.count(); ++i) {
        QStringList fields;
        for (auto it = records[i].cbegin(); it != records[i].cend(); ++it)
            fields << it.key() + u'=' + it.value();
        fields.sort();
        out << fields.join(u'|');
    }
    return out;
}

// A media editor's open (開啟舊檔) of the file: its messages and its table.
template <class Editor>
QStringList openInEditor(const QString& path)
{
    ScriptedDialogs dialogs;
    Editor ed;
    ed.setSettings(100, U("20261218"));
    ed.FormOpen();
    dialogs.answerOpen(path);
    ed.OpenMediaFile();
    QStringList out = dialogs.messages();
    for (int r = 1; r < ed.m_NextSerial; ++r) {
        QStringList cells;
        for (int c = 1; c < ed.m_RecData.columns(); ++c) cells << ed.m_RecData.cell(r, c);
        out << cells.join(u'|');
    }
    return out;
}

// Lines of a store file: `width` characters each, a different digit per line.
QByteArray storeLines(const FixedWidth::Layout& layout)
{
    QStringList lines;
    for (char d : {'1', '2', '3'}) lines << QString(layout.lineWidth, QChar(d));
    return big5Lines(lines);
}

QStringList readStore(QString (*read)(RecordCollection&))
{
    RecordCollection records;
    const QString complaint = read(records);
    return QStringList{complaint} + dump(records);
}

struct Reader {
    const char* name;
    QString file;                      // under the program folder
    QByteArray crlf;                   // the file as the program writes it
    std::function<QStringList(const QString& path)> read;
};
} // namespace

TEST(LineEnds, EveryReaderTakesLfAndCrAsItTakesCrLf)
{
    const auto fixture = [](const char* name) { return readFileBytes(fixturePath(U(name))); };
    const auto media = [&](const char* name, QString file, const char* fix, auto open) {
        return Reader{name, file, fixture(fix), open};
    };
    const QByteArray transFormat = big5Lines({U("薪資檔"), U("010010"), U("004003001001003008"),
                                              U("另一種"), U("005005"), U("001005001")});
    const Reader readers[] = {
        media("batch debit/credit", U("in.txt"), "obtdta/three-records-w95.txt",
              openInEditor<BatchDcEditor>),
        media("authorization", U("in.txt"), "auth/three-records.txt", openInEditor<AuthEditor>),
        media("authorized debit", U("in.txt"), "authdebit/three-records-w95.txt",
              openInEditor<AuthDebitEditor>),
        media("collection", U("in.txt"), "bcidta/three-records.txt", openInEditor<BcidtaEditor>),
        media("transfer", U("in.TRS"), "transfer/three-records.TRS", openInEditor<TransferEditor>),
        media("remittance", U("in.qnt"), "newremit/three-records-w37.qnt", openInEditor<RemitEditor>),
        media("old batch debit/credit", U("in.txt"), "oldobtdta/two-records-w10.txt",
              openInEditor<OldBatchDcEditor>),
        media("old remittance", U("in.qnt"), "oldremit/two-records.qnt", openInEditor<OldRemitEditor>),
        {"Employee.dat", U("DataSet/Employee.dat"), storeLines(DataSetLayout::EmployeeRecord()),
         [](const QString&) { return readStore([](RecordCollection& c) { return ReadEmployeeData(c); }); }},
        {"Customer.dat", U("DataSet/Customer.dat"), storeLines(DataSetLayout::CustomerRecord()),
         [](const QString&) { return readStore([](RecordCollection& c) { return ReadCustomerData(c); }); }},
        {"Company.dat", U("DataSet/Company.dat"), storeLines(DataSetLayout::CompanyRecord()),
         [](const QString&) { return readStore([](RecordCollection& c) { return ReadCompanyData(c); }); }},
        {"FeeAmt.dat", U("DataSet/FeeAmt.dat"), storeLines(DataSetLayout::FeeAmtRecord()),
         [](const QString&) { return readStore([](RecordCollection& c) { return ReadFeeAmtData(c); }); }},
        {"FCust.dat", U("DataSet/FCust.dat"), storeLines(DataSetLayout::FCustRecord()),
         [](const QString&) { return readStore([](RecordCollection& c) { return ReadFCustData(c); }); }},
        {"reference list", U("Country.dat"), big5Lines({U("US美國"), U("JP日本"), U("TW臺灣")}),
         [](const QString&) {
             const RefLines r = ReadRefList(U("Country.dat"));
             return r.lines;
         }},
        // One text split at ";": only the codes the editors take count.
        {"item list", U("DataType.txt"), big5Lines({U("201-整批借貸;900-薪資轉帳")}),
         [](const QString&) {
             QStringList codes;
             for (const QString& item : LoadItemList(U("DataType.txt"))) codes << item.left(3);
             return codes;
         }},
        {"DefaultSet.dat", U("DefaultSet.dat"), big5Lines({U("匯款人=王小明"), U("轉出銀行=0040059")}),
         [](const QString&) {
             const QHash<QString, QString> s = ReadDefaultSetFile();
             QStringList out;
             for (auto it = s.cbegin(); it != s.cend(); ++it) out << it.key() + u'=' + it.value();
             out.sort();
             return out;
         }},
        {"BankCode.dat", U("BankCode.dat"), big5Lines({U("0040037臺灣銀行營業部"), U("9900018總行")}),
         [](const QString&) { return ReadBankCodeFile().lines; }},
        {"TransFormat.dat", U("TransFormat.dat"), transFormat,
         [](const QString&) {
             QStringList out;
             for (const TransFormatType& t : ReadTransFormatFile(false).types)
                 out << t.TypeName + u'|' + QString::number(t.OrgLength) + u'|'
                            + QString::number(t.DestLength) + u'|' + t.Rules;
             return out;
         }},
        {"smart remittance .AP", U("in.AP"), fixture("srm/two-remittances.AP"),
         [](const QString& path) {
             SRM::FileContent c;
             const QString complaint = SRM::ReadSRMFile(path, c);
             return QStringList{complaint} + dump(c.masters) + dump(c.details);
         }},
        {"foreign-currency .AP", U("in.AP"), fixture("fsrm/three-records.AP"),
         [](const QString& path) {
             RecordCollection records;
             const QString complaint = ReadFSRMFile(records, path);
             return QStringList{complaint} + dump(records);
         }},
        {"smart remittance converter source", U("in.AP"), fixture("srmconvert/own-bank.AP"),
         [](const QString& path) {
             const Big5::RawReadResult r = Big5::readRawLines(path);
             const auto n = std::count_if(r.lines.cbegin(), r.lines.cend(), SrmConvert::IsRemittanceLine);
             QStringList out{QString::number(n)};
             for (const QByteArray& line : r.lines) out << Big5::decode(line);
             return out;
         }},
        {"rule-driven converter source", U("in.txt"), QByteArray("ABCDEFGHIJ\r\n0123456789\r\nKLMNOPQRST\r\n"),
         [](const QString& path) {
             const TransFormatType sample = SampleTransFormatType();
             const QString out = QDir(QFileInfo(path).path()).filePath(U("out.txt"));
             qint64 lines = 0;
             const auto error = ConvertTransFormatFile(path, out, &sample, &lines);
             return QStringList{error ? error->description : QString(), QString::number(lines),
                                QString::fromLatin1(readFileBytes(out))};
         }},
    };
    for (const Reader& r : readers) {
        SCOPED_TRACE(r.name);
        ASSERT_TRUE(r.crlf.contains("\r\n"));
        QStringList expected;
        for (const char* end : {"\r\n", "\n", "\r"}) {
            SCOPED_TRACE(QByteArray(end).toHex().constData());
            TempProgramFolder folder;
            ScopedGlobals globals;
            QDir().mkpath(folder.file(U("DataSet")));
            for (const char* list : {"DataType.txt", "RemitType.txt", "FIS4TxItem.txt", "BankCode.dat",
                                     "Country.dat", "RemitGroup.dat", "RemitSubGroup.dat", "CurrencyCode.dat"})
                folder.copyShipped(U(list));
            QByteArray bytes = r.crlf;
            bytes.replace("\r\n", end);
            writeFileBytes(folder.file(r.file), bytes);
            const QStringList got = r.read(folder.file(r.file));
            if (expected.isEmpty()) {
                expected = got;
                EXPECT_GE(got.size(), 2) << got.join(u'\n').toStdString();
            } else {
                EXPECT_EQ(got, expected);
            }
        }
    }
}
