/*
 * Writes bills through QueryView rows: lanca and Parcelamento::grava add new rows, and baixa
 * updates one open bill. Each write path runs inside one Transaction, so an early return before
 * commit() lets the group's destructor roll back every row already saved. somaPorTipo reads the
 * bills of one category at a time. prazo, textoPagavel and notaDoPrazo turn a stored due date and
 * a CalendarioBancario into the payable day and its wording. partes splits a Money value into a
 * first part and instalments, and gives nothing when any part is out of Money's range.
 */
#include "Bills.h"
#include "CalendarioBancario.h"
#include "Fold.h"
#include "Connection.h"
#include "DateText.h"
#include "QueriesBills.h"
#include "QueriesCategories.h"
#include "QueriesLedger.h"
#include "QueryView.h"
#include "Readings.h"
#include "Transaction.h"

#include <cmath>

namespace Bills {

QString tabela(Lado lado)
{
    return lado == Lado::Pagar ? QStringLiteral("Pagar") : QStringLiteral("Receber");
}

// Returns repeticoes + 1 dates, the first included. Each one is primeiro.addMonths(m), not the
// previous date plus a month, so 31/01/2024 with 2 repetitions gives 31/01, 29/02, 31/03 and does
// not drift to the 29th.
QList<QDate> vencimentos(const QDate &primeiro, int repeticoes)
{
    QList<QDate> out;
    out.reserve(repeticoes + 1);
    for (int m = 0; m <= repeticoes; ++m)
        out.append(primeiro.addMonths(m));
    return out;
}

QString textoDoBanco(const QString &banco, const QString &cheque)
{
    // The separator only stands between a bank and a cheque: a bank typed alone is stored as typed
    // (it used to gain " / ", three characters the user never typed).
    if (cheque.isEmpty())
        return banco.isNull() ? QStringLiteral("") : banco;
    // A cheque with no bank keeps the separator without a leading space; banco "Centro" with
    // cheque "123" gives "Centro / 123".
    if (banco.isEmpty())
        return QStringLiteral("/ ") + cheque;
    return banco + QStringLiteral(" / ") + cheque;
}

// A missing connection or a repetition count outside 0..MaxRepeticoes is refused before any query
// is opened.
bool lanca(const std::shared_ptr<Connection> &db, Lado lado, const Conta &c, int repeticoes)
{
    if (!db || repeticoes < 0 || repeticoes > MaxRepeticoes)
        return false;
    QueryView bills(db);
    bills.setQuiet(true);
    bills.open(Queries::Bills::Novas(tabela(lado)));
    const int cCodigo = bills.columnIndex(QStringLiteral("Código de Pagamento")),
              cVencimento = bills.columnIndex(QStringLiteral("Data de Vencimento")),
              cValor = bills.columnIndex(QStringLiteral("Valor")),
              cFornecedor = bills.columnIndex(QStringLiteral("Fornecedor")),
              cHistorico = bills.columnIndex(QStringLiteral("Histórico")),
              cBanco = bills.columnIndex(QStringLiteral("Banco")), cTipo = bills.columnIndex(QStringLiteral("Tipo")),
              cObservacao = bills.columnIndex(QStringLiteral("Observação")),
              cPago = bills.columnIndex(QStringLiteral("Valor Pago"));
    // The base the repetitions count up from: a first cheque "100" gives "101" and "102" for k 1
    // and 2.
    const double chequeBase = Readings::leadingNumber(c.cheque);
    const QString valor = c.valor ? c.valor->text() : QStringLiteral("");

    // Read before the writes begin: the calendar's local holidays.
    const std::optional<CalendarioBancario> cal =
        c.ajustarDiaUtil && repeticoes > 0 ? std::optional(CalendarioBancario::carregar(db)) : std::nullopt;

    // The bill and its repetitions land together: one that cannot be stored takes the others back.
    Transaction group(db);
    // A group that could not start has already told the user, so nothing is written.
    if (!group.active())
        return false;
    const QList<QDate> datas = vencimentos(c.vencimento, repeticoes);
    for (int k = 0; k < datas.size(); ++k) {
        bills.addNew();
        // A code pays one bill: the repetitions do not carry it.
        if (k == 0 && !c.codigo.isEmpty())
            bills.setValue(cCodigo, c.codigo);
        // Only repetitions are moved to a payable day, and only when a calendar was loaded, which
        // needs ajustarDiaUtil and at least one repetition.
        bills.setValue(cVencimento, DateText::format(k > 0 && cal ? cal->pagavelAte(datas[k], c.tributo) : datas[k]));
        bills.setValue(cValor, valor);
        bills.setValue(cFornecedor, c.fornecedor);
        bills.setValue(cHistorico, c.historico);
        // The cheque is counted up from the first; without one every repetition carries the bank text the
        // way the first bill does.
        const QString cheque = k == 0 || c.cheque.isEmpty() ? Readings::chequeNumber(c.cheque)
                                                            : QString::number(chequeBase + k, 'f', 0);
        bills.setValue(cBanco, textoDoBanco(c.banco, cheque));
        bills.setValue(cTipo, c.tipo);
        bills.setValue(cObservacao, c.observacao);
        bills.setValue(cPago, QStringLiteral("N"));
        // Returning here destroys group, which rolls back the bills saved in earlier iterations.
        if (!bills.save())
            return false;
    }
    // A failed commit reports and rolls back by itself, so false still means nothing was stored.
    return group.commit();
}

QString jaBaixada(Lado lado)
{
    return lado == Lado::Pagar ? QStringLiteral("Esta conta já foi paga (ou excluída) enquanto esta janela estava "
                                                "aberta. Nada foi gravado.")
                               : QStringLiteral("Esta conta já foi recebida (ou excluída) enquanto esta janela "
                                                "estava aberta. Nada foi gravado.");
}

Baixa baixa(const std::shared_ptr<Connection> &db, Lado lado, qint64 conta, const QString &dataPaga,
            const QString &valorPago, const std::optional<Ledger::Movimento> &movimento)
{
    if (!db)
        return Baixa::Falhou;
    // The group starts before the bill is read, so the open-bill check and the update below fall
    // in the same transaction.
    Transaction group(db);
    if (!group.active())
        return Baixa::Falhou;
    // Only a bill that is still open is settled: one settled meanwhile (by another window or program)
    // would otherwise be paid twice.
    QueryView bill(db);
    if (!bill.open(Queries::Bills::AbertaPorId(tabela(lado)), {conta}))
        return Baixa::Falhou;
    // Any count but one means the id no longer names an open bill; returning lets group roll back
    // with nothing written.
    if (bill.count() != 1)
        return Baixa::JaBaixada;
    bill.setValue(QStringLiteral("Data Paga"), dataPaga);
    bill.setValue(QStringLiteral("Valor Pago"), valorPago);
    if (!bill.save())
        return Baixa::Falhou;
    // The movement is saved in the same group, so if it fails, the bill's settlement is rolled
    // back with it.
    if (movimento) {
        QueryView mov(db);
        mov.open(Queries::Ledger::Novos);
        if (!Ledger::grava(mov, *movimento, true))
            return Baixa::Falhou;
    }
    return group.commit() ? Baixa::Feita : Baixa::Falhou;
}

QList<SomaDoTipo> somaPorTipo(const std::shared_ptr<Connection> &db, Lado lado, bool pagas, const QDate &inicio,
                              const QDate &fim)
{
    QList<SomaDoTipo> out;
    if (!db)
        return out;
    // The dates filter only when both are valid; with either one invalid, every bill of the
    // category is summed.
    const bool range = inicio.isValid() && fim.isValid();
    QueryView tipos(db);
    tipos.open(Queries::Categories::NaOrdem);
    const int descricao = tipos.columnIndex(Queries::Categories::Coluna);
    QueryView contas(db);
    const QString sql = Queries::Bills::DoTipo(tabela(lado), pagas);
    for (int row = 0; row < tipos.count(); ++row) {
        const QString tipo = tipos.cell(row, descricao);
        // The same view is reopened once per category, with the category as the query's only
        // parameter, and the column indexes are looked up again after each open.
        contas.open(sql, {tipo});
        const int valor = contas.columnIndex(QStringLiteral("Valor"));
        const int vencimento = contas.columnIndex(QStringLiteral("Data de Vencimento"));
        Money sum;
        for (int b = 0; b < contas.count(); ++b) {
            if (range) {
                const QDate due = DateText::read(contas.cell(b, vencimento));
                // A due date that does not read keeps its bill in the sum.
                if (due.isValid() && (due < inicio || due > fim))
                    continue;
            }
            // An amount that does not read adds zero, so a bill stored without a value does not
            // stop the sum.
            sum += Money::readOrZero(contas.rawCell(b, valor));
        }
        // A category with no bills, or whose bills add up to zero, is left out.
        if (!sum.isZero())
            out.append({tipo, sum});
    }
    return out;
}

bool ehTributo(const QString &tipo)
{
    // The category is trimmed before the comparison, so " Impostos " is matched like "Impostos".
    for (const char16_t *name : {u"Imposto", u"Impostos", u"Tributo", u"Tributos"})
        if (Fold::sameText(tipo.trimmed(), name))
            return true;
    return false;
}

std::optional<Prazo> prazo(const QString &vencimento, bool tributo, const QDate &hoje, const CalendarioBancario &cal)
{
    const QDate v = DateText::read(vencimento);
    if (!v.isValid())
        return std::nullopt;
    Prazo p{v, cal.pagavelAte(v, tributo)};
    // Overdue is judged against the payable day, not the due date: a bill due on a Saturday and
    // payable on Monday is not yet overdue on that Monday. An invalid hoje never marks a bill
    // overdue.
    p.vencida = hoje.isValid() && hoje > p.pagavelAte;
    return p;
}

QString textoPagavel(const Prazo &p)
{
    QString out;
    // The day is shown only when it moved, and "vencida" follows it after a comma or stands alone;
    // an unmoved bill that is not overdue gives an empty text.
    if (p.movido())
        out = QStringLiteral("%1 (%2)").arg(DateText::format(p.pagavelAte), CalendarioBancario::nomeDoDia(p.pagavelAte));
    if (p.vencida)
        out += out.isEmpty() ? QStringLiteral("vencida") : QStringLiteral(", vencida");
    return out;
}

QString notaDoPrazo(const Prazo &p, bool tributo)
{
    // A bill payable on its own due date gets no note.
    if (!p.movido())
        return {};
    const QString dm = QStringLiteral("dd/MM");
    return QStringLiteral("vence %1 %2, %3 %4 %5")
        .arg(CalendarioBancario::nomeDoDia(p.vencimento), p.vencimento.toString(dm),
             tributo ? QStringLiteral("tributo: pague até") : QStringLiteral("pode ser paga sem multa até"),
             CalendarioBancario::nomeDoDia(p.pagavelAte), p.pagavelAte.toString(dm));
}

} // namespace Bills

