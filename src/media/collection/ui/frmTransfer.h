#pragma once
// 整批轉帳資料: the batch transfer editor window. The logic lives in
// TransferEditor, which outlives the window (a window closed and opened
// again loads afresh while the editor's members keep their values); this
// class builds the controls and forwards to it.

#include "media/collection/TransferEditor.h"
#include "media/collection/ui/CollectionEditorView.h"

#include <memory>

class frmTransfer : public CollectionEditorView {
    Q_OBJECT
public:
    struct State {
        std::shared_ptr<TransferEditor> editor = std::make_shared<TransferEditor>();
    };

    explicit frmTransfer(QWidget* parent = nullptr);
    explicit frmTransfer(State& state, QWidget* parent = nullptr);
    explicit frmTransfer(std::shared_ptr<TransferEditor> state, QWidget* parent = nullptr);
    ~frmTransfer() override;

    TransferEditor& state() const { return *state_; }

public slots:
    // 列印: 重新整理, then the listing.
    void cmdPrint_Click() override;

protected:
    // The per-type figures besides the totals line.
    void showTotals() override;

private:
    void build();
    MediaEditorLayout windowLayout() const;

    std::shared_ptr<TransferEditor> state_;
};
