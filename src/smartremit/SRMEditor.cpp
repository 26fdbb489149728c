#include "smartremit/SRMEditor.h"

#include "common/Amounts.h"
#include "common/FixedWidthLayout.h"
#include "common/GlobalVar.h"
#include "common/PackedRow.h"
#include "common/RecordSearch.h"
#include "common/TextProcs.h"
#include "common/TextViews.h"
#include "datastore/DataSetLayout.h"
#include "datastore/modDataSetProc.h"
#include "payees/PayeeChecks.h"
#include "payees/PayeeEditors.h"
#include "platform/Clock.h"
#include "platform/Dialogs.h"
#include "platform/ProgramFolder.h"
#include "smartremit/NewPayees.h"
#include "smartremit/SRMChecks.h"
#include "smartremit/SRMMediaFile.h"

#include <QFileInfo>
#include <QHash>

#include <algorithm>

using namespace Qt::StringLiterals;
using namespace SRMInput;

namespace {

constexpr Qt::Alignment Left = Qt::AlignLeft | Qt::AlignVCenter;
constexpr Qt::Alignment Right = Qt::AlignRight | Qt::AlignVCenter;
constexpr int TypeMismatch = 13;

const QString OpenFilter = u"*.AP|*.AP|所有檔案(*.*)|*.*"_s;

QString upDownFolder()
{
    return programPath(u"UpDownFile"_s);
}

// A whole-dollar amount as a number and back: leading zeros dropped.
QStringView amountDigits(QStringView stored)
{
    const QStringView t = FixedWidth::TrimmedView(stored);
    qsizetype i = 0;
    while (i < t.size() - 1 && t[i] == u'0') ++i;
    return t.mid(i);
}

// The trimmed text as toLongLong() reads it (0 for anything but a number):
// the digits an open gives every row are read here without the parser.
qint64 amountValue(const QString& cell)
{
    const QStringView t = FixedWidth::TrimmedView(cell);
    return IsAsciiDigits(t) ? DigitsValue(t) : t.toLongLong();
}

} // namespace

QList<GridColumn> SRMGridColumns()
{
    using namespace SRM;
    const FixedWidth::Layout& line = MasterLayout();
    auto code = [&line](Master::Field f) { return WidestCode(line.width(f)); };
    auto digits = [&line](Master::Field f) { return WidestDigits(line.width(f)); };
    const QString& longerType =
        SRMTexts::Spu.size() >= SRMTexts::Trn.size() ? SRMTexts::Spu : SRMTexts::Trn;
    const int payeeCode = DataSetLayout::CustomerRecord().field(u"CustNo")->width;
    return {
        {QString(), u"   "_s, Left},
        {u"MasterSeq"_s, u" 序號 "_s, Left, FormatMasterSeq(0)},
        {u"TxDate"_s, u"交易日期"_s, Left, digits(Master::TxDate)},
        {u"TxType"_s, u"類別"_s, Left, longerType},
        {u"PayAccount"_s, u"付款人帳號      "_s, Left, digits(Master::PayAccount)},
        {u"EorC"_s, u"對象"_s, Left, SRMTexts::Customer},
        {u"RecNo"_s, u"收款人代碼"_s, Left, WidestCode(payeeCode)},
        {u"RecBusinessNo"_s, u"身份證/統編"_s, Left, code(Master::RecBusinessNo)},
        {u"RecName"_s, u"收款人名稱      "_s, Left},
        {u"RecAccount"_s, u" 收款人帳號      "_s, Left, digits(Master::RecAccount)},
        {u"RecBankNo"_s, u"收款行代號"_s, Right, digits(Master::RecBankNo)},
        {u"Amount"_s, u" 金  額      "_s, Right, WidestDigits(AmountDigits)},
        {u"FeeType"_s, u"手續費"_s, Right, SRMTexts::FeeOnTop},
        {u"EMail"_s, u"EMAIL                   "_s, Left},
        {u"Fax"_s, u" 傳 真 機   "_s, Left},
        {u"Memo"_s, u"備    註                                      "_s, Left},
        {u"DetailCnt"_s, u"明細"_s, Right, digits(Master::DetailCnt)},
    };
}

