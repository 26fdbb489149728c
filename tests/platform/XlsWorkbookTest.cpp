// The workbook layer: what the writer makes is read back by our reader and by
// an independent one, and the reader takes damaged files without harm.

#include "platform/WorkbookBiff8.h"
#include "platform/XlsWorkbook.h"
#include "support/TestEnv.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cstring>

using namespace Qt::StringLiterals;

namespace {

// A sheet shaped like the payee lists: a heading row, text columns, Chinese,
// leading zeros, empty cells, and enough distinct strings that the shared
// string table runs over several CONTINUE records (one string split across
// two of them).
XlsSheetToWrite sampleSheet(int dataRows)
{
    XlsSheetToWrite s;
    s.boldRedFirstRow = true;
    s.textColumns = {1, 3};
    s.rows.append({u"類別(10)"_s, u"客戶代碼(10)"_s, u"客戶名稱(70)"_s, u"帳號"_s});
    for (int i = 0; i < dataRows; ++i)
        s.rows.append({i % 3 == 0 ? QString() : u"甲組"_s, u"%1"_s.arg(i, 10, 10, QChar(u'0')),
                       u"王小明%1號　有限公司"_s.arg(i), u"0001234567890%1"_s.arg(i)});
    s.rows.append({QString(), QString(), QString(4000, QChar(u'長')), QString()});
    return s;
}

QString writeTemp(const QTemporaryDir& dir, const QString& name, const QByteArray& bytes)
{
    const QString path = dir.filePath(name);
    writeFileBytes(path, bytes);
    return path;
}

// Records of a workbook stream.
void put16(QByteArray& b, unsigned v)
{
    b.append(char(v & 0xFF));
    b.append(char((v >> 8) & 0xFF));
}
QByteArray rec(unsigned type, const QByteArray& data)
{
    QByteArray r;
    put16(r, type);
    put16(r, unsigned(data.size()));
    return r + data;
}

} // namespace

TEST(XlsWorkbook, WhatIsWrittenReadsBackCellForCell)
{
    QTemporaryDir dir;
    const XlsSheetToWrite sheet = sampleSheet(600);
    const QString path = dir.filePath(u"out.xls"_s);
    ASSERT_EQ(XlsWorkbook::writeSheet(path, sheet), QString());

    const XlsReadResult read = XlsWorkbook::readFirstSheet(path, 10);
    ASSERT_TRUE(read.ok()) << read.error.toStdString();
    ASSERT_EQ(read.sheet.rowCount(), sheet.rows.size());
    for (int r = 0; r < sheet.rows.size(); ++r)
        for (int c = 0; c < 10; ++c)
            ASSERT_EQ(read.sheet.cell(r, c), sheet.rows[r].value(c)) << r << "," << c;
    EXPECT_EQ(read.sheet.cell(-1, 0), QString());
    EXPECT_EQ(read.sheet.cell(9999, 0), QString());

    // Asking for fewer columns gives only those.
    const XlsReadResult narrow = XlsWorkbook::readFirstSheet(path, 2);
    ASSERT_TRUE(narrow.ok());
    EXPECT_EQ(narrow.sheet.rows[1].size(), 2);
}

