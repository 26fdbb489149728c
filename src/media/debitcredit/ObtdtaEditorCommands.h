#pragma once
// 列印 of the batch debit/credit editor, on its logic (BatchDcEditor) without
// widgets; the save and open are the record editor's own (SaveMediaFile,
// OpenMediaFile).

class BatchDcEditor;

// The listing; true when printed.
bool ObtdtaPrint(BatchDcEditor& editor);
