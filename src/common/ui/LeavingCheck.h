#pragma once
// A box's check when the focus leaves it, run from the window's focus-out
// handling. When the user left the box by pressing a button with the mouse
// and the check shows a message, the message box, modal, takes the release of
// that press: the button would stay pressed and do nothing until a second
// click. RunLeavingCheck plays the click out once the message is answered and
// the press has reached the button, so 離開 still closes the window (asking
// its own questions) after "請輸入付款人帳號!!".

#include <functional>

class QEvent;

// `focusOut` is the box's FocusOut event; `check` may show any messages.
void RunLeavingCheck(QEvent* focusOut, const std::function<void()>& check);
