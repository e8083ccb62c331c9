/*
 * Turns a layout and its rows into pages of positioned items, paints those pages with a QPainter,
 * and writes them out as a PDF. Renderer walks the bands from top to bottom with a running y, and
 * starts a new page when the next detail row or the report footer would cross the page footer. It
 * records fills, lines and texts with their font, baseline origin, name and role, and texts,
 * column, items and find search by those. paintPage and writePdf replay the same items, so the
 * preview and the file share every coordinate. writePdf emits the PDF objects itself and builds
 * the cross-reference table from the offsets it records.
 */
#include "ReportDocument.h"
#include "Money.h"
#include "DateText.h"
#include "QueryView.h"

#include <QFile>
#include <QPainter>
#include <QSaveFile>
#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

const QString NameTitle = QStringLiteral("título");

class Renderer
{
public:
    // m_columns holds one entry per detail element, in order: the row column for a Field and -1
    // for anything else, so it can be indexed by element position.
    Renderer(const ReportLayout &layout, const QueryView &rows, const QDateTime &printedAt)
        : m_layout(layout), m_rows(rows), m_date(DateText::format(printedAt.date())),
          m_time(printedAt.time().toString(QStringLiteral("HH:mm:ss")))
    {
        for (const ReportElement &e : layout.detail.elements)
            m_columns.push_back(e.kind == ReportElement::Field ? rows.columnIndex(e.text) : -1);
    }

    ReportDocument run()
    {
        m_doc.title = m_layout.title;
        // footerTop is the y where the page footer begins. The 0.001 slack stops rounding from
        // pushing a row that fits exactly onto a new page.
        const double footerTop = ReportLayout::PageHeight - ReportLayout::Margin - m_layout.pageFooter.height;
        newPage(true);
        // With a detail height of 12 and m_y at footerTop - 10, the row would end 2 points past
        // footerTop, so the page is finished and a new one started before the row is drawn.
        for (int row = 0; row < m_rows.count(); ++row) {
            if (m_y + m_layout.detail.height > footerTop + 0.001) {
                finishPage();
                newPage(false);
            }
            band(m_layout.detail, row);
        }
        // The report footer is never split; if it would cross the page footer, it moves whole to a
        // fresh page.
        if (m_y + m_layout.reportFooter.height > footerTop + 0.001) {
            finishPage();
            newPage(false);
        }
        // Row -1 marks a band with no data row. Fields in such a band come out empty and add no
        // item.
        band(m_layout.reportFooter, -1);
        finishPage();
        // A source with no rows still gives one page, with both headers, the report footer and the
        // page footer.
        return std::move(m_doc);
    }

private:
    void newPage(bool first)
    {
        m_doc.pages.emplace_back();
        m_page = &m_doc.pages.back();
        m_page->items.reserve(first ? 96 : 512);
        m_y = ReportLayout::Margin;
        // Only the first page carries the report header; every page gets the page header at the
        // top margin.
        if (first)
            band(m_layout.reportHeader, -1);
        band(m_layout.pageHeader, -1);
    }

    void finishPage()
    {
        // The page footer always sits at the same distance from the bottom, wherever the last row
        // ended.
        m_y = ReportLayout::PageHeight - ReportLayout::Margin - m_layout.pageFooter.height;
        band(m_layout.pageFooter, -1);
    }

