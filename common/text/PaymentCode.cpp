/*
 * Reads a pasted payment code: a PIX BR Code, a 47-digit boleto line, a 48-digit arrecadação line
 * or a 44-digit barcode. read picks the format, verifies the check digits or CRC, and fills a
 * Reading. The fill functions derive the barcode and the line from each other, and decode the due
 * date, value, bank, segment and company. describe turns a successful Reading into caption lines,
 * bankName looks a clearing code up in the sorted table, and barcodeFromLine/lineFromBarcode
 * rearrange the digits without checking them.
 */
#include "PaymentCode.h"

#include "AmountText.h"
#include "DateText.h"

#include <QByteArray>
#include <QList>

#include <algorithm>
#include <iterator>

namespace PaymentCode {

namespace {

// The fator de vencimento counts days from 07/10/1997; it went back to 1000 on 22/02/2025 and so repeats every
// 9 000 days. A factor is read as the one date of its cycle that falls in this window around today.
const QDate kFactorBase(1997, 10, 7);
constexpr int kFactorCycle = 9000;
// The window runs from 3000 days before today to 5500 days after, 8501 days in all. That is fewer
// than the 9000-day cycle, so at most one date of a factor falls inside it.
constexpr int kDaysBefore = 3000;
constexpr int kDaysAfter = 5500;

constexpr int kBarcodeSize = 44;
constexpr int kBoletoLineSize = 47;
constexpr int kArrecadacaoLineSize = 48;

int digitAt(QStringView digits, qsizetype i)
{
    // Expects an ASCII digit at i; every caller has already filtered the text to digits.
    return digits[i].unicode() - '0';
}

QChar digitChar(int d)
{
    return QChar(u'0' + d);
}

// Weights 2, 1, 2, 1... from the right; the digits of each product are added.
int modulo10(QStringView digits)
{
    int sum = 0;
    int weight = 2;
    for (qsizetype i = digits.size() - 1; i >= 0; --i) {
        const int product = digitAt(digits, i) * weight;
        // A product of 10 or more counts as the sum of its two digits: "5" gives 5*2 = 10, which
        // counts as 1, so the result is 10 - 1 = 9.
        sum += product / 10 + product % 10;
        weight = 3 - weight;
    }
    const int rest = sum % 10;
    return rest == 0 ? 0 : 10 - rest;
}

// Weights 2 to 9 from the right, starting over after 9; returns the sum's remainder by 11.
int remainder11(QStringView digits)
{
    int sum = 0;
    int weight = 2;
    for (qsizetype i = digits.size() - 1; i >= 0; --i) {
        sum += digitAt(digits, i) * weight;
        // For "12": 2*2 + 1*3 = 7, and 7 % 11 = 7.
        weight = weight == 9 ? 2 : weight + 1;
    }
    return sum % 11;
}

// The boleto's general digit: 11 minus the remainder, where 0, 10 and 11 become 1 (a barcode never carries 0).
int boletoGeneralDigit(QStringView digits)
{
    const int dv = 11 - remainder11(digits);
    // Remainder 0 or 1 gives 11 or 10, which become 1; remainder 7 gives 4.
    return (dv == 0 || dv == 10 || dv == 11) ? 1 : dv;
}

// The arrecadação layout's own modulo 11: remainder 0 or 1 gives 0, remainder 10 gives 1.
int arrecadacaoModulo11(QStringView digits)
{
    const int rest = remainder11(digits);
    if (rest == 0 || rest == 1)
        return 0;
    // Remainder 7 gives 11 - 7 = 4.
    return rest == 10 ? 1 : 11 - rest;
}

// The value identifier (3rd digit) chooses the check: 6 and 7 modulo 10, 8 and 9 modulo 11.
bool validValueIdentifier(QChar c)
{
    return c >= u'6' && c <= u'9';
}

int arrecadacaoDigit(QChar valueIdentifier, QStringView digits)
{
    // Assumes the identifier has already passed validValueIdentifier: 6 and 7 use modulo10,
    // anything above uses modulo11.
    return valueIdentifier <= u'7' ? modulo10(digits) : arrecadacaoModulo11(digits);
}

QString withoutPosition(const QString &digits, qsizetype i)
{
    // Drops the general check digit (index 4 for a boleto, 3 for arrecadação) so the remaining 43
    // digits are the ones it was computed over.
    return digits.left(i) + digits.mid(i + 1);
}

QString ordinal(int n)
{
    return QString::number(n) + u'º';
}

bool isDigits(QStringView text)
{
    return std::all_of(text.begin(), text.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

bool isSeparator(QChar c)
{
    // Spaces, dots and hyphens are how lines are printed and typed in groups; they are skipped,
    // and anything else is refused.
    return c.isSpace() || c == u'.' || c == u'-';
}

QDate dateFromFactor(int factor, const QDate &today)
{
    // Factors below 1000 give no date.
    if (factor < 1000)
        return {};
    const qint64 days = kFactorBase.daysTo(today);
    // The first cycle whose date is not before the window.
    const qint64 low = days - kDaysBefore - factor;
    // Smallest cycle that puts the date at or after the window's start. For example, with today
    // 10000 days after the base and factor 5000: low = 2000, cycle = 1, offset 14000. With factor
    // 8000: low = -1000, cycle = 0, offset 8000, which is 2000 days back.
    qint64 cycle = low <= 0 ? 0 : (low + kFactorCycle - 1) / kFactorCycle;
    const qint64 offset = factor + cycle * kFactorCycle;
    // Can still overshoot. With days 10000 and factor 6600, cycle 1 gives 15600 > 15500, while
    // cycle 0 would be 3400 days back, before the window; so no date.
    if (offset > days + kDaysAfter)
        return {};
    return kFactorBase.addDays(offset);
}

bool withinFactorWindow(const QDate &date, const QDate &today)
{
    // Uses the same window to accept an arrecadação due date.
    const qint64 days = today.daysTo(date);
    return days >= -kDaysBefore && days <= kDaysAfter;
}

// --- Boleto bancário: barcode = bank(3) currency(1) DV(1) factor(4) value(10) free field(25).

QString boletoBarcodeFromLine(const QString &line)
{
    // Line positions: field 1 is 0-8 with its digit at 9, field 2 is 10-19 with its digit at 20,
    // field 3 is 21-30 with its digit at 31, then the general digit at 32 and factor plus value at
    // 33-46. They are reassembled in barcode order: 4+1+14+5+10+10 = 44 digits.
    return line.mid(0, 4) + line.mid(32, 1) + line.mid(33, 14) + line.mid(4, 5) + line.mid(10, 10) + line.mid(21, 10);
}

QString boletoLineFromBarcode(const QString &barcode)
{
    // Inverse of boletoBarcodeFromLine: the 25 free-field digits are split 5/10/10 behind bank and
    // currency, and each field gets its modulo-10 digit.
    const QString f1 = barcode.mid(0, 4) + barcode.mid(19, 5);
    const QString f2 = barcode.mid(24, 10);
    const QString f3 = barcode.mid(34, 10);
    return f1 + digitChar(modulo10(f1)) + f2 + digitChar(modulo10(f2)) + f3 + digitChar(modulo10(f3)) +
           barcode.mid(4, 1) + barcode.mid(5, 14);
}

void fillBoleto(Reading &r, const QString &barcode, const QDate &today)
{
    r.ok = true;
    r.barcode = barcode;
    r.line = boletoLineFromBarcode(barcode);
    r.bankCode = barcode.left(3);
    // Factor at barcode positions 5-8, value in cents at 9-18.
    r.dueDate = dateFromFactor(barcode.mid(5, 4).toInt(), today);
    const qint64 value = barcode.mid(9, 10).toLongLong();
    // Currency 9 is the real; a value of zero leaves the amount to the payer.
    if (barcode[3] == u'9' && value > 0)
        r.cents = value;
}

void readBoletoLine(Reading &r, const QString &line, const QDate &today)
{
    // Start and length of the three check-digit fields; each field's digit sits right after it, at
    // 9, 20 and 31.
    const struct
    {
        int start, size;
    } fields[] = {{0, 9}, {10, 10}, {21, 10}};
    for (int i = 0; i < 3; ++i) {
        const QStringView field = QStringView(line).mid(fields[i].start, fields[i].size);
        if (modulo10(field) != digitAt(line, fields[i].start + fields[i].size)) {
            r.error = QStringLiteral("O %1 campo da linha digitável não confere").arg(ordinal(i + 1));
            return;
        }
    }
    const QString barcode = boletoBarcodeFromLine(line);
    // The fields' own digits cover the first three; a typo in the general digit or in the factor and value
    // (the 4th and 5th fields) shows here.
    if (boletoGeneralDigit(withoutPosition(barcode, 4)) != digitAt(barcode, 4)) {
        r.error = QStringLiteral("O 4º ou o 5º campo da linha digitável não confere");
        return;
    }
    fillBoleto(r, barcode, today);
}

void readBoletoBarcode(Reading &r, const QString &barcode, const QDate &today)
{
    // A bare barcode has only the general digit to check.
    if (boletoGeneralDigit(withoutPosition(barcode, 4)) != digitAt(barcode, 4)) {
        r.error = QStringLiteral("O dígito verificador do código de barras não confere");
        return;
    }
    fillBoleto(r, barcode, today);
}

// --- Arrecadação: barcode = 8, segment(1), value identifier(1), DV(1), value(11), company(4, or CNPJ root 8 in
// segment 6), free field. The line is the barcode in four blocks of 11 digits, each followed by its own digit.

QString segmentName(QChar segment)
{
    // Segment 8 and anything unlisted give no name, so describe omits the segment line for them.
    switch (segment.unicode()) {
    case u'1':
        return QStringLiteral("Prefeituras");
    case u'2':
        return QStringLiteral("Saneamento");
    case u'3':
        return QStringLiteral("Energia elétrica e gás");
    case u'4':
        return QStringLiteral("Telecomunicações");
    case u'5':
        return QStringLiteral("Órgãos governamentais");
    case u'6':
        return QStringLiteral("Carnês e assemelhados");
    case u'7':
        return QStringLiteral("Multas de trânsito");
    case u'9':
        return QStringLiteral("Uso exclusivo do banco");
    default:
        return {};
    }
}

QString arrecadacaoBarcodeFromLine(const QString &line)
{
    QString barcode;
    // Takes 11 digits of each 12-digit block, leaving out the block digits at 11, 23, 35 and 47.
    for (int block = 0; block < 4; ++block)
        barcode += line.mid(block * 12, 11);
    return barcode;
}

QString arrecadacaoLineFromBarcode(const QString &barcode)
{
    QString line;
    for (int block = 0; block < 4; ++block) {
        const QString digits = barcode.mid(block * 11, 11);
        // Every block digit uses the method chosen by the value identifier.
        line += digits + digitChar(arrecadacaoDigit(barcode[2], digits));
    }
    return line;
}

bool checkValueIdentifier(Reading &r, const QString &digits)
{
    if (validValueIdentifier(digits[2]))
        return true;
    r.error = QStringLiteral("O 3º dígito do código (identificador de valor) não é 6, 7, 8 ou 9");
    return false;
}

void fillArrecadacao(Reading &r, const QString &barcode, const QDate &today)
{
    r.ok = true;
    r.barcode = barcode;
    r.line = arrecadacaoLineFromBarcode(barcode);
    r.segment = segmentName(barcode[1]);
    // 6 and 8: the value is in reais; 7 and 9: it is a reference (a quantity of some index).
    const bool inReais = barcode[2] == u'6' || barcode[2] == u'8';
    // Value in cents at positions 4-14.
    const qint64 value = barcode.mid(4, 11).toLongLong();
    if (inReais && value > 0)
        r.cents = value;
    // Segment 6 carries an 8-digit CNPJ root at 15-22, other segments a 4-digit company code at
    // 15-18. A candidate due date in yyyyMMdd follows right after it.
    const bool byCnpj = barcode[1] == u'6';
    r.company = barcode.mid(15, byCnpj ? 8 : 4);
    // fromString gives an invalid date for digits that are not a real date.
    const QDate due = QDate::fromString(barcode.mid(byCnpj ? 23 : 19, 8), QStringLiteral("yyyyMMdd"));
    // Many free fields start with other digits; only a date near today is taken as the due date.
    if (due.isValid() && withinFactorWindow(due, today))
        r.dueDate = due;
}

void readArrecadacaoLine(Reading &r, const QString &line, const QDate &today)
{
    // line[2] is the barcode's value identifier, because the first block is copied unchanged.
    if (!checkValueIdentifier(r, line))
        return;
    for (int block = 0; block < 4; ++block) {
        const QStringView digits = QStringView(line).mid(block * 12, 11);
        if (arrecadacaoDigit(line[2], digits) != digitAt(line, block * 12 + 11)) {
            r.error = QStringLiteral("O %1 bloco da linha digitável não confere").arg(ordinal(block + 1));
            return;
        }
    }
    const QString barcode = arrecadacaoBarcodeFromLine(line);
    // Block digits only cover their own blocks; the general digit at index 3 is still checked over
    // the other 43 digits.
    if (arrecadacaoDigit(barcode[2], withoutPosition(barcode, 3)) != digitAt(barcode, 3)) {
        r.error = QStringLiteral("O dígito verificador geral da linha digitável não confere");
        return;
    }
    fillArrecadacao(r, barcode, today);
}

void readArrecadacaoBarcode(Reading &r, const QString &barcode, const QDate &today)
{
    if (!checkValueIdentifier(r, barcode))
        return;
    if (arrecadacaoDigit(barcode[2], withoutPosition(barcode, 3)) != digitAt(barcode, 3)) {
        r.error = QStringLiteral("O dígito verificador do código de barras não confere");
        return;
    }
    fillArrecadacao(r, barcode, today);
}

void readDigits(Reading &r, const QString &digits, const QDate &today)
{
    // The kind is set before validation, so a failed reading still says which kind was attempted.
    switch (digits.size()) {
    case kBoletoLineSize:
        r.kind = Kind::Boleto;
        readBoletoLine(r, digits, today);
        return;
    case kArrecadacaoLineSize:
        r.kind = Kind::Arrecadacao;
        if (digits[0] != u'8') {
            r.error = QStringLiteral("Uma linha digitável de 48 dígitos é de arrecadação e começa com 8");
            return;
        }
        readArrecadacaoLine(r, digits, today);
        return;
    case kBarcodeSize:
        // A 44-digit code starting with 8 is taken as arrecadação; any other first digit as a
        // boleto.
        if (digits[0] == u'8') {
            r.kind = Kind::Arrecadacao;
            readArrecadacaoBarcode(r, digits, today);
        } else {
            r.kind = Kind::Boleto;
            readBoletoBarcode(r, digits, today);
        }
        return;
    default:
        r.error = QStringLiteral("O código tem %1 dígitos; a linha digitável de um boleto tem 47, a de uma conta "
                                 "de consumo ou tributo tem 48, e o código de barras tem 44")
                      .arg(digits.size());
        return;
    }
}

// --- PIX copia e cola (BR Code): fields of two-digit id, two-digit length and value, ending in the CRC (63).

struct Field
{
    int id;
    // Raw UTF-8 bytes of the value, which may itself hold nested id-length-value fields.
    QByteArray value;
};

// Lengths count characters; some generators count UTF-8 bytes instead, which only differs for accented text.
std::optional<QList<Field>> parseFields(const QByteArray &utf8, bool lengthInBytes)
{
    // Fails when a header is not four ASCII digits or a value runs past the end. In character mode
    // each counted character also takes its continuation bytes: with length 02 and "ão", character
    // mode takes 3 bytes, byte mode only the 2 bytes of "ã".
    QList<Field> fields;
    qsizetype p = 0;
    const qsizetype size = utf8.size();
    while (p < size) {
        if (p + 4 > size)
            return std::nullopt;
        for (qsizetype i = p; i < p + 4; ++i) {
            if (utf8[i] < '0' || utf8[i] > '9')
                return std::nullopt;
        }
        const int id = (utf8[p] - '0') * 10 + (utf8[p + 1] - '0');
        const int length = (utf8[p + 2] - '0') * 10 + (utf8[p + 3] - '0');
        p += 4;
        const qsizetype start = p;
        for (int n = 0; n < length; ++n) {
            if (p >= size)
                return std::nullopt;
            ++p;
            while (!lengthInBytes && p < size && (uchar(utf8[p]) & 0xC0) == 0x80)
                ++p;
        }
        fields.append({id, utf8.mid(start, p - start)});
    }
    return fields;
}

const Field *findField(const QList<Field> &fields, int id)
{
    // Returns the first field with that id; later duplicates are ignored.
    const auto it = std::find_if(fields.begin(), fields.end(), [id](const Field &f) { return f.id == id; });
    return it == fields.end() ? nullptr : &*it;
}

QString fieldText(const QList<Field> &fields, int id)
{
    const Field *f = findField(fields, id);
    return f ? QString::fromUtf8(f->value) : QString();
}

quint16 crc16Ccitt(const QByteArray &data)
{
    // Polynomial 0x1021, start value 0xFFFF, most significant bit first, no final XOR.
    quint16 crc = 0xFFFF;
    for (const char byte : data) {
        crc ^= quint16(uchar(byte)) << 8;
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc & 0x8000) ? quint16((crc << 1) ^ 0x1021) : quint16(crc << 1);
    }
    return crc;
}

// "10", "10.5", "10.50": the amount in cents; anything else is no amount.
std::optional<qint64> pixCents(const QString &amount)
{
    const qsizetype point = amount.indexOf(u'.');
    const QString whole = point < 0 ? amount : amount.left(point);
    const QString fraction = point < 0 ? QString() : amount.mid(point + 1);
    // "10." and ".5" are refused, and a whole part over 10 digits is refused so the result fits in
    // qint64.
    if (whole.isEmpty() || whole.size() > 10 || fraction.size() > 2 || (point >= 0 && fraction.isEmpty()) ||
        !isDigits(whole) || !isDigits(fraction))
        return std::nullopt;
    // "10.5": whole 10 and fraction "5", padded to "500" and cut to "50", gives 1050 cents.
    return whole.toLongLong() * 100 + (fraction + QStringLiteral("00")).left(2).toLongLong();
}

void readPix(Reading &r, const QString &text)
{
    r.kind = Kind::Pix;
    const QString incomplete = QStringLiteral("O código PIX está incompleto (CRC não confere)");
    const QByteArray utf8 = text.toUtf8();
    // The code must end with field 63 of length 04, that is "6304", followed by four hex digits.
    // The CRC covers everything up to and including "6304".
    if (utf8.size() < 8 || utf8.mid(utf8.size() - 8, 4) != "6304") {
        r.error = incomplete;
        return;
    }
    bool hex = false;
    const uint stated = utf8.right(4).toUInt(&hex, 16);
    if (!hex || stated != crc16Ccitt(utf8.left(utf8.size() - 4))) {
        r.error = incomplete;
        return;
    }

    const QString malformed = QStringLiteral("O código PIX está malformado");
    // Character counting is tried first, then byte counting. The mode that worked is reused for
    // the nested templates.
    std::optional<QList<Field>> fields = parseFields(utf8, false);
    bool lengthInBytes = false;
    if (!fields) {
        lengthInBytes = true;
        fields = parseFields(utf8, true);
    }
    // A valid code begins with field 00 and ends with the CRC field 63.
    if (!fields || fields->isEmpty() || fields->front().id != 0 || fields->back().id != 63) {
        r.error = malformed;
        return;
    }

    // The receiver's account: the template among 26 to 51 that names the PIX arrangement.
    std::optional<QList<Field>> account;
    // The first template in 26-51 whose sub-field 00 names the PIX arrangement wins. Templates
    // that name something else are skipped, but one that does not parse fails the whole code.
    for (const Field &f : *fields) {
        if (f.id < 26 || f.id > 51)
            continue;
        auto sub = parseFields(f.value, lengthInBytes);
        if (!sub) {
            r.error = malformed;
            return;
        }
        if (fieldText(*sub, 0).compare(u"br.gov.bcb.pix", Qt::CaseInsensitive) == 0) {
            account = std::move(sub);
            break;
        }
    }
    // Sub-field 01 is the key, 25 the location of a dynamic code; at least one is required.
    const QString key = account ? fieldText(*account, 1) : QString();
    const QString location = account ? fieldText(*account, 25) : QString();
    if (key.isEmpty() && location.isEmpty()) {
        r.error = QStringLiteral("O código PIX não traz a chave nem o endereço do recebedor");
        return;
    }

    std::optional<qint64> cents;
    // Field 54 is optional, but if present and unreadable the code is refused.
    if (const Field *amount = findField(*fields, 54)) {
        cents = pixCents(QString::fromUtf8(amount->value));
        if (!cents) {
            r.error = QStringLiteral("O valor do código PIX não é válido");
            return;
        }
    }

    QString txid;
    if (const Field *additional = findField(*fields, 62)) {
        const auto sub = parseFields(additional->value, lengthInBytes);
        if (!sub) {
            r.error = malformed;
            return;
        }
        // The transaction id is sub-field 05 of the additional-data field 62.
        txid = fieldText(*sub, 5);
    }

    r.ok = true;
    r.key = key;
    r.location = location;
    // account is set here, since otherwise key and location would both be empty and the function
    // would have returned.
    r.description = fieldText(*account, 2);
    r.receiver = fieldText(*fields, 59);
    r.city = fieldText(*fields, 60);
    // An amount of zero leaves the value open, as with a boleto.
    if (cents && *cents > 0)
        r.cents = cents;
    // "***" is the mark of a code without an identifier.
    r.txid = txid == u"***" ? QString() : txid;
}

bool looksLikePix(const QString &text)
{
    // Boleto and arrecadação codes are pure digits, so a code with a letter and the PIX opening
    // never goes to the digit readers.
    return text.startsWith(u"000201") && std::any_of(text.begin(), text.end(), [](QChar c) { return c.isLetter(); });
}

struct Bank
{
    int code;
    const char *name;
};

// Clearing codes (compensação) of the banks and payment institutions that issue most boletos; sorted by code.
constexpr Bank kBanks[] = {
    {1, "Banco do Brasil"},
    {3, "Banco da Amazônia"},
    {4, "Banco do Nordeste"},
    {21, "Banestes"},
    {25, "Banco Alfa"},
    {33, "Santander"},
    {37, "Banpará"},
    {41, "Banrisul"},
    {47, "Banese"},
    {70, "BRB - Banco de Brasília"},
    {74, "Banco J. Safra"},
    {77, "Banco Inter"},
    {84, "Uniprime"},
    {85, "Ailos"},
    {102, "XP Investimentos"},
    {104, "Caixa Econômica Federal"},
    {133, "Cresol"},
    {136, "Unicred"},
    {197, "Stone"},
    {208, "BTG Pactual"},
    {212, "Banco Original"},
    {218, "Banco BS2"},
    {237, "Bradesco"},
    {246, "Banco ABC Brasil"},
    {260, "Nu Pagamentos (Nubank)"},
    {290, "PagSeguro"},
    {318, "Banco BMG"},
    {323, "Mercado Pago"},
    {335, "Banco Digio"},
    {336, "C6 Bank"},
    {341, "Itaú"},
    {348, "Banco XP"},
    {364, "Efí (Gerencianet)"},
    {380, "PicPay"},
    {389, "Banco Mercantil do Brasil"},
    {403, "Cora"},
    {422, "Safra"},
    {461, "Asaas"},
    {536, "Neon"},
    {604, "Banco Industrial do Brasil"},
    {611, "Banco Paulista"},
    {623, "Banco Pan"},
    {633, "Banco Rendimento"},
    {637, "Banco Sofisa"},
    {655, "Banco Votorantim (BV)"},
    {707, "Banco Daycoval"},
    {739, "Banco Cetelem"},
    {745, "Citibank"},
    {748, "Sicredi"},
    {752, "BNP Paribas"},
    {756, "Sicoob"},
};

// Kind::None gives an empty name, so describe drops the "Tipo" line.
QString kindName(Kind kind)
{
    switch (kind) {
    case Kind::Boleto:
        return QStringLiteral("Boleto bancário");
    case Kind::Arrecadacao:
        return QStringLiteral("Arrecadação");
    case Kind::Pix:
        return QStringLiteral("PIX");
    case Kind::None:
        break;
    }
    return {};
}

QString cnpjRoot(const QString &digits)
{
    // "12345678" becomes "12.345.678".
    return digits.left(2) + u'.' + digits.mid(2, 3) + u'.' + digits.mid(5, 3);
}

} // namespace

Reading read(const QString &pasted, const QDate &today)
{
    Reading r;
    QString text = pasted.trimmed();
    if (text.isEmpty()) {
        r.error = QStringLiteral("O código está vazio");
        return r;
    }
    if (looksLikePix(text)) {
        // A code broken across lines by a mail or a PDF is still one code.
        text.remove(u'\r');
        text.remove(u'\n');
        readPix(r, text);
        if (r.ok)
            r.code = text;
        return r;
    }
    QString digits;
    digits.reserve(text.size());
    // Separators are dropped; the first other non-digit character is quoted back in the error.
    for (const QChar c : std::as_const(text)) {
        if (c >= u'0' && c <= u'9') {
            digits += c;
        } else if (!isSeparator(c)) {
            r.error = QStringLiteral("O código tem um caractere que não é dígito: “%1”").arg(c);
            return r;
        }
    }
    readDigits(r, digits, today);
    // The code is stored only on success, as the bare digits without separators.
    if (r.ok)
        r.code = digits;
    return r;
}

QString bankName(int code)
{
    // Binary search; it relies on kBanks being sorted by code.
    const auto it =
        std::lower_bound(std::begin(kBanks), std::end(kBanks), code, [](const Bank &b, int c) { return b.code < c; });
    return it != std::end(kBanks) && it->code == code ? QString::fromUtf8(it->name) : QString();
}

QString bankName(QStringView code)
{
    const QStringView trimmed = code.trimmed();
    // Up to three digits, so "001" and "1" both find code 1.
    if (trimmed.isEmpty() || trimmed.size() > 3 || !isDigits(trimmed))
        return {};
    return bankName(trimmed.toInt());
}

QStringList describe(const Reading &reading)
{
    if (!reading.ok)
        return {};
    QStringList lines;
    // Captions with an empty value are left out.
    const auto add = [&lines](const QString &caption, const QString &value) {
        if (!value.isEmpty())
            lines << caption + QStringLiteral(": ") + value;
    };
    add(QStringLiteral("Tipo"), kindName(reading.kind));
    if (!reading.bankCode.isEmpty()) {
        const QString name = bankName(reading.bankCode);
        add(QStringLiteral("Banco"),
            name.isEmpty() ? reading.bankCode : reading.bankCode + QStringLiteral(" - ") + name);
    }
    if (reading.dueDate.isValid())
        add(QStringLiteral("Vencimento"), DateText::format(reading.dueDate));
    // The value line is always present; "em aberto" stands for a missing or zero amount.
    add(QStringLiteral("Valor"),
        reading.cents ? AmountText::formatCents(*reading.cents) : QStringLiteral("em aberto"));
    add(QStringLiteral("Segmento"), reading.segment);
    if (!reading.company.isEmpty())
        add(QStringLiteral("Empresa"),
            reading.company.size() == 8 ? QStringLiteral("CNPJ ") + cnpjRoot(reading.company) : reading.company);
    add(QStringLiteral("Recebedor"), reading.receiver);
    add(QStringLiteral("Cidade"), reading.city);
    add(QStringLiteral("Chave"), reading.key);
    add(QStringLiteral("Localização"), reading.location);
    add(QStringLiteral("Descrição"), reading.description);
    add(QStringLiteral("Identificador"), reading.txid);
    add(QStringLiteral("Código"), reading.code);
    return lines;
}

QString barcodeFromLine(const QString &lineDigits)
{
    // Rearranges the digits only: no check digit is verified, and any other length gives an empty
    // string.
    if (!isDigits(lineDigits))
        return {};
    if (lineDigits.size() == kBoletoLineSize)
        return boletoBarcodeFromLine(lineDigits);
    if (lineDigits.size() == kArrecadacaoLineSize)
        return arrecadacaoBarcodeFromLine(lineDigits);
    return {};
}

QString lineFromBarcode(const QString &barcodeDigits)
{
    if (barcodeDigits.size() != kBarcodeSize || !isDigits(barcodeDigits))
        return {};
    // An arrecadação block digit depends on the value identifier, so an identifier outside 6-9
    // gives no line.
    if (barcodeDigits[0] == u'8')
        return validValueIdentifier(barcodeDigits[2]) ? arrecadacaoLineFromBarcode(barcodeDigits) : QString();
    return boletoLineFromBarcode(barcodeDigits);
}

} // namespace PaymentCode
