#pragma once

#include <QString>

// The dashboard's search over all data: one statement per section, in the panel's order. Every "?"
// takes the same LIKE pattern.
namespace Queries::Search {

inline constexpr int Secoes = 5;

inline QString Secao(int secao)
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

} // namespace Queries::Search
