// Write and read of a 10,000-remittance smart remittance file with three
// payment details each, beside the floor of the same bytes (FloorRatios.h):
// by the file's own reader and writer, and by the editor the user runs
// (SRMEditor: 開啟舊檔 and 存檔 with their per-row checks and payee
// look-ups, against a payee list of 100 customers).
#include "FloorRatios.h"
#include "MediaFileBench.h"
#include "common/Validation.h"
#include "datastore/modDataSetProc.h"
#include "platform/Big5Text.h"
#include "smartremit/SRMEditor.h"
#include "smartremit/SRMMediaFile.h"

#include <QDir>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

constexpr int Remittances = 10000;
constexpr int DetailsEach = 3;
constexpr int Lines = Remittances * (1 + DetailsEach);
constexpr int Payees = 100;

// `digits` and the one check digit `valid` accepts.
QString withCheckDigit(const QString& digits, bool (*valid)(const QString&))
{
    for (int d = 0; d <= 9; ++d)
        if (valid(digits + QString::number(d))) return digits + QString::number(d);
    return digits;
}
const QString PayAccount = withCheckDigit(QStringLiteral("99000000001"), CheckAcctNo);
const QString RecBank = withCheckDigit(QStringLiteral("004001"), CheckBankCode);
QString recAccount(int payee) { return QStringLiteral("1234567890%1").arg(payee, 4, 10, QChar(u'0')); }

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
                     {QStringLiteral("PayAccount"), PayAccount},
                     {QStringLiteral("PayBusinessNo"), QStringLiteral("04595252")},
                     {QStringLiteral("PayName"), QStringLiteral("寶島商行股份有限公司")},
                     {QStringLiteral("Currency"), QStringLiteral("TWD")},
                     {QStringLiteral("Sign"), QStringLiteral("+")},
                     {QStringLiteral("Amount"), QString::number(1000 + i)},
                     {QStringLiteral("RecBankNo"), RecBank},
                     {QStringLiteral("RecAccount"), recAccount(i % Payees)},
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

// The editor on a program folder of its own: the payer among the company
// settings, the payees among the customers, the file written.
struct EditorSetup : Setup {
    MediaFileBench::AnsweringDialogs dialogs;
    SRMEditor editor;
    explicit EditorSetup(benchmark::State& state)
    {
        const bool stores =
            MediaFileBench::storeFolder(dir.path(), {"Company.dat", "Customer.dat", "Employee.dat"}, PayAccount);
        RecordCollection customers;
        for (int i = 0; i < Payees; ++i)
            customers.add({{QStringLiteral("CustNo"), QStringLiteral("C%1").arg(i, 3, 10, QChar(u'0'))},
                           {QStringLiteral("CustName"), QStringLiteral("王小明%1").arg(i)},
                           {QStringLiteral("BusinessNo"), QStringLiteral("A123456789")},
                           {QStringLiteral("BankNo"), RecBank},
                           {QStringLiteral("Account"), recAccount(i)},
                           {QStringLiteral("EMail"), QStringLiteral("pay@example.com")}});
        if (!stores || !WriteCustomerData(customers).isEmpty() || !write())
            state.SkipWithError("setup failed");
        dialogs.path = path;
        // A payee the list lacks is not stored: every save would add it.
        dialogs.declined = {QStringLiteral("有新增收款人資料")};
        setDialogs(&dialogs);
        editor.Load();
    }
    ~EditorSetup() { setDialogs(nullptr); }
    bool open() { return editor.OpenFile() && editor.grid().rows() == Remittances; }
};

void BM_WriteSRM(benchmark::State& state)
{
    Setup s;
    for (auto _ : state)
        if (!s.write()) state.SkipWithError("write failed");
}
BENCHMARK(BM_WriteSRM)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

void BM_SaveSRMEditor(benchmark::State& state)
{
    EditorSetup s(state);
    if (!s.open()) state.SkipWithError(("open failed: " + s.dialogs.last.toStdString()).c_str());
    MediaFileBench::repeat(state, s.dialogs, [&] { return s.editor.Save(); });
}
BENCHMARK(BM_SaveSRMEditor)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

void BM_OpenSRMEditor(benchmark::State& state)
{
    EditorSetup s(state);
    MediaFileBench::repeat(state, s.dialogs, [&] { return s.open(); });
}
BENCHMARK(BM_OpenSRMEditor)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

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
BENCHMARK(BM_ReadSRM)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

void BM_WriteFloor(benchmark::State& state)
{
    Setup s;
    if (!s.write()) state.SkipWithError("write failed");
    const QStringList lines = Big5::readLines(s.path).lines;
    if (lines.size() != Lines) state.SkipWithError("wrong line count");
    for (auto _ : state)
        if (!FloorRatios::writeFloor(s.path, lines).isEmpty()) state.SkipWithError("write failed");
}
BENCHMARK(BM_WriteFloor)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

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
BENCHMARK(BM_ReadFloor)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

} // namespace

int main(int argc, char** argv)
{
    return FloorRatios::run(argc, argv, {{"BM_WriteSRM", "BM_WriteFloor", FloorRatios::SaveGoal},
                                         {"BM_ReadSRM", "BM_ReadFloor", FloorRatios::OpenGoal},
                                         {"BM_SaveSRMEditor", "BM_WriteFloor", FloorRatios::SaveGoal},
                                         {"BM_OpenSRMEditor", "BM_ReadFloor", FloorRatios::OpenGoal}});
}
