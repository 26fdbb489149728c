/*
 * Prints short listings through QtListingPrinter and reads the PDFs back to check their place,
 * name, page size and text positions. A listing runs from beginDocument() over printText() and
 * newPage() to endDocument(); begin and end return an empty string on success and a message on
 * failure. With neither a printer nor a choice the PDF goes to the Documents folder, or to the
 * program folder when there is none; a chosen output file is written where the choice says. Other
 * tests print nothing and carry a PrinterChoice from one QPrinter to another. The clock is shared
 * by the whole program, so tests that depend on file names fix it for their own scope.
 */
#include "platform/ui/QtListingPrinter.h"

#include "platform/Clock.h"
#include "platform/ui/QtDialogs.h"
#include "support/PdfFallbackPrinter.h"
#include "support/ScriptedDialogs.h"
#include "support/TestEnv.h"

#include <QDir>
#include <QHash>
#include <QPageLayout>
#include <QPdfDocument>
#include <QPrintEngine>
#include <QPrinter>
#include <QPdfSelection>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {
// Fixes the clock for one scope and sets a null QDateTime on leaving, so that the fixed time does
// not reach the next test. The names of the PDFs carry the time to the second, and a test can only
// predict them with the clock held still.
struct FixedClock {
    explicit FixedClock(const QDateTime& at) { Clock::setNow(at); }
    ~FixedClock() { Clock::setNow(QDateTime()); }
};

// Sorted by name, which the tests rely on when they compare whole lists or take the last entry.
// Folders are left out.
QStringList filesIn(const QString& folder)
{
    return QDir(folder).entryList(QDir::Files, QDir::Name);
}

// A print engine that only keeps what it is told, standing in for the
// system print service's engine (which needs a real printer).
class KeepingEngine : public QPrintEngine {
public:
    // Every value is kept as given, under its key. A key that was never set reads back as an
    // invalid QVariant, which QPrinter turns into 0 or false.
    void setProperty(PrintEnginePropertyKey key, const QVariant& value) override { values[key] = value; }
    QVariant property(PrintEnginePropertyKey key) const override { return values.value(key); }
    bool newPage() override { return true; }
    bool abort() override { return true; }
    int metric(QPaintDevice::PaintDeviceMetric) const override { return 0; }
    QPrinter::PrinterState printerState() const override { return QPrinter::Idle; }
    // Public so that a test can put in a value QPrinter has no setter for, or see whether a key
    // was written at all.
    QHash<int, QVariant> values;
};

// setEngines() is protected in QPrinter, hence the subclass. The printer does not take ownership
// of an engine given this way, so a plain member will do. There is no paint engine, so these
// printers can hold settings but must not be painted on.
class ServicePrinter : public QPrinter {
public:
    ServicePrinter() { setEngines(&engine, nullptr); }
    KeepingEngine engine;
};

// The key under which the tests put the job options into the engine, and where printerChoice() and
// serviceOptions() are expected to find them.
constexpr auto kServiceOptions = QPrintEngine::PrintEnginePropertyKey(0xfe00);

// Centre of the character `c` on a page of the PDF, in points.
QPointF where(QPdfDocument& pdf, int page, QChar c)
{
    // An index into the page's whole text is also what getSelectionAtIndex() takes. Only the first
    // occurrence is found, so a character to be measured should stand on the page once.
    const QString text = pdf.getAllText(page).text();
    const qsizetype at = text.indexOf(c);
    // A missing character gives a point off the page. If all of them were missing, the distances
    // would come out as 0 and fail against the 144 and 72 points expected below.
    if (at < 0) return {-1, -1};
    return pdf.getSelectionAtIndex(page, int(at), 1).boundingRectangle().center();
}
} // namespace

TEST(QtListingPrinter, StandInFacesForTheListingFonts)
{
    EXPECT_EQ(QtListingPrinter::fontFamily(QStringLiteral("標楷體")), QStringLiteral("AR PL UKai TW"));
    EXPECT_EQ(QtListingPrinter::fontFamily(QStringLiteral("細明體")), QStringLiteral("AR PL UMing TW"));
    EXPECT_EQ(QtListingPrinter::fontFamily(QStringLiteral("Courier New")), QStringLiteral("Courier New"));
}

