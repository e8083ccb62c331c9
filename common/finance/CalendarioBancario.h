#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <memory>
#include <optional>

class Connection;

// The bank calendar: which days the banks clear payments. A bill due on a day that is not a business day
// can be paid on the next one without a fine; a tax is paid on the business day before instead.
//
// Not business days: Saturdays and Sundays; the national holidays (01/01, 21/04, 01/05, 07/09, 12/10,
// 02/11, 15/11, 20/11 from 2024 on, 25/12); the days counted from Easter Sunday E on which banks close
// (Carnaval Monday E-48 and Tuesday E-47, Good Friday E-2, Corpus Christi E+60; Ash Wednesday is open);
// the last business day of the year, which has no interbank clearing; and the user's local holidays.
class CalendarioBancario
{
public:
    struct FeriadoLocal
    {
        QDate data;
        QString descricao;
        bool todoAno = true; // the day and month every year; otherwise that date only
    };

    explicit CalendarioBancario(QList<FeriadoLocal> locais = {});

    // The calendar with the local holidays of the register "Feriados Locais". A register that cannot be
    // read (an older file, a locked one) gives the national calendar alone; *error says why.
    static CalendarioBancario carregar(const std::shared_ptr<Connection> &db, QString *error = nullptr);

    // Easter Sunday of a year of the Gregorian calendar.
    static QDate pascoa(int ano);

    // The name of the holiday on the day ("Carnaval", "feriado local: Aniversário da cidade"), empty on
    // any other day, weekends included. The last business day of the year is no holiday.
    QString feriado(const QDate &dia) const;

    // Why the day is not a business day ("sábado", "Carnaval", "último dia útil do ano, sem compensação"),
    // empty on a business day.
    QString motivo(const QDate &dia) const;

    bool ehDiaUtil(const QDate &dia) const { return motivo(dia).isEmpty(); }

    // The first business day on or after the day; for taxes, the last one on or before it.
    QDate proximoDiaUtil(const QDate &dia) const;
    QDate diaUtilAnterior(const QDate &dia) const;

    // The day a bill due on vencimento can be paid without a fine: the next business day, or for a tax
    // the business day before. The day itself when it is a business day.
    QDate pagavelAte(const QDate &vencimento, bool tributo = false) const;

    struct DiaPulado
    {
        QDate dia;
        QString motivo;
    };
    // Every day from the day on that is not a business day, up to (not including) the next business day.
    QList<DiaPulado> pulados(const QDate &dia) const;

    // A note for a due date that is not a business day, as the bill entry shows it:
    // "Vencimento num sábado: pagável sem multa até segunda, 16/02/2026"; empty on a business day.
    QString aviso(const QDate &vencimento, bool tributo = false) const;

    // The weekday's name as said in a sentence: "segunda", "sábado".
    static QString nomeDoDia(const QDate &dia);

private:
    QString nacional(const QDate &dia) const;
    QString local(const QDate &dia) const;
    bool fechado(const QDate &dia) const; // weekend or holiday
    bool ultimoDoAno(const QDate &dia) const;

    QList<FeriadoLocal> m_locais;
};
