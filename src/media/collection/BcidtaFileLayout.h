#pragma once
// The check-collection file as the editor saves and opens it: every record
// of the table (BcidtaRecord) one line of 81 characters, or 80 for a record
// read from an older line; no header, no trailer, no weight; a line of
// another length is skipped with a note and the open goes on; no message
// after a save or an open.

#include "media/common/MediaFileLayout.h"

class BcidtaFileLayout : public MediaFileLayout {
public:
    int lineWidth() const override;
    FixedWidth::Unit lineUnit() const override { return FixedWidth::Unit::Characters; }
    QList<int> writeWidths() const override;
    QList<int> readWidths() const override { return writeWidths(); }
    MediaReadPolicy readPolicy() const override;
    int columns() const override;
    QString saveFilter() const override;
    QString openFilter() const override;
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
