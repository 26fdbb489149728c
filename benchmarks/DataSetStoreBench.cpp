// Reading and writing a 20,000-record Employee.dat through the data-set store,
// each beside the floor of the same bytes (FloorRatios.h).

#include "FloorRatios.h"

#include "datastore/modDataSetProc.h"
#include "platform/ProgramFolder.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

using namespace Qt::StringLiterals;

namespace {

constexpr int Records = 20000;

// A program folder holding DataSet/Employee.dat with `Records` payees.
struct EmployeeStore {
    QTemporaryDir dir;
    RecordCollection records;

    EmployeeStore()
    {
        setProgramFolder(dir.path());
        QDir(dir.path()).mkdir(u"DataSet"_s);
        QFile f(dir.filePath(u"DataSet/Employee.dat"_s));
        f.open(QIODevice::WriteOnly);
        f.close();
        const QString names[] = {u"王小明"_s, u"陳美玲"_s, u"林志豪"_s, u"張雅婷"_s};
        for (int i = 0; i < Records; ++i) {
            records.add({{u"Group"_s, i % 2 ? u"業務部"_s : u"A"_s},
                         {u"EmpNo"_s, u"E%1"_s.arg(i, 6, 10, QChar(u'0'))},
                         {u"EmpName"_s, names[i % 4] + QString::number(i)},
                         {u"BusinessNo"_s, u"a1%1"_s.arg(i, 8, 10, QChar(u'0'))},
                         {u"BankNo"_s, u"9900012"_s},
                         {u"Account"_s, u"99001%1"_s.arg(i, 7, 10, QChar(u'0'))},
                         {u"FeeType"_s, i % 3 ? u"外加"_s : u"內扣"_s},
                         {u"EMail"_s, u"emp%1@corp.com.tw"_s.arg(i)},
                         {u"Memo"_s, u"薪資轉帳 memo"_s}});
        }
    }
};

EmployeeStore& store()
{
    static EmployeeStore s;
    return s;
}

void BM_WriteEmployeeData(benchmark::State& state)
{
    EmployeeStore& s = store();
    for (auto _ : state) {
        const QString r = WriteEmployeeData(s.records);
        if (!r.isEmpty()) state.SkipWithError(r.toStdString().c_str());
    }
    state.SetItemsProcessed(state.iterations() * Records);
}
BENCHMARK(BM_WriteEmployeeData)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

void BM_ReadEmployeeData(benchmark::State& state)
{
    EmployeeStore& s = store();
    WriteEmployeeData(s.records);
    const bool raw = state.range(0) != 0;
    for (auto _ : state) {
        RecordCollection c;
        const QString r = ReadEmployeeData(c, raw, !raw);
        if (!r.isEmpty() || c.count() != Records) state.SkipWithError("read failed");
        benchmark::DoNotOptimize(c);
    }
    state.SetItemsProcessed(state.iterations() * Records);
}
BENCHMARK(BM_ReadEmployeeData)->Arg(0)->Arg(1)->ArgName("raw")->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

QString employeePath(EmployeeStore& s)
{
    return s.dir.filePath(u"DataSet/Employee.dat"_s);
}

void BM_WriteEmployeeFloor(benchmark::State& state)
{
    EmployeeStore& s = store();
    WriteEmployeeData(s.records);
    const QStringList lines = Big5::readLines(employeePath(s)).lines;
    for (auto _ : state) {
        if (!FloorRatios::writeFloor(employeePath(s), lines).isEmpty()) state.SkipWithError("write failed");
    }
    state.SetItemsProcessed(state.iterations() * Records);
}
BENCHMARK(BM_WriteEmployeeFloor)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

void BM_ReadEmployeeFloor(benchmark::State& state)
{
    EmployeeStore& s = store();
    WriteEmployeeData(s.records);
    for (auto _ : state) {
        const QStringList lines = FloorRatios::readFloor(employeePath(s));
        if (lines.isEmpty()) state.SkipWithError("read failed");
        benchmark::DoNotOptimize(lines);
    }
    state.SetItemsProcessed(state.iterations() * Records);
}
BENCHMARK(BM_ReadEmployeeFloor)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

} // namespace

int main(int argc, char** argv)
{
    // The store is read and written whole by every window that lists payees.
    return FloorRatios::run(argc, argv, {{"BM_WriteEmployeeData", "BM_WriteEmployeeFloor", FloorRatios::SaveGoal},
                                         {"BM_ReadEmployeeData/raw:0", "BM_ReadEmployeeFloor", FloorRatios::OpenGoal},
                                         {"BM_ReadEmployeeData/raw:1", "BM_ReadEmployeeFloor", FloorRatios::OpenGoal}});
}
