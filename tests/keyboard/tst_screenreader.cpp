// What a screen reader reads: every control a user can reach in a window, and every column heading of its
// lists, has a name, walked through the same accessibility tree the reader walks.
#include "ChildWindow.h"
#include "Fixture.h"
#include "MDIForm1.h"
#include "Msg.h"

#include <QAccessible>
#include <QCalendarWidget>
#include <QMdiSubWindow>
#include <QTest>

namespace {

// The roles that must be named to be usable: what can be pressed, typed into or chosen, and the lists.
bool mustBeNamed(QAccessible::Role role)
{
    switch (role) {
    case QAccessible::PushButton:
    case QAccessible::ButtonMenu:
    case QAccessible::CheckBox:
    case QAccessible::RadioButton:
    case QAccessible::ComboBox:
    case QAccessible::SpinBox:
    case QAccessible::EditableText:
    case QAccessible::Table:
    case QAccessible::Tree:
    case QAccessible::List:
    case QAccessible::ColumnHeader:
        return true;
    default:
        return false;
    }
}

QString describe(QAccessibleInterface *a)
{
    QObject *o = a->object();
    return QStringLiteral("%1 role %2 (%3)")
        .arg(o ? QString::fromLatin1(o->metaObject()->className()) + u' ' + o->objectName() : QStringLiteral("-"))
        .arg(int(a->role()))
        .arg(a->parent() && a->parent()->object() ? a->parent()->object()->objectName() : QString());
}

// Walks a window's accessibility tree; in a list only its headings are walked, not the rows.
void walk(QAccessibleInterface *a, QStringList &unnamed, int depth = 0)
{
    if (!a || depth > 40 || a->state().invisible)
        return;
    if (mustBeNamed(a->role()) && a->text(QAccessible::Name).trimmed().isEmpty())
        unnamed << describe(a);
    // A list is named as a whole and by its headings; a combo box's own text box is read as the box.
    if (a->role() == QAccessible::ComboBox)
        return;
    const bool list = a->role() == QAccessible::Table || a->role() == QAccessible::Tree;
    for (int i = 0; i < a->childCount(); ++i) {
        QAccessibleInterface *child = a->child(i);
        if (!child)
            continue;
        if (list && child->role() != QAccessible::ColumnHeader)
            continue;
        walk(child, unnamed, depth + 1);
    }
}

} // namespace

class tst_ScreenReader : public QObject
{
    Q_OBJECT

private slots:
    void everyControlHasAName_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("child");
        QTest::newRow("Calendário") << QStringLiteral("Calendário") << QStringLiteral("frmCalend");
        QTest::newRow("Contas a Pagar") << QStringLiteral("Pag") << QStringLiteral("frmPagar");
    }

    void everyControlHasAName()
    {
        QFETCH(QString, command);
        QFETCH(QString, child);
        Fixture fixture;
        Msg::onUnscripted({});
        fixture.exec(QStringLiteral(
            "INSERT INTO Pagar ([Data de Vencimento], Valor, Fornecedor, Histórico, [Valor Pago]) "
            "VALUES ('10/04/2025','1.234,56','Imobiliária','Aluguel de abril','N')"));
        MDIForm1 main;
        main.resize(1100, 720);
        main.show();
        QVERIFY(QTest::qWaitForWindowExposed(&main));
        main.command(command)->trigger();
        QWidget *window = main.child(child);
        QVERIFY(window);
        QTRY_VERIFY(window->isVisible());
        QStringList unnamed;
        walk(QAccessible::queryAccessibleInterface(window), unnamed);
        QVERIFY2(unnamed.isEmpty(), qPrintable(QStringLiteral("no name:\n") + unnamed.join(u'\n')));
    }

    // The calendar's own parts come named by Qt in English ("Previous month"): here they speak Portuguese.
    void calendarPartsInPortuguese()
    {
        Fixture fixture;
        MDIForm1 main;
        main.show();
        main.command(QStringLiteral("Calendário"))->trigger();
        auto *cal = main.child(QStringLiteral("frmCalend"))->findChild<QCalendarWidget *>();
        QVERIFY(cal);
        const auto name = [cal](const char *part) {
            QWidget *w = cal->findChild<QWidget *>(QLatin1String(part));
            QAccessibleInterface *a = w ? QAccessible::queryAccessibleInterface(w) : nullptr;
            return a ? a->text(QAccessible::Name) : QString();
        };
        QCOMPARE(name("qt_calendar_prevmonth"), QStringLiteral("Mês anterior"));
        QCOMPARE(name("qt_calendar_nextmonth"), QStringLiteral("Próximo mês"));
        QCOMPARE(name("qt_calendar_monthbutton"), QStringLiteral("Escolher o mês"));
        QCOMPARE(name("qt_calendar_yearbutton"), QStringLiteral("Escolher o ano"));
        QCOMPARE(name("qt_calendar_calendarview"), QStringLiteral("Dias do mês"));
    }
};

QTEST_MAIN(tst_ScreenReader)
#include "tst_screenreader.moc"
