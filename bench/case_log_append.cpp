// One line appended to the activity log, with 100 and with 20 000 lines already there: an append
// must cost the same at any size. The baseline is a bare append-mode write of the same line.
#include "Bench.h"
#include "Settings.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <fcntl.h>
#include <unistd.h>

namespace {

std::pair<BenchCase::Step, BenchCase::Step> prepare(int lines)
{
    QDir().mkpath(Settings::folder());
    QFile log(ActivityLog::path());
    log.open(QIODevice::WriteOnly | QIODevice::Truncate);
    const QByteArray line = "\r\n05/03/2009 14:07:31 Lançamento Conta de luz d'Água efetuado no caixa 03";
    for (int i = 0; i < lines; ++i)
        log.write(line);
    log.close();
    const QString basePath = QDir(Settings::folder()).filePath(QStringLiteral("base.log"));
    QFile::remove(basePath);
    auto ours = [] { benchKeep(ActivityLog::append(QStringLiteral(" Adicionado caixa 03"))); };
    auto base = [basePath] {
        const QByteArray text =
            (QStringLiteral("\r\n") + QDateTime::currentDateTime().toString(QStringLiteral("dd/MM/yyyy HH:mm:ss")) +
             QStringLiteral(" Adicionado caixa 03"))
                .toUtf8();
        const int fd = ::open(QFile::encodeName(basePath).constData(), O_WRONLY | O_APPEND | O_CREAT, 0600);
        benchKeep(::write(fd, text.constData(), size_t(text.size())));
        ::close(fd);
    };
    return {ours, base};
}

BenchRegistration small({"log_append_100", [] { return prepare(100); }});
BenchRegistration large({"log_append", [] { return prepare(20000); }});

} // namespace
