// The domestic remittance open: any bytes as the file 開啟舊檔 reads, then
// 存檔 of what it read (weight "00", the customer code box filled in when
// the open left it empty) and 開啟舊檔 of what was saved.
//
// Checked: a save either writes only well-formed 340-byte Big5 lines with
// CR LF and no control character, or refuses and writes nothing; what a
// save wrote opens again to its end with as many records, and saves again
// to the same bytes.

#include "FuzzSupport.h"

#include "common/GlobalVar.h"
#include "media/remittance/NewRemitMediaFile.h"
#include "media/remittance/RemitEditor.h"
#include "platform/Big5Text.h"

#include <QDir>

namespace {
constexpr const char* Target = "RemitOpen";

void setUp()
{
    static const bool done = [] {
        Fuzz::dialogs();
        const QByteArray types = Big5::encode(QStringLiteral("1111-跨行匯款;100A-自行匯款;100B-關稅匯款"));
        Fuzz::writeInput(Fuzz::file(QStringLiteral("RemitType.txt")),
                         reinterpret_cast<const uint8_t*>(types.constData()), size_t(types.size()));
        const QByteArray banks = Big5::encode(QStringLiteral("0040037臺灣銀行營業部\r\n8120012台新銀行\r\n"));
        Fuzz::writeInput(Fuzz::file(QStringLiteral("BankCode.dat")),
                         reinterpret_cast<const uint8_t*>(banks.constData()), size_t(banks.size()));
        // A small table reaches the record limit with small inputs too.
        g_intRecLimit = 20;
        g_strToday = QStringLiteral("20261218");
        QDir().mkpath(Fuzz::file(QStringLiteral("save")));
        return true;
    }();
    (void)done;
}

bool open(RemitEditor& ed, const QString& path)
{
    Fuzz::dialogs().reset();
    ed.setSettings(g_intRecLimit, g_strToday);
    ed.FormOpen();
    Fuzz::dialogs().opens.push_back(path);
    const bool complete = ed.OpenMediaFile();
    if (ed.fieldText(RemitEditor::txtCustID).isEmpty())
        ed.setFieldText(RemitEditor::txtCustID, QStringLiteral("12345"));
    return complete;
}

bool save(RemitEditor& ed, const QString& path)
{
    Fuzz::remove(path);
    Fuzz::dialogs().reset();
    Fuzz::dialogs().inputs.push_back(QStringLiteral("00"));
    Fuzz::dialogs().saves.push_back(path);
    const bool saved = ed.SaveMediaFile();
    for (const QString& box : Fuzz::dialogs().shown)
        if (box.startsWith(QStringLiteral("Error # 75")))
            Fuzz::fail(Target, QStringLiteral("the save could not write its file: ") + box);
    if (!saved && Fuzz::exists(path))
        Fuzz::fail(Target, QStringLiteral("a save that did not complete wrote a file"));
    if (saved) {
        const QString fault = Fuzz::lineFault(Fuzz::readBytes(path), {NewRemit::LineWidth, false});
        if (!fault.isEmpty())
            Fuzz::fail(Target, QStringLiteral("the save wrote a malformed file: ") + fault);
    }
    return saved;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    setUp();
    const QString input = Fuzz::file(QStringLiteral("open/rmldta.qnt"));
    const QString first = Fuzz::file(QStringLiteral("save/first.qnt"));
    const QString second = Fuzz::file(QStringLiteral("save/second.qnt"));
    Fuzz::writeInput(input, data, size);

    RemitEditor ed;
    open(ed, input);
    if (!save(ed, first))
        return 0;

    RemitEditor again;
    if (!open(again, first))
        Fuzz::fail(Target, QStringLiteral("what the save wrote does not open: ")
                               + Fuzz::dialogs().shown.join(QStringLiteral(" | ")));
    if (again.m_NextSerial != ed.m_NextSerial)
        Fuzz::fail(Target, QStringLiteral("%1 records saved, %2 opened again")
                               .arg(ed.m_NextSerial - 1).arg(again.m_NextSerial - 1));
    if (!save(again, second))
        Fuzz::fail(Target, QStringLiteral("what the save wrote cannot be saved again: ")
                               + Fuzz::dialogs().shown.join(QStringLiteral(" | ")));
    if (Fuzz::readBytes(first) != Fuzz::readBytes(second))
        Fuzz::fail(Target, QStringLiteral("saving what was saved gives other bytes"));
    return 0;
}
