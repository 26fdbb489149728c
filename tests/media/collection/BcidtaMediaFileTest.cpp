// The check-collection file: its two lines against the golden files, and the
// save and open of the editor over them.

#include "media/collection/BcidtaMediaFile.h"

#include "BcidtaSupport.h"
#include "platform/Big5Text.h"
#include "support/ByteLineCheck.h"

#include <QFile>

#include <string>
#include <utility>
#include <vector>

using namespace BcidtaTest;
using namespace Bcidta;

namespace {
// Checks the check-collection file at two levels: single lines built from and read into records,
// and whole files saved and opened through the editor. Golden files give the expected bytes, and
// the golden records are the same content as table rows. A line has 81 characters, or 80 when its
// date has six digits, and the reader tells the two forms apart by that length. Lines can be built
// as text or straight into bytes, and one test holds both ways to the same result.
QByteArray golden(const char* name)
{
    return readFileBytes(fixturePath(QStringLiteral("bcidta/") + U(name)));
}
// Decoded to text, so that positions count characters; a Chinese character is one position here
// but two bytes in the file.
QStringList goldenLines(const char* name)
{
    QStringList out;
    for (const QByteArray& l : Big5::splitLines(golden(name))) out << Big5::decode(l);
    return out;
}
} // namespace

// Runs both directions over the same data: the record must give the golden line, and the line must
// give the record back apart from the padding.
TEST(BcidtaLine, BuildsAndReadsTheGoldenLines)
{
    const QStringList lines = goldenLines("three-records.txt");
    const QList<QStringList> records = goldenRecords();
    ASSERT_EQ(lines.size(), 3);
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(RecordLine(records[i]), lines[i]);
        EXPECT_EQ(lines[i].size(), 81);
        QStringList read = records[i];
        // The file pads these two to 7 and 8 characters, and the reader does not trim them.
        read[DrawerAccount] = read[DrawerAccount].leftJustified(7);   // read back with its blanks
        read[CheckNo] = read[CheckNo].leftJustified(8);
        EXPECT_EQ(ReadLine(lines[i], i + 1), read);
    }
    // A remark of twenty Chinese characters: 81 positions, 101 bytes.
    EXPECT_EQ(Big5::byteLength(lines[2]), 101);
    // The amount is zero-filled to ten digits and read back without the zeros;
    // an amount with zeros of its own, longer than the field with them, is
    // written as its value.
    EXPECT_EQ(lines[0].mid(43, 10), U("0000012345"));
    // The second value has 16 digits, more than the field's ten, but its leading zeros carry no
    // value, so both are written as 0000012345.
    for (const char* zeros : {"012345", "0000000000012345"}) {
        QStringList rec = records[0];
        rec[Amount] = U(zeros);
        EXPECT_EQ(RecordLine(rec), lines[0]) << zeros;
        QByteArray bytes;
        FixedWidth::ByteLine b(bytes);
        b.begin();
        ASSERT_TRUE(AppendLine(b, rec.constData(), rec.size(), nullptr));
        // The bytes between begin() and end() are compared with the encoded line, which has no
        // line break.
        b.end();
        EXPECT_EQ(bytes, Big5::encode(lines[0])) << zeros;
    }

    // The older line: a six-digit date and every later field one place earlier.
    const QStringList mixed = goldenLines("mixed-old.txt");
    ASSERT_EQ(mixed.size(), 3);
    EXPECT_EQ(mixed[1].size(), 80);
    const QStringList old = ReadLine(mixed[1], 2);
    // The six-digit date comes back as it stands, not filled to seven, which is what lets the next
    // step rebuild the same 80 characters.
    EXPECT_EQ(old, record(A2, U("991231"), B2, U("55     "), U("66      "), U("500"), U("1"),
                          U("old 舊"), 2));
    EXPECT_EQ(RecordLine(old), mixed[1]);
    // Two more characters make 82, which is neither form, so the result is empty.
    EXPECT_TRUE(ReadLine(mixed[1] + U(" 2"), 1).isEmpty());
}

