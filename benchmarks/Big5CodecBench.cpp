// Big5 decode and encode, in MB/s of Big5 bytes: the codec alone
// (QStringDecoder / QStringEncoder, "windows-950") beside the program's own
// Big5::decode / Big5::encode, on the lines of a store file (mixed Chinese
// and ASCII) and on Chinese text only.

#include "platform/Big5Text.h"

#include <QStringDecoder>
#include <QStringEncoder>
#include <benchmark/benchmark.h>

namespace {

constexpr int Lines = 20000;

QList<QByteArray> lines(bool chineseOnly)
{
    const QString names[] = {QStringLiteral("王小明"), QStringLiteral("陳美玲"), QStringLiteral("林志豪"),
                             QStringLiteral("張雅婷")};
    QList<QByteArray> out;
    out.reserve(Lines);
    for (int i = 0; i < Lines; ++i) {
        const QString line = chineseOnly
            ? QStringLiteral("臺北市中正區重慶南路一段貨款薪資轉帳備註").repeated(4) + names[i % 4]
            : names[i % 4] + QStringLiteral("%1 E%2 A123456789 9900012 薪資轉帳 memo emp%1@corp.com.tw")
                                 .arg(i)
                                 .arg(i, 6, 10, QChar(u'0'))
                                 .leftJustified(227, u' ');
        out.append(Big5::encode(line));
    }
    return out;
}

qint64 byteCount(const QList<QByteArray>& ls)
{
    qint64 n = 0;
    for (const QByteArray& l : ls) n += l.size();
    return n;
}

void BM_CodecDecode(benchmark::State& state)
{
    const QList<QByteArray> ls = lines(state.range(0));
    QStringDecoder dec("windows-950", QStringConverter::Flag::Stateless);
    for (auto _ : state)
        for (const QByteArray& l : ls) {
            QString s = dec.decode(l);
            benchmark::DoNotOptimize(s);
        }
    state.SetBytesProcessed(state.iterations() * byteCount(ls));
}
BENCHMARK(BM_CodecDecode)->Arg(0)->Arg(1)->ArgName("chinese")->Unit(benchmark::kMillisecond);

void BM_Big5Decode(benchmark::State& state)
{
    const QList<QByteArray> ls = lines(state.range(0));
    for (auto _ : state)
        for (const QByteArray& l : ls) {
            QString s = Big5::decode(l);
            benchmark::DoNotOptimize(s);
        }
    state.SetBytesProcessed(state.iterations() * byteCount(ls));
}
BENCHMARK(BM_Big5Decode)->Arg(0)->Arg(1)->ArgName("chinese")->Unit(benchmark::kMillisecond);

void BM_CodecEncode(benchmark::State& state)
{
    const QList<QByteArray> ls = lines(state.range(0));
    QStringList texts;
    for (const QByteArray& l : ls) texts.append(Big5::decode(l));
    QStringEncoder enc("windows-950", QStringConverter::Flag::Stateless);
    for (auto _ : state)
        for (const QString& t : texts) {
            QByteArray b = enc.encode(t);
            benchmark::DoNotOptimize(b);
        }
    state.SetBytesProcessed(state.iterations() * byteCount(ls));
}
BENCHMARK(BM_CodecEncode)->Arg(0)->Arg(1)->ArgName("chinese")->Unit(benchmark::kMillisecond);

void BM_Big5Encode(benchmark::State& state)
{
    const QList<QByteArray> ls = lines(state.range(0));
    QStringList texts;
    for (const QByteArray& l : ls) texts.append(Big5::decode(l));
    for (auto _ : state)
        for (const QString& t : texts) {
            QByteArray b = Big5::encode(t);
            benchmark::DoNotOptimize(b);
        }
    state.SetBytesProcessed(state.iterations() * byteCount(ls));
}
BENCHMARK(BM_Big5Encode)->Arg(0)->Arg(1)->ArgName("chinese")->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