    void band(const ReportBand &b, int row)
    {
        const double x0 = ReportLayout::Margin;
        for (size_t i = 0; i < b.elements.size(); ++i) {
            const ReportElement &e = b.elements[i];
            // Element positions are relative to the left margin and to the band's top at the
            // current y.
            const QRectF box(x0 + e.left, m_y + e.top, e.width, e.height);
            switch (e.kind) {
            case ReportElement::Fill:
                shape(PageItem::Fill, box, e.color, QStringLiteral("faixa"));
                break;
            case ReportElement::Rule:
                shape(PageItem::Line, QRectF(box.left(), box.top(), box.width(), 0), PageInk::Ink,
                      QStringLiteral("linha"));
                break;
            case ReportElement::Logo:
                logo(box);
                break;
            case ReportElement::Caption:
                text(e, box, e.text, e.text, PageItem::Caption);
                break;
            case ReportElement::Field:
                fieldText(e, box, i < m_columns.size() ? field(e, row, m_columns[i]) : QString());
                break;
            case ReportElement::PrintDate:
                text(e, box, m_date, QStringLiteral("data"));
                break;
            case ReportElement::PrintTime:
                text(e, box, m_time, QStringLiteral("hora"));
                break;
            case ReportElement::PageNumber:
                // The number is the count of pages made so far, which is this page's own number.
                text(e, box, QStringLiteral("Página %1").arg(m_doc.pages.size()), QStringLiteral("página"));
                break;
            case ReportElement::FooterLine:
                text(e, box, e.text, QStringLiteral("rodapé"));
                break;
            case ReportElement::Total:
                text(e, box, m_layout.total, QStringLiteral("total"));
                break;
            case ReportElement::Title:
                title(e, box);
                break;
            }
        }
        // Each band moves y down by its declared height, however far its elements reach.
        m_y += b.height;
    }

    QString field(const ReportElement &e, int row, int column) const
    {
        // Bands without a row, and fields whose name the rows lack, give an empty text.
        if (column < 0 || row < 0)
            return {};
        const QByteArrayView raw = m_rows.rawCell(row, column);
        switch (e.format) {
        case ReportElement::Plain:
            break;
        case ReportElement::Date:
            // A stored date prints as it stands; another text that reads as a date is written dd/mm/yyyy.
            if (!DateText::storedKey(raw.data(), int(raw.size()))) {
                const QString stored = QString::fromUtf8(raw);
                const QDate d = DateText::read(stored);
                return d.isValid() ? DateText::format(d) : stored;
            }
            break;
        case ReportElement::Amount:
        case ReportElement::Money:
            // Money puts "R$ " before the amount, while Amount prints the number alone. Text that
            // does not read as money falls through and prints as stored.
            if (const auto v = Money::read(raw)) {
                const QString amount = v->text();
                return e.format == ReportElement::Money ? QStringLiteral("R$ ") + amount : amount;
            }
            break;
        }
        return QString::fromUtf8(raw);
    }

    void shape(PageItem::Kind kind, const QRectF &box, const QColor &color, const QString &name)
    {
        PageItem item;
        item.kind = kind;
        item.box = box;
        item.color = color;
        item.name = name;
        m_page->items.push_back(std::move(item));
    }

    void place(const QRectF &box, const QString &shown, const PageFont::Style &font, bool right, bool centre,
               double top, const QColor &color, const QString &name, PageItem::Role role = PageItem::Frame)
    {
        // An empty text adds no item, so the finders and the PDF never see blank entries.
        if (shown.isEmpty())
            return;
        double x = box.left();
        if (right || centre) {
            // room is the width left over in the box. Right alignment moves the text by all of it
            // and centring by half. A text wider than its box gives negative room and starts left
            // of the box.
            const double room = box.width() - PageFont::width(shown, font);
            x += right ? room : room / 2;
        }
        PageItem item;
        item.kind = PageItem::Text;
        item.box = box;
        // origin is the baseline point: the top plus the font's ascent.
        item.origin = QPointF(x, top + PageFont::ascent(font));
        item.text = shown;
        item.font = font;
        item.color = color;
        item.name = name;
        item.role = role;
        m_page->items.push_back(std::move(item));
    }

    void text(const ReportElement &e, const QRectF &box, const QString &value, const QString &name,
              PageItem::Role role = PageItem::Frame)
    {
        place(box, PageFont::fit(value, box.width(), e.font), e.font, e.right, e.centre, box.top(), e.color, name,
              role);
    }

