#pragma once
// 新版整批借貸媒體資料: the batch debit/credit editor window. The logic lives in
// BatchDcEditor, which outlives the window (a window closed and opened again
// loads afresh while the editor's members, the dirty flag among them, keep
// their values); this class builds the controls and forwards to it.

#include "media/debitcredit/BatchDcEditor.h"
#include "media/common/ui/MediaEditorWindow.h"

#include <memory>

class frmNewOBTDTA : public MediaEditorWindow<BatchDcEditor> {
    Q_OBJECT
public:
    explicit frmNewOBTDTA(std::shared_ptr<BatchDcEditor> editor = std::make_shared<BatchDcEditor>(),
                          QWidget* parent = nullptr);
    explicit frmNewOBTDTA(State& state, QWidget* parent = nullptr) : frmNewOBTDTA(state.editor, parent) {}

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
};
