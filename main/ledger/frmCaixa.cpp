/*
 * Register window for one account's movements. Each filter change (account, category, search text)
 * goes to PegaSaldo. PegaSaldo stores or cancels a pending grid edit, asks Ledger::filtro for the
 * list and summary statements, reopens the view paged or whole, and fills the summary panel. The
 * running-balance column is worked out on demand by saldoNaLinha and cached in m_saldos until the
 * view signals a change. Adding and editing go through frmCaixa2 and frmCaixa3, and OFX or CSV
 * statements through a frmExtrato preview. The chosen account is saved on close and restored on
 * the next open.
 */
#include "frmCaixa.h"
#include "Connection.h"
#include "Ledger.h"
#include "QueriesLedger.h"
#include "Msg.h"
#include "Settings.h"
#include "FilterStrip.h"
#include "ShadowLabel.h"
#include "SummaryPanel.h"
#include "Ui.h"
#include "frmCaixa2.h"
#include "frmCaixa3.h"
#include "ExtratoOfx.h"
#include "Import.h"
#include "ImportCsv.h"
#include "frmExtrato.h"
#include "frmMapeamentoCsv.h"

#include <QAction>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QMenu>

#include <QCloseEvent>
#include <QScopedValueRollback>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>
#include <QToolButton>

namespace {

// First item of the category combo. PegaSaldo reads it as no category filter, and Adicionar does
// not preset it in a new movement.
const QString AllCategories = QStringLiteral("* Mostrar todos");
// Rows the grid reads at a time, more than a maximised window shows; the rest come as it is scrolled.
constexpr int Pagina = 200;

// Qt's own dialog, so it speaks Portuguese everywhere; the patterns in any letter case.
QString escolheArquivo(QWidget *parent, const QString &titulo, const QString &filtro)
{
    QFileDialog dialog(parent, titulo, QDir::homePath(), filtro);
    dialog.setObjectName(QStringLiteral("dlgExtrato"));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    // Clearing CaseSensitive lets the patterns match in any letter case, so "*.ofx" also lists
    // "EXTRATO.OFX".
    dialog.setFilter(dialog.filter() & ~QDir::CaseSensitive);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setLabelText(QFileDialog::Accept, QStringLiteral("Abrir"));
    // An empty string means nothing was chosen; the import slots do nothing then.
    return dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty() ? dialog.selectedFiles().first()
                                                                                    : QString();
}

const QString SaldoHeader = QStringLiteral("Saldo");
// Over a filtered list the running balance is still the whole account's.
const QString SaldoDaContaHeader = QStringLiteral("Saldo da conta");
// Zero-based index of the balance column: Data 0, Caixa 1, Documento 2, Histórico 3, Tipo 4,
// Débito 5, Crédito 6, Saldo 7, in the order given to setView.
const int SaldoColumn = 7;

} // namespace

