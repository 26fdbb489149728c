#include "media/common/MediaSaveFlow.h"

#include "platform/Big5Text.h"
#include "platform/Dialogs.h"

#include <QFileInfo>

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

// Every line must take exactly one of the layout's widths, in its unit; a
// line that does not is never written and never reported as saved.
QString checkLengths(const MediaSaveBuild& b, const MediaFileLayout& layout)
{
    const bool chars = layout.lineUnit() == FixedWidth::Unit::Characters;
    const QList<int> widths = layout.writeWidths();
    for (qsizetype i = 0; i < b.lines.size(); ++i) {
        const int len = chars ? int(b.lines[i].size()) : Big5::byteLength(b.lines[i]);
        if (widths.contains(len)) continue;
        const QString unit = chars ? QStringLiteral("個字") : QStringLiteral(" bytes");
        QStringList allowed;
        for (int w : widths) allowed << QString::number(w) + unit;
        return QStringLiteral("%1的資料長度為%2，不是%3，檔案未儲存！")
            .arg(lineOwner(i < b.lineRecords.size() ? b.lineRecords[i] : 0),
                 QString::number(len) + unit, allowed.join(QStringLiteral("或")));
    }
    return QString();
}

// The first line holding a character with no Big5 form, as the refusal.
QString unencodable(const MediaSaveBuild& b)
{
    for (qsizetype i = 0; i < b.lines.size(); ++i) {
        QString bad;
        if (!Big5::canEncode(b.lines[i], &bad))
            return QStringLiteral("%1含有無法以Big5儲存的字元「%2」，檔案未儲存！")
                .arg(lineOwner(i < b.lineRecords.size() ? b.lineRecords[i] : 0), bad);
    }
    return QString();
}

// A control character in any column of a record to be written (a pasted
// line break, a NUL read from a file) would split or corrupt its line.
QString controlChars(MediaEditorLink& editor, const MediaFileLayout& layout)
{
    const MediaRecordTable& t = editor.recordTable();
    for (int r = 1; r < editor.nextSerial(); ++r) {
        if (t.isMarked(r)) continue;
        for (int c = 1; c < t.columns(); ++c) {
            const QString cell = t.cell(r, c);
            if (const qsizetype at = Big5::controlCharAt(cell); at >= 0)
                return QStringLiteral("第%1筆資料的「%2」含有%3，檔案未儲存！")
                    .arg(r)
                    .arg(layout.columnLabel(c), Big5::controlCharName(cell[at]));
        }
    }
    return QString();
}

// Why the built lines cannot be written as they are; empty when they can.
QString buildRefusal(const MediaSaveBuild& b, const MediaFileLayout& layout)
{
    QString bad = b.refusal;
    if (bad.isEmpty()) bad = checkLengths(b, layout);
    if (bad.isEmpty()) bad = unencodable(b);
    return bad;
}

} // namespace

MediaSaveBuild BuildMediaFile(MediaEditorLink& editor, const MediaFileLayout& layout,
                              const QString& weight)
{
    MediaSaveBuild b;
    auto refuse = [&](int record, const QString& field) {
        b.refusal = QStringLiteral("%1的「%2」無法放入欄位，檔案未儲存！").arg(lineOwner(record), field);
        b.lines.clear();
        b.changes.clear();
        return b;
    };
    QString bad;
    const QStringList header = layout.headerLines(editor, weight, &bad);
    if (!bad.isEmpty()) return refuse(0, bad);
    for (const QString& line : header) {
        b.lines << line;
        b.lineRecords << 0;
    }
    const MediaRecordTable& t = editor.recordTable();
    b.lines.reserve(editor.nextSerial() + 2);
    b.lineRecords.reserve(editor.nextSerial() + 2);
    for (int r = 1; r < editor.nextSerial(); ++r) {
        if (t.isMarked(r)) {
            b.skippedRecords << r;
            continue;
        }
        qint64 cents = 0;
        const QString line = layout.detailLine(editor, r, weight, &b.changes, &cents, &bad);
        if (!bad.isEmpty()) return refuse(r, bad);
        b.lines << line;
        b.lineRecords << r;
        b.totalCents += cents;
        ++b.detailCount;
    }
    const QStringList trailer = layout.trailerLines(editor, weight, b.detailCount, b.totalCents, &bad);
    if (!bad.isEmpty()) return refuse(0, bad);
    for (const QString& line : trailer) {
        b.lines << line;
        b.lineRecords << 0;
    }
    return b;
}

bool MediaSaveFlow::run()
{
    // Nothing is asked for a table that cannot be written: the checks, then a
    // trial build of every line, before the weight and the file dialog.
    // Every dialog on the way is modal, so the table cannot change before the
    // write: the trial build is the file itself unless the weight differs.
    const QString trialWeight = layout_.usesWeight() ? QStringLiteral("00") : QString();
    MediaSaveBuild build;
    QString refusal = layout_.checkBeforeSave(editor_);
    if (refusal.isEmpty()) refusal = controlChars(editor_, layout_);
    if (refusal.isEmpty()) {
        build = BuildMediaFile(editor_, layout_, trialWeight);
        refusal = buildRefusal(build, layout_);
    }
    if (!refusal.isEmpty()) {
        MsgBox(refusal, MsgButtons::OK, MsgIcon::Warning);
        return false;
    }

    QString weight;
    if (layout_.usesWeight()) {
        const std::optional<QString> w = CheckWeight();
        if (!w) return false;
        weight = *w;
    }

    FileDialogRequest request;
    request.filter = layout_.saveFilter();
    request.fileName = editor_.dialogFileName();
    const std::optional<QString> chosen = dialogs().saveFileName(request);
    if (!chosen || chosen->isEmpty())
        return false;
    const QString path = *chosen;
    editor_.setDialogFileName(path);

    const bool exists = QFileInfo::exists(path);
    const MsgResult answer = MsgBox(path + QChar(u'\r') + (exists ? MediaTexts::FileExists : MediaTexts::FileMissing),
                                    MsgButtons::YesNo, MsgIcon::Question,
                                    exists ? QStringLiteral("File exist") : QStringLiteral("File not found"),
                                    MsgResult::No);
    if (answer != MsgResult::Yes)
        return false;

    if (weight != trialWeight) {
        // The weight goes into two-digit check codes only; what could not be
        // written was refused above, and the write refuses the rest.
        build = BuildMediaFile(editor_, layout_, weight);
        QString bad = build.refusal;
        if (bad.isEmpty()) bad = checkLengths(build, layout_);
        if (!bad.isEmpty()) {
            MsgBox(bad, MsgButtons::OK, MsgIcon::Warning);
            return false;
        }
    }
    for (int r : build.skippedRecords)
        MsgBox(layout_.skippedMessage(r));

    const QString error = Big5::writeLines(path, build.lines);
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

