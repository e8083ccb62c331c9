#pragma once

#include "ExtratoOfx.h"

#include <QList>
#include <QString>

// A statement's line as the import offers it: new, already imported into the account, or a balance.
struct LinhaExtrato
{
    enum class Estado { Novo, Importado, Saldo };

    LancamentoOfx lancamento;
    Estado estado = Estado::Novo;
    bool marcada = true; // imported when checked
    QString tipo;        // category the movement gets
};

// Bringing a bank statement into one account: what is already there, which category each line gets,
// and writing the checked lines as movements together with the record of what was imported.
namespace ImportacaoOfx {

// Marks lines already imported into the account (same FITID, or when the bank leaves the FITID empty or
// repeats it, the same date, value and description) and balance lines, both unchecked; each line's
// category is the one last used in the account for the same description.
QList<LinhaExtrato> prepara(const QString &conta, const QList<LancamentoOfx> &lancamentos);

// Writes the checked lines as movements of the account and records them, all in one transaction.
// False when nothing was written (the message has been shown). *gravadas: how many lines went in.
bool grava(const QString &conta, const QList<LinhaExtrato> &linhas, int *gravadas = nullptr);

// What a line is known by when its FITID cannot tell it apart.
QString chave(const QString &data, const QString &valor, const QString &historico);

} // namespace ImportacaoOfx
