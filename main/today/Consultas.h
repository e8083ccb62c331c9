#pragma once

#include <QString>

// The statements the today dashboard and its search run, in one place so that the benchmarks run
// exactly the same reads. Every typed text goes in as a parameter.
namespace Consultas {

inline const QString Placeholder = QStringLiteral("Pesquisar...");

// Open bills in due-date order; the dashboard keeps those due today.
inline const QString PagarAbertas = QStringLiteral(
    "SELECT [Data de Vencimento], Valor, Histórico FROM PAGAR WHERE [VALOR PAGO] = 'N' ORDER BY [DATA DE VENCIMENTO]");
inline const QString ReceberAbertas =
    QStringLiteral("SELECT [Data de Vencimento], Valor, Histórico FROM RECEBER WHERE [VALOR PAGO] = 'N' "
                   "ORDER BY [DATA DE VENCIMENTO]");
inline const QString Contas = QStringLiteral("SELECT Código FROM Caixas");
// Every movement, for the balances of all accounts in one pass.
inline const QString TodosMovimentos = QStringLiteral("SELECT Caixa, Débito, Crédito FROM CAIXA");
// An account code as the filter CAIXA = code compares it: letter case ignored, accented capitals too.
inline QString chaveDaConta(const QString &codigo)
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
inline const QString AgendaDoDia = QStringLiteral("SELECT Hora, Compromisso FROM AGENDA WHERE DATA = ? order by HORA");
inline const QString Aniversarios = QStringLiteral("SELECT Nome, [Data de Nascimento] FROM CONTATOS");

// The search of one section (its order in the panel): every "?" takes the same LIKE pattern.
inline QString busca(int secao)
{
    switch (secao) {
    case 0:
        return QStringLiteral("select * from caixa where (histórico like ?) or (tipo like ?) or (caixa like ?) "
                              "order by [data]");
    case 1:
        return QStringLiteral("select * from pagar where (histórico like ?) or (fornecedor like ?) or (tipo like ?) "
                              "order by [data de vencimento]");
    case 2:
        return QStringLiteral("select * from receber where (histórico like ?) or (fornecedor like ?) or "
                              "(tipo like ?) order by [data de vencimento]");
    case 3:
        return QStringLiteral("select * from contatos where (nome like ?) or (cidade like ?) order by nome");
    default:
        return QStringLiteral("select * from agenda where (compromisso like ?) order by data, hora");
    }
}

} // namespace Consultas