frmCaixa::frmCaixa(QWidget *parent)
    : RegisterWindow(QStringLiteral("Controle de Movimentações"), parent), m_mov(new QueryView({}, this)),
      m_conta(new QComboBox(this)), m_tipo(new QComboBox(this)), m_busca(new QLineEdit(this)),
      m_mostrarTudo(new QPushButton(QStringLiteral("Mostrar tudo"), this)),
      m_panel(new SummaryPanel(QStringLiteral("Controle de Movimentações"),
                               QStringLiteral("Selecione uma conta no menu abaixo."), this)),
      m_refresh(new QTimer(this)), m_reload(new QTimer(this))
{
    setObjectName(QStringLiteral("frmCaixa"));
    addStandardLinks(true);
    connect(m_linkEditar, &QToolButton::clicked, this, &frmCaixa::Editar);
    m_actImportar = new QAction(QStringLiteral("&Importar extrato (OFX)..."), this);
    m_actImportar->setObjectName(QStringLiteral("mnuImportar"));
    connect(m_actImportar, &QAction::triggered, this, &frmCaixa::ImportarExtrato);
    // Both import actions go just above Fechar, with a separator between them and it.
    arquivoMenu()->insertAction(m_actFechar, m_actImportar);
    m_actImportarCsv = new QAction(QStringLiteral("Importar extrato (&CSV)..."), this);
    m_actImportarCsv->setObjectName(QStringLiteral("mnuImportarCsv"));
    connect(m_actImportarCsv, &QAction::triggered, this, &frmCaixa::ImportarExtratoCsv);
    arquivoMenu()->insertAction(m_actFechar, m_actImportarCsv);
    arquivoMenu()->insertSeparator(m_actFechar);

    m_conta->setObjectName(QStringLiteral("Combo1"));
    m_tipo->setObjectName(QStringLiteral("Combo2"));
    m_busca->setObjectName(QStringLiteral("Text1"));
    m_mostrarTudo->setObjectName(QStringLiteral("Command1"));
    Ui::typedList(m_conta);
    Ui::typedList(m_tipo);
    m_conta->setMinimumWidth(Ui::twips(1400));
    m_tipo->setMinimumWidth(Ui::twips(2800));
    m_busca->setClearButtonEnabled(true);
    auto *filters = new FilterStrip(this);
    filters->addField(QStringLiteral("&Conta:"), m_conta);
    filters->addField(QStringLiteral("&Tipo:"), m_tipo, 1);
    filters->addField(QStringLiteral("&Localizar:"), m_busca, 2);
    filters->addWidget(m_mostrarTudo);
    body()->insertWidget(0, filters);
    body()->addWidget(m_panel);
    m_saldo = m_panel->addPair(QStringLiteral("Saldo Atual:"), QStringLiteral("R$ 0,00"), QStringLiteral("lblSaldo"),
                               QStringLiteral("lblCapSaldo"));
    m_numero = m_panel->addPair(QStringLiteral("Número de Movimentações:"), QStringLiteral("0"),
                                QStringLiteral("lblNumero"));
    m_ultima = m_panel->addPair(QStringLiteral("Última Movimentação:"), QStringLiteral("Não disponível."),
                                QStringLiteral("lblUltima"));

    // The side a movement does not use holds "0,00"; it shows empty.
    const auto lado = [](const QString &stored) {
        const auto valor = Money::read(stored);
        return valor && valor->isZero() ? QString() : stored;
    };
    const Qt::Alignment right = Qt::AlignRight | Qt::AlignVCenter;
    // The balance column has no stored field; each row's text comes from saldoNaLinha.
    setView(m_mov, {{QStringLiteral("Data"), QStringLiteral("Data"), 1300},
                    {QStringLiteral("Caixa"), QStringLiteral("Caixa"), 800},
                    {QStringLiteral("Documento"), QStringLiteral("Documento"), 1300},
                    {QStringLiteral("Histórico"), QStringLiteral("Histórico")},
                    {QStringLiteral("Tipo"), QStringLiteral("Tipo"), 2400},
                    {QStringLiteral("Débito"), QStringLiteral("Débito"), 1500, right, lado},
                    {QStringLiteral("Crédito"), QStringLiteral("Crédito"), 1500, right, lado},
                    {SaldoHeader, QString(), 1700, right, {}, [this](int row) { return saldoNaLinha(row); },
                     QueryTableModel::Column::Kind::Amount}});
    // Index 3 is Histórico.
    setStretchColumn(3, 600);

    // The running balance follows what is stored: worked out again when it is next shown.
    connect(m_mov, &QueryView::reset, this, [this] { m_saldos.reset(); });
    connect(m_mov, &QueryView::rowChanged, this, [this] { m_saldos.reset(); });
    connect(m_mov, &QueryView::appended, this, [this] { m_saldos.reset(); });

    m_refresh->setObjectName(QStringLiteral("Timer1"));
    // Single-shot timers that mostraConta starts. m_refresh runs PegaSaldo after 10 ms and
    // m_reload runs showAccountMovements after 100 ms, and starting one again before it fires
    // restarts it, so several requests give one reload.
    m_refresh->setSingleShot(true);
    m_refresh->setInterval(10);
    connect(m_refresh, &QTimer::timeout, this, &frmCaixa::PegaSaldo);
    m_reload->setObjectName(QStringLiteral("Timer2"));
    m_reload->setSingleShot(true);
    m_reload->setInterval(100);
    connect(m_reload, &QTimer::timeout, this, &frmCaixa::showAccountMovements);

    // Opening: until an account is chosen the grid shows the (normally absent) account 0; the accounts,
    // the remembered account, the categories.
    m_mov->open(Queries::Ledger::Inicial);
    Ui::fillAccounts(m_conta);
    Ui::setAccount(m_conta, Settings::get(Keys::ContaLembrada));
    m_tipo->addItem(AllCategories);
    Ui::fillCategories(m_tipo);
    m_tipo->setCurrentText(QString());
    // The category filter stays disabled until an account is known. Here it is enabled only when
    // the remembered account was found in the list.
    m_tipo->setEnabled(false);
    if (!conta().isEmpty()) {
        PegaSaldo();
        m_tipo->setEnabled(true);
    }

    // The combos react through activated and textEdited, which fire on the user's choices and
    // typing and not on setCurrentText from code. The search box uses textChanged, which also
    // fires on clear().
    connect(m_conta, &QComboBox::activated, this, &frmCaixa::PegaSaldo);
    connect(m_conta->lineEdit(), &QLineEdit::textEdited, this, &frmCaixa::PegaSaldo);
    connect(m_tipo, &QComboBox::activated, this, &frmCaixa::PegaSaldo);
    connect(m_tipo->lineEdit(), &QLineEdit::textEdited, this, &frmCaixa::PegaSaldo);
    connect(m_busca, &QLineEdit::textChanged, this, &frmCaixa::PegaSaldo);
    connect(m_mostrarTudo, &QPushButton::clicked, this, [this] {
        // Blocks textChanged from clear(), so PegaSaldo runs once, at the end, instead of twice.
        const QSignalBlocker quiet(m_busca);
        m_tipo->setCurrentText(QString());
        m_busca->clear();
        PegaSaldo();
    });
}

