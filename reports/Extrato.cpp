#include "Extrato.h"
#include "AmountText.h"
#include "Connection.h"
#include "DateText.h"
#include "QueryView.h"
#include "ReportSources.h"
#include "ScratchTable.h"
#include "Transaction.h"

#include <QCoreApplication>
#include <QTime>
#include <cctype>

namespace Extrato {

QString titulo(const QString &conta, const QString &tipo)
{
    QString t = QStringLiteral(" Fluxo da Conta ") + conta;
    if (!tipo.isEmpty())
        t += QStringLiteral(" (Filtro: ") + tipo + QLatin1Char(')');
    return t;
}

QString novaTag()
{
    static int counter = 0;
    return QStringLiteral("%1 %2-%3")
        .arg(QTime::currentTime().toString(QStringLiteral("HH:mm:ss.zzz")))
        .arg(QCoreApplication::applicationPid())
        .arg(++counter);
}

namespace {

int dayKey(const QDate &d)
{
    return d.year() * 10000 + d.month() * 100 + d.day();
}

// The movement's day as yyyymmdd; 0 when its Data does not read as a date.
int movementDay(QByteArrayView raw)
{
    if (const int key = DateText::storedKey(raw.data(), int(raw.size())))
        return key;
    const QDate d = DateText::read(QString::fromUtf8(raw));
    return d.isValid() ? dayKey(d) : 0;
}

// An empty amount counts as zero.
std::optional<double> amount(QByteArrayView raw)
{
    if (raw.trimmed().isEmpty())
        return 0.0;
    return AmountText::read(raw.data(), int(raw.size()));
}

// Whether a stored amount already reads exactly as "#,##0.00" writes it (1.234,56; 0,00; -849,50).
bool isFormatted(QByteArrayView raw)
{
    qsizetype i = 0, n = raw.size();
    if (n && raw[0] == '-')
        ++i;
    const qsizetype comma = n - 3;
    if (comma <= i || raw[comma] != ',' || !isdigit(uchar(raw[n - 2])) || !isdigit(uchar(raw[n - 1])))
        return false;
    const qsizetype whole = comma - i;
    if (whole % 4 == 0 || (raw[i] == '0' && whole != 1))
        return false;
    bool zero = true;
    for (qsizetype k = i; k < comma; ++k) {
        const bool dot = (comma - k) % 4 == 0;
        if (dot ? raw[k] != '.' : !isdigit(uchar(raw[k])))
            return false;
        zero = zero && (dot || raw[k] == '0');
    }
    // "-0,00" is written "0,00".
    return !(i && zero && raw[n - 2] == '0' && raw[n - 1] == '0');
}

// An amount as the statement stores it: "#,##0.00" when it reads ("0,00" for an empty cell), else as
// stored. A reformatted text is kept in *buffer.
QByteArrayView amountText(QByteArrayView raw, const std::optional<double> &value, QByteArray *buffer)
{
    if (!value || isFormatted(raw))
        return raw;
    *buffer = AmountText::format(*value).toUtf8();
    return *buffer;
}

} // namespace

Resultado gerar(const Pedido &pedido)
{
    Resultado r;
    r.tag = novaTag();
    r.titulo = titulo(pedido.conta, pedido.tipo);
    auto scratch = Connection::scratch();
    auto main = Connection::main();
    if (!scratch || !main)
        return r;

    QueryView movimentos(main);
    // Only the columns the statement keeps. Without a category, "contains the empty text" is every
    // movement that has a Tipo at all; said plainly, it spares a LIKE on each of the account's movements.
    if (pedido.tipo.isEmpty())
        movimentos.open(QStringLiteral("SELECT Caixa, Data, Histórico, Débito, Crédito, Tipo FROM Caixa "
                                       "WHERE (Caixa.Caixa = ?) And (Tipo IS NOT NULL) "
                                       "ORDER BY Caixa.Data, Caixa.Histórico"),
                        {pedido.conta});
    else
        movimentos.open(QStringLiteral("SELECT Caixa, Data, Histórico, Débito, Crédito, Tipo FROM Caixa "
                                       "WHERE (Caixa.Caixa = ?) And (Tipo LIKE ?) "
                                       "ORDER BY Caixa.Data, Caixa.Histórico"),
                        {pedido.conta, QueryView::contains(pedido.tipo)});
    const int cCaixa = movimentos.columnIndex(QStringLiteral("Caixa"));
    const int cData = movimentos.columnIndex(QStringLiteral("Data"));
    const int cHistorico = movimentos.columnIndex(QStringLiteral("Histórico"));
    const int cDebito = movimentos.columnIndex(QStringLiteral("Débito"));
    const int cCredito = movimentos.columnIndex(QStringLiteral("Crédito"));
    const int cTipo = movimentos.columnIndex(QStringLiteral("Tipo"));
    const int inicio = dayKey(pedido.inicio), fim = dayKey(pedido.fim);

    Transaction t(scratch);
    if (!t.active())
        return r;
    ScratchTable linhas(scratch, QStringLiteral("TMPCAIXA"),
                        {QStringLiteral("Caixa"), QStringLiteral("Data"), QStringLiteral("Histórico"),
                         QStringLiteral("Débito"), QStringLiteral("Crédito"), QStringLiteral("Tipo"),
                         QStringLiteral("Saldo"), QStringLiteral("Tempo")});
    if (!linhas.clear())
        return r;
    const QByteArray tag = r.tag.toUtf8();
    double saldo = 0;
    for (int row = 0; row < movimentos.count(); ++row) {
        const QByteArrayView debitoRaw = movimentos.rawCell(row, cDebito);
        const QByteArrayView creditoRaw = movimentos.rawCell(row, cCredito);
        const auto debito = amount(debitoRaw), credito = amount(creditoRaw);
        if (debito && credito)
            saldo = saldo - *debito + *credito;
        const QByteArrayView data = movimentos.rawCell(row, cData);
        const int dia = movementDay(data);
        if (dia && (dia < inicio || dia > fim))
            continue;
        const QByteArray saldoText = AmountText::format(saldo).toUtf8();
        QByteArray debitoBuffer, creditoBuffer;
        if (!linhas.append({movimentos.rawCell(row, cCaixa), data, movimentos.rawCell(row, cHistorico),
                            amountText(debitoRaw, debito, &debitoBuffer), amountText(creditoRaw, credito, &creditoBuffer),
                            movimentos.rawCell(row, cTipo), saldoText, tag}))
            return r;
        ++r.linhas;
    }
    if (!t.commit())
        return r;

    ReportSources::restore();
    ReportSources::command(ReportSource::Command3) = {QStringLiteral("SELECT * FROM TMPCAIXA WHERE TEMPO = ?"),
                                                      {r.tag}};
    r.ok = true;
    return r;
}

} // namespace Extrato
