#include "platform/ListingPrinter.h"

#include <gtest/gtest.h>

TEST(RecordingPrinter, KeepsRunsByPageWithTheFontInForce)
{
    RecordingPrinter p;
    PrinterChoice choice;
    choice.printerName = QStringLiteral("P1");
    choice.copies = 2;
    ASSERT_EQ(p.beginDocument(QStringLiteral("清單"), choice), QString());
    p.printText(100, 200, QStringLiteral("a"));              // the default font
    p.setFont(QStringLiteral("標楷體"), 16, true);
    p.printText(1440, 720, QStringLiteral("標題"));
    p.newPage();
    p.setFont(QStringLiteral("細明體"), 10);
    p.printText(0, 0, QStringLiteral("第二頁"));
    // Nothing is visible before the document ends.
    EXPECT_TRUE(p.runs.isEmpty());
    ASSERT_EQ(p.endDocument(), QString());

    ASSERT_EQ(p.runs.size(), 3);
    EXPECT_EQ(p.pageCount, 2);
    EXPECT_EQ(p.documentsEnded, 1);
    EXPECT_EQ(p.documentName, QStringLiteral("清單"));
    ASSERT_TRUE(p.printer.has_value());
    EXPECT_EQ(p.printer->printerName, QStringLiteral("P1"));
    EXPECT_EQ(p.printer->copies, 2);

    const ListingRun& first = p.runs[0];
    EXPECT_EQ(first.page, 1);
    EXPECT_EQ(first.font, QStringLiteral("細明體"));
    EXPECT_EQ(first.size, 12);
    EXPECT_FALSE(first.bold);
    const ListingRun& title = p.runs[1];
    EXPECT_EQ(title.page, 1);
    EXPECT_EQ(title.font, QStringLiteral("標楷體"));
    EXPECT_EQ(title.size, 16);
    EXPECT_TRUE(title.bold);
    EXPECT_EQ(title.x, 1440);
    EXPECT_EQ(title.y, 720);
    EXPECT_EQ(title.text, QStringLiteral("標題"));
    const ListingRun& second = p.runs[2];
    EXPECT_EQ(second.page, 2);
    EXPECT_EQ(second.size, 10);
    EXPECT_FALSE(second.bold);
}

TEST(RecordingPrinter, AbortDropsTheDocumentAndKeepsTheLastOne)
{
    RecordingPrinter p;
    p.beginDocument(QStringLiteral("一"), std::nullopt);
    p.printText(0, 0, QStringLiteral("kept"));
    ASSERT_EQ(p.endDocument(), QString());

    p.beginDocument(QStringLiteral("二"), std::nullopt);
    p.printText(0, 0, QStringLiteral("dropped"));
    p.newPage();
    p.abortDocument();
    // Text after the abort goes nowhere, and there is nothing to end.
    p.printText(0, 0, QStringLiteral("stray"));
    EXPECT_FALSE(p.endDocument().isEmpty());

    ASSERT_EQ(p.runs.size(), 1);
    EXPECT_EQ(p.runs[0].text, QStringLiteral("kept"));
    EXPECT_EQ(p.pageCount, 1);
    EXPECT_EQ(p.documentsEnded, 1);

    // A new document starts again on page 1 with nothing carried over.
    p.beginDocument(QStringLiteral("三"), std::nullopt);
    p.printText(5, 6, QStringLiteral("fresh"));
    ASSERT_EQ(p.endDocument(), QString());
    ASSERT_EQ(p.runs.size(), 1);
    EXPECT_EQ(p.runs[0].page, 1);
    EXPECT_EQ(p.documentsEnded, 2);
}

TEST(RecordingPrinter, FailBeginWithRefusesTheDocument)
{
    RecordingPrinter p;
    p.failBeginWith = QStringLiteral("沒有印表機");
    EXPECT_EQ(p.beginDocument(QStringLiteral("x"), std::nullopt), QStringLiteral("沒有印表機"));
    p.printText(0, 0, QStringLiteral("x"));
    EXPECT_FALSE(p.endDocument().isEmpty());
    EXPECT_EQ(p.documentsEnded, 0);
}
