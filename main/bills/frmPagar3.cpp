#include "frmPagar3.h"
#include "Connection.h"
#include "DateText.h"
#include "Input.h"
#include "Msg.h"
#include "QueriesLedger.h"
#include "QueryView.h"
#include "Settings.h"
#include "Ui.h"
#include "frmCaixa2.h"

#include <QComboBox>
#include <QDate>
#include <QDialogButtonBox>
#include <QEvent>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

frmPagar3::frmPagar3(const BillSide &side, QueryView *bills, QWidget *parent)
    : QDialog(parent), m_side(side), m_bills(bills), m_data(new QLineEdit(this)), m_valor(new QLineEdit(this)),
      m_conta(new QComboBox(this)), m_ok(new QPushButton(QStringLiteral("OK"), this)),
      m_cancelar(new QPushButton(QStringLiteral("Cancelar"), this))
{
    setObjectName(side.settleKey());
    setWindowTitle(side.settleCaption);
    // No control box: the dialog ends by "OK" or "Cancelar" (Esc).
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setModal(true);

    m_data->setObjectName(QStringLiteral("Text1"));
    m_valor->setObjectName(QStringLiteral("Text2"));
    m_conta->setObjectName(QStringLiteral("DataCombo2"));
    m_ok->setObjectName(QStringLiteral("Command1"));
    m_cancelar->setObjectName(QStringLiteral("Command2"));
    m_valor->setAlignment(Qt::AlignRight);
    m_ok->setDefault(true);

    auto *form = new QFormLayout(this);
    form->setLabelAlignment(Qt::AlignRight);
    form->setHorizontalSpacing(10);
    form->addRow(QStringLiteral("&Data de Pagamento:"), m_data);
    form->addRow(QStringLiteral("&Valor do Pagamento:"), m_valor);
    form->addRow(QStringLiteral("&Lançar na Conta:"), m_conta);
    // The bill's boleto or PIX code, to pay it by, when it was entered from one.
    const QString codigo = bills->value(QStringLiteral("Código de Pagamento"));
    if (!codigo.isEmpty()) {
        auto *code = new QLineEdit(codigo, this);
        code->setObjectName(QStringLiteral("txtCodigo"));
        code->setReadOnly(true);
        code->setAccessibleName(QStringLiteral("Código de barras / PIX"));
        code->setCursorPosition(0);
        form->addRow(QStringLiteral("Código de barras / PIX:"), code);
    }
    for (QWidget *field :
         {static_cast<QWidget *>(m_data), static_cast<QWidget *>(m_valor), static_cast<QWidget *>(m_conta)})
        field->setAccessibleName(Ui::plainCaption(static_cast<QLabel *>(form->labelForField(field))->text()));
    auto *buttons = new QDialogButtonBox(this);
    buttons->addButton(m_ok, QDialogButtonBox::AcceptRole);
    buttons->addButton(m_cancelar, QDialogButtonBox::RejectRole);
    form->addRow(buttons);
    m_data->setMinimumWidth(Ui::twips(2400));

    Ui::fillAccounts(m_conta);
    m_conta->setCurrentIndex(-1);

    m_data->setText(DateText::format(QDate::currentDate()));
    m_data->selectAll();
    m_data->installEventFilter(this);
    m_valor->installEventFilter(this);
    connect(m_ok, &QPushButton::clicked, this, &frmPagar3::confirma);
    connect(m_cancelar, &QPushButton::clicked, this, &QDialog::reject);
}

bool frmPagar3::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::FocusIn)
        QTimer::singleShot(0, static_cast<QLineEdit *>(watched), &QLineEdit::selectAll);
    return QDialog::eventFilter(watched, event);
}

void frmPagar3::confirma()
{
    const QString conta = Ui::accountCode(m_conta);
    if (conta.isEmpty()) {
        Msg::warning(this, QStringLiteral("Nenhuma conta está selecionada."));
        return;
    }
    // The bill keeps the payment date and amount as typed, but only a real date and a real amount:
    // anything else (an empty amount, an "N") would settle the bill with nothing, or reopen it.
    if (!Input::date(this, QStringLiteral("Data de Pagamento"), m_data->text()))
        return;
    if (!Input::amount(this, QStringLiteral("Valor do Pagamento"), m_valor->text())) {
        m_valor->setFocus();
        return;
    }
    const qint64 bill = m_bills->currentId();
    const QString dataPaga = m_data->text(), valorPaga = m_valor->text();

    // The ledger shows the chosen account while the matching movement is offered. The movement dialog only
    // gathers it: the settled bill and the movement are written together when the user confirms, and the
    // bill alone when the dialog is closed without it.
    emit pedeCaixa(conta);
    frmCaixa2 entry(nullptr, conta, this);
    entry.Text1()->setText(dataPaga);
    entry.Text3()->setText(m_bills->value(QStringLiteral("Histórico")));
    entry.Combo1()->setCurrentText(m_bills->value(QStringLiteral("Tipo")));
    entry.Text4()->setText(valorPaga);
    if (m_side.credit)
        entry.Option2()->setChecked(true);
    std::optional<Bills::Baixa> feito;
    entry.setGravacao([&](const Ledger::Movimento &m) {
        feito = liquida(bill, dataPaga, valorPaga, m);
        if (feito == Bills::Baixa::Feita)
            ActivityLog::append(MovimentoDialog::registro(m, true));
        else if (feito == Bills::Baixa::JaBaixada)
            entry.reject(); // nothing left to settle: typing on would change nothing
        return feito == Bills::Baixa::Feita;
    });
    entry.exec();
    if (!feito || feito == Bills::Baixa::Falhou)
        feito = liquida(bill, dataPaga, valorPaga, std::nullopt);
    if (feito == Bills::Baixa::Falhou)
        return;
    emit pedeCaixa(conta);
    m_bills->requery();
    accept();
}

Bills::Baixa frmPagar3::liquida(qint64 bill, const QString &data, const QString &valor,
                                const std::optional<Ledger::Movimento> &movimento)
{
    const Bills::Baixa feito = Bills::baixa(Connection::main(), m_side.lado, bill, data, valor, movimento);
    if (feito == Bills::Baixa::JaBaixada)
        Msg::warning(this, Bills::jaBaixada(m_side.lado));
    return feito;
}
