#include "fxremit/FSRMEditor.h"

#include "common/Amounts.h"
#include "common/RecordSearch.h"
#include "common/RefLists.h"
#include "common/TextProcs.h"
#include "common/TextViews.h"
#include "common/Validation.h"
#include "datastore/DataSetLayout.h"
#include "datastore/modDataSetProc.h"
#include "fxremit/FSRMMediaFile.h"
#include "payees/PayeeChecks.h"
#include "platform/Dialogs.h"
#include "platform/ProgramFolder.h"

#include <QFileInfo>
#include <QHash>

#include <algorithm>
#include <array>

using namespace Qt::StringLiterals;

namespace {

// The serial of a row, five digits at least, zero-filled.
QString serialText(int seq)
{
    char16_t digits[20];
    return DigitsInto(unsigned(seq), digits, 5).toString();
}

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
    // The longest value of each column of fixed-form values; the others hold
    // free text or list lines, shown whole as their tooltips.
    const int amountDecimals = 2;
    const int amountWhole = FSRM::Width(u"Amount"_s) - amountDecimals;
    const QHash<QString, QString> widest = {
        {u"MasterSeq"_s, serialText(0)},
        {u"TxDate"_s, WidestDigits(FSRM::Width(u"TxDate"_s))},
        {u"TxType"_s, u"SPU非約定戶"_s},   // the longer of the window's two types
        {u"PayAccount"_s, WidestDigits(FSRM::Width(u"PayAccount"_s))},
        {u"RecNo"_s, WidestCode(DataSetLayout::FCustRecord().field(u"CustNo")->width)},
        {u"RecAccount"_s, WidestDigits(FSRM::Width(u"RecAccount"_s))},
        {u"Amount"_s, WidestDigits(amountWhole) + u'.' + WidestDigits(amountDecimals)},
    };
    QList<GridColumn> columns;
    for (int c = 0; c < FSRMCol::Count; ++c) {
        const QString key = QString::fromLatin1(keys[c]);
        columns.append({key, texts.value(c), c == FSRMCol::Amount ? Qt::AlignRight : Qt::AlignLeft,
                        widest.value(key)});
    }
    return columns;
}

const QString& cellAt(const QStringList& cells, int column)
{
    static const QString none;
    return column < cells.size() ? cells.at(column) : none;
}

// The texts a save takes from a grid row, by file field: most are the
// cells themselves; the few it derives are held here.
class RowValues {
public:
    FSRM::Values of(const QStringList& cells, const std::optional<QString>& businessNo)
    {
        using namespace FSRM;
        auto cell = [&cells](int column) { return QStringView(cellAt(cells, column)); };
        Values v;
        v[TxDate] = cell(FSRMCol::TxDate);
        v[TxType] = cell(FSRMCol::TxType);
        v[PayAccount] = cell(FSRMCol::PayAccount);
        v[RecName] = cell(FSRMCol::RecName);
        v[RecAccount] = cell(FSRMCol::RecAccount);
        v[BankType] = cell(FSRMCol::BankType);
        v[BankName] = cell(FSRMCol::BankName);
        v[MidBank] = cell(FSRMCol::MidBank);
        // Codes are mostly upper-case ASCII already, which needs no copy.
        const QStringView code = cell(FSRMCol::Currency).left(3);
        if (std::any_of(code.begin(), code.end(),
                        [](QChar c) { return c.unicode() >= 0x80 || (c >= u'a' && c <= u'z'); })) {
            currency_ = code.toString().toUpper();
            v[Currency] = currency_;
        } else {
            v[Currency] = code;
        }
        // Hundredths, always two digits at least, so that 0 reads "00".
        if (const std::optional<qint64> h = FxAmountHundredths(cellAt(cells, FSRMCol::Amount)))
            v[Amount] = DigitsInto(quint64(*h), digits_, 2);
        v[RemitGroup] = cell(FSRMCol::RemitGroup);
        v[RemitSubGroup] = cell(FSRMCol::RemitSubGroup);
        v[IDType] = cell(FSRMCol::IDType).left(1);
        // The country's code (CountryCodeOf): a list item "US-美國", or a
        // code as a file held it, needs no copy.
        const QStringView country = cell(FSRMCol::CountryType);
        const qsizetype dash = country.indexOf(u'-');
        const QStringView countryCode = dash < 0 ? country : country.left(dash);
        if (countryCode.size() == 2 && isUpperLetter(countryCode[0]) && isUpperLetter(countryCode[1])) {
            v[CountryType] = countryCode;
        } else {
            country_ = CountryCodeOf(country.toString());
            v[CountryType] = country_;
        }
        v[SendType] = cell(FSRMCol::SendType).left(1);
        v[PostType] = cell(FSRMCol::PostType) == u"內扣" ? u"0" : u"1";
        const QStringView email = cell(FSRMCol::EMail);
        const bool notify = !IsBlank(email);
        v[Notify] = notify ? u"1" : u"0";
        if (notify) v[NotifyData] = email;
        v[Memo] = cell(FSRMCol::Memo);
        if (businessNo) v[PayBusinessNo] = *businessNo;
        return v;
    }

private:
    static bool isUpperLetter(QChar c) { return c >= u'A' && c <= u'Z'; }

