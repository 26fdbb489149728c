// The foreign-currency payee import: any bytes as the chosen workbook,
// listed as 選擇Excel檔 lists it and imported into a store of two payees as
// 匯入系統 does. An input that starts with a BIFF8 BOF record is put in a
// compound file first (as the XlsWorkbook target does).
//
// Checked: every listed row holds the twenty sheet columns; an import that
// writes nothing leaves FCust.dat byte for byte as it was; one that writes
// leaves only well-formed 504-byte lines, which read back without a
// complaint as the two stored payees followed by the new ones.

#include "FuzzSupport.h"

#include "datastore/DataSetLayout.h"
#include "datastore/modDataSetProc.h"
#include "payees/FCustWorkbook.h"

namespace {
constexpr const char* Target = "FCustImport";

Record payee(const QString& code, const QString& account)
{
    return {{QStringLiteral("CustNo"), code},
            {QStringLiteral("CustName"), QStringLiteral("JOHN SMITH")},
            {QStringLiteral("Account"), account},
            {QStringLiteral("BankType"), QStringLiteral("A")},
            {QStringLiteral("BankName"), QStringLiteral("CITIUS33")},
            {QStringLiteral("IDType"), QStringLiteral("4")},
            {QStringLiteral("CountryType"), QStringLiteral("US")},
            {QStringLiteral("SendType"), QStringLiteral("0")},
            {QStringLiteral("PostType"), QStringLiteral("外加")}};
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Fuzz::dialogs().reset();
    QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    if (bytes.startsWith(QByteArrayView("\x09\x08", 2)))
        bytes = XlsWorkbook::compoundFile(bytes);
    const QString path = Fuzz::file(QStringLiteral("XlsTxtInOut/input.xls"));
    Fuzz::writeInput(path, reinterpret_cast<const uint8_t*>(bytes.constData()), size_t(bytes.size()));

    const QString store = Fuzz::file(QStringLiteral("DataSet/FCust.dat"));
    Fuzz::writeInput(store, nullptr, 0);
    RecordCollection two;
    two.add(payee(QStringLiteral("C1"), QStringLiteral("00123")));
    two.add(payee(QString(), QStringLiteral("456")));
    if (const QString why = WriteFCustData(two); !why.isEmpty())
        Fuzz::fail(Target, QStringLiteral("the store could not be set up: ") + why);
    const QByteArray before = Fuzz::readBytes(store);
    // A short country list: a row's country must be listed for it to be stored.
    Fuzz::writeBig5(Fuzz::file(QStringLiteral("Country.dat")),
                    QStringLiteral("GB-英國\r\nTW-臺灣\r\nUS-美國\r\n"));

    const XlsReadResult read = XlsWorkbook::readFirstSheet(path, FCustWorkbook::Columns);
    if (!read.ok())
        return 0;
    const QList<QStringList> listed = FCustWorkbook::ListSheetRows(read.sheet);
    for (int i = 0; i < listed.size(); ++i)
        if (listed[i].size() != FCustWorkbook::Columns)
            Fuzz::fail(Target, QStringLiteral("listed row %1 holds %2 cells").arg(i + 1).arg(listed[i].size()));

    const PayeeWorkbook::ImportOutcome out = FCustWorkbook::ImportRows(listed);
    const QByteArray after = Fuzz::readBytes(store);
    if (!out.written) {
        if (after != before)
            Fuzz::fail(Target, QStringLiteral("an import that wrote nothing changed the store"));
        return 0;
    }
    const QString fault =
        Fuzz::lineFault(after, {DataSetLayout::FCustRecord().lineWidth, false});
    if (!fault.isEmpty())
        Fuzz::fail(Target, QStringLiteral("the import wrote a malformed store: ") + fault);
    RecordCollection back;
    if (const QString why = ReadFCustData(back); !why.isEmpty())
        Fuzz::fail(Target, QStringLiteral("the imported store reads with a complaint: ") + why);
    if (back.count() != 2 + out.appended)
        Fuzz::fail(Target, QStringLiteral("%1 records read back, %2 expected").arg(back.count()).arg(2 + out.appended));
    return 0;
}
