// The options dialog: the user's data, the hidden settings it carries, and its link to the password.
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
#include "frmOpc.h"
#include "frmSenhas.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMap>
#include <QPushButton>
#include <QTest>

namespace {

// The user's keys in the dialog's order, top to bottom. The captions list, the tab walk and the
// value lists in the tests below all follow it by index.
const QList<Keys::Key> UserKeys = {
    Keys::UsuarioNome, Keys::UsuarioProfissao, Keys::UsuarioEndereco,  Keys::UsuarioCidade, Keys::UsuarioUF,
    Keys::UsuarioCEP,  Keys::UsuarioTelefone,  Keys::UsuarioTelefone2, Keys::UsuarioFax,    Keys::UsuarioEmail};

QString user(const Keys::Key &key)
{
    // Missing keys read as "<ausente>", so a value saved empty reads as an empty string and stays
    // told apart from one never written.
    return Settings::get(key, "<ausente>");
}

QLineEdit *field(QWidget *w, const QString &key)
{
    // Fields are named "txt" plus the key's name, so "NOME" finds txtNOME.
    return childNamed<QLineEdit>(w, "txt" + key);
}

// The field's top left corner in the dialog.
QPoint at(QWidget *dialog, const QString &key)
{
    // Mapped to the dialog, so fields under different parents compare in one frame of coordinates.
    return field(dialog, key)->mapTo(dialog, QPoint(0, 0));
}

} // namespace

class OptionsTest : public QObject
{
    Q_OBJECT

private slots:
    // A fresh fixture for every test, so each one starts from its own store.
    void init() { m_fixture = std::make_unique<Fixture>(); }
    void cleanup() { m_fixture.reset(); }

    void layoutAndNames()
    {
        frmOpc dialog;
        dialog.show();
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Opções"));
        QCOMPARE(dialog.palette().color(dialog.backgroundRole()), QColor(Qt::white));
        const QStringList captions = {"Nome do Usuário:", "Profissão:",  "Endereço:", "Cidade:", "UF:", "CEP:",
                                      "Telefone 1:",      "Telefone 2:", "FAX:",      "E-mail:"};
        for (int i = 0; i < UserKeys.size(); ++i) {
            QLineEdit *edit = field(&dialog, UserKeys[i].name);
            // The accessible name is the caption without its colon: "Profissão:" gives
            // "Profissão".
            QCOMPARE(edit->accessibleName(), captions[i].chopped(1));
            bool labelled = false;
            for (QLabel *label : dialog.findChildren<QLabel *>())
                labelled = labelled || (label->buddy() == edit && label->text() == captions[i]);
            QVERIFY2(labelled, qPrintable(captions[i]));
            // 32767 is QLineEdit's own limit, so only UF is bounded, at two characters.
            QCOMPARE(edit->maxLength(), UserKeys[i] == Keys::UsuarioUF ? 2 : 32767);
        }
        // Rows as the table lays them out: one field a row, Cidade with UF, and the four numbers in one row.
        for (const auto &[above, below] :
             {std::pair{"NOME", "EMPR"}, {"EMPR", "ENDE"}, {"ENDE", "CIDA"}, {"CIDA", "CEP"}, {"CEP", "MAIL"}})
            QVERIFY(at(&dialog, above).y() < at(&dialog, below).y());
        // UF shares Cidade's row and stands to its right.
        QCOMPARE(at(&dialog, "ESTA").y(), at(&dialog, "CIDA").y());
        QVERIFY(at(&dialog, "ESTA").x() > at(&dialog, "CIDA").x());
        const QStringList numbers = {"CEP", "TELE", "TELE2", "FAX"};
        // From the second on, each number sits on CEP's row, right of the one before: TELE after
        // CEP, TELE2 after TELE, FAX after TELE2.
        for (int i = 1; i < numbers.size(); ++i) {
            QCOMPARE(at(&dialog, numbers[i]).y(), at(&dialog, "CEP").y());
            QVERIFY(at(&dialog, numbers[i]).x() > at(&dialog, numbers[i - 1]).x());
        }
        auto *moeda = dialog.findChild<QComboBox *>("cboMoeda");
        QCOMPARE(moeda->count(), 3);
        QCOMPARE(moeda->itemText(0), QStringLiteral("Real (R$)"));
        QCOMPARE(moeda->itemText(1), QStringLiteral("Euro (€)"));
        QCOMPARE(moeda->itemText(2), QStringLiteral("Dólar (US$)"));
        // The currency and the two check boxes exist with their texts but stay hidden while the
        // dialog shows.
        QVERIFY(!moeda->isVisible());
        auto *cal = dialog.findChild<QCheckBox *>("chk15");
        auto *con = dialog.findChild<QCheckBox *>("chkTP");
        QCOMPARE(cal->text(), QStringLiteral("Usar intervalos de 15 em 15 minutos no calendário."));
        QCOMPARE(con->text(), QStringLiteral("Mostrar contatos no formato 'SOBRENOME, Nome'"));
        QVERIFY(!cal->isVisible() && !con->isVisible());
        auto *link = dialog.findChild<QPushButton *>("lnkSenha");
        QCOMPARE(link->text(), QStringLiteral("Definir uma senha para entrar no programa."));
        QCOMPARE(link->accessibleName(), link->text());
        // The link is a push button that Tab reaches.
        QVERIFY(link->focusPolicy() & Qt::TabFocus);

        // The keyboard walks the fields top to bottom, then the link and the buttons.
        QVERIFY(QTest::qWaitForWindowActive(&dialog));
        QStringList walked;
        // Thirteen stops: the ten fields, the link and the two buttons. The walk starts from
        // whatever has focus when the dialog turns active, which must be txtNOME.
        for (int i = 0; i < 13; ++i) {
            walked << QApplication::focusWidget()->objectName();
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        }
        QStringList expected;
        for (const Keys::Key &key : UserKeys)
            expected << "txt" + QString(key.name);
        expected << "lnkSenha"
                 << "cmdSalvar"
                 << "cmdCancelar";
        QCOMPARE(walked, expected);
    }

