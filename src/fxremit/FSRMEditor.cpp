#include "fxremit/FSRMEditor.h"

#include "common/RecordSearch.h"
#include "common/TextProcs.h"
#include "datastore/modDataSetProc.h"
#include "fxremit/FSRMMediaFile.h"
#include "payees/PayeeChecks.h"
#include "platform/Dialogs.h"
#include "platform/ProgramFolder.h"

#include <QFileInfo>

using namespace Qt::StringLiterals;

namespace {

QList<GridColumn> fsrmColumns()
{
    // The headings' blanks set the column widths.
    static const char* const headings =
        "   | 序號 |交易日期|類別|付款人帳號      |收款人代號|收款人英文戶名      | 收款人帳號        "
        "|銀行格式| 收款銀行名稱/代碼 |中間銀行|幣別| 金  額      |匯款分類|匯款細分類|身份別|國家別"
        "|發送方式|郵電費|EMAIL                   |匯款附言                                      ";
    static const char* const keys[] = {
        "", "MasterSeq", "TxDate", "TxType", "PayAccount", "RecNo", "RecName", "RecAccount",
        "BankType", "BankName", "MidBank", "Currency", "Amount", "RemitGroup", "RemitSubGroup",
        "IDType", "CountryType", "SendType", "PostType", "NotifyData", "Memo"};
    const QStringList texts = QString::fromUtf8(headings).split(u'|');
    QList<GridColumn> columns;
    for (int c = 0; c < FSRMCol::Count; ++c)
        columns.append({QString::fromLatin1(keys[c]), texts.value(c),
                        c == FSRMCol::Amount ? Qt::AlignRight : Qt::AlignLeft});
    return columns;
}

QString serialText(int seq)
{
    return u"%1"_s.arg(seq, 5, 10, QChar(u'0'));
}

QStringList lineTexts(const QHash<QString, QString>& in, const QString& array, int count)
{
    QStringList texts;
    for (int i = 0; i < count; ++i)
        texts << in.value(LineBoxName(array, i));
    return texts;
}

const QString WarningTitle = u"警告訊息"_s;
const QString SaveQuestion = u"資料已異動，是否需要存檔!!"_s;
constexpr int TypeMismatch = 13;

} // namespace

QString FSRMFileFilter()
{
    return u"*.AP|*.AP|所有檔案(*.*)|*.*"_s;
}

FSRMEditor::FSRMEditor() : grid_(fsrmColumns()) {}

QString FSRMEditor::upDownFolder() const
{
    return programPath(u"UpDownFile"_s);
}

void FSRMEditor::Load()
{
    m_IsDirty = false;
    m_bSaveOk = false;
    m_iSeq = 0;
    m_SelRow = -1;
    m_aCurrTotals.clear();
    labTotalCnt = u"0"_s;
    txtTotalAmt = u"0"_s;
    grid_.clear();
    m_dicCompany.clear();
    QString message = ReadCompanyData(m_dicCompany);
    if (!message.isEmpty())
        MsgBox(message);
    m_dicFCust.clear();
    message = ReadFCustData(m_dicFCust);
    if (!message.isEmpty())
        MsgBox(message);
}

bool FSRMEditor::CheckSRMRecord(int row, const Record* record)
{
    const SRMCheck check = record ? CheckSRMRecordRow(row, *record) : CheckSRMForm(in);
    if (!check.failed())
        return true;
    MsgBox(check.message);
    if (!record)
        pendingFocus = check.focus;
    return false;
}

QStringList FSRMEditor::InputCells() const
{
    using namespace FSRMInput;
    const QString bankType = in.value(BankType).left(1);
    const QString bankName = bankType == u"D"
        ? JoinTextLines(lineTexts(in, BankName, BankNameLines))
        : in.value(LineBoxName(BankName, 0));
    const QString postItem = in.value(PostType);
    return {
        QString(),
        in.value(TxDate),
        in.value(TxType).left(3),
        in.value(PayAccount),
        in.value(RecNo),
        JoinTextLines(lineTexts(in, CustName, CustNameLines)),
        in.value(RecAccount),
        bankType,
        bankName,
        in.value(MidBank),
        in.value(Currency).toUpper(),
        FxAmountCell(in.value(TxAmt)),
        in.value(RemitGroup),
        in.value(RemitSubGroup),
        in.value(IDType),
        in.value(CountryType),
        in.value(SendType),
        postItem.mid(2),          // "0：內扣" -> 內扣
        in.value(EMail),
        JoinTextLines(lineTexts(in, Memo, MemoLines)),
    };
}

