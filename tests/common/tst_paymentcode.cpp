// The reader of payment codes: boletos, arrecadação slips and PIX "copia e cola".
// Every check digit and CRC below was computed apart from this code (a few lines of Python over the published
// layouts), so a wrong weight or rule here cannot agree with itself.
#include "PaymentCode.h"

#include <QTest>

using PaymentCode::Kind;

namespace {

// "Today" of most cases: the factor 1000 of 22/02/2025 is a year old.
const QDate kToday(2026, 3, 1);

// Banco do Brasil's published example: value 1,00, fator de vencimento 3737.
const QString kBbLine = QStringLiteral("00190500954014481606906809350314337370000000100");
// This is the same payment as kBbLine in barcode form. The rows expect read() to derive each form
// from the other, so the two must stay a matching pair. As dueDateFactors bears out, digits 1–3
// are the bank, 5 the general digit, 6–9 the factor and 10–19 the value in cents.
const QString kBbBarcode = QStringLiteral("00193373700000001000500940144816060680935031");

// Telecomunicações, value 10,99 in reais (identifier 6, modulo 10), company 1042, due 31/12/2023.
const QString kPhoneBarcode = QStringLiteral("84670000000109910422023123100000000000054321");
// The line is the barcode cut into four blocks of 11 digits, each followed by its own check digit:
// 4 × 12 = 48. The printed row shows those check digits after hyphens.
const QString kPhoneLine = QStringLiteral("846700000009109910422020312310000004000000543215");

// Saneamento, identifier 8 (modulo 11): its blocks have remainders 1, 3, 6 and 10, so digits 0 and 1 come from
// the layout's own rule, and the general digit from remainder 1.
const QString kWaterBarcode = QStringLiteral("82800000001543201232026031000000000001152019");
// This uses the same 11 + 1 block layout as kPhoneLine, but with modulo 11 check digits;
// conversions() converts both pairs in both directions.
const QString kWaterLine = QStringLiteral("828000000010543201232028603100000005000011520191");

// Banco Central's static example (key, receiver, city; no amount) with its published CRC.
const QString kBcbPix =
    QStringLiteral("00020126580014br.gov.bcb.pix0136123e4567-e12b-12d1-a456-426655440000520400005303"
                   "9865802BR5913Fulano de Tal6008BRASILIA62070503***63041D3D");

// Stands for an absent amount in the qint64 columns, keeping it apart from zero: the value-zero
// boleto expects kNoValue, not 0.
constexpr qint64 kNoValue = -1;

// QTest data columns hold a plain qint64, so the optional amount is flattened here before it is
// compared.
qint64 centsOf(const PaymentCode::Reading &r)
{
    return r.cents ? *r.cents : kNoValue;
}

// Nothing may be taken from a code that does not check.
bool nothingFilled(const PaymentCode::Reading &r)
{
    // Checks every extracted field but not kind or error. refused() compares those two on their
    // own, since a refusal still reports the kind it recognised.
    return !r.ok && r.code.isEmpty() && r.line.isEmpty() && r.barcode.isEmpty() && !r.cents && !r.dueDate.isValid() &&
           r.bankCode.isEmpty() && r.segment.isEmpty() && r.company.isEmpty() && r.receiver.isEmpty() &&
           r.city.isEmpty() && r.key.isEmpty() && r.location.isEmpty() && r.description.isEmpty() && r.txid.isEmpty();
}

} // namespace

