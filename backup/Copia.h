#pragma once

#include <QDateTime>
#include <QString>
#include <functional>

// Whole-file copies for the backup program. A copy never leaves a half-written file where a good one was:
// it is written beside the destination under a temporary name, flushed to disk, and only then renamed over
// the destination, so the destination holds either its old contents or the complete new ones.
namespace Copia {

// Says whether the complete copy, written under its temporary name, may take the destination's place;
// false with the reason in *motivo.
using Verificacao = std::function<bool(const QString &copia, QString *motivo)>;

// Copies `origem` over `destino` (created or replaced). When `guardarAnterior` names a file and the
// destination already exists, the destination's current contents are kept there before the new copy
// takes its place; the source is read in full first, so the source may itself be that kept file. A file
// already kept there is not lost: unless it is the source, it is first renamed to a dated name (see
// datado), told in *guardadaAntes. `verifica`, when given, looks at the complete copy before anything
// else is touched. False with a Portuguese reason in *motivo (lowercase, no final period) when anything
// failed or the copy was refused; then the destination is as it was.
bool arquivo(const QString &origem, const QString &destino, QString *motivo, const QString &guardarAnterior = {},
             const Verificacao &verifica = {}, QString *guardadaAntes = nullptr);

// The name an earlier kept file moves to: its own name, "-" and the moment, as in
// bdados.mdb.anterior-2026-12-13-092000, so that the names sort by age.
QString datado(const QString &arquivo, const QDateTime &quando);

// Removes what copies that were cut short (the program killed, the machine switched off) left in a
// folder: files named "<name>.incompleto-" and six letters or digits, as the copy names its temporary
// file, that no running copy is writing. With `nome`, only the leftovers of that file's copies. The
// number of files removed.
int removeSobras(const QString &pasta, const QString &nome = {});

// True when the file starts with SQLite's header ("SQLite format 3" and a zero byte): the only files
// a restore puts in place of the database.
bool bancoDeDados(const QString &arquivo);

// The rollback journal SQLite leaves beside a database when a session did not end cleanly.
QString diario(const QString &banco);

// Where a restore keeps the database it replaces.
QString anterior(const QString &banco);

} // namespace Copia
