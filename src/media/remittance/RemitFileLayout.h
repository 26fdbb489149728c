#pragma once
// The domestic remittance file as the editor saves and opens it: how the
// records of its table (Remit::Column) and the customer code become 340-byte
// lines (NewRemitMediaFile.h), and lines records again.

#include "media/common/MediaFileLayout.h"

#include <functional>

namespace RemitNames {
// The file-level value the layout asks the editor for: txtCustID's text.
inline const QString CustId = QStringLiteral("CustId");
}

class RemitFileLayout : public MediaFileLayout {
public:
    // The bank entry of a seven-digit code (the last line of the editor's
    // bank list that begins with it), for the records an open reads.
    using BankEntryLookup = std::function<QString(const QString& code)>;
    void setBankEntryLookup(BankEntryLookup lookup) { bankEntry_ = std::move(lookup); }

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
    // This file's messages count every line, header included.
    MediaReadPolicy readPolicy() const override
    {
        return {.numbering = MediaReadPolicy::Numbering::FileLine};
    }
    QString lengthMessage(int n) const override;
    QString columnLabel(int column) const override;
    QList<MediaFieldMessage> fieldMessages() const override;

private:
    BankEntryLookup bankEntry_;
};

// A name or postscript as the save writes it: trimmed, widened to full
// width, the blanks at its ends trimmed again.
QString RemitWideText(const QString& text);

// The number the digits of a field form: blanks skipped, the leading digits
// read, anything after them ignored; an empty field is 0.
qint64 RemitFieldNumber(QStringView field);
