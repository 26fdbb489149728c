#pragma once
// The foreign-currency payees (FCust.dat) on the grid record editor design:
// the grid columns the editor and the query window share, the fixed choice
// lists, the editor's logic (inputs <-> cells, checks, the bank-line layout)
// and the query window's kind.
//
// Names, addresses and bank lines are typed in arrays of boxes of 35
// characters ("txtCustName_0" .. "_3", "txtBankName_0" .. "_4") and kept in
// one text of 35-character lines. Bank format "A" (a SWIFT code) uses bank
// line 0 alone; format "D" (name and address) uses all five lines.

#include "payees/GridRecordEditor.h"
#include "payees/PayeeQuery.h"

// The 14 columns: the mark, the 12 fields, the hidden Key (column 13).
QList<GridColumn> FCustGridColumns();

// The fixed lists; an item's first character is its code.
const QStringList& FCustBankTypeItems();   // "A：SWIFT CODE格式", "D：詳細之銀行名稱地址"
const QStringList& FCustIDTypeItems();     // "1：政府" .. "4：自然人"
const QStringList& FCustSendTypeItems();   // "0：一般匯款" .. "2：全額入帳(可全款到達受款人)"
const QStringList& FCustPostTypeItems();   // "0：內扣", "1：外加"

inline constexpr int FCustNameLines = 4;
inline constexpr int FCustBankLines = 5;

// The records as the store keeps them: the bank format, identity and send
// method reduced to their code (a grid may hold the whole list item) and the
// country to its code (CountryCodeOf: "US-美國" and "us" are "US").
RecordCollection FCustStoreRecords(const RecordCollection& records);

class FCustEditor : public GridRecordEditor {
public:
    FCustEditor();

    // The items of the country list (Country.dat), for ClearInput.
    QStringList countryItems;
    // The bank lines are laid out for format D (lines 1-4 shown).
    bool bankFormatD = false;

    QStringList InputFieldCells() const override;
    // What the query window's row receives: the country as its code.
    QStringList DetailFieldCells() const override;
    void FieldCellsToInputs(const QStringList& cells) override;
    void ClearInput() override;

    // Lays the bank lines out for format "A" or "D" (trimmed): lines 1-4 are
    // emptied either way; any other text changes nothing.
    void ChgBankName(const QString& sBankType);

    static QString nameLine(int i);
    static QString bankLine(int i);

protected:
    InputCheck CheckInput(GridEditMode mode) const override;
    QString ReadStore(RecordCollection& records, StoreStamp* stamp) const override;
    QString WriteStore(const RecordCollection& records, StoreStamp* stamp) const override;
    std::optional<StoreKind> StoreFile() const override;
    QString SaveSuccessText() const override;

private:
    QStringList nameLines() const;
    QStringList bankLines() const;
    void setLines(const QStringList& texts, bool bank);
    QString bankNameCell() const;
};

// 外匯匯款客戶資料查詢: payee code and account; both blank list every payee;
// a 查詢 over edits made through 維護 folds them into the records.
PayeeQueryKind FCustQueryKind();
