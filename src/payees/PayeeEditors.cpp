/*
 * Sets up the grid record editor for two store files, employees and customers: the column lists,
 * the conversion between named inputs and grid cells, the input checks and the calls that read and
 * write the store. Inputs live in the shared `in` table; InputFieldCells turns them into cells and
 * FieldCellsToInputs does the reverse. The two work by position, so their order must match the
 * column list, and the duplicate checks also use fixed column numbers. Customers add a choice
 * between e-mail and fax, which decides which of those inputs are kept and checked.
 */
#include "payees/PayeeEditors.h"

#include "common/TextProcs.h"
#include "common/Validation.h"
#include "datastore/DataSetLayout.h"
#include "datastore/modDataSetProc.h"
#include "payees/PayeeChecks.h"

using namespace Qt::StringLiterals;

namespace {

constexpr Qt::Alignment Left = Qt::AlignLeft;
constexpr Qt::Alignment Right = Qt::AlignRight;

InputCheck fail(const QString& message, const QString& control)
{
    return InputCheck{message, control};
}

// One input whose characters must be storable in its fixed-width field.
struct CharRule {
    const char* control;
    const char* caption;
    bool singleByte;
};

// The first input whose characters cannot go into the store's line: a
// control character anywhere, anything but ASCII in a single-byte field, a
// character code page 950 lacks in any field.
InputCheck checkChars(const QHash<QString, QString>& in, std::initializer_list<CharRule> rules)
{
    // The order of the rules decides which message is shown when several inputs fail, since the
    // first failure ends the loop.
    for (const CharRule& rule : rules) {
        const QString control = QString::fromLatin1(rule.control);
        // Captions are Chinese narrow literals and need decoding as UTF-8; control names are plain
        // ASCII, for which Latin-1 is enough.
        const QString message =
            CheckFieldChars(QString::fromUtf8(rule.caption), in.value(control), rule.singleByte);
        if (!message.isEmpty())
            return fail(message, control);
    }
    return {};
}

} // namespace

// Only "1" gives 內扣; any other option text, an empty one included, falls to 外加.
QString FeeWord(const QString& option)
{
    return option == u"1" ? u"內扣"_s : u"外加"_s;
}

// The inverse of FeeWord for its two words. -1 tells the caller that the cell holds neither, so
// that it can leave the option alone.
int FeeOption(const QString& word)
{
    if (word == u"外加") return 0;
    if (word == u"內扣") return 1;
    return -1;
}

// Pads the zone to three characters so that SplitFax can cut at a fixed place: "02" and "12345678"
// make "02 12345678". Two empty parts still make a cell of three blanks, not an empty one.
QString ComposeFax(const QString& zone, const QString& number)
{
    return zone.leftJustified(3, u' ') + number;
}

std::pair<QString, QString> SplitFax(const QString& fax)
{
    // Trimming comes first, so the blank cell of a record without a fax gives two empty parts. "02
    // 12345678" splits into "02 " and "12345678"; the zone keeps its padding blank, which
    // IsNumericText tolerates and ComposeFax reproduces.
    const QString t = TrimText(fax);
    return {t.left(3), t.mid(3)};
}

namespace {
// The longest value of a field of the store's payee line, as the grid shows it.
QString widestDigits(const FixedWidth::Layout& layout, const QString& key)
{
    // The result of field() is used unchecked, so the key must be a field of that layout. Taking
    // the width from the layout keeps the grid column in step with the store's line.
    return WidestDigits(layout.field(key)->width);
}
QString widestCode(const FixedWidth::Layout& layout, const QString& key)
{
    return WidestCode(layout.field(key)->width);
}
} // namespace

