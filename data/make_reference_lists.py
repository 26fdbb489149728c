#!/usr/bin/env python3
"""Writes the reference and item lists shipped in this folder (Big5, CR LF).

Country and currency names come from the iso-codes package (ISO 3166-1 and
ISO 4217 with their zh_TW translations, /usr/share/iso-codes and
/usr/share/locale), with the names a Taiwanese bank customer reads on the
bank's forms put in where the translation differs. The remittance classes
and the item lists are written out below. Run it from this folder after
changing a list; the build only copies the files it wrote.
"""
import gettext
import json
import os

HERE = os.path.dirname(os.path.abspath(__file__))


def write_lines(name, lines):
    data = b"".join(line.encode("cp950") + b"\r\n" for line in lines)
    with open(os.path.join(HERE, name), "wb") as f:
        f.write(data)


def write_items(name, items):
    # Items on one line, separated by ";", no line end: a line end would stay
    # inside the last item.
    with open(os.path.join(HERE, name), "wb") as f:
        f.write(";".join(items).encode("cp950"))


# ---- countries ------------------------------------------------------------
COUNTRY_NAMES = {
    "TW": "臺灣",
    "CN": "中國大陸",
    "KR": "南韓",
    "KP": "北韓",
    "US": "美國",
    "GB": "英國",
    "VN": "越南",
    "LA": "寮國",
    "IR": "伊朗",
    "SY": "敘利亞",
    "BO": "玻利維亞",
    "VE": "委內瑞拉",
    "TZ": "坦尚尼亞",
    "MD": "摩爾多瓦",
    "RU": "俄羅斯",
    "VA": "教廷(梵蒂岡)",
    "AW": "阿魯巴",
}
EXTRA_COUNTRIES = {
    # Offshore banking units in Taiwan (國際金融業務分行) are reported under XA.
    "XA": "國際金融業務分行(OBU)",
    # Kosovo has no ISO 3166-1 code of its own; banks and SWIFT use XK.
    "XK": "科索沃",
}


def countries():
    table = json.load(open("/usr/share/iso-codes/json/iso_3166-1.json"))["3166-1"]
    tr = gettext.translation("iso_3166-1", "/usr/share/locale", languages=["zh_TW"])
    names = {e["alpha_2"]: tr.gettext(e["name"]) for e in table}
    names.update(COUNTRY_NAMES)
    names.update(EXTRA_COUNTRIES)
    return [f"{code}-{names[code]}" for code in sorted(names)]


# ---- currencies -------------------------------------------------------------
CURRENCY_NAMES = {
    "USD": "美元", "EUR": "歐元", "JPY": "日圓", "GBP": "英鎊", "AUD": "澳幣",
    "CAD": "加拿大幣", "HKD": "港幣", "SGD": "新加坡幣", "CHF": "瑞士法郎",
    "NZD": "紐西蘭幣", "ZAR": "南非幣", "SEK": "瑞典幣", "THB": "泰銖",
    "CNY": "人民幣", "KRW": "韓元", "MOP": "澳門幣", "VND": "越南盾",
    "LAK": "寮國基普", "WST": "薩摩亞塔拉", "TOP": "東加潘加", "PEN": "秘魯索爾",
    "MKD": "北馬其頓代納爾", "MDL": "摩爾多瓦列伊", "MMK": "緬甸元",
    "IDR": "印尼盾", "KPW": "北韓圜", "BDT": "孟加拉塔卡", "BWP": "波札那普拉",
    "BTN": "不丹努爾特魯姆", "GEL": "喬治亞拉里", "HNL": "宏都拉斯倫皮拉",
    "AOA": "安哥拉寬扎", "ALL": "阿爾巴尼亞列克", "SZL": "史瓦帝尼里蘭吉尼",
    "VES": "委內瑞拉主權玻利瓦", "SLE": "獅子山利昂",
}
# Currencies offered first: the ones the bank quotes every day.
FIRST = ["USD", "EUR", "JPY", "GBP", "AUD", "CAD", "HKD", "SGD", "CHF",
         "NZD", "ZAR", "SEK", "THB", "CNY"]
