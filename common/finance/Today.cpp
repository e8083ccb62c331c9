#include "Today.h"
#include "CalendarioBancario.h"
#include "Connection.h"
#include "DateText.h"
#include "QueriesAgenda.h"
#include "QueriesBills.h"
#include "QueriesContacts.h"
#include "QueriesLedger.h"
#include "QueryView.h"

#include <QHash>
#include <algorithm>
#include <cstdlib>
#include <string_view>
#include <unordered_map>

namespace Today {

namespace {

// Day and month of a birthday as typed (never checked when stored). A date without a year is taken
// in a leap year, so that 29/02 stays 29/02; {0, 0} when it does not read.
std::pair<int, int> diaMes(QByteArrayView utf8)
{
    if (const int key = DateText::storedKey(utf8.data(), int(utf8.size())))
        return {key % 100, key / 100 % 100};
    const QString text = QString::fromUtf8(utf8).trimmed();
    QDate d = DateText::read(text);
    if (!d.isValid() && text.count(QLatin1Char('/')) == 1)
        d = DateText::read(text + QStringLiteral("/2000"));
    return d.isValid() ? std::pair(d.day(), d.month()) : std::pair(0, 0);
}

} // namespace

bool fazAniversario(std::pair<int, int> nascimento, const QDate &dia)
{
    if (nascimento == std::pair(dia.day(), dia.month()))
        return true;
    // Born on 29/02: in a year without that day the birthday is kept on 28/02.
    return nascimento == std::pair(29, 2) && dia.month() == 2 && dia.day() == 28 &&
           !QDate::isLeapYear(dia.year());
}

QString chaveDaConta(const QString &codigo)
{
    static const QString maiusculas = QStringLiteral("ÁÀÂÃÄÉÈÊËÍÌÎÏÓÒÔÕÖÚÙÛÜÇÑ");
    static const QString minusculas = QStringLiteral("áàâãäéèêëíìîïóòôõöúùûüçñ");
    QString chave = codigo;
    for (QChar &c : chave) {
        if (c.unicode() < 0x80)
            c = QChar::fromLatin1(char(c.unicode() >= 'A' && c.unicode() <= 'Z' ? c.unicode() + 32 : c.unicode()));
        else if (const qsizetype i = maiusculas.indexOf(c); i >= 0)
            c = minusculas.at(i);
    }
    return chave;
}

std::optional<ContasDoDia> contasDoDia(const std::shared_ptr<Connection> &db, Bills::Lado lado, const QDate &dia)
{
    QueryView view(db);
    view.setQuiet(true);
    if (!view.open(Queries::Bills::DoDashboard(Bills::tabela(lado))))
        return std::nullopt;
    const int venc = view.columnIndex(QStringLiteral("Data de Vencimento"));
    const int valor = view.columnIndex(QStringLiteral("Valor"));
    const int historico = view.columnIndex(QStringLiteral("Histórico"));
    const int tipo = view.columnIndex(QStringLiteral("Tipo"));
    const CalendarioBancario cal = CalendarioBancario::carregar(db);
    // No run of closed days is longer than this: due dates farther from the day cannot move onto it.
    constexpr int Alcance = 15;
    const int desde = [&] { const QDate d = dia.addDays(-Alcance); return d.year() * 10000 + d.month() * 100 + d.day(); }();
    const int ate = [&] { const QDate d = dia.addDays(Alcance); return d.year() * 10000 + d.month() * 100 + d.day(); }();
    ContasDoDia out;
    for (int i = 0; i < view.count(); ++i) {
        const QByteArrayView d = view.rawCell(i, venc);
        const int k = DateText::storedKey(d.data(), int(d.size()));
        // The stored form compares as a number; any other form is read as a date first (5/3/2009).
        QDate vencimento;
        if (k) {
            if (k < desde || k > ate)
                continue;
            vencimento = QDate(k / 10000, k / 100 % 100, k % 100);
        } else {
            vencimento = DateText::read(QString::fromUtf8(d));
            if (!vencimento.isValid() || std::abs(vencimento.daysTo(dia)) > Alcance)
                continue;
        }
        const bool tributo = tipo >= 0 && Bills::ehTributo(view.cell(i, tipo));
        const QDate pagavel = cal.pagavelAte(vencimento, tributo);
        // Listed from the due date to the day it can be paid (for a tax, from that day to the due date).
        if (dia < std::min(vencimento, pagavel) || dia > std::max(vencimento, pagavel))
            continue;
        const QByteArrayView v = view.rawCell(i, valor);
        const auto amount = Money::read(v);
        if (amount)
            out.total += *amount;
        out.contas.append({view.cell(i, historico), amount ? amount->text() : QString::fromUtf8(v),
                           Bills::notaDoPrazo({vencimento, pagavel}, tributo)});
        out.ultimaEhAUltimaAberta = i == view.count() - 1;
    }
    return out;
}

std::optional<QList<Saldo>> saldos(const std::shared_ptr<Connection> &db)
{
    QueryView view(db);
    view.setQuiet(true);
    if (!view.open(Queries::Ledger::CodigosEDescricoes))
        return std::nullopt;
    QList<Saldo> out;
    out.reserve(view.count());
    for (int i = 0; i < view.count(); ++i)
        out.append({view.cell(i, 0), Money(), view.cell(i, 1)});
    // Sorted by the code as text: 02 before 10, 123 before 13.
    std::stable_sort(out.begin(), out.end(),
                     [](const Saldo &a, const Saldo &b) { return QString::compare(a.codigo, b.codigo) < 0; });

    // One pass over the movements, summed per account as stored; each account then takes the sums of
    // the stored codes that the account filter would match.
    if (!view.open(Queries::Ledger::TodasAsSomas))
        return std::nullopt;
    const int conta = view.columnIndex(QStringLiteral("Caixa"));
    const int debito = view.columnIndex(QStringLiteral("Débito"));
    const int credito = view.columnIndex(QStringLiteral("Crédito"));
    std::unordered_map<std::string_view, Money> porConta;
    for (int i = 0; i < view.count(); ++i) {
        if (view.cellIsNull(i, conta))
            continue;
        const QByteArrayView c = view.rawCell(i, conta);
        Money &soma = porConta[std::string_view(c.data(), size_t(c.size()))];
        soma += Money::readOrZero(view.rawCell(i, credito)) - Money::readOrZero(view.rawCell(i, debito));
    }
    QHash<QString, Money> porChave;
    for (const auto &[codigo, soma] : porConta)
        porChave[chaveDaConta(QString::fromUtf8(codigo.data(), qsizetype(codigo.size())))] += soma;

    for (Saldo &s : out)
        s.saldo = porChave.value(chaveDaConta(s.codigo));
    return out;
}

std::optional<QList<Compromisso>> agenda(const std::shared_ptr<Connection> &db, const QDate &dia)
{
    QueryView view(db);
    view.setQuiet(true);
    if (!view.open(Queries::Agenda::DeTodosNoDia, {DateText::format(dia)}))
        return std::nullopt;
    QList<Compromisso> out;
    for (int i = 0; i < view.count(); ++i)
        out.append({view.cell(i, 0), view.cell(i, 1), view.cell(i, 2)});
    if (!view.open(Queries::Contacts::Aniversarios))
        return std::nullopt;
    const int nome = view.columnIndex(QStringLiteral("Nome"));
    const int nascimento = view.columnIndex(QStringLiteral("Data de Nascimento"));
    for (int i = 0; i < view.count(); ++i) {
        const QByteArrayView d = view.rawCell(i, nascimento);
        if (d.isEmpty() || !fazAniversario(diaMes(d), dia))
            continue;
        out.append({QStringLiteral("Hoje"), QStringLiteral("Aniv. de ") + view.cell(i, nome)});
    }
    // By the time text: the times in order, then the birthdays ("Hoje" sorts after any time).
    std::stable_sort(out.begin(), out.end(),
                     [](const Compromisso &a, const Compromisso &b) { return QString::compare(a.hora, b.hora) < 0; });
    return out;
}

std::optional<Pendentes> pendentes(const std::shared_ptr<Connection> &db, Bills::Lado lado, const QDate &dia)
{
    QueryView view(db);
    view.setQuiet(true);
    if (!view.open(Queries::Bills::DoDashboard(Bills::tabela(lado))))
        return std::nullopt;
    const int chave = dia.year() * 10000 + dia.month() * 100 + dia.day();
    const int venc = view.columnIndex(QStringLiteral("Data de Vencimento"));
    const int valor = view.columnIndex(QStringLiteral("Valor"));
    const int historico = view.columnIndex(QStringLiteral("Histórico"));
    Pendentes out;
    for (int i = 0; i < view.count(); ++i) {
        const QByteArrayView d = view.rawCell(i, venc);
        int k = DateText::storedKey(d.data(), int(d.size()));
        // The stored form is taken as it stands only when it names a day of the calendar (not 31/02).
        if (k && !QDate::isValid(k / 10000, k / 100 % 100, k % 100))
            continue;
        if (!k) {
            const QDate lida = DateText::read(QString::fromUtf8(d).trimmed());
            if (!lida.isValid())
                continue;
            k = lida.year() * 10000 + lida.month() * 100 + lida.day();
        }
        if (k > chave)
            continue;
        ContasDoDia &lista = k == chave ? out.hoje : out.vencidas;
        const QByteArrayView v = view.rawCell(i, valor);
        const auto amount = Money::read(v);
        if (amount)
            lista.total += *amount;
        lista.contas.append({view.cell(i, historico), amount ? amount->text() : QString::fromUtf8(v)});
    }
    return out;
}

} // namespace Today