// The order here is relied on elsewhere: CheckInput searches column 2 (EmpNo) and column 6
// (Account) by number, and the input cells fill columns 1 to 9 in this sequence. "Key" must stay
// last, or the table reports no key column.
QList<GridColumn> EmployeeGridColumns()
{
    const FixedWidth::Layout& store = DataSetLayout::EmployeeRecord();
    return {
        {QString(), u"   "_s, Left},
        {u"Group"_s, u" 類 別      "_s, Left},
        {u"EmpNo"_s, u"員 工 代 碼"_s, Left, widestCode(store, u"EmpNo"_s)},
        {u"EmpName"_s, u" 戶 名          "_s, Left},
        {u"BusinessNo"_s, u"身 份 證 號"_s, Left, widestCode(store, u"BusinessNo"_s)},
        {u"BankNo"_s, u"收款行代號"_s, Right, widestDigits(store, u"BankNo"_s)},
        {u"Account"_s, u" 收 款 帳 號     "_s, Right, widestDigits(store, u"Account"_s)},
        {u"FeeType"_s, u"手續費"_s, Left},
        {u"EMail"_s, u" EMAIL                         "_s, Left},
        {u"Memo"_s, u" 備 註                                                   "_s, Left},
        {u"Key"_s, QString(), Left},
    };
}

// Matches the employee list in position up to EMail in column 8; Fax then takes column 9, which
// moves Memo to 10 and Key to 11. CheckInput searches column 2 (CustNo) by number.
QList<GridColumn> CustomerGridColumns()
{
    const FixedWidth::Layout& store = DataSetLayout::CustomerRecord();
    return {
        {QString(), u"   "_s, Left},
        {u"Group"_s, u" 類 別      "_s, Left},
        {u"CustNo"_s, u"客 戶 代 碼"_s, Left, widestCode(store, u"CustNo"_s)},
        {u"CustName"_s, u" 客 戶 名 稱      "_s, Left},
        {u"BusinessNo"_s, u"身份證/統編"_s, Left, widestCode(store, u"BusinessNo"_s)},
        {u"BankNo"_s, u"收款行代號"_s, Right, widestDigits(store, u"BankNo"_s)},
        {u"Account"_s, u" 收 款 帳 號     "_s, Right, widestDigits(store, u"Account"_s)},
        {u"FeeType"_s, u"手續費"_s, Left},
        {u"EMail"_s, u" EMAIL                         "_s, Left},
        {u"Fax"_s, u" 傳 真 機    "_s, Left},
        {u"Memo"_s, u" 備 註                                                   "_s, Left},
        {u"Key"_s, QString(), Left},
    };
}

// ---- employees -----------------------------------------------------------

EmployeeEditor::EmployeeEditor() : GridRecordEditor(EmployeeGridColumns())
{
    for (const char* name : {"txtGroup", "txtEmpNo", "txtEmpName", "txtBusinessNo", "txtEMail",
                             "txtMemo", "txtPayBank", "txtAccount"})
        in.insert(QString::fromLatin1(name), QString());
    // "0" is the choice that FeeWord turns into 外加.
    in.insert(u"optFeeType"_s, u"0"_s);
}

QStringList EmployeeEditor::InputFieldCells() const
{
    // Nine cells for grid columns 1 to 9: the cell at position i lands in column i + 1. The bank
    // code and account come before the fee word and e-mail because the grid has them so.
    return {input(u"txtGroup"_s),      input(u"txtEmpNo"_s),   input(u"txtEmpName"_s),
            input(u"txtBusinessNo"_s), input(u"txtPayBank"_s), input(u"txtAccount"_s),
            FeeWord(input(u"optFeeType"_s)), input(u"txtEMail"_s), input(u"txtMemo"_s)};
}

