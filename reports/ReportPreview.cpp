/*
 * Shows a finished Relatorio in a maximised print preview with its own toolbar, and sends the same
 * pages to a printer, a PDF file or a CSV file. The preview widget draws through paint() on the
 * dialog's own A4 printer, which has no margins and measures in points. print() copies that layout
 * into a fresh printer for the print dialog, and paint() serves both. The page buttons move the
 * preview and refresh the page label, which also follows the widget's previewChanged signal. The
 * save slots share askFile() for the proposed name and leave the writing to the report.
 */
#include "ReportPreview.h"
#include "Msg.h"
#include "Relatorio.h"
#include "Ui.h"

#include <QDir>
#include <QFileDialog>
#include <QLabel>
#include <QPageLayout>
#include <QPainter>
#include <QPrintDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QStandardPaths>
#include <QToolBar>
#include <QVBoxLayout>

ReportPreview::ReportPreview(std::unique_ptr<Relatorio> report, QWidget *parent)
    : QDialog(parent), m_report(std::move(report)), m_printer(std::make_unique<QPrinter>(QPrinter::HighResolution))
{
    setObjectName(QStringLiteral("ReportPreview"));
    setWindowTitle(QStringLiteral("Corvanta - Relatório"));
    setWindowFlags(Qt::Window | Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint);
    // Zero margins with full-page mode let the report's page coordinates, in points, cover the
    // whole sheet; print() later copies this layout.
    m_printer->setPageLayout(
        QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(0, 0, 0, 0), QPageLayout::Point));
    m_printer->setFullPage(true);
    // The document name is the report's trimmed title; print() copies it, so a print job carries
    // the same name.
    m_printer->setDocName(m_report->document().title.trimmed());

    m_preview = new QPrintPreviewWidget(m_printer.get(), this);
    m_preview->setObjectName(QStringLiteral("Preview"));
    connect(m_preview, &QPrintPreviewWidget::paintRequested, this, &ReportPreview::paint);

    auto *bar = new QToolBar(this);
    bar->setObjectName(QStringLiteral("Barra"));
    bar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    // Adds one toolbar action with its object name and shortcut and wires it to slot. The tooltip
    // names the shortcut in the platform's own notation, or shows only the text when there is
    // none. The action is returned so the page buttons can be relabelled.
    auto add = [&](const QString &text, const QString &name, const QKeySequence &key, auto slot) {
        QAction *a = bar->addAction(text);
        a->setObjectName(name);
        a->setShortcut(key);
        a->setToolTip(key.isEmpty() ? text : QStringLiteral("%1 (%2)").arg(text, key.toString(QKeySequence::NativeText)));
        connect(a, &QAction::triggered, this, slot);
        return a;
    };
    add(QStringLiteral("Imprimir..."), QStringLiteral("Imprimir"), QKeySequence::Print, [this] { print(); });
    add(QStringLiteral("Salvar PDF..."), QStringLiteral("SalvarPDF"), QKeySequence::Save, [this] { savePdf(); });
    // The CSV action appears only when the report says it has rows to write as CSV.
    if (m_report->hasCsv())
        add(QStringLiteral("Salvar CSV..."), QStringLiteral("SalvarCSV"), QKeySequence(), [this] { saveCsv(); });
    bar->addSeparator();
    // The preview tells of a page change only when scrolling finds another page than the one asked for:
    // after a jump the label is brought up to date here.
    auto page = [this](int number) {
        m_preview->setCurrentPage(number);
        updatePageLabel();
    };
    // The page buttons show arrows; a screen reader says what they do.
    auto spoken = [](QAction *a, const QString &name) {
        // The arrow moves to the icon text, which a text-only tool button shows, while the text
        // and tooltip carry the spoken name.
        a->setIconText(a->text());
        a->setText(name);
        a->setToolTip(QStringLiteral("%1 (%2)").arg(name, a->shortcut().toString(QKeySequence::NativeText)));
    };
    spoken(add(QStringLiteral("|<"), QStringLiteral("Primeira"), QKeySequence(Qt::CTRL | Qt::Key_Home),
               [page] { page(1); }),
           QStringLiteral("Primeira página"));
    spoken(add(QStringLiteral("<"), QStringLiteral("Anterior"), QKeySequence(Qt::Key_PageUp),
               [this, page] { page(m_preview->currentPage() - 1); }),
           QStringLiteral("Página anterior"));
    m_pageLabel = new QLabel(this);
    m_pageLabel->setObjectName(QStringLiteral("Pagina"));
    m_pageLabel->setMinimumWidth(110);
    m_pageLabel->setAlignment(Qt::AlignCenter);
    bar->addWidget(m_pageLabel);
    spoken(add(QStringLiteral(">"), QStringLiteral("Proxima"), QKeySequence(Qt::Key_PageDown),
               [this, page] { page(m_preview->currentPage() + 1); }),
           QStringLiteral("Próxima página"));
    spoken(add(QStringLiteral(">|"), QStringLiteral("Ultima"), QKeySequence(Qt::CTRL | Qt::Key_End),
               [this, page] { page(m_preview->pageCount()); }),
           QStringLiteral("Última página"));
    bar->addSeparator();
    add(QStringLiteral("Ampliar"), QStringLiteral("Ampliar"), QKeySequence::ZoomIn, [this] { m_preview->zoomIn(); });
    add(QStringLiteral("Reduzir"), QStringLiteral("Reduzir"), QKeySequence::ZoomOut, [this] { m_preview->zoomOut(); });
    add(QStringLiteral("Largura da página"), QStringLiteral("Largura"), QKeySequence(),
        [this] { m_preview->fitToWidth(); });
    add(QStringLiteral("Página inteira"), QStringLiteral("Inteira"), QKeySequence(), [this] { m_preview->fitInView(); });
    bar->addSeparator();
    add(QStringLiteral("Fechar"), QStringLiteral("Fechar"), QKeySequence(Qt::Key_Escape), [this] { accept(); });
    // Runs after every action has been added and relabelled, so each button's accessible name is
    // its spoken name rather than an arrow.
    for (QAction *a : bar->actions())
        if (QWidget *w = bar->widgetForAction(a))
            w->setAccessibleName(a->text());

    connect(m_preview, &QPrintPreviewWidget::previewChanged, this, &ReportPreview::updatePageLabel);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(bar);
    layout->addWidget(m_preview, 1);
    // Starts in fit-to-width zoom, which the zoom buttons replace.
    m_preview->fitToWidth();
    setWindowState(Qt::WindowMaximized);
}

