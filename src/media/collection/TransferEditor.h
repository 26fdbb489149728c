#pragma once
// The batch transfer editor's logic (the window frmTransfer shows it):
// records of twelve columns (Transfer::Column), the edit fields below, the
// record checks, four file-level boxes (upload date, transaction date, type,
// from-bank) copied into every record on every change, the totals per type
// (TRN, SPU, WPY) over every record, marked ones included, and the bank code
// boxes paired with their lists. 重新整理 drops the marked records without
// sorting, and the save runs it first.

#include "media/collection/TransferFileLayout.h"
#include "media/collection/TransferRecord.h"
#include "media/common/MediaRecordEditor.h"

#include <array>

class TransferEditor : public MediaRecordEditor {
public:
    // Edit fields, in tab order; each named like its control.
    enum Field {
        txtUploadDate,
        txtDate,
        txtBank,
        cboBank,
        txtType,
        cboType,
        txtAcno,
        txtCur,
        cboCur,
        txtAmount,
        txtTransferBank,
        cboTransferBank,
        txtTransferAcNo,
        txtRemark,
        FieldCount
    };

    // List columns by header index (lblTable0..lblTable8).
    enum ListColumn {
        ListMark = 0,
        ListSerial = 1,
        ListType = 2,
        ListFromAccount = 3,
        ListCurrency = 4,
        ListAmount = 5,
        ListToBank = 6,
        ListToAccount = 7,
        ListRemark = 8,
        ListColumnCount = 9
    };

    // The transaction types the totals count, in their order.
    enum Type { TRN, SPU, WPY, TypeCount };

    TransferEditor();

    // The default transferring bank the load puts into txtBank, handed in by
    // the window before it loads.
    void setTransferBank(const QString& bank) { transferBank_ = bank; }

    // The file-level values.
    QString m_UploadDate() const { return fieldText(txtUploadDate); }
    QString m_TxDate() const { return fieldText(txtDate); }
    QString m_TxType() const { return fieldText(txtType); }

    // The totals as ShowPage(true) last counted them; amounts "#,##0".
    QString lblCount() const;
    QString lblAmountSum() const;
    QString typeCount(Type type) const { return QString::number(totals_.counts[size_t(type)]); }
    QString typeAmount(Type type) const;

    static QStringList typeItems();
    static QStringList currencyItems();

    bool CheckInput() override;
    bool fieldLeft(int field) override;
    const MediaFileLayout* fileLayout() const override { return &layout_; }
    QString fileLevelValue(const QString& name) const override;
    void showOpenedFile(const MediaOpenResult& result) override;

protected:
    int columnCount() const override { return Transfer::ColumnCount; }
    int serialColumn() const override { return Transfer::Serial; }
    int sortKeyColumn() const override { return Transfer::FromAccount; }
    int listColumnCount() const override { return ListColumnCount; }
    QString listCellText(int column, int record) const override;
    QString captionPrefix() const override;
    QString initialCaption() const override;
    void loadControls() override;
    std::unique_ptr<MediaRecordCounter> newCounter() const override;
    void takeTotals(const MediaRecordCounter& counter) override;
    QStringList recordFromFields(Command command) const override;
    void showRecordFields(int record) override;
    void focusAfter(Command command) override;
    void fieldTextChanged(int field) override;
    QString clearQuestion() const override { return QString(); }
    RefreshPolicy refreshPolicy() const override { return {.sorts = false, .beforeSave = true}; }
    bool pageSetsFullState() const override { return false; }

private:
    // Today as a seven-digit ROC date.
    QString todayRoc() const;
    // Checks the date box `field` as steps 1-2 (or 3-4) of CheckInput do.
    bool checkDate(int field, const QString& earlierMessage);

    TransferFileLayout layout_;
    QString transferBank_;
    // The records and their amounts, by type; another type is in no total.
    struct Totals {
        std::array<int, TypeCount> counts{};
        std::array<qint64, TypeCount> sums{};   // whole dollars: 10,000 amounts of 13 digits fit, in cents they would not
        void add(const MediaRecordTable& table, int row);
    };
    Totals totals_;
};
