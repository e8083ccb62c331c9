// The log-in password (hashed in the settings), the set-password, log-in and hint dialogs.
#include "Asked.h"
#include "Controls.h"
#include "Files.h"
#include "Fixture.h"
#include "FullDisk.h"
#include "Modal.h"
#include "Msg.h"
#include "Password.h"
#include "Settings.h"
#include "SettingsFault.h"
#include "TypeText.h"
#include "frmDicaSenha.h"
#include "frmLogin.h"
#include "frmSenhas.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QTest>

#include <sys/resource.h>
#include <unistd.h>

namespace {

// While it lives, this process cannot take more than `spare` bytes of new memory: Argon2id's 64 MiB are
// refused as on a machine out of memory, while a dialog and a message box still fit.
class LowMemory
{
public:
    // Measures the process's current size from the first field of /proc/self/statm, which is in
    // pages, and lets it grow by only `spare` bytes. For example, 100000 pages of 4096 bytes plus
    // the default 24 MiB (25165824 bytes) gives a soft limit of 434765824 bytes. Only the soft
    // limit changes and the hard limit is kept, so the destructor can raise it back.
    explicit LowMemory(rlim_t spare = 24 * 1024 * 1024)
    {
        // The whole previous limit is kept so the destructor can put it back exactly.
        getrlimit(RLIMIT_AS, &m_previous);
        QFile statm(QStringLiteral("/proc/self/statm"));
        statm.open(QIODevice::ReadOnly);
        const rlim_t pages = statm.readAll().split(' ').value(0).toULongLong();
        // Starting from the previous limit keeps its hard part unchanged; only rlim_cur is
        // lowered.
        rlimit limit = m_previous;
        limit.rlim_cur = pages * rlim_t(sysconf(_SC_PAGESIZE)) + spare;
        setrlimit(RLIMIT_AS, &limit);
    }
    // Restores the limit when the scope closes, so the test's later checks and the next OK run
    // with normal memory.
    ~LowMemory() { setrlimit(RLIMIT_AS, &m_previous); }
    // Copying is refused so the saved limit is restored once, by the single owner.
    LowMemory(const LowMemory &) = delete;
    LowMemory &operator=(const LowMemory &) = delete;

private:
    rlimit m_previous{};
};

// These are the exact message texts the dialogs must show; they are compared whole against what
// Msg recorded.
const QString IncorrectOld = QStringLiteral("A senha anterior não está correta.");
const QString Mismatch = QStringLiteral("A senha nova não confere com a confirmação.");
const QString Incorrect = QStringLiteral("Senha Incorreta.");

// Returns the raw settings value, whether it is a hash, an old plain text or empty, so tests can
// see exactly what was written.
QString stored()
{
    return Settings::get(Keys::Senha);
}

// The default marker tells an absent key apart from a saved empty hint: after a save with an empty
// hint field this returns an empty string, not the marker.
QString hint(const QString &absent = QStringLiteral("<ausente>"))
{
    return Settings::get(Keys::DicaSenha, absent);
}

// Finds the named line edit inside the dialog and replaces its text through retype.
void type(QWidget *w, const char *name, const QString &text)
{
    retype(childNamed<QLineEdit>(w, name), text);
}

} // namespace

class PasswordTest : public QObject
{
    Q_OBJECT

private slots:
    // Set once for the whole run so every message box's recorded title can be compared with
    // "Ferlano".
    void initTestCase() { Msg::setTitle(QStringLiteral("Ferlano")); }
    // Each test function gets its own Fixture, which cleanup destroys before the next one starts.
    void init() { m_fixture = std::make_unique<Fixture>(); }
    void cleanup() { m_fixture.reset(); }

    void pbkdf2KnownAnswers_data()
    {
        QTest::addColumn<QByteArray>("password");
        QTest::addColumn<QByteArray>("salt");
        QTest::addColumn<int>("iterations");
        QTest::addColumn<QByteArray>("hex");
        QTest::newRow("1 round") << QByteArray("password") << QByteArray("salt") << 1
                                 << QByteArray("120fb6cffcf8b32c43e7225256c4f837a86548c92ccc35480805987cb70be17b");
        QTest::newRow("2 rounds") << QByteArray("password") << QByteArray("salt") << 2
                                  << QByteArray("ae4d0c95af6b46d32d0adff928f06dd02a303f8ef3c251dfd6e2d85a95474c43");
        QTest::newRow("4096 rounds") << QByteArray("password") << QByteArray("salt") << 4096
                                     << QByteArray("c5e478d59288c841aa530db6845c4c8d962893a001ce4e11a4963873aa98134a");
        QTest::newRow("RFC 7914, two blocks")
            << QByteArray("passwd") << QByteArray("salt") << 1
            << QByteArray("55ac046e56e3089fec1691c22544b605f94185216dde0465e68b9d57c20dacbc49ca9cccf179b645991664b39d77"
                          "ef317c71b845b1e30bd509112041d3a19783");
    }
    void pbkdf2KnownAnswers()
    {
        QFETCH(QByteArray, password);
        QFETCH(QByteArray, salt);
        QFETCH(int, iterations);
        QFETCH(QByteArray, hex);
        // The asked output length is half the expected hex length: 64 hex characters ask for 32
        // bytes, and the 128 of the last row ask for 64 bytes, two blocks.
        QCOMPARE(Password::pbkdf2(password, salt, iterations, int(hex.size() / 2)).toHex(), hex);
    }

