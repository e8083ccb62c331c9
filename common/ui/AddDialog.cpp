/*
 * Builds the shared frame of an add dialog: a form of captioned fields above OK and Cancelar.
 * Subclasses add rows with addField and addCheck and implement OK. OK is expected to call addRow.
 * addRow drives the owner's QueryView through addNew, setValue, save and requery, and only then
 * logs and accepts. showEvent centres the dialog once on the owner's screen.
 */
#include "AddDialog.h"
#include "QueryView.h"
#include "RegisterWindow.h"
#include "Settings.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>

AddDialog::AddDialog(RegisterWindow *owner, const QString &title)
    : QDialog(owner, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                         Qt::WindowCloseButtonHint),
      m_owner(owner), m_form(new QFormLayout)
{
    setWindowTitle(title);
    setModal(true);

    auto *ok = new QPushButton(QStringLiteral("OK"));
    ok->setObjectName(QStringLiteral("Command1"));
    ok->setDefault(true);
    auto *cancel = new QPushButton(QStringLiteral("Cancelar"));
    cancel->setObjectName(QStringLiteral("Command2"));
    auto *buttons = new QDialogButtonBox;
    buttons->addButton(ok, QDialogButtonBox::AcceptRole);
    buttons->addButton(cancel, QDialogButtonBox::RejectRole);
    // OK goes to the subclass slot, not to accept, so the dialog closes only when addRow succeeds.
    connect(ok, &QPushButton::clicked, this, &AddDialog::OK);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(m_form);
    layout->addWidget(buttons);
    // The dialog takes the size of its contents and cannot be resized.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

QLineEdit *AddDialog::addField(const QString &caption, const QString &objectName)
{
    auto *field = new QLineEdit(this);
    field->setObjectName(objectName);
    field->setMaxLength(50);
    // The field is wide enough for about 40 average characters, while input is capped at 50.
    field->setMinimumWidth(QFontMetrics(font()).averageCharWidth() * 40);
    m_form->addRow(caption, field);
    return field;
}

QCheckBox *AddDialog::addCheck(const QString &caption, const QString &objectName, bool checked)
{
    auto *box = new QCheckBox(caption, this);
    box->setObjectName(objectName);
    box->setChecked(checked);
    // An empty caption puts the check box in the field column, under the fields.
    m_form->addRow(QString(), box);
    return box;
}

bool AddDialog::addRow(const QList<std::pair<QString, QString>> &values, const QString &logLine)
{
    QueryView *view = m_owner->view();
    view->addNew();
    // If the view did not enter adding mode, nothing has been changed and the dialog stays open.
    if (!view->isAdding())
        return false;
    for (const auto &[column, text] : values)
        view->setValue(column, text);
    if (!view->save()) {
        // A failed save drops the pending row, so the view does not keep a half-added record.
        view->cancel();
        return false;
    }
    view->requery();
    ActivityLog::append(logLine);
    accept();
    // The zero-delay call runs after this handler returns, once the accepted dialog has closed.
    // With the owner as context, the call is dropped if the owner is destroyed first.
    if (Settings::number(Keys::AutonPT) != 0)
        QTimer::singleShot(0, m_owner, [owner = m_owner] { owner->Adicionar(); });
    return true;
}

void AddDialog::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Centring happens only on the first show, so a dialog the user moved keeps its place when
    // shown again.
    if (!m_placed) {
        m_placed = true;
        // The size is settled first, so that rect() gives the final size used for centring.
        adjustSize();
        move(m_owner->screen()->availableGeometry().center() - rect().center());
    }
}
