#include "datastore/modDataSetProc.h"

#include "common/TextProcs.h"
#include "common/TextViews.h"
#include "datastore/DataSetLayout.h"
#include "datastore/SharedFileWrite.h"
#include "platform/Big5Text.h"
#include "platform/ProgramFolder.h"

#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

#include <algorithm>
#include <array>
#include <cstring>
#include <vector>


using namespace Qt::StringLiterals;

// ---- layouts ---------------------------------------------------------------

namespace DataSetLayout {
namespace {

using FixedWidth::Content;
using FixedWidth::Field;
using FixedWidth::Layout;
constexpr FixedWidth::Side L = FixedWidth::Side::Left;
constexpr FixedWidth::Side R = FixedWidth::Side::Right;

// Fields are numbered by their place in the line. Keys are literals: every
// record read copies its keys from here, and a literal's copy costs nothing.
Field plain(const QString& key, int begin, int size, FixedWidth::Side side, const QString& label)
{
    return Field{0, key, label, begin, size, u' ', side, Content::Ascii, false, QString()};
}
Field upper(const QString& key, int begin, int size, const QString& label)
{
    return Field{0, key, label, begin, size, u' ', L, Content::Ascii, true, QString()};
}
// A widened field takes two bytes a character.
Field wide(const QString& key, int begin, int size, const QString& label)
{
    return Field{0, key, label, begin, size, u'\u3000', L, Content::Wide, false, QString()};
}
Field amount(const QString& key, int begin, const QString& label)
{
    return Field{0, key, label, begin, 5, u'0', R, Content::Digits, false, QString()};
}

Layout record(const char* name, const QString& fileName, int lineWidth, FixedWidth::Unit unit,
              std::vector<Field> fields)
{
    for (size_t i = 0; i < fields.size(); ++i)
        fields[i].id = int(i);
    return {QString::fromLatin1(name), fileName, lineWidth, unit, FixedWidth::TooLong::Cut,
            std::move(fields)};
}
constexpr FixedWidth::Unit Bytes = FixedWidth::Unit::Big5Bytes;

} // namespace

const Layout& CompanyRecord()
{
    static const Layout l = record("CompanyRecord", u"Company.dat"_s, 119, Bytes, {
        upper(u"BusinessNo"_s, 1, 10, u"統一編號"_s),
        wide(u"CompanyName"_s, 11, 70, u"公司名稱"_s),
        plain(u"BankNo"_s, 81, 7, R, u"分行代號"_s),
        plain(u"Account"_s, 88, 16, R, u"付款帳號"_s),
        plain(u"Branch"_s, 104, 5, R, u"薪轉代號"_s),
        plain(u"Weight"_s, 109, 2, R, u"薪轉權數"_s),
        plain(u"CompanyCode"_s, 111, 5, R, u"客戶代號"_s),
        plain(u"Weight2"_s, 116, 2, R, u"整批借貸權數"_s),
        plain(u"Weight3"_s, 118, 2, R, u"整批匯款權數"_s),
    });
    return l;
}

const Layout& CompanyRecordOld()
{
    static const Layout l = record("CompanyRecordOld", u"Company.dat"_s, 108, Bytes, {
        upper(u"BusinessNo"_s, 1, 10, u"統一編號"_s),
        wide(u"CompanyName"_s, 11, 70, u"公司名稱"_s),
        plain(u"BankNo"_s, 81, 7, R, u"分行代號"_s),
        plain(u"Account"_s, 88, 16, R, u"付款帳號"_s),
        plain(u"Branch"_s, 104, 3, R, u"薪轉代號"_s),
        plain(u"Weight"_s, 107, 2, R, u"薪轉權數"_s),
    });
    return l;
}

const Layout& EmployeeRecord()
{
    static const Layout l = record("EmployeeRecord", u"Employee.dat"_s, 227, Bytes, {
        wide(u"Group"_s, 1, 10, u"類別"_s),
        plain(u"EmpNo"_s, 11, 10, L, u"員工代碼"_s),
        wide(u"EmpName"_s, 21, 70, u"員工名稱"_s),
        upper(u"BusinessNo"_s, 91, 10, u"身份證/統編"_s),
        plain(u"BankNo"_s, 101, 7, L, u"收款行代號"_s),
        plain(u"Account"_s, 108, 16, R, u"收款帳號"_s),
        wide(u"FeeType"_s, 124, 4, u"手續費"_s),
        plain(u"EMail"_s, 128, 50, L, u"EMAIL"_s),
        wide(u"Memo"_s, 178, 50, u"備註"_s),
    });
    return l;
}

const Layout& CustomerRecord()
{
    static const Layout l = record("CustomerRecord", u"Customer.dat"_s, 239, Bytes, {
        wide(u"Group"_s, 1, 10, u"類別"_s),
        plain(u"CustNo"_s, 11, 10, L, u"客戶代碼"_s),
        wide(u"CustName"_s, 21, 70, u"客戶名稱"_s),
        upper(u"BusinessNo"_s, 91, 10, u"身份證/統編"_s),
        plain(u"BankNo"_s, 101, 7, L, u"收款行代號"_s),
        plain(u"Account"_s, 108, 16, R, u"收款帳號"_s),
        wide(u"FeeType"_s, 124, 4, u"手續費"_s),
        plain(u"EMail"_s, 128, 50, L, u"EMAIL"_s),
        plain(u"Fax"_s, 178, 12, L, u"傳真機"_s),
        wide(u"Memo"_s, 190, 50, u"備註"_s),
    });
    return l;
}

const Layout& FCustRecord()
{
    static const Layout l = record("FCustRecord", u"FCust.dat"_s, 504, Bytes, {
        plain(u"CustNo"_s, 1, 10, L, u"客戶代碼"_s),
        plain(u"CustName"_s, 11, 140, L, u"收款人英文戶名"_s),
        plain(u"Account"_s, 151, 35, R, u"收款人帳號"_s),
        plain(u"BankType"_s, 186, 1, L, u"銀行格式"_s),
        plain(u"BankName"_s, 187, 175, L, u"收款銀行名稱"_s),
        plain(u"IDType"_s, 362, 1, L, u"身份別"_s),
        plain(u"CountryType"_s, 363, 2, L, u"國家別"_s),
        plain(u"SendType"_s, 365, 1, L, u"電文發送方式"_s),
        wide(u"PostType"_s, 366, 4, u"郵電費"_s),
        plain(u"EMail"_s, 370, 50, L, u"EMAIL"_s),
        wide(u"Memo"_s, 420, 50, u"備註"_s),
        plain(u"MidBank"_s, 470, 35, L, u"中間銀行"_s),
    });
    return l;
}

const Layout& FeeAmtRecord()
{
    static const Layout l = record("FeeAmtRecord", u"FeeAmt.dat"_s, 25, FixedWidth::Unit::Characters, {
        plain(u"Type"_s, 1, 5, L, u"手續費類別"_s),
        amount(u"Across200Limit"_s, 6, u"跨行手續費(200萬以內)"_s),
        amount(u"AcrossIncrease100"_s, 11, u"跨行手續費(每增100萬)"_s),
        amount(u"200Limit"_s, 16, u"自行手續費(200萬以內)"_s),
        amount(u"Increase100"_s, 21, u"自行手續費(每增100萬)"_s),
    });
    return l;
}

} // namespace DataSetLayout

