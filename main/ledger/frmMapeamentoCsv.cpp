/*
 * Lets the user map the columns of a CSV statement to the ledger's fields, over a preview of the
 * file's first lines. setMapeamento fills every control while m_preenchendo is set, so that the
 * controls' change signals do not redraw the preview halfway, and then calls mostra once. mostra
 * rebuilds the column lists when the titles change, redraws the grid with the role of each column,
 * and counts what the current choices would import. Changing the separator splits the shared
 * ExtratoCsv again and replaces every choice with its guess. continua accepts only a complete
 * mapping that yields at least one entry that is not a balance line.
 */
#include "frmMapeamentoCsv.h"
#include "Msg.h"
#include "Palette.h"
#include "Ui.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

// The file's lines shown under the choices: its top, enough to see the titles and a few movements.
constexpr int LinhasMostradas = 30;
// A line of thousands of fields is no statement; the grid shows its first ones.
constexpr int ColunasMostradas = 100;

// An encoding that is not listed gives an empty name.
QString nomeCodificacao(Encoding::Name n)
{
    switch (n) {
    case Encoding::Name::Utf8:
        return QStringLiteral("UTF-8");
    case Encoding::Name::Utf8Bom:
        return QStringLiteral("UTF-8 com BOM");
    case Encoding::Name::Utf16Bom:
        return QStringLiteral("UTF-16");
    case Encoding::Name::Windows1252:
        return QStringLiteral("Windows-1252 (Latin-1)");
    }
    return {};
}

// Gives the selected item's data: -1 for "(nenhuma)" in the column lists, otherwise the 0-based
// column index.
int escolhida(const QComboBox *box)
{
    return box->currentData().toInt();
}

// A value that is not listed falls back to the first item. In the column lists that item is
// "(nenhuma)", so a saved column 7 in a file of 5 columns shows as none.
void escolhe(QComboBox *box, const QVariant &valor)
{
    const int i = box->findData(valor);
    box->setCurrentIndex(i >= 0 ? i : 0);
}

} // namespace

