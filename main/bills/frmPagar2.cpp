/*
 * Enters one open bill through a form. A payment-code box, read on every change, fills the due
 * date, amount, bank, payee and description. A note under the due date tells what the bank
 * calendar says of that day. The repeat count, business-day adjustment and tax box decide how
 * Bills::lanca spreads the bill over later months. Focus reaching OK normalizes date and amount.
 * confirma then checks the fields in order and hands one Bills::Conta with the repeat count to
 * Bills::lanca. The addition is logged and the dialog accepted only when that call succeeds.
 */
#include "frmPagar2.h"
#include "AmountText.h"
#include "Bills.h"
#include "Connection.h"
#include "DateText.h"
#include "Input.h"
#include "Msg.h"
#include "Palette.h"
#include "PaymentCode.h"
#include "QueriesContacts.h"
#include "QueryView.h"
#include "Readings.h"
#include "Settings.h"
#include "Ui.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTimer>
#include <QVBoxLayout>
#include <cmath>

// m_prazoNota, m_tributo and m_diaUtil are created in the body below. They exist before any signal
// that reaches mostraPrazo or the category handler is connected.
frmPagar2::frmPagar2(const BillSide &side, QueryView *, QWidget *parent)
    : QDialog(parent), m_side(side), m_vencimento(new QLineEdit(this)), m_valor(new QLineEdit(this)),
      m_nome(new QComboBox(this)), m_descricao(new QLineEdit(this)), m_observacao(new QLineEdit(this)),
      m_banco(new QLineEdit(this)), m_cheque(new QLineEdit(this)), m_tipo(new QComboBox(this)),
      m_repetir(new QLineEdit(QStringLiteral("0"), this)), m_ok(new QPushButton(QStringLiteral("OK"), this)),
      m_codigo(new QLineEdit(this)), m_codigoNota(new QLabel(this))
{
    // The window key follows the side, as "frmPagar2" or "frmReceber2".
    setObjectName(side.entryKey());
    setWindowTitle(side.caption);
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setModal(true);

    m_vencimento->setObjectName(QStringLiteral("Text1"));
    m_valor->setObjectName(QStringLiteral("Text3"));
    m_nome->setObjectName(QStringLiteral("Text5"));
    m_descricao->setObjectName(QStringLiteral("Text6"));
    m_observacao->setObjectName(QStringLiteral("Text2"));
    m_banco->setObjectName(QStringLiteral("Text4"));
    m_cheque->setObjectName(QStringLiteral("Text8"));
    m_tipo->setObjectName(QStringLiteral("Combo1"));
    m_repetir->setObjectName(QStringLiteral("Text7"));
    m_ok->setObjectName(QStringLiteral("Command1"));
    m_vencimento->setMaxLength(10);
    for (QLineEdit *e : {m_valor, m_descricao, m_observacao, m_banco, m_cheque, m_repetir})
        e->setMaxLength(50);
    m_valor->setAlignment(Qt::AlignRight);
    m_repetir->setAlignment(Qt::AlignRight);
    m_repetir->setMaximumWidth(Ui::twips(900));
    m_cheque->setMaximumWidth(Ui::twips(1400));
    Ui::typedList(m_nome);
    Ui::typedList(m_tipo);
    // OK is the default button, so Enter in most fields confirms. The event filter stops Enter in
    // the code box before it gets there.
    m_ok->setDefault(true);
    m_ok->setAutoDefault(true);

    auto *form = new QFormLayout(this);
    form->setLabelAlignment(Qt::AlignRight);
    form->setHorizontalSpacing(10);
    m_codigo->setObjectName(QStringLiteral("txtCodigo"));
    m_codigo->setPlaceholderText(QStringLiteral("cole ou leia aqui o boleto ou o PIX"));
    m_codigo->setClearButtonEnabled(true);
    m_codigoNota->setObjectName(QStringLiteral("lblCodigo"));
    m_codigoNota->setWordWrap(true);
    // Hidden until leCodigo has a result or an error to show.
    m_codigoNota->setVisible(false);
    auto *codigo = new QVBoxLayout;
    codigo->setSpacing(2);
    codigo->addWidget(m_codigo);
    codigo->addWidget(m_codigoNota);
    auto *codigoLabel = new QLabel(QStringLiteral("Código de barras / P&IX:"), this);
    codigoLabel->setBuddy(m_codigo);
    form->addRow(codigoLabel, codigo);
    form->addRow(QStringLiteral("&Data de Vencimento:"), m_vencimento);
    // A caption-less row right under the due date, hidden while mostraPrazo has nothing to say.
    m_prazoNota = new QLabel(this);
    m_prazoNota->setObjectName(QStringLiteral("lblPrazo"));
    m_prazoNota->setWordWrap(true);
    m_prazoNota->setVisible(false);
    form->addRow(QString(), m_prazoNota);
    form->addRow(QStringLiteral("&Valor:"), m_valor);
    form->addRow(side.nameCaption, m_nome);
    form->addRow(QStringLiteral("Des&crição:"), m_descricao);
    form->addRow(QStringLiteral("&Observações:"), m_observacao);
    auto *bank = new QHBoxLayout;
    auto *chequeLabel = new QLabel(QStringLiteral("C&heque:"), this);
    chequeLabel->setBuddy(m_cheque);
    bank->addWidget(m_banco, 1);
    bank->addWidget(chequeLabel);
    bank->addWidget(m_cheque);
    auto *bankLabel = new QLabel(QStringLiteral("&Banco / Agência:"), this);
    bankLabel->setBuddy(m_banco);
    form->addRow(bankLabel, bank);
    form->addRow(QStringLiteral("&Tipo:"), m_tipo);
    // Taxes are paid before a closed day, not after; a tax category ticks it, the user may change it.
    m_tributo = new QCheckBox(QStringLiteral("Tributo: a&ntecipar"), this);
    m_tributo->setObjectName(QStringLiteral("chkTributo"));
    auto *repeat = new QHBoxLayout;
    auto *before = new QLabel(QStringLiteral("R&epetir essa conta no(s) próximo(s)"), this);
    before->setBuddy(m_repetir);
    repeat->addWidget(before);
    repeat->addWidget(m_repetir);
    repeat->addWidget(new QLabel(QStringLiteral("meses."), this));
    m_diaUtil = new QCheckBox(QStringLiteral("A&justar para dia útil"), this);
    m_diaUtil->setObjectName(QStringLiteral("chkDiaUtil"));
    m_diaUtil->setToolTip(QStringLiteral("Cada repetição que cair num fim de semana ou feriado bancário vai para o "
                                         "próximo dia útil (um tributo, para o dia útil anterior)."));
    repeat->addSpacing(Ui::twips(240));
    repeat->addWidget(m_diaUtil);
    // Beside the adjustment it decides the direction of (bills to pay only: taxes are paid, not received).
    if (side.lado == Bills::Lado::Pagar) {
        repeat->addSpacing(Ui::twips(120));
        repeat->addWidget(m_tributo);
    } else {
        m_tributo->setVisible(false);
    }
    repeat->addStretch(1);
    form->addRow(repeat);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(m_ok);
    form->addRow(buttons);
    m_vencimento->setMinimumWidth(Ui::twips(4500));

    m_codigo->setAccessibleName(QStringLiteral("Código de barras / PIX"));
    // These rows were added with text captions, so QFormLayout made a QLabel for each and the cast
    // holds. The bank and cheque fields sit inside an inner layout with their own buddy labels, so
    // labelForField would not find them; they are named by hand below.
    for (QWidget *field :
         {static_cast<QWidget *>(m_vencimento), static_cast<QWidget *>(m_valor), static_cast<QWidget *>(m_nome),
          static_cast<QWidget *>(m_descricao), static_cast<QWidget *>(m_observacao), static_cast<QWidget *>(m_tipo)})
        field->setAccessibleName(Ui::plainCaption(static_cast<QLabel *>(form->labelForField(field))->text()));
    m_banco->setAccessibleName(QStringLiteral("Banco / Agência"));
    m_cheque->setAccessibleName(QStringLiteral("Cheque"));
    m_repetir->setAccessibleName(QStringLiteral("Repetir essa conta por quantos meses"));

    Ui::fillList(m_nome, Queries::Contacts::PorNome, QStringLiteral("Nome"));
    // Both lists start with empty text, so nothing is preselected and confirma refuses an
    // untouched category.
    m_nome->setCurrentText(QString());
    Ui::fillCategories(m_tipo);
    // The category handler is connected only further down, so clearing the category here does not
    // touch the tax box.
    m_tipo->setCurrentText(QString());

    // Today's date, selected, so typing replaces it.
    m_vencimento->setText(DateText::format(QDate::currentDate()));
    m_vencimento->selectAll();
    // While typing, a reading is not forced to be complete; Enter and confirma call
    // leCodigo(true).
    connect(m_codigo, &QLineEdit::textChanged, this, [this] { leCodigo(false); });
    // Four fields are filtered: the code box for Enter, the due date and bank to select all on
    // focus, and OK to normalize on focus.
    for (QObject *o : {static_cast<QObject *>(m_codigo), static_cast<QObject *>(m_vencimento),
                       static_cast<QObject *>(m_banco), static_cast<QObject *>(m_ok)})
        o->installEventFilter(this);
    connect(m_ok, &QPushButton::clicked, this, &frmPagar2::confirma);

    // The holiday calendar is read once per dialog and used by every mostraPrazo call.
    m_calendario = CalendarioBancario::carregar(Connection::main());
    connect(m_vencimento, &QLineEdit::textChanged, this, &frmPagar2::mostraPrazo);
    connect(m_tributo, &QCheckBox::toggled, this, &frmPagar2::mostraPrazo);
    // The category only sets the box's initial state; the user can still tick or untick it
    // afterwards.
    connect(m_tipo, &QComboBox::currentTextChanged, this, [this](const QString &tipo) {
        if (m_side.lado == Bills::Lado::Pagar)
            m_tributo->setChecked(Bills::ehTributo(tipo));
    });
    // Shows the note for the starting date (today) before the user types.
    mostraPrazo();
}

