// The foreign-currency smart remittance open: any bytes as the file 開啟舊檔
// reads, then 存檔 of what it read and 開啟舊檔 of what was saved.
//
// Checked: an open either shows the whole file or leaves the grid as it was;
// a save either writes only well-formed 781-byte Big5 lines with CR LF and no
// control character, or writes nothing; what a save wrote opens again with as
// many rows and saves again to the same bytes.

#include "FuzzSupport.h"

#include "datastore/modDataSetProc.h"
#include "fxremit/FSRMEditor.h"
#include "fxremit/FSRMMediaFile.h"
#include "platform/Big5Text.h"

#include <QDir>

namespace {
constexpr const char* Target = "FSRMOpen";

void setUp()
{
    static const bool done = [] {
        Fuzz::dialogs();
        QDir().mkpath(Fuzz::file(QStringLiteral("DataSet")));
        QDir().mkpath(Fuzz::file(QStringLiteral("save")));
        Fuzz::writeInput(Fuzz::file(QStringLiteral("DataSet/Company.dat")), nullptr, 0);
        // The countries of the seeds: a save takes only a listed one.
        Fuzz::writeBig5(Fuzz::file(QStringLiteral("Country.dat")),
                        QStringLiteral("DE-德國\r\nGB-英國\r\nJP-日本\r\nTW-臺灣\r\nUS-美國\r\n"));
        RecordCollection companies;
        companies.add({{QStringLiteral("BusinessNo"), QStringLiteral("04595252")},
                       {QStringLiteral("Account"), QStringLiteral("123070000011")}});
        if (!WriteCompanyData(companies).isEmpty())
            Fuzz::fail(Target, QStringLiteral("cannot set the company up"));
        return true;
    }();
    (void)done;
}

bool open(FSRMEditor& ed, const QString& path)
{
    Fuzz::dialogs().reset();
    Fuzz::dialogs().opens.push_back(path);
    const int before = ed.grid().rows();
    const bool opened = ed.cmdOpenFile_Click();
    if (!opened && ed.grid().rows() != before)
        Fuzz::fail(Target, QStringLiteral("an open that failed changed the grid"));
    return opened;
}

bool save(FSRMEditor& ed, const QString& path)
{
    Fuzz::remove(path);
    Fuzz::dialogs().reset();
    Fuzz::dialogs().saves.push_back(path);
    ed.cmdSave_Click();
    if (!ed.m_bSaveOk && Fuzz::exists(path))
        Fuzz::fail(Target, QStringLiteral("a save that did not complete wrote a file"));
    if (ed.m_bSaveOk) {
        const QString fault = Fuzz::lineFault(Fuzz::readBytes(path), {FSRM::LineWidth, false});
        if (!fault.isEmpty())
            Fuzz::fail(Target, QStringLiteral("the save wrote a malformed file: ") + fault);
    }
    return ed.m_bSaveOk;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    setUp();
    // No payee store: the save's new payees are not kept between inputs.
    Fuzz::remove(Fuzz::file(QStringLiteral("DataSet/FCust.dat")));
    const QString input = Fuzz::file(QStringLiteral("open/in.AP"));
    const QString first = Fuzz::file(QStringLiteral("save/first.AP"));
    const QString second = Fuzz::file(QStringLiteral("save/second.AP"));
    Fuzz::writeInput(input, data, size);

    FSRMEditor ed;
    ed.setToday(QStringLiteral("20261218"));
    ed.Load();
    if (!open(ed, input) || !save(ed, first))
        return 0;

    FSRMEditor again;
    again.Load();
    if (!open(again, first))
        Fuzz::fail(Target, QStringLiteral("what the save wrote does not open: ")
                               + Fuzz::dialogs().shown.join(QStringLiteral(" | ")));
    if (again.grid().rows() != ed.grid().rows())
        Fuzz::fail(Target, QStringLiteral("%1 rows saved, %2 opened again")
                               .arg(ed.grid().rows()).arg(again.grid().rows()));
    if (!save(again, second))
        Fuzz::fail(Target, QStringLiteral("what the save wrote cannot be saved again: ")
                               + Fuzz::dialogs().shown.join(QStringLiteral(" | ")));
    if (Fuzz::readBytes(first) != Fuzz::readBytes(second))
        Fuzz::fail(Target, QStringLiteral("saving what was saved gives other bytes"));
    return 0;
}
