// The rule-driven converter on a 100,000-line file of 200-byte lines with
// ten rules, beside a plain copy that reads the same source and writes the
// same number of bytes: the converter should take at most twice as long.
#include "convert/TransFormatConvert.h"
#include "platform/Big5Text.h"

#include <QFile>
#include <QSaveFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

constexpr int Lines = 100000;
constexpr int LineBytes = 200;

// Ten rules over a 200-byte record with a Chinese name field, re-laid into
// a 200-byte record.
TransFormatType benchType()
{
    TransFormatType t;
    t.TypeName = QStringLiteral("bench");
    t.OrgLength = LineBytes;
    t.DestLength = LineBytes;
    const TransFormatRule rules[] = {{1, 3, 198}, {4, 7, 1},    {11, 12, 8},  {23, 40, 20}, {63, 16, 60},
                                     {79, 14, 76}, {93, 30, 90}, {123, 8, 120}, {131, 60, 128}, {191, 10, 188}};
    for (const TransFormatRule& r : rules)
        t.Rules += RuleItemText(r);
    return t;
}

struct Files {
    QTemporaryDir dir;
    QString source = dir.filePath(QStringLiteral("source.txt"));
    QString dest = dir.filePath(QStringLiteral("dest.txt"));
    Files()
    {
        QByteArray bytes;
        bytes.reserve(qsizetype(Lines) * (LineBytes + 2));
        // 20 Chinese characters: a 40-byte name field.
        const QByteArray name = Big5::encode(QStringLiteral("王小明許功蓋股份有限公司台北分公司業務部"));
        for (int i = 0; i < Lines; ++i) {
            QByteArray line = QByteArray::number(1000000000LL + i).rightJustified(22, '0');
            line += name;
            line += QByteArray(LineBytes - line.size(), 'A' + char(i % 26));
            bytes += line;
            bytes += "\r\n";
        }
        QFile f(source);
        f.open(QIODevice::WriteOnly);
        f.write(bytes);
    }
};

Files& files()
{
    static Files f;
    return f;
}

void BM_ReadAndWriteSameBytes(benchmark::State& state)
{
    Files& f = files();
    const qint64 outBytes = qint64(Lines) * (LineBytes + 2);
    for (auto _ : state) {
        QFile in(f.source);
        in.open(QIODevice::ReadOnly);
        QSaveFile out(f.dest);
        out.setDirectWriteFallback(false);
        out.open(QIODevice::WriteOnly);
        QByteArray chunk(64 * 1024, Qt::Uninitialized);
        qint64 read = 0;
        qint64 got = 0;
        while ((got = in.read(chunk.data(), chunk.size())) > 0)
            read += got;
        const QByteArray block(256 * 1024, ' ');
        for (qint64 left = outBytes; left > 0; left -= block.size())
            out.write(block.constData(), std::min<qint64>(left, block.size()));
        out.commit();
        benchmark::DoNotOptimize(read);
    }
    state.SetBytesProcessed(state.iterations() * outBytes);
}
BENCHMARK(BM_ReadAndWriteSameBytes)->Unit(benchmark::kMillisecond);

void BM_ConvertFile(benchmark::State& state)
{
    Files& f = files();
    const TransFormatType type = benchType();
    qint64 lines = 0;
    for (auto _ : state) {
        if (ConvertTransFormatFile(f.source, f.dest, &type, &lines))
            state.SkipWithError("conversion failed");
    }
    state.SetBytesProcessed(state.iterations() * lines * (LineBytes + 2));
}
BENCHMARK(BM_ConvertFile)->Unit(benchmark::kMillisecond);

// One line, with the Chinese name field (arg 1) or plain ASCII (arg 0).
void BM_ConvertLine(benchmark::State& state)
{
    const TransFormatType type = benchType();
    TransFormatLineConverter converter(*MakeTransFormatPlan(type).plan);
    const QByteArray name = state.range(0) ? Big5::encode(QStringLiteral("王小明許功蓋股份有限公司台北分公司業務部"))
                                           : QByteArray(40, 'N');
    QByteArray line = QByteArray(22, '1') + name;
    line += QByteArray(LineBytes - line.size(), 'A');
    QByteArray out(LineBytes, ' ');
    int position = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(converter.convert(line, out.data(), &position));
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_ConvertLine)->Arg(0)->Arg(1);

} // namespace

BENCHMARK_MAIN();
