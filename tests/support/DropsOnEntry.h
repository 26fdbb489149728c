#pragma once
// Whether a list drops down when the user enters it: the focus goes first to
// `from`, then to the list as Tab would send it; the list is closed again.

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>

inline bool dropsOnEntry(QComboBox* list, QWidget* from)
{
    from->setFocus(Qt::OtherFocusReason);
    QApplication::processEvents();
    list->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    const bool dropped = list->view()->isVisible();
    list->hidePopup();
    QApplication::processEvents();
    return dropped;
}
