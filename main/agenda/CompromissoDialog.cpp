/*
 * Builds the modal appointment form used both for adding and for editing, and writes it into the
 * calendar's appointment view. The constructor fills the book list and the contact names from
 * their queries and lays out the fields. The caller then presets book, date, time and text with
 * the set methods before exec. OK and Outro both call grava, which validates, writes the four
 * columns inside a Transaction and requeries the view; OK then closes, and Outro stays open for
 * the next time. An unreadable stored date travels from setDataGuardada to grava in m_dataGuardada
 * and m_manterData.
 */
#include "CompromissoDialog.h"
#include "QueriesAgenda.h"
#include "QueriesContacts.h"
#include "AgendaSlots.h"
#include "DateText.h"
#include "Msg.h"
#include "QueryView.h"
#include "Transaction.h"

#include <QComboBox>
#include <QCompleter>
#include <QDateEdit>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace {


void fill(QListWidget *list, const QString &source)
{
    QueryView rows;
    rows.open(source);
    const int nome = rows.columnIndex(QStringLiteral("Nome"));
    for (int i = 0; i < rows.count(); ++i)
        list->addItem(rows.cell(i, nome));
}

} // namespace

// In add mode the cancel button reads Fechar because rejecting does not undo appointments that
// Outro has already stored.
CompromissoDialog::CompromissoDialog(QueryView *agenda, Mode mode, QWidget *parent)
    : QDialog(parent), m_view(agenda), m_mode(mode), m_agenda(new QListWidget(this)), m_data(new QDateEdit(this)),
      m_hora(new QComboBox(this)), m_texto(new QLineEdit(this)), m_ok(new QPushButton(QStringLiteral("OK"), this)),
      m_cancel(new QPushButton(mode == Mode::Add ? QStringLiteral("&Fechar") : QStringLiteral("Cancelar"), this))
{
    setWindowTitle(mode == Mode::Add ? QStringLiteral("Adicionar Compromisso") : QStringLiteral("Editar Compromisso"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setModal(true);

    m_agenda->setObjectName(QStringLiteral("DataList1"));
    m_data->setObjectName(QStringLiteral("DataV"));
    m_hora->setObjectName(QStringLiteral("Combo1"));
    m_texto->setObjectName(QStringLiteral("Text1"));
    m_ok->setObjectName(QStringLiteral("OK"));
    m_cancel->setObjectName(mode == Mode::Add ? QStringLiteral("Fechar") : QStringLiteral("Cancelar"));

    fill(m_agenda, Queries::Agenda::Livros);
    m_agenda->setSelectionMode(QAbstractItemView::SingleSelection);
    m_agenda->setFixedHeight(m_agenda->fontMetrics().height() * 5 + 8);
    m_data->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    m_data->setCalendarPopup(true);
    // The range matches the calendar's, so a picked day always formats and reads back through
    // DateText.
    m_data->setDateRange(DateText::earliest(), DateText::latest());
    m_data->setDate(QDate::currentDate());
    m_hora->addItems(AgendaSlots::times());
    // No time starts chosen, so valida refuses to store until the user picks one or setHora
    // presets one.
    m_hora->setCurrentIndex(-1);
    m_hora->setMaxVisibleItems(16);

    auto *form = new QFormLayout;
    form->setLabelAlignment(Qt::AlignRight);
    form->setHorizontalSpacing(10);
    auto addRow = [&](const QString &caption, QWidget *field) {
        auto *label = new QLabel(caption, this);
        label->setBuddy(field);
        // Example: "&Agenda:" loses the ampersand and becomes "Agenda:", then chopped(1) drops the
        // colon, giving "Agenda". Every caption passed in ends in a colon.
        field->setAccessibleName(QString(caption).remove(QLatin1Char('&')).chopped(1));
        form->addRow(label, field);
    };
    addRow(QStringLiteral("&Agenda:"), m_agenda);
    addRow(QStringLiteral("&Data:"), m_data);
    addRow(QStringLiteral("&Hora:"), m_hora);
    if (mode == Mode::Add) {
        m_contato = new QComboBox(this);
        m_contato->setObjectName(QStringLiteral("DataCombo1"));
        m_contato->setEditable(true);
        m_contato->setInsertPolicy(QComboBox::NoInsert);
        QueryView contatos;
        contatos.open(Queries::Contacts::Nomes);
        const int nome = contatos.columnIndex(QStringLiteral("Nome"));
        QStringList nomes;
        nomes.reserve(contatos.count());
        for (int i = 0; i < contatos.count(); ++i)
            nomes << contatos.cell(i, nome);
        m_contato->addItems(nomes);
        // The contact starts empty, so nothing is prefixed unless a contact is typed or picked.
        // NoInsert keeps typed names out of the list, yet grava still uses whatever text the box
        // holds.
        m_contato->setCurrentIndex(-1);
        m_contato->setCurrentText(QString());
        // Among thousands of contacts the name is found by typing any part of it.
        m_contato->completer()->setFilterMode(Qt::MatchContains);
        m_contato->completer()->setCaseSensitivity(Qt::CaseInsensitive);
        m_contato->completer()->setCompletionMode(QCompleter::PopupCompletion);
        m_contato->lineEdit()->setPlaceholderText(QStringLiteral("(nenhum)"));
        addRow(QStringLiteral("C&ontato:"), m_contato);
    }
    addRow(QStringLiteral("&Compromisso:"), m_texto);
    m_texto->setMinimumWidth(mode == Mode::Add ? 300 : 380);
    if (mode == Mode::Edit)
        m_texto->setMinimumHeight(m_texto->sizeHint().height() * 3 / 2);

    auto *buttons = new QDialogButtonBox(this);
    buttons->addButton(m_ok, QDialogButtonBox::AcceptRole);
    if (mode == Mode::Add) {
        m_outro = new QPushButton(QStringLiteral("O&utro..."), this);
        m_outro->setObjectName(QStringLiteral("Outro"));
        buttons->addButton(m_outro, QDialogButtonBox::ActionRole);
    }
    buttons->addButton(m_cancel, QDialogButtonBox::RejectRole);
    m_ok->setDefault(true);
    // The buttons do their own work; the box only lays them out.
    disconnect(buttons, nullptr, this, nullptr);
    // OK and Outro store through grava and act only when it succeeds. The cancel button rejects
    // without writing.
    connect(m_ok, &QPushButton::clicked, this, &CompromissoDialog::OK);
    if (m_outro)
        connect(m_outro, &QPushButton::clicked, this, &CompromissoDialog::Outro);
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addSpacing(6);
    layout->addWidget(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    // The book, day and time come preset: the user starts with the text.
    m_texto->setFocus();
}

void CompromissoDialog::setAgenda(const QString &nome)
{
    m_agenda->clearSelection();
    m_agenda->setCurrentRow(-1);
    // Books are told apart regardless of letter case, as the appointments find them.
    for (Qt::CaseSensitivity cs : {Qt::CaseSensitive, Qt::CaseInsensitive})
        for (int i = 0; i < m_agenda->count(); ++i)
            if (m_agenda->item(i)->text().compare(nome, cs) == 0) {
                // The case-sensitive pass runs over every book first, so an exact match wins over
                // one that differs only in case.
                m_agenda->setCurrentRow(i);
                return;
            }
}

void CompromissoDialog::setData(const QDate &date)
{
    if (date.isValid())
        m_data->setDate(date);
}

void CompromissoDialog::setDataGuardada(const QString &stored)
{
    const QDate date = DateText::read(stored);
    if (date.isValid()) {
        m_data->setDate(date);
        return;
    }
    // The day before the first one stands for the stored text; picking any real day replaces it.
    m_dataGuardada = stored;
    m_manterData = true;
    m_data->setMinimumDate(DateText::earliest().addDays(-1));
    // An empty special value text would switch the special value off, so an empty stored date is
    // shown as a single space.
    m_data->setSpecialValueText(stored.isEmpty() ? QStringLiteral(" ") : stored);
    m_data->setDate(m_data->minimumDate());
}

void CompromissoDialog::setHora(const QString &hora)
{
    // When editing, an odd stored time is looked up in the combo before it is appended. A second
    // call with the same time then reuses that item instead of adding it again.
    int index = AgendaSlots::times().indexOf(hora);
    if (index < 0 && m_mode == Mode::Edit) {
        index = m_hora->findText(hora);
        if (index < 0) {
            m_hora->addItem(hora);
            index = m_hora->count() - 1;
        }
    }
    m_hora->setCurrentIndex(index);
}

void CompromissoDialog::setCompromisso(const QString &text)
{
    m_texto->setText(text);
}

QString CompromissoDialog::agenda() const
{
    const QListWidgetItem *item = m_agenda->currentItem();
    // Only a selected current item counts. After setAgenda finds nothing, the result is empty and
    // valida asks for a book.
    return item && item->isSelected() ? item->text() : QString();
}

bool CompromissoDialog::valida()
{
    // Checks run in the order time, text, book. The first failure shows one message, focuses its
    // field and stops.
    if (m_hora->currentIndex() < 0) {
        Msg::error(this, QStringLiteral("Selecione um horário"));
        m_hora->setFocus();
        return false;
    }
    if (m_texto->text().isEmpty()) {
        Msg::error(this, QStringLiteral("Especifique o compromisso"));
        m_texto->setFocus();
        return false;
    }
    // Without a book the appointment would be stored where no calendar shows it.
    if (agenda().isEmpty()) {
        Msg::error(this, QStringLiteral("Selecione uma agenda"));
        m_agenda->setFocus();
        return false;
    }
    return true;
}

bool CompromissoDialog::grava()
{
    if (!valida() || !m_view)
        return false;
    QString texto = m_texto->text();
    // A non-empty contact goes before the text: contact "Cliente A" with text "Reunião" stores
    // "Cliente A - Reunião". The contact is trimmed; the text is stored as typed.
    if (m_contato && !m_contato->currentText().trimmed().isEmpty())
        texto = m_contato->currentText().trimmed() + QStringLiteral(" - ") + texto;

    // The four columns of the appointment land together: an edit that moves it never leaves it half moved.
    Transaction group;
    // Adding appends a row to write into. Editing writes over the view's current row and gives up
    // when that row is out of range.
    if (m_mode == Mode::Add)
        m_view->addNew();
    else if (m_view->position() < 0 || m_view->position() >= m_view->count())
        return false;
    m_view->setValue(QStringLiteral("Funcionário"), agenda());
    // The stored text goes back unchanged only while the date still sits on the special minimum.
    const bool dataComoGuardada = m_manterData && m_data->date() == m_data->minimumDate();
    m_view->setValue(QStringLiteral("Data"), dataComoGuardada ? m_dataGuardada : DateText::format(m_data->date()));
    m_view->setValue(QStringLiteral("Hora"), m_hora->currentText());
    m_view->setValue(QStringLiteral("Compromisso"), texto);
    // A store that failed has told the user why; the dialog stays with everything typed.
    if (!m_view->save()) {
        m_view->cancel();
        return false;
    }
    if (!group.commit())
        return false;
    m_view->requery();
    return true;
}

void CompromissoDialog::OK()
{
    if (grava())
        accept();
}

void CompromissoDialog::Outro()
{
    if (!grava())
        return;
    // The next time in the list is chosen unless the last one is already chosen. Book, date and
    // contact stay; only the text is cleared.
    if (m_hora->currentIndex() < m_hora->count() - 1)
        m_hora->setCurrentIndex(m_hora->currentIndex() + 1);
    m_texto->clear();
    m_texto->setFocus();
}
