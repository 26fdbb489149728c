#pragma once
// What every fuzz target shares: a program folder of its own, dialogs that
// answer the way a patient user would, and the check of a file a save wrote.
// A target calls fail() when a reader or a writer breaks a rule, so that the
// fuzzer (and the replay test) stops on the input that broke it.

#include "platform/Dialogs.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <optional>

namespace Fuzz {

// A temporary folder made on first use and set as the program folder; it
// lives until the process ends.
QString folder();
// folder() joined with a relative path.
QString file(const QString& relative);

// Writes the fuzz input to `path` (creating its folder), replacing it.
void writeInput(const QString& path, const uint8_t* data, size_t size);
QByteArray readBytes(const QString& path);
// Writes `text` to `path` in Big5 (creating its folder), replacing it.
void writeBig5(const QString& path, const QString& text);
bool exists(const QString& path);
void remove(const QString& path);

// Prints the target's name and the reason, then aborts.
[[noreturn]] void fail(const char* target, const QString& why);

// How a written file is checked.
struct LineRule {
    int width = 0;                  // 0: any length
    bool countsCharacters = false;  // width counts characters, not bytes
};
// Empty when every line of `bytes` ends with CR LF, holds no other CR or LF,
// no control character (below 0x20, or 0x7F), only valid Big5, and has the
// rule's width; else what is wrong and where.
QString lineFault(const QByteArray& bytes, const LineRule& rule = {});

// Answers every box: OK to a message, Yes to a question; the input box, open
// and save dialogs take queued answers (none left: cancel). Installed for
// the life of the process by dialogs().
class QuietDialogs : public Dialogs {
public:
    std::deque<std::optional<QString>> inputs;
    std::deque<std::optional<QString>> opens;
    std::deque<std::optional<QString>> saves;
    QStringList shown;              // every message box text since the last reset()
    void reset();

    MsgResult messageBox(const QString& text, MsgButtons buttons, MsgIcon icon,
                         const QString& title, MsgResult defaultButton) override;
    std::optional<QString> inputBox(const QString& prompt, const QString& title,
                                    const QString& defaultText) override;
    std::optional<QString> openFileName(const FileDialogRequest& request) override;
    std::optional<QString> saveFileName(const FileDialogRequest& request) override;
    std::optional<PrinterChoice> printDialog() override;
};
QuietDialogs& dialogs();

// The input's byte at `at` (0 past its end), for targets that take a
// position or a choice from the input.
unsigned takeNumber(const uint8_t* data, size_t size, size_t at);

} // namespace Fuzz