# Not currencies one remits in: fund and accounting units, metals, test codes,
# retired codes, and the New Taiwan dollar itself.
LEFT_OUT = {"BOV", "CHE", "CHW", "CLF", "COU", "MXV", "USN", "UYI", "UYW",
            "XAG", "XAU", "XBA", "XBB", "XBC", "XBD", "XDR", "XPD", "XPT",
            "XSU", "XTS", "XUA", "XXX", "HRK", "SLL", "VED", "TWD"}


def currencies():
    table = json.load(open("/usr/share/iso-codes/json/iso_4217.json"))["4217"]
    tr = gettext.translation("iso_4217", "/usr/share/locale", languages=["zh_TW"])
    names = {e["alpha_3"]: tr.gettext(e["name"]) for e in table
             if e["alpha_3"] not in LEFT_OUT}
    names.update(CURRENCY_NAMES)
    order = FIRST + sorted(c for c in names if c not in FIRST)
    return [f"{code}-{names[code]}" for code in order]


# ---- remittance classes (outward remittances) ---------------------------------
# Class code, "-", text. 693 is offered only for payees in Taiwan; 710F and
# 711F only for offshore banking units (country XA).
REMIT_GROUPS = [
    "111-海運貨運費支出",
    "112-海運客運費支出",
    "115-航空貨運費支出",
    "116-航空客運費支出",
    "119-其他運輸支出",
    "121-財產保險支出",
    "123-人身保險支出",
    "129-人身保險理賠支出",
    "131-旅行支出",
    "190-進口貨款",
    "191-預付貨款",
    "250-捐贈匯款",
    "262-贍家匯款",
    "320-國人對外直接投資",
    "330-國人對外證券投資",
    "350-償還國外借款",
    "693-匯往國內他行之外匯款項",
    "695-其他匯出款項",
    "710F-存入本人國際金融業務分行帳戶",
    "711F-存入他人國際金融業務分行帳戶",
]
# Class code, "-", sub-class code, "-", text.
REMIT_SUBGROUPS = [
    "119-01-其他運輸支出-貨物陸路運輸支出",
    "119-02-其他運輸支出-倉儲費用支出",
    "119-03-其他運輸支出-貨物裝卸費用支出",
    "119-04-其他運輸支出-港口機場費用",
    "119-05-其他運輸支出-客貨運有關之佣金及代理費",
    "693-01-本人國內外匯帳戶間之移轉",
    "693-02-支付國內廠商貨款",
    "693-03-支付國內勞務或服務費用",
    "693-04-償還國內外幣借款",
    "693-05-其他匯往國內他行之外匯款項",
]

# ---- item lists ---------------------------------------------------------------
DATA_TYPES = ["201-整批借貸", "900-薪資轉帳"]
REMIT_TYPES = ["1111-跨行匯款", "100A-自行匯款", "100B-關稅匯款"]
FIS4_TX_ITEMS = ["101-代繳保險費", "102-代繳學雜費", "103-代繳管理費",
                 "104-代扣會費", "105-代扣貸款本息", "106-代扣租金",
                 "199-其他代繳費用"]

if __name__ == "__main__":
    write_lines("Country.dat", countries())
    write_lines("CurrencyCode.dat", currencies())
    write_lines("RemitGroup.dat", REMIT_GROUPS)
    write_lines("RemitSubGroup.dat", REMIT_SUBGROUPS)
    write_items("DataType.txt", DATA_TYPES)
    write_items("RemitType.txt", REMIT_TYPES)
    write_items("FIS4TxItem.txt", FIS4_TX_ITEMS)
    write_lines("DefaultSet.dat", ["原存行帳號=", "匯款銀行=", "匯款人=", "轉出銀行="])