// A value that does not fit is refused, not cut: the line comes back empty and the field's name is
// given to the caller. A line one character short matters most, since 80 is the length of the
// older form and would be read with its fields shifted.
TEST(BcidtaLine, RefusesWhatWouldShiftOrBreakTheLine)
{
    struct Case { int column; const char* value; const char* field; };
    // The amount has eleven digits for ten places, and the first remark 21 characters for 20. The
    // tab is refused although it would fit.
    const Case cases[] = {
        {Dept, "", "部門別"},                 // would make the line 80 characters
        {Account, "99000012345", "帳號"},
        {DueDate, "11512", "到期日"},
        {PayBank, "004001A", "付款行"},
        {Amount, "12345678901", "支票金額"},
        {Remark, "二十一個中文字二十一個中文字二十一個中文字", "其他"},
        {Remark, "a\tb", "其他"},
        {Reserved, "中 ", "保留欄"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        QStringList rec = goldenRecords()[0];
        rec[c.column] = U(c.value);
        QString bad;
        EXPECT_TRUE(RecordLine(rec, &bad).isEmpty());
        EXPECT_EQ(bad, U(c.field));
    }
    // The value is read from the leading digits: blanks and zeros in front are skipped, and
    // reading stops at the first other character, so 00120ab9 gives 120. With no digits at all the
    // result is 0.
    EXPECT_EQ(AmountValue(U("0000000000")), U("0"));
    EXPECT_EQ(AmountValue(U("  00120ab9")), U("120"));
    EXPECT_EQ(AmountValue(U("abc")), U("0"));
}

// The line a save writes straight into bytes is the text line in Big5 for
// every value, in both lines: plain values, those it trims or zero-fills,
// those a field refuses (the same refusal of the same field, nothing kept)
// and characters without a Big5 form (named for the whole line).
TEST(BcidtaLine, ByteLineIsTheTextLineForEveryValue)
{
    // Exactly the twenty characters the remark can hold; the edits below add one more of either
    // width.
    const QString twenty = U("二十個中文字二十個中文字二十個中文字二十");
    // Each entry replaces a single column, so a difference between the two builders points to that
    // field. The full-width digits look like digits but are other characters, and the emoji takes
    // two UTF-16 units in a QString.
    const struct { int column; std::vector<const char*> values; } edits[] = {
        {Account, {"99000012345", "9900001234555", "99000012345X", "９９００００１２３４５５", " 990000123455", ""}},
        {DueDate, {"115123", "11512", "11512310", "115123a", "99123a", ""}},
        {Reserved, {"", " ", "AB", "ABC", "中 ", "\t "}},
        {PayBank, {"004001", "00400155", "004001A", "００４００１５"}},
        {DrawerAccount, {"", "1234567", "12345678", " 123", "123 ", "1 2", "１２", "12\t"}},
        {CheckNo, {"", "12345678", "123456789", " 12 ", "12中"}},
        {Amount, {"", "0", "1234567890", "12345678901", "00000000001", "0000000000012345", "12a", " 12", "１２"}},
        {Dept, {"", "12", "a", "１", " "}},
        {Remark, {"", "abc", "貨款支票", "貨款支票12", "12345678901234567890", "123456789012345678901",
                  "二十個中文字二十個中文字二十個中文字二十個", "二十個中文字二十個中文字二十個中文字二十a",
                  "二十個中文字二十個中文字二十個中文字二十 ", " 中文 ", "　中文　", "中　文", "  ", "a\tb",
                  "a\x7f", "caf\u00e9", "\U0001F600", "中\U0001F600", "\uFFFD", "碁"}},
    };
    std::vector<std::pair<std::string, QStringList>> cases;
    // The whole set is run for both date lengths, and so for both forms of the line. The label
    // starts with the date, to tell the two runs apart in a failure.
    for (const char* date : {"1151231", "991231"}) {
        QStringList base = goldenRecords()[1];
        base[DueDate] = U(date);
        const std::string form = std::string(date) + " ";
        cases.emplace_back(form + "plain", base);
        QStringList full = base;
        full[Remark] = twenty;
        cases.emplace_back(form + "twenty", full);
        for (const auto& e : edits)
            for (const char* value : e.values) {
                QStringList rec = base;
                rec[e.column] = U(value);
                cases.emplace_back(form + std::to_string(e.column) + " [" + value + "]", rec);
            }
        // Cells missing at the end are empty.
        for (const int n : {0, 5, 9}) cases.emplace_back(form + "cells " + std::to_string(n), base.mid(0, n));
    }
    for (const auto& [what, rec] : cases) {
        SCOPED_TRACE(what);
        QString badField;
        // The text builder's refusal is kept, because the byte builder must refuse for the same
        // reason and in the same field.
        FixedWidth::Refusal textWhy;
        const QString text = RecordLine(rec, &badField, nullptr, &textWhy);
        ExpectByteLineIsTextLine(text, textWhy, [&](FixedWidth::ByteLine& line, FixedWidth::Refusal* why) {
            return AppendLine(line, rec.constData(), rec.size(), why);
        });
    }
}

using BcidtaFileTest = EditorFixture;

// The marked record is put in as the second of four. The refresh inside the save drops it before
// writing, so the file equals the golden one with three records.
TEST_F(BcidtaFileTest, SaveRefreshesFirstAndWritesEveryRecordSilently)
{
    QList<QStringList> recs = goldenRecords();
    recs.insert(1, record(A2, U("1151111"), B2, U("9"), U("9"), U("9"), U("1"), U("gone"), 2));
    recs[1][DeleteMark] = U("*");
    setRecords(recs);
    const QString p = path("bcidta.txt");
    // Two answers: the path, then Yes to creating the file.
    dialogs.answerSave(p).answer(MsgResult::Yes);
    ASSERT_TRUE(ed.SaveMediaFile());
    EXPECT_EQ(readFileBytes(p), golden("three-records.txt"));
    // The marked record went without a message; the rest were renumbered.
    EXPECT_EQ(column(Serial), (QStringList{"1", "2", "3"}));
    // Two dialogs in all, the file dialog and the question about the new file; no message follows
    // a finished save.
    ASSERT_EQ(dialogs.shown.size(), 2);
    EXPECT_EQ(dialogs.shown[0].file.filter,
              U("託收票媒體檔(bcidta.txt)|bcidta.txt|(*.txt)|*.txt|所有檔案|*.*"));
    EXPECT_EQ(dialogs.shown[1].text, p + U("\r檔案不存在，是否要建立新檔案？"));
    EXPECT_EQ(ed.caption(), U("支票託收入庫媒體資料 - ") + p);
    EXPECT_FALSE(ed.m_IsDirty);
}

// The spoiled record is the second one each time, and the message must name it by that number. A
// blank department counts as none. The account's message carries the same field name that
// RecordLine reports for it.
TEST_F(BcidtaFileTest, SaveRefusesARecordWithoutADepartmentOrWithLettersInANumber)
{
    struct Case { int column; const char* value; const char* message; };
    const Case cases[] = {
        {Dept, "", "第2筆資料沒有部門別，檔案未儲存！"},
        {Dept, " ", "第2筆資料沒有部門別，檔案未儲存！"},
        {DrawerAccount, "12A", "第2筆資料的發票人帳號「12A」不是數字，檔案未儲存！"},
        {CheckNo, "1 2", "第2筆資料的支票號碼「1 2」不是數字，檔案未儲存！"},
        {Account, "99000012345X", "第2筆資料的「帳號」無法放入欄位，檔案未儲存！"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        QList<QStringList> recs = goldenRecords();
        recs[1][c.column] = U(c.value);
        // Loads a new table for each case, so the fault of the case before is gone.
        setRecords(recs);
        dialogs.clearShown();
        EXPECT_FALSE(ed.SaveMediaFile());
        EXPECT_EQ(dialogs.messages(), QStringList{U(c.message)});
    }
}

// The file mixes both forms. The older record keeps its six-digit date in the table and is written
// back in the older form, so the saved file matches the opened one byte for byte.
TEST_F(BcidtaFileTest, OpenReadsBothLinesAndSavesTheOlderOneBackAsItWas)
{
    const QString in = path("in.txt");
    writeFileBytes(in, golden("mixed-old.txt"));
    dialogs.answerOpen(in);
    ASSERT_TRUE(ed.OpenMediaFile());
    EXPECT_TRUE(dialogs.messages().isEmpty());   // no message after an open
    EXPECT_EQ(column(DueDate), (QStringList{"1151231", "991231", "1160105"}));
    EXPECT_EQ(ed.caption(), U("支票託收入庫媒體資料 - ") + in);
    // Record 1 is shown, its bank chosen in the list.
    EXPECT_EQ(ed.fieldText(BcidtaEditor::txtAcno), A1);
    EXPECT_EQ(ed.fieldText(BcidtaEditor::txtPayBank), B1);
    // With a record on show after the open, adding is switched off.
    EXPECT_EQ(ed.buttons().add, false);
    EXPECT_EQ(ed.pageCell(BcidtaEditor::ListDueDate, 1), U("99/12/31"));

    const QString out = path("out.txt");
    dialogs.answerSave(out).answer(MsgResult::Yes);
    ASSERT_TRUE(ed.SaveMediaFile());
    EXPECT_EQ(readFileBytes(out), golden("mixed-old.txt"));
}

TEST_F(BcidtaFileTest, OpenSkipsLinesOfOtherLengthsByTheirLineNumber)
{
    const QStringList g = goldenLines("three-records.txt");
    const QString in = path("in.txt");
    // Lengths 0, 79 and 82: the last two lie just outside the accepted 80 and 81.
    writeFileBytes(in, big5Lines({g[0], U(""), g[1].left(79), g[1] + U(" "), g[2]}));
    dialogs.answerOpen(in);
    ASSERT_TRUE(ed.OpenMediaFile());
    EXPECT_EQ(dialogs.messages(),
              (QStringList{U("第 2 筆資料長度不符！\r此紀錄將被略過。"),
                           U("第 3 筆資料長度不符！\r此紀錄將被略過。"),
                           U("第 4 筆資料長度不符！\r此紀錄將被略過。")}));
    // Entry 0 is the open dialog, so the first message is entry 1.
    EXPECT_EQ(dialogs.shown[1].title, U("注意！"));
    EXPECT_EQ(column(Serial), (QStringList{"1", "2"}));
    EXPECT_EQ(column(Remark)[1], goldenRecords()[2][Remark]);
}

TEST_F(BcidtaFileTest, OpenStopsAtTheRecordLimit)
{
    // A limit of two records, set before FormOpen as in the editors' normal start.
    ed.setSettings(2, QStringLiteral("20261217"));
    ed.FormOpen();
    const QString in = path("in.txt");
    for (const char* name : {"three-records.txt", "mixed-old.txt"}) {
        SCOPED_TRACE(name);
        writeFileBytes(in, golden(name));
        dialogs.clearShown();
        dialogs.answerOpen(in);
        // Reaching the limit is not a failed open: the first two records stay, the next serial is
        // 3 and the result is true.
        EXPECT_TRUE(ed.OpenMediaFile());
        EXPECT_EQ(dialogs.messages(), QStringList{U("已超過筆數限制！")});
        EXPECT_EQ(ed.m_NextSerial, 3);
    }
    // exactly as many records as the table holds: the same box after the last
    writeFileBytes(in, big5Lines(goldenLines("three-records.txt").mid(0, 2)));
    dialogs.clearShown();
    dialogs.answerOpen(in);
    EXPECT_TRUE(ed.OpenMediaFile());
    EXPECT_EQ(dialogs.messages(), QStringList{U("已超過筆數限制！")});
}