// Each _data slot fills rows that the slot of the same name feeds to PaymentCode::read, with a
// pasted text and a today date. The Reading is then compared field by field.
class PaymentCodeTest : public QObject
{
    Q_OBJECT

private slots:
    // pasted is the input; the other columns are what the reading must hold.
    void boletos_data()
    {
        QTest::addColumn<QString>("pasted");
        QTest::addColumn<QDate>("today");
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("barcode");
        QTest::addColumn<QString>("bank");
        QTest::addColumn<qint64>("cents");
        QTest::addColumn<QDate>("due");

        const QDate bbDue(2032, 8, 21);
        // The printed form's dots and spaces are dropped; the expected line is the bare 47 digits.
        QTest::newRow("BB line as printed") << "00190.50095 40144.816069 06809.350314 3 37370000000100" << kToday
                                            << kBbLine << kBbBarcode << "001" << qint64(100) << bbDue;
        // When a barcode is pasted, read() must still rebuild the line, so both forms are filled
        // whichever one was given.
        QTest::newRow("BB barcode") << kBbBarcode << kToday << kBbLine << kBbBarcode << "001" << qint64(100) << bbDue;
        // Line breaks, \r\n included, between or after the groups count as separators.
        QTest::newRow("pasted across lines") << "00190.50095\n40144.816069 06809.350314 3\n37370000000100\r\n"
                                             << kToday << kBbLine << kBbBarcode << "001" << qint64(100) << bbDue;
        // A scanner types the 44 digits and then Enter; the trailing \r\n is ignored.
        QTest::newRow("scanned: digits then Enter")
            << kBbBarcode + QStringLiteral("\r\n") << kToday << kBbLine << kBbBarcode << "001" << qint64(100) << bbDue;
        // Tabs, a non-breaking space (U+00A0) and blanks at either end are separators too.
        QTest::newRow("tabs and non-breaking spaces")
            << "\t00190.50095\u00a040144.816069\t06809.350314 3 37370000000100 " << kToday << kBbLine << kBbBarcode
            << "001" << qint64(100) << bbDue;
        // The same factor gives an earlier date when today is moved back: the factor repeats from
        // cycle to cycle, and today picks the cycle.
        QTest::newRow("BB read in 2008: factor 3737 is 31/12/2007")
            << kBbLine << QDate(2008, 3, 1) << kBbLine << kBbBarcode << "001" << qint64(100) << QDate(2007, 12, 31);

        // 11 - remainder gives 11 and 10 here: the barcode carries 1.
        QTest::newRow("general digit forced to 1 (remainder 0)")
            << "23790000090000000000000000237578190000000250000" << kToday
            << "23790000090000000000000000237578190000000250000"
            << "23791900000002500000000000000000000000023757"
            << "237" << qint64(250000) << QDate(2022, 5, 29);
        // This row and the one before differ only in their free field, so each reaches one of the
        // two remainders. One is pasted as a line and the other as a barcode; both carry 1 in
        // digit 5, with value 250000 cents and factor 9000.
        QTest::newRow("general digit forced to 1 (remainder 1)")
            << "23791900000002500000000000000000000000079190" << kToday
            << "23790000090000000000000000791905190000000250000"
            << "23791900000002500000000000000000000000079190"
            << "237" << qint64(250000) << QDate(2022, 5, 29);
        // A value field of all zeros reads as no amount, kNoValue, rather than 0 cents; describe()
        // then prints the value as open.
        QTest::newRow("value zero is open") << "10490000010000000000000000000018990000000000000" << kToday
                                            << "10490000010000000000000000000018990000000000000"
                                            << "10499900000000000000000000000000000000000001"
                                            << "104" << kNoValue << QDate(2022, 5, 29);
    }
    void boletos()
    {
        QFETCH(QString, pasted);
        QFETCH(QDate, today);
        QFETCH(QString, line);
        QFETCH(QString, barcode);
        QFETCH(QString, bank);
        QFETCH(qint64, cents);
        QFETCH(QDate, due);
        // today decides which cycle the factor is read in.
        const auto r = PaymentCode::read(pasted, today);
        QVERIFY2(r.ok, qPrintable(r.error));
        // A successful reading must also leave error empty, not only set ok.
        QVERIFY(r.error.isEmpty());
        QCOMPARE(r.kind, Kind::Boleto);
        // code is accepted in either form, so the test does not fix which one read() keeps; line
        // and barcode are compared exactly.
        QVERIFY(r.code == line || r.code == barcode);
        QCOMPARE(r.line, line);
        QCOMPARE(r.barcode, barcode);
        QCOMPARE(r.bankCode, bank);
        QCOMPARE(centsOf(r), cents);
        QCOMPARE(r.dueDate, due);
    }

