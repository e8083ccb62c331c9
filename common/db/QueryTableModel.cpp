/*
 * Presents a QueryView to Qt item views as a flat table whose grid columns are bound to result
 * columns by field name. The constructor turns the view's reset, row-change and append signals
 * into the model's matching notifications, so grids stay in step with whatever the view does.
 * Cells are read from the view, or from a per-row function for derived columns. Edits move the
 * view to the row, pass through the optional check and are queued on the view as pending values.
 * Rows arrive page by page through canFetchMore and fetchMore.
 */
#include "QueryTableModel.h"
#include "QueryView.h"

QueryTableModel::QueryTableModel(QueryView *view, const QList<Column> &columns, QObject *parent)
    : QAbstractTableModel(parent), m_view(view), m_columns(columns)
{
    // The view clears all its rows between aboutToReset and reset, so grids must not read from the
    // model in that gap.
    connect(view, &QueryView::aboutToReset, this, [this] { beginResetModel(); });
    connect(view, &QueryView::reset, this, [this] { endResetModel(); });
    // A saved edit can change any column of the row, so the whole row is repainted.
    connect(view, &QueryView::rowChanged, this,
            [this](int row) { emit dataChanged(index(row, 0), index(row, columnCount() - 1)); });
    // first and last are display positions in the view; appended follows once the rows are in
    // place.
    connect(view, &QueryView::aboutToAppend, this, [this](int first, int last) { beginInsertRows({}, first, last); });
    connect(view, &QueryView::appended, this, [this] { endInsertRows(); });
}

bool QueryTableModel::canFetchMore(const QModelIndex &parent) const
{
    // Only the root has children in a flat table.
    return !parent.isValid() && m_view && m_view->canFetchMore();
}

void QueryTableModel::fetchMore(const QModelIndex &parent)
{
    if (canFetchMore(parent))
        m_view->fetchMore();
}

int QueryTableModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() || !m_view ? 0 : m_view->count();
}

int QueryTableModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_columns.size());
}

int QueryTableModel::resultColumn(int gridColumn) const
{
    // Looked up by name on every call; -1 when the view is gone or has no such column, which makes
    // cell() return empty text.
    return m_view ? m_view->columnIndex(m_columns.at(gridColumn).field) : -1;
}

QVariant QueryTableModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid())
        return {};
    if (role == Qt::TextAlignmentRole)
        return QVariant::fromValue(m_columns.at(index.column()).alignment);
    if (role != Qt::DisplayRole && role != Qt::EditRole)
        return {};
    if (const auto &derived = m_columns.at(index.column()).derived)
        return derived(index.row());
    return m_view->cell(index.row(), resultColumn(index.column()));
}

bool QueryTableModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (!index.isValid() || role != Qt::EditRole || !m_view || m_columns.at(index.column()).derived)
        return false;
    QString text = value.toString();
    // Unchanged text succeeds without moving the view or queuing a write, so passing through a
    // cell leaves the row clean.
    if (text == m_view->cell(index.row(), resultColumn(index.column())))
        return true;
    // Moving first saves pending edits of the previous row; if that save fails, this edit is
    // refused.
    if (!m_view->moveTo(index.row()))
        return false;
    const QString &field = m_columns.at(index.column()).field;
    if (m_check) {
        const auto checked = m_check(field, text);
        if (!checked)
            return false;
        text = *checked;
    }
    // Only queued on the view's current row; it is written when the view saves.
    if (!m_view->setValue(field, text))
        return false;
    emit dataChanged(index, index);
    return true;
}

QVariant QueryTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // Vertical headers and sections beyond the layout fall back to the default numbering.
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section < m_columns.size())
        return m_columns.at(section).header;
    return QAbstractTableModel::headerData(section, orientation, role);
}

Qt::ItemFlags QueryTableModel::flags(const QModelIndex &index) const
{
    // Grouped, distinct and joined results are read-only: their rows are no rows of a table.
    if (m_view && m_view->isWritable() && !(index.isValid() && m_columns.at(index.column()).derived))
        return QAbstractTableModel::flags(index) | Qt::ItemIsEditable;
    return QAbstractTableModel::flags(index);
}
