#pragma once
// The batch transfer file as the editor saves and opens it: every record of
// the table (TransferRecord) one line of 120 characters, the two dates of
// every line from the file-level boxes; no header, no trailer, no weight; a
// shorter line is skipped with a note and the open goes on, a longer one is
// read to position 120; a line the table would change (cents, an account of
// more than 12 digits: Transfer::OpenRefusal) stops the open; no message
// after a save or an open.

#include "media/common/MediaFileLayout.h"

namespace TransferNames {
// File-level values the layout asks the editor for (ROC dates as typed).
inline const QString UploadDate = QStringLiteral("UploadDate");   // txtUploadDate
inline const QString TxDate = QStringLiteral("TxDate");           // txtDate
}

class TransferFileLayout : public MediaFileLayout {
public:
    int lineWidth() const override;
    FixedWidth::Unit lineUnit() const override { return FixedWidth::Unit::Characters; }
    bool acceptsLength(int length) const override { return length >= lineWidth(); }
    MediaReadPolicy readPolicy() const override;
    int columns() const override;
    QString saveFilter() const override;
    QString openFilter() const override { return saveFilter(); }
    bool usesWeight() const override { return false; }
    QString checkBeforeSave(MediaEditorLink& editor) const override;
    std::unique_ptr<MediaSaveWriter> beginSave(MediaEditorLink& editor) const override;
    MediaLineResult readLine(const QString& line, int lineNo, int n, int row, const QStringList& previous,
                             const QMap<QString, QString>& earlier) const override;
    QString columnLabel(int column) const override;
    QString lengthMessage(int n) const override;
    QString savedMessage(int) const override { return QString(); }
    QString openedMessage(int) const override { return QString(); }
};
