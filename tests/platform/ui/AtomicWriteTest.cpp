// Every kind of file the program writes goes through one checked atomic
// write: when the disk fills up at the flush, the writer says why, the
// earlier file stays as it was and no part-file is left beside it.

#include "convert/TransFormat.h"
#include "convert/TransFormatConvert.h"
#include "platform/Big5Text.h"
#include "platform/XlsWorkbook.h"
#include "platform/ui/QtListingPrinter.h"
#include "shell/StartUp.h"
#include "support/ScriptedDialogs.h"
#include "support/TestEnv.h"

#include <QDir>
#include <QTemporaryDir>
#include <cerrno>
#include <cstring>
#include <functional>
#include <gtest/gtest.h>

namespace {
QString U(const char* utf8) { return QString::fromUtf8(utf8); }

struct Writer {
    const char* name;
    // Writes over `target`; returns what the writer reports (empty: success).
    std::function<QString(const QString& target)> write;
};

QString printPdf(const QString& target)
{
    QtListingPrinter printer;
    PrinterChoice choice;
    choice.outputFile = target;
    choice.replaceAgreed = true;
    if (const QString why = printer.beginDocument(U("報表"), choice); !why.isEmpty())
        return why;
    printer.printText(720, 720, U("一頁"));
    return printer.endDocument();
}

QString convert(const QString& target)
{
    const QString source = QFileInfo(target).dir().filePath(U("source.in"));
    writeFileBytes(source, "ABCDEFGHIJ\r\n");
    const TransFormatType sample = SampleTransFormatType();
    const auto error = ConvertTransFormatFile(source, target, &sample);
    QFile::remove(source);
    return error ? error->description : QString();
}
} // namespace

TEST(AtomicWrite, AFailedFlushKeepsTheEarlierFileAndSaysWhy)
{
    const Writer writers[] = {
        {"text lines", [](const QString& t) { return Big5::writeLines(t, {U("新的一行")}); }},
        {"workbook", [](const QString& t) {
             XlsSheetToWrite sheet;
             sheet.rows = {{U("戶名"), U("帳號")}};
             return XlsWorkbook::writeSheet(t, sheet);
         }},
        {"listing printed to a PDF file", printPdf},
        {"rule-driven conversion", convert},
    };
    const QString full = QString::fromLocal8Bit(strerror(ENOSPC));
    for (const Writer& w : writers) {
        SCOPED_TRACE(w.name);
        QTemporaryDir dir;
        const QString target = dir.filePath(U("target.out"));
        const QByteArray earlier = "earlier file\r\n";
        writeFileBytes(target, earlier);
        ScriptedDialogs dialogs;
        {
            Big5::ScopedFlushFailure diskFull;
            const QString reported = w.write(target);
            EXPECT_TRUE(reported.contains(full)) << reported.toStdString();
        }
        EXPECT_EQ(readFileBytes(target), earlier);
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{U("target.out")});
        // The same writer without the fault replaces the file.
        EXPECT_EQ(w.write(target), QString());
        EXPECT_NE(readFileBytes(target), earlier);
    }
}

// The empty store files made at start: none is left half made.
TEST(AtomicWrite, AFailedFlushLeavesNoStoreFileAtStart)
{
    QTemporaryDir dir;
    {
        Big5::ScopedFlushFailure diskFull;
        EXPECT_FALSE(PrepareProgramFolders(dir.path()));
    }
    EXPECT_EQ(QDir(dir.filePath(U("DataSet"))).entryList(QDir::Files | QDir::Hidden), QStringList());
    EXPECT_TRUE(PrepareProgramFolders(dir.path()));
    EXPECT_EQ(QDir(dir.filePath(U("DataSet"))).entryList(QDir::Files).size(), 5);
}