// Without a printer nothing else decides how the page stands: the PDF
// follows the listing, upright or across an A4 sheet.
TEST(QtListingPrinter, WithoutAPrinterThePdfStandsAsTheListingSays)
{
    TempHome home;
    home.makeDocuments();
    TempProgramFolder program;
    for (const auto orientation : {ListingOrientation::Portrait, ListingOrientation::Landscape}) {
        // Each pass gets its own second, 09:07:01 and then 09:07:02, so the two PDFs have
        // different names and the newer one sorts last. That is why last() below picks the file
        // just written.
        FixedClock clock(QDateTime(QDate(2026, 3, 5), QTime(9, 7, orientation == ListingOrientation::Portrait ? 1 : 2)));
        NoPrinterMachine printer;
        ASSERT_EQ(printer.beginDocument(QStringLiteral("清單"), std::nullopt, orientation), QString());
        printer.printText(0, 0, QStringLiteral("甲"));
        ASSERT_EQ(printer.endDocument(), QString());
        QPdfDocument pdf;
        ASSERT_EQ(pdf.load(QDir(home.documents()).filePath(filesIn(home.documents()).last())), QPdfDocument::Error::None);
        // A4 is 210 by 297 mm, or about 595.3 by 841.9 points; the tolerance of 1 covers the
        // rounding.
        const QSizeF size = pdf.pagePointSize(0);
        if (orientation == ListingOrientation::Landscape) {
            EXPECT_NEAR(size.width(), 842, 1);
            EXPECT_NEAR(size.height(), 595, 1);
        } else {
            EXPECT_NEAR(size.width(), 595, 1);
            EXPECT_NEAR(size.height(), 842, 1);
        }
    }
}

TEST(QtListingPrinter, WithoutAPrinterTheListingBecomesAPdfInDocuments)
{
    TempHome home;
    home.makeDocuments();
    TempProgramFolder program;
    FixedClock clock(QDateTime(QDate(2026, 3, 5), QTime(9, 7, 30)));
    NoPrinterMachine printer;

    ASSERT_EQ(printer.beginDocument(QStringLiteral("整批借貸媒體資料"), std::nullopt), QString());
    printer.setFont(QStringLiteral("標楷體"), 16, true);
    printer.printText(1440, 720, QStringLiteral("整批借貸媒體資料明細表"));
    printer.setFont(QStringLiteral("細明體"), 10);
    printer.printText(1440, 1440, QStringLiteral("甲"));
    printer.printText(4320, 1440, QStringLiteral("乙"));
    printer.printText(1440, 2880, QStringLiteral("丙"));
    printer.newPage();
    printer.printText(1440, 1440, QStringLiteral("(第 2 頁 共 2頁)"));
    printer.newPage();   // a break right before the end adds no page
    ASSERT_EQ(printer.endDocument(), QString());

    // The name is made of the title, the date and the time: 5 March 2026, 09:07:30 gives
    // 20260305_090730.
    const QString expected = QStringLiteral("整批借貸媒體資料_20260305_090730.pdf");
    ASSERT_EQ(filesIn(home.documents()), QStringList{expected});
    // The program folder is only the second choice and must stay empty while there is a Documents
    // folder.
    EXPECT_TRUE(filesIn(program.path()).isEmpty());
    const QString path = QDir(home.documents()).filePath(expected);
    // Nobody chose a place for this file, so the notice has to name it. For a file the user chose,
    // the notice is expected to stay empty.
    EXPECT_TRUE(printer.notice().contains(QDir::toNativeSeparators(path)));
    const QByteArray bytes = readFileBytes(path);
    ASSERT_TRUE(bytes.startsWith("%PDF"));
    // Both stand-in faces are embedded.
    EXPECT_TRUE(bytes.contains("UKai")) << "Kai face missing";
    EXPECT_TRUE(bytes.contains("UMing")) << "Ming face missing";

    QPdfDocument pdf;
    ASSERT_EQ(pdf.load(path), QPdfDocument::Error::None);
    // newPage() was called twice, but only the first call was followed by text, so there are two
    // pages and not three.
    ASSERT_EQ(pdf.pageCount(), 2);
    EXPECT_TRUE(pdf.getAllText(0).text().contains(QStringLiteral("整批借貸媒體資料明細表")));
    EXPECT_TRUE(pdf.getAllText(1).text().contains(QStringLiteral("第 2 頁")));

    // Twips are 1/20 of a point wherever the printable area starts: 2 inches
    // between 甲 and 乙, 1 inch between 甲 and 丙.
    const QPointF a = where(pdf, 0, u'甲'), b = where(pdf, 0, u'乙'), c = where(pdf, 0, u'丙');
    // 甲 is printed at x 1440 and 乙 at x 4320: 2880 twips divided by 20 are 144 points. 丙 stands
    // 1440 twips below 甲, which makes 72 points.
    EXPECT_NEAR(b.x() - a.x(), 144.0, 1.0);
    EXPECT_NEAR(b.y() - a.y(), 0.0, 1.0);
    EXPECT_NEAR(c.y() - a.y(), 72.0, 1.0);
    EXPECT_NEAR(c.x() - a.x(), 0.0, 1.0);
}

