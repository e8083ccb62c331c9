/*
 * Builds a dialog that splits a value into a first part, given as a percentage, and further parts,
 * shows a preview of the split and stores it as a plan. Leaving the parts, value or percentage
 * field refreshes the preview through dividir or Calcula, and both read the fields through
 * partes(), which hands value, count and percentage to Parcelamento::partes. lancar checks the
 * fields in screen order, stops at the first failure with a message, builds a Parcelamento::Plano
 * and accepts only when Parcelamento::grava succeeds. Counts, percentages and intervals are read
 * in Brazilian notation by the local helpers, the value by Money::read.
 */
#include "frmSaida.h"
#include "Connection.h"
#include "DateText.h"
#include "Input.h"
#include "Msg.h"
#include "Palette.h"
#include "QueriesContacts.h"
#include "QueriesLedger.h"
#include "Ui.h"

#include <QComboBox>
#include <QDate>
#include <QDialogButtonBox>
#include <QEvent>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPainter>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>
#include <cmath>

namespace {

// A number in Brazilian notation (1.000,5), at full precision: percentages and counts are no amounts.
std::optional<double> number(const QString &text)
{
    // The text is trimmed first, so " 25 " reads as 25; "1.000,5" reads as 1000.5.
    bool ok = false;
    const double n = QLocale(QLocale::Portuguese, QLocale::Brazil).toDouble(text.trimmed(), &ok);
    // A count or percentage that is not finite is refused like text that does not parse.
    if (!ok || !std::isfinite(n))
        return std::nullopt;
    return n;
}

// A plain number with a decimal comma and no grouping: 33,3333333333333.
QString plain(double n)
{
    QLocale br(QLocale::Portuguese, QLocale::Brazil);
    br.setNumberOptions(QLocale::OmitGroupSeparator);
    // Fifteen significant digits keep a third exact enough: 100/3 gives "33,3333333333333", and 25
    // stays "25".
    return br.toString(n, 'g', 15);
}

bool whole(double n, double from, double to)
{
    // Integral and inside the closed range: with 1 to MaxParcelas, 2,5 and 0 both fail.
    return n == std::floor(n) && n >= from && n <= to;
}

// The header band on the white window.
class Header : public QWidget
{
public:
    explicit Header(QWidget *parent) : QWidget(parent) { setFixedHeight(Ui::twips(700)); }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.fillRect(rect(), Palette::navy());
        QFont f = font();
        f.setPointSizeF(14);
        f.setBold(true);
        p.setFont(f);
        p.setPen(Palette::onNavy());
        // The caption is centred vertically and indented from the left edge only.
        p.drawText(rect().adjusted(Ui::twips(240), 0, 0, 0), Qt::AlignVCenter | Qt::AlignLeft,
                   QStringLiteral("Pagamento Personalizado"));
    }
};

} // namespace

