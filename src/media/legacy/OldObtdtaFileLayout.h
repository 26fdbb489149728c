#pragma once
// The old batch debit/credit file as its editor saves and opens it: the
// records of the table (OldBatchDcRecord) become 79-byte lines with their
// check codes and the weight; lines of 79, 78, 39 and 21 bytes (and any
// other length above 46) become records again.

#include "media/common/MediaFileLayout.h"
#include "media/legacy/OldBatchDcRecord.h"

#include <functional>

namespace OldObtdtaTexts {
inline const QString RocCentury =
    QStringLiteral("您製做的檔案有民國百年問題，請用新版整批借貸媒體製作檔案！");
}

class OldObtdtaFileLayout : public MediaFileLayout {
public:
    // What a simple line takes from the window as it is read: today's ROC
    // date (yyyMMdd) and the text of the remark box.
    std::function<QString()> todayRoc;
    std::function<QString()> remarkBox;

    int lineWidth() const override;
    bool acceptsLength(int bytes) const override;
    MediaReadPolicy readPolicy() const override;
    int serialDigits() const override;
    int columns() const override { return OldBatchDc::ColumnCount; }
    QString saveFilter() const override;
    QString openFilter() const override;
    bool usesWeight() const override { return true; }
    QList<int> weightedCodeStarts() const override;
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
