/*
 * Checks the media file helpers from single fields up to whole sequences: fitting and cutting text
 * by Big5 bytes, converting amounts, building a line from a field table, then saving and opening.
 * The sequences run over a six-byte TinyLayout and an in-memory FakeEditor. A flow has the layout
 * build or read the lines, and tells the editor the outcome through fileSaved or fileOpened.
 * Answers are queued in ScriptedDialogs before run(), and its log then shows which boxes came up
 * and in what order.
 */
#include "media/common/MediaFields.h"
#include "media/common/MediaFileFlow.h"

#include "common/GlobalVar.h"
#include "platform/Big5Text.h"
#include "support/ScriptedDialogs.h"
#include "support/TestEnv.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {
QString U(const char* utf8) { return QString::fromUtf8(utf8); }
const QString FS = QString(QChar(0x3000));   // 　
}

// ---- FitField ---------------------------------------------------------------

TEST(FitField, FitsHalfAndFullWidthTextToItsByteWidth)
{
    // field is the padded text for the file and stored is what the caller's string becomes. A null
    // field means that just the byte width is checked.
    struct Case { const char* in; int width; const char* field; const char* stored; };
    // One double-byte character makes the whole text full width. At width 12, A1中 becomes three
    // wide characters of 6 bytes, filled up with three wide blanks. The cut applies to the field
    // alone: seven characters give a field of six, while the stored text keeps all seven.
    const Case cases[] = {
        {"ABCD", 12, "ABCD        ", "ABCD"},
        {"", 12, "            ", ""},
        {"ABCDEFGHIJKLMN", 12, "ABCDEFGHIJKL", "ABCDEFGHIJKLMN"},       // cut, not widened
        {"A1中", 12, "Ａ１中　　　", "Ａ１中"},                            // widened, stored widened
        {"abc中文", 56, nullptr, "ａｂｃ中文"},
        {"a b中", 12, "ａ　ｂ中　　", "ａ　ｂ中"},                          // a blank becomes 　
        {"一二三四五六七", 12, "一二三四五六", "一二三四五六七"},           // first w/2 characters
        {"中[x]\"^`'", 16, "中〔ｘ〕”︿‵’", "中〔ｘ〕”︿‵’"},                     // the six look-alikes
    };
    for (const Case& c : cases) {
        // FitField changes its argument, so it gets a copy that can be compared afterwards.
        QString text = U(c.in);
        const QString field = FitField(text, c.width);
        SCOPED_TRACE(c.in);
        EXPECT_EQ(Big5::byteLength(field), c.width);
        if (c.field) {
            EXPECT_EQ(field, U(c.field));
        }
        EXPECT_EQ(text, U(c.stored));
    }
    QString t = U("abc中文");
    // Five wide characters take 10 of the 56 bytes, and the other 46 are 23 wide blanks.
    EXPECT_EQ(FitField(t, 56), U("ａｂｃ中文") + QString(23, QChar(0x3000)));
}

// ---- StrAfterConv -------------------------------------------------------------

TEST(StrAfterConv, CutsByBig5BytePosition)
{
    // Positions count bytes from 1, and this line has 8. 中 takes bytes 3 and 4, 文 takes 5 and 6,
    // so C is byte 7 although it is the fifth character.
    const QString line = U("AB中文CD");   // bytes: A B 中中 文文 C D
    EXPECT_EQ(StrAfterConv(line, 1, 2), U("AB"));
    EXPECT_EQ(StrAfterConv(line, 3, 4), U("中文"));
    EXPECT_EQ(StrAfterConv(line, 7, 5), U("CD"));        // fewer at the end
    EXPECT_EQ(StrAfterConv(line, 9, 3), QString());      // past the end
    EXPECT_EQ(StrAfterConv(line, 20, 3), QString());
}

TEST(StrAfterConv, ACutThroughADoubleByteCharacterGivesOneReplacementPerHalf)
{
    const QString line = U("AB中文CD");
    const QString r(QChar(Big5::Replacement));
    // Bytes 4 and 5 are two halves that belong to different characters. They must not be joined
    // into a new one, so each is replaced on its own.
    EXPECT_EQ(StrAfterConv(line, 4, 2), r + r);              // second half of 中, first of 文
    EXPECT_EQ(StrAfterConv(line, 2, 2), U("B") + r);         // ends inside 中
    EXPECT_EQ(StrAfterConv(line, 4, 4), r + U("文C"));       // starts inside 中
}

