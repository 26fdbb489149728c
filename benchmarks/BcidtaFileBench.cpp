// Save and open of a 10,000-record check-collection file through the same
// sequences the editor runs, with dialogs that answer at once, each beside
// the floor of the same bytes (FloorRatios.h).
#include "FloorRatios.h"
#include "media/collection/BcidtaFileLayout.h"
#include "media/collection/BcidtaRecord.h"
#include "media/common/MediaOpenFlow.h"
#include "media/common/MediaSaveFlow.h"
#include "platform/Dialogs.h"

#include <QDir>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

using namespace Bcidta;

namespace {

constexpr int Records = 10000;

class AnsweringDialogs : public Dialogs {
public:
    QString path;
    MsgResult messageBox(const QString&, MsgButtons b, MsgIcon, const QString&, MsgResult) override
    {
        return b == MsgButtons::OK ? MsgResult::OK : MsgResult::Yes;
    }
    std::optional<QString> inputBox(const QString&, const QString&, const QString&) override
    {
        return std::nullopt;
    }
    std::optional<QString> openFileName(const FileDialogRequest&) override { return path; }
    std::optional<QString> saveFileName(const FileDialogRequest&) override { return path; }
    std::optional<PrinterChoice> printDialog() override { return std::nullopt; }
};

class Editor : public MediaEditorLink {
public:
    Editor() : table(ColumnCount, Records) {}
    MediaRecordTable& recordTable() override { return table; }
    int nextSerial() const override { return next; }
    int recordLimit() const override { return table.limit(); }
    bool isDirty() const override { return false; }
    QString fileLevelValue(const QString&) const override { return {}; }
    QString dialogFileName() const override { return {}; }
    void setDialogFileName(const QString&) override {}
    bool saveChanges() override { return true; }
    void fileSaved(const QString&) override {}
    void fileOpened(const MediaOpenResult& r) override { next = r.nextSerial; }
    MediaRecordTable table;
    int next = 1;
};

void fill(Editor& e)
{
    for (int r = 1; r <= Records; ++r)
        e.table.setRow(r, {QString(), QStringLiteral("990000123455"), QStringLiteral("1151231"),
                           QStringLiteral("  "), QStringLiteral("0040015"), QString::number(r % 9999999),
                           QString::number(r), QString::number(1000 + r), QString::number(1 + r % 3),
                           QStringLiteral("貨款支票%1").arg(r % 100), QString::number(r)});
    e.next = Records + 1;
}

struct Setup {
    QTemporaryDir dir;
    AnsweringDialogs dialogs;
    Setup()
    {
        dialogs.path = QDir(dir.path()).filePath(QStringLiteral("bcidta.txt"));
        setDialogs(&dialogs);
    }
    ~Setup() { setDialogs(nullptr); }
};

void BM_SaveTenThousand(benchmark::State& state)
{
    Setup s;
    Editor e;
    fill(e);
    BcidtaFileLayout layout;
    for (auto _ : state)
        if (!MediaSaveFlow(e, layout).run()) state.SkipWithError("save failed");
}
BENCHMARK(BM_SaveTenThousand)->Unit(benchmark::kMillisecond);

void BM_OpenTenThousand(benchmark::State& state)
{
    Setup s;
    BcidtaFileLayout layout;
    {
        Editor e;
        fill(e);
        if (!MediaSaveFlow(e, layout).run()) state.SkipWithError("save failed");
    }
    Editor e;
    for (auto _ : state) {
        if (!MediaOpenFlow(e, layout).run()) state.SkipWithError("open failed");
        if (e.next != Records + 1) state.SkipWithError("wrong count");
    }
}
BENCHMARK(BM_OpenTenThousand)->Unit(benchmark::kMillisecond);

QStringList savedLines(Setup& s)
{
    Editor e;
    fill(e);
    BcidtaFileLayout layout;
    if (!MediaSaveFlow(e, layout).run()) return {};
    return FloorRatios::readFloor(s.dialogs.path);
}

void BM_SaveFloor(benchmark::State& state)
{
    Setup s;
    const QStringList lines = savedLines(s);
    if (lines.size() != Records) state.SkipWithError("save failed");
    for (auto _ : state)
        if (!FloorRatios::writeFloor(s.dialogs.path, lines).isEmpty()) state.SkipWithError("write failed");
}
BENCHMARK(BM_SaveFloor)->Unit(benchmark::kMillisecond);

void BM_OpenFloor(benchmark::State& state)
{
    Setup s;
    if (savedLines(s).size() != Records) state.SkipWithError("save failed");
    for (auto _ : state) {
        const QStringList lines = FloorRatios::readFloor(s.dialogs.path);
        if (lines.size() != Records) state.SkipWithError("read failed");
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
