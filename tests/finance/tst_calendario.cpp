// The bank calendar: which days clear payments, where a bill due on a closed day can be paid without a
// fine, and the business day before for taxes.
#include "CalendarioBancario.h"

#include <QTest>

namespace {

// Parses day/month/four-digit-year text. A malformed string gives an invalid QDate, so a typo in a
// row would surface as a failed comparison, not here.
QDate d(const char *text)
{
    return QDate::fromString(QString::fromLatin1(text), QStringLiteral("dd/MM/yyyy"));
}

// A city with its anniversary every year and a day closed once by decree.
CalendarioBancario cidade()
{
    // The flag decides repetition, as the rows show. The anniversary, flagged true, closes
    // 25/01/2027 though dated 2000. The decree, flagged false, closes only 10/03/2026; the same
    // day in 2027 is open.
    return CalendarioBancario({{d("25/01/2000"), QStringLiteral("Aniversário da cidade"), true},
                               {d("10/03/2026"), QStringLiteral("Ponto facultativo"), false}});
}

} // namespace

// Each *_data slot fills a table, and QTest runs the slot of the same name without the suffix once
// per row, reading the columns back with QFETCH.
class CalendarioTest : public QObject
{
    Q_OBJECT

private slots:
    // Easter is the anchor for Carnaval, Good Friday and Corpus Christi, so these dates fix all
    // movable holidays checked below.
    void pascoa_data()
    {
        QTest::addColumn<int>("ano");
        QTest::addColumn<QDate>("pascoa");
        QTest::newRow("2024") << 2024 << d("31/03/2024");
        QTest::newRow("2025") << 2025 << d("20/04/2025");
        QTest::newRow("2026") << 2026 << d("05/04/2026");
        QTest::newRow("2027") << 2027 << d("28/03/2027");
        // 22 March and 25 April are the earliest and latest dates Gregorian Easter can fall on, so
        // these two rows test both ends of the computation.
        QTest::newRow("earliest possible, 2285") << 2285 << d("22/03/2285");
        QTest::newRow("latest possible, 2038") << 2038 << d("25/04/2038");
    }
    // pascoa is static and needs no calendar instance, so it depends on no local holidays.
    void pascoa()
    {
        QFETCH(int, ano);
        QFETCH(QDate, pascoa);
        QCOMPARE(CalendarioBancario::pascoa(ano), pascoa);
    }

