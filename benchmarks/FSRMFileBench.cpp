// Write and read of a 10,000-record foreign-currency smart remittance file
// (WriteFSRMFile, ReadFSRMFile), each beside the floor of the same bytes
// (FloorRatios.h).
#include "FloorRatios.h"
#include "fxremit/FSRMMediaFile.h"

#include <QDir>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

constexpr int Records = 10000;

QString line35(const QString& s) { return s.leftJustified(35, u' '); }

RecordCollection records()
{
    RecordCollection c;
    c.reserve(Records);
    for (int i = 0; i < Records; ++i) {
        const bool swift = i % 2 == 0;
        c.add({{QStringLiteral("TxDate"), QStringLiteral("20261218")},
               {QStringLiteral("PayBusinessNo"), QStringLiteral("04595252")},
               {QStringLiteral("PayAccount"), QStringLiteral("123070000011")},
               {QStringLiteral("RecAccount"), QStringLiteral("GB29NWBK6016133192%1").arg(i, 4, 10, QChar(u'0'))},
               {QStringLiteral("Currency"), i % 3 ? QStringLiteral("USD") : QStringLiteral("JPY")},
               {QStringLiteral("Amount"), QString::number(100000 + i)},
               {QStringLiteral("RemitGroup"), QStringLiteral("190-進口貨款")},
               {QStringLiteral("IDType"), QStringLiteral("3")},
               {QStringLiteral("Memo"), line35(QStringLiteral("INVOICE %1").arg(i)) + line35(QStringLiteral("THANK YOU"))},
               {QStringLiteral("Notify"), QStringLiteral("1")},
               {QStringLiteral("NotifyData"), QStringLiteral("pay%1@example.com").arg(i)},
               {QStringLiteral("RecName"), line35(QStringLiteral("PAYEE NUMBER %1").arg(i)) + line35(QStringLiteral("1 MAIN STREET LONDON"))},
               {QStringLiteral("BankType"), swift ? QStringLiteral("A") : QStringLiteral("D")},
               {QStringLiteral("BankName"), swift ? QStringLiteral("NWBKGB2L")
                                                  : line35(QStringLiteral("//FW123456789")) + line35(QStringLiteral("FIRST BANK"))},
               {QStringLiteral("CountryType"), QStringLiteral("GB")},
               {QStringLiteral("SendType"), QStringLiteral("0")},
               {QStringLiteral("TxType"), QStringLiteral("SPU")},
               {QStringLiteral("PostType"), QStringLiteral("1")},
               {QStringLiteral("MidBank"), QStringLiteral("CHASUS33")},
               {QStringLiteral("RemitSubGroup"), QStringLiteral("01-x")}});
    }
    return c;
}

struct Setup {
    QTemporaryDir dir;
    QString path = QDir(dir.path()).filePath(QStringLiteral("bench.AP"));
    RecordCollection recs = records();
};

void BM_WriteTenThousand(benchmark::State& state)
{
    Setup s;
    for (auto _ : state)
        if (!WriteFSRMFile(s.recs, s.path).isEmpty()) state.SkipWithError("write failed");
}
BENCHMARK(BM_WriteTenThousand)->Unit(benchmark::kMillisecond);

void BM_ReadTenThousand(benchmark::State& state)
{
    Setup s;
    if (!WriteFSRMFile(s.recs, s.path).isEmpty()) state.SkipWithError("write failed");
    for (auto _ : state) {
        RecordCollection read;
        if (!ReadFSRMFile(read, s.path).isEmpty() || read.count() != Records)
            state.SkipWithError("read failed");
        benchmark::DoNotOptimize(read);
    }
}
BENCHMARK(BM_ReadTenThousand)->Unit(benchmark::kMillisecond);

void BM_WriteFloor(benchmark::State& state)
{
    Setup s;
    if (!WriteFSRMFile(s.recs, s.path).isEmpty()) state.SkipWithError("write failed");
    const QStringList lines = FloorRatios::readFloor(s.path);
    for (auto _ : state)
        if (!FloorRatios::writeFloor(s.path, lines).isEmpty()) state.SkipWithError("write failed");
}
BENCHMARK(BM_WriteFloor)->Unit(benchmark::kMillisecond);

void BM_ReadFloor(benchmark::State& state)
{
    Setup s;
    if (!WriteFSRMFile(s.recs, s.path).isEmpty()) state.SkipWithError("write failed");
    for (auto _ : state) {
        const QStringList lines = FloorRatios::readFloor(s.path);
        if (lines.size() != Records) state.SkipWithError("read failed");
        benchmark::DoNotOptimize(lines);
    }
}
BENCHMARK(BM_ReadFloor)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return FloorRatios::run(argc, argv, {{"BM_WriteTenThousand", "BM_WriteFloor"},
                                         {"BM_ReadTenThousand", "BM_ReadFloor"}});
}
