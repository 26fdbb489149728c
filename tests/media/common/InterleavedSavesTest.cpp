// Two saves of two editors built at once, line by line in turn, through one
// layout: each file holds its own editor's file-level values, the same bytes
// as that save alone.

#include "media/authorization/AuthDebitFileLayout.h"
#include "media/authorization/AuthFileLayout.h"
#include "media/collection/TransferFileLayout.h"
#include "media/common/MediaFileRead.h"
#include "media/common/MediaSaveFlow.h"
#include "media/debitcredit/ObtdtaFileLayout.h"
#include "media/remittance/RemitFileLayout.h"
#include "platform/Big5Text.h"
#include "support/TestEnv.h"

#include <functional>
#include <memory>
#include <gtest/gtest.h>

namespace {

QString U(const char* utf8) { return QString::fromUtf8(utf8); }

using Values = QMap<QString, QString>;

// An editor of the records read from a file, with file-level values of its
// own.
class RecordsLink : public MediaEditorLink {
public:
    // Each link has a table and a set of values of its own, so two links made from one read differ
    // just in the values passed in.
    RecordsLink(const MediaLinesRead& read, Values values)
        : table_(read.records), next_(read.nextSerial), values_(std::move(values)) {}
    MediaRecordTable& recordTable() override { return table_; }
    int nextSerial() const override { return next_; }
    int recordLimit() const override { return table_.limit(); }
    bool isDirty() const override { return true; }
    // A name that is not in the map gives an empty string.
    QString fileLevelValue(const QString& name) const override { return values_.value(name); }
    QString dialogFileName() const override { return {}; }
    QString dialogFolder() const override { return {}; }
    // The saving and opening callbacks do nothing, because the test builds lines directly and runs
    // no save or open sequence.
    bool saveChanges() override { return false; }
    void fileSaved(const QString&) override {}
    void fileOpened(const MediaOpenResult&) override {}

private:
    MediaRecordTable table_;
    int next_;
    Values values_;
};

// One save in the making: its writer, begun when it is made, and its bytes.
struct SaveInTurn {
    // Members are initialised in the order they are declared, so bytes exists before sink is given
    // it to write to. The object has to stay where it is while the save runs, as sink keeps
    // filling this same bytes member.
    SaveInTurn(const MediaFileLayout& layout, MediaEditorLink& e)
        : writer(layout.beginSave(e)), sink(bytes, layout.lineUnit(), layout.writeWidths()) {}
    // Runs one step of the save and ends its line.
    void step(const std::function<void(FixedWidth::Refusal*)>& lines)
    {
        // Each step starts with a new refusal, so a failure is reported for the step that caused
        // it.
        FixedWidth::Refusal why;
        lines(&why);
        EXPECT_EQ(why.kind, FixedWidth::Refusal::Kind::None) << why.label.toStdString();
        sink.end();
    }
    std::unique_ptr<MediaSaveWriter> writer;
    QByteArray bytes;
    MediaLineSink sink;
    // The details and cents are added up by the test, since the trailer takes its totals as
    // arguments.
    int details = 0;
    qint64 cents = 0;
};

struct LayoutCase {
    const char* name;
    const char* fixture;
    std::function<std::unique_ptr<MediaFileLayout>()> make;
    Values a, b;   // the two editors' file-level values
};

template <class Layout>
std::function<std::unique_ptr<MediaFileLayout>()> make()
{
    // Creates the layout when it is called, not when the table of cases is set up, so each case
    // works on a new layout.
    return [] { return std::unique_ptr<MediaFileLayout>(std::make_unique<Layout>()); };
}

Values obtdtaValues(const char* custId, const char* date, const char* dataType)
{
    return {{ObtdtaNames::CustId, U(custId)}, {ObtdtaNames::Date, U(date)}, {ObtdtaNames::DataType, U(dataType)}};
}

Values with(Values v, const Values& more)
{
    // Where both maps have the same name, the value from more replaces the one in v. The caller's
    // map is unchanged, as v is a copy.
    v.insert(more);
    return v;
}

// The layouts whose details carry values taken once a save.
const LayoutCase Layouts[] = {
    {"batch debit/credit", "obtdta/three-records-w95.txt", make<ObtdtaFileLayout>(),
     obtdtaValues("12345", "20261217", "201 薪資轉帳"), obtdtaValues("ABCDE", "20270105", "900 其他")},
    {"authorized debit", "authdebit/three-records-w95.txt", make<AuthDebitFileLayout>(),
     with(obtdtaValues("12345", "20261217", "201 薪資轉帳"),
          {{AuthDebitNames::CheckFlag, U("Y 檢核")}, {AuthDebitNames::TxItem, U("101-代繳保險費")},
           {AuthDebitNames::EntrustId, U("04595252")}}),
     with(obtdtaValues("ABCDE", "20270105", "201 薪資轉帳"),
          {{AuthDebitNames::CheckFlag, U("A 不檢核")}, {AuthDebitNames::TxItem, U("102-代繳學雜費")},
           {AuthDebitNames::EntrustId, U("10458570")}})},
    {"authorization", "auth/three-records.txt", make<AuthFileLayout>(),
     {{AuthNames::Date, U("20261217")}, {AuthNames::EntrustId, U("04595252")}, {AuthNames::TxItem, U("101-代繳保險費")},
      {AuthNames::BatchNo, U("7")}, {AuthNames::Today, U("20261218")}},
     {{AuthNames::Date, U("20270105")}, {AuthNames::EntrustId, U("10458570")}, {AuthNames::TxItem, U("102-代繳學雜費")},
      {AuthNames::BatchNo, U("8")}, {AuthNames::Today, U("20270106")}}},
    {"batch transfer", "transfer/three-records.TRS", make<TransferFileLayout>(),
     {{TransferNames::UploadDate, U("1151231")}, {TransferNames::TxDate, U("1160105")}},
     {{TransferNames::UploadDate, U("1160201")}, {TransferNames::TxDate, U("1160202")}}},
    {"domestic remittance", "newremit/three-records-w37.qnt", make<RemitFileLayout>(),
     {{RemitNames::CustId, U("12345")}}, {{RemitNames::CustId, U("ABCDE")}}},
};

} // namespace