    // A value too long for its box: a phone number in a smaller font, whole; anything else cut, with "…"
    // saying so.
    void fieldText(const ReportElement &e, const QRectF &box, const QString &value)
    {
        // If fit returns the whole value, it fits as it is.
        if (PageFont::fit(value, box.width(), e.font) == value) {
            place(box, value, e.font, e.right, e.centre, box.top(), e.color, e.text, PageItem::Field);
            return;
        }
        if (e.whole) {
            PageFont::Style smaller = e.font;
            // The size drops by 0.25 points at a time down to 60% of the original: an 8.25-point
            // field tries 8.0, 7.75 and so on, stopping at 5.0, because the next step would fall
            // below 4.95.
            const double smallest = e.font.size * MinimumShrink;
            while (smaller.size - ShrinkStep >= smallest && PageFont::fit(value, box.width(), smaller) != value)
                smaller.size -= ShrinkStep;
            // Never cut: at the smallest size a number still too long runs past its box.
            place(box, value, smaller, e.right, e.centre, box.top() + (e.font.size - smaller.size) / 2, e.color,
                  e.text, PageItem::Field);
            return;
        }
        const QString more = QStringLiteral("…");
        // Room for the ellipsis is taken from the box first. Blanks around the kept part are then
        // dropped, so the mark follows the last letter.
        const QString kept = PageFont::fit(value, box.width() - PageFont::width(more, e.font), e.font);
        place(box, kept.trimmed() + more, e.font, e.right, e.centre, box.top(), e.color, e.text, PageItem::Field);
    }

    static constexpr double MinimumShrink = 0.6;
    static constexpr double ShrinkStep = 0.25;

    // The title wraps at blanks onto as many lines as its box holds.
    void title(const ReportElement &e, const QRectF &box)
    {
        const QString whole = m_layout.title;
        // At least one line, even when the box is shorter than a line.
        const int maxLines = std::max(1, int(box.height() / PageFont::lineHeight(e.font)));
        QStringList lines;
        QString line;
        for (const QString &word : whole.split(QLatin1Char(' '))) {
            // line starts null, so the first word begins it without a leading blank.
            const QString tried = line.isNull() ? word : line + QLatin1Char(' ') + word;
            // A word moves to a new line only when it overflows and another line is still allowed.
            // On the last line the rest is appended, and text() then cuts it to the box.
            if (!line.isNull() && PageFont::width(tried.trimmed(), e.font) > box.width() &&
                lines.size() + 1 < maxLines) {
                lines << line;
                line = word;
            } else {
                line = tried;
            }
        }
        lines << line;
        double top = box.top();
        for (const QString &l : lines) {
            text(e, QRectF(box.left(), top, box.width(), PageFont::lineHeight(e.font)), l, NameTitle);
            top += PageFont::lineHeight(e.font);
        }
    }

    // Our own mark: a blue square with an F, the product's name and what it is for.
    void logo(const QRectF &box)
    {
        const QColor blue = PageInk::MarkBlue;
        // The mark is drawn at fixed sizes from the box's top left, whatever the element's size: a
        // 27-point square with a 4-point gold band along its foot.
        shape(PageItem::Fill, QRectF(box.left(), box.top(), 27, 27), blue, QStringLiteral("logotipo"));
        shape(PageItem::Fill, QRectF(box.left(), box.top() + 23, 27, 4), PageInk::MarkGold, QStringLiteral("logotipo"));
        const PageFont::Style letter{18, true};
        place(QRectF(box.left(), box.top(), 27, 23), QStringLiteral("F"), letter, false, true, box.top() + 1.5,
              PageInk::Paper, QStringLiteral("logotipo"));
        place(QRectF(box.left() + 32, box.top(), 128, 16), QStringLiteral("Ferlano"), {15, true}, false, false,
              box.top() - 1, blue, QStringLiteral("logotipo"));
        place(QRectF(box.left() + 32, box.top() + 17, 128, 9), QStringLiteral("finanças pessoais"), {7.5, false}, false,
              false, box.top() + 17, PageInk::MarkTagline, QStringLiteral("logotipo"));
    }

