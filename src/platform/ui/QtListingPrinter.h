#pragma once
// The ListingPrinter that puts listings on paper: the runs of a document are
// collected as they come and painted with QPainter on a QPrinter when the
// document ends, so an abandoned document never reaches the printer.

#include "platform/ListingPrinter.h"

#include <memory>

class QPrinter;

class QtListingPrinter : public ListingPrinter {
public:
    QtListingPrinter();
    ~QtListingPrinter() override;

    QString beginDocument(const QString& documentName,
                          const std::optional<PrinterChoice>& printer) override;
    void setFont(const QString& name, double pointSize, bool bold = false) override;
    void printText(int xTwips, int yTwips, const QString& text) override;
    void newPage() override;
    QString endDocument() override;
    void abortDocument() override;
    QString notice() const override;

    // The installed face that stands in for a font name the listings ask for.
    static QString fontFamily(const QString& name);

protected:
    // Whether the system has any printer; without one the listing is written
    // as a PDF file.
    virtual bool systemHasPrinter() const;

private:
    QString pdfFallbackPath(const QString& documentName) const;

    RecordingPrinter document_;
    std::unique_ptr<QPrinter> printer_;
    QString pdfPath_;       // set when writing a PDF because there is no printer
    QString notice_;
};