SRMEditor::SRMEditor() : GridRecordEditor(SRMGridColumns()) {}

void SRMEditor::Load()
{
    m_IsDirty = false;
    m_iSeq = 0;
    totalCount = totalAmount = 0;
    in.insert(TxType, SRMTexts::Spu);
    in.insert(EorC, QString());
    in.insert(FeeType, SRMTexts::FeeOnTop);
    in.insert(NotifyType, u"0"_s);
    g_dicSRMDetail.clear();
    m_dicCompany.clear();
    m_dicCustomer.clear();
    m_dicEmployee.clear();
    for (const QString& message : {ReadCompanyData(m_dicCompany), ReadCustomerData(m_dicCustomer),
                                   ReadEmployeeData(m_dicEmployee)})
        if (!message.isEmpty()) MsgBox(message);
    m_dicPayer.clear();
}

void SRMEditor::cboPayAccount_LostFocus()
{
    const QString account = TrimText(input(PayAccount));
    if (account.isEmpty()) {
        MsgBox(u"請輸入付款人帳號!!"_s);
        return;
    }
    if (DictFindRecord(u"Account"_s, account, m_dicCompany, m_dicPayer) == u"NoData")
        MsgBox(u"無付款人資料，請先至公司基本資料設定建檔!!"_s);
}

void SRMEditor::chooseNotify(int index)
{
    in.insert(NotifyType, QString::number(index));
    if (index == 0) {
        in.insert(FaxZone, QString());
        in.insert(Fax, QString());
    } else {
        in.insert(EMail, QString());
    }
}

void SRMEditor::showNotify(bool byFax, const QString& fax, const QString& mail)
{
    chooseNotify(byFax ? 1 : 0);
    if (byFax) {
        const auto [zone, number] = SplitFax(fax);
        in.insert(FaxZone, zone);
        in.insert(Fax, number);
    } else {
        in.insert(EMail, mail);
    }
}

void SRMEditor::optNotifyType_Click(int index)
{
    chooseNotify(index);
}

bool SRMEditor::GetRecData(const QString& box, const QString& custField, const QString& empField)
{
    m_bAutoFilled = false;
    m_dicPayee.clear();
    const QString text = TrimText(input(box));
    if (text.isEmpty())
        return false;
    const QString kind = input(EorC);
    const bool customer = kind == SRMTexts::Customer;
    if (!customer && kind != SRMTexts::Employee)
        return false;
    const RecordCollection& list = customer ? m_dicCustomer : m_dicEmployee;
    if (DictFindRecord(customer ? custField : empField, text, list, m_dicPayee) != u"Data")
        return false;
    const Record& p = m_dicPayee;
    in.insert(BusinessNo, p.value(u"BusinessNo"_s));
    in.insert(RecName, p.value(customer ? u"CustName"_s : u"EmpName"_s));
    in.insert(RecNo, p.value(customer ? u"CustNo"_s : u"EmpNo"_s));
    in.insert(RecBank, p.value(u"BankNo"_s));
    in.insert(RecAccount, p.value(u"Account"_s));
    in.insert(FeeType, p.value(u"FeeType"_s) == SRMTexts::FeeOnTop ? SRMTexts::FeeOnTop
                                                                   : SRMTexts::FeeDeducted);
    // Only a customer is reached by fax, and only one without an e-mail.
    const QString fax = TrimText(p.value(u"Fax"_s));
    showNotify(customer && TrimText(p.value(u"EMail"_s)).isEmpty() && !fax.isEmpty(), fax,
               p.value(u"EMail"_s));
    m_bAutoFilled = true;
    return true;
}

void SRMEditor::cmdClear_Click()
{
    for (const QString& name : {TxDate, PayAccount, BusinessNo, RecName, RecNo, RecAccount,
                                RecBank, TxAmt, Memo, EMail, FaxZone, Fax})
        in.insert(name, QString());
    in.insert(TxType, SRMTexts::Spu);
    in.insert(EorC, QString());
    in.insert(FeeType, SRMTexts::FeeOnTop);
    in.insert(NotifyType, u"0"_s);
    totalCount = totalAmount = 0;
}

