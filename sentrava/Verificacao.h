#pragma once

#include "Money.h"
#include "Today.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QSet>
#include <QString>
#include <optional>

// What the tray watcher knows at one check: the open bills due today and overdue on both sides and the
// day's appointments, read through the core as the dashboard reads them. Nothing here draws or writes.
namespace Verificacao {

struct Situacao
{
    QDate dia;
    Today::Pendentes pagar;
    Today::Pendentes receber;
    QList<Today::Compromisso> agenda; // the day's appointments of every book, by time; no birthdays
};

// One check: opens the database read-only, reads, and lets go of the file before returning, so a copy
// of it (the backup) is never in the way for longer than a read. Nothing when it could not be read
// (missing, locked past the wait, damaged).
std::optional<Situacao> verifica(const QString &arquivo, const QDate &dia);

// True when something is due today or overdue: the icon carries its mark.
bool temPendencias(const Situacao &s);

// "2 contas vencem hoje (R$ 1.234,56), 1 vencida (R$ 80,00)" for one side; empty when nothing is open.
QString linhaDoLado(const Today::Pendentes &p, const QString &moeda);
// The icon's tooltip: the program's name and a line per side with something open, or that nothing is due.
QString dica(const Situacao &s, const QString &moeda);

struct Aviso
{
    QString titulo;
    QString texto;
    friend bool operator==(const Aviso &, const Aviso &) = default;
};
// The daily summary: the bills to pay and to receive due today and overdue, each with its total, the
// first few of each listed by description and amount.
Aviso resumo(const Situacao &s, const QString &moeda);
// What is shown when the database could not be read at all.
Aviso semBanco(const QString &arquivo);

// The appointment reminders: each of the day's appointments is announced once, when the check finds it
// at most `minutos` minutes ahead and not yet begun. An appointment whose time does not read is never
// announced. Remembered per day, so the same text at the same time tomorrow is announced again.
class Lembretes
{
public:
    QList<Aviso> devidos(const Situacao &s, const QDateTime &agora, int minutos);

private:
    QDate m_dia;
    QSet<QString> m_avisados;
};

// The daily summary is due at the start, and then at the first check of each later day at or after its
// time (the setting "Resumo" / "Hora", hh:mm; 08:00 when it does not read).
class Resumos
{
public:
    bool devido(const QDateTime &agora, const QString &hora);

private:
    QDate m_ultimo;
};

// The time a stored appointment's Hora reads as: "09:00", "9:00", "09:00:00"; invalid when it does not read.
QTime hora(const QString &texto);

} // namespace Verificacao
