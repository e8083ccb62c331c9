// The calendar and its appointment dialogs, opened from the main window's toolbar, on a real database
// through the real widgets.
#include "AgendaSlots.h"
#include "Asked.h"
#include "Controls.h"
#include "Fixture.h"
#include "MDIForm1.h"
#include "Modal.h"
#include "Msg.h"
#include "Palette.h"
#include "QueryPlan.h"
#include "QueryView.h"
#include "DateText.h"
#include "TypeText.h"
#include "frmCalend.h"
#include "frmCalend2.h"
#include "frmCalend3.h"

#include <QAccessible>
#include <QAction>
#include <QCalendarWidget>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QTextCharFormat>
#include <QToolBar>
#include <QToolButton>
#include <QTreeView>

namespace {

// The day most tests book and show. Stored as dd/MM/yyyy text it is "10/03/2026", which is what
// the WHERE clauses below compare against.
const QDate Dia(2026, 3, 10);

// What a dialog showed when it opened, and what it held when the test let go of it.
struct Seen
{
    QString title;
    QString agenda;
    QString data;
    QString hora;
    QString texto;
    // Every item of the time combo, in order, so a test can compare the whole list with
    // AgendaSlots::times().
    QStringList horas; // the time list
    bool open = false;  // still open after the last button
    bool focusOnText = false;
};

Seen look(CompromissoDialog *d)
{
    // The snapshot is taken when look is called. Tests call it right after pressing a button, so
    // open and texto tell whether the dialog stayed up and kept the typing.
    Seen s;
    s.title = d->windowTitle();
    s.agenda = d->agenda();
    s.data = d->DataV()->date().toString(QStringLiteral("dd/MM/yyyy"));
    s.hora = d->Combo1()->currentText();
    s.texto = d->Text1()->text();
    for (int i = 0; i < d->Combo1()->count(); ++i)
        s.horas << d->Combo1()->itemText(i);
    s.open = d->isVisible();
    s.focusOnText = d->Text1()->hasFocus();
    return s;
}

// The dialog as the user meets it: the focus moves to the text once the window is active, which a
// busy machine may take a while to tell.
Seen lookSettled(CompromissoDialog *d)
{
    // The result of the wait is ignored: after 5 s the snapshot is taken anyway, and a focus that
    // never came fails the focusOnText assertion instead of hanging the test.
    QTest::qWaitFor([d] { return d->Text1()->hasFocus(); }, 5000);
    return look(d);
}

void choose(QComboBox *combo, const QString &text)
{
    // findText gives -1 for a text the combo lacks, and index -1 leaves no current item.
    // choose(combo, "") therefore empties the time, which the "no time" cases rely on.
    combo->setCurrentIndex(combo->findText(text));
}

} // namespace

// Each test gets a fresh Fixture database and, through abre, a fresh main window; cleanup destroys
// them in the reverse order of creation.
class AgendaTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<Fixture> m_fixture;
    std::unique_ptr<MDIForm1> m_window;

    // The agenda books, instead of the one a new database brings.
    void livros(const QStringList &nomes)
    {
        // All books are replaced; apostrophes are doubled so names such as "Agenda d'Ávila" stay
        // one SQL literal.
        m_fixture->exec(QStringLiteral("DELETE FROM Agendas"));
        for (const QString &n : nomes)
            m_fixture->exec(QStringLiteral("INSERT INTO Agendas (Nome) VALUES ('%1')").arg(QString(n).replace("'", "''")));
    }
    void compromisso(const QString &livro, const QDate &dia, const QString &hora, const QString &texto)
    {
        // The date is stored as dd/MM/yyyy text and the time exactly as given, so an empty hora
        // stores an empty time. Book and text have their apostrophes doubled.
        m_fixture->exec(QStringLiteral("INSERT INTO Agenda (\"Funcionário\", Data, Hora, Compromisso) VALUES "
                                       "('%1', '%2', '%3', '%4')")
                            .arg(QString(livro).replace("'", "''"), dia.toString(QStringLiteral("dd/MM/yyyy")), hora,
                                 QString(texto).replace("'", "''")));
    }
    int count(const QString &where = QStringLiteral("1")) const
    {
        // The default condition "1" counts every row of Agenda.
        return m_fixture->scalar(QStringLiteral("SELECT count(*) FROM Agenda WHERE ") + where).toInt();
    }

    // The calendar as a user opens it: the toolbar button of the main window.
    frmCalend *abre(const QDate &dia = Dia)
    {
        // Each call builds a new main window, which destroys the one from an earlier call.
        m_window = std::make_unique<MDIForm1>();
        m_window->show();
        QWidget *button = toolbarButton(m_window.get(), m_window->command(QStringLiteral("Calendário")));
        // A missing or disabled toolbar button gives nullptr instead of a click.
        if (!button || !button->isEnabled())
            return nullptr;
        QTest::mouseClick(button, Qt::LeftButton);
        // The window the click opened is the area's current sub-window; anything else there gives
        // nullptr.
        QMdiSubWindow *frame = m_window->area()->currentSubWindow();
        auto *cal = frame ? qobject_cast<frmCalend *>(frame->widget()) : nullptr;
        // An invalid day leaves the calendar on the date it opened with, which the first test uses
        // to check that it starts on today.
        if (cal && dia.isValid())
            cal->Cal()->setSelectedDate(dia);
        return cal;
    }

    // Book names are read from the first column of the grid's model, in the order the grid holds
    // them.
    static QStringList agendas(frmCalend *cal) { return columnTexts(cal->DataGrid1()->model(), 0); }
    static void escolheAgenda(frmCalend *cal, const QString &nome)
    {
        auto *grid = cal->DataGrid1();
        // The row is found by name in that order and clicked at its centre, as a user would. The
        // test then checks that the window took it as the current book.
        const int row = agendas(cal).indexOf(nome);
        QVERIFY2(row >= 0, qPrintable(nome));
        const QModelIndex idx = grid->model()->index(row, 0);
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(idx).center());
        QCOMPARE(cal->agenda(), nome);
    }
    static QModelIndex slotIndex(frmCalend *cal, const QString &hora)
    {
        // The row is the time's position in AgendaSlots::times(); a time not in that list gives -1
        // and so an invalid index.
        return cal->horarios()->index(AgendaSlots::times().indexOf(hora), 0);
    }
    static void escolheHorario(frmCalend *cal, const QString &hora)
    {
        QTreeView *list = cal->ListView1();
        const QModelIndex idx = slotIndex(cal, hora);
        // The row is scrolled into view first, so its visual rect lies inside the viewport when it
        // is clicked.
        list->scrollTo(idx);
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(idx).center());
    }
    static void duploClique(frmCalend *cal, const QString &hora)
    {
        QTreeView *list = cal->ListView1();
        const QModelIndex idx = slotIndex(cal, hora);
        list->scrollTo(idx);
        // A real double click: press and release, then the second press that the system reports as double.
        const QPoint at = list->visualRect(idx).center();
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
    }
    static QString texto(frmCalend *cal, const QString &hora)
    {
        // The display text is the slot's time, three blanks, then the text, for example "08:00
        // Café".
        return slotIndex(cal, hora).data().toString();
    }
    // The texts of the booked slots, top to bottom.
    static QStringList ocupados(frmCalend *cal)
    {
        QStringList out;
        // Only the first Count rows are slots; BookedRole marks the ones holding an appointment.
        for (int r = 0; r < AgendaSlots::Count; ++r) {
            const QModelIndex idx = cal->horarios()->index(r, 0);
            if (idx.data(AgendaSlots::BookedRole).toBool())
                out << idx.data().toString();
        }
        return out;
    }
    // The day's appointments listed below the slots, top to bottom.
    static QStringList abaixo(frmCalend *cal)
    {
        QStringList out;
        // Rows after the Count slots are the day's appointments that no slot shows.
        for (int r = AgendaSlots::Count; r < cal->horarios()->rowCount(); ++r)
            out << cal->horarios()->index(r, 0).data().toString();
        return out;
    }
    static void escolheLinha(frmCalend *cal, int row)
    {
        QTreeView *list = cal->ListView1();
        const QModelIndex idx = cal->horarios()->index(row, 0);
        list->scrollTo(idx);
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(idx).center());
    }
    static void botaoAgenda(frmCalend *cal, const QString &key)
    {
        // The action is found by its object name, "Nova" or "Excluir", and clicked through the
        // widget the toolbar made for it.
        QAction *action = cal->Toolbar1()->findChild<QAction *>(key);
        QTest::mouseClick(cal->Toolbar1()->widgetForAction(action), Qt::LeftButton);
    }

