#pragma once

#include <QList>

class QDialog;
class QPushButton;
class QWidget;

namespace Ui {

// How every dialog of ours answers the keyboard, set once when it is first shown: the focus starts on the
// first field (unless the dialog gave it to another one before showing), Tab walks the fields in reading order (rows top to bottom, left to right within a row) and
// then the dialog's buttons, Enter presses the accepting button (OK, Lançar, Aplicar...) and Escape
// cancels. Qt's own dialogs (message and input boxes, file choosers) keep their own order.
void installDialogKeys();

// Applies the above to one dialog now (installDialogKeys does it on the first show of each dialog).
void settleDialog(QDialog *dialog);

// The focusable controls of a dialog in the order Tab visits them.
QList<QWidget *> readingOrder(QDialog *dialog);

// The button Enter presses: the one marked default, else the accepting button of its button box.
QPushButton *acceptingButton(QDialog *dialog);

// Whether a button belongs to the dialog's row of buttons (which Tab reaches after the fields).
bool isDialogButton(const QWidget *widget);

} // namespace Ui
