#include "platform/ui/QtListingPrinter.h"

#include "platform/Big5Text.h"
#include "platform/Clock.h"
#include "platform/ProgramFolder.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFont>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QPrintEngine>
#include <QPrinter>
#include <QPrinterInfo>
#include <QStandardPaths>

namespace {
constexpr double kTwipsPerInch = 1440.0;

// The key under which Qt's print engine for the system print service keeps
// that service's job options (name, value pairs). Not in Qt's public headers,
// but stable since Qt 4; other engines ignore it.
constexpr auto kServiceOptions = QPrintEngine::PrintEnginePropertyKey(0xfe00);

// A document name as part of a file name: characters no file system takes
// become '_'.
QString fileNamePart(const QString& name)
{
    QString part;
    for (QChar c : name.trimmed()) {
        const bool bad = c.unicode() < 0x20 || QStringLiteral("\\/:*?\"<>|").contains(c);
        part += bad ? QLatin1Char('_') : c;
    }
    return part.isEmpty() ? QStringLiteral("報表") : part;
}

// Paints the runs, page by page, on a printer or a PDF writer. Positions
// count from the top left of the printable area (the painter's origin); a
// run's y is the top of its text line.
bool paintRuns(QPagedPaintDevice& device, const QList<ListingRun>& runs, int pages)
{
    QPainter painter;
    if (!painter.begin(&device))
        return false;
    const double scaleX = device.logicalDpiX() / kTwipsPerInch;
    const double scaleY = device.logicalDpiY() / kTwipsPerInch;
    bool ok = true;
    int page = 1;
    auto breakTo = [&](int wanted) {
        while (ok && page < wanted) {
            ok = device.newPage();
            ++page;
        }
    };
    for (const ListingRun& run : runs) {
        breakTo(run.page);
        if (!ok) break;
        QFont font(QtListingPrinter::fontFamily(run.font));
        font.setPointSizeF(run.size > 0 ? run.size : 12);
        font.setBold(run.bold);
        painter.setFont(font);
        const QFontMetricsF metrics(painter.font(), &device);
        painter.drawText(QPointF(run.x * scaleX, run.y * scaleY + metrics.ascent()), run.text);
    }
    breakTo(pages);
    return painter.end() && ok;
}
} // namespace

QtListingPrinter::QtListingPrinter() = default;
QtListingPrinter::~QtListingPrinter() = default;

QString QtListingPrinter::fontFamily(const QString& name)
{
    if (name == QStringLiteral("標楷體"))
        return QStringLiteral("AR PL UKai TW");
    if (name == QStringLiteral("細明體"))
        return QStringLiteral("AR PL UMing TW");
    return name;
}

QString QtListingPrinter::replaceQuestion(const QString& path)
{
    // The wording of the media editors' own save.
    return QDir::toNativeSeparators(path) + QChar(u'\r')
           + QStringLiteral("檔案已經存在，是否要覆寫？");
}

QStringList QtListingPrinter::serviceOptions(const QPrinter& printer)
{
    QPrintEngine* engine = printer.printEngine();
    return engine ? engine->property(kServiceOptions).toStringList() : QStringList();
}

void QtListingPrinter::applyChoice(QPrinter& printer, const PrinterChoice& choice)
{
    printer.setCopyCount(qMax(1, choice.copies));
    printer.setCollateCopies(choice.collateCopies);
    printer.setPageOrder(choice.lastPageFirst ? QPrinter::LastPageFirst : QPrinter::FirstPageFirst);
    if (!choice.paperSize.isEmpty())
        printer.setPageSize(QPageSize(choice.paperSize, QPageSize::Point, choice.paperName,
                                      QPageSize::FuzzyMatch));
    switch (choice.orientation) {
    case PrinterChoice::Orientation::PrinterDefault: break;
    case PrinterChoice::Orientation::Portrait: printer.setPageOrientation(QPageLayout::Portrait); break;
    case PrinterChoice::Orientation::Landscape: printer.setPageOrientation(QPageLayout::Landscape); break;
    }
    if (choice.margins)
        printer.setPageMargins(*choice.margins, QPageLayout::Point);
    switch (choice.duplex) {
    case PrinterChoice::Duplex::PrinterDefault: break;
    case PrinterChoice::Duplex::None: printer.setDuplex(QPrinter::DuplexNone); break;
    case PrinterChoice::Duplex::LongSide: printer.setDuplex(QPrinter::DuplexLongSide); break;
    case PrinterChoice::Duplex::ShortSide: printer.setDuplex(QPrinter::DuplexShortSide); break;
    }
    if (choice.paperSource)
        printer.setPaperSource(QPrinter::PaperSource(*choice.paperSource));
    // Pairs only: the engine reads the list two by two.
    if (!choice.serviceOptions.isEmpty() && choice.serviceOptions.size() % 2 == 0)
        printer.printEngine()->setProperty(kServiceOptions, choice.serviceOptions);
}

bool QtListingPrinter::systemHasPrinter() const
{
    return !QPrinterInfo::availablePrinterNames().isEmpty();
}

QString QtListingPrinter::pdfFallbackPath(const QString& documentName) const
{
    QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (folder.isEmpty() || !QFileInfo(folder).isDir())
        folder = programFolder();
    const QString base = fileNamePart(documentName) + QLatin1Char('_')
                         + Clock::now().toString(QStringLiteral("yyyyMMdd_HHmmss"));
    const QDir dir(folder);
    QString path = dir.filePath(base + QStringLiteral(".pdf"));
    // Never write over an earlier listing printed within the same second.
    for (int n = 2; QFileInfo::exists(path); ++n)
        path = dir.filePath(QStringLiteral("%1_%2.pdf").arg(base).arg(n));
    return path;
}

