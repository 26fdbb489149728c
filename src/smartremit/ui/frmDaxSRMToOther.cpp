/*
 * Converts a smart remittance file into a batch debit/credit file (OBT) or a domestic remittance
 * file (RM), and prints a listing of the last result. Both buttons take the same path: prepare
 * checks the source, asks for the target and reads the lines, SrmConvert does the conversion, and
 * writeTarget saves it. The fee and company tables are read once when the window is built and
 * shared by later conversions. The target path and the listing rows are kept in members, so a
 * listing can be printed again after its conversion.
 */
#include "smartremit/ui/frmDaxSRMToOther.h"

#include "common/BankList.h"
#include "common/TextProcs.h"
#include "common/ui/ChildWindowSlot.h"
#include "datastore/modDataSetProc.h"
#include "media/common/MediaError.h"
#include "media/common/MediaListing.h"
#include "platform/Big5Text.h"
#include "platform/Clock.h"
#include "platform/Dialogs.h"
#include "platform/ProgramFolder.h"
#include "platform/ui/KeyBehavior.h"
#include "platform/ui/WindowFrame.h"
#include "smartremit/SrmConvertListing.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDate>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;
using SrmConvert::Failure;

namespace {

QPushButton* makeButton(QWidget* parent, const char* name, const QString& caption)
{
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(QLatin1String(name));
    button->setAutoDefault(false);
    return button;
}

QLineEdit* makeBox(QWidget* parent, const char* name)
{
    auto* box = new QLineEdit(parent);
    box->setObjectName(QLatin1String(name));
    return box;
}

// Pads the number to at least four digits: 7 shows as 0007, while 12345 stays as it is.
QString progressText(int count)
{
    return u"第"_s + QStringLiteral("%1").arg(count, 4, 10, QLatin1Char('0')) + u"筆"_s;
}

} // namespace

frmDaxSRMToOther::frmDaxSRMToOther(QWidget* parent) : QWidget(parent)
{
    setObjectName(u"frmDaxSRMToOther"_s);
    // The controls have to exist before Form_Load, which hides the progress label.
    buildControls();
    Form_Load();
}