// The statement is held by reference, so splitting it again with another separator here also
// changes the caller's object.
frmMapeamentoCsv::frmMapeamentoCsv(ExtratoCsv &extrato, const QString &arquivo, const MapeamentoCsv &inicial,
                                   QWidget *parent)
    : QDialog(parent), m_extrato(extrato), m_separador(new QComboBox(this)), m_cabecalho(new QSpinBox(this)),
      m_data(new QComboBox(this)), m_formaData(new QComboBox(this)), m_historico(new QComboBox(this)),
      m_valor(new QComboBox(this)), m_decimal(new QComboBox(this)), m_debito(new QComboBox(this)),
      m_credito(new QComboBox(this)), m_documento(new QComboBox(this)), m_categoria(new QComboBox(this)),
      m_positivosDebitos(new QCheckBox(QStringLiteral("Valores &positivos são débitos (fatura de cartão)"), this)),
      m_saldos(new QCheckBox(QStringLiteral("&Ignorar linhas de saldo e de total (\"Saldo\", \"SALDO ANTERIOR\", \"Total\")"),
                             this)),
      m_semTitulos(new QLabel(this)), m_grid(new QTableWidget(this)), m_resumo(new QLabel(this)),
      m_continuar(new QPushButton(QStringLiteral("Co&ntinuar"), this)),
      m_cancelar(new QPushButton(QStringLiteral("&Cancelar"), this))
{
    setObjectName(QStringLiteral("frmMapeamentoCsv"));
    setWindowTitle(QStringLiteral("Importar extrato (CSV)"));
    setModal(true);
    m_separador->setObjectName(QStringLiteral("cboSeparador"));
    m_cabecalho->setObjectName(QStringLiteral("spnCabecalho"));
    m_data->setObjectName(QStringLiteral("cboData"));
    m_formaData->setObjectName(QStringLiteral("cboFormaData"));
    m_historico->setObjectName(QStringLiteral("cboHistorico"));
    m_valor->setObjectName(QStringLiteral("cboValor"));
    m_decimal->setObjectName(QStringLiteral("cboDecimal"));
    m_debito->setObjectName(QStringLiteral("cboDebito"));
    m_credito->setObjectName(QStringLiteral("cboCredito"));
    m_documento->setObjectName(QStringLiteral("cboDocumento"));
    m_categoria->setObjectName(QStringLiteral("cboCategoria"));
    m_positivosDebitos->setObjectName(QStringLiteral("chkPositivosDebitos"));
    m_saldos->setObjectName(QStringLiteral("chkSaldos"));
    m_semTitulos->setObjectName(QStringLiteral("lblSemTitulos"));
    m_grid->setObjectName(QStringLiteral("DataGrid1"));
    m_resumo->setObjectName(QStringLiteral("lblResumo"));
    m_continuar->setObjectName(QStringLiteral("Command1"));
    m_cancelar->setObjectName(QStringLiteral("Command2"));
    m_continuar->setDefault(true);

    // The item data are the separator characters themselves, so escolhe can match them against
    // MapeamentoCsv::separador.
    m_separador->addItem(QStringLiteral("; (ponto e vírgula)"), QChar(u';'));
    m_separador->addItem(QStringLiteral(", (vírgula)"), QChar(u','));
    m_separador->addItem(QStringLiteral("Tabulação"), QChar(u'\t'));
    m_separador->addItem(QStringLiteral("| (barra vertical)"), QChar(u'|'));
    // The date forms are stored as int, and setMapeamento looks them up as int(m.formaData).
    m_formaData->addItem(QStringLiteral("dd/mm/aaaa"), int(MapeamentoCsv::FormaData::DiaMesAno));
    m_formaData->addItem(QStringLiteral("aaaa-mm-dd"), int(MapeamentoCsv::FormaData::AnoMesDia));
    m_formaData->addItem(QStringLiteral("mm/dd/aaaa"), int(MapeamentoCsv::FormaData::MesDiaAno));
    m_decimal->addItem(QStringLiteral("Vírgula (1.234,56)"), QChar(u','));
    m_decimal->addItem(QStringLiteral("Ponto (1,234.56)"), QChar(u'.'));

    auto *titulo = new QLabel(QStringLiteral("Extrato <b>%1</b> (texto em %2): escolha o que é cada coluna.")
                                  .arg(arquivo.toHtmlEscaped(), nomeCodificacao(extrato.codificacao())),
                              this);
    titulo->setObjectName(QStringLiteral("lblExtrato"));
    m_semTitulos->setText(QStringLiteral("O arquivo não tem uma linha de títulos acima dos lançamentos: estas escolhas "
                                         "não poderão ser lembradas para o próximo arquivo."));
    m_semTitulos->setWordWrap(true);
    m_semTitulos->setStyleSheet(Palette::noteStyle());

    auto *campos = new QGridLayout;
    // Places each caption at grid column 2*coluna and its control at 2*coluna+1. The label becomes
    // the control's buddy so that the caption's shortcut key focuses the control.
    auto par = [&](int linha, int coluna, const QString &legenda, QWidget *campo) {
        auto *label = new QLabel(legenda, this);
        label->setBuddy(campo);
        campo->setAccessibleName(Ui::plainCaption(legenda));
        campos->addWidget(label, linha, coluna * 2);
        campos->addWidget(campo, linha, coluna * 2 + 1);
    };
    par(0, 0, QStringLiteral("&Separador:"), m_separador);
    par(0, 1, QStringLiteral("Linhas de cabeça&lho:"), m_cabecalho);
    par(1, 0, QStringLiteral("&Data:"), m_data);
    par(1, 1, QStringLiteral("&Forma da data:"), m_formaData);
    par(2, 0, QStringLiteral("&Histórico:"), m_historico);
    par(2, 1, QStringLiteral("Cate&goria:"), m_categoria);
    par(3, 0, QStringLiteral("&Valor:"), m_valor);
    par(3, 1, QStringLiteral("&Marca decimal:"), m_decimal);
    par(4, 0, QStringLiteral("Dé&bito:"), m_debito);
    par(4, 1, QStringLiteral("C&rédito:"), m_credito);
    par(5, 0, QStringLiteral("D&ocumento / identificador:"), m_documento);
    campos->addWidget(m_positivosDebitos, 6, 0, 1, 4);
    campos->addWidget(m_saldos, 7, 0, 1, 4);
    campos->setColumnStretch(1, 1);
    campos->setColumnStretch(3, 1);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(titulo);
    layout->addLayout(campos);
    layout->addWidget(m_semTitulos);
    layout->addWidget(m_grid, 1);
    layout->addWidget(m_resumo);
    auto *botoes = new QHBoxLayout;
    botoes->addStretch(1);
    botoes->addWidget(m_continuar);
    botoes->addWidget(m_cancelar);
    layout->addLayout(botoes);

    m_grid->setAccessibleName(QStringLiteral("Primeiras linhas do arquivo"));
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->setSelectionMode(QAbstractItemView::NoSelection);
    m_grid->setWordWrap(false);
    m_grid->horizontalHeader()->setStretchLastSection(true);
    m_grid->verticalHeader()->setDefaultSectionSize(m_grid->fontMetrics().height() + 6);
    m_resumo->setWordWrap(true);
    resize(Ui::twips(13500), Ui::twips(8600));

    // Runs before the signals below are connected, so filling the controls at start triggers
    // nothing. It ends with a single call to mostra.
    setMapeamento(inicial);

    // The separator is not in this list: changing it splits the file again, so it goes to
    // separadorMudou instead.
    for (QComboBox *box : {m_data, m_formaData, m_historico, m_valor, m_decimal, m_debito, m_credito, m_documento,
                           m_categoria})
        connect(box, &QComboBox::currentIndexChanged, this, &frmMapeamentoCsv::mostra);
    connect(m_cabecalho, &QSpinBox::valueChanged, this, &frmMapeamentoCsv::mostra);
    connect(m_positivosDebitos, &QCheckBox::toggled, this, &frmMapeamentoCsv::mostra);
    connect(m_saldos, &QCheckBox::toggled, this, &frmMapeamentoCsv::mostra);
    connect(m_separador, &QComboBox::currentIndexChanged, this, &frmMapeamentoCsv::separadorMudou);
    connect(m_continuar, &QPushButton::clicked, this, &frmMapeamentoCsv::continua);
    connect(m_cancelar, &QPushButton::clicked, this, &QDialog::reject);
}

