#include "media/common/MediaSaveFlow.h"

#include "common/TextProcs.h"
#include "platform/Big5Text.h"
#include "platform/Dialogs.h"

#include <QFileInfo>

#include <algorithm>

std::optional<QString> CheckWeight()
{
    const std::optional<QString> answer =
        InputBox(QStringLiteral("請輸入兩位權數"), QString(), QStringLiteral("00"));
    // The weight is added to the check codes: two ASCII digits or nothing.
    const QString w = answer.value_or(QString());
    const bool good = w.size() == 2 && w[0] >= QChar(u'0') && w[0] <= QChar(u'9')
        && w[1] >= QChar(u'0') && w[1] <= QChar(u'9');
    if (!good) {
        MsgBox(QStringLiteral("您沒有輸入兩位權數！"));
        return std::nullopt;
    }
    return w;
}

namespace {

QString lineOwner(int record)
{
    return record > 0 ? QStringLiteral("第%1筆資料").arg(record) : QStringLiteral("表頭或表尾");
}

// A control character in any column of a record to be written (a pasted
// line break, a NUL read from a file) would split or corrupt its line.
QString controlChars(const MediaRecordTable& t, int r, const MediaFileLayout& layout)
{
    if (!t.validRow(r)) return QString();
    // A record holds every column, one after the other.
    const QString* const cells = t.rowCells(r);
    for (int c = 1; c < t.columns(); ++c) {
        if (const qsizetype at = Big5::controlCharAt(cells[c]); at >= 0)
            return SaveRefused(r, QStringLiteral("「%1」含有%2")
                                      .arg(layout.columnLabel(c), Big5::controlCharName(cells[c][at])));
    }
    return QString();
}

} // namespace

MediaLineSink::MediaLineSink(QByteArray& bytes, FixedWidth::Unit unit, QList<int> widths)
    : bytes_(bytes), line_(bytes), chars_(unit == FixedWidth::Unit::Characters), widths_(std::move(widths))
{
}

FixedWidth::ByteLine& MediaLineSink::line()
{
    end();
    line_.begin();
    open_ = true;
    return line_;
}

void MediaLineSink::end()
{
    if (!open_) return;
    open_ = false;
    check(chars_ ? line_.characters() : line_.bytes(), line_.noBig5());
    line_.end("\r\n");
}

void MediaLineSink::drop()
{
    if (!open_) return;
    open_ = false;
    line_.drop();
}

void MediaLineSink::add(QStringView line)
{
    end();
    const qsizetype before = bytes_.size();
    if (Big5::appendLine(bytes_, line)) {
        check(chars_ ? line.size() : bytes_.size() - before - 2, QString());
        return;
    }
    const QString text = line.toString();
    QString bad;
    const bool encodable = Big5::canEncode(text, &bad);
    if (encodable && writeFault_.isEmpty()) writeFault_ = Big5::lineFault(line, lineNo_ + 1);
    check(chars_ ? line.size() : Big5::byteLength(text), encodable ? QString() : bad);
}

// Every line must take exactly one of the layout's widths, in its unit, and
// hold only what Big5 can: a line that does not is never written.
void MediaLineSink::check(qsizetype length, const QString& noBig5)
{
    ++lineNo_;
    if (!widths_.contains(int(length)) && wrongLength_.isEmpty()) {
        const QString unit = chars_ ? QStringLiteral("個字") : QStringLiteral(" bytes");
        QStringList allowed;
        for (int w : widths_) allowed << QString::number(w) + unit;
        wrongLength_ = SaveRefused(QStringLiteral("%1的資料長度為%2，不是%3")
                                       .arg(lineOwner(record_), QString::number(length) + unit,
                                            allowed.join(QStringLiteral("或"))));
    }
    if (!noBig5.isEmpty() && noBig5_.isEmpty())
        noBig5_ = SaveRefused(QStringLiteral("%1含有無法以Big5儲存的字元「%2」").arg(lineOwner(record_), Big5::shownChar(noBig5)));
}