// ---- reading and writing ---------------------------------------------------

namespace {

using FixedWidth::Field;
using FixedWidth::Layout;

struct StoreFile {
    const Layout& layout;
    QString absent;      // message when the file does not exist
    QString readStart;   // "檔案讀取錯誤("
    QString writeStart;  // "檔案寫入錯誤("
};

QString storePath(const Layout& layout)
{
    return programPath(u"DataSet/"_s + layout.fileName);
}

QString failure(const QString& start, int number, const QString& description)
{
    return start + QString::number(number) + u'-' + description + u")!!"_s;
}

StoreStamp stampOfBytes(const QByteArray& bytes)
{
    return {bytes.size(), QCryptographicHash::hash(bytes, QCryptographicHash::Sha256)};
}

// The file as it stands now; unset when it cannot be read.
StoreStamp stampOfFile(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    const QByteArray bytes = f.readAll();
    if (f.error() != QFileDevice::NoError)
        return {};
    return stampOfBytes(bytes);
}

// True when the file still holds what the stamp saw. A stamp that saw
// nothing matches nothing. The size settles most changes without reading.
bool unchangedSince(const QString& path, const StoreStamp& stamp)
{
    if (stamp.missingOrEmpty) {
        const QFileInfo now(path);
        return !now.exists() || (now.isFile() && now.size() == 0);
    }
    if (!stamp.isSet() || QFileInfo(path).size() != stamp.size)
        return false;
    return stampOfFile(path) == stamp;
}

// Which layout a line of a file is read in; null for a record without fields.
using LayoutFor = const Layout* (*)(const Layout& main, qsizetype lineBytes);

const Layout* sameLayout(const Layout& main, qsizetype) { return &main; }

const Layout* companyLayoutFor(const Layout& main, qsizetype lineBytes)
{
    const Layout& old = DataSetLayout::CompanyRecordOld();
    if (lineBytes == old.lineWidth) return &old;
    if (lineBytes > old.lineWidth) return &main;
    return nullptr;
}

// The fields of a clean line of a byte-counted layout, given to the record
// made from it (`text` is its line) by their places there. The fields tile the line in order, so one walk finds
// every field's characters; a field whose end splits a double-byte
// character is cut as any reader cuts it (a replacement in its place).
void readFields(const Layout& layout, QStringView text, bool bRaw, Record& record)
{
    qsizetype i = 0;   // the character at byte offset `pos`
    int pos = 0;
    // Walks to byte offset `to`, or to the end of a shorter line; false when
    // a double-byte character straddles `to`.
    const auto walkTo = [&](int to) {
        while (pos < to && i < text.size()) {
            pos += text[i].unicode() < 0x80 ? 1 : 2;
            ++i;
        }
        return pos <= to;
    };
    for (size_t n = 0; n < layout.fields.size(); ++n) {
        const Field& f = layout.fields[n];
        const bool startClean = walkTo(f.start - 1);
        const qsizetype first = i;
        const bool endClean = walkTo(f.end());
        if (startClean && endClean) {
            const QStringView piece = QStringView(text).mid(first, i - first);
            const QStringView kept = bRaw ? piece : FixedWidth::TrimmedView(piece);
            record.setRead(qsizetype(n), kept.isEmpty() ? 0 : kept.data() - text.data(), kept.size());
        } else {
            const QString value = Big5::cut(text.toString(), f.start, f.width);
            record.setRead(qsizetype(n), bRaw ? value : TrimText(value));
        }
    }
}

// Moves [b, e) in past the blanks at either end of chars[b, e); a field of
// blanks alone ends where it starts.
void trimBlanks(const char16_t* chars, qint32& b, qint32& e)
{
    const QStringView kept = FixedWidth::TrimmedView(QStringView(chars + b, e - b));
    if (kept.isEmpty()) {
        e = b;
        return;
    }
    b = qint32(kept.utf16() - chars);
    e = b + qint32(kept.size());
}

// What readTiledLine made of a line.
enum class LineRead { Record, Blank, Other };

// A line of a byte-counted layout whose fields tile it, decoded field by
// field into `chars` (room for one character a byte and the key's digits),
// each field's characters where the whole line's would lie, so that every
// field's place is known as it is decoded and trimmed where it lies. Gives
// Other, having made nothing, for a line that is not clean Big5 piece by
// piece (bytes that are not Big5, a character across two fields): the
// caller reads it the general way, which words its faults.
LineRead readTiledLine(const Layout& layout, const RecordKeys& keys, QByteArrayView raw, bool bRaw,
                       qint64 key, char16_t* chars, qint32* places, Record& record)
{
    bool clean = true;
    char16_t* p = chars;
    const qsizetype n = raw.size();
    qsizetype k = 0;
    for (const Field& f : layout.fields) {
        const qsizetype from = std::min<qsizetype>(f.start - 1, n);
        const qsizetype to = std::min<qsizetype>(f.end(), n);
        qint32 b = qint32(p - chars);
        p = Big5::decodeRaw(raw.sliced(from, to - from), p, &clean);
        qint32 e = qint32(p - chars);
        if (!bRaw)
            trimBlanks(chars, b, e);
        places[2 * k] = b;
        places[2 * k + 1] = e - b;
        ++k;
    }
    const qsizetype last = layout.fields.empty() ? 0 : layout.fields.back().end();
    if (last < n)
        p = Big5::decodeRaw(raw.sliced(last), p, &clean);
    if (!clean)
        return LineRead::Other;
    const qsizetype lineSize = p - chars;
    if (IsBlank(QStringView(chars, p)))
        return LineRead::Blank;
    if (key >= 0) {
        // The key's digits, after the line.
        const FixedWidth::Value value(key);
        const QStringView digits = value;
        places[2 * k] = qint32(lineSize);
        places[2 * k + 1] = qint32(digits.size());
        p = std::copy(digits.utf16(), digits.utf16() + digits.size(), p);
    }
    record = Record::read(keys, QStringView(chars, p), places);
    return LineRead::Record;
}

QString readStore(const StoreFile& file, RecordCollection& collection, bool bRaw,
                  bool bAddKey, StoreStamp* stamp, LayoutFor layoutFor = sameLayout)
{
    if (stamp)
        *stamp = {};
    const QString path = storePath(file.layout);
    if (!QFileInfo::exists(path))
        return file.absent;

    // The stamp is of the very bytes the records are read from: a save that
    // slips in after the read makes the file differ from the stamp, so the
    // window's save is refused rather than let through over a change it
    // never saw.
    QByteArray bytes;
    QString error;
    if (!Big5::readBytes(path, &bytes, &error))
        return failure(file.readStart, StoreError::FileAccess, error);
    if (stamp)
        *stamp = stampOfBytes(bytes);
    // A line is decoded field by field into a buffer reused from line to
    // line, and its record takes each field's text from there. A faulty
    // line, or one of a layout read by characters, is decoded whole and cut
    // as it must be. A file has at most two layouts, each with its table of
    // names.
    const QList<QByteArrayView> lines = Big5::splitLineViews(bytes);
    constexpr qsizetype KeyRoom = 12;
    struct LayoutKeys {
        const Layout* layout = nullptr;
        RecordKeys keys;
        bool tiled = false;
    };
    std::array<LayoutKeys, 2> keyTables;
    const auto keysOf = [&](const Layout* layout) -> const LayoutKeys& {
        for (const LayoutKeys& k : keyTables)
            if (k.layout == layout) return k;
        auto& slot = keyTables[keyTables[0].layout ? 1 : 0];
        QStringList names;
        for (const Field& f : layout->fields) names.append(f.key);
        if (bAddKey) names.append(u"Key"_s);
        slot = {layout, Record::makeKeys(std::move(names)),
                layout->unit == FixedWidth::Unit::Big5Bytes && FixedWidth::FieldsTile(*layout)};
        return slot;
    };
    QList<int> notBig5, tooShort;
    collection.reserve(int(collection.count() + lines.size()));
    std::vector<char16_t> chars;
    std::vector<qint32> places;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QByteArrayView raw = lines[i];
        bool clean = true;
        const Layout* layout = layoutFor(file.layout, raw.size());
        if (layout && keysOf(layout).tiled) {
            const RecordKeys& keys = keysOf(layout).keys;
            if (qsizetype(chars.size()) < raw.size() + KeyRoom)
                chars.resize(size_t(raw.size() + KeyRoom));
            places.resize(size_t(2 * keys->size()));
            Record record;
            const LineRead read = readTiledLine(*layout, keys, raw, bRaw, bAddKey ? collection.count() : -1,
                                                chars.data(), places.data(), record);
            if (read == LineRead::Blank)
                continue;
            if (read == LineRead::Record) {
                collection.add(std::move(record));
                continue;
            }
        }
        QString text;
        Big5::decodeInto(raw, text, &clean);
        if (IsBlank(text))
            continue;
        if (!clean)
            notBig5.append(int(i + 1));

        Record record;
        if (!layout) {
            tooShort.append(int(i + 1));
            if (bAddKey)
                record.addField(u"Key"_s, FixedWidth::Value(qint64(collection.count())));
            collection.add(std::move(record));
            continue;
        }
        record = Record(keysOf(layout).keys, text);
        if (layout->unit == FixedWidth::Unit::Big5Bytes && clean) {
            readFields(*layout, text, bRaw, record);
        } else {
            const QString& line = text;
            const QByteArray rawLine = raw.toByteArray();
            for (size_t n = 0; n < layout->fields.size(); ++n) {
                const Field& f = layout->fields[n];
                const QString value = layout->unit == FixedWidth::Unit::Characters
                                          ? FixedWidth::FieldText(*layout, line, f)
                                          : FixedWidth::FieldText(rawLine, f);
                record.setRead(qsizetype(n), bRaw ? value : TrimText(value));
            }
        }
        if (bAddKey)
            record.setRead(qsizetype(layout->fields.size()), QString::number(collection.count()));
        collection.add(std::move(record));
    }

