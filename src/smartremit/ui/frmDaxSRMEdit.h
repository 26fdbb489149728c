#pragma once
// 智慧型匯款媒體格式編輯: the smart remittance editor window on the grid record
// editor design. Payer accounts come from the company settings, payees are
// filled in from the payee lists, each row's payment details are edited in
// frmDaxSRMDetail (Alt+A), and the grid is saved as, opened from and printed
// like a smart remittance file.

#include "common/ui/MainWindowLink.h"
#include "payees/ui/GridRecordEditorWindow.h"
#include "smartremit/SRMEditor.h"
#include "smartremit/ui/frmDaxSRMDetail.h"

#include <QPointer>

class QComboBox;
class QLabel;

class frmDaxSRMEdit : public GridRecordEditorWindow, public SRMDetailHost,
                      public MainWindowClient {
    Q_OBJECT
public:
    explicit frmDaxSRMEdit(QWidget* parent = nullptr);
    ~frmDaxSRMEdit() override;

    SRMEditor& remittances() const { return static_cast<SRMEditor&>(editor()); }
    // The payment-detail window while it is open.
    frmDaxSRMDetail* detailWindow() const { return detail_; }

    // SRMDetailHost
    QWidget* detailHostWindow() override { return this; }
    void SetDetailCnt(int cnt) override;
    QString payeeKind() const override;

public slots:
    void cmdAddDetail_Click();
    void cmdClear_Click();
    void cmdOpenFile_Click();
    void cmdPrint_Click();
    void labGuideLine_Click();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void inputsShown() override;
    void closeEvent(QCloseEvent* event) override;

private:
    void load();
    void cboEorC_LostFocus();
    void payeeLostFocus(const QString& box, const QString& custField, const QString& empField);
    void optNotifyType_Click(int index);
    void showTotals();

    QComboBox* cboRecBank_ = nullptr;
    QLabel* labTotalCnt_ = nullptr;
    QLabel* labTotalAmt_ = nullptr;
    QPointer<frmDaxSRMDetail> detail_;
};
