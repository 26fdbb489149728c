#pragma once
// Record r of the batch debit/credit benchmarks, as the editor holds it: the
// authorized-debit file carries the same record and one column more, so its
// benchmark starts from this one.

#include "common/CheckCodes.h"

#include <QString>
#include <QStringList>

inline QStringList obtdtaBenchRecord(int r)
{
    const QString account = QStringLiteral("123456789018");
    const QString amount = QString::number(1000 + r);
    return {QString(), QStringLiteral("AB123"), QString::number(r), account,
            QStringLiteral("20261217"), amount, r % 2 ? QStringLiteral("D") : QStringLiteral("C"),
            QStringLiteral("王小明%1").arg(r % 100), AcctCheckCode12(account),
            AmountCheckCode13(amount), QStringLiteral("04595252"), QStringLiteral("薪資")};
}
