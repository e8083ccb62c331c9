#pragma once

#include "Settings.h"

// The newest line of the activity log after its "dd/mm/yyyy hh:mm:ss" stamp: the message with its
// leading space.
inline QString lastLogLine()
{
    return ActivityLog::text().section(QStringLiteral("\r\n"), -1).mid(19);
}
