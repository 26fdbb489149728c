/*
 * Turns the first sheet of an .xls file into strings and builds a one-sheet .xls from strings.
 * Reading goes from the file's bytes through workbookStreamOf and RecordCheck to a rewrapped
 * temporary copy that libfreexl opens, and its cell values become text. Writing checks the sheet's
 * limits, has Biff8 lay out the records, wraps them with compoundFile and saves the result. Both
 * directions share compoundFile and the one-time libgsf setup in initGsf, which has to run before
 * other libgsf calls.
 */
#include "platform/XlsWorkbook.h"

#include "platform/Big5Text.h"

#include "platform/WorkbookBiff8.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>

#include <freexl.h>
#include <gsf/gsf-infile-msole.h>
#include <gsf/gsf-infile.h>
#include <gsf/gsf-input-memory.h>
#include <gsf/gsf-input.h>
#include <gsf/gsf-output-memory.h>
#include <gsf/gsf-outfile-msole.h>
#include <gsf/gsf-utils.h>
#include <gsf/gsf-outfile.h>
#include <gsf/gsf-output.h>

#include <cmath>
#include <mutex>

using namespace Qt::StringLiterals;

QString XlsSheet::cell(int row, int column) const
{
    // A negative column is refused here, before the row is looked up, so the last line needs only
    // the upper bound. A row shorter than the column asked for is normal and gives an empty text.
    if (row < 0 || row >= rows.size() || column < 0)
        return {};
    const QStringList& r = rows[row];
    return column < r.size() ? r[column] : QString();
}

namespace XlsWorkbook {
namespace {

// A number as the sheet shows it in a general cell: whole numbers of up to 15
// digits as plain digits (so account numbers keep all of theirs), anything
// else with up to 15 significant digits.
QString numberText(double value)
{
    // NaN and the infinities would otherwise come out as words such as "nan" and "inf".
    if (!std::isfinite(value))
        return {};
    // The 1e15 bound also keeps the cast well inside the range of long long. Minus zero passes
    // this test and comes out as "0".
    if (value == std::floor(value) && std::fabs(value) < 1e15)
        return QString::number(static_cast<long long>(value));
    // Fifteen digits hide the rounding of binary fractions: 0.30000000000000004 gives "0.3". A
    // whole 1e15 lands here too and gives "1e+15".
    return QString::number(value, 'g', 15);
}

XlsReadResult notWorkbook(const QString& why)
{
    XlsReadResult r;
    r.status = XlsReadResult::Status::NotWorkbook;
    r.error = why;
    return r;
}

// Closes the freexl handle on every path.
struct FreexlHandle {
    // Null until freexl_open fills it in, so a handle that was never opened closes nothing.
    const void* handle = nullptr;
    ~FreexlHandle()
    {
        if (handle)
            freexl_close(handle);
    }
};

void initGsf()
{
    // workbookStreamOf and compoundFile both come through here, whichever runs first; call_once
    // makes a second thread wait until the setup is done.
    static std::once_flag once;
    std::call_once(once, [] {
        gsf_init();
        // A damaged file makes the compound-file reader complain on stderr
        // as it refuses it; the refusal itself is what the user sees.
        g_log_set_handler("libgsf:msole",
                          GLogLevelFlags(G_LOG_LEVEL_CRITICAL | G_LOG_LEVEL_WARNING),
                          [](const gchar*, GLogLevelFlags, const gchar*, gpointer) {}, nullptr);
    });
}

// The largest workbook file read; a payee list is far smaller.
constexpr qint64 MaxFileBytes = 256LL * 1024 * 1024;

// The workbook stream of a compound file, through libgsf (which checks the
// file's sector chains); empty when there is none.
QByteArray workbookStreamOf(const QByteArray& file)
{
    initGsf();
    // FALSE leaves the buffer ours: libgsf reads straight from the bytes of `file`, which must
    // outlive every object made here. They are all released before the return.
    GsfInput* input = gsf_input_memory_new(reinterpret_cast<const guint8*>(file.constData()),
                                           gsf_off_t(file.size()), FALSE);
    GError* err = nullptr;
    GsfInfile* ole = gsf_infile_msole_new(input, &err);
    // Drops only our own reference; the compound-file reader keeps the input for as long as it
    // needs it.
    g_object_unref(input);
    if (err)
        g_error_free(err);
    if (!ole)
        return {};
    GsfInput* stream = gsf_infile_child_by_name(ole, "Workbook");
    // Excel 5.0/95 names its stream "Book". Such a stream still has to pass RecordCheck, which
    // takes only BIFF version 0x0600.
    if (!stream)
        stream = gsf_infile_child_by_name(ole, "Book");
    QByteArray bytes;
    if (stream) {
        const gsf_off_t size = gsf_input_size(stream);
        // A stream cannot be longer than the file around it, so a directory entry that claims more
        // gives an empty result instead of a huge read.
        if (size > 0 && size <= file.size()) {
            // With a null buffer libgsf returns a pointer into memory of its own, so the bytes are
            // copied before the stream is released.
            const guint8* data = gsf_input_read(stream, size_t(size), nullptr);
            if (data)
                bytes = QByteArray(reinterpret_cast<const char*>(data), qsizetype(size));
        }
        g_object_unref(stream);
    }
    g_object_unref(ole);
    return bytes;
}

// Checks the records libfreexl interprets, since it trusts their counts and
// indexes: a BIFF8 workbook of whole records, a shared string table whose
// strings all parse, sheets that start where BOUNDSHEET says, and cells that
// lie inside their sheet's DIMENSIONS and name an existing XF and string.
// Empty when the stream passes, else why not.
class RecordCheck {
public:
    // Only a pointer is kept, so the stream must outlive the check. Unsigned bytes matter: a
    // signed 0x80 or above would spoil the values u16 puts together.
    explicit RecordCheck(const QByteArray& stream)
        : p_(reinterpret_cast<const unsigned char*>(stream.constData())), n_(stream.size())
    {
    }

