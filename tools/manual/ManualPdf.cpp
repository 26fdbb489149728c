// mediatool_manual SOURCE.html TARGET.pdf
// Lays out the manual's HTML (UTF-8) on A4 pages and writes it as a PDF:
// body text in AR PL UMing TW, headings in AR PL UKai TW. The target is
// replaced only when the whole document has been written.

#include <QFile>
#include <QFont>
#include <QGuiApplication>
#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <QSaveFile>
#include <QTextDocument>
#include <cstdio>

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 3) {
        std::fprintf(stderr, "usage: mediatool_manual SOURCE.html TARGET.pdf\n");
        return 2;
    }
    QFile source(args[1]);
    if (!source.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "cannot read %s\n", qPrintable(args[1]));
        return 1;
    }
    const QString html = QString::fromUtf8(source.readAll());

    QSaveFile target(args[2]);
    if (!target.open(QIODevice::WriteOnly)) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(args[2]));
        return 1;
    }
    {
        QPdfWriter writer(&target);
        writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                         QMarginsF(18, 18, 18, 18), QPageLayout::Millimeter));
        writer.setResolution(300);
        writer.setTitle(QStringLiteral("操作手冊"));
        writer.setCreator(QStringLiteral("Korvane工具程式"));

        QTextDocument doc;
        doc.setDefaultFont(QFont(QStringLiteral("AR PL UMing TW"), 11));
        doc.setDefaultStyleSheet(QStringLiteral(
            "h1, h2, h3 { font-family: 'AR PL UKai TW'; }"
            "h1 { font-size: 20pt; } h2 { font-size: 15pt; } h3 { font-size: 12pt; }"
            "td, th { padding: 3px; }"
            "th { background-color: #dde6f0; }"));
        doc.setHtml(html);
        doc.print(&writer);
    }
    if (!target.commit()) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(args[2]));
        return 1;
    }
    return 0;
}