    void hashFormat()
    {
        QElapsedTimer clock;
        clock.start();
        // hash returns an empty optional-like value when it cannot hash; value() is taken here
        // because hashing must succeed with normal memory.
        const QString h = Password::hash(QStringLiteral("Segredo")).value();
        qInfo("one hash: %lld ms", static_cast<long long>(clock.elapsed()));
        // Checks that one hash takes at least 20 ms, so hashing is deliberately costly.
        QVERIFY(clock.elapsed() >= 20); // slow on purpose
        // Argon2id with libsodium's interactive limits: 64 MiB, two passes.
        QVERIFY2(h.startsWith(QStringLiteral("$argon2id$v=19$m=65536,t=2,p=1$")), qPrintable(h));
        QVERIFY(Password::isArgon2id(h));
        QVERIFY(Password::isHash(h));
        // Two hashes of the same text differ, which shows each call draws a new salt.
        QVERIFY(Password::hash(QStringLiteral("Segredo")).value() != h); // a fresh salt each time
        // An empty password hashes to the empty string, which is how "no password" is stored.
        QCOMPARE(Password::hash(QString()).value(), QString());

        QVERIFY(Password::matches("Segredo", h));
        QVERIFY(!Password::matches("segredo", h));
        QVERIFY(!Password::matches("Segredo ", h));
        QVERIFY(!Password::matches("", h));
        // Typing the stored hash itself must not be taken as the password.
        QVERIFY(!Password::matches(h, h)); // the stored text itself is no password
    }

    // A value not in the hash format (an old version's plain password, or a damaged hash) lets in
    // exactly that text and nothing else; the empty value lets in the empty text only.
    void otherStoredValues_data()
    {
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("match");
        QTest::newRow("plain, exact") << "Segredo"
                                      << "Segredo" << true;
        QTest::newRow("plain, other case") << "Segredo"
                                           << "segredo" << false;
        QTest::newRow("plain, trailing blank") << "Segredo"
                                               << "Segredo " << false;
        QTest::newRow("plain, empty typed") << "Segredo"
                                            << "" << false;
        QTest::newRow("plain, accents") << "Ação'1"
                                        << "Ação'1" << true;
        QTest::newRow("damaged hash, anything") << "pbkdf2-sha256$0$AAAA$BBBB"
                                                << "x" << false;
        QTest::newRow("damaged hash, empty typed") << "pbkdf2-sha256$0$AAAA$BBBB"
                                                   << "" << false;
        QTest::newRow("damaged hash, its own text") << "pbkdf2-sha256$0$AAAA$BBBB"
                                                    << "pbkdf2-sha256$0$AAAA$BBBB" << true;
        QTest::newRow("damaged Argon2id, short salt and hash") << "$argon2id$v=19$m=65536,t=2,p=1$AAAA$BBBB"
                                                               << "x" << false;
        QTest::newRow("damaged Argon2id, its own text") << "$argon2id$v=19$m=65536,t=2,p=1$AAAA$BBBB"
                                                        << "$argon2id$v=19$m=65536,t=2,p=1$AAAA$BBBB" << true;
        // Costs past what we ever write are refused at once rather than tried (minutes, gigabytes).
        QTest::newRow("Argon2id asking 4 TiB") << "$argon2id$v=19$m=4294967295,t=2,p=1$6KRtIpkOssrrwnJ64/OKMw$"
                                                  "wttIL2NFIL3NUwGHbN3nUO0dBJ73H7YetAUQ/BgLY8U"
                                               << "Pão d'Água" << false;
        QTest::newRow("Argon2id asking a million passes") << "$argon2id$v=19$m=65536,t=1000000,p=1$"
                                                             "6KRtIpkOssrrwnJ64/OKMw$"
                                                             "wttIL2NFIL3NUwGHbN3nUO0dBJ73H7YetAUQ/BgLY8U"
                                                          << "Pão d'Água" << false;
        QTest::newRow("empty, empty typed") << ""
                                            << "" << true;
        QTest::newRow("empty, anything") << ""
                                         << "x" << false;
    }
    void otherStoredValues()
    {
        QFETCH(QString, value);
        QFETCH(QString, typed);
        QFETCH(bool, match);
        // None of these values counts as a hash, so matches must fall back to comparing the typed
        // text with the value exactly.
        QVERIFY(!Password::isHash(value));
        QCOMPARE(Password::matches(typed, value), match);
    }

