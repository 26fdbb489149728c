#pragma once
// 整批借貸授權扣款媒體資料: the authorized-debit editor window. The logic lives
// in AuthDebitEditor, which outlives the window (a window closed and opened
// again loads afresh while the editor's members, the dirty flag among them,
// keep their values); this class builds the controls and forwards to it.

#include "media/authorization/AuthDebitEditor.h"
#include "media/common/ui/MediaEditorWindow.h"

#include <memory>

class frmFIS4OBTDTA : public MediaEditorWindow<AuthDebitEditor> {
    Q_OBJECT
public:
    explicit frmFIS4OBTDTA(std::shared_ptr<AuthDebitEditor> editor = std::make_shared<AuthDebitEditor>(),
                           QWidget* parent = nullptr);
    explicit frmFIS4OBTDTA(State& state, QWidget* parent = nullptr) : frmFIS4OBTDTA(state.editor, parent) {}

public slots:
    // 列印: the listing. Save and open are the view's (the model's shared
    // sequences).
    void cmdPrint_Click() override;

private:
    void build();
};
