// Save and open of a 10,000-record authorized-debit file (233-byte lines)
// through the same sequences the editor runs, with dialogs that answer at
// once, each beside the floor of the same bytes (FloorRatios.h).
#include "FloorRatios.h"
#include "common/CheckCodes.h"
#include "common/GlobalVar.h"
#include "media/common/MediaOpenFlow.h"
#include "media/common/MediaSaveFlow.h"
#include "media/authorization/AuthDebitFileLayout.h"
#include "platform/Big5Text.h"
#include "platform/Dialogs.h"

#include <QDir>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

using namespace BatchDc;

namespace {

class AnsweringDialogs : public Dialogs {
public:
    QString path;
    MsgResult messageBox(const QString&, MsgButtons b, MsgIcon, const QString&, MsgResult) override
    {
        return b == MsgButtons::OK ? MsgResult::OK : MsgResult::Yes;
    }
    std::optional<QString> inputBox(const QString&, const QString&, const QString&) override
    {
        return QStringLiteral("37");
    }
    std::optional<QString> openFileName(const FileDialogRequest&) override { return path; }
    std::optional<QString> saveFileName(const FileDialogRequest&) override { return path; }
    std::optional<PrinterChoice> printDialog() override { return std::nullopt; }
};

class Editor : public MediaEditorLink {
public:
    Editor() : table(AuthDebit::ColumnCount, g_intRecLimit) {}
    MediaRecordTable& recordTable() override { return table; }
    int nextSerial() const override { return next; }
    int recordLimit() const override { return table.limit(); }
    bool isDirty() const override { return false; }
    QString fileLevelValue(const QString& name) const override
    {
        if (name == ObtdtaNames::CustId) return QStringLiteral("AB123");
        if (name == ObtdtaNames::Date) return QStringLiteral("20261217");
        if (name == AuthDebitNames::CheckFlag) return QStringLiteral("Y 檢核");
        if (name == AuthDebitNames::EntrustId) return QStringLiteral("04595252");
        if (name == AuthDebitNames::TxItem) return QStringLiteral("101-代繳保險費");
        return QStringLiteral("201-整批借貸");
    }
    QString dialogFileName() const override { return {}; }
    void setDialogFileName(const QString&) override {}
    bool saveChanges() override { return true; }
    void fileSaved(const QString&) override {}
    void fileOpened(const MediaOpenResult& r) override { next = r.nextSerial; }
    MediaRecordTable table;
    int next = 1;
};

void fill(Editor& e, int n)
{
    const QString account = QStringLiteral("123456789018");
    for (int r = 1; r <= n; ++r) {
        const QString amount = QString::number(1000 + r);
        e.table.setRow(r, {QString(), QStringLiteral("AB123"), QString::number(r), account,
                           QStringLiteral("20261217"), amount, r % 2 ? QStringLiteral("D") : QStringLiteral("C"),
                           QStringLiteral("王小明%1").arg(r % 100), AcctCheckCode12(account),
                           AmountCheckCode13(amount), QStringLiteral("04595252"), QStringLiteral("薪資"),
                           QStringLiteral("用戶%1").arg(r % 1000)});
    }
    e.next = n + 1;
}

struct Setup {
    QTemporaryDir dir;
    AnsweringDialogs dialogs;
    Setup()
    {
        g_intRecLimit = 10000;
        dialogs.path = QDir(dir.path()).filePath(QStringLiteral("obtdta.txt"));
        setDialogs(&dialogs);
    }
    ~Setup() { setDialogs(nullptr); }
};

void BM_SaveTenThousand(benchmark::State& state)
{
    Setup s;
    Editor e;
    fill(e, 10000);
    AuthDebitFileLayout layout;
    for (auto _ : state) {
        if (!MediaSaveFlow(e, layout).run()) state.SkipWithError("save failed");
    }
}
BENCHMARK(BM_SaveTenThousand)->Unit(benchmark::kMillisecond);

void BM_OpenTenThousand(benchmark::State& state)
{
    Setup s;
    AuthDebitFileLayout layout;
    {
        Editor e;
        fill(e, 10000);
        if (!MediaSaveFlow(e, layout).run()) state.SkipWithError("save failed");
    }
    Editor e;
    for (auto _ : state) {
        if (!MediaOpenFlow(e, layout).run()) state.SkipWithError("open failed");
        if (e.next != 10001) state.SkipWithError("wrong count");
    }
}
BENCHMARK(BM_OpenTenThousand)->Unit(benchmark::kMillisecond);

// The same 10,002 lines, read back from a saved file.
QStringList savedLines(Setup& s)
{
    Editor e;
    fill(e, 10000);
    AuthDebitFileLayout layout;
    if (!MediaSaveFlow(e, layout).run()) return {};
    return Big5::readLines(s.dialogs.path).lines;
}

void BM_SaveFloor(benchmark::State& state)
{
    Setup s;
    const QStringList lines = savedLines(s);
    if (lines.size() != 10002) state.SkipWithError("save failed");
    for (auto _ : state) {
        if (!FloorRatios::writeFloor(s.dialogs.path, lines).isEmpty()) state.SkipWithError("write failed");
    }
}
BENCHMARK(BM_SaveFloor)->Unit(benchmark::kMillisecond);

void BM_OpenFloor(benchmark::State& state)
{
    Setup s;
    if (savedLines(s).size() != 10002) state.SkipWithError("save failed");
    for (auto _ : state) {
        const QStringList lines = FloorRatios::readFloor(s.dialogs.path);
        if (lines.size() != 10002) state.SkipWithError("read failed");
        benchmark::DoNotOptimize(lines);
    }
}
BENCHMARK(BM_OpenFloor)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return FloorRatios::run(argc, argv, {{"BM_SaveTenThousand", "BM_SaveFloor"},
                                         {"BM_OpenTenThousand", "BM_OpenFloor"}});
}