// ---- amounts --------------------------------------------------------------------

TEST(MediaAmounts, ReadsPlainDigitsWithAtMostTwoDecimals)
{
    struct Case { const char* in; qint64 cents; };
    // Amounts are held as whole cents, so no rounding takes place. One decimal counts as tenths:
    // 2.5 is 250 cents. Leading zeros are accepted and dropped.
    const Case good[] = {{"0", 0}, {"1500", 150000}, {"12.34", 1234}, {"2.5", 250},
                         {"0.07", 7}, {"00012", 1200}, {"99999999999", 9999999999900LL}};
    for (const Case& c : good) {
        SCOPED_TRACE(c.in);
        ASSERT_TRUE(AmountToCents(U(c.in)).has_value());
        EXPECT_EQ(*AmountToCents(U(c.in)), c.cents);
    }
    // Nothing is repaired: blanks, signs, grouping commas and full-width digits are all refused,
    // as is a point without digits on both sides. The last entry has 17 digits, and times 100 it
    // would exceed a qint64.
    for (const char* bad : {"", "-1", "+1", " 1", "1 ", "1,000", "1.", ".5", "1.234", "1e3",
                            "１２", "12a", "99999999999999999"}) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(AmountToCents(U(bad)).has_value());
    }
    // Decimals that are not needed are left off, so an amount may come back in a different form:
    // 2.50 would return as 2.5 and 3.00 as 3.
    EXPECT_EQ(CentsToAmount(250), U("2.5"));
    EXPECT_EQ(CentsToAmount(300), U("3"));
    EXPECT_EQ(CentsToAmount(1234), U("12.34"));
    EXPECT_EQ(CentsToAmount(7), U("0.07"));
    EXPECT_EQ(CentsToAmount(0), U("0"));
}

// ---- layout builder -------------------------------------------------------------

namespace {
// The two numbers after the name are the first byte, counted from 1, and the width: 1, then 2 to
// 5, then 6 to 11. The kind field has a fixed value, the others take theirs from the caller.
const LayoutField Tiny[] = {
    {0, "kind", 1, 1, u' ', FieldSide::Left, FieldContent::Ascii, u"X"},
    {1, "number", 2, 4, u'0', FieldSide::Right, FieldContent::Digits, nullptr},
    {2, "text", 6, 6, u' ', FieldSide::Left, FieldContent::Text, nullptr},
};
}

TEST(MediaLayout, BuildsFillsAndRefusesWhatDoesNotFit)
{
    EXPECT_TRUE(FieldsTile(Tiny, 11));
    QString why;
    // A width of 12 leaves the last byte without a field, and the reason is put into why.
    EXPECT_FALSE(FieldsTile(Tiny, 12, &why));
    EXPECT_FALSE(why.isEmpty());
    // Without the number field, bytes 2 to 5 belong to nobody, so the fields no longer cover the
    // line.
    const LayoutField gap[] = {Tiny[0], Tiny[2]};
    EXPECT_FALSE(FieldsTile(gap, 11));

    // The callback does not treat field 0 separately. The X in the result shows that its fixed
    // value is used and not the text returned here.
    auto build = [](QString number, QString text, QString* bad) {
        return BuildLayoutLine(std::span<const LayoutField>(Tiny), [&](int id) {
            return id == 1 ? number : text;
        }, bad);
    };
    QString bad;
    // 42 is set to the right and filled with zeros to 0042. 中a is 3 bytes, so three blanks
    // complete the 6-byte text.
    EXPECT_EQ(build(U("42"), U("中a"), &bad), U("X0042中a   "));
    // A value that does not fit gives an empty line and the name of its field in bad. The caller
    // must check for this before writing.
    EXPECT_EQ(build(U("12345"), U("a"), &bad), QString());    // too long: never cut
    EXPECT_EQ(bad, U("number"));
    EXPECT_EQ(build(U("-1"), U("a"), &bad), QString());       // a sign in a number
    EXPECT_EQ(bad, U("number"));
    EXPECT_EQ(build(U("1"), U("中文字四"), &bad), QString());  // 8 bytes in 6
    EXPECT_EQ(bad, U("text"));
    // Reading a field back keeps the fill characters, so the three blanks are still there.
    EXPECT_EQ(LayoutFieldText(U("X0042中a   "), Tiny[2]), U("中a   "));
}

// ---- error box and weight ---------------------------------------------------------

