#pragma once
// 公司基本資料設定: the payer companies of Company.dat, one grid row per payer
// account, with the customer codes and weights the bank's media layouts
// need. The window reads the whole file into its grid when it loads, adds,
// changes and deletes rows through CompanyTable, and writes the grid back
// whole on 存檔. A child window of the main window's MDI area; constructing
// it loads it.

#include "datastore/CompanyTable.h"
#include "datastore/modDataSetProc.h"

#include <QWidget>

class QCloseEvent;
class QComboBox;
class QLineEdit;
class QPushButton;
class QTableWidget;

class frmDaxCompany : public QWidget {
    Q_OBJECT
public:
    explicit frmDaxCompany(QWidget* parent = nullptr);

    // The rows the grid shows.
    const CompanyTable& table() const { return m_Table; }
    bool isDirty() const { return m_Table.isDirty(); }

    // Shows the first refusal of the boxes ("Add" or "Upd") and puts the
    // focus into its box; true when the boxes may be applied.
    bool ValidateInput(const QString& sMode);
    // "Add", "Upd" or "Del" with the boxes' texts.
    void ApplyEdit(const QString& sMode);
    void ClearGridSelection();

    // The grid's light-blue selected row.
    static QColor selectedRowColour();

    QLineEdit* txtBusinessNo = nullptr;
    QLineEdit* txtCompanyName = nullptr;
    QLineEdit* txtBankNo = nullptr;
    QComboBox* cboBankNo = nullptr;
    QLineEdit* txtAccount = nullptr;
    QLineEdit* txtBranch = nullptr;
    QLineEdit* txtWeight = nullptr;
    QLineEdit* txtCompanyCode = nullptr;
    QLineEdit* txtWeight2 = nullptr;
    QLineEdit* txtWeight3 = nullptr;
    QPushButton* cmdAdd = nullptr;
    QPushButton* cmdUpdate = nullptr;
    QPushButton* cmdDel = nullptr;
    QPushButton* cmdSave = nullptr;
    QPushButton* cmdExit = nullptr;
    QTableWidget* grdCompanyData = nullptr;

public slots:
    void grdCompanyData_Click(int row);
    void cmdAdd_Click() { ApplyEdit(QStringLiteral("Add")); }
    void cmdUpdate_Click() { ApplyEdit(QStringLiteral("Upd")); }
    void cmdDel_Click() { ApplyEdit(QStringLiteral("Del")); }
    void cmdSave_Click();
    void cmdExit_Click();
    void txtBankNo_Change();
    void cboBankNo_LostFocus();

protected:
    // Form_Unload: with unsaved changes asks "資料已異動，是否需要存檔!!"; Yes
    // saves, and the window stays open when the save does not complete.
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildControls();
    QLayout* buildInputs();
    void buildGrid();
    void Form_Load();
    // The box that holds a table column.
    QLineEdit* box(int column) const;
    CompanyTable::Row boxTexts() const;
    void showRowInBoxes(int row);
    // The grid mirrors the table: all rows, or the texts and colour of one.
    void showTable();
    void showRow(int row);
    void showRefusal(const CompanyTable::Refusal& refusal);
    // Runs 存檔; true when the file was written.
    bool saveCompanies();

    CompanyTable m_Table;
    // Company.dat is there but could not be read whole: it is never saved over.
    bool m_CompanyUnread = false;
    StoreStamp m_CompanyStamp;   // Company.dat as last read or saved
};
