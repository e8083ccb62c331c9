#pragma once

#include "ReportLayout.h"

#include <QString>
#include <QVariantList>
#include <memory>

class Connection;
class QueryView;

// The three statements the layouts read their rows from. Each report dialog restores them to their
// design texts before it changes the one it needs, so a filter lasts only until the next report.
namespace ReportSources {

struct Source
{
    QString sql;
    QVariantList params; // the values typed by the user, bound to the statement's "?"
};

Source &command(ReportSource which);
void restore();
// The database a source reads: the scratch file for Command3 and Command8, the main file for Command9.
std::shared_ptr<Connection> connection(ReportSource which);
// A view over the source's rows, run now.
std::unique_ptr<QueryView> open(ReportSource which);

} // namespace ReportSources
