#pragma once

#include <QFont>

class QDialog;
class QWidget;

// What the reports program's dialogs share.
namespace DialogFrame {

// A fixed-size dialog without minimise and maximise buttons, centred on the screen when shown.
void fixed(QDialog *dialog, int width, int height);
// Centres a window on its screen.
void centre(QWidget *window);
QFont arial(double points, bool bold = false);
// Line edits that select their whole text when they get the focus.
void selectAllOnFocus(QWidget *edit);

} // namespace DialogFrame
