#include "common/GlobalVar.h"

int g_intRecLimit = 10000;
QString g_strToday;
QString g_strTodayRoc;
QString g_strDepositAcct;
QString g_strRemitBank;
QString g_strRemitter;
QString g_strTransferBank;
QString g_strFeeType;
QString g_strDownloadState;
RecordCollection g_dicSRMDetail;