TEST(QtListingPrinter, WithoutDocumentsFolderThePdfGoesToTheProgramFolder)
{
    TempHome home;   // no Documents folder in it
    TempProgramFolder program;
    FixedClock clock(QDateTime(QDate(2026, 12, 31), QTime(23, 59, 59)));
    NoPrinterMachine printer;

    // The same printer object is used for both passes, so endDocument() has to leave it ready for
    // another beginDocument().
    for (int i = 0; i < 2; ++i) {
        ASSERT_EQ(printer.beginDocument(QStringLiteral("匯款/清單"), std::nullopt), QString());
        printer.printText(0, 0, QStringLiteral("中文 %1").arg(i));
        ASSERT_EQ(printer.endDocument(), QString());
    }
    // A second listing in the same second does not replace the first; the
    // slash of the name cannot be part of a file name.
    EXPECT_EQ(filesIn(program.path()),
              (QStringList{QStringLiteral("匯款_清單_20261231_235959.pdf"),
                           QStringLiteral("匯款_清單_20261231_235959_2.pdf")}));
    // The missing Documents folder must not be created on the way to the program folder.
    EXPECT_FALSE(QFileInfo::exists(home.documents()));
    QPdfDocument pdf;
    ASSERT_EQ(pdf.load(program.file(QStringLiteral("匯款_清單_20261231_235959.pdf"))),
              QPdfDocument::Error::None);
    EXPECT_EQ(pdf.pageCount(), 1);
    // The first file still holds the text of the first pass, which shows that the second pass
    // wrote elsewhere.
    EXPECT_TRUE(pdf.getAllText(0).text().contains(QStringLiteral("中文 0")));
}

TEST(QtListingPrinter, AbortedDocumentWritesNothing)
{
    TempHome home;
    home.makeDocuments();
    NoPrinterMachine printer;
    ASSERT_EQ(printer.beginDocument(QStringLiteral("報表"), std::nullopt), QString());
    printer.printText(0, 0, QStringLiteral("不印"));
    printer.newPage();
    printer.abortDocument();
    // Ending a document that was aborted is reported as a failure, so a caller that ends it
    // regardless does not take the listing for printed. The notice stays empty too, as there is no
    // file to name.
    EXPECT_FALSE(printer.endDocument().isEmpty());
    EXPECT_TRUE(filesIn(home.documents()).isEmpty());
    EXPECT_TRUE(printer.notice().isEmpty());
}

TEST(QtListingPrinter, PrintToFileWritesTheChosenFile)
{
    QTemporaryDir dir;
    const QString path = QDir(dir.path()).filePath(QStringLiteral("listing.pdf"));
    QtListingPrinter printer;   // whatever printers the machine has
    PrinterChoice choice;
    // Only the file is chosen. It does not exist yet, so no overwrite question comes up and the
    // test needs no dialogs to answer one.
    choice.outputFile = path;
    ASSERT_EQ(printer.beginDocument(QStringLiteral("報表"), choice), QString());
    printer.printText(720, 720, QStringLiteral("一頁"));
    ASSERT_EQ(printer.endDocument(), QString());
    EXPECT_TRUE(printer.notice().isEmpty());
    QPdfDocument pdf;
    ASSERT_EQ(pdf.load(path), QPdfDocument::Error::None);
    EXPECT_EQ(pdf.pageCount(), 1);
}

