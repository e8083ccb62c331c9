/*
 * Keeps the register of local holidays in a grid opened on a query, adds them through a small
 * dialog and checks each edit typed into the grid. The dialog and the grid edits both go through
 * acceptHoliday, which refuses a blank or unreadable date or a day that another row already closes
 * (sameDay), and turns what was typed into the texts that are stored. The dialog writes the new
 * row through the owner window's view with a log line. Deletions log the current row's date and
 * description.
 */
#include "frmFeriados.h"
#include "AddDialog.h"
#include "DateText.h"
#include "Input.h"
#include "Msg.h"
#include "QueriesFeriados.h"

#include <QCheckBox>
#include <QLineEdit>

namespace {

// Only "Não", "Nao" or "N" read as no, after trimming and in any case; any other text, such as
// "Sim", "s" or "x", reads as yes.
bool readsYes(const QString &text)
{
    return text.trimmed().compare(QStringLiteral("Não"), Qt::CaseInsensitive) != 0 &&
           text.trimmed().compare(QStringLiteral("Nao"), Qt::CaseInsensitive) != 0 &&
           text.trimmed().compare(QStringLiteral("N"), Qt::CaseInsensitive) != 0;
}

// "Adicionar feriado local": the date, its name and whether it repeats every year.
class frmFeriados2 : public AddDialog
{
public:
    // The owner must be a frmFeriados, because OK casts it back to reach acceptHoliday.
    explicit frmFeriados2(frmFeriados *owner)
        : AddDialog(owner, QStringLiteral("Adicionar feriado local")),
          m_data(addField(QStringLiteral("Data:"), QStringLiteral("Text1"))),
          m_descricao(addField(QStringLiteral("Descrição:"), QStringLiteral("Text2"))),
          m_todoAno(addCheck(QStringLiteral("Todo ano (o mesmo dia e mês)"), QStringLiteral("Check1"), true))
    {
        setObjectName(QStringLiteral("frmFeriados2"));
        m_data->setPlaceholderText(QStringLiteral("dd/mm/aaaa"));
    }

    void OK() override
    {
        // editingCurrent is false because the new holiday is not yet a row, so every row in the
        // view is compared with it. When the holiday is refused, acceptHoliday has already told
        // the user why.
        const auto f = static_cast<frmFeriados *>(owner())->acceptHoliday(m_data->text(), m_descricao->text(),
                                                                          m_todoAno->isChecked(), false);
        if (!f)
            return;
        // The stored values come from the accepted holiday, not from the fields: the date is
        // reformatted, the description is trimmed and the flag is written as "Sim" or "Não".
        addRow({{QStringLiteral("Data"), f->data},
                {QStringLiteral("Descrição"), f->descricao},
                {QStringLiteral("Todo Ano"), f->todoAno}},
               QStringLiteral(" Adicionado feriado local ") + f->data + QLatin1Char(' ') + f->descricao);
    }

private:
    QLineEdit *m_data;
    QLineEdit *m_descricao;
    QCheckBox *m_todoAno;
};

} // namespace

frmFeriados::frmFeriados(QWidget *parent) : RegisterWindow(QStringLiteral("Feriados locais"), parent)
{
    setObjectName(QStringLiteral("frmFeriados"));
    addStandardLinks();
    auto *holidays = new QueryView({}, this);
    holidays->setObjectName(QStringLiteral("Adodc1"));
    setView(holidays, {{QStringLiteral("Data"), QStringLiteral("Data")},
                       {QStringLiteral("Descrição"), QStringLiteral("Descrição")},
                       {QStringLiteral("Todo ano"), QStringLiteral("Todo Ano")}});
    setStretchColumn(1, 600);
    holidays->open(Queries::Feriados::Lista);
}

void frmFeriados::Adicionar()
{
    // A change still pending in the grid is stored first, because the dialog adds its row through
    // this window's view.
    if (!storeCurrent())
        return;
    frmFeriados2 dialog(this);
    dialog.exec();
}

// Returns the first clashing row, or -1. For example, an existing row 25/12/2023 marked every year
// clashes with a new 25/12/2025 that is not yearly. An existing 07/09/2024 marked "Não" does not
// clash with a new 07/09/2025 that is not yearly, because the years differ. Rows whose date does
// not read are skipped.
int frmFeriados::sameDay(const QDate &dia, bool todoAno, bool editingCurrent) const
{
    const int data = view()->columnIndex(QStringLiteral("Data"));
    const int todo = view()->columnIndex(QStringLiteral("Todo Ano"));
    for (int row = 0; row < view()->count(); ++row) {
        // When a grid cell is being edited, the row being edited is left out so that it does not
        // clash with itself.
        if (editingCurrent && row == view()->position())
            continue;
        const QDate other = DateText::read(view()->cell(row, data));
        if (!other.isValid() || other.day() != dia.day() || other.month() != dia.month())
            continue;
        // A day and month kept every year closes that day in any year.
        if (todoAno || readsYes(view()->cell(row, todo)) || other.year() == dia.year())
            return row;
    }
    return -1;
}

// The checks run in order: blank, then not a date, then already closed. The first one that fails
// shows its message and returns nothing. The clash message shows the day as dd/MM together with
// the description of the row that clashes.
std::optional<frmFeriados::Feriado> frmFeriados::acceptHoliday(const QString &data, const QString &descricao,
                                                             bool todoAno, bool editingCurrent)
{
    if (data.trimmed().isEmpty()) {
        Msg::error(this, QStringLiteral("A data do feriado não pode ficar em branco."));
        return std::nullopt;
    }
    const QDate dia = DateText::read(data);
    if (!dia.isValid()) {
        Msg::error(this, Input::notADate(QStringLiteral("Data")));
        return std::nullopt;
    }
    if (const int row = sameDay(dia, todoAno, editingCurrent); row >= 0) {
        Msg::error(this, QStringLiteral("Já existe um feriado local em %1: %2.")
                             .arg(dia.toString(QStringLiteral("dd/MM")),
                                  view()->cell(row, view()->columnIndex(QStringLiteral("Descrição")))));
        return std::nullopt;
    }
    return Feriado{DateText::format(dia), descricao.trimmed(), todoAno ? QStringLiteral("Sim") : QStringLiteral("Não")};
}

std::optional<QString> frmFeriados::checkCell(const QString &field, const QString &text)
{
    const QString data = view()->value(QStringLiteral("Data"));
    const QString todo = view()->value(QStringLiteral("Todo Ano"));
    if (field == u"Data") {
        const auto f = acceptHoliday(text, {}, readsYes(todo), true);
        return f ? std::optional<QString>(f->data) : std::nullopt;
    }
    if (field == u"Todo Ano") {
        const auto f = acceptHoliday(data, {}, readsYes(text), true);
        // The stored flag is the normalized text, so typing "s" stores "Sim".
        return f ? std::optional<QString>(f->todoAno) : std::nullopt;
    }
    return text.trimmed();
}

// Reads the current row, so it must be built while the row about to be deleted is still current.
QString frmFeriados::deletionLogLine() const
{
    return QStringLiteral(" Excluído feriado local ") + view()->value(QStringLiteral("Data")) + QLatin1Char(' ') +
           view()->value(QStringLiteral("Descrição"));
}
