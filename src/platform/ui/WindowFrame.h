#pragma once
// Closing a child window as its 結束 or 離開 button does: the MDI frame around
// it when it sits in one (so the frame goes too), else the window itself.
// Either way the window's close question runs.

class QWidget;

void CloseWindowOrFrame(QWidget* window);
