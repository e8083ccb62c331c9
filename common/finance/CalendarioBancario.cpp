/*
 * Answers whether the banks clear payments on a date, and if not, why. It draws on weekends, a
 * fixed table of national holidays, the days counted from Easter and a list of local holidays that
 * carregar loads once. feriado combines nacional and local, and fechado adds weekends to that.
 * motivo adds the year's last business day on top of fechado. ehDiaUtil, proximoDiaUtil,
 * diaUtilAnterior, pulados and aviso all decide through motivo. The only state is the local list,
 * which no query changes.
 */
#include "CalendarioBancario.h"
#include "Connection.h"
#include "DateText.h"
#include "QueriesFeriados.h"
#include "QueryView.h"

namespace {

// Far enough to cross any run of closed days; a register cannot close every day of a year, but a bound
// keeps a broken one from looping.
constexpr int MaxPassos = 400;

} // namespace

CalendarioBancario::CalendarioBancario(QList<FeriadoLocal> locais) : m_locais(std::move(locais)) {}

CalendarioBancario CalendarioBancario::carregar(const std::shared_ptr<Connection> &db, QString *error)
{
    QList<FeriadoLocal> locais;
    // With no connection the empty calendar comes back, so only weekends and national holidays
    // count.
    if (!db) {
        if (error)
            *error = QStringLiteral("o banco de dados não está aberto");
        return CalendarioBancario();
    }
    QueryView view(db);
    view.setQuiet(true);
    if (!view.open(Queries::Feriados::Lista)) {
        if (error)
            *error = QStringLiteral("os feriados locais não puderam ser lidos");
        return CalendarioBancario();
    }
    const int data = view.columnIndex(QStringLiteral("Data"));
    const int descricao = view.columnIndex(QStringLiteral("Descrição"));
    const int todoAno = view.columnIndex(QStringLiteral("Todo Ano"));
    for (int i = 0; i < view.count(); ++i) {
        const QDate d = DateText::read(view.cell(i, data));
        // A row whose date does not read is dropped, and the load goes on.
        if (!d.isValid())
            continue;
        locais.append({d, view.cell(i, descricao).trimmed(),
                       view.cell(i, todoAno).trimmed().compare(QStringLiteral("Não"), Qt::CaseInsensitive) != 0});
    }
    return CalendarioBancario(std::move(locais));
}

// Worked for 2024: a=10, b=20, c=24, h=4, l=5 and m=0, so mes=123/31=3 and dia=123%31+1=31, giving
// 31 March 2024.
QDate CalendarioBancario::pascoa(int ano)
{
    // The anonymous Gregorian computus (Meeus/Jones/Butcher).
    const int a = ano % 19;
    const int b = ano / 100;
    const int c = ano % 100;
    const int d = b / 4;
    const int e = b % 4;
    const int f = (b + 8) / 25;
    const int g = (b - f + 1) / 3;
    const int h = (19 * a + b - d - g + 15) % 30;
    const int i = c / 4;
    const int k = c % 4;
    const int l = (32 + 2 * e + 2 * i - h - k) % 7;
    const int m = (a + 11 * h + 22 * l) / 451;
    const int mes = (h + l - 7 * m + 114) / 31;
    const int dia = (h + l - 7 * m + 114) % 31 + 1;
    return QDate(ano, mes, dia);
}

QString CalendarioBancario::nacional(const QDate &dia) const
{
    struct Fixo
    {
        int dia, mes;
        const char *nome;
        // A desde of 0 applies in every year; any other value counts from that year on.
        int desde;
    };
    static const Fixo fixos[] = {
        {1, 1, "Confraternização Universal", 0},
        {21, 4, "Tiradentes", 0},
        {1, 5, "Dia do Trabalho", 0},
        {7, 9, "Independência do Brasil", 0},
        {12, 10, "Nossa Senhora Aparecida", 0},
        {2, 11, "Finados", 0},
        {15, 11, "Proclamação da República", 0},
        // National only from 2024 on; before that it was a holiday in some cities (a local holiday).
        {20, 11, "Dia Nacional de Zumbi e da Consciência Negra", 2024},
        {25, 12, "Natal", 0},
    };
    for (const Fixo &f : fixos)
        if (dia.day() == f.dia && dia.month() == f.mes && dia.year() >= f.desde)
            return QString::fromUtf8(f.nome);

    // The offset in days from that year's Easter Sunday. With Easter on 31/03/2024, -48 and -47
    // are 12 and 13 February, -2 is 29 March and +60 is 30 May.
    const qint64 e = pascoa(dia.year()).daysTo(dia);
    if (e == -48 || e == -47)
        return QStringLiteral("Carnaval");
    if (e == -2)
        return QStringLiteral("Sexta-feira Santa");
    if (e == 60)
        return QStringLiteral("Corpus Christi");
    return {};
}

QString CalendarioBancario::local(const QDate &dia) const
{
    for (const FeriadoLocal &f : m_locais) {
        // A yearly entry matches on day and month only, so one entered on 29/02 falls only in leap
        // years. The first matching entry gives the name.
        const bool cai = f.todoAno ? f.data.day() == dia.day() && f.data.month() == dia.month() : f.data == dia;
        if (cai)
            return f.descricao.isEmpty() ? QStringLiteral("feriado local")
                                         : QStringLiteral("feriado local: %1").arg(f.descricao);
    }
    return {};
}

