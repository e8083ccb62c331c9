/*
 * Builds the messages for bad dates and amounts and reads the text of date and amount boxes. date
 * and amount show the message through Msg::error and return nothing when the text does not read.
 * Callers can therefore just stop without composing a message. The message functions are also
 * available separately, for grids.
 */
#include "Input.h"
#include "AmountText.h"
#include "DateText.h"
#include "Fold.h"
#include "Msg.h"

namespace Input {

bool isAmountColumn(const QString &column)
{
    return Fold::sameText(column, u"Débito") || Fold::sameText(column, u"Crédito") || Fold::sameText(column, u"Valor");
}

QString notADate(const QString &field)
{
    return QStringLiteral("O campo \"%1\" não contém uma data válida.\n\n"
                          "Digite o dia, o mês e o ano, por exemplo 05/03/2009.")
        .arg(field);
}

QString notAnAmount(const QString &field, const QString &typed)
{
    const QString doubt = AmountText::doubt(typed);
    // When AmountText::doubt finds a reason to doubt the reading, that reason replaces the general
    // hint.
    if (!doubt.isEmpty())
        return QStringLiteral("O campo \"%1\" não foi gravado. ").arg(field) + doubt;
    return QStringLiteral("O campo \"%1\" não contém um valor válido.\n\n"
                          "Digite o valor com vírgula antes dos centavos, por exemplo 1.234,56 "
                          "(até %2).")
        .arg(field, AmountText::formatCents(AmountText::MaxCents));
}

std::optional<QString> date(QWidget *parent, const QString &field, const QString &typed)
{
    const QDate d = DateText::read(typed);
    if (!d.isValid()) {
        Msg::error(parent, notADate(field));
        return std::nullopt;
    }
    // A valid date is returned rewritten by DateText::format, not as typed.
    return DateText::format(d);
}

std::optional<Money> amount(QWidget *parent, const QString &field, const QString &typed)
{
    const auto value = Money::read(typed);
    // The error is shown only for an empty reading; either way the reading is returned unchanged.
    if (!value)
        Msg::error(parent, notAnAmount(field, typed));
    return value;
}

} // namespace Input
