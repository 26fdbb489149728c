#pragma once
#include <QDate>
#include <QDateTime>

// Today's date and the time of day, settable by tests.
namespace Clock {
QDate today();
QDateTime now();
// Fixes the clock at `at` (an invalid value returns to the system clock).
void setNow(const QDateTime& at);
}
