#include "common/ItemList.h"
#include "platform/Big5Text.h"
#include "support/ScriptedDialogs.h"
#include "support/TestEnv.h"

#include <gtest/gtest.h>

namespace {
QString U(const char* utf8) { return QString::fromUtf8(utf8); }
}

TEST(ItemList, SplitsTheWholeTextAtEverySemicolon)
{
    struct Case {
        QByteArray bytes;
        QStringList items;
    };
    const Case cases[] = {
        {Big5::encode(U("201-整批借貸;900-薪資轉帳")), {U("201-整批借貸"), U("900-薪資轉帳")}},
        // a final ";" gives a last, empty item
        {Big5::encode(U("201-整批借貸;")), {U("201-整批借貸"), QString()}},
        // a final CR LF stays in the last item; nothing is trimmed
        {Big5::encode(U(" 201-整批借貸 ;900-薪資轉帳\r\n")), {U(" 201-整批借貸 "), U("900-薪資轉帳\r\n")}},
        // a line break after ";" begins the next item
        {Big5::encode(U("201-整批借貸;\r\n900-薪資轉帳")), {U("201-整批借貸"), U("\r\n900-薪資轉帳")}},
        {Big5::encode(U(";;")), {QString(), QString(), QString()}},
        {Big5::encode(U("1111-跨行匯款")), {U("1111-跨行匯款")}},
        {QByteArray(), {}},   // an empty file: no item, no warning
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bytes.toHex().toStdString());
        TempProgramFolder folder;
        writeFileBytes(folder.file("DataType.txt"), c.bytes);
        ScriptedDialogs dialogs;
        EXPECT_EQ(LoadItemList(U("DataType.txt")), c.items);
        EXPECT_TRUE(dialogs.shown.isEmpty());
    }
}

TEST(ItemList, MissingFileWarnsAndGivesNoItems)
{
    TempProgramFolder folder;
    for (const char* name : {"DataType.txt", "RemitType.txt", "FIS4TxItem.txt"}) {
        ScriptedDialogs dialogs;
        EXPECT_TRUE(LoadItemList(QString::fromLatin1(name)).isEmpty());
        ASSERT_EQ(dialogs.shown.size(), 1);
        const ScriptedDialogs::Shown& box = dialogs.shown.front();
        EXPECT_EQ(box.text, QString::fromLatin1(name) + U("檔案不存在，請洽資訊處人員!"));
        EXPECT_EQ(box.title, U("警告..."));
        EXPECT_EQ(box.icon, MsgIcon::Warning);
        EXPECT_EQ(box.buttons, MsgButtons::OK);
    }
}

// The shipped lists hold the codes the editors write: one line, no empty item,
// each item its code, "-" and a description.
TEST(ItemList, ShippedListsHoldTheCodesTheEditorsUse)
{
    struct File {
        const char* name;
        int codeLength;
        QStringList codes;
    };
    const File files[] = {
        {"DataType.txt", 3, {U("201"), U("900")}},
        {"RemitType.txt", 4, {U("1111"), U("100A"), U("100B")}},
        {"FIS4TxItem.txt", 3, {}},
    };
    for (const File& f : files) {
        SCOPED_TRACE(f.name);
        TempProgramFolder folder;
        folder.copyShipped(QString::fromLatin1(f.name));
        const QByteArray bytes = readFileBytes(folder.file(QString::fromLatin1(f.name)));
        EXPECT_FALSE(bytes.contains('\r'));
        EXPECT_FALSE(bytes.contains('\n'));
        bool ok = false;
        EXPECT_EQ(Big5::encode(Big5::decode(bytes, &ok)), bytes);
        EXPECT_TRUE(ok);
        const QStringList items = LoadItemList(QString::fromLatin1(f.name));
        ASSERT_FALSE(items.isEmpty());
        QStringList codes;
        for (const QString& item : items) {
            EXPECT_EQ(item.mid(f.codeLength, 1), U("-")) << item.toStdString();
            EXPECT_GT(item.size(), f.codeLength + 1) << item.toStdString();
            codes.append(item.left(f.codeLength));
        }
        for (const QString& code : f.codes) EXPECT_TRUE(codes.contains(code)) << code.toStdString();
        EXPECT_EQ(codes.removeDuplicates(), 0);
    }
}
