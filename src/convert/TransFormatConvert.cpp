#include "convert/TransFormatConvert.h"

#include "platform/Big5Text.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <system_error>

// ---- plan ------------------------------------------------------------------

TransFormatPlanResult MakeTransFormatPlan(const TransFormatType& type)
{
    TransFormatPlanResult r;
    if (type.DestLength < 1 || type.DestLength > TransFormatMaxNumber) {
        r.problem = QStringLiteral("轉換類型「%1」的目的檔案資料長度為%2，不在1到999之間")
                        .arg(type.TypeName).arg(type.DestLength);
        return r;
    }
    TransFormatPlan plan;
    plan.DestLength = type.DestLength;
    const QStringList items = RuleItems(type.Rules);
    for (qsizetype k = 0; k < items.size(); ++k) {
        const std::optional<TransFormatRule> rule = ParseRuleItem(items[k]);
        if (!rule) {
            r.problem = QStringLiteral("轉換類型「%1」的第%2項轉換規則「%3」不是九位數字")
                            .arg(type.TypeName).arg(k + 1).arg(items[k]);
            return r;
        }
        if (rule->OrgBegin < 1 || rule->OrgBytes < 1 || rule->DestBegin < 1) {
            r.problem = QStringLiteral("轉換類型「%1」的第%2項轉換規則「%3」的位置或長度為零")
                            .arg(type.TypeName).arg(k + 1).arg(items[k]);
            return r;
        }
        plan.rules.push_back(*rule);
    }
    r.plan = std::move(plan);
    return r;
}

// ---- one line ----------------------------------------------------------------

namespace {
bool isLeadByte(unsigned char b) { return b >= 0x81 && b <= 0xFE; }
bool isTrailByte(unsigned char b) { return (b >= 0x40 && b <= 0x7E) || (b >= 0xA1 && b <= 0xFE); }
bool isControlByte(unsigned char b) { return b < 0x20 || b == 0x7F; }

// The first byte at or after i that is not ASCII, or n.
qsizetype nextNonAscii(const unsigned char* src, qsizetype i, qsizetype n)
{
    while (i < n && src[i] < 0x80)
        ++i;
    return i;
}
} // namespace

TransFormatLineConverter::TransFormatLineConverter(TransFormatPlan plan)
    : plan_(std::move(plan))
{
    // MakeTransFormatPlan refuses such rules; a plan made by hand that
    // holds one copies nothing for it.
    plan_.DestLength = std::max(plan_.DestLength, 0);
    std::erase_if(plan_.rules, [](const TransFormatRule& r) {
        return r.OrgBegin < 1 || r.OrgBytes < 1 || r.DestBegin < 1;
    });
    destKind_.assign(size_t(plan_.DestLength), Single);

    // A character can lose half of itself in the record only where one
    // rule's run may overwrite another's or run past the record's end.
    // Most types have neither, and their lines skip that bookkeeping.
    std::vector<std::pair<qint64, qint64>> spans;   // widest destination span of each rule
    for (const TransFormatRule& r : plan_.rules) {
        const qint64 first = r.DestBegin;
        const qint64 last = qint64(r.DestBegin) + r.OrgBytes - 1;
        if (last > plan_.DestLength && first <= plan_.DestLength)
            mayCutInRecord_ = true;
        spans.emplace_back(first, last);
    }
    std::sort(spans.begin(), spans.end());
    for (size_t k = 1; k < spans.size(); ++k) {
        if (spans[k].first <= spans[k - 1].second)
            mayCutInRecord_ = true;
    }
}

