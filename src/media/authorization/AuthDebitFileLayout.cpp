#include "media/authorization/AuthDebitFileLayout.h"

#include "common/TextProcs.h"
#include "media/authorization/AuthDebitMediaFile.h"
#include "media/common/MediaFields.h"
#include "media/common/MediaSaveFlow.h"
#include "media/debitcredit/ObtdtaSaveParts.h"
#include "platform/Big5Text.h"

#include <QVarLengthArray>

using AuthDebit::UserCode;

namespace {

// Visible ASCII only: the code and ID fields of the line are single-byte,
// and a list item that begins with a line break must not carry it in.
bool isPrintableAscii(const QString& s)
{
    for (QChar c : s)
        if (c.unicode() < u' ' || c.unicode() > u'~') return false;
    return true;
}

// Whether the user code keeps every character in its field once fitted:
// single-byte text takes a byte a character, text holding a double-byte
// character is widened, two bytes a character.
bool userCodeFits(QStringView trimmed, int bytes)
{
    char16_t bits = 0;
    for (QChar c : trimmed) bits |= c.unicode();
    return trimmed.size() <= (bits < 0x80 ? bytes : bytes / 2);
}

QString checkFlag(MediaEditorLink& editor)
{
    return AuthDebitCheckFlag(editor.fileLevelValue(AuthDebitNames::CheckFlag));
}

MediaLineResult stop(const QString& message)
{
    MediaLineResult r;
    r.kind = MediaLineResult::Kind::Stop;
    r.message = message;
    return r;
}

// The 233-byte lines of one save: the 200-byte lines with the flag, and
// each detail with its tail.
class AuthDebitSaveWriter final : public ObtdtaSaveWriter {
public:
    explicit AuthDebitSaveWriter(MediaEditorLink& editor);
    void headerLines(const QString&, MediaLineSink& out, FixedWidth::Refusal* refusal) override
    {
        const QString header = AuthDebitFile::HeaderLine(values_, checkFlag(editor_), nullptr, refusal);
        if (!header.isEmpty()) out.add(header);
    }
    void detailLine(int record, const QString& weight, MediaLineSink& out, QList<MediaCellChange>* changes,
                    qint64* amountCents, FixedWidth::Refusal* refusal) override;
    void trailerLines(const QString&, int details, qint64 totalCents, MediaLineSink& out,
                      FixedWidth::Refusal* refusal) override
    {
        const QString trailer =
            AuthDebitFile::TrailerLine(values_, checkFlag(editor_), totalCents, details, nullptr, refusal);
        if (!trailer.isEmpty()) out.add(trailer);
    }

private:
    // The tail's file-level values.
    QString txItem_;
    QString entrustId_;
    // The same as their fields write them, where every detail can take them
    // as they stand (tailFitted_).
    QString fittedTxItem_;
    QString fittedEntrustId_;
    bool tailFitted_ = false;
};

} // namespace

QString AuthDebitCheckFlag(const QString& listText)
{
    return TrimText(listText).left(1);
}

QString AuthDebitTxItemCode(const QString& listText)
{
    return TrimText(listText).left(3);
}

int AuthDebitFileLayout::lineWidth() const { return AuthDebitFile::LineWidth; }
int AuthDebitFileLayout::columns() const { return AuthDebit::ColumnCount; }

QString AuthDebitFileLayout::saveFilter() const
{
    return QStringLiteral("整批借貸授權扣款媒體檔(obtdta.txt)|obtdta.txt|一般文字檔(*.txt)|*.txt|所有檔案|*.*");
}

QString AuthDebitFileLayout::openFilter() const
{
    return QStringLiteral("整批借貸授權扣款媒體檔(obtdta.txt)|obtdta.txt|(*.txt)|*.txt|所有檔案|*.*");
}

QString AuthDebitFileLayout::lengthMessage(int n) const
{
    return QStringLiteral("來源檔案，第%1筆檔案長度不符合整批借貸授權扣款媒體資料格式，請檢查!").arg(n);
}

QString AuthDebitFileLayout::columnLabel(int column) const
{
    return column == UserCode ? QStringLiteral("用戶代號") : ObtdtaFileLayout::columnLabel(column);
}

