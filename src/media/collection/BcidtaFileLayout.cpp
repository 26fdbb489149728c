#include "media/collection/BcidtaFileLayout.h"

#include "common/Amounts.h"
#include "common/TextProcs.h"
#include "media/collection/BcidtaMediaFile.h"
#include "media/collection/CollectionFile.h"

#include <algorithm>

using namespace Bcidta;

namespace {

bool isBlank(char16_t c) { return c == u' ' || c == u'\u3000'; }

// Digits, filled with blanks: what the drawer's account and the check number
// hold once trimmed (they may be blank only as read from a file). One look
// at each character: every record of a save passes here. (Read through a
// view: QString::utf16() would copy a text that holds no array of its own.)
bool digitsOrBlank(QStringView text)
{
    const char16_t* b = text.utf16();
    const char16_t* e = b + text.size();
    while (b < e && isBlank(*b)) ++b;
    while (e > b && isBlank(e[-1])) --e;
    char16_t nonDigits = 0;
    for (; b < e; ++b) nonDigits |= char16_t(char16_t(*b - u'0') > 9);
    return !nonDigits;
}

// Anything but blanks.
bool isBlankText(QStringView text)
{
    return std::all_of(text.utf16(), text.utf16() + text.size(), isBlank);
}

class BcidtaSaveWriter final : public MediaSaveWriter {
public:
    using MediaSaveWriter::MediaSaveWriter;
    void detailLine(int record, const QString&, MediaLineSink& out, QList<MediaCellChange>*, qint64*,
                    FixedWidth::Refusal* refusal) override
    {
        // The record's cells are read where the table holds them, one after the
        // other. The file has no trailer to add the amounts up in.
        const MediaRecordTable& t = editor_.recordTable();
        AppendLine(out.line(), t.rowCells(record), t.validRow(record) ? t.columns() : 0, refusal);
    }
};

} // namespace

int BcidtaFileLayout::lineWidth() const { return LineLayout().lineWidth; }

QList<int> BcidtaFileLayout::writeWidths() const
{
    return {LineLayout().lineWidth, OldLineLayout().lineWidth};
}

int BcidtaFileLayout::columns() const { return ColumnCount; }

QString BcidtaFileLayout::saveFilter() const
{
    return QStringLiteral("託收票媒體檔(bcidta.txt)|bcidta.txt|(*.txt)|*.txt|所有檔案|*.*");
}

QString BcidtaFileLayout::openFilter() const { return saveFilter(); }

QString BcidtaFileLayout::columnLabel(int column) const
{
    switch (column) {
    case Account: return QStringLiteral("帳號");
    case DueDate: return QStringLiteral("到期日");
    case Reserved: return QStringLiteral("保留欄");
    case PayBank: return QStringLiteral("付款行");
    case DrawerAccount: return QStringLiteral("發票人帳號");
    case CheckNo: return QStringLiteral("支票號碼");
    case Amount: return QStringLiteral("支票金額");
    case Dept: return QStringLiteral("部門別");
    case Remark: return QStringLiteral("其他");
    case Serial: return QStringLiteral("序號");
    default: return MediaFileLayout::columnLabel(column);
    }
}

QString BcidtaFileLayout::checkBeforeSave(MediaEditorLink& editor) const
{
    const MediaRecordTable& t = editor.recordTable();
    // A record's cells are read where the table holds them, one after the
    // other: every record of a save passes here.
    const bool inPlace = t.columns() >= ColumnCount;
    for (int r = 1; r < editor.nextSerial(); ++r) {
        const QString* const rec = inPlace && t.validRow(r) ? t.rowCells(r) : nullptr;
        const auto cell = [&](int column) -> const QString& { return rec ? rec[column] : t.cellRef(r, column); };
        if (MediaRecordTable::IsMark(cell(DeleteMark))) continue;
        // Without a department an 81-character record would be written 80
        // characters long and read back as an older line, every later field
        // shifted.
        if (isBlankText(cell(Dept)))
            return SaveRefused(QStringLiteral("第%1筆資料沒有部門別").arg(r));
        if (!digitsOrBlank(cell(DrawerAccount)))
            return SaveRefused(r, QStringLiteral("發票人帳號「%1」不是數字").arg(cell(DrawerAccount)));
        if (!digitsOrBlank(cell(CheckNo)))
            return SaveRefused(r, QStringLiteral("支票號碼「%1」不是數字").arg(cell(CheckNo)));
        if (!IsAsciiDigits(cell(Amount)))
            return SaveRefused(r, QStringLiteral("支票金額「%1」不是數字").arg(cell(Amount)));
    }
    return QString();
}

std::unique_ptr<MediaSaveWriter> BcidtaFileLayout::beginSave(MediaEditorLink& editor) const
{
    return std::make_unique<BcidtaSaveWriter>(editor);
}

MediaLineResult BcidtaFileLayout::readLine(const QString& line, int, int, int row, const QStringList& previous,
                                           const QMap<QString, QString>&) const
{
    MediaLineResult r;
    r.kind = MediaLineResult::Kind::Detail;
    r.record = ReadLine(line, row, &previous);
    return r;
}

QString BcidtaFileLayout::lengthMessage(int n) const
{
    // No line of this file is a header or trailer, so the n-th line read is
    // the n-th line of the file.
    return CollectionFile::LengthSkipMessage(n);
}

MediaReadPolicy BcidtaFileLayout::readPolicy() const
{
    return {.otherWidth = MediaReadPolicy::OtherWidth::Skip,
            .skipsCountTowardLimit = false,
            .lengthTitle = CollectionFile::LengthSkipTitle()};
}