    // The factor started over at 1000 on 22/02/2025: each factor is the one date of its cycle between 3 000 days
    // before and 5 500 days after today.
    void dueDateFactors_data()
    {
        QTest::addColumn<QString>("barcode");
        QTest::addColumn<QDate>("today");
        QTest::addColumn<QDate>("due");

        // The five codes differ only in digit 5, the general digit, and in digits 6–9, the factor.
        // That is why value 15075 and bank 341 can be checked in every row.
        const QString f1000 = QStringLiteral("34191100000000150751234567890123456789012345");
        const QString f1001 = QStringLiteral("34197100100000150751234567890123456789012345");
        const QString f1313 = QStringLiteral("34193131300000150751234567890123456789012345");
        const QString f9999 = QStringLiteral("34196999900000150751234567890123456789012345");
        // Factor 0000 means no due date whatever today is, yet the code is still read.
        const QString f0000 = QStringLiteral("34199000000000150751234567890123456789012345");

        // In kToday's cycle, factor 1000 is the reset day; the first cycle's day 1000 lies far
        // more than 3 000 days back.
        QTest::newRow("1000 in 2026: the reset day, not 03/07/2000") << f1000 << kToday << QDate(2025, 2, 22);
        QTest::newRow("1001 in 2026") << f1001 << kToday << QDate(2025, 2, 23);
        QTest::newRow("1313 in 2026") << f1313 << kToday << QDate(2026, 1, 1);
        // 9999 belongs to the cycle before and is the day just before 1000. That puts it 373 days
        // back from kToday, well inside the 3 000.
        QTest::newRow("9999 in 2026: the day before the reset") << f9999 << kToday << QDate(2025, 2, 21);
        QTest::newRow("0000: no due date") << f0000 << kToday << QDate();

        const QDate beforeReset(2025, 1, 15);
        // With today before the reset, 1000 still maps forward to the reset day, which lies inside
        // the 5 500 days ahead; 9999 maps to the day before it.
        QTest::newRow("1000 before the reset") << f1000 << beforeReset << QDate(2025, 2, 22);
        QTest::newRow("1313 before the reset") << f1313 << beforeReset << QDate(2026, 1, 1);
        QTest::newRow("9999 before the reset") << f9999 << beforeReset << QDate(2025, 2, 21);

        const QDate firstCycle(2001, 7, 1);
        // Factor 1000 lies 363 days before this today. So 9999 of the same cycle lies 8 999 − 363
        // = 8 636 days ahead, past 5 500, and the row expects no cycle before the first to be
        // tried.
        QTest::newRow("1000 in 2001") << f1000 << firstCycle << QDate(2000, 7, 3);
        QTest::newRow("1001 in 2001") << f1001 << firstCycle << QDate(2000, 7, 4);
        QTest::newRow("1313 in 2001") << f1313 << firstCycle << QDate(2001, 5, 12);
        QTest::newRow("9999 in 2001 is beyond the window") << f9999 << firstCycle << QDate();

        // This today is more than 3 000 days past the reset day. So the next cycle's 1000 is
        // chosen, 9 000 days after the reset.
        QTest::newRow("1000 in 2045: the next reset") << f1000 << QDate(2045, 6, 1) << QDate(2049, 10, 14);

        // The window's edges with today fixed; factors 6873 to 7371 fall in no window of 2026.
        QTest::newRow("5 500 days ahead")
            << QStringLiteral("34197687200000150751234567890123456789012345") << kToday << QDate(2041, 3, 22);
        // kToday carries factor 1372, since it is 59 days after the day of 1313. So 1372 + 5 500 =
        // 6872 is the last day ahead, and 6873 falls just outside.
        QTest::newRow("one day past the window")
            << QStringLiteral("34192687300000150751234567890123456789012345") << kToday << QDate();
        // One cycle back, 7372 lies 10 000 − 7372 = 2 628 days before the reset, or 2 628 + 372 =
        // 3 000 days before kToday; 7371 is one day more.
        QTest::newRow("one day before the window")
            << QStringLiteral("34196737100000150751234567890123456789012345") << kToday << QDate();
        // Both edges are included: exactly 5 500 days ahead and exactly 3 000 days back still give
        // a date.
        QTest::newRow("3 000 days back") << QStringLiteral("34191737200000150751234567890123456789012345") << kToday
                                         << QDate(2017, 12, 13);
    }
    // A factor outside the window, or 0000, is not an error: ok stays true and only the date is
    // absent.
    void dueDateFactors()
    {
        QFETCH(QString, barcode);
        QFETCH(QDate, today);
        QFETCH(QDate, due);
        const auto r = PaymentCode::read(barcode, today);
        QVERIFY2(r.ok, qPrintable(r.error));
        QCOMPARE(r.dueDate, due);
        QCOMPARE(centsOf(r), qint64(15075));
        QCOMPARE(r.bankCode, QStringLiteral("341"));
    }