QList<MediaFieldMessage> AuthDebitFileLayout::fieldMessages() const
{
    return ObtdtaFileLayout::fieldMessages()
           << MediaFieldMessage{.field = AuthDebitFile::EntrustId,
                                .text = QStringLiteral("委託單位統編只能是十位以內的半形英文字母或數字")};
}

QString AuthDebitFileLayout::checkBeforeSave(MediaEditorLink& editor) const
{
    // What the open of this file refuses is refused here first, so that a
    // saved file always opens again.
    const QString base = ObtdtaFileLayout::checkBeforeSave(editor);
    if (!base.isEmpty()) return base;
    const QString flag = checkFlag(editor);
    if (flag != QLatin1String("Y") && flag != QLatin1String("A"))
        return SaveRefused(QStringLiteral("請選擇用戶代號檢核(Y或A)"));
    const QString txItem = AuthDebitTxItemCode(editor.fileLevelValue(AuthDebitNames::TxItem));
    if (txItem.size() != AuthDebitFile::Width(AuthDebitFile::TxItem) || !isPrintableAscii(txItem))
        return SaveRefused(QStringLiteral("請選擇交易項目(三位代號)"));
    const QString entrust = TrimText(editor.fileLevelValue(AuthDebitNames::EntrustId));
    if (QString why = FileValueRefusal(*this, AuthDebitFile::DetailLayout(), AuthDebitFile::EntrustId, entrust);
        !why.isEmpty())
        return why;

    const MediaRecordTable& t = editor.recordTable();
    const bool required = flag == QLatin1String("Y");
    const int codeBytes = AuthDebitFile::Width(AuthDebitFile::UserCode);
    for (int r = 1; r < editor.nextSerial(); ++r) {
        if (t.isMarked(r)) continue;
        const QStringView code = FixedWidth::TrimmedView(t.cellRef(r, UserCode));
        if (required && code.isEmpty())
            return SaveRefused(QStringLiteral("用戶代號檢核設為Y，第%1筆資料的用戶代號需輸入").arg(r));
        if (!userCodeFits(code, codeBytes))
            return SaveRefused(r, QStringLiteral("用戶代號「%1」超過 %2 Bytes(含中文時最多%3個字)")
                                      .arg(code, QString::number(codeBytes), QString::number(codeBytes / 2)));
    }
    return QString();
}

std::unique_ptr<MediaSaveWriter> AuthDebitFileLayout::beginSave(MediaEditorLink& editor) const
{
    return std::make_unique<AuthDebitSaveWriter>(editor);
}

AuthDebitSaveWriter::AuthDebitSaveWriter(MediaEditorLink& editor) : ObtdtaSaveWriter(editor)
{
    txItem_ = AuthDebitTxItemCode(editor.fileLevelValue(AuthDebitNames::TxItem));
    entrustId_ = PadField(TrimText(editor.fileLevelValue(AuthDebitNames::EntrustId)), QStringLiteral("L"),
                          QStringLiteral(" "), AuthDebitFile::Width(AuthDebitFile::EntrustId));
    AuthDebitFile::TailView tail;
    tail.txItem = txItem_;
    tail.entrustId = entrustId_;
    tailFitted_ = AuthDebitFile::FitTailValues(tail, &fittedTxItem_, &fittedEntrustId_);
}

void AuthDebitSaveWriter::detailLine(int r, const QString& weight, MediaLineSink& out,
                                     QList<MediaCellChange>* changes, qint64* amountCents,
                                     FixedWidth::Refusal* refusal)
{
    FixedWidth::ByteLine& line = out.line();
    if (!buildDetail(r, weight, line, changes, amountCents, refusal)) return;

    static const int codeBytes = AuthDebitFile::Width(AuthDebitFile::UserCode);
    AuthDebitFile::TailView tail;
    tail.txItem = txItem_;
    const QString& codeCell = editor_.recordTable().cellRef(r, UserCode);
    const QStringView code = FixedWidth::TrimmedView(codeCell);
    QString widened;
    QStringView kept = code;
    QVarLengthArray<char16_t, 32> room(codeBytes / 2);
    // A blank code is the field's blanks.
    if (!code.isEmpty()) tail.userCode = FitFieldView(code, codeBytes, &widened, &kept, room.data());
    if (kept != codeCell) changes->append({r, UserCode, kept.toString()});
    if (tailFitted_) {
        AuthDebitFile::AppendFittedTail(line, fittedTxItem_, tail.userCode, fittedEntrustId_, refusal);
        return;
    }
    tail.entrustId = entrustId_;
    AuthDebitFile::AppendDetailTail(line, tail, refusal);
}

