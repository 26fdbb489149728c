#pragma once
// The batch debit/credit file as the editor saves and opens it: how the
// records of its table (BatchDcRecord) and its three file-level values
// become 200-byte lines, and lines records again.

#include "media/common/MediaFileLayout.h"
#include "media/debitcredit/BatchDcRecord.h"
#include "media/debitcredit/ObtdtaMediaFile.h"
#include "common/PackedRow.h"

namespace ObtdtaNames {
// File-level values the layout asks the editor for.
inline const QString CustId = QStringLiteral("CustId");       // txtCustID
inline const QString Date = QStringLiteral("Date");           // txtDate
inline const QString DataType = QStringLiteral("DataType");   // cboDataType's text
}

class ObtdtaFileLayout : public MediaFileLayout {
public:
    int lineWidth() const override;
    int columns() const override;
    QString saveFilter() const override;
    QString openFilter() const override;
    bool usesWeight() const override { return true; }
    QList<int> weightedCodeStarts() const override;
    QString checkBeforeSave(MediaEditorLink& editor) const override;
    std::unique_ptr<MediaSaveWriter> beginSave(MediaEditorLink& editor) const override;
    MediaLineResult readLine(const QString& line, int lineNo, int n, int row, const QStringList& previous,
                             const QMap<QString, QString>& earlier) const override;
    QString lengthMessage(int n) const override;
    QString columnLabel(int column) const override;
    QList<MediaFieldMessage> fieldMessages() const override;

protected:
    // readLine's part for a detail (any line but a header or trailer), on
    // the line's cutter, for a longer layout that reads more of the line:
    // a Detail result leaves the record's cells in `cells`, for the caller
    // to add its own to and take as one block. Its cells share the texts of
    // `previous` where they are the same.
    MediaLineResult readDetail(const Big5::LineCutter& cut, int n, int row, const QStringList& previous,
                               PackedRow& cells) const;
};

// The lines of one save of the 200-byte file, its file-level values taken
// once.
class ObtdtaSaveWriter : public MediaSaveWriter {
public:
    explicit ObtdtaSaveWriter(MediaEditorLink& editor);
    void headerLines(const QString& weight, MediaLineSink& out, FixedWidth::Refusal* refusal) override;
    void detailLine(int record, const QString& weight, MediaLineSink& out, QList<MediaCellChange>* changes,
                    qint64* amountCents, FixedWidth::Refusal* refusal) override;
    void trailerLines(const QString& weight, int details, qint64 totalCents, MediaLineSink& out,
                      FixedWidth::Refusal* refusal) override;

protected:
    // detailLine's 200-byte detail, into `line`; false when a field refused
    // its value. A longer layout built on this one (the 233-byte
    // authorized-debit line) then adds its tail to the line.
    bool buildDetail(int record, const QString& weight, FixedWidth::ByteLine& line,
                     QList<MediaCellChange>* changes, qint64* amountCents, FixedWidth::Refusal* refusal) const;
    const Obtdta::FileValues values_;

private:
    const Obtdta::DetailWriter details_;   // the details of values_
};

// The file dialogs' filters of a batch debit/credit file, new layout and old.
QString ObtdtaSaveFilter();
QString ObtdtaOpenFilter();

// The data-type code of the list's text: its first three characters after
// trimming.
QString ObtdtaDataTypeCode(const QString& listText);

// Positions 1-28 of every line, from the editor's file-level values.
Obtdta::FileValues ObtdtaFileValues(MediaEditorLink& editor);
