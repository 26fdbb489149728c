/*
 * Gives the fuzz targets a scratch program folder, file helpers, scripted dialogs and a line
 * checker. The folder and the dialogs are made on first use and then shared by all inputs of the
 * process, so files and queued answers stay until a target replaces or clears them. A target
 * writes its input below the folder, runs the code under test, then passes the bytes it wrote to
 * lineFault(). Setup errors and broken rules both end in abort(), which stops the run on the
 * current input.
 */
#include "FuzzSupport.h"

#include "platform/Big5Text.h"
#include "platform/ProgramFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <cstdio>
#include <cstdlib>

namespace Fuzz {

// The program folder is set only by the first call here or through file(), so a target must make
// one before running code that looks files up there.
QString folder()
{
    // Never destroyed: the folder outlives every input; the system's
    // temporary-file cleaning removes it after the run.
    static QTemporaryDir* dir = [] {
        auto* d = new QTemporaryDir(QDir::tempPath() + QStringLiteral("/mediatool-fuzz-XXXXXX"));
        if (!d->isValid()) {
            std::fputs("fuzz: cannot make a temporary folder\n", stderr);
            std::abort();
        }
        setProgramFolder(d->path());
        return d;
    }();
    return dir->path();
}

QString file(const QString& relative)
{
    return QDir(folder()).filePath(relative);
}

void writeInput(const QString& path, const uint8_t* data, size_t size)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    // A short write counts as a failure too. Null data with size 0 passes and leaves an empty
    // file.
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)
        || f.write(reinterpret_cast<const char*>(data), qint64(size)) != qint64(size)) {
        std::fprintf(stderr, "fuzz: cannot write %s\n", qPrintable(path));
        std::abort();
    }
}

void writeBig5(const QString& path, const QString& text)
{
    const QByteArray bytes = Big5::encode(text);
    writeInput(path, reinterpret_cast<const uint8_t*>(bytes.constData()), size_t(bytes.size()));
}

QByteArray readBytes(const QString& path)
{
    QFile f(path);
    // A file that cannot be opened reads as empty; exists() tells a missing file from an empty
    // one.
    if (!f.open(QIODevice::ReadOnly)) return {};
    return f.readAll();
}

bool exists(const QString& path) { return QFileInfo::exists(path); }
void remove(const QString& path) { QFile::remove(path); }

void fail(const char* target, const QString& why)
{
    std::fprintf(stderr, "\n%s: %s\n", target, why.toUtf8().constData());
    std::fflush(stderr);
    std::abort();
}

QString lineFault(const QByteArray& bytes, const LineRule& rule)
{
    int number = 1;
    qsizetype start = 0;
    const qsizetype n = bytes.size();
    while (start < n) {
        qsizetype end = start;
        while (end < n && bytes[end] != '\r' && bytes[end] != '\n') ++end;
        // The bound is tested first, so neither index runs past the end: for "AB\r", end is 2 and
        // n is 3, and 2 + 1 >= 3 reports the fault.
        if (end + 1 >= n || bytes[end] != '\r' || bytes[end + 1] != '\n')
            return QStringLiteral("line %1 does not end with CR LF (a lone CR or LF, or no line end)")
                .arg(number);
        const QByteArray line = bytes.mid(start, end - start);
        for (qsizetype i = 0; i < line.size(); ++i) {
            // Where char is signed, a Big5 lead byte such as 0xA4 would be negative and pass for a
            // control character without the cast.
            const uchar b = uchar(line[i]);
            if (b < 0x20 || b == 0x7F)
                return QStringLiteral("line %1 holds the control character 0x%2 at byte %3")
                    .arg(number).arg(int(b), 2, 16, QLatin1Char('0')).arg(i + 1);
        }
        bool ok = true;
        const QString text = Big5::decode(line, &ok);
        if (!ok)
            return QStringLiteral("line %1 holds bytes that are not Big5").arg(number);
        if (rule.width > 0) {
            // Two Chinese characters and three ASCII letters count as 5 characters but 7 bytes.
            const qsizetype size = rule.countsCharacters ? text.size() : line.size();
            if (size != rule.width)
                return QStringLiteral("line %1 is %2 %3 long, not %4")
                    .arg(number).arg(size)
                    .arg(rule.countsCharacters ? QStringLiteral("characters") : QStringLiteral("bytes"))
                    .arg(rule.width);
        }
        start = end + 2;
        ++number;
    }
    return QString();
}

void QuietDialogs::reset()
{
    inputs.clear();
    opens.clear();
    saves.clear();
    shown.clear();
}

MsgResult QuietDialogs::messageBox(const QString& text, MsgButtons buttons, MsgIcon, const QString&,
                                   MsgResult)
{
    shown << text;
    static const bool verbose = qEnvironmentVariableIsSet("MEDIATOOL_FUZZ_VERBOSE");
    if (verbose)
        std::fprintf(stderr, "box: %s\n", text.toUtf8().constData());
    switch (buttons) {
    case MsgButtons::YesNo:
    case MsgButtons::YesNoCancel: return MsgResult::Yes;
    // Answering Retry could keep a caller that loops on the box from ever ending.
    case MsgButtons::RetryCancel: return MsgResult::Cancel;
    default: return MsgResult::OK;
    }
}

namespace {
// A queued nullopt cancels just as an empty queue does, so a target can script a cancel ahead of a
// later answer.
std::optional<QString> next(std::deque<std::optional<QString>>& queue)
{
    if (queue.empty()) return std::nullopt;
    std::optional<QString> a = queue.front();
    queue.pop_front();
    return a;
}
} // namespace

std::optional<QString> QuietDialogs::inputBox(const QString&, const QString&, const QString&)
{
    return next(inputs);
}
std::optional<QString> QuietDialogs::openFileName(const FileDialogRequest&) { return next(opens); }
std::optional<QString> QuietDialogs::saveFileName(const FileDialogRequest&) { return next(saves); }
std::optional<PrinterChoice> QuietDialogs::printDialog() { return std::nullopt; }

QuietDialogs& dialogs()
{
    static QuietDialogs* d = [] {
        auto* q = new QuietDialogs;
        setDialogs(q);
        return q;
    }();
    return *d;
}

unsigned takeNumber(const uint8_t* data, size_t size, size_t at)
{
    return at < size ? data[at] : 0;
}

} // namespace Fuzz
