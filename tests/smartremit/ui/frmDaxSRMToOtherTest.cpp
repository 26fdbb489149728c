// The converter window as a user drives it: loading the tables, choosing the
// source, converting to both targets, the questions and messages on the way,
// and printing what the last conversion wrote.

#include "smartremit/ui/frmDaxSRMToOther.h"

#include "datastore/modDataSetProc.h"
#include "platform/Big5Text.h"
#include "platform/Clock.h"
#include "platform/ListingPrinter.h"
#include "platform/ui/QtListingPrinter.h"
#include "shell/ui/MDIForm1.h"
#include "support/PdfFallbackPrinter.h"
#include "support/ScriptedDialogs.h"
#include "support/TestEnv.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPdfDocument>
#include <QPdfSelection>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

namespace {
// Drives the converter window with real button clicks: it loads the company and fee tables, takes
// a source file, writes the batch debit/credit or domestic remittance target and prints the
// listing. The fixture supplies a temporary program folder, scripted dialogs and a recording
// printer, and a test lays out its files before calling open(), because the tables are read as the
// window comes up. Dialogs run inside the click, so their answers are queued first, in the order
// the dialogs appear. Results are compared byte for byte with golden files and with the list of
// messages shown. The last test also replays recorded print runs into a PDF to measure them.
QString U(const char* utf8) { return QString::fromUtf8(utf8); }

// Mind the argument order: Weight2 comes before Branch and Weight. The first company in
// writeTables() thus gets code 12, Weight2 95, Branch 777, Weight 03 and Weight3 41.
Record company(const char* id, const char* code, const char* weight2, const char* branch,
               const char* weight, const char* weight3)
{
    return {{U("BusinessNo"), U(id)}, {U("CompanyName"), U("公司")}, {U("BankNo"), U("9900011")},
            {U("Account"), U("99000000000001")}, {U("CompanyCode"), U(code)}, {U("Weight2"), U(weight2)},
            {U("Branch"), U(branch)}, {U("Weight"), U(weight)}, {U("Weight3"), U(weight3)}};
}

// The first pair of amounts goes to the same-bank fields and the second to the Across fields. The
// In row has 200Limit 00012 and Increase100 00006, then 00028 and 00009 for Across.
Record feeRow(const char* type, const char* same, const char* sameUp, const char* across,
              const char* acrossUp)
{
    return {{U("Type"), U(type)}, {U("200Limit"), U(same)}, {U("Increase100"), U(sameUp)},
            {U("Across200Limit"), U(across)}, {U("AcrossIncrease100"), U(acrossUp)}};
}

// The window is declared last and so destroyed first, while the printer, dialogs and folder it
// uses still exist. It stays null until open().
struct ConverterWindow : ::testing::Test {
    TempProgramFolder folder;
    ScopedGlobals globals;
    ScriptedDialogs dialogs;
    RecordingPrinter printer;
    std::unique_ptr<frmDaxSRMToOther> w;

    ConverterWindow()
    {
        setListingPrinter(&printer);
        QDir(folder.path()).mkpath(U("DataSet"));
        QDir(folder.path()).mkpath(U("UpDownFile"));
    }
    // Takes the recording printer out of global use before the member itself is destroyed, so no
    // later test prints through a dangling pointer.
    ~ConverterWindow() override { setListingPrinter(nullptr); }

    // The store values the golden files were written with.
    void writeTables()
    {
        writeFileBytes(folder.file(U("DataSet/Company.dat")), {});
        writeFileBytes(folder.file(U("DataSet/FeeAmt.dat")), {});
        RecordCollection companies;
        companies.add(company("12345678", "12", "95", "777", "03", "41"));
        companies.add(company("87654321", "00345", "07", "888", "50", "66"));
        ASSERT_EQ(WriteCompanyData(companies), QString());
        RecordCollection fees;
        fees.add(feeRow("In", "00012", "00006", "00028", "00009"));
        fees.add(feeRow("Out", "00015", "00005", "00030", "00010"));
        ASSERT_EQ(WriteFeeAmtData(fees), QString());
    }
    void open()
    {
        w = std::make_unique<frmDaxSRMToOther>();
        // The window is really shown: a child of a hidden window reports itself invisible, and the
        // checks on lbProgress would then prove nothing.
        w->show();
    }
    // Copies the fixture into the temporary UpDownFile folder and returns the copy's path, so a
    // conversion works beside its targets and leaves the fixture alone.
    QString source(const char* fixture)
    {
        const QString path = folder.file(U("UpDownFile/") + U(fixture));
        writeFileBytes(path, readFileBytes(fixturePath(U("srmconvert/") + U(fixture))));
        return path;
    }
    // Gives the path and creates nothing; tests write a file there themselves when they want the
    // overwrite question.
    QString target(const char* name) const { return folder.file(U("UpDownFile/") + U(name)); }
    void click(QPushButton* b) { QTest::mouseClick(b, Qt::LeftButton); }
};
} // namespace