// Reads the controls as they stand. A column set to "(nenhuma)" comes back as -1.
MapeamentoCsv frmMapeamentoCsv::mapeamento() const
{
    MapeamentoCsv m;
    m.separador = m_separador->currentData().toChar();
    m.cabecalho = m_cabecalho->value();
    m.data = escolhida(m_data);
    m.historico = escolhida(m_historico);
    m.valor = escolhida(m_valor);
    m.debito = escolhida(m_debito);
    m.credito = escolhida(m_credito);
    m.documento = escolhida(m_documento);
    m.categoria = escolhida(m_categoria);
    m.formaData = MapeamentoCsv::FormaData(m_formaData->currentData().toInt());
    m.decimal = m_decimal->currentData().toChar();
    m.positivosSaoDebitos = m_positivosDebitos->isChecked();
    m.pulaSaldos = m_saldos->isChecked();
    return m;
}

// The order of these steps matters. The file is split first, because the record count and the
// column names depend on the separator. The spin box's range is set before its value, because
// setValue clamps to the range. The column lists are filled after the header value, because their
// names come from the header lines, and only then are the column choices selected.
void frmMapeamentoCsv::setMapeamento(const MapeamentoCsv &m)
{
    m_preenchendo = true;
    if (m.separador != m_extrato.separador())
        m_extrato.separa(m.separador);
    escolhe(m_separador, m.separador);
    m_cabecalho->setRange(0, int(m_extrato.registros().size()));
    m_cabecalho->setValue(m.cabecalho);
    preencheColunas();
    escolhe(m_data, m.data);
    escolhe(m_historico, m.historico);
    escolhe(m_valor, m.valor);
    escolhe(m_debito, m.debito);
    escolhe(m_credito, m.credito);
    escolhe(m_documento, m.documento);
    escolhe(m_categoria, m.categoria);
    escolhe(m_formaData, int(m.formaData));
    escolhe(m_decimal, m.decimal);
    m_positivosDebitos->setChecked(m.positivosSaoDebitos);
    m_saldos->setChecked(m.pulaSaldos);
    m_preenchendo = false;
    mostra();
}