    const ReportLayout &m_layout;
    const QueryView &m_rows;
    std::vector<int> m_columns;
    QString m_date, m_time;
    ReportDocument m_doc;
    ReportPage *m_page = nullptr;
    double m_y = 0;
};

} // namespace

QStringList ReportDocument::texts(int page, const QString &name) const
{
    QStringList out;
    // A page out of range gives an empty list rather than failing.
    if (page < 0 || page >= pageCount())
        return out;
    for (const PageItem &item : pages[size_t(page)].items)
        if (item.kind == PageItem::Text && item.name == name)
            out << item.text;
    return out;
}

QStringList ReportDocument::column(int page, const QString &field) const
{
    QStringList out;
    // The texts of the Field items named after the field, in the order they were placed, which is
    // row order down the page.
    for (const PageItem *item : items(page, PageItem::Field))
        if (item->name == field)
            out << item->text;
    return out;
}

QList<const PageItem *> ReportDocument::items(int page, PageItem::Role role) const
{
    QList<const PageItem *> out;
    if (page < 0 || page >= pageCount())
        return out;
    for (const PageItem &item : pages[size_t(page)].items)
        if (item.kind == PageItem::Text && item.role == role)
            out << &item;
    return out;
}

const PageItem *ReportDocument::find(int page, const QString &name, const QString &text) const
{
    if (page < 0 || page >= pageCount())
        return nullptr;
    // A null text matches any text, so find(page, name) returns the first item of that name.
    for (const PageItem &item : pages[size_t(page)].items)
        if (item.kind == PageItem::Text && item.name == name && (text.isNull() || item.text == text))
            return &item;
    return nullptr;
}

ReportDocument renderReport(const ReportLayout &layout, const QueryView &rows, const QDateTime &printedAt)
{
    return Renderer(layout, rows, printedAt).run();
}

void paintPage(QPainter &painter, const ReportPage &page, double deviceDpi)
{
    // Size -1 matches no real style, so the first text always sets the font. After that, the font
    // changes only when the style differs.
    PageFont::Style current{-1, false};
    painter.setRenderHint(QPainter::Antialiasing, false);
    for (const PageItem &item : page.items) {
        switch (item.kind) {
        case PageItem::Fill:
            painter.fillRect(item.box, item.color);
            break;
        case PageItem::Line:
            // A 0.5-point pen in the painter's point units, the same width the PDF gives its
            // lines.
            painter.setPen(QPen(item.color, 0.5));
            painter.drawLine(item.box.topLeft(), item.box.topRight());
            break;
        case PageItem::Text:
            if (!(item.font == current)) {
                current = item.font;
                painter.setFont(PageFont::qfont(current, deviceDpi));
            }
            painter.setPen(item.color);
            painter.drawText(item.origin, item.text);
            break;
        }
    }
}

