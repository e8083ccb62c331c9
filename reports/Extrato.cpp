#include "Extrato.h"
#include "AmountText.h"
#include "Connection.h"
#include "DateText.h"
#include "QueryView.h"
#include "ReportSources.h"
#include "Transaction.h"

#include <QCoreApplication>
#include <QTime>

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

// An amount as the statement stores it: "0,00" for an empty cell, "#,##0.00" when it reads, else as stored.
QString amountText(QByteArrayView raw, std::optional<double> *value)
{
    if (raw.trimmed().isEmpty()) {
        *value = 0.0;
        return QStringLiteral("0,00");
    }
    *value = AmountText::read(raw.data(), int(raw.size()));
    return *value ? AmountText::format(**value) : QString::fromUtf8(raw);
}

bool removeAll(QueryView &view)
{
    while (view.count() > 0) {
        view.moveLast();
        if (!view.remove())
            return false;
    }
    return true;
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
    movimentos.open(QStringLiteral("SELECT * FROM Caixa WHERE (Caixa.Caixa = ?) And (Tipo LIKE ?) "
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
    QueryView anteriores(scratch);
    anteriores.open(QStringLiteral("SELECT * FROM TMPCAIXA"));
    if (!removeAll(anteriores))
        return r;

    QueryView linhas(scratch);
    linhas.open(QStringLiteral("SELECT * FROM TMPCAIXA WHERE TEMPO = ?"), {r.tag});
    double saldo = 0;
    for (int row = 0; row < movimentos.count(); ++row) {
        std::optional<double> debito, credito;
        const QString debitoText = amountText(movimentos.rawCell(row, cDebito), &debito);
        const QString creditoText = amountText(movimentos.rawCell(row, cCredito), &credito);
        if (debito && credito)
            saldo = saldo - *debito + *credito;
        const QByteArrayView data = movimentos.rawCell(row, cData);
        const int dia = movementDay(data);
        if (dia && (dia < inicio || dia > fim))
            continue;
        linhas.addNew();
        linhas.setValue(QStringLiteral("Caixa"), movimentos.cell(row, cCaixa));
        linhas.setValue(QStringLiteral("Data"), QString::fromUtf8(data));
        linhas.setValue(QStringLiteral("Histórico"), movimentos.cell(row, cHistorico));
        linhas.setValue(QStringLiteral("Débito"), debitoText);
        linhas.setValue(QStringLiteral("Crédito"), creditoText);
        linhas.setValue(QStringLiteral("Tipo"), movimentos.cell(row, cTipo));
        linhas.setValue(QStringLiteral("Saldo"), AmountText::format(saldo));
        linhas.setValue(QStringLiteral("Tempo"), r.tag);
        if (!linhas.save())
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
