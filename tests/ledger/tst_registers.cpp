// The accounts register (frmCaixas, frmCaixas2) and the categories register (frmLanc, frmLanc2)
// over a real database: numbering, what is stored and listed, the log lines, and failed writes.
#include "Controls.h"
#include "Fixture.h"
#include "Modal.h"
#include "Msg.h"
#include "QueryView.h"
#include "Settings.h"
#include "TopStrip.h"
#include "TypeText.h"
#include "Ui.h"
#include "frmCaixas.h"
#include "frmCaixas2.h"
#include "frmLanc.h"
#include "frmLanc2.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTableView>
#include <QTest>
#include <QToolButton>

// Drives the accounts and categories register windows and their add dialogs against a database
// that each test gets new from Fixture. Windows made through open are tracked so that cleanup
// deletes them before the fixture is dropped. Each test checks its outcome in three places: the
// window's model or grid, SQL read back through scalar, and ActivityLog text split by logMessages.
// Message boxes are answered ahead of time with Msg::script and read back through Msg::asked. Any
// setup SQL runs before the register opens, so the window loads what it inserted.
class RegistersTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<Fixture> m_fixture;
    // Guarded pointers, because Fechar or closing deletes the window itself; a window that is
    // already gone reads as null, and deleting null does nothing.
    QList<QPointer<QWidget>> m_windows;

    // "contas" gives frmCaixas and any other kind gives frmLanc. The window is shown at a fixed
    // size so the grid has a real viewport width, which layout measures.
    RegisterWindow *open(const QString &kind)
    {
        // The static_cast gives both branches of the conditional one common type.
        RegisterWindow *w = kind == u"contas" ? static_cast<RegisterWindow *>(new frmCaixas) : new frmLanc;
        w->resize(800, 400);
        w->show();
        m_windows << w;
        return w;
    }

    // The dialog gets the window it adds to. A non-accounts window is cast to frmLanc, and that
    // cast is null for any other class. The unique_ptr destroys the dialog when the test ends.
    static std::unique_ptr<QDialog> addDialog(RegisterWindow *w)
    {
        if (auto *accounts = qobject_cast<frmCaixas *>(w))
            return std::make_unique<frmCaixas2>(accounts);
        return std::make_unique<frmLanc2>(qobject_cast<frmLanc *>(w));
    }

    // Fields are named Text1, Text2, … so n counts from 1. Returns null if the dialog has no such
    // field.
    static QLineEdit *field(QWidget *dialog, int n)
    {
        return dialog->findChild<QLineEdit *>(QStringLiteral("Text%1").arg(n));
    }

    // Types the texts into Text1, Text2, ... replacing what the fields held.
    static void fill(QWidget *dialog, const QStringList &texts)
    {
        // Text i goes into field i+1. Fields past the end of the list keep their text.
        for (int i = 0; i < texts.size(); ++i)
            retype(field(dialog, i + 1), texts[i]);
    }

    // Command1 stores; Command2 leaves nothing stored, as adicionarOpensModalDialog shows.
    static void clickOK(QWidget *dialog) { clickButton(dialog, QStringLiteral("Command1")); }

    // Text of one grid column for every row, in display order.
    static QStringList column(RegisterWindow *w, int gridColumn) { return columnTexts(w->model(), gridColumn); }

    // Makes column 0 of the row current. A row of -1, from an indexOf miss, gives an invalid
    // index.
    static void selectRow(RegisterWindow *w, int row) { w->grid()->setCurrentIndex(w->model()->index(row, 0)); }

    // The messages of the log, after checking that every line is CR LF, "dd/mm/yyyy hh:mm:ss", message.
    static QStringList logMessages()
    {
        // Group 1 keeps the space before the message, so expected lines read " Adicionado caixa
        // 07" with that space.
        static const QRegularExpression line(QStringLiteral("^\\r\\n\\d\\d/\\d\\d/\\d{4} \\d\\d:\\d\\d:\\d\\d( .*)$"));
        QStringList out;
        const QString log = ActivityLog::text();
        qsizetype at = 0;
        while (at < log.size()) {
            // The search starts two characters in to skip the CR LF that opens the current piece.
            // For "\r\nA\r\nB" the first piece is "\r\nA" (next = 3), and the search from 5 finds
            // nothing, so the second piece runs to the end.
            const qsizetype next = log.indexOf(QStringLiteral("\r\n"), at + 2);
            const QString piece = log.mid(at, next < 0 ? -1 : next - at);
            const auto m = line.match(piece);
            // The first bad piece replaces the whole result, so a QCOMPARE failure prints the
            // offending text. An empty log gives an empty list.
            if (!m.hasMatch())
                return {QStringLiteral("malformed: ") + piece};
            out << m.captured(1);
            // No further CR LF means this was the last piece.
            at = next < 0 ? log.size() : next;
        }
        return out;
    }

    // Results come back as text, so counts are compared as "1" or "2".
    QString scalar(const QString &sql, const QStringList &params = {}) const { return m_fixture->scalar(sql, params); }

    // Each bool adds 0 or 1.
    static int criticalMessages()
    {
        int n = 0;
        for (const Msg::Asked &a : Msg::asked())
            n += a.icon == Msg::Icon::Critical;
        return n;
    }

