// The smart remittance converter on a 10,000-remittance source with three
// payment details each: read, convert and write, to each target, beside the
// floor of the same bytes (the source read, the target written; see
// FloorRatios.h).
#include "FloorRatios.h"
#include "common/FixedWidthLayout.h"
#include "common/RecordCollection.h"
#include "smartremit/SRMMediaFile.h"
#include "smartremit/SrmConvert.h"

#include <QDir>
#include <cstdlib>
#include <QHash>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

// Drives both the size of the source and the line count the two conversion benchmarks expect, so
// changing it keeps them in step.
constexpr int Remittances = 10000;

QString account(int i)
{
    // An own-bank account: eleven digits and their check digit.
    const QString eleven = QStringLiteral("%1").arg(100000 + i, 11, 10, QLatin1Char('0'));
    static const int w[] = {6, 5, 4, 3, 2, 7, 6, 5, 4, 3, 2};
    int s = 0;
    for (int k = 0; k < 11; ++k) s += eleven[k].digitValue() * w[k];
    // The weighted sum's remainder by 11 is taken from 11, and the final % 10 folds the two-digit
    // results: remainder 0 gives 11 and so 1, remainder 1 gives 10 and so 0. For i = 1 the digits
    // are 00000100001, the sum is 7 + 2 = 9, and the check digit is 2, giving 000001000012.
    return eleven + QString::number((11 - s % 11) % 10);
}

QString line(const FixedWidth::Layout& layout, const QHash<QString, QString>& values)
{
    // A key missing from values yields an empty string here, with no error, so a misspelt key in
    // source() goes unnoticed at this point.
    const QString built = FixedWidth::BuildLine(layout, [&](int id) { return values.value(layout.field(id)->key); });
    if (built.isEmpty()) std::abort();   // the sample itself must fit the layout
    return built;
}

// Each master line is followed directly by its three details, 40,000 lines in all. Payers
// alternate between the two business numbers that Setup registers as companies.
QStringList source()
{
    QStringList lines;
    for (int i = 1; i <= Remittances; ++i) {
        lines << line(SRM::MasterLayout(),
                      {{"PayType", "0"}, {"UploadDate", "20261210"}, {"TxDate", "20261220"}, {"TxType", "SPU"},
                       {"TxSeq", QString::number(i)}, {"PayBankNo", "9900011"}, {"PayAccount", "99000000000001"},
                       {"PayBusinessNo", i % 2 ? "12345678" : "87654321"}, {"PayName", QStringLiteral("甲公司")},
                       {"Currency", "TWD"}, {"Sign", "+"},
                       {"Amount", QStringLiteral("%1").arg(qint64(1000 + i) * 100, 14, 10, QLatin1Char('0'))},
                       {"RecBankNo", "9900012"}, {"RecAccount", account(i)}, {"RecBusinessNo", "A123456789"},
                       {"RecName", Big5::widen(QStringLiteral("王小明%1").arg(i % 100))}, {"Notify", "0"}, {"NotifyData", ""},
                       {"FeeType", i % 3 ? "15" : "13"}, {"DetailCnt", "3"}, {"Memo", QStringLiteral("十二月薪資")}});
        // i * 3 + d keeps the detail numbers unique across the file: remittance 1 gets AB3 to AB5,
        // remittance 2 starts at AB6.
        for (int d = 0; d < 3; ++d)
            lines << line(SRM::DetailLayout(),
                          {{"PayType", "1"}, {"PayBusinessNo", "12345678"}, {"SaleBusinessNo", "04595252"},
                           {"TxSeq", QStringLiteral("AB%1").arg(i * 3 + d)}, {"Currency", "TWD"}, {"Sign", "+"},
                           {"TxAmt", "00000000030000"}, {"BillDate", "20261201"}, {"DueDate", "20261231"},
                           {"Memo", QStringLiteral("發票")}});
    }
    return lines;
}

Record company(const char* id, const char* code)
{
    return {{QStringLiteral("BusinessNo"), QString::fromLatin1(id)}, {QStringLiteral("CompanyCode"), QString::fromLatin1(code)},
            {QStringLiteral("Weight2"), QStringLiteral("95")}, {QStringLiteral("Weight3"), QStringLiteral("41")}};
}

