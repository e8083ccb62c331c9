/*
 * Runs the calendar window: a month picker, a table of agenda books and the chosen book's day laid
 * out as half-hour slots. m_livrosView holds the books, and its current row is the chosen book.
 * Choosing a book or a day calls marcaDias, which marks holidays and busy days in the month, and
 * Atualiza, which rebuilds the slots from the DoDia query in m_dia. m_agenda is the view the
 * appointment dialogs write through; Editar and Excluir first make the selected appointment its
 * current row, found by id. Requests from other screens go through mostraDia and a single-shot
 * timer, which rebuilds once after the widgets are set.
 */
#include "frmCalend.h"
#include "AgendaSlots.h"
#include "CalendarioBancario.h"
#include "Connection.h"
#include "DateText.h"
#include "Fold.h"
#include "Msg.h"
#include "Palette.h"
#include "QueriesAgenda.h"
#include "QueryTableModel.h"
#include "QueryView.h"
#include "ShadowLabel.h"
#include "TopStrip.h"
#include "Ui.h"
#include "frmCalend2.h"
#include "frmCalend3.h"

#include <QAction>
#include <QCalendarWidget>
#include <QEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPainter>
#include <QSet>
#include <QTableView>
#include <QTextCharFormat>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QTreeView>
#include <QVBoxLayout>

namespace {

using Queries::Agenda::DoDia;
using Queries::Agenda::Livros;
using Queries::Agenda::PorId;

// Book names are told apart regardless of letter case and accents: "Agenda d'Ávila" and
// "AGENDA D'AVILA" are one book.
QString nomeChave(const QString &nome)
{
    // The key is the trimmed name with each character replaced by Fold::baseLetter's result, so
    // surrounding blanks do not tell books apart either. mostraDia uses it to find a book and
    // NovaAgenda uses it to refuse a duplicate.
    QString key;
    key.reserve(nome.size());
    for (const char32_t c : nome.trimmed().toUcs4()) {
        const char32_t base = Fold::baseLetter(c);
        key += QString::fromUcs4(&base, 1);
    }
    return key;
}

} // namespace

// The bottom strip: the window's title and the hint, with their shadows over a dark background.
class CalendPanel : public QWidget
{
public:
    explicit CalendPanel(QWidget *parent) : QWidget(parent)
    {
        setObjectName(QStringLiteral("Picture2"));
        setFixedHeight(Ui::twips(900));
        QFont big = font();
        big.setPointSizeF(15);
        big.setBold(true);
        titulo->setFont(big);
        QFont bold = font();
        bold.setPointSizeF(10);
        bold.setBold(true);
        dica->setFont(bold);
        dica->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        auto *row = new QHBoxLayout(this);
        row->setContentsMargins(Ui::twips(180), 0, Ui::twips(240), 0);
        row->addWidget(titulo);
        row->addStretch(1);
        row->addWidget(dica);
    }

    ShadowLabel *titulo = new ShadowLabel(QStringLiteral("Calendário"), this);
    ShadowLabel *dica =
        new ShadowLabel(QStringLiteral("Para cadastrar um novo compromisso, clique em 'Adicionar'."), this);

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        // Fills with Palette's bottom-panel brush for the current height, then draws a gold line
        // along the top edge.
        p.fillRect(rect(), Palette::bottomPanel(height()));
        p.setPen(Palette::gold());
        p.drawLine(0, 0, width(), 0);
    }
};