TEST(MediaErrorBox, ShowsNumberSourceAndDescriptionTitledError)
{
    ScriptedDialogs d;
    ShowMediaError({53, U("MediaTool"), U("File not found")});
    ASSERT_EQ(d.shown.size(), 1);
    // Number and source come first, and a carriage return separates them from the description.
    EXPECT_EQ(d.shown[0].text, U("Error # 53 was generated by MediaTool\rFile not found"));
    EXPECT_EQ(d.shown[0].title, U("Error"));
    EXPECT_EQ(d.shown[0].buttons, MsgButtons::OK);
}

TEST(CheckWeight, AcceptsExactlyTwoAsciiDigits)
{
    {
        // The block ends the life of this ScriptedDialogs before the loop below makes others, so
        // answers and logged boxes do not mix.
        ScriptedDialogs d;
        d.answerInput(U("07"));
        EXPECT_EQ(CheckWeight(), std::optional<QString>(U("07")));
        ASSERT_EQ(d.shown.size(), 1);
        EXPECT_EQ(d.shown[0].text, U("請輸入兩位權數"));
        EXPECT_EQ(d.shown[0].defaultText, U("00"));
        EXPECT_EQ(d.shown[0].title, QString());
    }
    // Cancel is treated like a wrong entry and gets the same message. The right length is not
    // enough: -1, a blank with 7 and the full-width digits each have two characters and are still
    // refused.
    for (std::optional<QString> bad : {std::optional<QString>(), std::optional<QString>(U("")),
                                       std::optional<QString>(U("7")), std::optional<QString>(U("007")),
                                       std::optional<QString>(U("ab")), std::optional<QString>(U("-1")),
                                       std::optional<QString>(U(" 7")), std::optional<QString>(U("０７"))}) {
        ScriptedDialogs d;
        d.answerInput(bad);
        EXPECT_FALSE(CheckWeight().has_value()) << bad.value_or(U("<cancel>")).toStdString();
        EXPECT_EQ(d.messages(), QStringList{U("您沒有輸入兩位權數！")});
    }
}

// ---- the save and open sequences over a small layout ------------------------------

namespace {

// A 6-byte layout: "H" + 5 blanks header, "D" + 5-byte value details; a
// detail "Dskip." is skipped, "Dstop." stops, "Dfail." fails.
class TinyLayout : public MediaFileLayout {
public:
    int lineWidth() const override { return 6; }
    int columns() const override { return 2; }
    QString saveFilter() const override { return U("tiny|*.t"); }
    QString openFilter() const override { return U("tiny open|*.t"); }
    bool usesWeight() const override { return weight; }
    QString checkBeforeSave(MediaEditorLink& e) const override
    {
        return e.fileLevelValue(U("Refuse"));
    }
    // lines and lineRecords grow together, one entry for each line, with 0 for the header that
    // belongs to no record. Marked records get no line, but their numbers are kept for the message
    // after the save.
    MediaSaveBuild buildFile(MediaEditorLink& e, const QString& w) const override
    {
        lastWeight = w;
        MediaSaveBuild b;
        b.lines << U("H     ");
        b.lineRecords << 0;
        MediaRecordTable& t = e.recordTable();
        for (int r = 1; r < e.nextSerial(); ++r) {
            if (t.isMarked(r)) { b.skippedRecords << r; continue; }
            b.lines << U("D") + t.cell(r, 1);
            b.lineRecords << r;
            ++b.detailCount;
        }
        // Changes the table just when the flow calls it. It holds the table by reference and the
        // end row by value, so it has to run while the editor still exists. Upper case makes it
        // easy to see whether it ran.
        b.writeBack = [&t, n = e.nextSerial()] {
            for (int r = 1; r < n; ++r)
                if (!t.isMarked(r)) t.setCell(r, 1, t.cell(r, 1).toUpper());
        };
        return b;
    }
    // n is the number of the detail in the file and row the table row it would fill. After a skip
    // the two drift apart, because a skipped detail is counted in n but takes no row. Appending
    // @row to the value lets the tests see which row was passed.
    MediaLineResult readLine(const QString& line, int n, int row) const override
    {
        MediaLineResult r;
        const QString v = line.mid(1);
        if (line.startsWith(u'H')) { r.kind = MediaLineResult::Kind::FileLine; r.fileValue = v; }
        else if (v == U("skip.")) { r.kind = MediaLineResult::Kind::Skip; r.message = U("skip %1").arg(n); }
        else if (v == U("stop.")) { r.kind = MediaLineResult::Kind::Stop; r.message = U("stop %1").arg(n); }
        else if (v == U("fail.")) { r.kind = MediaLineResult::Kind::Fail; r.error = {13, U("src"), U("bad")}; }
        else { r.record = QStringList{QString(), v + U("@") + QString::number(row)}; }
        return r;
    }
    QString lengthMessage(int n) const override { return U("length %1").arg(n); }

