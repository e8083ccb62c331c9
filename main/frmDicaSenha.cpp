/*
 * Builds a modal dialog of fixed size that shows the stored password hint, with a fixed note under
 * it and an OK button that closes it as Accepted. The hint is read from Settings once, in the
 * constructor, so a hint saved while this dialog is open only shows in the next one built.
 */
#include "frmDicaSenha.h"
#include "Settings.h"
#include "TopStrip.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
constexpr int TextWidth = 400; // the lines wrap at this width, a long hint included
}

frmDicaSenha::frmDicaSenha(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                          Qt::MSWindowsFixedSizeDialogHint)
{
    setWindowTitle(QStringLiteral("Ferlano"));
    setModal(true);

    auto *band = new TopStrip;
    band->setTitle(QStringLiteral("Dica de Senha"));

    // The second argument is the sentence shown after the caption when no hint is stored, so the
    // label always has text after "Dica de Senha: ".
    const QString hint = Settings::get(Keys::DicaSenha, QStringLiteral("nenhuma dica de senha foi definida."));
    auto *line = new QLabel(QStringLiteral("Dica de Senha: ") + hint);
    line->setObjectName(QStringLiteral("lblDica"));
    line->setTextFormat(Qt::PlainText); // the hint is the user's own text, never markup
    line->setWordWrap(true);
    line->setFixedWidth(TextWidth);
    // The hint can be selected and copied with the mouse but not edited.
    line->setTextInteractionFlags(Qt::TextSelectableByMouse);
    QFont bold = line->font();
    bold.setBold(true);
    line->setFont(bold);

    auto *note = new QLabel(QStringLiteral("Lembramos que o programa não vem com senha para entrar. "
                                           "Se está pedindo senha, ela foi colocada pelo usuário."));
    note->setObjectName(QStringLiteral("lblNota"));
    note->setTextFormat(Qt::PlainText);
    note->setWordWrap(true);
    note->setFixedWidth(TextWidth);

    auto *ok = new QPushButton(QStringLiteral("OK"));
    ok->setObjectName(QStringLiteral("cmdOK"));
    // Being the default button, OK also answers Enter, which closes the dialog as Accepted.
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(ok);

    auto *body = new QVBoxLayout;
    body->setContentsMargins(16, 14, 16, 12);
    body->setSpacing(12);
    body->addWidget(line);
    body->addWidget(note);
    body->addLayout(buttons);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(band);
    layout->addLayout(body);
    // SetFixedSize gives the dialog its layout's size hint, so the wrapped labels of fixed width
    // decide its height, and the user cannot resize it.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}