MediaLineResult AuthDebitFileLayout::readLine(const QString& line, int, int, int row, const QStringList& previous,
                                              const QMap<QString, QString>& earlier) const
{
    // A skipped detail keeps its number (readPolicy), so `row` is
    // the number of the record being read, the one the messages give.
    const int n = row;
    const Big5::LineCutter cut(line);
    const QChar kind = line.isEmpty() ? QChar() : line[0];
    if (kind == QChar(u'1') || kind == QChar(u'3')) {
        const QString type = AuthDebitFile::FieldText(cut, Obtdta::DataType);
        if (type != QLatin1String("201"))
            return stop(QStringLiteral("來源檔案的轉帳類型不為201-整批借貸，請檢查!"));
        const QString flag = AuthDebitFile::FieldText(cut, AuthDebitFile::CheckFlag);
        if (flag != QLatin1String("A") && flag != QLatin1String("Y"))
            return stop(QStringLiteral("來源檔案的用戶代號檢核有誤!用戶代號檢核不為Y、A!"));
        MediaLineResult res;
        res.kind = MediaLineResult::Kind::FileLine;
        res.fileValues.insert(ObtdtaNames::DataType, type);
        res.fileValues.insert(AuthDebitNames::CheckFlag, flag);
        return res;
    }

    // The account, the debit/credit code and the sign, as in the 200-byte file.
    PackedRow cells(AuthDebit::ColumnCount);
    MediaLineResult res = readDetail(cut, n, row, previous, cells);
    if (res.kind == MediaLineResult::Kind::Skip || res.kind == MediaLineResult::Kind::Stop)
        return res;

    // Every detail carries the entrust ID and transaction item of the first;
    // they are compared in place, and kept only from the first.
    QString heldEntrust, heldTxItem;
    const QStringView entrust = FixedWidth::TrimmedView(
        FieldView(cut, AuthDebitFile::FieldOf(AuthDebitFile::EntrustId), heldEntrust));
    const QStringView txItem = FieldView(cut, AuthDebitFile::FieldOf(AuthDebitFile::TxItem), heldTxItem);
    const QString firstEntrust = n == 1 ? entrust.toString() : earlier.value(AuthDebitNames::EntrustId);
    const QString firstTxItem = n == 1 ? txItem.toString() : earlier.value(AuthDebitNames::TxItem);
    QString heldUserCode;
    const QStringView userCode = FixedWidth::TrimmedView(
        FieldView(cut, AuthDebitFile::FieldOf(AuthDebitFile::UserCode), heldUserCode));
    if (earlier.value(AuthDebitNames::CheckFlag) == QLatin1String("Y") && userCode.isEmpty())
        return stop(QStringLiteral("第 %1 筆  用戶代號檢核設為Y，用戶代號需輸入! ").arg(n));
    if (entrust != firstEntrust)
        return stop(QStringLiteral("第 %1 筆  檔案中委託單位統編需相同! ").arg(n));
    if (txItem != firstTxItem)
        return stop(QStringLiteral("第 %1 筆  檔案中交易項目需相同! ").arg(n));
    if (res.kind != MediaLineResult::Kind::Detail)
        return res;   // an amount that is no number: the error box

    cells.set(UserCode, userCode, previous.size() > UserCode ? previous.at(UserCode) : QString());
    res.record = cells.take();
    if (n == 1) {
        res.fileValues.insert(AuthDebitNames::EntrustId, firstEntrust);
        res.fileValues.insert(AuthDebitNames::TxItem, firstTxItem);
    }
    return res;
}