    void oldPlainPasswordIsHashedAtLogIn()
    {
        // Written straight through Settings, bypassing Password::save, so the key holds the plain
        // text the way an old version left it.
        Settings::save(Keys::Senha, "Antiga");
        // A plain value already counts as a set password.
        QVERIFY(Password::isSet());
        frmLogin login;
        login.show();
        type(&login, "txtSenha", "Antiga");
        clickButton(&login, "cmdOK");
        QCOMPARE(login.result(), int(QDialog::Accepted));
        // A successful log-in replaces the plain value with an Argon2id hash of the same password.
        QVERIFY(Password::isArgon2id(stored()));
        QVERIFY(Password::check("Antiga"));
        // The raw settings file bytes no longer hold the plain password anywhere.
        QVERIFY(!settingsFile().contains("Antiga"));
    }

    // Hashes as earlier versions and libsodium itself wrote them, for "Pão d'Água". The right password gets
    // in, and a hash of an older form is then replaced by an Argon2id one; a wrong one changes nothing.
    void logInWithStoredHash_data()
    {
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("accepted");
        const QString pbkdf2 = QStringLiteral(
            "pbkdf2-sha256$100000$AAECAwQFBgcICQoLDA0ODw==$SaWifaCXk85ZpgLFne+JgkEAjVnSpky/dn5a1F4bdPc=");
        const QString argon2id =
            QStringLiteral("$argon2id$v=19$m=65536,t=2,p=1$6KRtIpkOssrrwnJ64/OKMw$wttIL2NFIL3NUwGHbN3nUO0dBJ73H7YetAUQ/"
                           "BgLY8U");
        const QString moderate =
            QStringLiteral("$argon2id$v=19$m=262144,t=3,p=1$tY7R3jmHJTfGUuQHwEKLFA$oIYcsrZ6A1kCD68PEPU/"
                           "138fO0iliMwjucqJSL0AkQI");
        QTest::newRow("PBKDF2, right") << pbkdf2 << QStringLiteral("Pão d'Água") << true;
        QTest::newRow("PBKDF2, other case") << pbkdf2 << QStringLiteral("pão d'água") << false;
        QTest::newRow("PBKDF2, its own text") << pbkdf2 << pbkdf2 << false;
        QTest::newRow("Argon2id, right") << argon2id << QStringLiteral("Pão d'Água") << true;
        QTest::newRow("Argon2id, without accents") << argon2id << QStringLiteral("Pao d'Agua") << false;
        QTest::newRow("Argon2id, its own text") << argon2id << argon2id << false;
        QTest::newRow("Argon2id with higher limits, right") << moderate << QStringLiteral("Pão d'Água") << true;
    }
    void logInWithStoredHash()
    {
        QFETCH(QString, value);
        QFETCH(QString, typed);
        QFETCH(bool, accepted);
        Settings::save(Keys::Senha, value);
        // Unlike the damaged rows of otherStoredValues, every value here parses as a hash.
        QVERIFY(Password::isHash(value));
        // Only the wrong rows expect the "Senha Incorreta." box, so only they script an Ok to
        // answer it.
        if (!accepted)
            Msg::script({QMessageBox::Ok});
        frmLogin login;
        login.show();
        type(&login, "txtSenha", typed);
        clickButton(&login, "cmdOK");
        // On a wrong password the dialog stays open and the stored value is left untouched, even
        // for an older PBKDF2 hash.
        if (!accepted) {
            QCOMPARE(askedTexts(), QStringList{Incorrect});
            QVERIFY(login.isVisible());
            QCOMPARE(stored(), value);
            return;
        }
        // A right password shows no message at all.
        QCOMPARE(askedTexts(), QStringList());
        QCOMPARE(login.result(), int(QDialog::Accepted));
        QVERIFY(Password::isArgon2id(stored()));
        // An Argon2id hash is kept as it is even when its limits are higher than the ones hash
        // writes; only the PBKDF2 form is rewritten.
        if (Password::isArgon2id(value))
            QCOMPARE(stored(), value); // already in the current form: not written again
        else
            QVERIFY(stored() != value);
        QVERIFY(Password::matches(typed, stored()));
        // The new hash still distinguishes case, so upgrading the hash did not loosen the check.
        QVERIFY(!Password::matches(typed.toUpper(), stored()));
        // The UTF-8 bytes of the typed password never reach the settings file.
        QVERIFY(!settingsFile().contains(typed.toUtf8()));
    }

