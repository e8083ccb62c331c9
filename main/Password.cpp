#include "Password.h"
#include "Settings.h"

#include <QCryptographicHash>
#include <QMessageAuthenticationCode>
#include <QRegularExpression>
#include <QStringList>

#include <sodium.h>

namespace Password {

namespace {

const QString Pbkdf2Scheme = QStringLiteral("pbkdf2-sha256");
constexpr int Pbkdf2HashBytes = 32;
constexpr int Pbkdf2SaltBytes = 16;
// A stored count above this is not ours: refuse it rather than hang the log-in on it.
constexpr int MaxIterations = 10000000;

// libsodium is made ready once, by the first password that needs it.
bool sodiumReady()
{
    static const bool ready = sodium_init() >= 0;
    return ready;
}

struct Parsed
{
    int iterations = 0;
    QByteArray salt;
    QByteArray hash;
};

bool parse(const QString &stored, Parsed *out)
{
    const QStringList parts = stored.split(QLatin1Char('$'));
    if (parts.size() != 4 || parts[0] != Pbkdf2Scheme)
        return false;
    bool ok = false;
    const int iterations = parts[1].toInt(&ok);
    if (!ok || iterations < 1 || iterations > MaxIterations || parts[1] != QString::number(iterations))
        return false;
    const auto salt = QByteArray::fromBase64Encoding(parts[2].toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    const auto hash = QByteArray::fromBase64Encoding(parts[3].toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    if (!salt || !hash || salt.decoded.size() < Pbkdf2SaltBytes || hash.decoded.size() != Pbkdf2HashBytes)
        return false;
    *out = {iterations, salt.decoded, hash.decoded};
    return true;
}

// Equal-length digests compared without an early exit, so the time says nothing about where they differ.
bool sameBytes(const QByteArray &a, const QByteArray &b)
{
    if (a.size() != b.size())
        return false;
    unsigned char diff = 0;
    for (qsizetype i = 0; i < a.size(); ++i)
        diff |= static_cast<unsigned char>(a[i] ^ b[i]);
    return diff == 0;
}

QByteArray sha256(const QString &text)
{
    return QCryptographicHash::hash(text.toUtf8(), QCryptographicHash::Sha256);
}

} // namespace

// A text in libsodium's Argon2id form. One whose cost asks for more than libsodium's "sensitive" limits is not
// ours: checking it could take the machine's memory or minutes, so it counts as no hash.
bool isArgon2id(const QString &stored)
{
    static const QRegularExpression form(
        QStringLiteral(R"(^\$argon2id\$v=19\$m=([0-9]{1,10}),t=([0-9]{1,10}),p=1\$[A-Za-z0-9+/]+\$[A-Za-z0-9+/]+$)"));
    const QRegularExpressionMatch m = form.match(stored);
    if (!m.hasMatch())
        return false;
    const qulonglong memoryKiB = m.captured(1).toULongLong();
    const qulonglong passes = m.captured(2).toULongLong();
    if (memoryKiB > crypto_pwhash_MEMLIMIT_SENSITIVE / 1024 || passes > crypto_pwhash_OPSLIMIT_SENSITIVE)
        return false;
    // libsodium reads the rest (salt and hash lengths) and says whether the text is one of its own.
    const QByteArray text = stored.toLatin1();
    return sodiumReady() && crypto_pwhash_str_needs_rehash(text.constData(), crypto_pwhash_OPSLIMIT_INTERACTIVE,
                                                           crypto_pwhash_MEMLIMIT_INTERACTIVE) != -1;
}

bool isSet()
{
    return !Settings::get(Keys::Senha).isEmpty();
}

QByteArray pbkdf2(const QByteArray &password, const QByteArray &salt, int iterations, int length)
{
    QMessageAuthenticationCode mac(QCryptographicHash::Sha256, password);
    QByteArray out;
    for (quint32 block = 1; out.size() < length; ++block) {
        const char index[4] = {char(block >> 24), char(block >> 16), char(block >> 8), char(block)};
        mac.reset();
        mac.addData(salt);
        mac.addData(index, 4);
        QByteArray u = mac.result();
        QByteArray t = u;
        for (int i = 1; i < iterations; ++i) {
            mac.reset();
            mac.addData(u);
            u = mac.result();
            for (qsizetype j = 0; j < t.size(); ++j)
                t[j] = char(t[j] ^ u[j]);
        }
        out += t;
    }
    return out.left(length);
}

std::optional<QString> hash(const QString &password)
{
    if (password.isEmpty())
        return QString();
    if (!sodiumReady())
        return std::nullopt;
    QByteArray typed = password.toUtf8();
    char out[crypto_pwhash_STRBYTES];
    const int failed = crypto_pwhash_str(out, typed.constData(), static_cast<unsigned long long>(typed.size()),
                                         crypto_pwhash_OPSLIMIT_INTERACTIVE, crypto_pwhash_MEMLIMIT_INTERACTIVE);
    sodium_memzero(typed.data(), static_cast<size_t>(typed.size()));
    if (failed != 0)
        return std::nullopt;
    return QString::fromLatin1(out);
}

bool isHash(const QString &stored)
{
    Parsed p;
    return isArgon2id(stored) || parse(stored, &p);
}

bool matches(const QString &typed, const QString &stored)
{
    if (isArgon2id(stored)) {
        QByteArray text = typed.toUtf8();
        const QByteArray hashText = stored.toLatin1();
        const bool same = crypto_pwhash_str_verify(hashText.constData(), text.constData(),
                                                   static_cast<unsigned long long>(text.size())) == 0;
        sodium_memzero(text.data(), static_cast<size_t>(text.size()));
        return same;
    }
    Parsed p;
    if (parse(stored, &p))
        return sameBytes(pbkdf2(typed.toUtf8(), p.salt, p.iterations, Pbkdf2HashBytes), p.hash);
    return sameBytes(sha256(typed), sha256(stored));
}

bool check(const QString &typed, const Keys::Key &key)
{
    const QString stored = Settings::get(key);
    if (!matches(typed, stored))
        return false;
    // A password kept in an older form (plain text, PBKDF2) is saved as Argon2id as soon as it has been typed
    // right. Should that fail, the older form stays and still lets the user in.
    if (!stored.isEmpty() && !isArgon2id(stored))
        save(typed, key);
    return true;
}

bool save(const QString &password, const Keys::Key &key)
{
    const std::optional<QString> text = hash(password);
    return text && Settings::save(key, *text);
}

} // namespace Password
