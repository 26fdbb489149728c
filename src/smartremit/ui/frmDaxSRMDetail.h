#pragma once
// 智慧型匯款媒體格式編輯-付款明細: the payment details of one remittance of
// the smart remittance editor, which is disabled while this window is open.
// Closing it, by 結束 or the close box alike (both ask about unsaved
// changes), reports the remittance's number of details to the editor and
// enables it again.

#include "payees/ui/GridRecordEditorWindow.h"
#include "smartremit/SRMDetailEditor.h"

#include <QPointer>

class QLabel;

// The editor's side of the hand-over.
class SRMDetailHost {
public:
    virtual ~SRMDetailHost() = default;
    virtual QWidget* detailHostWindow() = 0;
    // Writes the count into the handed-over row's 明細 column.
    virtual void SetDetailCnt(int cnt) = 0;
    // The editor's payee kind (cboEorC).
    virtual QString payeeKind() const = 0;
};

class frmDaxSRMDetail : public GridRecordEditorWindow {
    Q_OBJECT
public:
    explicit frmDaxSRMDetail(QWidget* parent = nullptr);

    SRMDetailEditor& details() const { return static_cast<SRMDetailEditor&>(editor()); }

    QString m_MasterSeq;
    QLineEdit* txtBusinessNo = nullptr;

    // Loads the details of m_MasterSeq for `host`, which waits disabled.
    void FormShow(SRMDetailHost* host);

public slots:
    void cmdClear_Click();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void showTotals();

    SRMDetailHost* host_ = nullptr;
    QPointer<QWidget> hostWindow_;
    QLabel* labTotalCnt_ = nullptr;
    QLabel* labTotalAmt_ = nullptr;
};