void frmDaxSRMToOther::buildControls()
{
    setWindowTitle(u"Korvane媒體格式轉換"_s);
    txtSRMFileName = makeBox(this, "txtSRMFileName");
    cmdSelect = makeButton(this, "cmdSelect", u"…"_s);
    cmdExit = makeButton(this, "cmdExit", u"結束"_s);
    cmdOBT = makeButton(this, "cmdOBT", u"轉換"_s);
    cboTxType = new QComboBox(this);
    cboTxType->setObjectName(u"cboTxType"_s);
    cboTxType->setEditable(true);
    cboTxType->addItems(SrmConvert::TxTypes::Items());
    // Selecting no entry also empties the edit text, so the placeholder has to be set afterwards.
    // It is ordinary text in the box, and cmdOBT_Click sends whatever stands there through
    // CheckTxType.
    cboTxType->setCurrentIndex(-1);
    cboTxType->setEditText(SrmConvert::TxTypes::Placeholder);
    cmdOBTPrint = makeButton(this, "cmdOBTPrint", u"列印整批借貸媒體清單"_s);
    txtObtFileName = makeBox(this, "txtObtFileName");
    cmdRM = makeButton(this, "cmdRM", u"轉換"_s);
    cmdRmPrint = makeButton(this, "cmdRmPrint", u"列印整批匯款媒體清單"_s);
    txtRmFileName = makeBox(this, "txtRmFileName");
    lbProgress = new QLabel(u"第一筆"_s, this);
    lbProgress->setObjectName(u"lbProgress"_s);

    auto* sourceLine = new QHBoxLayout;
    sourceLine->addWidget(new QLabel(u"來源檔案："_s, this));
    sourceLine->addWidget(txtSRMFileName, 1);
    sourceLine->addWidget(cmdSelect);
    sourceLine->addWidget(cmdExit);

    auto* grid = new QGridLayout;
    grid->addWidget(new QLabel(u"限制：自行，同一付款日期"_s, this), 0, 0, 1, 4);
    grid->addWidget(new QLabel(u"智慧型匯款(SRM)"_s, this), 1, 0);
    grid->addWidget(new QLabel(u"整批借貸(OBT)"_s, this), 1, 1);
    grid->addWidget(cmdOBT, 1, 2);
    auto* typeLine = new QHBoxLayout;
    typeLine->addWidget(new QLabel(u"*"_s, this));
    typeLine->addWidget(new QLabel(u"轉帳類型："_s, this));
    typeLine->addWidget(cboTxType, 1);
    grid->addLayout(typeLine, 1, 3);
    grid->addWidget(cmdOBTPrint, 1, 4);
    grid->addWidget(new QLabel(u"目的檔案："_s, this), 2, 1);
    grid->addWidget(txtObtFileName, 2, 2, 1, 3);
    grid->addWidget(new QLabel(u"限制：同一付款日期"_s, this), 3, 0, 1, 4);
    grid->addWidget(new QLabel(u"國內匯款(RM)"_s, this), 4, 1);
    grid->addWidget(cmdRM, 4, 2);
    grid->addWidget(cmdRmPrint, 4, 4);
    grid->addWidget(new QLabel(u"目的檔案："_s, this), 5, 1);
    grid->addWidget(txtRmFileName, 5, 2, 1, 3);

    auto* root = new QVBoxLayout(this);
    root->addLayout(sourceLine);
    root->addLayout(grid);
    root->addWidget(lbProgress);
    root->addStretch(1);
    resize(640, 300);
    KeyBehavior::install(this);

    connect(cmdSelect, &QPushButton::clicked, this, &frmDaxSRMToOther::cmdSelect_Click);
    connect(cmdExit, &QPushButton::clicked, this, &frmDaxSRMToOther::cmdExit_Click);
    connect(cmdOBT, &QPushButton::clicked, this, &frmDaxSRMToOther::cmdOBT_Click);
    connect(cmdOBTPrint, &QPushButton::clicked, this, &frmDaxSRMToOther::cmdOBTPrint_Click);
    connect(cmdRM, &QPushButton::clicked, this, &frmDaxSRMToOther::cmdRM_Click);
    connect(cmdRmPrint, &QPushButton::clicked, this, &frmDaxSRMToOther::cmdRmPrint_Click);
}

void frmDaxSRMToOther::Form_Load()
{
    MoveToTopLeft(this);
    lbProgress->hide();
    // Without the fee table the company settings are not read either: every
    // conversion then stops at its first remittance for want of a customer
    // code, never with a fee made up from nothing.
    m_dicFee.clear();
    // Both readers return an error text, empty on success. The company settings are read only
    // after the fee table succeeds, and either failure empties both tables, so no half-read pair
    // remains.
    m_dicCompany.clear();
    QString message = ReadFeeAmtData(m_dicFee);
    if (message.isEmpty()) message = ReadCompanyData(m_dicCompany);
    if (!message.isEmpty()) {
        m_dicFee.clear();
        m_dicCompany.clear();
        MsgBox(message);
    }
}

// Asks where to save and keeps the answer in m_sTargetPath. Only "RM" gets the QNT name and
// filter; any other kind gets the OBT ones. Cancelling returns false and leaves the earlier path
// unchanged.
bool frmDaxSRMToOther::SelectTargetFile(const QString& kind)
{
    FileDialogRequest request;
    request.initialDir = programPath(u"UpDownFile"_s);
    if (kind == u"RM"_s) {
        request.filter = u"*.QNT|*.QNT|所有檔案(*.*)|*.*"_s;
        request.fileName = u"RMLDTA.QNT"_s;
    } else {
        request.filter = u"*.TXT|*.TXT|所有檔案(*.*)|*.*"_s;
        request.fileName = u"OBTDTA.TXT"_s;
    }
    const std::optional<QString> chosen = dialogs().saveFileName(request);
    if (!chosen) return false;
    m_sTargetPath = *chosen;
    return true;
}