    void openAndSaveWritesEverythingBack()
    {
        // Quotes, semicolons, equal signs, accents, an empty second phone and a non-ASCII e-mail
        // must all come back exactly as saved.
        const QStringList values = {"José d'Ávila",
                                    "Engenheira; \"sênior\"",
                                    "Rua São João, 12 = 1/2",
                                    "São Paulo",
                                    "SP",
                                    "01310-000",
                                    "(11) 3333-4444",
                                    "",
                                    "11 5555-6666",
                                    "zé@exemplo.com.br"};
        for (int i = 0; i < UserKeys.size(); ++i)
            Settings::save(UserKeys[i], values[i]);
        // The hidden settings go through too, so the dialog must load and write back values it
        // never shows.
        Settings::save(Keys::Calendario15, "1");
        Settings::save(Keys::ContatosSobrenome, "0");
        Settings::save(Keys::Moeda, "€");

        frmOpc dialog;
        dialog.show();
        for (int i = 0; i < UserKeys.size(); ++i)
            QCOMPARE(field(&dialog, UserKeys[i].name)->text(), values[i]);
        QVERIFY(dialog.findChild<QCheckBox *>("chk15")->isChecked());
        QVERIFY(!dialog.findChild<QCheckBox *>("chkTP")->isChecked());
        // The stored "€" selects the "Euro (€)" entry.
        QCOMPARE(dialog.findChild<QComboBox *>("cboMoeda")->currentText(), QStringLiteral("Euro (€)"));
        // Saving an unchanged dialog writes back every value it loaded.
        clickButton(&dialog, "cmdSalvar");
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        for (int i = 0; i < UserKeys.size(); ++i)
            QCOMPARE(user(UserKeys[i]), values[i]);
        QCOMPARE(Settings::get(Keys::Calendario15), QStringLiteral("1"));
        QCOMPARE(Settings::get(Keys::ContatosSobrenome), QStringLiteral("0"));
        QCOMPARE(Settings::get(Keys::Moeda), QStringLiteral("€"));
    }

    void emptyStore()
    {
        frmOpc dialog;
        dialog.show();
        QTest::keyClick(field(&dialog, "NOME"), Qt::Key_Return); // Salvar is the default
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        // Each user key is stored as an empty string rather than left out.
        for (const Keys::Key &key : UserKeys)
            QCOMPARE(user(key), QString());
        // Written out, not merely read as the defaults.
        QCOMPARE(Settings::get(Keys::Calendario15, "<ausente>"), QStringLiteral("0"));
        QCOMPARE(Settings::get(Keys::ContatosSobrenome, "<ausente>"), QStringLiteral("0"));
        QCOMPARE(Settings::get(Keys::Moeda, "<ausente>"), QStringLiteral("R$"));
    }