ReportPreview::~ReportPreview() = default;

// Draws every page, or only those in the printer's chosen ranges, with one painter. The report's
// pages are laid out in points, so the painter is scaled from 72 per inch to the device: at 1200
// dpi each point becomes 1200 / 72 ≈ 16.7 device pixels. Page ranges count from 1, hence i + 1; an
// empty range set means all pages.
void ReportPreview::paint(QPrinter *printer)
{
    QPainter painter(printer);
    const double dpi = printer->resolution();
    painter.scale(dpi / 72.0, dpi / 72.0);
    const auto &pages = m_report->document().pages;
    const QPageRanges ranges = printer->pageRanges();
    bool first = true;
    for (size_t i = 0; i < pages.size(); ++i) {
        if (!ranges.isEmpty() && !ranges.contains(int(i) + 1))
            continue;
        // A new sheet is started only between printed pages; calling newPage before the first
        // would leave a blank leading sheet.
        if (!first)
            printer->newPage();
        first = false;
        paintPage(painter, pages[i], dpi);
    }
}

void ReportPreview::updatePageLabel()
{
    // Both numbers come from the preview widget, e.g. "Página 3 de 12".
    m_pageLabel->setText(QStringLiteral("Página %1 de %2").arg(m_preview->currentPage()).arg(m_preview->pageCount()));
}

void ReportPreview::print()
{
    // The dialog's choices go to a separate printer, so the preview's own printer stays as it was;
    // only the A4 layout and the name are copied over.
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageLayout(m_printer->pageLayout());
    printer.setFullPage(true);
    printer.setDocName(m_printer->docName());
    QPrintDialog dialog(&printer, this);
    dialog.setWindowTitle(QStringLiteral("Imprimir relatório"));
    // Lets the user enter a page range, which paint() then reads from pageRanges().
    dialog.setOption(QAbstractPrintDialog::PrintPageRange);
    // A cancelled dialog prints nothing.
    if (dialog.exec() == QDialog::Accepted)
        paint(&printer);
}

// Proposes title plus suffix in the user's documents folder and returns the chosen path, adding
// the suffix when the user left it off. It returns an empty string when the dialog is cancelled.
QString ReportPreview::askFile(const QString &caption, const QString &suffix, const QString &filter)
{
    QString base = m_report->document().title.trimmed();
    // A slash in the title would be read as a folder separator in the proposed path: "A/B" becomes
    // "A-B.pdf".
    base.replace(QLatin1Char('/'), QLatin1Char('-'));
    if (base.isEmpty())
        base = QStringLiteral("relatório");
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    QString path = QFileDialog::getSaveFileName(this, caption, QDir(folder).filePath(base + suffix), filter);
    // The check ignores case, so "Contas.PDF" is kept as typed while "Contas" becomes
    // "Contas.pdf".
    if (!path.isEmpty() && !path.endsWith(suffix, Qt::CaseInsensitive))
        path += suffix;
    return path;
}

// Returns true only when the report wrote the file. A cancelled dialog returns false with no
// message. A failed write shows the path in native separators with the report's error text.
bool ReportPreview::savePdf(const QString &given)
{
    const QString path = given.isEmpty() ? askFile(QStringLiteral("Salvar relatório em PDF"), QStringLiteral(".pdf"),
                                                   QStringLiteral("Arquivos PDF (*.pdf)"))
                                         : given;
    if (path.isEmpty())
        return false;
    QString error;
    if (!m_report->writePdf(path, &error)) {
        Msg::error(this, QStringLiteral("Não foi possível salvar o arquivo %1: %2").arg(QDir::toNativeSeparators(path), error));
        return false;
    }
    return true;
}

// Same flow as savePdf, with the CSV suffix, filter and the report's CSV writer.
bool ReportPreview::saveCsv(const QString &given)
{
    const QString path = given.isEmpty() ? askFile(QStringLiteral("Salvar para planilha (CSV)"), QStringLiteral(".csv"),
                                                   QStringLiteral("Planilhas CSV (*.csv)"))
                                         : given;
    if (path.isEmpty())
        return false;
    QString error;
    if (!m_report->writeCsv(path, &error)) {
        Msg::error(this, QStringLiteral("Não foi possível salvar o arquivo %1: %2").arg(QDir::toNativeSeparators(path), error));
        return false;
    }
    return true;
}