    QString run()
    {
        // The stream must open with a whole BOF: 4 header bytes and at least 8 of data, version
        // 0x0600 (BIFF8) and type 0x0005 (workbook globals). The length is tested first, as the
        // other tests read those bytes.
        if (n_ < 8 + 4 || type(0) != 0x0809 || u16(4 + 0) != 0x0600 || u16(4 + 2) != 0x0005)
            return bad;
        // Positions of the BOF headers found, and the positions BOUNDSHEET records name. They are
        // compared after the loop because a BOUNDSHEET comes before the sheet it points to.
        QList<qsizetype> bofs, sheetOffsets;
        bool inGlobals = true;
        qsizetype at = 0;
        // Each record is a 2-byte type, a 2-byte length and the data. A record at 0 with length 16
        // has its data at 4, and the next record starts at 20.
        while (at + 4 <= n_) {
            const unsigned t = type(at);
            const qsizetype len = u16(at + 2);
            const qsizetype d = at + 4;
            // From here on the record's len bytes are known to exist, so each case below only
            // compares len with what it reads.
            if (len > qsizetype(Biff8::MaxRecordData) || d + len > n_)
                return bad;
            switch (t) {
            case 0x0809:   // BOF
                if (len < 8 || u16(d) != 0x0600)
                    return bad;
                bofs.append(at);
                // A later BOF ends the globals for good and forgets the previous sheet's size, so
                // the new sheet's cells are refused until its own DIMENSIONS has been seen.
                if (at != 0) {
                    inGlobals = false;
                    rows_ = cols_ = -1;
                }
                break;
            case 0x002F:   // FILEPASS
                // Stops at once, since the data of the records after FILEPASS is encrypted and
                // cannot be checked.
                return u"活頁簿有密碼保護"_s;
            case 0x0042:   // CODEPAGE
            case 0x0022:   // DATEMODE
                if (len < 2)
                    return bad;
                break;
            case 0x0207:   // STRING (a formula's text)
                if (!stringFits(d, d + len, 2))
                    return bad;
                break;
            case 0x00E0:   // XF
                if (len != 20 || !inGlobals)
                    return bad;
                // Cells are checked against the count so far, so an XF index is good only if its
                // record came earlier in the stream.
                ++xfCount_;
                break;
            case 0x041E:   // FORMAT
                // A 2-byte format index comes before the string, whose count and flag byte take 3
                // more: 5 at the least.
                if (len < 5 || !stringFits(d + 2, d + len, 2))
                    return bad;
                break;
            case 0x0085:   // BOUNDSHEET
                // A 4-byte stream position and 2 bytes of options come before the sheet name,
                // whose character count is a single byte.
                if (len < 8 || !stringFits(d + 6, d + len, 1))
                    return bad;
                sheetOffsets.append(qsizetype(u32(d)));
                break;
            case 0x00FC: { // SST and its CONTINUE records
                // sstCount_ is -1 until a table has been read, so a second SST is refused even
                // after an empty one. `at` stays on the SST; the loop then passes the CONTINUE
                // records through the default case.
                if (!inGlobals || sstCount_ >= 0 || !readSst(at))
                    return bad;
                break;
            }
            case 0x0200:   // DIMENSIONS
                if (len != 14 || inGlobals || rows_ >= 0)   // a second one: libfreexl leaks the first
                    return bad;
                // The upper bounds are one past the last row and column: a value of 3 allows rows
                // 0 to 2. The lower bounds, at d and d + 8, may equal them, as in an empty sheet.
                rows_ = qsizetype(u32(d + 4));
                cols_ = u16(d + 10);
                if (u32(d) > u32(d + 4) || rows_ > XlsWorkbook::MaxRows || u16(d + 8) > cols_
                    || cols_ > XlsWorkbook::MaxColumns)
                    return bad;
                break;
            case 0x00FD:   // LABELSST
                // Without a string table the count is -1; the max turns it into 0, which refuses
                // every index. Cast directly, -1 would become the largest quint32 and let nearly
                // all pass.
                if (len != 10 || !cellOk(d) || u32(d + 6) >= quint32(std::max(sstCount_, qint64(0))))
                    return bad;
                break;
            case 0x0203:   // NUMBER
            case 0x027E:   // RK
            case 0x0201:   // BLANK
            case 0x0205:   // BOOLERR
                // Each length is the 6 bytes of row, column and XF plus the value: 8 for a double,
                // 4 for an RK number, none for a blank, 2 for a boolean or error.
                if (len != (t == 0x0203 ? 14 : t == 0x027E ? 10 : t == 0x0201 ? 6 : 8) || !cellOk(d))
                    return bad;
                break;
            case 0x0204:   // LABEL
            case 0x00D6:   // RSTRING
                if (len < 8 || !cellOk(d) || !stringFits(d + 6, d + len, 2))
                    return bad;
                break;
            case 0x0006:   // FORMULA
                if (len < 20 || !cellOk(d))
                    return bad;
                break;
            case 0x00BD:   // MULRK
            case 0x00BE: { // MULBLANK
                // MULRK holds an XF and a 4-byte number for each cell, MULBLANK only the XF.
                const qsizetype each = t == 0x00BD ? 6 : 2;
                if (len < 6 + each || (len - 6) % each != 0)
                    return bad;
                // The other 6 bytes are the row, the first column and, at the very end, the last
                // column. A MULRK of length 18 holds (18 - 6) / 6 = 2 cells, so with first column
                // 3 the last must be 4.
                const qsizetype count = (len - 6) / each;
                const qsizetype first = u16(d + 2), last = u16(d + len - 2);
                if (last != first + count - 1 || !cellOk(d, last))
                    return bad;
                // cellOk leaves the XF out for records that span columns, so each cell's XF is
                // checked here.
                for (qsizetype i = 0; i < count; ++i)
                    if (u16(d + 4 + i * each) >= unsigned(xfCount_))
                        return bad;
                break;
            }
            default:
                break;
            }
            at = d + len;
        }
        // One to three bytes too few for a header end the loop early and are refused here.
        if (at != n_)
            return bad;
        if (sheetOffsets.isEmpty())
            return u"活頁簿沒有工作表"_s;
        // Every sheet is checked, not just the first. Position 0 is the BOF of the globals, which
        // is in bofs but can never be a sheet.
        for (qsizetype offset : sheetOffsets)
            if (offset == 0 || !bofs.contains(offset))
                return bad;
        return {};
    }

private:
    // Little-endian: the bytes 09 08 read as 0x0809. There is no bounds check here or in u32, so a
    // caller tests the length first.
    unsigned u16(qsizetype at) const { return unsigned(p_[at]) | (unsigned(p_[at + 1]) << 8); }
    quint32 u32(qsizetype at) const { return quint32(u16(at)) | (quint32(u16(at + 2)) << 16); }
    unsigned type(qsizetype at) const { return u16(at); }