    void arrecadacao_data()
    {
        QTest::addColumn<QString>("pasted");
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("barcode");
        QTest::addColumn<QString>("segment");
        QTest::addColumn<QString>("company");
        QTest::addColumn<qint64>("cents");
        QTest::addColumn<QDate>("due");

        const QDate phoneDue(2023, 12, 31);
        // The segment name follows digit 2 and the company sits in digits 16–19. The third digit,
        // 6 here, makes digits 5–15 an amount in cents: 00000001099 gives 1099.
        QTest::newRow("phone bill barcode") << kPhoneBarcode << kPhoneLine << kPhoneBarcode << "Telecomunicações"
                                            << "1042" << qint64(1099) << phoneDue;
        // The printed line sets each block's check digit after a hyphen; read() drops hyphens and
        // spaces alike.
        QTest::newRow("phone bill line as printed") << "84670000000-9 10991042202-0 31231000000-4 00000054321-5"
                                                    << kPhoneLine << kPhoneBarcode << "Telecomunicações"
                                                    << "1042" << qint64(1099) << phoneDue;
        // Grouped in twelves instead, the code still reads, since only the count of 48 digits
        // matters and not where the breaks fall.
        QTest::newRow("phone bill line pasted across lines") << "846700000009 109910422020\n312310000004 000000543215\n"
                                                             << kPhoneLine << kPhoneBarcode << "Telecomunicações"
                                                             << "1042" << qint64(1099) << phoneDue;
        // Identifier 8 switches the block and general digits to modulo 11; the line row and the
        // barcode row must read the same.
        QTest::newRow("water bill, modulo 11, line") << kWaterLine << kWaterLine << kWaterBarcode << "Saneamento"
                                                     << "0123" << qint64(15432) << QDate(2026, 3, 10);
        QTest::newRow("water bill, modulo 11, barcode") << kWaterBarcode << kWaterLine << kWaterBarcode << "Saneamento"
                                                        << "0123" << qint64(15432) << QDate(2026, 3, 10);
        // Third digit 7 gives no amount even though digits 5–15 are not zero. Digits after the
        // company that do not form a date leave the date invalid, and the code is still accepted.
        QTest::newRow("reference value (7) is not reais; free field not a date")
            << "817300000129345609879993999990000005000000000422"
            << "817300000129345609879993999990000005000000000422"
            << "81730000012345609879999999900000000000000042"
            << "Prefeituras"
            << "0987" << kNoValue << QDate();
        // For segment 6, digits 16–23 hold an eight-digit company, so the date is read four digits
        // later than after a four-digit company.
        QTest::newRow("segment 6: CNPJ root and the date after it")
            << "86610000002509012345678202604150000000000077"
            << "866100000029509012345674820260415006000000000778"
            << "86610000002509012345678202604150000000000077"
            << "Carnês e assemelhados"
            << "12345678" << qint64(25090) << QDate(2026, 4, 15);
        // Identifier 9 is a reference value as well. The digits after the company do form a date,
        // but it falls outside the window around kToday, so no due date is set.
        QTest::newRow("reference value (9); a date far from today is not a due date")
            << "859200000005500000011993001010000001000000000051"
            << "859200000005500000011993001010000001000000000051"
            << "85920000000500000011990010100000000000000005"
            << "Órgãos governamentais"
            << "0001" << kNoValue << QDate();
        // Identifier 6, so the amount is read, but the free field holds no valid date.
        QTest::newRow("energy, free field not a date") << "83600000001623200420000123400000000000000009"
                                                       << "836000000015623200420007012340000004000000000091"
                                                       << "83600000001623200420000123400000000000000009"
                                                       << "Energia elétrica e gás"
                                                       << "0042" << qint64(16232) << QDate();
    }
    void arrecadacao()
    {
        QFETCH(QString, pasted);
        QFETCH(QString, line);
        QFETCH(QString, barcode);
        QFETCH(QString, segment);
        QFETCH(QString, company);
        QFETCH(qint64, cents);
        QFETCH(QDate, due);
        const auto r = PaymentCode::read(pasted, kToday);
        QVERIFY2(r.ok, qPrintable(r.error));
        QCOMPARE(r.kind, Kind::Arrecadacao);
        QVERIFY(r.code == line || r.code == barcode);
        QCOMPARE(r.line, line);
        QCOMPARE(r.barcode, barcode);
        QCOMPARE(r.segment, segment);
        QCOMPARE(r.company, company);
        QCOMPARE(centsOf(r), cents);
        QCOMPARE(r.dueDate, due);
        // Arrecadação readings never carry a bank code.
        QVERIFY(r.bankCode.isEmpty());
    }

