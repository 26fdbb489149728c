#include "shell/ui/MDIForm1.h"

#include "common/GlobalVar.h"
#include "common/RecordCollection.h"
#include "common/Validation.h"
#include "common/ui/ModalDialog.h"
#include "convert/ui/frmTransFormat.h"
#include "convert/ui/frmTransFormatSetting.h"
#include "datastore/modDataSetProc.h"
#include "datastore/ui/frmDaxCompany.h"
#include "datastore/ui/frmDaxFeeSet.h"
#include "datastore/ui/frmDaxImportBankNo.h"
#include "fxremit/ui/frmDaxFSRMEdit.h"
#include "media/authorization/ui/frmFIS4.h"
#include "media/authorization/ui/frmFIS4OBTDTA.h"
#include "media/collection/ui/frmBCIDTA.h"
#include "media/collection/ui/frmTransfer.h"
#include "media/debitcredit/ui/frmNewOBTDTA.h"
#include "media/legacy/ui/frmOBTDTA.h"
#include "media/legacy/ui/frmRMLDTA.h"
#include "media/remittance/ui/frmNewRMLDTA.h"
#include "payees/ui/frmDaxCustomer.h"
#include "payees/ui/frmDaxCustomerQry.h"
#include "payees/ui/frmDaxEmployee.h"
#include "payees/ui/frmDaxEmployeeQry.h"
#include "payees/ui/frmDaxExport.h"
#include "payees/ui/frmDaxFCustEdit.h"
#include "payees/ui/frmDaxFCustQry.h"
#include "payees/ui/frmDaxFExportCust.h"
#include "payees/ui/frmDaxFImportCust.h"
#include "payees/ui/frmDaxImport.h"
#include "platform/Clock.h"
#include "platform/Dialogs.h"
#include "platform/ProgramFolder.h"
#include "shell/DefaultSetFile.h"
#include "shell/StartUp.h"
#include "shell/ui/frmDefaultSet.h"
#include "shell/ui/frmNavigate.h"
#include "shell/ui/frmVersion.h"
#include "smartremit/ui/frmDaxSRMDetail.h"
#include "smartremit/ui/frmDaxSRMEdit.h"
#include "smartremit/ui/frmDaxSRMToOther.h"

#include <QCloseEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QStyle>
#include <iterator>
#include <utility>

