/*
 * Carries foreign-exchange payee records between three forms: the editor's named input texts, the
 * cells of a grid row and the stored record. FieldCellsToInputs spreads a row over the inputs,
 * CheckInput judges them, and InputFieldCells gathers them into cells again, in the column order
 * FCustGridColumns sets. On the way to the store, FCustStoreRecords shortens list texts to their
 * codes. FCustQueryKind gives the query window the same columns, reading and writing, so a change
 * to the editor's store access has to be repeated there.
 */
#include "payees/FCustPayees.h"

#include "common/RefLists.h"
#include "common/TextProcs.h"
#include "common/Validation.h"
#include "datastore/DataSetLayout.h"
#include "datastore/modDataSetProc.h"
#include "payees/PayeeChecks.h"

using namespace Qt::StringLiterals;

namespace {

constexpr Qt::Alignment Left = Qt::AlignLeft;

InputCheck fail(const QString& message, const QString& control)
{
    return InputCheck{message, control};
}

// The item of `items` a stored code stands for, or empty text when the list
// has no such item (a code the list lacks is not turned into another one).
QString itemAt(const QStringList& items, const QString& code, const char* kind)
{
    // A result that is no number counts as index 0, and an index outside the list gives empty
    // text. The comparison of first characters then catches a wrong item: were code "9" given
    // index 0 in the ID list, "1：政府" would not match and the result would be empty.
    const int i = CodeToListIndex(code, QString::fromLatin1(kind)).toInt();
    const QString item = items.value(i);
    return !code.isEmpty() && item.left(1) == code.left(1) ? item : QString();
}

} // namespace

// The order is fixed by other code: cell i of InputFieldCells belongs to column i + 1, and
// CheckInput searches columns 1 and 5 by number. Moving a column means changing those places too.
// CustNo and Account take their widths from the store's record layout, which must therefore have
// fields of these names.
QList<GridColumn> FCustGridColumns()
{
    const FixedWidth::Layout& store = DataSetLayout::FCustRecord();
    return {
        {QString(), u"   "_s, Left},
        {u"CustNo"_s, u" 客戶代碼  "_s, Left, WidestCode(store.field(u"CustNo")->width)},
        {u"CustName"_s, u" 收款人英文戶名 "_s, Left},
        {u"BankType"_s, u"銀行格式"_s, Left},
        {u"BankName"_s, u" 收款銀行名稱 "_s, Left},
        {u"Account"_s, u" 收款人帳號        "_s, Left, WidestDigits(store.field(u"Account")->width)},
        {u"IDType"_s, u"身份別"_s, Left},
        {u"CountryType"_s, u"國家別"_s, Left},
        {u"SendType"_s, u"電文發送方式"_s, Left},
        {u"PostType"_s, u"郵電費"_s, Left},
        {u"EMail"_s, u"EMAIL                         "_s, Left},
        {u"Memo"_s, u" 備 註                                                   "_s, Left},
        {u"MidBank"_s, u"中間銀行"_s, Left},
        {u"Key"_s, QString(), Left},
    };
}

// The character before the colon is the code that the store keeps and that the editor compares, so
// an item may be reworded after the colon but not before it. The same holds for the ID and send
// type lists below.
const QStringList& FCustBankTypeItems()
{
    static const QStringList items{u"A：SWIFT CODE格式"_s, u"D：詳細之銀行名稱地址"_s};
    return items;
}

const QStringList& FCustIDTypeItems()
{
    static const QStringList items{u"1：政府"_s, u"2：公營企業"_s, u"3：民營企業"_s, u"4：自然人"_s};
    return items;
}

const QStringList& FCustSendTypeItems()
{
    static const QStringList items{u"0：一般匯款"_s, u"1：全額入帳(可全款到達受款行)"_s,
                                   u"2：全額入帳(可全款到達受款人)"_s};
    return items;
}

const QStringList& FCustPostTypeItems()
{
    static const QStringList items{u"0：內扣"_s, u"1：外加"_s};
    return items;
}