void EmployeeEditor::FieldCellsToInputs(const QStringList& cells)
{
    // Positions are one less than grid columns, as the mark is not among the cells. value() gives
    // an empty text when the list is short, so missing cells empty their inputs.
    in[u"txtGroup"_s] = cells.value(0);
    in[u"txtEmpNo"_s] = cells.value(1);
    in[u"txtEmpName"_s] = cells.value(2);
    in[u"txtBusinessNo"_s] = cells.value(3);
    in[u"txtPayBank"_s] = cells.value(4);
    in[u"txtAccount"_s] = cells.value(5);
    const int fee = FeeOption(cells.value(6));
    // An unknown fee word leaves the option on whatever it showed before, rather than storing an
    // index that no choice has.
    if (fee >= 0)
        in[u"optFeeType"_s] = QString::number(fee);
    in[u"txtEMail"_s] = cells.value(7);
    in[u"txtMemo"_s] = cells.value(8);
}

void EmployeeEditor::txtEmpNo_LostFocus()
{
    // An employee code that is itself a valid identity number is copied to the identity input,
    // replacing what was there. Any other code leaves that input untouched.
    if (CheckIdOrUbn(input(u"txtEmpNo"_s), true) == 0)
        in[u"txtBusinessNo"_s] = input(u"txtEmpNo"_s);
}

InputCheck EmployeeEditor::CheckInput(GridEditMode mode) const
{
    // In Upd mode the marked row is the one being overwritten, so the duplicate searches skip it
    // and an unchanged code or account passes. In Add mode it counts like the rest, and the same
    // inputs are refused as already present.
    const bool upd = mode == GridEditMode::Upd;
    const QString empNo = TrimText(input(u"txtEmpNo"_s));
    if (empNo.isEmpty())
        return fail(u"請輸入員工代碼!!"_s, u"txtEmpNo"_s);
    // This has to follow the empty test: an empty code would match a row whose code cell is empty
    // and give the wrong message.
    if (grid().columnFind(empNo, 2, upd))
        return fail(u"員工代碼已存在!!"_s, u"txtEmpNo"_s);
    if (TrimText(input(u"txtEmpName"_s)).isEmpty())
        return fail(u"請輸入戶名!!"_s, u"txtEmpName"_s);
    if (CheckIdOrUbn(input(u"txtBusinessNo"_s), true) != 0)
        return fail(u"身份證/統編輸入錯誤!!"_s, u"txtBusinessNo"_s);
    if (!CheckEMail(input(u"txtEMail"_s)))
        return fail(u"EMail輸入錯誤!!"_s, u"txtEMail"_s);
    if (!CheckBankCode(input(u"txtPayBank"_s)))
        return fail(u"收款行代號輸入錯誤!!"_s, u"txtPayBank"_s);
    if (!IsNumericText(input(u"txtAccount"_s)))
        return fail(u"收款帳號輸入錯誤!!"_s, u"txtAccount"_s);
    // Column 6 is Account. The numeric test above has already turned away an empty account, so
    // this search is made with a real value.
    if (grid().columnFind(TrimText(input(u"txtAccount"_s)), 6, upd))
        return fail(u"收款帳號已存在!!"_s, u"txtAccount"_s);
    // Runs after the checks on meaning, so a missing or malformed value is reported before an
    // unstorable character. Codes, e-mail and accounts are limited to single-byte text; group,
    // name and memo may hold Chinese that code page 950 can encode.
    return checkChars(in, {{"txtGroup", "類別", false},
                           {"txtEmpNo", "員工代碼", true},
                           {"txtEmpName", "戶名", false},
                           {"txtBusinessNo", "身份證號", true},
                           {"txtEMail", "EMAIL", true},
                           {"txtMemo", "備註", false},
                           {"txtPayBank", "收款行代碼", true},
                           {"txtAccount", "收款帳號", true}});
}

QString EmployeeEditor::ReadStore(RecordCollection& records, StoreStamp* stamp) const
{
    return ReadEmployeeData(records, false, true, stamp);
}

QString EmployeeEditor::WriteStore(const RecordCollection& records, StoreStamp* stamp) const
{
    return WriteEmployeeData(records, stamp);
}

std::optional<StoreKind> EmployeeEditor::StoreFile() const
{
    return StoreKind::Employee;
}

