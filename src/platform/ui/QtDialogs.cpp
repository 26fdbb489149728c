/*
 * Turns the program's dialog requests into Qt's modal dialogs and the user's answers back into the
 * program's own types. Each call builds its dialog on the stack, runs it to the end and reads the
 * result before returning, so QtDialogs itself keeps no state between calls. An empty optional
 * means the user gave no answer, which callers must tell apart from an empty text. The print
 * dialog prints nothing: it works on a temporary QPrinter whose settings are copied into a
 * PrinterChoice, which QtListingPrinter later applies to a printer of its own.
 */
#include "platform/ui/QtDialogs.h"

#include "platform/ui/QtListingPrinter.h"

#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QInputDialog>
#include <QLabel>
#include <QMessageBox>
#include <QPageLayout>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>

namespace {
QMessageBox::StandardButton toQt(MsgResult result)
{
    switch (result) {
    case MsgResult::OK: return QMessageBox::Ok;
    case MsgResult::Cancel: return QMessageBox::Cancel;
    case MsgResult::Yes: return QMessageBox::Yes;
    case MsgResult::No: return QMessageBox::No;
    case MsgResult::Retry: return QMessageBox::Retry;
    }
    // Reached only by a value outside the cases above; without a default label, compilers can warn
    // when a new enumerator is not handled.
    return QMessageBox::Ok;
}

QMessageBox::StandardButtons toQt(MsgButtons buttons)
{
    switch (buttons) {
    case MsgButtons::OK: return QMessageBox::Ok;
    case MsgButtons::OKCancel: return QMessageBox::Ok | QMessageBox::Cancel;
    case MsgButtons::YesNo: return QMessageBox::Yes | QMessageBox::No;
    case MsgButtons::YesNoCancel: return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
    case MsgButtons::RetryCancel: return QMessageBox::Retry | QMessageBox::Cancel;
    }
    return QMessageBox::Ok;
}

QMessageBox::Icon toQt(MsgIcon icon)
{
    switch (icon) {
    case MsgIcon::None: return QMessageBox::NoIcon;
    case MsgIcon::Information: return QMessageBox::Information;
    case MsgIcon::Warning: return QMessageBox::Warning;
    case MsgIcon::Critical: return QMessageBox::Critical;
    case MsgIcon::Question: return QMessageBox::Question;
    }
    return QMessageBox::NoIcon;
}

// Reverses toQt() for the five buttons it can produce. Any other value, NoButton included, gives
// nullopt, so messageBox() falls back on escapeResult().
std::optional<MsgResult> fromQt(QMessageBox::StandardButton button)
{
    switch (button) {
    case QMessageBox::Ok: return MsgResult::OK;
    case QMessageBox::Cancel: return MsgResult::Cancel;
    case QMessageBox::Yes: return MsgResult::Yes;
    case QMessageBox::No: return MsgResult::No;
    case QMessageBox::Retry: return MsgResult::Retry;
    default: return std::nullopt;
    }
}

// The answer of a box closed without a button: what Escape gives.
MsgResult escapeResult(MsgButtons buttons)
{
    switch (buttons) {
    case MsgButtons::OK: return MsgResult::OK;
    case MsgButtons::YesNo: return MsgResult::No;
    // The remaining sets, OKCancel, YesNoCancel and RetryCancel, all hold a Cancel button.
    default: return MsgResult::Cancel;
    }
}

QString titleOrDefault(const QString& title)
{
    return title.isEmpty() ? defaultDialogTitle() : title;
}

// Messages are plain text whose lines end in CR LF (or a lone CR); a label
// breaks lines at LF only.
QString displayText(QString text)
{
    // The pairs must go first: were lone CRs replaced before them, "a\r\nb" would become "a\n\nb"
    // and show a blank line.
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return text;
}
} // namespace

QWidget* QtDialogs::parentWindow()
{
    // An open modal dialog comes first, so that a box raised from within it is its child and stays
    // above it. With no active window either, the result is null and the dialog opens without a
    // parent.
    if (QWidget* modal = QApplication::activeModalWidget())
        return modal;
    return QApplication::activeWindow();
}