// Gives the records in the form the store takes: "3：民營企業" becomes "3", and the country is cut to a
// code of at most two characters. The loop variable is a copy, so the caller's records keep their
// full texts for display.
RecordCollection FCustStoreRecords(const RecordCollection& records)
{
    RecordCollection out;
    out.reserve(records.count());
    for (Record record : records.records()) {
        for (const QString& field : {u"BankType"_s, u"IDType"_s, u"SendType"_s})
            record.insert(field, TrimText(record.value(field)).left(1));
        record.insert(u"CountryType"_s, CountryCodeOf(record.value(u"CountryType"_s)).left(2));
        out.add(record);
    }
    return out;
}

// ---- the editor ------------------------------------------------------------

FCustEditor::FCustEditor() : GridRecordEditor(FCustGridColumns())
{
    // Every input gets its entry here, under the control's name. The post type alone starts with a
    // value, "1：外加", the same default ClearInput sets.
    for (const char* name : {"txtCustNo", "txtAccount", "cboBankType", "txtMidBank",
                             "cboCountryType", "cboIDType", "cboSendType", "txtEMail", "txtMemo"})
        in.insert(QString::fromLatin1(name), QString());
    for (int i = 0; i < FCustNameLines; ++i)
        in.insert(nameLine(i), QString());
    for (int i = 0; i < FCustBankLines; ++i)
        in.insert(bankLine(i), QString());
    in.insert(u"cboPostType"_s, FCustPostTypeItems()[1]);
}

QString FCustEditor::nameLine(int i)
{
    return u"txtCustName_"_s + QString::number(i);
}

QString FCustEditor::bankLine(int i)
{
    return u"txtBankName_"_s + QString::number(i);
}

QStringList FCustEditor::nameLines() const
{
    QStringList texts;
    for (int i = 0; i < FCustNameLines; ++i)
        texts.append(input(nameLine(i)));
    return texts;
}

QStringList FCustEditor::bankLines() const
{
    QStringList texts;
    for (int i = 0; i < FCustBankLines; ++i)
        texts.append(input(bankLine(i)));
    return texts;
}

void FCustEditor::setLines(const QStringList& texts, bool bank)
{
    for (int i = 0; i < texts.size(); ++i)
        in.insert(bank ? bankLine(i) : nameLine(i), texts[i]);
}

// Format A stores the first line alone, D joins all the lines into one text, and any other format
// gives an empty cell.
QString FCustEditor::bankNameCell() const
{
    const QString format = input(u"cboBankType"_s).left(1);
    if (format == u"A")
        return input(bankLine(0));
    if (format == u"D")
        return JoinTextLines(bankLines());
    return {};
}

// The ID type, country and send type go in as full list texts, while the bank format is already
// cut to its letter. FieldCellsToInputs reads the cells back by the same positions, 0 to 11.
QStringList FCustEditor::InputFieldCells() const
{
    return {input(u"txtCustNo"_s),
            JoinTextLines(nameLines()),
            input(u"cboBankType"_s).left(1),
            bankNameCell(),
            input(u"txtAccount"_s),
            input(u"cboIDType"_s),
            input(u"cboCountryType"_s),
            input(u"cboSendType"_s),
            CodeToListIndex(input(u"cboPostType"_s).left(1), u"PostType"_s).toString(),
            input(u"txtEMail"_s),
            input(u"txtMemo"_s),
            input(u"txtMidBank"_s)};
}

QStringList FCustEditor::DetailFieldCells() const
{
    QStringList cells = InputFieldCells();
    // Cell 6 is the country, the one cell in which the detail form differs: it carries the code in
    // place of the list's line.
    cells[6] = CountryCodeOf(cells[6]);
    return cells;
}

// Switches the bank lines to format A or D and empties every line but the first, whose text is
// kept. Any other format returns early, with the flag and the lines as they were.
void FCustEditor::ChgBankName(const QString& sBankType)
{
    const QString format = TrimText(sBankType);
    if (format != u"A" && format != u"D")
        return;
    bankFormatD = format == u"D";
    for (int i = 1; i < FCustBankLines; ++i)
        in.insert(bankLine(i), QString());
}