    // One table: the day, why it is closed (empty: a business day), the next business day on or after it,
    // and the last one on or before it (taxes).
    void dias_data()
    {
        // An empty motivo means a business day, and then proximo and anterior are the day itself.
        QTest::addColumn<QDate>("dia");
        QTest::addColumn<QString>("motivo");
        QTest::addColumn<QDate>("proximo");
        QTest::addColumn<QDate>("anterior");

        // Fixed national holidays.
        QTest::newRow("01/01 on a Wednesday") << d("01/01/2025") << "Confraternização Universal" << d("02/01/2025") << d("30/12/2024");
        QTest::newRow("21/04 on a Tuesday") << d("21/04/2026") << "Tiradentes" << d("22/04/2026") << d("20/04/2026");
        QTest::newRow("01/05 on a Friday, weekend after") << d("01/05/2026") << "Dia do Trabalho" << d("04/05/2026") << d("30/04/2026");
        QTest::newRow("07/09 on a Monday, weekend before") << d("07/09/2026") << "Independência do Brasil" << d("08/09/2026") << d("04/09/2026");
        QTest::newRow("12/10") << d("12/10/2026") << "Nossa Senhora Aparecida" << d("13/10/2026") << d("09/10/2026");
        QTest::newRow("02/11") << d("02/11/2026") << "Finados" << d("03/11/2026") << d("30/10/2026");
        QTest::newRow("15/11 on a Sunday") << d("15/11/2026") << "Proclamação da República" << d("16/11/2026") << d("13/11/2026");
        QTest::newRow("25/12 on a Friday") << d("25/12/2026") << "Natal" << d("28/12/2026") << d("24/12/2026");
        // 20/11: national from 2024 on only.
        QTest::newRow("20/11/2023, not yet national") << d("20/11/2023") << "" << d("20/11/2023") << d("20/11/2023");
        QTest::newRow("20/11/2024") << d("20/11/2024") << "Dia Nacional de Zumbi e da Consciência Negra" << d("21/11/2024") << d("19/11/2024");
        QTest::newRow("20/11/2025 on a Thursday") << d("20/11/2025") << "Dia Nacional de Zumbi e da Consciência Negra" << d("21/11/2025") << d("19/11/2025");
        // Days counted from Easter.
        QTest::newRow("Carnaval Monday 2024") << d("12/02/2024") << "Carnaval" << d("14/02/2024") << d("09/02/2024");
        QTest::newRow("Carnaval Tuesday 2025") << d("04/03/2025") << "Carnaval" << d("05/03/2025") << d("28/02/2025");
        // A Saturday reports its weekday, not Carnaval. From it the next business day skips
        // Saturday, Sunday, and Monday and Tuesday of Carnaval, landing on Wednesday 18/02.
        QTest::newRow("Saturday before Carnaval 2026") << d("14/02/2026") << "sábado" << d("18/02/2026") << d("13/02/2026");
        QTest::newRow("Ash Wednesday 2026 is open") << d("18/02/2026") << "" << d("18/02/2026") << d("18/02/2026");
        QTest::newRow("Carnaval Monday 2027") << d("08/02/2027") << "Carnaval" << d("10/02/2027") << d("05/02/2027");
        QTest::newRow("Good Friday 2024") << d("29/03/2024") << "Sexta-feira Santa" << d("01/04/2024") << d("28/03/2024");
        // Monday 21/04/2025 is Tiradentes, so the next business day after Good Friday is Tuesday.
        // The search must step past more than one kind of closed day.
        QTest::newRow("Good Friday 2025, Tiradentes on Monday") << d("18/04/2025") << "Sexta-feira Santa" << d("22/04/2025") << d("17/04/2025");
        // Easter itself is no holiday of its own here; it is closed only as a Sunday.
        QTest::newRow("Easter Sunday 2026") << d("05/04/2026") << "domingo" << d("06/04/2026") << d("02/04/2026");
        QTest::newRow("Good Friday 2027") << d("26/03/2027") << "Sexta-feira Santa" << d("29/03/2027") << d("25/03/2027");
        QTest::newRow("Corpus Christi 2025") << d("19/06/2025") << "Corpus Christi" << d("20/06/2025") << d("18/06/2025");
        QTest::newRow("Corpus Christi 2026") << d("04/06/2026") << "Corpus Christi" << d("05/06/2026") << d("03/06/2026");
        QTest::newRow("Corpus Christi 2027") << d("27/05/2027") << "Corpus Christi" << d("28/05/2027") << d("26/05/2027");
        // The year's end: its last business day has no clearing.
        QTest::newRow("31/12/2026, a Thursday") << d("31/12/2026") << "último dia útil do ano, sem compensação" << d("04/01/2027") << d("30/12/2026");
        QTest::newRow("30/12/2026 is open") << d("30/12/2026") << "" << d("30/12/2026") << d("30/12/2026");
        QTest::newRow("31/12/2025, a Wednesday") << d("31/12/2025") << "último dia útil do ano, sem compensação" << d("02/01/2026") << d("30/12/2025");
        // When 31/12 is a Saturday, the no-clearing rule falls on the last business day of the
        // year, Friday 30/12, and not on the calendar date 31/12.
        QTest::newRow("31/12/2022 a Saturday: Friday 30/12 closes") << d("30/12/2022") << "último dia útil do ano, sem compensação" << d("02/01/2023") << d("29/12/2022");
        // Local holidays.
        QTest::newRow("city anniversary, every year") << d("25/01/2027") << "feriado local: Aniversário da cidade" << d("26/01/2027") << d("22/01/2027");
        QTest::newRow("closed once by decree") << d("10/03/2026") << "feriado local: Ponto facultativo" << d("11/03/2026") << d("09/03/2026");
        QTest::newRow("the decree's day a year later") << d("10/03/2027") << "" << d("10/03/2027") << d("10/03/2027");
        // An ordinary week.
        QTest::newRow("a Wednesday") << d("15/07/2026") << "" << d("15/07/2026") << d("15/07/2026");
        QTest::newRow("a Sunday") << d("19/07/2026") << "domingo" << d("20/07/2026") << d("17/07/2026");
    }
    // Checks the invariants linking the methods, for every row. ehDiaUtil is true exactly when
    // motivo is empty. pagavelAte gives proximoDiaUtil, or diaUtilAnterior when its second
    // argument is true. Both results are business days.
    void dias()
    {
        QFETCH(QDate, dia);
        QFETCH(QString, motivo);
        QFETCH(QDate, proximo);
        QFETCH(QDate, anterior);
        const CalendarioBancario cal = cidade();
        QCOMPARE(cal.motivo(dia), motivo);
        QCOMPARE(cal.ehDiaUtil(dia), motivo.isEmpty());
        QCOMPARE(cal.proximoDiaUtil(dia), proximo);
        QCOMPARE(cal.diaUtilAnterior(dia), anterior);
        // Without the flag, a bill due on a closed day stays payable without a fine until the next
        // business day.
        QCOMPARE(cal.pagavelAte(dia), proximo);
        // With the flag set (taxes), the deadline moves back to the last business day on or before
        // the date.
        QCOMPARE(cal.pagavelAte(dia, true), anterior);
        QVERIFY(cal.ehDiaUtil(proximo));
        QVERIFY(cal.ehDiaUtil(anterior));
    }

