/*
 * Checks writing remittances with their payment details to a Big5 file of fixed fields and reading
 * them back. Writing takes two flat collections and ties a detail to its remittance by MasterSeq;
 * in the file the tie is position alone, a detail belonging to the remittance line before it, so
 * the reader works out the owner from line order. Both directions report through a message string,
 * empty on success. The refusal tests also check what is left behind: the old file after a failed
 * write, untouched collections after a failed read.
 */
#include "smartremit/SRMMediaFile.h"

#include "support/TestEnv.h"
#include "platform/Big5Text.h"

#include <QDir>
#include <gtest/gtest.h>

#include <vector>

using namespace Qt::StringLiterals;

namespace {
std::string S(const QString& s) { return s.toStdString(); }

// Holds values that the writer has to change: a short number and amount, a lower-case letter in
// the ID, half-width letters in the name and a wrong DetailCnt of 7. MasterSeq, EorC and RecNo are
// the three of these 24 keys that do not come back from the file.
Record masterRecord(const QString& seq)
{
    return {
        {u"PayType"_s, u"0"_s}, {u"UploadDate"_s, u"20261217"_s}, {u"TxDate"_s, u"20261220"_s},
        {u"TxType"_s, u"SPU"_s}, {u"TxSeq"_s, u"1"_s}, {u"PayBankNo"_s, u"9900011"_s},
        {u"PayAccount"_s, u"990000000011"_s}, {u"PayBusinessNo"_s, u"04595252"_s},
        {u"PayName"_s, u"寶島商行"_s}, {u"Currency"_s, u"TWD"_s}, {u"Sign"_s, u"+"_s},
        {u"Amount"_s, u"12345"_s}, {u"RecBankNo"_s, u"0040018"_s},
        {u"RecAccount"_s, u"12345678901234"_s}, {u"RecBusinessNo"_s, u"a123456789"_s},
        {u"RecName"_s, u"Ab王小明"_s}, {u"Notify"_s, u"1"_s},
        {u"NotifyData"_s, u"pay@example.com"_s}, {u"FeeType"_s, u"15"_s},
        {u"DetailCnt"_s, u"7"_s}, {u"Memo"_s, u"貨款"_s}, {u"MasterSeq"_s, seq},
        {u"EorC"_s, u"客戶"_s}, {u"RecNo"_s, u"C001"_s},
    };
}

// PayBusinessNo is empty here, yet details read back carry the remittance's 04595252, so a test
// can tell that the value did not come from the detail.
Record detailRecord(const QString& seq, const QString& sale, const QString& invoice,
                    const QString& amount, const QString& bill, const QString& due,
                    const QString& memo)
{
    return {{u"PayType"_s, u"1"_s}, {u"PayBusinessNo"_s, QString()}, {u"SaleBusinessNo"_s, sale},
            {u"TxSeq"_s, invoice}, {u"Currency"_s, u"TWD"_s}, {u"Sign"_s, u"+"_s},
            {u"TxAmt"_s, amount}, {u"BillDate"_s, bill}, {u"DueDate"_s, due},
            {u"Memo"_s, memo}, {u"MasterSeq"_s, seq}};
}

// The records behind tests/fixtures/srm/two-remittances.AP: remittances
// 00001 and 00003 (00002 was deleted), details of 00001, one of the deleted
// 00002 and an untagged one, which are not written.
void goldenRecords(RecordCollection& masters, RecordCollection& details)
{
    masters.add(masterRecord(u"00001"_s));
    Record m2 = masterRecord(u"00003"_s);
    // insert replaces the value of a key that is present, so the second remittance keeps whatever
    // is not listed here. Its blank NotifyData and empty ID, DetailCnt and Memo exercise fields
    // without text.
    for (auto [k, v] : {std::pair{"TxDate", "20261221"}, std::pair{"TxType", "TRN"},
                        std::pair{"TxSeq", "2"}, std::pair{"Amount", "0"},
                        std::pair{"RecBankNo", "9900011"}, std::pair{"RecAccount", "990000000029"},
                        std::pair{"RecBusinessNo", ""}, std::pair{"RecName", "林大同"},
                        std::pair{"Notify", "0"}, std::pair{"NotifyData", " "},
                        std::pair{"FeeType", "13"}, std::pair{"DetailCnt", ""},
                        std::pair{"Memo", ""}})
        m2.insert(QString::fromLatin1(k), QString::fromUtf8(v));
    masters.add(m2);
    details.add(detailRecord(u"00002"_s, u"1"_s, u"X1"_s, u"5"_s, u"20261201"_s, {}, {}));
    details.add(detailRecord(u"00001"_s, u"10458570"_s, u"AB12345678"_s, u"10000"_s,
                             u"20261201"_s, u"20261231"_s, u"一月"_s));
    details.add(detailRecord(QString(), u"1"_s, u"X2"_s, u"5"_s, u"20261201"_s, {}, {}));
    details.add(detailRecord(u"00001"_s, u"  "_s, u"CD00000001"_s, u"2345"_s, u"20261202"_s,
                             {}, {}));
}
} // namespace