private slots:
    // Runs once for the whole run, not once per test.
    void initTestCase() { Ui::installDatabaseReporter(); }
    // Every test starts from the fixture's database. Going by the tests, it holds the single
    // account 01 "Caixa" and twelve categories.
    void init() { m_fixture = std::make_unique<Fixture>(); }
    // Windows are deleted before the fixture is reset, and the list is emptied for the next test.
    void cleanup()
    {
        for (const QPointer<QWidget> &w : std::as_const(m_windows))
            delete w.data();
        m_windows.clear();
        m_fixture.reset();
    }

    void layout_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QStringList>("headers");
        QTest::newRow("contas") << "contas"
                                << "Contas" << QStringList{"Código", "Descrição"};
        QTest::newRow("categorias") << "categorias"
                                    << "Tipos de Lançamentos" << QStringList{"Descrição"};
    }
    // Checks the caption, the column headers, the link texts in strip order and the width of the
    // last column.
    void layout()
    {
        QFETCH(QString, kind);
        QFETCH(QString, caption);
        QFETCH(QStringList, headers);
        RegisterWindow *w = open(kind);
        QCOMPARE(w->windowTitle(), caption);
        QStringList shown;
        for (int c = 0; c < w->model()->columnCount(); ++c)
            shown << w->model()->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
        QCOMPARE(shown, headers);
        QStringList links;
        for (QToolButton *b : w->strip()->findChildren<QToolButton *>())
            links << b->text();
        QCOMPARE(links, (QStringList{"Adicionar", "Excluir", "Salvar", "Fechar"}));
        // On every resize the last column takes what the others leave, less 600 twips.
        w->resize(900, 400);
        const int last = headers.size() - 1;
        // For categories the last column is column 0 and nothing is subtracted. For accounts,
        // column 0's width is subtracted.
        const int others = last > 0 ? w->grid()->columnWidth(0) : 0;
        QCOMPARE(w->grid()->columnWidth(last), w->grid()->viewport()->width() - others - Ui::twips(600));
    }

    // automatic sets Keys::AutonTB. existing replaces the codes in Caixas. stored is the code that
    // should end up in the table and the log. With it off, a lone digit is padded to two digits
    // and other text is kept as typed. With it on, the next code is one past the largest numeric
    // code, compared as numbers: "100" beats "99", giving 101.
    void numbering_data()
    {
        QTest::addColumn<bool>("automatic");
        QTest::addColumn<QStringList>("existing");
        QTest::addColumn<QString>("typed"); // null: the code box is left as it opened
        QTest::addColumn<QString>("stored");
        QTest::newRow("off: 7 is stored 07") << false << QStringList{"01"} << "7"
                                             << "07";
        QTest::newRow("off: A! stays A!") << false << QStringList{"01"} << "A!"
                                          << "A!";
        QTest::newRow("off: 123 stays 123") << false << QStringList{} << "123"
                                            << "123";
        QTest::newRow("on, empty register: 01") << true << QStringList{} << QString() << "01";
        QTest::newRow("on, 01 and 02: 03") << true << QStringList{"01", "02"} << QString() << "03";
        QTest::newRow("on, user types 15") << true << QStringList{"01", "02"} << "15"
                                           << "15";
        QTest::newRow("on, after 99: 100") << true << QStringList{"99"} << QString() << "100";
        QTest::newRow("on, codes in numeric order: 101") << true << QStringList{"100", "99"} << QString() << "101";
        QTest::newRow("on, last code not a number: 01") << true << QStringList{"Banco"} << QString() << "01";
    }
    void numbering()
    {
        QFETCH(bool, automatic);
        QFETCH(QStringList, existing);
        QFETCH(QString, typed);
        QFETCH(QString, stored);
        // Clears the fixture's account 01 so that only the row's codes count toward the next
        // number.
        m_fixture->exec(QStringLiteral("DELETE FROM Caixas"));
        for (const QString &code : existing)
            m_fixture->exec(QStringLiteral("INSERT INTO Caixas VALUES ('%1', 'Existente')").arg(code));
        // The setting must be saved before the window opens.
        if (automatic)
            Settings::save(Keys::AutonTB, QStringLiteral("1"));

        RegisterWindow *w = open(QStringLiteral("contas"));
        auto dialog = addDialog(w);
        dialog->show();
        // Under automatic numbering the code box shows A!, not the number. The number is only
        // chosen on OK, for example 03 after 01 and 02.
        QCOMPARE(field(dialog.get(), 1)->text(), automatic ? QStringLiteral("A!") : QString());
        // Polled, because the focus moves to Text2 after the dialog is shown.
        if (automatic)
            QTRY_COMPARE(dialog->focusWidget(), field(dialog.get(), 2));
        // A null typed value leaves A! or the empty box as it opened. "15" replaces A! and is
        // stored as is.
        if (!typed.isNull())
            fill(dialog.get(), {typed});
        typeText(field(dialog.get(), 2), QStringLiteral("Conta nova"));
        clickOK(dialog.get());

        QVERIFY(!dialog->isVisible());
        QCOMPARE(dialog->result(), int(QDialog::Accepted));
        QCOMPARE(scalar(QStringLiteral("SELECT \"Descrição\" FROM Caixas WHERE \"Código\" = ?"), {stored}),
                 QStringLiteral("Conta nova"));
        QVERIFY(column(w, 0).contains(stored));
        // Exactly one line, carrying the stored code, not the typed one.
        QCOMPARE(logMessages(), QStringList{" Adicionado caixa " + stored});
    }

    // A code or a category that is empty or already there (case, accents, leading zeros ignored) is
    // refused with a message; the dialog keeps what was typed and nothing is stored or logged.
    void emptyOrTakenNamesAreRefused_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QStringList>("typed");
        QTest::addColumn<QString>("message");
        // "1" collides with 01 because leading zeros are ignored.
        QTest::newRow("code already there") << "contas" << QStringList{"1", "Outra"} << "Já existe uma conta com o código 01.";
        // A code of spaces only counts as empty.
        QTest::newRow("empty code") << "contas" << QStringList{"  ", "Sem código"}
                                    << "O código da conta não pode ficar em branco.";
        // ALIMENTACAO matches the fixture's Alimentação with case and accents ignored.
        QTest::newRow("category in other letters") << "categorias" << QStringList{"ALIMENTACAO"}
                                                   << "Já existe a categoria ALIMENTACAO.";
        QTest::newRow("empty category") << "categorias" << QStringList{""}
                                        << "A descrição da categoria não pode ficar em branco.";
    }
    void emptyOrTakenNamesAreRefused()
    {
        QFETCH(QString, window);
        QFETCH(QStringList, typed);
        QFETCH(QString, message);
        RegisterWindow *w = open(window);
        const int rows = w->model()->rowCount();
        auto dialog = addDialog(w);
        dialog->show();
        fill(dialog.get(), typed);
        clickOK(dialog.get());
        // The dialog stays open, exactly one message is asked, and no row is added.
        QVERIFY(dialog->isVisible());
        QCOMPARE(Msg::asked().size(), 1);
        QCOMPARE(Msg::asked().first().text, message);
        QCOMPARE(w->model()->rowCount(), rows);
        QCOMPARE(logMessages(), QStringList{});
    }

    // The same rule for a code or a category changed in the grid: the cell keeps its value.
    void gridEditToATakenNameIsRefused()
    {
        // Adds 02 after the fixture's 01, so grid row 1 holds 02.
        m_fixture->exec(QStringLiteral("INSERT INTO Caixas (\"Código\", \"Descrição\") VALUES ('02', 'Banco')"));
        RegisterWindow *w = open(QStringLiteral("contas"));
        QAbstractItemModel *model = w->grid()->model();
        // "1" would become 01, which is taken. setData refuses it and asks one message.
        QVERIFY(!model->setData(model->index(1, 0), QStringLiteral("1"), Qt::EditRole));
        QCOMPARE(Msg::asked().size(), 1);
        QCOMPARE(model->index(1, 0).data().toString(), QStringLiteral("02"));
        // Grid edits are padded too: "3" is stored as 03.
        QVERIFY(model->setData(model->index(1, 0), QStringLiteral("3"), Qt::EditRole));
        QCOMPARE(model->index(1, 0).data().toString(), QStringLiteral("03"));
    }

    // Adding and deleting write their lines, texts with apostrophes and accents included.
    void logLines()
    {
        RegisterWindow *accounts = open(QStringLiteral("contas"));
        auto dialog = addDialog(accounts);
        dialog->show();
        fill(dialog.get(), {QStringLiteral("3"), QStringLiteral("Gás d'água")});
        clickOK(dialog.get());
        QCOMPARE(scalar(QStringLiteral("SELECT \"Descrição\" FROM Caixas WHERE \"Código\" = '03'")),
                 QStringLiteral("Gás d'água"));
        // Finds the row by code, since the row's position depends on the order the register lists.
        selectRow(accounts, int(column(accounts, 0).indexOf(QStringLiteral("03"))));
        // Yes answers the delete confirmation.
        Msg::script({QMessageBox::Yes});
        clickLink(accounts, QStringLiteral("Excluir"));
        QCOMPARE(column(accounts, 0), QStringList{"01"});

        RegisterWindow *categories = open(QStringLiteral("categorias"));
        dialog = addDialog(categories);
        dialog->show();
        fill(dialog.get(), {QStringLiteral("Poupança D'Ávila")});
        clickOK(dialog.get());
        // The apostrophe is doubled inside the SQL literal to match the single one stored.
        QCOMPARE(scalar(QStringLiteral("SELECT count(*) FROM \"Tipos de Lançamentos\" WHERE \"Descrição\" = "
                                       "'Poupança D''Ávila'")),
                 QStringLiteral("1"));
        selectRow(categories, int(column(categories, 0).indexOf(QStringLiteral("Poupança D'Ávila"))));
        Msg::script({QMessageBox::Yes});
        clickLink(categories, QStringLiteral("Excluir"));
        QVERIFY(!column(categories, 0).contains(QStringLiteral("Poupança D'Ávila")));

        // Four lines in the order of the actions, with apostrophes and accents written as typed.
        QCOMPARE(logMessages(), (QStringList{" Adicionado caixa 03", " Excluído caixa 03",
                                             " Adicionado tipo de lançamento Poupança D'Ávila",
                                             " Excluído tipo de lançamento Poupança D'Ávila"}));
        // The first message asked is the confirmation before the first delete.
        const Msg::Asked question = Msg::asked().constFirst();
        QCOMPARE(question.text, QStringLiteral("Tem certeza que deseja excluir o cadastro selecionado?"));
        QCOMPARE(question.icon, Msg::Icon::Question);
        QCOMPARE(question.buttons, QMessageBox::Yes | QMessageBox::No);
    }

    void nothingDeleted_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("answer");
        QTest::addColumn<QString>("setup");   // SQL run before the register opens
        QTest::addColumn<bool>("pastTheEnd"); // the view's current row moved past the last one
        // Kept as int to match the answer column.
        const int yes = QMessageBox::Yes, no = QMessageBox::No;
        QTest::newRow("account, answer No") << "contas" << no << QString() << false;
        QTest::newRow("category, answer No") << "categorias" << no << QString() << false;
        // The view's current row is moved one past the last row, so no row is selected.
        QTest::newRow("account, no current row") << "contas" << yes << QString() << true;
        QTest::newRow("category, empty register")
            << "categorias" << yes << "DELETE FROM \"Tipos de Lançamentos\"" << false;
        // The trigger aborts every delete on Caixas with a locked-database error.
        QTest::newRow("account, the delete fails")
            << "contas" << yes
            << "CREATE TRIGGER x BEFORE DELETE ON Caixas BEGIN SELECT RAISE(ABORT,'database is locked'); END" << false;
    }
    void nothingDeleted()
    {
        QFETCH(QString, kind);
        QFETCH(int, answer);
        QFETCH(QString, setup);
        QFETCH(bool, pastTheEnd);
        if (!setup.isEmpty())
            m_fixture->exec(setup);
        RegisterWindow *w = open(kind);
        const QStringList before = column(w, 0);
        // count() is one past the last valid position.
        if (pastTheEnd)
            w->view()->moveTo(w->view()->count());
        // The first answer goes to the confirmation. Ok answers a later message, such as the error
        // from a failed delete.
        Msg::script({answer, QMessageBox::Ok});
        clickLink(w, QStringLiteral("Excluir"));
        // Reloads from the database, so the comparison sees what is stored and not just the view's
        // state.
        w->view()->requery();
        QCOMPARE(column(w, 0), before);
        // The log stays empty, with not even a malformed line.
        QCOMPARE(ActivityLog::text(), QString());
    }

    void deletedAccountKeepsMovements()
    {
        // Two movements in Caixa point at account 01.
        m_fixture->exec(
            QStringLiteral("INSERT INTO Caixa (Data, Caixa, \"Histórico\", Tipo, \"Débito\", \"Crédito\") VALUES "
                           "('05/03/2009','01','Conta de gás','Gás d''água','10,00','0,00'),"
                           "('06/03/2009','01','Depósito','Cliente','0,00','50,00')"));
        RegisterWindow *w = open(QStringLiteral("contas"));
        Msg::script({QMessageBox::Yes});
        clickLink(w, QStringLiteral("Excluir"));
        // The only account is gone from the grid, but both movements stay in Caixa.
        QCOMPARE(w->model()->rowCount(), 0);
        QCOMPARE(scalar(QStringLiteral("SELECT count(*) FROM Caixa WHERE Caixa = '01'")), QStringLiteral("2"));
        QCOMPARE(logMessages(), QStringList{" Excluído caixa 01"});
    }

    // Each row gives the position the new category should take among the twelve existing ones. The
    // order ignores accents, so Água comes first, and Viagens at 12 goes after all twelve.
    void categoryListedInPlace_data()
    {
        QTest::addColumn<QString>("description");
        QTest::addColumn<int>("row");
        // The new database lists Alimentação, Aluguel, Cliente, Contas de Luz, Custo Fixo, ...
        QTest::newRow("between Cliente and Contas de Luz") << "Combustível" << 3;
        QTest::newRow("accented first letter among the A's") << "Água" << 0;
        QTest::newRow("apostrophe") << "Gás d'água" << 7;
        QTest::newRow("last") << "Viagens" << 12;
    }
    void categoryListedInPlace()
    {
        QFETCH(QString, description);
        QFETCH(int, row);
        RegisterWindow *w = open(QStringLiteral("categorias"));
        auto dialog = addDialog(w);
        dialog->show();
        fill(dialog.get(), {description});
        clickOK(dialog.get());
        QVERIFY(!dialog->isVisible());
        // 12 existing rows plus the new one.
        QCOMPARE(w->model()->rowCount(), 13);
        QCOMPARE(w->model()->index(row, 0).data().toString(), description);
        QCOMPARE(scalar(QStringLiteral("SELECT count(*) FROM \"Tipos de Lançamentos\" WHERE \"Descrição\" = ?"),
                        {description}),
                 QStringLiteral("1"));
        QCOMPARE(logMessages(), QStringList{" Adicionado tipo de lançamento " + description});
    }

    // A write that fails is shown, keeps the dialog open with what was typed and writes no line;
    // once the database takes writes again, OK stores it.
    void failedSaveKeepsDialog_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("table");
        QTest::addColumn<QStringList>("typed");
        QTest::addColumn<QString>("line");
        QTest::newRow("account") << "contas"
                                 << "Caixas" << QStringList{"7", "Gás d'água"} << " Adicionado caixa 07";
        QTest::newRow("category") << "categorias"
                                  << "\"Tipos de Lançamentos\"" << QStringList{"Poupança D'Ávila"}
                                  << " Adicionado tipo de lançamento Poupança D'Ávila";
    }
    void failedSaveKeepsDialog()
    {
        QFETCH(QString, kind);
        QFETCH(QString, table);
        QFETCH(QStringList, typed);
        QFETCH(QString, line);
        // For categories the table name is passed already quoted, because it holds spaces.
        const QString count = QStringLiteral("SELECT count(*) FROM %1").arg(table);
        RegisterWindow *w = open(kind);
        // Counted before the trigger exists, as the baseline for both attempts.
        const QString rowsBefore = scalar(count);
        // The trigger aborts every insert into the table with a disk-full error.
        m_fixture->exec(QStringLiteral("CREATE TRIGGER x BEFORE INSERT ON %1 "
                                       "BEGIN SELECT RAISE(ABORT,'database or disk is full'); END")
                            .arg(table));
        auto dialog = addDialog(w);
        dialog->show();
        fill(dialog.get(), typed);
        // Ok answers the critical message the failure shows.
        Msg::script({QMessageBox::Ok});
        clickOK(dialog.get());

        QCOMPARE(criticalMessages(), 1);
        QVERIFY(dialog->isVisible());
        for (int i = 0; i < typed.size(); ++i)
            QCOMPARE(field(dialog.get(), i + 1)->text(), typed[i]);
        QCOMPARE(scalar(count), rowsBefore);
        // The failed row is not left pending in the view.
        QVERIFY(!w->view()->isDirty());
        QCOMPARE(ActivityLog::text(), QString());

        // Once the trigger is dropped, OK stores the text still in the fields with no retyping,
        // adding one row and one log line.
        m_fixture->exec(QStringLiteral("DROP TRIGGER x"));
        clickOK(dialog.get());
        QVERIFY(!dialog->isVisible());
        QCOMPARE(scalar(count).toInt(), rowsBefore.toInt() + 1);
        QCOMPARE(logMessages(), QStringList{line});
    }

    void gridEditStored_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("Salvar") << "Salvar";
        QTest::newRow("Fechar") << "Fechar";
        QTest::newRow("closing the window") << "close";
    }
    void gridEditStored()
    {
        QFETCH(QString, how);
        // Guarded, because Fechar and closing destroy the window, which the later check waits for.
        QPointer<RegisterWindow> w = open(QStringLiteral("contas"));
        // Edits row 0's Descrição, the fixture's "Caixa". The table still holds the old text until
        // one of the three actions runs.
        QVERIFY(w->model()->setData(w->model()->index(0, 1), QStringLiteral("Caixa d'água"), Qt::EditRole));
        QCOMPARE(scalar(QStringLiteral("SELECT \"Descrição\" FROM Caixas")), QStringLiteral("Caixa"));
        // close() goes through the window's close handling, like closing it by hand.
        if (how == u"close")
            w->close();
        else
            clickLink(w, how);
        QCOMPARE(scalar(QStringLiteral("SELECT \"Descrição\" FROM Caixas")), QStringLiteral("Caixa d'água"));
        // Salvar keeps the window open. The other two destroy it, polled in case the deletion
        // waits for the event loop.
        if (how != u"Salvar")
            QTRY_VERIFY(!w);
        // Neither the edit nor any of the three ways of storing it writes a log line.
        QCOMPARE(ActivityLog::text(), QString()); // grid edits write no line
    }

    void adicionarOpensModalDialog()
    {
        RegisterWindow *w = open(QStringLiteral("contas"));
        QString title;
        // The handler must be set before the click. The dialog is modal, and ran is checked as
        // soon as clickLink returns.
        auto ran = whenModal<frmCaixas2>([&](frmCaixas2 *d) {
            title = d->windowTitle();
            fill(d, {QStringLiteral("9"), QStringLiteral("Não gravar")});
            // Command2 closes the dialog with nothing stored or logged, so only 01 is listed.
            QTest::mouseClick(d->findChild<QPushButton *>(QStringLiteral("Command2")), Qt::LeftButton);
        });
        clickLink(w, QStringLiteral("Adicionar"));
        QVERIFY(*ran);
        QCOMPARE(title, QStringLiteral("Adicionar conta"));
        QCOMPARE(column(w, 0), QStringList{"01"});
        QCOMPARE(ActivityLog::text(), QString());
    }

    // With Keys::AutonPT on, a fresh dialog opens after each addition until one is closed.
    void reopensWhileAutonPT_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QStringList>("first");
        QTest::addColumn<QStringList>("second");
        QTest::addColumn<QStringList>("lines");
        QTest::newRow("account") << "contas" << QStringList{"5", "Banco"} << QStringList{"6", "Poupança"}
                                 << QStringList{" Adicionado caixa 05", " Adicionado caixa 06"};
        QTest::newRow("category") << "categorias" << QStringList{"Lazer"} << QStringList{"Educação"}
                                  << QStringList{" Adicionado tipo de lançamento Lazer",
                                                 " Adicionado tipo de lançamento Educação"};
    }
    void reopensWhileAutonPT()
    {
        QFETCH(QString, kind);
        QFETCH(QStringList, first);
        QFETCH(QStringList, second);
        QFETCH(QStringList, lines);
        // Saved before the window opens.
        Settings::save(Keys::AutonPT, QStringLiteral("1"));
        RegisterWindow *w = open(kind);
        auto dialog = addDialog(w);
        dialog->show();
        fill(dialog.get(), first);

        bool secondWasFresh = false;
        std::shared_ptr<bool> thirdRan;
        // Runs on the second dialog. It checks that the dialog is a new object with an empty
        // Text1, fills it, and sets up rejecting the third dialog before pressing OK.
        auto secondRan = whenModal<QDialog>([&](QDialog *d) {
            secondWasFresh = d != dialog.get() && field(d, 1)->text().isEmpty();
            fill(d, second);
            // Must be set before clickOK(d), since that OK is what opens the third dialog.
            thirdRan = whenModal<QDialog>([](QDialog *third) { third->reject(); });
            clickOK(d);
        });
        // The first dialog was only shown, not run modally. Its OK opens the second dialog
        // modally.
        clickOK(dialog.get());
        QTRY_VERIFY(*secondRan);
        QTRY_VERIFY(thirdRan && *thirdRan);
        // The rejected third dialog ends the chain, leaving no modal widget.
        QTRY_VERIFY(!QApplication::activeModalWidget());
        QVERIFY(secondWasFresh);
        QCOMPARE(logMessages(), lines);
        // Account descriptions are in column 1, category descriptions in column 0. The last typed
        // text is always the description.
        const QStringList listed = column(w, kind == u"contas" ? 1 : 0);
        QVERIFY(listed.contains(first.last()));
        QVERIFY(listed.contains(second.last()));
    }
};

// Creates the application and runs every private slot, with each _data slot feeding its test.
QTEST_MAIN(RegistersTest)
#include "tst_registers.moc"
