#pragma once
// The ListingPrinter that puts listings on paper: the runs of a document are
// collected as they come and painted with QPainter on a QPrinter when the
// document ends, so an abandoned document never reaches the printer. A
// listing that goes to a PDF file is written beside it first and moved into
// place when complete, so a failed listing never leaves half a file.

#include "platform/ListingPrinter.h"

#include <memory>

class QPrinter;

class QtListingPrinter : public ListingPrinter {
public:
    QtListingPrinter();
    ~QtListingPrinter() override;

    QString beginDocument(const QString& documentName,
                          const std::optional<PrinterChoice>& printer,
                          ListingOrientation orientation = ListingOrientation::Portrait) override;
    void setFont(const QString& name, double pointSize, bool bold = false) override;
    void printText(int xTwips, int yTwips, const QString& text) override;
    void newPage() override;
    QString endDocument() override;
    void abortDocument() override;
    QString notice() const override;

    // The installed face that stands in for a font name the listings ask for.
    static QString fontFamily(const QString& name);

    // Puts the page and job settings of a print dialog's choice on a printer
    // (not its name or output file); settings the choice leaves unset stay
    // the printer's own.
    static void applyChoice(QPrinter& printer, const PrinterChoice& choice);

    // The job options of the system print service a printer holds (name,
    // value pairs: the tray and the printer's other options set in the print
    // dialog's properties); empty on other engines.
    static QStringList serviceOptions(const QPrinter& printer);

    // The question asked before a listing replaces an existing file.
    static QString replaceQuestion(const QString& path);

protected:
    // Whether the system has any printer; without one the listing is written
    // as a PDF file.
    virtual bool systemHasPrinter() const;

private:
    QString pdfFallbackPath(const QString& documentName) const;
    QString writePdf(QPrinter& settings, const QString& target, int pages);

    RecordingPrinter document_;
    std::unique_ptr<QPrinter> printer_;
    QString pdfPath_;       // set when the listing goes to a PDF file
    bool pdfMayReplace_ = false;   // the user chose that file and agreed to replace it
    QString notice_;
};
