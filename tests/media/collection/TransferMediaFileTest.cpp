// The batch transfer file: its line against the golden file, the ROC and AD
// dates, and the save and open of the editor over it.

#include "media/collection/CollectionFile.h"
#include "media/collection/TransferMediaFile.h"

#include "TransferSupport.h"
#include "platform/Big5Text.h"

using namespace TransferTest;
using namespace Transfer;

namespace {
QByteArray golden()
{
    return readFileBytes(fixturePath(QStringLiteral("transfer/three-records.TRS")));
}
QStringList goldenLines()
{
    QStringList out;
    for (const QByteArray& l : Big5::splitLines(golden())) out << Big5::decode(l);
    return out;
}
} // namespace

TEST(TransferDates, RocAndAdBothWays)
{
    struct Case { const char* roc; const char* ad; };
    const Case toAd[] = {
        {"1151231", "20261231"}, {"0991231", "20101231"}, {"991231", "20101231"},
        {"1000101", "20110101"}, {"1090229", "20200229"}, {"890229", "20000229"},
        {"1100229", nullptr}, {"1151301", nullptr}, {"11512", nullptr}, {"11512311", nullptr},
        {"115123a", nullptr}, {"", nullptr},
    };
    for (const Case& c : toAd) {
        SCOPED_TRACE(c.roc);
        const std::optional<QString> ad = AdFromRoc(U(c.roc));
        EXPECT_EQ(ad.has_value(), c.ad != nullptr);
        if (c.ad) {
            EXPECT_EQ(*ad, U(c.ad));
        }
    }
    // Back: a year below 100 with two digits, from 100 on with three.
    EXPECT_EQ(RocFromAd(U("20101231")), U("991231"));
    EXPECT_EQ(RocFromAd(U("20110101")), U("1000101"));
    EXPECT_EQ(RocFromAd(U("2026123x")), U("2026123x"));
}

TEST(CollectionNumbers, DigitsLoseTheirLeadingZerosOtherTextStaysAsItIs)
{
    const std::pair<const char*, const char*> cases[] = {
        {"0012", "12"}, {"000", "0"}, {"7", "7"}, {"", ""}, {"12a", "12a"}, {" 12", " 12"}, {"0 1", "0 1"},
    };
    for (const auto& [text, written] : cases) {
        const QString t = QString::fromUtf8(text);
        EXPECT_EQ(CollectionFile::DigitsOrAsIs(t), QString::fromUtf8(written)) << text;
    }
}

TEST(CollectionNumbers, TheLeadingNumberValueIsWhatItsTextReadsAs)
{
    // The totals add these values up: each is the number the leading digits'
    // text reads as, 0 past 64 bits.
    const std::pair<const char*, qint64> cases[] = {
        {"", 0}, {"abc", 0}, {"000", 0}, {"  0012", 12}, {"12a34", 12}, {" 1 2", 1}, {"\t5", 0},
        {"０１", 0}, {"00000000000000000000042", 42}, {"999999999999999999", 999999999999999999},
        {"9223372036854775807", 9223372036854775807}, {"9223372036854775808", 0},
        {"99999999999999999999", 0},
    };
    for (const auto& [text, value] : cases) {
        const QString t = QString::fromUtf8(text);
        EXPECT_EQ(CollectionFile::LeadingNumberValue(t), value) << text;
        EXPECT_EQ(CollectionFile::LeadingNumber(t).toLongLong(), value) << text;
    }
}

TEST(TransferLine, BuildsAndReadsTheGoldenLines)
{
    const QStringList lines = goldenLines();
    const QList<QStringList> records = goldenRecords();
    ASSERT_EQ(lines.size(), 3);
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(TransferLine(records[i], U("1151231"), U("1160105")), lines[i]);
        EXPECT_EQ(lines[i].size(), 120);
    }
    // The same date with a two-digit or a zero-led three-digit year.
    QStringList old = records[0];
    EXPECT_EQ(TransferLine(old, U("991231"), U("1160105")).left(8), U("20101231"));
    EXPECT_EQ(TransferLine(old, U("0991231"), U("1160105")).left(8), U("20101231"));
    // Thirty Chinese characters: 120 positions, 150 bytes.
    EXPECT_EQ(Big5::byteLength(lines[1]), 150);

    // Read back: an own-bank to-account as its twelve digits, another bank's
    // with its zeros; the amount from cents to dollars; the remark without
    // its blanks.
    EXPECT_EQ(ReadLine(lines[0]), records[0]);
    QStringList second = records[1];
    second[ToAccount] = U("0000000000012345");
    EXPECT_EQ(ReadLine(lines[1]), second);
    EXPECT_EQ(ReadLine(lines[2])[Remark], U("rent 房租"));
    EXPECT_EQ(ReadLine(lines[2] + U("beyond"))[Remark], U("rent 房租"));
    EXPECT_TRUE(ReadLine(lines[2].left(119)).isEmpty());
    EXPECT_EQ(ReadLine(lines[0].left(52) + U("000000000000150") + lines[0].mid(67))[Amount], U("2"));
}