void frmCaixa::PegaSaldo()
{
    // A grid edit that cannot be stored has been reported once; the filters work on what is stored.
    if (m_mov->isDirty() && !storeCurrent())
        m_mov->cancel();
    // Redrawing is off while the view reopens. No path returns early, so it is always switched
    // back on.
    grid()->setUpdatesEnabled(false);
    const QString conta = this->conta();
    const QString tipo = m_tipo->currentText() == AllCategories ? QString() : m_tipo->currentText();
    // A long list is read a page at a time and its figures by a statement of their own; a few matches are
    // read whole, figures and all.
    const auto db = Connection::main();
    const Ledger::Filtro filtro = Ledger::filtro(db, conta, tipo, m_busca->text());
    // Page size 0 reads everything (filtro.inteira); otherwise rows come 200 at a time.
    m_mov->setPageSize(filtro.inteira ? 0 : Pagina);
    std::optional<Ledger::Resumo> resumo;
    // If the list cannot be opened, resumo stays empty and the panel shows "indisponível".
    if (m_mov->open(filtro.lista.sql, filtro.lista.params))
        resumo = filtro.inteira ? Ledger::resume(*m_mov) : Ledger::resume(db, filtro.figuras.sql, filtro.figuras.params);

    // Any category or search text switches the header to "Saldo da conta". The caption below says
    // "Saldo Atual:" only when the combo shows AllCategories itself.
    model()->setHeader(SaldoColumn, tipo.isEmpty() && m_busca->text().isEmpty() ? SaldoHeader : SaldoDaContaHeader);
    m_panel->caption(0)->setText(m_tipo->currentText() == AllCategories ? QStringLiteral("Saldo Atual:")
                                                                        : QStringLiteral("Total em Exibição:"));
    resume(conta, resumo);
    grid()->setUpdatesEnabled(true);
}

