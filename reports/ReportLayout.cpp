/*
 * Builds the fixed page descriptions for each printed report. Every layout starts from frame(),
 * which supplies the report header (logo, print date and time, title), the page header's coloured
 * band, the rule under each detail row and the page footer. Each public builder then adds its own
 * column captions to the page header and its fields to the detail band. The bills layouts also
 * fill the report footer with a total. The caption(), field() and box() helpers only set geometry
 * and kind, leaving every other member at its ReportElement default.
 */
#include "ReportLayout.h"

namespace Layouts {

namespace {

// The default face of captions and fields: 8.25 pt, not bold.
const PageFont::Style Regular{8.25, false};

ReportElement caption(double left, double top, double width, double height, const QString &text,
                      PageFont::Style font = Regular)
{
    ReportElement e;
    e.kind = ReportElement::Caption;
    e.left = left, e.top = top, e.width = width, e.height = height;
    e.text = text;
    e.font = font;
    return e;
}

ReportElement field(double left, double top, double width, double height, const QString &column,
                    ReportElement::Format format = ReportElement::Plain, bool right = false,
                    PageFont::Style font = Regular)
{
    // A field is built from a caption, so its text holds the column name it prints rather than a
    // literal.
    ReportElement e = caption(left, top, width, height, column, font);
    e.kind = ReportElement::Field;
    e.format = format;
    e.right = right;
    // Only columns whose names start with "Telefone" are printed whole: "Telefone1" qualifies,
    // while "Nome" and "E-mail1" do not.
    e.whole = column.startsWith(QStringLiteral("Telefone"));
    return e;
}

ReportElement box(ReportElement::Kind kind, double left, double top, double width, double height)
{
    ReportElement e;
    e.kind = kind;
    e.left = left, e.top = top, e.width = width, e.height = height;
    // Only a Fill gets the header band's colour; Rule and Logo keep the default ink.
    if (kind == ReportElement::Fill)
        e.color = PageInk::HeaderBand;
    return e;
}

// The frame every layout shares: logo, date and time of printing, the title, the page header's coloured
// band, the rule under every row and the page footer.
ReportLayout frame(const QString &name, const QString &title, ReportSource source, double headerHeight,
                   double bandHeight, double detailHeight, double ruleTop)
{
    // headerHeight is the page header band's height, and bandHeight is the coloured fill inside
    // it, which can be shorter (Tels2: a 15 pt fill in an 18 pt header). ruleTop places the rule
    // within each detail row (Ends: 62.25 in a 65.25 row).
    ReportLayout l;
    l.name = name;
    l.title = title;
    l.source = source;
    // The statement layout ("FCaixa") gets a taller report header (73.5 instead of 57) and a
    // taller title box (33.75 instead of 18).
    const bool statement = name == u"FCaixa";
    l.reportHeader.height = statement ? 73.5 : 57;
    auto &rh = l.reportHeader.elements;
    rh.push_back(box(ReportElement::Logo, 0, 0, 160.5, 27));
    rh.push_back(caption(391.5, 0, 82.5, 12, QStringLiteral("Data de Emissão:")));
    ReportElement date = caption(474, 0, 42.75, 12, {});
    date.kind = ReportElement::PrintDate;
    date.right = true;
    rh.push_back(date);
    rh.push_back(caption(391.5, 13.5, 82.5, 12, QStringLiteral("Horário de Emissão:")));
    // The time copies the date, so it shares its left edge, width, font and right alignment. Only
    // its kind changes, and top 13.5 moves it onto the second line beside its own caption.
    ReportElement time = date;
    time.kind = ReportElement::PrintTime;
    time.top = 13.5;
    rh.push_back(time);
    // The title spans the full 525 pt width, bold at 11.25 pt and centred.
    ReportElement t = caption(0, 36, 525, statement ? 33.75 : 18, title, {11.25, true});
    t.kind = ReportElement::Title;
    t.centre = true;
    rh.push_back(t);

    l.pageHeader.height = headerHeight;
    l.pageHeader.elements.push_back(box(ReportElement::Fill, 0, 0, 524.25, bandHeight));

    l.detail.height = detailHeight;
    // A zero-height rule across the row, drawn at ruleTop within every detail band.
    l.detail.elements.push_back(box(ReportElement::Rule, 0, ruleTop, 525, 0));

    // The footer text's placement depends on the layout. "Receber" and "Recebidas" use left 2.25,
    // width 438.75 and an 18.75 band. "FCaixa" uses left 4.5 and top 6. All others use left 3.75,
    // top 5.25 and width 440.25.
    const bool received = name == u"Receber" || name == u"Recebidas";
    l.pageFooter.height = received ? 18.75 : 17.25;
    ReportElement footer = caption(statement ? 4.5 : received ? 2.25 : 3.75, statement ? 6 : 5.25,
                                   received ? 438.75 : 440.25, 12, FooterText);
    footer.kind = ReportElement::FooterLine;
    l.pageFooter.elements.push_back(footer);
    // The page number is right-aligned in 447.75..519.75, to the right of the footer text.
    ReportElement page = caption(447.75, 5.25, 72, 12, {});
    page.kind = ReportElement::PageNumber;
    page.right = true;
    l.pageFooter.elements.push_back(page);
    return l;
}

// Faces used by the layout builders below; frame() itself uses only Regular and its bold title
// face.
const PageFont::Style Heading{9, true};
const PageFont::Style Large{12, false};
const PageFont::Style LargeBold{12, true};

} // namespace

ReportLayout FCaixa()
{
    // The statement has an empty title and uses Command3. Its header and detail heights, fill and
    // rule are all 11.25, so the rule lies at the bottom of each row.
    ReportLayout l = frame(QStringLiteral("FCaixa"), {}, ReportSource::Command3, 11.25, 11.25, 11.25, 11.25);
    auto &h = l.pageHeader.elements;
    h.push_back(caption(4.5, 0, 47.25, 11.25, QStringLiteral("Data"), Heading));
    h.push_back(caption(57.75, 0, 200.25, 11.25, QStringLiteral("Histórico"), Heading));
    h.push_back(caption(258, 0, 75, 11.25, QStringLiteral("Débito"), Heading));
    h.push_back(caption(333, 0, 75, 11.25, QStringLiteral("Crédito"), Heading));
    h.push_back(caption(408, 0, 112.5, 11.25, QStringLiteral("Saldo"), Heading));
    auto &d = l.detail.elements;
    d.push_back(field(4.5, 0, 59.25, 11.25, QStringLiteral("Data"), ReportElement::Date));
    d.push_back(field(57.75, 0, 199.5, 11.25, QStringLiteral("Histórico")));
    // Débito uses the Amount format, while Crédito and Saldo use Money with the currency prefix;
    // all three are right-aligned in adjacent 75 pt columns.
    d.push_back(field(258, 0, 75, 11.25, QStringLiteral("Débito"), ReportElement::Amount, true));
    d.push_back(field(333, 0, 75, 11.25, QStringLiteral("Crédito"), ReportElement::Money, true));
    d.push_back(field(408.75, 0, 112.5, 11.25, QStringLiteral("Saldo"), ReportElement::Money, true));
    return l;
}

ReportLayout bills(const QString &kind)
{
    struct Kind
    {
        const char16_t *name, *title, *date, *amount, *who;
        double amountWidth;
    };
    static const Kind kinds[] = {
        {u"Pagar", u"Contas a Pagar", u"Data de Vencimento", u"Valor", u"Fornecedor", 64.5},
        {u"Receber", u"Contas a Receber", u"Data de Vencimento", u"Valor", u"Cliente", 65.25},
        {u"Pagas", u"Contas Pagas", u"Data Paga", u"Valor Pago", u"Fornecedor", 65.25},
        {u"Recebidas", u"Contas Recebidas", u"Data Paga", u"Valor Pago", u"Cliente", 66},
    };
    // An unrecognised kind falls back to the first entry, "Pagar". For example, "Pagas" selects
    // the date column "Data Paga", the amount column "Valor Pago", the caption "Fornecedor" and a
    // width of 65.25.
    const Kind *k = &kinds[0];
    for (const Kind &candidate : kinds)
        if (kind == QStringView(candidate.name))
            k = &candidate;
    // Turns the table's char16_t literals into QStrings.
    const auto s = [](const char16_t *text) { return QString::fromUtf16(text); };
    ReportLayout l = frame(s(k->name), s(k->title), ReportSource::Command8, 11.25, 11.25, 11.25, 11.25);
    auto &h = l.pageHeader.elements;
    h.push_back(caption(4.5, 0, 47.25, 11.25, QStringLiteral("Data"), Heading));
    h.push_back(caption(57.75, 0, 162, 11.25, QStringLiteral("Histórico"), Heading));
    // The header caption, the detail field and the footer total all start at 219.75 and share
    // amountWidth, so they line up in one column.
    h.push_back(caption(219.75, 0, k->amountWidth, 11.25, QStringLiteral("Valor"), Heading));
    h.push_back(caption(293.25, 0, 129, 11.25, s(k->who), Heading));
    h.push_back(caption(423.75, 0, 96.75, 11.25, QStringLiteral("Tipo"), Heading));
    auto &d = l.detail.elements;
    d.push_back(field(4.5, 0, 59.25, 11.25, s(k->date), ReportElement::Date));
    d.push_back(field(57.75, 0, 161.25, 11.25, QStringLiteral("Histórico")));
    d.push_back(field(219.75, 0, k->amountWidth, 11.25, s(k->amount), ReportElement::Money, true));
    d.push_back(field(293.25, 0, 129, 11.25, QStringLiteral("Fornecedor")));
    d.push_back(field(424.5, 0, 96.75, 11.25, QStringLiteral("Tipo")));
    l.reportFooter.height = 11.25;
    l.reportFooter.elements.push_back(caption(4.5, 0, 47.25, 11.25, QStringLiteral("Total"), Heading));
    // The total has no text of its own; ReportLayout::total carries the printed value. Like the
    // amount field, it is right-aligned in the amount column.
    ReportElement total = caption(219.75, 0, k->amountWidth, 11.25, {}, Heading);
    total.kind = ReportElement::Total;
    total.right = true;
    l.reportFooter.elements.push_back(total);
    return l;
}

ReportLayout Ends()
{
    // Each address takes a 65.25 pt detail row holding four lines of fields, at tops 0, 15.75,
    // 30.75 and 46.5. The rule sits at 62.25 under the last line.
    ReportLayout l = frame(QStringLiteral("Ends"), QStringLiteral("Endereços"), ReportSource::Command9, 63, 59.25,
                           65.25, 62.25);
    auto &h = l.pageHeader.elements;
    h.push_back(caption(3.75, 0, 381.75, 15, QStringLiteral("Nome"), LargeBold));
    h.push_back(caption(390, 0, 68.25, 15, QStringLiteral("Telefone 1"), LargeBold));
    h.push_back(caption(454.5, 0, 67.5, 15, QStringLiteral("Telefone 2"), LargeBold));
    h.push_back(caption(3.75, 15.75, 381.75, 15, QStringLiteral("Endereço"), LargeBold));
    h.push_back(caption(3.75, 30, 381.75, 15, QStringLiteral("Bairro"), LargeBold));
    h.push_back(caption(3.75, 44.25, 381.75, 15, QStringLiteral("Cidade"), LargeBold));
    h.push_back(caption(454.5, 44.25, 67.5, 15, QStringLiteral("Estado"), LargeBold));
    auto &d = l.detail.elements;
    d.push_back(field(3.75, 0, 381, 15, QStringLiteral("Nome"), ReportElement::Plain, false, LargeBold));
    // Both phone fields are printed whole because their names start with "Telefone".
    d.push_back(field(390, 0, 64.5, 15, QStringLiteral("Telefone1"), ReportElement::Plain, false, Large));
    d.push_back(field(454.5, 0, 64.5, 15, QStringLiteral("Telefone2"), ReportElement::Plain, false, Large));
    d.push_back(field(3.75, 15.75, 516, 15, QStringLiteral("Endereço"), ReportElement::Plain, false, Large));
    d.push_back(field(3.75, 30.75, 447.75, 15, QStringLiteral("Bairro"), ReportElement::Plain, false, Large));
    d.push_back(field(3.75, 46.5, 447.75, 15, QStringLiteral("Cidade"), ReportElement::Plain, false, Large));
    d.push_back(field(454.5, 46.5, 64.5, 15, QStringLiteral("Estado"), ReportElement::Plain, false, Large));
    return l;
}

ReportLayout Tels()
{
    // One 11.25 pt line per contact, with its four phone fields each printed whole.
    ReportLayout l = frame(QStringLiteral("Tels"), QStringLiteral("Telefones"), ReportSource::Command9, 11.25, 11.25,
                           11.25, 11.25);
    auto &h = l.pageHeader.elements;
    h.push_back(caption(3.75, 0, 174.75, 11.25, QStringLiteral("Nome"), Heading));
    h.push_back(caption(180, 0, 60, 11.25, QStringLiteral("Telefone 1"), Heading));
    h.push_back(caption(240, 0, 60, 11.25, QStringLiteral("Telefone 2"), Heading));
    h.push_back(caption(300, 0, 60, 11.25, QStringLiteral("Telefone 3"), Heading));
    h.push_back(caption(360.75, 0, 60, 11.25, QStringLiteral("Telefone 4"), Heading));
    h.push_back(caption(420.75, 0, 101.25, 11.25, QStringLiteral("E-mail"), Heading));
    auto &d = l.detail.elements;
    d.push_back(field(3.75, 0, 174, 11.25, QStringLiteral("Nome")));
    d.push_back(field(180, 0, 60, 11.25, QStringLiteral("Telefone1")));
    d.push_back(field(240, 0, 60, 11.25, QStringLiteral("Telefone2")));
    d.push_back(field(300, 0, 60, 11.25, QStringLiteral("Telefone3")));
    d.push_back(field(360, 0, 60, 11.25, QStringLiteral("Telefone4")));
    d.push_back(field(354, 0, 169.5, 11.25, QStringLiteral("E-mail1"), ReportElement::Plain, true));
    return l;
}

ReportLayout Tels2()
{
    // Names with two phones in the 12 pt face, in an 18 pt row. The rule sits at 15.75, below the
    // 15 pt fields.
    ReportLayout l = frame(QStringLiteral("Tels2"), QStringLiteral("Telefones"), ReportSource::Command9, 18, 15, 18,
                           15.75);
    auto &h = l.pageHeader.elements;
    h.push_back(caption(3.75, 0, 381.75, 15, QStringLiteral("Nome"), LargeBold));
    h.push_back(caption(390, 0, 68.25, 15, QStringLiteral("Telefone 1"), LargeBold));
    h.push_back(caption(454.5, 0, 67.5, 15, QStringLiteral("Telefone 2"), LargeBold));
    auto &d = l.detail.elements;
    d.push_back(field(3.75, 0, 381, 15, QStringLiteral("Nome"), ReportElement::Plain, false, Large));
    d.push_back(field(390, 0, 64.5, 15, QStringLiteral("Telefone1"), ReportElement::Plain, false, Large));
    d.push_back(field(454.5, 0, 64.5, 15, QStringLiteral("Telefone2"), ReportElement::Plain, false, Large));
    return l;
}

} // namespace Layouts
