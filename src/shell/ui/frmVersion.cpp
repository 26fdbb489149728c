#include "shell/ui/frmVersion.h"

#include <QFont>
#include <QGuiApplication>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

namespace {
// One entry per item: its first line, then its continuation lines (written
// here without their indent). Newest first.
struct HistoryEntry {
    const char* first;
    std::initializer_list<const char*> more;
};

const HistoryEntry kHistory[] = {
    {"2015/02/16 - 增加匯出匯款分類693之細分類 ", {}},
    {"2015/02/02 - 外幣服務收款人資料增加國別與幣別檢核，並修正匯出", {"匯款分類下拉選單顯示問題。"}},
    {"2015/01/16 - 修正智慧型整批外匯匯款列印金額小數位數問題。", {}},
    {"2014/12/23 - 智慧型整批外匯匯款媒體增加收款人地址及中間行欄", {"位。"}},
    {"2014/11/12 - 修正整批借貸授權扣款媒體用戶代號檢核問題。", {}},
    {"2014/10/23 - 修改借貸別增加『C貸(入帳)』與幣別增加『人民幣』、項目名 ",
     {"稱錯置、建檔列印頁碼與收款人e-mail問題"}},
    {"2014/01/01 - 新增『整批借貸授權媒體資料』、『整批借貸授權扣款媒體資料』功能。 ", {}},
    {"2012/06/20 - 新增外幣服務『智慧型整批外匯匯款』功能。", {}},
    {"2011/02/18 - 修正客戶資料匯出至Excel檔時傳真欄位遺漏問題。", {}},
    {"2010/08/24 - 金融機構代號資料匯入改由網路銀行下載。", {}},
    {"2010/07/15 - 修正新版國內匯款媒體手續費計算問題。", {}},
    {"2010/04/07 - 匯款限額原兩千萬改為新臺幣五千萬元。", {}},
    {"2010/02/05 - 刪除舊版整批借貸及國內匯款功能。", {}},
    {"2009/11/06 - 修正新版整批借貸列印報表頁碼錯誤。", {}},
    {"2009/10/01 - 新版整批借貸媒體增加依帳號排序功能，並修正重新", {"整理後序號未更新問題。"}},
    {"2009/07/21 - 修正新版國內匯款媒體開啟舊檔時匯款人名稱問題。", {}},
    {"2009/04/24 - 新增媒體製作『新版整批借貸媒體資料』功能。",
     {"新增媒體製作『新版國內匯款媒體資料』功能。"}},
    {"2009/02/06 - 智慧型匯款轉至其它格式增加手續費內扣選項。", {}},
    {"2008/04/01 - 修正員工資料查詢畫面排序問題。", {}},
    {"2008/03/12 - 新增自/跨行匯款手續費設定功能。", {}},
    {"2008/02/22 - 智慧型匯款媒體格式調整如下：",
     {"1.收款人帳號欄位放寬為十六位。", "2.增加付款明細資料。", "3.增加收款人e-mail通知欄位。",
      "4.增加收款人傳真通知欄位。", "5.手續費負擔別改以外加、內扣表示。",
      "6.列印報表增加付款明細筆數。"}},
    {"2007/09/21 - 修正客戶資料從Excel資料匯入時空白列判斷問題。", {}},
    {"2007/08/21 - 修正智慧型匯款轉至其它格式時檢查碼權數問題。", {}},
    {"2007/04/13 - 公司基本資料設定增加整批借貸與國內匯款權數。", {}},
    {"2007/03/08 - 修正金融機構代號資料匯入後下拉選單未更新問題。", {}},
    {"2007/02/02 - 員工資料編輯增加群組欄位。", {}},
    {"2007/01/18 - 修正智慧型匯款媒體交易日期檢核問題。", {}},
    {"2007/01/08 - 智慧型匯款媒體開啟舊檔時可更改交易日期，並增加", {"交易日期格式檢核。"}},
    {"2006/11/21 - 新增收款人資料匯出至Excel檔功能，匯出檔案存放於",
     {"XlsTxtInOut資料夾，檔名含匯出日期", "及時間。"}},
    {"2006/10/31 - 新增收款人資料從Excel資料匯入功能，內容如下：",
     {"1.可匯入員工及客戶資料。", "2.匯入前顯示資料供確認。", "3.統一編號及身分證字號自動檢核。",
      "4.帳號長度不符時顯示錯誤訊息。"}},
    {"2006/10/17 - 新增智慧型匯款轉至其它格式功能。", {}},
    {"2006/09/13 - 新增ZELTO專區功能。", {}},
    {"2006/05/15 - 修正檔案資料格式轉換設定儲存問題。", {}},
    {"2006/04/14 - 新增檔案資料格式轉換功能。", {}},
    {"2006/03/17 - 修正整批轉帳資料列印日期顯示問題。", {}},
    {"2005/11/24 - 支票託收入庫媒體增加原存行帳號預設值，可於基本", {"設定中設定。"}},
    {"2005/09/30 - 修正國內匯款媒體收款人戶名全形轉換問題。", {}},
    {"2005/09/15 - 整批借貸媒體增加權數輸入。", {}},
    {"2005/05/27 - 修正支票託收入庫媒體票據金額檢核問題。", {}},
    {"2005/04/21 - 新增整批轉帳資料功能。", {}},
    {"2002/07/22 - 國內匯款媒體調整如下：",
     {"1.增加匯款人預設值。", "2.收款行改由下拉選單選取。", "3.增加手續費欄位。",
      "4.列印報表改為每頁二十五筆。"}},
    {"2002/03/04 - 修正整批借貸媒體金額合計錯誤。", {}},
    {"2002/02/26 - 新增基本設定功能。", {}},
    {"2001/12/25 - 修正國內匯款媒體匯款日期檢核問題。", {}},
    {"2001/01/02 - 整批借貸及國內匯款媒體增加帳號及金額檢查碼，",
     {"儲存檔案時須輸入兩位權數。", "修正列印報表表頭對齊問題。"}},
    {"2000/09/21 - 修正支票託收入庫媒體列印頁碼問題。", {}},
    {"2000/08/21 - 新增支票託收入庫媒體功能。", {}},
    {"2000/05/18 - 修正國內匯款媒體收款行代號檢核問題。", {}},
    {"2000/05/18 - 整批借貸媒體增加刪除資料復原功能，誤刪之資料可", {"於存檔前恢復。"}},
    {"2000/05/08 - 國內匯款媒體增加功能如下：", {"1.增加列印功能。", "2.增加資料筆數及金額合計顯示。"}},
    {"2000/04/18 - 新增國內匯款媒體功能。", {}},
    {"1999/10/20 - 修正整批借貸媒體開啟舊檔時資料筆數超過限制之", {"處理方式。"}},
    {"1999/10/20 - 整批借貸媒體增加上一頁、下一頁功能，", {"每頁顯示八筆資料。"}},
    {"1999/10/19 - 修正整批借貸媒體身分證字號檢核問題。", {}},
    {"1999/09/30 - 修正整批借貸媒體戶名全形轉換問題。", {}},
    {"1999/07/30 - 修正整批借貸媒體交易日期預設值。", {}},
    {"1999/07/20 - 整批借貸媒體增加資料類別選項。", {}},
    {"1999/07/13 - 修正整批借貸媒體修改資料後未標示異動問題。", {}},
    {"1999/07/12 - 整批借貸媒體增加統一編號檢核，輸入錯誤時顯示訊", {"息。"}},
    {"1999/07/08 - 修正整批借貸媒體存檔時檔案已存在之詢問。", {}},
    {"1999/07/07 - 修正整批借貸媒體帳號檢核問題。", {}},
    {"1999/07/06 - 整批借貸媒體增加列印功能。", {}},
    {"1999/07/06 - 修正整批借貸媒體金額欄位僅能輸入數字。", {}},
    {"1999/07/05 - 修正整批借貸媒體開啟舊檔錯誤。", {}},
    {"1999/05/27 - 整批借貸媒體增加刪除資料功能。", {}},
    {"1999/04/29 - 新增整批借貸媒體功能。", {}},
    {"1999/04/29 - 新增版本說明畫面。", {}},
    {"1999/04/29 - 修正整批借貸列印報表時，處理日期為列印日期的錯誤。", {}},
};
} // namespace

