// What the converter writes opens in the editor of its layout, every record
// read.

#include "media/debitcredit/BatchDcEditor.h"
#include "media/remittance/RemitEditor.h"
#include "platform/Big5Text.h"
#include "support/ScriptedDialogs.h"
#include "support/TestEnv.h"

#include <gtest/gtest.h>

namespace {
QString U(const char* utf8) { return QString::fromUtf8(utf8); }
}

TEST(SrmConvertOutputs, TheBatchDebitCreditFileOpensInItsEditor)
{
    TempProgramFolder folder;
    // The type list is put in the program folder before the form opens.
    writeFileBytes(folder.file(U("DataType.txt")), Big5::encode(U("201 整批借貸;900 薪資轉帳")));
    BatchDcEditor ed;
    ed.setSettings(10000, U("20261218"));
    {
        // Dialogs from the form's own opening are caught by a separate object in its own scope, so
        // the message list compared below holds only what opening the file says.
        ScriptedDialogs quiet;
        ed.FormOpen();
    }
    ScriptedDialogs d;
    d.answerOpen(fixturePath(U("srmconvert/own-bank-201.TXT")));
    EXPECT_TRUE(ed.OpenMediaFile());
    EXPECT_EQ(d.messages(), QStringList{U("共3筆，檔案開啟成功!")});
    // Three records read leave 4 as the next serial.
    EXPECT_EQ(ed.m_NextSerial, 4);
    EXPECT_EQ(ed.fieldText(BatchDcEditor::txtCustID), U("00012"));
}

TEST(SrmConvertOutputs, TheDomesticRemittanceFilesOpenInTheirEditor)
{
    TempProgramFolder folder;
    writeFileBytes(folder.file(U("RemitType.txt")), Big5::encode(U("1111-跨行匯款;100A-自行匯款;100B-關稅匯款")));
    RemitEditor ed;
    ed.setSettings(10000, U("20261218"));
    {
        ScriptedDialogs quiet;
        ed.FormOpen();
    }
    // Both files go through the same editor, one after the other. The next serial is 4 after the
    // first and 3 after the second, so opening a file replaces the records of the one before.
    for (const auto& [file, records] : {std::pair{"srmconvert/own-bank-rm.QNT", 3},
                                        std::pair{"srmconvert/cross-bank-rm.QNT", 2}}) {
        ScriptedDialogs d;
        d.answerOpen(fixturePath(U(file)));
        EXPECT_TRUE(ed.OpenMediaFile()) << file;
        EXPECT_EQ(d.messages().last(), U("共%1筆，檔案開啟成功!").arg(records)) << file;
        EXPECT_EQ(ed.m_NextSerial, records + 1) << file;
    }
}
