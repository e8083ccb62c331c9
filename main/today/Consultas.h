#pragma once

#include <QString>

// The statements the today dashboard and its search run, in one place so that the benchmarks run
// exactly the same reads. Every typed text goes in as a parameter.
namespace Consultas {

inline const QString Placeholder = QStringLiteral("Pesquisar...");

// Open bills in due-date order; the dashboard keeps those due today.
inline const QString PagarAbertas = QStringLiteral(
    "SELECT [Data de Vencimento], Valor, Histórico FROM PAGAR WHERE [VALOR PAGO] = 'N' ORDER BY [DATA DE VENCIMENTO]");
inline const QString ReceberAbertas = QStringLiteral(
    "SELECT [Data de Vencimento], Valor, Histórico FROM RECEBER WHERE [VALOR PAGO] = 'N' "
    "ORDER BY [DATA DE VENCIMENTO]");
inline const QString Contas = QStringLiteral("SELECT Código FROM Caixas");
// The movements of one account, for its balance.
inline const QString Movimentos = QStringLiteral("SELECT Débito, Crédito FROM CAIXA WHERE CAIXA = ?");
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
