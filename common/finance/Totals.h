#pragma once

#include <QDate>
#include <QString>
#include <QStringView>

// Where the money stands: the balance of every account, their sum, the open bills to pay and to
// receive and the grand total, as one text. The totals window, the balance forecast and the
// command line all print this one report.
namespace Totals {

inline constexpr QStringView CRLF = u"\r\n";

// The report over the main database. Without a limit it is the totals of today (every open bill
// counts); with one it is the forecast for that date (only the open bills due up to it, or whose
// due date does not read, count). Account balances always take every movement. Lines are joined
// by lineBreak and the last one ends without it. *lido (when given) tells whether every table could
// be read; a table that cannot be read adds nothing.
QString relatorio(const QDate *limite, QStringView lineBreak = CRLF, const QDate &hoje = QDate::currentDate(),
                  bool *lido = nullptr);

} // namespace Totals
