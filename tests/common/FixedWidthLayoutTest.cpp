#include "common/FixedWidthLayout.h"

#include "common/TextProcs.h"
#include "datastore/DataSetLayout.h"
#include "media/authorization/AuthMediaFile.h"
#include "media/authorization/AuthDebitMediaFile.h"
#include "media/collection/BcidtaMediaFile.h"
#include "media/collection/TransferMediaFile.h"
#include "fxremit/FSRMMediaFile.h"
#include "media/debitcredit/ObtdtaMediaFile.h"
#include "media/remittance/NewRemitMediaFile.h"
#include "media/legacy/OldObtdtaFile.h"
#include "media/legacy/OldRemitFile.h"
#include "platform/Big5Text.h"
#include "smartremit/SRMMediaFile.h"
#include "support/ByteLineCheck.h"

#include <gtest/gtest.h>

#include <limits>

using namespace FixedWidth;
using namespace Qt::StringLiterals;

namespace {
QString U(const char* utf8) { return QString::fromUtf8(utf8); }
std::string S(const QString& s) { return s.toStdString(); }

const std::vector<const Layout*>& allLayouts()
{
    static const std::vector<const Layout*> all = {
        &DataSetLayout::CompanyRecord(), &DataSetLayout::CompanyRecordOld(),
        &DataSetLayout::EmployeeRecord(), &DataSetLayout::CustomerRecord(),
        &DataSetLayout::FCustRecord(), &DataSetLayout::FeeAmtRecord(),
        &Obtdta::HeaderLayout(), &Obtdta::DetailLayout(), &Obtdta::TrailerLayout(),
        &NewRemit::HeaderLayout(), &NewRemit::DetailLayout(), &NewRemit::TrailerLayout(),
        &OldObtdta::LineLayout(), &OldObtdta::Line78Layout(), &OldObtdta::SimpleLayout(),
        &OldRemitFile::LineLayout(), &OldRemitFile::LegacyLayout(),
        &AuthFile::HeaderLayout(), &AuthFile::DetailLayout(), &AuthFile::TrailerLayout(),
        &AuthDebitFile::HeaderLayout(), &AuthDebitFile::DetailLayout(), &AuthDebitFile::TrailerLayout(),
        &Bcidta::LineLayout(), &Bcidta::OldLineLayout(), &Transfer::LineLayout(),
        &SRM::MasterLayout(), &SRM::DetailLayout(),
        &FSRM::Layout(),
    };
    return all;
}

// A value of `length` (in the layout's unit) that the field accepts as it is.
QString sample(const Layout& layout, const Field& f, int length)
{
    QString v;
    switch (f.content) {
    case Content::Digits:
        for (int i = 0; i < length; ++i) v += QChar(u'1' + i % 9);
        break;
    case Content::Ascii:
        for (int i = 0; i < length; ++i) v += QChar(u'A' + i % 26);
        break;
    case Content::Wide:
        v = QString(layout.unit == Unit::Big5Bytes ? length / 2 : length, QChar(u'中'));
        break;
    case Content::Text:
        // a double-byte character where it fits, half-width after it
        if (length >= 2 && layout.unit == Unit::Big5Bytes) {
            v = U("文");
            length -= 2;
        }
        v += QString(length, QChar(u'b'));
        break;
    }
    return v;
}

// The field as the builder must have filled `value` into it.
QString filled(const Layout& layout, const Field& f, const QString& value)
{
    const int fillLength = (layout.unit == Unit::Big5Bytes && f.fill >= 0x80) ? 2 : 1;
    const QString pad((f.width - LineLength(layout, value)) / fillLength, QChar(f.fill));
    return f.side == Side::Left ? value + pad : pad + value;
}

// A layout of one field `f` (starting at 2) between the constants "<" and
// ">中" (`close` wide in the layout's unit): what a field writes must leave
// the bytes around it as they were laid.
Layout Between(Unit unit, const Field& f, int close)
{
    return Layout{u"W"_s, {}, f.width + 1 + close, unit, TooLong::Refuse, {
        {0, u"open"_s, {}, 1, 1, u' ', Side::Left, Content::Ascii, false, u"<"_s},
        f,
        {1, u"close"_s, {}, f.start + f.width, close, u' ', Side::Left, Content::Text, false, U(">中")},
    }};
}

} // namespace

