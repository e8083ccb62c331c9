#include "DialogKeys.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QBoxLayout>
#include <QCalendarWidget>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTabBar>
#include <QTextEdit>
#include <QWindow>
#include <algorithm>

namespace Ui {

namespace {

const char *const SettledProperty = "ferlanoTeclado";

// A control Tab stops at as a whole: its inner parts (a list's line edit, a calendar's buttons) are its own.
bool isControl(const QWidget *w)
{
    return qobject_cast<const QLineEdit *>(w) || qobject_cast<const QAbstractSpinBox *>(w) ||
           qobject_cast<const QComboBox *>(w) || qobject_cast<const QAbstractButton *>(w) ||
           qobject_cast<const QAbstractItemView *>(w) || qobject_cast<const QTextEdit *>(w) ||
           qobject_cast<const QPlainTextEdit *>(w) || qobject_cast<const QCalendarWidget *>(w) ||
           (qobject_cast<const QAbstractSlider *>(w) && !qobject_cast<const QScrollBar *>(w)) ||
           qobject_cast<const QTabBar *>(w);
}

void collect(QWidget *container, QList<QWidget *> &out);

// The widgets of a layout in the order a reader meets them.
void layoutWidgets(QLayout *layout, QList<QWidget *> &out)
{
    struct Placed
    {
        int row, column, index;
        QLayoutItem *item;
    };
    QList<Placed> items;
    for (int i = 0; i < layout->count(); ++i) {
        QLayoutItem *item = layout->itemAt(i);
        int row = i, column = 0;
        if (auto *grid = qobject_cast<QGridLayout *>(layout)) {
            int rowSpan, columnSpan;
            grid->getItemPosition(i, &row, &column, &rowSpan, &columnSpan);
        } else if (auto *form = qobject_cast<QFormLayout *>(layout)) {
            QFormLayout::ItemRole role;
            form->getItemPosition(i, &row, &role);
            column = role == QFormLayout::FieldRole ? 1 : 0;
        }
        items.append({row, column, i, item});
    }
    std::stable_sort(items.begin(), items.end(), [](const Placed &a, const Placed &b) {
        return a.row != b.row ? a.row < b.row : a.column < b.column;
    });
    if (auto *box = qobject_cast<QBoxLayout *>(layout);
        box && (box->direction() == QBoxLayout::RightToLeft || box->direction() == QBoxLayout::BottomToTop))
        std::reverse(items.begin(), items.end());
    for (const Placed &p : items) {
        if (QWidget *w = p.item->widget())
            out.append(w);
        else if (QLayout *inner = p.item->layout())
            layoutWidgets(inner, out);
    }
}

// The child widgets of container in reading order: as its layout places them, then the ones placed by hand
// by their position.
QList<QWidget *> orderedChildren(QWidget *container)
{
    QList<QWidget *> ordered;
    if (QLayout *layout = container->layout())
        layoutWidgets(layout, ordered);
    QList<QWidget *> loose;
    for (QObject *o : container->children()) {
        auto *w = qobject_cast<QWidget *>(o);
        if (w && !w->isWindow() && !ordered.contains(w))
            loose.append(w);
    }
    std::stable_sort(loose.begin(), loose.end(), [](const QWidget *a, const QWidget *b) {
        const QRect ra = a->geometry(), rb = b->geometry();
        // One row while their vertical spans overlap by at least half of the shorter one.
        const int overlap = qMin(ra.bottom(), rb.bottom()) - qMax(ra.top(), rb.top());
        if (overlap * 2 >= qMin(ra.height(), rb.height()))
            return ra.left() < rb.left();
        return ra.top() < rb.top();
    });
    ordered.append(loose);
    return ordered;
}

void collect(QWidget *container, QList<QWidget *> &out)
{
    for (QWidget *w : orderedChildren(container)) {
        if (isControl(w)) {
            if (w->focusPolicy() & Qt::TabFocus)
                out.append(w);
        } else {
            collect(w, out);
        }
    }
}

} // namespace

bool isDialogButton(const QWidget *widget)
{
    const auto *button = qobject_cast<const QPushButton *>(widget);
    if (!button)
        return false;
    for (const QWidget *p = button->parentWidget(); p && !p->isWindow(); p = p->parentWidget())
        if (qobject_cast<const QDialogButtonBox *>(p))
            return true;
    return button->isDefault();
}

QList<QWidget *> readingOrder(QDialog *dialog)
{
    QList<QWidget *> all;
    collect(dialog, all);
    // The buttons laid out beside the accepting one (its "Cancelar") belong to the same row.
    QLayout *row = nullptr;
    if (QPushButton *accept = acceptingButton(dialog))
        for (QLayout *l : dialog->findChildren<QLayout *>())
            if (l->indexOf(accept) >= 0)
                row = l;
    const auto inRow = [row](QWidget *w) { return row && qobject_cast<QPushButton *>(w) && row->indexOf(w) >= 0; };
    // A link in that row (the log-in's "Dica de Senha") comes after its buttons.
    QList<QWidget *> order;
    QList<QWidget *> buttons;
    QList<QWidget *> links;
    for (QWidget *w : all) {
        if (!isDialogButton(w) && !inRow(w))
            order.append(w);
        else if (static_cast<QPushButton *>(w)->isFlat())
            links.append(w);
        else
            buttons.append(w);
    }
    order.append(buttons);
    order.append(links);
    return order;
}

QPushButton *acceptingButton(QDialog *dialog)
{
    const QList<QPushButton *> buttons = dialog->findChildren<QPushButton *>();
    for (QPushButton *b : buttons)
        if (b->isDefault() && b->window() == dialog)
            return b;
    for (QDialogButtonBox *box : dialog->findChildren<QDialogButtonBox *>())
        for (QAbstractButton *b : box->buttons()) {
            const auto role = box->buttonRole(b);
            if (role == QDialogButtonBox::AcceptRole || role == QDialogButtonBox::YesRole)
                return qobject_cast<QPushButton *>(b);
        }
    return nullptr;
}

void settleDialog(QDialog *dialog)
{
    dialog->setProperty(SettledProperty, true);
    const QList<QWidget *> order = readingOrder(dialog);
    // A control that hands its focus to a part of it (a date box to its text) is chained by that part.
    const auto focusTarget = [](QWidget *w) {
        while (w->focusProxy())
            w = w->focusProxy();
        return w;
    };
    for (qsizetype i = 0; i + 1 < order.size(); ++i)
        QWidget::setTabOrder(focusTarget(order[i]), focusTarget(order[i + 1]));
    // Tab leaves a list or a grid for the next field instead of walking its cells.
    for (QWidget *w : order)
        if (auto *view = qobject_cast<QAbstractItemView *>(w))
            view->setTabKeyNavigation(false);

    // Enter presses the accepting button wherever the focus is, except on another button, which Enter
    // presses itself as the desktop does.
    if (QPushButton *accept = acceptingButton(dialog)) {
        accept->setDefault(true);
        accept->setAutoDefault(true);
    }

    // A dialog that knows where the user starts (the text of an appointment whose day and hour were
    // chosen on the calendar) has said so already.
    if (QWidget *chosen = dialog->focusWidget(); chosen && chosen != dialog)
        return;
    for (QWidget *w : order) {
        if (isDialogButton(w) || qobject_cast<QTabBar *>(w) || !w->isEnabled() || !w->isVisibleTo(dialog))
            continue;
        w->setFocus(Qt::TabFocusReason);
        return;
    }
    if (!order.isEmpty() && order.first()->isVisibleTo(dialog))
        order.first()->setFocus(Qt::TabFocusReason);
}

namespace {

// A dialog's frame has a title and a close box, never the minimise and maximise boxes a window manager
// adds to a window that does not say which boxes it wants. Done as the dialog is shown, when its native
// window exists but is not on the screen yet: the flags go to it directly, without recreating it.
void plainFrame(QDialog *dialog)
{
    Qt::WindowFlags flags = dialog->windowFlags();
    if ((flags & Qt::WindowType_Mask) != Qt::Dialog)
        return; // a window of its own (the print preview, the chart) keeps its boxes
    if (!flags.testFlag(Qt::CustomizeWindowHint))
        flags |= Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint;
    flags &= ~(Qt::WindowMinMaxButtonsHint | Qt::WindowContextHelpButtonHint);
    if (flags == dialog->windowFlags())
        return;
    dialog->overrideWindowFlags(flags);
    if (QWindow *w = dialog->windowHandle())
        w->setFlags(flags);
}

// Settles each dialog of ours on its first show.
class DialogKeysFilter : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Show) {
            auto *dialog = qobject_cast<QDialog *>(watched);
            // Qt's own dialogs (QMessageBox, QInputDialog, QFileDialog...) are left as Qt made them.
            if (dialog && !dialog->property(SettledProperty).toBool() &&
                qstrncmp(dialog->metaObject()->className(), "Q", 1) != 0) {
                plainFrame(dialog);
                settleDialog(dialog);
            }
        }
        return QObject::eventFilter(watched, event);
    }
};

} // namespace

void installDialogKeys()
{
    static DialogKeysFilter *filter = nullptr;
    if (filter)
        return;
    filter = new DialogKeysFilter(qApp);
    qApp->installEventFilter(filter);
}

} // namespace Ui
