#include "media/common/MediaFileRead.h"

#include "platform/Big5Text.h"

#include <utility>

namespace {

QString NotBig5Message(int number)
{
    return QStringLiteral("來源檔案，第%1筆含有不是Big5文字的位元組").arg(number);
}

// One line as the layout measures and reads it. A layout counted in
// characters knows a line's length only once it is decoded; one counted in
// bytes decodes only a line of a length it reads. Every line decodes into
// the same buffer: a reader copies what it keeps of a line.
class LineText {
public:
    LineText(QByteArrayView bytes, bool characters, QString& buffer)
        : bytes_(bytes), characters_(characters), text_(buffer)
    {
        if (characters_) Big5::decodeInto(bytes_, text_, &valid_);
    }
    int length() const { return characters_ ? int(text_.size()) : int(bytes_.size()); }
    const QString& text()
    {
        if (!characters_ && !decoded_) {
            Big5::decodeInto(bytes_, text_, &valid_);
            decoded_ = true;
        }
        return text_;
    }
    // Whether every byte decoded so far is Big5.
    bool valid() const { return valid_; }

private:
    QByteArrayView bytes_;
    bool characters_;
    bool decoded_ = false;
    bool valid_ = true;
    QString& text_;
};

} // namespace

MediaLinesRead ReadMediaLines(const QList<QByteArray>& lines, const MediaFileLayout& layout,
                              int recordLimit, MediaRecordCounter* counter)
{
    const QList<QByteArrayView> views(lines.cbegin(), lines.cend());
    return ReadMediaLines(std::span<const QByteArrayView>(views.constData(), size_t(views.size())), layout,
                          recordLimit, counter);
}

MediaLinesRead ReadMediaLines(std::span<const QByteArrayView> lines, const MediaFileLayout& layout,
                              int recordLimit, MediaRecordCounter* counter)
{
    using Kind = MediaLineResult::Kind;
    const MediaReadPolicy policy = layout.readPolicy();
    const bool characters = layout.lineUnit() == FixedWidth::Unit::Characters;

    MediaLinesRead out;
    out.records = MediaRecordTable(layout.columns(), recordLimit);
    const auto warn = [&out](const QString& text, const QString& title) {
        out.messages.append({MediaReadMessage::Kind::Box, text, title, MsgIcon::Warning, {}});
    };
    const auto fail = [&out](const MediaError& error) {
        out.messages.append({MediaReadMessage::Kind::Error, {}, {}, MsgIcon::None, error});
        out.complete = false;
    };

    int n = 1;        // the detail being read
    int s = 0;        // details skipped that took a number
    int counted = 0;  // lines that count toward the record limit
    const auto numberOf = [&](int lineNo) {
        switch (policy.numbering) {
        case MediaReadPolicy::Numbering::Row: return n - s;
        case MediaReadPolicy::Numbering::FileLine: return lineNo;
        case MediaReadPolicy::Numbering::Detail: break;
        }
        return n;
    };

    QString buffer;
    QStringList previous;   // the record stored last
    for (size_t i = 0; i < lines.size(); ++i) {
        const int lineNo = int(i + 1);
        LineText line(lines[i], characters, buffer);
        MediaLineResult r;
        if (line.valid() && !layout.acceptsLength(line.length())) {
            r.kind = policy.otherWidth == MediaReadPolicy::OtherWidth::Stop ? Kind::Stop : Kind::Skip;
            r.message = layout.lengthMessage(numberOf(lineNo));
            r.title = policy.lengthTitle;
        } else {
            const QString& text = line.text();
            if (!line.valid()) {
                fail({MediaErrorNumber::BadFileFormat, MediaErrorSource, NotBig5Message(numberOf(lineNo))});
                break;
            }
            r = layout.readLine(text, lineNo, n, n - s, previous, out.fileValues);
        }

        if (r.kind == Kind::FileLine || r.kind == Kind::Detail)
            for (auto it = r.fileValues.cbegin(); it != r.fileValues.cend(); ++it)
                out.fileValues.insert(it.key(), it.value());
        bool numbered = true;   // the line took number n
        switch (r.kind) {
        case Kind::FileLine:
            continue;
        case Kind::Detail:
            previous = r.record;
            out.records.setRow(n - s, std::move(r.record));
            if (counter) {
                // Each record is counted once, in row order, or the count is
                // given up: a row written twice would count twice.
                if (n - s == out.recordsCounted + 1 && out.records.validRow(n - s)) {
                    counter->add(out.records, n - s);
                    ++out.recordsCounted;
                } else {
                    counter = nullptr;
                    out.recordsCounted = -1;
                }
            }
            ++counted;
            break;
        case Kind::Skip:
            warn(r.message, r.title);
            if (policy.skipsAdvanceNumber)
                ++s;
            else
                numbered = false;
            if (policy.skipsCountTowardLimit) ++counted;
            break;
        case Kind::Stop:
            warn(r.message, r.title);
            out.complete = false;
            break;
        case Kind::Fail:
            fail(r.error);
            break;
        }
        if (!out.complete) break;
        if (numbered) ++n;
        if (counted >= recordLimit) {
            warn(MediaTexts::LimitReached, QString());
            // Only a header or trailer may follow without loss.
            for (size_t rest = i + 1; rest < lines.size(); ++rest) {
                LineText later(lines[rest], characters, buffer);
                if (!layout.acceptsLength(later.length())
                    || layout.readLine(later.text(), int(rest + 1), n, n - s, previous, out.fileValues).kind
                           != Kind::FileLine) {
                    out.truncated = true;
                    break;
                }
            }
            break;
        }
    }
    out.nextSerial = n - s;
    return out;
}