    void setPassword_data()
    {
        // A null value means the key is never written, which is different from a saved empty
        // string.
        QTest::addColumn<QString>("saved"); // null: never saved
        QTest::addColumn<QString>("current");
        QTest::addColumn<QString>("nova");
        QTest::addColumn<QString>("confirma");
        QTest::addColumn<QString>("message"); // empty: accepted
        // With no password set, an empty current field is accepted.
        QTest::newRow("no password, empty current") << QString() << ""
                                                    << "Abc1"
                                                    << "Abc1"
                                                    << "";
        QTest::newRow("right current") << "Segredo"
                                       << "Segredo"
                                       << "Outra#2"
                                       << "Outra#2"
                                       << "";
        // The "plain:" prefix marks a value to be saved raw, as an old version's plain password,
        // instead of being hashed.
        QTest::newRow("old plain password as current") << "plain:Antiga"
                                                       << "Antiga"
                                                       << "Nova1"
                                                       << "Nova1"
                                                       << "";
        QTest::newRow("wrong current") << "Segredo"
                                       << "errada"
                                       << "Outra"
                                       << "Outra" << IncorrectOld;
        QTest::newRow("current in other case") << "Segredo"
                                               << "segredo"
                                               << "Outra"
                                               << "Outra" << IncorrectOld;
        QTest::newRow("current not trimmed") << "Segredo"
                                             << " Segredo"
                                             << "Outra"
                                             << "Outra" << IncorrectOld;
        // Typing a current password when none is set is refused, not ignored.
        QTest::newRow("current typed, none set") << QString() << "qualquer"
                                                 << "Outra"
                                                 << "Outra" << IncorrectOld;
        QTest::newRow("confirmation in other case") << QString() << ""
                                                    << "Nova"
                                                    << "nova" << Mismatch;
        // Both the current password and the confirmation are wrong, but only the current-password
        // message appears, so it is checked first.
        QTest::newRow("both wrong: first check only") << "Segredo"
                                                      << "x"
                                                      << "Nova"
                                                      << "nova" << IncorrectOld;
        // Leaving both new fields empty removes the password; the hint typed alongside is still
        // saved.
        QTest::newRow("empty new fields remove it") << "Segredo"
                                                    << "Segredo"
                                                    << ""
                                                    << ""
                                                    << "";
        QTest::newRow("accents and apostrophe") << QString() << ""
                                                << "Pão d'Água"
                                                << "Pão d'Água"
                                                << "";
    }
    void setPassword()
    {
        QFETCH(QString, saved);
        QFETCH(QString, current);
        QFETCH(QString, nova);
        QFETCH(QString, confirma);
        QFETCH(QString, message);
        // mid(6) drops the six characters of "plain:", so "plain:Antiga" stores "Antiga".
        if (saved.startsWith("plain:"))
            Settings::save(Keys::Senha, saved.mid(6));
        else if (!saved.isNull())
            Password::save(saved);
        // Snapshots taken before the dialog, so a refused OK can be shown to change neither the
        // password nor the hint.
        const QString before = stored();
        const QString hintBefore = hint();
        // One Ok answers the error box in the refused rows; the accepted rows must show no box at
        // all.
        Msg::script({QMessageBox::Ok});

        frmSenhas dialog;
        dialog.show();
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Definir Senha"));
        type(&dialog, "txtAtual", current);
        type(&dialog, "txtNova", nova);
        type(&dialog, "txtConfirma", confirma);
        type(&dialog, "txtDica", "o nome do gato");
        clickButton(&dialog, "cmdOK");

        if (!message.isEmpty()) {
            QCOMPARE(askedTexts(), QStringList{message});
            // Each refusal uses the critical icon and the application title set in initTestCase.
            QCOMPARE(Msg::asked().first().icon, Msg::Icon::Critical);
            QCOMPARE(Msg::asked().first().title, QStringLiteral("Ferlano"));
            QVERIFY(dialog.isVisible());
            // Rejected while the dialog is still visible means the dialog has not been closed at
            // all.
            QCOMPARE(dialog.result(), int(QDialog::Rejected));
            QCOMPARE(stored(), before);
            QCOMPARE(hint(), hintBefore);
            return;
        }
        QCOMPARE(askedTexts(), QStringList());
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QVERIFY(!dialog.isVisible());
        // The hint is checked before the empty-password branch because it is saved in both cases.
        QCOMPARE(hint(), QStringLiteral("o nome do gato"));
        if (nova.isEmpty()) {
            QCOMPARE(stored(), QString());
            QVERIFY(!Password::isSet());
            return;
        }
        QVERIFY(Password::isSet());
        QVERIFY(Password::isArgon2id(stored()));
        QVERIFY(Password::check(nova));
        QVERIFY(!Password::check(nova.toUpper()));
        // The file must exist and be non-empty, so the checks below cannot pass just because
        // nothing was written.
        const QByteArray file = settingsFile();
        QVERIFY(!file.isEmpty());
        // Both the UTF-8 and Latin-1 encodings are searched, so an accented password such as "Pão
        // d'Água" cannot appear in the file under either encoding.
        QVERIFY(!file.contains(nova.toUtf8()));
        QVERIFY(!file.contains(nova.toLatin1()));
    }