frmCalend::frmCalend(QWidget *parent)
    : ChildWindow(parent), m_strip(new TopStrip(this)), m_cal(new QCalendarWidget(this)),
      m_livros(new QTableView(this)), m_toolbar(new QToolBar(this)), m_lista(new QTreeView(this)),
      m_slots(new AgendaSlots(this)), m_livrosView(new QueryView({}, this)), m_agenda(new QueryView({}, this)),
      m_dia(new QueryView({}, this)), m_timer(new QTimer(this))
{
    setObjectName(QStringLiteral("frmCalend"));
    setWindowTitle(QStringLiteral("Calendário"));
    setAttribute(Qt::WA_DeleteOnClose);

    m_strip->setObjectName(QStringLiteral("Picture1"));
    m_strip->setTitle(QStringLiteral("Meus Compromissos"));
    connect(m_strip->addLink(QStringLiteral("Adicionar"), QStringLiteral("adicionar")), &QToolButton::clicked, this,
            &frmCalend::Adicionar);
    connect(m_strip->addLink(QStringLiteral("Editar"), QStringLiteral("editar")), &QToolButton::clicked, this,
            &frmCalend::Editar);
    connect(m_strip->addLink(QStringLiteral("Excluir"), QStringLiteral("excluir")), &QToolButton::clicked, this,
            &frmCalend::Excluir);
    connect(m_strip->addLink(QStringLiteral("Fechar"), QStringLiteral("fechar")), &QToolButton::clicked, this,
            &frmCalend::Fechar);

    m_cal->setObjectName(QStringLiteral("Cal"));
    m_cal->setAccessibleName(QStringLiteral("Calendário"));
    m_cal->setFirstDayOfWeek(Qt::Sunday);
    m_cal->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    m_cal->setGridVisible(true);
    // The calendar's own parts carry no names of their own: a screen reader would read "botão" and "tabela".
    const struct
    {
        const char *part;
        const char *name;
    } parts[] = {{"qt_calendar_prevmonth", "Mês anterior"}, {"qt_calendar_nextmonth", "Próximo mês"},
                 {"qt_calendar_monthbutton", "Escolher o mês"}, {"qt_calendar_yearbutton", "Escolher o ano"},
                 {"qt_calendar_yearedit", "Ano"}, {"qt_calendar_calendarview", "Dias do mês"}};
    // A part not found by its object name is skipped, so only the parts the calendar actually has
    // get names.
    for (const auto &p : parts)
        if (auto *w = m_cal->findChild<QWidget *>(QLatin1String(p.part)))
            w->setAccessibleName(QString::fromUtf8(p.name));
    // The days a stored date can hold, no more: a day picked here always reads back.
    m_cal->setDateRange(DateText::earliest(), DateText::latest());
    m_cal->setSelectedDate(QDate::currentDate());

    m_livros->setObjectName(QStringLiteral("DataGrid1"));
    m_livros->setAccessibleName(QStringLiteral("Agendas"));
    m_livrosModel = new QueryTableModel(m_livrosView, {{QStringLiteral("Agendas"), QStringLiteral("Nome")}}, this);
    m_livros->setModel(m_livrosModel);
    // A book is renamed by nobody: its appointments find it by name.
    m_livros->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_livros->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_livros->setSelectionMode(QAbstractItemView::SingleSelection);
    m_livros->verticalHeader()->hide();
    m_livros->verticalHeader()->setDefaultSectionSize(m_livros->fontMetrics().height() + 6);
    m_livros->horizontalHeader()->setStretchLastSection(true);
    m_livros->horizontalHeader()->setHighlightSections(false);
    m_livros->setAlternatingRowColors(true);

    m_toolbar->setObjectName(QStringLiteral("Toolbar1"));
    m_toolbar->setWindowTitle(QStringLiteral("Agendas"));
    m_toolbar->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    m_toolbar->setIconSize({16, 16});
    QAction *nova = m_toolbar->addAction(Ui::icon(QStringLiteral("adicionar")), QStringLiteral("Nova Agenda"), this,
                                         &frmCalend::NovaAgenda);
    nova->setObjectName(QStringLiteral("Nova"));
    nova->setData(QStringLiteral("Nova"));
    QAction *excluir = m_toolbar->addAction(Ui::icon(QStringLiteral("excluir")), QStringLiteral("Excluir Agenda"), this,
                                            &frmCalend::ExcluirAgenda);
    excluir->setObjectName(QStringLiteral("Excluir"));
    excluir->setData(QStringLiteral("Excluir"));

    m_lista->setObjectName(QStringLiteral("ListView1"));
    m_lista->setAccessibleName(QStringLiteral("Compromissos"));
    m_lista->setModel(m_slots);
    m_lista->setRootIsDecorated(false);
    m_lista->setItemsExpandable(false);
    m_lista->setUniformRowHeights(true);
    m_lista->setAllColumnsShowFocus(true);
    m_lista->setAlternatingRowColors(true);
    m_lista->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_lista->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_lista->setSelectionMode(QAbstractItemView::SingleSelection);
    m_lista->header()->setStretchLastSection(false);
    m_lista->header()->setSectionsMovable(false);
    // The filter's only work is in eventFilter, which resizes the first column along with the
    // list.
    m_lista->installEventFilter(this);

    auto *left = new QVBoxLayout;
    left->setContentsMargins(0, 0, 0, 0);
    left->setSpacing(0);
    left->addWidget(m_cal);
    left->addWidget(m_livros, 1);
    left->addWidget(m_toolbar);
    auto *middle = new QHBoxLayout;
    middle->setContentsMargins(0, 0, 0, 0);
    middle->setSpacing(0);
    middle->addLayout(left);
    middle->addWidget(m_lista, 1);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_strip);
    layout->addLayout(middle, 1);
    layout->addWidget(new CalendPanel(this));

    m_timer->setObjectName(QStringLiteral("Timer2"));
    // The timer is single-shot and each start() restarts it, so several requests within 50 ms
    // rebuild the slots once.
    m_timer->setSingleShot(true);
    m_timer->setInterval(50);
    connect(m_timer, &QTimer::timeout, this, [this] {
        marcaDias(); // the day may be in another month, set without a page change being told
        Atualiza();
    });

    // A new selected day rebuilds the slots; a new month page only re-marks the days.
    connect(m_cal, &QCalendarWidget::selectionChanged, this, &frmCalend::Atualiza);
    connect(m_cal, &QCalendarWidget::currentPageChanged, this, &frmCalend::marcaDias);
    connect(m_livros->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex &current) {
                // An invalid current row, as when the selection is cleared, chooses nothing.
                if (current.isValid())
                    escolheLivro(current.row());
            });
    // Each reset of the books' model picks the first book again through livrosMudaram.
    connect(m_livrosModel, &QAbstractItemModel::modelReset, this, &frmCalend::livrosMudaram);
    connect(m_lista, &QAbstractItemView::activated, this, [this](const QModelIndex &index) {
        // Activating a booked row edits it; activating a free row adds an appointment, with
        // Adicionar presetting that slot's time.
        if (m_slots->isBooked(index.row()))
            Editar();
        else
            Adicionar();
    });

    // Opening: today, the first book in name order, its day.
    m_livrosView->open(Livros);
    // The day's appointments open in m_agenda with the date text first and the book name second,
    // the order DoDia takes its parameters.
    m_agenda->open(DoDia, {DateText::format(dia()), agenda()});
}