TEST(XlsWorkbook, AnIndependentReaderSeesTheSameCellsAndFormats)
{
    QTemporaryDir dir;
    const XlsSheetToWrite sheet = sampleSheet(600);
    const QString path = dir.filePath(u"out.xls"_s);
    ASSERT_EQ(XlsWorkbook::writeSheet(path, sheet), QString());

    // Debian's python3-xlrd (installed by scripts/packages.sh) lives beside
    // the system interpreter, not beside any other python3 on the PATH.
    const char* script = R"PY(
import json, sys, xlrd
book = xlrd.open_workbook(sys.argv[1], formatting_info=True)
sh = book.sheet_by_index(0)
def fmt(xfi):
    xf = book.xf_list[xfi]
    return book.format_map[xf.format_key].format_str
def font(xfi):
    f = book.font_list[book.xf_list[xfi].font_index]
    return [bool(f.bold), f.colour_index]
out = {
  "sheets": book.nsheets,
  "cells": [[sh.cell_value(r, c) for c in range(sh.ncols)] for r in range(sh.nrows)],
  "types": sorted({sh.cell_type(r, c) for r in range(sh.nrows) for c in range(sh.ncols)}),
  "headFonts": [font(sh.cell_xf_index(0, c)) for c in range(4)],
  "bodyFonts": [font(sh.cell_xf_index(1, c)) for c in (1, 2)],
  "cellFormats": [fmt(sh.cell_xf_index(2, c)) for c in range(4)],
  "columnFormats": [fmt(sh.colinfo_map[c].xf_index) if c in sh.colinfo_map else None for c in range(4)],
  "rowFont": font(sh.rowinfo_map[0].xf_index) if 0 in sh.rowinfo_map else None,
}
sys.stdout.write(json.dumps(out))
)PY";
    QProcess py;
    py.start(u"/usr/bin/python3"_s, {u"-c"_s, QString::fromUtf8(script), path});
    ASSERT_TRUE(py.waitForFinished(60000));
    ASSERT_EQ(py.exitCode(), 0) << py.readAllStandardError().toStdString();
    const QJsonObject got = QJsonDocument::fromJson(py.readAllStandardOutput()).object();

    EXPECT_EQ(got["sheets"].toInt(), 1);
    const QJsonArray cells = got["cells"].toArray();
    ASSERT_EQ(cells.size(), sheet.rows.size());
    for (int r = 0; r < sheet.rows.size(); ++r) {
        const QJsonArray row = cells[r].toArray();
        for (int c = 0; c < 4; ++c)
            ASSERT_EQ(row[c].toString(), sheet.rows[r].value(c)) << r << "," << c;
    }
    // Text cells (1) and empty ones (0) only: no number crept in.
    std::vector<int> types;
    for (const auto& t : got["types"].toArray())
        types.push_back(t.toInt());
    EXPECT_EQ(types, (std::vector<int>{0, 1}));
    // Row 1 bold red (palette index 10), over the whole row too; the rest regular.
    auto boldRed = [](const QJsonValue& f) {
        return f.toArray()[0].toBool() && f.toArray()[1].toInt() == 10;
    };
    for (const auto& f : got["headFonts"].toArray())
        EXPECT_TRUE(boldRed(f));
    EXPECT_TRUE(boldRed(got["rowFont"]));
    for (const auto& f : got["bodyFonts"].toArray())
        EXPECT_FALSE(f.toArray()[0].toBool());
    // Columns B and D are text, on their cells and on the whole column.
    EXPECT_EQ(got["cellFormats"].toArray(), QJsonArray({u"General"_s, u"@"_s, u"General"_s, u"@"_s}));
    EXPECT_EQ(got["columnFormats"].toArray(), QJsonArray({QJsonValue(), u"@"_s, QJsonValue(), u"@"_s}));
}

TEST(XlsWorkbook, ASheetBeyondTheFormatIsRefusedAndNothingIsWritten)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(u"big.xls"_s);
    struct Case { const char* what; XlsSheetToWrite sheet; };
    Case cases[3];
    cases[0].what = "rows";
    cases[0].sheet.rows = QList<QStringList>(XlsWorkbook::MaxRows + 1, QStringList{u"x"_s});
    cases[1].what = "columns";
    cases[1].sheet.rows = {QStringList(XlsWorkbook::MaxColumns + 1, u"x"_s)};
    cases[2].what = "cell";
    cases[2].sheet.rows = {{QString(XlsWorkbook::MaxCellChars + 1, u'x')}};
    for (const Case& c : cases) {
        EXPECT_NE(XlsWorkbook::writeSheet(path, c.sheet), QString()) << c.what;
        EXPECT_FALSE(QFile::exists(path)) << c.what;
    }
    // At the limit it still fits.
    XlsSheetToWrite full;
    full.rows = QList<QStringList>(XlsWorkbook::MaxRows, QStringList{u"x"_s});
    ASSERT_EQ(XlsWorkbook::writeSheet(path, full), QString());
    const XlsReadResult read = XlsWorkbook::readFirstSheet(path, 1);
    ASSERT_TRUE(read.ok());
    EXPECT_EQ(read.sheet.rowCount(), XlsWorkbook::MaxRows);
    EXPECT_EQ(read.sheet.cell(XlsWorkbook::MaxRows - 1, 0), u"x"_s);
}

