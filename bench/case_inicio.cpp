// A whole start of the program: ferlano launched as its own process (password off, first start
// done) until its main window is on screen with the dashboard filled. FERLANO_INICIO_SAIR=1 makes
// it end right there. The baseline is the raw reads behind the dashboard.
#include "Bench.h"
#include "Connection.h"
#include "RawRead.h"
#include "Settings.h"

#include <QCryptographicHash>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QProcess>

namespace {

QByteArray digest(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha1) : QByteArray();
}

} // namespace

static BenchRegistration registration({"inicio", [] {
                                           // The program opens bdados.mdb in its own folder: it runs from a copy beside
                                           // the dataset.
                                           const QString programa = QDir::current().filePath(QStringLiteral("ferlano"));
                                           const QString feito = QStringLiteral(FERLANO_BINARY);
                                           if (digest(programa) != digest(feito)) {
                                               QFile::remove(programa);
                                               QFile::copy(feito, programa);
                                           }
                                           Settings::save(Keys::Iniciado, QStringLiteral("1"));
                                           Settings::remove(Keys::Senha);
                                           auto ours = [programa] {
                                               QProcess p;
                                               QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
                                               env.insert(QStringLiteral("FERLANO_INICIO_SAIR"), QStringLiteral("1"));
                                               p.setProcessEnvironment(env);
                                               p.start(programa, {});
                                               p.waitForFinished(30000);
                                               benchKeep(p.exitCode());
                                           };
                                           auto db = Connection::main();
                                           auto base = [db] { rawHoje(*db, QDate::currentDate()); };
                                           return std::pair<BenchCase::Step, BenchCase::Step>(ours, base);
                                       }});
