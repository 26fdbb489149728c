// Write and read of a 10,000-remittance smart remittance file with three
// payment details each, beside the floor of the same bytes (FloorRatios.h).
#include "FloorRatios.h"
#include "platform/Big5Text.h"
#include "smartremit/SRMMediaFile.h"

#include <QDir>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

constexpr int Remittances = 10000;
constexpr int DetailsEach = 3;
constexpr int Lines = Remittances * (1 + DetailsEach);

void fill(RecordCollection& masters, RecordCollection& details)
{
    for (int i = 1; i <= Remittances; ++i) {
        const QString seq = SRM::FormatMasterSeq(i);
        masters.add({{QStringLiteral("PayType"), QStringLiteral("0")},
                     {QStringLiteral("UploadDate"), QStringLiteral("20261217")},
                     {QStringLiteral("TxDate"), QStringLiteral("20261220")},
                     {QStringLiteral("TxType"), QStringLiteral("SPU")},
                     {QStringLiteral("TxSeq"), QString::number(i)},
                     {QStringLiteral("PayBankNo"), QStringLiteral("9900011")},
                     {QStringLiteral("PayAccount"), QStringLiteral("990000000011")},
                     {QStringLiteral("PayBusinessNo"), QStringLiteral("04595252")},
                     {QStringLiteral("PayName"), QStringLiteral("寶島商行股份有限公司")},
                     {QStringLiteral("Currency"), QStringLiteral("TWD")},
                     {QStringLiteral("Sign"), QStringLiteral("+")},
                     {QStringLiteral("Amount"), QString::number(1000 + i)},
                     {QStringLiteral("RecBankNo"), QStringLiteral("0040018")},
                     {QStringLiteral("RecAccount"), QStringLiteral("12345678901234")},
                     {QStringLiteral("RecBusinessNo"), QStringLiteral("A123456789")},
                     {QStringLiteral("RecName"), QStringLiteral("王小明%1").arg(i % 100)},
                     {QStringLiteral("Notify"), QStringLiteral("1")},
                     {QStringLiteral("NotifyData"), QStringLiteral("pay@example.com")},
                     {QStringLiteral("FeeType"), QStringLiteral("15")},
                     {QStringLiteral("DetailCnt"), QStringLiteral("3")},
                     {QStringLiteral("Memo"), QStringLiteral("貨款")},
                     {SRM::MasterSeqKey, seq}});
        for (int k = 0; k < DetailsEach; ++k)
            details.add({{QStringLiteral("PayType"), QStringLiteral("1")},
                         {QStringLiteral("SaleBusinessNo"), QStringLiteral("10458570")},
                         {QStringLiteral("TxSeq"), QStringLiteral("AB%1").arg(i * 10 + k, 8, 10, QChar(u'0'))},
                         {QStringLiteral("Currency"), QStringLiteral("TWD")},
                         {QStringLiteral("Sign"), QStringLiteral("+")},
                         {QStringLiteral("TxAmt"), QString::number(300 + k)},
                         {QStringLiteral("BillDate"), QStringLiteral("20261201")},
                         {QStringLiteral("DueDate"), QStringLiteral("20261231")},
                         {QStringLiteral("Memo"), QStringLiteral("一月份")},
                         {SRM::MasterSeqKey, seq}});
    }
}

struct Setup {
    QTemporaryDir dir;
    QString path;
    RecordCollection masters, details;
    Setup() : path(QDir(dir.path()).filePath(QStringLiteral("bench.AP"))) { fill(masters, details); }
    bool write() { return WriteSRMFile(masters, path, details).isEmpty(); }
};

void BM_WriteSRM(benchmark::State& state)
{
    Setup s;
    for (auto _ : state)
        if (!s.write()) state.SkipWithError("write failed");
}
BENCHMARK(BM_WriteSRM)->Unit(benchmark::kMillisecond);

void BM_ReadSRM(benchmark::State& state)
{
    Setup s;
    if (!s.write()) state.SkipWithError("write failed");
    for (auto _ : state) {
        RecordCollection masters, details;
        if (!ReadSRMFile(masters, s.path, details).isEmpty() || details.count() != Remittances * DetailsEach)
            state.SkipWithError("read failed");
        benchmark::DoNotOptimize(masters);
    }
}
BENCHMARK(BM_ReadSRM)->Unit(benchmark::kMillisecond);

void BM_WriteFloor(benchmark::State& state)
{
    Setup s;
    if (!s.write()) state.SkipWithError("write failed");
    const QStringList lines = Big5::readLines(s.path).lines;
    if (lines.size() != Lines) state.SkipWithError("wrong line count");
    for (auto _ : state)
        if (!FloorRatios::writeFloor(s.path, lines).isEmpty()) state.SkipWithError("write failed");
}
BENCHMARK(BM_WriteFloor)->Unit(benchmark::kMillisecond);

void BM_ReadFloor(benchmark::State& state)
{
    Setup s;
    if (!s.write()) state.SkipWithError("write failed");
    for (auto _ : state) {
        const QStringList lines = FloorRatios::readFloor(s.path);
        if (lines.size() != Lines) state.SkipWithError("read failed");
        benchmark::DoNotOptimize(lines);
    }
}
BENCHMARK(BM_ReadFloor)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return FloorRatios::run(argc, argv, {{"BM_WriteSRM", "BM_WriteFloor"},
                                         {"BM_ReadSRM", "BM_ReadFloor"}});
}