QString EmployeeEditor::SaveSuccessText() const
{
    return u"員工基本資料設定：成功"_s;
}

QStringList EmployeeEditor::OptionGroups() const
{
    return {u"optFeeType"_s};
}

// ---- customers -----------------------------------------------------------

CustomerEditor::CustomerEditor() : GridRecordEditor(CustomerGridColumns())
{
    for (const char* name : {"txtGroup", "txtCustNo", "txtCustName", "txtBusinessNo", "txtEMail",
                             "txtFaxZone", "txtFax", "txtMemo", "txtPayBank", "txtAccount"})
        in.insert(QString::fromLatin1(name), QString());
    // "0" stands for e-mail and "1" for fax, as optNotifyType_Click and CheckInput read it.
    in.insert(u"optNotifyType"_s, u"0"_s);
    in.insert(u"optFeeType"_s, u"0"_s);
}

QStringList CustomerEditor::InputFieldCells() const
{
    // Ten cells for columns 1 to 10. The two fax inputs share one cell at position 8, so the memo
    // sits at position 9.
    return {input(u"txtGroup"_s),      input(u"txtCustNo"_s),  input(u"txtCustName"_s),
            input(u"txtBusinessNo"_s), input(u"txtPayBank"_s), input(u"txtAccount"_s),
            FeeWord(input(u"optFeeType"_s)), input(u"txtEMail"_s),
            ComposeFax(input(u"txtFaxZone"_s), input(u"txtFax"_s)), input(u"txtMemo"_s)};
}

// Stores the choice and empties the inputs of the other kind, so switching discards what was typed
// there. FieldCellsToInputs calls it too, and depends on this clearing to drop values left from
// the row shown before.
void CustomerEditor::optNotifyType_Click(int index)
{
    in[u"optNotifyType"_s] = QString::number(index);
    if (index == 0) {
        in[u"txtFaxZone"_s].clear();
        in[u"txtFax"_s].clear();
    } else {
        in[u"txtEMail"_s].clear();
    }
}

void CustomerEditor::FieldCellsToInputs(const QStringList& cells)
{
    in[u"txtGroup"_s] = cells.value(0);
    in[u"txtCustNo"_s] = cells.value(1);
    in[u"txtCustName"_s] = cells.value(2);
    in[u"txtBusinessNo"_s] = cells.value(3);
    in[u"txtPayBank"_s] = cells.value(4);
    in[u"txtAccount"_s] = cells.value(5);
    const int fee = FeeOption(cells.value(6));
    if (fee >= 0)
        in[u"optFeeType"_s] = QString::number(fee);
    in[u"txtMemo"_s] = cells.value(9);

    // The kind shown follows which field is filled; a fax wins over an e-mail.
    const QString email = TrimText(cells.value(7));
    const QString fax = TrimText(cells.value(8));
    // The e-mail is handled first and the fax second, which is what lets the fax win. With both
    // filled, the first step sets the e-mail and choice 0; the second fills the fax inputs, and
    // its click with 1 empties the e-mail again and leaves choice 1.
    if (!email.isEmpty()) {
        in[u"txtEMail"_s] = email;
        optNotifyType_Click(0);
    } else {
        in[u"txtEMail"_s].clear();
    }
    if (!fax.isEmpty()) {
        const auto [zone, number] = SplitFax(fax);
        in[u"txtFaxZone"_s] = zone;
        in[u"txtFax"_s] = number;
        optNotifyType_Click(1);
    }
    // With neither filled, the click with 0 returns the choice to e-mail and removes a fax left
    // from an earlier row; the e-mail input was emptied above.
    if (email.isEmpty() && fax.isEmpty())
        optNotifyType_Click(0);
}

