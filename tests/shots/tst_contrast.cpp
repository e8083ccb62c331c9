// Every text of the main screens stays readable under a light and a dark desktop palette: each label is
// read back from the rendered window, its ground is its most common colour and its ink the colour of its
// strokes that stands out most, and the two must be 4.5:1 apart (WCAG AA) by relative luminance.
#include "Fixture.h"
#include "MDIForm1.h"
#include "Msg.h"
#include "frmHoje.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDate>
#include <QHash>
#include <QLabel>
#include <QPushButton>
#include <QScopeGuard>
#include <QStyle>
#include <QStyleFactory>
#include <QTest>

#include <cmath>

namespace {

double luminance(QRgb c)
{
    const auto lin = [](int v) {
        const double s = v / 255.0;
        return s <= 0.03928 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * lin(qRed(c)) + 0.7152 * lin(qGreen(c)) + 0.0722 * lin(qBlue(c));
}

double ratio(QRgb a, QRgb b)
{
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The contrast of the text drawn in area of picture: the ground is the colour most pixels have; the ink is,
// among the colours drawn often enough to be a stroke's core rather than its smoothed edge, the farthest from it.
double contrast(const QImage &picture, const QRect &area)
{
    QHash<QRgb, int> count;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            ++count[picture.pixel(x, y) | 0xff000000u];
    QRgb ground = 0;
    int most = -1;
    for (auto it = count.cbegin(); it != count.cend(); ++it)
        if (it.value() > most) {
            most = it.value();
            ground = it.key();
        }
    double best = 1.0;
    for (auto it = count.cbegin(); it != count.cend(); ++it)
        if (it.key() != ground && it.value() >= 4)
            best = std::max(best, ratio(it.key(), ground));
    return best;
}

QPalette lightPalette()
{
    return QStyleFactory::create(QStringLiteral("Fusion"))->standardPalette();
}

// As a dark desktop theme hands it over: every role dark or light as its part, the window's ground
// and the field's ground not the same shade.
QPalette darkPalette()
{
    QPalette p;
    p.setColor(QPalette::Window, QColor(0x24, 0x24, 0x24));
    p.setColor(QPalette::WindowText, QColor(0xee, 0xee, 0xee));
    p.setColor(QPalette::Base, QColor(0x1b, 0x1b, 0x1b));
    p.setColor(QPalette::AlternateBase, QColor(0x2c, 0x2c, 0x2c));
    p.setColor(QPalette::Text, QColor(0xee, 0xee, 0xee));
    p.setColor(QPalette::Button, QColor(0x33, 0x33, 0x33));
    p.setColor(QPalette::ButtonText, QColor(0xee, 0xee, 0xee));
    p.setColor(QPalette::Highlight, QColor(0x35, 0x84, 0xe4));
    p.setColor(QPalette::HighlightedText, QColor(0xff, 0xff, 0xff));
    p.setColor(QPalette::PlaceholderText, QColor(0x99, 0x99, 0x99));
    p.setColor(QPalette::Link, QColor(0x78, 0xae, 0xed));
    p.setColor(QPalette::ToolTipBase, QColor(0x33, 0x33, 0x33));
    p.setColor(QPalette::ToolTipText, QColor(0xee, 0xee, 0xee));
    return p;
}

} // namespace

class tst_Contrast : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion"))); }

    void textsAreReadable_data()
    {
        QTest::addColumn<QPalette>("theme");
        QTest::addColumn<QString>("screen");
        QTest::addColumn<bool>("switched"); // the desktop turns dark while the screen is open
        const struct
        {
            const char *name;
            QPalette palette;
        } themes[] = {{"claro", lightPalette()}, {"escuro", darkPalette()}};
        for (const auto &t : themes)
            for (const char *screen : {"Hoje", "Mov", "Pag"})
                QTest::addRow("%s, %s", t.name, screen) << t.palette << QString::fromLatin1(screen) << false;
        QTest::addRow("claro para escuro, Hoje") << darkPalette() << QStringLiteral("Hoje") << true;
    }

    void textsAreReadable()
    {
        QFETCH(QPalette, theme);
        QFETCH(QString, screen);
        QFETCH(bool, switched);
        const auto restore = qScopeGuard([before = QApplication::palette()] { QApplication::setPalette(before); });
        QApplication::setPalette(switched ? lightPalette() : theme);

        Fixture fixture;
        Msg::onUnscripted({});
        const QString today = QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy"));
        fixture.exec(QStringLiteral(
                         "INSERT INTO Caixa (Data, Caixa, Documento, Histórico, Tipo, Débito, Crédito) VALUES "
                         "('05/03/2025','01','','Salário de março','Salário','0,00','5.200,00');"
                         "INSERT INTO Pagar ([Data de Vencimento], Valor, Fornecedor, Histórico, [Valor Pago]) "
                         "VALUES ('%1','350,00','Distribuidora','Conta de luz','N');"
                         "INSERT INTO Receber ([Data de Vencimento], Valor, Histórico, [Valor Pago]) "
                         "VALUES ('%1','1.200,00','Consultoria','N');")
                         .arg(today));

        MDIForm1 main;
        main.resize(1200, 800);
        main.show();
        QVERIFY(QTest::qWaitForWindowExposed(&main));
        if (screen == u"Hoje")
            main.Hoje();
        else
            main.command(screen)->trigger();
        if (switched)
            QApplication::setPalette(theme);
        // The child window's layout requests are posted events: deliver them before it is read back.
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
        const QImage picture = main.grab().toImage();

        QStringList unreadable;
        int read = 0;
        const auto check = [&](QWidget *w, const QString &text, const QRect &inside) {
            if (!w->isVisible() || text.trimmed().isEmpty() || inside.width() < 4 || inside.height() < 4)
                return;
            const QRect area = QRect(w->mapTo(&main, inside.topLeft()), inside.size()).intersected(picture.rect());
            if (area.isEmpty() || !w->visibleRegion().intersects(inside))
                return;
            ++read;
            const double r = contrast(picture, area);
            if (r < 4.5)
                unreadable << QStringLiteral("%1 \"%2\": %3:1").arg(w->objectName(), text.left(40)).arg(r, 0, 'f', 2);
        };
        for (QLabel *l : main.findChildren<QLabel *>())
            if (l->pixmap().isNull())
                check(l, l->text(), l->contentsRect());
        for (QPushButton *b : main.findChildren<QPushButton *>())
            if (b->isFlat() || b->styleSheet().contains(QStringLiteral("border: none")))
                check(b, b->text(), b->rect().adjusted(2, 2, -2, -2));
        QVERIFY2(read > 0, "no text was read back");
        QVERIFY2(unreadable.isEmpty(), qPrintable(unreadable.join(u'\n')));
    }
};

QTEST_MAIN(tst_Contrast)
#include "tst_contrast.moc"
