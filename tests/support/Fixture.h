#pragma once

#include <QString>
#include <QStringList>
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
    // The first column of the first row; each ? of sql is bound to the next of params, so a value with
    // an apostrophe is looked up as typed.
    QString scalar(const QString &sql, const QStringList &params = {}) const;

private:
    QTemporaryDir m_dir;
    QString m_previousDir;
    QByteArray m_previousConfig;
};
