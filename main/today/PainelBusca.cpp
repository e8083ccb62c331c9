#include "PainelBusca.h"
#include "Connection.h"
#include "QueriesSearch.h"
#include "DateText.h"
#include "Palette.h"
#include "QueryTableModel.h"
#include "QueryView.h"
#include "Ui.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTableView>

namespace {

// How long a keystroke's search waits for another program's write to end.
constexpr int EsperaMs = 150;

} // namespace

PainelBusca::PainelBusca(QWidget *parent)
    : QFrame(parent), m_titulo(new QLabel(QStringLiteral("Pesquisa"), this)), m_contagem(new QueryView({}, this))
{
    setObjectName(QStringLiteral("picPainelBusca"));
    setFrameShape(QFrame::Box);
    setAutoFillBackground(true);
    setStyleSheet(Palette::searchPanelStyle(objectName()));
    m_titulo->setObjectName(QStringLiteral("Label26"));
    m_titulo->setStyleSheet(Palette::boldHeadingStyle());

    using C = QueryTableModel::Column;
    const Qt::Alignment right = Qt::AlignRight | Qt::AlignVCenter;
    const struct
    {
        const char *caption, *name;
        QList<C> columns;
    } secoes[Secoes] = {
        {"Movimentações",
         "lnkMovimentacoes",
         {{QStringLiteral("Conta"), QStringLiteral("Caixa"), 700},
          {QStringLiteral("Data"), QStringLiteral("Data"), 1300},
          {QStringLiteral("Histórico"), QStringLiteral("Histórico"), 3000},
          {QStringLiteral("Débito"), QStringLiteral("Débito"), 1300, right},
          {QStringLiteral("Crédito"), QStringLiteral("Crédito"), 1300, right}}},
        {"Contas a Pagar",
         "lnkPagar",
         {{QStringLiteral("Venc."), QStringLiteral("Data de Vencimento"), 1300},
          {QStringLiteral("Valor"), QStringLiteral("Valor"), 1300, right},
          {QStringLiteral("Histórico"), QStringLiteral("Histórico"), 3400},
          {QStringLiteral("Data Paga"), QStringLiteral("Data Paga"), 1300}}},
        {"Contas a Receber",
         "lnkReceber",
         {{QStringLiteral("Venc."), QStringLiteral("Data de Vencimento"), 1300},
          {QStringLiteral("Valor"), QStringLiteral("Valor"), 1300, right},
          {QStringLiteral("Histórico"), QStringLiteral("Histórico"), 3400},
          {QStringLiteral("Data Receb."), QStringLiteral("Data Paga"), 1300}}},
        {"Contatos",
         "lnkContatos",
         {{QStringLiteral("Nome"), QStringLiteral("Nome"), 1800},
          {QStringLiteral("Cidade"), QStringLiteral("Cidade"), 1600},
          {QStringLiteral("Telefone"), QStringLiteral("Telefone1"), 1700},
          {QStringLiteral("E-mail"), QStringLiteral("E-mail1"), 2200}}},
        {"Compromissos",
         "lnkCompromissos",
         {{QStringLiteral("Data"), QStringLiteral("Data"), 1300},
          {QStringLiteral("Hora"), QStringLiteral("Hora"), 800},
          {QStringLiteral("Compromisso"), QStringLiteral("Compromisso"), 4800}}},
    };
    for (int s = 0; s < Secoes; ++s) {
        Parte &p = m_secoes[s];
        p.link = Ui::linkButton(QString::fromUtf8(secoes[s].caption), QString::fromLatin1(secoes[s].name), this);
        p.link->setStyleSheet(Palette::boldLinkStyle());
        p.view = new QueryView({}, this);
        // The dashboard never speaks up: a search that cannot be read just shows nothing.
        p.view->setQuiet(true);
        p.modelo = new QueryTableModel(p.view, secoes[s].columns, this);
        p.grade = new QTableView(this);
        p.grade->setObjectName(QStringLiteral("DataGrid%1").arg(s + 1));
        p.grade->setAccessibleName(QString::fromUtf8(secoes[s].caption));
        p.grade->setModel(p.modelo);
        p.grade->setEditTriggers(QAbstractItemView::NoEditTriggers);
        p.grade->setSelectionBehavior(QAbstractItemView::SelectRows);
        p.grade->setSelectionMode(QAbstractItemView::SingleSelection);
        p.grade->verticalHeader()->hide();
        p.grade->verticalHeader()->setDefaultSectionSize(p.grade->fontMetrics().height() + 4);
        p.grade->horizontalHeader()->setStretchLastSection(true);
        for (int c = 0; c < secoes[s].columns.size(); ++c)
            p.grade->setColumnWidth(c, Ui::twips(secoes[s].columns[c].widthTwips));
        const auto secao = Secao(s);
        connect(p.link, &QPushButton::clicked, this, [this, secao] { abrirSecao(secao); });
        connect(p.grade, &QTableView::doubleClicked, this,
                [this, secao](const QModelIndex &index) { abrirLinha(secao, index.row()); });
        p.grade->installEventFilter(this);
        p.link->hide();
        p.grade->hide();
    }
    m_contagem->setQuiet(true);
    hide();
}

