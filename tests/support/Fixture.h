#pragma once

#include <QString>
#include <QTemporaryDir>
#include <memory>

// A fresh world for one test: a temporary folder as working directory holding new bdados.mdb and
// tmp.mdb made from the schema, an empty settings folder, and scripted message boxes.
class Fixture
{
public:
    Fixture();
    ~Fixture();

    QString folder() const { return m_dir.path(); }
    QString path(const QString &name) const { return m_dir.filePath(name); }
    // Runs SQL straight on bdados.mdb (to lay out a test's rows or read them back).
    void exec(const QString &sql) const;
    QString scalar(const QString &sql) const;

private:
    QTemporaryDir m_dir;
    QString m_previousDir;
    QByteArray m_previousConfig;
};
