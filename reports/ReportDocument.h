#pragma once

#include "PageFont.h"
#include "ReportLayout.h"

#include <QColor>
#include <QDateTime>
#include <QList>
#include <QPointF>
#include <QRectF>
#include <QString>
#include <QStringList>
#include <vector>

class QPainter;
class QueryView;

// What stands where on one page, in points from the sheet's top left corner.
struct PageItem
{
    enum Kind : quint8 { Text, Fill, Line };
    enum Role : quint8 { Frame, Caption, Field };
    Kind kind = Text;
    Role role = Frame;
    QRectF box;     // the element's box (a line: its start, its width and no height)
    QPointF origin; // a text's baseline start
    QString text;   // the text as printed (cut to the element's width)
    PageFont::Style font;
    QColor color = PageInk::Ink;
    // The element it comes from: a field's column, a caption's text, or "título", "data", "hora",
    // "página", "rodapé", "total", "logotipo", "faixa", "linha".
    QString name;
};

struct ReportPage
{
    std::vector<PageItem> items;
};

// A rendered report: its pages, ready for the preview, the printer and the PDF file.
class ReportDocument
{
public:
    QString title; // the layout's title, for the PDF's properties
    std::vector<ReportPage> pages;

    int pageCount() const { return int(pages.size()); }
    // The texts of one element (by name) on a page, top to bottom.
    QStringList texts(int page, const QString &name) const;
    // The values a detail field printed on a page, one per row, top to bottom.
    QStringList column(int page, const QString &field) const;
    // The rows' fields of a page, in printed order, and the page header's captions.
    QList<const PageItem *> items(int page, PageItem::Role role) const;
    // The first text item of a page named name (and holding text, when given); null when none.
    const PageItem *find(int page, const QString &name, const QString &text = {}) const;
};

// Lays the layout's bands out over the rows of the view: report header and page header on the first
// page, a detail band per row (never split across pages), the report footer after the last row, the
// page header and page footer on every page.
ReportDocument renderReport(const ReportLayout &layout, const QueryView &rows,
                            const QDateTime &printedAt = QDateTime::currentDateTime());

// Paints a page on a painter whose unit is the point; deviceDpi is the resolution of the device below.
void paintPage(QPainter &painter, const ReportPage &page, double deviceDpi);

// Writes the pages as a PDF file (A4, the standard Helvetica faces with Arial's metrics).
bool writePdf(const ReportDocument &document, const QString &path, QString *error = nullptr);