void CustomerEditor::txtCustNo_LostFocus()
{
    // Works as for employees: a customer code that passes as an identity or business number
    // replaces the number input.
    if (CheckIdOrUbn(input(u"txtCustNo"_s), true) == 0)
        in[u"txtBusinessNo"_s] = input(u"txtCustNo"_s);
}

InputCheck CustomerEditor::CheckInput(GridEditMode mode) const
{
    const bool upd = mode == GridEditMode::Upd;
    // Only the chosen kind has its format checked below, and an empty e-mail, zone or fax number
    // is accepted, so a customer may have no notification address at all.
    const bool byFax = input(u"optNotifyType"_s) == u"1";
    const QString custNo = TrimText(input(u"txtCustNo"_s));
    if (custNo.isEmpty())
        return fail(u"請輸入客戶代碼!!"_s, u"txtCustNo"_s);
    if (grid().columnFind(custNo, 2, upd))
        return fail(u"客戶代碼已存在!!"_s, u"txtCustNo"_s);
    if (TrimText(input(u"txtCustName"_s)).isEmpty())
        return fail(u"請輸入客戶名稱!!"_s, u"txtCustName"_s);
    if (CheckIdOrUbn(input(u"txtBusinessNo"_s), true) != 0)
        return fail(u"統一證號/身份證號輸入錯誤!!"_s, u"txtBusinessNo"_s);
    if (!byFax && !TrimText(input(u"txtEMail"_s)).isEmpty() && !CheckEMail(input(u"txtEMail"_s)))
        return fail(u"EMail輸入錯誤!!"_s, u"txtEMail"_s);
    if (byFax && !TrimText(input(u"txtFaxZone"_s)).isEmpty()
        && !IsNumericText(input(u"txtFaxZone"_s)))
        return fail(u"傳真機-區號輸入錯誤!!"_s, u"txtFaxZone"_s);
    if (byFax && !TrimText(input(u"txtFax"_s)).isEmpty() && !IsNumericText(input(u"txtFax"_s)))
        return fail(u"傳真機-號碼輸入錯誤!!"_s, u"txtFax"_s);
    if (!CheckBankCode(input(u"txtPayBank"_s)))
        return fail(u"收款行代號輸入錯誤!!"_s, u"txtPayBank"_s);
    // The account only has to be numeric here. Unlike the employee check, there is no search for a
    // duplicate, so several customers may share one account.
    if (!IsNumericText(input(u"txtAccount"_s)))
        return fail(u"收款帳號輸入錯誤!!"_s, u"txtAccount"_s);
    // Covers the e-mail and both fax inputs whichever kind is chosen, because InputFieldCells
    // writes all of them to the row.
    return checkChars(in, {{"txtGroup", "類別", false},
                           {"txtCustNo", "客戶代碼", true},
                           {"txtCustName", "客戶名稱", false},
                           {"txtBusinessNo", "統一證號/身份證號", true},
                           {"txtEMail", "EMAIL", true},
                           {"txtFaxZone", "傳真機-區號", true},
                           {"txtFax", "傳真機-號碼", true},
                           {"txtMemo", "備註", false},
                           {"txtPayBank", "收款行代碼", true},
                           {"txtAccount", "收款帳號", true}});
}

QString CustomerEditor::ReadStore(RecordCollection& records, StoreStamp* stamp) const
{
    return ReadCustomerData(records, false, true, stamp);
}

QString CustomerEditor::WriteStore(const RecordCollection& records, StoreStamp* stamp) const
{
    return WriteCustomerData(records, stamp);
}

std::optional<StoreKind> CustomerEditor::StoreFile() const
{
    return StoreKind::Customer;
}

QString CustomerEditor::SaveSuccessText() const
{
    return u"客戶基本資料設定：成功"_s;
}

QStringList CustomerEditor::OptionGroups() const
{
    // Both groups are listed, so clearing the inputs returns the notification to e-mail and the
    // fee to 外加.
    return {u"optNotifyType"_s, u"optFeeType"_s};
}