void PainelBusca::buscar(const QString &texto)
{
    if (texto.isEmpty() || texto == Placeholder) {
        hide();
        return;
    }
    show();
    raise();
    // The same order the searches have always run in; the sections are laid out in their own order. Each
    // grid reads one screenful and the rest as it is scrolled; the counts come from the index alone.
    const Secao ordem[Secoes] = {Pagar, Receber, Movimentacoes, Compromissos, Contatos};
    // A keystroke waits only briefly for another program's write; once one search cannot be read, the
    // others are not tried (each would wait again), and no count is shown that was not read.
    const auto db = Connection::main();
    const Connection::ShortWait espera(db, EsperaMs);
    bool todas = bool(db);
    int total = 0;
    for (Secao s : ordem) {
        Parte &p = m_secoes[s];
        if (!todas)
            continue;
        const auto lista = Queries::Search::secao(s, texto);
        const auto conta = Queries::Search::contagem(s, texto);
        // A short text is found by reading every copy: read once, the rows give the count.
        const bool curta = SqlDialect::unaccent(texto).size() < Queries::Search::MenorIndexado;
        p.view->setPageSize(curta ? 0 : Pagina);
        bool lida = p.view->open(lista.sql, lista.params) && (curta || m_contagem->open(conta.sql, conta.params));
        p.total = !lida ? 0 : curta ? p.view->count() : m_contagem->cell(0, 0).toInt();
        if (!lida) {
            // A file without the search index (one that could not be brought up to this version, a
            // read-only copy, say): the plain scan, letter case ignored but not accents.
            const QString plana = Queries::Search::Secao(s);
            p.view->setPageSize(0);
            lida = p.view->open(plana, QVariantList(plana.count(QLatin1Char('?')), QueryView::contains(texto)));
            p.total = p.view->count();
        }
        todas = todas && lida;
        total += p.total;
    }
    m_titulo->setText(todas ? QString::number(total) + QStringLiteral(" resultado(s) encontrado(s).")
                            : QStringLiteral("Pesquisa indisponível: o arquivo de dados não pôde ser lido agora."));

    const int margem = Ui::twips(60);
    m_titulo->setGeometry(margem, 0, width() - 2 * margem, Ui::twips(AlturaTitulo));
    int y = Ui::twips(AlturaTitulo), ocultas = 0;
    for (int s = 0; s < Secoes; ++s) {
        Parte &p = m_secoes[s];
        // Sections not searched this time still hold the last results: they are hidden with the rest.
        const bool mostra = todas && p.total > 0;
        p.link->setVisible(mostra);
        p.grade->setVisible(mostra);
        if (!mostra) {
            ++ocultas;
            continue;
        }
        const int alturaLink = Ui::twips(AlturaSecao - AlturaGrade);
        p.link->setGeometry(margem, y, p.link->sizeHint().width(), alturaLink);
        p.grade->setGeometry(margem, y + alturaLink, width() - 2 * margem, Ui::twips(AlturaGrade));
        y += Ui::twips(AlturaSecao);
    }
    resize(width(), Ui::twips(AlturaTitulo + Secoes * AlturaSecao - ocultas * AlturaSecao));
}

void PainelBusca::abrirSecao(Secao s)
{
    switch (s) {
    case Movimentacoes:
        emit caixa(QString());
        break;
    case Pagar:
        emit pagar();
        break;
    case Receber:
        emit receber();
        break;
    case Contatos:
        emit contatos(QString(), -1);
        break;
    case Compromissos:
        emit calendario(QDate(), QString());
        break;
    case Secoes:
        break;
    }
}

void PainelBusca::abrirLinha(Secao s, int linha)
{
    QueryView *v = m_secoes[s].view;
    if (linha < 0 || linha >= v->count() || !v->moveTo(linha))
        return;
    switch (s) {
    case Movimentacoes:
        emit caixa(v->value(QStringLiteral("Caixa")));
        break;
    case Pagar:
    case Receber: {
        const bool aberta = v->value(QStringLiteral("Data Paga")).isEmpty();
        if (!aberta)
            emit historico(s == Pagar);
        else if (s == Pagar)
            emit pagar();
        else
            emit receber();
        break;
    }
    case Contatos:
        emit contatos(v->value(QStringLiteral("Nome")), v->currentId());
        break;
    case Compromissos:
        emit calendario(DateText::read(v->value(QStringLiteral("Data"))), v->value(QStringLiteral("Funcionário")));
        break;
    case Secoes:
        break;
    }
}

bool PainelBusca::eventFilter(QObject *watched, QEvent *event)
{
    // Enter on a row does what a double click does, for those who keep to the keyboard.
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        for (int s = 0; s < Secoes; ++s)
            if (watched == m_secoes[s].grade && (key == Qt::Key_Return || key == Qt::Key_Enter) &&
                m_secoes[s].grade->currentIndex().isValid()) {
                abrirLinha(Secao(s), m_secoes[s].grade->currentIndex().row());
                return true;
            }
    }
    return QFrame::eventFilter(watched, event);
}
