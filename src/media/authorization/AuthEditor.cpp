/*
 * Runs the input form of the authorization editor: it fills the boxes and lists, moves values
 * between them and the record table, and checks an entry. recordFromFields turns the boxes into a
 * row and showRecordFields goes the other way; showOpenedFile sets the file-level boxes after an
 * open. CheckInput rewrites the payer ID and user number in their boxes, so a row is to be built
 * after it has passed.
 */
#include "media/authorization/AuthEditor.h"

#include "common/Amounts.h"
#include "common/ItemList.h"
#include "common/TextProcs.h"
#include "common/Validation.h"
#include "media/authorization/AuthMediaFile.h"
#include "platform/Big5Text.h"

#include <QDate>

using namespace Auth;

namespace {

// The date test of the date box: characters 1-4, 5-6 and 7-8 read as year,
// month and day. A seven-digit entry gives a one-digit day, which this test
// takes as a date; the length test before it catches that case.
bool readsAsDate(const QString& text)
{
    const QString parts[] = {text.mid(0, 4), text.mid(4, 2), text.mid(6, 2)};
    if (parts[0].size() != 4) return false;
    // Digits are tested before toInt, which would also take a sign, as in "+5".
    for (const QString& p : parts)
        if (!IsAsciiDigits(p)) return false;
    return QDate(parts[0].toInt(), parts[1].toInt(), parts[2].toInt()).isValid();
}

} // namespace

AuthEditor::AuthEditor()
{
    declareField(txtDate, QStringLiteral("txtDate"));
    declareField(txtEntrustID, QStringLiteral("txtEntrustID"));
    declareField(cboTxItem, QStringLiteral("cboTxItem"), true);
    declareField(txtBatchNo, QStringLiteral("txtBatchNo"));
    declareField(txtAcno, QStringLiteral("txtAcno"));
    declareField(txtIdno, QStringLiteral("txtIdno"));
    declareField(txtUserNo, QStringLiteral("txtUserNo"));
    declareField(cboTxnType, QStringLiteral("cboTxnType"), true);
    // The file holds one date: every change of the box is copied into every
    // record, marked ones included.
    declareFileLevelField(txtDate, Date);
}

// Order and first letters both matter: recordFromFields stores the first letter, and
// showRecordFields selects position 0 for A and position 1 otherwise.
QStringList AuthEditor::txnTypeItems()
{
    return {QStringLiteral("A 新增"), QStringLiteral("C 註銷")};
}

bool AuthEditor::fieldLeft(int field)
{
    return field != txtDate || txtDate_LostFocus();
}

QString AuthEditor::fileLevelValue(const QString& name) const
{
    // The boxes are passed on as they stand: the item is the whole list text, not its code. An
    // unknown name gives a null text.
    if (name == AuthNames::Date) return fieldText(txtDate);
    if (name == AuthNames::EntrustId) return fieldText(txtEntrustID);
    if (name == AuthNames::TxItem) return fieldText(cboTxItem);
    if (name == AuthNames::BatchNo) return fieldText(txtBatchNo);
    if (name == AuthNames::Today) return today();
    return QString();
}

void AuthEditor::showOpenedFile(const MediaOpenResult& r)
{
    setFieldText(txtDate, m_RecData.cell(1, Date));
    setFieldText(txtEntrustID, r.fileValues.value(AuthNames::EntrustId));
    // The last item whose code is the file's, else the first.
    const QStringList items = fieldItems(cboTxItem);
    const QString code = TrimText(r.fileValues.value(AuthNames::TxItem));
    int chosen = 0;
    // Both sides are trimmed, so a code shorter than three characters matches too: an item "12 x"
    // gives "12 " and then "12".
    for (int i = 0; i < items.size(); ++i)
        if (TrimText(items[i].left(3)) == code) chosen = i;
    if (!items.isEmpty()) setFieldIndex(cboTxItem, chosen);
    setFieldText(txtBatchNo, r.fileValues.value(AuthNames::BatchNo));
}

QString AuthEditor::captionPrefix() const
{
    return QStringLiteral("整批借貸授權媒體資料 - ");
}

QString AuthEditor::initialCaption() const
{
    return QStringLiteral("整批借貸授權媒體資料");
}

void AuthEditor::loadControls()
{
    setFieldText(txtDate, today());
    setFieldItems(cboTxnType, txnTypeItems());
    setFieldIndex(cboTxnType, 0);
    const QStringList items = LoadItemList(QStringLiteral("FIS4TxItem.txt"));
    setFieldItems(cboTxItem, items);
    if (!items.isEmpty()) setFieldIndex(cboTxItem, 0);
}

QString AuthEditor::listCellText(int column, int record) const
{
    switch (column) {
    case ListMark: return m_RecData.cell(record, DeleteMark);
    case ListSerial: return m_RecData.cell(record, Serial);
    case ListAccount: return FormatAccount(m_RecData.cell(record, Account));
    case ListPayerId: return m_RecData.cell(record, PayerId);
    case ListUserNo: return m_RecData.cell(record, UserNo);
    case ListTxnType: {
        const QString type = m_RecData.cell(record, TxnType);
        if (type.isEmpty()) return QString();
        return type == QLatin1String("A") ? QStringLiteral("新增") : QStringLiteral("註銷");
    }
    default: return QString();
    }
}