    // Each day skipped with its reason, and the notes the bill entry shows.
    void puladosEAvisos()
    {
        // pulados lists each closed day from the given date up to, but not including, the next
        // business day, in order, with its reason. It is empty when the date is open.
        const CalendarioBancario cal = cidade();
        QStringList motivos;
        for (const auto &p : cal.pulados(d("14/02/2026")))
            motivos << p.dia.toString(QStringLiteral("dd/MM")) + QLatin1Char(' ') + p.motivo;
        QCOMPARE(motivos, QStringList({"14/02 sábado", "15/02 domingo", "16/02 Carnaval", "17/02 Carnaval"}));
        QVERIFY(cal.pulados(d("18/02/2026")).isEmpty());

        // The note names the weekday and full date of the deadline. With the tax flag it points
        // back instead, here to Friday 13/02.
        QCOMPARE(cal.aviso(d("14/02/2026")), QStringLiteral("Vencimento num sábado: pagável sem multa até quarta, 18/02/2026"));
        QCOMPARE(cal.aviso(d("14/02/2026"), true), QStringLiteral("Vencimento num sábado: tributo, pague até sexta, 13/02/2026"));
        QCOMPARE(cal.aviso(d("16/02/2026")), QStringLiteral("Vencimento em feriado (Carnaval): pagável sem multa até quarta, 18/02/2026"));
        // A business day produces a null string, so the bill entry shows no note.
        QCOMPARE(cal.aviso(d("18/02/2026")), QString());
        // The national calendar alone knows no local holiday.
        QVERIFY(CalendarioBancario().ehDiaUtil(d("25/01/2027")));
        // No date, no answer, no loop.
        QVERIFY(cal.motivo(QDate()).isEmpty());
        // An invalid date yields an invalid result rather than a search that never finds a
        // business day.
        QVERIFY(!cal.pagavelAte(QDate()).isValid());
    }
};

// Runs without any application object; the calendar needs neither event loop nor GUI.
QTEST_APPLESS_MAIN(CalendarioTest)
#include "tst_calendario.moc"