    QString currency_;
    QString country_;
    char16_t digits_[20];
};

// The payees' codes by account, found as the account lookup finds them:
// the first payee whose account, as a number, is the one sought. Built
// once for an open, not searched once a row.
class PayeeAccounts {
public:
    explicit PayeeAccounts(const RecordCollection& payees)
    {
        for (const Record& p : payees.records()) {
            QStringView number;
            if (asNumber(p.view(u"Account"), &number) && !codes_.contains(number.toString()))
                codes_.insert(number.toString(), p.value(u"CustNo"_s));
        }
    }
    std::optional<QString> code(QStringView account) const
    {
        QStringView number;
        if (IsBlank(account) || !asNumber(account, &number))
            return std::nullopt;
        const auto it = codes_.constFind(number.toString());
        return it == codes_.cend() ? std::nullopt : std::optional<QString>(*it);
    }

private:
    // Digits without their leading zeros; false for anything but ASCII
    // digits, blanks around them allowed.
    static bool asNumber(QStringView text, QStringView* digits)
    {
        const QStringView t = FixedWidth::TrimmedView(text);
        if (!IsAsciiDigits(t))
            return false;
        qsizetype z = 0;
        while (z < t.size() && t[z] == u'0') ++z;
        *digits = t.mid(z);
        return true;
    }
    QHash<QString, QString> codes_;
};

// The grid rows of the lines of a file. A cell that repeats one of the
// last few texts of its column (the date, the payer, the codes, the bank
// of most files) shares that text rather than taking one of its own.
class RowMaker {
public:
    explicit RowMaker(const RecordCollection& payees) : payees_(payees) {}

    QStringList row(const FSRM::Values& v, int seq, qint64 hundredths)
    {
        using namespace FSRM;
        static const QString deducted = u"內扣"_s, added = u"外加"_s;
        QStringList cells;
        cells.reserve(FSRMCol::Count);
        cells.append(QString());
        cells.append(serialText(seq));
        cells.append(cell(FSRMCol::TxDate, v[TxDate]));
        cells.append(cell(FSRMCol::TxType, v[TxType]));
        cells.append(cell(FSRMCol::PayAccount, v[PayAccount]));
        cells.append(payees_.code(v[RecAccount]).value_or(QString()));
        cells.append(own(v[RecName]));
        cells.append(own(v[RecAccount]));
        cells.append(cell(FSRMCol::BankType, v[BankType]));
        cells.append(cell(FSRMCol::BankName, v[BankName]));
        cells.append(cell(FSRMCol::MidBank, v[MidBank]));
        cells.append(cell(FSRMCol::Currency, v[Currency]).toUpper());
        cells.append(CentsToAmount(hundredths));
        cells.append(cell(FSRMCol::RemitGroup, v[RemitGroup]));
        cells.append(cell(FSRMCol::RemitSubGroup, v[RemitSubGroup]));
        cells.append(cell(FSRMCol::IDType, v[IDType]));
        cells.append(cell(FSRMCol::CountryType, v[CountryType]));
        cells.append(cell(FSRMCol::SendType, v[SendType]));
        cells.append(v[PostType] == u"0" ? deducted : added);
        cells.append(own(v[NotifyData]));
        cells.append(own(v[Memo]));
        return cells;
    }

private:
    static constexpr int Kept = 4;   // texts remembered per column