void AuthEditor::recount()
{
    // Right while the serials run from 1 without a gap: a next serial of 6 means 5 records.
    count_ = m_NextSerial - 1;
}

QStringList AuthEditor::recordFromFields(Command command) const
{
    QStringList row;
    row.reserve(ColumnCount);
    // The cells are set by index below, so the row needs its full length first; columns not named
    // there stay empty.
    for (int i = 0; i < ColumnCount; ++i) row.append(QString());
    row[Serial] = serialCaption();
    row[Account] = fieldText(txtAcno);
    row[Date] = fieldText(txtDate);
    row[PayerId] = fieldText(txtIdno);
    // An update stores the trimmed number, other commands the box as typed: "A1 " becomes "A1" on
    // an update and keeps its blank otherwise.
    row[UserNo] = command == Command::Update ? TrimText(fieldText(txtUserNo)) : fieldText(txtUserNo);
    row[TxnType] = fieldText(cboTxnType).left(1);
    return row;
}

void AuthEditor::showRecordFields(int record)
{
    const QStringList row = m_RecData.row(record);
    setFieldText(txtAcno, row[Account]);
    setFieldText(txtDate, row[Date]);
    setFieldText(txtIdno, TrimText(row[PayerId]));
    setFieldIndex(cboTxnType, row[TxnType] == QLatin1String("A") ? 0 : 1);
    setSerialCaption(row[Serial]);
    setFieldText(txtUserNo, TrimText(row[UserNo]));
}

void AuthEditor::focusAfter(Command command)
{
    if (command != Command::Delete) requestFocus(txtAcno);
}

// ---- record checks -----------------------------------------------------------------

bool AuthEditor::CheckInput()
{
    if (!CheckAcctNo(fieldText(txtAcno)))
        return fail(QStringLiteral("Korvane銀行帳號錯誤！！"), txtAcno);

    // The capitals go back into the box because recordFromFields reads it from there; the identity
    // check below then sees the same text that is stored.
    setFieldText(txtIdno, fieldText(txtIdno).toUpper());
    const QString id = fieldText(txtIdno);
    // The file keeps the payer ID in ten single-byte positions: ASCII only
    // (an eight-character number accepted unchecked could otherwise carry
    // Chinese into them).
    if ((id.size() != 8 && id.size() != 10) || !IsHalfWidth(id))
        return fail(QStringLiteral("委繳戶統一編號有誤，請檢查後重新輸入!!"), txtIdno);
    // The length chooses the test: eight characters are checked as a business number, ten as an
    // identity number. A result of 0 is a pass.
    if (id.size() == 8 && CheckUbn(TrimText(id)) != 0)
        return fail(QStringLiteral("輸入之統一編號有誤，請檢查!"), txtIdno);
    if (id.size() == 10 && CheckIdNo(id) != 0)
        return fail(QStringLiteral("輸入之身份證編號有誤，請檢查!"), txtIdno);

    const QString entrust = fieldText(txtEntrustID);
    // Unlike the payer, the entrust unit is known by a business number alone, so a ten-character
    // identity number is refused here.
    if (entrust.size() != 8)
        return fail(QStringLiteral("委託單位統編有誤，請檢查後重新輸入!!"), txtEntrustID);
    if (CheckUbn(TrimText(entrust)) != 0)
        return fail(QStringLiteral("輸入之委託單位統編有誤，請檢查!"), txtEntrustID);

    QString userNo = fieldText(txtUserNo);
    // A line break inside the value would split the fixed-width line of the file, so it is taken
    // out before the text is measured.
    userNo.remove(QLatin1Char('\r'));
    userNo.remove(QLatin1Char('\n'));
    setFieldText(txtUserNo, userNo);
    QString bad;
    if (!Big5::canEncode(userNo, &bad))
        return fail(QStringLiteral("用戶代號欄位含有無法存檔的字元「") + bad + QStringLiteral("」，請檢查!"),
                    txtUserNo);
    // The file widens text holding a double-byte character to full width, so
    // such text keeps ten characters in its twenty bytes; what the check
    // accepts is never cut.
    const int bytes = AuthFile::Width(AuthFile::UserNo);
    if (Big5::byteLength(userNo) > bytes)
        return fail(QStringLiteral("用戶代號欄位，不可超過 %1 Bytes").arg(bytes), txtUserNo);
    // One Chinese character and ten letters are 12 bytes and pass the test above, but widened they
    // are 11 characters of two bytes, 22 in all, and are refused here.
    if (!AuthUserNoFits(TrimText(userNo)))
        return fail(QStringLiteral("用戶代號欄位含中文時，最多 %1 個全形字!!").arg(bytes / 2), txtUserNo);

    if (TrimText(fieldText(txtBatchNo)).isEmpty())
        return fail(QStringLiteral("請輸入檔案批號!!"), txtBatchNo);
    return true;
}

bool AuthEditor::txtDate_LostFocus()
{
    const QString date = fieldText(txtDate);
    bool good = true;
    // Both tests run, so one entry can bring two messages: "abc" fails each of them, "20230230"
    // just the second.
    if (date.size() != 8) {
        fail(QStringLiteral("日期格式需為西元年，請檢查!!"), txtDate);
        good = false;
    }
    if (!readsAsDate(date)) {
        fail(QStringLiteral("日期格式有誤，請檢查!!"), txtDate);
        good = false;
    }
    return good;
}