    // A cell's row, column and XF (the first 6 bytes of every cell record)
    // against its sheet; lastColumn for the records that span columns.
    bool cellOk(qsizetype d, qsizetype lastColumn = -1) const
    {
        const qsizetype row = u16(d), col = u16(d + 2);
        // rows_ is negative in the globals and before a sheet's DIMENSIONS, so a cell record there
        // is refused.
        if (rows_ < 0 || row >= rows_ || col >= cols_ || lastColumn >= cols_)
            return false;
        // In a record that spans columns the caller checks the XFs, as there is one for each cell.
        return lastColumn >= 0 || u16(d + 4) < unsigned(xfCount_);
    }

    // A string with a countBytes-byte character count and a flag byte
    // (no rich text or extension here) fits before end.
    bool stringFits(qsizetype at, qsizetype end, int countBytes) const
    {
        // Even an empty string needs its count and flag byte.
        if (at + countBytes + 1 > end)
            return false;
        const qsizetype cch = countBytes == 1 ? p_[at] : u16(at);
        const unsigned flags = p_[at + countBytes];
        if (flags & 0x0C)
            return true;   // rich or extended: the rest of the record holds it
        // Bit 0 of the flags means two bytes per character: with a 2-byte count, 5 such characters
        // need 2 + 1 + 10 = 13 bytes.
        return at + countBytes + 1 + cch * ((flags & 1) ? 2 : 1) <= end;
    }

