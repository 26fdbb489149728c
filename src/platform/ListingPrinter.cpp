#include "platform/ListingPrinter.h"

#include <cstdio>
#include <cstdlib>

namespace {
ListingPrinter* g_printer = nullptr;
}

ListingPrinter& listingPrinter()
{
    if (!g_printer) {
        std::fputs("listingPrinter(): no ListingPrinter installed\n", stderr);
        std::abort();
    }
    return *g_printer;
}

void setListingPrinter(ListingPrinter* implementation)
{
    g_printer = implementation;
}

QString RecordingPrinter::beginDocument(const QString& name,
                                        const std::optional<PrinterChoice>& choice,
                                        ListingOrientation pageOrientation)
{
    if (!failBeginWith.isEmpty())
        return failBeginWith;
    pending_.clear();
    page_ = 1;
    open_ = true;
    documentName = name;
    printer = choice;
    orientation = pageOrientation;
    return {};
}

void RecordingPrinter::setFont(const QString& name, double pointSize, bool bold)
{
    font_ = name;
    size_ = pointSize;
    bold_ = bold;
}

void RecordingPrinter::printText(int xTwips, int yTwips, const QString& text)
{
    if (!open_) return;
    pending_.append(ListingRun{page_, font_, size_, bold_, xTwips, yTwips, text});
}

void RecordingPrinter::newPage()
{
    if (open_) ++page_;
}

QString RecordingPrinter::endDocument()
{
    if (!open_) return QStringLiteral("no document");
    runs = pending_;
    pageCount = page_;
    ++documentsEnded;
    open_ = false;
    return {};
}

void RecordingPrinter::abortDocument()
{
    pending_.clear();
    open_ = false;
}
