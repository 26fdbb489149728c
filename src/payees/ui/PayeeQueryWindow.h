#pragma once
// The two payee query windows (員工基本資料查詢, 客戶基本資料查詢): criteria in
// a frame, the matching payees in a grid laid out as the editor's, and the
// buttons 維護 (the editor in detail mode on the marked row), 刪除, 存檔 and
// 結束. The window reads its payee file when it loads and writes it back only
// on 存檔. The logic is PayeeQuery; this class builds the controls.

#include "common/ui/MainWindowLink.h"
#include "payees/PayeeQuery.h"
#include "payees/ui/DetailEditMode.h"

#include <QWidget>

class QLineEdit;
class QPushButton;
class RecordGridView;
class GridRecordEditorWindow;

class PayeeQueryWindow : public QWidget, public DetailEditHost, public MainWindowClient {
    Q_OBJECT
public:
    ~PayeeQueryWindow() override;

    PayeeQuery& query() { return query_; }
    RecordGridView* grid() const { return grid_; }

    // DetailEditHost: the editor closed; its inputs go into the row 維護
    // opened, and this window takes input again.
    QWidget* detailHostWindow() override { return this; }
    void DetailEditClosed(const QStringList& fieldCells) override;
    // The editor closed without handing back: this window takes input again
    // with its changes as they were before 維護.
    void DetailEditDiscarded() override;

public slots:
    void cmdQuery_Click();
    void cmdDel_Click();
    void cmdUpdate_Click();
    void cmdSave_Click();
    void cmdExit_Click();
    void grid_Click(int row);

protected:
    // One criteria box: its name, its label, its length limit.
    struct Criterion {
        QString box;
        QString caption;
        int maxLength;
    };
    // The criteria boxes, two to a row, in the order of the kind's
    // criteriaFields; `hint` stands under them.
    PayeeQueryWindow(PayeeQueryKind kind, const QString& name, const QString& caption,
                     const QString& gridName, const QList<Criterion>& criteria,
                     const QString& hint, bool& detailFlag, QWidget* parent);
    // `codeBox`, `nameBox`: the names of the code and name criteria boxes;
    // `codeCaption`, `nameCaption` their labels.
    PayeeQueryWindow(PayeeQueryKind kind, const QString& name, const QString& caption,
                     const QString& gridName, const QString& codeBox, const QString& codeCaption,
                     const QString& nameBox, const QString& nameCaption, bool& detailFlag,
                     QWidget* parent);

    // The payee editor's single instance (made when needed), or nullptr.
    virtual GridRecordEditorWindow* detailEditor() = 0;

    void closeEvent(QCloseEvent* event) override;

private:
    QLineEdit* criteriaBox(const QString& name, int maxLength);
    void setFrameEnabled(bool enabled);

    PayeeQuery query_;
    bool& detailFlag_;
    RecordGridView* grid_ = nullptr;
    QList<QLineEdit*> criteria_;
    int detailRow_ = -1;
    bool dirtyBeforeDetail_ = false;
};
