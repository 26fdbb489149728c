#pragma once
// Save and open of a 10,000-record media file through the editor the user
// runs: its own SaveMediaFile and OpenMediaFile (with 重新整理 where the save
// runs it, and fileOpened), with dialogs that answer at once, each beside the
// floor of the same bytes (FloorRatios.h). A benchmark program states only
// its kind of file (MediaFileBench::Kind): how its editor is made ready and
// its records; MediaFileBench::run registers, runs and compares.

#include "FloorRatios.h"
#include "common/GlobalVar.h"
#include "datastore/modDataSetProc.h"
#include "media/common/MediaRecordEditor.h"
#include "platform/Big5Text.h"
#include "platform/Dialogs.h"
#include "platform/ProgramFolder.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace MediaFileBench {

constexpr int Records = 10000;
// Today, as the editors are told it.
inline const QString Today = QStringLiteral("20261217");

// One kind of media file, as its benchmark program states it.
struct Kind {
    QString fileName;   // the name the file dialogs answer with
    // The editor as a window holds it: settings given, loaded (FormOpen),
    // its file-level boxes holding what the records carry.
    std::function<std::unique_ptr<MediaRecordEditor>()> editor;
    // The values of record r (1-based), as the editor holds them.
    std::function<QStringList(int r)> record;
    int lines = Records;                           // in the saved file, header and trailer included
    std::optional<QString> input = std::nullopt;   // the answer to every input box; none cancels it
};

// Answers at once: OK to every message, Yes to every question but the
// declined ones, the benchmark's file to every file dialog. Keeps the last
// text shown, for a failure's report.
class AnsweringDialogs : public Dialogs {
public:
    QString path;
    std::optional<QString> input;
    QStringList declined;   // questions answered No, by their start
    QString last;
    MsgResult messageBox(const QString& text, MsgButtons b, MsgIcon, const QString&, MsgResult) override
    {
        last = text;
        if (b == MsgButtons::OK) return MsgResult::OK;
        for (const QString& start : declined)
            if (text.startsWith(start)) return MsgResult::No;
        return MsgResult::Yes;
    }
    std::optional<QString> inputBox(const QString& prompt, const QString&, const QString&) override
    {
        last = prompt;
        return input;
    }
    std::optional<QString> openFileName(const FileDialogRequest&) override { return path; }
    std::optional<QString> saveFileName(const FileDialogRequest&) override { return path; }
    std::optional<PrinterChoice> printDialog() override { return std::nullopt; }
};

// Runs `step` (an editor's open or save; true when it completed) once an
// iteration; one that fails ends the benchmark with the last text shown.
template <typename Step>
void repeat(benchmark::State& state, const AnsweringDialogs& dialogs, Step step)
{
    for (auto _ : state)
        if (!step()) {
            state.SkipWithError(("failed: " + dialogs.last.toStdString()).c_str());
            break;
        }
}

// Makes `folder` the program folder, with empty store files `stores` in its
// DataSet folder and one company paying from `payAccount`, as the smart
// remittance editors read them; false when a file could not be written.
inline bool storeFolder(const QString& folder, std::initializer_list<const char*> stores,
                        const QString& payAccount)
{
    setProgramFolder(folder);
    QDir(folder).mkpath(QStringLiteral("DataSet"));
    for (const char* f : stores)
        if (!Big5::writeLines(QDir(folder).filePath(QStringLiteral("DataSet/") + QLatin1String(f)), {}).isEmpty())
            return false;
    RecordCollection companies;
    companies.add({{QStringLiteral("BusinessNo"), QStringLiteral("04595252")},
                   {QStringLiteral("CompanyName"), QStringLiteral("寶島商行股份有限公司")},
                   {QStringLiteral("BankNo"), QStringLiteral("9900011")},
                   {QStringLiteral("Account"), payAccount}});
    return WriteCompanyData(companies).isEmpty();
}

