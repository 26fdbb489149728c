#pragma once
// 手續費設定: the remittance fees of one fee type (g_strFeeType, chosen by the
// menu items 外加 and 內扣), kept in FeeAmt.dat and charged by the smart
// remittance converter. The window reads the whole file when it loads and
// writes it back whole on 存檔, the other type's row as it was read.
// A child window of the main window's MDI area; constructing it loads it.

#include "datastore/FeeTable.h"
#include "datastore/modDataSetProc.h"
#include "common/RecordCollection.h"

#include <QWidget>
#include <optional>

class QCloseEvent;
class QLabel;
class QLineEdit;
class QPushButton;

class frmDaxFeeSet : public QWidget {
    Q_OBJECT
public:
    explicit frmDaxFeeSet(QWidget* parent = nullptr);

    // What a menu item does to the loaded window (`loaded` may be null or
    // another kind of window, which is left alone) before it makes `type`
    // the fee type: a window showing the other type's fees offers to save
    // its changes, then shows the fees of `type`. False when the user's save
    // did not complete: the window, the fee type and the caption stay.
    static bool SwitchLoadedWindow(QWidget* loaded, const QString& type);
    bool ChangeFeeType(const QString& type);

    // The fee type whose fees the boxes show and 存檔 writes.
    QString feeType() const { return m_FeeType; }

    // True when a box, trimmed, differs from what the last load or save left
    // (always true after a load that failed).
    bool IsFeeChanged() const;
    // Blank boxes become "0"; the first box that is not ASCII digits gets
    // "金額輸入錯誤!!" and the focus.
    bool CheckFeeInput();

    QLineEdit* txtAcross200Limit = nullptr;
    QLineEdit* txtAcrossIncrease100 = nullptr;
    QLineEdit* txt200Limit = nullptr;
    QLineEdit* txtIncrease100 = nullptr;   // hidden: loaded, checked and saved all the same
    QPushButton* cmdSave = nullptr;
    QPushButton* cmdExit = nullptr;

public slots:
    void cmdSave_Click();
    void cmdExit_Click();

protected:
    // Form_Unload: with changed boxes asks "資料已異動，是否需要存檔!!"; Yes
    // saves, and the window stays open when the save does not complete.
    void closeEvent(QCloseEvent* event) override;

private:
    void buildControls();
    void Form_Load();
    // Reads FeeAmt.dat and shows the row of g_strFeeType (its defaults when
    // the file has none).
    void loadFees();
    void SaveFeeSnapshot();
    // Runs 存檔; true when the file was written.
    bool saveFees();
    QList<QLineEdit*> boxes() const;
    FeeTable::Amounts boxTexts() const;

    RecordCollection m_dicFee;
    QString m_FeeType;
    // The trimmed boxes after the last load or save; none after a failed load.
    std::optional<FeeTable::Amounts> m_snapshot;
    // FeeAmt.dat is there but could not be read whole: it is never saved over.
    bool m_FileUnread = false;
    StoreStamp m_FeeStamp;   // FeeAmt.dat as last read or saved
};
