#include "platform/ui/QtListingPrinter.h"

#include "platform/Clock.h"
#include "platform/ProgramFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFont>
#include <QFontMetricsF>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QStandardPaths>

namespace {
constexpr double kTwipsPerInch = 1440.0;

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
                                        const std::optional<PrinterChoice>& choice)
{
    abortDocument();

    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    printer->setDocName(documentName);
    QString pdfPath;
    if (choice && !choice->outputFile.isEmpty()) {
        printer->setOutputFileName(choice->outputFile);
    } else if (!systemHasPrinter()) {
        pdfPath = pdfFallbackPath(documentName);
        printer->setOutputFormat(QPrinter::PdfFormat);
        printer->setOutputFileName(pdfPath);
        printer->setPageSize(QPageSize(QPageSize::A4));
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
        printer->setCopyCount(qMax(1, choice->copies));

    const QString reason = document_.beginDocument(documentName, choice);
    if (!reason.isEmpty())
        return reason;
    printer_ = std::move(printer);
    pdfPath_ = pdfPath;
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

    const QString target = printer->outputFileName().isEmpty()
                               ? printer->printerName()
                               : QDir::toNativeSeparators(printer->outputFileName());
    QPainter painter;
    if (!painter.begin(printer.get()))
        return QStringLiteral("無法開始列印：%1").arg(target);

    // Positions count from the top left of the printable area (the painter's
    // origin); a run's y is the top of its text line.
    const double scale = printer->resolution() / kTwipsPerInch;
    bool ok = true;
    int page = 1;
    auto breakTo = [&](int wanted) {
        while (ok && page < wanted) {
            ok = printer->newPage();
            ++page;
        }
    };
    for (const ListingRun& run : runs) {
        breakTo(run.page);
        if (!ok) break;
        QFont font(fontFamily(run.font));
        font.setPointSizeF(run.size > 0 ? run.size : 12);
        font.setBold(run.bold);
        painter.setFont(font);
        const QFontMetricsF metrics(painter.font(), printer.get());
        painter.drawText(QPointF(run.x * scale, run.y * scale + metrics.ascent()), run.text);
    }
    breakTo(pages);
    if (!painter.end() || !ok) {
        if (!pdfPath.isEmpty())
            QFile::remove(pdfPath);
        return QStringLiteral("列印失敗：%1").arg(target);
    }
    if (!pdfPath.isEmpty())
        notice_ = QStringLiteral("找不到印表機，報表已存成 PDF 檔：\n%1")
                      .arg(QDir::toNativeSeparators(pdfPath));
    return {};
}

void QtListingPrinter::abortDocument()
{
    // Nothing has been painted yet: dropping the printer drops the job.
    document_.abortDocument();
    printer_.reset();
    pdfPath_.clear();
    notice_.clear();
}

QString QtListingPrinter::notice() const
{
    return notice_;
}