    void currency_data()
    {
        QTest::addColumn<QString>("saved");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("after");
        QTest::newRow("Real") << "R$"
                              << "Real (R$)"
                              << "R$";
        QTest::newRow("Euro") << "€"
                              << "Euro (€)"
                              << "€";
        QTest::newRow("Dólar") << "US$"
                               << "Dólar (US$)"
                               << "US$";
        // A saved value the combo does not know shows as Dólar and is saved back as "US$": "¥"
        // becomes "US$".
        QTest::newRow("anything else") << "¥"
                                       << "Dólar (US$)"
                                       << "US$";
    }
    void currency()
    {
        QFETCH(QString, saved);
        QFETCH(QString, shown);
        QFETCH(QString, after);
        Settings::save(Keys::Moeda, saved);
        frmOpc dialog;
        // Read before show, so the choice is made when the dialog is built.
        QCOMPARE(dialog.findChild<QComboBox *>("cboMoeda")->currentText(), shown);
        dialog.show();
        clickButton(&dialog, "cmdSalvar");
        // Saving writes the symbol of the shown entry, not the text shown.
        QCOMPARE(Settings::get(Keys::Moeda), after);
    }

    void typingAndSaving()
    {
        Settings::save(Keys::UsuarioNome, "Antigo");
        frmOpc dialog;
        dialog.show();
        QLineEdit *nome = field(&dialog, "NOME");
        nome->selectAll();
        typeText(nome, QStringLiteral("Ana d'Ávila Conceição"));
        QTest::keyClicks(field(&dialog, "ESTA"), "spx");
        QCOMPARE(field(&dialog, "ESTA")->text(), QStringLiteral("sp")); // a third letter cannot be typed
        QTest::keyClicks(field(&dialog, "CEP"), "  01310 ");            // no field is trimmed or checked
        clickButton(&dialog, "cmdSalvar");
        QCOMPARE(user(Keys::UsuarioNome), QStringLiteral("Ana d'Ávila Conceição"));
        // Typed in lower case and stored as typed.
        QCOMPARE(user(Keys::UsuarioUF), QStringLiteral("sp"));
        QCOMPARE(user(Keys::UsuarioCEP), QStringLiteral("  01310 "));
    }

    void emptyNameIsSavedEmpty()
    {
        Settings::save(Keys::UsuarioNome, "Ana");
        frmOpc dialog;
        dialog.show();
        QLineEdit *nome = field(&dialog, "NOME");
        nome->selectAll();
        QTest::keyClick(nome, Qt::Key_Delete);
        clickButton(&dialog, "cmdSalvar");
        QCOMPARE(user(Keys::UsuarioNome), QString()); // saved empty, not removed
    }

    void untouchedLongStateGoesBackAsItWas()
    {
        Settings::save(Keys::UsuarioUF, "São Paulo");
        frmOpc dialog;
        // The two-character limit shows "São Paulo" cut to "Sã", yet a save with the field
        // untouched keeps the stored "São Paulo".
        QCOMPARE(field(&dialog, "ESTA")->text(), QStringLiteral("Sã"));
        dialog.show();
        clickButton(&dialog, "cmdSalvar");
        QCOMPARE(user(Keys::UsuarioUF), QStringLiteral("São Paulo"));
    }

    void cancelLeavesTheStore()
    {
        Settings::save(Keys::UsuarioNome, "Ana");
        Settings::save(Keys::Moeda, "US$");
        // The file's bytes are compared, so even rewriting the same values would fail the test.
        const QByteArray before = settingsFile();
        // Both ways out are tried, the Cancelar button and Escape, each on a fresh dialog after
        // typing into every field.
        for (const bool esc : {false, true}) {
            frmOpc dialog;
            dialog.show();
            for (const Keys::Key &key : UserKeys)
                QTest::keyClicks(field(&dialog, key.name), "xy");
            if (esc)
                QTest::keyClick(field(&dialog, "MAIL"), Qt::Key_Escape);
            else
                clickButton(&dialog, "cmdCancelar");
            // Either way the dialog is rejected and hidden, and the file is untouched.
            QCOMPARE(dialog.result(), int(QDialog::Rejected));
            QVERIFY(!dialog.isVisible());
            QCOMPARE(settingsFile(), before);
        }
    }

