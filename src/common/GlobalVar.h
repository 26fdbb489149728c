#pragma once
// Global state of the shared module, set at start-up and by the windows
// named beside each value.

#include "common/RecordCollection.h"

#include <QString>

// The most records a media editor's table holds and its file reader takes.
// Set at start-up (10000); wide enough that counts never overflow.
extern int g_intRecLimit;
// Today's date at start-up: yyyymmdd and the seven-digit ROC form yyyMMdd.
extern QString g_strToday;
extern QString g_strTodayRoc;
// The four defaults of DefaultSet.dat.
extern QString g_strDepositAcct;   // 原存行帳號
extern QString g_strRemitBank;     // 匯款銀行
extern QString g_strRemitter;      // 匯款人
extern QString g_strTransferBank;  // 轉出銀行
// "In" (內扣) or "Out" (外加): the fee type last chosen in the menu.
extern QString g_strFeeType;
// Bank-code download state: "N" running, "Y" done, "G" failed.
extern QString g_strDownloadState;
// The payment-detail records of the NTD smart remittance file being edited.
extern RecordCollection g_dicSRMDetail;