QString QtListingPrinter::beginDocument(const QString& documentName,
                                        const std::optional<PrinterChoice>& choice,
                                        ListingOrientation orientation)
{
    abortDocument();

    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    printer->setDocName(documentName);
    QString pdfPath;
    bool mayReplace = false;
    if (choice && !choice->outputFile.isEmpty()) {
        pdfPath = choice->outputFile;
        printer->setOutputFormat(QPrinter::PdfFormat);
        if (QFileInfo::exists(pdfPath) && !choice->replaceAgreed
            && MsgBox(replaceQuestion(pdfPath), MsgButtons::YesNo, MsgIcon::Question,
                      QStringLiteral("File exist"), MsgResult::No) != MsgResult::Yes)
            return QStringLiteral("報表未列印：%1 已存在").arg(QDir::toNativeSeparators(pdfPath));
        mayReplace = true;
    } else if (!systemHasPrinter()) {
        pdfPath = pdfFallbackPath(documentName);
        printer->setOutputFormat(QPrinter::PdfFormat);
        printer->setPageSize(QPageSize(QPageSize::A4));
        printer->setPageOrientation(orientation == ListingOrientation::Landscape ? QPageLayout::Landscape
                                                                                 : QPageLayout::Portrait);
        // A PDF has no unprintable edge, and every listing leaves its own
        // blanks before its lines: the widest rows (the domestic remittance
        // listing's, across the sheet) need the whole width of the page.
        QMarginsF margins = printer->pageLayout().margins(QPageLayout::Point);
        margins.setLeft(0);
        margins.setRight(0);
        printer->setPageMargins(margins, QPageLayout::Point);
    } else {
        QString name = choice ? choice->printerName : QString();
        if (name.isEmpty())
            name = QPrinterInfo::defaultPrinterName();
        if (name.isEmpty())
            name = QPrinterInfo::availablePrinterNames().value(0);
        printer->setPrinterName(name);
        if (!printer->isValid())
            return QStringLiteral("無法使用印表機：%1").arg(name);
    }
    if (choice)
        applyChoice(*printer, *choice);

    const QString reason = document_.beginDocument(documentName, choice, orientation);
    if (!reason.isEmpty())
        return reason;
    printer_ = std::move(printer);
    pdfPath_ = pdfPath;
    pdfMayReplace_ = mayReplace;
    return {};
}

void QtListingPrinter::setFont(const QString& name, double pointSize, bool bold)
{
    document_.setFont(name, pointSize, bold);
}

void QtListingPrinter::printText(int xTwips, int yTwips, const QString& text)
{
    document_.printText(xTwips, yTwips, text);
}

void QtListingPrinter::newPage()
{
    document_.newPage();
}

QString QtListingPrinter::writePdf(QPrinter& settings, const QString& target, int pages)
{
    const QList<ListingRun>& runs = document_.runs;
    auto paintOn = [&](QIODevice& file) {
        QPdfWriter writer(&file);
        writer.setTitle(settings.docName());
        writer.setResolution(settings.resolution());
        writer.setPageLayout(settings.pageLayout());
        return paintRuns(writer, runs, pages);
    };
    const QString shown = QDir::toNativeSeparators(target);
    const QString failed = QStringLiteral("列印失敗：%1");
    const auto failedBecause = [&](const QString& why) {
        return failed.arg(shown) + QStringLiteral("（%1）").arg(why);
    };

    // The listing is small: painted in memory, then written as any other
    // file is, so a short or empty PDF never takes the place of a good one.
    QByteArray pdf;
    {
        QBuffer buffer(&pdf);
        buffer.open(QIODevice::WriteOnly);
        if (!paintOn(buffer))
            return failed.arg(shown);
    }

    if (pdfMayReplace_) {
        // The file the user chose: replaced whole or not at all.
        const QString why = Big5::writeBytesAtomic(target, pdf);
        return why.isEmpty() ? QString() : failedBecause(why);
    }

    // A name of our own: never written over an earlier file; when one holds
    // the name by the time the file is put in place, another name is taken.
    QString path = target;
    for (int attempt = 0;; ++attempt) {
        const QString why = Big5::writeBytesAtomic(path, pdf, Big5::AtomicFile::Target::NewOnly);
        if (why.isEmpty())
            break;
        if (attempt == 5 || !QFileInfo::exists(path))
            return failedBecause(why);
        path = pdfFallbackPath(settings.docName());
    }
    notice_ = QStringLiteral("找不到印表機，報表已存成 PDF 檔：\n%1").arg(QDir::toNativeSeparators(path));
    return {};
}

QString QtListingPrinter::endDocument()
{
    if (!printer_)
        return QStringLiteral("no document");
    const QString reason = document_.endDocument();
    if (!reason.isEmpty())
        return reason;
    const std::unique_ptr<QPrinter> printer = std::move(printer_);
    const QString pdfPath = std::exchange(pdfPath_, QString());
    const QList<ListingRun>& runs = document_.runs;
    // A page break right before the end adds no blank page.
    int pages = document_.pageCount;
    if (pages > 1 && (runs.isEmpty() || runs.last().page < pages))
        --pages;
    if (!pdfPath.isEmpty())
        return writePdf(*printer, pdfPath, pages);
    if (!paintRuns(*printer, runs, pages))
        return QStringLiteral("列印失敗：%1").arg(printer->printerName());
    return {};
}

void QtListingPrinter::abortDocument()
{
    // Nothing has been painted yet: dropping the printer drops the job.
    document_.abortDocument();
    printer_.reset();
    pdfPath_.clear();
    pdfMayReplace_ = false;
    notice_.clear();
}

QString QtListingPrinter::notice() const
{
    return notice_;
}
