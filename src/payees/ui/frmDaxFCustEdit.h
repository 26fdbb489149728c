#pragma once
// 外匯匯款客戶資料編輯: the foreign-currency payee editor over FCust.dat, on
// the grid record editor design. Names and bank lines are typed in rows of
// 35-character boxes with a counter each; the bank lines follow the bank
// format (A: one line, the SWIFT code; D: five lines of name and address).
// In detail mode only what 更新 validated goes back to the query window.

#include "payees/FCustPayees.h"
#include "payees/ui/GridRecordEditorWindow.h"

class QGridLayout;

class frmDaxFCustEdit : public GridRecordEditorWindow {
    Q_OBJECT
public:
    explicit frmDaxFCustEdit(QWidget* parent = nullptr);

    FCustEditor& fcust() const { return static_cast<FCustEditor&>(editor()); }

    // Lays the bank lines out for format "A" or "D".
    void ChgBankName(const QString& sBankType);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void inputsShown() override;
    bool detailCloseHandsBack() const override { return false; }

private:
    QLineEdit* lineWithCounter(const QString& name, const QString& counter, QGridLayout* g,
                               int row);
};
