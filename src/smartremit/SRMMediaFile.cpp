#include "smartremit/SRMMediaFile.h"

namespace SRM {

using FixedWidth::Content;
using FixedWidth::Layout;

namespace {
constexpr FixedWidth::Side L = FixedWidth::Side::Left;
constexpr FixedWidth::Side R = FixedWidth::Side::Right;
constexpr char16_t Ideographic = u'\u3000';

FixedWidth::Field F(int id, const char* key, const char* label, int start, int width,
                    char16_t fill, FixedWidth::Side side, Content content, bool upper = false)
{
    return {id, QString::fromLatin1(key), QString::fromUtf8(label), start, width, fill, side,
            content, upper, QString()};
}

Layout lineLayout(const char* name, int width, std::vector<FixedWidth::Field> fields)
{
    return {QString::fromLatin1(name), QString(), width, FixedWidth::Unit::Big5Bytes,
            FixedWidth::TooLong::Refuse, std::move(fields)};
}
} // namespace

const Layout& MasterLayout()
{
    using namespace Master;
    static const Layout l = lineLayout("SRMMasterRecord", MasterWidth, {
        F(PayType, "PayType", "資料別", 1, 1, u' ', L, Content::Digits),
        F(UploadDate, "UploadDate", "上傳日期", 2, 8, u' ', L, Content::Digits),
        F(TxDate, "TxDate", "預定交易日期", 10, 8, u' ', L, Content::Digits),
        F(TxType, "TxType", "交易類別", 18, 3, u' ', L, Content::Ascii),
        F(TxSeq, "TxSeq", "序號", 21, 10, u'0', R, Content::Digits),
        F(PayBankNo, "PayBankNo", "付款行代號", 31, 7, u'0', L, Content::Digits),
        F(PayAccount, "PayAccount", "付款人帳號", 38, 16, u' ', L, Content::Ascii),
        F(PayBusinessNo, "PayBusinessNo", "付款人統編", 54, 10, u' ', L, Content::Ascii, true),
        F(PayName, "PayName", "付款人名稱", 64, 70, Ideographic, L, Content::Wide),
        F(Currency, "Currency", "幣別", 134, 3, u' ', L, Content::Ascii),
        F(Sign, "Sign", "正負號", 137, 1, u' ', L, Content::Ascii),
        F(Amount, "Amount", "交易金額", 138, 14, u'0', R, Content::Digits),
        F(RecBankNo, "RecBankNo", "收款行代號", 152, 7, u' ', L, Content::Ascii),
        F(RecAccount, "RecAccount", "收款人帳號", 159, 16, u' ', L, Content::Ascii),
        F(RecBusinessNo, "RecBusinessNo", "統一證號/身份證號", 175, 10, u' ', L, Content::Ascii, true),
        F(RecName, "RecName", "收款人名稱", 185, 70, Ideographic, L, Content::Wide),
        F(Notify, "Notify", "通知方式", 255, 1, u' ', L, Content::Digits),
        F(NotifyData, "NotifyData", "EMAIL/傳真機", 256, 50, u' ', L, Content::Ascii),
        F(FeeType, "FeeType", "手續費", 306, 2, u' ', L, Content::Digits),
        F(DetailCnt, "DetailCnt", "明細筆數", 308, 4, u'0', R, Content::Digits),
        F(Memo, "Memo", "備註", 312, 50, Ideographic, L, Content::Wide),
    });
    return l;
}

const Layout& DetailLayout()
{
    using namespace Detail;
    static const Layout l = lineLayout("SRMDetailRecord", DetailWidth, {
        F(PayType, "PayType", "資料別", 1, 1, u' ', L, Content::Digits),
        F(PayBusinessNo, "PayBusinessNo", "付款人統編", 2, 10, u' ', L, Content::Ascii, true),
        F(SaleBusinessNo, "SaleBusinessNo", "銷售商統編", 12, 10, u' ', L, Content::Ascii, true),
        F(TxSeq, "TxSeq", "發票號碼", 22, 20, u' ', L, Content::Ascii),
        F(Currency, "Currency", "幣別", 42, 3, u' ', L, Content::Ascii),
        F(Sign, "Sign", "正負號", 45, 1, u' ', L, Content::Ascii),
        F(TxAmt, "TxAmt", "發票金額", 46, 14, u'0', R, Content::Digits),
        F(BillDate, "BillDate", "單據日期", 60, 8, u' ', L, Content::Digits),
        F(DueDate, "DueDate", "單據到期日", 68, 8, u' ', L, Content::Ascii),
        F(Memo, "Memo", "備註", 76, 40, Ideographic, L, Content::Wide),
    });
    return l;
}

const QString& MasterKey(Master::Field field)
{
    return MasterLayout().fields[field].key;
}

const QString& DetailKey(Detail::Field field)
{
    return DetailLayout().fields[field].key;
}

} // namespace SRM