void SRMEditor::ClearInput()
{
    for (const QString& name : {BusinessNo, RecName, RecNo, RecAccount, RecBank, TxAmt, EMail,
                                FaxZone, Fax})
        in.insert(name, QString());
    if (input(EorC) == SRMTexts::Customer)
        in.insert(Memo, QString());   // an employee's memo stays for the next row
    in.insert(NotifyType, u"0"_s);
}

bool SRMEditor::ApplyEdit(GridEditMode mode)
{
    const int marked = grid().firstMarkedRow();
    if (mode == GridEditMode::Add)
        seqForEdit_ = SRM::FormatMasterSeq(m_iSeq + 1);
    else if (marked >= 0)
        seqForEdit_ = grid().cell(marked, SRMCol::Seq);
    if (!GridRecordEditor::ApplyEdit(mode))
        return false;
    if (mode == GridEditMode::Add) {
        ++m_iSeq;
        const int row = grid().rows() - 1;
        grid().moveSelection(m_SelRow, row);
        m_SelRow = row;
    } else if (mode == GridEditMode::Del) {
        m_SelRow = -1;
    }
    RecomputeTotals();
    return true;
}

void SRMEditor::RecomputeTotals()
{
    totalCount = grid().rows();
    totalAmount = 0;
    for (int r = 0; r < grid().rows(); ++r)
        totalAmount += amountValue(grid().cell(r, SRMCol::Amount));
}

bool SRMEditor::BeginDetails(QString& masterSeq, QString& businessNo)
{
    const int row = grid().firstMarkedRow();
    if (row < 0) {
        MsgBox(u"欲異動明細，請先選擇一筆資料"_s, MsgButtons::OK, MsgIcon::None, u"警告訊息"_s);
        return false;
    }
    handedRow_ = row;
    masterSeq = grid().cell(row, SRMCol::Seq);
    businessNo = grid().cell(row, SRMCol::BusinessNo);
    m_IsDirty = true;
    return true;
}

void SRMEditor::SetDetailCnt(int cnt)
{
    if (handedRow_ >= 0 && handedRow_ < grid().rows())
        grid().setCell(handedRow_, SRMCol::DetailCnt, QString::number(cnt));
    handedRow_ = -1;
}

QStringList SRMEditor::InputFieldCells() const
{
    const bool byFax = input(NotifyType) == u"1";
    return {seqForEdit_,
            input(TxDate),
            input(TxType).left(3),
            input(PayAccount),
            input(EorC),
            input(RecNo),
            input(BusinessNo),
            input(RecName),
            input(RecAccount),
            input(RecBank),
            input(TxAmt),
            input(FeeType),
            byFax ? QString() : input(EMail),
            byFax ? ComposeFax(input(FaxZone), input(Fax)) : ComposeFax({}, {}),
            input(Memo)};
}

void SRMEditor::FieldCellsToInputs(const QStringList& cells)
{
    // cells[0] is column 1
    auto c = [&cells](int column) { return cells.value(column - 1); };
    in.insert(TxDate, c(SRMCol::TxDate));
    in.insert(TxType, c(SRMCol::TxType) == u"SPU" ? SRMTexts::Spu : SRMTexts::Trn);
    in.insert(PayAccount, c(SRMCol::PayAccount));
    const QString kind = c(SRMCol::EorC);
    if (kind.isEmpty() || kind == SRMTexts::Customer || kind == SRMTexts::Employee)
        in.insert(EorC, kind);
    in.insert(RecNo, c(SRMCol::RecNo));
    in.insert(BusinessNo, c(SRMCol::BusinessNo));
    in.insert(RecName, c(SRMCol::RecName));
    in.insert(RecAccount, c(SRMCol::RecAccount));
    in.insert(RecBank, c(SRMCol::RecBank));
    in.insert(TxAmt, c(SRMCol::Amount));
    in.insert(FeeType, c(SRMCol::FeeType) == SRMTexts::FeeOnTop ? SRMTexts::FeeOnTop
                                                                : SRMTexts::FeeDeducted);
    const QString fax = TrimText(c(SRMCol::Fax));
    showNotify(!fax.isEmpty(), fax,
               TrimText(c(SRMCol::EMail)).isEmpty() ? QString() : c(SRMCol::EMail));
    in.insert(Memo, c(SRMCol::Memo));
}