QString frmCaixa::saldoNaLinha(int row) const
{
    // Worked out once for the whole view. A failed computation caches an empty list, so every row
    // shows blank until a view signal resets the cache.
    if (!m_saldos) {
        m_saldos = Ledger::saldoCorrido(Connection::main(), conta(), *m_mov).value_or(QList<std::optional<Money>>());
    }
    // A row past the list or with no balance shows empty.
    return row < m_saldos->size() && m_saldos->at(row) ? m_saldos->at(row)->text() : QString();
}

QString frmCaixa::conta() const
{
    return Ui::accountCode(m_conta);
}

void frmCaixa::resume(const QString &conta, const std::optional<Ledger::Resumo> &resumo)
{
    // With no account the panel line keeps its previous text.
    if (!conta.isEmpty())
        m_panel->line()->setText(QStringLiteral("Conta ") + Ui::accountLabel(conta));
    if (!resumo) {
        // What could not be read is not an empty account.
        m_saldo->setText(QStringLiteral("indisponível"));
        m_numero->setText(QStringLiteral("indisponível"));
        m_ultima->setText(QStringLiteral("Não disponível."));
        return;
    }
    m_saldo->setText(resumo->saldo.text());
    m_numero->setText(QString::number(resumo->numero));
    m_ultima->setText(resumo->ultima.isEmpty() ? QStringLiteral("Não disponível.") : resumo->ultima);
    // Only after figures were read, so a failed read does not move the current row.
    m_mov->moveFirst();
}

void frmCaixa::showAccountMovements()
{
    // Every movement of the account: the filters are cleared, and the panel sums the whole account, read by
    // a statement of its own while the grid reads a page at a time.
    if (m_mov->isDirty() && !storeCurrent())
        m_mov->cancel();
    {
        const QSignalBlocker quietTipo(m_tipo);
        const QSignalBlocker quietBusca(m_busca);
        m_tipo->setCurrentText(QString());
        m_busca->clear();
    }
    m_tipo->setEnabled(true);
    m_panel->caption(0)->setText(QStringLiteral("Saldo Atual:"));
    model()->setHeader(SaldoColumn, SaldoHeader);
    const QString conta = this->conta();
    grid()->setUpdatesEnabled(false);
    const auto db = Connection::main();
    // Used only for its summary statement, with no category or search. The list itself comes from
    // DaConta, always paged.
    const Ledger::Filtro todos = Ledger::filtro(db, conta, QString(), QString());
    m_mov->setPageSize(Pagina);
    std::optional<Ledger::Resumo> resumo;
    if (m_mov->open(Queries::Ledger::DaConta, {conta}))
        resumo = Ledger::resume(db, todos.figuras.sql, todos.figuras.params);
    resume(conta, resumo);
    grid()->setUpdatesEnabled(true);
}

void frmCaixa::mostraConta(const QString &conta, bool recarrega)
{
    // An empty code leaves the account and the grid as they are.
    if (conta.isEmpty())
        return;
    Ui::setAccount(m_conta, conta);
    (recarrega ? m_reload : m_refresh)->start();
}

QString frmCaixa::saldoCaption() const { return m_panel->caption(0)->text(); }
QString frmCaixa::saldo() const { return m_saldo->text(); }
QString frmCaixa::numero() const { return m_numero->text(); }
QString frmCaixa::ultima() const { return m_ultima->text(); }
QString frmCaixa::contaLine() const { return m_panel->line()->text(); }

