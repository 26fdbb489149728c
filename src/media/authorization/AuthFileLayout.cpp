#include "media/authorization/AuthFileLayout.h"

#include "common/Amounts.h"
#include "common/PackedRow.h"
#include "common/TextProcs.h"
#include "common/Validation.h"
#include "media/authorization/AuthMediaFile.h"
#include "media/common/MediaFields.h"
#include "platform/Big5Text.h"

using namespace Auth;

namespace {

// A code or number of the header: visible ASCII only. An item that begins
// with the line break before it (a list written one item a line) would
// otherwise put that break into the header.
bool isPrintableAscii(const QString& s)
{
    for (QChar c : s)
        if (c.unicode() <= u' ' || c.unicode() > u'~') return false;
    return true;
}

QString batchNoText()
{
    return QStringLiteral("檔案批號必須是十位以內的數字");
}

AuthFile::HeaderValues headerValues(MediaEditorLink& editor)
{
    AuthFile::HeaderValues h;
    h.date = TrimText(editor.fileLevelValue(AuthNames::Date));
    h.entrustId = TrimText(editor.fileLevelValue(AuthNames::EntrustId));
    h.txItem = AuthTxItemCode(editor.fileLevelValue(AuthNames::TxItem));
    h.batchNo = AuthFormatBatchNo(editor.fileLevelValue(AuthNames::BatchNo));
    return h;
}

// Single-byte text of at most `width` characters once trimmed: a user number
// that the checks of a save take as it stands (it can be written in Big5,
// and it fits `width` bytes).
bool plainWithin(const QString& text, int width)
{
    char16_t bits = 0;
    for (QChar c : text) bits |= c.unicode();
    return bits < 0x80 && FixedWidth::TrimmedView(text).size() <= width;
}

// The number a serial cell holds, as CellNumber reads it, with no text made:
// -1 for anything but ASCII digits, CellNumberTooLong past `digits` of them.
qint64 serialNumber(QStringView text, int digits)
{
    if (text.isEmpty()) return -1;
    qint64 n = 0;
    for (QChar c : text) {
        const unsigned d = unsigned(c.unicode()) - u'0';
        if (d > 9) return -1;
        if (n < CellNumberTooLong / 10 - 1) n = n * 10 + d;
    }
    return text.size() > digits ? CellNumberTooLong : n;
}

// The lines of one save, every detail written on the day the save began.
class AuthSaveWriter final : public MediaSaveWriter {
public:
    explicit AuthSaveWriter(MediaEditorLink& editor)
        : MediaSaveWriter(editor), writeDate_(editor.fileLevelValue(AuthNames::Today)) {}
    void headerLines(const QString&, MediaLineSink& out, FixedWidth::Refusal* refusal) override
    {
        const QString header = AuthFile::HeaderLine(headerValues(editor_), nullptr, refusal);
        if (!header.isEmpty()) out.add(header);
    }
    void detailLine(int record, const QString& weight, MediaLineSink& out, QList<MediaCellChange>* changes,
                    qint64* amountCents, FixedWidth::Refusal* refusal) override;
    void trailerLines(const QString&, int details, qint64, MediaLineSink& out, FixedWidth::Refusal* refusal) override
    {
        const QString trailer = AuthFile::TrailerLine(details, nullptr, refusal);
        if (!trailer.isEmpty()) out.add(trailer);
    }

private:
    const QString writeDate_;
};

} // namespace

QString AuthTxItemCode(const QString& listText)
{
    return TrimText(listText).left(3);
}

QString AuthFitPayerId(const QString& payerId)
{
    const int width = AuthFile::Width(AuthFile::PayerId);
    const int bytes = Big5::byteLength(payerId);
    if (bytes > width) return payerId.left(width);
    return payerId + QString(width - bytes, QChar(u' '));
}

QString AuthFormatBatchNo(const QString& batchNo)
{
    const QString t = TrimText(batchNo);
    const int width = AuthFile::Width(AuthFile::BatchNo);
    if (!IsAsciiDigits(t) || t.isEmpty() || t.size() >= width) return t;
    return QString(width - t.size(), QChar(u'0')) + t;
}

bool AuthUserNoFits(const QString& userNo)
{
    const int bytes = AuthFile::Width(AuthFile::UserNo);
    return IsHalfWidth(userNo) ? Big5::byteLength(userNo) <= bytes : userNo.size() <= bytes / 2;
}

int AuthFileLayout::lineWidth() const { return AuthFile::LineWidth; }

QString AuthFileLayout::saveFilter() const
{
    return QStringLiteral("整批借貸授權媒體檔(*.txt)|*.txt|一般文字檔(*.txt)|*.txt|所有檔案|*.*");
}

