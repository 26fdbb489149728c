#pragma once
// The smart remittance converter: turns a saved smart remittance file into
// a batch debit/credit file (own-bank payees, one payment date) or a
// domestic remittance file, with the company settings' customer codes and
// weights and the fee table read once when the window loads, and prints
// what the last conversion of each kind wrote. A target is written only
// when its conversion completes; a conversion that stops leaves any earlier
// file as it was. A child window of the main window's MDI area;
// constructing it loads it.

#include "common/RecordCollection.h"
#include "smartremit/SrmConvert.h"

#include <QList>
#include <QStringList>
#include <QWidget>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

class frmDaxSRMToOther : public QWidget {
    Q_OBJECT
public:
    explicit frmDaxSRMToOther(QWidget* parent = nullptr);

    void Form_Load();
    // The save dialog for a target of `kind` ("OBT" or "RM"); true with
    // m_sTargetPath set when the user chose a path.
    bool SelectTargetFile(const QString& kind);

    // Controls, named as their objectName.
    QLineEdit* txtSRMFileName = nullptr;
    QPushButton* cmdSelect = nullptr;
    QPushButton* cmdExit = nullptr;
    QPushButton* cmdOBT = nullptr;
    QComboBox* cboTxType = nullptr;
    QPushButton* cmdOBTPrint = nullptr;
    QLineEdit* txtObtFileName = nullptr;
    QPushButton* cmdRM = nullptr;
    QPushButton* cmdRmPrint = nullptr;
    QLineEdit* txtRmFileName = nullptr;
    QLabel* lbProgress = nullptr;

    RecordCollection m_dicFee;
    RecordCollection m_dicCompany;
    QString m_sTargetPath;
    QList<QStringList> m_asObtList;
    QList<QStringList> m_asRmList;
    QString m_sPayBankNo;
    QString m_sBatchDate;
    QString m_sPayBankName;

public slots:
    void cmdSelect_Click();
    void cmdOBT_Click();
    void cmdOBTPrint_Click();
    void cmdRM_Click();
    void cmdRmPrint_Click();
    void cmdExit_Click();

private:
    void buildControls();
    // The steps both conversions take before converting: the source exists,
    // the target is chosen and may be replaced, the source is read. False
    // when the command ends there (its message already shown).
    bool prepare(const QString& kind, QLineEdit* targetBox, SrmConvert::SourceLines* source);
    void showFailure(const SrmConvert::Failure& failure);
    void setBusy(bool busy);
    void showProgress(int count);
    // Writes the target whole; false with the failure shown.
    bool writeTarget(const QStringList& lines);
};