    void pix_data()
    {
        QTest::addColumn<QString>("pasted");
        QTest::addColumn<QString>("code");
        QTest::addColumn<qint64>("cents");
        QTest::addColumn<QString>("receiver");
        QTest::addColumn<QString>("city");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("location");
        QTest::addColumn<QString>("description");
        QTest::addColumn<QString>("txid");

        // There is no amount field, so cents is kNoValue. A code that has a key leaves location
        // empty.
        QTest::newRow("Banco Central's static example") << kBcbPix << kBcbPix << kNoValue << "Fulano de Tal"
                                                        << "BRASILIA"
                                                        << "123e4567-e12b-12d1-a456-426655440000"
                                                        << ""
                                                        << ""
                                                        << "";
        // Carries an amount, a description and a transaction identifier beside the key, all
        // expected by the next two rows.
        const QString full = QStringLiteral(
            "00020126730014BR.GOV.BCB.PIX0126maria.souza@exemplo.com.br0221Conta de luz de marco52040000530398654071250"
            ".505802BR5911Maria Souza6009SAO PAULO62140510FATURA2026630490BA");
        QTest::newRow("amount, description and identifier") << full << full << qint64(125050) << "Maria Souza"
                                                            << "SAO PAULO"
                                                            << "maria.souza@exemplo.com.br"
                                                            << ""
                                                            << "Conta de luz de marco"
                                                            << "FATURA2026";
        // Line breaks are removed even inside the code, while the spaces inside its fields stay,
        // since code must equal full exactly.
        QTest::newRow("pasted with a line break inside and at the end")
            << full.left(60) + QStringLiteral("\r\n") + full.mid(60) + u'\n' << full << qint64(125050) << "Maria Souza"
            << "SAO PAULO"
            << "maria.souza@exemplo.com.br"
            << ""
            << "Conta de luz de marco"
            << "FATURA2026";
        const QString lowerCrc =
            QStringLiteral("00020126360014BR.GOV.BCB.PIX0114+551198765432152040000530398654037.55802"
                           "BR5904Joao6006OLINDA62070503***6304646b");
        // The CRC's hex digits may be lower case, and an amount with one decimal place still
        // becomes whole cents: 750.
        QTest::newRow("CRC in lower case; amount with one decimal") << lowerCrc << lowerCrc << qint64(750) << "Joao"
                                                                    << "OLINDA"
                                                                    << "+5511987654321"
                                                                    << ""
                                                                    << ""
                                                                    << "";
        const QString dynamic = QStringLiteral(
            "00020101021226830014br.gov.bcb.pix2561pix.exemplo.com.br/qr/v2/9d36b84f-c70b-478f-b95c-12729b90ca255204"
            "000053039865802BR5920Empresa Exemplo Ltda6008CURITIBA62070503***630484AB");
        // A dynamic code has a location and no key, so key must come back empty.
        QTest::newRow("dynamic: a location instead of a key")
            << dynamic << dynamic << kNoValue << "Empresa Exemplo Ltda"
            << "CURITIBA"
            << ""
            << "pix.exemplo.com.br/qr/v2/9d36b84f-c70b-478f-b95c-12729b90ca25"
            << ""
            << "";
        const QString accentsByCharacter = QStringLiteral(
            "00020126530014br.gov.bcb.pix0111123456789010216Aluguel de março5204000053039865802BR5914João Conceição"
            "6008São Luís62130509ALUGUEL036304661B");
        // Here every field length counts characters.
        QTest::newRow("accents, lengths in characters")
            << accentsByCharacter << accentsByCharacter << kNoValue << "João Conceição"
            << "São Luís"
            << "12345678901"
            << ""
            << "Aluguel de março"
            << "ALUGUEL03";
        const QString accentsByByte = QStringLiteral(
            "00020126540014br.gov.bcb.pix0111123456789010217Aluguel de março5204000053039865802BR5917João Conceição"
            "6010São Luís62130509ALUGUEL0363048926");
        // The same fields, with lengths counted in UTF-8 bytes. The receiver's 14 characters take
        // 17 bytes because three letters are accented; the city's 8 take 10 and the description's
        // 16 take 17. Both rows must read alike.
        QTest::newRow("accents, lengths in bytes") << accentsByByte << accentsByByte << kNoValue << "João Conceição"
                                                   << "São Luís"
                                                   << "12345678901"
                                                   << ""
                                                   << "Aluguel de março"
                                                   << "ALUGUEL03";
    }
    void pix()
    {
        QFETCH(QString, pasted);
        QFETCH(QString, code);
        QFETCH(qint64, cents);
        QFETCH(QString, receiver);
        QFETCH(QString, city);
        QFETCH(QString, key);
        QFETCH(QString, location);
        QFETCH(QString, description);
        QFETCH(QString, txid);
        const auto r = PaymentCode::read(pasted, kToday);
        QVERIFY2(r.ok, qPrintable(r.error));
        QCOMPARE(r.kind, Kind::Pix);
        QCOMPARE(r.code, code);
        QCOMPARE(centsOf(r), cents);
        QCOMPARE(r.receiver, receiver);
        QCOMPARE(r.city, city);
        QCOMPARE(r.key, key);
        QCOMPARE(r.location, location);
        QCOMPARE(r.description, description);
        QCOMPARE(r.txid, txid);
        QVERIFY(!r.dueDate.isValid());
        // A PIX reading fills none of the boleto fields and has no due date.
        QVERIFY(r.line.isEmpty() && r.barcode.isEmpty() && r.bankCode.isEmpty());
    }

