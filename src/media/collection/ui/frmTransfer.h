#pragma once
// 整批轉帳資料: the batch transfer editor window. The logic lives in
// TransferEditor, which outlives the window (a window closed and opened
// again loads afresh while the editor's members keep their values); this
// class builds the controls and forwards to it.

#include "media/collection/TransferEditor.h"
#include "media/collection/ui/CollectionEditorView.h"
#include "media/common/ui/MediaEditorWindow.h"

#include <memory>

class frmTransfer : public MediaEditorWindow<TransferEditor, CollectionEditorView> {
    Q_OBJECT
public:
    explicit frmTransfer(std::shared_ptr<TransferEditor> editor = std::make_shared<TransferEditor>(),
                         QWidget* parent = nullptr);
    explicit frmTransfer(State& state, QWidget* parent = nullptr) : frmTransfer(state.editor, parent) {}

public slots:
    // 列印: 重新整理, then the listing.
    void cmdPrint_Click() override;

protected:
    // The per-type figures besides the totals line.
    void showTotals() override;

private:
    void build();
    MediaEditorLayout windowLayout() const;
};
