#include "RegisterWindow.h"
#include "Fold.h"
#include "Input.h"
#include "Msg.h"
#include "SqlDialect.h"
#include "QueryView.h"
#include "Settings.h"
#include "TopStrip.h"
#include "Ui.h"

#include <QAction>
#include <QCloseEvent>
#include <QHeaderView>
#include <QMenu>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

RegisterWindow::RegisterWindow(const QString &caption, QWidget *parent)
    : ChildWindow(parent), m_strip(new TopStrip(this)), m_body(new QVBoxLayout), m_grid(new QTableView(this)),
      m_arquivo(new QMenu(QStringLiteral("&Arquivo"), this))
{
    setWindowTitle(caption);
    setAttribute(Qt::WA_DeleteOnClose);
    m_strip->setTitle(caption);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_strip);
    m_body->setContentsMargins(0, 0, 0, 0);
    m_body->setSpacing(0);
    m_body->addWidget(m_grid, 1);
    layout->addLayout(m_body, 1);

    m_grid->setObjectName(QStringLiteral("DataGrid1"));
    m_grid->setAccessibleName(caption);
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grid->setAlternatingRowColors(true);
    m_grid->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                            QAbstractItemView::AnyKeyPressed);
    m_grid->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    m_grid->verticalHeader()->setDefaultSectionSize(m_grid->fontMetrics().height() + 6);
    m_grid->verticalHeader()->setMinimumWidth(Ui::twips(300));
    m_grid->horizontalHeader()->setHighlightSections(false);
    // The stretching column follows the grid's own size, known only once the grid is laid out.
    m_grid->viewport()->installEventFilter(this);

    m_actNovo = m_arquivo->addAction(QStringLiteral("&Novo"), QKeySequence(QStringLiteral("Ctrl+N")), this,
                                     [this] { Adicionar(); });
    m_actExcluir = m_arquivo->addAction(QStringLiteral("&Excluir"), QKeySequence(QStringLiteral("Ctrl+E")), this,
                                        [this] { Excluir(); });
    m_actSalvar = m_arquivo->addAction(QStringLiteral("&Salvar"), QKeySequence(QStringLiteral("Ctrl+S")), this,
                                       [this] { Salvar(); });
    m_arquivo->addSeparator();
    m_actFechar = m_arquivo->addAction(QStringLiteral("&Fechar"), this, [this] { Fechar(); });
    // The shortcuts work wherever the focus is inside this window, framed or not.
    for (QAction *a : {m_actNovo, m_actExcluir, m_actSalvar, m_actFechar}) {
        a->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        addAction(a);
    }
}

QList<QMenu *> RegisterWindow::menus() const
{
    return {m_arquivo};
}

QToolButton *RegisterWindow::addLink(const QString &caption, const QString &iconName, const QString &objectName)
{
    return m_strip->addLink(caption, iconName, objectName);
}

void RegisterWindow::addStandardLinks(bool withEdit)
{
    connect(addLink(QStringLiteral("Adicionar"), QStringLiteral("adicionar")), &QToolButton::clicked, this,
            [this] { Adicionar(); });
    connect(addLink(QStringLiteral("Excluir"), QStringLiteral("excluir")), &QToolButton::clicked, this,
            [this] { Excluir(); });
    if (withEdit)
        m_linkEditar = addLink(QStringLiteral("Editar"), QStringLiteral("editar"));
    connect(addLink(QStringLiteral("Salvar"), QStringLiteral("salvar")), &QToolButton::clicked, this,
            [this] { Salvar(); });
    if (withEdit)
        m_strip->addGap(255 - 120); // the ledger sets "Salvar" further apart from "Fechar"
    connect(addLink(QStringLiteral("Fechar"), QStringLiteral("fechar")), &QToolButton::clicked, this,
            [this] { Fechar(); });
}