    bool weight = true;
    // Mutable because buildFile is const and still has to record the weight it was given.
    mutable QString lastWeight;
};

class FakeEditor : public MediaEditorLink {
public:
    FakeEditor() : table(2, 10) {}
    MediaRecordTable& recordTable() override { return table; }
    int nextSerial() const override { return next; }
    bool isDirty() const override { return dirty; }
    QString fileLevelValue(const QString& name) const override { return values.value(name); }
    QString dialogFileName() const override { return dialogName; }
    void setDialogFileName(const QString& p) override { dialogName = p; }
    // Counts the request and returns the set result, but saves nothing and leaves dirty alone.
    bool saveChanges() override { ++saveRequests; return saveSucceeds; }
    void fileSaved(const QString& p) override { saved << p; dirty = false; }
    // Takes over the end of the table from the result. The dirty flag is not touched, so a test
    // can see whether the flow itself would change it.
    void fileOpened(const MediaOpenResult& r) override { opened << r; next = r.nextSerial; }

    // Writes to the table directly and does not set dirty, so tests that need unsaved changes set
    // the flag themselves.
    void add(const QString& v, bool marked = false)
    {
        table.setRow(next, {marked ? U("*") : QString(), v});
        ++next;
    }
    QStringList cells() const
    {
        QStringList out;
        for (int r = 1; r < next; ++r) out << table.cell(r, 1);
        return out;
    }

    MediaRecordTable table;
    int next = 1;
    bool dirty = false;
    QMap<QString, QString> values;
    QString dialogName;
    int saveRequests = 0;
    bool saveSucceeds = true;
    QStringList saved;
    QList<MediaOpenResult> opened;
};

struct FlowFixture : ::testing::Test {
    QTemporaryDir dir;
    TinyLayout layout;
    FakeEditor editor;
    // The record limit is a global shared with other tests. The old value is taken before the
    // constructor body sets 10, and the destructor puts it back even when an assertion ends the
    // test early.
    int savedLimit = g_intRecLimit;
    FlowFixture() { g_intRecLimit = 10; }
    ~FlowFixture() override { g_intRecLimit = savedLimit; }
    QString path(const char* name) const { return QDir(dir.path()).filePath(U(name)); }
};

} // namespace

TEST_F(FlowFixture, SaveAsksWeightFileAndCreateThenWritesAndReports)
{
    editor.add(U("abcde"));
    editor.add(U("xxxxx"), true);
    editor.add(U("fghij"));
    editor.dirty = true;
    const QString p = path("new.t");
    ScriptedDialogs d;
    // The queue follows the order of the questions: weight, file name, then whether to create the
    // file.
    d.answerInput(U("42")).answerSave(p).answer(MsgResult::Yes);
    ASSERT_TRUE(MediaSaveFlow(editor, layout).run());
    // The file has the lower-case text although the table is upper case afterwards, because the
    // lines are built before the write-back. The marked record is not in the file.
    EXPECT_EQ(readFileBytes(p), QByteArray("H     \r\nDabcde\r\nDfghij\r\n"));
    EXPECT_EQ(layout.lastWeight, U("42"));
    EXPECT_EQ(editor.cells(), (QStringList{U("ABCDE"), U("xxxxx"), U("FGHIJ")}));   // written back
    EXPECT_EQ(editor.saved, QStringList{p});
    EXPECT_EQ(editor.dialogName, p);

    // The five boxes are the weight, the file dialog, the create question, the note on the marked
    // record and the final count. That count is 2 of the 3 records, since marked ones are left
    // out.
    ASSERT_EQ(d.shown.size(), 5);
    EXPECT_EQ(d.shown[1].kind, ScriptedDialogs::Kind::SaveFile);
    EXPECT_EQ(d.shown[1].file.filter, U("tiny|*.t"));
    EXPECT_EQ(d.shown[2].text, p + U("\r檔案不存在，是否要建立新檔案？"));
    EXPECT_EQ(d.shown[2].title, U("File not found"));
    EXPECT_EQ(d.shown[2].buttons, MsgButtons::YesNo);
    EXPECT_EQ(d.shown[2].defaultButton, MsgResult::No);
    EXPECT_EQ(d.shown[3].text, U("第2筆資料已經被設定刪除！"));
    EXPECT_EQ(d.shown[4].text, U("共2筆，檔案儲存成功!"));
}

