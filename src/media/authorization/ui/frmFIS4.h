#pragma once
// 整批借貸授權媒體資料: the debit/credit authorization editor window. The logic
// lives in AuthEditor, which outlives the window (a window closed and opened
// again loads afresh while the editor's members, the dirty flag among them,
// keep their values); this class builds the controls and forwards to it.

#include "media/authorization/AuthEditor.h"
#include "media/common/ui/MediaEditorWindow.h"

#include <memory>

class frmFIS4 : public MediaEditorWindow<AuthEditor> {
    Q_OBJECT
public:
    explicit frmFIS4(std::shared_ptr<AuthEditor> editor = std::make_shared<AuthEditor>(),
                     QWidget* parent = nullptr);
    explicit frmFIS4(State& state, QWidget* parent = nullptr) : frmFIS4(state.editor, parent) {}

public slots:
    // 列印: the listing.
    void cmdPrint_Click() override;

private:
    void build();
    MediaEditorLayout windowLayout() const;
};
