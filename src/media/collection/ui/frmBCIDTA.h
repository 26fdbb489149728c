#pragma once
// 支票託收入庫媒體資料: the check-collection editor window. The logic lives in
// BcidtaEditor, which outlives the window (a window closed and opened again
// loads afresh while the editor's members keep their values); this class
// builds the controls and forwards to it.

#include "media/collection/BcidtaEditor.h"
#include "media/collection/ui/CollectionEditorView.h"
#include "media/common/ui/MediaEditorWindow.h"

#include <memory>

class frmBCIDTA : public MediaEditorWindow<BcidtaEditor, CollectionEditorView> {
    Q_OBJECT
public:
    explicit frmBCIDTA(std::shared_ptr<BcidtaEditor> editor = std::make_shared<BcidtaEditor>(),
                       QWidget* parent = nullptr);
    explicit frmBCIDTA(State& state, QWidget* parent = nullptr) : frmBCIDTA(state.editor, parent) {}

public slots:
    // 列印: 重新整理, then the listing.
    void cmdPrint_Click() override;

private:
    void build();
    MediaEditorLayout windowLayout() const;
};