LineFault TransFormatLineConverter::convert(QByteArrayView source, char* out, int* position)
{
    const auto* src = reinterpret_cast<const unsigned char*>(source.data());
    const qsizetype srcLen = source.size();
    const int destLen = plan_.DestLength;
    std::memset(out, ' ', size_t(destLen));

    // One pass tells whether the line is plain ASCII and whether it holds
    // a control byte at all; most lines need no further check.
    unsigned char bits = 0, controls = 0;
    for (qsizetype i = 0; i < srcLen; ++i) {
        bits |= src[i];
        controls |= isControlByte(src[i]);
    }
    const bool high = bits & 0x80;
    const bool control = controls;

    if (!high) {
        for (const TransFormatRule& r : plan_.rules) {
            const qsizetype from = r.OrgBegin - 1;
            const qsizetype to = r.DestBegin - 1;
            if (from >= srcLen || to >= destLen)
                continue;
            const qsizetype n = std::min({qsizetype(r.OrgBytes), srcLen - from, qsizetype(destLen) - to});
            if (control) {
                const unsigned char* bad = std::find_if(src + from, src + from + n, isControlByte);
                if (bad != src + from + n) {
                    *position = int(bad - src + 1);
                    return LineFault::ControlChar;
                }
            }
            std::memcpy(out + to, src + from, size_t(n));
        }
        return LineFault::None;
    }

    // Where each character of the source starts and ends, read from the
    // line's start (a trail byte may look like ASCII).
    sourceKind_.resize(size_t(srcLen));
    unsigned char* kind = sourceKind_.data();
    bool fault = control;
    for (qsizetype i = 0; i < srcLen;) {
        const unsigned char b = src[i];
        if (b < 0x80) {
            const qsizetype end = nextNonAscii(src, i, srcLen);
            if (control) {
                for (; i < end; ++i)
                    kind[i] = isControlByte(src[i]) ? Control : Single;
            } else if (end - i >= 16) {
                std::memset(kind + i, Single, size_t(end - i));
                i = end;
            } else {
                for (; i < end; ++i)
                    kind[i] = Single;
            }
        } else if (isLeadByte(b) && i + 1 < srcLen && isTrailByte(src[i + 1])) {
            kind[i++] = Lead;
            kind[i++] = Trail;
        } else {
            kind[i++] = Bad;
            fault = true;
        }
    }
    unsigned char* destKind = destKind_.data();
    if (mayCutInRecord_) {
        std::memset(destKind, Single, size_t(destLen));
        edges_.clear();
    }

    for (const TransFormatRule& r : plan_.rules) {
        const qsizetype from = r.OrgBegin - 1;
        const qsizetype to = r.DestBegin - 1;
        if (from >= srcLen || to >= destLen)
            continue;
        const qsizetype runEnd = std::min(from + r.OrgBytes, srcLen);   // end of the source run
        const qsizetype n = std::min(runEnd - from, qsizetype(destLen) - to);
        if (fault) {
            const unsigned char* bad = std::find_if(kind + from, kind + from + n,
                                                    [](unsigned char k) { return k >= Control; });
            if (bad != kind + from + n) {
                *position = int(bad - kind + 1);
                return *bad == Control ? LineFault::ControlChar : LineFault::NotBig5;
            }
        }
        std::memcpy(out + to, src + from, size_t(n));
        // Half a character at either edge of the run: a blank.
        const bool cutFirst = kind[from] == Trail;
        const bool cutLast = kind[runEnd - 1] == Lead && from + n == runEnd;
        if (cutFirst)
            out[to] = ' ';
        if (cutLast)
            out[to + n - 1] = ' ';
        if (mayCutInRecord_) {
            std::memcpy(destKind + to, kind + from, size_t(n));
            if (cutFirst)
                destKind[to] = Single;
            if (cutLast)
                destKind[to + n - 1] = Single;
            edges_.push_back(to);
            edges_.push_back(to + n - 1);
        }
    }
    if (!mayCutInRecord_)
        return LineFault::None;

    // A later rule that overwrote part of a character, or the record's end
    // cutting one, leaves a lone half at the edge of a run: make it a blank.
    // (Inside a run every character is whole, and a lead byte followed by a
    // trail byte is always one character: a run never starts on a trail.)
    const auto mend = [&](qsizetype i) {
        if (i < 0 || i >= destLen)
            return;
        if (destKind[i] == Lead && !(i + 1 < destLen && destKind[i + 1] == Trail)) {
            out[i] = ' ';
            destKind[i] = Single;
        } else if (destKind[i] == Trail && !(i > 0 && destKind[i - 1] == Lead)) {
            out[i] = ' ';
            destKind[i] = Single;
        }
    };
    for (size_t e = 0; e < edges_.size(); e += 2) {
        mend(edges_[e] - 1);
        mend(edges_[e]);
        mend(edges_[e + 1]);
        mend(edges_[e + 1] + 1);
    }
    return LineFault::None;
}

ConvertedLine convertLine(QByteArrayView source, const TransFormatPlan& plan)
{
    ConvertedLine line;
    TransFormatLineConverter converter(plan);
    line.bytes.resize(converter.destLength());
    line.fault = converter.convert(source, line.bytes.data(), &line.position);
    if (line.fault != LineFault::None)
        line.bytes.clear();
    return line;
}

// ---- reading lines -----------------------------------------------------------

SourceLineReader::SourceLineReader(QIODevice& device, qsizetype chunk)
    : device_(device), chunk_(std::max<qsizetype>(chunk, 1))
{
}

bool SourceLineReader::fill()
{
    if (eof_ || failed_)
        return false;
    if (pos_ > 0) {
        buffer_.remove(0, pos_);
        scanned_ -= pos_;
        pos_ = 0;
    }
    const qsizetype had = buffer_.size();
    buffer_.resize(had + chunk_);
    const qint64 got = device_.read(buffer_.data() + had, chunk_);
    buffer_.resize(had + std::max<qint64>(got, 0));
    if (got < 0)
        failed_ = true;
    else if (got == 0)
        eof_ = true;
    return got > 0;
}