    // A typo names its place, and nothing is taken from the code.
    void refused_data()
    {
        QTest::addColumn<QString>("pasted");
        QTest::addColumn<Kind>("kind");
        QTest::addColumn<QString>("error");

        // Templates for the messages, filled with the ordinal of the failing field or block.
        const QString field = QStringLiteral("O %1 campo da linha digitável não confere");
        const QString fourthOrFifth = QStringLiteral("O 4º ou o 5º campo da linha digitável não confere");
        const QString barcodeDigit = QStringLiteral("O dígito verificador do código de barras não confere");
        // A digit of the first field changed, so that field's own check digit no longer agrees.
        QTest::newRow("boleto: 1st field")
            << "00290500954014481606906809350314337370000000100" << Kind::Boleto << field.arg(QStringLiteral("1º"));
        // Only the first field's check digit itself is changed.
        QTest::newRow("boleto: 1st field's own digit")
            << "00190500964014481606906809350314337370000000100" << Kind::Boleto << field.arg(QStringLiteral("1º"));
        // Formatted input is refused the same way as bare digits.
        QTest::newRow("boleto: 2nd field") << "00190.50095 40544.816069 06809.350314 3 37370000000100" << Kind::Boleto
                                           << field.arg(QStringLiteral("2º"));
        QTest::newRow("boleto: 3rd field")
            << "00190500954014481606906808350314337370000000100" << Kind::Boleto << field.arg(QStringLiteral("3º"));
        // A bad general digit cannot be told apart from a change in the 5th field, which has no
        // digit of its own, so the message names both. The value and factor rows get the same
        // message.
        QTest::newRow("boleto: general digit")
            << "00190500954014481606906809350314437370000000100" << Kind::Boleto << fourthOrFifth;
        QTest::newRow("boleto: value") << "00190500954014481606906809350314337370000000101" << Kind::Boleto
                                       << fourthOrFifth;
        QTest::newRow("boleto: factor") << "00190500954014481606906809350314347370000000100" << Kind::Boleto
                                        << fourthOrFifth;
        // The value changed from 100 to 102 cents; in a barcode only the general digit can catch
        // that.
        QTest::newRow("boleto: barcode") << "00193373700000001020500940144816060680935031" << Kind::Boleto
                                         << barcodeDigit;

        const QString block = QStringLiteral("O %1 bloco da linha digitável não confere");
        // A digit inside the first block changed; each block is checked against its own digit.
        QTest::newRow("arrecadação: 1st block") << "846700500009109910422020312310000004000000543215"
                                                << Kind::Arrecadacao << block.arg(QStringLiteral("1º"));
        QTest::newRow("arrecadação: 2nd block") << "84670000000-9 10891042202-0 31231000000-4 00000054321-5"
                                                << Kind::Arrecadacao << block.arg(QStringLiteral("2º"));
        QTest::newRow("arrecadação: 3rd block") << "846700000009109910422020312310100004000000543215"
                                                << Kind::Arrecadacao << block.arg(QStringLiteral("3º"));
        QTest::newRow("arrecadação: 4th block") << "846700000009109910422020312310000004000000549215"
                                                << Kind::Arrecadacao << block.arg(QStringLiteral("4º"));
        // Only the fourth block's own digit is wrong.
        QTest::newRow("arrecadação: 4th block's own digit") << "846700000009109910422020312310000004000000543216"
                                                            << Kind::Arrecadacao << block.arg(QStringLiteral("4º"));
        // The modulo 11 layout names the failing block the same way.
        QTest::newRow("arrecadação modulo 11: 2nd block") << "828000000010503201232028603100000005000011520191"
                                                          << Kind::Arrecadacao << block.arg(QStringLiteral("2º"));
        QTest::newRow("arrecadação modulo 11: 4th block") << "828000000010543201232028603100000005000031520191"
                                                          << Kind::Arrecadacao << block.arg(QStringLiteral("4º"));
        // Digit 4 changed and the first block's digit was recomputed, so all four blocks pass and
        // only the general digit fails.
        QTest::newRow("arrecadação: general digit, block digit redone")
            << "846800000008109910422020312310000004000000543215" << Kind::Arrecadacao
            << "O dígito verificador geral da linha digitável não confere";
        // A value digit changed; in a barcode only the general digit can catch it.
        QTest::newRow("arrecadação: barcode")
            << "84670000002109910422023123100000000000054321" << Kind::Arrecadacao << barcodeDigit;
        // Digit 3 is 5, outside 6 to 9. The code is refused for that reason alone, yet its kind is
        // still set.
        QTest::newRow("arrecadação: value identifier 5")
            << "84570000000109910422023123100000000000054321" << Kind::Arrecadacao
            << "O 3º dígito do código (identificador de valor) não é 6, "
               "7, 8 ou 9";
        // 48 digits make the kind arrecadação even when the first digit rules it out.
        QTest::newRow("48 digits not starting with 8")
            << "746700000009109910422020312310000004000000543215" << Kind::Arrecadacao
            << "Uma linha digitável de 48 dígitos é de arrecadação e começa com 8";

        // A typo, a cut, a missing CRC and a CRC that is not hexadecimal all give this one
        // message.
        const QString incomplete = QStringLiteral("O código PIX está incompleto (CRC não confere)");
        QString typo = kBcbPix;
        typo.replace(QStringLiteral("Fulano"), QStringLiteral("Fulana"));
        QTest::newRow("PIX: a typo") << typo << Kind::Pix << incomplete;
        QTest::newRow("PIX: cut short") << kBcbPix.chopped(2) << Kind::Pix << incomplete;
        QTest::newRow("PIX: without its CRC") << kBcbPix.chopped(8) << Kind::Pix << incomplete;
        QTest::newRow("PIX: CRC not hexadecimal")
            << kBcbPix.chopped(4) + QStringLiteral("1D3G") << Kind::Pix << incomplete;
        // Here the CRC agrees, so the refusal comes from a field whose length runs past the end,
        // and it has its own message.
        QTest::newRow("PIX: a length that overruns, CRC right")
            << "00020126330014br.gov.bcb.pix0111123456789015920Maria Souza6003RIO6304F52A" << Kind::Pix
            << "O código PIX está malformado";
        // The code holds neither a key nor a location.
        QTest::newRow("PIX: no key") << "00020126180014br.gov.bcb.pix5204000053039865802BR5905Maria6003RIO63045456"
                                     << Kind::Pix << "O código PIX não traz a chave nem o endereço do recebedor";
        // An account under another arrangement's identifier alone, with no PIX one, also counts as
        // no key.
        QTest::newRow("PIX: another arrangement only")
            << "00020126260015com.exemplo.pay0103abc5802BR5905Maria6003RIO6304C9C4" << Kind::Pix
            << "O código PIX não traz a chave nem o endereço do recebedor";
        // A decimal comma makes the amount invalid; the accepted rows write a point.
        QTest::newRow("PIX: amount with a comma")
            << "00020126330014br.gov.bcb.pix011112345678901540510,505802BR5905Maria6003RIO630422CF" << Kind::Pix
            << "O valor do código PIX não é válido";

        // The message reports the digit count left after separators are dropped.
        const QString lengths = QStringLiteral("O código tem %1 dígitos; a linha digitável de um boleto tem 47, a de "
                                               "uma conta de consumo ou tributo tem 48, e o código de barras tem 44");
        // Empty or all-blank input gets kind None and its own message.
        QTest::newRow("empty") << "" << Kind::None << "O código está vazio";
        QTest::newRow("blanks only") << " \t\r\n" << Kind::None << "O código está vazio";
        // The message quotes the first character that is neither a digit nor a separator, here the
        // letter O.
        QTest::newRow("letter O for zero") << "0019O.50095 40144.816069 06809.350314 3 37370000000100" << Kind::None
                                           << "O código tem um caractere que não é dígito: “O”";
        QTest::newRow("words") << "boleto da luz" << Kind::None << "O código tem um caractere que não é dígito: “b”";
        // Lengths are counted after separators are removed. Counts of 46, 45, 43, 49 and 1 digits
        // all miss 44, 47 and 48.
        QTest::newRow("46 digits") << kBbLine.chopped(1) << Kind::None << lengths.arg(46);
        QTest::newRow("45 digits") << kBbBarcode + u'0' << Kind::None << lengths.arg(45);
        QTest::newRow("43 digits") << kBbBarcode.chopped(1) << Kind::None << lengths.arg(43);
        QTest::newRow("49 digits") << kPhoneLine + u'0' << Kind::None << lengths.arg(49);
        QTest::newRow("one digit") << "5" << Kind::None << lengths.arg(1);
        // Dots and hyphens are not blanks, so this input has zero digits rather than being empty.
        QTest::newRow("separators only") << ". - ." << Kind::None << lengths.arg(0);
    }
    void refused()
    {
        QFETCH(QString, pasted);
        QFETCH(Kind, kind);
        QFETCH(QString, error);
        const auto r = PaymentCode::read(pasted, kToday);
        QCOMPARE(r.error, error);
        QCOMPARE(r.kind, kind);
        QVERIFY(nothingFilled(r));
        // A refused reading also describes to no lines at all.
        QVERIFY(PaymentCode::describe(r).isEmpty());
    }

