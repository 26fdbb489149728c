// The item lists (DataType.txt, RemitType.txt, FIS4TxItem.txt): any bytes
// as the file, split into items.
//
// Checked: the items are the file's whole text cut at every ";", nothing
// lost or added; the data-type code a media file takes from an item is at
// most three characters.

#include "FuzzSupport.h"

#include "common/ItemList.h"
#include "media/debitcredit/ObtdtaFileLayout.h"
#include "platform/Big5Text.h"

namespace {
constexpr const char* Target = "ItemList";
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Fuzz::dialogs();
    const QString name = QStringLiteral("DataType.txt");
    Fuzz::writeInput(Fuzz::file(name), data, size);
    const QStringList items = LoadItemList(name);

    const QString whole = Big5::decode(QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)));
    if (items.isEmpty() ? !whole.isEmpty() : items.join(QLatin1Char(';')) != whole)
        Fuzz::fail(Target, QStringLiteral("the items are not the file's text cut at every ';'"));
    for (const QString& item : items)
        if (ObtdtaDataTypeCode(item).size() > 3)
            Fuzz::fail(Target, QStringLiteral("a data-type code longer than three characters"));
    return 0;
}