void frmDaxSRMToOther::cmdSelect_Click()
{
    FileDialogRequest request;
    request.filter = u"*.AP|*.AP|所有檔案(*.*)|*.*"_s;
    // The suggested name is today's date, for example 20240131.AP. Cancelling the dialog leaves
    // the source box as it was.
    request.fileName = Clock::today().toString(u"yyyyMMdd"_s) + u".AP"_s;
    request.initialDir = programPath(u"UpDownFile"_s);
    const std::optional<QString> chosen = dialogs().openFileName(request);
    if (chosen) txtSRMFileName->setText(*chosen);
}

void frmDaxSRMToOther::showFailure(const Failure& failure)
{
    // The progress label is hidden first, so a stopped run does not look as if it were still going
    // behind the message.
    lbProgress->hide();
    MsgBox(SrmConvert::FailureText(failure));
}

void frmDaxSRMToOther::setBusy(bool busy)
{
    // The two target boxes are left out: they only show the path, and the file is written to
    // m_sTargetPath.
    for (QWidget* w : {static_cast<QWidget*>(cmdSelect), static_cast<QWidget*>(cmdExit),
                       static_cast<QWidget*>(cmdOBT), static_cast<QWidget*>(cmdOBTPrint),
                       static_cast<QWidget*>(cmdRM), static_cast<QWidget*>(cmdRmPrint),
                       static_cast<QWidget*>(cboTxType), static_cast<QWidget*>(txtSRMFileName)})
        w->setEnabled(!busy);
}