    if (!notBig5.isEmpty())
        return failure(file.readStart, StoreError::NotBig5,
                       DescribeLines(notBig5) + u"含有不是Big5的位元組"_s);
    if (!tooShort.isEmpty())
        return failure(file.readStart, StoreError::ShortLine,
                       DescribeLines(tooShort) + u"不足108位元組，讀不出公司資料"_s);
    return {};
}

// One line of the layout from a record, encoded onto `bytes` with its line
// end; on refusal, the reason naming the record (1-based) and field. A line
// the writer would refuse (a character the fields let through with no Big5
// form) leaves its reason in *writeFault, the first one only.
QString appendLine(const Layout& layout, const Record& record, int index, FixedWidth::ByteLine& line,
                   QString* writeFault)
{
    line.begin();
    for (size_t i = 0; i < layout.fields.size(); ++i) {
        const Field& f = layout.fields[i];
        FixedWidth::Refusal refusal;
        if (!line.fit(layout, f, record.view(f.key, qsizetype(i)), &refusal)) {
            line.drop();
            return u"第%1筆資料「%2」欄位%3"_s.arg(index + 1).arg(f.caption(), refusal.text());
        }
    }
    if (!line.noBig5().isEmpty() && writeFault->isEmpty()) {
        // Worded from the text of the line, which holds the same characters.
        QString text;
        FixedWidth::Refusal ignored;
        for (size_t i = 0; i < layout.fields.size(); ++i)
            FixedWidth::AppendField(layout, text, record.view(layout.fields[i].key, qsizetype(i)), layout.fields[i],
                                    &ignored);
        *writeFault = Big5::lineFault(text, index + 1);
    }
    const qsizetype size = layout.unit == FixedWidth::Unit::Characters ? line.characters() : line.bytes();
    line.end("\r\n");
    if (size != layout.lineWidth)
        return u"第%1筆資料長度%2不符%3"_s.arg(index + 1).arg(size).arg(layout.lineWidth);
    return {};
}

