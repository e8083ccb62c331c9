#pragma once

#include <QString>

// What the programs read from the contacts (Contatos).
namespace Queries::Contacts {

inline const QString PorNome = QStringLiteral("SELECT * FROM CONTATOS ORDER BY NOME");
// Only the names, in name order: thousands of contacts with all their columns would slow a dialog.
inline const QString Nomes = QStringLiteral("SELECT Nome FROM CONTATOS ORDER BY NOME");
// In the table's own order (the instalment plan's supplier list).
inline const QString NaOrdem = QStringLiteral("SELECT * FROM Contatos");
inline const QString PorId = QStringLiteral("SELECT * FROM CONTATOS WHERE rowid = ?");
// An empty result over Contatos, for a new card.
inline const QString Novo = QStringLiteral("SELECT * FROM CONTATOS where nome = ''");
inline const QString Aniversarios = QStringLiteral("SELECT Nome, [Data de Nascimento] FROM CONTATOS");

} // namespace Queries::Contacts