    void setPasswordUnderHandedKey()
    {
        // The dialog is given a different key, so the password is stored there and not under the
        // usual Senha key.
        const Keys::Key outra(Keys::App::Ferlano, "Senhas", "Outra");
        frmSenhas dialog(outra);
        dialog.show();
        type(&dialog, "txtNova", "abc");
        type(&dialog, "txtConfirma", "abc");
        // Return inside a line edit triggers the default button, which must be OK.
        QTest::keyClick(childNamed<QLineEdit>(&dialog, "txtConfirma"), Qt::Key_Return); // OK is the default
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QVERIFY(Password::check("abc", outra));
        // The main log-in password stays unset, so the dialog wrote only to the key it was given.
        QVERIFY(!Password::isSet());
    }

    void setPasswordCancel()
    {
        Password::save("Segredo");
        Settings::save(Keys::DicaSenha, "antiga");
        const QByteArray before = settingsFile();
        // Both ways out are tried, button and Escape, each on a fresh dialog filled with valid
        // values.
        for (const bool esc : {false, true}) {
            frmSenhas dialog;
            dialog.show();
            type(&dialog, "txtAtual", "Segredo");
            type(&dialog, "txtNova", "x");
            type(&dialog, "txtConfirma", "x");
            type(&dialog, "txtDica", "nova");
            if (esc)
                QTest::keyClick(childNamed<QLineEdit>(&dialog, "txtDica"), Qt::Key_Escape);
            else
                clickButton(&dialog, "cmdCancelar");
            QCOMPARE(dialog.result(), int(QDialog::Rejected));
            QVERIFY(!dialog.isVisible());
            // The settings file must match byte for byte, so cancelling writes nothing, not even
            // the typed hint.
            QCOMPARE(settingsFile(), before);
        }
        QCOMPARE(askedTexts(), QStringList());
    }

    // A save that fails is said, names the file, keeps the dialog open with what was typed and changes
    // nothing: not the password, not the hint, not even in memory for a later save to write.
    void setPasswordFailingSave_data()
    {
        QTest::addColumn<QString>("fault");
        QTest::newRow("settings folder is a file") << "folder is a file";
        QTest::newRow("settings file is a folder") << "file is a folder";
        QTest::newRow("full disk, password set") << "full disk";
    }
    void setPasswordFailingSave()
    {
        QFETCH(QString, fault);
        // The full-disk row needs a password and a hint set first, so the disk may fill only
        // later, just before OK.
        std::unique_ptr<FullDisk> full;
        // The other rows break the settings location before anything is saved, so they start with
        // no password and an empty current field.
        if (fault != "full disk") {
            QVERIFY(breakSettings(fault));
        } else {
            Password::save("Segredo");
            Settings::save(Keys::DicaSenha, "antiga");
        }
        const QString before = stored();
        const QString hintBefore = hint();
        const QString current = fault == "full disk" ? QStringLiteral("Segredo") : QString();
        Msg::script({QMessageBox::Ok});

        frmSenhas dialog;
        dialog.show();
        type(&dialog, "txtAtual", current);
        type(&dialog, "txtNova", "Nova d'Água");
        type(&dialog, "txtConfirma", "Nova d'Água");
        type(&dialog, "txtDica", "o gato");
        // FullDisk is created only after the typing and is released right after the click, so only
        // that OK hits the full disk.
        if (fault == "full disk")
            full = std::make_unique<FullDisk>();
        clickButton(&dialog, "cmdOK");
        full.reset();

        // Exactly one message, covering both password and hint, rather than one per value.
        QCOMPARE(Msg::asked().size(), 1);
        const Msg::Asked asked = Msg::asked().first();
        QVERIFY2(asked.text.startsWith("Não foi possível gravar a senha e a dica"), qPrintable(asked.text));
        // The message names the settings file in the platform's native path form.
        QVERIFY(asked.text.contains(QDir::toNativeSeparators(Settings::file(Keys::App::Ferlano))));
        QCOMPARE(asked.icon, Msg::Icon::Critical);
        QCOMPARE(asked.title, QStringLiteral("Ferlano"));
        QVERIFY(dialog.isVisible());
        // Still Rejected and visible: a failed save leaves the dialog open.
        QCOMPARE(dialog.result(), int(QDialog::Rejected));
        // The typed new password and hint stay in the fields so the user can try again.
        QCOMPARE(childNamed<QLineEdit>(&dialog, "txtNova")->text(), QStringLiteral("Nova d'Água"));
        QCOMPARE(childNamed<QLineEdit>(&dialog, "txtDica")->text(), QStringLiteral("o gato"));
        QCOMPARE(stored(), before);
        QCOMPARE(hint(), hintBefore);
        if (fault == "full disk") {
            // A later save that succeeds must not also write the refused password or hint, so
            // nothing from the failed attempt was kept in memory.
            QVERIFY(Settings::save(Keys::UsuarioNome, "Ana")); // a later save that works
            QVERIFY(Password::check("Segredo"));
            QVERIFY(!Password::check("Nova d'Água"));
            QCOMPARE(hint(), QStringLiteral("antiga"));

            // Once the disk has room, the same OK stores what is still typed.
            clickButton(&dialog, "cmdOK");
            QCOMPARE(dialog.result(), int(QDialog::Accepted));
            QVERIFY(Password::check("Nova d'Água"));
            QCOMPARE(hint(), QStringLiteral("o gato"));
            QCOMPARE(Msg::asked().size(), 1);
        }
    }