    // A save that fails is said, names the file, keeps the dialog open with what was typed, and stores
    // none of the values (they go in one write).
    void failingSave_data()
    {
        QTest::addColumn<QString>("fault");
        QTest::newRow("settings folder is a file") << "folder is a file";
        QTest::newRow("settings file is a folder") << "file is a folder";
        QTest::newRow("full disk, values saved") << "full disk";
    }
    void failingSave()
    {
        QFETCH(QString, fault);
        // Declared outside the branch, so the full disk can begin just before Salvar and end right
        // after it.
        std::unique_ptr<FullDisk> full;
        if (fault != "full disk") {
            // The two path faults break the settings store before the dialog opens; the full disk
            // case instead starts from saved values.
            QVERIFY(breakSettings(fault));
        } else {
            Settings::save(Keys::UsuarioNome, "Ana");
            Settings::save(Keys::Moeda, "€");
        }
        const QByteArray before = settingsFile();
        QMap<QString, QString> stored;
        for (const Keys::Key &key : UserKeys)
            stored[key.name] = user(key);
        // Ok answers the one error message expected.
        Msg::script({QMessageBox::Ok});

        frmOpc dialog;
        dialog.show();
        QLineEdit *nome = field(&dialog, "NOME");
        nome->selectAll();
        typeText(nome, QStringLiteral("Bia d'Ávila"));
        QTest::keyClicks(field(&dialog, "CIDA"), "Recife");
        // Made only after the typing, so nothing but the save meets the full disk.
        if (fault == "full disk")
            full = std::make_unique<FullDisk>();
        clickButton(&dialog, "cmdSalvar");
        // Released before the checks, so reading back and the second Salvar have room.
        full.reset();

        QCOMPARE(Msg::asked().size(), 1);
        const Msg::Asked asked = Msg::asked().first();
        QVERIFY2(asked.text.startsWith("Não foi possível gravar as opções"), qPrintable(asked.text));
        // The message names the settings file in the platform's own separators.
        QVERIFY(asked.text.contains(QDir::toNativeSeparators(Settings::file(Keys::App::Ferlano))));
        QCOMPARE(asked.icon, Msg::Icon::Critical);
        QVERIFY(dialog.isVisible());
        // A failed Salvar neither accepts nor closes the dialog, so the user can try again.
        QCOMPARE(dialog.result(), int(QDialog::Rejected));
        QCOMPARE(nome->text(), QStringLiteral("Bia d'Ávila"));
        QCOMPARE(field(&dialog, "CIDA")->text(), QStringLiteral("Recife"));
        for (const Keys::Key &key : UserKeys)
            QCOMPARE(user(key), stored[key.name]);
        // The bytes are unchanged: no value was written, not even part of them.
        QCOMPARE(settingsFile(), before);
        if (fault == "full disk") {
            QCOMPARE(Settings::get(Keys::Moeda), QStringLiteral("€"));
            // Calendario15 was never saved, and a failed write must not have added it.
            QCOMPARE(Settings::get(Keys::Calendario15, "<ausente>"), QStringLiteral("<ausente>"));
            clickButton(&dialog, "cmdSalvar"); // with room again, the same Salvar stores what is typed
            QCOMPARE(dialog.result(), int(QDialog::Accepted));
            QCOMPARE(user(Keys::UsuarioNome), QStringLiteral("Bia d'Ávila"));
            QCOMPARE(user(Keys::UsuarioCidade), QStringLiteral("Recife"));
            QCOMPARE(Settings::get(Keys::Moeda), QStringLiteral("€"));
            // Still one message: the second save raised none.
            QCOMPARE(Msg::asked().size(), 1);
        }
    }

    void linkSetsThePassword()
    {
        frmOpc dialog;
        dialog.show();
        QString title;
        // whenModal handles frmSenhas when it opens modally. The flag behind ran is checked
        // afterwards, so a password dialog that never opened fails the test.
        auto ran = whenModal<frmSenhas>([&](frmSenhas *senhas) {
            title = senhas->windowTitle();
            senhas->findChild<QLineEdit *>("txtNova")->setText("Chave9");
            senhas->findChild<QLineEdit *>("txtConfirma")->setText("Chave9");
            QTest::mouseClick(senhas->findChild<QPushButton *>("cmdOK"), Qt::LeftButton);
        });
        // The handler is set up before the click that opens the password dialog.
        clickButton(&dialog, "lnkSenha");
        QVERIFY(*ran);
        QCOMPARE(title, QStringLiteral("Definir Senha"));
        QVERIFY(dialog.isVisible()); // the options stay open behind it
        // The password is stored while the options are still open.
        QVERIFY(Password::check("Chave9"));
        clickButton(&dialog, "cmdCancelar");
        QVERIFY(Password::check("Chave9")); // set by its own dialog, not by the options' Salvar
    }

private:
    std::unique_ptr<Fixture> m_fixture;
};

QTEST_MAIN(OptionsTest)
#include "tst_options.moc"