    void describe_data()
    {
        QTest::addColumn<QString>("pasted");
        // Each row lists describe()'s lines in order. A missing due date drops its line, while a
        // missing amount prints as open.
        QTest::addColumn<QStringList>("lines");

        // The code line shows the bare line although the input was formatted; the value uses a
        // decimal comma.
        QTest::newRow("boleto") << "00190.50095 40144.816069 06809.350314 3 37370000000100"
                                << QStringList{"Tipo: Boleto bancário", "Banco: 001 - Banco do Brasil",
                                               "Vencimento: 21/08/2032", "Valor: 1,00", "Código: " + kBbLine};
        // Factor 0000 drops the due-date line, a zero value prints as open, and a bank outside the
        // table shows its number alone.
        QTest::newRow("boleto of a bank not in the table, value open, no due date")
            << "99991000000000000000000000000000000000000001"
            << QStringList{"Tipo: Boleto bancário", "Banco: 999", "Valor: em aberto",
                           "Código: 99991000000000000000000000000000000000000001"};
        // Arrecadação has no bank line; segment and company follow the value, and the code line
        // here is the barcode that was pasted.
        QTest::newRow("arrecadação") << kPhoneBarcode << QStringList{"Tipo: Arrecadação", "Vencimento: 31/12/2023",
                                                                     "Valor: 10,99",      "Segmento: Telecomunicações",
                                                                     "Empresa: 1042",     "Código: " + kPhoneBarcode};
        // An eight-digit company prints as a CNPJ root grouped 2.3.3: 12345678 becomes 12.345.678.
        QTest::newRow("arrecadação by CNPJ") << "86610000002509012345678202604150000000000077"
                                             << QStringList{"Tipo: Arrecadação",
                                                            "Vencimento: 15/04/2026",
                                                            "Valor: 250,90",
                                                            "Segmento: Carnês e assemelhados",
                                                            "Empresa: CNPJ 12.345.678",
                                                            "Código: 86610000002509012345678202604150000000000077"};
        // 125050 cents print as 1.250,50, with a point for thousands. The trailing newline is gone
        // from the code line, and no location line appears beside a key.
        QTest::newRow("PIX")
            << "00020126730014BR.GOV.BCB.PIX0126maria.souza@exemplo.com.br0221Conta de luz de marco5204"
               "0000530398654071250.505802BR5911Maria Souza6009SAO PAULO62140510FATURA2026630490BA\n"
            << QStringList{"Tipo: PIX",
                           "Valor: 1.250,50",
                           "Recebedor: Maria Souza",
                           "Cidade: SAO PAULO",
                           "Chave: maria.souza@exemplo.com.br",
                           "Descrição: Conta de luz de marco",
                           "Identificador: FATURA2026",
                           "Código: 00020126730014BR.GOV.BCB.PIX0126maria.souza@exemplo.com.br0221"
                           "Conta de luz de marco52040000530398654071250.505802BR5911Maria Souza"
                           "6009SAO PAULO62140510FATURA2026630490BA"};
        // With no amount, the value prints as open; description and identifier lines drop out, and
        // the location line takes the key's place.
        QTest::newRow("dynamic PIX")
            << "00020101021226830014br.gov.bcb.pix2561pix.exemplo.com.br/qr/v2/9d36b84f-c70b-478f-b95c-12729b90ca255204"
               "000053039865802BR5920Empresa Exemplo Ltda6008CURITIBA62070503***630484AB"
            << QStringList{"Tipo: PIX",
                           "Valor: em aberto",
                           "Recebedor: Empresa Exemplo Ltda",
                           "Cidade: CURITIBA",
                           "Localização: pix.exemplo.com.br/qr/v2/9d36b84f-c70b-478f-b95c-12729b90ca25",
                           "Código: 00020101021226830014br.gov.bcb.pix2561pix.exemplo.com.br/qr/v2/"
                           "9d36b84f-c70b-478f-b95c-12729b90ca255204000053039865802BR5920Empresa Exemplo Ltda"
                           "6008CURITIBA62070503***630484AB"};
    }
    void describe()
    {
        QFETCH(QString, pasted);
        QFETCH(QStringList, lines);
        const auto r = PaymentCode::read(pasted, kToday);
        QVERIFY2(r.ok, qPrintable(r.error));
        QCOMPARE(PaymentCode::describe(r), lines);
    }

