#pragma once

#include <QAbstractTableModel>
#include <QList>
#include <QPointer>
#include <functional>
#include <optional>

#include "QueryView.h"

// A grid's view of a QueryView: each grid column is bound to a column of the result by name.
// Edits typed into a cell go to that row of the view and are stored when the row is left,
// or by the window's "Salvar", "Fechar" or closing.
class QueryTableModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    struct Column
    {
        QString header;
        QString field;
        int widthTwips = 0; // 0: the layout decides
        Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter;
        // How a stored text is shown (the edit still starts from the stored text); as stored when unset.
        std::function<QString(const QString &stored)> display = {};
        // A column worked out per row rather than read (no field): shown, never edited.
        std::function<QString(int row)> computed = {};
        // How a click on the header sorts the column; by default dates and amounts by their names.
        enum class Kind { ByName, Text, Date, Amount };
        Kind kind = Kind::ByName;
    };

    QueryTableModel(QueryView *view, const QList<Column> &columns, QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role) override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    // A paged view's further rows come in as the grid is scrolled to its end.
    bool canFetchMore(const QModelIndex &parent) const override;
    void fetchMore(const QModelIndex &parent) override;

    const QList<Column> &layout() const { return m_columns; }
    void setHeader(int column, const QString &header);

    // What an edited cell will store: the text as given, a normalised text, or nothing when the edit is
    // refused (the checker has said why and the cell keeps its value).
    using Check = std::function<std::optional<QString>(const QString &field, const QString &text)>;
    void setCheck(Check check) { m_check = std::move(check); }
    QueryView *view() const { return m_view; }

private:
    int resultColumn(int gridColumn) const;

    QPointer<QueryView> m_view;
    QList<Column> m_columns;
    Check m_check;
};
