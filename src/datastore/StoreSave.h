#pragma once
// A window's save of the whole store file it holds (the payee editors and
// query windows, 公司基本資料設定, the fee window), and what it asks when the
// file went away under it:
// - the file is missing (deleted, or never there): the store's message
//   ("無員工資料檔!!" and the like), then "資料檔已不存在，是否以本視窗的資料
//   建立新檔？";
// - the file is empty though the window read something else there (another
//   window or program emptied it, or it was made anew): "資料檔已被清空（可能
//   是其他視窗或程式存檔所致），是否以本視窗的資料覆寫？" instead of the stale
//   refusal.
// Both questions are Yes/No with No the default. Yes writes the window's
// rows only if the file is still missing or empty when the write holds its
// lock, else refuses as stale; No writes nothing. Any other refusal or
// failure of the write is shown as it is.

#include "datastore/modDataSetProc.h"

#include <functional>

// One of the store's writers with the window's records, given the stamp.
using StoreWrite = std::function<QString(StoreStamp* stamp)>;

// Saves through `write` with the window's `stamp` (updated on success).
// Shows every message but the window's success text; true when written.
bool SaveStoreFile(StoreKind kind, StoreStamp& stamp, const StoreWrite& write);

QString StoreMissingQuestion();
QString StoreEmptiedQuestion();
