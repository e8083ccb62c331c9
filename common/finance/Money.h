#pragma once

#include <QByteArrayView>
#include <QList>
#include <QString>
#include <compare>
#include <optional>

// An amount of money: whole cents in 64 bits. Read once from what was typed or stored, written once in
// the stored form "1.234,56"; every total is a sum of Money, never of floating point.
class Money
{
public:
    // 9.999.999.999.999,99: the largest amount the programs hold. A sum of 9 000 of them still fits.
    static constexpr qint64 MaxCents = 999999999999999;

    constexpr Money() = default;
    static constexpr Money fromCents(qint64 cents) { return Money(cents); }

    // The one reading of an amount, typed or stored (see AmountText::cents): nothing when it does not
    // read, is ambiguous or is beyond MaxCents.
    static std::optional<Money> read(QStringView text);
    static std::optional<Money> read(QByteArrayView utf8);
    // A stored cell as the sums take it: an amount that does not read adds nothing.
    static Money readOrZero(QByteArrayView utf8) { return read(utf8).value_or(Money()); }

    constexpr qint64 cents() const { return m_cents; }
    constexpr bool isZero() const { return m_cents == 0; }
    constexpr bool isNegative() const { return m_cents < 0; }
    constexpr Money abs() const { return Money(m_cents < 0 ? -m_cents : m_cents); }
    // Within what the programs hold: a sum may go past it, a stored amount may not.
    constexpr bool inRange() const { return m_cents >= -MaxCents && m_cents <= MaxCents; }

    // The stored form: 1.234,56; 0,00; -849,50.
    QString text() const;
    QByteArray utf8() const { return text().toUtf8(); }

    constexpr Money operator+(Money o) const { return Money(m_cents + o.m_cents); }
    constexpr Money operator-(Money o) const { return Money(m_cents - o.m_cents); }
    constexpr Money operator-() const { return Money(-m_cents); }
    constexpr Money &operator+=(Money o) { m_cents += o.m_cents; return *this; }
    constexpr Money &operator-=(Money o) { m_cents -= o.m_cents; return *this; }
    constexpr auto operator<=>(const Money &) const = default;

    // Adds o unless the sum would overflow 64 bits (only made-up data gets there); false then, and
    // nothing added.
    bool addChecked(Money o);

    // The share of this amount that a percentage gives, rounded to the cent (half away from zero).
    Money percent(double percentage) const;
    // This amount in `parts` parts that add up to it exactly: equal parts of whole cents, the last one
    // taking what the division leaves. Empty for fewer than one part.
    QList<Money> split(int parts) const;

private:
    constexpr explicit Money(qint64 cents) : m_cents(cents) {}
    qint64 m_cents = 0;
};
