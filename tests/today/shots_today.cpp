// Renders the today dashboard over the generated dataset, plain and with a search under way, to PNG
// files: shots_today <dataset folder> <output folder>.
#include "Dataset.h"
#include "MDIForm1.h"
#include "Settings.h"
#include "Ui.h"
#include "frmHoje.h"

#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    Ui::setupApplication(app, QStringLiteral("Ferlano"), false);
    // Both folders are optional and default to the current one. They are made absolute now,
    // because setCurrent below would otherwise change what a relative output folder means.
    const QString data = QDir(argc > 1 ? QString::fromLocal8Bit(argv[1]) : QDir::currentPath()).absolutePath();
    const QString out = QDir(argc > 2 ? QString::fromLocal8Bit(argv[2]) : QDir::currentPath()).absolutePath();
    QDir().mkpath(data);
    if (!Dataset::ensure(QDir(data).filePath(QStringLiteral("bdados.mdb"))))
        return 1;
    QDir::setCurrent(data);
    // The temporary config folder lives until main returns, so the user name and profession saved
    // below are read from it and not from the user's own settings.
    QTemporaryDir config;
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(config.path()));
    Settings::save(Keys::UsuarioNome, QStringLiteral("Maria da Conceição"));
    Settings::save(Keys::UsuarioProfissao, QStringLiteral("Ateliê d'Ouro Ltda."));

    MDIForm1 main;
    main.resize(1280, 800);
    main.show();
    main.Hoje();
    auto *hoje = qobject_cast<frmHoje *>(main.child(QStringLiteral("frmHoje")));
    // A fixed day makes the shots the same whatever the day of the run. Atualiza then reads the
    // lists again for that day.
    hoje->setHoje(QDate(2024, 12, 20));
    hoje->Atualiza();
    // The short waits let queued paints and layouts finish, so grab() sees the finished screen.
    QTest::qWait(100);
    main.grab().save(out + QStringLiteral("/hoje.png"));

    hoje->Text10()->setFocus();
    // "dra" gives a search with results; "zzz" below gives one that finds nothing.
    QTest::keyClicks(hoje->Text10(), QStringLiteral("dra"));
    QTest::qWait(100);
    main.grab().save(out + QStringLiteral("/hoje-busca.png"));
    hoje->Text10()->clear();
    QTest::keyClicks(hoje->Text10(), QStringLiteral("zzz"));
    QTest::qWait(50);
    main.grab().save(out + QStringLiteral("/hoje-busca-vazia.png"));
    return 0;
}
