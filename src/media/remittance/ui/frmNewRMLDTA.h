#pragma once
// 新版整批匯款: the domestic remittance editor window. The logic lives in
// RemitEditor, which outlives the window (a window closed and opened again
// loads afresh while the editor's members, the dirty flag among them, keep
// their values); this class builds the controls and forwards to it.

#include "media/remittance/RemitEditor.h"
#include "media/common/ui/MediaEditorWindow.h"

#include <memory>

class frmNewRMLDTA : public MediaEditorWindow<RemitEditor> {
    Q_OBJECT
public:
    explicit frmNewRMLDTA(std::shared_ptr<RemitEditor> editor = std::make_shared<RemitEditor>(),
                          QWidget* parent = nullptr);
    explicit frmNewRMLDTA(State& state, QWidget* parent = nullptr) : frmNewRMLDTA(state.editor, parent) {}

public slots:
    void cmdPrint_Click() override;

private:
    void build();
    MediaEditorLayout windowLayout() const;
};
