// 重新整理 with the sort on a full batch debit/credit table: 10,000 records,
// one in ten marked deleted, accounts in random order, debits and credits
// mixed. Every iteration starts from the same table.

#include "common/CheckCodes.h"
#include "common/GlobalVar.h"
#include "media/debitcredit/BatchDcEditor.h"
#include "platform/Dialogs.h"
#include "platform/ProgramFolder.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <random>
#include <vector>

namespace {

// Answers every question Yes (so 重新整理 sorts) and every input box with its default.
class YesDialogs : public Dialogs {
public:
    MsgResult messageBox(const QString&, MsgButtons buttons, MsgIcon, const QString&,
                         MsgResult) override
    {
        return buttons == MsgButtons::OK ? MsgResult::OK : MsgResult::Yes;
    }
    std::optional<QString> inputBox(const QString&, const QString&, const QString& d) override
    {
        return d;
    }
    std::optional<QString> openFileName(const FileDialogRequest&) override { return std::nullopt; }
    std::optional<QString> saveFileName(const FileDialogRequest&) override { return std::nullopt; }
    std::optional<PrinterChoice> printDialog() override { return std::nullopt; }
};

QString account(std::mt19937& rng)
{
    static const int w[11] = {6, 5, 4, 3, 2, 7, 6, 5, 4, 3, 2};
    QString s = QStringLiteral("990");
    for (int i = 3; i < 11; ++i) s += QChar(char16_t(u'0' + rng() % 10));
    int sum = 0;
    for (int i = 0; i < 11; ++i) sum += (s[i].unicode() - '0') * w[i];
    return s + QString::number((11 - sum % 11) % 10);
}

std::vector<QStringList> records(int n)
{
    std::mt19937 rng(20261217);
    std::vector<QStringList> out;
    out.reserve(size_t(n));
    for (int i = 1; i <= n; ++i) {
        const QString acno = account(rng);
        const QString amount = QString::number(rng() % 1000000);
        out.push_back({i % 10 == 0 ? QStringLiteral("*") : QString(), QStringLiteral("AB123"),
                       QString::number(i), acno, QStringLiteral("20261217"), amount,
                       rng() % 2 ? QStringLiteral("D") : QStringLiteral("C"),
                       QStringLiteral("王小明"), AcctCheckCode12(acno), AmountCheckCode13(amount),
                       QString(), QStringLiteral("薪資")});
    }
    return out;
}

// A program folder of its own (no DataType.txt: the list stays empty).
void useTemporaryProgramFolder()
{
    static QTemporaryDir dir;
    setProgramFolder(dir.path());
}

// An editor on a full-size table, answering every question Yes.
struct EditorUnderTest {
    // Folder, dialogs and record limit are in place before the editor exists.
    struct Setup {
        explicit Setup(Dialogs* d)
        {
            useTemporaryProgramFolder();
            setDialogs(d);
            g_intRecLimit = 10000;
        }
        ~Setup() { setDialogs(nullptr); }
    };
    EditorUnderTest() { editor.FormOpen(); }
    YesDialogs dialogs;
    Setup setup{&dialogs};
    BatchDcEditor editor;
};

void BM_RefreshWithSort10000(benchmark::State& state)
{
    EditorUnderTest t;
    BatchDcEditor& editor = t.editor;
    const std::vector<QStringList> table = records(10000);
    for (auto _ : state) {
        state.PauseTiming();
        editor.replaceRecords(table);
        state.ResumeTiming();
        editor.cmdRefresh_Click();
        benchmark::DoNotOptimize(editor.m_NextSerial);
    }
}
BENCHMARK(BM_RefreshWithSort10000)->Unit(benchmark::kMillisecond);

// Adding the last record to a table of 9,999 (the recount walks them all).
void BM_AddTo9999(benchmark::State& state)
{
    EditorUnderTest t;
    BatchDcEditor& editor = t.editor;
    std::vector<QStringList> table = records(9999);
    const QString acno = table.front()[BatchDc::Account];
    for (auto _ : state) {
        state.PauseTiming();
        editor.replaceRecords(table);
        editor.cmdCancel_Click();
        editor.setFieldText(BatchDcEditor::txtCustID, QStringLiteral("AB123"));
        editor.setFieldText(BatchDcEditor::txtAcno, acno);
        editor.setFieldText(BatchDcEditor::txtAmount, QStringLiteral("100"));
        state.ResumeTiming();
        editor.cmdAdd_Click();
        benchmark::DoNotOptimize(editor.m_NextSerial);
    }
}
BENCHMARK(BM_AddTo9999)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