// A program folder of its own, holding the shipped lists the editors load
// (data types, items, bank codes), and the dialogs, for as long as a
// benchmark runs.
struct Setup {
    QTemporaryDir dir;
    AnsweringDialogs dialogs;
    explicit Setup(const Kind& k)
    {
        setProgramFolder(dir.path());
        for (const char* name : {"DataType.txt", "FIS4TxItem.txt", "RemitType.txt", "BankCode.dat"})
            QFile::copy(QStringLiteral(MEDIATOOL_SHIPPED_DATA "/") + QLatin1String(name),
                        QDir(dir.path()).filePath(QLatin1String(name)));
        g_intRecLimit = Records;
        dialogs.path = QDir(dir.path()).filePath(k.fileName);
        dialogs.input = k.input;
        setDialogs(&dialogs);
    }
    ~Setup() { setDialogs(nullptr); }

    // The kind's editor holding every record, as after the user typed them.
    std::unique_ptr<MediaRecordEditor> filled(const Kind& k) const
    {
        std::unique_ptr<MediaRecordEditor> e = k.editor();
        std::vector<QStringList> rows;
        rows.reserve(Records);
        for (int r = 1; r <= Records; ++r) rows.push_back(k.record(r));
        e->replaceRecords(rows);
        e->MarkChanged();
        return e;
    }

    // The file of the kind, saved once through its editor; its lines.
    QStringList saved(const Kind& k, benchmark::State& state)
    {
        if (!filled(k)->SaveMediaFile()) {
            state.SkipWithError(("save failed: " + dialogs.last.toStdString()).c_str());
            return {};
        }
        const QStringList lines = Big5::readLines(dialogs.path).lines;
        if (lines.size() != k.lines) state.SkipWithError("wrong line count");
        return lines;
    }
};

inline void save(benchmark::State& state, const Kind& k)
{
    Setup s(k);
    const std::unique_ptr<MediaRecordEditor> e = s.filled(k);
    repeat(state, s.dialogs, [&] { return e->SaveMediaFile(); });
}

inline void open(benchmark::State& state, const Kind& k)
{
    Setup s(k);
    if (s.saved(k, state).isEmpty()) return;
    const std::unique_ptr<MediaRecordEditor> e = k.editor();
    // An editor left with changes would ask to save them at the next open.
    repeat(state, s.dialogs,
           [&] { return e->OpenMediaFile() && e->m_NextSerial == Records + 1 && !e->m_IsDirty; });
}

inline void saveFloor(benchmark::State& state, const Kind& k)
{
    Setup s(k);
    const QStringList lines = s.saved(k, state);
    if (lines.isEmpty()) return;
    for (auto _ : state)
        if (!FloorRatios::writeFloor(s.dialogs.path, lines).isEmpty()) state.SkipWithError("write failed");
}

inline void openFloor(benchmark::State& state, const Kind& k)
{
    Setup s(k);
    if (s.saved(k, state).isEmpty()) return;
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
                ->Unit(benchmark::kMillisecond)
                ->MeasureProcessCPUTime();
        };
        add(names.save, save);
        add(names.open, open);
        add(names.saveFloor, saveFloor);
        add(names.openFloor, openFloor);
        pairs.push_back({names.save, names.saveFloor, FloorRatios::SaveGoal});
        pairs.push_back({names.open, names.openFloor, FloorRatios::OpenGoal});
    }
    return FloorRatios::run(argc, argv, pairs);
}

inline int run(int argc, char** argv, Kind kind)
{
    return run(argc, argv, {{singleNames(), std::move(kind)}});
}

// A made-ready editor of type E, for Kind::editor: `ready` sets its
// file-level boxes after it loaded.
template <typename E>
std::function<std::unique_ptr<MediaRecordEditor>()> editorOf(std::function<void(E&)> ready = {})
{
    return [ready] {
        auto e = std::make_unique<E>();
        e->setSettings(Records, Today);
        e->FormOpen();
        if (ready) ready(*e);
        return std::unique_ptr<MediaRecordEditor>(std::move(e));
    };
}

} // namespace MediaFileBench
