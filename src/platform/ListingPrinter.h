#pragma once
// Printed listings are built as text placed at absolute positions in twips
// (1440 to the inch) from the top left of the printable page. The program
// installs the QPrinter implementation (ui library); tests install a
// RecordingPrinter and read the runs back.

#include "platform/Dialogs.h"

#include <QList>
#include <QString>
#include <optional>

// How a listing's page stands. The listing states it; the paper follows it
// where nothing else decides (the PDF written when no printer is installed),
// while a printer keeps the orientation set for it or chosen in its dialog.
enum class ListingOrientation { Portrait, Landscape };

struct ListingRun {
    int page = 1;             // 1-based
    QString font;             // as asked: "標楷體", "細明體", ...
    double size = 12;         // points
    bool bold = false;
    int x = 0;                // twips
    int y = 0;                // twips
    QString text;
};

class ListingPrinter {
public:
    virtual ~ListingPrinter() = default;

    // Starts a document on the printer the print dialog chose (nullopt: the
    // default printer), with the paper, orientation, sides and tray chosen
    // there. A listing for a file that exists starts only when the user has
    // agreed to replace it (the dialog asked, or the printer asks here).
    // Returns an empty string, or the reason it cannot print.
    virtual QString beginDocument(const QString& documentName,
                                  const std::optional<PrinterChoice>& printer,
                                  ListingOrientation orientation = ListingOrientation::Portrait) = 0;
    virtual void setFont(const QString& name, double pointSize, bool bold = false) = 0;
    virtual void printText(int xTwips, int yTwips, const QString& text) = 0;
    virtual void newPage() = 0;
    // Sends the document. Returns an empty string, or the reason it failed.
    // A printer that wrote a file instead (no printer installed) says where
    // through notice().
    virtual QString endDocument() = 0;
    // Drops the document being built without printing it.
    virtual void abortDocument() = 0;
    // After endDocument(): a note for the user (e.g. where a PDF was written),
    // or empty.
    virtual QString notice() const { return {}; }
};

// The installed implementation. Not owned.
ListingPrinter& listingPrinter();
void setListingPrinter(ListingPrinter* implementation);

// Keeps every run of every document in memory; used by tests and by anything
// that wants to look at a listing without paper.
class RecordingPrinter : public ListingPrinter {
public:
    QString beginDocument(const QString& documentName,
                          const std::optional<PrinterChoice>& printer,
                          ListingOrientation orientation = ListingOrientation::Portrait) override;
    void setFont(const QString& name, double pointSize, bool bold = false) override;
    void printText(int xTwips, int yTwips, const QString& text) override;
    void newPage() override;
    QString endDocument() override;
    void abortDocument() override;

    // Runs of the last ended document.
    QList<ListingRun> runs;
    int pageCount = 0;
    int documentsEnded = 0;
    QString documentName;
    std::optional<PrinterChoice> printer;
    ListingOrientation orientation = ListingOrientation::Portrait;
    // When set, beginDocument() fails with this text.
    QString failBeginWith;

private:
    QList<ListingRun> pending_;
    int page_ = 0;
    QString font_ = QStringLiteral("細明體");
    double size_ = 12;
    bool bold_ = false;
    bool open_ = false;
};