    // A new password that cannot be hashed (no memory for Argon2id) is never stored as no password: the
    // dialog says so and stays open, and the password and hint stay as they were.
    void setPasswordWithoutMemory()
    {
        // An old version's plain password: checking it takes no Argon2id memory, so only the new hash fails.
        Settings::save(Keys::Senha, "Segredo");
        Settings::save(Keys::DicaSenha, "antiga");
        const QString before = stored();
        // One Ok answers the out-of-memory message.
        Msg::script({QMessageBox::Ok});
        frmSenhas dialog;
        dialog.show();
        type(&dialog, "txtAtual", "Segredo");
        type(&dialog, "txtNova", "Nova");
        type(&dialog, "txtConfirma", "Nova");
        type(&dialog, "txtDica", "o gato");
        {
            // While the limit is in force, the 64 MiB Argon2id needs cannot be allocated, but the
            // dialog and message box still fit.
            LowMemory low;
            // Both hash and save are shown to fail directly under the limit, before the dialog is
            // tried.
            QVERIFY(!Password::hash("Nova"));
            QVERIFY(!Password::save("Nova"));
            clickButton(&dialog, "cmdOK");
        }
        // The destructor has restored the limit by this point; the message must state both the
        // cause and that nothing changed.
        QCOMPARE(askedTexts(), QStringList{QStringLiteral("Não foi possível proteger a senha nova: faltou memória."
                                                          "\n\nNada foi alterado: a senha e a dica continuam "
                                                          "como estavam.")});
        QCOMPARE(Msg::asked().first().icon, Msg::Icon::Critical);
        QVERIFY(dialog.isVisible());
        QCOMPARE(stored(), before);
        // The hint stays as it was, even though the hint field held new text and the hint needs no
        // hashing.
        QCOMPARE(hint(), QStringLiteral("antiga"));

        // The limit has been lifted, so the same OK now hashes and stores both the password and
        // the hint.
        clickButton(&dialog, "cmdOK"); // with memory again, the same OK stores what is still typed
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QVERIFY(Password::isArgon2id(stored()));
        QVERIFY(Password::check("Nova"));
        QCOMPARE(hint(), QStringLiteral("o gato"));
    }

