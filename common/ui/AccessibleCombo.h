#pragma once

class QAccessibleInterface;
class QObject;
class QString;

// Drop-down lists as a screen reader meets them: the caption (the accessible name, or the buddy label's
// text) is the name and the current entry the value. Qt's own interface for a combo box on Linux gives
// the current entry as its name, so "Hora" would be heard as "09:00".
namespace AccessibleCombo {

QAccessibleInterface *factory(const QString &className, QObject *object);
// Puts our interface before Qt's own; call it once the application object is complete (the widgets
// install theirs at the end of QApplication's constructor). Ui::setupApplication does.
void install();

} // namespace AccessibleCombo