void frmDaxSRMToOther::showProgress(int count)
{
    // Repaint now and then; user input waits, so nothing starts meanwhile.
    if (count % 100 != 1) return;
    // Reached for counts 1, 101, 201 and so on. The conversion runs on the window's own thread, so
    // the new text is painted only because events are processed here.
    lbProgress->setText(progressText(count));
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

bool frmDaxSRMToOther::prepare(const QString& kind, QLineEdit* targetBox, SrmConvert::SourceLines* source)
{
    // Everything that can stop a run is settled before the conversion: the source must be an
    // existing file, a target must be chosen, and replacing an existing file must be confirmed. A
    // false result means the caller just returns, as failures have already been shown and a
    // cancelled dialog needs no message.
    const QString path = TrimText(txtSRMFileName->text());
    if (path.isEmpty() || !QFileInfo(path).isFile()) {
        showFailure({SrmConvert::OwnCheckNumber, u"無此檔案:"_s + path + u"或未選擇來源檔案"_s});
        return false;
    }
    if (!SelectTargetFile(kind)) return false;
    if (QFileInfo::exists(m_sTargetPath)
        && MsgBox(u"該檔案已存在,是否覆蓋其內容??"_s, MsgButtons::YesNo) != MsgResult::Yes)
        return false;
    // Shows the chosen path only; text typed into this box later does not change where the file
    // goes.
    targetBox->setText(m_sTargetPath);
    // Raw lines: the conversions cut every field by its byte place and
    // refuse a line that is not Big5.
    const Big5::RawReadResult read = Big5::readRawLines(path);
    if (!read.ok) {
        showFailure({MediaErrorNumber::FileAccess, read.error});
        return false;
    }
    *source = read.lines;
    lbProgress->setText(u"第一筆"_s);
    lbProgress->show();
    return true;
}

bool frmDaxSRMToOther::writeTarget(const QStringList& lines)
{
    // An empty text means the lines were written. Otherwise the failure is shown here, and the
    // caller only has to stop.
    const QString error = Big5::writeLines(m_sTargetPath, lines);
    if (error.isEmpty()) return true;
    showFailure({MediaErrorNumber::FileAccess, error});
    return false;
}

void frmDaxSRMToOther::cmdOBT_Click()
{
    // Checked before any file dialog, so a wrong transfer type does not cost the user a choice of
    // target first.
    if (const std::optional<Failure> bad = SrmConvert::CheckTxType(cboTxType->currentText())) {
        showFailure(*bad);
        return;
    }
    SrmConvert::SourceLines source;
    if (!prepare(u"OBT"_s, txtObtFileName, &source)) return;
    // The old rows go once a new run really starts, so a failed run cannot be followed by a
    // listing of an earlier one. A run cancelled in prepare leaves them printable.
    m_asObtList.clear();
    setBusy(true);
    const SrmConvert::ObtResult result = SrmConvert::ConvertToObt(
        source, cboTxType->currentText(), m_dicCompany, [this](int n) { showProgress(n); });
    // The controls are released before the result is examined, so every way out below leaves the
    // window usable.
    setBusy(false);
    if (result.failure) {
        showFailure(*result.failure);
        return;
    }
    if (result.count == 0) {
        // No header, customer code or date to write: no file at all.
        MsgBox(u"整批借貨無轉換資料!!"_s);
        return;
    }
    if (!writeTarget(result.lines)) return;
    // Kept only after the file has been written, so the listing matches what was saved.
    m_asObtList = result.rows;
    lbProgress->setText(progressText(result.count));
    MsgBox(u"自行轉帳/整批借貨共有 "_s + QString::number(result.count) + u" 筆製成磁片成功\r\n"_s + m_sTargetPath);
    if (MsgBox(u"是否列印整批借貨媒體清單!"_s, MsgButtons::YesNo) == MsgResult::Yes) cmdOBTPrint_Click();
}

void frmDaxSRMToOther::cmdRM_Click()
{
    SrmConvert::SourceLines source;
    if (!prepare(u"RM"_s, txtRmFileName, &source)) return;
    m_asRmList.clear();
    setBusy(true);
    // The bank names are read afresh for each run, unlike the fee and company tables, which come
    // from Form_Load.
    const SrmConvert::RmResult result =
        SrmConvert::ConvertToRm(source, m_dicCompany, m_dicFee, SrmConvert::BankNames(ReadBankCodeFile().lines),
                                [this](int n) { showProgress(n); });
    setBusy(false);
    if (result.failure) {
        showFailure(*result.failure);
        return;
    }
    // Here the file is written before the count is looked at, so a run with no remittances still
    // leaves a file; the batch debit/credit conversion stops before writing in that case.
    if (!writeTarget(result.lines)) return;
    m_asRmList = result.rows;
    // The payer bank's name and the batch date are kept beside the rows because the listing needs
    // them when it is printed later.
    m_sPayBankNo = result.payBankNo;
    m_sBatchDate = result.batchDate;
    m_sPayBankName = result.payBankName;
    if (result.count == 0) {
        MsgBox(u"國內匯款無轉換資料!!"_s);
        return;
    }
    lbProgress->setText(progressText(result.count));
    MsgBox(u"國內匯款共有 "_s + QString::number(result.count) + u" 筆製成磁片成功\r\n"_s + m_sTargetPath);
    if (MsgBox(u"是否列印國內匯款媒體清單!"_s, MsgButtons::YesNo) == MsgResult::Yes) cmdRmPrint_Click();
}

void frmDaxSRMToOther::cmdOBTPrint_Click()
{
    // Empty before the first conversion, and also after one that failed or found nothing to
    // convert.
    if (m_asObtList.isEmpty()) {
        MsgBox(u"無資料可列印！"_s);
        return;
    }
    PrintListingAndReport(SrmConvertListing::ObtDocumentName, std::nullopt,
                          SrmConvertListing::ObtListing(m_asObtList, Clock::today()));
}

void frmDaxSRMToOther::cmdRmPrint_Click()
{
    // The same rule as for the other listing, but with its own rows: one conversion does not clear
    // the other's listing.
    if (m_asRmList.isEmpty()) {
        MsgBox(u"無資料可列印！"_s);
        return;
    }
    // Its rows are wider than an upright sheet: across the page where
    // nothing else decides (a printer keeps its own setting).
    PrintListingAndReport(SrmConvertListing::RmDocumentName, std::nullopt,
                          SrmConvertListing::RmListing(m_asRmList, m_sPayBankName, m_sBatchDate,
                                                       Clock::today()),
                          ListingOrientation::Landscape);
}

void frmDaxSRMToOther::cmdExit_Click()
{
    CloseWindowOrFrame(this);
}
