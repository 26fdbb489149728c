#include "media/legacy/OldObtdtaFileLayout.h"

#include "common/Amounts.h"
#include "common/CheckCodes.h"
#include "common/PackedRow.h"
#include "common/TextProcs.h"
#include "common/Validation.h"
#include "media/common/MediaFields.h"
#include "media/debitcredit/ObtdtaFileLayout.h"
#include "media/debitcredit/ObtdtaSaveParts.h"
#include "media/legacy/OldObtdtaFile.h"
#include "platform/Big5Text.h"

#include <algorithm>

using namespace OldBatchDc;

namespace {

// The flag or the remark as the line takes it (FlagOrRemarkView), and
// what the record gets back. A text of double-byte characters that Big5
// holds, within the field, goes into the line without the "　" that fill it
// (`unfilled`): the line lays the fill. A saved record holds it filled.
struct FlagOrRemarkText {
    QStringView line;
    QStringView written;
    bool unfilled = false;
};

FlagOrRemarkText flagOrRemark(const QString& cell, char16_t* room)
{
    static const int width = OldObtdta::Width(OldObtdta::Remark);
    FlagOrRemarkText f;
    const qsizetype n = cell.size();
    if (2 * n <= width) {
        // One look at each character: double-byte with a Big5 form, and
        // where the "　" at its end begin.
        const char16_t* const u = QStringView(cell).utf16();
        static const quint16* const pairs = Big5::pairTable();
        qsizetype text = 0, i = 0;
        for (; i < n; ++i) {
            const char16_t c = u[i];
            if (c == u'\u3000') continue;
            if (c < 0x80 || QChar::isSurrogate(c) || pairs[c] == Big5::NoPair) break;
            text = i + 1;
        }
        if (i == n) {
            // Double-byte text fills its field with "　"; one that fills it
            // already is kept as it stands.
            f.written = 2 * n == width ? QStringView(cell) : OldObtdta::FlagOrRemarkView(cell, room);
            f.line = QStringView(cell).first(text);
            f.unfilled = true;
            return f;
        }
    }
    f.written = OldObtdta::FlagOrRemarkView(cell, room);
    f.line = f.written;
    return f;
}

bool isAsciiAlnum(QChar c)
{
    const char16_t u = c.unicode();
    return char16_t(u - u'0') <= 9 || char16_t((u | 0x20) - u'a') <= 25;
}

MediaError typeMismatch(int lineNo, const QString& what, const QString& value)
{
    return {MediaErrorNumber::TypeMismatch, MediaErrorSource,
            QStringLiteral("Type mismatch (第 %1 筆  %2「%3」)").arg(lineNo).arg(what, value)};
}

class OldObtdtaSaveWriter final : public MediaSaveWriter {
public:
    using MediaSaveWriter::MediaSaveWriter;
    void detailLine(int record, const QString& weight, MediaLineSink& out, QList<MediaCellChange>* changes,
                    qint64* amountCents, FixedWidth::Refusal* refusal) override;
};

} // namespace

int OldObtdtaFileLayout::lineWidth() const { return OldObtdta::LineWidth; }

bool OldObtdtaFileLayout::acceptsLength(int bytes) const
{
    return bytes > OldObtdta::LongestSkipped || bytes == OldObtdta::Line39Width
           || bytes == OldObtdta::SimpleWidth;
}

QString OldObtdtaFileLayout::saveFilter() const { return ObtdtaSaveFilter(); }
QString OldObtdtaFileLayout::openFilter() const { return ObtdtaOpenFilter(); }

QString OldObtdtaFileLayout::lengthMessage(int n) const
{
    return QStringLiteral("第 %1 筆資料長度不符！\r\n此紀錄將被略過。").arg(n);
}

MediaReadPolicy OldObtdtaFileLayout::readPolicy() const
{
    return {.otherWidth = MediaReadPolicy::OtherWidth::Skip,
            .skipsCountTowardLimit = false,
            .lengthTitle = QStringLiteral("注意！")};
}

QString OldObtdtaFileLayout::columnLabel(int column) const
{
    switch (column) {
    case CustId: return QStringLiteral("客戶代號");
    case Serial: return QStringLiteral("序號");
    case Account: return QStringLiteral("帳號");
    case Date: return QStringLiteral("處理日期");
    case Amount: return QStringLiteral("金額");
    case DebitCredit: return QStringLiteral("借貸");
    case AccountName: return QStringLiteral("戶名");
    case AcctCheckCode: return QStringLiteral("帳號檢查碼");
    case AmountCheckCode: return QStringLiteral("金額檢查碼");
    case IdCheckFlag: return QStringLiteral("檢核身分");
    case Remark: return QStringLiteral("備註");
    default: return MediaFileLayout::columnLabel(column);
    }
}