// Every layout of the program tiles its line, and a line built from values
// (full-width values, then short ones that are filled) parses back, field by
// field, to exactly what went in.
TEST(FixedWidthLayout, EveryLayoutTilesAndRoundTrips)
{
    for (const Layout* l : allLayouts()) {
        SCOPED_TRACE(S(l->name));
        QString why;
        EXPECT_TRUE(FieldsTile(*l, &why)) << S(why);
        for (const Field& f : l->fields) {
            EXPECT_EQ(f.fill == u'\u3000', f.content == Content::Wide) << S(f.key);
            EXPECT_EQ(l->field(f.id), &f) << S(f.key) << ": ids must be unique";
        }

        for (const bool full : {true, false}) {
            auto valueOf = [&](const Field& f) {
                // A number filled with blanks would not be a number: always whole.
                const bool whole = full || (f.content == Content::Digits && f.fill == u' ');
                const int unitsPerChar = f.content == Content::Wide && l->unit == Unit::Big5Bytes ? 2 : 1;
                return sample(*l, f, whole ? f.width : unitsPerChar);
            };
            QString bad, reason;
            const QString line = BuildLine(*l, [&](int id) { return valueOf(*l->field(id)); },
                                           &bad, &reason);
            ASSERT_FALSE(line.isEmpty()) << S(bad) << " " << S(reason);
            EXPECT_EQ(LineLength(*l, line), l->lineWidth);
            const Big5::LineCutter cutter(line);
            for (const Field& f : l->fields) {
                const QString want = f.constant.isNull() ? filled(*l, f, valueOf(f)) : f.constant;
                EXPECT_EQ(FieldText(*l, line, f), want) << S(f.key);
                if (l->unit == Unit::Big5Bytes) {
                    EXPECT_EQ(FieldText(cutter, f), want) << S(f.key);
                    EXPECT_EQ(FieldText(Big5::encode(line), f), want) << S(f.key);
                }
            }
        }
    }
}

TEST(FixedWidthLayout, TilingFaultsAreNamed)
{
    const Layout ok{u"T"_s, {}, 5, Unit::Big5Bytes, TooLong::Refuse, {
        {0, u"a"_s, {}, 1, 2, u' ', Side::Left, Content::Ascii, false, {}},
        {1, u"b"_s, {}, 3, 3, u'0', Side::Right, Content::Digits, false, {}},
    }};
    EXPECT_TRUE(FieldsTile(ok));

    struct Case { const char* what; Layout layout; };
    Layout gap = ok;        gap.fields[1].start = 4;
    Layout longer = ok;     longer.lineWidth = 6;
    Layout badConst = ok;   badConst.fields[0].constant = U("中文");
    Layout oddWide = ok;    oddWide.fields[1].content = Content::Wide;
    for (const Case& c : {Case{"gap", gap}, Case{"line longer than fields", longer},
                          Case{"constant of another width", badConst},
                          Case{"wide field of odd bytes", oddWide}}) {
        QString why;
        EXPECT_FALSE(FieldsTile(c.layout, &why)) << c.what;
        EXPECT_FALSE(why.isEmpty()) << c.what;
    }
}

// A file of several line layouts: an id found in more than one answers from
// the first layout given; an id none holds has no width and no text.
TEST(FixedWidthLayout, FieldIndexTakesTheFirstLayoutHoldingTheId)
{
    const Layout detail{u"D"_s, {}, 5, Unit::Big5Bytes, TooLong::Refuse, {
        {0, u"a"_s, {}, 1, 2, u' ', Side::Left, Content::Ascii, false, {}},
        {1, u"b"_s, {}, 3, 3, u'0', Side::Right, Content::Digits, false, {}},
    }};
    const Layout trailer{u"T"_s, {}, 5, Unit::Big5Bytes, TooLong::Refuse, {
        {1, u"b"_s, {}, 1, 1, u' ', Side::Left, Content::Ascii, false, {}},
        {2, u"c"_s, {}, 2, 4, u'0', Side::Right, Content::Digits, false, {}},
    }};
    const FieldIndex finder{&detail, &trailer};
    EXPECT_EQ(finder.width(1), 3);
    EXPECT_EQ(finder.text(u"ab123"_s, 1), u"123"_s);
    EXPECT_EQ(finder.width(2), 4);
    const QString trailerLine = u"x9876"_s;
    EXPECT_EQ(finder.text(Big5::LineCutter(trailerLine), 2), u"9876"_s);
    EXPECT_EQ(finder.field(7), nullptr);
    EXPECT_EQ(finder.width(7), 0);
    EXPECT_TRUE(finder.text(u"ab123"_s, 7).isEmpty());
}

