// Save and open of 10,000-record old-layout files (the 79-byte batch
// debit/credit file and the 355-byte remittance file) through their
// editors (OldBatchDcEditor, OldRemitEditor), with dialogs that answer at
// once, each beside the floor of the same bytes (MediaFileBench.h).
#include "MediaFileBench.h"
#include "common/CheckCodes.h"
#include "media/legacy/OldBatchDcEditor.h"
#include "media/legacy/OldRemitEditor.h"

using MediaFileBench::namesOf;

namespace {

MediaFileBench::Kind obtdta()
{
    return {
        .fileName = QStringLiteral("old.txt"),
        .editor = MediaFileBench::editorOf<OldBatchDcEditor>([](OldBatchDcEditor& e) {
            e.setFieldText(OldBatchDcEditor::txtCustID, QStringLiteral("AB1"));
            e.setFieldText(OldBatchDcEditor::txtDate, QStringLiteral("0991231"));
        }),
        .record = [](int r) -> QStringList {
            const QString account = QStringLiteral("123456789018");
            const QString amount = QString::number(1000 + r);
            return {QString(), QStringLiteral("AB1"), QString::number(r % 10000), account,
                    QStringLiteral("0991231"), amount, r % 2 ? QStringLiteral("D") : QStringLiteral("C"),
                    QStringLiteral("王小明"), AcctCheckCode12(account), AmountCheckCode13(amount),
                    QString(), QStringLiteral("ＡＢ")};
        },
        .input = QStringLiteral("37"),
    };
}

MediaFileBench::Kind remit()
{
    return {
        .fileName = QStringLiteral("old.txt"),
        .editor = MediaFileBench::editorOf<OldRemitEditor>([](OldRemitEditor& e) {
            e.setFieldText(OldRemitEditor::txtRemitBank, QStringLiteral("9900011"));
        }),
        .record = [](int r) -> QStringList {
            const QString amount = QString::number(1000 + r);
            return {QString(), QStringLiteral("9900011"), QStringLiteral("12345678901"),
                    QStringLiteral("1"), amount, QStringLiteral("10"), QStringLiteral("0"),
                    QString::number(1010 + r), QStringLiteral("0040037"), QStringLiteral("王小明"),
                    QStringLiteral("台北市中正區"), QStringLiteral("0212345678"),
                    QStringLiteral("大華公司"), QStringLiteral("貨款"), QString::number(r % 10000),
                    QStringLiteral("0040037臺灣銀行營業部")};
        },
        .input = QStringLiteral("37"),
    };
}

} // namespace

int main(int argc, char** argv)
{
    return MediaFileBench::run(argc, argv, {{namesOf("OldObtdta"), obtdta()}, {namesOf("OldRemit"), remit()}});
}