MsgResult QtDialogs::messageBox(const QString& text, MsgButtons buttons, MsgIcon icon,
                                const QString& title, MsgResult defaultButton)
{
    // The text is left empty here and set only once the format is plain.
    QMessageBox box(toQt(icon), titleOrDefault(title), QString(), toQt(buttons), parentWindow());
    // A message may hold '<' (file names, amounts): never read it as markup.
    box.setTextFormat(Qt::PlainText);
    box.setText(displayText(text));
    // box.button() returns null when the default is not among the buttons shown, such as Retry in
    // a YesNo box; Qt then picks the default itself.
    if (auto* button = qobject_cast<QPushButton*>(box.button(toQt(defaultButton))))
        box.setDefaultButton(button);
    box.exec();
    // The answer comes from the recorded button, not from exec(); escapeResult() answers only when
    // there is none or fromQt() does not know it.
    if (QAbstractButton* clicked = box.clickedButton()) {
        if (auto result = fromQt(box.standardButton(clicked)))
            return *result;
    }
    return escapeResult(buttons);
}

std::optional<QString> QtDialogs::inputBox(const QString& prompt, const QString& title,
                                           const QString& defaultText)
{
    QInputDialog box(parentWindow());
    box.setInputMode(QInputDialog::TextInput);
    box.setWindowTitle(titleOrDefault(title));
    box.setLabelText(displayText(prompt));
    // QInputDialog offers no text format of its own, so its labels are reached as children, after
    // setLabelText() has made sure there is one. Left on automatic detection, a prompt holding '<'
    // could be read as markup.
    for (QLabel* label : box.findChildren<QLabel*>())
        label->setTextFormat(Qt::PlainText);
    box.setTextValue(defaultText);
    if (box.exec() != QDialog::Accepted)
        return std::nullopt;
    // OK on an empty box is an answer (""), not a cancel.
    const QString value = box.textValue();
    return value.isNull() ? QString(QLatin1String("")) : value;
}

QStringList QtDialogs::nameFilters(const QString& filter)
{
    QStringList result;
    if (filter.isEmpty())
        return result;
    // Empty parts are kept, since dropping one would shift every later text and pattern:
    // "A||B|*.b" must give "A (*)" and "B (*.b)".
    const QStringList parts = filter.split(QLatin1Char('|'));
    for (qsizetype i = 0; i < parts.size(); i += 2) {
        // A last text with no pattern after it gets an empty one, which ends up as "*" below.
        const QString pattern = i + 1 < parts.size() ? parts.at(i + 1) : QString();
        QStringList globs;
        for (const QString& glob : pattern.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
            const QString g = glob.trimmed();
            if (!g.isEmpty())
                globs << (g == QLatin1String("*.*") ? QStringLiteral("*") : g);
        }
        if (globs.isEmpty())
            globs << QStringLiteral("*");
        // Qt reads the last parenthesised group as the globs, so a text that
        // holds parentheses itself ("媒體檔(obtdta.txt)") stays intact.
        result << QStringLiteral("%1 (%2)").arg(parts.at(i), globs.join(QLatin1Char(' ')));
    }
    return result;
}

std::optional<QString> QtDialogs::fileDialog(const FileDialogRequest& request, bool save)
{
    QFileDialog dialog(parentWindow(), request.title);
    dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    // The filter texts were written to be shown alone.
    dialog.setOption(QFileDialog::HideNameFilterDetails, true);
    // The callers ask their own question before they replace a file.
    if (save)
        dialog.setOption(QFileDialog::DontConfirmOverwrite, true);

    const QStringList filters = nameFilters(request.filter);
    if (!filters.isEmpty()) {
        dialog.setNameFilters(filters);
        // filterIndex counts from 1: with three filters, 2 selects filters.at(1), while 0 or 4
        // falls back to the first.
        const qsizetype index = request.filterIndex >= 1 && request.filterIndex <= filters.size()
                                    ? request.filterIndex - 1
                                    : 0;
        dialog.selectNameFilter(filters.at(index));
    }
    // Set before the file name, because selectFile() resolves a relative name against the dialog's
    // current directory.
    if (!request.initialDir.isEmpty())
        dialog.setDirectory(request.initialDir);
    if (!request.fileName.isEmpty())
        dialog.selectFile(request.fileName);

    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    const QStringList chosen = dialog.selectedFiles();
    // Checked even after acceptance, as first() must not be called on an empty list.
    if (chosen.isEmpty() || chosen.first().isEmpty())
        return std::nullopt;
    return chosen.first();
}

