#pragma once
// Shared pieces of the shell's window tests: a probe window to register
// under a real window name, and a modal runner that records the dialogs
// shown and lets a test work them.

#include "common/GlobalVar.h"
#include "common/ui/ModalDialog.h"

#include <QCloseEvent>
#include <QDialog>
#include <QLineEdit>
#include <QStringList>
#include <QWidget>
#include <functional>

// A child window standing in for one another subsystem builds: counts its
// loads in its state (which outlives it), remembers what it saw at load.
class ProbeWindow : public QWidget {
public:
    struct State {
        int loads = 0;
        QString kept;  // a window variable that survives a close
    };
    explicit ProbeWindow(State& s, QWidget* parent = nullptr) : QWidget(parent), state(s)
    {
        ++state.loads;
        setObjectName(QStringLiteral("probe"));
        setWindowTitle(QStringLiteral("probe"));
        txtProbe = new QLineEdit(this);
        txtProbe->setObjectName(QStringLiteral("txtProbe"));
        feeTypeAtLoad = g_strFeeType;
        resize(300, 200);
    }
    State& state;
    QLineEdit* txtProbe = nullptr;
    QString feeTypeAtLoad;
    bool refuseClose = false;
    int formShows = 0;
    void FormShow() { ++formShows; }

protected:
    void closeEvent(QCloseEvent* event) override
    {
        if (refuseClose)
            event->ignore();
        else
            event->accept();
    }
};

// Records every modal dialog (by objectName); `work`, when set, handles it.
class RecordingModalRunner {
public:
    RecordingModalRunner()
    {
        setModalRunner([this](QDialog& dialog) {
            shown << dialog.objectName();
            if (work)
                work(dialog);
            return dialog.result();
        });
    }
    ~RecordingModalRunner() { setModalRunner({}); }
    QStringList shown;
    std::function<void(QDialog&)> work;
};
