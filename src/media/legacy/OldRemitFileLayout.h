#pragma once
// The old domestic remittance file as its editor saves and opens it: the
// records of the table (OldRemitMediaRecord) become 355-byte lines; lines
// of 355 and 353 bytes become records again, the receiving bank's line
// looked up in the window's bank list.

#include "media/common/MediaFileLayout.h"
#include "media/legacy/OldRemitRecord.h"

#include <functional>

class OldRemitFileLayout : public MediaFileLayout {
public:
    // The bank-list line of a receiving bank code (empty when none).
    std::function<QString(const QString& code)> bankLine;

    int lineWidth() const override;
    QList<int> readWidths() const override;
    MediaReadPolicy readPolicy() const override;
    int serialDigits() const override;
    int columns() const override { return OldRemit::ColumnCount; }
    QString saveFilter() const override;
    QString openFilter() const override;
    bool usesWeight() const override { return false; }
    QString checkBeforeSave(MediaEditorLink& editor) const override;
    std::unique_ptr<MediaSaveWriter> beginSave(MediaEditorLink& editor) const override;
    MediaLineResult readLine(const QString& line, int lineNo, int n, int row, const QStringList& previous,
                             const QMap<QString, QString>& earlier) const override;
    QString columnLabel(int column) const override;
    QList<MediaFieldMessage> fieldMessages() const override;
    QString lengthMessage(int n) const override;
    QString savedMessage(int) const override { return QString(); }
    QString openedMessage(int) const override { return QString(); }
};
