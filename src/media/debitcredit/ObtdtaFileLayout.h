#pragma once
// The batch debit/credit file as the editor saves and opens it: how the
// records of its table (BatchDcRecord) and its three file-level values
// become 200-byte lines, and lines records again.

#include "media/common/MediaFileFlow.h"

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
    QString checkBeforeSave(MediaEditorLink& editor) const override;
    MediaSaveBuild buildFile(MediaEditorLink& editor, const QString& weight) const override;
    MediaLineResult readLine(const QString& line, int n, int row) const override;
    QString lengthMessage(int n) const override;
    QString columnLabel(int column) const override;
};

// The data-type code of the list's text: its first three characters after
// trimming.
QString ObtdtaDataTypeCode(const QString& listText);