QList<MediaFieldMessage> OldObtdtaFileLayout::fieldMessages() const
{
    namespace OO = OldObtdta;
    using Kind = FixedWidth::Refusal::Kind;
    using Q = MediaFieldMessage::Quote;
    return {
        {.field = OO::Serial, .column = Serial, .quote = Q::Cell, .text = QStringLiteral("不是四位以內的數字")},
        {.field = OO::Account, .column = Account, .quote = Q::Cell, .text = QStringLiteral("不是十二位數字")},
        {.field = OO::AmountCents, .kind = Kind::TooLong, .column = Amount, .quote = Q::Cell,
         .text = QStringLiteral("超過十三位數(以分計)")},
        {.field = OO::AmountCents, .column = Amount, .quote = Q::Cell,
         .text = QStringLiteral("不是正確的金額(只能是數字，最多兩位小數)")},
        {.field = OO::IdCheckFlag, .kind = Kind::TooLong, .column = IdCheckFlag, .text = QStringLiteral("超過 %1 Bytes")},
        {.field = OO::Remark, .kind = Kind::TooLong, .column = Remark, .text = QStringLiteral("超過 %1 Bytes")},
    };
}

QString OldObtdtaFileLayout::checkBeforeSave(MediaEditorLink& editor) const
{
    static const int custIdWidth = OldObtdta::Width(OldObtdta::CustId);
    static const int dateWidth = OldObtdta::Width(OldObtdta::Date);
    const MediaRecordTable& t = editor.recordTable();
    const int end = editor.nextSerial();
    for (int r = 1; r < end; ++r) {
        // Every record of a save passes here: each cell is looked at once,
        // in place, and a message made only for a record that breaks a rule.
        const QString* const cells = ObtdtaSave::RecordCells(t, r, ColumnCount);
        // Marked deleted ("*"): not written, not checked.
        if (MediaRecordTable::IsMark(cells[0])) continue;
        const QStringView date = cells[Date];
        const char16_t* const d = date.utf16();
        const qsizetype dn = date.size();
        // An ROC date of seven digits from year 100 on has no place in the
        // six-digit date of the line.
        if (dn == 7 && d[0] == u'1') return OldObtdtaTexts::RocCentury;

        const QStringView custId = cells[CustId];
        bool custIdGood = custId.size() == custIdWidth;
        for (qsizetype i = 0; custIdGood && i < custId.size(); ++i) custIdGood = isAsciiAlnum(custId[i]);
        if (!custIdGood)
            return SaveRefused(r, QStringLiteral("客戶代號「%1」不是三位英文字母或數字").arg(cells[CustId]));
        qsizetype digits = 0;
        while (digits < dn && char16_t(d[digits] - u'0') <= 9) ++digits;
        if ((dn != dateWidth && dn != dateWidth + 1) || digits != dn)
            return SaveRefused(r, QStringLiteral("處理日期「%1」不是六或七位數字").arg(cells[Date]));
        const QStringView dc = cells[DebitCredit];
        if (dc.size() != 1 || (dc[0] != QLatin1Char('D') && dc[0] != QLatin1Char('C')))
            return SaveRefused(r, QStringLiteral("借貸「%1」不是 D 或 C").arg(cells[DebitCredit]));
        if (!IsStoredCheckCode(cells[AcctCheckCode]) || !IsStoredCheckCode(cells[AmountCheckCode]))
            return SaveRefused(r, QStringLiteral("檢查碼有誤"));
    }
    return QString();
}

QList<int> OldObtdtaFileLayout::weightedCodeStarts() const
{
    const FixedWidth::Layout& l = OldObtdta::LineLayout();
    return {l.field(OldObtdta::AcctCode)->start, l.field(OldObtdta::AmountCode)->start};
}

std::unique_ptr<MediaSaveWriter> OldObtdtaFileLayout::beginSave(MediaEditorLink& editor) const
{
    return std::make_unique<OldObtdtaSaveWriter>(editor);
}

