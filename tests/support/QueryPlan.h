#pragma once

#include <QStringList>

// The steps SQLite plans for the statement the dialect makes of a screen's source, on the program's
// database, one line a step: a hot read must name its index and scan nothing.
QStringList queryPlan(const QString &source);
