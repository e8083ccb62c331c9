/*
 * Shows the import preview of a bank statement in a seven-column table, one row for each
 * LinhaExtrato given, with row r always standing for m_linhas[r]. A summary line counts the lines
 * by state, and bad lines found while reading are listed above the grid. Lines that are not new
 * are greyed out. Only the check box and the category cell can be changed. linhas() merges those
 * two back into copies of the stored lines. importa writes the checked lines through
 * Importacao::grava and closes only when that succeeds; "Alterar colunas..." closes with Remapear
 * instead.
 */
#include "frmExtrato.h"
#include "Connection.h"
#include "QueriesCategories.h"
#include "DateText.h"
#include "Msg.h"
#include "Palette.h"
#include "QueryView.h"
#include "Ui.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

// The most warnings listed by name: with 14 warnings, ten are shown and then "... e mais 4
// linha(s).".
constexpr int AvisosMostrados = 10;

// The category cell edits in a list of the categories that also takes typing.
class TipoDelegate : public QStyledItemDelegate
{
public:
    TipoDelegate(const QStringList &tipos, QObject *parent) : QStyledItemDelegate(parent), m_tipos(tipos) {}

    // A new combo is built each time a category cell starts editing, filled with the category
    // names read when the dialog was built.
    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &, const QModelIndex &) const override
    {
        auto *box = new QComboBox(parent);
        box->setObjectName(QStringLiteral("cboTipo"));
        Ui::typedList(box);
        box->addItems(m_tipos);
        return box;
    }
    void setEditorData(QWidget *editor, const QModelIndex &index) const override
    {
        static_cast<QComboBox *>(editor)->setCurrentText(index.data().toString());
    }
    void setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const override
    {
        // The combo's current text, picked or typed, becomes the cell's text, which linhas() later
        // reads as the line's category.
        model->setData(index, static_cast<QComboBox *>(editor)->currentText());
    }

private:
    QStringList m_tipos;
};

QString situacao(LinhaExtrato::Estado estado)
{
    switch (estado) {
    case LinhaExtrato::Estado::Novo:
        return QStringLiteral("Novo");
    case LinhaExtrato::Estado::Importado:
        return QStringLiteral("Já importado");
    case LinhaExtrato::Estado::Saldo:
        return QStringLiteral("Saldo");
    }
    // Only a value outside the three states reaches here, and it leaves the Situação cell empty.
    return {};
}

} // namespace

