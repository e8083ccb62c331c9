#pragma once

#include <QString>

// New databases made from the schema shipped inside the programs. Refuses to touch an existing file.
namespace Schema {

bool createMain(const QString &path, QString *error = nullptr);    // bdados.mdb with its first rows
bool createScratch(const QString &path, QString *error = nullptr); // tmp.mdb

} // namespace Schema