TEST(QtListingPrinter, ThePageChosenInTheDialogReachesThePrinter)
{
    // What the user left in the dialog...
    QPrinter chosen(QPrinter::HighResolution);
    chosen.setOutputFormat(QPrinter::PdfFormat);
    chosen.setPageSize(QPageSize(QPageSize::A5));
    chosen.setPageOrientation(QPageLayout::Landscape);
    // The margins at the sides (36) differ from those above and below (18), so margins turned
    // along with the page would show.
    chosen.setPageMargins(QMarginsF(36, 18, 36, 18), QPageLayout::Point);
    const PrinterChoice choice = QtDialogs::printerChoice(chosen);
    EXPECT_EQ(choice.orientation, PrinterChoice::Orientation::Landscape);

    // ...is what the printer of the listing holds.
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    QtListingPrinter::applyChoice(printer, choice);
    EXPECT_TRUE(printer.pageLayout().pageSize().isEquivalentTo(QPageSize(QPageSize::A5)));
    EXPECT_EQ(printer.pageLayout().orientation(), QPageLayout::Landscape);
    EXPECT_EQ(printer.pageLayout().margins(QPageLayout::Point), QMarginsF(36, 18, 36, 18));

    // A choice made in code leaves the printer's own page.
    QPrinter untouched(QPrinter::HighResolution);
    untouched.setOutputFormat(QPrinter::PdfFormat);
    // Letter paper and four unlike margins make it visible if applying an empty choice wrote any
    // of them.
    untouched.setPageSize(QPageSize(QPageSize::Letter));
    untouched.setPageMargins(QMarginsF(10, 20, 30, 40), QPageLayout::Point);
    QtListingPrinter::applyChoice(untouched, PrinterChoice{});
    EXPECT_TRUE(untouched.pageLayout().pageSize().isEquivalentTo(QPageSize(QPageSize::Letter)));
    EXPECT_EQ(untouched.pageLayout().orientation(), QPageLayout::Portrait);
    EXPECT_EQ(untouched.pageLayout().margins(QPageLayout::Point), QMarginsF(10, 20, 30, 40));
}

TEST(QtListingPrinter, TheSidesTrayAndJobChoicesReachThePrinter)
{
    // The PDF engine has no sides or trays: these go through an engine that
    // keeps what it is told, as the print service's engine does.
    const QStringList options{QStringLiteral("InputSlot"), QStringLiteral("Tray2"),
                              QStringLiteral("MediaType"), QStringLiteral("Plain")};
    ServicePrinter chosen;
    chosen.setDuplex(QPrinter::DuplexShortSide);
    chosen.setPaperSource(QPrinter::Lower);
    chosen.setCopyCount(3);
    chosen.setCollateCopies(false);
    chosen.setPageOrder(QPrinter::LastPageFirst);
    // On a system print service the tray chosen in the dialog's properties
    // (and the printer's other options) are the service's own job options.
    chosen.engine.values[kServiceOptions] = options;
    const PrinterChoice choice = QtDialogs::printerChoice(chosen);
    EXPECT_EQ(choice.duplex, PrinterChoice::Duplex::ShortSide);
    EXPECT_EQ(choice.serviceOptions, options);

    // A second printer with an engine of its own, so the values checked below can only have got
    // there through applyChoice().
    ServicePrinter printer;
    QtListingPrinter::applyChoice(printer, choice);
    EXPECT_EQ(printer.duplex(), QPrinter::DuplexShortSide);
    EXPECT_EQ(printer.paperSource(), QPrinter::Lower);
    EXPECT_EQ(printer.copyCount(), 3);
    EXPECT_FALSE(printer.collateCopies());
    EXPECT_EQ(printer.pageOrder(), QPrinter::LastPageFirst);
    EXPECT_EQ(QtListingPrinter::serviceOptions(printer), options);

    // A choice made in code leaves the printer's own sides, tray and options.
    ServicePrinter untouched;
    untouched.setDuplex(QPrinter::DuplexLongSide);
    untouched.engine.values[kServiceOptions] = options;
    QtListingPrinter::applyChoice(untouched, PrinterChoice{});
    EXPECT_EQ(untouched.duplex(), QPrinter::DuplexLongSide);
    EXPECT_EQ(QtListingPrinter::serviceOptions(untouched), options);
    // The store itself is checked because paperSource() reads a missing value as 0, which is also
    // the value of QPrinter::Upper; the getter could not tell a tray that was written from one
    // that was left alone.
    EXPECT_FALSE(untouched.engine.values.contains(QPrintEngine::PPK_PaperSource));
}

