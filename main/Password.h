#pragma once

#include "Keys.h"

#include <QByteArray>
#include <QString>

#include <optional>

// The log-in password, kept in the settings (Keys::Senha) as a salted, slow hash, never as typed:
// Argon2id through libsodium, in its own text form "$argon2id$v=19$m=...,t=...,p=1$<salt>$<hash>". Earlier
// versions kept "pbkdf2-sha256$<iterations>$<salt base64>$<hash base64>" or the plain text; both still let
// their password in and are saved again as Argon2id on that log-in. The hint (Keys::DicaSenha) stays
// plain text: it is meant to be shown.
namespace Password {

// True when a log-in password is set (the stored value is not empty).
bool isSet();

// The stored text for a new password: the empty text for the empty password (no password), otherwise a
// fresh Argon2id hash with libsodium's interactive limits. Nothing when the hash could not be made (its
// 64 MiB of memory were refused): the caller must then keep what is stored.
std::optional<QString> hash(const QString &password);

// Whether `typed` is the password that `stored` stands for. Passwords compare exactly (case counts,
// nothing trimmed). A stored value in one of the hash forms is checked against its hash only; any other
// stored value (an old version's plain password) must be typed exactly as it is, so an upgraded user
// still gets in and no other text does. Comparisons take the same time wherever the texts differ.
bool matches(const QString &typed, const QString &stored);

// The same against the value saved under `key` (the empty text when absent). A password kept in an older
// form (plain text or PBKDF2) that was typed right is saved again as Argon2id on the spot.
bool check(const QString &typed, const Keys::Key &key = Keys::Senha);

// Saves `password` hashed under `key`; false when it could not be hashed or the store could not be
// written (what was stored stays).
bool save(const QString &password, const Keys::Key &key = Keys::Senha);

// Whether `stored` is a well-formed hash in one of the forms above (Argon2id or the older PBKDF2).
bool isHash(const QString &stored);

// Whether `stored` is a well-formed Argon2id hash, the form new passwords are saved in.
bool isArgon2id(const QString &stored);

// PBKDF2-HMAC-SHA256 (RFC 8018), still needed to check the older hashes; exposed for the known-answer tests.
QByteArray pbkdf2(const QByteArray &password, const QByteArray &salt, int iterations, int length);

} // namespace Password
