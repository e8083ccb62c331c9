#include "frmGraficoConP.h"
#include "Bills.h"
#include "Connection.h"
#include "DateText.h"
#include "DialogFrame.h"
#include "Msg.h"
#include "PageInk.h"
#include "QueryView.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <cmath>

ChartArea::ChartArea(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("Picture1"));
    setAccessibleName(QStringLiteral("Gráfico"));
    // paintEvent fills the whole rectangle itself, so Qt need not erase the background first.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void ChartArea::clear()
{
    // The image matches the widget's size, at least 1×1, so a widget not yet laid out still has an
    // image to paint on.
    m_image = QImage(size().expandedTo(QSize(1, 1)), QImage::Format_RGB32);
    m_image.fill(PageInk::Paper);
    update();
}

void ChartArea::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    // The paper fill covers any part of the widget the image does not reach.
    p.fillRect(rect(), PageInk::Paper);
    p.drawImage(0, 0, m_image);
}

void ChartArea::resizeEvent(QResizeEvent *)
{
    // A resize wipes the drawing; the dialog's own resizeEvent draws it again.
    clear();
}

void ChartArea::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        emit clicked();
}

namespace {

const QStringList Kinds = {QStringLiteral("Contas a Pagar"), QStringLiteral("Contas a Receber"),
                           QStringLiteral("Contas Pagas"), QStringLiteral("Contas Recebidas")};

} // namespace

frmGraficoConP::frmGraficoConP(QWidget *parent)
    : QDialog(parent), m_2d(new QRadioButton(QStringLiteral("2D"), this)),
      m_3d(new QRadioButton(QStringLiteral("3D"), this)), m_kind(new QComboBox(this)), m_inicio(new QLineEdit(this)),
      m_fim(new QLineEdit(this)), m_fazer(new QPushButton(QStringLiteral("Fazer o gráfico"), this)),
      m_area(new ChartArea(this))
{
    setObjectName(QStringLiteral("frmGraficoConP"));
    setWindowTitle(QStringLiteral("Gráfico"));
    setWindowFlags(Qt::Window | Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint);
    resize(822, 498);
    DialogFrame::centre(this);
    const QFont bold = DialogFrame::arial(9.75, true);
    setFont(bold);
    m_2d->setObjectName(QStringLiteral("Option1"));
    m_3d->setObjectName(QStringLiteral("Option2"));
    m_2d->setChecked(true);
    m_kind->setObjectName(QStringLiteral("Combo1"));
    m_kind->addItems(Kinds);
    // No kind is chosen at first, and Fazer() refuses to run until one is.
    m_kind->setCurrentIndex(-1);
    m_kind->setAccessibleName(QStringLiteral("Tipo de gráfico"));
    m_kind->setMinimumWidth(170);
    m_inicio->setObjectName(QStringLiteral("Text1"));
    m_fim->setObjectName(QStringLiteral("Text2"));
    for (QLineEdit *e : {m_inicio, m_fim}) {
        e->setFixedWidth(95);
        e->setFont(DialogFrame::arial(9.75));
    }
    m_inicio->setAccessibleName(QStringLiteral("Data Inicial:"));
    m_fim->setAccessibleName(QStringLiteral("Data Final:"));
    m_fazer->setObjectName(QStringLiteral("Command1"));
    m_fazer->setDefault(true);

    auto *inicioLabel = new QLabel(QStringLiteral("Data Inicial:"), this);
    inicioLabel->setBuddy(m_inicio);
    auto *fimLabel = new QLabel(QStringLiteral("Data Final:"), this);
    fimLabel->setBuddy(m_fim);
    auto *top = new QHBoxLayout;
    top->addWidget(m_2d);
    top->addWidget(m_3d);
    top->addSpacing(8);
    top->addWidget(m_kind);
    top->addSpacing(8);
    top->addWidget(inicioLabel);
    top->addWidget(m_inicio);
    top->addWidget(fimLabel);
    top->addWidget(m_fim);
    top->addSpacing(8);
    top->addWidget(m_fazer);
    top->addStretch(1);
    auto *bar = new QWidget(this);
    bar->setObjectName(QStringLiteral("Barra"));
    bar->setLayout(top);
    bar->setGeometry(0, 0, 822, 40);
    top->setContentsMargins(8, 6, 8, 4);

    connect(m_fazer, &QPushButton::clicked, this, &frmGraficoConP::Fazer);
    connect(m_2d, &QRadioButton::clicked, this, &frmGraficoConP::plota);
    connect(m_3d, &QRadioButton::clicked, this, &frmGraficoConP::plota);
    connect(m_area, &ChartArea::clicked, this, &frmGraficoConP::plota);
    placeArea();
}