TEST(SRMMediaFile, WritesTheGoldenFileAndReadsItBackTied)
{
    TempProgramFolder folder;
    RecordCollection masters, details;
    goldenRecords(masters, details);
    const QString path = folder.file(u"out.AP"_s);
    ASSERT_EQ(S(WriteSRMFile(masters, path, details)), "");
    EXPECT_EQ(readFileBytes(path), readFileBytes(fixturePath(u"srm/two-remittances.AP"_s)));

    RecordCollection m, d;
    // One record is already there, so the count of 3 shows that reading appends, and the
    // remittances read start at index 1.
    m.add({{u"PayType"_s, u"kept"_s}});
    ASSERT_EQ(S(ReadSRMFile(m, path, d)), "");
    ASSERT_EQ(m.count(), 3);
    ASSERT_EQ(d.count(), 2);
    const Record first = m[1];
    EXPECT_EQ(first.size(), 21);   // the table's keys, nothing else
    EXPECT_EQ(S(first.value(u"Amount"_s)), "000000012345");
    EXPECT_EQ(S(first.value(u"RecName"_s)), "Ａｂ王小明");
    EXPECT_EQ(S(first.value(u"RecBusinessNo"_s)), "A123456789");
    // The count is taken from the two details tied to 00001, not from the 7 in the record.
    EXPECT_EQ(S(first.value(u"DetailCnt"_s)), "0002");
    EXPECT_EQ(S(m[2].value(u"NotifyData"_s)), "");
    EXPECT_EQ(S(m[2].value(u"TxSeq"_s)), "0000000002");
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(d[i].size(), 11);
        EXPECT_EQ(S(d[i].value(u"MasterSeq"_s)), "00001");
        EXPECT_EQ(S(d[i].value(u"PayBusinessNo"_s)), "04595252");
    }
    EXPECT_EQ(S(d[0].value(u"TxAmt"_s)), "000000010000");
    EXPECT_EQ(S(d[1].value(u"DueDate"_s)), "");

    // Read records tied by MasterSeq write the same bytes again.
    RecordCollection m2;
    for (int i = 1; i < m.count(); ++i) {
        Record r = m[i];
        // Read remittances carry no MasterSeq, so the tie is rebuilt from TxSeq: 0000000001
        // becomes 00001, which is what the reader put in the details. The second remittance now
        // gets 00002 instead of 00003, and the bytes still match because MasterSeq itself is not
        // written.
        r.insert(u"MasterSeq"_s, SRM::FormatMasterSeq(r.value(u"TxSeq"_s)));
        m2.add(r);
    }
    const QString again = folder.file(u"again.AP"_s);
    ASSERT_EQ(S(WriteSRMFile(m2, again, d)), "");
    EXPECT_EQ(readFileBytes(again), readFileBytes(path));
}

