#pragma once
// What the two collection windows (frmBCIDTA, frmTransfer) build alike: their
// row of nine buttons (no 插入) and a totals line of a count and an amount sum
// in black.

#include "media/common/ui/MediaEditorView.h"

#include <functional>

class CollectionEditorView : public MediaEditorView {
protected:
    using MediaEditorView::MediaEditorView;

    // 新增 刪除 修改 取消 列印 開新檔案 開啟舊檔 存檔 離開.
    static QList<MediaEditorLayout::Button> collectionButtons();
    // "<countCaption> lblCount   <sumCaption> lblAmountSum".
    static QList<MediaEditorLayout::Total> countAndSum(const QString& countCaption,
                                                      std::function<QString()> count,
                                                      const QString& sumCaption,
                                                      std::function<QString()> sum);
};
