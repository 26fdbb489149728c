#pragma once
// Save and open of a 10,000-record media file through the same sequences the
// editor runs, with dialogs that answer at once, each beside the floor of the
// same bytes (FloorRatios.h). A benchmark program states only its kind of
// file (MediaFileBench::Kind): the layout, the values its editor's controls
// hold and its records; MediaFileBench::run registers, runs and compares.

#include "FloorRatios.h"
#include "media/common/MediaFileLayout.h"
#include "media/common/MediaOpenFlow.h"
#include "media/common/MediaSaveFlow.h"
#include "platform/Big5Text.h"
#include "platform/Dialogs.h"

#include <QDir>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace MediaFileBench {

constexpr int Records = 10000;

// One kind of media file, as its benchmark program states it.
struct Kind {
    QString fileName;   // the name the file dialogs answer with
    int columns;        // of the editor's table
    // A fresh layout for each benchmark: a layout may remember the record it
    // read last, which must not carry from one benchmark into the next.
    std::function<std::unique_ptr<const MediaFileLayout>()> layout;
    // The values of record r (1-based), as the editor holds them.
    std::function<QStringList(int r)> record;
    // The file-level values the editor's controls hold, by name.
    std::function<QString(const QString& name)> fileLevelValue = [](const QString&) { return QString(); };
    int lines = Records;                           // in the saved file, header and trailer included
    std::optional<QString> input = std::nullopt;   // the answer to every input box; none cancels it
};

// Answers at once: OK or Yes to every message, the benchmark's file to
// every file dialog.
class AnsweringDialogs : public Dialogs {
public:
    QString path;
    std::optional<QString> input;
    MsgResult messageBox(const QString&, MsgButtons b, MsgIcon, const QString&, MsgResult) override
    {
        return b == MsgButtons::OK ? MsgResult::OK : MsgResult::Yes;
    }
    std::optional<QString> inputBox(const QString&, const QString&, const QString&) override
    {
        return input;
    }
    std::optional<QString> openFileName(const FileDialogRequest&) override { return path; }
    std::optional<QString> saveFileName(const FileDialogRequest&) override { return path; }
    std::optional<PrinterChoice> printDialog() override { return std::nullopt; }
};

// The editor's part in a save or an open, with nothing unsaved.
class Editor : public MediaEditorLink {
public:
    explicit Editor(const Kind& k) : table(k.columns, Records), kind_(k) {}
    MediaRecordTable& recordTable() override { return table; }
    int nextSerial() const override { return next; }
    int recordLimit() const override { return table.limit(); }
    bool isDirty() const override { return false; }
    QString fileLevelValue(const QString& name) const override { return kind_.fileLevelValue(name); }
    QString dialogFileName() const override { return {}; }
    void setDialogFileName(const QString&) override {}
    bool saveChanges() override { return true; }
    void fileSaved(const QString&) override {}
    void fileOpened(const MediaOpenResult& r) override { next = r.nextSerial; }

    // Every record of the kind, as a full table holds them.
    void fill()
    {
        for (int r = 1; r <= Records; ++r) table.setRow(r, kind_.record(r));
        next = Records + 1;
    }

    MediaRecordTable table;
    int next = 1;

private:
    const Kind& kind_;
};

struct Setup {
    QTemporaryDir dir;
    AnsweringDialogs dialogs;
    explicit Setup(const Kind& k)
    {
        dialogs.path = QDir(dir.path()).filePath(k.fileName);
        dialogs.input = k.input;
        setDialogs(&dialogs);
    }
    ~Setup() { setDialogs(nullptr); }

    // The file of the kind, saved once; its lines.
    QStringList saved(const Kind& k)
    {
        Editor e(k);
        e.fill();
        if (!MediaSaveFlow(e, *k.layout()).run()) return {};
        return Big5::readLines(dialogs.path).lines;
    }
};

inline void save(benchmark::State& state, const Kind& k)
{
    Setup s(k);
    Editor e(k);
    e.fill();
    const auto layout = k.layout();
    for (auto _ : state)
        if (!MediaSaveFlow(e, *layout).run()) state.SkipWithError("save failed");
}

inline void open(benchmark::State& state, const Kind& k)
{
    Setup s(k);
    if (s.saved(k).size() != k.lines) state.SkipWithError("save failed");
    Editor e(k);
    const auto layout = k.layout();
    for (auto _ : state) {
        if (!MediaOpenFlow(e, *layout).run()) state.SkipWithError("open failed");
        if (e.next != Records + 1) state.SkipWithError("wrong count");
    }
}

inline void saveFloor(benchmark::State& state, const Kind& k)
{
    Setup s(k);
    const QStringList lines = s.saved(k);
    if (lines.size() != k.lines) state.SkipWithError("save failed");
    for (auto _ : state)
        if (!FloorRatios::writeFloor(s.dialogs.path, lines).isEmpty()) state.SkipWithError("write failed");
}

inline void openFloor(benchmark::State& state, const Kind& k)
{
    Setup s(k);
    if (s.saved(k).size() != k.lines) state.SkipWithError("save failed");
    for (auto _ : state) {
        const QStringList lines = FloorRatios::readFloor(s.dialogs.path);
        if (lines.size() != k.lines) state.SkipWithError("read failed");
        benchmark::DoNotOptimize(lines);
    }
}

// The names a kind's four benchmarks run under.
struct Names {
    std::string save, open, saveFloor, openFloor;
};

// A program of one kind keeps the names its figures were first taken under.
inline Names singleNames()
{
    return {"BM_SaveTenThousand", "BM_OpenTenThousand", "BM_SaveFloor", "BM_OpenFloor"};
}

// A program of several kinds names each after its kind: BM_<kind>Save...
inline Names namesOf(const std::string& kind)
{
    return {"BM_" + kind + "Save", "BM_" + kind + "Open", "BM_" + kind + "SaveFloor",
            "BM_" + kind + "OpenFloor"};
}

// Registers each kind's save and open and their floors, runs them and prints
// each time as a ratio to its floor (FloorRatios::run).
inline int run(int argc, char** argv, const std::vector<std::pair<Names, Kind>>& kinds)
{
    FloorRatios::Pairs pairs;
    for (const auto& named : kinds) {
        const Names& names = named.first;
        // Each benchmark keeps its own copy of the kind, for as long as it runs.
        const auto add = [&named](const std::string& name, void (*bench)(benchmark::State&, const Kind&)) {
            benchmark::RegisterBenchmark(name.c_str(), [bench, k = named.second](benchmark::State& s) { bench(s, k); })
                ->Unit(benchmark::kMillisecond);
        };
        add(names.save, save);
        add(names.open, open);
        add(names.saveFloor, saveFloor);
        add(names.openFloor, openFloor);
        pairs.push_back({names.save, names.saveFloor});
        pairs.push_back({names.open, names.openFloor});
    }
    return FloorRatios::run(argc, argv, pairs);
}

inline int run(int argc, char** argv, Kind kind)
{
    return run(argc, argv, {{singleNames(), std::move(kind)}});
}

} // namespace MediaFileBench
