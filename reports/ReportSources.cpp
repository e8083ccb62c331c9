/*
 * Keeps the three report source statements as shared, changeable entries and opens a QueryView
 * over one of them on its database. command() hands out the live entry, restore() resets all three
 * to their design texts, and open() runs whatever the entry holds at that moment.
 */
#include "ReportSources.h"
#include "Connection.h"
#include "QueryView.h"

namespace ReportSources {

namespace {

Source design(ReportSource which)
{
    switch (which) {
    case ReportSource::Command3:
        return {QStringLiteral("SELECT * FROM TMPCAIXA"), {}};
    case ReportSource::Command8:
        return {QStringLiteral("SELECT * FROM PAGAR ORDER BY [DATA DE VENCIMENTO]"), {}};
    case ReportSource::Command9:
        // Command9, like any value not listed, reads the contacts ordered by name.
        break;
    }
    return {QStringLiteral("SELECT * FROM CONTATOS ORDER BY NOME"), {}};
}

// Filled once from design(), in the order command() indexes by the enum's value.
Source sources[3] = {design(ReportSource::Command3), design(ReportSource::Command8), design(ReportSource::Command9)};

} // namespace

Source &command(ReportSource which)
{
    return sources[int(which)];
}

void restore()
{
    for (ReportSource s : {ReportSource::Command3, ReportSource::Command8, ReportSource::Command9})
        sources[int(s)] = design(s);
}

std::shared_ptr<Connection> connection(ReportSource which)
{
    return which == ReportSource::Command9 ? Connection::main() : Connection::scratch();
}

std::unique_ptr<QueryView> open(ReportSource which)
{
    auto view = std::make_unique<QueryView>(connection(which));
    const Source &s = command(which);
    view->open(s.sql, s.params);
    return view;
}

} // namespace ReportSources
