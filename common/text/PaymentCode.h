#pragma once

#include <QDate>
#include <QString>
#include <QStringList>
#include <optional>

// Payment codes a user pastes or a barcode scanner types: the boleto bancário (linha digitável or
// barcode), the arrecadação slip of utilities, taxes and phone bills, and the PIX "copia e cola".
// Pure functions: no clock (today is a parameter), no database, no widgets.
namespace PaymentCode {

enum class Kind { None, Boleto, Arrecadacao, Pix };

struct Reading
{
    Kind kind = Kind::None; // what the text looks like, also when it does not check
    bool ok = false;        // every check digit / the CRC confers; only then is anything below filled
    QString error;          // why not, in Portuguese, naming the place ("O 2º campo da linha digitável não confere")

    QString code;    // normalised: the digits for boletos and arrecadação, the PIX text as pasted, without blanks
                     // at the ends and line breaks
    QString line;    // boleto and arrecadação: the linha digitável (47 or 48 digits)
    QString barcode; // boleto and arrecadação: the barcode (44 digits)

    std::optional<qint64> cents; // the value; none when open (boleto value zero, PIX without amount,
                                 // arrecadação whose value is a reference, not reais)
    QDate dueDate;               // invalid when the code carries none

    QString bankCode; // boleto: the clearing code of the bank, "001"

    QString segment; // arrecadação: "Telecomunicações"... (empty for an unassigned segment)
    QString company; // arrecadação: the company/agency code, or the CNPJ root (8 digits) in segment 6

    QString receiver;    // PIX 59
    QString city;        // PIX 60
    QString key;         // PIX 26-01: the receiver's key (static code)
    QString location;    // PIX 26-25: the URL of the charge (dynamic code)
    QString description; // PIX 26-02
    QString txid;        // PIX 62-05 (empty when "***", the "no identifier" mark)
};

// Reads what was pasted or scanned: digits with or without dots, spaces, tabs and line breaks, or a PIX text.
Reading read(const QString &pasted, const QDate &today);

// The name of a bank by its clearing code (compensação): bankName(1) and bankName(u"001") are "Banco do Brasil";
// empty when the code is not in the table.
QString bankName(int code);
QString bankName(QStringView code);

// One field a line for the command line ("Tipo: Boleto bancário", "Valor: 1,00", ...); only lines that apply.
// A reading that does not check gives no lines: show its error instead.
QStringList describe(const Reading &reading);

// Conversions between the two forms of a boleto (47 <-> 44 digits) or an arrecadação (48 <-> 44 digits);
// digits only in and out, empty when the input is not digits of the right size. The line's own field or block
// digits are dropped or computed; the general digit is carried as it stands. Nothing is checked: read() checks.
QString barcodeFromLine(const QString &lineDigits);
QString lineFromBarcode(const QString &barcodeDigits);

} // namespace PaymentCode
