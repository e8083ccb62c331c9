/*
 * Gives a QComboBox a screen-reader interface whose Value is the text being shown. For an editable
 * combo this is what was typed, not only the current item. The name and other texts are left to
 * QAccessibleWidget. The interface also offers a show-menu action, which opens the popup, as does
 * press. factory hands out this interface only for objects reporting the class name "QComboBox".
 * install places the factory last among those installed.
 */
#include "AccessibleCombo.h"

#include <QAccessibleWidget>
#include <QComboBox>
#include <QLineEdit>

namespace {

class ComboInterface : public QAccessibleWidget
{
public:
    explicit ComboInterface(QComboBox *combo) : QAccessibleWidget(combo, QAccessible::ComboBox) {}

    QString text(QAccessible::Text t) const override
    {
        const QComboBox *c = combo();
        if (t == QAccessible::Value)
            return c->isEditable() && c->lineEdit() ? c->lineEdit()->text() : c->currentText();
        return QAccessibleWidget::text(t);
    }

    QStringList actionNames() const override
    {
        // The show-menu action is listed first, ahead of the base widget's actions.
        return QStringList{showMenuAction()} << QAccessibleWidget::actionNames();
    }
    void doAction(const QString &name) override
    {
        if (name == showMenuAction() || name == pressAction())
            combo()->showPopup();
        else
            QAccessibleWidget::doAction(name);
    }

private:
    QComboBox *combo() const { return static_cast<QComboBox *>(widget()); }
};

} // namespace

namespace AccessibleCombo {

QAccessibleInterface *factory(const QString &className, QObject *object)
{
    if (className == QLatin1String("QComboBox"))
        if (auto *combo = qobject_cast<QComboBox *>(object))
            return new ComboInterface(combo);
    // A null answer lets the other installed factories, or Qt's own, supply the interface.
    return nullptr;
}

void install()
{
    // The factory installed last is asked first: ours goes after the one the widgets bring.
    QAccessible::removeFactory(factory);
    QAccessible::installFactory(factory);
}

} // namespace AccessibleCombo
