// The text conventions: amount normalisation, dates, leading numbers, codes and cheque numbers.
#include "AmountText.h"
#include "DateText.h"
#include "Fold.h"
#include "Readings.h"

#include <QTest>

// QtTest runs each private slot as a test. A slot named x_data fills a table with addColumn and
// newRow, and slot x then runs once per row, reading it with QFETCH. QTEST_APPLESS_MAIN creates no
// QApplication, so these checks use no widgets.
class TextTest : public QObject
{
    Q_OBJECT

private slots:
    // The stored form has a comma for decimals, a dot every three integer digits and two decimals:
    // "1234,5" becomes "1.234,50" and "1250" becomes "1.250,00".
    void amountNormalisation_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("stored");
        QTest::newRow("1234,5") << "1234,5" << "1.234,50";
        QTest::newRow("1250") << "1250" << "1.250,00";
        // A lone dot before one digit counts as the decimal point. In the next row a dot before
        // three digits counts as a thousands separator, so "1.234" stays one thousand two hundred
        // thirty-four.
        QTest::newRow("a decimal point") << "12.5" << "12,50";
        QTest::newRow("thousands") << "1.234" << "1.234,00";
        // With both a comma and a dot the reading is ambiguous, and the text is kept as typed
        // rather than guessed.
        QTest::newRow("ambiguous stays as typed") << "1,234.56" << "1,234.56";
        // A third decimal is rounded away: 1234567,891 gives 1.234.567,89.
        QTest::newRow("millions") << "1234567,891" << "1.234.567,89";
        QTest::newRow("negative") << "-849,5" << "-849,50";
        QTest::newRow("zero") << "0" << "0,00";
        // -0,001 rounds to zero and is stored without a sign, not as "-0,00".
        QTest::newRow("tiny negative is zero") << "-0,001" << "0,00";
        QTest::newRow("300") << "300" << "300,00";
        // Empty or non-numeric text comes back unchanged, so nothing typed is lost.
        QTest::newRow("empty stays empty") << "" << "";
        QTest::newRow("not a number stays as typed") << "dez reais" << "dez reais";
    }
    void amountNormalisation()
    {
        QFETCH(QString, typed);
        QFETCH(QString, stored);
        QCOMPARE(AmountText::normalize(typed), stored);
    }

    // The stored date form is DD/MM/YYYY, day first. One-digit parts are padded and dashes become
    // slashes. Text that names no real day-first date comes back as typed.
    void dateNormalisation_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("stored");
        QTest::newRow("5/3/2009") << "5/3/2009" << "05/03/2009";
        // A two-digit year is widened: "09" gives 2009 here, but "95" in a later row gives 1995,
        // so the century is not a fixed one.
        QTest::newRow("5/3/09") << "5/3/09" << "05/03/2009";
        QTest::newRow("stored form") << "05/03/2009" << "05/03/2009";
        QTest::newRow("two-digit year of last century") << "1/1/95" << "01/01/1995";
        QTest::newRow("dashes") << "31-12-2024" << "31/12/2024";
        // February has no 31st, so the text stays as typed instead of rolling over into March.
        QTest::newRow("no such day") << "31/02/2009" << "31/02/2009";
        QTest::newRow("garbage") << "amanhã" << "amanhã";
        QTest::newRow("empty") << "" << "";
        // Read day first, 31 is no month, so a month-first date is kept as typed and not swapped.
        QTest::newRow("month first is not read") << "12/31/2009" << "12/31/2009";
        QTest::newRow("month 14") << "01/14/2026" << "01/14/2026";
        QTest::newRow("zeros") << "00/00/0000" << "00/00/0000";
        QTest::newRow("ISO order") << "2026-12-01" << "2026-12-01";
        // A four-digit year is not widened: "0009" stays and does not become 2009.
        QTest::newRow("year 0009") << "01/01/0009" << "01/01/0009";
    }
    void dateNormalisation()
    {
        QFETCH(QString, typed);
        QFETCH(QString, stored);
        QCOMPARE(DateText::normalize(typed), stored);
    }

    // The expected date is built from today's year at run time, so the check holds in any year.
    void dateWithoutYearIsThisYear()
    {
        QCOMPARE(DateText::read(u"5/3"), QDate(QDate::currentDate().year(), 3, 5));
    }

    // The key packs a stored date as the integer YYYYMMDD: 05/03/2009 gives 2009*10000 + 3*100 + 5
    // = 20090305. Only the exact stored form gets a key. Anything else gives 0, even a valid
    // lenient form.
    void storedDateKey_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("key");
        QTest::newRow("date") << "05/03/2009" << 20090305;
        QTest::newRow("lenient form is no stored date") << "5/3/2009" << 0;
        QTest::newRow("empty") << "" << 0;
        QTest::newRow("letters") << "aa/bb/cccc" << 0;
    }
    void storedDateKey()
    {
        QFETCH(QString, text);
        QFETCH(int, key);
        // storedKey reads UTF-8 bytes by pointer and length, so the QString is converted first. u
        // must outlive the call because constData points into it.
        const QByteArray u = text.toUtf8();
        QCOMPARE(DateText::storedKey(u.constData(), int(u.size())), key);
    }

    // The next code is the leading number plus one, padded to two digits: "02" gives "03", "09"
    // gives "10" and "99" grows to "100". Text after the digits is dropped ("12-b" gives "13").
    // Text with no leading digits starts at "01".
    void nextAccountCode_data()
    {
        QTest::addColumn<QString>("last");
        QTest::addColumn<QString>("next");
        QTest::newRow("02") << "02" << "03";
        QTest::newRow("09") << "09" << "10";
        QTest::newRow("99") << "99" << "100";
        QTest::newRow("not a number") << "A!" << "01";
        QTest::newRow("digits then text") << "12-b" << "13";
        // Twenty nines exceed the largest unsigned 64-bit integer (about 1.8e19), so this row
        // needs the increment to carry through the digits as text.
        QTest::newRow("twenty digits") << "99999999999999999999" << "100000000000000000000";
    }
    void nextAccountCode()
    {
        QFETCH(QString, last);
        QFETCH(QString, next);
        QCOMPARE(Readings::nextCode(last), next);
    }

    // Case, accents, a leading blank and a number's leading zeros are ignored, but the whole text
    // must match: a prefix is not the same name.
    void sameNameIgnoresCaseAndAccents()
    {
        QVERIFY(Fold::sameText(u"Saúde", u"SAUDE"));
        QVERIFY(Fold::sameText(u"01", u"1"));
        QVERIFY(Fold::sameText(u" Agenda d'Ávila", u"agenda d'avila"));
        QVERIFY(!Fold::sameText(u"Contas", u"Contas de Luz"));
    }

    // These rows check Qt's QDate::addMonths itself. A day beyond the target month's end is
    // clamped to its last day. Each row adds from the original date, so 31 January plus two months
    // is still 31 March.
    void monthAdditionClampsToMonthEnd_data()
    {
        QTest::addColumn<QDate>("start");
        QTest::addColumn<int>("months");
        QTest::addColumn<QDate>("due");
        QTest::newRow("leap February") << QDate(2024, 1, 31) << 1 << QDate(2024, 2, 29);
        QTest::newRow("March keeps 31") << QDate(2024, 1, 31) << 2 << QDate(2024, 3, 31);
        QTest::newRow("April has 30") << QDate(2024, 1, 31) << 3 << QDate(2024, 4, 30);
        QTest::newRow("into next year") << QDate(2024, 11, 15) << 2 << QDate(2025, 1, 15);
    }
    void monthAdditionClampsToMonthEnd()
    {
        QFETCH(QDate, start);
        QFETCH(int, months);
        QFETCH(QDate, due);
        QCOMPARE(start.addMonths(months), due);
    }

    // Only a dot is a decimal separator here: "1,5" reads 1 and "1.5" reads 1.5. Leading blanks
    // are skipped and trailing text is ignored. Text with no leading number reads 0, and so does
    // empty text.
    void leadingNumber_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("value");
        QTest::newRow("2 meses") << "2 meses" << 2.0;
        QTest::newRow("1,5 reads 1") << "1,5" << 1.0;
        QTest::newRow("1.5 reads 1.5") << "1.5" << 1.5;
        QTest::newRow("abc") << "abc" << 0.0;
        QTest::newRow("empty") << "" << 0.0;
        QTest::newRow("leading blanks") << "   12abc" << 12.0;
        QTest::newRow("negative") << "-2" << -2.0;
        QTest::newRow("code 03") << "03" << 3.0;
    }
    void leadingNumber()
    {
        QFETCH(QString, text);
        QFETCH(double, value);
        QCOMPARE(Readings::leadingNumber(text), value);
    }

    // A one-digit account code gets a leading zero ("5" gives "05") and extra leading zeros are
    // dropped ("000123" gives "123"). Cheque numbers drop zeros but get no padding. Text that is
    // not a number is kept as typed.
    void codesAndCheques_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("cheque");
        QTest::newRow("5") << "5" << "05" << "5";
        QTest::newRow("7") << "7" << "07" << "7";
        QTest::newRow("123") << "123" << "123" << "123";
        QTest::newRow("000123") << "000123" << "123" << "123";
        QTest::newRow("A! placeholder") << "A!" << "A!" << "A!";
        QTest::newRow("words") << "Banco" << "Banco" << "Banco";
        QTest::newRow("empty") << "" << "" << "";
        // Twenty digits come back whole, so the value cannot have passed through a 64-bit integer,
        // which could not hold it.
        QTest::newRow("twenty digits stay whole") << "99999999999999999999" << "99999999999999999999"
                                                  << "99999999999999999999";
        // leadingNumber reads "1,5" as 1, but here the comma is a decimal separator, so 1,5 rounds
        // to 2, giving "02" and "2".
        QTest::newRow("1,5 rounds") << "1,5" << "02" << "2";
    }
    void codesAndCheques()
    {
        QFETCH(QString, typed);
        QFETCH(QString, code);
        QFETCH(QString, cheque);
        QCOMPARE(Readings::accountCode(typed), code);
        QCOMPARE(Readings::chequeNumber(typed), cheque);
    }

    // Case is ignored but accents are not: "São" equals "SÃO", yet "Sao" sorts before "São".
    // Accented letters sort among their base letters ("Água" falls between "Agenda" and "Banco").
    // Digit runs compare by value (2 before 10), and unlike sameText, "01" and "1" differ.
    void collationIgnoresOnlyCase_data()
    {
        QTest::addColumn<QString>("a");
        QTest::addColumn<QString>("b");
        QTest::addColumn<int>("order");
        QTest::newRow("São = SÃO") << "São" << "SÃO" << 0;
        QTest::newRow("São = são") << "São" << "são" << 0;
        QTest::newRow("accent is not case") << "Sao" << "São" << -1;
        QTest::newRow("Água among the A's") << "Água" << "Banco" << -1;
        QTest::newRow("Água after Agenda") << "Agenda" << "Água" << -1;
        QTest::newRow("numbers by value") << "2" << "10" << -1;
        QTest::newRow("99 before 100") << "99" << "100" << -1;
        QTest::newRow("padded code is not equal") << "01" << "1" << -1;
        QTest::newRow("empty first") << "" << "a" << -1;
    }
    void collationIgnoresOnlyCase()
    {
        QFETCH(QString, a);
        QFETCH(QString, b);
        QFETCH(int, order);
        const QByteArray ua = a.toUtf8(), ub = b.toUtf8();
        // Each pair is compared both ways and only the signs are checked. collate may return any
        // magnitude, but if a sorts before b, then b must sort after a. (r > 0) - (r < 0) maps the
        // result to -1, 0 or 1.
        const int r = Fold::collate(ua.constData(), int(ua.size()), ub.constData(), int(ub.size()));
        const int back = Fold::collate(ub.constData(), int(ub.size()), ua.constData(), int(ua.size()));
        QCOMPARE((r > 0) - (r < 0), order);
        QCOMPARE((back > 0) - (back < 0), -order);
    }

    // The patterns follow SQL LIKE: % matches any run and _ matches one character. The whole text
    // must match, so "luz%" fails on text that only contains "Luz". Matching ignores case, even of
    // accented capitals, but not accents themselves.
    void like_data()
    {
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("matches");
        QTest::newRow("contains") << "%luz%" << "Contas de Luz" << true;
        QTest::newRow("contains in capitals") << "%DE LUZ%" << "Contas de Luz" << true;
        QTest::newRow("plain text among accents") << "%paulo%" << "Ida a São Paulo" << true;
        QTest::newRow("plain text not there") << "%paulo%" << "Ida a São Pedro" << false;
        QTest::newRow("accented case") << "%SÃO%" << "Ida a São Paulo" << true;
        QTest::newRow("accent still counts") << "%sao%" << "São" << false;
        QTest::newRow("empty contains matches empty text") << "%%" << "" << true;
        QTest::newRow("apostrophe") << "%d'ávila%" << "Pagamento D'Ávila" << true;
        // In C++ this literal is %50\%%. The backslash makes the middle % a plain character, so
        // the text must hold "50%".
        QTest::newRow("escaped percent is literal") << "%50\\%%" << "desconto 50% à vista" << true;
        QTest::newRow("escaped percent needs the sign") << "%50\\%%" << "desconto 500" << false;
        QTest::newRow("underscore one char") << "a_c" << "abc" << true;
        QTest::newRow("escaped underscore") << "a\\_c" << "abc" << false;
        QTest::newRow("anchored") << "luz%" << "Contas de Luz" << false;
        // The first "ab" is followed by "yy", so the match has to back off and try the later "ab".
        QTest::newRow("backtracking") << "%ab%ab%" << "xxabyyabzz" << true;
    }
    void like()
    {
        QFETCH(QString, pattern);
        QFETCH(QString, text);
        QFETCH(bool, matches);
        const QByteArray p = pattern.toUtf8(), t = text.toUtf8();
        // The last argument is the escape character, given as a UTF-32 code point.
        QCOMPARE(Fold::like(p.constData(), int(p.size()), t.constData(), int(t.size()), U'\\'), matches);
    }
};

QTEST_APPLESS_MAIN(TextTest)
#include "tst_text.moc"
