#include "frmCaixas2.h"
#include "Readings.h"
#include "Settings.h"
#include "frmCaixas.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>
#include <cmath>

namespace {

const QString Placeholder = QStringLiteral("A!");

bool autoNumbering()
{
    return Settings::number(Settings::App, QStringLiteral("Auton"), QStringLiteral("TB")) == 1;
}

} // namespace

frmCaixas2::frmCaixas2(frmCaixas *owner)
    : QDialog(owner, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                         Qt::WindowCloseButtonHint),
      m_owner(owner), m_code(new QLineEdit(this)), m_description(new QLineEdit(this))
{
    setObjectName(QStringLiteral("frmCaixas2"));
    setWindowTitle(QStringLiteral("Adicionar conta"));
    setModal(true);

    m_code->setObjectName(QStringLiteral("Text1"));
    m_code->setMaxLength(50);
    m_description->setObjectName(QStringLiteral("Text2"));
    m_description->setMaxLength(50);
    m_description->setMinimumWidth(QFontMetrics(font()).averageCharWidth() * 40);

    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("Código:"), m_code);
    form->addRow(QStringLiteral("Descrição:"), m_description);

    auto *ok = new QPushButton(QStringLiteral("OK"));
    ok->setObjectName(QStringLiteral("Command1"));
    ok->setDefault(true);
    auto *cancel = new QPushButton(QStringLiteral("Cancelar"));
    cancel->setObjectName(QStringLiteral("Command2"));
    auto *buttons = new QDialogButtonBox;
    buttons->addButton(ok, QDialogButtonBox::AcceptRole);
    buttons->addButton(cancel, QDialogButtonBox::RejectRole);
    connect(ok, &QPushButton::clicked, this, &frmCaixas2::OK);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    if (autoNumbering()) {
        m_code->setText(Placeholder);
        m_focusDescription = true;
    }
    adjustSize();
    move(owner->screen()->availableGeometry().center() - rect().center());
}

void frmCaixas2::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // With a number on its way the user starts at the description.
    if (m_focusDescription) {
        m_focusDescription = false;
        QTimer::singleShot(10, m_description, [this] { m_description->setFocus(); });
    }
}

QString frmCaixas2::nextCode() const
{
    // The view lists the codes in numeric order, so the last one is the highest.
    QueryView *accounts = m_owner->view();
    accounts->requery();
    if (accounts->count() == 0 || !accounts->moveLast())
        return QStringLiteral("01");
    const QString last = accounts->value(QStringLiteral("Código"));
    if (last.isEmpty())
        return QStringLiteral("01");
    return Readings::accountCode(QString::number(std::llround(Readings::leadingNumber(last)) + 1));
}

void frmCaixas2::OK()
{
    QString code = m_code->text();
    if (code == Placeholder && autoNumbering())
        code = nextCode();
    code = Readings::accountCode(code);

    QueryView *accounts = m_owner->view();
    accounts->addNew();
    if (!accounts->isAdding())
        return;
    accounts->setValue(QStringLiteral("Código"), code);
    accounts->setValue(QStringLiteral("Descrição"), m_description->text());
    if (!accounts->save()) {
        // The failure has been shown; the dialog stays open with what was typed, for another try.
        accounts->cancel();
        return;
    }
    accounts->requery();
    ActivityLog::append(QStringLiteral(" Adicionado caixa ") + code);
    accept();
    if (Settings::number(Settings::App, QStringLiteral("Auton"), QStringLiteral("PT")) != 0)
        QTimer::singleShot(0, m_owner, &frmCaixas::Adicionar);
}
