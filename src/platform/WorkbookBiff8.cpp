#include "platform/WorkbookBiff8.h"

#include <algorithm>
#include <unordered_map>

namespace Biff8 {
namespace {

// Record types.
constexpr std::uint16_t BOF = 0x0809, EOF_ = 0x000A, CODEPAGE = 0x0042, WINDOW1 = 0x003D,
                        FONT = 0x0031, XF = 0x00E0, STYLE = 0x0293, BOUNDSHEET = 0x0085,
                        SST = 0x00FC, CONTINUE = 0x003C, EXTSST = 0x00FF,
                        DEFCOLWIDTH = 0x0055, COLINFO = 0x007D, DIMENSIONS = 0x0200,
                        ROW = 0x0208, LABELSST = 0x00FD, WINDOW2 = 0x023E;

// Cell formats (indexes of the XF records written below).
constexpr std::uint16_t XfGeneral = 15, XfText = 16, XfHeadGeneral = 17, XfHeadText = 18;
// Built-in number format 49 is "@" (text).
constexpr std::uint16_t FormatText = 49;
// Font indexes: 0 regular; 5 (the fifth FONT record: index 4 is never used)
// bold red. Palette index 10 is red (RGB FF0000), 0x7FFF the automatic colour.
constexpr std::uint16_t FontRegular = 0, FontHeading = 5;
constexpr std::uint16_t ColourRed = 0x000A, ColourAuto = 0x7FFF;

using Bytes = std::vector<std::uint8_t>;

void put8(Bytes& b, unsigned v) { b.push_back(std::uint8_t(v)); }
void put16(Bytes& b, unsigned v)
{
    b.push_back(std::uint8_t(v));
    b.push_back(std::uint8_t(v >> 8));
}
void put32(Bytes& b, std::uint32_t v)
{
    put16(b, v & 0xFFFF);
    put16(b, v >> 16);
}
void putChars(Bytes& b, const char16_t* s, std::size_t n)
{
    for (std::size_t i = 0; i < n; ++i)
        put16(b, s[i]);
}

// A record whose data fits in one record.
void record(Bytes& out, std::uint16_t type, const Bytes& data)
{
    put16(out, type);
    put16(out, unsigned(data.size()));
    out.insert(out.end(), data.begin(), data.end());
}

void bof(Bytes& out, std::uint16_t kind)
{
    Bytes d;
    put16(d, 0x0600);        // BIFF8
    put16(d, kind);          // 0x0005 workbook globals, 0x0010 worksheet
    put16(d, 0x0DBB);        // build
    put16(d, 0x07CC);        // year
    put32(d, 0x00000000);    // file history
    put32(d, 0x00000006);    // lowest version that reads every record
    record(out, BOF, d);
}

void font(Bytes& out, bool boldRed)
{
    static const std::u16string name = u"新細明體";
    Bytes d;
    put16(d, 240);                        // 12 points, in twips
    put16(d, boldRed ? 0x0001 : 0);       // bold (also told by the weight)
    put16(d, boldRed ? ColourRed : ColourAuto);
    put16(d, boldRed ? 700 : 400);        // weight
    put16(d, 0);                          // no super- or subscript
    put8(d, 0);                           // no underline
    put8(d, 0);                           // family
    put8(d, 136);                         // character set: Chinese Big5
    put8(d, 0);
    put8(d, unsigned(name.size()));       // name: 8-bit count, UTF-16
    put8(d, 0x01);
    putChars(d, name.data(), name.size());
    record(out, FONT, d);
}

// One XF record. A style XF has parent 0xFFF; `used` marks the attribute
// groups (number format 0x04, font 0x08, ...) a cell XF sets itself.
void xf(Bytes& out, std::uint16_t fontIndex, std::uint16_t format, bool style, unsigned used)
{
    Bytes d;
    put16(d, fontIndex);
    put16(d, format);
    put16(d, style ? 0xFFF5 : 0x0001);    // locked; style XF with parent 0xFFF, or parent 0
    put8(d, 0x20);                        // general, bottom-aligned
    put8(d, 0);                           // no rotation
    put8(d, 0);                           // no indent
    put8(d, used);
    put32(d, 0);                          // no borders
    put32(d, 0);
    put16(d, 0x20C0);                     // pattern colours: automatic
    record(out, XF, d);
}

// The shared strings: each distinct cell text once, in order of first use.
// Texts go in as UTF-16 (flag 0x01); a text that does not fit in the current
// record goes on in a CONTINUE record that starts with the flag byte again.
// Every dsst-th string's place is noted for EXTSST.
void sharedStrings(Bytes& out, const std::vector<const std::u16string*>& strings,
                   std::uint32_t references)
{
    const std::size_t unique = strings.size();
    const std::size_t dsst = std::max<std::size_t>(8, unique / 128 + 1);
    Bytes extsst;
    put16(extsst, unsigned(dsst));

    bool first = true;
    Bytes rec;
    put32(rec, references);
    put32(rec, std::uint32_t(unique));
    auto flush = [&] {
        record(out, first ? SST : CONTINUE, rec);
        first = false;
        rec.clear();
    };

    for (std::size_t i = 0; i < unique; ++i) {
        const std::u16string& s = *strings[i];
        // The count and flag stay together with at least one character.
        const std::size_t head = s.empty() ? 3 : 5;
        if (rec.size() + head > MaxRecordData)
            flush();
        if (i % dsst == 0) {
            put32(extsst, std::uint32_t(out.size() + 4 + rec.size()));   // place in the stream
            put16(extsst, unsigned(4 + rec.size()));                      // place in the record
            put16(extsst, 0);
        }
        put16(rec, unsigned(s.size()));
        put8(rec, 0x01);
        std::size_t done = 0;
        while (done < s.size()) {
            std::size_t room = (MaxRecordData - rec.size()) / 2;
            if (room == 0) {
                flush();
                put8(rec, 0x01);
                room = (MaxRecordData - 1) / 2;
            }
            const std::size_t n = std::min(room, s.size() - done);
            putChars(rec, s.data() + done, n);
            done += n;
        }
    }
    flush();
    record(out, EXTSST, extsst);
}

} // namespace

std::vector<std::uint8_t> workbookStream(const Sheet& sheet)
{
    const std::size_t rowCount = std::min(sheet.rows.size(), MaxRows);
    std::size_t columnCount = 0;
    for (std::size_t r = 0; r < rowCount; ++r)
        columnCount = std::max(columnCount, std::min(sheet.rows[r].size(), MaxColumns));
    auto isText = [&](std::size_t c) { return c < sheet.textColumns.size() && sheet.textColumns[c]; };

    // Shared strings, in order of first use.
    std::unordered_map<std::u16string, std::uint32_t> index;
    std::vector<const std::u16string*> strings;
    std::uint32_t references = 0;
    for (std::size_t r = 0; r < rowCount; ++r) {
        for (std::size_t c = 0; c < std::min(sheet.rows[r].size(), MaxColumns); ++c) {
            const std::u16string& s = sheet.rows[r][c];
            if (s.empty() || s.size() > MaxCellChars)
                continue;
            ++references;
            if (index.find(s) == index.end()) {
                auto it = index.emplace(s, std::uint32_t(strings.size())).first;
                strings.push_back(&it->first);
            }
        }
    }

    Bytes out;
    out.reserve(64 * 1024 + references * 12);

    // ---- workbook globals
    bof(out, 0x0005);
    {
        Bytes d;
        put16(d, 1200);                   // strings are UTF-16
        record(out, CODEPAGE, d);
    }
    {
        Bytes d;
        put16(d, 0); put16(d, 0);         // window position
        put16(d, 0x3A00); put16(d, 0x2300);   // window size
        put16(d, 0x0038);                 // scroll bars and sheet tabs shown
        put16(d, 0); put16(d, 0);         // first sheet active and first shown
        put16(d, 1);                      // one sheet selected
        put16(d, 600);                    // tab bar width ratio
        record(out, WINDOW1, d);
    }
    for (int i = 0; i < 4; ++i)
        font(out, false);
    font(out, true);
    for (int i = 0; i < 15; ++i)
        xf(out, FontRegular, 0, true, i == 0 ? 0x00 : 0xF4);
    xf(out, FontRegular, 0, false, 0x00);                // 15 general
    xf(out, FontRegular, FormatText, false, 0x04);       // 16 text
    xf(out, FontHeading, 0, false, 0x08);                // 17 bold red
    xf(out, FontHeading, FormatText, false, 0x0C);       // 18 bold red text
    {
        Bytes d;
        put16(d, 0x8000);                 // built-in style on XF 0
        put8(d, 0);                       // Normal
        put8(d, 0xFF);
        record(out, STYLE, d);
    }
    std::size_t sheetOffsetAt = 0;
    {
        Bytes d;
        put32(d, 0);                      // the sheet's place, patched below
        put8(d, 0);                       // visible
        put8(d, 0);                       // worksheet
        const std::size_t n = std::min<std::size_t>(sheet.name.size(), 31);
        put8(d, unsigned(n));
        put8(d, 0x01);
        putChars(d, sheet.name.data(), n);
        sheetOffsetAt = out.size() + 4;
        record(out, BOUNDSHEET, d);
    }
    sharedStrings(out, strings, references);
    record(out, EOF_, {});

    // ---- the worksheet
    const std::uint32_t sheetOffset = std::uint32_t(out.size());
    for (int i = 0; i < 4; ++i)
        out[sheetOffsetAt + i] = std::uint8_t(sheetOffset >> (8 * i));
    bof(out, 0x0010);
    {
        Bytes d;
        put16(d, 8);
        record(out, DEFCOLWIDTH, d);
    }
    for (std::size_t c = 0; c < MaxColumns && c < sheet.textColumns.size(); ++c) {
        if (!isText(c))
            continue;
        std::size_t last = c;
        while (last + 1 < MaxColumns && isText(last + 1))
            ++last;
        Bytes d;
        put16(d, unsigned(c));
        put16(d, unsigned(last));
        put16(d, 2340);                   // the default width, in 1/256 of a character
        put16(d, XfText);
        put16(d, 0);
        put16(d, 0);
        record(out, COLINFO, d);
        c = last;
    }
    {
        Bytes d;
        put32(d, 0);
        put32(d, std::uint32_t(rowCount));
        put16(d, 0);
        put16(d, unsigned(columnCount));
        put16(d, 0);
        record(out, DIMENSIONS, d);
    }
    const bool headRow = sheet.boldRedFirstRow && rowCount > 0;
    if (headRow) {
        Bytes d;
        put16(d, 0);
        put16(d, 0);
        put16(d, unsigned(std::min(sheet.rows[0].size(), MaxColumns)));
        put16(d, 330);                    // height in twips
        put16(d, 0);
        put16(d, 0);
        put16(d, 0x0180);                 // the row carries a format
        put16(d, XfHeadGeneral);
        record(out, ROW, d);
    }
    for (std::size_t r = 0; r < rowCount; ++r) {
        const auto& row = sheet.rows[r];
        for (std::size_t c = 0; c < std::min(row.size(), MaxColumns); ++c) {
            if (row[c].empty() || row[c].size() > MaxCellChars)
                continue;
            const bool head = headRow && r == 0;
            const std::uint16_t fmt = head ? (isText(c) ? XfHeadText : XfHeadGeneral)
                                           : (isText(c) ? XfText : XfGeneral);
            Bytes d;
            put16(d, unsigned(r));
            put16(d, unsigned(c));
            put16(d, fmt);
            put32(d, index.find(row[c])->second);
            record(out, LABELSST, d);
        }
    }
    {
        Bytes d;
        put16(d, 0x06B6);                 // grid, headers, zeros, outline, selected, active
        put16(d, 0);
        put16(d, 0);
        put16(d, 0x0040);                 // automatic grid colour
        put16(d, 0);
        put16(d, 0);
        put16(d, 0);
        put32(d, 0);
        record(out, WINDOW2, d);
    }
    record(out, EOF_, {});
    return out;
}

} // namespace Biff8