bool SourceLineReader::next(QByteArrayView* line)
{
    for (;;) {
        // scanned_: bytes already known to hold no line end, so a long line
        // is searched once however many chunks it spans.
        const Big5::LineEnd end = Big5::findLineEnd(buffer_, std::max(pos_, scanned_));
        // A CR at the end of the buffer may have its LF in the next chunk.
        const bool waitsForLf = end.length == 1 && buffer_[end.at] == '\r'
                                && end.at + 1 == buffer_.size() && !eof_;
        if (end.length > 0 && !waitsForLf) {
            *line = QByteArrayView(buffer_.constData() + pos_, end.at - pos_);
            pos_ = scanned_ = end.at + end.length;
            return true;
        }
        scanned_ = end.at;
        if (fill())
            continue;
        if (failed_)
            return false;
        if (end.length > 0)
            continue;   // the end of the file came: that CR ends the last line
        if (pos_ < buffer_.size()) {
            *line = QByteArrayView(buffer_.constData() + pos_, buffer_.size() - pos_);
            pos_ = scanned_ = buffer_.size();
            return true;
        }
        return false;
    }
}

// ---- the file -----------------------------------------------------------------

namespace {

std::filesystem::path nativePath(const QString& path)
{
#ifdef Q_OS_WIN
    return std::filesystem::path(path.toStdWString());
#else
    return std::filesystem::path(QFile::encodeName(path).toStdString());
#endif
}

// The same file under two names (links, relative paths, a different
// spelling of the folder): compared as files, not as texts.
bool sameFile(const QString& a, const QString& b)
{
    std::error_code ec;
    if (std::filesystem::equivalent(nativePath(a), nativePath(b), ec))
        return true;
    const QString ca = QFileInfo(a).canonicalFilePath();
    return !ca.isEmpty() && ca == QFileInfo(b).canonicalFilePath();
}

MediaError fileError(int number, const QString& description)
{
    MediaError e;
    e.number = number;
    // The description may quote a file name pasted with its line end.
    e.description = Big5::shownValue(description);
    return e;
}

} // namespace

std::optional<MediaError> ConvertTransFormatFile(const QString& source, const QString& destination,
                                                 const TransFormatType* type, qint64* lines)
{
    if (lines)
        *lines = 0;
    if (!type)
        return fileError(TransFormatErrorNumber::NoType, QStringLiteral("尚未選擇轉換類型"));
    TransFormatPlanResult planned = MakeTransFormatPlan(*type);
    if (!planned.plan)
        return fileError(MediaErrorNumber::TypeMismatch, planned.problem);

    QFile in(source);
    if (!QFileInfo(source).isFile() || !in.open(QIODevice::ReadOnly)) {
        const bool missing = !QFileInfo::exists(source);
        return fileError(missing ? MediaErrorNumber::FileNotFound : MediaErrorNumber::FileAccess,
                         QStringLiteral("無法開啟來源檔案「%1」%2")
                             .arg(source, missing ? QString() : QStringLiteral("：") + in.errorString()));
    }
    if (sameFile(source, destination))
        return fileError(MediaErrorNumber::FileAccess,
                         QStringLiteral("目的檔案與來源檔案是同一個檔案，未轉換"));

    Big5::AtomicFile out(destination);
    if (const QString why = out.open(); !why.isEmpty())
        return fileError(MediaErrorNumber::FileAccess,
                         QStringLiteral("無法建立目的檔案「%1」：%2").arg(destination, why));

    TransFormatLineConverter converter(std::move(*planned.plan));
    const qsizetype recordBytes = converter.destLength() + 2;
    constexpr qsizetype FlushAt = 256 * 1024;
    QByteArray pending;
    pending.reserve(FlushAt + recordBytes);
    const auto flush = [&] {
        const QString why = out.write(pending);
        pending.resize(0);   // keeps the buffer; clear() would free it
        return why;
    };
    const auto writeFailed = [&](const QString& why) {
        return fileError(MediaErrorNumber::FileAccess,
                         QStringLiteral("目的檔案「%1」寫入錯誤：%2").arg(destination, why));
    };

    SourceLineReader reader(in);
    QByteArrayView line;
    qint64 count = 0;
    while (reader.next(&line)) {
        ++count;
        const qsizetype at = pending.size();
        pending.resize(at + recordBytes);
        char* record = pending.data() + at;
        int position = 0;
        const LineFault fault = converter.convert(line, record, &position);
        if (fault != LineFault::None) {
            out.cancel();
            const QString what = fault == LineFault::ControlChar
                ? Big5::controlCharName(QChar(char16_t(uchar(line[position - 1]))))
                                                                  : QStringLiteral("不是Big5文字的位元組");
            return fileError(MediaErrorNumber::BadFileFormat,
                             QStringLiteral("來源檔案第%1行第%2位是%3，未轉換").arg(count).arg(position).arg(what));
        }
        record[recordBytes - 2] = '\r';
        record[recordBytes - 1] = '\n';
        if (pending.size() >= FlushAt)
            if (const QString why = flush(); !why.isEmpty())
                return writeFailed(why);
    }
    if (reader.failed()) {
        out.cancel();
        return fileError(MediaErrorNumber::FileAccess,
                         QStringLiteral("來源檔案「%1」讀取錯誤：%2").arg(source, in.errorString()));
    }
    QString why = flush();
    if (why.isEmpty())
        why = out.commit();
    if (!why.isEmpty())
        return writeFailed(why);
    if (lines)
        *lines = count;
    return std::nullopt;
}
