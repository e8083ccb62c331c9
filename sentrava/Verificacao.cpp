/*
 * Reads one day's open bills and appointments from the database file, read-only, and turns them
 * into the tray watcher's texts: the tooltip, the daily summary and the notice shown when the file
 * cannot be read. verifica builds a Situacao, which temPendencias, dica and resumo only read.
 * Lembretes and Resumos keep state from one check to the next, so that each reminder is given once
 * per day and the summary once per date. Times stored as text are read through hora, which both
 * the reminders and the summary hour use.
 */
#include "Verificacao.h"
#include "Connection.h"

#include <QFileInfo>

namespace Verificacao {

namespace {

// Listed one by one in the summary; the rest are counted.
constexpr int Listadas = 5;

// The singular form is used only when n is exactly 1, so 0 reads "0 contas"; the callers here skip
// empty lists, though.
QString contas(qsizetype n)
{
    return n == 1 ? QStringLiteral("1 conta") : QStringLiteral("%1 contas").arg(n);
}

// The currency and one space are put in front only when moeda is non-empty, so an empty setting
// shows the bare amount with no leading blank.
QString dinheiro(const QString &moeda, const Money &m)
{
    return moeda.isEmpty() ? m.text() : moeda + QLatin1Char(' ') + m.text();
}

// An empty block adds nothing. Otherwise it adds a header with the count and total, then at most
// Listadas entries, then a count of the rest: 7 bills give the header, 5 entries and "e mais 2".
void bloco(QStringList &linhas, const QString &titulo, const Today::ContasDoDia &c, const QString &moeda)
{
    if (c.contas.isEmpty())
        return;
    linhas << QStringLiteral("%1: %2, %3").arg(titulo, contas(c.contas.size()), dinheiro(moeda, c.total));
    for (qsizetype i = 0; i < c.contas.size() && i < Listadas; ++i) {
        // A description that is empty or only blanks shows a placeholder, so an entry never starts
        // with a bare dash.
        const QString historico = c.contas[i].historico.trimmed();
        linhas << QStringLiteral("  • %1 — %2")
                      .arg(historico.isEmpty() ? QStringLiteral("(sem histórico)") : historico, c.contas[i].valor);
    }
    if (c.contas.size() > Listadas)
        linhas << QStringLiteral("  e mais %1").arg(c.contas.size() - Listadas);
}

} // namespace

QTime hora(const QString &texto)
{
    // The text is trimmed first, so " 09:00 " still reads. The formats are tried in order and the
    // first valid time wins; empty or unreadable text falls through to an invalid QTime.
    const QString t = texto.trimmed();
    for (const char *formato : {"hh:mm", "h:mm", "hh:mm:ss", "h:mm:ss"}) {
        const QTime h = QTime::fromString(t, QLatin1StringView(formato));
        if (h.isValid())
            return h;
    }
    return {};
}

std::optional<Situacao> verifica(const QString &arquivo, const QDate &dia)
{
    // A missing file gives nothing at once, without trying to open it.
    if (!QFileInfo::exists(arquivo))
        return std::nullopt;
    // The connection lives only inside this block: when it ends, the file is closed.
    const auto db = Connection::open(arquivo, Connection::Mode::ReadOnly);
    if (!db)
        return std::nullopt;
    // dia comes from the caller, not the clock; Lembretes compares it with the current date.
    Situacao s;
    s.dia = dia;
    const auto pagar = Today::pendentes(db, Bills::Lado::Pagar, dia);
    const auto receber = Today::pendentes(db, Bills::Lado::Receber, dia);
    const auto agenda = Today::agenda(db, dia);
    // All three reads must succeed, so a half-filled Situacao is never returned.
    if (!pagar || !receber || !agenda)
        return std::nullopt;
    s.pagar = *pagar;
    s.receber = *receber;
    for (const Today::Compromisso &c : *agenda)
        if (c.hora != QLatin1StringView("Hoje")) // the birthdays have no time to be reminded at
            s.agenda.append(c);
    return s;
}

// Only the four lists are looked at, not their totals.
bool temPendencias(const Situacao &s)
{
    return !s.pagar.hoje.contas.isEmpty() || !s.pagar.vencidas.contas.isEmpty() ||
           !s.receber.hoje.contas.isEmpty() || !s.receber.vencidas.contas.isEmpty();
}

// Example: 2 bills due today and 1 overdue give "2 contas vencem hoje (…), 1 vencida (…)". The
// overdue part uses the bare number, not contas(), so it reads "1 vencida". A side with nothing
// open gives an empty string.
QString linhaDoLado(const Today::Pendentes &p, const QString &moeda)
{
    QStringList partes;
    if (const qsizetype n = p.hoje.contas.size())
        partes << QStringLiteral("%1 %2 hoje (%3)")
                      .arg(contas(n), n == 1 ? QStringLiteral("vence") : QStringLiteral("vencem"),
                           dinheiro(moeda, p.hoje.total));
    if (const qsizetype n = p.vencidas.contas.size())
        partes << QStringLiteral("%1 %2 (%3)")
                      .arg(n)
                      .arg(n == 1 ? QStringLiteral("vencida") : QStringLiteral("vencidas"),
                           dinheiro(moeda, p.vencidas.total));
    return partes.join(QStringLiteral(", "));
}

QString dica(const Situacao &s, const QString &moeda)
{
    // The first line is always the program name. After it comes either the one nothing-due line or
    // up to two side lines, and then the appointment count whenever there is any.
    QStringList linhas{QStringLiteral("Sentrava")};
    if (!temPendencias(s)) {
        linhas << QStringLiteral("Nenhuma conta vence hoje.");
    } else {
        if (const QString l = linhaDoLado(s.pagar, moeda); !l.isEmpty())
            linhas << QStringLiteral("A pagar: ") + l;
        if (const QString l = linhaDoLado(s.receber, moeda); !l.isEmpty())
            linhas << QStringLiteral("A receber: ") + l;
    }
    if (const qsizetype n = s.agenda.size())
        linhas << (n == 1 ? QStringLiteral("1 compromisso hoje") : QStringLiteral("%1 compromissos hoje").arg(n));
    return linhas.join(QLatin1Char('\n'));
}

Aviso resumo(const Situacao &s, const QString &moeda)
{
    // The four blocks always appear in this order, pay before receive and today before overdue;
    // empty ones are left out by bloco.
    QStringList linhas;
    bloco(linhas, QStringLiteral("A pagar hoje"), s.pagar.hoje, moeda);
    bloco(linhas, QStringLiteral("A pagar vencidas"), s.pagar.vencidas, moeda);
    bloco(linhas, QStringLiteral("A receber hoje"), s.receber.hoje, moeda);
    bloco(linhas, QStringLiteral("A receber vencidas"), s.receber.vencidas, moeda);
    // Only when all four blocks are empty does the single nothing-due sentence appear; the
    // appointment line can still follow it.
    if (linhas.isEmpty())
        linhas << QStringLiteral("Nenhuma conta a pagar ou a receber vence hoje, e nenhuma está vencida.");
    if (const qsizetype n = s.agenda.size())
        linhas << (n == 1 ? QStringLiteral("1 compromisso na agenda hoje.")
                          : QStringLiteral("%1 compromissos na agenda hoje.").arg(n));
    // The title carries the date of the Situacao, not of the clock, written as dd/MM/yyyy.
    return {QStringLiteral("Ferlano — contas de %1").arg(s.dia.toString(QStringLiteral("dd/MM/yyyy"))),
            linhas.join(QLatin1Char('\n'))};
}

Aviso semBanco(const QString &arquivo)
{
    // The absolute path is shown, so the user can tell which folder's file failed even when a
    // relative name was given.
    return {QStringLiteral("Sentrava"),
            QStringLiteral("Não foi possível ler %1. As contas serão verificadas de novo em um minuto.")
                .arg(QFileInfo(arquivo).absoluteFilePath())};
}

QList<Aviso> Lembretes::devidos(const Situacao &s, const QDateTime &agora, int minutos)
{
    // The memory is cleared whenever the day changes, before the date check below. So a Situacao
    // of another day clears the memory even though it then announces nothing.
    if (m_dia != s.dia) {
        m_dia = s.dia;
        m_avisados.clear();
    }
    QList<Aviso> out;
    // A Situacao read for a day other than agora's gives no reminders.
    if (s.dia != agora.date())
        return out;
    // Every appointment with a readable time is counted here before the window test. Because of
    // that, the occurrence number in a key does not depend on which appointments are near at the
    // moment.
    QHash<QString, int> vistos; // the same time and text twice in the day are two appointments
    for (const Today::Compromisso &c : s.agenda) {
        const QTime h = hora(c.hora);
        if (!h.isValid())
            continue;
        // The time is normalised to hh:mm before keying, so "9:00" and "09:00" with the same text
        // share a base.
        const QString base = h.toString(QStringLiteral("hh:mm")) + QLatin1Char('\x1f') + c.texto;
        // The post-increment numbers the first occurrence 0, the second 1, and so on. Two equal
        // appointments therefore get keys ending in 0 and 1 and are each announced once.
        const QString chave = base + QLatin1Char('\x1f') + QString::number(vistos[base]++);
        // secsTo counts within the same day, so an appointment already past gives a negative value
        // and is skipped; nothing wraps past midnight.
        const qint64 faltam = agora.time().secsTo(h);
        // The window holds from 0 up to and including minutos*60 seconds ahead. The qint64 cast
        // keeps the product from overflowing int. Example: minutos 10, now 08:52:30, appointment
        // 09:00 gives 450 s, which is inside the window.
        if (faltam < 0 || faltam > qint64(minutos) * 60 || m_avisados.contains(chave))
            continue;
        // The key is recorded before the reminder is added, so a later check within the window
        // skips it.
        m_avisados.insert(chave);
        // Under a minute reads "agora". Otherwise minutes are rounded up: 450 s gives (450+59)/60
        // = 8, "em 8 min", and 61 s gives 2.
        const QString quando = faltam < 60 ? QStringLiteral("agora")
                                           : QStringLiteral("em %1 min").arg((faltam + 59) / 60);
        out.append({QStringLiteral("Compromisso às %1 (%2)").arg(h.toString(QStringLiteral("hh:mm")), quando),
                    c.texto.trimmed()});
    }
    return out;
}

bool Resumos::devido(const QDateTime &agora, const QString &horaTexto)
{
    const QDate hoje = agora.date();
    // At most one summary per calendar date.
    if (m_ultimo == hoje)
        return false;
    QTime h = hora(horaTexto);
    // An unreadable or empty setting falls back to 08:00.
    if (!h.isValid())
        h = QTime(8, 0);
    // The first summary is the one at the start, whatever the time.
    if (m_ultimo.isValid() && agora.time() < h)
        return false;
    // The date is recorded only when the summary is due. Example: last summary on the 10th; on the
    // 11th at 07:59 this is false, at 08:00 it is true, and false again for the rest of that day.
    m_ultimo = hoje;
    return true;
}

} // namespace Verificacao