QString writeStore(const StoreFile& file, const RecordCollection& collection, StoreStamp* stamp)
{
    const QString path = storePath(file.layout);
    if (!QFileInfo::exists(path) && !(stamp && stamp->missingOrEmpty))
        return file.absent;

    // Every line is built, encoded and checked before anything is written,
    // so a refused record leaves the stored file as it was.
    QByteArray bytes;
    bytes.reserve(qsizetype(collection.count()) * (file.layout.lineWidth + 2));
    FixedWidth::ByteLine line(bytes);
    QString writeFault;
    for (int i = 0; i < collection.count(); ++i) {
        const QString why = appendLine(file.layout, collection[i], i, line, &writeFault);
        if (!why.isEmpty())
            return failure(file.writeStart, StoreError::NotBig5, why);
    }
    if (!writeFault.isEmpty())
        return failure(file.writeStart, StoreError::FileAccess, writeFault);
    const SharedWriteResult written = WriteSharedFile(path, bytes, stamp);
    if (written.outcome == SharedWriteResult::Outcome::WriteFailed)
        return failure(file.writeStart, StoreError::FileAccess, written.text);
    return written.text;
}

const StoreFile& companyFile()
{
    static const StoreFile f{DataSetLayout::CompanyRecord(), u"無公司資料檔!!"_s,
                             u"檔案讀取錯誤("_s, u"檔案寫入錯誤("_s};
    return f;
}
const StoreFile& employeeFile()
{
    static const StoreFile f{DataSetLayout::EmployeeRecord(), u"無員工資料檔!!"_s,
                             u"檔案讀取錯誤("_s, u"檔案寫入錯誤("_s};
    return f;
}
const StoreFile& customerFile()
{
    static const StoreFile f{DataSetLayout::CustomerRecord(), u"無客戶資料檔!!"_s,
                             u"檔案讀取錯誤("_s, u"檔案寫入錯誤("_s};
    return f;
}
const StoreFile& fcustFile()
{
    static const StoreFile f{DataSetLayout::FCustRecord(), u"無外匯客戶資料檔!!"_s,
                             u"外匯檔案讀取錯誤("_s, u"外匯檔案寫入錯誤("_s};
    return f;
}
const StoreFile& feeAmtFile()
{
    static const StoreFile f{DataSetLayout::FeeAmtRecord(), u"無手續費設定檔!!"_s,
                             u"檔案讀取錯誤("_s, u"檔案寫入錯誤("_s};
    return f;
}

