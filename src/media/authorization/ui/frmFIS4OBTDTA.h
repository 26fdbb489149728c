#pragma once
// 整批借貸授權扣款媒體資料: the authorized-debit editor window. The logic lives
// in AuthDebitEditor, which outlives the window (a window closed and opened
// again loads afresh while the editor's members, the dirty flag among them,
// keep their values); this class builds the controls and forwards to it.

#include "media/authorization/AuthDebitEditor.h"
#include "media/common/ui/MediaEditorView.h"

#include <memory>

class frmFIS4OBTDTA : public MediaEditorView {
    Q_OBJECT
public:
    // What outlives the window between its closes (the main window keeps
    // one and makes every new window on it).
    struct State {
        std::shared_ptr<AuthDebitEditor> editor = std::make_shared<AuthDebitEditor>();
    };

    explicit frmFIS4OBTDTA(QWidget* parent = nullptr);
    explicit frmFIS4OBTDTA(State& state, QWidget* parent = nullptr);
    explicit frmFIS4OBTDTA(std::shared_ptr<AuthDebitEditor> state, QWidget* parent = nullptr);
    ~frmFIS4OBTDTA() override;

    AuthDebitEditor& state() const { return *state_; }

public slots:
    // 列印: the listing. Save and open are the view's (the model's shared
    // sequences).
    void cmdPrint_Click() override;

private:
    void build();

    std::shared_ptr<AuthDebitEditor> state_;
};
