#include "MovimentoDialog.h"
#include "AmountText.h"
#include "DateText.h"
#include "Msg.h"
#include "QueryView.h"
#include "Settings.h"
#include "frmCaixa.h"

#include <QComboBox>
#include <QDate>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

MovimentoDialog::MovimentoDialog(frmCaixa *ledger, Mode mode)
    : QDialog(ledger), m_ledger(ledger), m_mode(mode), m_data(new QLineEdit(this)), m_documento(new QLineEdit(this)),
      m_historico(new QLineEdit(this)), m_tipo(new QComboBox(this)), m_valor(new QLineEdit(this)),
      m_debito(new QRadioButton(QStringLiteral("&Débito"), this)),
      m_credito(new QRadioButton(QStringLiteral("C&rédito"), this)),
      m_botao(new QPushButton(mode == Mode::Entry ? QStringLiteral("&Lançar") : QStringLiteral("&Aplicar"), this))
{
    setWindowTitle(QStringLiteral("Controle de Movimentações"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setModal(true);

    m_data->setObjectName(QStringLiteral("Text1"));
    m_documento->setObjectName(QStringLiteral("Text2"));
    m_historico->setObjectName(QStringLiteral("Text3"));
    m_tipo->setObjectName(QStringLiteral("Combo1"));
    m_valor->setObjectName(QStringLiteral("Text4"));
    m_debito->setObjectName(QStringLiteral("Option1"));
    m_credito->setObjectName(QStringLiteral("Option2"));
    m_botao->setObjectName(QStringLiteral("Command1"));
    m_documento->setMaxLength(10);
    m_historico->setMaxLength(50);
    m_valor->setMaxLength(50);
    m_valor->setAlignment(Qt::AlignRight);
    m_tipo->setEditable(true);
    m_tipo->setInsertPolicy(QComboBox::NoInsert);
    m_debito->setChecked(true);
    m_botao->setDefault(true);

    auto *form = new QFormLayout(this);
    form->setLabelAlignment(Qt::AlignRight);
    form->setHorizontalSpacing(10);
    if (mode == Mode::Entry) {
        m_contaLabel = new QLabel(this);
        m_contaLabel->setObjectName(QStringLiteral("lblCaixa"));
        QFont bold = m_contaLabel->font();
        bold.setBold(true);
        m_contaLabel->setFont(bold);
        form->addRow(QStringLiteral("Caixa:"), m_contaLabel);
        m_contaLabel->setAccessibleName(QStringLiteral("Caixa"));
    }
    form->addRow(QStringLiteral("D&ata:"), m_data);
    form->addRow(QStringLiteral("D&ocumento:"), m_documento);
    form->addRow(QStringLiteral("&Histórico"), m_historico);
    form->addRow(QStringLiteral("&Tipo:"), m_tipo);
    form->addRow(QStringLiteral("&Valor:"), m_valor);
    for (auto [field, name] : {std::pair<QWidget *, const char *>{m_data, "Data"}, {m_documento, "Documento"},
                               {m_historico, "Histórico"}, {m_tipo, "Tipo"}, {m_valor, "Valor"}})
        field->setAccessibleName(QString::fromUtf8(name));
    auto *sides = new QHBoxLayout;
    sides->addWidget(m_debito);
    sides->addWidget(m_credito);
    sides->addStretch(1);
    sides->addWidget(m_botao);
    form->addRow(QString(), sides);
    m_data->setMinimumWidth(260);

    QueryView tipos;
    tipos.open(QStringLiteral("select * from [tipos de lançamentos] order by descrição"));
    for (int i = 0; i < tipos.count(); ++i)
        m_tipo->addItem(tipos.cell(i, tipos.columnIndex(QStringLiteral("Descrição"))));
    m_tipo->setCurrentText(QString());

    m_valor->installEventFilter(this);
    m_botao->installEventFilter(this);
    if (mode == Mode::Edit)
        for (QLineEdit *e : {m_data, m_documento, m_historico, m_valor})
            e->installEventFilter(this);
    connect(m_botao, &QPushButton::clicked, this, &MovimentoDialog::confirma);

    if (mode == Mode::Entry) {
        m_data->setText(DateText::format(QDate::currentDate()));
        setConta(ledger->Combo1()->currentText());
        return;
    }
    // Editing: the ledger's current movement.
    const QueryView *mov = ledger->view();
    m_data->setText(mov->value(QStringLiteral("Data")));
    m_historico->setText(mov->value(QStringLiteral("Histórico")));
    m_documento->setText(mov->value(QStringLiteral("Documento")));
    m_tipo->setCurrentText(mov->value(QStringLiteral("Tipo")));
    double valor = 0;
    const double debito = AmountText::read(mov->value(QStringLiteral("Débito"))).value_or(0);
    const double credito = AmountText::read(mov->value(QStringLiteral("Crédito"))).value_or(0);
    if (debito != 0) {
        valor = debito;
        m_debito->setChecked(true);
    }
    if (credito != 0) {
        valor = credito;
        m_credito->setChecked(true);
    }
    m_valor->setText(AmountText::format(valor));
}

void MovimentoDialog::setConta(const QString &code)
{
    m_contaCodigo = code;
    if (m_contaLabel)
        m_contaLabel->setText(code);
}

bool MovimentoDialog::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_valor && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent *>(event)->text() == QLatin1String("."))
        return true; // amounts take a decimal comma; a period would read as thousands
    if (event->type() == QEvent::FocusIn) {
        if (watched == m_botao)
            normaliza();
        else if (auto *edit = qobject_cast<QLineEdit *>(watched); edit && m_mode == Mode::Edit)
            QTimer::singleShot(0, edit, &QLineEdit::selectAll);
    }
    return QDialog::eventFilter(watched, event);
}

void MovimentoDialog::normaliza()
{
    m_data->setText(DateText::normalize(m_data->text()));
    m_valor->setText(AmountText::normalize(m_valor->text()));
}

void MovimentoDialog::confirma()
{
    if (m_tipo->currentText().isEmpty() || m_historico->text().isEmpty()) {
        Msg::error(this, QStringLiteral("Os dados não estão preenchidos corretamente."));
        return;
    }
    normaliza();
    QueryView *mov = m_ledger->view();
    if (m_mode == Mode::Entry)
        mov->addNew();
    mov->setValue(QStringLiteral("Data"), m_data->text());
    if (m_mode == Mode::Entry)
        mov->setValue(QStringLiteral("Caixa"), m_contaCodigo);
    mov->setValue(QStringLiteral("Documento"), m_documento->text());
    const bool debito = m_debito->isChecked();
    mov->setValue(QStringLiteral("Débito"), debito ? m_valor->text() : QStringLiteral("0,00"));
    mov->setValue(QStringLiteral("Crédito"), debito ? QStringLiteral("0,00") : m_valor->text());
    mov->setValue(QStringLiteral("Histórico"), m_historico->text());
    mov->setValue(QStringLiteral("Tipo"), m_tipo->currentText());
    // A store that failed has told the user why; the dialog stays with everything typed.
    if (!mov->save())
        return;
    mov->requery();
    ActivityLog::append(m_mode == Mode::Entry
                            ? QStringLiteral(" Lançamento ") + m_historico->text() + QStringLiteral(" efetuado no caixa ") +
                                  m_contaCodigo
                            : QStringLiteral(" Lançamento ") + m_historico->text() + QStringLiteral(" alterado no caixa ") +
                                  m_ledger->Combo1()->currentText());
    accept();
}
