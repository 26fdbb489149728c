#pragma once
#include "common/ui/ChildWindowSlot.h"
#include "common/ui/MainWindowLink.h"

#include <QHash>
#include <QMainWindow>
#include <QString>
#include <map>
#include <memory>

class QAction;
class QMdiArea;
class QMenu;

// The main window: the multiple-document parent with the menu bar, and the
// start-up object of the program (MDIForm_Load).
class MDIForm1 : public QMainWindow, public MainWindowLink {
    Q_OBJECT
public:
    explicit MDIForm1(QWidget* parent = nullptr);
    ~MDIForm1() override;

    // The program's main window while it exists (there is one).
    static MDIForm1* current();

    QMdiArea* mdiArea() const { return mdi_; }

    // The settings flags read at start-up; only ApplyMenuSettings reads them.
    QString m_TransFormat;  // 格式轉換
    QString m_BCIDTA;       // 支票託收
    QString m_Transfer;     // 整批轉帳

    // Start-up: record limit, today's dates, DefaultSet.dat, menu settings,
    // program folders, then the version window (modal, see ModalDialog.h).
    void MDIForm_Load();
    void ApplyMenuSettings();
    void PrepareDataFolders();
    // The main window is going: closes the top-level windows of the program
    // so that it ends.
    void MDIForm_Unload();

    // Makes a window kind available: its single instance lives in a slot of
    // the main window (a child window, or a top-level one when topLevel), and
    // the menu items that open it are enabled. `name` is the window's class
    // name, e.g. registerWindow<frmDefaultSet>("frmDefaultSet").
    template <class T>
    ChildWindowSlot<T>& registerWindow(const QString& name, bool topLevel = false)
    {
        auto slot = std::make_unique<ChildWindowSlot<T>>(topLevel ? nullptr : mdi_, this);
        ChildWindowSlot<T>& ref = *slot;
        addSlot(name, std::move(slot), topLevel);
        return ref;
    }
    // The slot of a registered window kind, or nullptr.
    WindowSlot* windowSlot(const QString& name) const override;
    QWidget* mainWidget() override { return this; }
    QWidget* clientArea() override;

    // The menu item (or sub-menu's item) with this name, or nullptr.
    QAction* menuItem(const QString& name) const;

public slots:
    void mnuArrange_Click();
    void mnuEnd_Click();
    void mnuVersion_Click();
    void mnuNavigate_Click();
    void m3InCut_Click();
    void m3OutPay_Click();
    void m2FSRMMake_Click();
    void m2ObtImport_Click() {}
    void m2RmlImport_Click() {}

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void buildMenus();
    void addSlot(const QString& name, std::unique_ptr<WindowSlot> slot, bool topLevel);
    void updateMenuEnabled();
    void showWindow(const QString& name);
    void formShowWindow(const QString& name);

    QMdiArea* mdi_ = nullptr;
    QHash<QString, QAction*> items_;        // by menu item name
    QHash<QString, QString> itemWindow_;    // menu item name -> window it opens
    std::map<QString, std::unique_ptr<WindowSlot>> slots_;
    QStringList topLevelWindows_;
};