QStringList frmVersion::HistoryLines()
{
    // A continuation line stands under its entry's text, past the date and " - ".
    const QString indent(13, QLatin1Char(' '));
    QStringList lines;
    for (const HistoryEntry& entry : kHistory) {
        lines << QString::fromUtf8(entry.first);
        for (const char* more : entry.more)
            lines << indent + QString::fromUtf8(more);
    }
    return lines;
}

frmVersion::frmVersion(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmVersion"));
    setWindowTitle(QStringLiteral("版本"));
    setModal(true);

    Label1 = new QLabel(QStringLiteral("Korvane銀行工具程式"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    QFont big = Label1->font();
    big.setPointSize(big.pointSize() + 6);
    big.setBold(true);
    Label1->setFont(big);
    Label1->setAlignment(Qt::AlignCenter);

    Label2 = new QLabel(QStringLiteral("版本日期：2015 / 02 / 16"), this);
    Label2->setObjectName(QStringLiteral("Label2"));
    Label2->setAlignment(Qt::AlignCenter);

    List1 = new QListWidget(this);
    List1->setObjectName(QStringLiteral("List1"));
    List1->setSortingEnabled(false);
    // The continuation lines line up under their entry's text only in a
    // face whose digits and spaces share one width.
    QFont listFont(QStringLiteral("AR PL UMing TW"));
    listFont.setStyleHint(QFont::TypeWriter);
    List1->setFont(listFont);

    cmdOK = new QPushButton(QStringLiteral("確 定"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    connect(cmdOK, &QPushButton::clicked, this, &frmVersion::cmdOK_Click);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Label1);
    layout->addWidget(Label2);
    layout->addWidget(List1, 1);
    layout->addWidget(cmdOK, 0, Qt::AlignHCenter);
    resize(560, 420);

    Form_Load();
}

void frmVersion::Form_Load()
{
    if (QScreen* screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen()) {
        const QRect area = screen->geometry();
        move((area.width() - width()) / 2, (area.height() - height()) / 2);
    }
    for (const QString& line : HistoryLines())
        List1->addItem(line);
}

void frmVersion::cmdOK_Click()
{
    accept();
}