std::optional<QString> QtDialogs::openFileName(const FileDialogRequest& request)
{
    return fileDialog(request, false);
}

std::optional<QString> QtDialogs::saveFileName(const FileDialogRequest& request)
{
    return fileDialog(request, true);
}

PrinterChoice QtDialogs::printerChoice(const QPrinter& printer)
{
    PrinterChoice choice;
    choice.outputFile = printer.outputFileName();
    // A file name means the output goes to a file, so the printer name is left unset;
    // QtListingPrinter::beginDocument() also looks at outputFile first.
    if (choice.outputFile.isEmpty())
        choice.printerName = printer.printerName();
    choice.copies = qMax(1, printer.copyCount());
    choice.collateCopies = printer.collateCopies();
    choice.lastPageFirst = printer.pageOrder() == QPrinter::LastPageFirst;

    const QPageLayout layout = printer.pageLayout();
    // Without a valid layout, paper, orientation and margins keep the values PrinterChoice starts
    // with.
    if (layout.isValid()) {
        // Paper size and margins are both taken in points, the unit
        // QtListingPrinter::applyChoice() hands back to Qt.
        choice.paperSize = layout.pageSize().size(QPageSize::Point);
        choice.paperName = layout.pageSize().name();
        choice.orientation = layout.orientation() == QPageLayout::Landscape
                                 ? PrinterChoice::Orientation::Landscape
                                 : PrinterChoice::Orientation::Portrait;
        choice.margins = layout.margins(QPageLayout::Point);
    }
    switch (printer.duplex()) {
    case QPrinter::DuplexNone: choice.duplex = PrinterChoice::Duplex::None; break;
    case QPrinter::DuplexLongSide: choice.duplex = PrinterChoice::Duplex::LongSide; break;
    case QPrinter::DuplexShortSide: choice.duplex = PrinterChoice::Duplex::ShortSide; break;
    // Becomes PrinterDefault, for which applyChoice() leaves the printer's duplex setting
    // untouched.
    case QPrinter::DuplexAuto: choice.duplex = PrinterChoice::Duplex::PrinterDefault; break;
    }
    // Stored as a plain number; applyChoice() casts it back to QPrinter::PaperSource.
    choice.paperSource = int(printer.paperSource());
    choice.serviceOptions = QtListingPrinter::serviceOptions(printer);
    return choice;
}

std::optional<PrinterChoice> QtDialogs::printDialog()
{
    // Declared before the dialog, which keeps a pointer to it, so that it is destroyed after the
    // dialog.
    QPrinter printer;
    QPrintDialog dialog(&printer, parentWindow());
    // A listing prints whole: no page range, selection or current page.
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, false);
    dialog.setOption(QAbstractPrintDialog::PrintSelection, false);
    dialog.setOption(QAbstractPrintDialog::PrintCurrentPage, false);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    // Read only after acceptance, when the dialog has written the user's settings to the printer.
    // The replaceAgreed flag set below spares the user a second question in beginDocument().
    PrinterChoice choice = printerChoice(printer);
#if defined(Q_OS_UNIX) && !defined(Q_OS_MACOS)
    // Qt's own print dialog does not close on a file that exists until the
    // user has agreed to replace it; elsewhere the printer asks.
    choice.replaceAgreed = !choice.outputFile.isEmpty() && QFileInfo::exists(choice.outputFile);
#endif
    return choice;
}
