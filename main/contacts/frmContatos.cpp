/*
 * Shows the contacts as a single-selection list backed by a ContactList model over a QueryView,
 * with a search bar, links to open, add and delete, and a foot banner with the count. Each reopen
 * or requery of the view is followed by setCount and select, so the count line and the selection
 * match the rows shown. Opening or adding runs frmAdicionaContato modally, then refreshes the list
 * while keeping the selected position. abrirPorNome stores a pending id and starts a 50 ms timer;
 * on timeout the window searches by name and then opens that contact.
 */
#include "frmContatos.h"
#include "ContactFields.h"
#include "ContactList.h"
#include "Msg.h"
#include "Palette.h"
#include "QueriesContacts.h"
#include "QueryView.h"
#include "ShadowLabel.h"
#include "TopStrip.h"
#include "Ui.h"
#include "frmAdicionaContato.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QTimer>
#include <QToolButton>
#include <QTreeView>
#include <QVBoxLayout>

#include <utility>

namespace {

const QString Caption = QStringLiteral("Meus Contatos");
// Appended to the row count: 12 rows read "12 item(ns) em exibição.".
const QString CountSuffix = QStringLiteral(" item(ns) em exibição.");

// Every list is in entry-text order; rows with the same entry text keep the order they were added in.
QString listSql(const QString &where)
{
    // An empty where clause lists the whole table; a filter must start with "WHERE", as in "WHERE
    // [Nome] LIKE ?".
    return QStringLiteral("SELECT ") + ContactList::selectList() + QStringLiteral(" FROM CONTATOS ") + where +
           QStringLiteral(" ORDER BY Entrada COLLATE ptbr, rowid");
}

// Opens one contact, bound to its id as {id}.
const QString &ByRow = Queries::Contacts::PorId;

// The foot banner: the window's title and the count line, both with their shadow.
class FootBanner : public QWidget
{
public:
    explicit FootBanner(QWidget *parent) : QWidget(parent) { setFixedHeight(Ui::twips(1150)); }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        // The brush is built for the current size on every paint, so it follows resizing.
        p.fillRect(rect(), Palette::contactsFoot(width(), height()));
        p.setPen(Palette::contactsFootEdge());
        // A line along the top edge separates the banner from the list.
        p.drawLine(0, 0, width(), 0);
    }
};

} // namespace