const QString &frmCalend::consultaDoDia()
{
    // Hands out the same query text that Atualiza and the constructor use.
    return DoDia;
}

QString frmCalend::agenda() const
{
    const int pos = m_livrosView->position();
    // No current row in range, as when there are no books, gives an empty name.
    if (pos < 0 || pos >= m_livrosView->count())
        return {};
    return m_livrosView->value(QStringLiteral("Nome"));
}

QDate frmCalend::dia() const
{
    return m_cal->selectedDate();
}

void frmCalend::mostraDia(const QDate &dia, const QString &livro)
{
    // Books are matched by nomeChave against every row; a name that matches none leaves the chosen
    // book as it was.
    if (!livro.isEmpty()) {
        const QString key = nomeChave(livro);
        const int col = m_livrosView->columnIndex(QStringLiteral("Nome"));
        for (int r = 0; r < m_livrosView->count(); ++r)
            if (nomeChave(m_livrosView->cell(r, col)) == key) {
                // Selection signals are blocked so escolheLivro does not rebuild now. moveTo keeps
                // the view's current row in step with the table, and the timer rebuilds once
                // later.
                const QSignalBlocker quiet(m_livros->selectionModel());
                m_livros->setCurrentIndex(m_livrosModel->index(r, 0));
                m_livros->selectRow(r);
                m_livrosView->moveTo(r);
                break;
            }
    }
    if (!dia.isValid() && livro.isEmpty())
        return;
    if (dia.isValid()) {
        // With the calendar's signals blocked, neither selectionChanged nor currentPageChanged
        // fires. That is why the timer calls marcaDias as well as Atualiza.
        const QSignalBlocker quiet(m_cal);
        m_cal->setSelectedDate(dia);
    }
    // Reached with a valid day, a book name, or both; the rebuild waits for the timer.
    m_timer->start();
}