bool FSRMEditor::ApplyEdit(GridEditMode mode)
{
    int row = -1;
    if (mode != GridEditMode::Add) {
        row = grid_.firstMarkedRow();
        if (row < 0) {
            MsgBox(u"請選擇一筆資料"_s, MsgButtons::OK, MsgIcon::None, WarningTitle);
            return false;
        }
    }
    if (mode == GridEditMode::Del) {
        grid_.removeRow(row);
    } else {
        if (!CheckSRMRecord(0, nullptr))
            return false;
        QStringList cells = InputCells();
        if (mode == GridEditMode::Add) {
            row = grid_.appendRow();
            ++m_iSeq;
            FSRMGridAdd(row);
            cells[0] = serialText(m_iSeq);
        } else {
            cells[0] = grid_.cell(row, FSRMCol::Seq);
        }
        grid_.setCells(row, cells, FSRMCol::Seq);
    }
    Recount();
    m_IsDirty = true;
    return true;
}

void FSRMEditor::Recount()
{
    m_aCurrTotals.clear();
    if (grid_.rows() == 0) {
        labTotalCnt = txtTotalAmt = u"0"_s;
        return;
    }
    for (int r = 0; r < grid_.rows(); ++r)
        m_aCurrTotals.add(grid_.cell(r, FSRMCol::Currency).left(3), grid_.cell(r, FSRMCol::Amount));
    labTotalCnt = QString::number(grid_.rows());
    txtTotalAmt = m_aCurrTotals.format();
}

bool FSRMEditor::SelectRow(int row)
{
    if (row < 0 || row >= grid_.rows())
        return false;
    FSRMGridAdd(row);
    return true;
}

void FSRMEditor::FSRMGridAdd(int row)
{
    grid_.moveSelection(m_SelRow, row);
    m_SelRow = row;
}

bool FSRMEditor::FindPayee(const QString& field, const QString& value)
{
    m_dicPayee.clear();
    if (TrimText(value).isEmpty())
        return false;
    Record found;
    if (DictFindRecord(field, value, m_dicFCust, found) != u"Data")
        return false;
    m_dicPayee = found;
    return true;
}

QString FSRMEditor::FindPayeeByAccount(const QString& account, QString& code) const
{
    Record found;
    if (DictFindRecord(u"Account"_s, account, m_dicFCust, found) == u"Data") {
        code = found.value(u"CustNo"_s);
        return u"客戶"_s;
    }
    code.clear();
    return {};
}

Record FSRMEditor::RecordFromRow(int row) const
{
    auto cell = [this, row](int column) { return grid_.cell(row, column); };
    const QString email = cell(FSRMCol::EMail);
    Record r{
        {u"MasterSeq"_s, cell(FSRMCol::Seq)},
        {u"TxDate"_s, cell(FSRMCol::TxDate)},
        {u"TxType"_s, cell(FSRMCol::TxType)},
        {u"PayAccount"_s, cell(FSRMCol::PayAccount)},
        {u"RecNo"_s, cell(FSRMCol::RecNo)},
        {u"RecName"_s, cell(FSRMCol::RecName)},
        {u"RecAccount"_s, cell(FSRMCol::RecAccount)},
        {u"BankType"_s, cell(FSRMCol::BankType)},
        {u"BankName"_s, cell(FSRMCol::BankName)},
        {u"MidBank"_s, cell(FSRMCol::MidBank)},
        {u"Currency"_s, cell(FSRMCol::Currency).left(3).toUpper()},
        {u"Amount"_s, FxAmountToHundredths(cell(FSRMCol::Amount))},
        {u"RemitGroup"_s, cell(FSRMCol::RemitGroup)},
        {u"RemitSubGroup"_s, cell(FSRMCol::RemitSubGroup)},
        {u"IDType"_s, cell(FSRMCol::IDType).left(1)},
        {u"CountryType"_s, cell(FSRMCol::CountryType)},
        {u"SendType"_s, cell(FSRMCol::SendType).left(1)},
        {u"PostType"_s, cell(FSRMCol::PostType) == u"內扣" ? u"0"_s : u"1"_s},
        {u"Notify"_s, TrimText(email).isEmpty() ? u"0"_s : u"1"_s},
        {u"NotifyData"_s, TrimText(email).isEmpty() ? QString() : email},
        {u"Memo"_s, cell(FSRMCol::Memo)},
    };
    // Only the payer's own company record gives the business number.
    Record company;
    if (DictFindRecord(u"Account"_s, cell(FSRMCol::PayAccount), m_dicCompany, company) == u"Data")
        r.insert(u"PayBusinessNo"_s, company.value(u"BusinessNo"_s));
    return r;
}

