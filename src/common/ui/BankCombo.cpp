#include "common/ui/BankCombo.h"

#include "common/BankList.h"

#include <QComboBox>
#include <QLineEdit>

namespace {
QStringList itemsOf(const QComboBox* list)
{
    QStringList items;
    items.reserve(list->count());
    for (int i = 0; i < list->count(); ++i)
        items.append(list->itemText(i));
    return items;
}

// Selecting an item shows its text, also when it was already the selected
// item and the edit text had been changed since.
void selectItem(QComboBox* list, int i)
{
    list->setCurrentIndex(i);
    if (list->isEditable() && list->currentText() != list->itemText(i))
        list->setEditText(list->itemText(i));
}

void selectFirstAndClearText(QComboBox* list)
{
    list->setCurrentIndex(list->count() > 0 ? 0 : -1);
    if (list->isEditable())
        list->setEditText(QString());
}
} // namespace

QString LoadOwnBranchCombo(QComboBox* list)
{
    const BankLines file = ReadBankCodeFile();
    if (!file.ok)
        return file.error;
    list->addItems(OwnBranchItems(file.lines));
    if (list->count() > 0)
        list->setCurrentIndex(0);
    return {};
}

QString LoadBankCodeCombo(QComboBox* list)
{
    const BankLines file = ReadBankCodeFile();
    if (!file.ok)
        return file.error;
    list->addItems(BankCodeFirstItems(file.lines));
    selectFirstAndClearText(list);
    return {};
}

QString LoadBankNameCombo(QComboBox* list)
{
    const BankLines file = ReadBankCodeFile();
    if (!file.ok)
        return file.error;
    list->addItems(BankNameFirstItems(file.lines));
    selectFirstAndClearText(list);
    return {};
}

void SelectComboByPrefix(QComboBox* list, const QString& value, int n)
{
    const int i = FindItemByPrefix(itemsOf(list), value, n);
    if (i >= 0)
        selectItem(list, i);
}

void SelectComboByCode(QComboBox* list, const QString& value, int n)
{
    const int i = FindItemByCode(itemsOf(list), value, n);
    if (i >= 0)
        selectItem(list, i);
}
