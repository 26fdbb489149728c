#pragma once
// 新版整批匯款: the domestic remittance editor window. The logic lives in
// RemitEditor, which outlives the window (a window closed and opened again
// loads afresh while the editor's members, the dirty flag among them, keep
// their values); this class builds the controls and forwards to it.

#include "media/common/ui/MediaEditorView.h"
#include "media/remittance/RemitEditor.h"

#include <memory>

class frmNewRMLDTA : public MediaEditorView {
    Q_OBJECT
public:
    struct State {
        std::shared_ptr<RemitEditor> editor = std::make_shared<RemitEditor>();
    };

    explicit frmNewRMLDTA(QWidget* parent = nullptr);
    explicit frmNewRMLDTA(State& state, QWidget* parent = nullptr);
    explicit frmNewRMLDTA(std::shared_ptr<RemitEditor> state, QWidget* parent = nullptr);
    ~frmNewRMLDTA() override;

    RemitEditor& state() const { return *state_; }

public slots:
    void cmdPrint_Click() override;

private:
    void build();
    MediaEditorLayout windowLayout() const;

    std::shared_ptr<RemitEditor> state_;
};
