#include "datastore/modDataSetProc.h"

#include "common/TextProcs.h"
#include "datastore/DataSetLayout.h"
#include "platform/Big5Text.h"
#include "platform/ProgramFolder.h"

#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>
#include <QStringList>


using namespace Qt::StringLiterals;

// ---- layouts ---------------------------------------------------------------

namespace DataSetLayout {
namespace {

using FixedWidth::Content;
using FixedWidth::Field;
using FixedWidth::Layout;
constexpr FixedWidth::Side L = FixedWidth::Side::Left;
constexpr FixedWidth::Side R = FixedWidth::Side::Right;

// Fields are numbered by their place in the line.
Field plain(const char* key, int begin, int size, FixedWidth::Side side, const QString& label)
{
    return Field{0, QString::fromLatin1(key), label, begin, size, u' ', side, Content::Ascii, false, QString()};
}
Field upper(const char* key, int begin, int size, const QString& label)
{
    return Field{0, QString::fromLatin1(key), label, begin, size, u' ', L, Content::Ascii, true, QString()};
}
// A widened field takes two bytes a character.
Field wide(const char* key, int begin, int size, const QString& label)
{
    return Field{0, QString::fromLatin1(key), label, begin, size, u'\u3000', L, Content::Wide, false, QString()};
}
Field amount(const char* key, int begin, const QString& label)
{
    return Field{0, QString::fromLatin1(key), label, begin, 5, u'0', R, Content::Digits, false, QString()};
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
        upper("BusinessNo", 1, 10, u"統一編號"_s),
        wide("CompanyName", 11, 70, u"公司名稱"_s),
        plain("BankNo", 81, 7, R, u"分行代號"_s),
        plain("Account", 88, 16, R, u"付款帳號"_s),
        plain("Branch", 104, 5, R, u"薪轉代號"_s),
        plain("Weight", 109, 2, R, u"薪轉權數"_s),
        plain("CompanyCode", 111, 5, R, u"客戶代號"_s),
        plain("Weight2", 116, 2, R, u"整批借貸權數"_s),
        plain("Weight3", 118, 2, R, u"整批匯款權數"_s),
    });
    return l;
}

const Layout& CompanyRecordOld()
{
    static const Layout l = record("CompanyRecordOld", u"Company.dat"_s, 108, Bytes, {
        upper("BusinessNo", 1, 10, u"統一編號"_s),
        wide("CompanyName", 11, 70, u"公司名稱"_s),
        plain("BankNo", 81, 7, R, u"分行代號"_s),
        plain("Account", 88, 16, R, u"付款帳號"_s),
        plain("Branch", 104, 3, R, u"薪轉代號"_s),
        plain("Weight", 107, 2, R, u"薪轉權數"_s),
    });
    return l;
}

const Layout& EmployeeRecord()
{
    static const Layout l = record("EmployeeRecord", u"Employee.dat"_s, 227, Bytes, {
        wide("Group", 1, 10, u"類別"_s),
        plain("EmpNo", 11, 10, L, u"員工代碼"_s),
        wide("EmpName", 21, 70, u"員工名稱"_s),
        upper("BusinessNo", 91, 10, u"身份證/統編"_s),
        plain("BankNo", 101, 7, L, u"收款行代號"_s),
        plain("Account", 108, 16, R, u"收款帳號"_s),
        wide("FeeType", 124, 4, u"手續費"_s),
        plain("EMail", 128, 50, L, u"EMAIL"_s),
        wide("Memo", 178, 50, u"備註"_s),
    });
    return l;
}