void frmCaixa::Adicionar()
{
    // A second click while the dialog opens (or a key repeated) brings no second dialog.
    if (m_emDialogo)
        return;
    // Sets m_emDialogo for the whole call and restores it on every return, including the early
    // ones.
    const QScopedValueRollback emDialogo(m_emDialogo, true);
    if (conta().isEmpty()) {
        Msg::warning(this, QStringLiteral("Nenhum Caixa foi selecionado!"));
        return;
    }
    frmCaixa2 dialog(m_mov, conta(), this);
    // A filtered category is preset in the new movement.
    if (m_tipo->currentText() != AllCategories)
        dialog.Combo1()->setCurrentText(m_tipo->currentText());
    dialog.exec();
    // Runs whether the dialog stored something or was closed.
    PegaSaldo();
}

void frmCaixa::Editar()
{
    if (m_emDialogo)
        return;
    const QScopedValueRollback emDialogo(m_emDialogo, true);
    // Without a current row there is nothing to edit.
    if (m_mov->position() < 0 || m_mov->position() >= m_mov->count())
        return;
    // A pending grid edit must be stored before the dialog reads the row; if it cannot be, no
    // dialog opens.
    if (!storeCurrent())
        return;
    frmCaixa3 dialog(m_mov, conta(), this);
    dialog.exec();
    PegaSaldo();
}

std::function<QString(QWidget *)> &frmCaixa::escolheExtrato()
{
    // Returned by reference, so assigning another function to it changes the file chooser for all
    // later imports.
    static std::function<QString(QWidget *)> escolhe = [](QWidget *parent) {
        return escolheArquivo(parent, QStringLiteral("Importar extrato (OFX)"),
                              QStringLiteral("Extratos bancários OFX (*.ofx)"));
    };
    return escolhe;
}

std::function<QString(QWidget *)> &frmCaixa::escolheExtratoCsv()
{
    static std::function<QString(QWidget *)> escolhe = [](QWidget *parent) {
        return escolheArquivo(parent, QStringLiteral("Importar extrato (CSV)"),
                              QStringLiteral("Extratos e faturas em CSV (*.csv *.txt)"));
    };
    return escolhe;
}

bool frmCaixa::podeImportar()
{
    if (conta().isEmpty()) {
        Msg::warning(this, QStringLiteral("Nenhum Caixa foi selecionado!"));
        return false;
    }
    // Importing goes on only with no pending edit, or after it was stored.
    return !m_mov->isDirty() || storeCurrent();
}

void frmCaixa::ImportarExtrato()
{
    if (!podeImportar())
        return;
    const QString path = escolheExtrato()(this);
    if (!path.isEmpty())
        importaArquivo(path);
}

void frmCaixa::ImportarExtratoCsv()
{
    if (!podeImportar())
        return;
    const QString path = escolheExtratoCsv()(this);
    if (!path.isEmpty())
        importaCsv(path);
}

void frmCaixa::importaArquivo(const QString &path)
{
    ExtratoOfx extrato;
    if (!extrato.ler(path)) {
        Msg::error(this, extrato.erro());
        return;
    }
    // The last argument false means the OFX preview offers no column remapping.
    mostraPrevia(QFileInfo(path).fileName(), QStringLiteral("Importar extrato (OFX)"), extrato.lancamentos(),
                 extrato.avisos(), false);
}