// The same fields, once for a media file (refuse what does not fit) and once
// for the store (cut it, widen and upper-case as the field says).
TEST(FixedWidthLayout, RefuseNeverCutsAndCutFitsOrSaysWhy)
{
    const std::vector<Field> fields = {
        {0, u"kind"_s, {}, 1, 1, u' ', Side::Left, Content::Ascii, false, u"X"_s},
        {1, u"number"_s, {}, 2, 4, u'0', Side::Right, Content::Digits, false, {}},
        {2, u"text"_s, U("名稱"), 6, 6, u' ', Side::Left, Content::Text, false, {}},
        {3, u"code"_s, {}, 12, 3, u' ', Side::Left, Content::Ascii, true, {}},
        {4, u"wide"_s, {}, 15, 4, u'\u3000', Side::Left, Content::Wide, false, {}},
    };
    const Layout refuse{u"R"_s, {}, 18, Unit::Big5Bytes, TooLong::Refuse, fields};
    const Layout cut{u"C"_s, {}, 18, Unit::Big5Bytes, TooLong::Cut, fields};
    ASSERT_TRUE(FieldsTile(refuse));

    struct Case { const char* what; QStringList values; QString refused; QString cutLine; QString cutWhy; };
    const Case cases[] = {
        {"fits", {U("42"), U("中a"), U("AB"), U("中")}, {}, U("X0042中a   AB 中　"), {}},
        {"number too long", {U("12345"), U("a"), U("A"), U("中")}, U("number"),
         U("X1234a     A  中　"), {}},
        {"sign in a number", {U("-1"), U("a"), U("A"), U("中")}, U("number"), {}, U("必須是數字")},
        {"text too long", {U("1"), U("中文字四"), U("A"), U("中")}, U("名稱"),
         U("X0001中文字A  中　"), {}},
        {"lower-case code", {U("1"), U("a"), U("ab"), U("中")}, {}, U("X0001a     AB 中　"), {}},
        {"Chinese in a code", {U("1"), U("a"), U("中"), U("中")}, U("code"), {},
         U("只能存放半形字元，不能有「中」")},
        {"control character", {U("1"), U("a\tb"), U("A"), U("中")}, U("名稱"), {},
         U("含有定位字元")},
    };
    for (const Case& c : cases) {
        auto value = [&](int id) { return c.values[id - 1]; };
        QString bad;
        const QString refused = BuildLine(refuse, value, &bad);
        if (c.refused.isEmpty()) {
            EXPECT_EQ(refused, c.cutLine) << c.what;
        } else {
            EXPECT_TRUE(refused.isEmpty()) << c.what;
            EXPECT_EQ(bad, c.refused) << c.what;
        }
        QString why;
        const QString line = BuildLine(cut, value, nullptr, &why);
        EXPECT_EQ(why, c.cutWhy) << c.what;
        if (c.cutWhy.isEmpty())
            EXPECT_EQ(line, c.cutLine) << c.what;
        else
            EXPECT_TRUE(line.isEmpty()) << c.what;
    }
}

// An upper-case field is checked as it is written: a value with nothing to
// upper-case goes as it is, and a full-width letter is named upper-cased.
TEST(FixedWidthLayout, AnUpperCaseFieldIsCheckedUpperCased)
{
    const Layout layout{u"U"_s, {}, 3, Unit::Big5Bytes, TooLong::Refuse,
                        {{0, u"code"_s, {}, 1, 3, u' ', Side::Left, Content::Ascii, true, {}}}};
    struct Case { QString value; QString line; QString why; };
    const Case cases[] = {
        {U("a1"), U("A1 "), {}},
        {U("AB9"), U("AB9"), {}},
        {U("\uff41"), {}, U("只能存放半形字元，不能有「\uff21」")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value.toStdString());
        QString why;
        EXPECT_EQ(BuildLine(layout, [&](int) { return c.value; }, nullptr, &why), c.line);
        EXPECT_EQ(why, c.why);
    }
}