TEST(TransferLine, ZeroLedNumbersAreWrittenAsTheirValue)
{
    // A number's leading zeros are the field's own fill: with or without
    // them, and longer than the field with them, the same line.
    struct Case { int column; const char* withZeros; const char* value; };
    const Case cases[] = {
        {Serial, "0000001", "1"},
        {Serial, "00000000000000000001", "1"},
        {Serial, "0", "0"},
        {FromAccount, "0990000123455", "990000123455"},
        {FromAccount, "0000000990000123455", "990000123455"},
        {ToAccount, "00000000000000000012345", "12345"},
        {ToAccount, "0000000000000000", "0"},
        {Amount, "000000000000000000001500", "1500"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.withZeros);
        QStringList zeros = goldenRecords()[0], plain = zeros;
        zeros[c.column] = U(c.withZeros);
        plain[c.column] = U(c.value);
        const QString line = TransferLine(plain, U("1151231"), U("1160105"));
        ASSERT_EQ(line.size(), 120);
        EXPECT_EQ(TransferLine(zeros, U("1151231"), U("1160105")), line);
        QByteArray bytes;
        FixedWidth::ByteLine b(bytes);
        b.begin();
        ASSERT_TRUE(AppendLineAd(b, zeros.constData(), zeros.size(), U("20261231"), U("20270105"), nullptr));
        b.end();
        EXPECT_EQ(bytes, Big5::encode(line));
    }
}