void frmCaixa::importaCsv(const QString &path)
{
    const QString arquivo = QFileInfo(path).fileName();
    ExtratoCsv extrato;
    if (!extrato.ler(path)) {
        Msg::error(this, extrato.erro());
        return;
    }
    // A file laid out as one read before goes straight to the preview; "Alterar colunas..." comes back here.
    std::optional<MapeamentoCsv> mapeamento = extrato.reconhece(Settings::get(Keys::MapeamentosCsv));
    bool escolher = !mapeamento;
    // The loop ends when the column dialog is cancelled or when the preview returns anything but
    // Remapear.
    for (;;) {
        if (escolher) {
            // On a repeat pass the current mapping is the dialog's starting point; adivinha is
            // used only when none exists.
            frmMapeamentoCsv dialog(extrato, arquivo, mapeamento.value_or(extrato.adivinha()), this);
            if (dialog.exec() != QDialog::Accepted)
                return;
            mapeamento = dialog.mapeamento();
            const QString titulos = extrato.titulos(mapeamento->cabecalho);
            // The mapping is remembered only when titulos gives text for it. A failed save warns,
            // but the import goes on with the chosen columns.
            if (!titulos.isEmpty() &&
                !Settings::save(Keys::MapeamentosCsv,
                                ExtratoCsv::lembra(Settings::get(Keys::MapeamentosCsv), titulos, *mapeamento)))
                Msg::warning(this, QStringLiteral("As colunas escolhidas não puderam ser guardadas nas configurações; "
                                                  "o próximo arquivo deste banco pedirá a escolha de novo."));
        }
        QStringList avisos;
        const QList<LancamentoExtrato> lancamentos = extrato.lancamentos(*mapeamento, &avisos);
        // True when the remembered mapping gives no lines or only balance lines. The column dialog
        // opens then, instead of the preview. A mapping the user just chose goes to the preview
        // even when it gives nothing, and mostraPrevia warns there.
        if (!escolher && std::none_of(lancamentos.begin(), lancamentos.end(),
                                      [](const LancamentoExtrato &l) { return !l.saldo; })) {
            // The remembered columns give nothing from this file: the bank changed something.
            escolher = true;
            continue;
        }
        if (mostraPrevia(arquivo, QStringLiteral("Importar extrato (CSV)"), lancamentos, avisos, true) !=
            frmExtrato::Remapear)
            return;
        // Remapear reopens the column dialog, starting from the mapping just used.
        escolher = true;
    }
}

int frmCaixa::mostraPrevia(const QString &arquivo, const QString &titulo, const QList<LancamentoExtrato> &lancamentos,
                           const QStringList &avisos, bool remapeavel)
{
    const QString conta = this->conta();
    // No lines: the warning lists the notices, and Rejected ends the CSV loop.
    if (lancamentos.isEmpty()) {
        QString text = QStringLiteral("O extrato %1 não tem lançamentos para importar.").arg(arquivo);
        if (!avisos.isEmpty())
            text += QStringLiteral("\n\n") + avisos.join(QLatin1Char('\n'));
        Msg::warning(this, text);
        return QDialog::Rejected;
    }
    frmExtrato preview(conta, arquivo, Importacao::prepara(Connection::main(), conta, lancamentos), avisos, this);
    preview.setWindowTitle(titulo);
    if (remapeavel)
        preview.permiteRemapear();
    const int resultado = preview.exec();
    // Any result other than Accepted, Remapear included, returns with no reload and no log line.
    if (resultado != QDialog::Accepted)
        return resultado;
    PegaSaldo();
    // The count is how many lines the preview reports written, not how many the file had.
    ActivityLog::append(QStringLiteral(" Importados %1 lançamentos de %2 no caixa %3")
                            .arg(preview.gravadas())
                            .arg(arquivo, conta));
    return resultado;
}

QString frmCaixa::deletionQuestion() const
{
    return QStringLiteral("Tem certeza que deseja excluir o item selecionado?");
}

QString frmCaixa::deletionLogLine() const
{
    // Built from the current row's Histórico and the selected account.
    return QStringLiteral(" Lançamento ") + m_mov->value(QStringLiteral("Histórico")) +
           QStringLiteral(" estornado no caixa ") + conta();
}

void frmCaixa::afterDeletion()
{
    PegaSaldo();
}

void frmCaixa::closeEvent(QCloseEvent *event)
{
    // Read back in the constructor through Keys::ContaLembrada, so the next window opens on this
    // account.
    Settings::save(Keys::ContaLembrada, conta());
    RegisterWindow::closeEvent(event);
}