TEST(FixedWidthLayout, ARefusalNamesItsKindFieldAndWidth)
{
    using K = Refusal::Kind;
    const Field text{2, u"text"_s, U("名稱"), 1, 6, u' ', Side::Left, Content::Text, false, {}};
    const Field number{1, u"number"_s, {}, 1, 4, u'0', Side::Right, Content::Digits, false, {}};
    const Field blankNumber{1, u"blank"_s, {}, 1, 4, u' ', Side::Right, Content::Digits, false, {}};
    const Field code{3, u"code"_s, {}, 1, 3, u' ', Side::Left, Content::Ascii, false, {}};
    const Field wide{4, u"wide"_s, {}, 1, 4, u'\u3000', Side::Left, Content::Wide, false, {}};
    const Field longText{5, u"long"_s, {}, 1, 40, u' ', Side::Left, Content::Text, false, {}};
    const Field longNumber{6, u"digits"_s, {}, 1, 24, u'0', Side::Right, Content::Digits, false, {}};
    const Layout refuse{u"R"_s, {}, 6, Unit::Big5Bytes, TooLong::Refuse, {}};
    const Layout cut{u"C"_s, {}, 6, Unit::Big5Bytes, TooLong::Cut, {}};
    const Layout chars{u"K"_s, {}, 6, Unit::Characters, TooLong::Refuse, {}};

    struct Case { const Layout* layout; const Field* field; const char* value; K kind; const char* text; };
    const Case cases[] = {
        {&refuse, &text, "中文字四", K::TooLong, "超過6位元組"},
        {&chars, &text, "中文字四五六七", K::TooLong, "超過6個字"},
        {&refuse, &text, "a\tb", K::ControlChar, "含有定位字元"},
        {&cut, &text, "a\rb", K::ControlChar, "含有換行字元"},
        {&refuse, &number, "-1", K::NotDigits, "必須是數字"},
        {&refuse, &blankNumber, "1", K::WrongForm, "內容不符合欄位格式"},
        {&refuse, &code, "中", K::NotSingleByte, "只能存放半形字元，不能有「中」"},
        {&refuse, &wide, "a", K::NotDoubleByte, "含有無法轉成全形的字元(代碼97)"},
        {&cut, &text, "caf\u00e9", K::NoBig5Form, "含有無法以Big5儲存的字元「\u00e9」"},
        {&cut, &text, "a\u00a0b", K::NoBig5Form, "含有無法以Big5儲存的字元「U+00A0」"},
        {&cut, &text, "a\ufffd", K::Unreadable, "含有無法辨識的字元"},
        {&refuse, &text, "中文", K::None, ""},
        // Long single-byte values, the fault far into them
        {&refuse, &longText, "abcdefghijklmnopqrstuvwxy\nz", K::ControlChar, "含有換行字元"},
        {&refuse, &longNumber, "1234567890123456789x12", K::NotDigits, "必須是數字"},
        {&refuse, &longNumber, "12345678901234567890123", K::None, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        QString line = u"x"_s;
        Refusal r;
        EXPECT_EQ(AppendField(*c.layout, line, U(c.value), *c.field, &r), c.kind == K::None);
        EXPECT_EQ(r.kind, c.kind);
        EXPECT_EQ(r.text(), U(c.text));
        QString why;
        QString again = u"x"_s;
        AppendField(*c.layout, again, U(c.value), *c.field, &why);
        EXPECT_EQ(why, U(c.text));   // the text form says the same
        if (c.kind == K::None) continue;
        EXPECT_EQ(line, u"x"_s);       // nothing of a refused value stays
        EXPECT_EQ(r.label, c.field->caption());
        EXPECT_EQ(r.width, c.field->width);
        EXPECT_EQ(r.unit, c.layout->unit);
    }
}

// A layout that cuts (the record store) is written to bytes by the same
// fitter: every value gives the bytes its cut text encodes to, or the same
// refusal, whatever the field's content, side, fill and upper-casing.
TEST(FixedWidthLayout, CutByteLinesAreTheCutTextLinesInBig5)
{
    const std::vector<Field> fields = {
        {0, u"code"_s, {}, 1, 6, u' ', Side::Left, Content::Ascii, true, {}},
        {1, u"account"_s, {}, 1, 5, u' ', Side::Right, Content::Ascii, false, {}},
        {2, u"amount"_s, {}, 1, 4, u'0', Side::Right, Content::Digits, false, {}},
        {3, u"name"_s, {}, 1, 8, u'\u3000', Side::Left, Content::Wide, false, {}},
        {4, u"upperWide"_s, {}, 1, 4, u'\u3000', Side::Left, Content::Wide, true, {}},
        {5, u"blankNumber"_s, {}, 1, 3, u' ', Side::Right, Content::Digits, false, {}},
        {6, u"text"_s, {}, 1, 5, u' ', Side::Left, Content::Text, false, {}},
        {7, u"textRight"_s, {}, 1, 5, u' ', Side::Right, Content::Text, false, {}},
    };
    const char* const values[] = {
        "", "  ", "a1", "ab12cd34", " x y ", "\u3000a\u3000", "42", "12345", "-1", "1 2",
        "王小明", "王 小", "a\"[]^`'~", "王小明陳美玲林", "中a", "a中文", "\u00e9", "ab\tc", "a\x7f",
        "\ufffd", "\U0001F600", "\U0001F600a", "\uff41", "\u0131", "王\u00e9", "a1 ", "\u3000中", "12",
    };
    for (const Unit unit : {Unit::Big5Bytes, Unit::Characters}) {
        for (const Field& f : fields) {
            const Layout layout{u"C"_s, {}, f.width, unit, TooLong::Cut, {f}};
            for (const char* v : values) {
                SCOPED_TRACE(S(f.key) + " " + v + (unit == Unit::Characters ? " (characters)" : ""));
                const auto value = [&](int) { return U(v); };
                Refusal textWhy;
                const QString text = BuildLine(layout, value, nullptr, nullptr, &textWhy);
                ExpectByteLineIsTextLine(text, textWhy,
                                         [&](ByteLine& line, Refusal* why) { return BuildLine(layout, line, value, why); });
            }
        }
    }
}

// A builder may hand its values as numbers, as views of texts it keeps, or
// as texts made for the field: each fills the field as its text would.
TEST(FixedWidthLayout, BuildLineTakesNumbersAndKeptTextsAsTheirText)
{
    const Layout layout{u"N"_s, {}, 25, Unit::Big5Bytes, TooLong::Refuse, {
        {0, u"text"_s, {}, 1, 20, u' ', Side::Right, Content::Text, false, {}},
        {1, u"tail"_s, {}, 21, 5, u' ', Side::Left, Content::Text, false, {}},
    }};
    const QString kept = U("中文");
    for (const qint64 n : {qint64(0), qint64(7), qint64(-1), qint64(10), qint64(-99), qint64(100), qint64(1000), qint64(1234567890123),
                           std::numeric_limits<qint64>::max(), std::numeric_limits<qint64>::min()}) {
        SCOPED_TRACE(n);
        const QString expected = BuildLine(layout, [&](int id) {
            return id == 0 ? QString::number(n) : kept;
        });
        ASSERT_EQ(expected.size(), 20 + 3);
        EXPECT_EQ(BuildLine(layout, [&](int id) -> Value { if (id == 0) return n; return kept; }),
                  expected);
    }
    EXPECT_EQ(BuildLine(layout, [&](int id) -> Value { if (id == 0) return {}; return QString(kept + u"x"_s); }),
              QString(20, u' ') + U("中文x"));
}

// Positions count Big5 bytes, so a line of characters outside the basic
// plane (one byte each when written) holds more text units than its width.
TEST(FixedWidthLayout, ALineMayHoldMoreUnitsThanItsWidth)
{
    const Layout layout{u"S"_s, {}, 6, Unit::Big5Bytes, TooLong::Refuse, {
        {0, u"text"_s, {}, 1, 4, u' ', Side::Left, Content::Text, false, {}},
        {1, u"end"_s, {}, 5, 2, u' ', Side::Left, Content::Ascii, false, u"XY"_s},
    }};
    const QString pairs = U("\U0001F600\U0001F600\U0001F600\U0001F600");
    ASSERT_EQ(pairs.size(), 8);
    EXPECT_EQ(BuildLine(layout, [&](int) { return pairs; }), QString(pairs + u"XY"_s));
}

// A save builds its lines straight into the file's bytes: each field the
// text builder takes is written as Big5 would encode it, each it refuses is
// refused with the same data, and a character Big5 cannot hold is left for
// the line's writer to name, counted as Big5::byteLength counts it.
TEST(FixedWidthLayout, ByteLinesAreTheTextLinesInBig5)
{
    const Field text{2, u"text"_s, U("名稱"), 1, 6, u' ', Side::Left, Content::Text, false, {}};
    const Field number{1, u"number"_s, {}, 1, 4, u'0', Side::Right, Content::Digits, false, {}};
    const Field blankNumber{1, u"blank"_s, {}, 1, 4, u' ', Side::Right, Content::Digits, false, {}};
    const Field code{3, u"code"_s, {}, 1, 3, u' ', Side::Left, Content::Ascii, true, {}};
    const Field wide{4, u"wide"_s, {}, 1, 6, u'\u3000', Side::Right, Content::Wide, false, {}};
    const Field wideText{5, u"wideText"_s, {}, 1, 6, u'\u3000', Side::Left, Content::Text, false, {}};
    const Field wideLeft{6, u"wideLeft"_s, {}, 1, 6, u'\u3000', Side::Left, Content::Wide, false, {}};
    const Layout bytes{u"R"_s, {}, 6, Unit::Big5Bytes, TooLong::Refuse, {}};
    const Layout chars{u"K"_s, {}, 6, Unit::Characters, TooLong::Refuse, {}};

    struct Case { const Layout* layout; const Field* field; const char* value; const char* noBig5; };
    const Case cases[] = {
        {&bytes, &text, "ab", ""}, {&bytes, &text, "中a", ""}, {&bytes, &text, "中文字四", ""},
        {&chars, &text, "中文字四", ""}, {&chars, &text, "中文字四五六七", ""},
        {&bytes, &text, "a\tb", ""}, {&bytes, &text, "\x7f", ""},
        {&bytes, &number, "42", ""}, {&bytes, &number, "-1", ""}, {&bytes, &number, "12345", ""},
        {&bytes, &number, "", ""}, {&bytes, &blankNumber, "1", ""}, {&bytes, &blankNumber, "1234", ""},
        {&bytes, &code, "ab", ""}, {&bytes, &code, "中", ""}, {&bytes, &code, "\uff41", ""},
        {&bytes, &wide, "中", ""}, {&bytes, &wide, "a", ""}, {&bytes, &wide, "", ""}, {&chars, &wide, "中", ""},
        {&bytes, &wideText, "中", ""}, {&bytes, &wideText, "a", ""}, {&chars, &wideText, "中", ""},
        // Double-byte text at the left: an odd fill, single-byte text in a
        // wide field, a value just too long.
        {&bytes, &wideText, "中a", ""}, {&chars, &wideText, "中a", ""}, {&bytes, &wideLeft, "中文", ""},
        {&bytes, &wideLeft, "中a", ""}, {&chars, &wideLeft, "中文字", ""}, {&bytes, &text, "中文字a", ""},
        {&bytes, &text, "中文\t", ""},
        // No Big5 form: the field takes it, the line names it.
        {&bytes, &text, "caf\u00e9", "\u00e9"}, {&bytes, &text, "\U0001F600x", "\U0001F600"},
        {&chars, &text, "\u00e9\u00e8", "\u00e9"}, {&bytes, &text, "a\ufffd", "\ufffd"},
        {&bytes, &text, "中\u00e9", "\u00e9"}, {&chars, &text, "中\U0001F600", "\U0001F600"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.value) + " in " + S(c.field->key) + " of " + S(c.layout->name));
        QString line = u"x"_s;
        Refusal textWhy;
        const bool took = AppendField(*c.layout, line, U(c.value), *c.field, &textWhy);

        QByteArray out("before");
        ByteLine bl(out);
        bl.begin();
        Refusal why;
        const bool fitted = bl.fit(*c.layout, *c.field, U(c.value), &why);
        EXPECT_EQ(fitted, took);
        if (!fitted) {
            EXPECT_EQ(why.kind, textWhy.kind);
            EXPECT_EQ(why.text(), textWhy.text());
            EXPECT_EQ(why.label, textWhy.label);
            EXPECT_EQ(why.width, textWhy.width);
            EXPECT_EQ(why.unit, textWhy.unit);
            EXPECT_EQ(why.character, textWhy.character);
            EXPECT_EQ(why.field, textWhy.field);
            bl.drop();
            EXPECT_EQ(out, QByteArray("before"));
            continue;
        }
        bl.end();
        const QString fieldText = line.mid(1);
        EXPECT_EQ(bl.noBig5(), U(c.noBig5));
        EXPECT_EQ(bl.characters(), fieldText.size());
        EXPECT_EQ(bl.bytes(), Big5::byteLength(fieldText));
        if (*c.noBig5 == 0) {
            EXPECT_EQ(out, QByteArray("before") + Big5::encode(fieldText));
        }
    }
}

