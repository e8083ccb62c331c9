#pragma once

#include <QString>
#include <memory>

class Connection;

// The databases' schema, shipped inside the programs: new files made from it, older files brought up
// to it. A file carries its version in PRAGMA user_version.
namespace Schema {

inline constexpr int Version = 4;

enum class Kind { Main, Scratch };

bool createMain(const QString &path, QString *error = nullptr);    // bdados.mdb with its first rows
bool createScratch(const QString &path, QString *error = nullptr); // tmp.mdb

// Whether a file can take the place of the main database: whole (PRAGMA integrity_check reads every page,
// so a cut file is caught), holding the tables the programs need, and written by this version or an older
// one. The file is only read. False with the reason in *why, worded to follow "o arquivo ...", lowercase,
// without a final period.
bool checkMain(const QString &path, QString *why);

enum class Upgrade { Current, Upgraded, Newer, Failed };

// Brings an older file up to this version in one transaction, every row kept. A newer file is left
// untouched (Newer); on Failed nothing was changed and *error tells why.
Upgrade upgrade(Connection &db, Kind kind, QString *error = nullptr);

} // namespace Schema