TEST(XlsWorkbook, NumbersTypedInASpreadsheetReadAsTheirDigits)
{
    // A sheet as a spreadsheet program saves typed numbers: RK (integer
    // and hundredths) and NUMBER (a 14-digit account, a fraction).
    Biff8::Sheet base;
    base.rows = {{u"x"}};
    const std::vector<std::uint8_t> s = Biff8::workbookStream(base);
    QByteArray stream(reinterpret_cast<const char*>(s.data()), qsizetype(s.size()));
    auto cellHead = [](int row, int col, int xf) {
        QByteArray d;
        put16(d, row);
        put16(d, col);
        put16(d, xf);
        return d;
    };
    auto rk = [&](int row, int col, quint32 value) {
        QByteArray d = cellHead(row, col, 15);
        put16(d, value & 0xFFFF);
        put16(d, value >> 16);
        return rec(0x027E, d);
    };
    auto number = [&](int row, int col, double v) {
        QByteArray d = cellHead(row, col, 15);
        char raw[8];
        std::memcpy(raw, &v, 8);
        d.append(raw, 8);
        return rec(0x0203, d);
    };
    // The cells go just before WINDOW2 of the sheet; DIMENSIONS is widened.
    const QByteArray cells = rk(1, 0, (42u << 2) | 2u)             // integer 42
        + rk(1, 1, (1234u << 2) | 3u)                               // 12.34
        + number(2, 0, 12345678901234.0) + number(2, 1, 1.5) + number(3, 0, 46000.0);
    const qsizetype w2 = stream.lastIndexOf(QByteArray("\x3e\x02\x12\x00", 4));
    ASSERT_GT(w2, 0);
    stream.insert(w2, cells);
    const qsizetype dim = stream.lastIndexOf(QByteArray("\x00\x02\x0e\x00", 4));
    ASSERT_GT(dim, 0);
    stream[dim + 4 + 4] = 4;   // rwMac
    stream[dim + 4 + 10] = 2;  // colMac

    QTemporaryDir dir;
    const QString path = writeTemp(dir, u"numbers.xls"_s, XlsWorkbook::compoundFile(stream));
    const XlsReadResult read = XlsWorkbook::readFirstSheet(path, 2);
    ASSERT_TRUE(read.ok()) << read.error.toStdString();
    EXPECT_EQ(read.sheet.cell(0, 0), u"x"_s);
    EXPECT_EQ(read.sheet.cell(1, 0), u"42"_s);
    EXPECT_EQ(read.sheet.cell(1, 1), u"12.34"_s);
    EXPECT_EQ(read.sheet.cell(2, 0), u"12345678901234"_s);
    EXPECT_EQ(read.sheet.cell(2, 1), u"1.5"_s);
    EXPECT_EQ(read.sheet.cell(3, 0), u"46000"_s);
}