InputCheck SRMEditor::CheckInput(GridEditMode) const
{
    return CheckSRMRecord(in);
}

QString SRMEditor::FindPayeeByAccount(const QString& account, QString& code) const
{
    return payeeByAccount(AccountIndex(m_dicCustomer), AccountIndex(m_dicEmployee), account, code);
}

QString SRMEditor::payeeByAccount(const AccountIndex& customers, const AccountIndex& employees,
                                  const QString& account, QString& code)
{
    code.clear();
    Record found;
    if (customers.find(account, found) == u"Data") {
        code = found.value(u"CustNo"_s);
        return SRMTexts::Customer;
    }
    if (employees.find(account, found) == u"Data") {
        code = found.value(u"EmpNo"_s);
        return SRMTexts::Employee;
    }
    return {};
}

// ---- 開啟舊檔 ---------------------------------------------------------------

bool SRMEditor::OpenFile()
{
    if (m_IsDirty
        && MsgBox(u"載入新檔案，會造成資料遺失，是否需要存檔!!"_s, MsgButtons::YesNo) == MsgResult::Yes) {
        Save();
        if (!m_bSaveOk)
            return false;
    }
    FileDialogRequest request;
    request.filter = OpenFilter;
    request.initialDir = upDownFolder();
    request.fileName = dialogFileName;
    const std::optional<QString> path = dialogs().openFileName(request);
    if (!path)
        return false;

    // Everything is read and checked before the grid, the details and the
    // file name change: a file that cannot be taken whole changes nothing.
    // Rows are made straight from the lines as they are read.
    using namespace SRM;
    const AccountIndex customers(m_dicCustomer);
    const AccountIndex employees(m_dicEmployee);
    // The payee of each account the file names, found once: a file pays the
    // same few payees over and over, and their kind and code are then the
    // same shared texts in every row.
    struct Payee {
        QString kind, code;
    };
    QHash<QString, Payee> payeeOf;
    // A row's texts share one block, and a cell equal to the one above it (a
    // date, a payer account, a bank) shares that row's text: a row costs one
    // allocation to make and one to free, not one a cell.
    PackedRow packer(SRMCol::Count);
    QStringList previous;
    const auto cell = [&](int column, QStringView text) {
        if (!text.isEmpty() && previous.size() == SRMCol::Count)
            packer.set(column, text, previous.at(column));
        else
            packer.set(column, text);
    };
    QList<QStringList> rows;
    char16_t seq[24];
    int badAmount = -1;
    SRM::FileContent file;
    const QString message = SRM::ReadSRMFile(*path, [&](const QString&, const MasterCells& c) {
        const auto& f = c.field;
        if (badAmount < 0 && !IsSRMAmount(f[Master::Amount])) badAmount = int(rows.size());
        if (badAmount >= 0) return;
        const QStringView account = f[Master::RecAccount];
        // Looked up by a text over the line's characters, kept only when new.
        auto payee = payeeOf.constFind(ViewedText(account));
        if (payee == payeeOf.cend()) {
            Payee p;
            p.kind = payeeByAccount(customers, employees, account.toString(), p.code);
            payee = payeeOf.insert(account.toString(), p);
        }
        const bool byMail = f[Master::Notify] == u"1";
        // Rows are numbered by their place in the file, and their details
        // follow them, so a file whose TxSeq are not 1..n cannot tie one
        // row's details to another or make a new row repeat a number; the
        // detail counts come once the details are read.
        packer.set(SRMCol::Seq, DigitsInto(quint64(rows.size()) + 1, seq, 5));
        cell(SRMCol::TxDate, f[Master::TxDate]);
        cell(SRMCol::TxType, f[Master::TxType]);
        cell(SRMCol::PayAccount, f[Master::PayAccount]);
        packer.setShared(SRMCol::EorC, payee->kind);
        packer.setShared(SRMCol::RecNo, payee->code);
        cell(SRMCol::BusinessNo, f[Master::RecBusinessNo]);
        cell(SRMCol::RecName, f[Master::RecName]);
        cell(SRMCol::RecAccount, account);
        cell(SRMCol::RecBank, f[Master::RecBankNo]);
        cell(SRMCol::Amount, amountDigits(f[Master::Amount]));
        packer.setShared(SRMCol::FeeType, f[Master::FeeType] == u"15" ? SRMTexts::FeeOnTop
                                                                      : SRMTexts::FeeDeducted);
        cell(byMail ? SRMCol::EMail : SRMCol::Fax, f[Master::NotifyData]);
        cell(SRMCol::Memo, f[Master::Memo]);
        previous = packer.take();
        rows.append(previous);
    }, file);
    if (!message.isEmpty()) {
        MsgBox(message);
        return false;
    }
    if (badAmount >= 0) {
        MsgBox(ApplicationErrorText(TypeMismatch, u"第%1筆匯款的交易金額不是數字"_s.arg(badAmount + 1)));
        return false;
    }
    // Told now, not discovered after a save has dropped them.
    if (const QString notice = SRM::UnownedDetailsNotice(file); !notice.isEmpty())
        MsgBox(notice);

    QString newDate;
    if (MsgBox(u"是否需更改交易日期!!"_s, MsgButtons::YesNo) == MsgResult::Yes && askDate)
        newDate = TrimText(askDate());

    QList<int> detailCounts(rows.size(), 0);
    for (int i = 0; i < file.details.count(); ++i) {
        const int owner = file.owner[i];
        // The row's MasterSeq, which is the one read but in a file whose
        // TxSeq are not 1..n; the read record is left as it is otherwise.
        const QString& seq = owner >= 0 ? rows[owner][SRMCol::Seq] : QString();
        if (file.details[i].view(MasterSeqKey) != seq)
            file.details[i].insert(MasterSeqKey, seq);
        if (owner >= 0) ++detailCounts[owner];
    }
    // Counts repeat from row to row: each is made once and shared.
    QList<QString> countTexts;
    for (qsizetype i = 0; i < rows.size(); ++i) {
        QStringList& row = rows[i];
        if (!newDate.isEmpty()) row[SRMCol::TxDate] = newDate;
        const int n = detailCounts[i];
        if (n >= countTexts.size()) countTexts.resize(n + 1);
        if (countTexts[n].isNull()) countTexts[n] = QString::number(n);
        row[SRMCol::DetailCnt] = countTexts[n];
    }
    const qint64 count = rows.size();
    grid().setRows(std::move(rows));
    dialogFileName = *path;
    g_dicSRMDetail = file.details;
    m_iSeq = count;
    m_SelRow = -1;
    handedRow_ = -1;
    m_dicFileRecs.reset();
    RecomputeTotals();
    m_IsDirty = false;
    return true;
}

