#pragma once

#include <QLockFile>
#include <QObject>
#include <QString>
#include <memory>

class QLocalServer;

// One ferlano per programs' folder. The first start holds a lock named after the folder and listens on a
// local socket of the same name; a later start on the same folder finds the lock taken, asks the first
// one over the socket to come to the front, and ends.
class Instancia : public QObject
{
    Q_OBJECT

public:
    enum class Resultado {
        Primeira, // this is the one that runs
        Entregue, // another one runs and was asked to come to the front
        Aberta    // another one holds the folder but did not answer
    };

    explicit Instancia(const QString &folder, QObject *parent = nullptr);
    ~Instancia() override;

    Resultado start();

    // Where the lock and the socket of a folder live (the user's runtime folder), by a hash of the
    // folder's canonical path, so that two spellings of one folder meet.
    static QString lockPath(const QString &folder);
    static QString serverName(const QString &folder);

signals:
    // Another start on this folder asked this one to come to the front.
    void chamada();

private:
    bool handOver();
    void listen();

    QString m_folder;
    std::unique_ptr<QLockFile> m_lock;
    QLocalServer *m_server = nullptr;
};
