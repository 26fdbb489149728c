// Writes the seeds of the XlsWorkbook target into the folder given on the
// command line: small workbooks made by our own writer, both as .xls files
// and as bare workbook streams (which the target wraps in a compound file
// itself), and truncated and garbled copies of them. A second folder gets
// the FCustImport seeds: foreign-currency payee sheets as the export writes
// them and as users edit them. corpus/make_seeds.py runs it.

#include "payees/FCustWorkbook.h"
#include "platform/WorkbookBiff8.h"
#include "platform/XlsWorkbook.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <cstdio>

namespace {

// The folder put writes to. main sets it to the first argument and switches it to the second just
// before fcustSeeds, so a seed for the first folder must be put before that switch.
QString folder;

// Ends the program with status 1 when the file cannot be opened or takes fewer bytes than given,
// so no run goes on past a seed it failed to write.
void put(const char* name, const QByteArray& bytes)
{
    QFile f(QDir(folder).filePath(QString::fromLatin1(name)));
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(bytes) != bytes.size()) {
        std::fprintf(stderr, "cannot write %s\n", name);
        std::exit(1);
    }
}

QByteArray stream(const Biff8::Sheet& sheet)
{
    const std::vector<std::uint8_t> s = Biff8::workbookStream(sheet);
    return QByteArray(reinterpret_cast<const char*>(s.data()), qsizetype(s.size()));
}

// Every step-th byte from `from` on replaced by its complement.
QByteArray garbled(QByteArray bytes, qsizetype from, qsizetype step)
{
    // A complement differs from its byte whatever that was, so each step does damage. From 76 in
    // steps of 97, the bytes at 76, 173, 270 and so on change; the length stays.
    for (qsizetype i = from; i < bytes.size(); i += step)
        bytes[i] = char(~bytes[i]);
    return bytes;
}

QStringList fcustRow(const QString& code, const QString& account)
{
    // The list starts as Columns empty strings and cells are set by index, so Columns must be
    // above 19, the highest index fcustSeeds writes.
    QStringList row(FCustWorkbook::Columns);
    row[0] = code;
    row[1] = QStringLiteral("JOHN SMITH");
    row[5] = account;
    row[6] = QStringLiteral("A");
    row[7] = QStringLiteral("CITIUS33");
    row[14] = QStringLiteral("4");
    row[15] = QStringLiteral("US");
    row[16] = QStringLiteral("0");
    row[17] = QStringLiteral("外加");
    return row;
}

void putSheet(const char* name, const QList<QStringList>& rows)
{
    XlsSheetToWrite sheet;
    sheet.rows = rows;
    // The text columns are the two that fcustRow fills from its arguments; accounts such as 00456
    // have leading zeros that a number would lose.
    sheet.textColumns = {0, 5};
    sheet.boldRedFirstRow = true;
    QString error;
    const QByteArray bytes = XlsWorkbook::workbookBytes(sheet, &error);
    if (bytes.isEmpty()) {
        std::fprintf(stderr, "cannot build %s: %s\n", name, qPrintable(error));
        std::exit(1);
    }
    put(name, bytes);
}

// Besides ordinary rows, the sheets hold an empty code, empty accounts, a code used twice (N1 in
// bad-rows.xls), and one sheet has no heading row.
void fcustSeeds()
{
    const QStringList heading = FCustWorkbook::headings();
    QStringList formatD = fcustRow(QStringLiteral("N2"), QStringLiteral("0789"));
    formatD[6] = QStringLiteral("D");
    formatD[7].clear();
    formatD[8] = QStringLiteral("CITIBANK");
    formatD[12] = QStringLiteral("NEW YORK NY");
    QStringList longMemo = fcustRow(QStringLiteral("N3"), QStringLiteral("9"));
    longMemo[19] = QString(26, QChar(u'備'));
    QStringList chinese = fcustRow(QStringLiteral("N4"), QStringLiteral("8"));
    chinese[1] = QStringLiteral("王小明");
    putSheet("export-like.xls", {heading, fcustRow(QStringLiteral("C1"), QStringLiteral("123")),
                                 fcustRow(QString(), QStringLiteral("00456")),
                                 fcustRow(QStringLiteral("N1"), QStringLiteral("000777")), formatD});
    putSheet("no-heading.xls", {fcustRow(QStringLiteral("N1"), QStringLiteral("1")),
                                fcustRow(QStringLiteral("N2"), QStringLiteral("2"))});
    putSheet("bad-rows.xls", {heading, fcustRow(QStringLiteral("N1"), QStringLiteral("1")),
                              fcustRow(QStringLiteral("N1"), QString()), longMemo, chinese,
                              fcustRow(QStringLiteral("N5"), QString())});
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2 && argc != 3) {
        std::fputs("usage: XlsWorkbookSeeds <folder> [<FCustImport folder>]\n", stderr);
        return 2;
    }
    folder = QString::fromLocal8Bit(argv[1]);
    QDir().mkpath(folder);

    // Mixes empty cells, an ideographic space and a character of two UTF-16 units, which the
    // target's surrogate check has to accept as a pair.
    Biff8::Sheet payees;
    payees.boldRedFirstRow = true;
    payees.textColumns = {false, true, false, true};
    payees.rows = {{u"類別(10)", u"客戶代碼(10)", u"客戶名稱(70)", u"帳號"},
                   {u"甲組", u"0000000001", u"王小明　有限公司", u"00012345678901"},
                   {u"", u"0000000002", u"ACME GmbH", u""},
                   {u"乙組", u"0000000003", u"😀 surrogate pair", u"12"}};
    Biff8::Sheet one;
    one.rows = {{u"x"}};
    Biff8::Sheet wide;   // strings long enough for the table to run over CONTINUE records
    // The first row alone needs at least 9000 bytes, 6000 for the Chinese text and 3000 for the
    // Latin at one byte each, more than the 8224 a BIFF8 record holds.
    wide.rows = {{std::u16string(3000, u'長'), std::u16string(3000, u'a')}, {std::u16string(2500, u'字')}};

    const QByteArray payeeStream = stream(payees);
    const QByteArray payeeFile = XlsWorkbook::compoundFile(payeeStream);
    put("payees.xls", payeeFile);
    put("one-cell.xls", XlsWorkbook::compoundFile(stream(one)));
    put("payees.biff", payeeStream);
    put("one-cell.biff", stream(one));
    put("continued-strings.biff", stream(wide));

    put("payees-cut-in-half.xls", payeeFile.left(payeeFile.size() / 2));
    // 512 bytes are the compound-file header alone, so the sectors it refers to are absent.
    put("payees-header-only.xls", payeeFile.left(512));
    // Damage starts at offset 76, which leaves the file signature in the first eight bytes whole.
    put("payees-garbled-sectors.xls", garbled(payeeFile, 76, 97));
    put("payees-cut-in-half.biff", payeeStream.left(payeeStream.size() / 2));
    // The first 40 bytes stay, so the stream still begins with the BOF bytes that make the target
    // wrap it.
    put("payees-garbled-records.biff", garbled(payeeStream, 40, 53));

    if (argc == 3) {
        folder = QString::fromLocal8Bit(argv[2]);
        QDir().mkpath(folder);
        fcustSeeds();
    }
    return 0;
}
