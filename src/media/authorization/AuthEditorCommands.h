#pragma once
// 列印 of the authorization editor, on its logic (AuthEditor) without
// widgets; the save and open are the record editor's own (SaveMediaFile,
// OpenMediaFile).

class AuthEditor;

// The listing of the editor's table and file-wide boxes; true when printed.
bool AuthPrint(AuthEditor& editor);