    void passwordFieldsShowStars()
    {
        frmSenhas senhas;
        frmLogin login;
        for (QLineEdit *edit :
             {childNamed<QLineEdit>(&senhas, "txtAtual"), childNamed<QLineEdit>(&senhas, "txtNova"),
              childNamed<QLineEdit>(&senhas, "txtConfirma"), childNamed<QLineEdit>(&login, "txtSenha")}) {
            QCOMPARE(edit->echoMode(), QLineEdit::Password);
            // The style's password character must be '*', so typed characters show as stars rather
            // than the platform's default mask.
            QCOMPARE(edit->style()->styleHint(QStyle::SH_LineEdit_PasswordCharacter, nullptr, edit), int('*'));
        }
        // The hint field is not masked; only the three password fields and the log-in field are.
        QCOMPARE(childNamed<QLineEdit>(&senhas, "txtDica")->echoMode(), QLineEdit::Normal);
        QCOMPARE(childNamed<QLineEdit>(&senhas, "txtAtual")->accessibleName(), QStringLiteral("Senha atual"));
        QCOMPARE(childNamed<QLineEdit>(&senhas, "txtConfirma")->accessibleName(), QStringLiteral("Confirme a senha"));
        QVERIFY(childNamed<QLineEdit>(&login, "txtSenha")->font().bold());
    }

    void keyboardOrder_data()
    {
        QTest::addColumn<QString>("dialog");
        QTest::addColumn<QStringList>("order");
        QTest::newRow("frmSenhas") << "frmSenhas" << QStringList{"txtAtual", "txtNova", "txtConfirma",
                                                                 "txtDica",  "cmdOK",   "cmdCancelar"};
        QTest::newRow("frmLogin") << "frmLogin" << QStringList{"txtSenha", "cmdOK", "cmdCancelar", "lnkDica"};
    }
    void keyboardOrder()
    {
        QFETCH(QString, dialog);
        QFETCH(QStringList, order);
        std::unique_ptr<QDialog> d;
        if (dialog == "frmSenhas")
            d = std::make_unique<frmSenhas>();
        else
            d = std::make_unique<frmLogin>();
        d->show();
        // The window must be active first, otherwise focusWidget could be null before the first
        // Tab.
        QVERIFY(QTest::qWaitForWindowActive(d.get()));
        QStringList walked;
        // The loop runs one step more than the list length so the last Tab must bring focus back
        // to the first widget; frmLogin's four names give five entries, ending with txtSenha
        // again.
        for (qsizetype i = 0; i <= order.size(); ++i) {
            walked << QApplication::focusWidget()->objectName();
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        }
        QCOMPARE(walked, order + QStringList{order.first()});
    }

    void logInWrongThriceThenRight()
    {
        Password::save("Segredo");
        Msg::script({QMessageBox::Ok, QMessageBox::Ok, QMessageBox::Ok});
        frmLogin login;
        login.show();
        QCOMPARE(login.windowTitle(), QStringLiteral("Log-in"));
        // The log-in has no close button, so it can only be left through its buttons or keys.
        QVERIFY(!(login.windowFlags() & Qt::WindowCloseButtonHint));
        // Wrong attempts differ from "Segredo" only by case or a trailing blank, so the check is
        // exact.
        for (const QString &wrong : {QStringLiteral("errada"), QStringLiteral("segredo"), QStringLiteral("Segredo ")}) {
            type(&login, "txtSenha", wrong);
            clickButton(&login, "cmdOK");
            QVERIFY(login.isVisible());
            QCOMPARE(login.result(), int(QDialog::Rejected));
            // After a wrong password the typed text stays in the field, not cleared.
            QCOMPARE(childNamed<QLineEdit>(&login, "txtSenha")->text(), wrong);
        }
        QCOMPARE(askedTexts(), QStringList(3, Incorrect));
        for (const Msg::Asked &a : Msg::asked()) {
            QCOMPARE(a.icon, Msg::Icon::Critical);
            QCOMPARE(a.title, QStringLiteral("Ferlano"));
        }
        type(&login, "txtSenha", "Segredo");
        // Return in the field submits through the default OK button.
        QTest::keyClick(childNamed<QLineEdit>(&login, "txtSenha"), Qt::Key_Return);
        QCOMPARE(login.result(), int(QDialog::Accepted));
        QVERIFY(!login.isVisible());
        // The right password adds no fourth message.
        QCOMPARE(Msg::asked().size(), 3);
    }

    void logInCancel()
    {
        Password::save("Segredo");
        for (const bool esc : {false, true}) {
            frmLogin login;
            login.show();
            type(&login, "txtSenha", "Segredo");
            if (esc)
                QTest::keyClick(childNamed<QLineEdit>(&login, "txtSenha"), Qt::Key_Escape);
            else
                clickButton(&login, "cmdCancelar");
            QCOMPARE(login.result(), int(QDialog::Rejected));
            QVERIFY(!login.isVisible());
        }
        QCOMPARE(askedTexts(), QStringList());
    }

