#pragma once
// What the batch debit/credit editors (BatchDcEditor and the old-layout
// OldBatchDcEditor) have in common: their records keep the delete mark, the
// customer code, the serial, the account, the date, the amount, the
// debit/credit code, the name text and the two check codes in the same ten
// columns, and their edit fields for these work alike. Each editor names its
// own field numbers (SharedFields) and states the rest of its record.

#include "media/common/MediaRecordEditor.h"

class DebitCreditEditor : public MediaRecordEditor {
public:
    // The columns both records keep at the same places.
    static constexpr int ColCustId = 1;
    static constexpr int ColSerial = 2;
    static constexpr int ColAccount = 3;
    static constexpr int ColDate = 4;
    static constexpr int ColAmount = 5;
    static constexpr int ColDebitCredit = 6;
    static constexpr int ColNameText = 7;
    static constexpr int ColAcctCheckCode = 8;
    static constexpr int ColAmountCheckCode = 9;
    // The list headers both windows double-click (lblTable4, lblTable5).
    static constexpr int DebitCreditHeader = 4;
    static constexpr int AmountHeader = 5;

    // Set by the recount of ShowPage(true); the listing reads them.
    bool m_HasZeroAmount = false;
    int m_ZeroAmountCount = 0;

    // The totals line as ShowPage(true) last counted it.
    QString lblCountD() const { return QString::number(totals_.countD); }
    QString lblCountC() const { return QString::number(totals_.countC); }
    QString lblAmountSumD() const;
    QString lblAmountSumC() const;

    // The two items of cboCD.
    static QStringList debitCreditItems();

    // cboCD shows the code of record 1.
    void showOpenedFile(const MediaOpenResult& result) override;
    // The debit/credit header asks for the code, the amount header for the
    // amount, of all records.
    void lblTable_DblClick(int headerIndex) override;

protected:
    // The editor's numbers of the edit fields behind the shared columns.
    struct SharedFields {
        int custId;
        int date;
        int account;
        int debitCredit;   // the list cboCD
        int nameText;
        int amount;
    };
    explicit DebitCreditEditor(const SharedFields& fields) : shared_(fields) {}

    // Digits of the line's amount, cents included.
    virtual int amountWidth() const = 0;

    QString captionPrefix() const override;
    std::unique_ptr<MediaRecordCounter> newCounter() const override;
    void takeTotals(const MediaRecordCounter& counter) override;
    // All debits, then all credits, each in the sorted order. A record with
    // neither code can only come from a file read from elsewhere: it follows
    // the credits rather than vanish.
    std::vector<int> orderAfterSort() const override;

    // A record of `columns` columns with the shared ones taken from the edit
    // fields; the editor fills the rest.
    QStringList sharedRecord(int columns) const;
    // Loads the shared columns of `row` into their fields, the date as
    // `dateShown`, in the order the windows always set them.
    void showSharedFields(const QStringList& row, const QString& dateShown);

    bool checkAccount();
    // cboCD with its two items, the first chosen.
    void loadDebitCreditList();

private:
    SharedFields shared_;
    // The totals line, and the records of a zero amount.
    struct Totals {
        int countD = 0;
        int countC = 0;
        qint64 sumD = 0;   // cents
        qint64 sumC = 0;
        bool hasZeroAmount = false;
        int zeroAmountCount = 0;
        void add(const MediaRecordTable& table, int row);
    };
    Totals totals_;
};