void frmPagar2::mostraPrazo()
{
    // An unreadable date clears and hides the note instead of warning.
    const QDate d = DateText::read(m_vencimento->text());
    const QString aviso = d.isValid() ? m_calendario.aviso(d, m_tributo->isChecked()) : QString();
    m_prazoNota->setText(aviso);
    m_prazoNota->setVisible(!aviso.isEmpty());
}

bool frmPagar2::eventFilter(QObject *watched, QEvent *event)
{
    // A barcode scanner types the digits and then Enter: that Enter ends the code, not the dialog.
    if (watched == m_codigo && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            leCodigo(true);
            // Focus moves on to the value only when the code checked; a failing code keeps the
            // cursor in the box.
            if (!m_codigoLido.isEmpty())
                m_valor->setFocus();
            return true;
        }
    }
    if (event->type() == QEvent::FocusIn) {
        // Normalizing as OK gains focus shows the user the stored forms of the date and amount
        // before the click lands.
        if (watched == m_ok)
            normaliza();
        else if (watched == m_vencimento || watched == m_banco)
            QTimer::singleShot(0, static_cast<QLineEdit *>(watched), &QLineEdit::selectAll);
    }
    return QDialog::eventFilter(watched, event);
}

void frmPagar2::leCodigo(bool finished)
{
    const QString pasted = m_codigo->text();
    // Every change drops the previous reading, so an edited code counts as unchecked until it
    // reads again.
    m_codigoLido.clear();
    m_codigoNota->clear();
    m_codigoNota->setVisible(false);
    if (pasted.trimmed().isEmpty())
        return;
    const PaymentCode::Reading r = PaymentCode::read(pasted, QDate::currentDate());
    if (!r.ok) {
        // While digits are still coming in, a short code is no mistake yet.
        const bool complete = finished || r.kind == PaymentCode::Kind::Pix ||
                              pasted.count(QRegularExpression(QStringLiteral("[0-9]"))) >= 44;
        m_codigoNota->setStyleSheet(Palette::errorNoteStyle());
        m_codigoNota->setText(complete ? r.error : QString());
        m_codigoNota->setVisible(!m_codigoNota->text().isEmpty());
        return;
    }
    // From here on the code counts as checked and confirma stores m_codigoLido, not the raw text.
    m_codigoLido = r.code;
    // What the code carries goes into the fields, each still open to change.
    if (r.dueDate.isValid())
        m_vencimento->setText(DateText::format(r.dueDate));
    if (r.cents)
        m_valor->setText(Money::fromCents(*r.cents).text());
    if (!r.bankCode.isEmpty()) {
        const QString name = PaymentCode::bankName(r.bankCode);
        // Shows "code - name", or only the bank code when bankName finds no name.
        m_banco->setText(name.isEmpty() ? r.bankCode : r.bankCode + QStringLiteral(" - ") + name);
    }
    // The receiver named by a PIX code is whom a bill to pay is paid to; on a bill to receive it is the
    // user, never the payer.
    if (!r.receiver.isEmpty() && m_side.lado == Bills::Lado::Pagar)
        m_nome->setCurrentText(r.receiver);
    if (!r.description.isEmpty())
        m_descricao->setText(r.description);
    const QString kind = r.kind == PaymentCode::Kind::Pix           ? QStringLiteral("PIX")
                         : r.kind == PaymentCode::Kind::Arrecadacao ? QStringLiteral("Conta de consumo ou tributo")
                                                                    : QStringLiteral("Boleto bancário");
    m_codigoNota->setStyleSheet(Palette::checkedNoteStyle());
    // Example: "PIX conferido.", or "Boleto bancário conferido (valor em aberto: digite o valor)."
    // when the code carries no amount.
    m_codigoNota->setText(kind + QStringLiteral(" conferido") +
                          (r.cents ? QString() : QStringLiteral(" (valor em aberto: digite o valor)")) +
                          QLatin1Char('.'));
    m_codigoNota->setVisible(true);
}

