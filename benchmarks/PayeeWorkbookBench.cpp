// Exporting 10,000 payees to a workbook and importing them from one, beside
// the store's own write and read of the same records in the same run.
//   BM_StoreWriteRead   WriteXxxData + ReadXxxData
//   BM_Export           ReadXxxData + the sheet + the .xls file
//   BM_Import           the .xls read + the listing + every row test +
//                       ReadXxxData (raw) + WriteXxxData of all 10,000

#include "common/Validation.h"
#include "datastore/modDataSetProc.h"
#include "payees/PayeeWorkbook.h"
#include "platform/ProgramFolder.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

using namespace Qt::StringLiterals;
using PayeeWorkbook::Kind;

namespace {

constexpr int Records = 10000;

QString bankCode(const QString& six)
{
    for (int d = 0; d <= 9; ++d)
        if (CheckBankCode(six + QString::number(d)))
            return six + QString::number(d);
    return {};
}

// A program folder with both payee files and the workbook folder, and
// 10,000 valid payees of each kind.
struct Fixture {
    QTemporaryDir dir;
    RecordCollection employees, customers;

    Fixture()
    {
        setProgramFolder(dir.path());
        QDir(dir.path()).mkdir(u"DataSet"_s);
        QDir(dir.path()).mkdir(u"XlsTxtInOut"_s);
        emptyStore(Kind::Employee);
        emptyStore(Kind::Customer);
        for (Kind kind : {Kind::Employee, Kind::Customer})
            for (int i = 0; i < Records; ++i)
                (kind == Kind::Employee ? employees : customers).add(payee(kind, i));
        // One round of each file first, so that the first benchmark does not
        // pay for growing the heap.
        for (Kind kind : {Kind::Employee, Kind::Customer}) {
            RecordCollection warm;
            PayeeWorkbook::WritePayees(kind, records(kind));
            PayeeWorkbook::ReadPayees(kind, warm, false, false);
        }
    }
    static Record payee(Kind kind, int i)
    {
        static const QString names[] = {u"王小明"_s, u"陳美玲"_s, u"林志豪"_s, u"張雅婷"_s};
        static const QString bank = bankCode(u"990001"_s);
        Record r{{u"Group"_s, i % 2 ? u"業務部"_s : u"A"_s},
                 {u"BusinessNo"_s, i % 2 ? u"04595252"_s : QString()},
                 {u"BankNo"_s, bank},
                 {u"Account"_s, u"99001%1"_s.arg(i, 7, 10, QChar(u'0'))},
                 {u"FeeType"_s, i % 3 ? u"外加"_s : u"內扣"_s},
                 {u"EMail"_s, u"p%1@corp.com.tw"_s.arg(i)},
                 {u"Memo"_s, u"薪資轉帳 memo"_s}};
        if (kind == Kind::Employee) {
            r.insert(u"EmpNo"_s, u"E%1"_s.arg(i, 6, 10, QChar(u'0')));
            r.insert(u"EmpName"_s, names[i % 4] + QString::number(i));
        } else {
            r.insert(u"CustNo"_s, u"C%1"_s.arg(i, 6, 10, QChar(u'0')));
            r.insert(u"CustName"_s, names[i % 4] + u"有限公司"_s + QString::number(i));
            r.insert(u"Fax"_s, QString());
        }
        return r;
    }
    void emptyStore(Kind kind)
    {
        QFile f(dir.filePath(kind == Kind::Employee ? u"DataSet/Employee.dat"_s
                                                    : u"DataSet/Customer.dat"_s));
        f.open(QIODevice::WriteOnly);
    }
    const RecordCollection& records(Kind kind) const
    {
        return kind == Kind::Employee ? employees : customers;
    }
    QString workbook(Kind kind) const
    {
        return dir.filePath(kind == Kind::Employee ? u"XlsTxtInOut/EmployeeData.xls"_s
                                                   : u"XlsTxtInOut/CustomerData.xls"_s);
    }
};

Fixture& fixture()
{
    static Fixture f;
    return f;
}

Kind kindOf(const benchmark::State& state)
{
    return state.range(0) == 0 ? Kind::Employee : Kind::Customer;
}

void BM_StoreWriteRead(benchmark::State& state)
{
    Fixture& f = fixture();
    const Kind kind = kindOf(state);
    for (auto _ : state) {
        if (!PayeeWorkbook::WritePayees(kind, f.records(kind)).isEmpty())
            state.SkipWithError("write failed");
        RecordCollection read;
        if (!PayeeWorkbook::ReadPayees(kind, read, false, false).isEmpty() || read.count() != Records)
            state.SkipWithError("read failed");
        benchmark::DoNotOptimize(read);
    }
    state.SetItemsProcessed(state.iterations() * Records);
}
BENCHMARK(BM_StoreWriteRead)->Arg(0)->Arg(1)->ArgName("customer")->Unit(benchmark::kMillisecond);

void BM_Export(benchmark::State& state)
{
    Fixture& f = fixture();
    const Kind kind = kindOf(state);
    PayeeWorkbook::WritePayees(kind, f.records(kind));
    const QString path = f.workbook(kind);
    for (auto _ : state) {
        RecordCollection records;
        if (!PayeeWorkbook::ReadPayees(kind, records, false, false).isEmpty())
            state.SkipWithError("read failed");
        const XlsSheetToWrite sheet = PayeeWorkbook::ExportSheet(kind, records);
        if (!XlsWorkbook::writeSheet(path, sheet).isEmpty())
            state.SkipWithError("write failed");
    }
    state.SetItemsProcessed(state.iterations() * Records);
}
BENCHMARK(BM_Export)->Arg(0)->Arg(1)->ArgName("customer")->Unit(benchmark::kMillisecond);

void BM_Import(benchmark::State& state)
{
    Fixture& f = fixture();
    const Kind kind = kindOf(state);
    const QString path = f.workbook(kind);
    XlsWorkbook::writeSheet(path, PayeeWorkbook::ExportSheet(kind, f.records(kind)));
    for (auto _ : state) {
        state.PauseTiming();
        f.emptyStore(kind);
        state.ResumeTiming();
        const XlsReadResult read = XlsWorkbook::readFirstSheet(path, PayeeWorkbook::ListedColumns);
        const QList<QStringList> listed = PayeeWorkbook::ListSheetRows(read.sheet);
        const PayeeWorkbook::ImportOutcome out = PayeeWorkbook::ImportRows(kind, listed);
        if (!out.written || out.appended != Records)
            state.SkipWithError(out.messages.value(0).toStdString().c_str());
    }
    state.SetItemsProcessed(state.iterations() * Records);
}
BENCHMARK(BM_Import)->Arg(0)->Arg(1)->ArgName("customer")->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
