/*
 * A child window that edits a table through a QueryView. It has a strip of links, a
 * single-selection grid over a QueryTableModel, and an Arquivo menu; links and menu actions both
 * call Adicionar, Excluir, Salvar and Fechar. setView connects the grid's current row to the
 * view's position; after each model reset, it brings the current row back and applies the sort
 * again. Sorting is done here: applySort builds a key for every row and hands the new order to the
 * view. Column widths, sort and frame place are restored on first show and saved when the window
 * closes.
 */
#include "RegisterWindow.h"
#include "Fold.h"
#include "Input.h"
#include "Money.h"
#include "Msg.h"
#include "SqlDialect.h"
#include "QueryView.h"
#include "Settings.h"
#include "TopStrip.h"
#include "Ui.h"

#include <QAction>
#include <QApplication>
#include <QCollator>
#include <QDate>
#include <QKeyEvent>
#include <QMdiSubWindow>
#include <QShowEvent>
#include <algorithm>
#include <QCloseEvent>
#include <QHeaderView>
#include <QMenu>
#include <QScopedValueRollback>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

RegisterWindow::RegisterWindow(const QString &caption, QWidget *parent)
    : ChildWindow(parent), m_strip(new TopStrip(this)), m_body(new QVBoxLayout), m_grid(new QTableView(this)),
      m_arquivo(new QMenu(QStringLiteral("&Arquivo"), this))
{
    setWindowTitle(caption);
    // The window is destroyed once a close is accepted, so closeEvent is the last point where
    // edits and window state can be kept.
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
    // AnyKeyPressed lets typing over the current cell start an edit straight away.
    m_grid->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                            QAbstractItemView::AnyKeyPressed);
    m_grid->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // Rows are fixed at the font height plus 6 pixels, so the user cannot resize them.
    m_grid->verticalHeader()->setDefaultSectionSize(m_grid->fontMetrics().height() + 6);
    m_grid->verticalHeader()->setMinimumWidth(Ui::twips(300));
    m_grid->horizontalHeader()->setHighlightSections(false);
    // The stretching column follows the grid's own size, known only once the grid is laid out.
    m_grid->viewport()->installEventFilter(this);
    // Del on the grid (not inside a cell being edited) deletes the row as the "Excluir" link does.
    m_grid->installEventFilter(this);
    m_grid->horizontalHeader()->setSectionsClickable(true);
    // The indicator stays hidden until sortBy sets a column.
    m_grid->horizontalHeader()->setSortIndicatorShown(false);
    connect(m_grid->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int column) {
        // A click on the column that is sorted ascending sorts it descending; any other click
        // sorts ascending. Clicking column 2 three times gives ascending, then descending, then
        // ascending again.
        sortBy(column, column == m_sortColumn && m_sortOrder == Qt::AscendingOrder ? Qt::DescendingOrder
                                                                                   : Qt::AscendingOrder);
    });
    connect(m_grid->horizontalHeader(), &QHeaderView::sectionResized, this, [this](int column, int, int size) {
        // m_laying is true while layoutColumns sets widths, so only widths the user drags are
        // recorded.
        if (m_laying || !m_model)
            return;
        // The first drag takes a snapshot of every column's width. From then on layoutColumns puts
        // back all of them, and the stretching column stops following the grid's size.
        if (m_userWidths.size() != m_model->columnCount()) {
            m_userWidths.clear();
            for (int i = 0; i < m_model->columnCount(); ++i)
                m_userWidths << m_grid->columnWidth(i);
        }
        if (column < m_userWidths.size())
            m_userWidths[column] = size;
    });

    m_actNovo = m_arquivo->addAction(QStringLiteral("&Novo"), QKeySequence(QStringLiteral("Ctrl+N")), this,
                                     [this] { Adicionar(); });
    m_actExcluir = m_arquivo->addAction(QStringLiteral("&Excluir"), QKeySequence(QStringLiteral("Ctrl+E")), this,
                                        [this] { Excluir(); });
    m_actSalvar = m_arquivo->addAction(QStringLiteral("&Salvar"), QKeySequence(QStringLiteral("Ctrl+S")), this,
                                       [this] { Salvar(); });
    m_arquivo->addSeparator();
    // Fechar has no shortcut.
    m_actFechar = m_arquivo->addAction(QStringLiteral("&Fechar"), this, [this] { Fechar(); });
    // The shortcuts work wherever the focus is inside this window, framed or not.
    for (QAction *a : {m_actNovo, m_actExcluir, m_actSalvar, m_actFechar}) {
        // The actions are added to the window itself, so their shortcuts work wherever the focus
        // is inside it.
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
                // Moving the grid's current row moves the view's position, which the view's save
                // and remove act on.
                if (current.isValid() && m_view)
                    m_view->moveTo(current.row());
            });
    // Slots run in the order they were connected: the current row is brought back first, and the
    // sort is applied after it.
    connect(m_model, &QAbstractItemModel::modelReset, this, &RegisterWindow::followCurrentRow);
    connect(m_model, &QAbstractItemModel::modelReset, this, &RegisterWindow::applySort);
    m_model->setCheck([this](const QString &field, const QString &text) { return checkCell(field, text); });
    layoutColumns();
}

