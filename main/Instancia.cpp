#include "Instancia.h"
#include "Programs.h"

#include <QElapsedTimer>
#include <QLocalServer>
#include <QLocalSocket>
#include <QThread>

namespace {

const QByteArray Mostrar = "mostrar\n";
const QByteArray Pronto = "ok\n";
// How long a later start keeps trying to reach the first one: it may hold the lock and not yet listen.
constexpr int ReachMs = 3000;
constexpr int AnswerMs = 3000;

} // namespace

Instancia::Instancia(const QString &folder, QObject *parent) : QObject(parent), m_folder(folder) {}

Instancia::~Instancia()
{
    if (m_server)
        m_server->close();
}

QString Instancia::lockPath(const QString &folder)
{
    return Programs::lockPath(folder);
}

QString Instancia::serverName(const QString &folder)
{
    return Programs::socketName(folder);
}

Instancia::Resultado Instancia::start()
{
    m_lock = std::make_unique<QLockFile>(lockPath(m_folder));
    // Only a lock whose process is gone is stale; a long-running ferlano keeps its folder.
    m_lock->setStaleLockTime(0);
    if (m_lock->tryLock(0)) {
        listen();
        return Resultado::Primeira;
    }
    if (m_lock->error() != QLockFile::LockFailedError) {
        // No lock can be made here at all (the runtime folder is not writable): run rather than refuse.
        m_lock.reset();
        return Resultado::Primeira;
    }
    m_lock.reset();
    return handOver() ? Resultado::Entregue : Resultado::Aberta;
}

bool Instancia::handOver()
{
    QElapsedTimer clock;
    clock.start();
    while (true) {
        QLocalSocket socket;
        socket.connectToServer(serverName(m_folder));
        if (socket.waitForConnected(500)) {
            socket.write(Mostrar);
            if (!socket.waitForBytesWritten(AnswerMs))
                return false;
            QByteArray answer;
            while (!answer.contains('\n') && socket.waitForReadyRead(AnswerMs))
                answer += socket.readAll();
            return answer == Pronto;
        }
        if (clock.elapsed() > ReachMs)
            return false;
        QThread::msleep(100);
    }
}

void Instancia::listen()
{
    const QString name = serverName(m_folder);
    m_server = new QLocalServer(this);
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    // We hold the lock, so a socket left there belongs to a ferlano that is gone.
    if (!m_server->listen(name)) {
        QLocalServer::removeServer(name);
        m_server->listen(name);
    }
    connect(m_server, &QLocalServer::newConnection, this, [this] {
        while (QLocalSocket *socket = m_server->nextPendingConnection()) {
            connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
            const auto serve = [this, socket] {
                if (!socket->canReadLine())
                    return;
                const bool mostrar = socket->readLine() == Mostrar;
                if (mostrar) {
                    socket->write(Pronto);
                    socket->flush();
                }
                socket->disconnectFromServer();
                if (mostrar)
                    emit chamada();
            };
            connect(socket, &QLocalSocket::readyRead, this, serve);
            serve(); // the request may be there already
        }
    });
}