TEST(XlsWorkbook, FilesThatAreNoWorkbookAreRefusedWithoutHarm)
{
    QTemporaryDir dir;
    XlsSheetToWrite sheet = sampleSheet(50);
    QString error;
    const QByteArray good = XlsWorkbook::workbookBytes(sheet, &error);
    ASSERT_FALSE(good.isEmpty());
    // A compound file holding no Workbook stream, or an empty one.
    const QByteArray noBiff = XlsWorkbook::compoundFile(QByteArray("not biff records"));
    const QByteArray emptyStream = XlsWorkbook::compoundFile(QByteArray());

    struct Case { const char* what; QByteArray bytes; };
    const Case cases[] = {
        {"empty file", QByteArray()},
        {"text file", QByteArray("類別,客戶代碼\r\n1,2\r\n")},
        {"truncated header", good.left(300)},
        {"truncated workbook", good.left(good.size() / 2)},
        {"compound file without records", noBiff},
        {"compound file with an empty stream", emptyStream},
    };
    for (const Case& c : cases) {
        const QString path = writeTemp(dir, u"bad.xls"_s, c.bytes);
        const XlsReadResult r = XlsWorkbook::readFirstSheet(path, 10);
        EXPECT_EQ(r.status, XlsReadResult::Status::NotWorkbook) << c.what;
        EXPECT_FALSE(r.error.isEmpty()) << c.what;
        EXPECT_EQ(r.sheet.rowCount(), 0) << c.what;
    }

    const XlsReadResult missing = XlsWorkbook::readFirstSheet(dir.filePath(u"none.xls"_s), 10);
    EXPECT_EQ(missing.status, XlsReadResult::Status::FileError);
    EXPECT_FALSE(missing.error.isEmpty());
}

TEST(XlsWorkbook, DamagedWorkbooksNeverCrashTheReader)
{
    // Bytes flipped and cut all over a good workbook, in the compound file
    // and in its records: each read ends with either a sheet or a refusal
    // (the sanitizers catch anything worse).
    QTemporaryDir dir;
    QString error;
    const QByteArray good = XlsWorkbook::workbookBytes(sampleSheet(40), &error);
    ASSERT_FALSE(good.isEmpty());
    Biff8::Sheet small;
    small.boldRedFirstRow = true;
    small.textColumns = {false, true};
    small.rows = {{u"類別", u"代碼"}, {u"甲", u"0001"}, {u"", u"0002"}, {u"乙", u"長長長長長長長"}};
    const std::vector<std::uint8_t> s = Biff8::workbookStream(small);
    const QByteArray records(reinterpret_cast<const char*>(s.data()), qsizetype(s.size()));

    quint32 seed = 12345;
    auto next = [&seed] { return seed = seed * 1103515245u + 12345u; };
    auto damage = [&](QByteArray bytes) {
        const int flips = 1 + int(next() % 8);
        for (int f = 0; f < flips; ++f)
            bytes[int(next() % quint32(bytes.size()))] = char(next() >> 16);
        if (next() % 5 == 0)
            bytes.truncate(int(next() % quint32(bytes.size())));
        return bytes;
    };
    int refused = 0, read = 0;
    for (int i = 0; i < 600; ++i) {
        const QByteArray bytes = i % 2 ? damage(good) : XlsWorkbook::compoundFile(damage(records));
        const QString path = writeTemp(dir, u"fuzz.xls"_s, bytes);
        const XlsReadResult r = XlsWorkbook::readFirstSheet(path, 10);
        if (r.ok()) {
            ++read;
        } else {
            ++refused;
            EXPECT_FALSE(r.error.isEmpty());
        }
    }
    EXPECT_GT(refused, 0);
    EXPECT_GT(read, 0);
}

TEST(XlsWorkbook, InputsThatOnceCrashedTheReaderAreRefused)
{
    // Each of these once made the spreadsheet library read past its buffers.
    const char* names[] = {"label-beyond-shared-strings.xls"};
    for (const char* name : names) {
        const XlsReadResult r = XlsWorkbook::readFirstSheet(fixturePath(u"xls/"_s + QLatin1String(name)), 10);
        EXPECT_EQ(r.status, XlsReadResult::Status::NotWorkbook) << name;
    }
}
