/*
 * Runs one dialog both for entering a new movement and for changing the current row of a movement
 * view. The constructor lays out the fields, fills the category list and, when editing, loads the
 * view's current row into the boxes. The button runs confirma. It checks the required fields,
 * makes sure the category is registered (offering to add it), normalizes and reads the date and
 * value, and hands one Ledger::Movimento to m_gravacao. The default m_gravacao stores through the
 * given view, requeries it and logs one line. setGravacao can replace it, and the dialog closes
 * only when it returns true.
 */
#include "MovimentoDialog.h"
#include "AmountText.h"
#include "DateText.h"
#include "Msg.h"
#include "QueryView.h"
#include "Settings.h"
#include "Input.h"
#include "Fold.h"
#include "QueriesCategories.h"
#include "Ui.h"

#include <QComboBox>
#include <QCompleter>
#include <QDate>
#include <QEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

MovimentoDialog::MovimentoDialog(QueryView *movements, const QString &conta, Mode mode, QWidget *parent)
    : QDialog(parent), m_mov(movements), m_mode(mode), m_data(new QLineEdit(this)), m_documento(new QLineEdit(this)),
      m_historico(new QLineEdit(this)), m_tipo(new QComboBox(this)), m_valor(new QLineEdit(this)),
      m_debito(new QRadioButton(QStringLiteral("&Débito"), this)),
      m_credito(new QRadioButton(QStringLiteral("C&rédito"), this)),
      m_botao(new QPushButton(mode == Mode::Entry ? QStringLiteral("&Lançar") : QStringLiteral("A&plicar"), this))
{
    setWindowTitle(QStringLiteral("Controle de Movimentações"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setModal(true);

    // The object names match the accessor names declared in the header (Text1, Combo1,
    // Command1...), so code that looks widgets up by name finds the same ones.
    m_data->setObjectName(QStringLiteral("Text1"));
    m_documento->setObjectName(QStringLiteral("Text2"));
    m_historico->setObjectName(QStringLiteral("Text3"));
    m_tipo->setObjectName(QStringLiteral("Combo1"));
    m_valor->setObjectName(QStringLiteral("Text4"));
    m_debito->setObjectName(QStringLiteral("Option1"));
    m_credito->setObjectName(QStringLiteral("Option2"));
    m_botao->setObjectName(QStringLiteral("Command1"));
    // These limits apply to typing only; in edit mode fill raises them so a longer stored value is
    // not cut.
    m_documento->setMaxLength(10);
    m_historico->setMaxLength(50);
    m_valor->setMaxLength(50);
    m_valor->setAlignment(Qt::AlignRight);
    Ui::typedList(m_tipo);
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
    // Each field's accessible name comes from its form label. addRow with a text creates a QLabel,
    // which the static_cast relies on, and plainCaption is given the label with its "&" mnemonic.
    for (QWidget *field : {static_cast<QWidget *>(m_data), static_cast<QWidget *>(m_documento),
                           static_cast<QWidget *>(m_historico), static_cast<QWidget *>(m_tipo),
                           static_cast<QWidget *>(m_valor)})
        field->setAccessibleName(Ui::plainCaption(static_cast<QLabel *>(form->labelForField(field))->text()));
    auto *sides = new QHBoxLayout;
    sides->addWidget(m_debito);
    sides->addWidget(m_credito);
    sides->addStretch(1);
    sides->addWidget(m_botao);
    form->addRow(QString(), sides);
    m_data->setMinimumWidth(260);

    Ui::fillCategories(m_tipo);
    m_tipo->setCurrentText(QString());
    // The categories that contain what is typed drop as a list to pick from; what is typed stays as typed.
    auto *sugestoes = new QCompleter(m_tipo->model(), m_tipo);
    sugestoes->setCompletionMode(QCompleter::PopupCompletion);
    sugestoes->setFilterMode(Qt::MatchContains);
    sugestoes->setCaseSensitivity(Qt::CaseInsensitive);
    m_tipo->setCompleter(sugestoes);

    // The button's focus normalizes the fields before the click; only edit mode selects a box's
    // whole text on focus.
    m_botao->installEventFilter(this);
    if (mode == Mode::Edit)
        for (QLineEdit *e : {m_data, m_documento, m_historico, m_valor})
            e->installEventFilter(this);
    connect(m_botao, &QPushButton::clicked, this, &MovimentoDialog::confirma);
    // The third argument tells Ledger::grava whether this is a new movement (entry) or a change to
    // the current row.
    m_gravacao = [this](const Ledger::Movimento &m) {
        // A store that failed has told the user why; the view drops the row it could not store, so nothing
        // of it is stored later behind the user's back.
        if (!Ledger::grava(*m_mov, m, m_mode == Mode::Entry))
            return false;
        m_mov->requery();
        ActivityLog::append(registro(m, m_mode == Mode::Entry));
        return true;
    };

    // In entry mode this also shows the account code in the bold "Caixa:" label; in edit mode
    // there is no label and only the code is kept.
    setConta(conta);
    if (mode == Mode::Entry) {
        m_data->setText(DateText::format(QDate::currentDate()));
        return;
    }
    // Editing the current movement. The boxes' limits are for typing: what is stored shows whole and
    // goes back whole.
    const QueryView *mov = m_mov;
    // Example: a stored Histórico of 60 characters raises the box's limit from 50 to 60 before the
    // text is set, so setText does not truncate it.
    auto fill = [](QLineEdit *box, const QString &text) {
        box->setMaxLength(qMax(box->maxLength(), int(text.size())));
        box->setText(text);
    };
    fill(m_data, mov->value(QStringLiteral("Data")));
    fill(m_historico, mov->value(QStringLiteral("Histórico")));
    fill(m_documento, mov->value(QStringLiteral("Documento")));
    m_tipo->setCurrentText(mov->value(QStringLiteral("Tipo")));
    Money valor;
    const Money debito = Money::read(mov->value(QStringLiteral("Débito"))).value_or(Money());
    const Money credito = Money::read(mov->value(QStringLiteral("Crédito"))).value_or(Money());
    // Credit is tested after debit, so a row with both sides non-zero shows the credit amount with
    // Crédito checked. A row with both zero shows Money()'s text with Débito left checked.
    if (!debito.isZero()) {
        valor = debito;
        m_debito->setChecked(true);
    }
    if (!credito.isZero()) {
        valor = credito;
        m_credito->setChecked(true);
    }
    m_valor->setText(valor.text());
}

void MovimentoDialog::setConta(const QString &code)
{
    m_contaCodigo = code;
    if (m_contaLabel)
        m_contaLabel->setText(code);
}

bool MovimentoDialog::eventFilter(QObject *watched, QEvent *event)
{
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
    // Run when the button gets focus and again in confirma before parsing, so the boxes show what
    // will be read.
    m_data->setText(DateText::normalize(m_data->text()));
    m_valor->setText(AmountText::normalize(m_valor->text()));
}

QString MovimentoDialog::registro(const Ledger::Movimento &m, bool novo)
{
    return QStringLiteral(" Lançamento ") + m.historico +
           (novo ? QStringLiteral(" efetuado no caixa ") : QStringLiteral(" alterado no caixa ")) + m.conta;
}

bool MovimentoDialog::categoriaConhecida()
{
    // The comparison goes through Fold::sameText. The first item it matches wins, and its spelling
    // replaces what was typed.
    const QString tipo = m_tipo->currentText().trimmed();
    for (int i = 0; i < m_tipo->count(); ++i)
        if (Fold::sameText(m_tipo->itemText(i), tipo)) {
            m_tipo->setCurrentText(m_tipo->itemText(i)); // as the register spells it
            return true;
        }
    // A name that is no category yet goes into the register only when the user says so.
    if (!Msg::confirm(this, QStringLiteral("A categoria \"%1\" não está cadastrada em Categorias de Lançamentos.\n"
                                           "Deseja cadastrá-la?")
                                .arg(tipo))) {
        m_tipo->setFocus();
        m_tipo->lineEdit()->selectAll();
        return false;
    }
    // Any of opening, adding, setting the name or saving that fails returns false with nothing
    // logged or added to the combo, and the dialog stays open.
    QueryView categorias;
    categorias.open(Queries::Categories::NaOrdem);
    categorias.addNew();
    if (!categorias.isAdding() || !categorias.setValue(Queries::Categories::Coluna, tipo) || !categorias.save())
        return false;
    ActivityLog::append(QStringLiteral(" Adicionado tipo de lançamento ") + tipo);
    // Added to the combo so a second confirma in the same dialog finds it without asking again.
    m_tipo->addItem(tipo);
    m_tipo->setCurrentText(tipo);
    return true;
}

void MovimentoDialog::confirma()
{
    // The message says which field is missing, and the focus goes there.
    for (auto [field, caption] : {std::pair<QWidget *, const char *>{m_historico, "Histórico"},
                                  std::pair<QWidget *, const char *>{m_tipo, "Tipo"}}) {
        const QString text = field == m_tipo ? m_tipo->currentText() : m_historico->text();
        if (!text.trimmed().isEmpty())
            continue;
        Msg::error(this, QStringLiteral("Os dados não estão preenchidos corretamente.\n\nPreencha o campo "
                                        "\"%1\".")
                             .arg(QString::fromUtf8(caption)));
        field->setFocus();
        return;
    }
    // The category check comes before the date and value are read, so a declined or failed
    // registration stops before any parsing.
    if (!categoriaConhecida())
        return;
    normaliza();
    // A movement carries a real date and a real amount; what does not read is refused, naming the field.
    const auto data = Input::date(this, QStringLiteral("Data"), m_data->text());
    if (!data)
        return;
    const auto valor = Input::amount(this, QStringLiteral("Valor"), m_valor->text());
    if (!valor)
        return;
    const Ledger::Movimento m{*data,  m_contaCodigo, m_documento->text(), m_historico->text(), m_tipo->currentText(),
                              *valor, m_credito->isChecked()};
    // A false result leaves the dialog open with everything as typed.
    if (m_gravacao(m))
        accept();
}
