#pragma once

#include "Settings.h"

#include <QDir>
#include <QFile>

// Makes the next settings save fail for real, as root too: the settings folder taken by a regular file,
// or the settings file taken by a folder. False when the fault could not be laid out.
inline bool breakSettings(const QString &fault)
{
    if (fault == u"folder is a file") {
        QFile blocker(Settings::folder());
        return blocker.open(QIODevice::WriteOnly);
    }
    if (fault == u"file is a folder")
        return QDir().mkpath(Settings::file(Keys::App::Ferlano));
    return false;
}