void FCustEditor::FieldCellsToInputs(const QStringList& cells)
{
    in[u"txtCustNo"_s] = cells.value(0);
    // The current lines are fetched for their number: the split fills a list that already has one
    // entry for each box.
    QStringList names = nameLines();
    SplitTextLines(cells.value(1), names, QString());
    setLines(names, false);

    const QString format = cells.value(2);
    in[u"cboBankType"_s] =
        FCustBankTypeItems().value(CodeToListIndex(format, u"Bank"_s).toInt());
    ChgBankName(format);
    const QString bankName = cells.value(3);
    if (TrimText(format) == u"A") {
        in[bankLine(0)] = bankName;
    } else if (TrimText(format) == u"D") {
        QStringList bank = bankLines();
        SplitTextLines(bankName, bank,
                       BankNameFillsEveryBox(bankName, FCustBankLines) ? QString() : u"D"_s);
        setLines(bank, true);
    }
    in[u"txtAccount"_s] = cells.value(4);
    // A code the list lacks leaves this input empty, and CheckInput then refuses the record until
    // a type is chosen. The send type below works the same way.
    in[u"cboIDType"_s] = itemAt(FCustIDTypeItems(), cells.value(5), "ID");
    // The country list's line for the code; the code itself when the list
    // has none or cannot be read.
    const QString code = cells.value(6);
    const QString country = GetCountryName(code);
    in[u"cboCountryType"_s] = country == u"GetCountryName Error!" ? code : country;
    in[u"cboSendType"_s] = itemAt(FCustSendTypeItems(), cells.value(7), "Send");
    // This cell holds the bare word, not "1：外加", so it is compared whole. Any other text leaves
    // the input at its present value.
    if (cells.value(8) == u"外加")
        in[u"cboPostType"_s] = FCustPostTypeItems()[1];
    else if (cells.value(8) == u"內扣")
        in[u"cboPostType"_s] = FCustPostTypeItems()[0];
    in[u"txtEMail"_s] = TrimText(cells.value(9));
    in[u"txtMemo"_s] = cells.value(10);
    in[u"txtMidBank"_s] = TrimText(cells.value(11));
}

void FCustEditor::ClearInput()
{
    // The defaults follow the base class's reset, so whatever it does to these five inputs is
    // overwritten. With no country list loaded, value(0) gives empty text.
    GridRecordEditor::ClearInput();
    in[u"cboBankType"_s] = FCustBankTypeItems()[0];
    in[u"cboIDType"_s] = FCustIDTypeItems()[0];
    in[u"cboCountryType"_s] = countryItems.value(0);
    in[u"cboSendType"_s] = FCustSendTypeItems()[0];
    in[u"cboPostType"_s] = FCustPostTypeItems()[1];
}