private slots:
    void init() { m_fixture = std::make_unique<Fixture>(); }
    void cleanup()
    {
        // The window goes before the fixture whose database it reads.
        m_window.reset();
        m_fixture.reset();
    }

    void opensFromTheToolbarOnTodayAndTheFirstBook()
    {
        // The books are inserted out of order. The grid lists them sorted, and the first one,
        // "Agenda d'Ávila", becomes current, so its 08:00 appointment is the one shown.
        livros({"Trabalho", "Pessoal", "Agenda d'Ávila"});
        compromisso("Agenda d'Ávila", QDate::currentDate(), "08:00", "Café");
        // Passing an invalid day keeps the calendar's own start date, which must be today.
        frmCalend *cal = abre(QDate());
        QVERIFY(cal);
        QCOMPARE(cal->windowTitle(), QStringLiteral("Calendário"));
        QVERIFY(m_window->area()->currentSubWindow()->isMaximized());
        // No menu bar of its own: the main window's menus stay.
        QCOMPARE(m_window->menuBar()->actions().size(), 4);
        QCOMPARE(cal->Cal()->selectedDate(), QDate::currentDate());
        QCOMPARE(agendas(cal), QStringList({"Agenda d'Ávila", "Pessoal", "Trabalho"}));
        QCOMPARE(cal->agenda(), QStringLiteral("Agenda d'Ávila"));
        QCOMPARE(texto(cal, "08:00"), QStringLiteral("08:00   Café"));

        // The 32 half hours from 06:00, each with its key; a free one is its time and three blanks.
        QCOMPARE(cal->horarios()->rowCount(), 32);
        QCOMPARE(cal->horarios()->index(0, 0).data().toString(), QStringLiteral("06:00   "));
        QCOMPARE(cal->horarios()->index(0, 0).data(AgendaSlots::KeyRole).toString(), QStringLiteral("6:00"));
        QCOMPARE(cal->horarios()->index(9, 0).data(AgendaSlots::KeyRole).toString(), QStringLiteral("10:30"));
        QCOMPARE(cal->horarios()->index(31, 0).data().toString(), QStringLiteral("21:30   "));
        QCOMPARE(cal->horarios()->headerData(0, Qt::Horizontal, Qt::DisplayRole).toString(),
                 QStringLiteral("Compromissos"));
        QStringList links;
        // The four links are the tool buttons inside the Picture1 widget, in child order.
        for (QToolButton *b : cal->findChild<QWidget *>(QStringLiteral("Picture1"))->findChildren<QToolButton *>())
            links << b->text();
        QCOMPARE(links, QStringList({"Adicionar", "Editar", "Excluir", "Fechar"}));

        // A second click brings the same window to the front; "Fechar" closes it, frame and all.
        m_window->command(QStringLiteral("Calendário"))->trigger();
        QCOMPARE(m_window->area()->subWindowList().size(), 1);
        QCOMPARE(m_window->area()->currentSubWindow()->widget(), cal);
        clickLink(cal, QStringLiteral("Fechar"));
        // QTRY_COMPARE waits, since the frame does not go away within the click itself.
        QTRY_COMPARE(m_window->area()->subWindowList().size(), 0);
        QVERIFY(Msg::asked().isEmpty());
    }

    void slotsOfTheDay_data()
    {
        QTest::addColumn<QStringList>("rows"); // book|day offset|time|text
        QTest::addColumn<QStringList>("shown");
        QTest::addColumn<QStringList>("below"); // the appointments no slot holds, listed after the slots
        QTest::newRow("full and half hours") << QStringList{"Trabalho|0|08:00|Reunião", "Trabalho|0|21:30|Jantar"}
                                             << QStringList{"08:00   Reunião", "21:30   Jantar"} << QStringList{};
        // None of these fits a slot. 08:15 is between half hours, "8:00" lacks the zero the 08:00
        // slot has, and 05:30 and 23:30 are outside 06:00–21:30. They are listed as their texts
        // sort, and the one without a time is last as "sem hora".
        QTest::newRow("times no slot holds, by time")
            << QStringList{"Trabalho|0|08:15|Quarto de hora", "Trabalho|0|8:00|Sem zero", "Trabalho|0|05:30|Cedo",
                           "Trabalho|0|23:30|Tarde", "Trabalho|0||Sem hora"}
            << QStringList{}
            << QStringList{"05:30   Cedo", "08:15   Quarto de hora", "23:30   Tarde", "8:00   Sem zero",
                           "sem hora   Sem hora"};
        QTest::newRow("two in one slot: the second below")
            << QStringList{"Trabalho|0|09:00|Primeiro", "Trabalho|0|09:00|Segundo"}
            << QStringList{"09:00   Primeiro"} << QStringList{"09:00   Segundo"};
        // Another book, the day before and the day after, and another book's off-slot time:
        // nothing shows, above or below.
        QTest::newRow("other book, other day") << QStringList{"Pessoal|0|10:00|Dentista", "Trabalho|1|10:00|Amanhã",
                                                              "Trabalho|-1|10:00|Ontem", "Pessoal|0|08:15|Fora"}
                                               << QStringList{} << QStringList{};
        // The book is matched without regard to letter case.
        QTest::newRow("book in other letter case") << QStringList{"TRABALHO|0|11:00|Visita"}
                                                   << QStringList{"11:00   Visita"} << QStringList{};
        QTest::newRow("apostrophes and a long text")
            << QStringList{"Trabalho|0|12:30|Almoço no D'Ávila", "Trabalho|0|13:00|" + QString(300, u'x')}
            << QStringList{"12:30   Almoço no D'Ávila", "13:00   " + QString(300, u'x')} << QStringList{};
        // A text of three blanks still books the slot; the row reads the time, the three-blank
        // gap, then those blanks.
        QTest::newRow("blanks only still booked") << QStringList{"Trabalho|0|14:00|   "}
                                                  << QStringList{"14:00      "} << QStringList{};
    }
    void slotsOfTheDay()
    {
        QFETCH(QStringList, rows);
        QFETCH(QStringList, shown);
        QFETCH(QStringList, below);
        livros({"Trabalho", "Pessoal"});
        for (const QString &row : rows) {
            const QStringList f = row.split('|');
            // The second field is a day offset from Dia, so "-1" books 09/03/2026.
            compromisso(f[0], Dia.addDays(f[1].toInt()), f[2], f[3]);
        }
        frmCalend *cal = abre();
        escolheAgenda(cal, QStringLiteral("Trabalho"));
        QCOMPARE(ocupados(cal), shown);
        QCOMPARE(abaixo(cal), below);
        // Every inserted row is still in the table, whatever the window showed.
        QCOMPARE(count(), int(rows.size())); // nothing lost on the way
    }

    // Every appointment of a busy day can be seen, changed and deleted, inside the slots or not.
    void everyAppointmentOfTheDayIsReachable()
    {
        livros({"Trabalho"});
        // The 50 rows cycle over the 32 slots. i = 0..31 fill every slot once, and i = 32..49
        // become second appointments in the first 18 slots. With 08:15 and the timeless one, 20
        // end up below; "Visita 33" is i = 32 at 06:00.
        for (int i = 0; i < 50; ++i)
            compromisso("Trabalho", Dia, AgendaSlots::times().at(i % AgendaSlots::Count),
                        QStringLiteral("Visita %1").arg(i + 1));
        compromisso("Trabalho", Dia, "08:15", "Quarto de hora");
        compromisso("Trabalho", Dia, "", "Sem hora");
        frmCalend *cal = abre();
        QCOMPARE(ocupados(cal).size(), 32);
        QCOMPARE(abaixo(cal).size(), 20);
        QVERIFY(abaixo(cal).contains(QStringLiteral("06:00   Visita 33")));
        QCOMPARE(abaixo(cal).last(), QStringLiteral("sem hora   Sem hora"));

        // The one at 08:15 opens with its own day and time; OK without a change keeps them.
        const int quarto = AgendaSlots::Count + abaixo(cal).indexOf(QStringLiteral("08:15   Quarto de hora"));
        escolheLinha(cal, quarto);
        Seen seen;
        auto ran = whenModal<frmCalend3>([&](frmCalend3 *d) {
            seen = look(d);
            retype(d->Text1(), QStringLiteral("Quarto de hora, mudado"));
            d->okButton()->click();
        });
        // Enter on a booked row opens the edit dialog for exactly that row.
        QTest::keyClick(cal->ListView1(), Qt::Key_Return);
        QVERIFY(*ran);
        QCOMPARE(seen.data, QStringLiteral("10/03/2026"));
        QCOMPARE(seen.hora, QStringLiteral("08:15"));
        QCOMPARE(seen.texto, QStringLiteral("Quarto de hora"));
        // OK kept the row's own day and time and changed only the text.
        QCOMPARE(count(QStringLiteral("Hora = '08:15' AND Data = '10/03/2026' AND Compromisso = 'Quarto de hora, mudado'")),
                 1);

        // The second one in a slot, and the one without a time, are deleted by themselves.
        escolheLinha(cal, AgendaSlots::Count + abaixo(cal).indexOf(QStringLiteral("06:30   Visita 34")));
        clickLink(cal, QStringLiteral("Excluir"));
        // The timeless appointment is the model's last row.
        escolheLinha(cal, cal->horarios()->rowCount() - 1);
        clickLink(cal, QStringLiteral("Excluir"));
        QCOMPARE(count(QStringLiteral("Compromisso IN ('Visita 34', 'Sem hora')")), 0);
        QCOMPARE(count(), 50);
        QCOMPARE(abaixo(cal).size(), 18);
        QCOMPARE(texto(cal, "06:30"), QStringLiteral("06:30   Visita 2"));
        QVERIFY(Msg::asked().isEmpty());
    }

    // The calendar and the dialogs offer only the days a stored date can hold, and a change never
    // stores a day other than the row's unless the user picks one.
    void oneDateRangeEverywhere()
    {
        livros({"Trabalho"});
        // latest is the last day the stored text form reads back. The day after it, and the day
        // before earliest, read as invalid.
        const QDate ultimo = DateText::latest();
        QCOMPARE(DateText::read(DateText::format(ultimo)), ultimo);
        QCOMPARE(DateText::read(DateText::format(ultimo.addDays(1))), QDate());
        QCOMPARE(DateText::read(DateText::format(DateText::earliest().addDays(-1))), QDate());
        compromisso("Trabalho", ultimo, "10:00", "No fim");
        frmCalend *cal = abre();
        QCOMPARE(cal->Cal()->minimumDate(), DateText::earliest());
        QCOMPARE(cal->Cal()->maximumDate(), ultimo);
        // Asking for a day past the maximum must not select it; only the upper bound is checked.
        cal->Cal()->setSelectedDate(QDate(2300, 12, 13));
        QVERIFY(cal->Cal()->selectedDate() <= ultimo);

        cal->Cal()->setSelectedDate(ultimo);
        QCOMPARE(ocupados(cal), QStringList{"10:00   No fim"});
        QDate addMax;
        whenModal<frmCalend2>([&](frmCalend2 *d) {
            addMax = d->DataV()->maximumDate();
            d->reject();
        });
        clickLink(cal, QStringLiteral("Adicionar"));
        QCOMPARE(addMax, ultimo);
        escolheHorario(cal, "10:00");
        Seen seen;
        QDate editMax;
        whenModal<frmCalend3>([&](frmCalend3 *d) {
            seen = look(d);
            editMax = d->DataV()->maximumDate();
            // OK without a change keeps the last readable day, 31/12/2199.
            d->okButton()->click();
        });
        clickLink(cal, QStringLiteral("Editar"));
        QCOMPARE(editMax, ultimo);
        QCOMPARE(seen.data, QStringLiteral("31/12/2199"));
        QCOMPARE(count(QStringLiteral("Data = '31/12/2199' AND Hora = '10:00'")), 1);
    }

    // A row whose date another program wrote in a form that does not read: the dialog shows the stored
    // text, and OK keeps it; picking a day replaces it.
    void editKeepsAStoredDateThatDoesNotRead_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<bool>("pick");
        QTest::addColumn<QString>("kept");
        // A stored text that does not read survives OK untouched; only an explicit pick replaces
        // it with that day.
        QTest::newRow("year 2300, unchanged") << "13/12/2300" << false << "13/12/2300";
        QTest::newRow("not a date, unchanged") << "amanhã" << false << "amanhã";
        QTest::newRow("year 2300, a day picked") << "13/12/2300" << true << "10/03/2026";
    }
    void editKeepsAStoredDateThatDoesNotRead()
    {
        QFETCH(QString, stored);
        QFETCH(bool, pick);
        QFETCH(QString, kept);
        livros({"Trabalho"});
        m_fixture->exec(QStringLiteral("INSERT INTO Agenda (\"Funcionário\", Data, Hora, Compromisso) VALUES "
                                       "('Trabalho', '%1', '10:00', 'Longe')")
                            .arg(stored));
        // The dialog is built directly on a QueryView over the table, not through the calendar, so
        // a row whose date does not read can still be opened.
        QueryView view;
        view.open(QStringLiteral("SELECT * FROM AGENDA"));
        view.moveFirst();
        frmCalend3 d(&view);
        d.setAgenda(view.value(QStringLiteral("Funcionário")));
        d.setDataGuardada(view.value(QStringLiteral("Data")));
        d.setHora(view.value(QStringLiteral("Hora")));
        d.setCompromisso(view.value(QStringLiteral("Compromisso")));
        d.show();
        // The date field shows the stored text as it is, even "amanhã".
        QCOMPARE(d.DataV()->text(), stored);
        if (pick)
            d.DataV()->setDate(Dia);
        d.okButton()->click();
        QCOMPARE(m_fixture->scalar(QStringLiteral("SELECT Data FROM Agenda")), kept);
        QVERIFY(Msg::asked().isEmpty());
    }

    // The day's read finds its rows through the schema's index on day and book, not by scanning the table.
    void theDaysReadUsesTheDayIndex()
    {
        const QStringList plan = queryPlan(frmCalend::consultaDoDia());
        // The plan has exactly one step, and it is a SEARCH on the Agenda_dia index with equality
        // on Data first, not a SCAN.
        QCOMPARE(plan.size(), 1);
        QVERIFY2(plan.first().startsWith(QStringLiteral("SEARCH Agenda USING INDEX Agenda_dia (Data=? AND")),
                 qPrintable(plan.first()));
    }

    void noBookEverySlotIsFree()
    {
        livros({});
        // The row names "Trabalho", but no book exists: no book is current, no slot is booked and
        // no day is bold.
        compromisso("Trabalho", Dia, "08:00", "Reunião");
        frmCalend *cal = abre();
        QCOMPARE(cal->agenda(), QString());
        QCOMPARE(ocupados(cal), QStringList());
        QVERIFY(cal->diasMarcados().isEmpty());
    }

    void editOrDeleteWithoutAnAppointment_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("slot"); // empty: none selected
        QTest::newRow("Editar, free slot") << "Editar" << "07:00";
        QTest::newRow("Excluir, free slot") << "Excluir" << "07:00";
        QTest::newRow("Editar, nothing selected") << "Editar" << "";
        QTest::newRow("Excluir, nothing selected") << "Excluir" << "";
    }
    void editOrDeleteWithoutAnAppointment()
    {
        QFETCH(QString, action);
        QFETCH(QString, slot);
        livros({"Trabalho"});
        compromisso("Trabalho", Dia, "08:00", "Reunião");
        frmCalend *cal = abre();
        if (!slot.isEmpty())
            escolheHorario(cal, slot);
        // One Ok is queued for the error box.
        Msg::script({QMessageBox::Ok});
        // Any dialog that does open is rejected at once; opened must stay false.
        auto opened = whenModal<QDialog>([](QDialog *d) { d->reject(); }, 300);
        clickLink(cal, action);
        QCOMPARE(Msg::asked().size(), 1);
        QCOMPARE(Msg::asked().first().text, QStringLiteral("Nenhum compromisso está selecionado"));
        QCOMPARE(Msg::asked().first().icon, Msg::Icon::Critical);
        QCOMPARE(Msg::asked().first().title, QStringLiteral("Ferlano"));
        QVERIFY(!*opened);
        // Neither action touched the table or the shown slot.
        QCOMPARE(count(), 1);
        QCOMPARE(ocupados(cal), QStringList{"08:00   Reunião"});
    }

    void deleteTakesTheShownOneThenTheOther()
    {
        livros({"Trabalho"});
        compromisso("Trabalho", Dia, "09:00", "Primeiro");
        compromisso("Trabalho", Dia, "09:00", "Segundo");
        compromisso("Trabalho", Dia.addDays(1), "09:00", "Outro dia");
        frmCalend *cal = abre();
        escolheHorario(cal, "09:00");
        // The shown appointment, "Primeiro", is deleted with no confirmation, and "Segundo" moves
        // into the slot. The next day's row at the same time is left alone.
        clickLink(cal, QStringLiteral("Excluir")); // at once, no question
        QVERIFY(Msg::asked().isEmpty());
        QCOMPARE(texto(cal, "09:00"), QStringLiteral("09:00   Segundo"));
        QCOMPARE(count(), 2);
        clickLink(cal, QStringLiteral("Excluir"));
        QCOMPARE(texto(cal, "09:00"), QStringLiteral("09:00   "));
        QCOMPARE(count(), 1);
        QCOMPARE(count(QStringLiteral("Compromisso = 'Outro dia'")), 1);
        QVERIFY(Msg::asked().isEmpty());
    }

    void addDialogPresets_data()
    {
        QTest::addColumn<QString>("slot"); // selected before "Adicionar"
        QTest::addColumn<QString>("hora"); // preselected in the dialog
        // A free slot selected beforehand becomes the dialog's time. A booked slot, or no
        // selection, leaves the time empty.
        QTest::newRow("free 14:30") << "14:30" << "14:30";
        QTest::newRow("booked 08:00") << "08:00" << "";
        QTest::newRow("nothing selected") << "" << "";
    }
    void addDialogPresets()
    {
        QFETCH(QString, slot);
        QFETCH(QString, hora);
        livros({"Pessoal", "Trabalho d'Ávila"});
        compromisso("Trabalho d'Ávila", Dia, "08:00", "Reunião");
        frmCalend *cal = abre();
        escolheAgenda(cal, QStringLiteral("Trabalho d'Ávila"));
        if (!slot.isEmpty())
            escolheHorario(cal, slot);
        Seen seen;
        auto ran = whenModal<frmCalend2>([&](frmCalend2 *d) {
            seen = look(d);
            d->cancelButton()->click();
        });
        clickLink(cal, QStringLiteral("Adicionar"));
        QVERIFY(*ran);
        QCOMPARE(seen.title, QStringLiteral("Adicionar Compromisso"));
        QCOMPARE(seen.agenda, QStringLiteral("Trabalho d'Ávila"));
        QCOMPARE(seen.data, QStringLiteral("10/03/2026"));
        QCOMPARE(seen.hora, hora);
        // The dialog offers exactly the 32 slot times from 06:00 to 21:30.
        QCOMPARE(seen.horas, AgendaSlots::times());
        QCOMPARE(seen.horas.size(), 32);
        QCOMPARE(seen.horas.first(), QStringLiteral("06:00"));
        QCOMPARE(seen.horas.last(), QStringLiteral("21:30"));
        QCOMPARE(count(), 1); // "Fechar" writes nothing
    }

    void addValidation_data()
    {
        QTest::addColumn<QString>("hora");
        QTest::addColumn<QString>("texto");
        QTest::addColumn<bool>("outro");
        QTest::addColumn<QString>("message");
        QTest::newRow("OK, no time") << "" << "Consulta" << false << "Selecione um horário";
        QTest::newRow("Outro, no time") << "" << "Consulta" << true << "Selecione um horário";
        QTest::newRow("OK, no text") << "10:00" << "" << false << "Especifique o compromisso";
        QTest::newRow("Outro, no text") << "10:00" << "" << true << "Especifique o compromisso";
        // When both are missing, only the time message is shown.
        QTest::newRow("neither: the time first") << "" << "" << false << "Selecione um horário";
    }
    void addValidation()
    {
        QFETCH(QString, hora);
        QFETCH(QString, texto);
        QFETCH(bool, outro);
        QFETCH(QString, message);
        livros({"Trabalho"});
        frmCalend *cal = abre();
        Msg::script({QMessageBox::Ok});
        Seen seen;
        auto ran = whenModal<frmCalend2>([&](frmCalend2 *d) {
            choose(d->Combo1(), hora);
            typeText(d->Text1(), texto);
            (outro ? d->outroButton() : d->okButton())->click();
            seen = look(d);
            d->cancelButton()->click();
        });
        clickLink(cal, QStringLiteral("Adicionar"));
        QVERIFY(*ran);
        QCOMPARE(askedTexts(), QStringList{message});
        QCOMPARE(Msg::asked().first().icon, Msg::Icon::Critical);
        QVERIFY(seen.open); // stays open with what was typed
        QCOMPARE(seen.texto, texto);
        QCOMPARE(seen.hora, hora);
        // A refused add stores nothing.
        QCOMPARE(count(), 0);
    }

    void blanksAreAnAppointmentText()
    {
        livros({"Trabalho"});
        frmCalend *cal = abre();
        escolheHorario(cal, "07:30");
        whenModal<frmCalend2>([](frmCalend2 *d) {
            // Two blanks are a valid text: they pass the check and are stored as they are.
            typeText(d->Text1(), QStringLiteral("  "));
            d->okButton()->click();
        });
        clickLink(cal, QStringLiteral("Adicionar"));
        QCOMPARE(count(QStringLiteral("Hora = '07:30' AND Compromisso = '  '")), 1);
        // Stored, shown, and it can be deleted like any other.
        QCOMPARE(ocupados(cal), QStringList{"07:30     "});
        clickLink(cal, QStringLiteral("Excluir"));
        QCOMPARE(count(), 0);
        QVERIFY(Msg::asked().isEmpty());
    }

    void outroThreeTimesFromNine()
    {
        livros({"Trabalho"});
        frmCalend *cal = abre();
        escolheHorario(cal, "09:00");
        Seen seen;
        QString slotsWhileOpen;
        auto ran = whenModal<frmCalend2>([&](frmCalend2 *d) {
            // Each Outro stores the entry and moves the time on one slot, 09:00 → 09:30 → 10:00,
            // ending on 10:30 with the text cleared and the focus back on it.
            for (const char *t : {"Banco", "Cartório d'Ávila", "Correio"}) {
                typeText(d->Text1(), QString::fromUtf8(t));
                d->outroButton()->click();
            }
            seen = lookSettled(d);
            slotsWhileOpen = ocupados(cal).join('|');
            d->cancelButton()->click();
        });
        clickLink(cal, QStringLiteral("Adicionar"));
        QVERIFY(*ran);
        QCOMPARE(seen.hora, QStringLiteral("10:30"));
        QCOMPARE(seen.texto, QString());
        QVERIFY(seen.focusOnText);
        QVERIFY(seen.open);
        QCOMPARE(slotsWhileOpen, QString()); // the list is rebuilt when the dialog closes
        QCOMPARE(ocupados(cal), QStringList({"09:00   Banco", "09:30   Cartório d'Ávila", "10:00   Correio"}));
        QCOMPARE(count(QStringLiteral("\"Funcionário\" = 'Trabalho' AND Data = '10/03/2026'")), 3);
        QVERIFY(Msg::asked().isEmpty());
    }

    void outroAtHalfPastNine()
    {
        livros({"Trabalho"});
        frmCalend *cal = abre();
        // 21:30 is the last slot, so after Outro the time has nowhere to move and stays at 21:30.
        escolheHorario(cal, "21:30");
        Seen seen;
        whenModal<frmCalend2>([&](frmCalend2 *d) {
            typeText(d->Text1(), QStringLiteral("Novela"));
            d->outroButton()->click();
            seen = look(d);
            typeText(d->Text1(), QStringLiteral("Outra"));
            d->okButton()->click();
        });
        clickLink(cal, QStringLiteral("Adicionar"));
        QCOMPARE(seen.hora, QStringLiteral("21:30"));
        QCOMPARE(seen.texto, QString());
        // Both stored at 21:30; the slot shows the first.
        QCOMPARE(count(QStringLiteral("Hora = '21:30'")), 2);
        QCOMPARE(ocupados(cal), QStringList{"21:30   Novela"});
    }

    void contactPrefix_data()
    {
        QTest::addColumn<QString>("contato");
        QTest::addColumn<QString>("stored");
        // A chosen contact is put in front of the text with " - "; no contact leaves the text
        // alone.
        QTest::newRow("Maria") << "Maria" << "Maria - Consulta";
        QTest::newRow("apostrophe") << "Joana d'Arc" << "Joana d'Arc - Consulta";
        QTest::newRow("no contact") << "" << "Consulta";
    }
    void contactPrefix()
    {
        QFETCH(QString, contato);
        QFETCH(QString, stored);
        livros({"Trabalho"});
        // The doubled apostrophe in the SQL literal stores "Joana d'Arc".
        m_fixture->exec(QStringLiteral("INSERT INTO Contatos (Nome) VALUES ('Maria'), ('Joana d''Arc'), ('Ana')"));
        frmCalend *cal = abre();
        escolheHorario(cal, "10:00");
        QStringList offered;
        whenModal<frmCalend2>([&](frmCalend2 *d) {
            for (int i = 0; i < d->DataCombo1()->count(); ++i)
                offered << d->DataCombo1()->itemText(i);
            offered << d->DataCombo1()->currentText();
            choose(d->DataCombo1(), contato);
            typeText(d->Text1(), QStringLiteral("Consulta"));
            d->okButton()->click();
        });
        clickLink(cal, QStringLiteral("Adicionar"));
        // The contacts are offered sorted. The last element is the current text, empty because
        // none is chosen at first.
        QCOMPARE(offered, QStringList({"Ana", "Joana d'Arc", "Maria", ""})); // none chosen at first
        QCOMPARE(ocupados(cal), QStringList{"10:00   " + stored});
        QCOMPARE(m_fixture->scalar(QStringLiteral("SELECT Compromisso FROM Agenda")), stored);
    }

    void editMovesTheAppointment_data()
    {
        QTest::addColumn<QString>("livro");
        QTest::addColumn<int>("dias");
        QTest::addColumn<QString>("hora");
        QTest::newRow("another time") << "Trabalho" << 0 << "15:00";
        QTest::newRow("another day") << "Trabalho" << 2 << "08:00";
        QTest::newRow("another book") << "Agenda d'Ávila" << 0 << "08:00";
        QTest::newRow("all three") << "Agenda d'Ávila" << -1 << "06:30";
    }
    void editMovesTheAppointment()
    {
        QFETCH(QString, livro);
        QFETCH(int, dias);
        QFETCH(QString, hora);
        livros({"Trabalho", "Agenda d'Ávila"});
        compromisso("Trabalho", Dia, "08:00", "Reunião d'equipe");
        frmCalend *cal = abre();
        escolheAgenda(cal, QStringLiteral("Trabalho"));
        escolheHorario(cal, "08:00");
        Seen seen;
        QStringList books;
        auto ran = whenModal<frmCalend3>([&](frmCalend3 *d) {
            seen = look(d);
            for (int i = 0; i < d->DataList1()->count(); ++i)
                books << d->DataList1()->item(i)->text();
            // findItems(...).value(0) gives nullptr when the book is not listed, which leaves no
            // current item.
            d->DataList1()->setCurrentItem(d->DataList1()->findItems(livro, Qt::MatchExactly).value(0));
            d->DataV()->setDate(Dia.addDays(dias));
            choose(d->Combo1(), hora);
            retype(d->Text1(), QStringLiteral("Reunião movida"));
            QTest::keyClick(d->Text1(), Qt::Key_Return); // OK is the default button
        });
        clickLink(cal, QStringLiteral("Editar"));
        QVERIFY(*ran);
        QCOMPARE(seen.title, QStringLiteral("Editar Compromisso"));
        QCOMPARE(seen.agenda, QStringLiteral("Trabalho"));
        QCOMPARE(seen.data, QStringLiteral("10/03/2026"));
        QCOMPARE(seen.hora, QStringLiteral("08:00"));
        QCOMPARE(seen.texto, QStringLiteral("Reunião d'equipe"));
        QCOMPARE(books, QStringList({"Agenda d'Ávila", "Trabalho"}));

        QCOMPARE(texto(cal, "08:00"), QStringLiteral("08:00   ")); // the old slot is free
        // The edit updates the row in place; the old slot is free and the count stays 1.
        QCOMPARE(count(), 1);                                      // moved, not copied
        const QString where = QStringLiteral("\"Funcionário\" = '%1' AND Data = '%2' AND Hora = '%3' AND "
                                             "Compromisso = 'Reunião movida'")
                                  .arg(QString(livro).replace("'", "''"),
                                       Dia.addDays(dias).toString(QStringLiteral("dd/MM/yyyy")), hora);
        QCOMPARE(count(where), 1);
        escolheAgenda(cal, livro);
        // The moved appointment is looked for where it now is: its book, on its new day.
        cal->Cal()->setSelectedDate(Dia.addDays(dias));
        QCOMPARE(ocupados(cal), QStringList{hora + "   Reunião movida"});
        QVERIFY(Msg::asked().isEmpty());
    }

    void editCancelAndEditValidation()
    {
        livros({"Trabalho"});
        compromisso("Trabalho", Dia, "08:00", "Reunião");
        frmCalend *cal = abre();
        escolheHorario(cal, "08:00");
        Msg::script({QMessageBox::Ok});
        Seen seen;
        whenModal<frmCalend3>([&](frmCalend3 *d) {
            d->Text1()->clear();
            d->okButton()->click();
            // An empty text refuses OK and keeps the dialog open. The time picked afterwards is
            // then thrown away by Cancel.
            seen = look(d);
            choose(d->Combo1(), QStringLiteral("11:00"));
            d->cancelButton()->click();
        });
        clickLink(cal, QStringLiteral("Editar"));
        QCOMPARE(askedTexts(), QStringList{"Especifique o compromisso"});
        QVERIFY(seen.open);
        QCOMPARE(count(QStringLiteral("Hora = '08:00' AND Compromisso = 'Reunião'")), 1);
        QCOMPARE(ocupados(cal), QStringList{"08:00   Reunião"});
    }

    // A store the database refuses is told once; nothing is half written and the dialog keeps the typing.
    void refusedWritesKeepTheDialogOpen_data()
    {
        QTest::addColumn<bool>("editing");
        QTest::newRow("adding") << false;
        QTest::newRow("editing a move") << true;
    }
    void refusedWritesKeepTheDialogOpen()
    {
        QFETCH(bool, editing);
        livros({"Trabalho"});
        compromisso("Trabalho", Dia, "08:00", "Reunião");
        // The trigger aborts every INSERT, or every UPDATE, on Agenda, so the add or the edit-move
        // fails inside the database.
        m_fixture->exec(QStringLiteral("CREATE TRIGGER trava BEFORE %1 ON Agenda BEGIN SELECT RAISE(ABORT, 'travado'); END")
                            .arg(editing ? "UPDATE" : "INSERT"));
        frmCalend *cal = abre();
        escolheHorario(cal, editing ? "08:00" : "09:00");
        Msg::script({QMessageBox::Ok});
        Seen seen;
        // One handler fits both dialogs through CompromissoDialog: it sets a new day, time and
        // text, presses OK, snapshots, then cancels.
        auto ran = [&](CompromissoDialog *d) {
            d->DataV()->setDate(Dia.addDays(1));
            choose(d->Combo1(), QStringLiteral("16:00"));
            retype(d->Text1(), QStringLiteral("Texto digitado"));
            d->okButton()->click();
            seen = look(d);
            d->cancelButton()->click();
        };
        if (editing) {
            whenModal<frmCalend3>(ran);
            clickLink(cal, QStringLiteral("Editar"));
        } else {
            whenModal<frmCalend2>(ran);
            clickLink(cal, QStringLiteral("Adicionar"));
        }
        QCOMPARE(Msg::asked().size(), 1);
        QVERIFY(Msg::asked().first().text.contains(QStringLiteral("Não foi possível gravar")));
        QVERIFY(seen.open);
        QCOMPARE(seen.texto, QStringLiteral("Texto digitado"));
        QCOMPARE(seen.hora, QStringLiteral("16:00"));
        QCOMPARE(count(), 1);
        // The original row still has its day, time and text: nothing was half written.
        QCOMPARE(count(QStringLiteral("Data = '10/03/2026' AND Hora = '08:00' AND Compromisso = 'Reunião'")), 1);
        QCOMPARE(ocupados(cal), QStringList{"08:00   Reunião"});
    }

    void addWithoutABookIsRefused()
    {
        livros({});
        frmCalend *cal = abre();
        Msg::script({QMessageBox::Ok});
        Seen seen;
        whenModal<frmCalend2>([&](frmCalend2 *d) {
            choose(d->Combo1(), QStringLiteral("10:00"));
            typeText(d->Text1(), QStringLiteral("Perdido"));
            d->okButton()->click();
            seen = look(d);
            d->cancelButton()->click();
        });
        clickLink(cal, QStringLiteral("Adicionar"));
        // With no book there is nowhere to store the entry, and the dialog stays open.
        QCOMPARE(askedTexts(), QStringList{"Selecione uma agenda"});
        QVERIFY(seen.open);
        QCOMPARE(count(), 0);
    }

    void openingASlotAddsOnAFreeOneAndEditsABookedOne_data()
    {
        QTest::addColumn<bool>("keyboard");
        QTest::newRow("double click") << false;
        QTest::newRow("Enter on the selected slot") << true;
    }
    void openingASlotAddsOnAFreeOneAndEditsABookedOne()
    {
        QFETCH(bool, keyboard);
        livros({"Trabalho"});
        compromisso("Trabalho", Dia, "08:00", "Reunião");
        frmCalend *cal = abre();
        // Both ways of opening a slot run through the same checks: a free slot opens the add
        // dialog with that time, and a booked one opens the edit dialog on its appointment.
        auto abreHorario = [&](const QString &hora) {
            if (keyboard) {
                escolheHorario(cal, hora);
                QTest::keyClick(cal->ListView1(), Qt::Key_Return);
            } else {
                duploClique(cal, hora);
            }
        };
        Seen added, edited;
        int opened = 0;
        auto a = whenModal<frmCalend2>([&](frmCalend2 *d) {
            added = look(d);
            ++opened;
            d->reject();
        });
        abreHorario(QStringLiteral("14:30"));
        QVERIFY(*a);
        QCOMPARE(added.hora, QStringLiteral("14:30"));
        QCOMPARE(added.texto, QString());
        auto e = whenModal<frmCalend3>([&](frmCalend3 *d) {
            edited = lookSettled(d);
            ++opened;
            d->reject();
        });
        abreHorario(QStringLiteral("08:00"));
        QVERIFY(*e);
        QCOMPARE(edited.texto, QStringLiteral("Reunião"));
        QVERIFY(edited.focusOnText);
        QCOMPARE(opened, 2); // one dialog per double click
        QVERIFY(Msg::asked().isEmpty());
    }

    void newBook_data()
    {
        // An invalid QVariant stands for Cancel in the input box.
        QTest::addColumn<QVariant>("answer"); // invalid: Cancel
        QTest::addColumn<QStringList>("books");
        QTest::addColumn<QString>("message");
        QTest::newRow("apostrophe and accent") << QVariant("Agenda d'Ávila")
                                               << QStringList{"Agenda d'Ávila", "Trabalho"} << "";
        // Blanks around the name are removed before storing; an empty or blank-only name adds
        // nothing and shows nothing.
        QTest::newRow("blanks around are dropped") << QVariant("  Casa  ") << QStringList{"Casa", "Trabalho"} << "";
        QTest::newRow("empty") << QVariant("") << QStringList{"Trabalho"} << "";
        QTest::newRow("blanks only") << QVariant("   ") << QStringList{"Trabalho"} << "";
        QTest::newRow("Cancel") << QVariant() << QStringList{"Trabalho"} << "";
        const QString taken =
            QStringLiteral("Já existe uma agenda com o nome \"Trabalho\". Escolha outro nome para a nova agenda.");
        QTest::newRow("same name") << QVariant("Trabalho") << QStringList{"Trabalho"} << taken;
        // The duplicate check ignores letter case and accents, so "TRABALHO" and "Trabálho" both
        // clash with "Trabalho".
        QTest::newRow("other letter case") << QVariant("TRABALHO") << QStringList{"Trabalho"} << taken;
        QTest::newRow("with an accent") << QVariant("Trabálho") << QStringList{"Trabalho"} << taken;
    }
    void newBook()
    {
        QFETCH(QVariant, answer);
        QFETCH(QStringList, books);
        QFETCH(QString, message);
        livros({"Trabalho"});
        frmCalend *cal = abre();
        // The first answer goes to the name prompt, and Ok to a possible error box.
        Msg::script({answer, QMessageBox::Ok});
        botaoAgenda(cal, QStringLiteral("Nova"));
        QCOMPARE(Msg::asked().first().text, QStringLiteral("Digite o nome da nova agenda: "));
        QCOMPARE(Msg::asked().first().title, QStringLiteral("Ferlano"));
        // mid(1) skips the prompt, leaving only the error message, if any.
        QCOMPARE(askedTexts().mid(1), message.isEmpty() ? QStringList() : QStringList{message});
        if (!message.isEmpty())
            QCOMPARE(Msg::asked().last().icon, Msg::Icon::Critical);
        QCOMPARE(agendas(cal), books);
        QCOMPARE(m_fixture->scalar(QStringLiteral("SELECT count(*) FROM Agendas")).toInt(), int(books.size()));
    }

    // The name was typed in a box that is gone: a book that could not be stored is said not to have
    // been made, never that the typing was kept.
    void aNewBookThatCannotBeStoredSaysItWasNotMade()
    {
        livros({"Trabalho"});
        // The trigger makes every insert into Agendas fail with a disk-full text.
        m_fixture->exec(QStringLiteral("CREATE TRIGGER cheio BEFORE INSERT ON Agendas "
                                       "BEGIN SELECT RAISE(ABORT, 'database or disk is full'); END"));
        frmCalend *cal = abre();
        Msg::script({QStringLiteral("Casa d'Ávila"), QMessageBox::Ok});
        botaoAgenda(cal, QStringLiteral("Nova"));
        // The prompt and one error, nothing more.
        QCOMPARE(Msg::asked().size(), 2);
        const QString texto = Msg::asked().last().text;
        QVERIFY2(texto.startsWith(QStringLiteral("Não foi possível gravar: ")), qPrintable(texto));
        QVERIFY2(texto.endsWith(QStringLiteral("\n\nA agenda \"Casa d'Ávila\" não foi criada.")), qPrintable(texto));
        QCOMPARE(Msg::asked().last().icon, Msg::Icon::Critical);
        QCOMPARE(agendas(cal), QStringList{"Trabalho"});
    }

    void deletingABookKeepsItsAppointments()
    {
        livros({"Trabalho", "Agenda d'Ávila"});
        compromisso("Agenda d'Ávila", Dia, "08:00", "Missa");
        compromisso("Trabalho", Dia, "08:00", "Reunião");
        frmCalend *cal = abre();
        escolheAgenda(cal, QStringLiteral("Agenda d'Ávila"));
        QCOMPARE(ocupados(cal), QStringList{"08:00   Missa"});

        // No keeps both books.
        Msg::script({QMessageBox::No});
        botaoAgenda(cal, QStringLiteral("Excluir"));
        QCOMPARE(askedTexts(), QStringList{"Tem certeza que deseja excluir a agenda selecionada?"});
        QCOMPARE(Msg::asked().first().icon, Msg::Icon::Question);
        // The question offers exactly Yes and No.
        QCOMPARE(Msg::asked().first().buttons, QMessageBox::Yes | QMessageBox::No);
        QCOMPARE(agendas(cal).size(), 2);

        Msg::script({QMessageBox::Yes});
        botaoAgenda(cal, QStringLiteral("Excluir"));
        // After Yes the remaining book becomes current, and its appointment shows.
        QCOMPARE(agendas(cal), QStringList{"Trabalho"});
        QCOMPARE(cal->agenda(), QStringLiteral("Trabalho"));
        QCOMPARE(ocupados(cal), QStringList{"08:00   Reunião"});
        // The deleted book's appointment is still in the table.
        QCOMPARE(count(QStringLiteral("\"Funcionário\" = 'Agenda d''Ávila'")), 1);

        // The same name again, in other letters: the appointments are back.
        Msg::script({QStringLiteral("AGENDA D'ÁVILA")});
        // Book names match without regard to case, so a book made again as "AGENDA D'ÁVILA" shows
        // the old "Missa".
        botaoAgenda(cal, QStringLiteral("Nova"));
        QCOMPARE(agendas(cal), QStringList({"AGENDA D'ÁVILA", "Trabalho"}));
        escolheAgenda(cal, QStringLiteral("AGENDA D'ÁVILA"));
        QCOMPARE(ocupados(cal), QStringList{"08:00   Missa"});

        // The last book gone: every slot is free.
        Msg::script({QMessageBox::Yes, QMessageBox::Yes});
        // Two Yes answers remove both books; both appointments remain in the table.
        botaoAgenda(cal, QStringLiteral("Excluir"));
        botaoAgenda(cal, QStringLiteral("Excluir"));
        QCOMPARE(agendas(cal), QStringList());
        QCOMPARE(ocupados(cal), QStringList());
        QCOMPARE(count(), 2);
    }

    // Every step with a book and texts full of apostrophes, as a user goes through them.
    void apostrophesInEveryStep()
    {
        livros({});
        frmCalend *cal = abre();
        // The new book made through the prompt becomes current at once.
        Msg::script({QStringLiteral("Agenda d'Ávila")});
        botaoAgenda(cal, QStringLiteral("Nova"));
        QCOMPARE(cal->agenda(), QStringLiteral("Agenda d'Ávila"));
        escolheHorario(cal, "12:00");
        whenModal<frmCalend2>([](frmCalend2 *d) {
            typeText(d->Text1(), QStringLiteral("Almoço no 'Bar do Zé'"));
            d->okButton()->click();
        });
        clickLink(cal, QStringLiteral("Adicionar"));
        QCOMPARE(ocupados(cal), QStringList{"12:00   Almoço no 'Bar do Zé'"});
        whenModal<frmCalend3>([](frmCalend3 *d) {
            retype(d->Text1(), QStringLiteral("Jantar d'O'Brien"));
            d->okButton()->click();
        });
        clickLink(cal, QStringLiteral("Editar"));
        QCOMPARE(ocupados(cal), QStringList{"12:00   Jantar d'O'Brien"});
        clickLink(cal, QStringLiteral("Excluir"));
        QCOMPARE(ocupados(cal), QStringList());
        QCOMPARE(count(), 0);
        // The only message was the name prompt; no step failed on an apostrophe.
        QCOMPARE(Msg::asked().size(), 1);
    }

    void busyDaysOfTheMonthInBold()
    {
        livros({"Trabalho", "Pessoal"});
        compromisso("Trabalho", QDate(2026, 3, 2), "08:00", "a");
        compromisso("Trabalho", QDate(2026, 3, 2), "09:00", "b");
        // The 08:15 row fits no slot but still marks the 31st. The other book's day and April's
        // day are not marked for "Trabalho".
        compromisso("Trabalho", QDate(2026, 3, 31), "08:15", "fora da grade, mas no dia");
        compromisso("Pessoal", QDate(2026, 3, 20), "08:00", "outra agenda");
        compromisso("Trabalho", QDate(2026, 4, 1), "08:00", "outro mês");
        frmCalend *cal = abre();
        escolheAgenda(cal, QStringLiteral("Trabalho"));
        // The marked days are given in date order, and a marked day has a bold date.
        QCOMPARE(cal->diasMarcados(), QList<QDate>({QDate(2026, 3, 2), QDate(2026, 3, 31)}));
        QCOMPARE(cal->Cal()->dateTextFormat(QDate(2026, 3, 2)).fontWeight(), int(QFont::Bold));
        QVERIFY(cal->Cal()->dateTextFormat(QDate(2026, 3, 10)).fontWeight() != int(QFont::Bold));

        escolheAgenda(cal, QStringLiteral("Pessoal"));
        QCOMPARE(cal->diasMarcados(), QList<QDate>{QDate(2026, 3, 20)});
        QVERIFY(cal->Cal()->dateTextFormat(QDate(2026, 3, 2)).fontWeight() != int(QFont::Bold));

        // An appointment added for the shown day marks it at once; another month marks its own days.
        escolheHorario(cal, "10:00");
        whenModal<frmCalend2>([](frmCalend2 *d) {
            typeText(d->Text1(), QStringLiteral("Dentista"));
            d->okButton()->click();
        });
        clickLink(cal, QStringLiteral("Adicionar"));
        // Adding to the shown day marks it without reopening, before the 20th in date order.
        QCOMPARE(cal->diasMarcados(), QList<QDate>({Dia, QDate(2026, 3, 20)}));
        escolheAgenda(cal, QStringLiteral("Trabalho"));
        // Moving to April recomputes the marks for that month.
        cal->Cal()->setSelectedDate(QDate(2026, 4, 15));
        QCOMPARE(cal->diasMarcados(), QList<QDate>{QDate(2026, 4, 1)});
    }

    // Bank holidays, national and local, in their own colour with their name as the day's tooltip; a busy
    // holiday is bold as well, and an ordinary day keeps the usual look.
    void holidaysMarked()
    {
        livros({"Trabalho"});
        compromisso("Trabalho", QDate(2026, 2, 16), "08:00", "bloco");
        // The local holiday row is dated 2000 and still marks 20 February 2026.
        m_fixture->exec(QStringLiteral("INSERT INTO \"Feriados Locais\" VALUES ('20/02/2000', 'Aniversário da cidade', 'Sim')"));
        frmCalend *cal = abre(QDate(2026, 2, 10));
        escolheAgenda(cal, QStringLiteral("Trabalho"));
        const auto format = [cal](int day) { return cal->Cal()->dateTextFormat(QDate(2026, 2, day)); };
        QCOMPARE(format(16).toolTip(), QStringLiteral("Carnaval"));
        QCOMPARE(format(16).foreground().color(), Palette::holidayText());
        QCOMPARE(format(16).fontWeight(), int(QFont::Bold));
        QCOMPARE(format(17).toolTip(), QStringLiteral("Carnaval"));
        QVERIFY(format(17).fontWeight() != int(QFont::Bold));
        QCOMPARE(format(20).toolTip(), QStringLiteral("feriado local: Aniversário da cidade"));
        QCOMPARE(format(18).toolTip(), QString()); // Ash Wednesday: the banks open
        QVERIFY(format(18).foreground().color() != Palette::holidayText());
        cal->Cal()->setSelectedDate(QDate(2026, 4, 15));
        QCOMPARE(cal->Cal()->dateTextFormat(QDate(2026, 4, 3)).toolTip(), QStringLiteral("Sexta-feira Santa"));
        QCOMPARE(cal->Cal()->dateTextFormat(QDate(2026, 4, 21)).toolTip(), QStringLiteral("Tiradentes"));
        // When FERLANO_SHOTS names a folder, a picture of February is saved there as well.
        const QString shots = qEnvironmentVariable("FERLANO_SHOTS");
        if (!shots.isEmpty()) {
            cal->Cal()->setSelectedDate(QDate(2026, 2, 10));
            cal->grab().save(shots + QStringLiteral("/calendario-feriados.png"));
        }
    }

    // Another screen sets the day and starts the window's own timer; 50 ms later the slots follow.
    void rebuildRequestFromAnotherScreen()
    {
        livros({"Trabalho"});
        compromisso("Trabalho", QDate(2026, 7, 4), "16:30", "Festa");
        frmCalend *cal = abre();
        QCOMPARE(cal->Timer2()->interval(), 50);
        QVERIFY(cal->Timer2()->isSingleShot());
        QVERIFY(!cal->Timer2()->isActive());
        {
            // Signals are blocked, so the calendar's own change signal does not rebuild the slots;
            // only the timer must do it.
            const QSignalBlocker quiet(cal->Cal());
            cal->Cal()->setSelectedDate(QDate(2026, 7, 4));
        }
        QCOMPARE(ocupados(cal), QStringList());
        cal->Timer2()->start();
        // After the single 50 ms shot the slots show the new day, and the timer is no longer
        // active.
        QTRY_COMPARE(ocupados(cal), QStringList{"16:30   Festa"});
        QVERIFY(!cal->Timer2()->isActive());
    }

    // A screen reader names every control of the window and of both dialogs by its caption.
    void everyControlHasItsName()
    {
        livros({"Trabalho"});
        compromisso("Trabalho", Dia, "08:00", "Reunião");
        frmCalend *cal = abre();
        auto name = [](QObject *o) {
            QAccessibleInterface *a = QAccessible::queryAccessibleInterface(o);
            return a ? a->text(QAccessible::Name) : QString();
        };
        QCOMPARE(name(cal->Cal()), QStringLiteral("Calendário"));
        QCOMPARE(name(cal->DataGrid1()), QStringLiteral("Agendas"));
        QCOMPARE(name(cal->ListView1()), QStringLiteral("Compromissos"));
        for (const char *link : {"Adicionar", "Editar", "Excluir", "Fechar"}) {
            QToolButton *b = cal->findChild<QToolButton *>(QString::fromUtf8(link));
            QCOMPARE(name(b), QString::fromUtf8(link));
            // Each link also takes focus from both Tab and click, so it can be reached from the
            // keyboard.
            QCOMPARE(b->focusPolicy(), Qt::StrongFocus);
        }
        QStringList toolbar;
        for (QAction *a : cal->Toolbar1()->actions())
            toolbar << name(cal->Toolbar1()->widgetForAction(a));
        QCOMPARE(toolbar, QStringList({"Nova Agenda", "Excluir Agenda"}));

        QStringList added, edited;
        QString horaValue;
        auto fields = [&](CompromissoDialog *d, QStringList &out) {
            // The edit dialog has no contact field: its null entry is skipped, which gives four
            // names against the add dialog's five.
            for (QWidget *w : {(QWidget *)d->DataList1(), (QWidget *)d->DataV(), (QWidget *)d->Combo1(),
                               (QWidget *)d->DataCombo1(), (QWidget *)d->Text1()})
                if (w) // what a screen reader hears: the caption, never the list's current entry
                    out << name(w);
            // The time combo's accessible value is its current entry, while its name stays "Hora".
            horaValue = QAccessible::queryAccessibleInterface(d->Combo1())->text(QAccessible::Value);
            d->reject();
        };
        whenModal<frmCalend2>([&](frmCalend2 *d) { fields(d, added); });
        clickLink(cal, QStringLiteral("Adicionar"));
        escolheHorario(cal, "08:00");
        whenModal<frmCalend3>([&](frmCalend3 *d) { fields(d, edited); });
        clickLink(cal, QStringLiteral("Editar"));
        QCOMPARE(added, QStringList({"Agenda", "Data", "Hora", "Contato", "Compromisso"}));
        QCOMPARE(edited, QStringList({"Agenda", "Data", "Hora", "Compromisso"}));
        QCOMPARE(horaValue, QStringLiteral("08:00"));
    }

    void shots()
    {
        const QString dir = qEnvironmentVariable("FERLANO_SHOTS");
        // Without the variable this test is skipped; nothing in it asserts.
        if (dir.isEmpty())
            QSKIP("set FERLANO_SHOTS to a folder to render the calendar and its dialogs");
        // As the program starts: Brazilian Portuguese and its font.
        QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
        QApplication::setFont(QFont(QStringLiteral("Arial"), 9));
        livros({"Trabalho", "Pessoal", "Agenda d'Ávila"});
        m_fixture->exec(QStringLiteral("INSERT INTO Contatos (Nome) VALUES ('Maria'), ('João'), ('Ana')"));
        const QDate hoje = QDate::currentDate();
        compromisso("Pessoal", hoje, "08:00", "Reunião com o contador");
        compromisso("Pessoal", hoje, "09:30", "Maria - Consulta no dentista");
        compromisso("Pessoal", hoje, "12:00", "Almoço no D'Ávila");
        compromisso("Pessoal", hoje, "18:30", "Academia");
        compromisso("Pessoal", hoje, "08:00", "Ligar para o banco");
        compromisso("Pessoal", hoje, "08:15", "Remédio");
        compromisso("Pessoal", hoje, "23:30", "Plantão");
        compromisso("Pessoal", hoje, "", "Comprar presente");
        compromisso("Pessoal", hoje.addDays(3), "10:00", "Pagar o IPTU");
        compromisso("Pessoal", hoje.addDays(-5), "14:00", "Cabeleireiro");
        // The appointments are booked for the real today, so the calendar is opened on its own
        // start date.
        frmCalend *cal = abre(QDate());
        m_window->resize(1100, 760);
        escolheAgenda(cal, QStringLiteral("Pessoal"));
        escolheHorario(cal, "09:30");
        QTest::qWait(50);
        m_window->grab().save(dir + QStringLiteral("/calendario.png"));
        escolheHorario(cal, "14:30");
        whenModal<frmCalend2>([dir](frmCalend2 *d) {
            choose(d->DataCombo1(), QStringLiteral("Maria"));
            typeText(d->Text1(), QStringLiteral("Retorno da consulta"));
            d->grab().save(dir + QStringLiteral("/calendario_adicionar.png"));
            d->reject();
        });
        clickLink(cal, QStringLiteral("Adicionar"));
        escolheHorario(cal, "12:00");
        whenModal<frmCalend3>([dir](frmCalend3 *d) {
            d->grab().save(dir + QStringLiteral("/calendario_editar.png"));
            d->reject();
        });
        clickLink(cal, QStringLiteral("Editar"));
        cal->ListView1()->scrollToBottom();
        // Below the slots the rows are "08:00 Ligar para o banco", "08:15 Remédio", "23:30
        // Plantão" and the timeless one, so Count + 1 is the 08:15 appointment.
        escolheLinha(cal, AgendaSlots::Count + 1);
        QTest::qWait(50);
        m_window->grab().save(dir + QStringLiteral("/calendario_fora_dos_horarios.png"));
        whenModal<frmCalend3>([dir](frmCalend3 *d) {
            d->grab().save(dir + QStringLiteral("/calendario_editar_0815.png"));
            d->reject();
        });
        clickLink(cal, QStringLiteral("Editar"));
    }
};

QTEST_MAIN(AgendaTest)
#include "tst_agenda.moc"