namespace Parcelamento {

std::optional<Partes> partes(Money valor, int numero, double entradaPct)
{
    // A count outside 1..MaxParcelas, or a NaN or infinite percentage, is refused before any
    // arithmetic.
    if (numero < 1 || numero > MaxParcelas || !std::isfinite(entradaPct))
        return std::nullopt;
    Partes p;
    // With a single part, the whole value is the first part and the percentage is not used.
    p.entrada = numero == 1 ? valor : valor.percent(entradaPct);
    if (!p.entrada.inRange())
        return std::nullopt;
    // For example, 100,00 in 3 parts with 10%: the first part is 10,00, and the remaining 90,00 is
    // split into the two parts after it.
    p.parcelas = (valor - p.entrada).split(numero - 1);
    for (const Money &m : p.parcelas)
        if (!m.inRange())
            return std::nullopt;
    return p;
}

bool grava(const std::shared_ptr<Connection> &db, const Plano &plano, const QDate &hoje)
{
    if (!db)
        return false;
    // Every bill of the plan, and the first part's movement, carry hoje as their issue date.
    const QString emissao = DateText::format(hoje);
    Transaction group(db);
    if (!group.active())
        return false;
    QueryView bills(db);
    bills.setQuiet(true);
    bills.open(Queries::Bills::Novas(Bills::tabela(Bills::Lado::Pagar)));
    // Fills a new row of the bills to pay and saves it; false when the save fails.
    auto addBill = [&](const QDate &due, Money amount, const QString &historico) {
        bills.addNew();
        bills.setValue(QStringLiteral("Data de Vencimento"), DateText::format(due));
        bills.setValue(QStringLiteral("Valor"), amount.text());
        bills.setValue(QStringLiteral("Fornecedor"), plano.fornecedor);
        bills.setValue(QStringLiteral("Histórico"), historico);
        bills.setValue(QStringLiteral("Data de Emissão"), emissao);
        bills.setValue(QStringLiteral("Tipo"), plano.tipo);
        bills.setValue(QStringLiteral("Valor Pago"), QStringLiteral("N"));
        return bills.save();
    };
    // A first part due today is paid at once as a movement of plano.conta; otherwise it becomes
    // the first bill, due on plano.primeira.
    if (plano.primeira == hoje) {
        QueryView mov(db);
        mov.setQuiet(true);
        mov.open(Queries::Ledger::Novos);
        const Ledger::Movimento entrada{emissao,       plano.conta, plano.documento, plano.descricao,
                                        plano.tipo,    plano.partes.entrada, false};
        if (!Ledger::grava(mov, entrada, true))
            return false;
    } else if (!addBill(plano.primeira, plano.partes.entrada, plano.descricao)) {
        return false;
    }
    for (int k = 0; k < plano.partes.parcelas.size(); ++k) {
        // Part k + 2 is due (k + 1) × intervaloDias days after the first, the product taken in
        // qint64. For example, with an interval of 30, parts 2 and 3 fall 30 and 60 days after
        // primeira.
        const QDate due = plano.primeira.addDays(qint64(k + 1) * plano.intervaloDias);
        // The histórico numbers the part, so the second one reads "<descrição> - Parc. 2".
        if (!addBill(due, plano.partes.parcelas[k], plano.descricao + QStringLiteral(" - Parc. ") + QString::number(k + 2)))
            return false;
    }
    // The plan's rows are stored only here; any earlier return rolls back those already saved.
    return group.commit();
}

} // namespace Parcelamento
