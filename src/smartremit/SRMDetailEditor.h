#pragma once
// The payment-detail window's logic on the grid record editor design: the
// details (invoices) of one remittance, taken from g_dicSRMDetail by its
// MasterSeq into a working grid, edited there, and on 存檔 put back: the
// remittance's old entries are untagged (MasterSeq "") and the grid's rows
// appended, so keys stay 0..n-1 and nothing else in the collection moves.

#include "payees/GridRecordEditor.h"

QList<GridColumn> SRMDetailGridColumns();

class SRMDetailEditor : public GridRecordEditor {
public:
    SRMDetailEditor();

    QString m_MasterSeq;              // the remittance whose details these are
    mutable int m_iDetailCnt = 0;     // entries the collection holds for it
    bool payeeIsCustomer = false;     // the editor's payee kind reads 客戶
    qint64 totalCount = 0;            // labTotalCnt
    qint64 totalAmount = 0;           // labTotalAmt

    // After FormShow's loading (LoadGrid): the count and the totals.
    void Loaded();
    bool ApplyEdit(GridEditMode mode) override;
    void ClearInput() override;
    // 清空: all six boxes emptied, totals 0; the grid stays.
    void cmdClear_Click();
    void RecomputeTotals();

    QStringList InputFieldCells() const override;
    void FieldCellsToInputs(const QStringList& cells) override;

protected:
    InputCheck CheckInput(GridEditMode mode) const override;
    QString ReadStore(RecordCollection& records, StoreStamp* stamp) const override;
    QString WriteStore(const RecordCollection& records, StoreStamp* stamp) const override;
    QString MissingFileText() const override;
    QString SaveSuccessText() const override;
};
