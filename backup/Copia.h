#pragma once

#include <QString>

// Whole-file copies for the backup program. A copy never leaves a half-written file where a good one was:
// it is written beside the destination under a temporary name, flushed to disk, and only then renamed over
// the destination, so the destination holds either its old contents or the complete new ones.
namespace Copia {

// Copies `origem` over `destino` (created or replaced). When `guardarAnterior` names a file and the
// destination already exists, the destination's current contents are kept there (replacing what was
// there) before the new copy takes its place; the source is read in full first, so the source may
// itself be that kept file. False with a Portuguese reason in *motivo (lowercase, no final period)
// when anything failed; then the destination is as it was.
bool arquivo(const QString &origem, const QString &destino, QString *motivo, const QString &guardarAnterior = {});

// True when the file starts with SQLite's header ("SQLite format 3" and a zero byte): the only files
// a restore puts in place of the database.
bool bancoDeDados(const QString &arquivo);

// The rollback journal SQLite leaves beside a database when a session did not end cleanly.
QString diario(const QString &banco);

// Where a restore keeps the database it replaces.
QString anterior(const QString &banco);

} // namespace Copia