void RegisterWindow::followCurrentRow()
{
    if (!m_view || m_view->count() == 0)
        return;
    // The view's position is clamped into the row range. A position of -1, or one past the end
    // after a deletion, becomes row 0 or the last row.
    const int row = qBound(0, m_view->position(), m_view->count() - 1);
    const QModelIndex cur = m_grid->currentIndex();
    // The column is kept; when there is no current index, column -1 becomes 0.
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
    const QScopedValueRollback<bool> laying(m_laying, true);
    // Widths the user has set or restored take over completely, including the stretching column.
    if (m_userWidths.size() == m_model->columnCount()) {
        for (int i = 0; i < m_userWidths.size(); ++i)
            m_grid->setColumnWidth(i, m_userWidths[i]);
        return;
    }
    int used = 0;
    const auto &cols = m_model->layout();
    for (int i = 0; i < cols.size(); ++i) {
        if (i == m_stretchColumn)
            continue;
        // A column with no width of its own gets 1500 twips.
        const int w = cols[i].widthTwips > 0 ? Ui::twips(cols[i].widthTwips) : Ui::twips(1500);
        m_grid->setColumnWidth(i, w);
        used += w;
    }
    if (m_stretchColumn >= 0) {
        // The stretching column takes what is left of the viewport, less the margin asked for, but
        // never less than 1200 twips. With a viewport of 800 px, 500 px used and a margin of 50
        // px, it gets 250 px.
        const int room = m_grid->viewport()->width() - used - Ui::twips(m_stretchLess);
        m_grid->setColumnWidth(m_stretchColumn, qMax(Ui::twips(1200), room));
    }
}

void RegisterWindow::sortBy(int column, Qt::SortOrder order)
{
    // A negative column passes this check and clears the sort below.
    if (!m_model || column >= m_model->columnCount())
        return;
    // Any pending edit is stored first; if storing fails, the sort stays as it was.
    if (!storeCurrent())
        return;
    const bool wasSorted = m_sortColumn >= 0;
    m_sortColumn = column;
    m_sortOrder = order;
    QHeaderView *header = m_grid->horizontalHeader();
    header->setSortIndicatorShown(column >= 0);
    if (column >= 0)
        header->setSortIndicator(column, order);
    if (column < 0) {
        // Back to the order of the source, read again.
        if (wasSorted && m_view)
            m_view->requery();
        return;
    }
    applySort();
}

void RegisterWindow::applySort()
{
    // m_sorting blocks a second entry, for example through modelReset, which is connected to this
    // function. Rows are not rearranged while a row is being added.
    if (m_sorting || m_sortColumn < 0 || !m_view || !m_model || m_view->isAdding() ||
        m_sortColumn >= m_model->columnCount())
        return;
    const QScopedValueRollback<bool> sorting(m_sorting, true);
    // Sorting a part would put rows that are not read yet in the wrong place: the whole result is read.
    m_view->fetchAll();
    const QueryTableModel::Column &col = m_model->layout().at(m_sortColumn);
    using Kind = QueryTableModel::Column::Kind;
    Kind kind = col.kind;
    // A column marked ByName gets its kind from its field name: date, amount, or otherwise text.
    if (kind == Kind::ByName)
        kind = SqlDialect::isDateColumn(col.field) ? Kind::Date
               : Input::isAmountColumn(col.field)  ? Kind::Amount
                                                   : Kind::Text;

    // Each row's key once: a number for dates and amounts (empty or unreadable cells first), else the text.
    const int n = m_view->count();
    std::vector<int> rows(static_cast<size_t>(n));
    std::vector<qint64> numbers(size_t(n), 0);
    std::vector<bool> empty(size_t(n), false);
    QStringList texts;
    if (kind == Kind::Text)
        texts.reserve(n);
    for (int r = 0; r < n; ++r) {
        rows[size_t(r)] = r;
        // Keys come from the text the grid shows, with surrounding spaces trimmed.
        const QString shown = m_model->data(m_model->index(r, m_sortColumn), Qt::DisplayRole).toString().trimmed();
        if (kind == Kind::Text) {
            texts << shown;
            continue;
        }
        if (kind == Kind::Date) {
            // A date that does not match dd/MM/yyyy counts as empty. A valid one is keyed by its
            // Julian day, so dates compare as plain integers.
            const QDate d = QDate::fromString(shown, QStringLiteral("dd/MM/yyyy"));
            empty[size_t(r)] = !d.isValid();
            numbers[size_t(r)] = d.isValid() ? d.toJulianDay() : 0;
        } else {
            // A leading "R$" is dropped before Money::read, so "R$ 12,50" is read as "12,50". The
            // key is the amount in cents.
            const auto money = Money::read(QStringView(shown).startsWith(u"R$") ? QStringView(shown).mid(2).trimmed()
                                                                                 : QStringView(shown));
            empty[size_t(r)] = !money;
            numbers[size_t(r)] = money ? money->cents() : 0;
        }
    }
    // Text is compared case-insensitively in Brazilian Portuguese. Numeric mode puts "Item 2"
    // before "Item 10".
    QCollator collator{QLocale(QLocale::Portuguese, QLocale::Brazil)};
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    collator.setNumericMode(true);
    const bool descending = m_sortOrder == Qt::DescendingOrder;
    // Equal keys keep the source's order, whichever the direction.
    auto compare = [&](int a, int b) {
        if (kind == Kind::Text)
            return collator.compare(texts[a], texts[b]);
        // Empty cells come first in ascending order. Descending order swaps the arguments, so they
        // come last.
        if (empty[size_t(a)] != empty[size_t(b)])
            return empty[size_t(a)] ? -1 : 1;
        const qint64 x = numbers[size_t(a)], y = numbers[size_t(b)];
        return x < y ? -1 : x > y ? 1 : 0;
    };
    std::sort(rows.begin(), rows.end(), [&](int a, int b) {
        const int c = descending ? compare(b, a) : compare(a, b);
        if (c != 0)
            return c < 0;
        // std::sort is not stable, so ties are broken by source index. Equal keys then keep the
        // source order in either direction.
        return m_view->sourceIndex(a) < m_view->sourceIndex(b);
    });
    // rows lists the view's row numbers in the order they should be shown.
    m_view->arrange(rows);
}

