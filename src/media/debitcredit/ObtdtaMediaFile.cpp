#include "media/debitcredit/ObtdtaMediaFile.h"

namespace Obtdta {

namespace {
constexpr FieldSide L = FieldSide::Left;
constexpr FieldSide R = FieldSide::Right;
}

#define COMMON_FIELDS(kind)                                              \
    LayoutField{Kind, "kind", 1, 1, u' ', L, FieldContent::Ascii, kind},                      \
    LayoutField{Zeros2, "000", 2, 3, u'0', R, FieldContent::Digits, u"000"},                   \
    LayoutField{CustId, "customer code", 5, 5, u' ', L, FieldContent::Ascii, nullptr},        \
    LayoutField{BankCode, "bank code", 10, 3, u' ', L, FieldContent::Digits, nullptr},         \
    LayoutField{Zeros13, "00000", 13, 5, u'0', R, FieldContent::Digits, u"00000"},             \
    LayoutField{Date, "processing date", 18, 8, u' ', L, FieldContent::Digits, nullptr},       \
    LayoutField{DataType, "data type", 26, 3, u' ', L, FieldContent::Ascii, nullptr}

const std::array<LayoutField, 12> HeaderFields = {{
    COMMON_FIELDS(u"1"),
    {Blank29, "blank 29", 29, 1, u' ', L, FieldContent::Ascii, u" "},
    {Blank30, "blank 30", 30, 1, u' ', L, FieldContent::Ascii, u" "},
    {HeaderOne, "1", 31, 1, u' ', L, FieldContent::Ascii, u"1"},
    {Nines32, "99", 32, 2, u' ', L, FieldContent::Ascii, u"99"},
    {BlankTail, "blanks 34-200", 34, 167, u' ', L, FieldContent::Ascii,
     u"                                                                                "
     u"                                                                                "
     u"       "},
}};

const std::array<LayoutField, 27> DetailFields = {{
    COMMON_FIELDS(u"2"),
    {DebitCredit, "debit/credit", 29, 1, u' ', L, FieldContent::Digits, nullptr},
    {Blank30D, "blank 30", 30, 1, u' ', L, FieldContent::Ascii, u" "},
    {Zero31, "0", 31, 1, u' ', L, FieldContent::Ascii, u"0"},
    {Nines32D, "99", 32, 2, u' ', L, FieldContent::Ascii, u"99"},
    {Serial, "serial", 34, 7, u'0', R, FieldContent::Digits, nullptr},
    {AmountCents, "amount", 41, 13, u'0', R, FieldContent::Digits, nullptr},
    {Blank54, "blanks 54-61", 54, 8, u' ', L, FieldContent::Ascii, u"        "},
    {BankCode2, "bank code", 62, 3, u' ', L, FieldContent::Digits, nullptr},
    {Zeros65, "0000", 65, 4, u'0', R, FieldContent::Digits, u"0000"},
    {Zeros69, "0000", 69, 4, u'0', R, FieldContent::Digits, u"0000"},
    {Account, "account", 73, 12, u' ', L, FieldContent::Digits, nullptr},
    {TransferAcctId, "transfer account ID", 85, 10, u' ', L, FieldContent::Ascii, nullptr},
    {PassbookMemo, "passbook memo", 95, 12, u' ', L, FieldContent::Text, nullptr},
    {Blank107, "blanks 107-110", 107, 4, u' ', L, FieldContent::Ascii, u"    "},
    {Nines111, "9999", 111, 4, u' ', L, FieldContent::Ascii, u"9999"},
    {PassbookMemo2, "passbook memo (second)", 115, 12, u' ', L, FieldContent::Text, nullptr},
    {AcctCode, "account check code", 127, 2, u'0', R, FieldContent::Digits, nullptr},
    {AmountCode, "amount check code", 129, 2, u'0', R, FieldContent::Digits, nullptr},
    {Blank131, "blanks 131-144", 131, 14, u' ', L, FieldContent::Ascii, u"              "},
    {CustDefinedText, "customer-defined text", 145, 56, u' ', L, FieldContent::Text, nullptr},
}};

const std::array<LayoutField, 19> TrailerFields = {{
    COMMON_FIELDS(u"3"),
    {Blank29, "blank 29", 29, 1, u' ', L, FieldContent::Ascii, u" "},
    {Blank30, "blank 30", 30, 1, u' ', L, FieldContent::Ascii, u" "},
    {Plus31, "+", 31, 1, u' ', L, FieldContent::Ascii, u"+"},
    {TotalCents, "total amount", 32, 15, u'0', R, FieldContent::Digits, nullptr},
    {DetailCount, "detail count", 47, 10, u'0', R, FieldContent::Digits, nullptr},
    {Plus57, "+", 57, 1, u' ', L, FieldContent::Ascii, u"+"},
    {Zeros58, "zeros 58-72", 58, 15, u'0', R, FieldContent::Digits, u"000000000000000"},
    {Zeros73, "zeros 73-82", 73, 10, u'0', R, FieldContent::Digits, u"0000000000"},
    {Plus83, "+", 83, 1, u' ', L, FieldContent::Ascii, u"+"},
    {Zeros84, "zeros 84-98", 84, 15, u'0', R, FieldContent::Digits, u"000000000000000"},
    {Zeros99, "zeros 99-108", 99, 10, u'0', R, FieldContent::Digits, u"0000000000"},
    {BlankTail, "blanks 109-200", 109, 92, u' ', L, FieldContent::Ascii,
     u"                                                                                "
     u"            "},
}};

#undef COMMON_FIELDS

namespace {
QString common(const FileValues& file, int id)
{
    switch (id) {
    case CustId: return file.custId;
    case BankCode: return file.bankCode;
    case Date: return file.date;
    case DataType: return file.dataType;
    default: return QString();
    }
}
} // namespace

QString HeaderLine(const FileValues& file, QString* badField)
{
    return BuildLayoutLine(std::span<const LayoutField>(HeaderFields),
                           [&](int id) { return common(file, id); }, badField);
}

QString DetailLine(const FileValues& file, const DetailValues& d, QString* badField)
{
    return BuildLayoutLine(std::span<const LayoutField>(DetailFields), [&](int id) -> QString {
        switch (id) {
        case DebitCredit: return d.debit ? QStringLiteral("1") : QStringLiteral("2");
        case Serial: return d.serial < 0 ? QStringLiteral("-") : QString::number(d.serial);
        case AmountCents:
            return d.amountCents < 0 ? QStringLiteral("-") : QString::number(d.amountCents);
        case BankCode2: return file.bankCode;
        case Account: return d.account;
        case TransferAcctId: return d.transferAcctId;
        case PassbookMemo: return d.passbookMemo;
        case PassbookMemo2: return d.passbookMemo2;
        case AcctCode: return d.acctCode;
        case AmountCode: return d.amountCode;
        case CustDefinedText: return d.custDefinedText;
        default: return common(file, id);
        }
    }, badField);
}

QString TrailerLine(const FileValues& file, qint64 totalCents, qint64 detailCount,
                    QString* badField)
{
    return BuildLayoutLine(std::span<const LayoutField>(TrailerFields), [&](int id) -> QString {
        switch (id) {
        case TotalCents: return QString::number(totalCents);
        case DetailCount: return QString::number(detailCount);
        default: return common(file, id);
        }
    }, badField);
}

namespace {
const LayoutField* fieldOf(Field field)
{
    for (const LayoutField& f : DetailFields)
        if (f.id == field) return &f;
    for (const LayoutField& f : TrailerFields)
        if (f.id == field) return &f;
    return nullptr;
}
} // namespace

QString FieldText(const QString& line, Field field)
{
    const LayoutField* f = fieldOf(field);
    return f ? LayoutFieldText(line, *f) : QString();
}

QString FieldText(const Big5::LineCutter& line, Field field)
{
    const LayoutField* f = fieldOf(field);
    return f ? LayoutFieldText(line, *f) : QString();
}

} // namespace Obtdta
