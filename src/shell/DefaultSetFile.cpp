#include "shell/DefaultSetFile.h"

#include "common/BankList.h"
#include "common/TextProcs.h"
#include "platform/Big5Text.h"
#include "platform/ProgramFolder.h"

#include <QFile>
#include <QFileInfo>

#include <array>
#include <optional>

namespace {
const QString kBankName = QStringLiteral("BankCode.dat");
const QString kSetName = QStringLiteral("DefaultSet.dat");

std::function<void(BasicSettingsStage)>& hook()
{
    static std::function<void(BasicSettingsStage)> h;
    return h;
}

void reach(BasicSettingsStage stage)
{
    if (hook())
        hook()(stage);
}

QString writeError(const QString& fileName, const QString& description)
{
    return fileName + QStringLiteral("檔案寫入錯誤(") + description + QStringLiteral(")!!");
}

QString readError(const QString& fileName)
{
    return fileName + QStringLiteral("檔案讀取錯誤，未存檔！");
}

QString controlCharMessage(const QString& fileName, qsizetype line, QChar c)
{
    return fileName + QStringLiteral("第%1行含有%2，未存檔！").arg(line + 1).arg(Big5::controlCharName(c));
}

// Appends the line's bytes (without a line end), or gives the message naming
// the first character Big5 has no code for or the first control character:
// a line break would add a line of its own, and cut the value short when
// read back. `index` is the line's place in the file, from 0.
bool encodeLine(const QString& fileName, qsizetype index, const QString& line, QByteArray* bytes,
                QString* message)
{
    if (const qsizetype at = Big5::controlCharAt(line); at >= 0) {
        *message = controlCharMessage(fileName, index, line[at]);
        return false;
    }
    QString bad;
    if (!Big5::canEncode(line, &bad)) {
        *message = fileName + QStringLiteral("第%1行含有無法以Big5儲存的字元「%2」，未存檔！")
                                  .arg(index + 1)
                                  .arg(Big5::shownChar(bad));
        return false;
    }
    bytes->append(Big5::encode(line));
    return true;
}

// Every line encoded with CR LF (kept[i], when not empty, as line i).
bool encodeLines(const QString& fileName, const QStringList& lines, QByteArray* bytes,
                 QString* message, const QList<QByteArray>& kept = {})
{
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (const QByteArray raw = kept.value(i); !raw.isEmpty()) {
            // A trail byte is never below 0x40, so a control byte is one
            // wherever it stands.
            for (const char b : raw)
                if (uchar(b) < 0x20 || uchar(b) == 0x7F) {
                    *message = controlCharMessage(fileName, i, QChar(char16_t(uchar(b))));
                    return false;
                }
            bytes->append(raw);
        } else if (!encodeLine(fileName, i, lines[i], bytes, message)) {
            return false;
        }
        bytes->append("\r\n", 2);
    }
    return true;
}

// The key a settings line gives the reader, or an empty text.
QString settingKey(const QString& raw)
{
    const QString line = TrimText(raw);
    const qsizetype eq = line.indexOf(QLatin1Char('='));
    return eq < 0 ? QString() : TrimText(line.left(eq));
}

// The settings file with the window's four lines put in: each replaces the
// line its key is read from, in place, or follows the file's last line.
// Every other byte stays as it was.
bool mergeSettings(const QByteArray& old, const DefaultSetValues& values, QByteArray* out,
                   QString* message)
{
    const std::array<QString, 4> keys{QStringLiteral("原存行帳號"), QStringLiteral("匯款銀行"),
                                      QStringLiteral("匯款人"), QStringLiteral("轉出銀行")};
    const QStringList lines = DefaultSetLines(values);

    struct Line {
        qsizetype begin, end, next;   // its text, and where the next line starts
    };
    QList<Line> found;
    std::array<qsizetype, 4> at{-1, -1, -1, -1};   // the line each key is read from
    for (qsizetype pos = 0; pos < old.size();) {
        const Big5::LineEnd e = Big5::findLineEnd(old, pos);
        const qsizetype next = e.at + e.length;
        const QString key = settingKey(Big5::decode(old.mid(pos, e.at - pos)));
        for (size_t k = 0; k < keys.size(); ++k)
            if (key == keys[k]) at[k] = found.size();
        found.append({pos, e.at, next});
        pos = next;
    }

    out->reserve(old.size() + 256);
    for (qsizetype i = 0; i < found.size(); ++i) {
        const Line& l = found[i];
        const auto k = std::find(at.begin(), at.end(), i);
        if (k == at.end()) {
            out->append(old.constData() + l.begin, l.next - l.begin);
            continue;
        }
        if (!encodeLine(kSetName, i, lines[k - at.begin()], out, message))
            return false;
        if (l.next > l.end) out->append(old.constData() + l.end, l.next - l.end);
        else out->append("\r\n", 2);
    }
    qsizetype index = found.size();
    for (size_t k = 0; k < keys.size(); ++k) {
        if (at[k] >= 0)
            continue;
        // A last line without its line end gets one before a line follows it.
        if (!out->isEmpty() && !out->endsWith('\n') && !out->endsWith('\r'))
            out->append("\r\n", 2);
        if (!encodeLine(kSetName, index++, lines[k], out, message))
            return false;
        out->append("\r\n", 2);
    }
    return true;
}

// What a file holds as the save starts: nothing when it is absent.
struct Current {
    std::optional<QByteArray> bytes;
    bool unreadable = false;
};