TEST_F(ConverterWindow, LoadsAndChoosesTheSource)
{
    writeTables();
    open();
    EXPECT_EQ(w->windowTitle(), U("Korvane媒體格式轉換"));
    EXPECT_FALSE(w->lbProgress->isVisible());
    // The dashes are text in the edit box and not one of the two items: index 0 converts and index
    // 1 passes the type check in other tests.
    EXPECT_EQ(w->cboTxType->currentText(), U("-----------------"));
    EXPECT_EQ(w->cboTxType->count(), 2);
    EXPECT_EQ(w->m_dicCompany.count(), 2);
    EXPECT_TRUE(dialogs.messages().isEmpty());
    int srmLabels = 0;   // only the batch debit/credit row starts with the source's name
    for (const QLabel* l : w->findChildren<QLabel*>()) srmLabels += l->text() == U("智慧型匯款(SRM)");
    EXPECT_EQ(srmLabels, 1);

    // Fixes the day, because the open dialog proposes a file named after it: 17 December 2026
    // gives 20261217.AP.
    Clock::setNow(QDateTime(QDate(2026, 12, 17), QTime(9, 0)));
    dialogs.answerOpen(std::nullopt);
    click(w->cmdSelect);   // cancelled: nothing changes
    EXPECT_EQ(w->txtSRMFileName->text(), QString());
    dialogs.answerOpen(U("/x/20261217.AP"));
    click(w->cmdSelect);
    Clock::setNow({});
    EXPECT_EQ(w->txtSRMFileName->text(), U("/x/20261217.AP"));
    // Entry 0 is the cancelled dialog, so the proposed name and folder were there before any file
    // had been chosen.
    EXPECT_EQ(dialogs.shown[0].file.fileName, U("20261217.AP"));
    EXPECT_EQ(dialogs.shown[0].file.initialDir, folder.file(U("UpDownFile")));
}

TEST_F(ConverterWindow, MissingFeeTableLeavesTheCompaniesUnread)
{
    // FeeAmt.dat is left out on purpose; its absence is reported as soon as the window opens.
    writeFileBytes(folder.file(U("DataSet/Company.dat")), {});
    open();
    EXPECT_EQ(dialogs.messages(), QStringList{U("無手續費設定檔!!")});
    EXPECT_EQ(w->m_dicCompany.count(), 0);
}

TEST_F(ConverterWindow, ConvertsToBatchDebitCreditAndPrints)
{
    writeTables();
    open();
    w->txtSRMFileName->setText(source("own-bank.AP"));
    w->cboTxType->setCurrentIndex(0);
    // The save name is used before converting and the Yes after it, when the window offers to
    // print.
    dialogs.answerSave(target("OBTDTA.TXT")).answer(MsgResult::Yes);
    click(w->cmdOBT);
    EXPECT_EQ(readFileBytes(target("OBTDTA.TXT")), readFileBytes(fixturePath(U("srmconvert/own-bank-201.TXT"))));
    EXPECT_EQ(w->txtObtFileName->text(), target("OBTDTA.TXT"));
    // The progress text keeps the number of the last remittance, padded to four digits: 3 becomes
    // 0003.
    EXPECT_EQ(w->lbProgress->text(), U("第0003筆"));
    EXPECT_EQ(dialogs.messages(),
              QStringList({U("自行轉帳/整批借貨共有 3 筆製成磁片成功\r\n") + target("OBTDTA.TXT"),
                           U("是否列印整批借貨媒體清單!"), U("列印完畢！")}));
    EXPECT_EQ(dialogs.shown[0].file.fileName, U("OBTDTA.TXT"));
    EXPECT_EQ(printer.documentsEnded, 1);
    EXPECT_FALSE(printer.printer.has_value());   // the default printer, no dialog
    EXPECT_TRUE(dialogs.allAnswered());
    EXPECT_TRUE(w->cmdOBT->isEnabled());
}

