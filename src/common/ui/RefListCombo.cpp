#include "common/ui/RefListCombo.h"

#include "common/RefLists.h"
#include "platform/Dialogs.h"

#include <QComboBox>

namespace {
void setText(QComboBox* list, const QString& text)
{
    if (list->isEditable())
        list->setEditText(text);
}

void selectFirstAndClearText(QComboBox* list)
{
    list->setCurrentIndex(list->count() > 0 ? 0 : -1);
    setText(list, QString());
}

void appendTrimmedLines(QComboBox* list, const QString& fileName, const QString& message)
{
    const RefLines file = ReadRefList(fileName);
    if (!file.ok) {
        MsgBox(message);
        setText(list, QString());
        return;
    }
    list->addItems(RemitGroupItems(file.lines, QStringLiteral("ALL"), QString()));
    selectFirstAndClearText(list);
}
} // namespace

void LoadRemitGroupCombo(QComboBox* list, const QString& scope, const QString& country)
{
    list->clear();
    const RefLines file = ReadRefList(QStringLiteral("RemitGroup.dat"));
    if (!file.ok) {
        MsgBox(QStringLiteral("無外幣匯款分類檔!!"));
        setText(list, QString());
        return;
    }
    list->addItems(RemitGroupItems(file.lines, scope, country));
    list->setCurrentIndex(-1);
    setText(list, QString());
}

void LoadRemitSubGroupCombo(QComboBox* classList, QComboBox* subClassList)
{
    if (subClassList->currentText().isEmpty())
        subClassList->clear();
    const QString classText = classList->currentText();
    if (classText.isEmpty())
        return;
    const RefLines file = ReadRefList(QStringLiteral("RemitSubGroup.dat"));
    const SubGroupItems sub = file.ok ? RemitSubGroupItems(file.lines, RemitClassCode(classText))
                                      : SubGroupItems{false, {}};
    const QString text = subClassList->currentText();
    subClassList->addItems(sub.items);
    subClassList->setCurrentIndex(-1);
    if (!sub.ok) {
        MsgBox(QStringLiteral("無外幣匯款細分類檔!!"));
        setText(subClassList, QString());
        return;
    }
    // Filling the list does not change what its box shows.
    setText(subClassList, text);
}

void LoadCountryCombo(QComboBox* list)
{
    appendTrimmedLines(list, QStringLiteral("Country.dat"), QStringLiteral("無外幣收款國別檔!!"));
}

void LoadCurrencyCombo(QComboBox* list)
{
    appendTrimmedLines(list, QStringLiteral("CurrencyCode.dat"), QStringLiteral("無外幣幣別檔!!"));
}

void FillFxAcctCombo(const RecordCollection& records, const QString& field, QComboBox* list)
{
    list->clear();
    list->addItems(FxAccountValues(records, field));
    selectFirstAndClearText(list);
}

void FillNtdAcctCombo(const RecordCollection& records, const QString& field, QComboBox* list)
{
    list->clear();
    list->addItems(NtdAccountValues(records, field));
    selectFirstAndClearText(list);
}
