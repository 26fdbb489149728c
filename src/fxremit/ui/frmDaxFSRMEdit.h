#pragma once
// 智慧型整批外匯匯款媒體格式編輯: the window around FSRMEditor. It lays out
// the remittance inputs (named by FSRMInput), keeps them in step with the
// editor's `in`, shows a grid row or the payee fields of a stored payee
// (GetRecData) in them through one showRemittance, offers the classes of
// the country left and the sub-classes of the class chosen, corrects the
// identity kind against the class, lays the bank boxes out for the bank
// format (ChgBankName), and runs the row, file and print commands.

#include "common/ui/MainWindowLink.h"
#include "fxremit/FSRMEditor.h"

#include <QList>
#include <QWidget>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class RecordGridView;

class frmDaxFSRMEdit : public QWidget, public MainWindowClient {
    Q_OBJECT
public:
    explicit frmDaxFSRMEdit(QWidget* parent = nullptr);
    ~frmDaxFSRMEdit() override;

    FSRMEditor& editor() { return editor_; }

    QLineEdit* txtTxDate = nullptr;
    QComboBox* cboTxType = nullptr;
    QComboBox* cboPayAccount = nullptr;
    QComboBox* cboRecName = nullptr;
    QList<QLineEdit*> txtCustName;
    QComboBox* cboRecAccount = nullptr;
    QComboBox* cboRecNo = nullptr;
    QComboBox* cboBankType = nullptr;
    QList<QLineEdit*> txtBankName;
    QLineEdit* txtMidBank = nullptr;
    QComboBox* cboCurrency = nullptr;
    QLineEdit* txtTxAmt = nullptr;
    QComboBox* cboCountryType = nullptr;
    QComboBox* cboIDType = nullptr;
    QComboBox* cboPostType = nullptr;
    QComboBox* cboSendType = nullptr;
    QLineEdit* txtEMail = nullptr;
    QList<QLineEdit*> txtMemo;
    QComboBox* cboRemitGroup = nullptr;
    QComboBox* cboRemitSubGroup = nullptr;
    QLabel* labTotalCnt = nullptr;
    QLineEdit* txtTotalAmt = nullptr;
    QLabel* labBankNameMemo = nullptr;
    QLabel* lbBankAddr = nullptr;
    RecordGridView* grdFSRMData = nullptr;

    // The payee lookup: fills the payee fields from the first stored payee
    // whose `sCustCol` matches the box's text. `sEmpCol` is not used.
    bool GetRecData(QComboBox* oBox, const QString& sCustCol, const QString& sEmpCol);
    // Lays the bank boxes out for format "A" or "D" (anything else: as is).
    void ChgBankName(const QString& format);
    void ClearInput();

public slots:
    void cmdAdd_Click();
    void cmdUpdate_Click();
    void cmdDel_Click();
    void cmdClear_Click();
    void cmdOpenFile_Click();
    void cmdSave_Click();
    void cmdPrint_Click();
    void cmdExit_Click();
    void grdFSRMData_Click(int row);

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildInputs();
    QLayout* buildPayeeArea();
    QLayout* buildBankArea();
    QLayout* buildRemitArea();
    QLayout* buildButtons(bool top);
    void wireEvents();
    void setTabOrder();
    void Form_Load();

    QComboBox* combo(const QString& name, bool editable);
    QLineEdit* box(const QString& name, int maxLength);
    QList<QLineEdit*> lines(const QString& name, int count, QList<QLabel*>& counters);
    QLabel* label(const QString& text, bool red = false);
    QPushButton* button(const QString& name, const QString& text);

    void pullInputs();
    void showTotals();
    void focusPending();
    template <class F>
    auto run(F&& operation)
    {
        pullInputs();
        editor_.pendingFocus.clear();
        auto result = operation();
        showTotals();
        focusPending();
        return result;
    }

    // Shows a remittance in the inputs: the fields `r` holds, by the grid's
    // column keys; the others stay as they are.
    void showRemittance(const Record& r);
    // Grid row `row` as showRemittance takes it.
    Record rowRemittance(int row) const;
    void showBankName(const QString& bankType, const QString& name);
    void cboPayAccount_LostFocus();
    void cboCountryType_LostFocus();
    void cboRemitGroup_Click();
    void cboIDType_Click();
    void selectSendType(const QString& code);
    QString askNewDate();

    FSRMEditor editor_;
    QList<QLabel*> labCustNameCnt, labBankNameCnt, labMemoCnt, labBankNameNo, labBankNameTip;
    QList<QComboBox*> lookups_;
    QList<QWidget*> inputs_;          // every box and list `in` mirrors
    QList<QPushButton*> buttons_;     // the commands, in their tab order
    bool m_bAutoFilled = false;
    bool exitApproved_ = false;
};
