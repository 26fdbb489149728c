#include "platform/ui/QtListingPrinter.h"

#include "platform/Clock.h"
#include "support/TestEnv.h"

#include <QDir>
#include <QPdfDocument>
#include <QPdfSelection>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {
// The printer as it behaves on a machine without any printer installed.
class NoPrinterMachine : public QtListingPrinter {
protected:
    bool systemHasPrinter() const override { return false; }
};

// A home folder of our own, so the user's Documents folder is a test folder.
class TempHome {
public:
    TempHome() : oldHome_(qgetenv("HOME")), oldConfig_(qgetenv("XDG_CONFIG_HOME")),
                 hadConfig_(qEnvironmentVariableIsSet("XDG_CONFIG_HOME"))
    {
        qputenv("HOME", dir_.path().toLocal8Bit());
        qunsetenv("XDG_CONFIG_HOME");
    }
    ~TempHome()
    {
        qputenv("HOME", oldHome_);
        if (hadConfig_) qputenv("XDG_CONFIG_HOME", oldConfig_);
    }
    QString documents() const { return QDir(dir_.path()).filePath(QStringLiteral("Documents")); }
    void makeDocuments() const { QDir(dir_.path()).mkdir(QStringLiteral("Documents")); }

private:
    QTemporaryDir dir_;
    QByteArray oldHome_, oldConfig_;
    bool hadConfig_;
};

struct FixedClock {
    explicit FixedClock(const QDateTime& at) { Clock::setNow(at); }
    ~FixedClock() { Clock::setNow(QDateTime()); }
};

QStringList filesIn(const QString& folder)
{
    return QDir(folder).entryList(QDir::Files, QDir::Name);
}

// Centre of the character `c` on a page of the PDF, in points.
QPointF where(QPdfDocument& pdf, int page, QChar c)
{
    const QString text = pdf.getAllText(page).text();
    const qsizetype at = text.indexOf(c);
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

    const QString expected = QStringLiteral("整批借貸媒體資料_20260305_090730.pdf");
    ASSERT_EQ(filesIn(home.documents()), QStringList{expected});
    EXPECT_TRUE(filesIn(program.path()).isEmpty());
    const QString path = QDir(home.documents()).filePath(expected);
    EXPECT_TRUE(printer.notice().contains(QDir::toNativeSeparators(path)));
    const QByteArray bytes = readFileBytes(path);
    ASSERT_TRUE(bytes.startsWith("%PDF"));
    // Both stand-in faces are embedded.
    EXPECT_TRUE(bytes.contains("UKai")) << "Kai face missing";
    EXPECT_TRUE(bytes.contains("UMing")) << "Ming face missing";

    QPdfDocument pdf;
    ASSERT_EQ(pdf.load(path), QPdfDocument::Error::None);
    ASSERT_EQ(pdf.pageCount(), 2);
    EXPECT_TRUE(pdf.getAllText(0).text().contains(QStringLiteral("整批借貸媒體資料明細表")));
    EXPECT_TRUE(pdf.getAllText(1).text().contains(QStringLiteral("第 2 頁")));

    // Twips are 1/20 of a point wherever the printable area starts: 2 inches
    // between 甲 and 乙, 1 inch between 甲 and 丙.
    const QPointF a = where(pdf, 0, u'甲'), b = where(pdf, 0, u'乙'), c = where(pdf, 0, u'丙');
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
    EXPECT_FALSE(QFileInfo::exists(home.documents()));
    QPdfDocument pdf;
    ASSERT_EQ(pdf.load(program.file(QStringLiteral("匯款_清單_20261231_235959.pdf"))),
              QPdfDocument::Error::None);
    EXPECT_EQ(pdf.pageCount(), 1);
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
    choice.outputFile = path;
    ASSERT_EQ(printer.beginDocument(QStringLiteral("報表"), choice), QString());
    printer.printText(720, 720, QStringLiteral("一頁"));
    ASSERT_EQ(printer.endDocument(), QString());
    EXPECT_TRUE(printer.notice().isEmpty());
    QPdfDocument pdf;
    ASSERT_EQ(pdf.load(path), QPdfDocument::Error::None);
    EXPECT_EQ(pdf.pageCount(), 1);
}
