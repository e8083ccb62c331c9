#pragma once

#include "Verificacao.h"

#include <QDateTime>
#include <QIcon>
#include <QObject>
#include <QString>
#include <functional>
#include <optional>

class QAction;
class QMenu;
class QSystemTrayIcon;
class QTimer;

// The tray watcher: once a minute it reads what is due through the core, marks its icon and tooltip,
// and tells the user through desktop notifications (the daily summary and each appointment a few
// minutes ahead). Between checks it holds no file open and uses no time.
class Sentinela : public QObject
{
    Q_OBJECT

public:
    // `arquivo`: the main database; `pasta`: the programs' folder (the main program and the autostart entry).
    Sentinela(const QString &arquivo, const QString &pasta, QObject *parent = nullptr);
    ~Sentinela() override;

    // Shows the icon when the desktop has a tray and runs the first check. False when the desktop has
    // neither a tray nor a notification service: then there is no way to tell the user anything.
    bool inicia();

    // The clock the checks read (tests set their own day and time).
    void setRelogio(std::function<QDateTime()> relogio);

    QSystemTrayIcon *icone() const { return m_icone; }
    QMenu *menu() const { return m_menu; }
    QAction *acaoAbrir() const { return m_abrir; }
    QAction *acaoVerificar() const { return m_verificar; }
    QAction *acaoIniciar() const { return m_iniciar; }
    QAction *acaoSair() const { return m_sair; }
    const std::optional<Verificacao::Situacao> &situacao() const { return m_situacao; }
    bool marcado() const { return m_marcado; }
    QString dica() const;

    // The icon with or without the mark.
    static QIcon desenho(bool marca);

public slots:
    void verifica();

signals:
    // Every notice given, as it was sent (the freedesktop service, or the tray's balloon).
    void avisou(const QString &titulo, const QString &texto);

private:
    bool mostraIcone();
    void avisa(const Verificacao::Aviso &aviso);
    void alternaInicio(bool ligar);

    QString m_arquivo;
    QString m_pasta;
    std::function<QDateTime()> m_relogio;
    QSystemTrayIcon *m_icone = nullptr;
    QMenu *m_menu = nullptr;
    QAction *m_abrir = nullptr;
    QAction *m_verificar = nullptr;
    QAction *m_iniciar = nullptr;
    QAction *m_sair = nullptr;
    QTimer *m_timer = nullptr;
    std::optional<Verificacao::Situacao> m_situacao;
    Verificacao::Lembretes m_lembretes;
    Verificacao::Resumos m_resumos;
    bool m_marcado = false;
    bool m_falhou = false; // the last check could not read the database (said once until it reads again)
    bool m_notificacoes = false;
};
