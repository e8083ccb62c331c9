/*
 * Builds the account statement in the scratch table TMPCAIXA. gerar opens both connections and
 * clears TMPCAIXA inside one transaction. Ledger::extrato then walks the account's movements with
 * their running balance, and each movement whose day falls in the range is appended under a fresh
 * tag, with its amounts turned into "#,##0.00" text. Only after the commit are the report sources
 * restored and Command3 bound to that tag.
 */
#include "Extrato.h"
#include "Ledger.h"
#include "Money.h"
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
    // The counter keeps tags apart when one process starts two runs in the same millisecond; the
    // third run might be tagged "14:03:07.125 4312-3".
    static int counter = 0;
    return QStringLiteral("%1 %2-%3")
        .arg(QTime::currentTime().toString(QStringLiteral("HH:mm:ss.zzz")))
        .arg(QCoreApplication::applicationPid())
        .arg(++counter);
}

namespace {

int dayKey(const QDate &d)
{
    // Gives yyyymmdd as an int so that days compare in order: 15 March 2009 gives 20090315.
    return d.year() * 10000 + d.month() * 100 + d.day();
}

// The movement's day as yyyymmdd; 0 when its Data does not read as a date.
int movementDay(QByteArrayView raw)
{
    // A nonzero key from storedKey is used as it is. Any other text is tried with the general date
    // reader, and a text that does not read as a date gives 0.
    if (const int key = DateText::storedKey(raw.data(), int(raw.size())))
        return key;
    const QDate d = DateText::read(QString::fromUtf8(raw));
    return d.isValid() ? dayKey(d) : 0;
}

// Whether a stored amount already reads exactly as "#,##0.00" writes it (1.234,56; 0,00; -849,50).
bool isFormatted(QByteArrayView raw)
{
    qsizetype i = 0, n = raw.size();
    if (n && raw[0] == '-')
        ++i;
    // The comma must sit third from the end with two digits after it: in "1.234,56", n is 8 and
    // the comma is at 5.
    const qsizetype comma = n - 3;
    if (comma <= i || raw[comma] != ',' || !isdigit(uchar(raw[n - 2])) || !isdigit(uchar(raw[n - 1])))
        return false;
    const qsizetype whole = comma - i;
    // whole counts the characters before the comma. Since a dot follows every three digits,
    // lengths 4, 8 and so on cannot occur. A leading zero is allowed only as the lone digit, as in
    // "0,00".
    if (whole % 4 == 0 || (raw[i] == '0' && whole != 1))
        return false;
    bool zero = true;
    for (qsizetype k = i; k < comma; ++k) {
        // Counting back from the comma, every fourth place must be a dot: in "1.234,56", k=1 gives
        // 5-1=4, which is the dot.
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
QByteArrayView amountText(QByteArrayView raw, QByteArray *buffer)
{
    // A blank cell is stored as zero rather than left empty.
    if (raw.trimmed().isEmpty()) {
        *buffer = QByteArrayLiteral("0,00");
        return *buffer;
    }
    if (isFormatted(raw))
        return raw;
    // Text that Money::read cannot parse is copied as it stands.
    const auto value = Money::read(raw);
    if (!value)
        return raw;
    *buffer = value->utf8();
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

    // Clearing and every append share one transaction, which is committed only when the walk and
    // every append succeeded.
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
    // A movement whose Data does not read as a date gets day 0. It skips the range test below and
    // is always listed.
    const int inicio = dayKey(pedido.inicio), fim = dayKey(pedido.fim);
    int cCaixa = -1, cData, cHistorico, cDebito, cCredito, cTipo;
    bool written = true;
    // The running balance takes every movement; only those inside the range are listed.
    const bool read = Ledger::extrato(main, pedido.conta, pedido.tipo, [&](const QueryView &mov, int row, Money saldo) {
        // Column indexes are looked up once, on the first movement. cCaixa stays -1 until then.
        if (cCaixa < 0) {
            cCaixa = mov.columnIndex(QStringLiteral("Caixa"));
            cData = mov.columnIndex(QStringLiteral("Data"));
            cHistorico = mov.columnIndex(QStringLiteral("Histórico"));
            cDebito = mov.columnIndex(QStringLiteral("Débito"));
            cCredito = mov.columnIndex(QStringLiteral("Crédito"));
            cTipo = mov.columnIndex(QStringLiteral("Tipo"));
        }
        const QByteArrayView data = mov.rawCell(row, cData);
        const int dia = movementDay(data);
        // Returning true moves on to the next movement without writing this one.
        if (dia && (dia < inicio || dia > fim))
            return true;
        QByteArray debitoBuffer, creditoBuffer;
        written = linhas.append({mov.rawCell(row, cCaixa), data, mov.rawCell(row, cHistorico),
                                 amountText(mov.rawCell(row, cDebito), &debitoBuffer),
                                 amountText(mov.rawCell(row, cCredito), &creditoBuffer), mov.rawCell(row, cTipo),
                                 saldo.utf8(), tag});
        // r.linhas counts the rows written. A false from append ends the walk and leaves written
        // false for the check after it.
        r.linhas += written;
        return written;
    });
    if (!read || !written || !t.commit())
        return r;

    // The sources are restored, and Command3 bound to this run's tag, only after a committed
    // write, so the report reads this run's rows alone.
    ReportSources::restore();
    ReportSources::command(ReportSource::Command3) = {QStringLiteral("SELECT * FROM TMPCAIXA WHERE TEMPO = ?"),
                                                      {r.tag}};
    r.ok = true;
    return r;
}

} // namespace Extrato
