#include "Password.h"
#include "Settings.h"

#include <QCryptographicHash>
#include <QMessageAuthenticationCode>
#include <QRandomGenerator>
#include <QStringList>

namespace Password {

namespace {

const QString Scheme = QStringLiteral("pbkdf2-sha256");
constexpr int HashBytes = 32;
// A stored count above this is not ours: refuse it rather than hang the log-in on it.
constexpr int MaxIterations = 10000000;

struct Parsed
{
    int iterations = 0;
    QByteArray salt;
    QByteArray hash;
};

bool parse(const QString &stored, Parsed *out)
{
    const QStringList parts = stored.split(QLatin1Char('$'));
    if (parts.size() != 4 || parts[0] != Scheme)
        return false;
    bool ok = false;
    const int iterations = parts[1].toInt(&ok);
    if (!ok || iterations < 1 || iterations > MaxIterations || parts[1] != QString::number(iterations))
        return false;
    const auto salt = QByteArray::fromBase64Encoding(parts[2].toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    const auto hash = QByteArray::fromBase64Encoding(parts[3].toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    if (!salt || !hash || salt.decoded.size() < SaltBytes || hash.decoded.size() != HashBytes)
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

QString storedUnder(const QString &key)
{
    return Settings::get(Settings::App, Section, key);
}

} // namespace

bool isSet()
{
    return !storedUnder(LoginKey).isEmpty();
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

QString hash(const QString &password)
{
    if (password.isEmpty())
        return {};
    QByteArray salt(SaltBytes, Qt::Uninitialized);
    QRandomGenerator::system()->generate(salt.begin(), salt.end());
    const QByteArray derived = pbkdf2(password.toUtf8(), salt, Iterations, HashBytes);
    return QStringLiteral("%1$%2$%3$%4")
        .arg(Scheme, QString::number(Iterations), QString::fromLatin1(salt.toBase64()),
             QString::fromLatin1(derived.toBase64()));
}

bool isHash(const QString &stored)
{
    Parsed p;
    return parse(stored, &p);
}

bool matches(const QString &typed, const QString &stored)
{
    Parsed p;
    if (parse(stored, &p))
        return sameBytes(pbkdf2(typed.toUtf8(), p.salt, p.iterations, HashBytes), p.hash);
    return sameBytes(sha256(typed), sha256(stored));
}

bool check(const QString &typed, const QString &key)
{
    const QString stored = storedUnder(key);
    if (!matches(typed, stored))
        return false;
    // An old version's plain password is replaced by its hash as soon as it has been typed right.
    if (!stored.isEmpty() && !isHash(stored))
        save(typed, key);
    return true;
}

bool save(const QString &password, const QString &key)
{
    return Settings::save(Settings::App, Section, key, hash(password));
}

} // namespace Password
