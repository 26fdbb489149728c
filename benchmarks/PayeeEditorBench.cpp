// The employee editor's grid opened from, and saved back to, a 20,000-record
// Employee.dat, beside the store's own read and write of the same file; and
// queries over it in the query window's logic. The goal: open + save within
// twice the store's read + write.

#include "datastore/modDataSetProc.h"
#include "payees/PayeeEditors.h"
#include "payees/PayeeQuery.h"
#include "payees/ui/frmDaxEmployee.h"
#include "platform/Big5Text.h"
#include "platform/Dialogs.h"
#include "platform/ProgramFolder.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

using namespace Qt::StringLiterals;

namespace {

constexpr int Records = 20000;

// Answers every box at once (the save's success message among them).
class SilentDialogs : public Dialogs {
public:
    MsgResult messageBox(const QString&, MsgButtons, MsgIcon, const QString&, MsgResult d) override
    {
        return d;
    }
    std::optional<QString> inputBox(const QString&, const QString&, const QString&) override
    {
        return std::nullopt;
    }
    std::optional<QString> openFileName(const FileDialogRequest&) override { return std::nullopt; }
    std::optional<QString> saveFileName(const FileDialogRequest&) override { return std::nullopt; }
    std::optional<PrinterChoice> printDialog() override { return std::nullopt; }
};

struct EmployeeStore {
    QTemporaryDir dir;
    SilentDialogs dialogs;

    EmployeeStore()
    {
        setProgramFolder(dir.path());
        setDialogs(&dialogs);
        QDir(dir.path()).mkdir(u"DataSet"_s);
        QFile bank(dir.filePath(u"BankCode.dat"_s));
        bank.open(QIODevice::WriteOnly);
        bank.write(Big5::encode(u"9900012總行營業部\r\n0040037臺灣銀行營業部\r\n"_s));
        bank.close();
        QFile f(dir.filePath(u"DataSet/Employee.dat"_s));
        f.open(QIODevice::WriteOnly);
        f.close();
        const QString names[] = {u"王小明"_s, u"陳美玲"_s, u"林志豪"_s, u"張雅婷"_s};
        RecordCollection records;
        for (int i = 0; i < Records; ++i) {
            records.add({{u"Group"_s, i % 2 ? u"業務部"_s : u"A"_s},
                         {u"EmpNo"_s, u"E%1"_s.arg(i, 6, 10, QChar(u'0'))},
                         {u"EmpName"_s, names[i % 4] + QString::number(i)},
                         {u"BusinessNo"_s, u"A1%1"_s.arg(i, 8, 10, QChar(u'0'))},
                         {u"BankNo"_s, u"9900012"_s},
                         {u"Account"_s, u"99001%1"_s.arg(i, 7, 10, QChar(u'0'))},
                         {u"FeeType"_s, i % 3 ? u"外加"_s : u"內扣"_s},
                         {u"EMail"_s, u"emp%1@corp.com.tw"_s.arg(i)},
                         {u"Memo"_s, u"薪資轉帳 memo"_s}});
        }
        WriteEmployeeData(records);
    }
};

EmployeeStore& store()
{
    static EmployeeStore s;
    return s;
}

// The baseline: what the editor asks of the store, read (with Keys) and write.
void BM_StoreReadAndWrite(benchmark::State& state)
{
    store();
    for (auto _ : state) {
        RecordCollection c;
        QString r = ReadEmployeeData(c, false, true);
        if (r.isEmpty()) r = WriteEmployeeData(c);
        if (!r.isEmpty() || c.count() != Records) state.SkipWithError("store failed");
    }
    state.SetItemsProcessed(state.iterations() * Records);
}
BENCHMARK(BM_StoreReadAndWrite)->Unit(benchmark::kMillisecond);

// The editor window: FormShow (bank list, read, grid) then 存檔.
void BM_EditorWindowOpenAndSave(benchmark::State& state)
{
    store();
    frmDaxEmployee window;
    for (auto _ : state) {
        window.FormShow();
        window.cmdSave_Click();
        if (window.editor().grid().rows() != Records || window.editor().m_IsDirty)
            state.SkipWithError("editor failed");
    }
    window.hide();
    state.SetItemsProcessed(state.iterations() * Records);
}
BENCHMARK(BM_EditorWindowOpenAndSave)->Unit(benchmark::kMillisecond);

// The same without widgets: the editor's grid model loaded and saved.
void BM_EditorCoreOpenAndSave(benchmark::State& state)
{
    store();
    EmployeeEditor editor;
    for (auto _ : state) {
        editor.LoadGrid();
        if (!editor.Save() || editor.grid().rows() != Records)
            state.SkipWithError("editor failed");
    }
    state.SetItemsProcessed(state.iterations() * Records);
}
BENCHMARK(BM_EditorCoreOpenAndSave)->Unit(benchmark::kMillisecond);

// 查詢 over the loaded file: arg 0 lists half the records (by category),
// arg 1 finds one (by code).
void BM_Query(benchmark::State& state)
{
    store();
    PayeeQuery query(EmployeeQueryKind());
    query.Load();
    const QStringList criteria = state.range(0) == 0
        ? QStringList{u"業務部"_s, QString(), QString(), QString()}
        : QStringList{QString(), QString(), u"E012345"_s, QString()};
    const int expected = state.range(0) == 0 ? Records / 2 : 1;
    for (auto _ : state) {
        query.Query(criteria);
        if (query.grid().rows() != expected)
            state.SkipWithError("query failed");
    }
    state.SetItemsProcessed(state.iterations() * Records);
}
BENCHMARK(BM_Query)->Arg(0)->Arg(1)->ArgName("one")->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
