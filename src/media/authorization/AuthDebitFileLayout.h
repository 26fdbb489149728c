#pragma once
// The authorized-debit file as its editor saves and opens it: the batch
// debit/credit file's lines (ObtdtaFileLayout) carried to 233 bytes, with
// the user-code check flag in the header and trailer and the transaction
// item, user code and entrust ID on every detail. The open reads the flag
// from the header or trailer before it and holds every detail to the entrust
// ID and transaction item of the first one.

#include "media/authorization/AuthDebitRecord.h"
#include "media/debitcredit/ObtdtaFileLayout.h"

namespace AuthDebitNames {
// File-level values the layout asks the editor for, beyond ObtdtaNames, and
// the values an open gives back (MediaOpenResult::fileValues).
inline const QString CheckFlag = QStringLiteral("CheckFlag");   // cboCHK's text
inline const QString EntrustId = QStringLiteral("EntrustId");   // txtEntrustID
inline const QString TxItem = QStringLiteral("TxItem");         // cboTxItem's text
}

class AuthDebitFileLayout : public ObtdtaFileLayout {
public:
    int lineWidth() const override;
    int columns() const override;
    QString saveFilter() const override;
    QString openFilter() const override;
    // A detail skipped for its account keeps its number for the next one and
    // does not count toward the record limit.
    MediaReadPolicy readPolicy() const override
    {
        return {.skipsAdvanceNumber = false, .skipsCountTowardLimit = false};
    }
    QString checkBeforeSave(MediaEditorLink& editor) const override;
    std::unique_ptr<MediaSaveWriter> beginSave(MediaEditorLink& editor) const override;
    MediaLineResult readLine(const QString& line, int lineNo, int n, int row, const QStringList& previous,
                             const QMap<QString, QString>& earlier) const override;
    QString lengthMessage(int n) const override;
    QString columnLabel(int column) const override;
    QList<MediaFieldMessage> fieldMessages() const override;
};

// The check flag of cboCHK's text ("Y 檢核" gives "Y"), the transaction item
// code of cboTxItem's text (its first three characters after trimming).
QString AuthDebitCheckFlag(const QString& listText);
QString AuthDebitTxItemCode(const QString& listText);
