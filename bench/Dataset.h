#pragma once

#include <QString>

// A large, realistic main database made the same way every time: a decade of a family's and a small
// business's records, with Portuguese texts (some with apostrophes and accents).
namespace Dataset {

struct Size
{
    int accounts = 30;
    int movements = 200000;
    int billsPerSide = 20000;
    int contacts = 5000;
    int appointments = 30000;
    int categories = 40;
};

// The busiest account ("01") holds this share of the movements; about half of its descriptions
// contain the word below.
inline constexpr double BusiestShare = 0.55;
inline const QString HalfMatch = QStringLiteral("mercado");

// One movement and one bill to pay in RareShare name this payee in their description or payee column.
inline const QString RareName = QStringLiteral("Albuquerque");
inline constexpr int RareShare = 200;

// Makes the database at path when it is not there yet (or was made by another generator version).
bool ensure(const QString &path, const Size &size = {}, QString *error = nullptr);

} // namespace Dataset