frmContatos::frmContatos(QWidget *parent)
    : ChildWindow(parent), m_view(new QueryView({}, this)), m_model(new ContactList(m_view, this)),
      m_strip(new TopStrip(this)), m_texto(new QLineEdit(this)), m_campo(new QComboBox(this)),
      m_pesquisar(new QToolButton(this)), m_lista(new QTreeView(this)), m_timer(new QTimer(this))
{
    setObjectName(QStringLiteral("frmContatos"));
    setWindowTitle(Caption);
    setAutoFillBackground(true);

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    column->addWidget(m_strip);
    // This window's links are always underlined.
    const QString underlined = Palette::underlinedStripLinkStyle();
    // Caption, icon name and the slot each strip link triggers. The loop adds Abrir, Adicionar and
    // Excluir in that order, and Fechar follows.
    struct Link
    {
        const char *caption, *icon;
        void (frmContatos::*slot)();
    };
    for (const Link &l :
         {Link{"Abrir", "editar", &frmContatos::Abrir}, Link{"Adicionar", "adicionar", &frmContatos::Adicionar},
          Link{"Excluir", "excluir", &frmContatos::Excluir}}) {
        QToolButton *b = m_strip->addLink(QString::fromUtf8(l.caption), QString::fromUtf8(l.icon));
        b->setStyleSheet(underlined);
        connect(b, &QToolButton::clicked, this, l.slot);
    }
    QToolButton *fechar = m_strip->addLink(QStringLiteral("Fechar"), QStringLiteral("fechar"));
    fechar->setStyleSheet(underlined);
    // Fechar closes through ChildWindow rather than a slot of this class.
    connect(fechar, &QToolButton::clicked, this, &ChildWindow::closeWindow);

    // Search bar.
    auto *bar = new QWidget(this);
    bar->setObjectName(QStringLiteral("Pesquisa"));
    auto *row = new QHBoxLayout(bar);
    row->setContentsMargins(Ui::twips(120), Ui::twips(60), Ui::twips(120), Ui::twips(60));
    auto *porLabel = new QLabel(QStringLiteral("&Pesquisar por:"), bar);
    porLabel->setBuddy(m_texto);
    auto *emLabel = new QLabel(QStringLiteral("P&rocurar em:"), bar);
    emLabel->setBuddy(m_campo);
    m_texto->setObjectName(QStringLiteral("Text1"));
    m_texto->setAccessibleName(QStringLiteral("Pesquisar por"));
    m_texto->setClearButtonEnabled(true);
    m_campo->setObjectName(QStringLiteral("Combo1"));
    m_campo->setAccessibleName(QStringLiteral("Procurar em"));
    // The same list Pesquisar checks the chosen field against.
    m_campo->addItems(ContactFields::Searchable);
    m_campo->setMaxVisibleItems(15);
    // Filtered so Enter in the choice searches (see eventFilter).
    m_campo->installEventFilter(this);
    m_pesquisar->setObjectName(QStringLiteral("Pesquisar"));
    m_pesquisar->setText(QStringLiteral("Pesquisar"));
    m_pesquisar->setAccessibleName(QStringLiteral("Pesquisar"));
    m_pesquisar->setMinimumWidth(Ui::twips(1300));
    m_pesquisar->setFocusPolicy(Qt::StrongFocus);
    row->addWidget(porLabel);
    row->addWidget(m_texto, 2);
    row->addSpacing(Ui::twips(240));
    row->addWidget(emLabel);
    row->addWidget(m_campo, 1);
    row->addSpacing(Ui::twips(120));
    row->addWidget(m_pesquisar);
    row->addStretch(1);
    column->addWidget(bar);

    // The list.
    m_lista->setObjectName(QStringLiteral("Lista"));
    m_lista->setAccessibleName(QStringLiteral("Contatos"));
    m_lista->setRootIsDecorated(false);
    m_lista->setUniformRowHeights(true);
    m_lista->setAllColumnsShowFocus(true);
    m_lista->setSelectionMode(QAbstractItemView::SingleSelection);
    m_lista->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_lista->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_lista->setIconSize({16, 16});
    m_lista->setModel(m_model);
    m_lista->header()->setStretchLastSection(true);
    m_lista->header()->setSectionsMovable(false);
    for (int c = 0; c < ContactList::Count; ++c) {
        // A width of 0 hides the column. Any other width w becomes Ui::twips(w * 15): for example,
        // 100 gives Ui::twips(1500).
        if (ContactList::width(c) == 0)
            m_lista->setColumnHidden(c, true);
        else
            m_lista->setColumnWidth(c, Ui::twips(ContactList::width(c) * 15));
    }
    // The double-click has already made its row current, and Abrir opens the current row.
    connect(m_lista, &QTreeView::doubleClicked, this, &frmContatos::Abrir);
    m_lista->installEventFilter(this);
    column->addWidget(m_lista, 1);

    // Foot banner.
    auto *foot = new FootBanner(this);
    foot->setObjectName(QStringLiteral("Rodape"));
    auto *footColumn = new QVBoxLayout(foot);
    footColumn->setContentsMargins(Ui::twips(180), Ui::twips(90), Ui::twips(180), Ui::twips(90));
    footColumn->setSpacing(0);
    m_titulo = new ShadowLabel(Caption, foot);
    m_titulo->setObjectName(QStringLiteral("lblTitulo"));
    QFont big(QStringLiteral("Segoe UI"));
    big.setPointSizeF(18);
    m_titulo->setFont(big);
    m_contagem = new ShadowLabel(QString(), foot);
    m_contagem->setObjectName(QStringLiteral("lblContagem"));
    QFont bold(QStringLiteral("Segoe UI"));
    bold.setPointSizeF(9.75);
    bold.setBold(true);
    m_contagem->setFont(bold);
    footColumn->addWidget(m_titulo);
    footColumn->addWidget(m_contagem);
    column->addWidget(foot);

    connect(m_texto, &QLineEdit::returnPressed, this, &frmContatos::Pesquisar);
    connect(m_pesquisar, &QToolButton::clicked, this, &frmContatos::Pesquisar);

    m_timer->setObjectName(QStringLiteral("Timer1"));
    m_timer->setSingleShot(true);
    m_timer->setInterval(50);
    connect(m_timer, &QTimer::timeout, this, [this] {
        m_timer->stop();
        // The pending id is taken and reset to -1, so a later timeout with no new request opens
        // the selected row instead.
        const qint64 pedido = std::exchange(m_pedido, -1);
        Pesquisar();
        // With no pending id, the search result's selected row is opened.
        if (pedido < 0) {
            Abrir();
            return;
        }
        // The row is selected when it is in the result. abrirContato opens by id in either case.
        selectId(pedido);
        abrirContato(pedido);
    });

    // Opening.
    m_strip->setTitle(Caption);
    // The whole list, its count and the first row selected.
    m_view->open(listSql(QString()));
    setCount();
    select(0);
    // Selects the "Nome" entry, so searches start on the name.
    m_campo->setCurrentText(QStringLiteral("Nome"));
    // Focus given to the window goes to the search text.
    setFocusProxy(m_texto);
}

void frmContatos::setCount()
{
    // A list that could not be read has no count: "0" would say there are no contacts.
    m_contagem->setText(m_view->readFailed() ? QStringLiteral("Contagem indisponível: os contatos não puderam ser lidos.")
                                             : QString::number(m_view->count()) + CountSuffix);
}