void frmPagar2::normaliza()
{
    // Public, and also called when OK gains focus and at the start of confirma's checks, so the
    // texts are normalized before they are read.
    m_vencimento->setText(DateText::normalize(m_vencimento->text()));
    m_valor->setText(AmountText::normalize(m_valor->text()));
}

void frmPagar2::confirma()
{
    // Category and description are the only fields that must not be empty.
    if (m_tipo->currentText().isEmpty() || m_descricao->text().isEmpty()) {
        Msg::error(this, QStringLiteral("Os dados não estão preenchidos corretamente."));
        return;
    }
    // A code that does not check is not stored: the user corrects it or clears the field.
    if (!m_codigo->text().trimmed().isEmpty() && m_codigoLido.isEmpty()) {
        // Forces a finished reading so the note holds the real error even for a short code, then
        // repeats that text in the message.
        leCodigo(true);
        Msg::error(this, m_codigoNota->text());
        return;
    }
    // Normalizing before Input::date and Input::amount means they read the stored forms, not the
    // raw typing.
    normaliza();
    // A bill carries a real due date and a real amount; what does not read is refused, naming the field.
    const auto vencimento = Input::date(this, QStringLiteral("Data de Vencimento"), m_vencimento->text());
    // Input::date has already reported the failure, naming the field; the dialog stays open as
    // typed.
    if (!vencimento)
        return;
    // An empty value is a bill whose amount is not known yet (the electricity bill due on the 10th);
    // any other text must read as an amount.
    std::optional<Money> valor;
    if (!m_valor->text().trimmed().isEmpty()) {
        valor = Input::amount(this, QStringLiteral("Valor"), m_valor->text());
        if (!valor)
            return;
    }
    // The count is read as the leading number ("2 meses" is 2, "1,5" is 1, empty is 0); a count that
    // is no whole number of months, or too many of them, is said before anything is stored.
    const double repeticoes = Readings::leadingNumber(m_repetir->text());
    // Example: "2 meses" gives 2 and passes. A negative count, a fraction, or more than
    // Bills::MaxRepeticoes is refused.
    if (repeticoes < 0 || repeticoes != std::floor(repeticoes) || repeticoes > Bills::MaxRepeticoes) {
        Msg::error(this, QStringLiteral("O número de meses para repetir a conta deve ser um número inteiro "
                                        "de 0 a %1.")
                             .arg(Bills::MaxRepeticoes));
        return;
    }
    // valor stays empty for an unknown amount, and m_codigoLido is empty when no code was given.
    const Bills::Conta conta{DateText::read(*vencimento), valor,          m_nome->currentText(),
                             m_descricao->text(),         m_banco->text(), m_cheque->text(),
                             m_tipo->currentText(),       m_observacao->text(), m_codigoLido,
                             m_diaUtil->isChecked(),      m_tributo->isChecked()};
    // The open-bills window reads its list once, when the dialog has closed.
    if (!Bills::lanca(Connection::main(), m_side.lado, conta, int(repeticoes)))
        return;
    ActivityLog::append(m_side.logNoun + m_descricao->text() + QStringLiteral(" adicionada"));
    // Accepting ends exec in the open-bills window, which then relists once.
    accept();
}