void OldObtdtaSaveWriter::detailLine(int r, const QString& weight, MediaLineSink& out, QList<MediaCellChange>* changes,
                                     qint64* amountCents, FixedWidth::Refusal* refusal)
{
    // Every record of a save passes here: the line views the record's cells,
    // and only what the record does not hold yet is made as a text of its
    // own, to be written back.
    static const int accountWidth = OldObtdta::Width(OldObtdta::Account);
    static const int dateWidth = OldObtdta::Width(OldObtdta::Date);
    static const int serialWidth = OldObtdta::Width(OldObtdta::Serial);
    const MediaRecordTable& t = editor_.recordTable();
    const QString* const cells = ObtdtaSave::RecordCells(t, r, ColumnCount);
    const QString& accountCell = cells[Account];
    const QStringView account = QStringView(accountCell).first(std::min<qsizetype>(accountCell.size(), accountWidth));
    QStringView acctCode = cells[AcctCheckCode];
    QString computedAcct, computedAmount;
    if (acctCode.isEmpty()) {
        computedAcct = AcctCheckCode12(account);
        changes->append({r, AcctCheckCode, computedAcct});
        acctCode = computedAcct;
    }
    const QString& amount = cells[Amount];
    QStringView amountCode = cells[AmountCheckCode];
    if (amountCode.isEmpty()) {
        computedAmount = AmountCheckCode13(amount);
        changes->append({r, AmountCheckCode, computedAmount});
        amountCode = computedAmount;
    }
    const QString& flagCell = cells[IdCheckFlag];
    const QString& remarkCell = cells[Remark];
    char16_t flagRoom[OldObtdta::FlagOrRemarkRoom], remarkRoom[OldObtdta::FlagOrRemarkRoom];
    const FlagOrRemarkText flag = flagOrRemark(flagCell, flagRoom);
    const FlagOrRemarkText remark = flagOrRemark(remarkCell, remarkRoom);
    if (flag.written.utf16() != QStringView(flagCell).utf16() && flag.written != flagCell)
        changes->append({r, IdCheckFlag, flag.written.toString()});
    if (remark.written.utf16() != QStringView(remarkCell).utf16() && remark.written != remarkCell)
        changes->append({r, Remark, remark.written.toString()});

    const QString& date = cells[Date];
    QString widenedName;
    // The save builds its lines with weight "00" (it asks for the weight
    // after): that one is read in place.
    const int w = weight.size() == 2 && weight[0] == QChar(u'0') && weight[1] == QChar(u'0') ? 0 : CheckCodeWeight(weight);
    // With no weight, a stored code of one or two digits is the field's
    // digits as it stands: the field fills it with zeros as the combiner
    // would.
    char16_t acctDigits[2], amountDigits[2];
    const auto combined = [w](QStringView code, char16_t* digits) {
        if (w == 0 && !code.isEmpty() && IsStoredCheckCode(code)) return code;
        CombineCheckCode(code, w, digits);
        return QStringView(digits, 2);
    };
    OldObtdta::LineValues v;
    v.custId = cells[CustId];
    v.serial = ObtdtaSave::SerialValue(cells[Serial], serialWidth);
    v.account = account;
    v.date = QStringView(date).last(std::min<qsizetype>(date.size(), dateWidth));
    v.amountCents = AmountToCents(amount).value_or(-1);
    v.debitCredit = cells[DebitCredit];
    v.accountName = OldObtdta::AccountNameView(cells[AccountName], &widenedName);
    v.acctCode = combined(acctCode, acctDigits);
    v.amountCode = combined(amountCode, amountDigits);
    v.idCheckFlag = flag.line;
    v.idCheckFlagUnfilled = flag.unfilled;
    v.remark = remark.line;
    v.remarkUnfilled = remark.unfilled;
    *amountCents = v.amountCents;
    OldObtdta::AppendLine(out.line(), v, refusal);
}