TEST_F(FlowFixture, SaveOverAnExistingFileAsksToOverwriteAndNoKeepsIt)
{
    const QString p = path("old.t");
    writeFileBytes(p, "keep me");
    editor.add(U("abcde"));
    editor.dirty = true;
    {
        ScriptedDialogs d;
        d.answerInput(U("00")).answerSave(p).answer(MsgResult::No);
        EXPECT_FALSE(MediaSaveFlow(editor, layout).run());
        EXPECT_EQ(d.shown[2].text, p + U("\r檔案已經存在，是否要覆寫？"));
        EXPECT_EQ(d.shown[2].title, U("File exist"));
        EXPECT_EQ(d.shown[2].defaultButton, MsgResult::No);
        // After No nothing more is shown: no error and no count.
        EXPECT_EQ(d.shown.size(), 3);
    }
    EXPECT_EQ(readFileBytes(p), QByteArray("keep me"));
    EXPECT_TRUE(editor.dirty);
    // Still lower case, so a save that was turned down does not change the records either.
    EXPECT_EQ(editor.cells(), QStringList{U("abcde")});
    EXPECT_EQ(editor.dialogName, p);     // the dialog remembers the name anyway

    ScriptedDialogs d;
    d.answerInput(U("00")).answerSave(p).answer(MsgResult::Yes);
    EXPECT_TRUE(MediaSaveFlow(editor, layout).run());
    EXPECT_EQ(readFileBytes(p), QByteArray("H     \r\nDabcde\r\n"));
}

TEST_F(FlowFixture, SaveStopsSilentlyOrWithItsMessageBeforeAnythingIsWritten)
{
    editor.add(U("abcde"));
    const QString p = path("x.t");
    {   // weight refused: no dialog follows
        ScriptedDialogs d;
        d.answerInput(U("9"));
        EXPECT_FALSE(MediaSaveFlow(editor, layout).run());
        EXPECT_EQ(d.messages(), QStringList{U("您沒有輸入兩位權數！")});
        // The weight prompt and its message are the two boxes, and the file dialog is not reached.
        EXPECT_EQ(d.shown.size(), 2);
    }
    {   // dialog cancelled: silent
        ScriptedDialogs d;
        d.answerInput(U("00")).answerSave(std::nullopt);
        EXPECT_FALSE(MediaSaveFlow(editor, layout).run());
        EXPECT_TRUE(d.messages().isEmpty());
    }
    {   // the layout's check refuses before any question
        // TinyLayout returns this value from its check, and the flow shows any text it gets there
        // as the reason for refusing. It is cleared again below so that the later cases pass the
        // check.
        editor.values[U("Refuse")] = U("第1筆資料的金額有誤，檔案未儲存！");
        ScriptedDialogs d;
        EXPECT_FALSE(MediaSaveFlow(editor, layout).run());
        EXPECT_EQ(d.messages(), QStringList{U("第1筆資料的金額有誤，檔案未儲存！")});
        editor.values.clear();
    }
    // Lines that cannot be written are refused before the weight is asked:
    // a line that is not the layout's width, a character with no Big5 form,
    // a control character in any column.
    editor.add(U("toolong"));
    // toolong has 7 bytes and the leading D makes 8. The entry with the zero character is a
    // QStringLiteral because U() takes a C string and would end at the zero.
    const QList<QPair<QString, QString>> refused = {
        {U("toolong"), U("第2筆資料的資料長度為8 bytes，不是6 bytes，檔案未儲存！")},
        {U("a\u00e9cd"), U("第2筆資料含有無法以Big5儲存的字元「\u00e9」，檔案未儲存！")},
        {U("ab\r\nc"), U("第2筆資料的「第1欄」含有換行字元，檔案未儲存！")},
        {QStringLiteral("ab\0cd"), U("第2筆資料的「第1欄」含有控制字元(代碼0)，檔案未儲存！")},
        {U("ab\tcd"), U("第2筆資料的「第1欄」含有定位字元，檔案未儲存！")},
    };
    for (const auto& [cell, message] : refused) {
        // Just row 2 is changed, and row 1 stays valid, so each message has to name record 2. No
        // answers are queued, since the refusal comes before the first question.
        editor.table.setCell(2, 1, cell);
        ScriptedDialogs d;
        EXPECT_FALSE(MediaSaveFlow(editor, layout).run());
        EXPECT_EQ(d.messages(), QStringList{message});
    }
    EXPECT_FALSE(QFile::exists(p));
    // Row 1 is still lower case, so the write-back did not run. Row 2 holds the last value that
    // the loop set.
    EXPECT_EQ(editor.cells(), (QStringList{U("abcde"), U("ab\tcd")}));   // nothing written back
    EXPECT_TRUE(editor.saved.isEmpty());
}