QString AuthFileLayout::openFilter() const
{
    return QStringLiteral("整批借貸授權媒體檔(*.txt)|*.txt|所有檔案|*.*");
}

QString AuthFileLayout::lengthMessage(int n) const
{
    return QStringLiteral("來源檔案，第%1筆檔案長度不符合整批借貸授權媒體資料格式，請檢查!").arg(n);
}

QString AuthFileLayout::columnLabel(int column) const
{
    switch (column) {
    case Serial: return QStringLiteral("序號");
    case Account: return QStringLiteral("委繳戶帳號");
    case Date: return QStringLiteral("交易日期");
    case PayerId: return QStringLiteral("委繳戶統一編號");
    case UserNo: return QStringLiteral("用戶號碼");
    case TxnType: return QStringLiteral("交易類型");
    default: return MediaFileLayout::columnLabel(column);
    }
}

QList<MediaFieldMessage> AuthFileLayout::fieldMessages() const
{
    using Q = MediaFieldMessage::Quote;
    return {
        {.field = AuthFile::BatchNo, .text = batchNoText()},
        {.field = AuthFile::Serial, .column = Serial, .quote = Q::Cell, .text = QStringLiteral("不是六位以內的數字")},
        {.field = AuthFile::Account, .column = Account, .quote = Q::Cell, .text = QStringLiteral("不是十二位數字")},
        {.field = AuthFile::PayerId, .column = PayerId, .text = QStringLiteral("只能是十位以內的半形字元")},
    };
}

QString AuthFileLayout::checkBeforeSave(MediaEditorLink& editor) const
{
    // The header's values come straight from their boxes, which an open or a
    // missing item list may have left in any state; a header that is not 120
    // bytes must never be written.
    const AuthFile::HeaderValues h = headerValues(editor);
    if (!IsDate8(h.date))
        return SaveRefused(QStringLiteral("交易日期必須是八位數字的日期(西元年月日)"));
    if (h.entrustId.size() > AuthFile::Width(AuthFile::EntrustId) || !isPrintableAscii(h.entrustId))
        return SaveRefused(QStringLiteral("委託單位統編必須是八位以內的半形字元"));
    if (h.txItem.size() != AuthFile::Width(AuthFile::TxItem) || !isPrintableAscii(h.txItem))
        return SaveRefused(QStringLiteral("請選擇交易代號(三位代號)"));
    // Its field would take no number as zeros.
    if (h.batchNo.isEmpty())
        return SaveRefused(batchNoText());

    const MediaRecordTable& t = editor.recordTable();
    const int userBytes = AuthFile::Width(AuthFile::UserNo);
    for (int r = 1; r < editor.nextSerial(); ++r) {
        if (t.isMarked(r)) continue;
        if (const QString& userCell = t.cellRef(r, UserNo); !plainWithin(userCell, userBytes)) {
            const QString userNo = TrimText(userCell);
            QString bad;
            if (!Big5::canEncode(userNo, &bad))
                return SaveRefused(r, QStringLiteral("用戶號碼含有無法存檔的字元「%1」").arg(bad));
            if (!AuthUserNoFits(userNo))
                return SaveRefused(r, QStringLiteral("用戶號碼「%1」超過 %2 Bytes(含中文時最多%3個字)")
                                          .arg(userNo, QString::number(userBytes), QString::number(userBytes / 2)));
        }
        const QString& type = t.cellRef(r, TxnType);
        if (type != QLatin1String("A") && type != QLatin1String("C"))
            return SaveRefused(r, QStringLiteral("交易類型「%1」不是A或C").arg(type));
    }
    return QString();
}

std::unique_ptr<MediaSaveWriter> AuthFileLayout::beginSave(MediaEditorLink& editor) const
{
    return std::make_unique<AuthSaveWriter>(editor);
}

