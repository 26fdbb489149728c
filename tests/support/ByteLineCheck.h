#pragma once
// A line written straight into a file's bytes against the same line built
// as text: the same refusal with nothing kept, or the text line's length,
// characters and Big5 bytes (where Big5 has no form for a character, the
// line names the same character and only its count is compared).

#include "common/FixedWidthLayout.h"
#include "platform/Big5Text.h"

#include <QByteArray>
#include <QString>
#include <gtest/gtest.h>

// The byte line refuses as the text line does: the same reason, field and
// character.
inline void ExpectSameRefusal(const FixedWidth::Refusal& byteLine, const FixedWidth::Refusal& textLine)
{
    EXPECT_EQ(byteLine.kind, textLine.kind);
    EXPECT_EQ(byteLine.text(), textLine.text());
    EXPECT_EQ(byteLine.field, textLine.field);
    EXPECT_EQ(byteLine.character, textLine.character);
}

// `append(line, &why)` writes the line into `line`, false with *why when a
// value is refused; `text` and `textWhy` are the text line and its refusal.
template <typename Append>
void ExpectByteLineIsTextLine(const QString& text, const FixedWidth::Refusal& textWhy, Append append)
{
    QByteArray out("before");
    FixedWidth::ByteLine line(out);
    line.begin();
    FixedWidth::Refusal why;
    const bool built = append(line, &why);
    ASSERT_EQ(built, !text.isEmpty());
    if (!built) {
        ExpectSameRefusal(why, textWhy);
        line.drop();
        EXPECT_EQ(out, QByteArray("before"));
        return;
    }
    EXPECT_EQ(line.characters(), text.size());
    EXPECT_EQ(line.bytes(), Big5::byteLength(text));
    line.end("\r\n");
    QString bad;
    const bool encodable = Big5::canEncode(text, &bad);
    EXPECT_EQ(line.noBig5(), encodable ? QString() : bad);
    if (encodable) {
        EXPECT_EQ(out, QByteArray("before") + Big5::encode(text) + "\r\n");
    }
}