Current readCurrent(const QString& path)
{
    Current c;
    QByteArray bytes;
    QString error;
    if (Big5::readBytes(path, &bytes, &error))
        c.bytes = std::move(bytes);
    else
        c.unreadable = QFileInfo::exists(path);
    return c;
}

// True when the file holds what the window read: the same bytes, or nothing
// when it read nothing.
bool unchanged(const Current& now, const StoreStamp& read)
{
    if (!now.bytes)
        return !read.isSet();
    return read.isSet() && StoreStampOfBytes(*now.bytes) == read;
}

// Both files written and synced, ready to be renamed.
QString prepareFile(Big5::AtomicFile& file, const QByteArray& bytes)
{
    QString error = file.open();
    if (error.isEmpty()) error = file.write(bytes);
    if (error.isEmpty()) error = file.prepare();
    return error;
}
} // namespace

QString DefaultSetFilePath()
{
    return programPath(QStringLiteral("DefaultSet.dat"));
}

QHash<QString, QString> ParseDefaultSetLines(const QStringList& lines)
{
    QHash<QString, QString> settings;
    for (const QString& raw : lines) {
        const QString line = TrimText(raw);
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        if (eq < 0)
            continue;
        const QString key = TrimText(line.left(eq));
        if (key.isEmpty())
            continue;
        settings.insert(key, TrimText(line.mid(eq + 1)));
    }
    return settings;
}

QHash<QString, QString> ReadDefaultSetFile(QList<int>* badLines, StoreStamp* stamp)
{
    QByteArray bytes;
    const Big5::RawReadResult r = Big5::readRawLines(DefaultSetFilePath(), &bytes);
    if (stamp) *stamp = r.ok ? StoreStampOfBytes(bytes) : StoreStamp{};
    if (badLines) badLines->clear();
    if (!r.ok)
        return {};
    QStringList lines;
    lines.reserve(r.lines.size());
    for (qsizetype i = 0; i < r.lines.size(); ++i) {
        bool good = true;
        lines.append(Big5::decode(r.lines[i], &good));
        if (!good && badLines) badLines->append(int(i + 1));
    }
    return ParseDefaultSetLines(lines);
}

QStringList DefaultSetLines(const DefaultSetValues& values)
{
    return {QStringLiteral("原存行帳號=") + values.depositAcct,
            QStringLiteral("匯款銀行=") + values.remitBank,
            QStringLiteral("匯款人=") + values.remitter,
            QStringLiteral("轉出銀行=") + values.transferBank};
}

void SetBasicSettingsHook(std::function<void(BasicSettingsStage)> h)
{
    hook() = std::move(h);
}

QString SaveBasicSettings(const DefaultSetValues& values, const QStringList& bankLines,
                          const QList<QByteArray>& keptBankBytes, BasicSettingsStamps* stamps,
                          int lockWaitMs)
{
    QByteArray bankBytes;
    QString message;
    if (!encodeLines(kBankName, bankLines, &bankBytes, &message, keptBankBytes))
        return message;

    // Always BankCode.dat first: two saves that each held one lock and
    // waited for the other would both wait out their time.
    const QString bankPath = BankCodeFilePath();
    const QString setPath = DefaultSetFilePath();
    SharedFileLock bankLock(bankPath);
    SharedFileLock setLock(setPath);
    if (const auto got = bankLock.lock(lockWaitMs); got != SharedFileLock::Outcome::Held)
        return bankLock.refusal(got);
    if (const auto got = setLock.lock(lockWaitMs); got != SharedFileLock::Outcome::Held)
        return setLock.refusal(got);

    const Current bankNow = readCurrent(bankPath);
    const Current setNow = readCurrent(setPath);
    if (bankNow.unreadable)
        return readError(kBankName);
    if (setNow.unreadable)
        return readError(kSetName);
    if (stamps && (!unchanged(bankNow, stamps->bankCode) || !unchanged(setNow, stamps->defaultSet)))
        return StaleStoreText();
    QByteArray setBytes;
    if (!mergeSettings(setNow.bytes.value_or(QByteArray()), values, &setBytes, &message))
        return message;
    reach(BasicSettingsStage::Checked);

    // Both files wait, whole and on the disk, before either is replaced.
    Big5::AtomicFile bankFile(bankPath);
    Big5::AtomicFile setFile(setPath);
    if (const QString error = prepareFile(bankFile, bankBytes); !error.isEmpty())
        return writeError(kBankName, error);
    if (const QString error = prepareFile(setFile, setBytes); !error.isEmpty())
        return writeError(kSetName, error);
    if (const QString error = bankFile.commit(); !error.isEmpty())
        return writeError(kBankName, error);
    reach(BasicSettingsStage::BankCodeReplaced);
    if (const QString error = setFile.commit(); !error.isEmpty()) {
        // Half a save is no save: the bank list goes back to what it was.
        QString restore;
        if (bankNow.bytes)
            restore = Big5::writeBytesAtomic(bankPath, *bankNow.bytes);
        else if (QFile added(bankPath); !added.remove())
            restore = added.errorString();
        if (restore.isEmpty())
            return writeError(kSetName, error);
        if (stamps)
            stamps->bankCode = StoreStampOfBytes(bankBytes);
        return writeError(kSetName, error) + QChar(u'\r')
            + QStringLiteral("BankCode.dat已存入新的銀行代碼清單，無法還原(") + restore
            + QStringLiteral(")！");
    }
    if (stamps)
        *stamps = {StoreStampOfBytes(bankBytes), StoreStampOfBytes(setBytes)};
    return {};
}
