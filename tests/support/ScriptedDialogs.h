#pragma once
// Dialogs for tests: answers prompts from a script, in order, and records
// every text shown. A message box with only an OK button needs no answer (it
// is recorded and answered OK); any other prompt without a scripted answer of
// its kind fails the test and is answered as if cancelled. Answers left over
// when the object goes fail the test too. Installs itself while it lives.

#include "platform/Dialogs.h"
#include "platform/ListingPrinter.h"

#include <QList>
#include <QStringList>
#include <deque>
#include <optional>
#include <variant>

class ScriptedDialogs : public Dialogs {
public:
    enum class Kind { Message, Input, OpenFile, SaveFile, Print };

    struct Shown {
        Kind kind = Kind::Message;
        QString text;             // message text or input prompt
        QString title;
        MsgButtons buttons = MsgButtons::OK;
        MsgIcon icon = MsgIcon::None;
        MsgResult defaultButton = MsgResult::OK;
        QString defaultText;      // input box
        FileDialogRequest file;   // file dialogs
    };

    ScriptedDialogs();
    ~ScriptedDialogs() override;

    // Script the next answers (each kind keeps its own queue, in order).
    ScriptedDialogs& answer(MsgResult result);                    // next question box
    ScriptedDialogs& answerInput(std::optional<QString> text);    // nullopt: Cancel
    ScriptedDialogs& answerOpen(std::optional<QString> path);     // nullopt: Cancel
    ScriptedDialogs& answerSave(std::optional<QString> path);
    ScriptedDialogs& answerPrint(std::optional<PrinterChoice> choice = PrinterChoice{});

    // Texts of every message box shown, in order.
    QStringList messages() const;
    // Everything shown, in order.
    QList<Shown> shown;
    // Forget what was shown (answers still pending stay).
    void clearShown() { shown.clear(); }
    // True when every scripted answer was used.
    bool allAnswered() const;

    MsgResult messageBox(const QString& text, MsgButtons buttons, MsgIcon icon,
                         const QString& title, MsgResult defaultButton) override;
    std::optional<QString> inputBox(const QString& prompt, const QString& title,
                                    const QString& defaultText) override;
    std::optional<QString> openFileName(const FileDialogRequest& request) override;
    std::optional<QString> saveFileName(const FileDialogRequest& request) override;
    std::optional<PrinterChoice> printDialog() override;

private:
    std::optional<QString> fileDialog(Kind kind, const FileDialogRequest& request,
                                      std::deque<std::optional<QString>>& answers);

    std::deque<MsgResult> messages_;
    std::deque<std::optional<QString>> inputs_;
    std::deque<std::optional<QString>> opens_;
    std::deque<std::optional<QString>> saves_;
    std::deque<std::optional<PrinterChoice>> prints_;
    Dialogs* previous_ = nullptr;
    bool installedPrevious_ = false;
};

// A RecordingPrinter installed for the life of the object.
class ScopedRecordingPrinter : public RecordingPrinter {
public:
    ScopedRecordingPrinter();
    ~ScopedRecordingPrinter() override;
    // Texts of the last document's runs, in order.
    QStringList texts() const;
    // Runs of one page of the last document.
    QList<ListingRun> page(int number) const;
};
