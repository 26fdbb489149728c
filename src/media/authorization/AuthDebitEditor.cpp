#include "media/authorization/AuthDebitEditor.h"

#include "common/Amounts.h"
#include "common/ItemList.h"
#include "common/TextProcs.h"
#include "common/Validation.h"
#include "media/authorization/AuthDebitMediaFile.h"
#include "platform/Big5Text.h"
#include "platform/Dialogs.h"

#include <QDate>

using namespace BatchDc;
using AuthDebit::UserCode;

AuthDebitEditor::AuthDebitEditor()
{
    declareField(cboCHK, QStringLiteral("cboCHK"), true);
    declareField(txtEntrustID, QStringLiteral("txtEntrustID"));
    declareField(cboTxItem, QStringLiteral("cboTxItem"), true);
    declareField(txtUserNo, QStringLiteral("txtUserNo"));
}

QList<int> AuthDebitEditor::tabOrder()
{
    return {txtCustID, txtDate, cboDataType, cboCHK, txtEntrustID, cboTxItem, txtAcno,
            txtIdno, cboCD, txtUserNo, txtAmount, txtRemark, txtCustName};
}

QStringList AuthDebitEditor::checkFlagItems()
{
    return {QStringLiteral("Y 檢核"), QStringLiteral("A 不檢核")};
}

QString AuthDebitEditor::dataTypeItem()
{
    return QStringLiteral("201-整批借貸");
}

QString AuthDebitEditor::captionPrefix() const
{
    return QStringLiteral("整批借貸授權扣款媒體資料 - ");
}

QString AuthDebitEditor::initialCaption() const
{
    return QStringLiteral("整批借貸授權扣款媒體資料");
}

void AuthDebitEditor::loadControls()
{
    setFieldText(txtDate, today());
    loadDebitCreditList();
    setFieldItems(cboDataType, {dataTypeItem()});
    setFieldIndex(cboDataType, 0);
    setFieldItems(cboCHK, checkFlagItems());
    setFieldIndex(cboCHK, 0);
    const QStringList items = LoadItemList(QStringLiteral("FIS4TxItem.txt"));
    setFieldItems(cboTxItem, items);
    if (!items.isEmpty()) setFieldIndex(cboTxItem, 0);
}

QString AuthDebitEditor::fileLevelValue(const QString& name) const
{
    if (name == AuthDebitNames::CheckFlag) return fieldText(cboCHK);
    if (name == AuthDebitNames::EntrustId) return fieldText(txtEntrustID);
    if (name == AuthDebitNames::TxItem) return fieldText(cboTxItem);
    return BatchDcEditor::fileLevelValue(name);
}

void AuthDebitEditor::showOpenedFile(const MediaOpenResult& r)
{
    DebitCreditEditor::showOpenedFile(r);
    setFieldText(txtRemark, m_RecData.cell(1, PassbookMemo));
    setFieldText(txtDate, m_RecData.cell(1, Date));
    setFieldIndex(cboDataType, 0);
    // A file without a header or trailer carries no flag: not checked.
    setFieldIndex(cboCHK, r.fileValues.value(AuthDebitNames::CheckFlag) == QLatin1String("Y") ? 0 : 1);
    setFieldText(txtEntrustID, r.fileValues.value(AuthDebitNames::EntrustId));
    // The last item whose code is the file's, else the first.
    const QStringList items = fieldItems(cboTxItem);
    const QString code = TrimText(r.fileValues.value(AuthDebitNames::TxItem));
    int chosen = 0;
    for (int i = 0; i < items.size(); ++i)
        if (TrimText(items[i].left(3)) == code) chosen = i;
    if (!items.isEmpty()) setFieldIndex(cboTxItem, chosen);
}

QString AuthDebitEditor::listCellText(int column, int record) const
{
    if (column == ListUserCode) return m_RecData.cell(record, UserCode);
    return BatchDcEditor::listCellText(column, record);
}

QStringList AuthDebitEditor::recordFromFields(Command command) const
{
    QStringList row = BatchDcEditor::recordFromFields(command);
    row.resize(AuthDebit::ColumnCount);
    // 新增 and 插入 keep the code as typed; 修改 stores it trimmed.
    row[UserCode] = command == Command::Update ? TrimText(fieldText(txtUserNo)) : fieldText(txtUserNo);
    return row;
}