QString CalendarioBancario::feriado(const QDate &dia) const
{
    if (!dia.isValid())
        return {};
    const QString n = nacional(dia);
    // A national holiday's name wins when a local one falls on the same day.
    return n.isEmpty() ? local(dia) : n;
}

bool CalendarioBancario::fechado(const QDate &dia) const
{
    // The last-business-day rule is left out here so that ultimoDoAno can test days without
    // calling back into motivo.
    return dia.dayOfWeek() >= 6 || !feriado(dia).isEmpty();
}

bool CalendarioBancario::ultimoDoAno(const QDate &dia) const
{
    if (fechado(dia))
        return false;
    // The day qualifies when it is open and every later day of its year is closed. 31/12/2023 was
    // a Sunday and 30/12 a Saturday, so 29/12/2023 is the one.
    for (QDate d = dia.addDays(1); d.year() == dia.year(); d = d.addDays(1))
        if (!fechado(d))
            return false;
    return true;
}

QString CalendarioBancario::motivo(const QDate &dia) const
{
    if (!dia.isValid())
        return {};
    if (const QString f = feriado(dia); !f.isEmpty())
        return f;
    if (dia.dayOfWeek() >= 6)
        return nomeDoDia(dia);
    // The month and day test keeps the forward scan to late December. Holidays and weekends are
    // named first, so this rule only applies to an otherwise open day.
    if (dia.month() == 12 && dia.day() >= 20 && ultimoDoAno(dia))
        return QStringLiteral("último dia útil do ano, sem compensação");
    return {};
}

QDate CalendarioBancario::proximoDiaUtil(const QDate &dia) const
{
    QDate d = dia;
    // The starting day itself counts. An invalid start, or no business day within MaxPassos, gives
    // back the day unchanged.
    for (int i = 0; d.isValid() && i < MaxPassos; ++i, d = d.addDays(1))
        if (ehDiaUtil(d))
            return d;
    return dia;
}

QDate CalendarioBancario::diaUtilAnterior(const QDate &dia) const
{
    QDate d = dia;
    // The same walk as proximoDiaUtil, backwards, for taxes.
    for (int i = 0; d.isValid() && i < MaxPassos; ++i, d = d.addDays(-1))
        if (ehDiaUtil(d))
            return d;
    return dia;
}

QDate CalendarioBancario::pagavelAte(const QDate &vencimento, bool tributo) const
{
    if (!vencimento.isValid())
        return vencimento;
    return tributo ? diaUtilAnterior(vencimento) : proximoDiaUtil(vencimento);
}

QList<CalendarioBancario::DiaPulado> CalendarioBancario::pulados(const QDate &dia) const
{
    QList<DiaPulado> out;
    QDate d = dia;
    // Stops at the first day with no reason, so a business day gives an empty list. From Saturday
    // 10/02/2024 it lists 10 and 11 (weekend), then 12 and 13 (Carnaval), and ends before Ash
    // Wednesday 14/02.
    for (int i = 0; d.isValid() && i < MaxPassos; ++i, d = d.addDays(1)) {
        const QString m = motivo(d);
        if (m.isEmpty())
            break;
        out.append({d, m});
    }
    return out;
}

QString CalendarioBancario::nomeDoDia(const QDate &dia)
{
    static const char *const nomes[] = {"segunda", "terça", "quarta", "quinta", "sexta", "sábado", "domingo"};
    // dayOfWeek runs from 1 (Monday) to 7 (Sunday), hence the -1 into nomes.
    return dia.isValid() ? QString::fromUtf8(nomes[dia.dayOfWeek() - 1]) : QString();
}

QString CalendarioBancario::aviso(const QDate &vencimento, bool tributo) const
{
    const QString m = motivo(vencimento);
    if (m.isEmpty())
        return {};
    const QDate pagavel = pagavelAte(vencimento, tributo);
    QString onde;
    // The weekend wording is tested first, so a holiday on a Saturday reads "num sábado". The
    // last-business-day case is recognised by the start of motivo's text.
    if (vencimento.dayOfWeek() == 6)
        onde = QStringLiteral("num sábado");
    else if (vencimento.dayOfWeek() == 7)
        onde = QStringLiteral("num domingo");
    else if (m.startsWith(QStringLiteral("último dia útil")))
        onde = QStringLiteral("no último dia útil do ano (sem compensação)");
    else
        onde = QStringLiteral("em feriado (%1)").arg(m);
    // A tax points back to the business day before; any other bill points forward to the next.
    return tributo ? QStringLiteral("Vencimento %1: tributo, pague até %2, %3")
                         .arg(onde, nomeDoDia(pagavel), DateText::format(pagavel))
                   : QStringLiteral("Vencimento %1: pagável sem multa até %2, %3")
                         .arg(onde, nomeDoDia(pagavel), DateText::format(pagavel));
}
