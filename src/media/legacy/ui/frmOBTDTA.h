#pragma once
// 整批借貸媒體資料: the old-layout batch debit/credit editor window. The logic
// lives in OldBatchDcEditor, which outlives the window; this class builds
// the controls and forwards to it.

#include "media/common/ui/MediaEditorView.h"
#include "media/legacy/OldBatchDcEditor.h"

#include <memory>

class QCheckBox;

class frmOBTDTA : public MediaEditorView {
    Q_OBJECT
public:
    // What outlives the window between its closes (the main window keeps one).
    struct State {
        std::shared_ptr<OldBatchDcEditor> editor = std::make_shared<OldBatchDcEditor>();
    };

    explicit frmOBTDTA(QWidget* parent = nullptr);
    explicit frmOBTDTA(State& state, QWidget* parent = nullptr);
    explicit frmOBTDTA(std::shared_ptr<OldBatchDcEditor> state, QWidget* parent = nullptr);
    ~frmOBTDTA() override;

    OldBatchDcEditor& state() const { return *state_; }

    // The one-page consent letter on the default printer. Nothing in the
    // window offers it (yet); it is kept with the listing it belongs to.
    void PrintConsentLetter();

public slots:
    void cmdPrint_Click() override;

private:
    void build();
    MediaEditorLayout windowLayout() const;

    std::shared_ptr<OldBatchDcEditor> state_;
    QCheckBox* chkUniformity_ = nullptr;
};