namespace {

// Numbers in a content stream: two decimals, no exponent, a blank after.
void number(QByteArray &out, double v)
{
    // Rounds to hundredths and writes the digits backwards from the end of buf: 12.5 gives 1250
    // hundredths and the text "12.50 ".
    long long hundredths = std::llround(v * 100);
    char buf[32];
    char *end = buf + sizeof buf;
    char *p = end;
    *--p = ' ';
    // The sign is removed first so that the modulo yields digits 0 to 9. A value that rounds to
    // zero, such as -0.004, is written "0.00 " without a minus.
    const bool negative = hundredths < 0;
    if (negative)
        hundredths = -hundredths;
    *--p = char('0' + hundredths % 10);
    *--p = char('0' + hundredths / 10 % 10);
    *--p = '.';
    long long whole = hundredths / 100;
    // The do-while always writes at least one whole digit, so 0.5 becomes "0.50 ".
    do {
        *--p = char('0' + whole % 10);
        whole /= 10;
    } while (whole);
    if (negative)
        *--p = '-';
    out.append(p, end - p);
}

void colour(QByteArray &out, const QColor &c, const char *op)
{
    // The components run from 0 to 1 and are followed by the operator: rg sets the fill colour and
    // RG the stroke colour.
    number(out, c.redF());
    number(out, c.greenF());
    number(out, c.blueF());
    out.append(op);
    out.append('\n');
}

void literal(QByteArray &out, const QString &text)
{
    out.append('(');
    for (QChar ch : text) {
        const char c = PageFont::winAnsi(ch);
        // Parentheses and the backslash delimit a PDF literal string, so they are escaped.
        if (c == '(' || c == ')' || c == '\\')
            out.append('\\');
        out.append(c);
    }
    out.append(')');
}

void content(QByteArray &out, const ReportPage &page)
{
    // The PDF y axis runs up from the bottom, so every y is flipped against the page height, and a
    // fill uses its bottom edge as the rectangle's origin.
    const double h = ReportLayout::PageHeight;
    for (const PageItem &item : page.items) {
        if (item.kind == PageItem::Fill) {
            colour(out, item.color, "rg");
            number(out, item.box.left());
            number(out, h - item.box.bottom());
            number(out, item.box.width());
            number(out, item.box.height());
            out.append("re f\n");
        } else if (item.kind == PageItem::Line) {
            colour(out, item.color, "RG");
            out.append("0.5 w ");
            number(out, item.box.left());
            number(out, h - item.box.top());
            out.append("m ");
            number(out, item.box.right());
            number(out, h - item.box.top());
            out.append("l S\n");
        }
    }
    // All shapes come first, then a single text object, so text is always painted over fills such
    // as the header band.
    out.append("BT\n");
    // As in paintPage, size -1 forces the first Tf. The default QColor is invalid and differs from
    // every item colour, so the first text sets its colour as well.
    PageFont::Style font{-1, false};
    QColor ink;
    for (const PageItem &item : page.items) {
        if (item.kind != PageItem::Text)
            continue;
        if (!(item.font == font)) {
            font = item.font;
            // F1 and F2 are the regular and bold Helvetica objects named in each page's resources.
            out.append(font.bold ? "/F2 " : "/F1 ");
            number(out, font.size);
            out.append("Tf\n");
        }
        if (item.color != ink) {
            ink = item.color;
            colour(out, ink, "rg");
        }
        // Each text gets an absolute text matrix at its baseline origin rather than a relative
        // move.
        out.append("1 0 0 1 ");
        number(out, item.origin.x());
        number(out, h - item.origin.y());
        out.append("Tm ");
        literal(out, item.text);
        out.append(" Tj\n");
    }
    out.append("ET\n");
}

QByteArray pdfText(const QString &text)
{
    // A text string in the document's properties: UTF-16BE with its byte-order mark.
    QByteArray out("<FEFF");
    // Each UTF-16 code unit becomes four uppercase hex digits: "é" gives 00E9.
    for (QChar c : text)
        out.append(QByteArray::number(c.unicode(), 16).rightJustified(4, '0').toUpper());
    out.append('>');
    return out;
}

} // namespace