QColor frmGraficoConP::palette(int slice)
{
    // Colours repeat every eight slices: slice 9 takes the colour of slice 1.
    return PageInk::ChartSlices[slice % 8];
}

void frmGraficoConP::placeArea()
{
    // The area keeps its top edge, takes a left edge as far from the side as the top, and leaves the same
    // distance to the right and bottom edges.
    QWidget *bar = findChild<QWidget *>(QStringLiteral("Barra"));
    bar->setGeometry(0, 0, width(), 40);
    const int edge = 44;
    // At the starting size of 822×498 the area is 734×410; it never drops below 1×1.
    m_area->setGeometry(edge, edge, std::max(1, width() - 2 * edge), std::max(1, height() - 2 * edge));
}

void frmGraficoConP::resizeEvent(QResizeEvent *event)
{
    QDialog::resizeEvent(event);
    placeArea();
    // Redraws after the area has been moved, so the pie fits its new size.
    plota();
}

void frmGraficoConP::Fazer()
{
    if (m_kind->currentIndex() < 0) {
        Msg::error(this, QStringLiteral("Selecione o gráfico que deseja gerar."));
        return;
    }
    m_area->clear();
    m_sums.clear();
    m_names.clear();
    const QString kind = m_kind->currentText();
    // The kind decides the side: "Contas a Pagar" and "Contas Pagas" read payables, the other two
    // receivables. Only the two settled kinds ask for settled bills.
    const Bills::Lado lado = kind.contains(QStringLiteral("Pagar")) || kind == u"Contas Pagas" ? Bills::Lado::Pagar
                                                                                             : Bills::Lado::Receber;
    const bool settled = kind == u"Contas Pagas" || kind == u"Contas Recebidas";
    // Each returned category adds its total and its name at the same index, in the order
    // somaPorTipo returns them.
    for (const Bills::SomaDoTipo &s : Bills::somaPorTipo(Connection::main(), lado, settled,
                                                        DateText::read(m_inicio->text()), DateText::read(m_fim->text()))) {
        m_sums << s.total;
        m_names << s.tipo;
    }
    plota();
}

