#include "smartremit/SRMDetailEditor.h"

#include "common/GlobalVar.h"
#include "common/TextProcs.h"
#include "common/Validation.h"
#include "payees/PayeeChecks.h"
#include "smartremit/SRMChecks.h"
#include "smartremit/SRMMediaFile.h"

using namespace Qt::StringLiterals;

namespace {
constexpr Qt::Alignment Left = Qt::AlignLeft | Qt::AlignVCenter;
constexpr Qt::Alignment Right = Qt::AlignRight | Qt::AlignVCenter;
constexpr int TypeMismatch = 13;

const QString TxSeq = u"txtTxSeq"_s;
const QString BusinessNo = u"txtBusinessNo"_s;
const QString TxAmt = u"txtTxAmt"_s;
const QString BillDate = u"txtBillDate"_s;
const QString DueDate = u"txtDueDate"_s;
const QString Memo = u"txtMemo"_s;
} // namespace

QList<GridColumn> SRMDetailGridColumns()
{
    const FixedWidth::Layout& line = SRM::DetailLayout();
    auto code = [&line](SRM::Detail::Field f) { return WidestCode(line.width(f)); };
    auto digits = [&line](SRM::Detail::Field f) { return WidestDigits(line.width(f)); };
    return {
        {QString(), u"   "_s, Left},
        {u"TxSeq"_s, u"發 票 號 碼  "_s, Left, code(SRM::Detail::TxSeq)},
        {u"SaleBusinessNo"_s, u" 銷售商統編 "_s, Left, code(SRM::Detail::SaleBusinessNo)},
        {u"TxAmt"_s, u" 交 易 金 額 "_s, Right, WidestDigits(SRM::AmountDigits)},
        {u"BillDate"_s, u" 單據日期 "_s, Left, digits(SRM::Detail::BillDate)},
        {u"DueDate"_s, u" 單據到期日 "_s, Left, digits(SRM::Detail::DueDate)},
        {u"Memo"_s, u" 備                  註                      "_s, Left},
    };
}

SRMDetailEditor::SRMDetailEditor() : GridRecordEditor(SRMDetailGridColumns()) {}

void SRMDetailEditor::Loaded()
{
    m_iDetailCnt = grid().rows();
    RecomputeTotals();
}

QString SRMDetailEditor::ReadStore(RecordCollection& records, StoreStamp*) const
{
    for (int i = 0; i < g_dicSRMDetail.count(); ++i) {
        const Record& d = g_dicSRMDetail[i];
        if (d.value(SRM::MasterSeqKey) != m_MasterSeq)
            continue;
        // A zero-filled amount read from a file shows as its number.
        const std::optional<qint64> cents = ValSigned(d.value(u"TxAmt"_s).left(12));
        if (!cents) {
            records.clear();
            return ApplicationErrorText(TypeMismatch, u"發票金額不是數字"_s);
        }
        records.add({{u"TxSeq"_s, TrimText(d.value(u"TxSeq"_s))},
                     {u"SaleBusinessNo"_s, TrimText(d.value(u"SaleBusinessNo"_s))},
                     {u"TxAmt"_s, QString::number(*cents / 100)},
                     {u"BillDate"_s, TrimText(d.value(u"BillDate"_s))},
                     {u"DueDate"_s, TrimText(d.value(u"DueDate"_s))},
                     {u"Memo"_s, TrimText(d.value(u"Memo"_s))}});
    }
    return {};
}

QString SRMDetailEditor::WriteStore(const RecordCollection& records, StoreStamp*) const
{
    for (int i = 0; i < g_dicSRMDetail.count(); ++i)
        if (g_dicSRMDetail[i].value(SRM::MasterSeqKey) == m_MasterSeq)
            g_dicSRMDetail[i].insert(SRM::MasterSeqKey, QString());
    for (Record r : records.records()) {
        r.insert(u"PayType"_s, u"1"_s);
        r.insert(u"PayBusinessNo"_s, QString());
        r.insert(u"Currency"_s, u"TWD"_s);
        r.insert(u"Sign"_s, u"+"_s);
        r.insert(SRM::MasterSeqKey, m_MasterSeq);
        g_dicSRMDetail.add(r);
    }
    m_iDetailCnt = records.count();
    return {};
}

// The details live in memory: there is no file to miss.
QString SRMDetailEditor::MissingFileText() const { return {}; }
QString SRMDetailEditor::SaveSuccessText() const { return u"智慧型匯款明細:存檔成功"_s; }

bool SRMDetailEditor::ApplyEdit(GridEditMode mode)
{
    if (!GridRecordEditor::ApplyEdit(mode))
        return false;
    if (mode == GridEditMode::Del)
        m_SelRow = -1;
    RecomputeTotals();
    return true;
}

void SRMDetailEditor::RecomputeTotals()
{
    totalCount = grid().rows();
    totalAmount = 0;
    for (int r = 0; r < grid().rows(); ++r)
        totalAmount += TrimText(grid().cell(r, 3)).toLongLong();
}

void SRMDetailEditor::ClearInput()
{
    for (const QString& name : {TxSeq, TxAmt, BillDate, DueDate})
        in.insert(name, QString());
    if (payeeIsCustomer)
        in.insert(Memo, QString());   // an employee's memo stays for the next detail
}

void SRMDetailEditor::cmdClear_Click()
{
    for (const QString& name : {BusinessNo, TxSeq, TxAmt, BillDate, DueDate, Memo})
        in.insert(name, QString());
    totalCount = totalAmount = 0;
}

QStringList SRMDetailEditor::InputFieldCells() const
{
    return {input(TxSeq), input(BusinessNo), input(TxAmt), input(BillDate), input(DueDate),
            input(Memo)};
}

void SRMDetailEditor::FieldCellsToInputs(const QStringList& cells)
{
    const QStringList names = {TxSeq, BusinessNo, TxAmt, BillDate, DueDate, Memo};
    for (int i = 0; i < names.size(); ++i)
        in.insert(names[i], cells.value(i));
}

InputCheck SRMDetailEditor::CheckInput(GridEditMode) const
{
    if (!IsUpperAlnum(input(TxSeq)))
        return {u"發票號碼輸入錯誤!!"_s, TxSeq};
    if (CheckIdOrUbn(input(BusinessNo), true) != 0)
        return {u"銷售商統編/身份證號輸入錯誤!!"_s, BusinessNo};
    if (!IsSRMAmount(input(TxAmt)))
        return {u"交易金額輸入錯誤!!"_s, TxAmt};
    if (!IsDate8(input(BillDate)))
        return {u"單據日期格式(YYYYMMDD)輸入錯誤!!"_s, BillDate};
    if (!TrimText(input(DueDate)).isEmpty() && !IsDate8(input(DueDate)))
        return {u"單據到期日格式(YYYYMMDD)輸入錯誤!!"_s, DueDate};
    if (const QString p = CheckFieldChars(u"備註"_s, input(Memo), false); !p.isEmpty())
        return {p, Memo};
    return {};
}
