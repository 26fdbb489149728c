#pragma once
// What the two collection windows (frmBCIDTA, frmTransfer) build alike: their
// edit boxes and lists bound to the editor's fields, their captions, their
// row of nine buttons (no 插入) and a totals line of a count and an amount
// sum in black.

#include "media/common/ui/MediaEditorView.h"

#include <functional>

class CollectionEditorView : public MediaEditorView {
protected:
    using MediaEditorView::MediaEditorView;

    // A box bound to `field` taking at most `maxLength` characters; with
    // `digits`, digits only.
    QLineEdit* lineEdit(int field, int maxLength, bool digits);
    QComboBox* combo(int field);
    QLabel* label(const char* text);

    // 新增 刪除 修改 取消 列印 開新檔案 開啟舊檔 存檔 離開.
    static QList<MediaEditorLayout::Button> collectionButtons();
    // "<countCaption> lblCount   <sumCaption> lblAmountSum".
    static QList<MediaEditorLayout::Total> countAndSum(const QString& countCaption,
                                                      std::function<QString()> count,
                                                      const QString& sumCaption,
                                                      std::function<QString()> sum);
};