    void logInPicture()
    {
        frmLogin login;
        login.show();
        auto *picture = childNamed<QWidget>(&login, "Picture1");
        // The picture spans the full dialog width from the top edge.
        QCOMPARE(picture->width(), login.width());
        QCOMPARE(picture->y(), 0);
        const QImage image = picture->grab().toImage();
        // Pixel (5,5) of the grabbed picture must be more blue than red.
        QVERIFY(image.pixelColor(5, 5).blue() > image.pixelColor(5, 5).red()); // a blue sky at the corner
        auto *welcome = childNamed<QLabel>(&login, "lblBemVindo");
        QCOMPARE(welcome->text(), QStringLiteral("Bem-vindo ao Ferlano"));
        QVERIFY(welcome->font().bold());
        // The welcome label sits below the picture, not over it.
        QVERIFY(welcome->y() > picture->height() - 1);
    }

    void hintWithNoneEverSaved()
    {
        // No hint key was ever saved, so the label must show the fixed "nenhuma dica" text instead
        // of an empty hint.
        frmDicaSenha dialog;
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Ferlano"));
        QCOMPARE(childNamed<QLabel>(&dialog, "lblDica")->text(),
                 QStringLiteral("Dica de Senha: nenhuma dica de senha foi definida."));
        // Plain text, so a hint containing markup is shown literally.
        QCOMPARE(childNamed<QLabel>(&dialog, "lblDica")->textFormat(), Qt::PlainText); // the user's text, never markup
        QCOMPARE(childNamed<QLabel>(&dialog, "lblNota")->text(),
                 QStringLiteral("Lembramos que o programa não vem com senha para entrar. Se está pedindo senha, ela "
                                "foi colocada pelo usuário."));
        dialog.show();
        // Escape on the hint dialog rejects it and closes it.
        QTest::keyClick(&dialog, Qt::Key_Escape);
        QCOMPARE(dialog.result(), int(QDialog::Rejected));
        QVERIFY(!dialog.isVisible());
    }

    void hintAfterSavingAnEmptyOne()
    {
        frmSenhas senhas;
        senhas.show();
        // The hint field is left empty, so the save stores an empty hint rather than leaving the
        // key absent.
        type(&senhas, "txtNova", "abc");
        type(&senhas, "txtConfirma", "abc");
        clickButton(&senhas, "cmdOK");
        // An empty string, not the "<ausente>" marker, shows the key exists with an empty value.
        QCOMPARE(hint(), QString());

        frmDicaSenha dialog;
        // A saved empty hint shows nothing after the prefix, unlike the text shown for a hint
        // never saved.
        QCOMPARE(childNamed<QLabel>(&dialog, "lblDica")->text(), QStringLiteral("Dica de Senha: "));
        dialog.show();
        QTest::keyClick(childNamed<QPushButton>(&dialog, "cmdOK"), Qt::Key_Return);
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
    }

    void hintLinkOpensTheHint()
    {
        Password::save("Segredo");
        // The markup in the hint checks that the log-in's hint dialog also shows it as plain text.
        Settings::save(Keys::DicaSenha, "<b>o gato</b>");
        frmLogin login;
        login.show();
        // A partly typed password must survive opening and closing the hint.
        type(&login, "txtSenha", "meio");
        auto *link = childNamed<QPushButton>(&login, "lnkDica");
        QCOMPARE(link->text(), QStringLiteral("Dica de Senha"));
        QCOMPARE(link->accessibleName(), QStringLiteral("Dica de Senha"));
        // The link takes Tab focus so it can be reached from the keyboard.
        QVERIFY(link->focusPolicy() & Qt::TabFocus);

        QString shown;
        // whenModal runs the lambda once a modal frmDicaSenha appears; the lambda copies the label
        // text and closes the dialog with OK, and the returned flag lets the test confirm it ran.
        auto ran = whenModal<frmDicaSenha>([&](frmDicaSenha *hintDialog) {
            shown = hintDialog->findChild<QLabel *>("lblDica")->text();
            QTest::mouseClick(hintDialog->findChild<QPushButton *>("cmdOK"), Qt::LeftButton);
        });
        link->setFocus();
        // Space on the focused link button opens the hint dialog, which must run inside this call.
        QTest::keyClick(link, Qt::Key_Space);
        QVERIFY(*ran);
        // The markup is shown literally after the prefix.
        QCOMPARE(shown, QStringLiteral("Dica de Senha: <b>o gato</b>"));
        // Closing the hint dialog leaves the log-in open, unanswered, with its typed text intact.
        QVERIFY(login.isVisible());
        QCOMPARE(login.result(), int(QDialog::Rejected));
        QCOMPARE(childNamed<QLineEdit>(&login, "txtSenha")->text(), QStringLiteral("meio"));
    }

private:
    std::unique_ptr<Fixture> m_fixture;
};

QTEST_MAIN(PasswordTest)
#include "tst_password.moc"