// A whole line built into bytes, between constants, gives the text line's
// bytes for every kind of field and value, numbers given as numbers
// included, and refuses what the text line refuses.
TEST(FixedWidthLayout, ByteLinesOfWholeLayoutsAreTheirTextLinesInBig5)
{
    const Field text{2, u"text"_s, U("名稱"), 2, 6, u' ', Side::Left, Content::Text, false, {}};
    const Field number{2, u"number"_s, {}, 2, 4, u'0', Side::Right, Content::Digits, false, {}};
    const Field leftNumber{2, u"left"_s, {}, 2, 4, u'0', Side::Left, Content::Digits, false, {}};
    const Field blankNumber{2, u"blank"_s, {}, 2, 4, u' ', Side::Right, Content::Digits, false, {}};
    const Field code{2, u"code"_s, {}, 2, 3, u' ', Side::Left, Content::Ascii, true, {}};
    const Field wide{2, u"wide"_s, {}, 2, 6, u'\u3000', Side::Right, Content::Wide, false, {}};
    const Field wideLeft{2, u"wideLeft"_s, {}, 2, 6, u'\u3000', Side::Left, Content::Wide, false, {}};
    const Field wideText{2, u"wideText"_s, {}, 2, 6, u'\u3000', Side::Left, Content::Text, false, {}};
    const auto layoutOf = [](Unit unit, const Field& f) { return Between(unit, f, 3); };
    struct Case { Unit unit; const Field* field; const char* value; };
    const Case cases[] = {
        {Unit::Big5Bytes, &text, ""}, {Unit::Big5Bytes, &text, "ab"}, {Unit::Big5Bytes, &text, "中a"},
        {Unit::Big5Bytes, &text, "中文字"}, {Unit::Big5Bytes, &text, "中文字四"}, {Unit::Big5Bytes, &text, "abcdefg"},
        {Unit::Characters, &text, "中文字四"}, {Unit::Characters, &text, "中文字四五六七"},
        {Unit::Big5Bytes, &text, "a\tb"}, {Unit::Big5Bytes, &text, "中\x7f"}, {Unit::Big5Bytes, &text, "~"},
        {Unit::Big5Bytes, &text, "caf\u00e9"}, {Unit::Big5Bytes, &text, "\U0001F600x"},
        {Unit::Big5Bytes, &number, "42"}, {Unit::Big5Bytes, &number, "4x"}, {Unit::Big5Bytes, &number, "12345"},
        {Unit::Big5Bytes, &number, ""}, {Unit::Big5Bytes, &leftNumber, "42"}, {Unit::Big5Bytes, &blankNumber, "1"},
        {Unit::Big5Bytes, &blankNumber, "1234"}, {Unit::Big5Bytes, &code, "aB"}, {Unit::Big5Bytes, &code, "AB"},
        {Unit::Big5Bytes, &code, "{z"}, {Unit::Big5Bytes, &code, "中"},
        {Unit::Big5Bytes, &wide, "中"}, {Unit::Big5Bytes, &wide, "a"}, {Unit::Big5Bytes, &wide, ""},
        {Unit::Big5Bytes, &wideLeft, "中文"}, {Unit::Big5Bytes, &wideLeft, "中a"}, {Unit::Characters, &wideLeft, "中"},
        {Unit::Big5Bytes, &wideText, "中"}, {Unit::Big5Bytes, &wideText, "a"}, {Unit::Big5Bytes, &wideText, "中文字四"},
        {Unit::Characters, &wideText, "中a"}, {Unit::Big5Bytes, &text, "\ufffd"}, {Unit::Big5Bytes, &wideLeft, "中\ufffd"},
        {Unit::Big5Bytes, &wideLeft, "中\t"}, {Unit::Big5Bytes, &code, "a\x7f"}, {Unit::Big5Bytes, &number, "1234"},
        {Unit::Characters, &number, "7"}, {Unit::Big5Bytes, &text, "\U0001F600\U0001F600\U0001F600\U0001F600"},
    };
    const auto check = [](const Layout& layout, const auto& value) {
        Refusal textWhy;
        const QString textLine = BuildLine(layout, value, nullptr, nullptr, &textWhy);
        ExpectByteLineIsTextLine(textLine, textWhy,
                                 [&](ByteLine& line, Refusal* why) { return BuildLine(layout, line, value, why); });
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.value) + " in " + S(c.field->key) + (c.unit == Unit::Characters ? " (characters)" : ""));
        check(layoutOf(c.unit, *c.field), [&](int) { return U(c.value); });
    }
    for (const Field* f : {&number, &leftNumber, &blankNumber, &text}) {
        for (const qint64 n : {qint64(0), qint64(7), qint64(1234), qint64(12345), qint64(-1),
                               std::numeric_limits<qint64>::min()}) {
            SCOPED_TRACE(S(f->key) + " " + std::to_string(n));
            check(layoutOf(Unit::Big5Bytes, *f), [&](int) -> Value { return n; });
        }
    }
}

