/*
 * Builds check records as rows of text and puts a live editor over them for tests to drive. Rows
 * reach the editor's table by two routes: type() fills the edit fields and add() then clicks the
 * add button, while setRecords() hands over finished rows without touching the fields. column()
 * reads the table back for comparison. Dialogs are scripted and focus moves are logged, so a test
 * can also check what the user would have been told and where the cursor went.
 */
#pragma once
// What the check-collection tests share: an editor on a temporary program
// folder with a small bank list, and the records of the golden files.

#include "media/collection/BcidtaEditor.h"
#include "support/ScriptedDialogs.h"
#include "support/TestEnv.h"

#include <QDir>
#include <gtest/gtest.h>

namespace BcidtaTest {

inline QString U(const char* utf8) { return QString::fromUtf8(utf8); }

// The accounts and banks of tests/fixtures/bcidta/make_golden.py.
inline const QString A1 = QStringLiteral("990000123455");
inline const QString A2 = QStringLiteral("990000123463");
inline const QString B1 = QStringLiteral("0040015");
inline const QString B2 = QStringLiteral("0120016");

// A record as the editor stores it (columns of BcidtaRecord).
inline QStringList record(const QString& account, const QString& date, const QString& bank,
                          const QString& drawer, const QString& check, const QString& amount,
                          const QString& dept, const QString& remark, int serial)
{
    // The order must stay that of the table's columns, because cells are read back by column
    // number. The first cell starts empty and the fourth holds two blanks.
    return {QString(), account, date, QStringLiteral("  "), bank, drawer, check, amount, dept,
            remark, QString::number(serial)};
}

// The three records of three-records.txt.
inline QList<QStringList> goldenRecords()
{
    // Serials run 1 to 3 in row order. The third remark is twenty Chinese characters, which is 40
    // bytes in Big5.
    return {
        record(A1, U("1151231"), B1, U("123"), U("1234567"), U("12345"), U("1"), U(""), 1),
        record(A2, U("1160105"), B2, U("7654321"), U("87654321"), U("9999999999"), U("2"),
               U("貨款支票"), 2),
        record(A1, U("1160228"), B1, U("1"), U("8"), U("1"), U("3"),
               U("二十個中文字二十個中文字二十個中文字二十"), 3),
    };
}

struct FocusLog : MediaEditorObserver {
    QList<int> focus;
    void focusField(int field) override { focus << field; }
};

struct EditorFixture : ::testing::Test {
    // Member order matters: the editor is declared last, so it is destroyed first and the observer
    // it points to outlives it.
    TempProgramFolder folder;
    ScriptedDialogs dialogs;
    FocusLog log;
    BcidtaEditor ed;

    EditorFixture()
    {
        // The bank list, the limit of 10000 records, today's date and the account are all in place
        // before FormOpen.
        writeFileBytes(folder.file(QStringLiteral("BankCode.dat")),
                       big5Lines({U("0040015臺灣銀行營業部"), U("0040023臺灣銀行館前"),
                                  U("0120016台北富邦銀行")}));
        ed.setSettings(10000, QStringLiteral("20261217"));
        ed.setDepositAccount(A1);
        ed.setObserver(&log);
        ed.FormOpen();
    }
    QString path(const char* name) const { return QDir(folder.path()).filePath(U(name)); }

    // Fills the edit fields with a record that passes every check.
    void type(const QString& date = U("1151231"), const QString& amount = U("100"))
    {
        ed.setFieldText(BcidtaEditor::txtDate, date);
        ed.setFieldText(BcidtaEditor::txtAcno, A1);
        ed.setFieldText(BcidtaEditor::txtPayBank, B1);
        ed.setFieldText(BcidtaEditor::txtChkNo, U("1234567"));
        ed.setFieldText(BcidtaEditor::txtAmount, amount);
        ed.setFieldText(BcidtaEditor::txtDrawAcno, U("123"));
        ed.setFieldText(BcidtaEditor::txtDept, U("1"));
        ed.setFieldText(BcidtaEditor::txtRemark, U("備註"));
    }
    void add(const QString& amount = U("100"))
    {
        type(U("1151231"), amount);
        ed.cmdAdd_Click();
    }
    void setRecords(const QList<QStringList>& records)
    {
        // replaceRecords takes a std::vector, hence the copy.
        std::vector<QStringList> rows(records.begin(), records.end());
        ed.replaceRecords(rows);
        ed.ShowPage(true);
    }
    QStringList column(int c) const
    {
        QStringList out;
        // Rows count from 1 and m_NextSerial is one past the last, so three records give rows 1 to
        // 3 and an empty table gives an empty list.
        for (int r = 1; r < ed.m_NextSerial; ++r) out << ed.m_RecData.cell(r, c);
        return out;
    }
};

} // namespace BcidtaTest
