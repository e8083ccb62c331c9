#pragma once

#include "QueriesSearch.h"

#include <QString>

// What the programs read from the accounts (Caixas, vCaixas) and their movements (Caixa), in one place.
// Every typed value is a "?" parameter.
namespace Queries::Ledger {

// Every account, writable through the saved query, for the registers and the account choosers.
inline const QString Contas = QStringLiteral("vCaixas");
inline const QString ContasPorCodigo = QStringLiteral("SELECT * FROM CAIXAS ORDER BY CÓDIGO");
inline const QString ContasNaOrdem = QStringLiteral("SELECT * FROM CAIXAS");
inline const QString Codigos = QStringLiteral("SELECT Código FROM Caixas");
inline const QString CodigosEDescricoes = QStringLiteral("SELECT Código, Descrição FROM Caixas");
inline const QString ContaPorCodigo = QStringLiteral("SELECT * FROM CAIXAS WHERE CÓDIGO = ?");

// The ledger: until an account is chosen it holds the (normally absent) account 0.
inline const QString Inicial = QStringLiteral("SELECT * FROM Caixa\r\nWHERE Caixa = \"0\"\r\nORDER BY Data");
inline const QString DaConta =
    QStringLiteral("SELECT Caixa.* FROM Caixa WHERE Caixa.Caixa = ? ORDER BY Caixa.Data, Caixa.Documento");
// The account's movements whose category and description contain the typed texts (LIKE patterns).
inline const QString Filtrados = QStringLiteral(
    "SELECT Caixa.* FROM Caixa WHERE (Caixa.Caixa = ?) And (Caixa.Tipo LIKE ?) And (Caixa.Histórico LIKE ?) "
    "ORDER BY Caixa.Data, Caixa.Documento");
// The ledger's list as Filtrados, with the description compared as the search compares it (accents and
// letter case ignored) when a text is typed: its rows found by the search index (Indice; the account
// compared so that the index finds them, not the account's own index), or the account read in ledger
// order with each description compared (Leitura: short texts, and texts that half the file contains).
// `colunas`: "Caixa.*" for the list, ResumoColunas for its figures.
enum class Localizar { Nada, Indice, Leitura };
inline const QString ResumoColunas = QStringLiteral("Caixa.Débito, Caixa.Crédito, Caixa.Data");
inline Search::Consulta filtrados(const QString &colunas, const QString &conta, const QString &tipo,
                                  const QString &busca, Localizar modo)
{
    const QVariantList params{conta, QueryView::contains(tipo)};
    switch (modo) {
    case Localizar::Nada:
        return {QString(Filtrados).replace(QStringLiteral("Caixa.*"), colunas),
                params + QVariantList{QueryView::contains(QString())}};
    case Localizar::Indice: {
        const Search::Consulta f = Search::filtro(QStringLiteral("Busca_Caixa"), {QStringLiteral("historico")}, busca);
        return {QStringLiteral("SELECT %1 FROM Caixa WHERE (+Caixa.Caixa = ?) And (Caixa.Tipo LIKE ?) And %2 "
                               "ORDER BY Caixa.Data, Caixa.Documento")
                    .arg(colunas, f.sql),
                params + f.params};
    }
    case Localizar::Leitura:
        break;
    }
    return {QStringLiteral("SELECT %1 FROM Caixa WHERE (Caixa.Caixa = ?) And (Caixa.Tipo LIKE ?) And "
                           "contem(Caixa.Histórico, ?) ORDER BY Caixa.Data, Caixa.Documento")
                .arg(colunas),
            params + QVariantList{busca}};
}

// Up to `limite` descriptions of movements (of any account) that contain the typed text, counted in the
// search index.
inline Search::Consulta ComDescricao(const QString &busca, int limite)
{
    Search::Consulta c = Search::condicao(QStringLiteral("Busca_Caixa"), {QStringLiteral("historico")}, busca);
    c.sql = QStringLiteral("SELECT count(*) FROM (SELECT 1 FROM Busca_Caixa WHERE %1 LIMIT %2)")
                .arg(c.sql)
                .arg(limite);
    return c;
}

// Only the summed columns of one account: the same movements as "SELECT *", without copying their texts.
inline const QString SomasDaConta = QStringLiteral("SELECT Débito, Crédito FROM CAIXA WHERE CAIXA = ?");
// Every movement, for the balances of all accounts in one pass.
inline const QString TodasAsSomas = QStringLiteral("SELECT Caixa, Débito, Crédito FROM CAIXA");
// The amounts of every movement of one account in the ledger's order, for its running balance.
inline const QString SaldoCorrido = QStringLiteral(
    "SELECT Débito, Crédito FROM Caixa WHERE Caixa.Caixa = ? ORDER BY Caixa.Data, Caixa.Documento");
// An empty result over Caixa, for adding rows.
inline const QString Novos = QStringLiteral("SELECT Caixa.* FROM Caixa WHERE 0");

// The statement: the columns it keeps, in date order. Without a category, "contains the empty text" is
// every movement that has a Tipo at all, said plainly so no LIKE runs on each movement.
inline const QString Extrato =
    QStringLiteral("SELECT Caixa, Data, Histórico, Débito, Crédito, Tipo FROM Caixa "
                   "WHERE (Caixa.Caixa = ?) And (Tipo IS NOT NULL) ORDER BY Caixa.Data, Caixa.Histórico");
inline const QString ExtratoDoTipo =
    QStringLiteral("SELECT Caixa, Data, Histórico, Débito, Crédito, Tipo FROM Caixa "
                   "WHERE (Caixa.Caixa = ?) And (Tipo LIKE ?) ORDER BY Caixa.Data, Caixa.Histórico");

// Descriptions and categories of the account in ledger order: the last use of a description tells
// the category an imported line gets.
inline const QString CategoriasUsadas =
    QStringLiteral("SELECT Histórico, Tipo FROM Caixa WHERE Caixa.Caixa = ? ORDER BY Caixa.Data");

// The record of statement lines imported into an account.
inline const QString Importados = QStringLiteral("SELECT * FROM [Extratos Importados] WHERE Caixa = ?");
inline const QString NovosImportados = QStringLiteral("SELECT * FROM [Extratos Importados] LIMIT 0");

} // namespace Queries::Ledger