void frmCalend::Atualiza()
{
    // Starts with every slot free. Without a chosen book it is handed to the list as is, so the
    // list shows an empty day.
    AgendaSlots::Day day;
    const int pos = m_livrosView->position();
    if (pos >= 0 && pos < m_livrosView->count()) {
        m_dia->open(DoDia, {DateText::format(dia()), agenda()});
        const int hora = m_dia->columnIndex(QStringLiteral("Hora"));
        const int compromisso = m_dia->columnIndex(QStringLiteral("Compromisso"));
        for (int r = 0; r < m_dia->count(); ++r) {
            // slotOf works on the raw stored time; a negative result means the time is not one of
            // the slots.
            const int slot = AgendaSlots::slotOf(m_dia->rawCell(r, hora));
            // moveTo comes first because currentId reads the current row.
            m_dia->moveTo(r);
            const qint64 id = m_dia->currentId();
            // A time outside the slots, or a second appointment in a slot already taken, is listed
            // as an extra below the slots with its own id. The first row in query order keeps the
            // slot.
            if (slot < 0 || day.booked[size_t(slot)]) {
                day.extras.append({m_dia->cell(r, hora), m_dia->cell(r, compromisso), id});
                continue;
            }
            day.booked[size_t(slot)] = true;
            day.compromisso[size_t(slot)] = m_dia->cell(r, compromisso);
            day.id[size_t(slot)] = id;
        }
        // By time; those without one at the end.
        std::stable_sort(day.extras.begin(), day.extras.end(),
                         [](const AgendaSlots::Extra &a, const AgendaSlots::Extra &b) {
                             // Extras with a time come first, in text order of the time, and blank
                             // times go last. stable_sort keeps query order among equal times.
                             // Example: extras at "", "14:00" and "08:10" end up as "08:10",
                             // "14:00", "".
                             if (a.hora.isEmpty() != b.hora.isEmpty())
                                 return b.hora.isEmpty();
                             return a.hora < b.hora;
                         });
    }
    m_slots->setDay(day);
}

void frmCalend::marcaDias()
{
    // A null date clears the formats of every day, so marks from the previous month or book do not
    // linger.
    m_cal->setDateTextFormat(QDate(), QTextCharFormat());
    m_marcados.clear();
    const QDate first(m_cal->yearShown(), m_cal->monthShown(), 1);

    // The bank holidays in their own colour, their name in the day's tooltip; a busy holiday is bold too.
    const CalendarioBancario feriados = CalendarioBancario::carregar(Connection::main());
    for (int d = 0; d < first.daysInMonth(); ++d) {
        const QDate dia = first.addDays(d);
        const QString nome = feriados.feriado(dia);
        if (nome.isEmpty())
            continue;
        QTextCharFormat f;
        f.setForeground(Palette::holidayText());
        f.setToolTip(nome);
        m_cal->setDateTextFormat(dia, f);
    }

    // Without a chosen book only the holidays are marked, and diasMarcados stays empty.
    const int pos = m_livrosView->position();
    if (pos < 0 || pos >= m_livrosView->count())
        return;
    // The parameters are the book name followed by one date per day of the month: for a 30-day
    // month, DiasOcupados(30) gets 31 parameters.
    QVariantList params{agenda()};
    for (int d = 0; d < first.daysInMonth(); ++d)
        params << DateText::format(first.addDays(d));
    QueryView rows;
    rows.open(Queries::Agenda::DiasOcupados(first.daysInMonth()), params);
    // The set drops repeated days, as when one day holds several appointments. A text that does
    // not read as a date is skipped below.
    QSet<QDate> days;
    for (int r = 0; r < rows.count(); ++r)
        days.insert(DateText::read(rows.cell(r, 0)));
    for (const QDate &d : std::as_const(days))
        if (d.isValid()) {
            // The existing format is read first, so a busy holiday keeps its colour and tooltip
            // and only turns bold.
            QTextCharFormat bold = m_cal->dateTextFormat(d);
            bold.setFontWeight(QFont::Bold);
            m_cal->setDateTextFormat(d, bold);
            m_marcados << d;
        }
    // The set's iteration order is not date order, so the list is sorted to give diasMarcados in
    // ascending order.
    std::sort(m_marcados.begin(), m_marcados.end());
}

void frmCalend::escolheLivro(int row)
{
    // Moving the view's current row first makes agenda() return this book for both rebuilds.
    m_livrosView->moveTo(row);
    marcaDias();
    Atualiza();
}

void frmCalend::livrosMudaram()
{
    if (m_livrosView->count() > 0) {
        // Signals are blocked so the table's new current row does not also run escolheLivro; the
        // rebuild below runs once.
        const QSignalBlocker quiet(m_livros->selectionModel());
        m_livros->setCurrentIndex(m_livrosModel->index(0, 0));
        m_livros->selectRow(0);
    }
    // Runs even with no books. agenda() is then empty and the slots show an empty day.
    m_livrosView->moveFirst();
    marcaDias();
    Atualiza();
    m_livros->viewport()->update();
}

int frmCalend::slotSelecionado() const
{
    const QModelIndexList rows = m_lista->selectionModel()->selectedRows();
    // Single selection leaves at most one row. Its index is the slot number, or lies past the
    // slots for an extra.
    return rows.isEmpty() ? -1 : rows.first().row();
}