frmSaida::frmSaida(QWidget *parent)
    : QDialog(parent), m_valor(new QLineEdit(this)), m_parcelas(new QLineEdit(QStringLiteral("1"), this)),
      m_entrada(new QLineEdit(QStringLiteral("100"), this)), m_data(new QLineEdit(this)),
      m_intervalo(new QLineEdit(QStringLiteral("30"), this)), m_conta(new QComboBox(this)),
      m_descricao(new QLineEdit(this)), m_documento(new QLineEdit(this)), m_fornecedor(new QComboBox(this)),
      m_tipo(new QComboBox(this)), m_previa(new QLabel(this)),
      m_lancar(new QPushButton(QStringLiteral("&Lançar"), this)),
      m_cancelar(new QPushButton(QStringLiteral("Cancelar"), this))
{
    setObjectName(QStringLiteral("frmSaida"));
    setWindowTitle(QStringLiteral("Pagamento Parcelado"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setModal(true);
    Palette::makeSheet(this);

    m_valor->setObjectName(QStringLiteral("Text1"));
    m_parcelas->setObjectName(QStringLiteral("Text2"));
    m_entrada->setObjectName(QStringLiteral("Text4"));
    m_data->setObjectName(QStringLiteral("Text3"));
    m_intervalo->setObjectName(QStringLiteral("Text5"));
    m_conta->setObjectName(QStringLiteral("DataCombo2"));
    m_descricao->setObjectName(QStringLiteral("Text6"));
    m_documento->setObjectName(QStringLiteral("Text7"));
    m_fornecedor->setObjectName(QStringLiteral("Text8"));
    m_tipo->setObjectName(QStringLiteral("Combo1"));
    m_previa->setObjectName(QStringLiteral("Label6"));
    m_lancar->setObjectName(QStringLiteral("Command1"));
    m_cancelar->setObjectName(QStringLiteral("Command2"));
    for (QLineEdit *e : {m_valor, m_parcelas, m_entrada, m_intervalo})
        e->setAlignment(Qt::AlignRight);
    Ui::typedList(m_fornecedor);
    m_lancar->setDefault(true);
    QFont bold = m_previa->font();
    bold.setBold(true);
    m_previa->setFont(bold);
    m_previa->setAccessibleName(QStringLiteral("Parcelas"));

    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(new Header(this));
    auto *form = new QFormLayout;
    form->setContentsMargins(Ui::twips(240), Ui::twips(120), Ui::twips(240), Ui::twips(120));
    form->setLabelAlignment(Qt::AlignRight);
    form->setHorizontalSpacing(10);
    form->addRow(QStringLiteral("&Valor:"), m_valor);
    form->addRow(QStringLiteral("&Dividir em:"), m_parcelas);
    form->addRow(QStringLiteral("&Entrada%:"), m_entrada);
    form->addRow(QStringLiteral("Data da &1ª Parcela:"), m_data);
    form->addRow(QStringLiteral("&Intervalos (dias):"), m_intervalo);
    form->addRow(QStringLiteral("Lançar 1ª parcela no &caixa:"), m_conta);
    form->addRow(QStringLiteral("Descri&ção:"), m_descricao);
    form->addRow(QStringLiteral("D&ocumento:"), m_documento);
    form->addRow(QStringLiteral("&Fornecedor:"), m_fornecedor);
    form->addRow(QStringLiteral("&Tipo:"), m_tipo);
    form->addRow(QString(), m_previa);
    // Each field's accessible name is its form label without the mnemonic mark; the cast needs
    // every field in this list to have been added with a text label above.
    for (QWidget *field :
         {static_cast<QWidget *>(m_valor), static_cast<QWidget *>(m_parcelas), static_cast<QWidget *>(m_entrada),
          static_cast<QWidget *>(m_data), static_cast<QWidget *>(m_intervalo), static_cast<QWidget *>(m_conta),
          static_cast<QWidget *>(m_descricao), static_cast<QWidget *>(m_documento),
          static_cast<QWidget *>(m_fornecedor), static_cast<QWidget *>(m_tipo)})
        field->setAccessibleName(Ui::plainCaption(static_cast<QLabel *>(form->labelForField(field))->text()));
    outer->addLayout(form);
    auto *buttons = new QDialogButtonBox(this);
    buttons->addButton(m_lancar, QDialogButtonBox::AcceptRole);
    buttons->addButton(m_cancelar, QDialogButtonBox::RejectRole);
    buttons->setContentsMargins(Ui::twips(240), 0, Ui::twips(240), Ui::twips(180));
    outer->addWidget(buttons);
    m_valor->setMinimumWidth(Ui::twips(4200));

    // The preview is first worked out from the default count of 1 and percentage of 100, before
    // the lists are filled.
    Calcula();
    Ui::fillAccounts(m_conta, Queries::Ledger::ContasNaOrdem);
    // Account, contact and category start unselected; lancar refuses an empty account or type, but
    // the contact may stay empty.
    m_conta->setCurrentIndex(-1);
    Ui::fillList(m_fornecedor, Queries::Contacts::NaOrdem, QStringLiteral("Nome"));
    m_fornecedor->setCurrentText(QString());
    Ui::fillCategories(m_tipo);
    m_tipo->setCurrentIndex(-1);
    m_data->setText(DateText::format(QDate::currentDate()));

    // All five fields get select-on-focus; only parts, value and percentage also recompute on
    // focus-out.
    for (QLineEdit *e : {m_valor, m_parcelas, m_entrada, m_data, m_intervalo})
        e->installEventFilter(this);
    connect(m_lancar, &QPushButton::clicked, this, &frmSaida::lancar);
    connect(m_cancelar, &QPushButton::clicked, this, &QDialog::reject);
}

bool frmSaida::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::FocusIn) {
        auto *edit = static_cast<QLineEdit *>(watched);
        // The selection is deferred until the focus event has been handled, and covers at most the
        // first 100 characters.
        QTimer::singleShot(0, edit, [edit] { edit->setSelection(0, qMin(100, int(edit->text().size()))); });
    } else if (event->type() == QEvent::FocusOut) {
        // Leaving the count resets the percentage before recomputing; leaving the value or the
        // percentage only recomputes, so a percentage typed after the count is kept.
        if (watched == m_parcelas)
            dividir();
        else if (watched == m_valor || watched == m_entrada)
            Calcula();
    }
    // The event is always passed on, so the line edits still get their own focus handling.
    return QDialog::eventFilter(watched, event);
}

void frmSaida::dividir()
{
    // Leaving the number of parts splits the value evenly: the first part becomes one of N.
    const auto n = number(m_parcelas->text());
    // For 3 parts the first part becomes "33,3333333333333"; for 4 it becomes "25". A count of
    // zero or one that does not read leaves the percentage as typed, but the preview is still
    // refreshed.
    if (n && *n != 0)
        m_entrada->setText(plain(100.0 / *n));
    Calcula();
}

