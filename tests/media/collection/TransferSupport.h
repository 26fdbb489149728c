/*
 * Runs a TransferEditor without a window, so tests can work on its fields, buttons and table
 * directly. The fixture writes the bank list and hands over settings, transfer bank and observer
 * before it calls FormOpen. From there a test goes in by type() and add(), which take the path of
 * a keyed record, or by setRecords(), which puts whole rows in the table. column() reads the
 * stored cells back, and log and dialogs hold what the editor asked for on the way.
 */
#pragma once
// What the batch transfer tests share: an editor on a temporary program
// folder with a small bank list, today 2026-12-17 (ROC 1151217), and the
// records of the golden file.

#include "media/collection/TransferEditor.h"
#include "support/ScriptedDialogs.h"
#include "support/TestEnv.h"

#include <QDir>
#include <gtest/gtest.h>

namespace TransferTest {

inline QString U(const char* utf8) { return QString::fromUtf8(utf8); }

// The accounts and banks of tests/fixtures/transfer/make_golden.py.
inline const QString Acc = QStringLiteral("990000123455");
inline const QString OwnTo = QStringLiteral("990000123463");
inline const QString OwnBank = QStringLiteral("9900011");
inline const QString OtherBank = QStringLiteral("0040015");

// The order here is the column order of the table: column 0 is left empty, the serial is column 4,
// the amount column 8 and the remark column 11. column(8) therefore lists the amounts.
inline QStringList record(const QString& type, int serial, const QString& amount,
                          const QString& toBank, const QString& toAccount, const QString& remark,
                          const QString& upload = QStringLiteral("1151231"),
                          const QString& tx = QStringLiteral("1160105"))
{
    return {QString(), upload, tx, type, QString::number(serial), OwnBank, Acc, QStringLiteral("NTD"),
            amount, toBank, toAccount, remark};
}

// The three records of three-records.TRS.
inline QList<QStringList> goldenRecords()
{
    // Record 2 carries a 13-digit amount and a remark of 30 double-byte characters, 60 bytes in
    // Big5.
    return {
        record(U("TRN"), 1, U("1500"), OwnBank, OwnTo, U("")),
        record(U("TRN"), 2, U("9999999999999"), OtherBank, U("12345"),
               U("三十個中文字三十個中文字三十個中文字三十個中文字三十個中文字")),
        record(U("TRN"), 3, U("1"), OtherBank, U("7"), U("rent 房租")),
    };
}

struct FocusLog : MediaEditorObserver {
    QList<int> focus;
    // Keeps every request in order, so a test can compare the whole sequence and not just the last
    // field.
    void focusField(int field) override { focus << field; }
};

struct EditorFixture : ::testing::Test {
    TempProgramFolder folder;
    ScriptedDialogs dialogs;
    // Declared before ed and so destroyed after it, because ed is given its address.
    FocusLog log;
    TransferEditor ed;

    EditorFixture()
    {
        writeFileBytes(folder.file(QStringLiteral("BankCode.dat")),
                       big5Lines({U("0040015臺灣銀行營業部"), U("9900011Korvane營業部"),
                                  U("9900029Korvane城東分行")}));
        ed.setSettings(10000, QStringLiteral("20261217"));
        ed.setTransferBank(OwnBank);
        ed.setObserver(&log);
        ed.FormOpen();
    }
    QString path(const char* name) const { return QDir(folder.path()).filePath(U(name)); }

    // Fills the edit fields with a record that passes every check.
    void type(const QString& amount = U("100"))
    {
        ed.setFieldText(TransferEditor::txtUploadDate, U("1151231"));
        ed.setFieldText(TransferEditor::txtDate, U("1160105"));
        ed.setFieldText(TransferEditor::txtBank, OwnBank);
        ed.setFieldText(TransferEditor::txtType, U("TRN"));
        ed.setFieldText(TransferEditor::txtAcno, Acc);
        ed.setFieldText(TransferEditor::txtCur, U("NTD"));
        ed.setFieldText(TransferEditor::txtAmount, amount);
        ed.setFieldText(TransferEditor::txtTransferBank, OtherBank);
        ed.setFieldText(TransferEditor::txtTransferAcNo, U("12345"));
        ed.setFieldText(TransferEditor::txtRemark, U("備註"));
    }
    // Checks nothing itself: the caller looks at dialogs or the table to learn whether the record
    // was taken.
    void add(const QString& amount = U("100"))
    {
        type(amount);
        ed.cmdAdd_Click();
    }
    // Replaces the table as an open would, the file-level boxes from record 1.
    void setRecords(const QList<QStringList>& records)
    {
        std::vector<QStringList> rows(records.begin(), records.end());
        ed.replaceRecords(rows);
        ed.ShowPage(true);
    }
    QStringList column(int c) const
    {
        QStringList out;
        // Rows start at 1 and m_NextSerial is one past the last, so an empty table gives an empty
        // list.
        for (int r = 1; r < ed.m_NextSerial; ++r) out << ed.m_RecData.cell(r, c);
        return out;
    }
};

} // namespace TransferTest
