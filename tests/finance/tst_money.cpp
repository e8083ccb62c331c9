// Money: the one reading of amounts, their stored form, exact sums and splits.
#include "AmountText.h"
#include "Money.h"

#include <QTest>

// Each reading row is checked through both the QString and the UTF-8 overloads of Money::read.
// Each writing row is checked for a round trip back through read.
class MoneyTest : public QObject
{
    Q_OBJECT

private slots:
    // What people type or paste, and what is stored, read into whole cents; what does not read is no value.
    void reading_data()
    {
        // cents is compared only when reads is true; rejected rows carry 0 as a filler.
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("reads");
        QTest::addColumn<qint64>("cents");
        QTest::newRow("stored form") << "1.234,56" << true << qint64(123456);
        QTest::newRow("without thousands") << "1234,56" << true << qint64(123456);
        QTest::newRow("negative") << "-849,50" << true << qint64(-84950);
        QTest::newRow("plus sign") << "+10" << true << qint64(1000);
        QTest::newRow("zero") << "0,00" << true << qint64(0);
        QTest::newRow("blanks around") << "  300,00 " << true << qint64(30000);
        QTest::newRow("whole") << "1250" << true << qint64(125000);
        QTest::newRow("one decimal") << "1,5" << true << qint64(150);
        // Half a cent rounds away from zero: 0,005 becomes 1 cent, and -0,005 becomes -1 cent on
        // the next row.
        QTest::newRow("third decimal rounds up") << "0,005" << true << qint64(1);
        QTest::newRow("negative rounds away from zero") << "-0,005" << true << qint64(-1);
        QTest::newRow("third decimal rounds down") << "2,0049" << true << qint64(200);
        // 1,235 is 123.5 cents, which rounds away from zero to 124.
        QTest::newRow("1,235") << "1,235" << true << qint64(124);
        // A single period before one or two final digits, with no comma, is a decimal point.
        QTest::newRow("decimal point, one digit") << "12.5" << true << qint64(1250);
        QTest::newRow("decimal point, as banks copy") << "1234.56" << true << qint64(123456);
        QTest::newRow("decimal point, negative") << "-0.99" << true << qint64(-99);
        QTest::newRow("decimal point, spreadsheet") << "10.00" << true << qint64(1000);
        // ... but a period before three digits groups thousands, the Brazilian way.
        QTest::newRow("thousands") << "1.234" << true << qint64(123400);
        QTest::newRow("millions") << "1.234.567" << true << qint64(123456700);
        QTest::newRow("period then comma") << "1.234,5" << true << qint64(123450);
        // A period with no digits after it is accepted, and 12. reads as 12 whole units.
        QTest::newRow("trailing period") << "12." << true << qint64(1200);
        // Texts a person could read two ways are no value (the dialogs say so).
        QTest::newRow("US form") << "1,234.56" << false << qint64(0);
        QTest::newRow("grouped with two final digits") << "1.234.56" << false << qint64(0);
        QTest::newRow("two periods, one digit") << "1.2.3" << false << qint64(0);
        QTest::newRow("empty") << "" << false << qint64(0);
        QTest::newRow("words") << "abc" << false << qint64(0);
        QTest::newRow("currency symbol") << "R$ 10,00" << false << qint64(0);
        QTest::newRow("no whole part") << ",50" << false << qint64(0);
        QTest::newRow("lone period") << ".5" << false << qint64(0);
        QTest::newRow("two commas") << "1,2,3" << false << qint64(0);
        QTest::newRow("trailing garbage") << "12,50x" << false << qint64(0);
        QTest::newRow("lone comma") << "," << false << qint64(0);
        QTest::newRow("exponent") << "1e308" << false << qint64(0);
        // The character must not be folded to a Latin-1 blank or ignored; the whole text is
        // rejected.
        QTest::newRow("a sign outside Latin-1 is no blank") << "12\u2020" << false << qint64(0);
        // U+0131 would read as the digit 1 if only its low byte were looked at; the text must be
        // rejected.
        QTest::newRow("a letter whose low byte is a digit") << "1\u0131" << false << qint64(0);
        // MaxCents is the largest amount read, 9.999.999.999.999,99; the sign alone mirrors it.
        QTest::newRow("largest amount") << "9.999.999.999.999,99" << true << Money::MaxCents;
        QTest::newRow("largest negative") << "-9.999.999.999.999,99" << true << -Money::MaxCents;
        // Past MaxCents the text is rejected, not clamped to the limit.
        QTest::newRow("one cent past the largest") << "10.000.000.000.000,00" << false << qint64(0);
        QTest::newRow("just past, written whole") << "10000000000000" << false << qint64(0);
        // Digits too many for qint64 must be refused, not wrapped into some other value.
        QTest::newRow("overflowing digits") << "99999999999999999999999" << false << qint64(0);
    }
    void reading()
    {
        QFETCH(QString, text);
        QFETCH(bool, reads);
        QFETCH(qint64, cents);
        const auto fromText = Money::read(text);
        // The byte overload must agree with the QString one, including on rejection, where both
        // optionals are empty.
        const auto fromUtf8 = Money::read(QByteArrayView(text.toUtf8()));
        QCOMPARE(fromText.has_value(), reads);
        QCOMPARE(fromUtf8, fromText);
        if (reads)
            QCOMPARE(fromText->cents(), cents);
    }