namespace {
MDIForm1* g_mainWindow = nullptr;

// The menu tree in menu order. level 0 items stand on the menu bar; an item
// followed by deeper items is a sub-menu. `window` names the window kind the
// item opens; `formShow` items open it through its FormShow().
struct MenuDef {
    int level;
    const char* caption;
    const char* name;
    const char* window;
    bool formShow;
};

constexpr MenuDef kMenus[] = {
    {0, "設定", "mnuSetting", nullptr, false},
    {1, "基本設定", "mnuDefaultSet", "frmDefaultSet", false},
    {1, "檔案資料格式轉換設定", "mnuTransFormatSetting", "frmTransFormatSetting", false},
    {0, "媒體製作", "mnuMakeMedia", nullptr, false},
    {1, "檔案資料格式轉換", "mnuTransFormat", "frmTransFormat", false},
    {1, "國內匯款媒體資料", "mnuRMLDTA", "frmRMLDTA", false},
    {1, "支票託收入庫媒體", "mnuBCIDTA", "frmBCIDTA", false},
    {1, "整批轉帳資料", "mnuTransfer", "frmTransfer", false},
    {1, "整批借貸媒體資料", "mnuOBTDTA", "frmOBTDTA", false},
    {1, "新版整批借貸媒體資料", "mnuNewOBTDTA", "frmNewOBTDTA", false},
    {1, "新版國內匯款媒體資料", "mnuNewRMLDTA", "frmNewRMLDTA", false},
    {1, "整批借貸授權媒體資料", "mnuFIS4", "frmFIS4", false},
    {1, "整批借貸授權扣款媒體資料", "mnuFIS4OBTDTA", "frmFIS4OBTDTA", false},
    {0, "整理視窗", "mnuArrange", nullptr, false},
    {0, "結束", "mnuEnd", nullptr, false},
    {0, "版本", "mnuVersion", nullptr, false},
    {0, "ZELTO專區", "mnuZELTO", nullptr, false},
    {1, "公司基本資料設定", "mnuCompanySet", "frmDaxCompany", false},
    {1, "台幣服務", "munTWDService", nullptr, false},
    {2, "常用收款人資料區", "mnuRemitteeData", nullptr, false},
    {3, "員工資料編輯", "m2EmpEdit", "frmDaxEmployee", true},
    {3, "客戶資料編輯", "m2CustEdit", "frmDaxCustomer", true},
    {3, "員工/客戶資料查詢", "m2EmpCustQry", nullptr, false},
    {4, "員工資料查詢", "m3EmyQuery", "frmDaxEmployeeQry", false},
    {4, "客戶資料查詢", "m3CustQuery", "frmDaxCustomerQry", false},
    {2, "收款人/金融機構資料匯出匯入", "mnuDataIO", nullptr, false},
    {3, "從Excel資料匯入", "m2ExcelImport", nullptr, false},
    {4, "員工", "m3EmpImport", "frmDaxImportEmployee", false},
    {4, "客戶", "m3CustImport", "frmDaxImportCustomer", false},
    {3, "客戶obtdta格式匯入收款人資料區", "m2ObtImport", nullptr, false},
    {3, "客戶rmldta格式匯入收款人資料區", "m2RmlImport", nullptr, false},
    {3, "資料匯出至Excel檔", "m2ExcelExport", nullptr, false},
    {4, "員工", "m3EmpExport", "frmDaxExportEmployee", false},
    {4, "客戶", "m3CustExport", "frmDaxExportCustomer", false},
    {3, "金融機構代號資料匯入", "m2BankImport", "frmDaxImportBankNo", false},
    {2, "智慧型匯款媒體格式編輯", "mnuSRMMake", "frmDaxSRMEdit", false},
    {2, "格式轉檔", "mnuMediaTran", nullptr, false},
    {3, "智慧型匯款轉至其它格式", "m2SRMToOthr", "frmDaxSRMToOther", false},
    {3, "自/跨行匯款手續費設定", "m2FeeSet", nullptr, false},
    {4, "外加", "m3OutPay", "frmDaxFeeSet", false},
    {4, "內扣", "m3InCut", "frmDaxFeeSet", false},
    {1, "外幣服務", "munForeignService", nullptr, false},
    {2, "常用收款人資料區", "m2FRemitteeData", nullptr, false},
    {3, "客戶資料編輯(外匯匯款)", "m3FCustEdit", "frmDaxFCustEdit", true},
    {3, "客戶資料查詢", "m3FCustQuery", "frmDaxFCustQry", false},
    {2, "收款人資料匯出/匯入", "m2FRemitteeIO", nullptr, false},
    {3, "從Excel資料匯入", "m3FExcelImport", "frmDaxFImportCust", false},
    {3, "資料匯出至Excel檔", "m3FExcelExport", "frmDaxFExportCust", false},
    {2, "智慧型整批外匯匯款媒體格式編輯", "m2FSRMMake", "frmDaxFSRMEdit", false},
    {1, "ZELTO專區操作手冊", "mnuNavigate", "frmNavigate", false},
    {1, "整批借貸媒體資料", "mnuOBTDTA_OLD", nullptr, false},
};

// Items that stand in the tree with no action at all: shown greyed out.
bool isInactiveItem(const QString& name)
{
    return name == QLatin1String("m2ObtImport") || name == QLatin1String("m2RmlImport")
        || name == QLatin1String("mnuOBTDTA_OLD");
}
} // namespace