const StoreFile& fileOf(StoreKind kind)
{
    switch (kind) {
    case StoreKind::Company: return companyFile();
    case StoreKind::Employee: return employeeFile();
    case StoreKind::Customer: return customerFile();
    case StoreKind::FCust: return fcustFile();
    case StoreKind::FeeAmt: break;
    }
    return feeAmtFile();
}

} // namespace

StoreStamp StoreStampOfBytes(const QByteArray& bytes)
{
    return stampOfBytes(bytes);
}
StoreStamp StoreStampOfFile(const QString& path)
{
    return stampOfFile(path);
}
bool StoreUnchangedSince(const QString& path, const StoreStamp& stamp)
{
    return unchangedSince(path, stamp);
}

QString StorePath(StoreKind kind)
{
    return storePath(fileOf(kind).layout);
}
QString StoreAbsentText(StoreKind kind)
{
    return fileOf(kind).absent;
}

QString StaleStoreText()
{
    return u"資料檔已被其他視窗或程式更新，未存檔！請關閉視窗後重新開啟。"_s;
}

QString ReadCompanyData(RecordCollection& collection, StoreStamp* stamp)
{
    return readStore(companyFile(), collection, false, false, stamp, companyLayoutFor);
}
QString WriteCompanyData(const RecordCollection& collection, StoreStamp* stamp)
{
    return writeStore(companyFile(), collection, stamp);
}