TEST_F(FlowFixture, SaveThatCannotWriteShowsTheErrorBoxAndKeepsTheOldFile)
{
    editor.add(U("abcde"));
    editor.dirty = true;
    // The folder does not exist, so the failure comes at the write, after all questions have been
    // answered.
    const QString p = path("nofolder/x.t");
    ScriptedDialogs d;
    d.answerInput(U("00")).answerSave(p).answer(MsgResult::Yes);
    EXPECT_FALSE(MediaSaveFlow(editor, layout).run());
    ASSERT_FALSE(d.shown.isEmpty());
    // Just the start is compared, because the rest of the message is not fixed by this test.
    EXPECT_TRUE(d.shown.last().text.startsWith(U("Error # 75 was generated by MediaTool\r")));
    EXPECT_EQ(d.shown.last().title, U("Error"));
    // The changes still count as unsaved, so the user can try again with another file.
    EXPECT_TRUE(editor.dirty);
    EXPECT_TRUE(editor.saved.isEmpty());
}

TEST_F(FlowFixture, SaveWithoutWeightAsksNone)
{
    layout.weight = false;
    const QString p = path("w.t");
    // No weight is queued, so the first answer is already the file name. With no records the file
    // is written all the same and reported with a count of 0.
    ScriptedDialogs d;
    d.answerSave(p).answer(MsgResult::Yes);
    EXPECT_TRUE(MediaSaveFlow(editor, layout).run());
    EXPECT_EQ(d.messages().last(), U("共0筆，檔案儲存成功!"));
}

TEST_F(FlowFixture, OpenReadsDetailsSkipsAndCountsToTheEnd)
{
    const QString p = path("in.t");
    // Lines starting with H are not counted as details, so the skipped one is number 2. They do
    // set the file value, where a later line replaces an earlier one: last. wins over first.
    writeFileBytes(p, "Hfirst\r\nDaaaaa\r\nDskip.\r\nDbbbbb\r\nHlast.\r\n");
    editor.add(U("old"));
    ScriptedDialogs d;
    d.answerOpen(p);
    ASSERT_TRUE(MediaOpenFlow(editor, layout).run());
    EXPECT_EQ(editor.cells(), (QStringList{U("aaaaa@1"), U("bbbbb@2")}));
    ASSERT_EQ(editor.opened.size(), 1);
    EXPECT_TRUE(editor.opened[0].complete);
    // One past the two records that were kept, as the skipped detail took no row.
    EXPECT_EQ(editor.opened[0].nextSerial, 3);
    EXPECT_EQ(editor.opened[0].fileValue, U("last."));
    EXPECT_EQ(editor.opened[0].fileName, p);
    EXPECT_EQ(d.messages(), (QStringList{U("skip 2"), U("共2筆，檔案開啟成功!")}));
    EXPECT_EQ(d.shown[0].file.filter, U("tiny open|*.t"));
}