// Returns the first failure found, with the control it concerns, so the order of the checks
// decides which message the user sees. An empty result means the input passed. The mode matters to
// the two duplicate searches alone.
InputCheck FCustEditor::CheckInput(GridEditMode mode) const
{
    const bool upd = mode == GridEditMode::Upd;
    const QString code = TrimText(input(u"txtCustNo"_s));
    // A blank customer code skips the search, so several payees may go without one.
    if (!code.isEmpty() && grid().columnFind(code, 1, upd))
        return fail(u"客戶代碼已存在!!"_s, u"txtCustNo"_s);
    if (TrimText(input(nameLine(0))).isEmpty())
        return fail(u"請輸入收款人英文名稱及地址!!"_s, nameLine(0));
    for (int j = 0; j < FCustNameLines; ++j)
        if (!CheckSwiftText(input(nameLine(j))))
            return fail(u"收款人英文名稱及地址輸入錯誤!!"_s, nameLine(j));
    // Settled before the bank lines are looked at, since the format decides how many of them
    // count.
    const QString format = input(u"cboBankType"_s).left(1);
    if (format != u"A" && format != u"D")
        return fail(u"收款銀行格式輸入錯誤(A/D)!!"_s, u"cboBankType"_s);
    if (TrimText(input(bankLine(0))).isEmpty())
        return fail(u"請輸入收款銀行名稱及地址!!"_s, bankLine(0));
    // Format A keeps line 0 alone: the other lines are not stored.
    const int usedBankLines = format == u"A" ? 1 : FCustBankLines;
    for (int i = 0; i < usedBankLines; ++i)
        if (!CheckSwiftText(input(bankLine(i))))
            return fail(u"收款銀行名稱及地址輸入錯誤!!"_s, bankLine(i));
    if (grid().columnFind(TrimText(input(u"txtAccount"_s)), 5, upd))
        return fail(u"收款帳號已存在!!"_s, u"txtAccount"_s);
    if (input(u"cboIDType"_s).isEmpty())
        return fail(u"請輸入收款人身份別!!"_s, u"cboIDType"_s);
    // A stored payee whose code the list lacks opens as it is and is
    // refused here, when it is changed.
    if (!CheckCountryCode(input(u"cboCountryType"_s), ListedCountryCodes()))
        return fail(u"收款國家別輸入錯誤!!"_s, u"cboCountryType"_s);
    if (input(u"cboSendType"_s).isEmpty())
        return fail(u"請輸入電文發送方式!!"_s, u"cboSendType"_s);
    const QString email = input(u"txtEMail"_s);
    // The address is optional: blanks alone pass, and anything else must have a valid form.
    if (!TrimText(email).isEmpty() && !CheckEMail(email))
        return fail(u"EMail輸入錯誤!!"_s, u"txtEMail"_s);

    // What the store keeps single-byte must be typed so; the memo must be
    // text the store can hold.
    struct Rule { const char* control; const char* caption; bool singleByte; };
    // The rules run in this order and the first message ends the check. Captions are decoded as
    // UTF-8 because they hold Chinese text; the control names are plain ASCII.
    for (const Rule& rule : {Rule{"txtCustNo", "客戶代碼", true},
                             Rule{"txtAccount", "收款人帳號", true},
                             Rule{"txtMidBank", "中間銀行", true},
                             Rule{"txtEMail", "EMAIL", true},
                             Rule{"txtMemo", "備註", false}}) {
        const QString control = QString::fromLatin1(rule.control);
        const QString message =
            CheckFieldChars(QString::fromUtf8(rule.caption), input(control), rule.singleByte);
        if (!message.isEmpty())
            return fail(message, control);
    }
    return {};
}

QString FCustEditor::ReadStore(RecordCollection& records, StoreStamp* stamp) const
{
    return ReadFCustData(records, false, true, stamp);
}

QString FCustEditor::WriteStore(const RecordCollection& records, StoreStamp* stamp) const
{
    // The shortening happens on a copy at the moment of writing, so the records in the editor keep
    // their list texts.
    return WriteFCustData(FCustStoreRecords(records), stamp);
}

std::optional<StoreKind> FCustEditor::StoreFile() const
{
    return StoreKind::FCust;
}

QString FCustEditor::SaveSuccessText() const
{
    return u"外匯客戶基本資料設定：成功"_s;
}

// ---- the query window's kind -----------------------------------------------

PayeeQueryKind FCustQueryKind()
{
    // CustNo and Account are the two fields CheckInput also tests for duplicates. The lambdas
    // capture nothing, so the returned kind does not depend on any editor staying alive.
    PayeeQueryKind kind{
        FCustGridColumns(),
        {u"CustNo"_s, u"Account"_s},
        [](RecordCollection& r, StoreStamp* s) { return ReadFCustData(r, false, true, s); },
        [](const RecordCollection& r, StoreStamp* s) { return WriteFCustData(FCustStoreRecords(r), s); },
        StoreKind::FCust,
        u"外匯客戶基本資料設定：成功"_s,
    };
    kind.blankCriteriaListsAll = true;
    kind.foldEditsOnQuery = true;
    return kind;
}