void RegisterWindow::setView(QueryView *view, const QList<QueryTableModel::Column> &columns)
{
    m_view = view;
    m_model = new QueryTableModel(view, columns, this);
    m_grid->setModel(m_model);
    connect(m_grid->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex &current) {
                if (current.isValid() && m_view)
                    m_view->moveTo(current.row());
            });
    connect(m_model, &QAbstractItemModel::modelReset, this, &RegisterWindow::followCurrentRow);
    m_model->setCheck([this](const QString &field, const QString &text) { return checkCell(field, text); });
    layoutColumns();
}

void RegisterWindow::followCurrentRow()
{
    if (!m_view || m_view->count() == 0)
        return;
    const int row = qBound(0, m_view->position(), m_view->count() - 1);
    const QModelIndex cur = m_grid->currentIndex();
    if (cur.row() != row)
        m_grid->setCurrentIndex(m_model->index(row, qMax(0, cur.column())));
}

void RegisterWindow::setStretchColumn(int column, int lessTwips)
{
    m_stretchColumn = column;
    m_stretchLess = lessTwips;
    layoutColumns();
}

void RegisterWindow::layoutColumns()
{
    if (!m_model)
        return;
    int used = 0;
    const auto &cols = m_model->layout();
    for (int i = 0; i < cols.size(); ++i) {
        if (i == m_stretchColumn)
            continue;
        const int w = cols[i].widthTwips > 0 ? Ui::twips(cols[i].widthTwips) : Ui::twips(1500);
        m_grid->setColumnWidth(i, w);
        used += w;
    }
    if (m_stretchColumn >= 0) {
        const int room = m_grid->viewport()->width() - used - Ui::twips(m_stretchLess);
        m_grid->setColumnWidth(m_stretchColumn, qMax(Ui::twips(1200), room));
    }
}

bool RegisterWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_grid->viewport() && event->type() == QEvent::Resize)
        layoutColumns();
    return ChildWindow::eventFilter(watched, event);
}

bool RegisterWindow::storeCurrent()
{
    // Leaving the cell hands an open editor's text to the model, as the grid does on a row change.
    const QModelIndex cur = m_grid->currentIndex();
    if (cur.isValid() && m_grid->indexWidget(cur)) {
        m_grid->setCurrentIndex(QModelIndex());
        m_grid->setCurrentIndex(cur);
    }
    return !m_view || m_view->save();
}

std::optional<QString> RegisterWindow::checkCell(const QString &field, const QString &text)
{
    if (SqlDialect::isDateColumn(field))
        return Input::date(this, field, text);
    if (Input::isAmountColumn(field)) {
        const auto amount = Input::amount(this, field, text);
        return amount ? std::optional<QString>(amount->text()) : std::nullopt;
    }
    return text;
}

bool RegisterWindow::isTaken(const QString &column, const QString &text, bool exceptCurrent) const
{
    if (!m_view)
        return false;
    const int c = m_view->columnIndex(column);
    for (int row = 0; row < m_view->count(); ++row)
        if (!(exceptCurrent && row == m_view->position()) && Fold::sameText(m_view->cell(row, c), text))
            return true;
    return false;
}

QString RegisterWindow::deletionQuestion() const
{
    return QStringLiteral("Tem certeza que deseja excluir o cadastro selecionado?");
}

void RegisterWindow::Excluir()
{
    if (!Msg::confirm(this, deletionQuestion()))
        return;
    if (!m_view || m_view->position() < 0 || m_view->position() >= m_view->count())
        return;
    m_view->cancel();
    const QString line = deletionLogLine();
    if (!m_view->remove())
        return;
    if (!line.isEmpty())
        ActivityLog::append(line);
    afterDeletion();
}

void RegisterWindow::afterDeletion()
{
    m_view->requery();
}

void RegisterWindow::Salvar()
{
    if (storeCurrent() && m_view)
        m_view->requery();
}

void RegisterWindow::Fechar()
{
    closeWindow();
}

void RegisterWindow::closeEvent(QCloseEvent *event)
{
    if (!storeCurrent() &&
        !Msg::confirm(this, QStringLiteral("A alteração feita na tabela não pôde ser gravada.\n"
                                           "Deseja fechar a janela mesmo assim, descartando essa alteração?"))) {
        event->ignore();
        return;
    }
    event->accept();
}