bool frmCalend::abreSelecionado()
{
    const int slot = slotSelecionado();
    if (slot < 0 || !m_slots->isBooked(slot)) {
        Msg::error(this, QStringLiteral("Nenhum compromisso está selecionado"));
        return false;
    }
    // The very appointment the row shows, found by its identity: the second one in a slot and one
    // outside the slots open as surely as the first.
    m_agenda->open(PorId, {m_slots->id(slot)});
    m_agenda->moveFirst();
    if (m_agenda->count() == 0) {
        // Gone since the list was built (another program): the list catches up.
        Atualiza();
        return false;
    }
    return true;
}

void frmCalend::Adicionar()
{
    frmCalend2 dialog(m_agenda, this);
    dialog.setData(dia());
    dialog.setAgenda(agenda());
    const int slot = slotSelecionado();
    // The time is preset only for a free row inside the slots. A booked slot or an extra row
    // leaves the time for the user to choose.
    if (slot >= 0 && slot < AgendaSlots::Count && !m_slots->isBooked(slot))
        dialog.setHora(AgendaSlots::times().at(slot));
    dialog.exec();
    // The marks and slots are rebuilt however the dialog ends, since Outro may have stored
    // appointments before it closed.
    marcaDias();
    Atualiza();
}

void frmCalend::Editar()
{
    if (!abreSelecionado())
        return;
    frmCalend3 dialog(m_agenda, this);
    // Each field is preset from the row that abreSelecionado made current. The date goes through
    // setDataGuardada, so a stored text that is not a date survives unless the user picks a day.
    dialog.setAgenda(m_agenda->value(QStringLiteral("Funcionário")));
    dialog.setDataGuardada(m_agenda->value(QStringLiteral("Data")));
    dialog.setHora(m_agenda->value(QStringLiteral("Hora")));
    dialog.setCompromisso(m_agenda->value(QStringLiteral("Compromisso")));
    dialog.exec();
    marcaDias();
    Atualiza();
}

void frmCalend::Excluir()
{
    if (!abreSelecionado())
        return;
    // Removes the row opened by id, then rereads and rebuilds so the slot shows as free.
    m_agenda->remove();
    m_agenda->requery();
    marcaDias();
    Atualiza();
}

void frmCalend::Fechar()
{
    closeWindow();
}

void frmCalend::NovaAgenda()
{
    const std::optional<QString> answer = Msg::input(this, QStringLiteral("Digite o nome da nova agenda: "));
    // A cancelled input gives no value and, like a blank name, creates nothing.
    const QString nome = answer.value_or(QString()).trimmed();
    if (nome.isEmpty())
        return;
    QueryView livros;
    // The duplicate check reads the books through its own query, and the message quotes the
    // existing book's own spelling.
    livros.open(Livros);
    const QString key = nomeChave(nome);
    const int col = livros.columnIndex(QStringLiteral("Nome"));
    for (int r = 0; r < livros.count(); ++r)
        if (nomeChave(livros.cell(r, col)) == key) {
            Msg::error(this,
                       QStringLiteral("Já existe uma agenda com o nome \"%1\". Escolha outro nome para a nova agenda.")
                           .arg(livros.cell(r, col)));
            return;
        }
    m_livrosView->addNew();
    m_livrosView->setValue(QStringLiteral("Nome"), nome);
    // The name was typed in a box that is gone: the message says the book was not made.
    m_livrosView->setSaveFailureNote(QStringLiteral("A agenda \"%1\" não foi criada.").arg(nome));
    const bool criada = m_livrosView->save();
    // Cleared right after the save, so the note belongs to this save only.
    m_livrosView->setSaveFailureNote({});
    if (!criada) {
        // A failed save is cancelled on the view, and nothing is reread.
        m_livrosView->cancel();
        return;
    }
    // Rereads the books so the new one takes its place in name order.
    m_livrosView->requery();
}

void frmCalend::ExcluirAgenda()
{
    // Only a confirmed request goes on, and the books are reread only when the removal succeeds.
    if (!Msg::confirm(this, QStringLiteral("Tem certeza que deseja excluir a agenda selecionada?")))
        return;
    // The book's appointments stay: a book of the same name made later shows them again.
    if (m_livrosView->remove())
        m_livrosView->requery();
}

bool frmCalend::eventFilter(QObject *watched, QEvent *event)
{
    // The first column takes the list's width minus a fixed margin, never narrower than its own
    // minimum. The event still goes on to ChildWindow.
    if (watched == m_lista && event->type() == QEvent::Resize)
        m_lista->setColumnWidth(0, qMax(Ui::twips(1500), m_lista->width() - Ui::twips(270)));
    return ChildWindow::eventFilter(watched, event);
}