MediaLineResult OldObtdtaFileLayout::readLine(const QString& line, int lineNo, int, int row,
                                              const QStringList& previous, const QMap<QString, QString>&) const
{
    namespace OO = OldObtdta;
    MediaLineResult res;
    PackedRow cells(ColumnCount);
    cells.setDecimal(Serial, row);
    const Big5::LineCutter cut(line);
    const int bytes = cut.bytes();
    // The amount as the record keeps it.
    char16_t amount[24];
    qsizetype amountSize = 0;

    // The fields are found once, not looked up by id for every record.
    static const FixedWidth::FieldIndex simpleFields{&OO::SimpleLayout()};
    static const FixedWidth::FieldIndex line78Fields{&OO::Line78Layout()};
    static const FixedWidth::FieldIndex lineFields{&OO::LineLayout()};
    if (bytes == OO::SimpleWidth) {
        const FixedWidth::FieldIndex& l = simpleFields;
        QString heldAccount, heldCents;
        const QStringView account = FieldView(cut, *l.field(OO::Account), heldAccount);
        const QStringView cents = FieldView(cut, *l.field(OO::AmountCents), heldCents);
        if (!IsAsciiDigits(account)) {
            res.kind = MediaLineResult::Kind::Fail;
            res.error = typeMismatch(lineNo, QStringLiteral("帳號"), account.toString());
            return res;
        }
        if (!IsAsciiDigits(cents)) {
            res.kind = MediaLineResult::Kind::Fail;
            res.error = typeMismatch(lineNo, QStringLiteral("金額"), cents.toString());
            return res;
        }
        static const QString credit = QStringLiteral("C");
        cells.set(Account, account);
        cells.setShared(Date, (todayRoc ? todayRoc() : QString()).right(OO::Width(OO::Date)));
        const qint64 value = DigitsValue(cents);
        amountSize = CentsToAmount(value, amount);
        cells.set(Amount, QStringView(amount, amountSize));
        cells.setShared(DebitCredit, credit);
        cells.setShared(Remark, remarkBox ? remarkBox() : QString());
        // The check codes of the account and the amount the record keeps,
        // from the digits and the cents in hand: the amount's text is not
        // read back. Each code is a text shared by every record.
        cells.setShared(AcctCheckCode, AcctCheckCode12(account));
        cells.setShared(AmountCheckCode, AmountCheckCode13OfCents(value));
    } else {
        const bool is78 = bytes == OO::Line78Width;
        const FixedWidth::FieldIndex& l = is78 ? line78Fields : lineFields;
        // The checks read the line in place; the cells kept are copied into
        // the record's one block, or share the texts of the record read
        // before where they are the same.
        QString held;
        const auto view = [&](OO::Field f) { return FieldView(cut, *l.field(f), held); };
        const bool share = previous.size() == ColumnCount;
        static const QString none;
        const auto before = [&](int column) -> const QString& { return share ? previous.at(column) : none; };
        const auto cell = [&](OO::Field f, int column) { cells.set(column, view(f), before(column)); };
        // Twelve digits: the 78-byte line and a trimmed eleven lack the first "0".
        QString accountHeld;
        const QStringView field = FieldView(cut, *l.field(OO::Account), accountHeld);
        const QStringView digits = is78 ? field : FixedWidth::TrimmedView(field);
        QVarLengthArray<char16_t, 16> accountText;
        if (is78 || digits.size() == OO::Width(OO::Account) - 1) accountText.append(u'0');
        accountText.append(digits.utf16(), digits.size());
        const QStringView account(accountText.constData(), accountText.size());
        if (!CheckAcctNo(account)) {
            res.kind = MediaLineResult::Kind::Skip;
            res.message = QStringLiteral("第 %1 筆  %2Korvane銀行帳號錯誤！！").arg(lineNo).arg(account);
            return res;
        }
        const QStringView centsField = view(OO::AmountCents);
        const QStringView cents = FixedWidth::TrimmedView(centsField);
        if (!IsAsciiDigits(cents)) {
            res.kind = MediaLineResult::Kind::Fail;
            res.error = typeMismatch(lineNo, QStringLiteral("金額"), centsField.toString());
            return res;
        }
        const qint64 value = DigitsValue(cents);
        amountSize = CentsToAmount(value, amount);
        cells.set(Amount, QStringView(amount, amountSize), before(Amount));
        cell(OO::CustId, CustId);
        cells.set(Account, account, before(Account));
        cell(OO::Date, Date);
        cell(OO::DebitCredit, DebitCredit);
        if (bytes != OO::Line39Width) {
            cell(OO::AccountName, AccountName);
            cell(OO::IdCheckFlag, IdCheckFlag);
            cell(OO::Remark, Remark);
            cells.setShared(AcctCheckCode, AcctCheckCode12(account));
            cells.setShared(AmountCheckCode, AmountCheckCode13OfCents(value));
        }
    }
    QStringList rec = cells.take();
    res.kind = MediaLineResult::Kind::Detail;
    res.record = std::move(rec);
    return res;
}

int OldObtdtaFileLayout::serialDigits() const
{
    return OldObtdta::Width(OldObtdta::Serial);
}
