#include "media/legacy/OldObtdtaFileLayout.h"

#include "common/Amounts.h"
#include "common/CheckCodes.h"
#include "common/TextProcs.h"
#include "common/Validation.h"
#include "media/common/MediaFields.h"
#include "media/debitcredit/ObtdtaFileLayout.h"
#include "media/legacy/OldObtdtaFile.h"
#include "platform/Big5Text.h"

using namespace OldBatchDc;

namespace {

// An ROC date of seven digits from year 100 on has no place in the
// six-digit date of the line.
bool pastRocCentury(const QString& date)
{
    return date.size() == 7 && date.startsWith(QLatin1Char('1'));
}

MediaError typeMismatch(int lineNo, const QString& what, const QString& value)
{
    return {MediaErrorNumber::TypeMismatch, MediaErrorSource,
            QStringLiteral("Type mismatch (第 %1 筆  %2「%3」)").arg(lineNo).arg(what, value)};
}

QStringList emptyRecord()
{
    QStringList rec;
    rec.reserve(ColumnCount);
    for (int c = 0; c < ColumnCount; ++c) rec << QString();
    return rec;
}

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
    const MediaRecordTable& t = editor.recordTable();
    for (int r = 1; r < editor.nextSerial(); ++r) {
        if (t.isMarked(r)) continue;
        const QString date = t.cell(r, Date);
        if (pastRocCentury(date)) return OldObtdtaTexts::RocCentury;

        const QString custId = t.cell(r, CustId);
        if (custId.size() != OldObtdta::Width(OldObtdta::CustId) || !IsAsciiAlnum(custId))
            return SaveRefused(r, QStringLiteral("客戶代號「%1」不是三位英文字母或數字").arg(custId));
        const int dateWidth = OldObtdta::Width(OldObtdta::Date);
        if ((date.size() != dateWidth && date.size() != dateWidth + 1) || !IsAsciiDigits(date))
            return SaveRefused(r, QStringLiteral("處理日期「%1」不是六或七位數字").arg(date));
        const QString dc = t.cell(r, DebitCredit);
        if (dc != QLatin1String("D") && dc != QLatin1String("C"))
            return SaveRefused(r, QStringLiteral("借貸「%1」不是 D 或 C").arg(dc));
        if (!IsStoredCheckCode(t.cell(r, AcctCheckCode)) || !IsStoredCheckCode(t.cell(r, AmountCheckCode)))
            return SaveRefused(r, QStringLiteral("檢查碼有誤"));
    }
    return QString();
}

QList<int> OldObtdtaFileLayout::weightedCodeStarts() const
{
    const FixedWidth::Layout& l = OldObtdta::LineLayout();
    return {l.field(OldObtdta::AcctCode)->start, l.field(OldObtdta::AmountCode)->start};
}

QString OldObtdtaFileLayout::detailLine(MediaEditorLink& editor, int r, const QString& weight,
                                        QList<MediaCellChange>* changes, qint64* amountCents,
                                        FixedWidth::Refusal* refusal) const
{
    const MediaRecordTable& t = editor.recordTable();
    const int w = weight.toInt();
    const QString account = t.cell(r, Account).left(OldObtdta::Width(OldObtdta::Account));
    QString acctCode = t.cell(r, AcctCheckCode);
    if (acctCode.isEmpty()) {
        acctCode = AcctCheckCode12(account);
        changes->append({r, AcctCheckCode, acctCode});
    }
    QString amountCode = t.cell(r, AmountCheckCode);
    if (amountCode.isEmpty()) {
        amountCode = AmountCheckCode13(t.cell(r, Amount));
        changes->append({r, AmountCheckCode, amountCode});
    }
    const QString flag = OldObtdta::FitFlagOrRemark(t.cell(r, IdCheckFlag));
    const QString remark = OldObtdta::FitFlagOrRemark(t.cell(r, Remark));
    changes->append({r, IdCheckFlag, flag});
    changes->append({r, Remark, remark});

    OldObtdta::LineValues v;
    v.custId = t.cell(r, CustId);
    v.serial = CellNumber(t.cell(r, Serial), OldObtdta::Width(OldObtdta::Serial));
    v.account = account;
    v.date = t.cell(r, Date).right(OldObtdta::Width(OldObtdta::Date));
    v.amountCents = AmountToCents(t.cell(r, Amount)).value_or(-1);
    v.debitCredit = t.cell(r, DebitCredit);
    v.accountName = OldObtdta::FitAccountName(t.cell(r, AccountName));
    v.acctCode = CombineCheckCode(acctCode, w);
    v.amountCode = CombineCheckCode(amountCode, w);
    v.idCheckFlag = flag;
    v.remark = remark;
    *amountCents = v.amountCents;
    return OldObtdta::BuildLine(v, nullptr, refusal);
}