// ---- 存檔 -----------------------------------------------------------------

namespace {

const QString FeeOnTopCode = u"15"_s;
const QString FeeDeductedCode = u"13"_s;
// The fields a save gives every remittance, beside its payer's.
const QString RemittanceType = u"0"_s;
const QString Taiwan = u"TWD"_s;
const QString Plus = u"+"_s;

const QString NoCell;

// What a save takes from one grid row: the row's cells, and the notice as
// the file holds it (a fax wins over an e-mail address).
struct SavedRow {
    QStringList cells;
    QString notify, notifyData;
    int payer = -1;   // among the save's payers

    explicit SavedRow(QStringList rowCells) : cells(std::move(rowCells))
    {
        const SavedRow& c = *this;
        notify = u"0"_s;
        if (!IsBlank(c[SRMCol::EMail])) {
            notify = u"1"_s;
            notifyData = c[SRMCol::EMail];
        }
        if (!IsBlank(c[SRMCol::Fax])) {
            notify = u"2"_s;
            notifyData = c[SRMCol::Fax];
        }
        if (notify == u"0") notifyData = u" "_s;
    }
    // A cell the row lacks reads as empty.
    const QString& operator[](int column) const
    {
        return column < cells.size() ? cells[column] : NoCell;
    }
    const QString& feeType() const
    {
        return cells[SRMCol::FeeType] == SRMTexts::FeeOnTop ? FeeOnTopCode : FeeDeductedCode;
    }
    // Views into the row's cells, which it keeps.
    SRMRemittance remittance() const
    {
        const SavedRow& c = *this;
        return {c[SRMCol::TxDate], c[SRMCol::TxType], c[SRMCol::PayAccount], c[SRMCol::EorC],
                c[SRMCol::BusinessNo], c[SRMCol::RecName], c[SRMCol::RecNo], c[SRMCol::RecBank],
                c[SRMCol::RecAccount], c[SRMCol::Amount], feeType(), notify, notifyData};
    }
};

// A payer's fields as the remittances take them.
struct Payer {
    Record record;
    QString bankNo, businessNo, name;
    explicit Payer(const Record& r)
        : record(r), bankNo(r.value(u"BankNo"_s)), businessNo(r.value(u"BusinessNo"_s)),
          name(r.value(u"CompanyName"_s))
    {
    }
};

// The record of a row: each column's field but the notice's two, then the
// notice as the file holds it, then `more`.
Record rowRecord(const QList<GridColumn>& columns, const SavedRow& row,
                 std::initializer_list<std::pair<const QString&, const QString&>> more = {})
{
    Record r;
    r.reserve(SRMCol::Count + qsizetype(more.size()));
    for (int column = SRMCol::Seq; column < SRMCol::Count; ++column) {
        if (column != SRMCol::EMail && column != SRMCol::Fax)
            r.addField(columns[column].key, column == SRMCol::FeeType ? row.feeType() : row[column]);
    }
    r.addField(u"Notify"_s, row.notify);
    r.addField(u"NotifyData"_s, row.notifyData);
    for (const auto& [key, value] : more) r.addField(key, value);
    return r;
}

// What a save wrote, kept to make its records from when they are read.
struct SavedFile {
    std::vector<SavedRow> rows;
    std::vector<Payer> payers;
    QString today;
    QList<GridColumn> columns;

