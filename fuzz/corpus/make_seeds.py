#!/usr/bin/env python3
"""Writes the seed files of the fuzz targets (run from this folder):
make_seeds.py [XlsWorkbookSeeds], the seed writer built beside the tests
(default ../../build-test/bin/XlsWorkbookSeeds; without it the XlsWorkbook
and FCustImport seeds of our own writer are left as they are).

Seeds are small and meaningful: a valid file of each reader, taken from the
shipped data or the test fixtures or built here field by field, and a few
edge cases each reader must survive (line ends of every kind, bytes that
are not Big5, short and long lines, control characters)."""

import os
import shutil
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.normpath(os.path.join(HERE, "..", ".."))


def big5(text):
    return text.encode("cp950")


def put(target, name, data):
    folder = os.path.join(HERE, target)
    os.makedirs(folder, exist_ok=True)
    with open(os.path.join(folder, name), "wb") as f:
        f.write(data)


def copy(target, name, source):
    with open(os.path.join(ROOT, source), "rb") as f:
        put(target, name, f.read())


def field(text, width, right=False, fill=" "):
    """Text fitted to `width` Big5 bytes."""
    b = big5(text)
    pad = big5(fill) * ((width - len(b)) // len(big5(fill)))
    out = pad + b if right else b + pad
    assert len(out) == width, (text, width)
    return out


def wide(text, width):
    return field(text, width, fill="\u3000")


# ---- the Big5 line reader ---------------------------------------------------
copy("Big5Lines", "obtdta-three-records", "tests/fixtures/obtdta/three-records-w95.txt")
copy("Big5Lines", "country", "data/Country.dat")
put("Big5Lines", "line-ends", b"CR LF\r\nlone CR\rlone LF\nno end")
put("Big5Lines", "not-big5", big5("中文") + b"\xa4" + b"\r\n" + b"\x81\x30\xff\xfe\x80" + b"\r\n" + b"\xa4")
put("Big5Lines", "duplicates", b"\xa2\xcc\xa4\x51\xa2\xce\xa4\xca\xf9\xf9\xf9\xfe\r\n")
put("Big5Lines", "empty", b"")

# ---- the batch debit/credit open ----------------------------------------
copy("ObtdtaOpen", "three-records", "tests/fixtures/obtdta/three-records-w95.txt")
copy("ObtdtaOpen", "header-and-trailer-only", "tests/fixtures/obtdta/empty.txt")
with open(os.path.join(ROOT, "tests/fixtures/obtdta/three-records-w95.txt"), "rb") as f:
    lines = f.read().split(b"\r\n")
header, detail, detail2, trailer = lines[0], lines[1], lines[2], lines[3]
# A lone LF inside the 56-byte customer text and a NUL in the passbook memo,
# as another program might write them; the save must not write them back.
# Both once failed, so they stand among the regressions.
put("../regressions/ObtdtaOpen", "lf-in-customer-text", b"\r\n".join([header, detail[:150] + b"\n" + detail[151:], trailer]) + b"\r\n")
put("../regressions/ObtdtaOpen", "nul-in-memo", b"\r\n".join([header, detail[:95] + b"\0" + detail[96:], trailer]) + b"\r\n")
# One detail more than the targets' record limit (20).
put("ObtdtaOpen", "over-the-record-limit", b"\r\n".join([header] + [detail] * 21 + [trailer]) + b"\r\n")
put("ObtdtaOpen", "short-line", b"\r\n".join([header, detail[:199], trailer]) + b"\r\n")
put("ObtdtaOpen", "not-big5", b"\r\n".join([header, detail2[:160] + b"\xff" + detail2[161:], trailer]) + b"\r\n")
put("ObtdtaOpen", "bad-debit-credit", b"\r\n".join([header, detail[:30] + b"7" + detail[31:], trailer]) + b"\r\n")

# ---- the old batch debit/credit open -----------------------------------------
copy("OldObtdtaOpen", "two-records", "tests/fixtures/oldobtdta/two-records-w10.txt")
with open(os.path.join(ROOT, "tests/fixtures/oldobtdta/two-records-w10.txt"), "rb") as f:
    old1, old2 = f.read().split(b"\r\n")[:2]
# The reader's other forms: 78 bytes (an eleven-digit account), 39 bytes,
# 21 bytes (account and cents), a 47-byte line cut short, and lengths it skips.
put("OldObtdtaOpen", "every-form", b"\r\n".join([
    old2[:7] + old2[8:], old1[:39], old1[7:19] + b"000012345", old1[:47], old1[:46], b"",
    b"000000000000000012345"]) + b"\r\n")
put("OldObtdtaOpen", "over-the-record-limit", b"\r\n".join([old1] * 21) + b"\r\n")
put("OldObtdtaOpen", "long-line", old1 + b"EXTRA" + b"\r\n")
put("OldObtdtaOpen", "amount-not-a-number", old1[:30] + b"x" + old1[31:] + b"\r\n")
put("OldObtdtaOpen", "not-big5", old2[:40] + b"\xff" + old2[41:] + b"\r\n")

# ---- the old domestic remittance open ---------------------------------------
copy("OldRemitOpen", "two-records", "tests/fixtures/oldremit/two-records.qnt")
copy("OldRemitOpen", "two-records-353", "tests/fixtures/oldremit/two-records-353.qnt")
with open(os.path.join(ROOT, "tests/fixtures/oldremit/two-records.qnt"), "rb") as f:
    rem1 = f.read().split(b"\r\n")[0]
# Lengths the reader skips, an amount that is no number, a single-byte name
# (widened by the save), bytes that are not Big5, more records than the limit.
put("OldRemitOpen", "odd-lengths", b"\r\n".join([rem1[:354], rem1 + b" ", b"", rem1]) + b"\r\n")
put("OldRemitOpen", "amount-not-a-number", rem1[:40] + b"x" + rem1[41:] + b"\r\n")
put("OldRemitOpen", "single-byte-name", rem1[:93] + b"abc" + b" " * 55 + rem1[151:] + b"\r\n")
put("OldRemitOpen", "not-big5", rem1[:100] + b"\xff" + rem1[101:] + b"\r\n")
put("OldRemitOpen", "over-the-record-limit", b"\r\n".join([rem1] * 21) + b"\r\n")
# ---- the authorization open --------------------------------------------------
copy("AuthOpen", "three-records", "tests/fixtures/auth/three-records.txt")
copy("AuthOpen", "header-and-trailer-only", "tests/fixtures/auth/empty.txt")
with open(os.path.join(ROOT, "tests/fixtures/auth/three-records.txt"), "rb") as f:
    lines = f.read().split(b"\r\n")
a_header, a_detail, a_detail2, a_trailer = lines[0], lines[1], lines[2], lines[3]
# One detail more than the targets' record limit (20), with a bad account among them.
put("AuthOpen", "over-the-record-limit", b"\r\n".join([a_header] + [a_detail] * 10 + [a_detail[:7] + b"123456789010" + a_detail[19:]] + [a_detail] * 11 + [a_trailer]) + b"\r\n")
put("AuthOpen", "short-line", b"\r\n".join([a_header, a_detail[:119], a_trailer]) + b"\r\n")
put("AuthOpen", "not-big5", b"\r\n".join([a_header, a_detail2[:35] + b"\xff" + a_detail2[36:], a_trailer]) + b"\r\n")
put("AuthOpen", "form-r-lower-case-id", b"\r\n".join([a_header, a_detail2[:19] + b"a123456789" + a_detail2[29:58] + b"R" + a_detail2[59:], a_trailer]) + b"\r\n")
put("AuthOpen", "wrong-data-code", b"\r\n".join([a_header, a_detail, a_header[:1] + b"08601" + a_header[6:]]) + b"\r\n")
put("AuthOpen", "nul-in-user-number", b"\r\n".join([a_header, a_detail[:31] + b"\0" + a_detail[32:], a_trailer]) + b"\r\n")
put("AuthOpen", "half-a-character", b"\r\n".join([a_header, a_detail2[:29] + b"A" + a_detail2[30:], a_trailer]) + b"\r\n")
# ---- the authorized-debit open ----------------------------------------------
copy("AuthDebitOpen", "three-records", "tests/fixtures/authdebit/three-records-w95.txt")
copy("AuthDebitOpen", "header-and-trailer-only", "tests/fixtures/authdebit/empty.txt")
with open(os.path.join(ROOT, "tests/fixtures/authdebit/three-records-w95.txt"), "rb") as f:
    lines = f.read().split(b"\r\n")
header, detail, detail2, trailer = lines[0], lines[1], lines[2], lines[3]
flag_a = lambda line: line[:29] + b"A" + line[30:]
put("AuthDebitOpen", "flag-a-no-user-code",
    b"\r\n".join([flag_a(header), detail[:203] + b" " * 20 + detail[223:], flag_a(trailer)]) + b"\r\n")
put("AuthDebitOpen", "no-header-no-trailer", b"\r\n".join([detail, detail2]) + b"\r\n")
put("AuthDebitOpen", "over-the-record-limit", b"\r\n".join([header] + [detail] * 21 + [trailer]) + b"\r\n")
put("AuthDebitOpen", "batch-debit-credit-line", b"\r\n".join([header[:200], detail]) + b"\r\n")
put("AuthDebitOpen", "other-entrust-id", b"\r\n".join([header, detail, detail2[:223] + b"A123456789"]) + b"\r\n")
put("AuthDebitOpen", "lf-in-user-code", b"\r\n".join([header, detail[:205] + b"\n" + detail[206:], trailer]) + b"\r\n")
put("AuthDebitOpen", "not-big5", b"\r\n".join([header, detail2[:210] + b"\xff" + detail2[211:], trailer]) + b"\r\n")
# ---- the check-collection open ----------------------------------------------
copy("BcidtaOpen", "three-records", "tests/fixtures/bcidta/three-records.txt")
copy("BcidtaOpen", "mixed-old", "tests/fixtures/bcidta/mixed-old.txt")
with open(os.path.join(ROOT, "tests/fixtures/bcidta/three-records.txt"), "rb") as f:
    blines = f.read().split(b"\r\n")[:3]
# lines of other lengths, a NUL and a tab inside a line, bytes that are not
# Big5, one record more than the targets' record limit (20), a line without
# a department, letters in the amount
put("BcidtaOpen", "short-long-empty", b"\r\n".join([blines[0], blines[0][:79], b"", blines[0] + b"  ", blines[1]]) + b"\r\n")
put("BcidtaOpen", "control-characters", b"\r\n".join([blines[0][:60] + b"\0" + blines[0][61:], blines[0][:30] + b"\t" + blines[0][31:]]) + b"\r\n")
put("BcidtaOpen", "not-big5", b"\r\n".join([blines[1][:56] + b"\xff" + blines[1][57:], blines[0]]) + b"\r\n")
put("BcidtaOpen", "over-the-record-limit", b"\r\n".join([blines[0]] * 21) + b"\r\n")
put("BcidtaOpen", "no-department-and-letters", b"\r\n".join([blines[0][:53] + b" " + blines[0][54:], blines[0][:45] + b"AB" + blines[0][47:]]) + b"\r\n")
put("BcidtaOpen", "lf-only", blines[0] + b"\n" + blines[1] + b"\n")

# ---- the batch transfer open ------------------------------------------------
copy("TransferOpen", "three-records", "tests/fixtures/transfer/three-records.TRS")
with open(os.path.join(ROOT, "tests/fixtures/transfer/three-records.TRS"), "rb") as f:
    tlines = f.read().split(b"\r\n")[:3]
# a short and an empty line, a longer one, a NUL, bytes that are not Big5,
# one record more than the targets' record limit (20), a date that is no
# date, an amount too large for the field once read back
put("TransferOpen", "short-empty-long", b"\r\n".join([tlines[0][:119], b"", tlines[0] + b"beyond", tlines[2]]) + b"\r\n")
put("TransferOpen", "control-character", b"\r\n".join([tlines[0][:50] + b"\0" + tlines[0][51:], tlines[2]]) + b"\r\n")
put("TransferOpen", "not-big5", b"\r\n".join([tlines[0][:95] + b"\xff" + tlines[0][96:]]) + b"\r\n")
put("TransferOpen", "over-the-record-limit", b"\r\n".join([tlines[0]] * 21) + b"\r\n")
put("TransferOpen", "bad-date-and-big-amount", b"\r\n".join([b"19000230" + tlines[0][8:], tlines[0][:52] + b"999999999999999" + tlines[0][67:]]) + b"\r\n")

# ---- the domestic remittance open ----------------------------------------
copy("RemitOpen", "three-records", "tests/fixtures/newremit/three-records-w37.qnt")
copy("RemitOpen", "header-and-trailer-only", "tests/fixtures/newremit/empty.qnt")
with open(os.path.join(ROOT, "tests/fixtures/newremit/three-records-w37.qnt"), "rb") as f:
    lines = f.read().split(b"\r\n")
header, detail, detail2, trailer = lines[0], lines[1], lines[2], lines[4]
put("RemitOpen", "over-the-record-limit", b"\r\n".join([header] + [detail] * 21 + [trailer]) + b"\r\n")
put("RemitOpen", "short-line", b"\r\n".join([header, detail[:339], trailer]) + b"\r\n")
put("RemitOpen", "negative-amount", b"\r\n".join([header, detail[:9] + b"-" + detail[10:], trailer]) + b"\r\n")
put("RemitOpen", "blank-bank-tail", b"\r\n".join([header, detail[:131] + b"    " + detail[135:], trailer]) + b"\r\n")
put("RemitOpen", "half-width-names", b"\r\n".join([header, detail[:35] + field("ABC def", 82) + detail[117:], trailer]) + b"\r\n")
put("RemitOpen", "lf-in-postscript", b"\r\n".join([header, detail2[:240] + b"\n" + detail2[241:], trailer]) + b"\r\n")
put("RemitOpen", "tab-in-account", b"\r\n".join([header, detail[:140] + b"\t" + detail[141:], trailer]) + b"\r\n")
put("RemitOpen", "not-big5", b"\r\n".join([header, detail[:160] + b"\xff" + detail[161:], trailer]) + b"\r\n")
put("RemitOpen", "type-of-two-bytes", b"\r\n".join([header, detail[:31] + big5("匯款") + detail[35:], trailer]) + b"\r\n")
# ---- the foreign-currency smart remittance open ---------------------------
copy("FSRMOpen", "three-records", "tests/fixtures/fsrm/three-records.AP")
copy("FSRMOpen", "empty", "tests/fixtures/fsrm/empty.AP")
with open(os.path.join(ROOT, "tests/fixtures/fsrm/three-records.AP"), "rb") as f:
    fsrm = f.read().split(b"\r\n")[:3]
def fsrm_put(name, lines):
    put("FSRMOpen", name, b"\r\n".join(lines) + b"\r\n")
fsrm_put("short-line", [fsrm[0][:300], fsrm[1]])
fsrm_put("long-line", [fsrm[0] + b"TAIL", fsrm[2]])
fsrm_put("blank-lines", [b"", b"   ", fsrm[1]])
fsrm_put("not-big5", [fsrm[0][:40] + b"\xff" + fsrm[0][41:]])
fsrm_put("amount-not-digits", [fsrm[0][:75] + b"x" + fsrm[0][76:]])
fsrm_put("lf-in-memo", [fsrm[0][:100] + b"\n" + fsrm[0][101:]])
fsrm_put("chinese-account", [fsrm[0][:34] + big5("中文") + fsrm[0][38:]])
fsrm_put("lower-case-currency", [fsrm[0][:69] + b"usd" + fsrm[0][72:]])

# ---- the store -------------------------------------------------------------
def company(biz, name, bank, acct, branch, weight, code, w2, w3):
    return (field(biz, 10) + wide(name, 70) + field(bank, 7, True) + field(acct, 16, True)
            + field(branch, 5, True) + field(weight, 2, True) + field(code, 5, True)
            + field(w2, 2, True) + field(w3, 2, True))


def company_old(biz, name, bank, acct, branch, weight):
    return (field(biz, 10) + wide(name, 70) + field(bank, 7, True) + field(acct, 16, True)
            + field(branch, 3, True) + field(weight, 2, True))


put("CompanyData", "two-companies", company("12345678", "大華股份有限公司", "9900012", "123456789018", "123", "95", "AB123", "07", "11") + b"\r\n"
    + company("A123456789", "ＡＢＣ", "0040017", "99", "", "", "", "", "") + b"\r\n")
put("CompanyData", "old-layout", company_old("12345678", "舊公司", "9900012", "123456789018", "123", "95") + b"\r\n")
put("CompanyData", "short-and-blank", b"12345678\r\n" + wide("", 20) + b"\r\n")


def person(group, no, name, biz, bank, acct, fee, mail, memo, fax=None):
    out = wide(group, 10) + field(no, 10) + wide(name, 70) + field(biz, 10) + field(bank, 7) \
        + field(acct, 16, True) + wide(fee, 4) + field(mail, 50)
    if fax is not None:
        out += field(fax, 12)
    return out + wide(memo, 50)


put("EmployeeData", "two-employees", person("業務", "E001", "王小明", "A123456789", "9900012", "123456789018", "內扣", "ming@example.com", "備註") + b"\r\n"
    + person("", "E002", "陳 Amy", "", "0040017", "12", "外加", "", "") + b"\r\n")
put("EmployeeData", "line-too-long", person("業務", "E001", "王小明", "A123456789", "9900012", "123456789018", "內扣", "", "") + b"XYZ\r\n")
put("CustomerData", "two-customers", person("客戶", "C001", "大華公司", "12345678", "9900012", "123456789018", "內扣", "a@example.com", "月結", "02-12345678") + b"\r\n"
    + person("", "C002", "李四", "", "0040017", "34", "外加", "", "", "") + b"\r\n")


def fcust(no, name, acct, btype, bank, idtype, country, send, post, mail, memo, mid):
    return (field(no, 10) + field(name, 140) + field(acct, 35, True) + field(btype, 1) + field(bank, 175)
            + field(idtype, 1) + field(country, 2) + field(send, 1) + wide(post, 4) + field(mail, 50)
            + wide(memo, 50) + field(mid, 35))


put("FCustData", "two-payees", fcust("F001", "JOHN SMITH", "0123456789", "A", "CHASE BANK NEW YORK", "1", "US", "0", "內扣", "js@example.com", "貨款", "") + b"\r\n"
    + fcust("F002", "ACME GMBH", "DE89370400440532013000", "D", "DEUTSCHE BANK", "2", "DE", "1", "外加", "", "", "COBADEFF") + b"\r\n")
put("FeeAmtData", "in-and-out", b"In   0003000010000100001\r\nOut  0005000020000000000\r\n")
put("FeeAmtData", "short-and-wide", b"In   0003\r\n" + big5("內扣") + b" 0000100001000010000\r\n")

# ---- the bank list, reference lists, item lists, DefaultSet.dat -------------
with open(os.path.join(ROOT, "data/BankCode.dat"), "rb") as f:
    bank = f.read().split(b"\r\n")
own = [l for l in bank if l.startswith(b"990")][:6]
put("BankList", "first-and-own-branches", b"\r\n".join(bank[:12] + own) + b"\r\n")
put("BankList", "short-blank-bad", b"004\r\n\r\n" + bank[1][:9] + b"\xff\r\n" + bank[2] + b"\n" + bank[3] + b"\r\n")
for name in ["RemitGroup.dat", "RemitSubGroup.dat", "Country.dat", "CurrencyCode.dat"]:
    copy("RefLists", name.split(".")[0], "data/" + name)
put("RefLists", "blank-and-dashes", big5("693-國內\r\n\r\n710F-境外-X\r\n-\r\n--\r\n"))
for name in ["DataType.txt", "RemitType.txt", "FIS4TxItem.txt"]:
    copy("ItemList", name.split(".")[0], "data/" + name)
put("ItemList", "empty-items-and-breaks", big5(";201 薪資\r\n;;\n900;"))
copy("DefaultSet", "shipped", "data/DefaultSet.dat")
put("DefaultSet", "filled", big5("原存行帳號=123456789018\r\n匯款銀行=9900012\r\n匯款人=大華股份有限公司\r\n轉出銀行=0040017\r\n"))
put("DefaultSet", "odd-lines", big5("\u3000匯款人 = 王=小明 \r\nno equals\r\n=value\r\n匯款人=後者\r\n格式轉換=Y"))


# ---- TransFormat.dat and the converter ---------------------------------------
# The converter runs over the seed's own lines too, with a type taken from its
# first bytes: Chinese at odd and even offsets makes runs start and end
# inside characters.
put("TransFormat", "sample", big5("測試一\r\n010010\r\n004003001007004004001003008\r\n"))
put("TransFormat", "overlaps-and-no-rules",
    big5("跨欄位\u3000\r\n020008\r\n001004001003004003002003007009005006\r\n空規則\r\n005005\r\n\r\n"))
put("TransFormat", "cut-characters",
    bytes([8, 5, 0, 2, 0, 3, 3, 4, 1, 1, 6, 9, 9, 2, 5]) + b"\r\n" + big5("中文A字元B許功蓋\r\nAB中文CD\r\n1234567890\r\n"))
put("TransFormat", "refused-fields",
    big5("名\t稱\r\n01a010\r\n12345678\r\n四位數\r\n1000010\r\n001001001\r\n零長度\r\n000005\r\n"))
put("TransFormat", "line-ends-and-bad-bytes",
    b"A\rB\nC\r\n010010\n001010001\r\xa4\r\n\xff\x80\r\n012012\r\n001012001\x01")
put("TransFormat", "cut-group", big5("只有名稱\r\n010"))
put("TransFormat", "empty", b"")

# ---- the smart remittance converter ------------------------------------------
for name in ("own-bank.AP", "cross-bank.AP"):
    copy("SrmConvert", name, "tests/fixtures/srmconvert/" + name)
with open(os.path.join(ROOT, "tests/fixtures/srmconvert/own-bank.AP"), "rb") as f:
    ap = f.read()
put("SrmConvert", "short-remittance-line", ap[:300] + b"\r\n")
# A name with bytes that are not Big5 once reached a line unchecked.
put("../regressions/SrmConvert", "not-big5-in-name", ap[:190] + b"\xff" + ap[191:])
put("SrmConvert", "lf-in-memo", ap[:320] + b"\n" + ap[321:])
put("SrmConvert", "details-only", b"1" + b" " * 114 + b"\r\n\r\n")

# ---- the bank-code download's reply ------------------------------------------
put("BankCodeReply", "list", b"\r\n".join(bank[:20] + own) + b"\r\n")
put("BankCodeReply", "cr-ends-blank-lines-no-last-end",
    bank[0] + b"\r" + big5("\u3000 ") + b"\r\n\r\n" + bank[1] + b"\r" + bank[2])
put("BankCodeReply", "lf-inside", bank[0] + b"\r\n" + bank[1][:9] + b"\n" + bank[1][9:] + b"\r\n")
put("BankCodeReply", "tab-and-nul", bank[0] + b"\t\r\n" + bank[1] + b"\x00\r\n")
put("BankCodeReply", "short-code-and-no-name", b"004001 X\r\n0040017\r\n0040017" + big5("\u3000") + b"\r\n")
put("BankCodeReply", "not-big5", bank[0] + b"\r\n" + bank[1][:8] + b"\xff\x80\r\n")
put("BankCodeReply", "error-page", b"<html><body>500 Internal Server Error</body></html>\n")
put("BankCodeReply", "blank-only", b"\r\n  \r\n")
put("BankCodeReply", "empty", b"")

# ---- smart remittance files --------------------------------------------------
copy("SRMFile", "two-remittances", "tests/fixtures/srm/two-remittances.AP")
with open(os.path.join(ROOT, "tests/fixtures/srm/two-remittances.AP"), "rb") as f:
    srm = f.read().split(b"\r\n")[:4]
put("SRMFile", "detail-first-blank-and-foreign-lines",
    b"\r\n".join([srm[1], b"", b"   ", b" 0x", b"9abc", srm[0][:300], b"2" + srm[3][1:]]) + b"\r\n")
put("SRMFile", "amount-not-digits", b"\r\n".join([srm[0][:140] + b"A" + srm[0][141:], srm[1]]) + b"\r\n")
put("SRMFile", "not-big5-and-tab", b"\r\n".join([srm[0][:190] + b"\xff" + srm[0][191:], srm[2][:80] + b"\t" + srm[2][81:]]) + b"\r\n")
put("SRMFile", "empty", b"")

# ---- Excel 97-2003 workbooks -------------------------------------------------
for name in sorted(os.listdir(os.path.join(ROOT, "tests/fixtures/xls"))):
    copy("XlsWorkbook", name, os.path.join("tests/fixtures/xls", name))
put("XlsWorkbook", "not-a-workbook.xls", big5("類別,客戶代碼\r\n1,2\r\n"))
put("XlsWorkbook", "empty", b"")
seeds = sys.argv[1] if len(sys.argv) > 1 else os.path.join(ROOT, "build-test", "bin", "XlsWorkbookSeeds")
put("FCustImport", "not-a-workbook.xls", big5("客戶代碼,收款人名稱及地址1\r\n1,2\r\n"))
if os.path.exists(seeds):
    subprocess.run([seeds, os.path.join(HERE, "XlsWorkbook"), os.path.join(HERE, "FCustImport")],
                   check=True)
else:
    print("no " + seeds + ": the workbook seeds of our own writer are left as they are")
