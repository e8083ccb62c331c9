#include "Totais.h"
#include "Connection.h"
#include "DateText.h"
#include "Fold.h"
#include "QueryView.h"

#include <QSet>

namespace Totais {

namespace {

constexpr qint64 WholeLimit = 1'000'000'000'000; // reais; a stored amount never comes near it

bool isBlank(char16_t c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

template <typename Char> std::optional<qint64> parse(const Char *p, const Char *end)
{
    while (p < end && isBlank(char16_t(*p)))
        ++p;
    while (end > p && isBlank(char16_t(end[-1])))
        --end;
    bool negative = false;
    if (p < end && (*p == '-' || *p == '+')) {
        negative = *p == '-';
        ++p;
    }
    // Whole part: digits, with periods (thousands) allowed only after a digit.
    qint64 whole = 0;
    int digits = 0;
    for (; p < end; ++p) {
        if (*p >= '0' && *p <= '9') {
            whole = whole * 10 + (*p - '0');
            if (whole >= WholeLimit)
                return std::nullopt;
            ++digits;
        } else if (*p == '.' && digits > 0) {
            continue;
        } else {
            break;
        }
    }
    if (digits == 0)
        return std::nullopt;
    int fraction[3] = {0, 0, 0};
    if (p < end && *p == ',') {
        int n = 0;
        for (++p; p < end && *p >= '0' && *p <= '9'; ++p)
            if (n < 3)
                fraction[n++] = *p - '0';
    }
    if (p != end)
        return std::nullopt;
    const qint64 cents = whole * 100 + fraction[0] * 10 + fraction[1] + (fraction[2] >= 5 ? 1 : 0);
    return negative ? -cents : cents;
}

// Adds an amount cell to the running sums; a cell that does not read adds nothing, and neither does one
// that would carry a sum past what 64 bits of cents hold (only ever seen in made-up data).
void add(QByteArrayView cell, qint64 sign, std::initializer_list<qint64 *> sums)
{
    const auto value = centavos(cell.data(), cell.size());
    if (!value)
        return;
    qint64 next[2];
    qsizetype n = 0;
    for (qint64 *sum : sums)
        if (__builtin_add_overflow(*sum, sign * *value, &next[n++]))
            return;
    n = 0;
    for (qint64 *sum : sums)
        *sum = next[n++];
}

// The open bills of one side: every one, or with a limit those due up to it (a due date that does
// not read counts as due).
qint64 contasEmAberto(const std::shared_ptr<Connection> &db, const QString &table, const QDate *limite)
{
    QueryView bills(db);
    // Only the columns the sums read: the rows are those of "SELECT *", at half the cost.
    bills.open(QStringLiteral("SELECT Valor, [Data de Vencimento] FROM %1 WHERE [VALOR PAGO] = 'N'").arg(table));
    const int valor = bills.columnIndex(QStringLiteral("Valor"));
    const int vencimento = bills.columnIndex(QStringLiteral("Data de Vencimento"));
    qint64 total = 0;
    for (int row = 0; row < bills.count(); ++row) {
        if (limite) {
            const QDate due = DateText::read(bills.cell(row, vencimento));
            if (due.isValid() && due > *limite)
                continue;
        }
        add(bills.rawCell(row, valor), 1, {&total});
    }
    return total;
}

} // namespace

std::optional<qint64> centavos(const char *utf8, qsizetype size)
{
    return parse(utf8, utf8 + size);
}

std::optional<qint64> centavos(QStringView text)
{
    return parse(text.utf16(), text.utf16() + text.size());
}

QString formata(qint64 centavos)
{
    const bool negative = centavos < 0;
    const quint64 magnitude = negative ? 0 - quint64(centavos) : quint64(centavos);
    QString digits = QString::number(magnitude / 100);
    for (qsizetype i = digits.size() - 3; i > 0; i -= 3)
        digits.insert(i, QLatin1Char('.'));
    const int rest = int(magnitude % 100);
    return (negative ? QStringLiteral("-") : QString()) + digits + QLatin1Char(',') + QLatin1Char('0' + rest / 10) +
           QLatin1Char('0' + rest % 10);
}

QString relatorio(const QDate *limite, QStringView lineBreak, const QDate &hoje)
{
    const QString br = lineBreak.toString();
    QString text = limite ? QStringLiteral("Previsão de saldo com base nos lançamentos de caixas, contas bancárias, "
                                           "contas a pagar e contas a receber registrados até o dia ") +
                                DateText::format(*limite)
                          : QStringLiteral("Totais baseados em dados registrados até o dia ") + DateText::format(hoje);
    text += br + br + QStringLiteral("Caixas:") + br;

    const auto db = Connection::main();
    qint64 caixas = 0;
    if (db) {
        QueryView contas(db);
        contas.open(QStringLiteral("SELECT * FROM CAIXAS ORDER BY CÓDIGO"));
        const int codigo = contas.columnIndex(QStringLiteral("Código"));
        QueryView movimentos(db);
        // Movements belong to an account by its code: a code listed twice is still one account's money.
        QSet<QString> listed;
        for (int row = 0; row < contas.count(); ++row) {
            const QString conta = contas.cell(row, codigo);
            const QString key = Fold::key(conta);
            if (listed.contains(key))
                continue;
            listed.insert(key);
            // Only the summed columns: the same movements as "SELECT *", without copying their texts.
            movimentos.open(QStringLiteral("SELECT Débito, Crédito FROM CAIXA WHERE CAIXA = ?"), {conta});
            const int debito = movimentos.columnIndex(QStringLiteral("Débito"));
            const int credito = movimentos.columnIndex(QStringLiteral("Crédito"));
            qint64 saldo = 0;
            for (int m = 0; m < movimentos.count(); ++m) {
                add(movimentos.rawCell(m, debito), -1, {&saldo, &caixas});
                add(movimentos.rawCell(m, credito), 1, {&saldo, &caixas});
            }
            text += conta + QStringLiteral(": ") + formata(saldo) + br;
        }
    }
    const qint64 pagar = db ? contasEmAberto(db, QStringLiteral("PAGAR"), limite) : 0;
    const qint64 receber = db ? contasEmAberto(db, QStringLiteral("RECEBER"), limite) : 0;
    text += QStringLiteral("Total em Caixas: ") + formata(caixas) + br;
    text += br + QStringLiteral("Contas a Pagar/Receber:") + br;
    text += QStringLiteral("Pagar: ") + formata(pagar) + br;
    text += QStringLiteral("Receber: ") + formata(receber) + br + br;
    text += QStringLiteral("Receber - Pagar: ") + formata(receber - pagar) + br;
    text += br + QStringLiteral("Total Geral: ") + formata(caixas - pagar + receber);
    return text;
}

} // namespace Totais
