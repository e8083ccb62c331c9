#include "frmLanc2.h"
#include "Settings.h"
#include "frmLanc.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>

frmLanc2::frmLanc2(frmLanc *owner)
    : QDialog(owner, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                         Qt::WindowCloseButtonHint),
      m_owner(owner), m_description(new QLineEdit(this))
{
    setObjectName(QStringLiteral("frmLanc2"));
    setWindowTitle(QStringLiteral("Adicionar tipo de lançamento"));
    setModal(true);

    m_description->setObjectName(QStringLiteral("Text1"));
    m_description->setMaxLength(50);
    m_description->setMinimumWidth(QFontMetrics(font()).averageCharWidth() * 40);
    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("Descrição:"), m_description);

    auto *ok = new QPushButton(QStringLiteral("OK"));
    ok->setObjectName(QStringLiteral("Command1"));
    ok->setDefault(true);
    auto *cancel = new QPushButton(QStringLiteral("Cancelar"));
    cancel->setObjectName(QStringLiteral("Command2"));
    auto *buttons = new QDialogButtonBox;
    buttons->addButton(ok, QDialogButtonBox::AcceptRole);
    buttons->addButton(cancel, QDialogButtonBox::RejectRole);
    connect(ok, &QPushButton::clicked, this, &frmLanc2::OK);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    adjustSize();
    move(owner->screen()->availableGeometry().center() - rect().center());
}

void frmLanc2::OK()
{
    QueryView *categories = m_owner->view();
    const QString description = m_description->text();
    categories->addNew();
    if (!categories->isAdding())
        return;
    categories->setValue(QStringLiteral("Descrição"), description);
    if (!categories->save()) {
        // The failure has been shown; the dialog stays open with what was typed, for another try.
        categories->cancel();
        return;
    }
    categories->requery();
    ActivityLog::append(QStringLiteral(" Adicionado tipo de lançamento ") + description);
    accept();
    if (Settings::number(Settings::App, QStringLiteral("Auton"), QStringLiteral("PT")) != 0)
        QTimer::singleShot(0, m_owner, &frmLanc::Adicionar);
}
