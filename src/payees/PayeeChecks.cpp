/*
 * Tests input texts by scanning their characters and builds the message texts the windows show.
 * CheckFieldChars runs its tests in a fixed order, HasControlChar first, and answers with the
 * first failure.
 */
#include "payees/PayeeChecks.h"

#include "common/TextProcs.h"
#include "platform/Big5Text.h"

using namespace Qt::StringLiterals;

namespace {
// QChar's own isDigit would also accept full-width and other Unicode digits.
bool isDigit(QChar c) { return c >= u'0' && c <= u'9'; }
} // namespace

bool IsNumericText(const QString& text)
{
    const QString t = TrimText(text);
    int i = 0;
    const int n = int(t.size());
    if (i < n && (t[i] == u'+' || t[i] == u'-'))
        ++i;
    int digits = 0;
    while (i < n && isDigit(t[i])) { ++i; ++digits; }
    if (i < n && t[i] == u'.') {
        ++i;
        while (i < n && isDigit(t[i])) { ++i; ++digits; }
    }
    if (digits == 0)
        return false;
    if (i < n && (t[i] == u'E' || t[i] == u'e')) {
        ++i;
        if (i < n && (t[i] == u'+' || t[i] == u'-'))
            ++i;
        int expDigits = 0;
        while (i < n && isDigit(t[i])) { ++i; ++expDigits; }
        if (expDigits == 0)
            return false;
    }
    // Whatever the scan could not use fails here: "-1.5E+3" is consumed to its end, while "1 2"
    // stops at i = 1 with n = 3. Earlier, "." has failed for having no digits and "1E" for having
    // no exponent digits.
    return i == n;
}

bool HasControlChar(const QString& text)
{
    for (QChar c : text) {
        if (c.unicode() < 0x20 || c.unicode() == 0x7F)
            return true;
    }
    return false;
}

QString CheckFieldChars(const QString& caption, const QString& text, bool singleByte)
{
    if (HasControlChar(text))
        return caption + u"不可含有控制字元!!"_s;
    if (singleByte && !IsHalfWidth(text))
        return caption + u"限輸入半形字元!!"_s;
    QString bad;
    if (!Big5::canEncode(text, &bad))
        return caption + u"含有無法存檔的字元「"_s + bad + u"」!!"_s;
    return {};
}

QString ApplicationErrorText(int number, const QString& description)
{
    return u"應用程式錯誤("_s + QString::number(number) + u'-' + description + u')';
}

QString UnreadFileSaveRefusedText()
{
    return u"資料檔讀取錯誤，為保護原檔案內容，不予存檔!!"_s;
}
