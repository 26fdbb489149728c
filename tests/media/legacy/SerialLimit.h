#pragma once
// The old files number their records with four digits: with a valid record
// in the edit fields, 新增 refuses record 10,000 although the table has
// room, rather than leave a file the save refuses.

#include "media/common/MediaRecordEditor.h"
#include "support/ScriptedDialogs.h"

#include <gtest/gtest.h>
#include <vector>

inline void ExpectAddRefusedPastFourDigitSerial(MediaRecordEditor& e, ScriptedDialogs& dialogs)
{
    e.cmdAdd_Click();
    ASSERT_EQ(e.m_NextSerial, 2);
    e.replaceRecords(std::vector<QStringList>(9999, e.m_RecData.row(1)));
    ASSERT_EQ(e.m_NextSerial, 10000);
    dialogs.clearShown();
    e.cmdAdd_Click();
    EXPECT_EQ(dialogs.messages(), QStringList{QStringLiteral("此檔案格式的序號只有 4 位，最多 9999 筆！")});
    EXPECT_EQ(e.m_NextSerial, 10000);
}