void AuthSaveWriter::detailLine(int r, const QString&, MediaLineSink& out, QList<MediaCellChange>* changes,
                                qint64* amountCents, FixedWidth::Refusal* refusal)
{
    static const int payerWidth = AuthFile::Width(AuthFile::PayerId);
    static const int userWidth = AuthFile::Width(AuthFile::UserNo);
    static const int serialWidth = AuthFile::Width(AuthFile::Serial);
    static const int accountWidth = AuthFile::Width(AuthFile::Account);
    const MediaRecordTable& t = editor_.recordTable();
    *amountCents = 0;

    // The record keeps the fitted payer ID (an eight-digit business number
    // gains two blanks); the line takes it upper-cased. A cell that holds it
    // fitted already is written as it stands.
    const QString& payerCell = t.cellRef(r, PayerId);
    QString fittedPayer;
    QStringView payerId = payerCell;
    if (Big5::byteLength(payerCell) != payerWidth) {
        fittedPayer = AuthFitPayerId(payerCell);
        payerId = fittedPayer;
        if (fittedPayer != payerCell) changes->append({r, PayerId, fittedPayer});
    }

    // The record keeps the number trimmed, and widened where it holds a
    // double-byte character.
    const QString& userCell = t.cellRef(r, UserNo);
    QString widened;
    QStringView userNo;
    char16_t room[32];
    Q_ASSERT(userWidth / 2 <= 32);
    const QStringView userField =
        FitFieldView(FixedWidth::TrimmedView(userCell), userWidth, &widened, &userNo, room);
    if (userNo != userCell) changes->append({r, UserNo, userNo.toString()});

    AuthFile::DetailView d;
    d.serial = serialNumber(t.cellRef(r, Serial), serialWidth);
    const QString& account = t.cellRef(r, Account);
    d.account = QStringView(account).first(std::min<qsizetype>(account.size(), accountWidth));
    d.payerId = payerId;
    d.userNo = userField;
    d.txnType = t.cellRef(r, TxnType);
    d.writeDate = writeDate_;
    AuthFile::AppendDetailLine(out.line(), d, refusal);
}

MediaLineResult AuthFileLayout::readLine(const QString& line, int, int, int row, const QStringList&,
                                         const QMap<QString, QString>& fileValues) const
{
    MediaLineResult res;
    const Big5::LineCutter cut(line);
    const QChar kind = line.isEmpty() ? QChar() : line[0];
    if (kind == QChar(u'1')) {
        if (AuthFile::FieldText(cut, AuthFile::DataCode) != AuthFile::DataCodeValue) {
            res.kind = MediaLineResult::Kind::Stop;
            res.message = QStringLiteral("來源檔案的資料代號不為08600，請檢查!");
            return res;
        }
        res.kind = MediaLineResult::Kind::FileLine;
        res.fileValues.insert(AuthNames::EntrustId, TrimText(AuthFile::FieldText(cut, AuthFile::EntrustId)));
        res.fileValues.insert(AuthNames::TxItem, AuthFile::FieldText(cut, AuthFile::TxItem));
        res.fileValues.insert(AuthNames::Date, AuthFile::FieldText(cut, AuthFile::Date));
        res.fileValues.insert(AuthNames::BatchNo, AuthFile::FieldText(cut, AuthFile::BatchNo));
        return res;
    }
    if (kind != QChar(u'2')) {
        // The trailer and any other line carry nothing the editor keeps.
        res.kind = MediaLineResult::Kind::FileLine;
        return res;
    }
    // The checks read the line in place; the cells kept are copied into the
    // record's one block.
    QString heldAccount;
    const QStringView account =
        FixedWidth::TrimmedView(FieldView(cut, AuthFile::FieldOf(AuthFile::Account), heldAccount));
    if (!CheckAcctNo(account)) {
        res.kind = MediaLineResult::Kind::Skip;
        res.message = QStringLiteral("第 %1 筆  %2Korvane銀行帳號錯誤！！").arg(row).arg(account);
        return res;
    }
    QString held;
    const QStringView type = FieldView(cut, AuthFile::FieldOf(AuthFile::TxnType), held);
    if (type != u"C" && type != u"A") {
        res.kind = MediaLineResult::Kind::Stop;
        res.message = QStringLiteral("第 %1 筆  交易類型有誤!不為A或C! ").arg(row);
        return res;
    }
    const bool added = type == u"A";
    const QStringView form = FieldView(cut, AuthFile::FieldOf(AuthFile::TxnForm), held);
    if (form != u"R" && form != u"N") {
        res.kind = MediaLineResult::Kind::Stop;
        res.message = QStringLiteral("第 %1 筆  交易型態有誤!不為N或R! ").arg(row);
        return res;
    }
    static const QString addedText = QStringLiteral("A"), cancelledText = QStringLiteral("C");
    PackedRow cells(ColumnCount);
    cells.setDecimal(Serial, row);
    cells.set(Account, account);
    cells.setShared(Date, fileValues.value(AuthNames::Date));
    cells.set(PayerId, FieldView(cut, AuthFile::FieldOf(AuthFile::PayerId), held));
    cells.set(UserNo, FieldView(cut, AuthFile::FieldOf(AuthFile::UserNo), held));
    cells.setShared(TxnType, added ? addedText : cancelledText);
    res.kind = MediaLineResult::Kind::Detail;
    res.record = cells.take();
    return res;
}