std::optional<Parcelamento::Partes> frmSaida::partes() const
{
    const auto v = Money::read(m_valor->text());
    const auto p = number(m_entrada->text());
    const auto n = number(m_parcelas->text());
    // Any field that does not read, or a count that is not a whole number from 1 to MaxParcelas,
    // gives no parts, and then both Calcula and lancar treat the split as unknown.
    if (!v || !p || !n || !whole(*n, 1, Parcelamento::MaxParcelas))
        return std::nullopt;
    return Parcelamento::partes(*v, int(*n), *p);
}

void frmSaida::Calcula()
{
    // The preview shows what "Lançar" will store: the first part, then the further parts, all equal but
    // for the last when the division leaves cents over. A number of parts that does not read keeps it.
    const auto n = number(m_parcelas->text());
    if (!n)
        return;
    const auto p = partes();
    // Without parts the figures are empty but the " + N x " frame stays, using the typed count
    // minus one: a count of 3 shows " + 2 x ".
    const QString parcela = p && !p->parcelas.isEmpty() ? p->parcelas.first().text() : QString();
    QString texto = (p ? p->entrada.text() : QString()) + QStringLiteral(" + ") + plain(*n - 1) +
                    QStringLiteral(" x ") + parcela;
    // The last part is named only when there are at least two further parts and it differs from
    // the first by the cents left over.
    if (p && p->parcelas.size() > 1 && p->parcelas.last() != p->parcelas.first())
        texto += QStringLiteral(" (a última, %1)").arg(p->parcelas.last().text());
    m_previa->setText(texto);
    // A screen reader names the line by its figures, not only by what it is.
    m_previa->setAccessibleName(QStringLiteral("Parcelas: ") + texto);
    m_previa->setAccessibleDescription(texto);
}

void frmSaida::lancar()
{
    // What is stored is what the boxes say now, even when Enter is pressed inside one of them.
    Calcula();
    // The checks run in screen order and each one stops with its own message: account, a nonzero
    // value, date text, description, then type.
    const QString conta = Ui::accountCode(m_conta);
    const auto valor = Money::read(m_valor->text());
    if (conta.isEmpty()) {
        Msg::box(this, QStringLiteral("É necessário selecionar um caixa."));
        return;
    }
    if (!valor || valor->isZero()) {
        Msg::box(this, QStringLiteral("Digite o valor da movimentação."));
        return;
    }
    if (m_data->text().isEmpty()) {
        Msg::box(this, QStringLiteral("É necessário digitar a data."));
        return;
    }
    if (m_descricao->text().isEmpty()) {
        Msg::box(this, QStringLiteral("É necessário digitar a descrição."));
        return;
    }
    if (m_tipo->currentIndex() < 0 || m_tipo->currentText().isEmpty()) {
        Msg::box(this, QStringLiteral("Selecione um tipo."));
        return;
    }
    // Every part carries a real due date and a real amount, and the plan has a bounded number of parts.
    const auto data = Input::date(this, QStringLiteral("Data da 1ª Parcela"), m_data->text());
    if (!data)
        return;
    const auto parcelas = number(m_parcelas->text());
    if (!parcelas || !whole(*parcelas, 1, Parcelamento::MaxParcelas)) {
        Msg::error(this, QStringLiteral("O campo \"Dividir em\" deve ter um número inteiro de parcelas, de 1 a %1.")
                             .arg(Parcelamento::MaxParcelas));
        return;
    }
    const auto intervalo = number(m_intervalo->text());
    // The interval is only checked when there is more than one part; with a single part it is
    // ignored and stored as 0.
    if (*parcelas > 1 && (!intervalo || !whole(*intervalo, 0, 3650))) {
        Msg::error(this, QStringLiteral("O campo \"Intervalos (dias)\" deve ter um número inteiro de dias, "
                                        "de 0 a 3650."));
        return;
    }
    // The percentage must read as a number, but no range is enforced here; it goes to
    // Parcelamento::partes as typed.
    if (!number(m_entrada->text())) {
        Msg::error(this, QStringLiteral("O campo \"Entrada%\" não contém um número válido.\n\n"
                                        "Digite a porcentagem da primeira parcela, por exemplo 25 ou 33,5."));
        return;
    }
    const auto p = partes();
    // At this point count and percentage have both read, so a split that still fails is reported
    // against the value.
    if (!p) {
        Msg::error(this, Input::notAnAmount(QStringLiteral("Valor")));
        return;
    }
    const Parcelamento::Plano plano{*p,
                                    DateText::read(*data),
                                    *parcelas > 1 ? int(*intervalo) : 0,
                                    conta,
                                    m_descricao->text(),
                                    m_documento->text(),
                                    m_fornecedor->currentText(),
                                    m_tipo->currentText()};
    // Today's date goes with the plan; when storing fails the dialog stays open with everything
    // the user typed.
    if (Parcelamento::grava(Connection::main(), plano, QDate::currentDate()))
        accept();
}
