#include "media/collection/TransferFileLayout.h"

#include "media/collection/CollectionFile.h"
#include "media/collection/TransferMediaFile.h"

using namespace Transfer;

namespace {
// Three characters: a type or currency of another length would shift every
// later field of the line. (What they may hold, the field itself and the
// control-character scan of the save decide.)
bool threeCharacters(const QString& code)
{
    return code.size() == 3;
}

// The lines of one save, with the two dates every line carries converted
// once, not once a record.
class TransferSaveWriter final : public MediaSaveWriter {
public:
    explicit TransferSaveWriter(MediaEditorLink& editor)
        : MediaSaveWriter(editor), uploadAd_(ad(TransferNames::UploadDate)), txAd_(ad(TransferNames::TxDate)) {}
    void detailLine(int record, const QString&, MediaLineSink& out, QList<MediaCellChange>*, qint64*,
                    FixedWidth::Refusal* refusal) override
    {
        // The record's cells are read where the table holds them, one after the
        // other. The file has no trailer to add the amounts up in.
        const MediaRecordTable& t = editor_.recordTable();
        AppendLineAd(out.line(), t.rowCells(record), t.validRow(record) ? t.columns() : 0, uploadAd_, txAd_,
                     refusal);
    }

private:
    // A date that is no ROC date is passed on as it stands, for the field to
    // refuse.
    QString ad(const QString& name) const
    {
        const QString roc = editor_.fileLevelValue(name);
        return AdFromRoc(roc).value_or(roc);
    }
    const QString uploadAd_, txAd_;
};
} // namespace

int TransferFileLayout::lineWidth() const { return LineLayout().lineWidth; }
int TransferFileLayout::columns() const { return ColumnCount; }

QString TransferFileLayout::saveFilter() const
{
    return QStringLiteral("整批轉帳資料(*.TRS)|*.TRS|所有檔案|*.*");
}

QString TransferFileLayout::columnLabel(int column) const
{
    switch (column) {
    case UploadDate: return QStringLiteral("檔案日期");
    case TxDate: return QStringLiteral("交易日期");
    case TxType: return QStringLiteral("類別");
    case Serial: return QStringLiteral("序號");
    case FromBank: return QStringLiteral("轉出銀行");
    case FromAccount: return QStringLiteral("轉出帳號");
    case Currency: return QStringLiteral("幣別");
    case Amount: return QStringLiteral("轉出金額");
    case ToBank: return QStringLiteral("轉入銀行");
    case ToAccount: return QStringLiteral("轉入帳號");
    case Remark: return QStringLiteral("備註");
    default: return MediaFileLayout::columnLabel(column);
    }
}

QString TransferFileLayout::checkBeforeSave(MediaEditorLink& editor) const
{
    // The date boxes can change after the records were checked: the dates
    // every line carries are checked again here.
    const QString upload = editor.fileLevelValue(TransferNames::UploadDate);
    if (!AdFromRoc(upload))
        return SaveRefused(QStringLiteral("檔案日期「%1」不是正確的日期(YYYMMDD)").arg(upload));
    const QString tx = editor.fileLevelValue(TransferNames::TxDate);
    if (!AdFromRoc(tx))
        return SaveRefused(QStringLiteral("交易日期「%1」不是正確的日期(YYYMMDD)").arg(tx));
    const MediaRecordTable& t = editor.recordTable();
    for (int r = 1; r < editor.nextSerial(); ++r) {
        if (t.isMarked(r)) continue;
        if (!threeCharacters(t.cellRef(r, TxType)))
            return SaveRefused(r, QStringLiteral("類別「%1」不是三個字").arg(t.cellRef(r, TxType)));
        if (!threeCharacters(t.cellRef(r, Currency)))
            return SaveRefused(r, QStringLiteral("幣別「%1」不是三個字").arg(t.cellRef(r, Currency)));
    }
    return QString();
}

std::unique_ptr<MediaSaveWriter> TransferFileLayout::beginSave(MediaEditorLink& editor) const
{
    return std::make_unique<TransferSaveWriter>(editor);
}

MediaLineResult TransferFileLayout::readLine(const QString& line, int, int n, int, const QStringList& previous,
                                             const QMap<QString, QString>&) const
{
    // The dates and the type of the first record read become the file's; the
    // editor copies them into every record once the file is read.
    MediaLineResult r;
    if (const QString refusal = OpenRefusal(line, n); !refusal.isEmpty()) {
        r.kind = MediaLineResult::Kind::Fail;
        r.error = {MediaErrorNumber::BadFileFormat, MediaErrorSource, refusal};
        return r;
    }
    r.kind = MediaLineResult::Kind::Detail;
    r.record = ReadLine(line, &previous);
    return r;
}

QString TransferFileLayout::lengthMessage(int n) const
{
    // No line of this file is a header or trailer, so the n-th line read is
    // the n-th line of the file.
    return CollectionFile::LengthSkipMessage(n);
}

MediaReadPolicy TransferFileLayout::readPolicy() const
{
    return {.otherWidth = MediaReadPolicy::OtherWidth::Skip,
            .skipsCountTowardLimit = false,
            .lengthTitle = CollectionFile::LengthSkipTitle()};
}
