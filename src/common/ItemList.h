#pragma once
#include <QStringList>

// Reads one of the item list files of the program folder ("DataType.txt",
// "RemitType.txt", "FIS4TxItem.txt"): the whole text split at every ";",
// each part an item as it stands (nothing trimmed; an empty part is an item).
// A missing file shows the warning "<name>檔案不存在，請洽資訊處人員!" and gives
// no items; an empty or unreadable file gives no items without a warning.
// *badLines, when given, gets the 1-based numbers of the file's lines that
// hold bytes that are not Big5.
QStringList LoadItemList(const QString& fileName, QList<int>* badLines = nullptr);
