#include "platform/ui/QtPlatform.h"

#include "platform/ui/QtDialogs.h"
#include "platform/ui/QtListingPrinter.h"

void installQtPlatform()
{
    static QtDialogs qtDialogs;
    static QtListingPrinter qtPrinter;
    setDialogs(&qtDialogs);
    setListingPrinter(&qtPrinter);
}