    // Walks every string of the SST at `at` across its CONTINUE records.
    bool readSst(qsizetype at)
    {
        // The data pieces: the SST's own, then each CONTINUE's.
        QList<std::pair<qsizetype, qsizetype>> pieces;   // (start, end)
        // The first pass takes the SST itself, so pieces is never empty; after that only directly
        // following CONTINUE records are added.
        qsizetype r = at;
        do {
            const qsizetype len = u16(r + 2);
            if (r + 4 + len > n_)
                return false;
            pieces.append({r + 4, r + 4 + len});
            r += 4 + len;
        } while (r + 4 <= n_ && type(r) == 0x003C);
        // The table starts with two 4-byte counts, the second being the number of distinct
        // strings, which is the one LABELSST indexes run against.
        if (pieces[0].second - pieces[0].first < 8)
            return false;
        const qint64 unique = u32(pieces[0].first + 4);
        int piece = 0;
        qsizetype pos = pieces[0].first + 8;
        // Takes `count` bytes, moving to the next piece where one ends.
        auto skip = [&](qsizetype count) {
            // The next piece is entered only when more bytes are wanted, so a string may end
            // exactly where a piece does.
            while (count > 0) {
                if (pos == pieces[piece].second) {
                    if (++piece >= pieces.size())
                        return false;
                    pos = pieces[piece].first;
                }
                const qsizetype step = std::min(count, pieces[piece].second - pos);
                pos += step;
                count -= step;
            }
            return true;
        };
        auto byteAt = [&](unsigned& out) {
            if (pos == pieces[piece].second) {
                if (++piece >= pieces.size())
                    return false;
                pos = pieces[piece].first;
            }
            out = p_[pos++];
            return true;
        };
        // The count is taken from the file, but each string uses up at least 3 bytes, so an
        // inflated count runs out of data and fails.
        for (qint64 i = 0; i < unique; ++i) {
            unsigned lo, hi, flags;
            if (!byteAt(lo) || !byteAt(hi) || !byteAt(flags))
                return false;
            qsizetype chars = qsizetype(lo | (hi << 8));
            qsizetype runs = 0, ext = 0;
            if (flags & 0x08) {
                unsigned a, b;
                if (!byteAt(a) || !byteAt(b))
                    return false;
                runs = qsizetype(a | (b << 8));
            }
            if (flags & 0x04) {
                unsigned b[4];
                for (unsigned& x : b)
                    if (!byteAt(x))
                        return false;
                ext = qsizetype(b[0] | (b[1] << 8) | (b[2] << 16) | (quint32(b[3]) << 24));
            }
            // Characters may go on in the next piece after a new flag byte.
            bool wide = flags & 1;
            // The new flag byte may change the character width. Of 10 wide characters with 8 bytes
            // left in the piece, 4 are taken; if the next piece starts with flag 0, the other 6
            // take one byte each.
            while (chars > 0) {
                if (pos == pieces[piece].second) {
                    if (++piece >= pieces.size())
                        return false;
                    pos = pieces[piece].first;
                    wide = p_[pos++] & 1;
                }
                const qsizetype size = wide ? 2 : 1;
                const qsizetype fit = (pieces[piece].second - pos) / size;
                // A two-byte character may not be split between pieces, so a single leftover byte
                // is refused.
                if (fit == 0)
                    return false;
                const qsizetype take = std::min(chars, fit);
                pos += take * size;
                chars -= take;
            }
            // Formatting runs of 4 bytes each and the extension data follow the characters. They
            // carry on into a CONTINUE without a new flag byte, so plain skipping is enough.
            if (!skip(runs * 4) || !skip(ext))
                return false;
        }
        // Set only once the whole table has parsed, so LABELSST never relies on a table that was
        // read halfway.
        sstCount_ = unique;
        return true;
    }

