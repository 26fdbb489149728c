// The bank-code download's reply: any bytes as the body, checked, then
// applied over an existing BankCode.dat in the program folder.
//
// Checked: the check names a line the body has (none for Empty), and it
// splits lines as the bank list's reader does (the first line that reader
// finds not Big5 is the one the check names, or comes after the line the
// check refused). A reply that is not received, or not 2xx, never touches
// the file. An accepted 2xx body is written byte for byte and reads back
// through ReadBankCodeFile with no bad line, no control character and at
// least one line that starts with a seven-digit code; a refused one leaves
// the old BankCode.dat byte-identical.

#include "FuzzSupport.h"

#include "common/BankList.h"
#include "common/TextProcs.h"
#include "datastore/BankCodeDownload.h"
#include "platform/Big5Text.h"

namespace {
constexpr const char* Target = "BankCodeReply";

// The list before the download: two good lines and a byte that is not Big5,
// so that a refused reply is told apart from any body.
QByteArray oldList()
{
    return Big5::encode(QStringLiteral("0040017臺灣銀行營業部\r\n9900012本行總行\r\n")) + "\xff\r\n";
}

bool startsWithCode(const QString& line)
{
    const QString t = TrimText(line);
    if (t.size() < 8)
        return false;
    for (int k = 0; k < 7; ++k)
        if (t[k] < QLatin1Char('0') || t[k] > QLatin1Char('9'))
            return false;
    return true;
}

void expectUnchanged(const QString& path, const QByteArray& before, const char* why)
{
    if (Fuzz::readBytes(path) != before)
        Fuzz::fail(Target, QStringLiteral("BankCode.dat changed after %1").arg(QLatin1String(why)));
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Fuzz::folder();
    const QString path = BankCodeFilePath();
    const QByteArray body(reinterpret_cast<const char*>(data), qsizetype(size));
    const BankListCheck check = CheckBankCodeReply(body);
    const qsizetype lineCount = Big5::splitLines(body).size();
    if (check.fault == BankListFault::Empty ? check.line != 0
        : !check.ok() && (check.line < 1 || check.line > lineCount))
        Fuzz::fail(Target, QStringLiteral("the check names line %1 of %2 for fault %3")
                               .arg(check.line).arg(lineCount).arg(int(check.fault)));

    // The bank list's reader on the same bytes.
    Fuzz::writeInput(path, data, size);
    const BankLines asFile = ReadBankCodeFile();
    if (!asFile.ok || asFile.lines.size() != lineCount)
        Fuzz::fail(Target, QStringLiteral("the bank list's reader splits the body into %1 lines, the check "
                                          "into %2").arg(asFile.lines.size()).arg(lineCount));
    const int firstBad = asFile.badLines.isEmpty() ? 0 : asFile.badLines.first();
    const bool agree = check.fault == BankListFault::NotBig5 ? firstBad == check.line
                     : check.ok() || check.fault == BankListFault::Empty ? firstBad == 0
                                                                         : firstBad == 0 || firstBad > check.line;
    if (!agree)
        Fuzz::fail(Target, QStringLiteral("the check (fault %1 at line %2) and the bank list's reader (first "
                                          "bad line %3) disagree").arg(int(check.fault)).arg(check.line).arg(firstBad));

    const QByteArray before = oldList();
    Fuzz::writeInput(path, reinterpret_cast<const uint8_t*>(before.constData()), size_t(before.size()));

    HttpResponse response;
    response.received = false;
    response.error = QStringLiteral("timed out");
    response.body = body;
    if (ApplyBankCodeResponse(response, path).outcome != BankCodeDownloadOutcome::RequestFailed)
        Fuzz::fail(Target, QStringLiteral("a reply that never arrived was not a request failure"));
    expectUnchanged(path, before, "a reply that never arrived");
    response.received = true;
    response.status = 404;
    if (ApplyBankCodeResponse(response, path).outcome != BankCodeDownloadOutcome::BadReply)
        Fuzz::fail(Target, QStringLiteral("a 404 reply was not refused"));
    expectUnchanged(path, before, "a 404 reply");

    response.status = 200;
    const BankCodeDownloadResult result = ApplyBankCodeResponse(response, path);
    if (!check.ok()) {
        if (result.outcome != BankCodeDownloadOutcome::BadReply)
            Fuzz::fail(Target, QStringLiteral("a body the check refuses gave outcome %1").arg(int(result.outcome)));
        expectUnchanged(path, before, "a refused reply");
        return 0;
    }
    if (result.outcome != BankCodeDownloadOutcome::Replaced)
        Fuzz::fail(Target, QStringLiteral("an accepted body gave outcome %1 (%2)").arg(int(result.outcome))
                               .arg(result.detail));
    if (Fuzz::readBytes(path) != body)
        Fuzz::fail(Target, QStringLiteral("the accepted body was not written byte for byte"));
    const BankLines back = ReadBankCodeFile();
    if (!back.ok || !back.badLines.isEmpty())
        Fuzz::fail(Target, QStringLiteral("the accepted body reads back with bad lines"));
    bool named = false;
    for (qsizetype i = 0; i < back.lines.size(); ++i) {
        if (Big5::controlCharAt(back.lines[i]) >= 0)
            Fuzz::fail(Target, QStringLiteral("line %1 of the accepted body holds a control character").arg(i + 1));
        named = named || startsWithCode(back.lines[i]);
    }
    if (!named)
        Fuzz::fail(Target, QStringLiteral("the accepted body holds no line with a bank code"));
    return 0;
}