QString FieldRefusalMessage(const MediaFileLayout& layout, const MediaRecordTable* table, int record,
                            const FixedWidth::Refusal& refusal)
{
    using Quote = MediaFieldMessage::Quote;
    for (const MediaFieldMessage& m : layout.fieldMessages()) {
        if (m.field != refusal.field
            || (m.kind != FixedWidth::Refusal::Kind::None && m.kind != refusal.kind))
            continue;
        const QString text = QString(m.text)
                                 .replace(QStringLiteral("%1"), QString::number(refusal.width))
                                 .replace(QStringLiteral("%2"), QString::number(refusal.width / 2));
        if (m.column < 0 || record <= 0 || !table) return SaveRefused(text);
        QString named = layout.columnLabel(m.column);
        if (m.quote != Quote::None) {
            const QString cell = table->cell(record, m.column);
            named += QStringLiteral("「%1」").arg(m.quote == Quote::TrimmedCell ? TrimText(cell) : cell);
        }
        return SaveRefused(record, named + text);
    }
    return SaveRefused(QStringLiteral("%1的「%2」無法放入欄位").arg(lineOwner(record), refusal.label));
}

QString FileValueRefusal(const MediaFileLayout& layout, const FixedWidth::Layout& line, int field,
                         const QString& value)
{
    QString scratch;
    FixedWidth::Refusal why;
    if (FixedWidth::AppendField(line, scratch, value, *line.field(field), &why)) return QString();
    return FieldRefusalMessage(layout, nullptr, 0, why);
}

MediaSaveBuild BuildMediaFile(MediaEditorLink& editor, const MediaFileLayout& layout,
                              const QString& weight)
{
    MediaSaveBuild b;
    auto refused = [&b](const QString& why) {
        b = MediaSaveBuild();
        b.refusal = why;
        return b;
    };
    const MediaRecordTable& t = editor.recordTable();
    b.bytes.reserve(qsizetype(editor.nextSerial() + 2) * (layout.lineWidth() * 2 + 2));
    b.detailStarts.reserve(editor.nextSerial());
    MediaLineSink sink(b.bytes, layout.lineUnit(), layout.writeWidths());
    auto notFit = [&](int record, const FixedWidth::Refusal& why) {
        return FieldRefusalMessage(layout, &t, record, why);
    };
    // The first value that does not fit stops the build; the records after
    // it are still looked at for control characters, which are told first.
    QString notFitting;
    FixedWidth::Refusal bad;
    const auto refusedField = [&bad] { return bad.kind != FixedWidth::Refusal::Kind::None; };
    // A writer's lines end, checked, once it has built them; a refused one is
    // taken back.
    const auto endLines = [&] {
        if (refusedField()) sink.drop();
        else sink.end();
    };
    const std::unique_ptr<MediaSaveWriter> writer = layout.beginSave(editor);
    writer->headerLines(weight, sink, &bad);
    endLines();
    if (refusedField()) notFitting = notFit(0, bad);
    for (int r = 1; r < editor.nextSerial(); ++r) {
        if (t.isMarked(r)) {
            b.skippedRecords << r;
            continue;
        }
        if (const QString control = controlChars(t, r, layout); !control.isEmpty())
            return refused(control);
        if (!notFitting.isEmpty()) continue;
        qint64 cents = 0;
        const qsizetype firstChange = b.changes.size();
        const qsizetype start = b.bytes.size();
        sink.setRecord(r);
        writer->detailLine(r, weight, sink, &b.changes, &cents, &bad);
        endLines();
        // What a record holds already needs no writing back.
        if (b.changes.size() > firstChange)
            b.changes.erase(std::remove_if(b.changes.begin() + firstChange, b.changes.end(),
                                           [&t](const MediaCellChange& c) { return t.cellRef(c.row, c.column) == c.text; }),
                            b.changes.end());
        if (refusedField()) {
            notFitting = notFit(r, bad);
            continue;
        }
        b.detailStarts << start;
        b.totalCents += cents;
        ++b.detailCount;
    }
    if (!notFitting.isEmpty()) return refused(notFitting);
    sink.setRecord(0);
    writer->trailerLines(weight, b.detailCount, b.totalCents, sink, &bad);
    endLines();
    if (refusedField()) return refused(notFit(0, bad));
    if (const QString why = sink.refusal(); !why.isEmpty())
        return refused(why);
    b.writeFault = sink.writeFault();
    return b;
}

