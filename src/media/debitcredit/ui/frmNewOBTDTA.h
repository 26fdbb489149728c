#pragma once
// 新版整批借貸媒體資料: the batch debit/credit editor window. The logic lives in
// BatchDcEditor, which outlives the window (a window closed and opened again
// loads afresh while the editor's members, the dirty flag among them, keep
// their values); this class builds the controls and forwards to it.

#include "media/common/ui/MediaEditorView.h"
#include "media/debitcredit/BatchDcEditor.h"

#include <memory>

class QLabel;
class QLineEdit;
class QComboBox;

class frmNewOBTDTA : public MediaEditorView {
    Q_OBJECT
public:
    // What outlives the window between its closes (the main window keeps
    // one and makes every new window on it). The window shares the editor,
    // so the editor also lives as long as any window on it.
    struct State {
        std::shared_ptr<BatchDcEditor> editor = std::make_shared<BatchDcEditor>();
    };

    // A window on an editor of its own.
    explicit frmNewOBTDTA(QWidget* parent = nullptr);
    explicit frmNewOBTDTA(State& state, QWidget* parent = nullptr);
    explicit frmNewOBTDTA(std::shared_ptr<BatchDcEditor> state, QWidget* parent = nullptr);
    ~frmNewOBTDTA() override;

    BatchDcEditor& state() const { return *state_; }

public slots:
    // The file and listing commands. A completed save reports itself by
    // clearing m_IsDirty (BatchDcEditor::SavedAs); the close question keeps
    // the window open otherwise.
    virtual void cmdSaveFile_Click();
    virtual void cmdOpenFile_Click();
    virtual void cmdPrint_Click();
    void cmdExit_Click();

protected:
    void showTotals() override;
    void saveBeforeClose() override;

private:
    void build();

    std::shared_ptr<BatchDcEditor> state_;
    QLineEdit* txtDate_ = nullptr;
    QLabel* lblCountD_ = nullptr;
    QLabel* lblAmountSumD_ = nullptr;
    QLabel* lblCountC_ = nullptr;
    QLabel* lblAmountSumC_ = nullptr;
};
