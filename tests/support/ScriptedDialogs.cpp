#include "support/ScriptedDialogs.h"

#include <gtest/gtest.h>

namespace {
Dialogs* g_current = nullptr;   // mirrors what is installed, to restore it

std::string s(const QString& q) { return q.toStdString(); }
}

ScriptedDialogs::ScriptedDialogs()
{
    previous_ = g_current;
    setDialogs(this);
    g_current = this;
}

ScriptedDialogs::~ScriptedDialogs()
{
    EXPECT_TRUE(allAnswered()) << "scripted answers left unused: " << messages_.size()
                               << " message, " << inputs_.size() << " input, "
                               << opens_.size() << " open, " << saves_.size() << " save, "
                               << prints_.size() << " print";
    setDialogs(previous_);
    g_current = previous_;
}

ScriptedDialogs& ScriptedDialogs::answer(MsgResult r) { messages_.push_back(r); return *this; }
ScriptedDialogs& ScriptedDialogs::answerInput(std::optional<QString> t) { inputs_.push_back(std::move(t)); return *this; }
ScriptedDialogs& ScriptedDialogs::answerOpen(std::optional<QString> p) { opens_.push_back(std::move(p)); return *this; }
ScriptedDialogs& ScriptedDialogs::answerSave(std::optional<QString> p) { saves_.push_back(std::move(p)); return *this; }
ScriptedDialogs& ScriptedDialogs::answerPrint(std::optional<PrinterChoice> c) { prints_.push_back(std::move(c)); return *this; }

bool ScriptedDialogs::allAnswered() const
{
    return messages_.empty() && inputs_.empty() && opens_.empty() && saves_.empty() && prints_.empty();
}

QStringList ScriptedDialogs::messages() const
{
    QStringList out;
    for (const Shown& x : shown)
        if (x.kind == Kind::Message) out << x.text;
    return out;
}

MsgResult ScriptedDialogs::messageBox(const QString& text, MsgButtons buttons, MsgIcon icon,
                                      const QString& title, MsgResult defaultButton)
{
    Shown x;
    x.kind = Kind::Message;
    x.text = text;
    x.title = title;
    x.buttons = buttons;
    x.icon = icon;
    x.defaultButton = defaultButton;
    shown.append(x);
    if (buttons == MsgButtons::OK)
        return MsgResult::OK;
    if (messages_.empty()) {
        ADD_FAILURE() << "unexpected question: " << s(text) << " [" << s(title) << "]";
        return buttons == MsgButtons::YesNo ? MsgResult::No : MsgResult::Cancel;
    }
    const MsgResult r = messages_.front();
    messages_.pop_front();
    return r;
}

std::optional<QString> ScriptedDialogs::inputBox(const QString& prompt, const QString& title,
                                                 const QString& defaultText)
{
    Shown x;
    x.kind = Kind::Input;
    x.text = prompt;
    x.title = title;
    x.defaultText = defaultText;
    shown.append(x);
    if (inputs_.empty()) {
        ADD_FAILURE() << "unexpected input box: " << s(prompt);
        return std::nullopt;
    }
    auto r = inputs_.front();
    inputs_.pop_front();
    return r;
}

std::optional<QString> ScriptedDialogs::fileDialog(Kind kind, const FileDialogRequest& request,
                                                  std::deque<std::optional<QString>>& answers)
{
    Shown x;
    x.kind = kind;
    x.title = request.title;
    x.file = request;
    shown.append(x);
    if (answers.empty()) {
        ADD_FAILURE() << "unexpected " << (kind == Kind::OpenFile ? "open" : "save")
                      << " dialog: " << s(request.filter);
        return std::nullopt;
    }
    auto r = answers.front();
    answers.pop_front();
    return r;
}

std::optional<QString> ScriptedDialogs::openFileName(const FileDialogRequest& request)
{
    return fileDialog(Kind::OpenFile, request, opens_);
}

std::optional<QString> ScriptedDialogs::saveFileName(const FileDialogRequest& request)
{
    return fileDialog(Kind::SaveFile, request, saves_);
}

std::optional<PrinterChoice> ScriptedDialogs::printDialog()
{
    Shown x;
    x.kind = Kind::Print;
    shown.append(x);
    if (prints_.empty()) {
        ADD_FAILURE() << "unexpected print dialog";
        return std::nullopt;
    }
    auto r = prints_.front();
    prints_.pop_front();
    return r;
}

ScopedRecordingPrinter::ScopedRecordingPrinter()
{
    setListingPrinter(this);
}

ScopedRecordingPrinter::~ScopedRecordingPrinter()
{
    setListingPrinter(nullptr);
}

QStringList ScopedRecordingPrinter::texts() const
{
    QStringList out;
    for (const ListingRun& r : runs) out << r.text;
    return out;
}

QList<ListingRun> ScopedRecordingPrinter::page(int number) const
{
    QList<ListingRun> out;
    for (const ListingRun& r : runs)
        if (r.page == number) out << r;
    return out;
}