QString frmContatos::countLine() const
{
    return m_contagem->text();
}

void frmContatos::abrirPorNome(const QString &nome, qint64 id)
{
    // The search and opening run when the timer fires. A new call before then restarts the timer
    // and replaces the id, so only the last request runs.
    m_pedido = id;
    m_texto->setText(nome);
    m_campo->setCurrentText(QStringLiteral("Nome"));
    m_timer->start();
}

int frmContatos::selectedPosition() const
{
    const QModelIndex selected = m_lista->currentIndex();
    // With no current row, position 0 is used.
    return selected.isValid() ? selected.row() : 0;
}

void frmContatos::select(int position)
{
    // The remembered position when it still exists; otherwise the nearest one, so that a list that
    // is not empty always has an entry selected (a search with one match selects that match).
    const int rows = m_model->rowCount();
    if (rows > 0)
        m_lista->setCurrentIndex(m_model->index(qMin(position, rows - 1), 0));
}

void frmContatos::selectId(qint64 id)
{
    // Linear search by row id. An id that is absent leaves the selection as it was.
    for (int r = 0; r < m_model->rowCount(); ++r) {
        const QModelIndex index = m_model->index(r, 0);
        if (index.data(ContactList::RowIdRole).toLongLong() == id) {
            m_lista->setCurrentIndex(index);
            return;
        }
    }
}

void frmContatos::Atualizar()
{
    // The position is kept, not the contact. After the requery, the row at that place (or the
    // nearest one) is selected.
    const int position = selectedPosition();
    m_view->requery();
    setCount();
    select(position);
}

void frmContatos::Pesquisar()
{
    // The column comes from the fixed list; the typed text is only ever a bound value.
    const QString field = m_campo->currentText();
    if (!ContactFields::Searchable.contains(field))
        return;
    // The list is filled from this one run: the view already holds the rows the refill would read.
    const int position = selectedPosition();
    // The choice is placed in brackets in the SQL; the text is bound through "?" as the pattern
    // QueryView::contains builds.
    m_view->open(listSql(QStringLiteral("WHERE [") + field + QStringLiteral("] LIKE ?")),
                 {QueryView::contains(m_texto->text())});
    setCount();
    select(position);
}

qint64 frmContatos::selectedRow(QString *nome, QString *sobrenome) const
{
    const QModelIndex current = m_lista->currentIndex();
    // With no current row, -1 is returned and the names are left unchanged.
    if (!current.isValid())
        return -1;
    *nome = m_model->index(current.row(), ContactList::PrimeiroNome).data().toString();
    *sobrenome = m_model->index(current.row(), ContactList::Sobrenome).data().toString();
    return current.data(ContactList::RowIdRole).toLongLong();
}

void frmContatos::Abrir()
{
    QString nome, sobrenome;
    const qint64 row = selectedRow(&nome, &sobrenome);
    // A row without a first name is neither opened nor, in Excluir, deleted.
    if (row < 0 || nome.isEmpty())
        return;
    abrirContato(row);
}

void frmContatos::abrirContato(qint64 id)
{
    // Stack-allocated card, destroyed when this method returns.
    frmAdicionaContato card(this);
    // The caption and the view are set before exec, so the card's deferred opening() finds view
    // mode and this contact.
    card.setWindowTitle(frmAdicionaContato::ViewCaption);
    card.view()->open(ByRow, {id});
    card.exec();
    // Runs after OK or Cancel alike.
    Atualizar();
}

void frmContatos::Adicionar()
{
    // The default caption is AddCaption, so the card starts a new row.
    frmAdicionaContato card(this);
    card.exec();
    Atualizar();
}

void frmContatos::Excluir()
{
    QString nome, sobrenome;
    const qint64 row = selectedRow(&nome, &sobrenome);
    if (row < 0 || nome.isEmpty())
        return;
    if (!Msg::confirm(this, QStringLiteral("Tem certeza que deseja excluir o contato ") + nome + QLatin1Char(' ') +
                                sobrenome + QLatin1Char('?')))
        return;
    // A separate view opens just this row and deletes it, leaving the list's view unchanged until
    // it is reopened.
    QueryView target;
    target.open(ByRow, {row});
    target.remove();
    // The whole book again: a search that was active is dropped.
    const int position = selectedPosition();
    m_view->open(listSql(QString()));
    setCount();
    // The old position clamps to the shorter list: deleting the last of 5 rows at position 4
    // selects row 3.
    select(position);
}

bool frmContatos::eventFilter(QObject *watched, QEvent *event)
{
    // Enter in the field choice searches; Enter on the list opens the selected contact.
    if ((watched == m_campo || watched == m_lista) && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            if (watched == m_campo)
                Pesquisar();
            else
                Abrir();
            // Enter is consumed here, so the watched widget does not also handle it.
            return true;
        }
    }
    return ChildWindow::eventFilter(watched, event);
}
