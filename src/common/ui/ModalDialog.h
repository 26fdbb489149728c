#pragma once
// Every modal window of the program (the version window, the date prompt) is
// shown through ShowModal, so that tests can work the dialog themselves
// instead of waiting in its event loop.

#include <functional>

class QDialog;

// Shows the dialog modally and returns its result code once it has closed.
int ShowModal(QDialog& dialog);

// Replaces how ShowModal shows a dialog; an empty function restores
// QDialog::exec(). A test's runner typically shows the dialog, types into its
// controls, clicks a button and returns dialog.result().
using ModalRunner = std::function<int(QDialog&)>;
void setModalRunner(ModalRunner runner);