// Text at the left of a text field, single- and double-byte, filled with
// blanks or with U+3000, counted in bytes or in characters: line after line
// in the same bytes, each gives what the text line encodes to, and the same
// refusals.
TEST(FixedWidthLayout, TextAtTheLeftIsTheTextLineLineAfterLine)
{
    const auto field = [](char16_t fill, Content content) {
        return Field{2, u"f"_s, U("欄"), 2, 6, fill, Side::Left, content, false, {}};
    };
    const Field fields[] = {field(u' ', Content::Text), field(u'\u3000', Content::Text),
                            field(u'\u3000', Content::Wide)};
    const char* const values[] = {
        "", "ab", "abcdef", "abcdefg",                      // single-byte: short, exact, too long
        "中", "中文字", "中文字四",                            // full-width: short, exact in bytes, too long
        "中a", "a中", "ab中文", "abc中文", "abcde中",          // mixed; a double-byte character at the edge
        "中文字四五六", "中文字四五六七", "abcd中文",             // exact and too long in characters
        "\u3000中", "中\u3000",                               // the fill as text
        "中\t", "\x7f中", "中文\r\n",                          // control characters
        "\U0001F600", "中\U0001F600", "caf\u00e9", "中\u00e9文", "中\ufffd",   // no Big5 form
    };
    for (const Unit unit : {Unit::Big5Bytes, Unit::Characters}) {
        for (const Field& f : fields) {
            const Layout layout = Between(unit, f, unit == Unit::Big5Bytes ? 3 : 2);
            for (const char* v : values) {
                SCOPED_TRACE(std::string(v) + (f.fill == u' ' ? " blank-filled" : " filled with U+3000")
                             + (f.content == Content::Wide ? " wide" : "")
                             + (unit == Unit::Characters ? " (characters)" : ""));
                const auto value = [&](int) { return U(v); };
                Refusal textWhy;
                const QString textLine = BuildLine(layout, value, nullptr, nullptr, &textWhy);
                QByteArray out("before");
                QByteArray expected = out;
                ByteLine line(out);
                for (int twice = 0; twice < 2; ++twice) {
                    line.begin();
                    Refusal why;
                    const bool built = BuildLine(layout, line, value, &why);
                    EXPECT_EQ(built, !textLine.isEmpty());
                    if (!built) {
                        ExpectSameRefusal(why, textWhy);
                        line.drop();
                        continue;
                    }
                    EXPECT_EQ(line.characters(), textLine.size());
                    const qsizetype bytes = line.bytes();
                    EXPECT_EQ(bytes, Big5::byteLength(textLine));
                    QString bad;
                    const bool encodable = Big5::canEncode(textLine, &bad);
                    EXPECT_EQ(line.noBig5(), bad);
                    line.end("\r\n");
                    // Where Big5 has no form, only the count is the text line's.
                    expected += encodable ? Big5::encode(textLine) : out.mid(expected.size(), bytes);
                    expected += "\r\n";
                }
                EXPECT_EQ(out, expected);
            }
        }
    }
}