TEST_F(FlowFixture, OpenStopsKeepingWhatWasReadWithoutTheSuccessMessage)
{
    struct Case { QByteArray bytes; QStringList messages; QStringList cells; };
    // The lines of 5 and 7 bytes both miss the width of 6, and reading stops there, so a good line
    // after them is not taken either. The bad Big5 text is split into two literals because the b
    // that follows would otherwise be read as part of the hex escape. The binary case gives its
    // length since it begins with a zero byte.
    const Case cases[] = {
        // a short line: the length message numbers the detail being read
        {"Hhead.\r\nDaaaaa\r\nDbbbb\r\nDccccc\r\n", {U("length 2")}, {U("aaaaa@1")}},
        {"Hhead.\r\nDaaaaa\r\nDbbbbbb\r\n", {U("length 2")}, {U("aaaaa@1")}},
        // LF-only line ends make one long line
        {"Hhead.\nDaaaaa\n", {U("length 1")}, {}},
        {"Daaaaa\r\nDstop.\r\nDbbbbb\r\n", {U("stop 2")}, {U("aaaaa@1")}},
        {"Daaaaa\r\nDfail.\r\n", {U("Error # 13 was generated by src\rbad")}, {U("aaaaa@1")}},
        // bytes that are not Big5: the error box names the detail
        {"Daaaaa\r\nD\x81\x20" "bbb\r\n",
         {U("Error # 321 was generated by MediaTool\r來源檔案，第2筆含有不是Big5文字的位元組")},
         {U("aaaaa@1")}},
        // a binary file
        {QByteArray("\x00\x01\xff\xfe\r\x89PNG\x1a", 11), {U("length 1")}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.messages.value(0).toStdString());
        // A new editor for each case, so rows or a dialog name from the case before cannot affect
        // the result.
        FakeEditor e;
        e.dialogName = U("previous.t");
        const QString p = path("bad.t");
        writeFileBytes(p, c.bytes);
        ScriptedDialogs d;
        d.answerOpen(p);
        EXPECT_FALSE(MediaOpenFlow(e, layout).run());
        EXPECT_EQ(d.messages(), c.messages);
        EXPECT_EQ(e.cells(), c.cells);
        // The editor is told about a partial read too, with complete false, so its table and
        // serial agree with the rows that were kept.
        ASSERT_EQ(e.opened.size(), 1);
        EXPECT_FALSE(e.opened[0].complete);
        EXPECT_EQ(e.opened[0].nextSerial, c.cells.size() + 1);
        // The table holds only the start of bad.t: the next save must not
        // propose bad.t, where a Yes to the overwrite question would cut it.
        EXPECT_EQ(e.dialogName, U("previous.t"));
    }
}

TEST_F(FlowFixture, OpenOfAnEmptyFileGivesAnEmptyTableAndTheSuccessMessage)
{
    const QString p = path("empty.t");
    writeFileBytes(p, QByteArray());
    editor.add(U("old"));
    ScriptedDialogs d;
    d.answerOpen(p);
    EXPECT_TRUE(MediaOpenFlow(editor, layout).run());
    // The old record is gone: an empty file counts as a full read of nothing, not as a failure.
    EXPECT_TRUE(editor.cells().isEmpty());
    EXPECT_EQ(d.messages(), QStringList{U("共0筆，檔案開啟成功!")});
}

TEST_F(FlowFixture, OpenStopsAtTheRecordLimitAndStillSucceeds)
{
    // Lowers the limit for this test; the fixture's destructor restores the global.
    g_intRecLimit = 3;
    const QString p = path("many.t");
    writeFileBytes(p, "Daaaaa\r\nDskip.\r\nDbbbbb\r\nDccccc\r\n");
    ScriptedDialogs d;
    d.answerOpen(p);
    EXPECT_TRUE(MediaOpenFlow(editor, layout).run());
    // three details read (one skipped) reach the limit of 3
    EXPECT_EQ(editor.cells(), (QStringList{U("aaaaa@1"), U("bbbbb@2")}));
    EXPECT_EQ(d.messages(), (QStringList{U("skip 2"), U("已超過筆數限制！"), U("共2筆，檔案開啟成功!")}));

    // exactly the limit, with no line after it: the limit message all the same
    const QString q = path("exact.t");
    writeFileBytes(q, "Daaaaa\r\nDbbbbb\r\nDccccc\r\nHtail.\r\n");
    ScriptedDialogs d2;
    d2.answerOpen(q);
    EXPECT_TRUE(MediaOpenFlow(editor, layout).run());
    EXPECT_EQ(editor.cells().size(), 3);
    EXPECT_EQ(d2.messages(), (QStringList{U("已超過筆數限制！"), U("共3筆，檔案開啟成功!")}));
}