QStringList FSRMEditor::RowFromRecord(const Record& record, int seq, const QString& newDate) const
{
    const std::optional<QString> amount = FxHundredthsToCell(record.value(u"Amount"_s));
    if (!amount)
        return {};
    QString code;
    FindPayeeByAccount(record.value(u"RecAccount"_s), code);
    auto v = [&record](const char* key) { return record.value(QString::fromLatin1(key)); };
    return {
        QString(),
        serialText(seq),
        TrimText(newDate).isEmpty() ? v("TxDate") : newDate,
        v("TxType"), v("PayAccount"), code, v("RecName"), v("RecAccount"), v("BankType"),
        v("BankName"), v("MidBank"), v("Currency").toUpper(), *amount, v("RemitGroup"),
        v("RemitSubGroup"), v("IDType"), v("CountryType"), v("SendType"),
        v("PostType") == u"0" ? u"內扣"_s : u"外加"_s,
        v("NotifyData"), v("Memo"),
    };
}

void FSRMEditor::cmdSave_Click()
{
    m_bSaveOk = false;
    RecordCollection records, newPayees;
    // Names looked up once per save, not once per row.
    QSet<QString> knownNames;
    knownNames.reserve(m_dicFCust.count());
    for (const Record& c : m_dicFCust.records()) knownNames.insert(TrimText(c.value(u"CustName"_s)));
    bool failed = false;
    for (int r = 0; r < grid_.rows(); ++r) {
        const Record record = RecordFromRow(r);
        if (!CheckSRMRecord(r + 1, &record)) {
            failed = true;
            continue;
        }
        if (!record.contains(u"PayBusinessNo"_s)) {
            MsgBox(u"第 %1 筆，無付款人資料，請先至公司基本資料設定建檔!!"_s.arg(r + 1));
            failed = true;
            continue;
        }
        if (!failed) {
            CollectNewPayee(record, newPayees, knownNames);
            records.add(record);
        }
    }
    if (failed)
        return;
    // Every line is built before the dialog: a row the file cannot hold is
    // named now, not after a file was chosen.
    FSRM::Encoded lines;
    const QString refused = FSRM::BuildLines(records, &lines);
    if (!refused.isEmpty()) {
        MsgBox(refused + u"!!"_s);
        return;
    }

    FileDialogRequest request;
    request.filter = FSRMFileFilter();
    request.initialDir = upDownFolder();
    request.fileName = (today_ ? today_() : QString()) + u"FSRM.AP"_s;
    const std::optional<QString> path = dialogs().saveFileName(request);
    if (!path || path->isEmpty())
        return;
    if (QFileInfo::exists(*path)
        && MsgBox(u"該檔案已存在,是否覆蓋其內容??"_s, MsgButtons::YesNo) != MsgResult::Yes)
        return;
    const QString error = WriteFSRMLines(lines, *path);
    if (!error.isEmpty()) {
        MsgBox(error);
        return;
    }
    m_dicFileRecs = records;
    MsgBox(u"智慧型外匯格式:存檔成功"_s);
    m_IsDirty = false;
    m_bSaveOk = true;
    if (newPayees.count() > 0
        && MsgBox(u"有新增收款人資料，是否存入收款人資料區!!"_s, MsgButtons::YesNo) == MsgResult::Yes)
        SaveNewPayees(newPayees);
}