TEST(TransferLine, RefusesWhatDoesNotFit)
{
    struct Case { int column; const char* value; const char* field; };
    const Case cases[] = {
        {Amount, "10000000000000", "轉出金額"},     // 14 digits of dollars
        {Amount, "1234567890123456789012345678901234567890", "轉出金額"},
        {ToAccount, "12345678901234567", "轉入帳號"},
        {FromBank, "990001", "轉出銀行"},
        {Remark, "三十一個中文字三十一個中文字三十一個中文字三十一個中文字三十一", "備註"},
        {TxType, "TR中", "類別"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        QStringList rec = goldenRecords()[0];
        rec[c.column] = U(c.value);
        QString bad;
        EXPECT_TRUE(TransferLine(rec, U("1151231"), U("1160105"), &bad).isEmpty());
        EXPECT_EQ(bad, U(c.field));
    }
}

using TransferFileTest = EditorFixture;

TEST_F(TransferFileTest, SaveRefreshesFirstAndWritesEveryRecordSilently)
{
    QList<QStringList> recs = goldenRecords();
    recs.insert(0, record(U("SPU"), 9, U("5"), OtherBank, U("1"), U("gone")));
    recs[0][DeleteMark] = U("*");
    setRecords(recs);
    ed.lblTable_Click(1);   // shows record 2, so its dates are the boxes'
    const QString p = path("a.TRS");
    dialogs.answerSave(p).answer(MsgResult::Yes);
    ASSERT_TRUE(ed.SaveMediaFile());
    EXPECT_EQ(readFileBytes(p), golden());
    EXPECT_EQ(column(Serial), (QStringList{"1", "2", "3"}));
    ASSERT_EQ(dialogs.shown.size(), 2);
    EXPECT_EQ(dialogs.shown[0].file.filter, U("整批轉帳資料(*.TRS)|*.TRS|所有檔案|*.*"));
    EXPECT_EQ(ed.caption(), U("整批轉帳資料 - ") + p);
}

TEST_F(TransferFileTest, SaveChecksTheDatesAndCodesAgain)
{
    struct Case { std::function<void()> change; const char* message; };
    const Case cases[] = {
        {[&] { ed.setFieldText(TransferEditor::txtDate, U("11601")); },
         "交易日期「11601」不是正確的日期(YYYMMDD)，檔案未儲存！"},
        {[&] { ed.setFieldText(TransferEditor::txtUploadDate, U("1151232")); },
         "檔案日期「1151232」不是正確的日期(YYYMMDD)，檔案未儲存！"},
        {[&] { ed.m_RecData.setCell(2, Currency, U("NT")); },
         "第2筆資料的幣別「NT」不是三個字，檔案未儲存！"},
        {[&] { ed.m_RecData.setCell(2, TxType, U("1234")); },
         "第2筆資料的類別「1234」不是三個字，檔案未儲存！"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        setRecords(goldenRecords());
        ed.lblTable_Click(0);
        c.change();
        dialogs.clearShown();
        EXPECT_FALSE(ed.SaveMediaFile());
        EXPECT_EQ(dialogs.messages(), QStringList{U(c.message)});
    }
}

TEST_F(TransferFileTest, OpenTakesTheFileValuesFromTheFirstAcceptedLineAndSkipsShortOnes)
{
    const QStringList g = goldenLines();
    QString other = g[2];
    other.replace(0, 19, U("2027010120270202SPU"));   // other dates and type
    const QString in = path("in.TRS");
    writeFileBytes(in, big5Lines({g[0].left(119), g[0], U(""), other}));
    ed.m_IsDirty = true;
    dialogs.answer(MsgResult::No).answerOpen(in);   // the unsaved changes are dropped
    ASSERT_TRUE(ed.OpenMediaFile());
    EXPECT_EQ(dialogs.messages(),
              (QStringList{U("您的資料已經變更，是否要存檔？"), U("第 1 筆資料長度不符！\r此紀錄將被略過。"),
                           U("第 3 筆資料長度不符！\r此紀錄將被略過。")}));
    EXPECT_EQ(dialogs.shown[2].title, U("注意！"));
    EXPECT_EQ(column(UploadDate), (QStringList{"1151231", "1151231"}));
    EXPECT_EQ(column(TxDate), (QStringList{"1160105", "1160105"}));
    EXPECT_EQ(column(TxType), (QStringList{"TRN", "TRN"}));
    EXPECT_EQ(column(Serial), (QStringList{"1", "3"}));   // as the file numbers them
    EXPECT_EQ(ed.m_UploadDate(), U("1151231"));
    EXPECT_EQ(ed.fieldText(TransferEditor::cboBank), U("9900011Korvane營業部"));
    EXPECT_EQ(ed.caption(), U("整批轉帳資料 - ") + in);
    EXPECT_TRUE(ed.m_IsDirty);
}

// The table keeps whole dollars and 12 account digits: a line holding more
// stops the open (nothing of it is taken), numbered as the length note
// numbers lines; what is only zeros or blanks there opens.
TEST_F(TransferFileTest, OpenStopsAtALineWhoseMoneyOrAccountTheTableWouldChange)
{
    const QStringList g = goldenLines();   // g[0] to the own bank, g[1] to another
    struct Case {
        int line;            // of g
        int at;              // 0-based position of the change
        const char* text;
        const char* refusal; // nullptr: the file opens
    };
    const Case cases[] = {
        {0, 52, "000000000150050", "金額含有角分"},
        {0, 52, "000000000000050", "金額含有角分"},
        {0, 52, "000000000000001", "金額含有角分"},
        {0, 33, "1234990000123455", "轉出帳號超過12位"},
        {0, 33, "0001990000123455", "轉出帳號超過12位"},
        {0, 74, "1000990000123463", "轉入帳號超過12位"},
        {0, 52, "000000000150000", nullptr},
        {0, 33, "  00990000123455", nullptr},
        {0, 74, "0 0 990000123463", nullptr},
        {1, 74, "1234000000012345", nullptr},   // another bank's account is kept whole
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        QString changed = g[c.line];
        changed.replace(c.at, int(strlen(c.text)), U(c.text));
        const QString in = path("in.TRS");
        // a short line first: the changed line is the 3rd, as its note would say
        writeFileBytes(in, big5Lines({g[0].left(119), g[2], changed}));
        ed.FormOpen();
        dialogs.clearShown();
        dialogs.answerOpen(in);
        const QString skipped = U("第 1 筆資料長度不符！\r此紀錄將被略過。");
        if (c.refusal) {
            EXPECT_FALSE(ed.OpenMediaFile());
            EXPECT_EQ(dialogs.messages(),
                      (QStringList{skipped, U("Error # 321 was generated by MediaTool\r來源檔案，第3筆的%1，無法開啟")
                                                .arg(U(c.refusal))}));
            EXPECT_EQ(ed.m_NextSerial, 1);
        } else {
            EXPECT_TRUE(ed.OpenMediaFile());
            EXPECT_EQ(dialogs.messages(), QStringList{skipped});
            EXPECT_EQ(ed.m_NextSerial, 3);
        }
    }
}

TEST_F(TransferFileTest, OpenStopsAtTheRecordLimit)
{
    ed.setSettings(2, QStringLiteral("20261217"));
    ed.FormOpen();
    const QString in = path("in.TRS");
    writeFileBytes(in, golden());
    dialogs.answerOpen(in);
    EXPECT_TRUE(ed.OpenMediaFile());
    EXPECT_EQ(dialogs.messages(), QStringList{U("已超過筆數限制！")});
    EXPECT_EQ(ed.m_NextSerial, 3);
}

TEST_F(TransferFileTest, WhatIsOpenedSavesBackToTheSameBytes)
{
    const QString in = path("in.TRS");
    writeFileBytes(in, golden());
    dialogs.answerOpen(in);
    ASSERT_TRUE(ed.OpenMediaFile());
    EXPECT_EQ(column(ToAccount), (QStringList{OwnTo, "0000000000012345", "0000000000000007"}));
    EXPECT_EQ(column(Amount), (QStringList{"1500", "9999999999999", "1"}));
    const QString out = path("out.TRS");
    dialogs.answerSave(out).answer(MsgResult::Yes);
    ASSERT_TRUE(ed.SaveMediaFile());
    EXPECT_EQ(readFileBytes(out), golden());
    EXPECT_EQ(dialogs.messages().size(), 1);   // the create question; nothing after the open or save
}