frmExtrato::frmExtrato(const QString &conta, const QString &arquivo, const QList<LinhaExtrato> &linhas,
                       const QStringList &avisos, QWidget *parent)
    : QDialog(parent), m_conta(conta), m_linhas(linhas), m_resumo(new QLabel(this)), m_grid(new QTableWidget(this)),
      m_mesmoTipo(new QPushButton(QStringLiteral("&Mesma categoria para todos com este histórico"), this)),
      m_remapear(new QPushButton(QStringLiteral("&Alterar colunas..."), this)),
      m_importar(new QPushButton(QStringLiteral("&Importar"), this)),
      m_cancelar(new QPushButton(QStringLiteral("&Cancelar"), this))
{
    setObjectName(QStringLiteral("frmExtrato"));
    setWindowTitle(QStringLiteral("Importar extrato (OFX)"));
    setModal(true);
    m_resumo->setObjectName(QStringLiteral("lblResumo"));
    m_grid->setObjectName(QStringLiteral("DataGrid1"));
    m_mesmoTipo->setObjectName(QStringLiteral("cmdMesmoTipo"));
    m_remapear->setObjectName(QStringLiteral("cmdRemapear"));
    // Hidden until permiteRemapear is called, so a preview of a file with fixed columns offers no
    // way back.
    m_remapear->hide();
    m_importar->setObjectName(QStringLiteral("Command1"));
    m_cancelar->setObjectName(QStringLiteral("Command2"));
    m_importar->setDefault(true);

    // Each line adds to exactly one tally, and any state other than Novo or Saldo counts as
    // already imported. For example, 5 new, 2 imported and 1 balance line give "5 novo(s), 2 já
    // importado(s), 1 de saldo".
    int novos = 0, importados = 0, saldos = 0;
    for (const LinhaExtrato &l : linhas)
        (l.estado == LinhaExtrato::Estado::Novo ? novos : l.estado == LinhaExtrato::Estado::Saldo ? saldos : importados)++;
    // The label renders the <b> markup, so the file and account names are escaped to show as plain
    // text.
    auto *titulo = new QLabel(QStringLiteral("Extrato <b>%1</b> para o caixa <b>%2</b>")
                                  .arg(arquivo.toHtmlEscaped(), conta.toHtmlEscaped()),
                              this);
    titulo->setObjectName(QStringLiteral("lblExtrato"));
    m_resumo->setText(QStringLiteral("%1 novo(s), %2 já importado(s), %3 de saldo").arg(novos).arg(importados).arg(saldos));
    QFont negrito = m_resumo->font();
    negrito.setBold(true);
    m_resumo->setFont(negrito);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(titulo);
    layout->addWidget(m_resumo);
    if (!avisos.isEmpty()) {
        // A file of many bad lines names the first ones; the dialog stays on the screen.
        QStringList mostrados = avisos.mid(0, AvisosMostrados);
        if (avisos.size() > AvisosMostrados)
            mostrados << QStringLiteral("... e mais %1 linha(s).").arg(avisos.size() - AvisosMostrados);
        auto *aviso = new QLabel(QStringLiteral("Linhas que não serão importadas:\n") + mostrados.join(QLatin1Char('\n')), this);
        aviso->setObjectName(QStringLiteral("lblAvisos"));
        aviso->setWordWrap(true);
        aviso->setStyleSheet(Palette::warningNoteStyle());
        layout->addWidget(aviso);
    }
    layout->addWidget(m_grid, 1);
    auto *botoes = new QHBoxLayout;
    botoes->addWidget(m_mesmoTipo);
    botoes->addWidget(m_remapear);
    botoes->addStretch(1);
    botoes->addWidget(m_importar);
    botoes->addWidget(m_cancelar);
    layout->addLayout(botoes);

    m_grid->setColumnCount(7);
    m_grid->setHorizontalHeaderLabels({QString(), QStringLiteral("Data"), QStringLiteral("Histórico"),
                                       QStringLiteral("Valor"), QStringLiteral("D/C"), QStringLiteral("Tipo"),
                                       QStringLiteral("Situação")});
    m_grid->setAccessibleName(QStringLiteral("Lançamentos do extrato"));
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grid->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                            QAbstractItemView::AnyKeyPressed);
    m_grid->verticalHeader()->setVisible(false);
    m_grid->setRowCount(int(linhas.size()));
    QStringList tipos;
    // The category list is read once here, so categories added while the preview is open are not
    // offered.
    QueryView categorias;
    categorias.open(Queries::Categories::Lista);
    for (int r = 0; r < categorias.count(); ++r)
        tipos << categorias.cell(r, categorias.columnIndex(Queries::Categories::Coluna));
    m_grid->setItemDelegateForColumn(ColTipo, new TipoDelegate(tipos, m_grid));

    const QColor cinza = Palette::dimmedText();
    for (int r = 0; r < linhas.size(); ++r) {
        const LinhaExtrato &l = linhas[r];
        // Cells are read-only unless asked otherwise, and only the Tipo cell asks. Greyed lines
        // keep a check box that follows their stored mark.
        auto item = [&](int col, const QString &text, bool editable = false) {
            auto *it = new QTableWidgetItem(text);
            if (!editable)
                it->setFlags(it->flags() & ~Qt::ItemIsEditable);
            if (l.estado != LinhaExtrato::Estado::Novo)
                it->setForeground(cinza);
            m_grid->setItem(r, col, it);
            return it;
        };
        auto *marca = item(ColMarca, QString());
        marca->setFlags(marca->flags() | Qt::ItemIsUserCheckable);
        marca->setCheckState(l.marcada ? Qt::Checked : Qt::Unchecked);
        item(ColData, DateText::format(l.lancamento.data));
        item(ColHistorico, l.lancamento.descricao)->setToolTip(l.lancamento.descricao);
        // The value is shown without its sign; a negative value shows its absolute amount here and
        // "Débito" in the D/C column.
        item(ColValor, l.lancamento.valor.abs().text())
            ->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        item(ColLado, l.lancamento.valor.isNegative() ? QStringLiteral("Débito") : QStringLiteral("Crédito"));
        item(ColTipo, l.tipo, true);
        item(ColSituacao, situacao(l.estado));
    }
    m_grid->resizeColumnsToContents();
    m_grid->horizontalHeader()->setSectionResizeMode(ColHistorico, QHeaderView::Stretch);
    // The Tipo column is kept at least 2400 twips wide even when its contents are narrower.
    m_grid->setColumnWidth(ColTipo, qMax(m_grid->columnWidth(ColTipo), Ui::twips(2400)));
    resize(Ui::twips(13500), Ui::twips(7500));

    // The current row is used; with no current row (-1), aplicaTipoAosIguais returns without
    // changing anything.
    connect(m_mesmoTipo, &QPushButton::clicked, this, [this] { aplicaTipoAosIguais(m_grid->currentRow()); });
    // The result 2 differs from Accepted (1) and Rejected (0), so the caller can tell this choice
    // apart from the other two.
    connect(m_remapear, &QPushButton::clicked, this, [this] { done(Remapear); });
    connect(m_importar, &QPushButton::clicked, this, &frmExtrato::importa);
    connect(m_cancelar, &QPushButton::clicked, this, &QDialog::reject);
}

