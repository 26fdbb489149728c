#pragma once
// Every message box, input box, file dialog and print dialog of the program
// goes through this interface. The program installs the Qt implementation
// (QtDialogs, in the ui library); tests install a scripted one that answers
// in order and records what was shown. No window calls QMessageBox itself.

#include <QString>
#include <optional>

enum class MsgButtons { OK, OKCancel, YesNo, YesNoCancel, RetryCancel };
enum class MsgIcon { None, Information, Warning, Critical, Question };
enum class MsgResult { OK, Cancel, Yes, No, Retry };

struct FileDialogRequest {
    QString title;
    // Filters as pairs "text|pattern|text|pattern", e.g.
    // "整批借貸媒體檔(obtdta.txt)|obtdta.txt|所有檔案|*.*"; a pattern may list
    // several globs separated by ';'.
    QString filter;
    int filterIndex = 1;      // 1-based, as the pairs are counted
    QString initialDir;
    QString fileName;         // proposed name (may include a folder)
};

// What the print dialog chose; handed to ListingPrinter::beginDocument.
struct PrinterChoice {
    QString printerName;      // empty: the default printer
    int copies = 1;
    QString outputFile;       // set when the user chose to print to a file
};

class Dialogs {
public:
    virtual ~Dialogs() = default;

    // defaultButton: which button Enter presses (must be one of `buttons`);
    // an empty title shows the program's default title.
    virtual MsgResult messageBox(const QString& text, MsgButtons buttons, MsgIcon icon,
                                 const QString& title, MsgResult defaultButton) = 0;

    // std::nullopt when cancelled; an empty string when OK was pressed on an
    // empty box.
    virtual std::optional<QString> inputBox(const QString& prompt, const QString& title,
                                            const QString& defaultText) = 0;

    // The chosen path, or std::nullopt when cancelled. The save dialog never
    // asks about overwriting: the callers ask their own questions.
    virtual std::optional<QString> openFileName(const FileDialogRequest& request) = 0;
    virtual std::optional<QString> saveFileName(const FileDialogRequest& request) = 0;

    virtual std::optional<PrinterChoice> printDialog() = 0;
};

// The installed implementation. Not owned; the installer keeps it alive.
Dialogs& dialogs();
void setDialogs(Dialogs* implementation);

// Shorthands with the defaults the windows use most.
MsgResult MsgBox(const QString& text, MsgButtons buttons = MsgButtons::OK,
                 MsgIcon icon = MsgIcon::None, const QString& title = QString(),
                 std::optional<MsgResult> defaultButton = std::nullopt);
std::optional<QString> InputBox(const QString& prompt, const QString& title = QString(),
                                const QString& defaultText = QString());

// The title the Qt message box shows when a caller gives none.
QString defaultDialogTitle();
void setDefaultDialogTitle(const QString& title);