// A line of several layouts' fields, and one after another in the same bytes.
TEST(FixedWidthLayout, ByteLinesFollowOneAnotherAndALaterLayoutAddsItsFields)
{
    const Layout head{u"H"_s, {}, 5, Unit::Big5Bytes, TooLong::Refuse, {
        {0, u"kind"_s, {}, 1, 1, u' ', Side::Left, Content::Ascii, false, u"D"_s},
        {1, u"name"_s, {}, 2, 4, u' ', Side::Left, Content::Text, false, {}},
    }};
    const Layout longer{u"L"_s, {}, 8, Unit::Big5Bytes, TooLong::Refuse, {
        {0, u"kind"_s, {}, 1, 1, u' ', Side::Left, Content::Ascii, false, u"D"_s},
        {1, u"name"_s, {}, 2, 4, u' ', Side::Left, Content::Text, false, {}},
        {2, u"count"_s, {}, 6, 3, u'0', Side::Right, Content::Digits, false, {}},
    }};
    QByteArray out;
    ByteLine line(out);
    for (const char* name : {"中", "ab"}) {
        line.begin();
        ASSERT_TRUE(BuildLine(head, line, [&](int) { return U(name); }, nullptr));
        ASSERT_TRUE(BuildLine(longer, line, [](int) { return u"7"_s; }, nullptr, 6));
        line.end();
        out += "\r\n";
    }
    EXPECT_EQ(out, QByteArray("D\xa4\xa4  007\r\nDab  007\r\n"));
    line.begin();
    Refusal why;
    EXPECT_FALSE(BuildLine(longer, line, [](int id) { return id == 1 ? u"n"_s : u"1234"_s; }, &why));
    line.drop();
    EXPECT_EQ(why.label, u"count"_s);
    EXPECT_EQ(out, QByteArray("D\xa4\xa4  007\r\nDab  007\r\n"));
}