    void conversions_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("barcode");
        QTest::newRow("boleto") << kBbLine << kBbBarcode;
        QTest::newRow("boleto, general digit 1") << "23790000090000000000000000791905190000000250000"
                                                 << "23791900000002500000000000000000000000079190";
        QTest::newRow("arrecadação, modulo 10") << kPhoneLine << kPhoneBarcode;
        QTest::newRow("arrecadação, modulo 11") << kWaterLine << kWaterBarcode;
    }
    void conversions()
    {
        QFETCH(QString, line);
        QFETCH(QString, barcode);
        QCOMPARE(PaymentCode::barcodeFromLine(line), barcode);
        // Each pair must convert exactly in both directions, covering a general digit of 1 and
        // both check-digit moduli.
        QCOMPARE(PaymentCode::lineFromBarcode(barcode), line);
    }

    // The converters take only bare digits of the right length. Each of these gives an empty
    // string: a barcode passed as a line, a formatted line, a line passed as a barcode, a barcode
    // containing a letter, and value identifier 5.
    void conversionsRefuseWhatIsNotACode()
    {
        QVERIFY(PaymentCode::barcodeFromLine(kBbBarcode).isEmpty());
        QVERIFY(PaymentCode::barcodeFromLine(QStringLiteral("00190.50095 40144.816069 06809.350314 3 37370000000100"))
                    .isEmpty());
        QVERIFY(PaymentCode::lineFromBarcode(kBbLine).isEmpty());
        QVERIFY(PaymentCode::lineFromBarcode(kBbBarcode.chopped(1) + u'x').isEmpty());
        QVERIFY(PaymentCode::lineFromBarcode(QStringLiteral("84570000000109910422023123100000000000054321")).isEmpty());
    }

    void banks_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("name");
        QTest::newRow("001") << "001"
                             << "Banco do Brasil";
        // A code without leading zeros finds the same bank.
        QTest::newRow("1 without zeros") << "1"
                                         << "Banco do Brasil";
        // Blanks around the code are trimmed.
        QTest::newRow("blanks around") << " 341 "
                                       << "Itaú";
        QTest::newRow("104") << "104"
                             << "Caixa Econômica Federal";
        QTest::newRow("260") << "260"
                             << "Nu Pagamentos (Nubank)";
        // The row name marks this as the table's last entry, so the lookup must reach the end.
        QTest::newRow("756, the last") << "756"
                                       << "Sicoob";
        QTest::newRow("unknown") << "999"
                                 << "";
        // Four digits are refused even though their number is 1, so the text's length is checked
        // and not only its value.
        QTest::newRow("four digits") << "0001"
                                     << "";
        QTest::newRow("letters") << "ab1"
                                 << "";
        QTest::newRow("empty") << ""
                               << "";
    }
    void banks()
    {
        QFETCH(QString, code);
        QFETCH(QString, name);
        QCOMPARE(PaymentCode::bankName(code), name);
        bool number = false;
        const int n = code.trimmed().toInt(&number);
        // The int overload is checked only where the trimmed text is a number of at most three
        // characters; 0001, ab1 and the empty row are skipped.
        if (number && code.trimmed().size() <= 3)
            QCOMPARE(PaymentCode::bankName(n), name);
    }
};

// Nothing here needs widgets or a palette, so the test runs without a GUI application.
QTEST_GUILESS_MAIN(PaymentCodeTest)
#include "tst_paymentcode.moc"
