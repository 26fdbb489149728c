#pragma once
// The authorization file as the editor saves and opens it: how the records
// of its table (AuthRecord), its four file-wide values and today's date
// become 120-byte lines, and lines records again. No check codes, so no
// weight.

#include "media/authorization/AuthRecord.h"
#include "media/common/MediaFileLayout.h"

namespace AuthNames {
// Values the layout asks the editor for.
inline const QString Date = QStringLiteral("Date");             // txtDate
inline const QString EntrustId = QStringLiteral("EntrustId");   // txtEntrustID
inline const QString TxItem = QStringLiteral("TxItem");         // cboTxItem's text
inline const QString BatchNo = QStringLiteral("BatchNo");       // txtBatchNo
inline const QString Today = QStringLiteral("Today");           // the day the program started
}

class AuthFileLayout : public MediaFileLayout {
public:
    int lineWidth() const override;
    int columns() const override { return Auth::ColumnCount; }
    QString saveFilter() const override;
    QString openFilter() const override;
    bool usesWeight() const override { return false; }
    // A detail passed over for its account takes no row, so it does not
    // bring the table nearer its limit; messages number the row the next
    // record takes.
    MediaReadPolicy readPolicy() const override
    {
        return {.numbering = MediaReadPolicy::Numbering::Row, .skipsCountTowardLimit = false};
    }
    QString checkBeforeSave(MediaEditorLink& editor) const override;
    std::unique_ptr<MediaSaveWriter> beginSave(MediaEditorLink& editor) const override;
    // A detail takes the date of the last header read before it.
    MediaLineResult readLine(const QString& line, int lineNo, int n, int row, const QStringList& previous,
                             const QMap<QString, QString>& fileValues) const override;
    QString lengthMessage(int n) const override;
    QString columnLabel(int column) const override;
    QList<MediaFieldMessage> fieldMessages() const override;
};

// The item code of the list's text: its first three characters after
// trimming.
QString AuthTxItemCode(const QString& listText);

// The payer ID as the file keeps it: its first ten characters when longer
// than ten Big5 bytes, else filled with blanks to ten bytes.
QString AuthFitPayerId(const QString& payerId);

// The batch number as "0000000000" formats it: digits zero-filled on the
// left to ten; any other text as it is.
QString AuthFormatBatchNo(const QString& batchNo);

// Whether a user number fits the file's twenty bytes without a cut: at most
// twenty bytes of single-byte text, or at most ten characters once text
// holding a double-byte character is widened.
bool AuthUserNoFits(const QString& userNo);