// dir must stay the first member: both paths are initialised from it, and it is destroyed last,
// removing the files with it.
struct Setup {
    QTemporaryDir dir;
    QString sourcePath = QDir(dir.path()).filePath(QStringLiteral("source.AP"));
    QString targetPath = QDir(dir.path()).filePath(QStringLiteral("target"));
    RecordCollection companies;
    RecordCollection fees;
    QStringList bankLines;
    Setup()
    {
        Big5::writeLines(sourcePath, source());
        // These numbers must match the PayBusinessNo values in source(). The two codes differ in
        // length, so both a two-digit and a three-digit code are converted.
        companies.add(company("12345678", "12"));
        companies.add(company("87654321", "345"));
        fees.add({{QStringLiteral("Type"), QStringLiteral("Out")}, {QStringLiteral("200Limit"), QStringLiteral("15")},
                  {QStringLiteral("Increase100"), QStringLiteral("5")}, {QStringLiteral("Across200Limit"), QStringLiteral("30")},
                  {QStringLiteral("AcrossIncrease100"), QStringLiteral("10")}});
        // A bank list of the shipped list's size.
        for (int b = 0; b < 6000; ++b)
            bankLines << QStringLiteral("%1").arg(b, 7, 10, QLatin1Char('0')) + QStringLiteral("某銀行某分行");
    }
};

// What the window does: read, convert, write.
QStringList toObt(Setup& s)
{
    const SrmConvert::SourceLines lines = Big5::readRawLines(s.sourcePath).lines;
    const SrmConvert::ObtResult r = SrmConvert::ConvertToObt(lines, QStringLiteral("201"), s.companies);
    // writeLines returns an empty string on success. Any failure becomes an empty list, which
    // callers detect by its size.
    if (r.failure || !Big5::writeLines(s.targetPath, r.lines).isEmpty()) return {};
    return r.lines;
}

QStringList toRm(Setup& s)
{
    const SrmConvert::SourceLines lines = Big5::readRawLines(s.sourcePath).lines;
    const SrmConvert::RmResult r =
        SrmConvert::ConvertToRm(lines, s.companies, s.fees, SrmConvert::BankNames(s.bankLines));
    if (r.failure || !Big5::writeLines(s.targetPath, r.lines).isEmpty()) return {};
    return r.lines;
}

void BM_ConvertToObt(benchmark::State& state)
{
    // Built outside the timed loop, so generating and writing the source is not measured.
    Setup s;
    // A good conversion gives one line for each remittance plus two more, 10,002 here; the details
    // add none. The empty list of a failure misses this count too.
    for (auto _ : state)
        if (toObt(s).size() != Remittances + 2) state.SkipWithError("conversion failed");
}
// Counts the CPU time of the whole process, so work on other threads is included. The floors use
// the same setting to stay comparable.
BENCHMARK(BM_ConvertToObt)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

void BM_ConvertToRm(benchmark::State& state)
{
    Setup s;
    for (auto _ : state)
        if (toRm(s).size() != Remittances + 2) state.SkipWithError("conversion failed");
}
BENCHMARK(BM_ConvertToRm)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

// The floor: the source read, the same target lines written.
void floor(benchmark::State& state, QStringList (*convert)(Setup&))
{
    Setup s;
    // Converted once before timing starts, so the loop pays only for reading the source and
    // writing these finished lines.
    const QStringList target = convert(s);
    if (target.isEmpty()) state.SkipWithError("conversion failed");
    for (auto _ : state) {
        const QStringList lines = FloorRatios::readFloor(s.sourcePath);
        // Keeps the compiler from dropping the read, whose result is otherwise unused.
        benchmark::DoNotOptimize(lines);
        if (!FloorRatios::writeFloor(s.targetPath, target).isEmpty()) state.SkipWithError("write failed");
    }
}
void BM_ObtFloor(benchmark::State& state) { floor(state, toObt); }
void BM_RmFloor(benchmark::State& state) { floor(state, toRm); }
BENCHMARK(BM_ObtFloor)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();
BENCHMARK(BM_RmFloor)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

} // namespace

int main(int argc, char** argv)
{
    // Pairs each conversion with its floor by name, so renaming a benchmark function means
    // changing its string here.
    return FloorRatios::run(argc, argv, {{"BM_ConvertToObt", "BM_ObtFloor", FloorRatios::NoGoal}, {"BM_ConvertToRm", "BM_RmFloor", FloorRatios::NoGoal}});
}
