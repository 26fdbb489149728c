#pragma once
// 客戶基本資料編輯: the customer payee editor over Customer.dat, on the grid
// record editor design, with the choice of notification by e-mail or fax.

#include "payees/PayeeEditors.h"
#include "payees/ui/GridRecordEditorWindow.h"

class frmDaxCustomer : public GridRecordEditorWindow {
    Q_OBJECT
public:
    explicit frmDaxCustomer(QWidget* parent = nullptr);

    CustomerEditor& customers() const { return static_cast<CustomerEditor&>(editor()); }

    void txtCustNo_LostFocus();
    void optNotifyType_Click(int index);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void inputsShown() override;
};