MDIForm1::MDIForm1(QWidget* parent) : QMainWindow(parent)
{
    g_mainWindow = this;
    setObjectName(QStringLiteral("MDIForm1"));
    setWindowTitle(QStringLiteral("Korvane工具程式"));
    mdi_ = new QMdiArea(this);
    mdi_->setObjectName(QStringLiteral("mdiArea"));
    // A closing window hands the activation to the window used before it
    // (or to the window that opened it: see ChildWindowSlot).
    mdi_->setActivationOrder(QMdiArea::ActivationHistoryOrder);
    // A child window larger than the area (a small screen) scrolls into view.
    mdi_->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    mdi_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setCentralWidget(mdi_);
    resize(1024, 768);
    buildMenus();

    // Every window kind the program has, one line each.
    registerWindow<frmNavigate>(QStringLiteral("frmNavigate"), true);
    registerWindow<frmDefaultSet>(QStringLiteral("frmDefaultSet"));
    registerWindow<frmNewOBTDTA>(QStringLiteral("frmNewOBTDTA"));
    registerWindow<frmOBTDTA>(QStringLiteral("frmOBTDTA"));
    registerWindow<frmRMLDTA>(QStringLiteral("frmRMLDTA"));
    registerWindow<frmFIS4>(QStringLiteral("frmFIS4"));
    registerWindow<frmFIS4OBTDTA>(QStringLiteral("frmFIS4OBTDTA"));
    registerWindow<frmBCIDTA>(QStringLiteral("frmBCIDTA"));
    registerWindow<frmTransfer>(QStringLiteral("frmTransfer"));
    registerWindow<frmNewRMLDTA>(QStringLiteral("frmNewRMLDTA"));
    registerWindow<frmTransFormatSetting>(QStringLiteral("frmTransFormatSetting"));
    registerWindow<frmTransFormat>(QStringLiteral("frmTransFormat"));
    registerWindow<frmDaxSRMToOther>(QStringLiteral("frmDaxSRMToOther"));
    registerWindow<frmDaxEmployee>(QStringLiteral("frmDaxEmployee"));
    registerWindow<frmDaxCustomer>(QStringLiteral("frmDaxCustomer"));
    registerWindow<frmDaxEmployeeQry>(QStringLiteral("frmDaxEmployeeQry"));
    registerWindow<frmDaxCustomerQry>(QStringLiteral("frmDaxCustomerQry"));
    registerWindow<frmDaxCompany>(QStringLiteral("frmDaxCompany"));
    registerWindow<frmDaxFeeSet>(QStringLiteral("frmDaxFeeSet"));
    registerWindow<frmDaxImportBankNo>(QStringLiteral("frmDaxImportBankNo"));
    registerWindow<frmDaxImportEmployee>(QStringLiteral("frmDaxImportEmployee"));
    registerWindow<frmDaxImportCustomer>(QStringLiteral("frmDaxImportCustomer"));
    registerWindow<frmDaxExportEmployee>(QStringLiteral("frmDaxExportEmployee"));
    registerWindow<frmDaxExportCustomer>(QStringLiteral("frmDaxExportCustomer"));
    registerWindow<frmDaxSRMEdit>(QStringLiteral("frmDaxSRMEdit"));
    registerWindow<frmDaxSRMDetail>(QStringLiteral("frmDaxSRMDetail"));
    registerWindow<frmDaxFCustEdit>(QStringLiteral("frmDaxFCustEdit"));
    registerWindow<frmDaxFCustQry>(QStringLiteral("frmDaxFCustQry"));
    registerWindow<frmDaxFExportCust>(QStringLiteral("frmDaxFExportCust"));
    registerWindow<frmDaxFImportCust>(QStringLiteral("frmDaxFImportCust"));
    registerWindow<frmDaxFSRMEdit>(QStringLiteral("frmDaxFSRMEdit"));
}

MDIForm1::~MDIForm1()
{
    // Child windows go before the slots that hold their state.
    delete mdi_;
    mdi_ = nullptr;
    slots_.clear();
    if (g_mainWindow == this)
        g_mainWindow = nullptr;
}

QWidget* MDIForm1::clientArea()
{
    return mdi_;
}

MDIForm1* MDIForm1::current()
{
    return g_mainWindow;
}

