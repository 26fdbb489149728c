#pragma once
// 整批匯款: the old-layout domestic remittance editor window. The logic lives
// in OldRemitEditor, which outlives the window; this class builds the
// controls and forwards to it.

#include "media/common/ui/MediaEditorView.h"
#include "media/legacy/OldRemitEditor.h"

#include <memory>

class frmRMLDTA : public MediaEditorView {
    Q_OBJECT
public:
    struct State {
        std::shared_ptr<OldRemitEditor> editor = std::make_shared<OldRemitEditor>();
    };

    explicit frmRMLDTA(QWidget* parent = nullptr);
    explicit frmRMLDTA(State& state, QWidget* parent = nullptr);
    explicit frmRMLDTA(std::shared_ptr<OldRemitEditor> state, QWidget* parent = nullptr);
    ~frmRMLDTA() override;

    OldRemitEditor& state() const { return *state_; }

public slots:
    void cmdPrint_Click() override;

private:
    void build();
    MediaEditorLayout windowLayout() const;

    std::shared_ptr<OldRemitEditor> state_;
};