// Each remittance takes exactly its own details, in key order, wherever
// they lie: remittances out of their MasterSeq order, one without details
// and a detail without a remittance included.
TEST(SRMMediaFile, DetailsFollowTheirRemittanceInKeyOrderWhereverTheyLie)
{
    struct Case {
        const char* what;
        std::vector<const char*> masters, ties;
        QStringList order;   // "remittance:TxSeq" as read back
        int counted;         // a remittance whose DetailCnt is checked
        const char* detailCount;
    };
    // In the second case D1 is tied to 00003, the first remittance written, so it comes out first;
    // D0 and D2 follow under 00001 at index 2. 00002 in between has no details and counts 0000,
    // and D3 has no remittance and is dropped.
    const Case cases[] = {
        {"details mixed", {"00001", "00002"}, {"00002", "00001", "00002", "00001", "00001"},
         {u"0:D1"_s, u"0:D3"_s, u"0:D4"_s, u"1:D0"_s, u"1:D2"_s}, 0, "0003"},
        {"remittances out of order", {"00003", "00002", "00001"}, {"00001", "00003", "00001", "00004"},
         {u"0:D1"_s, u"2:D0"_s, u"2:D2"_s}, 1, "0000"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        TempProgramFolder folder;
        const QString path = folder.file(u"x.AP"_s);
        RecordCollection masters, details;
        for (const char* seq : k.masters)
            masters.add(masterRecord(QString::fromLatin1(seq)));
        // details.count() is taken before the add, so the names run from D0.
        for (const char* tie : k.ties)
            details.add(detailRecord(QString::fromLatin1(tie), u"1"_s,
                                     u"D%1"_s.arg(details.count()), u"5"_s, u"20261201"_s, {}, {}));
        ASSERT_EQ(S(WriteSRMFile(masters, path, details)), "");
        SRM::FileContent c;
        ASSERT_EQ(S(SRM::ReadSRMFile(path, c)), "");
        QStringList order;
        // owner runs parallel to details and holds the index of the remittance in masters.
        for (int i = 0; i < c.details.count(); ++i)
            order << QString::number(c.owner[i]) + u':' + c.details[i].value(u"TxSeq"_s);
        EXPECT_EQ(order, k.order);
        EXPECT_EQ(S(c.masters[k.counted].value(u"DetailCnt"_s)), k.detailCount);
    }
}

TEST(SRMMediaFile, EmptyCollectionsWriteAnEmptyFile)
{
    TempProgramFolder folder;
    const QString path = folder.file(u"empty.AP"_s);
    ASSERT_EQ(S(WriteSRMFile({}, path, {})), "");
    EXPECT_TRUE(QFileInfo::exists(path));
    EXPECT_TRUE(readFileBytes(path).isEmpty());
}

// Whatever would make a wrong line is refused, naming the remittance (and
// detail) and field, and the old file stays whole.
TEST(SRMMediaFile, WriterRefusesWhatDoesNotFit)
{
    TempProgramFolder folder;
    const QString path = folder.file(u"x.AP"_s);
    // Known content lets each case show that a refused write leaves an existing file as it was.
    writeFileBytes(path, "old");
    struct Case { const char* what; const char* key; QString value; bool detail; const char* names; };
    // Limits count Big5 bytes, not characters: 36 Chinese characters are 72 bytes against 70.
    // Digits have to be ASCII, so full-width ones are refused although they are numerals, and an
    // amount takes no sign or decimal point.
    const Case cases[] = {
        {"13-digit amount", "Amount", u"1234567890123"_s, false, "第1筆匯款「交易金額」欄位必須是1至12位數字"},
        {"empty amount", "Amount", QString(), false, "「交易金額」欄位必須是1至12位數字"},
        {"amount with a sign", "Amount", u"-5"_s, false, "「交易金額」欄位必須是1至12位數字"},
        {"full-width digits", "Amount", u"１２"_s, false, "「交易金額」欄位必須是1至12位數字"},
        {"name of 36 characters", "RecName", QString(36, u'王'), false, "「收款人名稱」欄位超過70位元組"},
        {"Chinese e-mail", "NotifyData", u"王@x.tw"_s, false, "「EMAIL/傳真機」欄位只能存放半形字元"},
        {"tab in the account", "RecAccount", u"12\t34"_s, false, "「收款人帳號」欄位含有定位字元"},
        {"fee code of one digit", "FeeType", u"1"_s, false, "「手續費」欄位必須是2個字元"},
        {"short date", "TxDate", u"202612"_s, false, "「預定交易日期」欄位必須是8位數字"},
        {"no Big5 form", "Memo", u"😀"_s, false, "「備註」欄位含有無法以Big5儲存的字元"},
        {"detail amount", "TxAmt", u"12.5"_s, true, "第1筆匯款的第1筆付款明細「發票金額」欄位必須是1至12位數字"},
        {"detail due date", "DueDate", u"2026"_s, true, "付款明細「單據到期日」欄位必須是空白或8位數字"},
        {"detail invoice too long", "TxSeq", QString(21, u'A'), true, "「發票號碼」欄位超過20位元組"},
    };
    for (const Case& c : cases) {
        RecordCollection masters, details;
        masters.add(masterRecord(u"00001"_s));
        details.add(detailRecord(u"00001"_s, {}, u"A1"_s, u"1"_s, u"20261201"_s, {}, {}));
        // A reference into the collection, so the insert below changes the record that is written.
        Record& r = c.detail ? details[0] : masters[0];
        r.insert(QString::fromLatin1(c.key), c.value);
        const QString message = WriteSRMFile(masters, path, details);
        EXPECT_TRUE(message.startsWith(u"檔案寫入錯誤(950-"_s)) << c.what << S(message);
        EXPECT_TRUE(message.contains(QString::fromUtf8(c.names))) << c.what << " " << S(message);
        EXPECT_EQ(readFileBytes(path), QByteArray("old")) << c.what;
    }
}

// A line with two faults names the one that comes first in the line,
// whichever check finds it.
TEST(SRMMediaFile, OfTwoFaultsInALineTheEarlierFieldIsNamed)
{
    TempProgramFolder folder;
    const QString path = folder.file(u"x.AP"_s);
    struct Case {
        const char* what;
        bool detail;
        std::pair<const char*, QString> first, second;
        const char* names;
    };
    // The earlier faults are matters of length or a tab, the later ones mostly of digits, so
    // reporting the first check to fail instead of the first field could change the message. An
    // eleven-digit TxSeq is one byte over its ten and is named before the signed amount.
    const Case cases[] = {
        {"a number too long before a wrong amount", false, {"TxSeq", u"12345678901"_s}, {"Amount", u"-5"_s},
         "第1筆匯款「序號」欄位超過10位元組"},
        {"a tab in a name before a notice code of two", false, {"PayName", u"王\t"_s}, {"Notify", u"12"_s},
         "第1筆匯款「付款人名稱」欄位含有定位字元"},
        {"a kind of two before a wrong due date", true, {"PayType", u"11"_s}, {"DueDate", u"2026"_s},
         "第1筆匯款的第1筆付款明細「資料別」欄位必須是1個字元"},
    };
    for (const Case& c : cases) {
        RecordCollection masters, details;
        masters.add(masterRecord(u"00001"_s));
        details.add(detailRecord(u"00001"_s, {}, u"A1"_s, u"1"_s, u"20261201"_s, {}, {}));
        Record& r = c.detail ? details[0] : masters[0];
        for (const auto& [key, value] : {c.first, c.second})
            r.insert(QString::fromLatin1(key), value);
        EXPECT_EQ(S(WriteSRMFile(masters, path, details)),
                  "檔案寫入錯誤(950-" + std::string(c.names) + ")!!") << c.what;
    }
}

TEST(SRMMediaFile, ReaderSkipsOtherLinesAndToleratesShortOnes)
{
    TempProgramFolder folder;
    const QByteArray golden = readFileBytes(fixturePath(u"srm/two-remittances.AP"_s));
    const QList<QByteArray> lines = Big5::splitLines(golden);
    // The golden file is a remittance, its two details and a second remittance; the final line end
    // gives no extra empty line.
    ASSERT_EQ(lines.size(), 4);
    QByteArray master2 = lines[3];
    // The first byte decides the kind of line. A 2 is read as a remittance just like a 0, while a
    // blank before the 0 makes the line a foreign one.
    master2[0] = '2';
    const QByteArray bytes = lines[1] + "\r\n"          // a detail before any remittance
        + "\r\n" + "     \r\n" + " 0abc\r\n" + "9xyz\r\n"  // blank and foreign lines
        + lines[0].left(300) + "\r\n"                   // a remittance cut after byte 300
        + lines[2] + "\r\n" + master2 + "\r\n";
    const QString path = folder.file(u"in.AP"_s);
    writeFileBytes(path, bytes);

    SRM::FileContent c;
    ASSERT_EQ(S(SRM::ReadSRMFile(path, c)), "");
    ASSERT_EQ(c.masters.count(), 2);
    ASSERT_EQ(c.details.count(), 2);
    EXPECT_EQ(S(c.details[0].value(u"MasterSeq"_s)), "");
    // -1 marks a detail that came before any remittance; it is kept, with an empty MasterSeq. The
    // second detail belongs to index 0, the cut remittance before it.
    EXPECT_EQ(c.owner, (QList<int>{-1, 0}));
    EXPECT_EQ(S(c.details[1].value(u"MasterSeq"_s)), "00001");
    const Record& cut = c.masters[0];
    EXPECT_EQ(S(cut.value(u"NotifyData"_s)), "pay@example.com");
    for (const char* k : {"FeeType", "DetailCnt", "Memo"})
        EXPECT_EQ(S(cut.value(QString::fromLatin1(k))), "") << k;
    EXPECT_EQ(S(c.masters[1].value(u"PayType"_s)), "2");
}

TEST(SRMMediaFile, AFailedReadAddsNothing)
{
    TempProgramFolder folder;
    RecordCollection m, d;
    EXPECT_EQ(S(ReadSRMFile(m, folder.file(u"none.AP"_s), d)), "無檔案!!");

    const QByteArray golden = readFileBytes(fixturePath(u"srm/two-remittances.AP"_s));
    const QString path = folder.file(u"bad.AP"_s);
    QByteArray notBig5 = golden;
    notBig5.append("0\xff\xff\r\n");
    writeFileBytes(path, notBig5);
    EXPECT_EQ(S(ReadSRMFile(m, path, d)), "檔案讀取錯誤(950-第5行含有不是Big5的位元組)!!");
    QByteArray control = golden;
    // Offset 200 lies in the first line. A tab is valid Big5 text, so this is a separate refusal
    // from the one above.
    control[200] = '\t';
    writeFileBytes(path, control);
    EXPECT_EQ(S(ReadSRMFile(m, path, d)), "檔案讀取錯誤(950-第1行含有控制字元)!!");
    EXPECT_EQ(m.count(), 0);
    EXPECT_EQ(d.count(), 0);
}

TEST(SRMMediaFile, MasterSeqHasAtLeastFiveDigits)
{
    // Leading zeros go first, then the number is filled to five digits: 0000000003 becomes 00003.
    // Seven digits stay whole, and text that is not a number or is empty comes back unchanged.
    EXPECT_EQ(S(SRM::FormatMasterSeq(u"0000000003"_s)), "00003");
    EXPECT_EQ(S(SRM::FormatMasterSeq(u"1234567"_s)), "1234567");
    EXPECT_EQ(S(SRM::FormatMasterSeq(u"A1"_s)), "A1");
    EXPECT_EQ(S(SRM::FormatMasterSeq(u""_s)), "");
}

// Fields are trimmed of blanks and ideographic spaces at both ends however
// long the text and its fill, and a field of blanks alone reads empty.
TEST(SRMMediaFile, ReadsFieldsOfEveryLengthTrimmed)
{
    TempProgramFolder folder;
    const QString path = folder.file(u"x.AP"_s);
    // 35 Chinese characters make a name of 70 bytes; the memo stops at 25 characters, 50 bytes.
    for (int n = 0; n <= 35; ++n) {
        RecordCollection masters, details;
        Record m = masterRecord(u"00001"_s);
        // The blank inside the suffix has to survive, since only the ends are trimmed. At n = 0
        // the value is empty, which covers the field of blanks alone.
        m.insert(u"NotifyData"_s, QString(n, u'x') + (n % 3 ? u"a b"_s : QString()));
        m.insert(u"PayName"_s, QString(n, u'王'));
        m.insert(u"Memo"_s, QString(std::min(n, 25), u'貨'));
        masters.add(m);
        ASSERT_EQ(S(WriteSRMFile(masters, path, details)), "") << n;
        // The written bytes are patched in place: both replacements below are exactly ten bytes
        // long, so the fields after them keep their positions.
        QByteArray bytes = readFileBytes(path);
        // Blanks before a field's text: 統一證號/身份證號 at byte 175.
        bytes.replace(174, 10, n % 2 ? "  A1234567" : "    A12345");
        writeFileBytes(path, bytes);
        RecordCollection read, readDetails;
        ASSERT_EQ(S(ReadSRMFile(read, path, readDetails)), "") << n;
        ASSERT_EQ(read.count(), 1);
        EXPECT_EQ(S(read[0].value(u"NotifyData"_s)), S(m.value(u"NotifyData"_s))) << n;
        EXPECT_EQ(S(read[0].value(u"PayName"_s)), S(m.value(u"PayName"_s))) << n;
        EXPECT_EQ(S(read[0].value(u"Memo"_s)), S(m.value(u"Memo"_s))) << n;
        EXPECT_EQ(S(read[0].value(u"RecBusinessNo"_s)), n % 2 ? "A1234567" : "A12345") << n;
    }
}