    // A text read two ways is named as such; anything else that does not read is simply no amount.
    void doubt()
    {
        // The doubt message quotes the ambiguous text back.
        QVERIFY(AmountText::doubt(u"1,234.56").contains(QStringLiteral("1,234.56")));
        QVERIFY(!AmountText::doubt(u"1.234.56").isEmpty());
        QVERIFY(AmountText::doubt(u"abc").isEmpty());
        // 12.5 reads unambiguously as a decimal point, so no doubt is raised.
        QVERIFY(AmountText::doubt(u"12.5").isEmpty());
        QVERIFY(AmountText::doubt(u"1.234,56").isEmpty());
    }

    void writing_data()
    {
        QTest::addColumn<qint64>("cents");
        QTest::addColumn<QString>("text");
        QTest::newRow("zero") << qint64(0) << "0,00";
        QTest::newRow("one cent") << qint64(1) << "0,01";
        QTest::newRow("minus one cent") << qint64(-1) << "-0,01";
        QTest::newRow("thousands") << qint64(123456) << "1.234,56";
        QTest::newRow("negative") << qint64(-84950) << "-849,50";
        QTest::newRow("largest") << Money::MaxCents << "9.999.999.999.999,99";
        // qint64's minimum lies outside inRange. text still writes it in full, but the round trip
        // below is skipped.
        QTest::newRow("beyond what is held, a sum") << std::numeric_limits<qint64>::min()
                                                    << "-92.233.720.368.547.758,08";
    }
    void writing()
    {
        QFETCH(qint64, cents);
        QFETCH(QString, text);
        const Money m = Money::fromCents(cents);
        QCOMPARE(m.text(), text);
        // Only amounts read can hold is round-tripped: text must read back to the same cents.
        if (m.inRange())
            QCOMPARE(Money::read(m.text()), std::optional<Money>(m));
    }

    // A decade of coffees: a million small amounts add up to the cent, where floating point would not.
    void sumsOfManySmallAmounts()
    {
        Money sum;
        double floating = 0;
        // 0,10 is 10 cents; a million of them are 10.000.000 cents, written 100.000,00.
        const Money dime = *Money::read(u"0,10");
        for (int i = 0; i < 1000000; ++i) {
            sum += dime;
            floating += 0.10;
        }
        QCOMPARE(sum.text(), QStringLiteral("100.000,00"));
        // 0.10 has no exact binary representation, so the double drifts off 100000.
        QVERIFY(floating != 100000.0); // why sums are never doubles

        Money big = Money::fromCents(Money::MaxCents);
        // MaxCents plus MaxCents still fits in qint64, so addChecked succeeds. The limit on
        // reading is not a limit on sums.
        QVERIFY(big.addChecked(big));
        Money huge = Money::fromCents(std::numeric_limits<qint64>::max() - 5);
        // Adding 10 to qint64's maximum minus 5 would overflow, so addChecked returns false.
        QVERIFY(!huge.addChecked(Money::fromCents(10)));
        // A failed addChecked leaves the amount unchanged.
        QCOMPARE(huge.cents(), std::numeric_limits<qint64>::max() - 5);
    }

    // Every amount split into 1 to 600 parts: equal whole cents, the last taking the rest, adding up exactly.
    void splits()
    {
        // The amounts include zero, a single cent, the largest amount and a negative one. With one
        // cent split 600 ways, 599 parts are zero and the last is 0,01.
        for (const char *text : {"100,00", "1.000,00", "0,01", "0,00", "9.999.999.999.999,99", "-1.000,00", "7,77"}) {
            const Money total = *Money::read(QString::fromLatin1(text));
            for (int parts = 1; parts <= 600; ++parts) {
                const QList<Money> split = total.split(parts);
                QCOMPARE(split.size(), parts);
                Money sum;
                for (const Money &m : split)
                    sum += m;
                QCOMPARE(sum, total);
                for (int i = 0; i + 1 < parts; ++i)
                    QCOMPARE(split[i], split.first());
                // The last part differs from the others by the remainder, which is always less
                // than the number of parts.
                QVERIFY((split.last() - split.first()).abs().cents() < parts);
            }
        }
        // 10000 / 3 is 3333 with remainder 1, so the last part is 3334.
        QCOMPARE(Money::fromCents(10000).split(3),
                 QList<Money>({Money::fromCents(3333), Money::fromCents(3333), Money::fromCents(3334)}));
        // Zero parts produce an empty list.
        QVERIFY(Money::fromCents(100).split(0).isEmpty());
    }

    void percent()
    {
        // 25% of 100000 cents is 25000 cents, written 250,00.
        QCOMPARE(Money::fromCents(100000).percent(25).text(), QStringLiteral("250,00"));
        // A third of 10000 cents is 3333.33…, which rounds down to 3333.
        QCOMPARE(Money::fromCents(10000).percent(100.0 / 3).text(), QStringLiteral("33,33"));
        QCOMPARE(Money::fromCents(1).percent(50).text(), QStringLiteral("0,01")); // half a cent rounds away
        // 100% of the largest amount comes back exactly, with no cent lost at the top of the
        // range.
        QCOMPARE(Money::fromCents(Money::MaxCents).percent(100), Money::fromCents(Money::MaxCents));
    }
};

// Runs with a QCoreApplication only; Money and AmountText need no GUI.
QTEST_GUILESS_MAIN(MoneyTest)
#include "tst_money.moc"