void RegisterWindow::showEvent(QShowEvent *event)
{
    ChildWindow::showEvent(event);
    // State is restored once per window, on its first show, after setView has created the model.
    if (!m_stateRestored) {
        m_stateRestored = true;
        restoreState();
    }
}

void RegisterWindow::restoreState()
{
    // Settings keys are looked up by object name; a window with no entry keeps its defaults.
    const Keys::WindowState *keys = Keys::windowState(QLatin1StringView(objectName().toLatin1()));
    if (!keys || !m_model)
        return;
    // A damaged or foreign value is passed over: the window opens as it would without one.
    const QStringList place = Settings::get(keys->place).split(QLatin1Char(','));
    if (place.size() == 4) {
        int v[4];
        bool ok = true;
        for (int i = 0; i < 4 && ok; ++i)
            v[i] = place[i].trimmed().toInt(&ok);
        // The frame opens maximised; a window the user left in a frame of its own gets that frame back once
        // the opening is over.
        QPointer<QMdiSubWindow> frame = qobject_cast<QMdiSubWindow *>(parentWidget());
        // The place is used only when all four numbers parse, width is from 100 to 20000 and
        // height from 80 to 20000. Negative x and y are moved to 0. The call is queued so it runs
        // after the frame's maximised opening, and the QPointer skips it if the frame is gone by
        // then.
        if (ok && frame && v[2] >= 100 && v[3] >= 80 && v[2] <= 20000 && v[3] <= 20000) {
            const QRect place(qMax(0, v[0]), qMax(0, v[1]), v[2], v[3]);
            QMetaObject::invokeMethod(
                this,
                [frame, place] {
                    if (frame) {
                        frame->showNormal();
                        frame->setGeometry(place);
                    }
                },
                Qt::QueuedConnection);
        }
    }
    // Saved widths are used only when their count matches the model and every entry is an integer
    // from 0 to 5000. For "120,80,abc" the loop stops at "abc", so 2 values against 3 entries are
    // ignored.
    const QStringList widths = Settings::get(keys->widths).split(QLatin1Char(','), Qt::SkipEmptyParts);
    if (widths.size() == m_model->columnCount()) {
        QList<int> w;
        for (const QString &t : widths) {
            bool ok = false;
            const int px = t.trimmed().toInt(&ok);
            if (!ok || px < 0 || px > 5000)
                break;
            w << px;
        }
        if (w.size() == widths.size()) {
            m_userWidths = w;
            layoutColumns();
        }
    }
    // The sort is stored as "column,d" for descending or "column,a"; anything other than "d" sorts
    // ascending.
    const QStringList sort = Settings::get(keys->sort).split(QLatin1Char(','));
    if (sort.size() == 2) {
        bool ok = false;
        const int column = sort[0].toInt(&ok);
        if (ok && column >= 0 && column < m_model->columnCount())
            sortBy(column, sort[1] == QLatin1String("d") ? Qt::DescendingOrder : Qt::AscendingOrder);
    }
}