void MDIForm1::buildMenus()
{
    QMenu* parents[8] = {};
    const int count = int(std::size(kMenus));
    for (int i = 0; i < count; ++i) {
        const MenuDef& def = kMenus[i];
        const QString caption = QString::fromUtf8(def.caption);
        const QString name = QString::fromLatin1(def.name);
        const bool hasChildren = i + 1 < count && kMenus[i + 1].level > def.level;
        QAction* action = nullptr;
        if (hasChildren) {
            QMenu* menu = def.level == 0 ? menuBar()->addMenu(caption)
                                         : parents[def.level - 1]->addMenu(caption);
            menu->setObjectName(name);
            action = menu->menuAction();
            parents[def.level] = menu;
        } else if (def.level == 0) {
            action = menuBar()->addAction(caption);
        } else {
            action = parents[def.level - 1]->addAction(caption);
        }
        action->setObjectName(name);
        items_.insert(name, action);
        if (def.window)
            itemWindow_.insert(name, QString::fromLatin1(def.window));
        if (isInactiveItem(name))
            action->setEnabled(false);
        if (hasChildren || isInactiveItem(name))
            continue;

        std::function<void()> handler;
        if (name == QLatin1String("mnuArrange"))
            handler = [this] { mnuArrange_Click(); };
        else if (name == QLatin1String("mnuEnd"))
            handler = [this] { mnuEnd_Click(); };
        else if (name == QLatin1String("mnuVersion"))
            handler = [this] { mnuVersion_Click(); };
        else if (name == QLatin1String("mnuNavigate"))
            handler = [this] { mnuNavigate_Click(); };
        else if (name == QLatin1String("m3InCut"))
            handler = [this] { m3InCut_Click(); };
        else if (name == QLatin1String("m3OutPay"))
            handler = [this] { m3OutPay_Click(); };
        else if (name == QLatin1String("m2FSRMMake"))
            handler = [this] { m2FSRMMake_Click(); };
        else if (def.formShow)
            handler = [this, w = QString::fromLatin1(def.window)] { formShowWindow(w); };
        else if (def.window)
            handler = [this, w = QString::fromLatin1(def.window)] { showWindow(w); };
        if (!handler)
            continue;
        // The windows a menu command opens are the menu's, not the active
        // child window's.
        connect(action, &QAction::triggered, this, [handler] {
            const MenuCommandScope fromMenu;
            handler();
        });
    }
    updateMenuEnabled();
}

QAction* MDIForm1::menuItem(const QString& name) const
{
    return items_.value(name);
}

WindowSlot* MDIForm1::windowSlot(const QString& name) const
{
    const auto it = slots_.find(name);
    return it == slots_.end() ? nullptr : it->second.get();
}

void MDIForm1::addSlot(const QString& name, std::unique_ptr<WindowSlot> slot, bool topLevel)
{
    slots_[name] = std::move(slot);
    if (topLevel && !topLevelWindows_.contains(name))
        topLevelWindows_.append(name);
    updateMenuEnabled();
}

// An item that opens a window is enabled once that window kind exists in the
// program; until then it stays in the tree, greyed out.
void MDIForm1::updateMenuEnabled()
{
    for (auto it = itemWindow_.cbegin(); it != itemWindow_.cend(); ++it) {
        if (QAction* action = items_.value(it.key()))
            action->setEnabled(windowSlot(it.value()) != nullptr);
    }
}

void MDIForm1::showWindow(const QString& name)
{
    if (WindowSlot* slot = windowSlot(name))
        slot->show();
}

void MDIForm1::formShowWindow(const QString& name)
{
    if (WindowSlot* slot = windowSlot(name))
        slot->formShow();
}

// ---- start-up ---------------------------------------------------------------

void MDIForm1::MDIForm_Load()
{
    g_intRecLimit = ProgramRecordLimit();

    const QDate today = Clock::today();
    g_strToday = AdDateText(today);
    g_strTodayRoc = RocDateText(today);

    const QHash<QString, QString> settings = ReadDefaultSetFile();
    const auto take = [&settings](const char* key, QString& target) {
        const auto it = settings.constFind(QString::fromUtf8(key));
        if (it != settings.cend())
            target = it.value();
    };
    take("原存行帳號", g_strDepositAcct);
    take("匯款銀行", g_strRemitBank);
    take("匯款人", g_strRemitter);
    take("轉出銀行", g_strTransferBank);
    take("格式轉換", m_TransFormat);
    take("支票託收", m_BCIDTA);
    take("整批轉帳", m_Transfer);

    ApplyMenuSettings();
    PrepareDataFolders();
    mnuVersion_Click();
}

void MDIForm1::ApplyMenuSettings()
{
    const auto setVisible = [this](const char* name, bool visible) {
        if (QAction* action = menuItem(QString::fromLatin1(name)))
            action->setVisible(visible);
    };
    setVisible("mnuTransFormat", true);
    setVisible("mnuRMLDTA", false);
    setVisible("mnuBCIDTA", true);
    setVisible("mnuTransfer", false);
    setVisible("mnuOBTDTA", false);

    // A flag that is present decides: exactly "Y" shows, anything else hides.
    const auto apply = [&setVisible](const QString& flag, const char* name) {
        if (!flag.isEmpty())
            setVisible(name, flag == QLatin1String("Y"));
    };
    apply(m_TransFormat, "mnuTransFormat");
    apply(m_BCIDTA, "mnuBCIDTA");
    apply(m_Transfer, "mnuTransfer");
}