TEST_F(ConverterWindow, AStoppedConversionLeavesTheEarlierTargetAlone)
{
    writeTables();
    open();
    // The second remittance has another date.
    QByteArray bytes = readFileBytes(fixturePath(U("srmconvert/own-bank.AP")));
    // Finds the first line after a line end that starts with 2. The index is that of the CR, so 2
    // more reaches the line's start and 9 more the date. The new date is also eight bytes, which
    // keeps the later columns in place.
    const qsizetype second = bytes.indexOf("\r\n2");
    bytes.replace(second + 2 + 9, 8, "20261221");
    const QString path = folder.file(U("UpDownFile/dates.AP"));
    writeFileBytes(path, bytes);
    writeFileBytes(target("OBTDTA.TXT"), "earlier file\r\n");

    w->txtSRMFileName->setText(path);
    // The type is typed as a code here instead of being picked from the list.
    w->cboTxType->setEditText(U("201"));
    dialogs.answerSave(target("OBTDTA.TXT")).answer(MsgResult::Yes);
    click(w->cmdOBT);
    EXPECT_EQ(dialogs.messages(),
              QStringList({U("該檔案已存在,是否覆蓋其內容??"),
                           U("錯誤訊息編號：713\r\n錯誤訊息內容：付款日期不同日, 無法以自行轉帳方式支付")}));
    // Yes was given to overwriting, yet the old content stays, because the conversion stopped on
    // the differing date.
    EXPECT_EQ(readFileBytes(target("OBTDTA.TXT")), QByteArray("earlier file\r\n"));
    EXPECT_FALSE(w->lbProgress->isVisible());
    dialogs.clearShown();
    // The stopped conversion leaves no rows for the listing, so printing reports that there is
    // nothing to print.
    click(w->cmdOBTPrint);
    EXPECT_EQ(dialogs.messages(), QStringList{U("無資料可列印！")});
}

// A source line holding bytes that are not Big5: the failure box names the
// line, no target is created and an existing one is not replaced.
TEST_F(ConverterWindow, ASourceLineThatIsNotBig5CreatesOrReplacesNoTarget)
{
    writeTables();
    open();
    QByteArray bytes = readFileBytes(fixturePath(U("srmconvert/own-bank.AP")));
    // The byte 0x80 cannot begin a Big5 character. Two bytes replace two, so the line keeps its
    // length and the bad bytes are the one thing wrong with it.
    bytes.replace(bytes.indexOf("\r\n2") + 2 + 260, 2, "\x80\x80");   // in its e-mail field
    const int line = int(bytes.left(bytes.indexOf("\r\n2")).count('\n')) + 2;
    const QString path = folder.file(U("UpDownFile/spoilt.AP"));
    writeFileBytes(path, bytes);
    // Just the second target exists beforehand, so one run shows that no file is created and the
    // other that a file is not replaced.
    writeFileBytes(target("RMLDTA.QNT"), "earlier file\r\n");

    w->txtSRMFileName->setText(path);
    w->cboTxType->setCurrentIndex(0);
    dialogs.answerSave(target("OBTDTA.TXT")).answerSave(target("RMLDTA.QNT")).answer(MsgResult::Yes);
    click(w->cmdOBT);
    click(w->cmdRM);
    const QString box = U("錯誤訊息編號：713\r\n錯誤訊息內容：第%1行含有不是Big5的位元組").arg(line);
    // The overwrite question belongs to the second button; the first target did not exist, so its
    // failure box comes without one.
    EXPECT_EQ(dialogs.messages(), QStringList({box, U("該檔案已存在,是否覆蓋其內容??"), box}));
    EXPECT_FALSE(QFileInfo::exists(target("OBTDTA.TXT")));
    EXPECT_EQ(readFileBytes(target("RMLDTA.QNT")), QByteArray("earlier file\r\n"));
    EXPECT_FALSE(w->lbProgress->isVisible());
}

