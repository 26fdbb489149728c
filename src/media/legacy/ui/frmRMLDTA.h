#pragma once
// 整批匯款: the old-layout domestic remittance editor window. The logic lives
// in OldRemitEditor, which outlives the window; this class builds the
// controls and forwards to it.

#include "media/legacy/OldRemitEditor.h"
#include "media/common/ui/MediaEditorWindow.h"

#include <memory>

class frmRMLDTA : public MediaEditorWindow<OldRemitEditor> {
    Q_OBJECT
public:
    explicit frmRMLDTA(std::shared_ptr<OldRemitEditor> editor = std::make_shared<OldRemitEditor>(),
                       QWidget* parent = nullptr);
    explicit frmRMLDTA(State& state, QWidget* parent = nullptr) : frmRMLDTA(state.editor, parent) {}

public slots:
    void cmdPrint_Click() override;

private:
    void build();
    MediaEditorLayout windowLayout() const;
};
