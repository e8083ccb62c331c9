/*
 * Implements Money's reading and writing through AmountText, plus checked addition, percentages
 * and exact splitting, all in whole cents.
 */
#include "Money.h"
#include "AmountText.h"

#include <cmath>

std::optional<Money> Money::read(QStringView text)
{
    const auto c = AmountText::cents(text);
    return c ? std::optional<Money>(Money(*c)) : std::nullopt;
}

std::optional<Money> Money::read(QByteArrayView utf8)
{
    const auto c = AmountText::cents(utf8.data(), int(utf8.size()));
    return c ? std::optional<Money>(Money(*c)) : std::nullopt;
}

QString Money::text() const
{
    return AmountText::formatCents(m_cents);
}

bool Money::addChecked(Money o)
{
    qint64 sum;
    // On overflow the builtin reports true, and m_cents is left unchanged.
    if (__builtin_add_overflow(m_cents, o.m_cents, &sum))
        return false;
    m_cents = sum;
    return true;
}

Money Money::percent(double percentage) const
{
    // Long double carries the 17 digits of the largest amount times a percentage exactly enough.
    const long double share = static_cast<long double>(m_cents) * percentage / 100.0L;
    return Money(qint64(std::llround(share)));
}

QList<Money> Money::split(int parts) const
{
    QList<Money> out;
    if (parts < 1)
        return out;
    const qint64 each = m_cents / parts;
    out.reserve(parts);
    for (int i = 1; i < parts; ++i)
        out.append(Money(each));
    // The last part absorbs the remainder: 100,00 split in 3 gives 33,33, 33,33 and 33,34.
    out.append(Money(m_cents - each * (parts - 1)));
    return out;
}
