#pragma once
// Every message box, input box, file dialog and print dialog of the program
// goes through this interface. The program installs the Qt implementation
// (QtDialogs, in the ui library); tests install a scripted one that answers
// in order and records what was shown. No window calls QMessageBox itself.

#include <QMarginsF>
#include <QSizeF>
#include <QString>
#include <QStringList>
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
// Besides the printer it keeps the page and job settings the user left in the
// dialog, so the listing comes out on the paper, the side and from the tray
// chosen there. A choice made in code leaves those to the printer.
struct PrinterChoice {
    enum class Orientation { PrinterDefault, Portrait, Landscape };
    enum class Duplex { PrinterDefault, None, LongSide, ShortSide };

    QString printerName;      // empty: the default printer
    int copies = 1;
    QString outputFile;       // set when the user chose to print to a file
    // The user has already agreed to replace outputFile (the dialog asked).
    bool replaceAgreed = false;
    bool collateCopies = true;
    bool lastPageFirst = false;

    // The paper: its size in points as the sheet stands upright, and its
    // name ("A4"); an empty size leaves the printer's own paper.
    QSizeF paperSize;
    QString paperName;
    Orientation orientation = Orientation::PrinterDefault;
    std::optional<QMarginsF> margins;   // points
    Duplex duplex = Duplex::PrinterDefault;
    // The tray as the print toolkit numbers it (QPrinter::PaperSource).
    std::optional<int> paperSource;
    // The print service's own job options as name, value pairs, e.g.
    // {"InputSlot", "Tray2"}: how a system print service takes the tray and
    // the printer's other options chosen in the dialog.
    QStringList serviceOptions;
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