    // The payee's own texts seldom repeat: they are not looked for.
    static QString own(QStringView text) { return text.isEmpty() ? QString() : text.toString(); }

    QString cell(int column, QStringView text)
    {
        if (text.isEmpty())
            return QString();
        std::array<QString, Kept>& recent = recent_[column];
        for (const QString& r : recent)
            if (r == text) return r;
        QString made = own(text);
        recent[next_[column]++ % Kept] = made;
        return made;
    }

    PayeeAccounts payees_;
    std::array<std::array<QString, Kept>, FSRMCol::Count> recent_;
    std::array<unsigned, FSRMCol::Count> next_{};
};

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

bool FSRMEditor::CheckSRMRecord(int row, const FSRM::Values* values, const QSet<QString>& countries)
{
    const SRMCheck check = values ? CheckSRMRecordRow(row, *values, countries) : CheckSRMForm(in, countries);
    if (!check.failed())
        return true;
    MsgBox(check.message);
    if (!values)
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
        if (!CheckSRMRecord(0, nullptr, ListedCountryCodes()))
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
    const std::optional<QString> found = PayeeAccounts(m_dicFCust).code(account);
    code = found.value_or(QString());
    return found ? u"客戶"_s : QString();
}

std::optional<QString> FSRMEditor::payerBusinessNo(const QString& account) const
{
    // Only the payer's own company record gives the business number.
    Record company;
    if (DictFindRecord(u"Account"_s, account, m_dicCompany, company) == u"Data")
        return company.value(u"BusinessNo"_s);
    return std::nullopt;
}

namespace {

// The record the save maps a row to: the row's MasterSeq and payee code,
// then its texts by field as the save took them from its cells (`values`),
// the payer's number among them only when the payer was found.
Record recordOfRow(const QStringList& cells, const FSRM::Values& values, bool withBusinessNo)
{
    const QString& seq = cellAt(cells, FSRMCol::Seq);
    const QString& recNo = cellAt(cells, FSRMCol::RecNo);
    const auto taken = [withBusinessNo](const FixedWidth::Field& f) {
        return f.constant.isNull() && (f.id != FSRM::PayBusinessNo || withBusinessNo);
    };
    qsizetype fields = 2;
    for (const FixedWidth::Field& f : FSRM::Layout().fields)
        fields += taken(f);
    Record r;
    r.reserve(fields);
    r.addField(u"MasterSeq"_s, seq);
    r.addField(u"RecNo"_s, recNo);
    for (const FixedWidth::Field& f : FSRM::Layout().fields)
        if (taken(f)) r.addField(f.key, values[f.id]);
    return r;
}

// The same from the cells alone, with its payer's number.
Record recordOfCells(const QStringList& cells, const std::optional<QString>& businessNo)
{
    RowValues held;
    return recordOfRow(cells, held.of(cells, businessNo), businessNo.has_value());
}

} // namespace

Record FSRMEditor::RecordFromRow(int row) const
{
    const QStringList cells = grid_.rowCells(row);
    return recordOfCells(cells, payerBusinessNo(cellAt(cells, FSRMCol::PayAccount)));
}