// The signal blocker keeps clear and addItem from emitting currentIndexChanged. Each list keeps
// its previous choice by column index: column 3 stays chosen if it still exists, otherwise the
// list falls back to "(nenhuma)". Items read "c+1: name" and carry the data c.
void frmMapeamentoCsv::preencheColunas()
{
    const QStringList nomes = m_extrato.nomesColunas(m_cabecalho->value());
    for (QComboBox *box : {m_data, m_historico, m_valor, m_debito, m_credito, m_documento, m_categoria}) {
        const QSignalBlocker quieto(box);
        const int antes = escolhida(box);
        box->clear();
        box->addItem(QStringLiteral("(nenhuma)"), -1);
        for (int c = 0; c < nomes.size(); ++c)
            box->addItem(QStringLiteral("%1: %2").arg(c + 1).arg(nomes[c]), c);
        escolhe(box, antes);
    }
}

void frmMapeamentoCsv::mostra()
{
    if (m_preenchendo)
        return;
    const MapeamentoCsv m = mapeamento();
    const QStringList nomes = m_extrato.nomesColunas(m.cabecalho);
    // The titles follow the header's last line; the lists keep what was chosen in them.
    if (m_data->count() != nomes.size() + 1 || m_data->itemText(1) != QStringLiteral("1: %1").arg(nomes.value(0)))
        preencheColunas();
    // The note is shown only when the chosen header lines give no titles.
    m_semTitulos->setVisible(m_extrato.titulos(m.cabecalho).isEmpty());

    const QList<Csv::Record> &registros = m_extrato.registros();
    // Shows the header lines plus 30 rows, but never more rows than there are records. For
    // example, a header of 2 over 100 records shows 32 rows, and over 10 records shows all 10. The
    // max with 0 keeps a negative header from shrinking this.
    const int linhas = int(std::min<qsizetype>(registros.size(), std::max(m.cabecalho, 0) + LinhasMostradas));
    QStringList titulos;
    const QList<std::pair<int, QString>> papeis = {{m.data, QStringLiteral("Data")},
                                                   {m.historico, QStringLiteral("Histórico")},
                                                   {m.valor, QStringLiteral("Valor")},
                                                   {m.debito, QStringLiteral("Débito")},
                                                   {m.credito, QStringLiteral("Crédito")},
                                                   {m.documento, QStringLiteral("Documento")},
                                                   {m.categoria, QStringLiteral("Categoria")}};
    for (int c = 0; c < nomes.size(); ++c) {
        QString papel = QStringLiteral("não importada");
        // When two roles pick the same column, the one later in papeis wins; for example, Valor on
        // column 0 overrides Data.
        for (const auto &[coluna, nome] : papeis)
            if (coluna == c)
                papel = nome;
        titulos << QStringLiteral("%1\n[%2]").arg(nomes[c], papel);
    }
    // The width is the larger of the title count and the widest record shown, capped at 100
    // columns. Columns without a title get "Coluna N", and mid drops any titles beyond the cap.
    int largura = int(nomes.size());
    for (int r = 0; r < linhas; ++r)
        largura = std::max(largura, int(registros[r].fields.size()));
    largura = std::min(largura, ColunasMostradas);
    m_grid->clear();
    m_grid->setColumnCount(largura);
    m_grid->setRowCount(linhas);
    for (int c = int(titulos.size()); c < largura; ++c)
        titulos << QStringLiteral("Coluna %1\n[não importada]").arg(c + 1);
    titulos = titulos.mid(0, largura);
    m_grid->setHorizontalHeaderLabels(titulos);
    const QColor cinza = Palette::dimmedText();
    for (int r = 0; r < linhas; ++r) {
        const Csv::Record &reg = registros[r];
        // The row header shows the record's own line number in the file, taken from Csv::Record,
        // not the row's position in the grid.
        m_grid->setVerticalHeaderItem(r, new QTableWidgetItem(QString::number(reg.line)));
        for (int c = 0; c < reg.fields.size() && c < largura; ++c) {
            auto *item = new QTableWidgetItem(reg.fields[c].simplified());
            if (r < m.cabecalho)
                item->setForeground(cinza);
            m_grid->setItem(r, c, item);
        }
    }
    m_grid->resizeColumnsToContents();
    for (int c = 0; c < largura; ++c)
        m_grid->setColumnWidth(c, std::min(m_grid->columnWidth(c), Ui::twips(4200)));

    const QString falta = m.falta();
    // An incomplete mapping shows what is missing and skips the parse below.
    if (!falta.isEmpty()) {
        m_resumo->setText(falta);
        m_resumo->setStyleSheet(Palette::errorNoteStyle());
        return;
    }
    QStringList avisos;
    // The whole file is parsed again on every change. For example, 40 entries read, 2 of them
    // balance lines, with 3 warnings, reads "38 lançamento(s), 2 linha(s)..., 3 linha(s)".
    const QList<LancamentoExtrato> lidos = m_extrato.lancamentos(m, &avisos);
    const auto saldos = std::count_if(lidos.begin(), lidos.end(), [](const LancamentoExtrato &l) { return l.saldo; });
    m_resumo->setText(QStringLiteral("Com estas escolhas: %1 lançamento(s), %2 linha(s) de saldo ou total, "
                                     "%3 linha(s) que não serão importadas.")
                          .arg(lidos.size() - saldos)
                          .arg(saldos)
                          .arg(avisos.size()));
    m_resumo->setStyleSheet(avisos.isEmpty() ? Palette::checkedNoteStyle() : Palette::warningNoteStyle());
}

void frmMapeamentoCsv::separadorMudou()
{
    // The guard is needed because setMapeamento selects a separator, which emits
    // currentIndexChanged and would otherwise call this again.
    if (m_preenchendo)
        return;
    m_extrato.separa(m_separador->currentData().toChar());
    // Takes the statement's own guess for the new split, which replaces every column choice the
    // user had made.
    setMapeamento(m_extrato.adivinha());
}

void frmMapeamentoCsv::continua()
{
    const MapeamentoCsv m = mapeamento();
    // Runs the same completeness check as mostra, but shows a message box instead of the summary
    // label.
    if (const QString falta = m.falta(); !falta.isEmpty()) {
        Msg::warning(this, falta);
        return;
    }
    const QList<LancamentoExtrato> lidos = m_extrato.lancamentos(m, nullptr);
    // Balance lines alone are not enough: at least one real entry is required before the dialog is
    // accepted.
    if (std::none_of(lidos.begin(), lidos.end(), [](const LancamentoExtrato &l) { return !l.saldo; })) {
        Msg::warning(this, QStringLiteral("Com estas escolhas nenhuma linha do arquivo é um lançamento. Confira as "
                                          "colunas, a forma da data e a marca decimal."));
        return;
    }
    accept();
}
