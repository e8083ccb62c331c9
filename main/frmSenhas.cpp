/*
 * Builds the dialog that sets or changes the password: a grid with the current password, the new
 * one twice and a hint, with notes in the second column. confirm checks, in order, the current
 * password against the value stored under the constructor's key, then the new password against its
 * confirmation, then that hashing worked. It stops at the first failure with a message and, for
 * the first two checks, puts focus on the field at fault. Only when all three pass does it write
 * the hash and the hint together and accept.
 */
#include "frmSenhas.h"
#include "Msg.h"
#include "Palette.h"
#include "Password.h"
#include "Settings.h"

#include <QDir>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

// Puts a label in column 0 and an edit in column 1 of the given grid row. A secret edit echoes
// dots and takes the password style. The accessible name is the caption without its trailing
// colon.
QLineEdit *field(QGridLayout *grid, int row, const QString &caption, const QString &name, bool secret)
{
    auto *label = new QLabel(caption);
    auto *edit = new QLineEdit;
    edit->setObjectName(name);
    edit->setAccessibleName(caption.chopped(1));
    edit->setMinimumWidth(260);
    if (secret) {
        edit->setEchoMode(QLineEdit::Password);
        edit->setStyleSheet(Palette::passwordStyle());
    }
    label->setBuddy(edit);
    grid->addWidget(label, row, 0);
    grid->addWidget(edit, row, 1);
    return edit;
}

// The note goes in column 1 only, under the field of the row above, in a font one point smaller
// than the default.
void note(QGridLayout *grid, int row, const QString &text)
{
    auto *label = new QLabel(text);
    label->setStyleSheet(Palette::noteStyle());
    QFont f = label->font();
    f.setPointSizeF(f.pointSizeF() - 1);
    label->setFont(f);
    grid->addWidget(label, row, 1);
}

} // namespace

frmSenhas::frmSenhas(const Keys::Key &key, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                          Qt::MSWindowsFixedSizeDialogHint),
      m_key(key)
{
    setWindowTitle(QStringLiteral("Definir Senha"));
    setModal(true);

    auto *grid = new QGridLayout;
    grid->setHorizontalSpacing(10);
    grid->setVerticalSpacing(4);
    m_atual = field(grid, 0, QStringLiteral("Senha atual:"), QStringLiteral("txtAtual"), true);
    note(grid, 1, QStringLiteral("Se não tiver senha atualmente, deixe esse campo em branco."));
    // Rows 2 and 5 hold no widget. Their minimum height of 8 leaves a gap between the groups of
    // fields.
    grid->setRowMinimumHeight(2, 8);
    m_nova = field(grid, 3, QStringLiteral("Nova senha:"), QStringLiteral("txtNova"), true);
    m_confirma = field(grid, 4, QStringLiteral("Confirme a senha:"), QStringLiteral("txtConfirma"), true);
    grid->setRowMinimumHeight(5, 8);
    m_dica = field(grid, 6, QStringLiteral("Dica de senha:"), QStringLiteral("txtDica"), false);
    note(grid, 7, QStringLiteral("Essa dica lhe ajudará caso você esqueça a sua senha."));

    auto *ok = new QPushButton(QStringLiteral("OK"));
    ok->setObjectName(QStringLiteral("cmdOK"));
    ok->setDefault(true);
    auto *cancel = new QPushButton(QStringLiteral("Cancelar"));
    cancel->setObjectName(QStringLiteral("cmdCancelar"));
    connect(ok, &QPushButton::clicked, this, &frmSenhas::confirm);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(ok);
    buttons->addWidget(cancel);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(16, 16, 16, 12);
    layout->setSpacing(16);
    layout->addLayout(grid);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

void frmSenhas::confirm()
{
    // The value stored under m_key is compared with what was typed through Password::matches. The
    // on-screen note tells the user to leave the field blank when no password exists yet.
    const QString saved = Settings::get(m_key);
    if (!Password::matches(m_atual->text(), saved)) {
        Msg::error(this, QStringLiteral("A senha anterior não está correta."));
        m_atual->setFocus();
        m_atual->selectAll();
        return;
    }
    // Two empty fields count as equal here, so an empty new password goes on to hashing.
    if (m_nova->text() != m_confirma->text()) {
        Msg::error(this, QStringLiteral("A senha nova não confere com a confirmação."));
        m_nova->setFocus();
        m_nova->selectAll();
        return;
    }
    // Password::hash returns no value on failure. Nothing is written in that case, and the dialog
    // stays open.
    const std::optional<QString> hashed = Password::hash(m_nova->text());
    if (!hashed) {
        Msg::error(this, QStringLiteral("Não foi possível proteger a senha nova: faltou memória.\n\nNada foi "
                                        "alterado: a senha e a dica continuam como estavam."));
        return;
    }
    // The password and its hint go in one write: both or neither.
    if (!Settings::save({{m_key, *hashed}, {Keys::DicaSenha, m_dica->text()}})) {
        // The message names the settings file for m_key. The dialog stays open with everything the
        // user typed.
        Msg::error(this, QStringLiteral("Não foi possível gravar a senha e a dica no arquivo de configurações "
                                        "%1.\n\nNada foi alterado: a senha e a dica continuam como estavam.")
                             .arg(QDir::toNativeSeparators(Settings::file(m_key))));
        return;
    }
    accept();
}
