/*
 * Supplies the parts of a window layout that the collection editors share, as plain lists that a
 * derived view puts into its MediaEditorLayout. Nothing is drawn or calculated here.
 */
#include "media/collection/ui/CollectionEditorView.h"

QList<MediaEditorLayout::Button> CollectionEditorView::collectionButtons()
{
    return {
        {QStringLiteral("cmdAdd"), QStringLiteral("新增")},
        {QStringLiteral("cmdDelete"), QStringLiteral("刪除")},
        {QStringLiteral("cmdUpdate"), QStringLiteral("修改")},
        {QStringLiteral("cmdCancel"), QStringLiteral("取消")},
        {QStringLiteral("cmdPrint"), QStringLiteral("列印")},
        {QStringLiteral("cmdNewFile"), QStringLiteral("開新檔案")},
        {QStringLiteral("cmdOpenFile"), QStringLiteral("開啟舊檔")},
        {QStringLiteral("cmdSaveFile"), QStringLiteral("存檔")},
        {QStringLiteral("cmdExit"), QStringLiteral("離開")},
    };
}

// The list keeps the two functions, not their results, so whatever they capture must live as long
// as the layout that receives the list. The control names are fixed, and only the captions and the
// functions differ from one window to another.
QList<MediaEditorLayout::Total> CollectionEditorView::countAndSum(const QString& countCaption,
                                                                 std::function<QString()> count,
                                                                 const QString& sumCaption,
                                                                 std::function<QString()> sum)
{
    using Total = MediaEditorLayout::Total;
    const QColor ink(0, 0, 0);
    return {
        Total::caption(countCaption, ink),
        Total::count(QStringLiteral("lblCount"), ink, std::move(count)),
        Total::gap(),
        Total::caption(sumCaption, ink),
        Total::amount(QStringLiteral("lblAmountSum"), ink, std::move(sum)),
    };
}
