#pragma once
// The Dialogs the program shows its user: Qt message boxes, the input box,
// the file dialogs and the print dialog.

#include "platform/Dialogs.h"

#include <QStringList>

class QPrinter;
class QWidget;

class QtDialogs : public Dialogs {
public:
    MsgResult messageBox(const QString& text, MsgButtons buttons, MsgIcon icon,
                         const QString& title, MsgResult defaultButton) override;
    std::optional<QString> inputBox(const QString& prompt, const QString& title,
                                    const QString& defaultText) override;
    std::optional<QString> openFileName(const FileDialogRequest& request) override;
    std::optional<QString> saveFileName(const FileDialogRequest& request) override;
    std::optional<PrinterChoice> printDialog() override;

    // "text|pattern|text|pattern" as Qt name filters "text (glob glob)": the
    // globs of a pattern are separated by ';', and "*.*" becomes "*" (a name
    // without a dot is a file too).
    static QStringList nameFilters(const QString& filter);

    // Everything the print dialog left on its printer that decides how a
    // listing comes out: printer or file, copies, paper, orientation,
    // margins, sides, tray and the print service's own options.
    static PrinterChoice printerChoice(const QPrinter& printer);

private:
    static QWidget* parentWindow();
    static std::optional<QString> fileDialog(const FileDialogRequest& request, bool save);
};
