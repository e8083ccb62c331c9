#pragma once

#include "Settings.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

// A file's bytes as they lie on disk; empty when it cannot be read.
inline QByteArray readFile(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Lays a file out with exactly these bytes, making its folder; a test that cannot lay out its files ends.
inline void writeFile(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(bytes) != bytes.size())
        qFatal("cannot write %s", qPrintable(path));
}

// The program's own settings file, to check what a save wrote or left alone.
inline QByteArray settingsFile()
{
    return readFile(Settings::file(Keys::App::Ferlano));
}

// The damaged settings files kept aside instead of being written over.
inline QStringList asideFiles()
{
    return QDir(Settings::folder()).entryList({QStringLiteral("ferlano.ini.danificado-*")}, QDir::Files);
}
