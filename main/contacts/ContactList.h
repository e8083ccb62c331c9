#pragma once

#include <QAbstractTableModel>
#include <QIcon>
#include <QPointer>
#include <QStringList>

class QueryView;

// The contact list as the contacts window shows it: one entry per row of the view, in the view's
// order, with the entry text ("SILVA, João", or the name alone), the two hidden name columns, the
// phones with the initial of their type, and each row's identity for opening and deleting it.
class ContactList : public QAbstractTableModel
{
    Q_OBJECT

public:
    enum Column { Entrada, PrimeiroNome, Sobrenome, Empresa, Categoria, Telefone1, Telefone2, Email, Count };
    static constexpr int RowIdRole = Qt::UserRole + 1;

    // What the view must select, in this order: the rows' identity, then the listed columns.
    static QString selectList();
    // The entry text in SQL, for ordering the list by it.
    static QString entryKey();

    explicit ContactList(QueryView *view, QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    static QString entryText(const QString &nome, const QString &sobrenome);
    static QString phoneText(const QString &number, const QString &type);
    // Widths of the columns in pixels; 0 is a hidden column.
    static int width(int column);

private:
    QString text(int row, int viewColumn) const;

    QPointer<QueryView> m_view;
    QIcon m_icon;
};