void ApplyWeight(MediaSaveBuild& build, const MediaFileLayout& layout, const QString& weight)
{
    const int w = weight.toInt() % 100;
    if (w <= 0) return;
    const QList<int> starts = layout.weightedCodeStarts();
    char* const data = build.bytes.data();
    const qsizetype size = build.bytes.size();
    auto digit = [](char c) { return c >= '0' && c <= '9'; };
    for (const qsizetype line : build.detailStarts) {
        for (const int start : starts) {
            const qsizetype at = line + start - 1;
            if (at < 0 || at + 1 >= size || !digit(data[at]) || !digit(data[at + 1])) continue;
            const int code = ((data[at] - '0') * 10 + (data[at + 1] - '0') + w) % 100;
            data[at] = char('0' + code / 10);
            data[at + 1] = char('0' + code % 10);
        }
    }
}

bool MediaSaveFlow::run()
{
    // Nothing is asked for a table that cannot be written: the checks and the
    // build of every line come before the weight and the file dialog. Every
    // dialog on the way is modal, so the table cannot change before the
    // write, and the weight changes only the check codes' digits.
    MediaSaveBuild build;
    QString refusal = layout_.checkBeforeSave(editor_);
    if (refusal.isEmpty()) {
        build = BuildMediaFile(editor_, layout_, layout_.usesWeight() ? QStringLiteral("00") : QString());
        refusal = build.refusal;
    }
    if (!refusal.isEmpty()) {
        MsgBox(refusal, MsgButtons::OK, MsgIcon::Warning);
        return false;
    }

    if (layout_.usesWeight()) {
        const std::optional<QString> w = CheckWeight();
        if (!w) return false;
        ApplyWeight(build, layout_, *w);
    }

    FileDialogRequest request;
    request.filter = layout_.saveFilter();
    request.fileName = editor_.dialogFileName();
    request.initialDir = editor_.dialogFolder();
    const std::optional<QString> chosen = dialogs().saveFileName(request);
    if (!chosen || chosen->isEmpty())
        return false;
    // The dialogs go on proposing what they did until the file is written
    // (fileSaved): a name declined or not written is not remembered.
    const QString path = *chosen;

    const bool exists = QFileInfo::exists(path);
    const MsgResult answer = MsgBox(path + QChar(u'\r') + (exists ? MediaTexts::FileExists : MediaTexts::FileMissing),
                                    MsgButtons::YesNo, MsgIcon::Question,
                                    exists ? QStringLiteral("File exist") : QStringLiteral("File not found"),
                                    MsgResult::No);
    if (answer != MsgResult::Yes)
        return false;

    for (int r : build.skippedRecords)
        MsgBox(layout_.skippedMessage(r));

    const QString error = build.writeFault.isEmpty() ? Big5::writeBytesAtomic(path, build.bytes)
                                                     : build.writeFault;
    if (!error.isEmpty()) {
        ShowMediaError({MediaErrorNumber::FileAccess, MediaErrorSource, error});
        return false;
    }
    MediaRecordTable& table = editor_.recordTable();
    for (const MediaCellChange& c : build.changes) table.setCell(c.row, c.column, c.text);
    editor_.fileSaved(path);
    const QString saved = layout_.savedMessage(build.detailCount);
    if (!saved.isEmpty())
        MsgBox(saved);
    return true;
}