bool writePdf(const ReportDocument &document, const QString &path, QString *error)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        if (error)
            *error = file.errorString();
        return false;
    }
    // The file is written in pieces of about a megabyte as the pages are made; `written` counts what
    // went before the buffer, for the offsets of the cross-reference table.
    QByteArray pdf("%PDF-1.4\n%\xE2\xE3\xCF\xD3\n");
    // The buffer reserves two megabytes and is flushed once it passes one.
    pdf.reserve(1 << 21);
    qsizetype written = 0;
    bool ok = true;
    const auto flush = [&] {
        ok = ok && file.write(pdf) == pdf.size();
        written += pdf.size();
        pdf.clear();
    };
    std::vector<qsizetype> offsets;
    auto object = [&](const QByteArray &body) {
        // An object's number is its position in offsets plus one, so the calls below must run in
        // the numbered order given in the comment.
        offsets.push_back(written + pdf.size());
        pdf.append(QByteArray::number(qsizetype(offsets.size())) + " 0 obj\n");
        pdf.append(body);
        pdf.append("\nendobj\n");
    };
    // A document with no pages still gets one blank page, so the page tree is never empty.
    const int pages = std::max(1, document.pageCount());
    // Objects: 1 catalogue, 2 page tree, 3 and 4 the fonts, 5 the properties, then per page the page, its
    // content and the content's length.
    object("<< /Type /Catalog /Pages 2 0 R >>");
    QByteArray kids;
    for (int i = 0; i < pages; ++i)
        kids.append(QByteArray::number(6 + 3 * i) + " 0 R ");
    object("<< /Type /Pages /Kids [" + kids + "] /Count " + QByteArray::number(pages) + " >>");
    for (bool bold : {false, true}) {
        QByteArray widths;
        const quint16 *w = PageFont::widths(bold);
        for (int c = 32; c < 256; ++c)
            widths.append(QByteArray::number(w[c]) + (c % 16 == 15 ? "\n" : " "));
        object(QByteArray("<< /Type /Font /Subtype /Type1 /BaseFont /") + (bold ? "Helvetica-Bold" : "Helvetica") +
               " /Encoding /WinAnsiEncoding /FirstChar 32 /LastChar 255 /Widths [" + widths + "] >>");
    }
    // The title and producer are written as UTF-16 hex strings, so accented letters in the title
    // are kept.
    object("<< /Title " + pdfText(document.title.trimmed()) + " /Producer " + pdfText(QStringLiteral("Quadrix")) +
           " >>");
    char box[64];
    std::snprintf(box, sizeof box, "[0 0 %.2f %.2f]", ReportLayout::PageWidth, ReportLayout::PageHeight);
    for (int i = 0; i < pages; ++i) {
        object("<< /Type /Page /Parent 2 0 R /MediaBox " + QByteArray(box) +
               " /Resources << /Font << /F1 3 0 R /F2 4 0 R >> >> /Contents " + QByteArray::number(7 + 3 * i) +
               " 0 R >>");
        // The content is written as it is made; its length follows as an indirect object.
        offsets.push_back(written + pdf.size());
        // /Length points to the next object number, which the object() call after the stream
        // takes.
        pdf.append(QByteArray::number(qsizetype(offsets.size())) + " 0 obj\n<< /Length " +
                   QByteArray::number(qsizetype(offsets.size()) + 1) + " 0 R >>\nstream\n");
        const qsizetype begin = pdf.size();
        if (i < document.pageCount())
            content(pdf, document.pages[size_t(i)]);
        const qsizetype length = pdf.size() - begin;
        pdf.append("\nendstream\nendobj\n");
        object(QByteArray::number(length));
        // Flushing happens only between pages, so each stream goes out in one write, and written
        // keeps later offsets counted from the start of the file.
        if (pdf.size() > (1 << 20))
            flush();
    }
    // startxref must give the byte offset of the xref keyword itself.
    const qsizetype xref = written + pdf.size();
    pdf.append("xref\n0 " + QByteArray::number(qsizetype(offsets.size()) + 1) + "\n0000000000 65535 f \n");
    for (qsizetype at : offsets) {
        char line[24];
        std::snprintf(line, sizeof line, "%010lld 00000 n \n", static_cast<long long>(at));
        // Each entry is exactly 20 bytes: a ten-digit offset, a blank, a five-digit generation, a
        // blank, n, a blank and a newline.
        pdf.append(line, 20);
    }
    pdf.append("trailer\n<< /Size " + QByteArray::number(qsizetype(offsets.size()) + 1) +
               " /Root 1 0 R /Info 5 0 R >>\nstartxref\n" + QByteArray::number(xref) + "\n%%EOF\n");
    flush();
    // A failed write anywhere leaves ok false. commit is then skipped, and the uncommitted
    // QSaveFile leaves any earlier file at path in place.
    if (!ok || !file.commit()) {
        if (error)
            *error = file.errorString();
        return false;
    }
    return true;
}
