#pragma once

#include "Ledger.h"
#include "Money.h"

#include <QDate>
#include <QList>
#include <QString>
#include <memory>
#include <optional>

class CalendarioBancario;
class Connection;

// The rules of the bills to pay and to receive: entering a bill with its monthly repetitions, settling
// one into an account, and the instalment plan. Each writes its rows in one short transaction, after
// the user's input is complete.
namespace Bills {

enum class Lado { Pagar, Receber };
QString tabela(Lado lado); // "Pagar" / "Receber"

// The due dates of a bill and of its repetitions in the next months: each is the first one moved by
// whole calendar months, on the month's last day when it has no such day (31/01/2024, 29/02/2024...).
QList<QDate> vencimentos(const QDate &primeiro, int repeticoes);

// A bill as the entry dialog gathers it.
struct Conta
{
    QDate vencimento;
    std::optional<Money> valor; // none: the amount is not known yet, stored empty and asked for at settlement
    QString fornecedor;
    QString historico;
    QString banco;  // as typed; with a cheque, " / " and the cheque number follow it in the stored Banco
    QString cheque; // as typed; counted up in the repetitions
    QString tipo;
    QString observacao;
    QString codigo; // the boleto or PIX code the bill was entered from: only the first bill keeps it
    // The repetitions' due dates moved off weekends and bank holidays: to the next business day, or for a
    // tax to the one before. The first due date is always stored as typed.
    bool ajustarDiaUtil = false;
    bool tributo = false;
};

// The stored Banco: the bank as typed, and " / " and the cheque number when there is a cheque.
QString textoDoBanco(const QString &banco, const QString &cheque);

// The most repetitions one entry makes: fifty years of monthly bills.
inline constexpr int MaxRepeticoes = 600;

// Stores the bill and its repetitions, each an independent open bill, together or not at all. False
// when nothing was stored (the user has been told why).
bool lanca(const std::shared_ptr<Connection> &db, Lado lado, const Conta &conta, int repeticoes);

// Settling an open bill: its payment date and amount, stored as typed, and the movement the user
// confirmed (none when the movement dialog was closed without it), written together.
enum class Baixa { Feita, JaBaixada, Falhou };
Baixa baixa(const std::shared_ptr<Connection> &db, Lado lado, qint64 conta, const QString &dataPaga,
            const QString &valorPago, const std::optional<Ledger::Movimento> &movimento);
QString jaBaixada(Lado lado); // what the user is told when the bill was settled meanwhile

// The open (or settled) bills of a side summed per category, in the categories' own order, those with
// nothing left out. With both dates valid only the bills due between them count (a due date that does
// not read counts).
struct SomaDoTipo
{
    QString tipo;
    Money total;
};
QList<SomaDoTipo> somaPorTipo(const std::shared_ptr<Connection> &db, Lado lado, bool pagas, const QDate &inicio,
                              const QDate &fim);

// Whether a bill's category marks it as a tax ("Imposto", "Impostos", "Tributo", "Tributos"): a tax due
// on a day the banks are closed is paid on the business day before instead of after.
bool ehTributo(const QString &tipo);

// Where an open bill stands on a day: the day it can be paid without a fine (its due date, or the business
// day after it; for a tax the one before), and whether it is overdue, that is, that day has passed.
struct Prazo
{
    QDate vencimento;
    QDate pagavelAte;
    bool vencida = false;
    bool movido() const { return pagavelAte != vencimento; }
};
// Nothing when the stored due date does not read.
std::optional<Prazo> prazo(const QString &vencimento, bool tributo, const QDate &hoje, const CalendarioBancario &cal);
// What the open-bills windows show under "Pagável até": the day when the due date is not a business day,
// "vencida" once it has passed, nothing otherwise ("18/02/2026 (quarta)", "18/02/2026 (quarta), vencida").
QString textoPagavel(const Prazo &p);
// The note beside a bill on the dashboard when its due date is not a business day:
// "vence sábado 14/02, pode ser paga sem multa até quarta 18/02"; for a tax, "vence sábado 14/02, tributo:
// pague até sexta 13/02".
QString notaDoPrazo(const Prazo &p, bool tributo);

} // namespace Bills

// The instalment plan: a purchase paid as a first part (a percentage of the value) and equal further
// parts due every so many days.
namespace Parcelamento {

// The most parts a plan may have.
inline constexpr int MaxParcelas = 600;

// The parts of a value: the first, the percentage's share of it, rounded to the cent; the others split
// what remains in equal parts of whole cents, the last one taking what the division leaves, so the parts
// always add up to the value. Nothing for fewer than one part or a percentage that is no number.
struct Partes
{
    Money entrada;
    QList<Money> parcelas; // the parts after the first, numbered 2 to N
};
std::optional<Partes> partes(Money valor, int numero, double entradaPct);

struct Plano
{
    Partes partes;
    QDate primeira;
    int intervaloDias = 30;
    QString conta; // the account a first part due today is paid from
    QString descricao;
    QString documento;
    QString fornecedor;
    QString tipo;
};

// Stores the plan in one transaction: a first part due `hoje` as a debit movement of the account,
// otherwise as a bill to pay, and every further part as a bill to pay ("<descrição> - Parc. <n>").
bool grava(const std::shared_ptr<Connection> &db, const Plano &plano, const QDate &hoje);

} // namespace Parcelamento
