#pragma once

#include "ChildWindow.h"
#include "QueryTableModel.h"

#include <QPointer>
#include <optional>

class QAction;
class QMenu;
class QTableView;
class QToolButton;
class QVBoxLayout;
#include "QueryView.h"
class TopStrip;

// The register window every list screen is built on: the top strip with its title and links,
// a grid over one query view, and the "Arquivo" menu (Novo Ctrl+N, Excluir Ctrl+E, Salvar Ctrl+S, Fechar).
// Cells edited in the grid go to the view's current row and are stored when the row is left, by
// "Salvar", by "Fechar" or when the window closes.
class RegisterWindow : public ChildWindow
{
    Q_OBJECT

public:
    RegisterWindow(const QString &caption, QWidget *parent = nullptr);

    QList<QMenu *> menus() const override;
    TopStrip *strip() const { return m_strip; }
    QTableView *grid() const { return m_grid; }
    QueryView *view() const { return m_view; }
    QueryTableModel *model() const { return m_model; }

    // Stores what was typed into the current row (the open cell editor included). False when the
    // store failed; the message has been shown and the typing kept.
    bool storeCurrent();

    // Sorts the grid by a column, as a click on its header does: dates by the calendar, amounts by value,
    // texts in the Brazilian order, empty cells first. A paged view reads all its rows first. -1: the
    // order the window opens in. The order holds through the window's rereads until it is changed.
    void sortBy(int column, Qt::SortOrder order = Qt::AscendingOrder);
    int sortColumn() const { return m_sortColumn; }
    Qt::SortOrder sortOrder() const { return m_sortOrder; }

public slots:
    virtual void Adicionar() {}
    // Asks, deletes the current row and writes the log line (deletionLogLine) once it is gone.
    virtual void Excluir();
    virtual void Salvar();
    virtual void Fechar();

protected:
    // Links in the order they stand, left to right; the standard ones are made by addStandardLinks.
    QToolButton *addLink(const QString &caption, const QString &iconName, const QString &objectName = {});
    void addStandardLinks(bool withEdit = false);
    // Widgets between the strip and the grid, and below the grid.
    QVBoxLayout *body() const { return m_body; }
    // The "Arquivo" menu, for a window's own commands; they go before "Fechar".
    QMenu *arquivoMenu() const { return m_arquivo; }
    void setView(QueryView *view, const QList<QueryTableModel::Column> &columns);
    // The column that takes the width the others leave, less the given twips.
    void setStretchColumn(int column, int lessTwips);

    // What an edit typed into a cell stores (see QueryTableModel::Check): dates and amounts must read.
    virtual std::optional<QString> checkCell(const QString &field, const QString &text);
    // Whether another row than the current one already holds this text in column (case, accents and
    // leading zeros ignored), for the codes and names that identify a row.
    bool isTaken(const QString &column, const QString &text, bool exceptCurrent) const;

    virtual QString deletionQuestion() const;
    virtual QString deletionLogLine() const { return {}; }
    virtual void afterDeletion();

    void closeEvent(QCloseEvent *event) override;
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

    QAction *m_actNovo;
    QAction *m_actExcluir;
    QAction *m_actSalvar;
    QAction *m_actFechar;
    QToolButton *m_linkEditar = nullptr;

private:
    void layoutColumns();
    void followCurrentRow();
    void applySort();
    void restoreState();
    void saveState();

    TopStrip *m_strip;
    QVBoxLayout *m_body;
    QTableView *m_grid;
    QMenu *m_arquivo;
    QPointer<QueryView> m_view;
    QueryTableModel *m_model = nullptr;
    int m_stretchColumn = -1;
    int m_stretchLess = 0;
    int m_sortColumn = -1;
    Qt::SortOrder m_sortOrder = Qt::AscendingOrder;
    bool m_sorting = false;
    bool m_laying = false;
    bool m_stateRestored = false;
    // Widths the user set (or that were remembered): they replace the laid-out ones.
    QList<int> m_userWidths;
};