void FSRMEditor::cmdSave_Click()
{
    using namespace FSRM;
    m_bSaveOk = false;
    RecordCollection newPayees;
    // Names looked up once per save, not once per row.
    QSet<QString> knownNames;
    knownNames.reserve(m_dicFCust.count());
    for (const Record& c : m_dicFCust.records()) knownNames.insert(TrimText(c.value(u"CustName"_s)));
    // The payer's business number by the account cell: the rows of a file
    // mostly share one payer.
    QHash<QString, std::optional<QString>> businessNos;
    const QSet<QString> countries = ListedCountryCodes();
    // Every line is built before the dialog: a row the file cannot hold is
    // named now, not after a file was chosen. Each row is read, checked and
    // built from its cells in one go.
    FSRM::Encoded lines;
    lines.bytes.reserve(qsizetype(grid_.rows()) * (LineWidth + 2));
    QString refused;
    bool failed = false;
    QList<QStringList> written;
    written.reserve(grid_.rows());
    for (int r = 0; r < grid_.rows(); ++r) {
        const QStringList cells = grid_.rowCells(r);
        auto payer = businessNos.constFind(cellAt(cells, FSRMCol::PayAccount));
        if (payer == businessNos.cend()) {
            const QString& account = cellAt(cells, FSRMCol::PayAccount);
            payer = businessNos.insert(account, payerBusinessNo(account));
        }
        RowValues held;
        const Values values = held.of(cells, *payer);
        if (!CheckSRMRecord(r + 1, &values, countries)) {
            failed = true;
            continue;
        }
        if (!payer->has_value()) {
            MsgBox(u"第 %1 筆，無付款人資料，請先至公司基本資料設定建檔!!"_s.arg(r + 1));
            failed = true;
            continue;
        }
        if (failed)
            continue;
        // A payee is built only for a name the list has not: most rows pay
        // known payees.
        const QStringView name = FixedWidth::TrimmedView(values[RecName]);
        if (name.isEmpty() || !knownNames.contains(ViewedText(name)))
            CollectNewPayee(recordOfRow(cells, values, true), newPayees, knownNames);
        QString field, why;
        if (refused.isEmpty() && !AppendLine(lines.bytes, values, &field, &why))
            refused = RefusedRecord(r + 1, field, why);
        written.append(cells);
    }
    if (failed)
        return;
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
    // The rows' cells and their payers' numbers are all the records need.
    m_dicFileRecs = [written = std::move(written), businessNos = std::move(businessNos)] {
        RecordCollection records;
        records.reserve(int(written.size()));
        for (const QStringList& cells : written)
            records.add(recordOfCells(cells, businessNos.value(cellAt(cells, FSRMCol::PayAccount))));
        return records;
    };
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
    // The rows are built aside: a file that cannot be shown whole leaves
    // the grid as it was. A line's fields go straight into its row's cells.
    RowMaker maker(m_dicFCust);
    QList<QStringList> rows;
    FxCurrencyTotals totals;
    QString badAmount;
    const QString message = FSRM::ReadLines(*path, [&](const FSRM::Values& v) {
        if (!badAmount.isEmpty())
            return;   // the rest is read only for a read failure, which is told first
        const int seq = int(rows.size()) + 1;
        const std::optional<qint64> hundredths = FxHundredths(v[FSRM::Amount]);
        if (!hundredths) {
            badAmount = ApplicationErrorText(TypeMismatch, u"第 %1 筆金額「%2」不是數字"_s
                                                               .arg(seq)
                                                               .arg(v[FSRM::Amount]));
            return;
        }
        rows.append(maker.row(v, seq, *hundredths));
        totals.add(rows.last()[FSRMCol::Currency], *hundredths);
    });
    if (!message.isEmpty() || !badAmount.isEmpty()) {
        MsgBox(message.isEmpty() ? badAmount : message);
        return false;
    }
    QString date;
    if (MsgBox(u"是否需更改交易日期!!"_s, MsgButtons::YesNo) == MsgResult::Yes && askNewDate)
        date = askNewDate();
    if (!TrimText(date).isEmpty())
        for (QStringList& cells : rows)
            cells[FSRMCol::TxDate] = date;

    grid_.setRows(std::move(rows));
    m_dicFileRecs.reset();
    m_iSeq = grid_.rows();
    m_SelRow = -1;
    m_aCurrTotals = std::move(totals);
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
        for (const QString& key : payee.keys())
            payee.insert(key, TrimText(payee.value(key)));
        m_dicFCust.add(payee);
    }
}