// Trimming stops at the first character that is not a blank, however many
// blanks of either kind a filled field ends with.
TEST(FixedWidthLayout, TrimmedViewDropsEveryBlankAtEitherEnd)
{
    const QString ideographic(1, QChar(0x3000));
    for (int blanks = 0; blanks <= 9; ++blanks) {
        const QString tail(blanks, u' ');
        const auto trimmed = [](const QString& text) { return TrimmedView(text).toString(); };
        EXPECT_EQ(trimmed(u" a b"_s + tail), u"a b"_s) << blanks;
        EXPECT_EQ(trimmed(u"a"_s + ideographic + tail), u"a"_s) << blanks;
        EXPECT_EQ(trimmed(u"ab"_s + tail + ideographic + tail), u"ab"_s) << blanks;
        EXPECT_TRUE(trimmed(tail + tail).isEmpty()) << blanks;
        EXPECT_EQ(trimmed(u"     x"_s + tail), u"x"_s) << blanks;
    }
    // Runs of both kinds longer than a dozen at either end, around texts
    // that begin or end with a character beside a blank's code.
    const QString run = u"  "_s + ideographic + u"        "_s + ideographic + ideographic + u" "_s;
    for (const QString& text : {u"x"_s, u"!"_s, QString(QChar(0x3001)), QString(QChar(0x2FFF)), QString(QChar(0x1F)),
                                u"a"_s + ideographic + u"  b"_s, u"中文 字"_s}) {
        EXPECT_EQ(TrimmedView(run + text + run).toString(), text);
        EXPECT_EQ(TrimmedView(run + run + text).toString(), text);
        EXPECT_EQ(TrimmedView(text + run + run + run).toString(), text);
        EXPECT_EQ(TrimmedView(run.first(5) + text + run.first(9)).toString(), text);
    }
    EXPECT_TRUE(TrimmedView(run + run).isEmpty());
}
