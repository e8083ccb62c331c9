#pragma once

#include "Bills.h"
#include "Money.h"

#include <QDate>
#include <QList>
#include <QString>
#include <memory>
#include <optional>
#include <utility>

class Connection;

// What the day holds: the bills that fall due, the balance of every account, the appointments of
// every agenda book and the birthdays. The dashboard and the tray watcher read the day through here.
// Every read is quiet (nothing is said to the user); what could not be read comes back as nothing.
namespace Today {

struct ContaDoDia
{
    QString historico;
    QString valor; // the amount as "#,##0.00", or as stored when it does not read
    // When the due date is not a business day: "vence sábado 14/02, pode ser paga sem multa até quarta 18/02".
    QString nota;
};
struct ContasDoDia
{
    QList<ContaDoDia> contas;
    Money total;
    bool ultimaEhAUltimaAberta = false; // the last bill listed is the last open bill of all, by due date
};
// The open bills of one side to be paid on the day, in due-date order: those due on it, and those whose due
// date fell on a day the banks were closed and that can still be paid without a fine on it (for a tax, the
// business day before its due date). The calendar's local holidays come from the register.
std::optional<ContasDoDia> contasDoDia(const std::shared_ptr<Connection> &db, Bills::Lado lado, const QDate &dia);

struct Saldo
{
    QString codigo;
    Money saldo;
    QString descricao;
};
// Every account with the balance of all its movements, by code as text (02 before 10). Movements are
// matched to accounts as the filter CAIXA = code compares them: letter case ignored, accented capitals too.
std::optional<QList<Saldo>> saldos(const std::shared_ptr<Connection> &db);

struct Compromisso
{
    QString hora;  // "09:00", or "Hoje" for a birthday
    QString texto; // the appointment, or "Aniv. de " and the contact's name
    QString livro; // the appointment's agenda book; empty for a birthday
};
// The day's appointments of every book and the contacts born on that day and month, the times in order
// and the birthdays after them. A 29/02 birthday shows on 29/02, and on 28/02 in a common year.
std::optional<QList<Compromisso>> agenda(const std::shared_ptr<Connection> &db, const QDate &dia);

// Whether someone born on this day and month has a birthday on dia.
bool fazAniversario(std::pair<int, int> nascimento, const QDate &dia);

// The open bills of one side that fall due on the day and those whose due date has passed, in
// due-date order, read in one pass of the dashboard's query. A due date that does not read (empty,
// garbage) is neither; a stored form other than dd/mm/yyyy (5/3/2009) is read as a date.
struct Pendentes
{
    ContasDoDia hoje;
    ContasDoDia vencidas;
};
std::optional<Pendentes> pendentes(const std::shared_ptr<Connection> &db, Bills::Lado lado, const QDate &dia);

// An account code as CAIXA = code compares it.
QString chaveDaConta(const QString &codigo);

} // namespace Today
