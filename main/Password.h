#pragma once

#include <QByteArray>
#include <QString>

// The log-in password, kept in the settings ("Senhas" / "Entrar") as a salted, slow hash
// "pbkdf2-sha256$<iterations>$<salt base64>$<hash base64>", never as typed. The hint ("Senhas" / "Dica")
// stays plain text: it is meant to be shown.
namespace Password {

// PBKDF2 rounds for a new hash: about 150 ms on the project's machines, so a guess costs as much.
inline constexpr int Iterations = 100000;
inline constexpr int SaltBytes = 16;

inline const QString Section = QStringLiteral("Senhas");
inline const QString LoginKey = QStringLiteral("Entrar");
inline const QString HintKey = QStringLiteral("Dica");

// True when a log-in password is set (the stored value is not empty).
bool isSet();

// The stored text for a new password: the empty text for the empty password (no password),
// otherwise a fresh salted hash.
QString hash(const QString &password);

// Whether `typed` is the password that `stored` stands for. Passwords compare exactly (case counts,
// nothing trimmed). A stored value in the hash format is checked against its hash only; any other
// stored value (an old version's plain password) must be typed exactly as it is, so an upgraded user
// still gets in and no other text does. Comparisons take the same time wherever the texts differ.
bool matches(const QString &typed, const QString &stored);

// The same against the value saved under `key` in "Senhas" (the empty text when absent). An old version's
// plain password that was typed right is saved again as a hash on the spot.
bool check(const QString &typed, const QString &key = LoginKey);

// Saves `password` hashed under `key` in "Senhas"; false when the store could not be written.
bool save(const QString &password, const QString &key = LoginKey);

// Whether `stored` is a well-formed hash in our format.
bool isHash(const QString &stored);

// PBKDF2-HMAC-SHA256 (RFC 8018), exposed for the known-answer tests.
QByteArray pbkdf2(const QByteArray &password, const QByteArray &salt, int iterations, int length);

} // namespace Password