MediaLineResult OldObtdtaFileLayout::readLine(const QString& line, int lineNo, int, int row) const
{
    namespace OO = OldObtdta;
    MediaLineResult res;
    QStringList rec = emptyRecord();
    rec[Serial] = QString::number(row);
    const Big5::LineCutter cut(line);
    const int bytes = Big5::byteLength(line);

    if (bytes == OO::SimpleWidth) {
        const FixedWidth::Layout& l = OO::SimpleLayout();
        const QString account = FixedWidth::FieldText(cut, *l.field(OO::Account));
        const QString cents = FixedWidth::FieldText(cut, *l.field(OO::AmountCents));
        if (!IsAsciiDigits(account)) {
            res.kind = MediaLineResult::Kind::Fail;
            res.error = typeMismatch(lineNo, QStringLiteral("帳號"), account);
            return res;
        }
        if (!IsAsciiDigits(cents)) {
            res.kind = MediaLineResult::Kind::Fail;
            res.error = typeMismatch(lineNo, QStringLiteral("金額"), cents);
            return res;
        }
        rec[Account] = account;
        rec[Date] = (todayRoc ? todayRoc() : QString()).right(OO::Width(OO::Date));
        rec[Amount] = CentsToAmount(cents.toLongLong());
        rec[DebitCredit] = QStringLiteral("C");
        rec[Remark] = remarkBox ? remarkBox() : QString();
    } else {
        const bool is78 = bytes == OO::Line78Width;
        const FixedWidth::Layout& l = is78 ? OO::Line78Layout() : OO::LineLayout();
        auto field = [&](OO::Field f) { return FixedWidth::FieldText(cut, *l.field(f)); };
        QString account = field(OO::Account);
        if (is78) {
            account = QStringLiteral("0") + account;
        } else {
            account = TrimText(account);
            if (account.size() == OO::Width(OO::Account) - 1) account.prepend(QLatin1Char('0'));
        }
        if (!CheckAcctNo(account)) {
            res.kind = MediaLineResult::Kind::Skip;
            res.message = QStringLiteral("第 %1 筆  %2Korvane銀行帳號錯誤！！").arg(lineNo).arg(account);
            return res;
        }
        const QString cents = TrimText(field(OO::AmountCents));
        if (!IsAsciiDigits(cents)) {
            res.kind = MediaLineResult::Kind::Fail;
            res.error = typeMismatch(lineNo, QStringLiteral("金額"), field(OO::AmountCents));
            return res;
        }
        rec[CustId] = field(OO::CustId);
        rec[Account] = account;
        rec[Date] = field(OO::Date);
        rec[Amount] = CentsToAmount(cents.toLongLong());
        rec[DebitCredit] = field(OO::DebitCredit);
        if (bytes != OO::Line39Width) {
            rec[AccountName] = field(OO::AccountName);
            rec[IdCheckFlag] = field(OO::IdCheckFlag);
            rec[Remark] = field(OO::Remark);
        }
    }
    if (bytes != OO::Line39Width) {
        rec[AcctCheckCode] = AcctCheckCode12(rec[Account]);
        rec[AmountCheckCode] = AmountCheckCode13(rec[Amount]);
    }
    res.kind = MediaLineResult::Kind::Detail;
    res.record = rec;
    return res;
}

int OldObtdtaFileLayout::serialDigits() const
{
    return OldObtdta::Width(OldObtdta::Serial);
}