const Layout& CustomerRecord()
{
    static const Layout l = record("CustomerRecord", u"Customer.dat"_s, 239, Bytes, {
        wide("Group", 1, 10, u"類別"_s),
        plain("CustNo", 11, 10, L, u"客戶代碼"_s),
        wide("CustName", 21, 70, u"客戶名稱"_s),
        upper("BusinessNo", 91, 10, u"身份證/統編"_s),
        plain("BankNo", 101, 7, L, u"收款行代號"_s),
        plain("Account", 108, 16, R, u"收款帳號"_s),
        wide("FeeType", 124, 4, u"手續費"_s),
        plain("EMail", 128, 50, L, u"EMAIL"_s),
        plain("Fax", 178, 12, L, u"傳真機"_s),
        wide("Memo", 190, 50, u"備註"_s),
    });
    return l;
}

const Layout& FCustRecord()
{
    static const Layout l = record("FCustRecord", u"FCust.dat"_s, 504, Bytes, {
        plain("CustNo", 1, 10, L, u"客戶代碼"_s),
        plain("CustName", 11, 140, L, u"收款人英文戶名"_s),
        plain("Account", 151, 35, R, u"收款人帳號"_s),
        plain("BankType", 186, 1, L, u"銀行格式"_s),
        plain("BankName", 187, 175, L, u"收款銀行名稱"_s),
        plain("IDType", 362, 1, L, u"身份別"_s),
        plain("CountryType", 363, 2, L, u"國家別"_s),
        plain("SendType", 365, 1, L, u"電文發送方式"_s),
        wide("PostType", 366, 4, u"郵電費"_s),
        plain("EMail", 370, 50, L, u"EMAIL"_s),
        wide("Memo", 420, 50, u"備註"_s),
        plain("MidBank", 470, 35, L, u"中間銀行"_s),
    });
    return l;
}