TEST(QtListingPrinter, ThePaperAndMarginsChosenShapeThePdf)
{
    struct Case {
        QPageSize::PageSizeId paper;
        PrinterChoice::Orientation orientation;
        double margin;       // points, all four sides
        QSizeF pagePoints;   // as the PDF has it
    };
    // Sizes are width by height after turning. A5 is about 420 by 595 points upright, so across it
    // is 595 by 420; B5 goes from 499 by 709 to 709 by 499. Letter stays upright: 8.5 by 11 inches
    // times 72 gives 612 by 792.
    const Case cases[] = {
        {QPageSize::A5, PrinterChoice::Orientation::Landscape, 36, {595, 420}},
        {QPageSize::Letter, PrinterChoice::Orientation::Portrait, 72, {612, 792}},
        {QPageSize::B5, PrinterChoice::Orientation::Landscape, 0, {709, 499}},
    };
    QTemporaryDir dir;
    for (const Case& c : cases) {
        SCOPED_TRACE(QPageSize::name(c.paper).toStdString());
        // One file for each paper, so no pass finds the file of an earlier one and has to ask
        // about replacing it.
        const QString path = QDir(dir.path()).filePath(QPageSize::key(c.paper) + QStringLiteral(".pdf"));
        PrinterChoice choice;
        choice.outputFile = path;
        // The size is given upright whatever the orientation; turning the sheet is left to the
        // orientation field.
        choice.paperSize = QPageSize::size(c.paper, QPageSize::Point);
        choice.paperName = QPageSize::name(c.paper);
        choice.orientation = c.orientation;
        choice.margins = QMarginsF(c.margin, c.margin, c.margin, c.margin);
        QtListingPrinter printer;
        ASSERT_EQ(printer.beginDocument(QStringLiteral("報表"), choice), QString());
        printer.printText(0, 0, QStringLiteral("甲"));
        ASSERT_EQ(printer.endDocument(), QString());

        QPdfDocument pdf;
        ASSERT_EQ(pdf.load(path), QPdfDocument::Error::None);
        EXPECT_NEAR(pdf.pagePointSize(0).width(), c.pagePoints.width(), 1.0);
        EXPECT_NEAR(pdf.pagePointSize(0).height(), c.pagePoints.height(), 1.0);
        // The text starts where the margins leave the printable area.
        const qsizetype at = pdf.getAllText(0).text().indexOf(u'甲');
        ASSERT_GE(at, 0);
        const QRectF box = pdf.getSelectionAtIndex(0, int(at), 1).boundingRectangle();
        // Text printed at 0, 0 starts at the corner of the printable area, so its distance from
        // the paper's edge is the margin. The top gets the wider tolerance because the character's
        // box need not begin right at the top of its line.
        EXPECT_NEAR(box.left(), c.margin, 2.0);
        EXPECT_NEAR(box.top(), c.margin, 4.0);
    }
}