void RegisterWindow::saveState()
{
    const Keys::WindowState *keys = Keys::windowState(QLatin1StringView(objectName().toLatin1()));
    if (!keys || !m_model)
        return;
    QStringList widths;
    for (int i = 0; i < m_model->columnCount(); ++i)
        widths << QString::number(m_grid->columnWidth(i));
    // An unsorted window stores no value for the sort, so restoreState finds no two parts and
    // leaves the order alone.
    QList<Settings::Value> values{
        {keys->widths, widths.join(QLatin1Char(','))},
        {keys->sort, m_sortColumn < 0 ? QString()
                                      : QStringLiteral("%1,%2").arg(m_sortColumn).arg(
                                            m_sortOrder == Qt::DescendingOrder ? QLatin1Char('d') : QLatin1Char('a'))}};
    // A maximised window (as every one opens) keeps no place of its own.
    if (auto *frame = qobject_cast<QMdiSubWindow *>(parentWidget()); frame && !frame->isMinimized()) {
        // A minimised frame writes no place and keeps the one stored before. A maximised one
        // stores no value, which restoreState passes over.
        const QRect g = frame->geometry();
        values.append({keys->place, frame->isMaximized() ? QString()
                                                         : QStringLiteral("%1,%2,%3,%4")
                                                               .arg(g.x())
                                                               .arg(g.y())
                                                               .arg(g.width())
                                                               .arg(g.height())});
    }
    // Not being able to keep how the window looked is no reason to hold the window open.
    Settings::save(values);
}

bool RegisterWindow::eventFilter(QObject *watched, QEvent *event)
{
    // Only an unmodified Delete on the grid itself counts. Not while the focus is in an editor
    // inside the viewport, and not while Excluir is disabled. The key is consumed so the grid does
    // not act on it.
    if (watched == m_grid && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent *>(event)->key() == Qt::Key_Delete &&
        static_cast<QKeyEvent *>(event)->modifiers() == Qt::NoModifier &&
        !(QApplication::focusWidget() && m_grid->viewport()->isAncestorOf(QApplication::focusWidget())) &&
        m_actExcluir->isEnabled()) {
        Excluir();
        return true;
    }
    if (watched == m_grid->viewport() && event->type() == QEvent::Resize)
        layoutColumns();
    return ChildWindow::eventFilter(watched, event);
}

bool RegisterWindow::storeCurrent()
{
    // Leaving the cell hands an open editor's text to the model, as the grid does on a row change.
    const QModelIndex cur = m_grid->currentIndex();
    // Clearing the current index and setting it back makes the grid commit the editor's text
    // before the view saves.
    if (cur.isValid() && m_grid->indexWidget(cur)) {
        m_grid->setCurrentIndex(QModelIndex());
        m_grid->setCurrentIndex(cur);
    }
    // With no view there is nothing to store, so this counts as success.
    return !m_view || m_view->save();
}

std::optional<QString> RegisterWindow::checkCell(const QString &field, const QString &text)
{
    // Dates and amounts are checked through Input. A nullopt rejects the cell; an accepted amount
    // is stored as its own text form.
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
    // exceptCurrent skips the row at the view's position, so a row being edited is not found as a
    // duplicate of itself. Texts are compared with Fold::sameText.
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
    // confirmNo makes Enter answer No, so a stray keypress deletes nothing.
    if (!Msg::confirmNo(this, deletionQuestion()))
        return;
    if (!m_view || m_view->position() < 0 || m_view->position() >= m_view->count())
        return;
    // Pending edits are dropped before the removal. The log line is built while the row still
    // exists.
    m_view->cancel();
    const QString line = deletionLogLine();
    if (!m_view->remove())
        return;
    // A line is logged only after the removal succeeded.
    if (!line.isEmpty())
        ActivityLog::append(line);
    afterDeletion();
}

void RegisterWindow::afterDeletion()
{
    // After a removal the view is read again, so the grid's rows match the source.
    m_view->requery();
}

void RegisterWindow::Salvar()
{
    // The view is read again only once the store has succeeded, so a failed edit stays visible.
    if (storeCurrent() && m_view)
        m_view->requery();
}

void RegisterWindow::Fechar()
{
    closeWindow();
}

void RegisterWindow::closeEvent(QCloseEvent *event)
{
    // If the store fails, the user chooses between keeping the window open and closing it anyway,
    // which discards the change. Window state is saved only when the close is accepted.
    if (!storeCurrent() &&
        !Msg::confirm(this, QStringLiteral("A alteração feita na tabela não pôde ser gravada.\n"
                                           "Deseja fechar a janela mesmo assim, descartando essa alteração?"))) {
        event->ignore();
        return;
    }
    saveState();
    event->accept();
}