TEST(MediaSaveWriter, TwoSavesBuiltInTurnEachWriteTheirOwnEditorsValues)
{
    for (const LayoutCase& c : Layouts) {
        SCOPED_TRACE(c.name);
        const std::unique_ptr<MediaFileLayout> layout = c.make();
        const MediaLinesRead read =
            ReadMediaLines(Big5::splitLines(readFileBytes(fixturePath(U(c.fixture)))), *layout, 20);
        ASSERT_TRUE(read.complete);
        // At least two records are needed for one save to return to its details after the other
        // has written one.
        ASSERT_GT(read.nextSerial, 2);
        RecordsLink a(read, c.a), b(read, c.b);
        // Layouts that use no weight get an empty string.
        const QString weight = layout->usesWeight() ? U("00") : QString();
        const MediaSaveBuild aloneA = BuildMediaFile(a, *layout, weight);
        const MediaSaveBuild aloneB = BuildMediaFile(b, *layout, weight);
        ASSERT_EQ(aloneA.refusal, QString());
        ASSERT_EQ(aloneB.refusal, QString());
        // If both saves gave the same bytes, a value leaking from one into the other could not be
        // noticed.
        ASSERT_NE(aloneA.bytes, aloneB.bytes);

        // A begins, then B; then each line of A is followed by B's.
        SaveInTurn saveA(*layout, a), saveB(*layout, b);
        // With three records the steps run header A, header B, A1, B1, A2, B2, A3, B3, trailer A,
        // trailer B. A date or customer number kept in the layout instead of the writer would be
        // B's by the time A's details are written.
        SaveInTurn* const both[] = {&saveA, &saveB};
        for (SaveInTurn* s : both)
            s->step([&](FixedWidth::Refusal* why) { s->writer->headerLines(weight, s->sink, why); });
        for (int r = 1; r < read.nextSerial; ++r) {
            for (SaveInTurn* s : both) {
                // Tells the sink which record the coming line belongs to. The trailer belongs to
                // none and uses 0.
                s->sink.setRecord(r);
                // The changes reported for a line are dropped with the loop step, so the tables
                // stay as they were read and both saves see the same records throughout.
                QList<MediaCellChange> changes;
                qint64 cents = 0;
                s->step([&](FixedWidth::Refusal* why) {
                    s->writer->detailLine(r, weight, s->sink, &changes, &cents, why);
                });
                // Kept per save and handed to the trailer, so each file gets the total of its own
                // details.
                s->cents += cents;
                ++s->details;
            }
        }
        for (SaveInTurn* s : both) {
            s->sink.setRecord(0);
            s->step([&](FixedWidth::Refusal* why) {
                s->writer->trailerLines(weight, s->details, s->cents, s->sink, why);
            });
            // The sink has a refusal of its own besides the one passed to each step, so both are
            // checked.
            EXPECT_EQ(s->sink.refusal(), QString());
        }
        // The comparison is with the bytes of the save built alone, so a single byte taken from
        // the other editor fails it.
        EXPECT_EQ(saveA.bytes, aloneA.bytes);
        EXPECT_EQ(saveB.bytes, aloneB.bytes);
    }
}
