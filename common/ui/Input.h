#pragma once

#include "Money.h"

#include <QString>
#include <optional>

class QWidget;

// What a dialog stores from a date or an amount box: the date as it will be stored, or the amount read,
// or nothing after the user has been told which field holds no real date or amount (the dialog then
// stays open).
namespace Input {

std::optional<QString> date(QWidget *parent, const QString &field, const QString &typed);
std::optional<Money> amount(QWidget *parent, const QString &field, const QString &typed);

// The money columns of the tables (Débito, Crédito, Valor).
bool isAmountColumn(const QString &column);

// The messages, for the grids that refuse a cell the same way.
QString notADate(const QString &field);
// An amount a person could read two ways is named as such.
QString notAnAmount(const QString &field, const QString &typed = {});

} // namespace Input
