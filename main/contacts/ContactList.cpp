/*
 * Turns the rows of a QueryView into the contact list: each model row is the view row at the same
 * position, and the eight columns map onto view columns through Field, whose order selectList
 * fixes. The view's reset signals bracket the model's reset, so attached views reload with it.
 * Display and accessible text share the same formatting of entry and phones, and RowIdRole gives
 * each row's rowid.
 */
#include "ContactList.h"
#include "QueryView.h"
#include "Ui.h"

namespace {

// Result columns, as selectList() names them.
enum Field { fRowId, fNome, fSobrenome, fEmpresa, fCategoria, fTel1, fTipo1, fTel2, fTipo2, fMail };

struct Layout
{
    const char *header;
    int width;
};
// Indexed by Column; the two name columns have width 0, which hides them.
const Layout Columns[ContactList::Count] = {{"Nome", 269},       {"Primeiro Nome", 0}, {"Sobrenome", 0},
                                            {"Empresa", 163},    {"Categoria", 163},   {"Telefone 1", 123},
                                            {"Telefone 2", 123}, {"E-mail", 163}};

} // namespace

QString ContactList::selectList()
{
    return QStringLiteral("rowid, Nome, Sobrenome, Empresa, Categoria, Telefone1, [Tipo Telefone1], Telefone2, "
                          "[Tipo Telefone2], [E-mail1], ") +
           entryKey() + QStringLiteral(" AS Entrada");
}

QString ContactList::entryKey()
{
    // Matches entryText except for upper-casing: a blank surname sorts by name alone, and a null
    // Nome becomes empty rather than nulling the whole key.
    return QStringLiteral("(CASE WHEN Sobrenome IS NULL OR Sobrenome = '' THEN coalesce(Nome, '') "
                          "ELSE Sobrenome || ', ' || coalesce(Nome, '') END)");
}

ContactList::ContactList(QueryView *view, QObject *parent)
    : QAbstractTableModel(parent), m_view(view), m_icon(Ui::icon(QStringLiteral("contato")))
{
    // Forwarding both signals keeps attached views from reading rows while the view's contents
    // change.
    connect(view, &QueryView::aboutToReset, this, [this] { beginResetModel(); });
    connect(view, &QueryView::reset, this, [this] { endResetModel(); });
}

int ContactList::rowCount(const QModelIndex &parent) const
{
    // Through the QPointer, a destroyed view leaves the list empty instead of dangling.
    return parent.isValid() || !m_view ? 0 : m_view->count();
}

int ContactList::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : Count;
}

QString ContactList::text(int row, int viewColumn) const
{
    return m_view->cell(row, viewColumn);
}

QString ContactList::entryText(const QString &nome, const QString &sobrenome)
{
    // "João" and "Silva" give "SILVA, João"; an empty surname gives "João".
    return sobrenome.isEmpty() ? nome : sobrenome.toUpper() + QStringLiteral(", ") + nome;
}

QString ContactList::phoneText(const QString &number, const QString &type)
{
    // "9999-0000" with type "Celular" gives "9999-0000 C"; an empty type leaves a trailing space.
    return number + QLatin1Char(' ') + type.left(1);
}

int ContactList::width(int column)
{
    return column >= 0 && column < Count ? Columns[column].width : 0;
}

QVariant ContactList::data(const QModelIndex &index, int role) const
{
    // Rows past the view's count get nothing, which covers a view that shrank before the model was
    // reset.
    if (!m_view || !index.isValid() || index.row() >= m_view->count())
        return {};
    const int row = index.row();
    // The identity ignores the column; text that is not a number reads as 0.
    if (role == RowIdRole)
        return text(row, fRowId).toLongLong();
    if (role == Qt::DecorationRole)
        return index.column() == Entrada ? QVariant(m_icon) : QVariant();
    // Only display and accessible text get cell text; all other roles are empty.
    if (role != Qt::DisplayRole && role != Qt::AccessibleTextRole)
        return {};
    switch (index.column()) {
    case Entrada:
        return entryText(text(row, fNome), text(row, fSobrenome));
    case PrimeiroNome:
        return text(row, fNome);
    case Sobrenome:
        return text(row, fSobrenome);
    case Empresa:
        return text(row, fEmpresa);
    case Categoria:
        return text(row, fCategoria);
    case Telefone1:
        return phoneText(text(row, fTel1), text(row, fTipo1));
    case Telefone2:
        return phoneText(text(row, fTel2), text(row, fTipo2));
    case Email:
        return text(row, fMail);
    }
    return {};
}

QVariant ContactList::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 && section < Count)
        return QString::fromUtf8(Columns[section].header);
    return {};
}