TEST(QtListingPrinter, AFileThatExistsIsReplacedOnlyWhenTheUserAgrees)
{
    struct Case {
        const char* name;
        bool dialogAsked;                 // the print dialog already asked
        // Without a value no question may come up at all, and the test then checks that none was
        // shown.
        std::optional<MsgResult> answer;  // our question, when asked
        bool replaced;
    };
    const Case cases[] = {
        {"No keeps the file", false, MsgResult::No, false},
        {"Yes replaces it", false, MsgResult::Yes, true},
        {"asked once only", true, std::nullopt, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir dir;
        const QString path = QDir(dir.path()).filePath(QStringLiteral("清單.pdf"));
        writeFileBytes(path, "earlier listing");
        // The printer is not handed this object, yet its question arrives here, so it has to exist
        // before beginDocument() is called.
        ScriptedDialogs dialogs;
        if (c.answer)
            dialogs.answer(*c.answer);
        PrinterChoice choice;
        choice.outputFile = path;
        // Stands for the answer already given in the print dialog; when true, beginDocument() must
        // go ahead without asking again.
        choice.replaceAgreed = c.dialogAsked;

        QtListingPrinter printer;
        // The question belongs to the start of the document, so a No is known before anything is
        // printed and comes back as a message that is not empty.
        const QString begun = printer.beginDocument(QStringLiteral("報表"), choice);
        if (c.answer) {
            ASSERT_EQ(dialogs.shown.size(), 1);
            const auto& asked = dialogs.shown.first();
            // The lone CR is the line break in the text; QtDialogs shows it as a line feed.
            EXPECT_EQ(asked.text, QDir::toNativeSeparators(path)
                                      + QStringLiteral("\r檔案已經存在，是否要覆寫？"));
            EXPECT_EQ(asked.title, QStringLiteral("File exist"));
            EXPECT_EQ(asked.buttons, MsgButtons::YesNo);
            // No is the default, so a Return pressed without reading keeps the earlier file.
            EXPECT_EQ(asked.defaultButton, MsgResult::No);
        } else {
            EXPECT_TRUE(dialogs.shown.isEmpty());
        }
        if (c.replaced) {
            ASSERT_EQ(begun, QString());
            printer.printText(0, 0, QStringLiteral("新"));
            ASSERT_EQ(printer.endDocument(), QString());
            EXPECT_TRUE(readFileBytes(path).startsWith("%PDF"));
        } else {
            EXPECT_FALSE(begun.isEmpty());
            // Ending a document that never began fails as well, and must leave the earlier file as
            // it was, byte for byte.
            EXPECT_FALSE(printer.endDocument().isEmpty());
            EXPECT_EQ(readFileBytes(path), QByteArray("earlier listing"));
        }
        // Nothing is left beside the file.
        EXPECT_EQ(filesIn(dir.path()), QStringList{QStringLiteral("清單.pdf")});
    }
}

TEST(QtListingPrinter, WithoutAPrinterAFileMadeMeanwhileIsNotReplaced)
{
    TempHome home;
    home.makeDocuments();
    FixedClock clock(QDateTime(QDate(2026, 3, 5), QTime(9, 7, 30)));
    NoPrinterMachine printer;
    // The name with 090730 is still free at this moment, so a check made only here would not
    // notice the file that appears below.
    ASSERT_EQ(printer.beginDocument(QStringLiteral("報表"), std::nullopt), QString());
    printer.printText(0, 0, QStringLiteral("一頁"));
    // Another program takes the name while the listing is being built.
    const QString taken = QDir(home.documents()).filePath(QStringLiteral("報表_20260305_090730.pdf"));
    writeFileBytes(taken, "not ours");
    // The taken name is no failure: the listing is written under the same name with _2 added, and
    // the call succeeds.
    ASSERT_EQ(printer.endDocument(), QString());

    EXPECT_EQ(readFileBytes(taken), QByteArray("not ours"));
    const QString written = QDir(home.documents()).filePath(QStringLiteral("報表_20260305_090730_2.pdf"));
    EXPECT_TRUE(readFileBytes(written).startsWith("%PDF"));
    // The notice has to give the name the file got in the end, not the one that was free at the
    // start.
    EXPECT_TRUE(printer.notice().contains(QDir::toNativeSeparators(written)));
    // The other program's file and the listing, with no partly written file left beside them.
    EXPECT_EQ(filesIn(home.documents()).size(), 2);
}
