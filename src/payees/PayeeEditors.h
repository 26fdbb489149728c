#pragma once
// The employee and customer payee editors' logic on the grid record editor
// design: their grid columns (shared with the query windows), how their
// inputs become cells and back, their input checks and their store files.

#include "payees/GridRecordEditor.h"

// "外加" for fee option 0, "內扣" for option 1; and back (-1 for any other
// text, which leaves the options as they are).
QString FeeWord(const QString& option);
int FeeOption(const QString& word);

// The customer's fax text: the area code left-aligned in three characters,
// then the number ("02" and "1234567" give "02 1234567"). Blank for a
// customer notified by e-mail (both boxes empty).
QString ComposeFax(const QString& zone, const QString& number);
// The trimmed fax text split back: its first three characters and the rest.
std::pair<QString, QString> SplitFax(const QString& fax);

// The grids of the editors and the query windows: column 0, the fields in
// the order of the record, the hidden "Key".
QList<GridColumn> EmployeeGridColumns();   // 11 columns, Key in 10
QList<GridColumn> CustomerGridColumns();   // 12 columns, Key in 11

class EmployeeEditor : public GridRecordEditor {
public:
    EmployeeEditor();

    QStringList InputFieldCells() const override;
    void FieldCellsToInputs(const QStringList& cells) override;

    // Leaving the code box: a code CheckIdOrUbn accepts (blank included) is
    // copied into the ID box unchanged.
    void txtEmpNo_LostFocus();

protected:
    InputCheck CheckInput(GridEditMode mode) const override;
    QString ReadStore(RecordCollection& records, StoreStamp* stamp) const override;
    QString WriteStore(const RecordCollection& records, StoreStamp* stamp) const override;
    std::optional<StoreKind> StoreFile() const override;
    QString SaveSuccessText() const override;
    QStringList OptionGroups() const override;
};

class CustomerEditor : public GridRecordEditor {
public:
    CustomerEditor();

    QStringList InputFieldCells() const override;
    void FieldCellsToInputs(const QStringList& cells) override;

    void txtCustNo_LostFocus();
    // The choice between e-mail (0) and fax (1): the other kind is emptied.
    void optNotifyType_Click(int index);

protected:
    InputCheck CheckInput(GridEditMode mode) const override;
    QString ReadStore(RecordCollection& records, StoreStamp* stamp) const override;
    QString WriteStore(const RecordCollection& records, StoreStamp* stamp) const override;
    std::optional<StoreKind> StoreFile() const override;
    QString SaveSuccessText() const override;
    QStringList OptionGroups() const override;
};