bool FSRMEditor::cmdOpenFile_Click()
{
    if (m_IsDirty
        && MsgBox(u"載入新檔案，會造成資料遺失，是否需要存檔!!"_s, MsgButtons::YesNo) == MsgResult::Yes) {
        cmdSave_Click();
        if (!m_bSaveOk)
            return false;
    }
    FileDialogRequest request;
    request.filter = FSRMFileFilter();
    request.initialDir = upDownFolder();
    const std::optional<QString> path = dialogs().openFileName(request);
    if (!path || path->isEmpty())
        return false;
    RecordCollection records;
    const QString message = ReadFSRMFile(records, *path);
    if (!message.isEmpty()) {
        MsgBox(message);
        return false;
    }
    // The rows are built aside: a file that cannot be shown whole leaves
    // the grid as it was.
    QList<QStringList> rows;
    rows.reserve(records.count());
    for (int i = 0; i < records.count(); ++i) {
        QStringList cells = RowFromRecord(records[i], i + 1, QString());
        if (cells.isEmpty()) {
            MsgBox(ApplicationErrorText(TypeMismatch, u"第 %1 筆金額「%2」不是數字"_s
                                                          .arg(i + 1)
                                                          .arg(records[i].value(u"Amount"_s))));
            return false;
        }
        rows.append(std::move(cells));
    }
    QString date;
    if (MsgBox(u"是否需更改交易日期!!"_s, MsgButtons::YesNo) == MsgResult::Yes && askNewDate)
        date = askNewDate();
    if (!TrimText(date).isEmpty())
        for (QStringList& cells : rows)
            cells[FSRMCol::TxDate] = date;

    grid_.setRows(std::move(rows));
    m_dicFileRecs = records;
    m_iSeq = grid_.rows();
    m_SelRow = -1;
    m_aCurrTotals.clear();
    for (int r = 0; r < grid_.rows(); ++r)
        m_aCurrTotals.add(grid_.cell(r, FSRMCol::Currency), grid_.cell(r, FSRMCol::Amount));
    labTotalCnt = QString::number(grid_.rows());
    txtTotalAmt = m_aCurrTotals.format();
    m_IsDirty = false;
    return true;
}

bool FSRMEditor::ConfirmExit()
{
    if (!m_IsDirty || MsgBox(SaveQuestion, MsgButtons::YesNo) != MsgResult::Yes)
        return true;
    cmdSave_Click();
    return m_bSaveOk;
}

void FSRMEditor::CollectNewPayee(const Record& record, RecordCollection& newPayees,
                                 QSet<QString>& knownNames) const
{
    // A name on several rows of one save becomes one payee; a blank name is
    // never found, so each row with one gives a payee.
    const QString name = TrimText(record.value(u"RecName"_s));
    if (!name.isEmpty()) {
        if (knownNames.contains(name)) return;
        knownNames.insert(name);
    }
    auto fit = [&record](const char* key, int width) {
        return PadField(record.value(QString::fromLatin1(key)), u"L"_s, u" "_s, width);
    };
    newPayees.add({
        {u"CustNo"_s, fit("RecNo", 10)},
        {u"CustName"_s, fit("RecName", 140)},
        {u"Account"_s, fit("RecAccount", 35)},
        {u"BankType"_s, fit("BankType", 1)},
        {u"BankName"_s, fit("BankName", 175)},
        {u"IDType"_s, fit("IDType", 1)},
        {u"CountryType"_s, fit("CountryType", 2)},
        {u"SendType"_s, fit("SendType", 1)},
        {u"PostType"_s, TrimText(record.value(u"PostType"_s)) == u"0" ? u"內扣"_s : u"外加"_s},
        {u"EMail"_s, fit("NotifyData", 50)},
        {u"MidBank"_s, fit("MidBank", 35)},
    });
}

void FSRMEditor::SaveNewPayees(const RecordCollection& newPayees)
{
    // Read afresh: payees other windows saved since this one loaded stay.
    RecordCollection store;
    StoreStamp stamp;
    QString message = ReadFCustData(store, false, false, &stamp);
    if (!message.isEmpty()) {
        MsgBox(message);
        return;
    }
    for (const Record& payee : newPayees.records())
        store.add(payee);
    message = WriteFCustData(store, &stamp);
    if (!message.isEmpty()) {
        MsgBox(message);
        return;
    }
    MsgBox(u"客戶資料新增 %1筆"_s.arg(newPayees.count()));
    // Later lookups and saves see the store as written, trimmed as read.
    m_dicFCust.clear();
    for (Record payee : store.records()) {
        for (auto it = payee.begin(); it != payee.end(); ++it)
            it.value() = TrimText(it.value());
        m_dicFCust.add(payee);
    }
}