const Layout& FeeAmtRecord()
{
    static const Layout l = record("FeeAmtRecord", u"FeeAmt.dat"_s, 25, FixedWidth::Unit::Characters, {
        plain("Type", 1, 5, L, u"手續費類別"_s),
        amount("Across200Limit", 6, u"跨行手續費(200萬以內)"_s),
        amount("AcrossIncrease100", 11, u"跨行手續費(每增100萬)"_s),
        amount("200Limit", 16, u"自行手續費(200萬以內)"_s),
        amount("Increase100", 21, u"自行手續費(每增100萬)"_s),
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

// "第3、7行" or, for many, "第3、7、9、12、15行等共8行".
QString describeLines(const QList<int>& lines)
{
    constexpr int Shown = 5;
    QStringList parts;
    for (int i = 0; i < lines.size() && i < Shown; ++i)
        parts << QString::number(lines[i]);
    QString s = u"第"_s + parts.join(u'、') + u'行';
    if (lines.size() > Shown)
        s += u"等共"_s + QString::number(lines.size()) + u'行';
    return s;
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

// The fields of a clean line of a byte-counted layout, each copied once out
// of the decoded line. The fields tile the line in order, so one walk finds
// every field's characters; a field whose end splits a double-byte
// character is cut as any reader cuts it (a replacement in its place).
void readFields(const Layout& layout, const QString& text, bool bRaw, Record& record)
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
    for (const Field& f : layout.fields) {
        const bool startClean = walkTo(f.start - 1);
        const qsizetype first = i;
        const bool endClean = walkTo(f.end());
        if (startClean && endClean) {
            const QStringView piece = QStringView(text).mid(first, i - first);
            record.addField(f.key, bRaw ? piece : FixedWidth::TrimmedView(piece));
        } else {
            const QString value = Big5::cut(text, f.start, f.width);
            record.addField(f.key, bRaw ? value : TrimText(value));
        }
    }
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
    const Big5::RawReadResult read = Big5::readRawLines(path, stamp ? &bytes : nullptr);
    if (!read.ok)
        return failure(file.readStart, StoreError::FileAccess, read.error);
    if (stamp)
        *stamp = stampOfBytes(bytes);
    const QList<QByteArray>& lines = read.lines;
    QList<int> notBig5, tooShort;
    collection.reserve(int(collection.count() + lines.size()));
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QByteArray& raw = lines[i];
        bool clean = true;
        const QString text = Big5::decode(raw, &clean);
        if (FixedWidth::TrimmedView(text).isEmpty())
            continue;
        if (!clean)
            notBig5.append(int(i + 1));

        Record record;
        const Layout* layout = layoutFor(file.layout, raw.size());
        if (!layout) {
            tooShort.append(int(i + 1));
        } else {
            record.reserve(qsizetype(layout->fields.size()) + (bAddKey ? 1 : 0));
            record.readFrom(text);
            if (layout->unit == FixedWidth::Unit::Big5Bytes && clean) {
                readFields(*layout, text, bRaw, record);
            } else {
                for (const Field& f : layout->fields) {
                    const QString value = layout->unit == FixedWidth::Unit::Characters
                                              ? FixedWidth::FieldText(*layout, text, f)
                                              : FixedWidth::FieldText(raw, f);
                    record.addField(f.key, bRaw ? value : TrimText(value));
                }
            }
        }
        if (bAddKey)
            record.insert(u"Key"_s, QString::number(collection.count()));
        collection.add(std::move(record));
    }

    if (!notBig5.isEmpty())
        return failure(file.readStart, StoreError::NotBig5,
                       describeLines(notBig5) + u"含有不是Big5的位元組"_s);
    if (!tooShort.isEmpty())
        return failure(file.readStart, StoreError::ShortLine,
                       describeLines(tooShort) + u"不足108位元組，讀不出公司資料"_s);
    return {};
}

// One line of the layout from a record, encoded onto `bytes`; on refusal,
// the reason naming the record (1-based) and field. A line the writer would
// refuse (a character the fields let through with no Big5 form) leaves its
// reason in *writeFault, the first one only.
// `line` is the caller's, reused from record to record.
QString appendLine(const Layout& layout, const Record& record, int index, QByteArray& bytes,
                   QString* writeFault, QString& line)
{
    // Each field is fitted straight from the record's text into the line.
    line.truncate(0);
    for (const Field& f : layout.fields) {
        FixedWidth::Refusal refusal;
        if (!FixedWidth::AppendCutField(layout, line, record.view(f.key), f, &refusal))
            return u"第%1筆資料「%2」欄位%3"_s.arg(index + 1).arg(f.caption(), refusal.text());
    }
    const qsizetype before = bytes.size();
    const bool clean = Big5::appendLine(bytes, line);
    if (!clean && writeFault->isEmpty())
        *writeFault = Big5::lineFault(line, index + 1);
    const int size = layout.unit == FixedWidth::Unit::Characters || !clean
        ? FixedWidth::LineLength(layout, line)
        : int(bytes.size() - before - 2);
    if (size != layout.lineWidth)
        return u"第%1筆資料長度%2不符%3"_s.arg(index + 1).arg(size).arg(layout.lineWidth);
    return {};
}

QString writeStore(const StoreFile& file, const RecordCollection& collection, StoreStamp* stamp)
{
    const QString path = storePath(file.layout);
    if (!QFileInfo::exists(path))
        return file.absent;

    // Every line is built, encoded and checked before anything is written,
    // so a refused record leaves the stored file as it was.
    QByteArray bytes;
    bytes.reserve(qsizetype(collection.count()) * (file.layout.lineWidth * 2 + 2));
    QString writeFault, line;
    line.reserve(file.layout.lineWidth);
    for (int i = 0; i < collection.count(); ++i) {
        const QString why = appendLine(file.layout, collection[i], i, bytes, &writeFault, line);
        if (!why.isEmpty())
            return failure(file.writeStart, StoreError::NotBig5, why);
    }
    if (stamp && !unchangedSince(path, *stamp))
        return StaleStoreText();
    const QString error = writeFault.isEmpty() ? Big5::writeBytesAtomic(path, bytes) : writeFault;
    if (!error.isEmpty())
        return failure(file.writeStart, StoreError::FileAccess, error);
    if (stamp)
        *stamp = stampOfFile(path);
    return {};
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

} // namespace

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