void MDIForm1::PrepareDataFolders()
{
    // A folder that cannot be written stops the preparation quietly; start-up
    // goes on.
    PrepareProgramFolders(programFolder());
}

void MDIForm1::MDIForm_Unload()
{
    for (const QString& name : std::as_const(topLevelWindows_)) {
        if (WindowSlot* slot = windowSlot(name)) {
            if (QWidget* w = slot->loaded())
                w->close();
        }
    }
}

void MDIForm1::closeEvent(QCloseEvent* event)
{
    // Each child closes through its own closing handling; one that refuses
    // (its save did not complete) keeps the program open.
    const QList<QMdiSubWindow*> children = mdi_->subWindowList(QMdiArea::StackingOrder);
    for (auto it = children.crbegin(); it != children.crend(); ++it) {
        if (!(*it)->close()) {
            event->ignore();
            return;
        }
    }
    MDIForm_Unload();
    event->accept();
}

// ---- menu handlers ------------------------------------------------------------

// A cascade that keeps every window's size: each open window one title-bar
// step below and right of the one behind it, the active one in front.
void MDIForm1::mnuArrange_Click()
{
    QMdiSubWindow* active = mdi_->activeSubWindow();
    QList<QMdiSubWindow*> windows;
    for (QMdiSubWindow* sub : mdi_->subWindowList(QMdiArea::StackingOrder)) {
        if (sub->isVisible() && !sub->isMinimized() && sub != active)
            windows << sub;
    }
    if (active && active->isVisible() && !active->isMinimized())
        windows << active;
    const int step = style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, this);
    int n = 0;
    for (QMdiSubWindow* sub : std::as_const(windows)) {
        if (sub->isMaximized())
            sub->showNormal();
        sub->move(n * step, n * step);
        sub->raise();
        ++n;
    }
    if (active)
        mdi_->setActiveSubWindow(active);
}

void MDIForm1::mnuEnd_Click()
{
    close();
}

void MDIForm1::mnuVersion_Click()
{
    frmVersion version(this);
    ShowModal(version);
}

void MDIForm1::mnuNavigate_Click()
{
    showWindow(QStringLiteral("frmNavigate"));
}

void MDIForm1::m3InCut_Click()
{
    // An open fee window of the other type saves or drops its changes and
    // shows this type's fees; a save that does not complete keeps it as it was.
    WindowSlot* fee = windowSlot(QStringLiteral("frmDaxFeeSet"));
    if (fee && !frmDaxFeeSet::SwitchLoadedWindow(fee->loaded(), QStringLiteral("In")))
        return;
    g_strFeeType = QStringLiteral("In");
    if (fee) {
        fee->show();
        fee->instance()->setWindowTitle(QStringLiteral("手續費設定(內扣)"));
    }
}

void MDIForm1::m3OutPay_Click()
{
    WindowSlot* fee = windowSlot(QStringLiteral("frmDaxFeeSet"));
    if (fee && !frmDaxFeeSet::SwitchLoadedWindow(fee->loaded(), QStringLiteral("Out")))
        return;
    g_strFeeType = QStringLiteral("Out");
    // Setting the caption loads the window when it is not loaded; an open
    // window only changes its caption and stays where it is.
    if (fee)
        fee->instance()->setWindowTitle(QStringLiteral("手續費設定(外加)"));
}

void MDIForm1::m2FSRMMake_Click()
{
    RecordCollection companies;
    const QString message = ReadCompanyData(companies);
    if (!message.isEmpty())
        MsgBox(message);
    bool found = false;
    for (int key = 0; key < companies.count() && !found; ++key)
        found = IsForeignCurrencyAccount(companies.field(key, QStringLiteral("Account")));
    if (found)
        showWindow(QStringLiteral("frmDaxFSRMEdit"));
    else
        MsgBox(QStringLiteral("無付款人外幣資料，請先至公司基本資料設定建檔!!"));
}