QString ReadEmployeeData(RecordCollection& collection, bool bRaw, bool bAddKey, StoreStamp* stamp)
{
    return readStore(employeeFile(), collection, bRaw, bAddKey, stamp);
}
QString WriteEmployeeData(const RecordCollection& collection, StoreStamp* stamp)
{
    return writeStore(employeeFile(), collection, stamp);
}

QString ReadCustomerData(RecordCollection& collection, bool bRaw, bool bAddKey, StoreStamp* stamp)
{
    return readStore(customerFile(), collection, bRaw, bAddKey, stamp);
}
QString WriteCustomerData(const RecordCollection& collection, StoreStamp* stamp)
{
    return writeStore(customerFile(), collection, stamp);
}

QString ReadFCustData(RecordCollection& collection, bool bRaw, bool bAddKey, StoreStamp* stamp)
{
    return readStore(fcustFile(), collection, bRaw, bAddKey, stamp);
}
QString WriteFCustData(const RecordCollection& collection, StoreStamp* stamp)
{
    return writeStore(fcustFile(), collection, stamp);
}

// The fee reader returns its fields as they stand, untrimmed.
QString ReadFeeAmtData(RecordCollection& collection, StoreStamp* stamp)
{
    return readStore(feeAmtFile(), collection, true, false, stamp);
}
QString WriteFeeAmtData(const RecordCollection& collection, StoreStamp* stamp)
{
    return writeStore(feeAmtFile(), collection, stamp);
}
