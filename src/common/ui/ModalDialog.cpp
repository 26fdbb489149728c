#include "common/ui/ModalDialog.h"

#include <QDialog>

namespace {
ModalRunner& runner()
{
    static ModalRunner r;
    return r;
}
} // namespace

int ShowModal(QDialog& dialog)
{
    if (runner())
        return runner()(dialog);
    return dialog.exec();
}

void setModalRunner(ModalRunner r)
{
    runner() = std::move(r);
}