void frmExtrato::permiteRemapear()
{
    m_remapear->show();
}

QList<LinhaExtrato> frmExtrato::linhas() const
{
    // Date, description, value and state come unchanged from the constructor's lines; only the
    // mark and the category are taken from the grid.
    QList<LinhaExtrato> out = m_linhas;
    for (int r = 0; r < out.size(); ++r) {
        out[r].marcada = m_grid->item(r, ColMarca)->checkState() == Qt::Checked;
        out[r].tipo = m_grid->item(r, ColTipo)->text();
    }
    return out;
}

void frmExtrato::setTipo(int row, const QString &tipo)
{
    // Rows outside the grid are ignored.
    if (row >= 0 && row < m_grid->rowCount())
        m_grid->item(row, ColTipo)->setText(tipo);
}

void frmExtrato::aplicaTipoAosIguais(int row)
{
    if (row < 0 || row >= m_grid->rowCount())
        return;
    // Matching uses the description as read from the file, compared as exact text, so lines whose
    // descriptions differ only in case or spacing keep their own category.
    const QString historico = m_linhas[row].lancamento.descricao;
    const QString tipo = m_grid->item(row, ColTipo)->text();
    for (int r = 0; r < m_linhas.size(); ++r)
        if (m_linhas[r].lancamento.descricao == historico)
            m_grid->item(r, ColTipo)->setText(tipo);
}

void frmExtrato::importa()
{
    const QList<LinhaExtrato> escolhidas = linhas();
    // With nothing checked, the user is warned and nothing is written.
    if (std::none_of(escolhidas.begin(), escolhidas.end(), [](const LinhaExtrato &l) { return l.marcada; })) {
        Msg::warning(this, QStringLiteral("Nenhum lançamento está marcado para importar."));
        return;
    }
    // A write that fails has been told; the preview stays as the user left it.
    if (!Importacao::grava(Connection::main(), m_conta, escolhidas, &m_gravadas))
        return;
    // Reached only after grava succeeds; m_gravadas, filled in by grava, is what gravadas() gives
    // back.
    accept();
}
