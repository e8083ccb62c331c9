// The start-up sequence: splash, first start of this version, tutorial and log-in.
#include "Files.h"
#include "Fixture.h"
#include "MDIForm1.h"
#include "Modal.h"
#include "Msg.h"
#include "Password.h"
#include "Settings.h"
#include "frmLogin.h"
#include "frmSplash.h"
#include "frmTutorial.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QTest>

class StartupTest : public QObject
{
    Q_OBJECT

    // Answers the log-in with each text in turn (Enter after each); the last should be the right one.
    static std::shared_ptr<bool> answerLogin(const QStringList &attempts, bool cancel = false)
    {
        // Each attempt first selects all, so typing replaces the previous attempt, and then
        // presses Return; with cancel set, the dialog is rejected after the attempts. The returned
        // flag lets a test check whether a log-in appeared.
        return whenModal<frmLogin>([=](frmLogin *login) {
            auto *field = login->findChild<QLineEdit *>(QStringLiteral("txtSenha"));
            for (const QString &attempt : attempts) {
                field->selectAll();
                QTest::keyClicks(field, attempt);
                QTest::keyClick(field, Qt::Key_Return);
            }
            if (cancel)
                login->reject();
        });
    }

private slots:
    void init() { m_fixture = std::make_unique<Fixture>(); }
    void cleanup() { m_fixture.reset(); }

    void firstStartClearsALeftoverPasswordAndShowsTheTutorial()
    {
        // A password left from an earlier install must be cleared on the first start.
        Password::save(QStringLiteral("antiga"));
        auto tutorial = whenModal<frmTutorial>([](frmTutorial *t) { t->close(); });
        // If a log-in did appear it would be cancelled; the test then checks that it never ran.
        auto login = answerLogin({}, true);
        MDIForm1 window;
        QVERIFY(window.load());
        QVERIFY(*tutorial);
        QVERIFY(!*login);
        QVERIFY(!Password::isSet());
        // The first start sets Iniciado to "1", so the next start is not a first start.
        QCOMPARE(Settings::get(Keys::Iniciado), QStringLiteral("1"));
    }

    void secondStartAsksThePasswordUntilItIsRight()
    {
        Settings::save(Keys::Iniciado, "1");
        Password::save(QStringLiteral("Gato d'Água"));
        Msg::script({QMessageBox::Ok, QMessageBox::Ok, QMessageBox::Ok});
        // The tutorial handler must not run on a second start.
        auto tutorial = whenModal<frmTutorial>([](frmTutorial *t) { t->close(); }, 1500);
        // Three wrong attempts, differing by case, accents or being empty, precede the right one;
        // each wrong one shows a message answered by one of the three scripted Oks.
        auto login = answerLogin({"gato", "GATO D'AGUA", "", "Gato d'Água"});
        MDIForm1 window;
        QVERIFY(window.load());
        QVERIFY(*login);
        QVERIFY(!*tutorial);
        QCOMPARE(Msg::asked().size(), 3);
        for (const Msg::Asked &q : Msg::asked())
            QCOMPARE(q.text, QStringLiteral("Senha Incorreta."));
    }

    void cancellingTheLogInEndsTheProgram()
    {
        Settings::save(Keys::Iniciado, "1");
        Password::save(QStringLiteral("segredo"));
        auto login = answerLogin({}, true);
        MDIForm1 window;
        // load returns false when the log-in is cancelled, and the main window is never shown.
        QVERIFY(!window.load());
        QVERIFY(*login);
        QVERIFY(!window.isVisible());
    }

    void noPasswordGoesStraightIn()
    {
        Settings::save(Keys::Iniciado, "1");
        auto login = answerLogin({}, true);
        MDIForm1 window;
        QElapsedTimer clock;
        clock.start();
        QVERIFY(window.load());
        QVERIFY(!*login);
        // Even with no password to ask, load takes at least 700 ms because the splash stays up.
        QVERIFY(clock.elapsed() >= 700); // the splash stays its 750 ms
    }

    // The dashboard reads its figures behind the splash: when the splash's time is up it is already there.
    void theDashboardIsReadWhileTheSplashShows()
    {
        Settings::save(Keys::Iniciado, "1");
        MDIForm1 window;
        auto pronto = std::make_shared<bool>(false);
        // Connected to the splash timer's timeout, the lambda records whether the frmHoje child
        // already exists at the moment the splash's time runs out.
        auto splash = whenModal<frmSplash>([&window, pronto](frmSplash *s) {
            QObject::connect(s->Timer1(), &QTimer::timeout, s,
                             [&window, pronto] { *pronto = window.child(QStringLiteral("frmHoje")) != nullptr; });
        });
        QVERIFY(window.load());
        QVERIFY(*splash);
        QVERIFY(*pronto);
        // The dashboard is the only child window open after start-up.
        QCOMPARE(window.openChildren().size(), 1);
    }

    // A damaged settings file is not written over: kept aside, said once, and the start goes on with
    // defaults (so it is a first start, with the tutorial and no password).
    void damagedSettingsAreKeptAside()
    {
        Settings::save(Keys::Iniciado, "1");
        Password::save(QStringLiteral("segredo"));
        QFile ini(Settings::file(Keys::App::Ferlano));
        QVERIFY(ini.open(QIODevice::ReadOnly));
        // Four bytes are put in front of the existing contents, so the file no longer reads as
        // valid settings.
        const QByteArray damaged = QByteArray("\x00\x9f\xff\x13", 4) + ini.readAll();
        ini.close();
        QVERIFY(ini.open(QIODevice::WriteOnly));
        ini.write(damaged);
        ini.close();
        Msg::script({QMessageBox::Ok});
        auto tutorial = whenModal<frmTutorial>([](frmTutorial *t) { t->close(); });
        auto login = answerLogin({}, true);
        MDIForm1 window;
        QVERIFY(window.load());
        QVERIFY(*tutorial);
        QVERIFY(!*login);
        QCOMPARE(Msg::asked().size(), 1);
        // Exactly one file is set aside, and the single message names its full path in the
        // settings folder.
        const QStringList aside = asideFiles();
        QCOMPARE(aside.size(), 1);
        QVERIFY(Msg::asked().first().text.contains(QDir(Settings::folder()).filePath(aside.first())));
        QFile kept(QDir(Settings::folder()).filePath(aside.first()));
        QVERIFY(kept.open(QIODevice::ReadOnly));
        // The kept file holds the damaged bytes exactly, unchanged.
        QCOMPARE(kept.readAll(), damaged);
        // The start goes on as a first start and marks Iniciado, writing a new settings file.
        QCOMPARE(Settings::get(Keys::Iniciado), QStringLiteral("1"));
    }

    void shots()
    {
        const QString dir = qEnvironmentVariable("FERLANO_SHOTS");
        // Skipped unless FERLANO_SHOTS names a folder for the image.
        if (dir.isEmpty())
            QSKIP("set FERLANO_SHOTS to a folder to render the splash");
        frmSplash splash;
        // The timer is stopped so the splash stays open long enough to be grabbed.
        splash.Timer1()->stop();
        splash.show();
        QTest::qWait(50);
        splash.grab().save(dir + QStringLiteral("/splash.png"));
    }

private:
    std::unique_ptr<Fixture> m_fixture;
};

QTEST_MAIN(StartupTest)
#include "tst_startup.moc"