void AuthDebitEditor::showRecordFields(int record)
{
    BatchDcEditor::showRecordFields(record);
    setFieldText(txtUserNo, TrimText(m_RecData.cell(record, UserCode)));
}

// ---- record checks -----------------------------------------------------------------

bool AuthDebitEditor::checkEntrustId()
{
    const QString id = fieldText(txtEntrustID);
    // The file keeps the ID in ten single-byte positions: ASCII only (a
    // number accepted unchecked could otherwise carry Chinese into them).
    if ((id.size() != 8 && id.size() != 10) || !IsHalfWidth(id))
        return fail(QStringLiteral("委託單位統編有誤，請檢查後重新輸入!!"), txtEntrustID);
    if (id.size() == 8 && CheckUbn(TrimText(id)) != 0)
        return fail(QStringLiteral("輸入之委託單位統編有誤，請檢查!"), txtEntrustID);
    if (id.size() == 10 && CheckIdNo(id) != 0)
        return fail(QStringLiteral("輸入之委託單位統編有誤，請檢查!"), txtEntrustID);
    return true;
}

bool AuthDebitEditor::checkUserCode()
{
    QString code = fieldText(txtUserNo);
    QString unbroken = code;
    unbroken.remove(QLatin1Char('\r'));
    unbroken.remove(QLatin1Char('\n'));
    // A code of line breaks only is no code: the breaks go before the test.
    if (fieldText(cboCHK).startsWith(QLatin1Char('Y')) && TrimText(unbroken).isEmpty())
        return fail(QStringLiteral("您的用戶代號檢核設為Y，用戶代號需輸入，請檢查!"), txtUserNo);
    setFieldText(txtUserNo, unbroken);
    code = unbroken;
    QString bad;
    if (!Big5::canEncode(code, &bad))
        return fail(QStringLiteral("用戶代號欄位含有無法存檔的字元「") + bad + QStringLiteral("」，請檢查!"),
                    txtUserNo);
    // The file widens a code holding a double-byte character to full width,
    // two bytes a character: such a code keeps at most half as many
    // characters as its field has bytes.
    const int bytes = AuthDebitFile::Width(AuthDebitFile::UserCode);
    if (Big5::byteLength(code) > bytes)
        return fail(QStringLiteral("用戶代號欄位，不可超過 %1 Bytes").arg(bytes), txtUserNo);
    if (!IsHalfWidth(code) && TrimText(code).size() > bytes / 2)
        return fail(QStringLiteral("用戶代號欄位含中文時，最多 %1 個全形字!!").arg(bytes / 2), txtUserNo);
    return true;
}

bool AuthDebitEditor::CheckInput()
{
    if (!(checkCustId() && checkAccount() && checkAmount())) return false;
    setFieldText(txtIdno, fieldText(txtIdno).toUpper());
    return checkTransferId() && checkPassbookMemo() && checkCustText() && checkEntrustId()
           && checkUserCode();
}

// ---- the date box ------------------------------------------------------------------

bool AuthDebitEditor::fieldLeft(int field)
{
    return field != txtDate || checkDateField();
}

bool AuthDebitEditor::checkDateField()
{
    const QString text = fieldText(txtDate);
    bool good = true;
    if (text.size() != 8) {
        good = fail(QStringLiteral("日期格式需為西元年，請檢查!!"), txtDate);
    }
    // Year, month and day as the first four, next two and last two
    // characters: seven digits can still make a date.
    const QString y = text.mid(0, 4), m = text.mid(4, 2), d = text.mid(6, 2);
    const bool isDate = y.size() == 4 && IsAsciiDigits(y) && !m.isEmpty() && IsAsciiDigits(m)
        && !d.isEmpty() && IsAsciiDigits(d) && QDate(y.toInt(), m.toInt(), d.toInt()).isValid();
    if (!isDate) good = fail(QStringLiteral("日期格式有誤，請檢查!!"), txtDate);
    return good;
}
