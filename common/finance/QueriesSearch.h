#pragma once

#include "QueryView.h"
#include "SqlDialect.h"

#include <QString>
#include <QStringList>
#include <QVariantList>

// The text searches: the dashboard's five sections and the ledger's "Localizar". They look in the search
// index of each table (schema/busca.sql), a copy of the searched columns without accents, so that "joao"
// finds "João" and letter case never matters. A text of three characters or more is looked up in the
// index; a shorter one, which no trigram can find, is compared with every copy (the same matches, read
// by a scan).
namespace Queries::Search {

inline constexpr int Secoes = 5;

// The plain scan of each section, as the dashboard first ran it: every "?" takes the same LIKE pattern.
// The index gives the same rows, accents ignored besides.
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

// A statement and its bound values.
struct Consulta
{
    QString sql;
    QVariantList params;
};

// Each section's table, its search index, the index's columns and the list's order.
struct Indice
{
    const char *tabela, *indice;
    QStringList colunas;
    const char *ordem;
};

inline Indice indice(int secao)
{
    switch (secao) {
    case 0:
        return {"caixa", "Busca_Caixa", {QStringLiteral("historico"), QStringLiteral("tipo"), QStringLiteral("caixa")},
                "[data]"};
    case 1:
        return {"pagar", "Busca_Pagar",
                {QStringLiteral("historico"), QStringLiteral("fornecedor"), QStringLiteral("tipo")},
                "[data de vencimento]"};
    case 2:
        return {"receber", "Busca_Receber",
                {QStringLiteral("historico"), QStringLiteral("fornecedor"), QStringLiteral("tipo")},
                "[data de vencimento]"};
    case 3:
        return {"contatos", "Busca_Contatos", {QStringLiteral("nome"), QStringLiteral("cidade")}, "nome"};
    default:
        return {"agenda", "Busca_Agenda", {QStringLiteral("compromisso")}, "data, hora"};
    }
}

// Texts shorter than this are no trigram: they are found by reading every copy.
inline constexpr int MenorIndexado = 3;

// The condition, over the index `indice` itself, that one of its columns contains the typed text.
// Typed characters are never syntax: the text goes in as one quoted phrase of the index's query
// language, or as the piece our connection's contem() looks for.
inline Consulta condicao(const QString &indice, const QStringList &colunas, const QString &typed)
{
    const QString texto = SqlDialect::unaccent(typed);
    Consulta c;
    if (texto.size() >= MenorIndexado) {
        QString frase = texto;
        frase.replace(QLatin1Char('"'), QLatin1String("\"\""));
        c.sql = indice + QStringLiteral(" MATCH ?");
        c.params << QStringLiteral("{%1} : \"%2\"").arg(colunas.join(QLatin1Char(' ')), frase);
        return c;
    }
    QStringList testes;
    for (const QString &coluna : colunas) {
        testes << QStringLiteral("contem(%1, ?)").arg(coluna);
        c.params << texto;
    }
    c.sql = QLatin1Char('(') + testes.join(QStringLiteral(" OR ")) + QLatin1Char(')');
    return c;
}

// The same as a condition on the searched table: its rowid is one the index found.
inline Consulta filtro(const QString &indice, const QStringList &colunas, const QString &typed)
{
    Consulta c = condicao(indice, colunas, typed);
    c.sql = QStringLiteral("rowid IN (SELECT rowid FROM %1 WHERE %2)").arg(indice, c.sql);
    return c;
}

// The rows of a section that contain the typed text, in the list's order.
inline Consulta secao(int s, const QString &typed)
{
    const Indice i = indice(s);
    Consulta c = filtro(QString::fromLatin1(i.indice), i.colunas, typed);
    c.sql = QStringLiteral("select * from %1 where %2 order by %3")
                .arg(QString::fromLatin1(i.tabela), c.sql, QString::fromLatin1(i.ordem));
    return c;
}

// How many rows of a section contain the typed text, counted in the index alone.
inline Consulta contagem(int s, const QString &typed)
{
    const Indice i = indice(s);
    Consulta c = condicao(QString::fromLatin1(i.indice), i.colunas, typed);
    c.sql = QStringLiteral("select count(*) from %1 where %2").arg(QString::fromLatin1(i.indice), c.sql);
    return c;
}

} // namespace Queries::Search
