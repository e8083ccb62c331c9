#pragma once

#include "Money.h"

#include <QDate>
#include <QList>
#include <QString>
#include <memory>

class Connection;

// One line of a bank statement, as the bank's file gave it (OFX, CSV).
struct LancamentoExtrato
{
    QString fitid;        // the bank's id of the transaction; may be empty or repeated
    QDate data;           // the bank's own calendar day
    Money valor;          // negative: money out
    QString descricao;
    QString documento;    // the bank's document number, written into the movement; may be empty
    QString categoria;    // the bank's own category of the line, when its file has one
    bool saldo = false;   // a balance line the bank lists among the transactions
};

// A statement's line as the import offers it: new, already imported into the account, or a balance.
struct LinhaExtrato
{
    enum class Estado { Novo, Importado, Saldo };

    LancamentoExtrato lancamento;
    Estado estado = Estado::Novo;
    bool marcada = true; // imported when checked
    QString tipo;        // category the movement gets
};

// Bringing a bank statement into one account: what is already there, which category each line gets,
// and writing the checked lines as movements together with the record of what was imported.
namespace Importacao {

// Marks lines already imported into the account (same FITID, or when the bank leaves the FITID empty or
// repeats it, the same date, value and description) and balance lines, both unchecked; each line's
// category is the one last used in the account for the same description, else the bank's own.
QList<LinhaExtrato> prepara(const std::shared_ptr<Connection> &db, const QString &conta,
                            const QList<LancamentoExtrato> &lancamentos);

// Writes the checked lines as movements of the account and records them, all in one transaction.
// False when nothing was written (the message has been shown). *gravadas: how many lines went in.
bool grava(const std::shared_ptr<Connection> &db, const QString &conta, const QList<LinhaExtrato> &linhas,
           int *gravadas = nullptr);

// A balance line among the transactions: "SALDO", "Saldo anterior", "Saldo do dia", "S A L D O"... With
// `totais`, also the totals a card bill lists: "Total", "TOTAL DA FATURA".
bool ehSaldo(const QString &descricao, bool totais = false);

// What a line is known by when its FITID cannot tell it apart.
QString chave(const QString &data, const QString &valor, const QString &historico);

} // namespace Importacao
