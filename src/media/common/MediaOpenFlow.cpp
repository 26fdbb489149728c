#include "media/common/MediaOpenFlow.h"

#include "platform/Big5Text.h"
#include "platform/Dialogs.h"

#include <QFileInfo>

#include <utility>

bool MediaOpenFlow::run()
{
    // An open replaces the table: unsaved changes are offered a save first.
    if (!editor_.confirmReplace())
        return false;

    FileDialogRequest request;
    request.filter = layout_.openFilter();
    request.fileName = editor_.dialogFileName();
    const std::optional<QString> chosen = dialogs().openFileName(request);
    if (!chosen || chosen->isEmpty())
        return false;
    const QString previous = editor_.dialogFileName();
    if (!readFile(*chosen))
        return false;   // nothing of the editor changed, its file name neither
    // A table cut at the record limit holds only the start of that file: the
    // next save must not propose the file just read, where a Yes to the
    // overwrite question would cut it.
    editor_.setDialogFileName(result_.truncated ? previous : *chosen);
    return true;
}

bool MediaOpenFlow::readFile(const QString& path)
{
    result_ = MediaOpenResult{};
    if (!QFileInfo::exists(path)) {
        MsgBox(path + QChar(u'\r') + MediaTexts::FileMissing, MsgButtons::OK, MsgIcon::None,
               QStringLiteral("File not found"));
        ShowMediaError({MediaErrorNumber::FileNotFound, MediaErrorSource, QStringLiteral("File not found")});
        return false;
    }
    // The whole file is read before the table is touched: a file that
    // cannot be read leaves the records as they were.
    const Big5::RawReadResult read = Big5::readRawLines(path);
    if (!read.ok) {
        ShowMediaError({MediaErrorNumber::FileAccess, MediaErrorSource, read.error});
        return false;
    }

    const QList<QByteArray>& raw = read.lines;
    // A layout counted in characters knows a line's length only once it is
    // decoded: every line is decoded here, before the table is touched, so
    // bytes that are not Big5 leave the records as they were.
    const bool chars = layout_.lineUnit() == FixedWidth::Unit::Characters;
    QStringList decoded;
    if (chars) {
        decoded.reserve(raw.size());
        for (qsizetype i = 0; i < raw.size(); ++i) {
            bool valid = true;
            decoded.append(Big5::decode(raw[i], &valid));
            if (!valid) {
                ShowMediaError({MediaErrorNumber::BadFileFormat, MediaErrorSource,
                                QStringLiteral("來源檔案，第%1筆含有不是Big5文字的位元組").arg(i + 1)});
                return false;
            }
        }
    }
    const auto lengthOf = [&](qsizetype i) {
        return chars ? int(decoded[i].size()) : int(raw[i].size());
    };
    const auto textOf = [&](qsizetype i) { return chars ? decoded[i] : Big5::decode(raw[i]); };

    // Read into a table of our own and hand it over only when the file was
    // read to its end: an open that stops part way leaves the editor's
    // records, boxes, caption, file name and change mark as they were.
    const int limit = editor_.recordLimit();
    MediaRecordTable table(layout_.columns(), limit);

    int n = 1;        // the detail being read
    int s = 0;        // details skipped
    int counted = 0;  // lines that count toward the record limit
    bool complete = true;
    bool truncated = false;
    QMap<QString, QString> fileValues;
    for (qsizetype lineNo = 1; lineNo <= raw.size(); ++lineNo) {
        MediaLineResult r;
        if (!layout_.acceptsLength(lengthOf(lineNo - 1))) {
            r.kind = layout_.otherWidthStops() ? MediaLineResult::Kind::Stop : MediaLineResult::Kind::Skip;
            r.message = layout_.lengthMessageOfLine(n, n - s, int(lineNo));
            r.title = layout_.lengthMessageTitle();
        } else if (chars) {
            r = layout_.readLineAfter(decoded[lineNo - 1], int(lineNo), n, n - s, fileValues);
        } else {
            bool valid = true;
            const QString line = Big5::decode(raw[lineNo - 1], &valid);
            if (!valid) {
                ShowMediaError({MediaErrorNumber::BadFileFormat, MediaErrorSource,
                                layout_.notBig5MessageOfLine(n, n - s, int(lineNo))});
                complete = false;
                break;
            }
            r = layout_.readLineAfter(line, int(lineNo), n, n - s, fileValues);
        }
        bool stop = false;
        bool numbered = true;   // the line took number n
        if (r.kind == MediaLineResult::Kind::FileLine || r.kind == MediaLineResult::Kind::Detail)
            for (auto it = r.fileValues.cbegin(); it != r.fileValues.cend(); ++it)
                fileValues.insert(it.key(), it.value());
        switch (r.kind) {
        case MediaLineResult::Kind::FileLine:
            continue;
        case MediaLineResult::Kind::Detail:
            table.setRow(n - s, r.record);
            ++counted;
            break;
        case MediaLineResult::Kind::Skip:
            MsgBox(r.message, MsgButtons::OK, MsgIcon::Warning, r.title);
            if (layout_.skipsAdvanceNumber())
                ++s;
            else
                numbered = false;
            if (layout_.skipsCountTowardLimit()) ++counted;
            break;
        case MediaLineResult::Kind::Stop:
            MsgBox(r.message, MsgButtons::OK, MsgIcon::Warning, r.title);
            stop = true;
            break;
        case MediaLineResult::Kind::Fail:
            ShowMediaError(r.error);
            stop = true;
            break;
        }
        if (stop) {
            complete = false;
            break;
        }
        if (numbered) ++n;
        if (counted >= limit) {
            MsgBox(MediaTexts::LimitReached, MsgButtons::OK, MsgIcon::Warning);
            // Only a header or trailer may follow without loss.
            for (qsizetype rest = lineNo; rest < raw.size(); ++rest) {
                if (!layout_.acceptsLength(lengthOf(rest))
                    || layout_.readLineAfter(textOf(rest), int(rest + 1), n, n - s, fileValues).kind
                           != MediaLineResult::Kind::FileLine) {
                    truncated = true;
                    break;
                }
            }
            break;
        }
    }

    result_ = MediaOpenResult{};
    result_.fileName = path;
    result_.nextSerial = n - s;
    result_.complete = complete;
    result_.truncated = truncated;
    result_.fileValues = fileValues;
    if (!complete)
        return false;
    editor_.recordTable() = std::move(table);
    editor_.fileOpened(result_);
    const QString opened = layout_.openedMessage(result_.nextSerial - 1);
    if (!opened.isEmpty())
        MsgBox(opened);
    return true;
}

