/*
 * Sets up and takes down the world of one test: the constructor makes both database files in the
 * temporary folder, points XDG_CONFIG_HOME at an empty config folder inside it, moves the working
 * directory there and resets the scripted message boxes, so that an unscripted question fails the
 * test; the destructor undoes these steps. exec and scalar each open a connection of their own for
 * their one call.
 */
#include "Fixture.h"
#include "Connection.h"
#include "DialogKeys.h"
#include "Modal.h"
#include "Msg.h"
#include "Schema.h"
#include "Ui.h"
#include "AccessibleCombo.h"

#include <QDir>
#include <QGuiApplication>
#include <QTest>
#include <sqlite3.h>

// The old working directory and XDG_CONFIG_HOME are read here, before the body changes them, so
// the destructor can put both back.
Fixture::Fixture() : m_previousDir(QDir::currentPath()), m_previousConfig(qgetenv("XDG_CONFIG_HOME"))
{
    QString error;
    if (!Schema::createMain(m_dir.filePath(QStringLiteral("bdados.mdb")), &error) ||
        !Schema::createScratch(m_dir.filePath(QStringLiteral("tmp.mdb")), &error))
        qFatal("fixture: %s", qPrintable(error));
    QDir(m_dir.path()).mkdir(QStringLiteral("config"));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(m_dir.filePath(QStringLiteral("config"))));
    QDir::setCurrent(m_dir.path());
    Msg::stopScript();
    Msg::script({});
    // A question that no test scripted fails the test that asked it.
    Msg::onUnscripted([](const Msg::Asked &q) {
        QTest::qFail(qPrintable(QStringLiteral("unscripted question: ") + q.text), __FILE__, __LINE__);
    });
    Msg::setTitle(QStringLiteral("Ferlano"));
    Ui::installDatabaseReporter();
    Ui::installSettingsReporter();
    AccessibleCombo::install();
    Ui::installDialogKeys();
}

Fixture::~Fixture()
{
    // Pending modal watches are deleted first, so none of them fires into the next test.
    cancelModalWatches();
    Msg::stopScript();
    QDir::setCurrent(m_previousDir);
    qputenv("XDG_CONFIG_HOME", m_previousConfig);
}

void Fixture::exec(const QString &sql) const
{
    auto db = Connection::open(m_dir.filePath(QStringLiteral("bdados.mdb")), Connection::Mode::Existing);
    QString error;
    if (!db || !db->execScript(sql.toUtf8(), &error))
        qFatal("fixture exec: %s", qPrintable(error));
}

QString Fixture::scalar(const QString &sql, const QStringList &params) const
{
    auto db = Connection::open(m_dir.filePath(QStringLiteral("bdados.mdb")), Connection::Mode::Existing);
    sqlite3_stmt *st = nullptr;
    QString out;
    // Every failure (no connection, bad SQL, no row) leaves out empty, and so does a NULL in the
    // first column. SQLITE_TRANSIENT makes SQLite copy each bound text, which is needed because
    // each toUtf8() array is gone once its line ends.
    if (db && sqlite3_prepare_v2(db->handle(), sql.toUtf8().constData(), -1, &st, nullptr) == SQLITE_OK) {
        for (int i = 0; i < params.size(); ++i)
            sqlite3_bind_text(st, i + 1, params[i].toUtf8().constData(), -1, SQLITE_TRANSIENT);
        if (sqlite3_step(st) == SQLITE_ROW)
            out = QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(st, 0)));
    }
    sqlite3_finalize(st);
    return out;
}
