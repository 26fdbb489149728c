#pragma once
// The window side of a grid record editor (GridRecordEditor): builds the
// grid, the record buttons (新增 修改 刪除) and the 存檔/結束 row around the
// input area a concrete window lays out, keeps the inputs and the editor's
// `in` in step, and handles the public FormShow, the closing question and
// the editor side of detail mode (DetailEditMode.h).
//
// A concrete window builds its inputs with lineEdit()/optionGroup(), hands
// the input area to setInputArea(), and may name a bank-code box and its
// bank list with bindBankPair().

#include "payees/GridRecordEditor.h"
#include "payees/ui/DetailEditMode.h"

#include <QList>
#include <QPointer>
#include <QWidget>
#include <memory>

class QComboBox;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class RecordGridView;

class GridRecordEditorWindow : public QWidget {
    Q_OBJECT
public:
    ~GridRecordEditorWindow() override;

    GridRecordEditor& editor() const { return *editor_; }
    RecordGridView* grid() const { return grid_; }
    QPushButton* button(const QString& name) const;

    // Shows the window at the top left of the main window's client area and
    // reloads the grid from the store, marking the record whose Key is m_Key.
    // When the window holds unsaved changes it asks the save question first:
    // Yes saves (a save that does not complete keeps the window as it is and
    // reloads nothing), No drops them. False when nothing was reloaded.
    bool FormShow();

    // Detail mode, opened by a query window on one of its rows: asks about
    // unsaved changes as FormShow does (false, nothing changed, when the
    // save does not complete), shortens the window to its inputs with
    // 結束 captioned "更新", loads the grid marking the record `key`, and
    // fills the inputs from `fieldCells`. Closing hands the inputs back.
    bool BeginDetailEdit(DetailEditHost* host, const QStringList& fieldCells, const QString& key);
    bool inDetailMode() const { return host_ != nullptr; }

public slots:
    void cmdAdd_Click();
    void cmdUpdate_Click();
    void cmdDel_Click();
    void cmdSave_Click();
    void cmdExit_Click();
    void grid_Click(int row);

protected:
    GridRecordEditorWindow(std::unique_ptr<GridRecordEditor> editor, const QString& name,
                           const QString& caption, const QString& gridName, QWidget* parent);

    // A text box bound to the editor's input of the same name.
    QLineEdit* lineEdit(const QString& name, int maxLength);
    // A drop-down list bound to the editor's input `name` by its text: the
    // chosen item's text (empty when none); an editable list also takes
    // typed text. Setting the input chooses the item with that exact text.
    QComboBox* comboBox(const QString& name, const QStringList& items, bool editable);
    // Option buttons bound to the editor's input `name` (the checked index).
    QList<QRadioButton*> optionGroup(const QString& name, const QStringList& captions);
    QLabel* label(const QString& text, bool red = false);
    // A field's caption, right-aligned, with a red "*" when it is required.
    QLayout* caption(const QString& text, bool required);
    // A frame of its own holding option buttons side by side.
    QWidget* optionFrame(const QList<QRadioButton*>& buttons);
    // The area above the record buttons (inputs and fee options).
    void setInputArea(QLayout* inputs);
    void setTabOrder(const QList<QWidget*>& order);
    // The bank-code box and its list: digits only, text selected on entry,
    // the list following the typed code, the chosen bank's code copied back
    // when the list loses the focus.
    void bindBankPair(QLineEdit* code, QComboBox* list);

    // Controls -> editor.in, and back (texts only where they differ, so a
    // box's change handling runs only for a real change).
    void pullInputs();
    void pushInputs();
    // After pushInputs: a window whose controls depend on the inputs (enabled
    // boxes) follows them here.
    virtual void inputsShown() {}
    // Detail mode: whether closing other than by 更新 (the close box, the
    // main window closing) hands the inputs back as they stand. An editor
    // that answers false discards them then, so only inputs its 更新
    // validated ever reach the query window's row.
    virtual bool detailCloseHandsBack() const { return true; }
    // Runs an operation of the editor between pull and push, then focuses
    // the control a failed check named.
    template <class F>
    auto run(F&& operation)
    {
        pullInputs();
        editor_->pendingFocus.clear();
        auto result = operation();
        pushInputs();
        focusPending();
        return result;
    }
    void focusPending();
    void ClearInput();

    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void build(const QString& caption, const QString& gridName);
    bool askSaveBeforeReload();
    bool reload();
    void setDetailLayout();
    void cboPayBank_LostFocus();
    void closeWindow();

    std::unique_ptr<GridRecordEditor> editor_;
    RecordGridView* grid_ = nullptr;
    QWidget* frame_ = nullptr;
    QHBoxLayout* editRow_ = nullptr;
    QWidget* bottomRow_ = nullptr;
    QList<QLineEdit*> boxes_;
    QList<QComboBox*> combos_;
    bool detailValidated_ = false;
    QList<std::pair<QString, QList<QRadioButton*>>> options_;
    QLineEdit* bankCode_ = nullptr;
    QComboBox* bankList_ = nullptr;
    DetailEditHost* host_ = nullptr;
    QPointer<QWidget> hostWindow_;
};