void frmGraficoConP::plota()
{
    // Starts from a cleared image, so a new chart never lands on an old one.
    m_area->clear();
    QImage &image = m_area->image();
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing, false);
    // Measures in twips of the drawing area, 15 to a pixel at 96 dpi.
    const double perPixel = 15.0 * 96.0 / std::max(1.0, double(m_area->logicalDpiX()));
    const auto px = [perPixel](double twips) { return twips / perPixel; };
    // m is the shorter side in twips, a square in which the pie sits 300 twips from the edge. A
    // 734×410 area at 96 dpi gives m = 6150, a centre at 3075 and r = 2775 twips, about 185
    // pixels.
    const double m = std::min(m_area->width(), m_area->height()) * perPixel;
    const double cx = m / 2, cy = m / 2, r = m / 2 - 300;
    const double pi = 3.141592, step = 0.001;
    const bool threeD = m_3d->isChecked();
    Money sum;
    for (const Money &v : m_sums)
        sum += v;
    // Only the angles are drawn in floating point; every figure shown is a sum of Money.
    const double total = double(sum.cents());
    // With no sums, or sums that add to zero, the area stays blank, title included, and no slice
    // divides by zero.
    if (sum.isZero()) {
        m_area->update();
        return;
    }
    const auto pen = [](const QColor &c, double width) {
        QPen pen(c, width);
        pen.setCapStyle(Qt::FlatCap);
        return pen;
    };
    // The 3D rim is a dark ellipse, half as high as wide and 400 twips lower, drawn first so the
    // squashed slices cover all but its lower edge.
    if (threeD) {
        p.setPen(pen(PageInk::Ink, 2));
        for (double t = 0; t < 2 * pi; t += step)
            p.drawLine(QPointF(px(cx), px(cy)), QPointF(px(cx + r * std::cos(t)), px(cy + 400 + r * std::sin(t) / 2)));
    }
    QFont font(QStringLiteral("Arial"));
    font.setBold(true);
    font.setPointSizeF(16);
    p.setFont(font);
    p.setPen(PageInk::Ink);
    QFontMetricsF metrics(font, &image);
    // The title sits right of the pie's square, 600 twips past its edge, with its top 600 twips
    // down.
    p.drawText(QPointF(px(2 * cx + 600), px(600) + metrics.ascent()), m_kind->currentText());
    font.setPointSizeF(12);
    p.setFont(font);
    metrics = QFontMetricsF(font, &image);

    // Each slice fades towards white along its sweep, which tells the slices apart; a single category is
    // the whole pie and is drawn flat, or its pale end would read as a missing quarter.
    const double fade = m_sums.size() == 1 ? 0 : 0.05;
    double t = 0, start = 0;
    for (int k = 0; k < m_sums.size(); ++k) {
        // Slice angles are shares of the total in cents. Sums of 30.00 and 10.00 give 3000 of
        // 4000, so the first slice ends at 1.5π and the second at 2π. t carries on from one slice
        // to the next, so the lines leave no gap.
        const double end = start + double(m_sums[k].cents()) * 2 * pi / total;
        double shade = 0;
        const QColor base = palette(k);
        while (t < end) {
            // shade grows by 0.05 a line and is OR-ed into each colour channel, capped at 255.
            // After 2000 lines, or 2 radians, it has reached 100.
            const int s = std::min(255, int(std::lround(shade)));
            p.setPen(pen(QColor(base.red() | s, base.green() | s, base.blue() | s), 2));
            // In 3D the slices are squashed to half height to match the rim.
            const double y = threeD ? r * std::sin(t) / 2 : r * std::sin(t);
            p.drawLine(QPointF(px(cx), px(cy)), QPointF(px(cx + r * std::cos(t)), px(cy + y)));
            t += step;
            shade += fade;
        }
        start = end;
        // The legend: a 15-pixel dot in the slice's colour and the category with its sum.
        p.setPen(Qt::NoPen);
        p.setBrush(base);
        // Legend rows step down 400 twips per category, with the dot's centre 100 twips below the
        // top of its text.
        p.drawEllipse(QPointF(px(2 * cx + 700), px(1300 + 400 * k)), 7.5, 7.5);
        p.setBrush(Qt::NoBrush);
        p.setPen(PageInk::Ink);
        p.drawText(QPointF(px(2 * cx + 1000), px(1200 + 400 * k) + metrics.ascent()),
                   m_names.value(k) + QStringLiteral(" (") + m_sums[k].text() + QLatin1Char(')'));
    }
    QPen dot(PageInk::Ink, 2);
    dot.setCapStyle(Qt::SquareCap);
    p.setPen(dot);
    // The outline is drawn last, point by point, over the slices' edges.
    for (double a = 0; a < 2 * pi; a += step) {
        const double y = threeD ? r * std::sin(a) / 2 : r * std::sin(a);
        p.drawPoint(QPointF(px(cx + r * std::cos(a)), px(cy + y)));
    }
    // The painter is ended before update(), so the widget shows the finished image.
    p.end();
    m_area->update();
}