TEST_F(FlowFixture, OpenOfAMissingOrUnreadableFileLeavesTheTableAsItWas)
{
    editor.add(U("keep1"));
    editor.add(U("keep2"));
    const QString p = path("missing.t");
    ScriptedDialogs d;
    d.answerOpen(p);
    EXPECT_FALSE(MediaOpenFlow(editor, layout).run());
    // The three boxes are the file dialog, the notice and the error. The notice uses the wording
    // of the create question but has just an OK button, so no answer is queued for it.
    ASSERT_EQ(d.shown.size(), 3);
    EXPECT_EQ(d.shown[1].text, p + U("\r檔案不存在，是否要建立新檔案？"));
    EXPECT_EQ(d.shown[1].title, U("File not found"));
    EXPECT_EQ(d.shown[1].buttons, MsgButtons::OK);
    EXPECT_EQ(d.shown[2].text, U("Error # 53 was generated by MediaTool\rFile not found"));
    EXPECT_EQ(editor.cells(), (QStringList{U("keep1"), U("keep2")}));
    // fileOpened was not called, which is why the two records and the serial are untouched.
    EXPECT_TRUE(editor.opened.isEmpty());

    // a folder chosen as the file cannot be read either
    ScriptedDialogs d2;
    // A folder does exist, so the notice is not shown and the reading error follows the dialog
    // directly.
    d2.answerOpen(dir.path());
    EXPECT_FALSE(MediaOpenFlow(editor, layout).run());
    ASSERT_EQ(d2.shown.size(), 2);
    EXPECT_TRUE(d2.shown[1].text.startsWith(U("Error # 75 was generated by MediaTool\r")));
    EXPECT_EQ(editor.cells(), (QStringList{U("keep1"), U("keep2")}));
}

TEST_F(FlowFixture, OpenOverUnsavedChangesAsksTheSaveQuestionFirst)
{
    const QString p = path("in.t");
    writeFileBytes(p, "Daaaaa\r\n");
    editor.add(U("mine"));
    editor.dirty = true;
    {   // Yes, and the save does not complete: nothing is opened
        editor.saveSucceeds = false;
        ScriptedDialogs d;
        d.answer(MsgResult::Yes);
        EXPECT_FALSE(MediaOpenFlow(editor, layout).run());
        EXPECT_EQ(d.shown[0].text, U("您的資料已經變更，是否要存檔？"));
        EXPECT_EQ(d.shown[0].buttons, MsgButtons::YesNo);
        EXPECT_EQ(d.shown[0].defaultButton, MsgResult::Yes);
        // The flow ends before the file dialog, because opening would replace changes that were
        // not saved.
        EXPECT_EQ(d.shown.size(), 1);
        EXPECT_EQ(editor.saveRequests, 1);
        EXPECT_EQ(editor.cells(), QStringList{U("mine")});
    }
    {   // Yes, saved: the open goes on
        editor.saveSucceeds = true;
        ScriptedDialogs d;
        d.answer(MsgResult::Yes).answerOpen(p);
        EXPECT_TRUE(MediaOpenFlow(editor, layout).run());
        // The counter runs on through the blocks: one request from the first and one from this. It
        // must still be 2 after the No below.
        EXPECT_EQ(editor.saveRequests, 2);
        EXPECT_EQ(editor.cells(), QStringList{U("aaaaa@1")});
    }
    {   // No: opened without saving; the dirty flag stays as it was
        // Set again so that this block does not depend on how the open before it left the flag.
        editor.dirty = true;
        ScriptedDialogs d;
        d.answer(MsgResult::No).answerOpen(p);
        EXPECT_TRUE(MediaOpenFlow(editor, layout).run());
        EXPECT_EQ(editor.saveRequests, 2);
        EXPECT_TRUE(editor.dirty);
    }
    {   // clean table: no question; cancel in the dialog is silent and changes nothing
        editor.dirty = false;
        ScriptedDialogs d;
        d.answerOpen(std::nullopt);
        EXPECT_FALSE(MediaOpenFlow(editor, layout).run());
        EXPECT_EQ(d.shown.size(), 1);
        EXPECT_EQ(editor.cells(), QStringList{U("aaaaa@1")});
    }
}

TEST(StrAfterConv, ALineCutterCutsExactlyAsStrAfterConv)
{
    // The lines include an empty one and a character outside Big5 that takes two QChars, where
    // counting characters and counting bytes could differ.
    const QString lines[] = {U("AB中文CD"), U("中"), QString(), U("abc"), U("x\U0001F600y中")};
    for (const QString& line : lines) {
        // One cutter serves all cuts of its line, so the loops also show that a cut does not
        // depend on the ones before it.
        const Big5::LineCutter cutter(line);
        // The ranges go past both ends on purpose: start 0 lies before the first byte, lengths of
        // -1 and 0 ask for nothing, and 10 is beyond the 8 bytes of the first line. That makes 11
        // times 12, or 132, cuts for each line.
        for (int begin = 0; begin <= 10; ++begin)
            for (int length = -1; length <= 10; ++length)
                EXPECT_EQ(cutter.cut(begin, length), StrAfterConv(line, begin, length))
                    << line.toStdString() << " " << begin << " " << length;
    }
}
