#pragma once
// 儲存檔案, 開啟舊檔 and 列印 of the batch debit/credit editor, on its logic
// (BatchDcEditor) without widgets: the window's three slots call these.

class BatchDcEditor;

// The save (weight, dialog, question, file); true when the file was written.
bool ObtdtaSaveFile(BatchDcEditor& editor);
// The open (save question, dialog, read); true when read to its end.
bool ObtdtaOpenFile(BatchDcEditor& editor);
// The listing; true when printed.
bool ObtdtaPrint(BatchDcEditor& editor);