    const QString bad = u"不是Excel 97-2003活頁簿，或檔案已損毀"_s;
    const unsigned char* p_;
    qsizetype n_;
    qint64 xfCount_ = 0;
    // -1 means no string table yet, 0 an empty one.
    qint64 sstCount_ = -1;
    // The current sheet's limits, one past the last row and column; -1 until its DIMENSIONS.
    qsizetype rows_ = -1, cols_ = -1;
};

} // namespace

XlsReadResult readFirstSheet(const QString& path, int columns)
{
    QByteArray file;
    {
        QFile in(path);
        if (!in.open(QIODevice::ReadOnly)) {
            XlsReadResult r;
            r.status = XlsReadResult::Status::FileError;
            r.error = in.errorString();
            return r;
        }
        // Tested before readAll, so an oversized file never gets into memory.
        if (in.size() > MaxFileBytes)
            return notWorkbook(u"檔案過大"_s);
        file = in.readAll();
        // readAll returns whatever it got, so a read that broke off shows only in the error state.
        if (in.error() != QFileDevice::NoError) {
            XlsReadResult r;
            r.status = XlsReadResult::Status::FileError;
            r.error = in.errorString();
            return r;
        }
    }
    // libfreexl trusts the compound file's sizes and chains and the records'
    // counts and indexes: it gets a fresh compound file holding only the
    // workbook stream, and only once RecordCheck has passed that stream.
    const QByteArray stream = workbookStreamOf(file);
    if (stream.isEmpty())
        return notWorkbook(u"不是Excel 97-2003活頁簿，或檔案已損毀"_s);
    const QString refusal = RecordCheck(stream).run();
    if (!refusal.isEmpty())
        return notWorkbook(refusal);
    QTemporaryFile clean;
    const QByteArray rewrapped = compoundFile(stream);
    // libfreexl opens the file by name, so bytes still in Qt's buffer would be lost to it without
    // the flush.
    if (!clean.open() || clean.write(rewrapped) != rewrapped.size() || !clean.flush()) {
        XlsReadResult r;
        r.status = XlsReadResult::Status::FileError;
        r.error = clean.errorString();
        return r;
    }
    const QByteArray localPath = QFile::encodeName(clean.fileName());
    // Declared after the temporary file and so destroyed before it: libfreexl lets go of the file
    // before it is deleted.
    FreexlHandle xls;
    if (freexl_open(localPath.constData(), &xls.handle) != FREEXL_OK)
        return notWorkbook(u"不是Excel 97-2003活頁簿，或檔案已損毀"_s);

    unsigned int info = 0;
    if (freexl_get_info(xls.handle, FREEXL_BIFF_PASSWORD, &info) != FREEXL_OK
        || info == FREEXL_BIFF_OBFUSCATED)
        return notWorkbook(u"活頁簿有密碼保護"_s);
    if (freexl_get_info(xls.handle, FREEXL_BIFF_SHEET_COUNT, &info) != FREEXL_OK || info == 0)
        return notWorkbook(u"活頁簿沒有工作表"_s);
    if (freexl_select_active_worksheet(xls.handle, 0) != FREEXL_OK)
        return notWorkbook(u"讀不到第一張工作表"_s);

    unsigned int rowCount = 0;
    unsigned short columnCount = 0;
    if (freexl_worksheet_dimensions(xls.handle, &rowCount, &columnCount) != FREEXL_OK)
        return notWorkbook(u"讀不到第一張工作表"_s);
    rowCount = std::min<unsigned int>(rowCount, MaxRows);
    // A negative request counts as 0. Asking for 10 columns of a sheet with 4 gives rows of 4
    // texts, and XlsSheet::cell answers empty for the rest.
    const int width = std::min<int>(std::max(columns, 0), columnCount);

    XlsReadResult result;
    result.sheet.rows.reserve(int(rowCount));
    for (unsigned int r = 0; r < rowCount; ++r) {
        QStringList row;
        row.reserve(width);
        for (int c = 0; c < width; ++c) {
            FreeXL_CellValue value;
            // One unreadable cell gives up the whole sheet: the rows read so far are dropped, so a
            // caller never takes a partial list for a full one. The message counts rows and
            // columns from 1.
            if (freexl_get_cell_value(xls.handle, r, static_cast<unsigned short>(c), &value)
                != FREEXL_OK)
                return notWorkbook(u"第%1列第%2欄的儲存格讀不出來"_s.arg(r + 1).arg(c + 1));
            switch (value.type) {
            case FREEXL_CELL_INT:
                row.append(QString::number(value.value.int_value));
                break;
            case FREEXL_CELL_DOUBLE:
                row.append(numberText(value.value.double_value));
                break;
            case FREEXL_CELL_TEXT:
            case FREEXL_CELL_SST_TEXT:
            case FREEXL_CELL_DATE:
            case FREEXL_CELL_DATETIME:
            case FREEXL_CELL_TIME:
                // Dates and times arrive from libfreexl as text already. fromUtf8 makes a copy, so
                // the result does not depend on the handle, which closes on return.
                row.append(value.value.text_value ? QString::fromUtf8(value.value.text_value)
                                                  : QString());
                break;
            default:
                // An empty cell still adds an entry, which keeps each text at the index of its
                // column.
                row.append(QString());
                break;
            }
        }
        result.sheet.rows.append(row);
    }
    return result;
}

QByteArray workbookBytes(const XlsSheetToWrite& sheet, QString* error)
{
    // error must not be null. It is cleared first because writeSheet takes a non-empty text as
    // failure.
    error->clear();
    // Biff8::workbookStream leaves out what lies beyond its limits, so an oversized sheet is
    // refused here rather than written with cells lost.
    if (sheet.rows.size() > MaxRows) {
        *error = u"資料共%1列，超過工作表的上限%2列"_s.arg(sheet.rows.size()).arg(MaxRows);
        return {};
    }
    Biff8::Sheet out;
    out.boldRedFirstRow = sheet.boldRedFirstRow;
    // Sized for every possible column, so the loop below only has to drop numbers outside 0 to
    // 255; a repeated column does no harm.
    out.textColumns.assign(MaxColumns, false);
    for (int c : sheet.textColumns)
        if (c >= 0 && c < MaxColumns)
            out.textColumns[c] = true;
    out.rows.reserve(sheet.rows.size());
    for (int r = 0; r < sheet.rows.size(); ++r) {
        const QStringList& row = sheet.rows[r];
        if (row.size() > MaxColumns) {
            *error = u"第%1列超過工作表的上限%2欄"_s.arg(r + 1).arg(MaxColumns);
            return {};
        }
        std::vector<std::u16string> cells;
        cells.reserve(row.size());
        for (int c = 0; c < row.size(); ++c) {
            // The size counts UTF-16 units, so a character outside the basic plane counts as two.
            if (row[c].size() > MaxCellChars) {
                *error = u"第%1列第%2欄超過儲存格的上限%3字"_s.arg(r + 1).arg(c + 1).arg(MaxCellChars);
                return {};
            }
            cells.emplace_back(reinterpret_cast<const char16_t*>(row[c].utf16()), row[c].size());
        }
        out.rows.push_back(std::move(cells));
    }
    const std::vector<std::uint8_t> stream = Biff8::workbookStream(out);
    // fromRawData borrows the vector's bytes without copying; `stream` outlives the call, which is
    // all that compoundFile needs.
    QByteArray bytes = compoundFile(QByteArray::fromRawData(
        reinterpret_cast<const char*>(stream.data()), qsizetype(stream.size())));
    if (bytes.isEmpty())
        *error = u"無法產生活頁簿"_s;
    return bytes;
}

QByteArray compoundFile(const QByteArray& stream)
{
    initGsf();
    GsfOutput* memory = gsf_output_memory_new();
    GsfOutfile* ole = gsf_outfile_msole_new(memory);
    GsfOutput* workbook = gsf_outfile_new_child(ole, "Workbook", FALSE);
    bool ok = workbook
        && gsf_output_write(workbook, size_t(stream.size()),
                            reinterpret_cast<const guint8*>(stream.constData()));
    if (workbook) {
        // The close stands before && so that it runs even after a failed write. The child has to
        // be closed before the container, which then writes its directory and sector tables.
        ok = gsf_output_close(workbook) && ok;
        g_object_unref(workbook);
    }
    ok = gsf_output_close(GSF_OUTPUT(ole)) && ok;
    g_object_unref(ole);
    QByteArray bytes;
    if (ok) {
        const gsf_off_t size = gsf_output_size(memory);
        // The pointer belongs to the memory output, so the bytes are copied before that is
        // released.
        const guint8* data = gsf_output_memory_get_bytes(GSF_OUTPUT_MEMORY(memory));
        bytes = QByteArray(reinterpret_cast<const char*>(data), qsizetype(size));
    }
    // Works whether or not closing the container has already closed the output beneath it.
    if (!gsf_output_is_closed(memory))
        gsf_output_close(memory);
    g_object_unref(memory);
    return bytes;
}

QString writeSheet(const QString& path, const XlsSheetToWrite& sheet)
{
    QString error;
    const QByteArray bytes = workbookBytes(sheet, &error);
    // On an error nothing has touched path yet, so a file already there keeps its contents.
    if (!error.isEmpty())
        return error;
    return Big5::writeBytesAtomic(path, bytes);
}

} // namespace XlsWorkbook
