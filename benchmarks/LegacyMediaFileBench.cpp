// Save and open of 10,000-record old-layout files (the 79-byte batch
// debit/credit file and the 355-byte remittance file) through the same
// sequences the editors run, with dialogs that answer at once, each beside
// the floor of the same bytes (FloorRatios.h).
#include "FloorRatios.h"
#include "common/CheckCodes.h"
#include "media/common/MediaOpenFlow.h"
#include "media/common/MediaSaveFlow.h"
#include "media/legacy/OldObtdtaFileLayout.h"
#include "media/legacy/OldRemitFileLayout.h"
#include "platform/Big5Text.h"
#include "platform/Dialogs.h"

#include <QDir>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <functional>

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
        return QStringLiteral("37");
    }
    std::optional<QString> openFileName(const FileDialogRequest&) override { return path; }
    std::optional<QString> saveFileName(const FileDialogRequest&) override { return path; }
    std::optional<PrinterChoice> printDialog() override { return std::nullopt; }
};

class Editor : public MediaEditorLink {
public:
    explicit Editor(int columns) : table(columns, Records) {}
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

// The records as the editors hold them.
void fillObtdta(Editor& e)
{
    const QString account = QStringLiteral("123456789018");
    for (int r = 1; r <= Records; ++r) {
        const QString amount = QString::number(1000 + r);
        e.table.setRow(r, {QString(), QStringLiteral("AB1"), QString::number(r % 10000), account,
                           QStringLiteral("0991231"), amount, r % 2 ? QStringLiteral("D") : QStringLiteral("C"),
                           QStringLiteral("王小明"), AcctCheckCode12(account), AmountCheckCode13(amount),
                           QString(), QStringLiteral("ＡＢ")});
    }
    e.next = Records + 1;
}

void fillRemit(Editor& e)
{
    for (int r = 1; r <= Records; ++r) {
        const QString amount = QString::number(1000 + r);
        e.table.setRow(r, {QString(), QStringLiteral("9900011"), QStringLiteral("12345678901"),
                           QStringLiteral("1"), amount, QStringLiteral("10"), QStringLiteral("0"),
                           QString::number(1010 + r), QStringLiteral("0040017"), QStringLiteral("王小明"),
                           QStringLiteral("台北市中正區"), QStringLiteral("0212345678"),
                           QStringLiteral("大華公司"), QStringLiteral("貨款"), QString::number(r % 10000),
                           QStringLiteral("0040017 台灣銀行")});
    }
    e.next = Records + 1;
}

struct Kind {
    int columns;
    const MediaFileLayout& layout;
    std::function<void(Editor&)> fill;
};

const Kind& obtdta()
{
    static OldObtdtaFileLayout layout;
    static const Kind k{12, layout, fillObtdta};
    return k;
}

const Kind& remit()
{
    static OldRemitFileLayout layout = [] {
        OldRemitFileLayout l;
        l.bankLine = [](const QString& code) { return code + QStringLiteral(" 台灣銀行"); };
        return l;
    }();
    static const Kind k{16, layout, fillRemit};
    return k;
}

struct Setup {
    QTemporaryDir dir;
    AnsweringDialogs dialogs;
    Setup()
    {
        dialogs.path = QDir(dir.path()).filePath(QStringLiteral("old.txt"));
        setDialogs(&dialogs);
    }
    ~Setup() { setDialogs(nullptr); }
    // The file of the kind, saved once; its lines.
    QStringList saved(const Kind& k)
    {
        Editor e(k.columns);
        k.fill(e);
        if (!MediaSaveFlow(e, k.layout).run()) return {};
        return Big5::readLines(dialogs.path).lines;
    }
};

void save(benchmark::State& state, const Kind& k)
{
    Setup s;
    Editor e(k.columns);
    k.fill(e);
    for (auto _ : state)
        if (!MediaSaveFlow(e, k.layout).run()) state.SkipWithError("save failed");
}

void open(benchmark::State& state, const Kind& k)
{
    Setup s;
    if (s.saved(k).size() != Records) state.SkipWithError("save failed");
    Editor e(k.columns);
    for (auto _ : state) {
        if (!MediaOpenFlow(e, k.layout).run()) state.SkipWithError("open failed");
        if (e.next != Records + 1) state.SkipWithError("wrong count");
    }
}

void saveFloor(benchmark::State& state, const Kind& k)
{
    Setup s;
    const QStringList lines = s.saved(k);
    if (lines.size() != Records) state.SkipWithError("save failed");
    for (auto _ : state)
        if (!FloorRatios::writeFloor(s.dialogs.path, lines).isEmpty()) state.SkipWithError("write failed");
}

void openFloor(benchmark::State& state, const Kind& k)
{
    Setup s;
    if (s.saved(k).size() != Records) state.SkipWithError("save failed");
    for (auto _ : state) {
        const QStringList lines = FloorRatios::readFloor(s.dialogs.path);
        if (lines.size() != Records) state.SkipWithError("read failed");
        benchmark::DoNotOptimize(lines);
    }
}

void BM_OldObtdtaSave(benchmark::State& s) { save(s, obtdta()); }
void BM_OldObtdtaSaveFloor(benchmark::State& s) { saveFloor(s, obtdta()); }
void BM_OldObtdtaOpen(benchmark::State& s) { open(s, obtdta()); }
void BM_OldObtdtaOpenFloor(benchmark::State& s) { openFloor(s, obtdta()); }
void BM_OldRemitSave(benchmark::State& s) { save(s, remit()); }
void BM_OldRemitSaveFloor(benchmark::State& s) { saveFloor(s, remit()); }
void BM_OldRemitOpen(benchmark::State& s) { open(s, remit()); }
void BM_OldRemitOpenFloor(benchmark::State& s) { openFloor(s, remit()); }
BENCHMARK(BM_OldObtdtaSave)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OldObtdtaSaveFloor)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OldObtdtaOpen)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OldObtdtaOpenFloor)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OldRemitSave)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OldRemitSaveFloor)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OldRemitOpen)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OldRemitOpenFloor)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return FloorRatios::run(argc, argv, {{"BM_OldObtdtaSave", "BM_OldObtdtaSaveFloor"},
                                         {"BM_OldObtdtaOpen", "BM_OldObtdtaOpenFloor"},
                                         {"BM_OldRemitSave", "BM_OldRemitSaveFloor"},
                                         {"BM_OldRemitOpen", "BM_OldRemitOpenFloor"}});
}