    RecordCollection records() const
    {
        RecordCollection records;
        records.reserve(int(rows.size()));
        for (size_t m = 0; m < rows.size(); ++m) {
            const Payer& payer = payers[size_t(rows[m].payer)];
            records.add(rowRecord(columns, rows[m],
                                  {{u"PayBankNo"_s, payer.bankNo},
                                   {u"PayBusinessNo"_s, payer.businessNo},
                                   {u"PayName"_s, payer.name},
                                   {u"PayType"_s, RemittanceType},
                                   {u"UploadDate"_s, today},
                                   {u"TxSeq"_s, QString::number(m + 1)},
                                   {u"Currency"_s, Taiwan},
                                   {u"Sign"_s, Plus}}));
        }
        return records;
    }
};

} // namespace

Record SRMEditor::RecordFromGridRow(int row) const
{
    return rowRecord(grid().columnList(), SavedRow(grid().rowCells(row)));
}

bool SRMEditor::Save()
{
    m_bSaveOk = false;
    NewPayees found;
    NewPayeeCollector newPayees(m_dicCustomer, m_dicEmployee, found);
    std::vector<Payer> payers;
    QHash<QString, int> payerOf;   // by trimmed account
    const QString today = Clock::today().toString(u"yyyyMMdd"_s);
    // Each row is taken once: checked, its payer found and its payee
    // collected from its cells, which then give its line and its record.
    std::vector<SavedRow> rows;
    rows.reserve(size_t(grid().rows()));
    bool failed = false;
    int lastPayer = -1;   // of the last row whose payer was found: m_dicPayer then
    for (int row = 0; row < grid().rows(); ++row) {
        const int n = row + 1;
        SavedRow r(grid().rowCells(row));
        const SRMRemittance remittance = r.remittance();
        QString message = CheckSRMRecord(n, remittance);
        if (message.isEmpty()) {
            // Each row takes its own payer's bank, number and name; a row
            // whose payer account the company settings lack is refused.
            const QStringView account = FixedWidth::TrimmedView(remittance.PayAccount);
            auto it = payerOf.constFind(ViewedText(account));
            if (it == payerOf.cend()) {
                Record payer;
                if (DictFindRecord(u"Account"_s, account.toString(), m_dicCompany, payer) == u"Data") {
                    payers.emplace_back(payer);
                    it = payerOf.insert(account.toString(), int(payers.size() - 1));
                }
            }
            if (it == payerOf.cend()) {
                message = u"第 "_s + QString::number(n) + u" 筆，無付款人資料，請先至公司基本資料設定建檔!!"_s;
            } else {
                lastPayer = *it;
                r.payer = *it;
            }
        }
        if (!message.isEmpty()) {
            MsgBox(message);
            failed = true;
            continue;
        }
        if (failed)
            continue;
        newPayees.collect(remittance);
        rows.push_back(std::move(r));
    }
    if (lastPayer >= 0)
        m_dicPayer = payers[size_t(lastPayer)].record;
    if (failed)
        return false;

    FileDialogRequest request;
    request.filter = OpenFilter;
    request.initialDir = upDownFolder();
    request.fileName = today + u"SRM.AP"_s;
    const std::optional<QString> path = dialogs().saveFileName(request);
    if (!path)
        return false;
    if (QFileInfo::exists(*path)
        && MsgBox(u"該檔案已存在,是否覆蓋其內容??"_s, MsgButtons::YesNo) != MsgResult::Yes)
        return false;

    // The row's number, as digits that live while its line is built.
    char16_t txSeq[20];
    const QString message = SRM::WriteSRMFile(int(rows.size()), [&](int m, SRM::MasterCells& c) {
        namespace F = SRM::Master;
        const SavedRow& r = rows[size_t(m)];
        const Payer& payer = payers[size_t(r.payer)];
        c.field = {};
        c.field[F::PayType] = RemittanceType;
        c.field[F::UploadDate] = today;
        c.field[F::TxDate] = r[SRMCol::TxDate];
        c.field[F::TxType] = r[SRMCol::TxType];
        c.field[F::TxSeq] = DigitsInto(quint64(m) + 1, txSeq);
        c.field[F::PayBankNo] = payer.bankNo;
        c.field[F::PayAccount] = r[SRMCol::PayAccount];
        c.field[F::PayBusinessNo] = payer.businessNo;
        c.field[F::PayName] = payer.name;
        c.field[F::Currency] = Taiwan;
        c.field[F::Sign] = Plus;
        c.field[F::Amount] = r[SRMCol::Amount];
        c.field[F::RecBankNo] = r[SRMCol::RecBank];
        c.field[F::RecAccount] = r[SRMCol::RecAccount];
        c.field[F::RecBusinessNo] = r[SRMCol::BusinessNo];
        c.field[F::RecName] = r[SRMCol::RecName];
        c.field[F::Notify] = r.notify;
        c.field[F::NotifyData] = r.notifyData;
        c.field[F::FeeType] = r.feeType();
        c.field[F::Memo] = r[SRMCol::Memo];
        c.seq = r[SRMCol::Seq];
    }, *path, g_dicSRMDetail);
    if (!message.isEmpty()) {
        MsgBox(message);
        return false;
    }
    auto saved = std::make_shared<SavedFile>();
    saved->rows = std::move(rows);
    saved->payers = std::move(payers);
    saved->today = today;
    saved->columns = grid().columnList();
    m_dicFileRecs = [saved = std::shared_ptr<const SavedFile>(std::move(saved))] {
        return saved->records();
    };
    dialogFileName = *path;
    m_bSaveOk = true;
    MsgBox(SRMTexts::Saved);
    m_IsDirty = false;
    if (!found.isEmpty()
        && MsgBox(u"有新增收款人資料，是否存入收款人資料區!!"_s, MsgButtons::YesNo) == MsgResult::Yes)
        SaveNewPayees(found, m_dicCustomer, m_dicEmployee);
    return true;
}

// The editor has no store file of its own: its file commands are above.
QString SRMEditor::ReadStore(RecordCollection&, StoreStamp*) const { return {}; }
QString SRMEditor::WriteStore(const RecordCollection&, StoreStamp*) const { return {}; }
QString SRMEditor::MissingFileText() const { return {}; }
QString SRMEditor::SaveSuccessText() const { return SRMTexts::Saved; }
QStringList SRMEditor::OptionGroups() const { return {NotifyType}; }