// Four clicks get one step further each: type, source, save dialog, overwrite question. Messages
// pile up over the whole test, and the cancelled dialog adds none, so three are expected.
TEST_F(ConverterWindow, ChecksBeforeAnyDialog)
{
    writeTables();
    open();
    click(w->cmdOBT);   // the placeholder type
    w->cboTxType->setCurrentIndex(1);
    click(w->cmdOBT);   // no source
    w->txtSRMFileName->setText(source("own-bank.AP"));
    dialogs.answerSave(std::nullopt);
    click(w->cmdOBT);   // the save dialog cancelled: silent
    dialogs.answerSave(target("OBTDTA.TXT")).answer(MsgResult::No);
    writeFileBytes(target("OBTDTA.TXT"), "kept");
    click(w->cmdOBT);   // not to be replaced: silent
    EXPECT_EQ(dialogs.messages(),
              QStringList({U("錯誤訊息編號：713\r\n錯誤訊息內容：請選擇轉帳類型!!"),
                           U("錯誤訊息編號：713\r\n錯誤訊息內容：無此檔案:或未選擇來源檔案"),
                           U("該檔案已存在,是否覆蓋其內容??")}));
    EXPECT_EQ(readFileBytes(target("OBTDTA.TXT")), QByteArray("kept"));
}

TEST_F(ConverterWindow, NoRemittanceLines)
{
    writeTables();
    open();
    const QString path = folder.file(U("UpDownFile/empty.AP"));
    writeFileBytes(path, {});
    w->txtSRMFileName->setText(path);
    w->cboTxType->setCurrentIndex(0);
    dialogs.answerSave(target("OBTDTA.TXT")).answerSave(target("RMLDTA.QNT"));
    click(w->cmdOBT);
    click(w->cmdRM);
    EXPECT_EQ(dialogs.messages(), QStringList({U("整批借貨無轉換資料!!"), U("國內匯款無轉換資料!!")}));
    EXPECT_FALSE(QFileInfo::exists(target("OBTDTA.TXT")));
    // The two conversions differ on an empty source. Batch debit/credit creates no file, while
    // domestic remittance still writes a single line of 5 + 27 zeros and 308 spaces, 340
    // characters in all.
    EXPECT_EQ(readFileBytes(target("RMLDTA.QNT")),
              big5Lines({U("00000") + QString(27, u'0') + QString(308, u' ')}));
}

TEST_F(ConverterWindow, ConvertsToDomesticRemittanceAndPrints)
{
    writeTables();
    // A bank line is a seven-digit code followed directly by the name. 9900011 is the BankNo of
    // both companies, which is how the paying bank's name is found. The file is written before the
    // window opens.
    writeFileBytes(folder.file(U("BankCode.dat")),
                   big5Lines({U("9900011Korvane銀行總行"), U("0040012台灣銀行某分行")}));
    open();
    w->txtSRMFileName->setText(source("cross-bank.AP"));
    dialogs.answerSave(target("RMLDTA.QNT")).answer(MsgResult::No);
    // No transfer type is chosen: domestic remittance converts with the dashes still in the box,
    // unlike the batch button.
    click(w->cmdRM);
    EXPECT_EQ(readFileBytes(target("RMLDTA.QNT")), readFileBytes(fixturePath(U("srmconvert/cross-bank-rm.QNT"))));
    EXPECT_EQ(dialogs.messages(), QStringList({U("國內匯款共有 2 筆製成磁片成功\r\n") + target("RMLDTA.QNT"),
                                               U("是否列印國內匯款媒體清單!")}));
    EXPECT_EQ(dialogs.shown[0].file.fileName, U("RMLDTA.QNT"));
    EXPECT_EQ(w->m_sPayBankName, U("Korvane銀行總行"));
    EXPECT_EQ(printer.documentsEnded, 0);
    // Declining the offer to print does not discard the listing; the print button still has the
    // rows and bank name of the last conversion.
    click(w->cmdRmPrint);
    EXPECT_EQ(printer.documentsEnded, 1);
    bool heading = false;
    for (const ListingRun& r : printer.runs) heading |= r.text == U("轉出行庫名稱:Korvane銀行總行");
    EXPECT_TRUE(heading);
}

