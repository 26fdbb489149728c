#pragma once
// 整批借貸媒體資料: the old-layout batch debit/credit editor window. The logic
// lives in OldBatchDcEditor, which outlives the window; this class builds
// the controls and forwards to it.

#include "media/legacy/OldBatchDcEditor.h"
#include "media/common/ui/MediaEditorWindow.h"

#include <memory>

class QCheckBox;

class frmOBTDTA : public MediaEditorWindow<OldBatchDcEditor> {
    Q_OBJECT
public:
    explicit frmOBTDTA(std::shared_ptr<OldBatchDcEditor> editor = std::make_shared<OldBatchDcEditor>(),
                       QWidget* parent = nullptr);
    explicit frmOBTDTA(State& state, QWidget* parent = nullptr) : frmOBTDTA(state.editor, parent) {}

    // The one-page consent letter on the default printer. Nothing in the
    // window offers it (yet); it is kept with the listing it belongs to.
    void PrintConsentLetter();

public slots:
    void cmdPrint_Click() override;

private:
    void build();
    MediaEditorLayout windowLayout() const;
    QCheckBox* chkUniformity_ = nullptr;
};
