// 公司基本資料設定 on a 2,000-line Company.dat: the window loading its grid
// and saving it back, beside the store's bare read and write of the same
// file. The window is built headless and never shown.

#include "datastore/modDataSetProc.h"
#include "datastore/ui/frmDaxCompany.h"
#include "platform/Big5Text.h"
#include "platform/Dialogs.h"
#include "platform/ProgramFolder.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTableWidget>
#include <benchmark/benchmark.h>

using namespace Qt::StringLiterals;

namespace {

constexpr int Lines = 2000;

// Answers every box OK or No; counts what was not the save's success.
class QuietDialogs : public Dialogs {
public:
    int unexpected = 0;
    MsgResult messageBox(const QString& text, MsgButtons buttons, MsgIcon, const QString&,
                         MsgResult) override
    {
        if (text != u"公司基本資料設定：成功"_s) ++unexpected;
        return buttons == MsgButtons::OK ? MsgResult::OK : MsgResult::No;
    }
    std::optional<QString> inputBox(const QString&, const QString&, const QString&) override
    {
        return std::nullopt;
    }
    std::optional<QString> openFileName(const FileDialogRequest&) override { return std::nullopt; }
    std::optional<QString> saveFileName(const FileDialogRequest&) override { return std::nullopt; }
    std::optional<PrinterChoice> printDialog() override { return std::nullopt; }
};

QString account(int i)
{
    static const int w[11] = {6, 5, 4, 3, 2, 7, 6, 5, 4, 3, 2};
    const QString s = u"990"_s + u"%1"_s.arg(i, 8, 10, QChar(u'0'));
    int sum = 0;
    for (int k = 0; k < 11; ++k) sum += (s[k].unicode() - '0') * w[k];
    return s + QString::number((11 - sum % 11) % 10);
}

// A program folder with the bank list and a Company.dat of 500 companies
// with four accounts each.
struct CompanyStore {
    QTemporaryDir dir;
    QuietDialogs dialogs;

    CompanyStore()
    {
        setProgramFolder(dir.path());
        setDialogs(&dialogs);
        QDir(dir.path()).mkdir(u"DataSet"_s);
        Big5::writeLines(dir.filePath(u"BankCode.dat"_s),
                         {u"9900018Korvane總行營業部"_s, u"9900026Korvane城中分行"_s,
                          u"9900034Korvane信義分行"_s});
        QFile f(dir.filePath(u"DataSet/Company.dat"_s));
        f.open(QIODevice::WriteOnly);
        f.close();
        RecordCollection records;
        for (int i = 0; i < Lines; ++i) {
            records.add({{u"BusinessNo"_s, u"%1"_s.arg(10000000 + i / 4 * 7, 8, 10, QChar(u'0'))},
                         {u"CompanyName"_s, u"台灣範例股份有限公司%1"_s.arg(i / 4)},
                         {u"BankNo"_s, u"9900018"_s},
                         {u"Account"_s, account(i)},
                         {u"Branch"_s, u"12345"_s},
                         {u"Weight"_s, u"12"_s},
                         {u"CompanyCode"_s, u"54321"_s},
                         {u"Weight2"_s, u"34"_s},
                         {u"Weight3"_s, u"56"_s}});
        }
        WriteCompanyData(records);
    }
};

CompanyStore& store()
{
    static CompanyStore s;
    return s;
}

void BM_StoreReadAndWrite(benchmark::State& state)
{
    store();
    for (auto _ : state) {
        RecordCollection records;
        QString r = ReadCompanyData(records);
        if (r.isEmpty()) r = WriteCompanyData(records);
        if (!r.isEmpty()) state.SkipWithError(r.toStdString().c_str());
    }
    state.SetItemsProcessed(state.iterations() * Lines);
}
BENCHMARK(BM_StoreReadAndWrite)->Unit(benchmark::kMillisecond);

void BM_CompanyWindowLoadAndSave(benchmark::State& state)
{
    CompanyStore& s = store();
    for (auto _ : state) {
        frmDaxCompany form;
        if (form.grdCompanyData->rowCount() != Lines) state.SkipWithError("grid not filled");
        form.cmdSave_Click();
    }
    if (s.dialogs.unexpected) state.SkipWithError("a message other than success was shown");
    state.SetItemsProcessed(state.iterations() * Lines);
}
BENCHMARK(BM_CompanyWindowLoadAndSave)->Unit(benchmark::kMillisecond);

void BM_CompanyWindowLoad(benchmark::State& state)
{
    store();
    for (auto _ : state) {
        frmDaxCompany form;
        benchmark::DoNotOptimize(form.grdCompanyData->rowCount());
    }
    state.SetItemsProcessed(state.iterations() * Lines);
}
BENCHMARK(BM_CompanyWindowLoad)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