TEST(ConverterMenu, TheMenuItemShowsTheOneWindow)
{
    TempProgramFolder folder;
    // Declared before the main window so that it outlives it, and catches whatever the converter
    // reports when it opens in a folder without tables.
    ScriptedDialogs dialogs;
    MDIForm1 main;
    main.show();
    QAction* item = main.menuItem(U("m2SRMToOthr"));
    ASSERT_TRUE(item);
    item->trigger();
    QWidget* first = main.windowSlot(U("frmDaxSRMToOther"))->loaded();
    ASSERT_TRUE(qobject_cast<frmDaxSRMToOther*>(first));
    item->trigger();
    // The same pointer after a second trigger means the existing window was shown again, not
    // replaced.
    EXPECT_EQ(main.windowSlot(U("frmDaxSRMToOther"))->loaded(), first);
}

// A file name or type pasted with its line end: every box drops the line
// end as every box does.
TEST_F(ConverterWindow, BoxesDropAPastedLineEnd)
{
    open();
    for (QLineEdit* box : {w->txtSRMFileName, w->txtObtFileName, w->txtRmFileName, w->cboTxType->lineEdit()}) {
        SCOPED_TRACE(box->objectName().toStdString());
        box->clear();
        // insert() puts the text in at the cursor, as a paste does, and the box has been cleared
        // so nothing else is in it.
        box->insert(U("900\r\n"));
        EXPECT_EQ(box->text(), U("900"));
    }
}


// Without a printer the listing comes out across an A4 sheet, and its widest
// row (two names of 13 Chinese characters, an amount that fills its column,
// a fee added on top and a postscript of 82 bytes) stands whole on the page.
TEST_F(ConverterWindow, TheRemittanceListingWithoutAPrinterIsLandscapeAndHoldsTheWidestRow)
{
    writeTables();
    open();
    // Twelve equal characters and a different thirteenth: finding the odd one in the PDF text
    // locates the very end of the name. The bank name and the postscript are built the same way,
    // the latter as 41 characters of two bytes.
    const QString name = QString(12, QChar(u'甲')) + u'乙';
    const QString bank = QString(12, QChar(u'丙')) + u'丁';
    const QString postscript = QString(40, QChar(u'戊')) + u'己';   // 82 bytes in Big5
    // Fills the listing rows directly, so the print button works without a conversion and the
    // widths are exactly the extreme ones.
    w->m_asRmList = {{name, bank, U("1234567890123456"), U("999999999"), U("外加 30"), postscript}};
    w->m_sPayBankName = U("Korvane銀行總行");
    w->m_sBatchDate = U("20261218");
    click(w->cmdRmPrint);
    ASSERT_EQ(printer.documentsEnded, 1);
    EXPECT_EQ(printer.orientation, ListingOrientation::Landscape);

    // The same runs through the real printer's PDF fallback.
    TempHome home;
    home.makeDocuments();
    NoPrinterMachine pdfPrinter;
    ASSERT_EQ(pdfPrinter.beginDocument(U("清單"), std::nullopt, printer.orientation), QString());
    for (const ListingRun& r : printer.runs) {
        // Stops at the first run of a later page, since just page 0 of the PDF is measured below.
        if (r.page > 1) break;
        pdfPrinter.setFont(r.font, r.size, r.bold);
        pdfPrinter.printText(r.x, r.y, r.text);
    }
    ASSERT_EQ(pdfPrinter.endDocument(), QString());
    const QStringList files = QDir(home.documents()).entryList(QDir::Files);
    ASSERT_EQ(files.size(), 1);
    QPdfDocument pdf;
    ASSERT_EQ(pdf.load(QDir(home.documents()).filePath(files.first())), QPdfDocument::Error::None);
    const QRectF page(QPointF(0, 0), pdf.pagePointSize(0));
    const QString text = pdf.getAllText(0).text();
    for (const QChar c : {QChar(u'甲'), QChar(u'乙'), QChar(u'丁'), QChar(u'戊'), QChar(u'己')}) {
        // Finds the first occurrence. For the repeated characters that is where a column begins,
        // for the single ones where it ends.
        const qsizetype at = text.indexOf(c);
        ASSERT_GE(at, 0) << QString(c).toStdString();
        const QRectF box = pdf.getSelectionAtIndex(0, int(at), 1).boundingRectangle();
        // The character's whole rectangle has to lie on the page, so one cut by the right edge
        // fails even though its text can still be extracted.
        EXPECT_TRUE(page.contains(box)) << QString(c).toStdString() << " at " << box.left() << ".."
                                        << box.right() << " of " << page.width();
    }
}
