#include "platform/Clock.h"

namespace Clock {
namespace {
QDateTime& fixed()
{
    static QDateTime at;
    return at;
}
} // namespace

QDateTime now()
{
    return fixed().isValid() ? fixed() : QDateTime::currentDateTime();
}

QDate today()
{
    return now().date();
}

void setNow(const QDateTime& at)
{
    fixed() = at;
}
} // namespace Clock
