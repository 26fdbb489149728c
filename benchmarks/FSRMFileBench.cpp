// Write and read of a 10,000-record foreign-currency smart remittance file,
// each beside the floor of the same bytes (FloorRatios.h): by the file's own
// reader and writer (WriteFSRMFile, ReadFSRMFile), and by the editor the user
// runs (FSRMEditor: 開啟舊檔 and 存檔 with their per-row checks, against a
// payee list of 100).
#include "FloorRatios.h"
#include "MediaFileBench.h"
#include "common/Validation.h"
#include "datastore/modDataSetProc.h"
#include "fxremit/FSRMEditor.h"
#include "fxremit/FSRMMediaFile.h"

#include <QDir>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

constexpr int Records = 10000;

constexpr int Payees = 100;

QString line35(const QString& s) { return s.leftJustified(35, u' '); }

// An own-bank foreign-currency account (type 07) with its check digit.
QString payAccount()
{
    for (int d = 0; d <= 9; ++d)
        if (CheckAcctNo(QStringLiteral("12307000001") + QString::number(d)))
            return QStringLiteral("12307000001") + QString::number(d);
    return {};
}

QString payeeName(int i)
{
    return line35(QStringLiteral("PAYEE NUMBER %1").arg(i % Payees)) + line35(QStringLiteral("1 MAIN STREET LONDON"));
}

RecordCollection records()
{
    RecordCollection c;
    c.reserve(Records);
    for (int i = 0; i < Records; ++i) {
        const bool swift = i % 2 == 0;
        c.add({{QStringLiteral("TxDate"), QStringLiteral("20261218")},
               {QStringLiteral("PayBusinessNo"), QStringLiteral("04595252")},
               {QStringLiteral("PayAccount"), payAccount()},
               {QStringLiteral("RecAccount"), QStringLiteral("GB29NWBK6016133192%1").arg(i, 4, 10, QChar(u'0'))},
               {QStringLiteral("Currency"), i % 3 ? QStringLiteral("USD") : QStringLiteral("JPY")},
               {QStringLiteral("Amount"), QString::number((1000 + i) * 100)},
               {QStringLiteral("RemitGroup"), QStringLiteral("190-進口貨款")},
               {QStringLiteral("IDType"), QStringLiteral("3")},
               {QStringLiteral("Memo"), line35(QStringLiteral("INVOICE %1").arg(i)) + line35(QStringLiteral("THANK YOU"))},
               {QStringLiteral("Notify"), QStringLiteral("1")},
               {QStringLiteral("NotifyData"), QStringLiteral("pay%1@example.com").arg(i)},
               {QStringLiteral("RecName"), payeeName(i)},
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

// The editor on a program folder of its own: the payer among the company
// settings, the payees in the foreign-currency payee list, the file written.
struct EditorSetup : Setup {
    MediaFileBench::AnsweringDialogs dialogs;
    FSRMEditor editor;
    explicit EditorSetup(benchmark::State& state)
    {
        const bool stores = MediaFileBench::storeFolder(dir.path(), {"Company.dat", "FCust.dat"}, payAccount());
        RecordCollection payees;
        for (int i = 0; i < Payees; ++i)
            payees.add({{QStringLiteral("CustNo"), QStringLiteral("F%1").arg(i, 3, 10, QChar(u'0'))},
                        {QStringLiteral("CustName"), payeeName(i)},
                        {QStringLiteral("Account"), QStringLiteral("GB29NWBK6016133192%1").arg(i, 4, 10, QChar(u'0'))},
                        {QStringLiteral("BankType"), QStringLiteral("A")},
                        {QStringLiteral("BankName"), QStringLiteral("NWBKGB2L")},
                        {QStringLiteral("IDType"), QStringLiteral("3")},
                        {QStringLiteral("CountryType"), QStringLiteral("GB")},
                        {QStringLiteral("SendType"), QStringLiteral("0")}});
        if (!stores || !WriteFCustData(payees).isEmpty()
            || !WriteFSRMFile(recs, path).isEmpty())
            state.SkipWithError("setup failed");
        dialogs.path = path;
        // A payee the list lacks is not stored: every save would add it.
        dialogs.declined = {QStringLiteral("有新增收款人資料")};
        setDialogs(&dialogs);
        editor.setToday(QStringLiteral("20261217"));
        editor.Load();
    }
    ~EditorSetup() { setDialogs(nullptr); }
    bool open() { return editor.cmdOpenFile_Click() && editor.grid().rows() == Records; }
};

void BM_SaveFSRMEditor(benchmark::State& state)
{
    EditorSetup s(state);
    if (!s.open()) state.SkipWithError(("open failed: " + s.dialogs.last.toStdString()).c_str());
    MediaFileBench::repeat(state, s.dialogs, [&] {
        s.editor.cmdSave_Click();
        return s.editor.m_bSaveOk;
    });
}
BENCHMARK(BM_SaveFSRMEditor)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

void BM_OpenFSRMEditor(benchmark::State& state)
{
    EditorSetup s(state);
    MediaFileBench::repeat(state, s.dialogs, [&] { return s.open(); });
}
BENCHMARK(BM_OpenFSRMEditor)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

void BM_WriteTenThousand(benchmark::State& state)
{
    Setup s;
    for (auto _ : state)
        if (!WriteFSRMFile(s.recs, s.path).isEmpty()) state.SkipWithError("write failed");
}
BENCHMARK(BM_WriteTenThousand)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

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
BENCHMARK(BM_ReadTenThousand)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

void BM_WriteFloor(benchmark::State& state)
{
    Setup s;
    if (!WriteFSRMFile(s.recs, s.path).isEmpty()) state.SkipWithError("write failed");
    const QStringList lines = FloorRatios::readFloor(s.path);
    for (auto _ : state)
        if (!FloorRatios::writeFloor(s.path, lines).isEmpty()) state.SkipWithError("write failed");
}
BENCHMARK(BM_WriteFloor)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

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
BENCHMARK(BM_ReadFloor)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

} // namespace

int main(int argc, char** argv)
{
    return FloorRatios::run(argc, argv, {{"BM_WriteTenThousand", "BM_WriteFloor", FloorRatios::SaveGoal},
                                         {"BM_ReadTenThousand", "BM_ReadFloor", FloorRatios::OpenGoal},
                                         {"BM_SaveFSRMEditor", "BM_WriteFloor", FloorRatios::SaveGoal},
                                         {"BM_OpenFSRMEditor", "BM_ReadFloor", FloorRatios::OpenGoal}});
}
