#pragma once
// 新版整批借貸媒體資料: the batch debit/credit editor window. The logic lives in
// BatchDcEditor, which outlives the window (a window closed and opened again
// loads afresh while the editor's members, the dirty flag among them, keep
// their values); this class builds the controls and forwards to it.

#include "media/common/ui/MediaEditorView.h"
#include "media/debitcredit/BatchDcEditor.h"

#include <memory>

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

    // The list, the note and the totals of a batch debit/credit editor
    // window; the buttons are the standard ten. Windows on an editor derived
    // from BatchDcEditor start from it.
    static MediaEditorLayout batchDcLayout(const BatchDcEditor* editor);

public slots:
    // 列印: the listing. Save and open are the view's (the model's shared
    // sequences); a completed save reports itself by clearing m_IsDirty
    // (BatchDcEditor::SavedAs), and the close question keeps the window open
    // otherwise.
    void cmdPrint_Click() override;

private:
    void build();

    std::shared_ptr<BatchDcEditor> state_;
};
