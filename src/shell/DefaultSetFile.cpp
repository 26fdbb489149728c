#include "shell/DefaultSetFile.h"

#include "common/BankList.h"
#include "common/TextProcs.h"
#include "platform/Big5Text.h"
#include "platform/ProgramFolder.h"

namespace {
QString writeError(const QString& fileName, const QString& description)
{
    return fileName + QStringLiteral("檔案寫入錯誤(") + description + QStringLiteral(")!!");
}

QString controlCharMessage(const QString& fileName, qsizetype line, QChar c)
{
    return fileName + QStringLiteral("第%1行含有%2，未存檔！").arg(line + 1).arg(Big5::controlCharName(c));
}

// Every line encoded with CR LF (kept[i], when not empty, as line i), or the
// message naming the first character Big5 has no code for or the first
// control character: a line break would add a line of its own, and cut the
// value short when read back.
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
            bytes->append("\r\n", 2);
            continue;
        }
        if (const qsizetype at = Big5::controlCharAt(lines[i]); at >= 0) {
            *message = controlCharMessage(fileName, i, lines[i][at]);
            return false;
        }
        QString bad;
        if (!Big5::canEncode(lines[i], &bad)) {
            *message = fileName + QStringLiteral("第%1行含有無法以Big5儲存的字元「%2」，未存檔！")
                                      .arg(i + 1)
                                      .arg(Big5::shownChar(bad));
            return false;
        }
        bytes->append(Big5::encode(lines[i]));
        bytes->append("\r\n", 2);
    }
    return true;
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

QHash<QString, QString> ReadDefaultSetFile(QList<int>* badLines)
{
    const Big5::ReadResult r = Big5::readLines(DefaultSetFilePath());
    if (badLines) *badLines = r.badLines;
    if (!r.ok)
        return {};
    return ParseDefaultSetLines(r.lines);
}

QStringList DefaultSetLines(const DefaultSetValues& values)
{
    return {QStringLiteral("原存行帳號=") + values.depositAcct,
            QStringLiteral("匯款銀行=") + values.remitBank,
            QStringLiteral("匯款人=") + values.remitter,
            QStringLiteral("轉出銀行=") + values.transferBank};
}

QString SaveBasicSettings(const DefaultSetValues& values, const QStringList& bankLines,
                          const QList<QByteArray>& keptBankBytes)
{
    const QString bankName = QStringLiteral("BankCode.dat");
    const QString setName = QStringLiteral("DefaultSet.dat");
    QByteArray bankBytes;
    QByteArray setBytes;
    QString message;
    if (!encodeLines(bankName, bankLines, &bankBytes, &message, keptBankBytes)
        || !encodeLines(setName, DefaultSetLines(values), &setBytes, &message))
        return message;

    QString error = Big5::writeBytesAtomic(BankCodeFilePath(), bankBytes);
    if (!error.isEmpty())
        return writeError(bankName, error);
    error = Big5::writeBytesAtomic(DefaultSetFilePath(), setBytes);
    if (!error.isEmpty())
        return writeError(setName, error);
    return {};
}
