#pragma once

#include <QDialog>
#include <QList>
#include <utility>

class QCheckBox;
class QFormLayout;
class QLineEdit;
class RegisterWindow;

// The add dialog of a register window: captioned text fields, "OK" (default, Enter) and
// "Cancelar" (Esc), centred on the screen. Its row is added through the register's view.
class AddDialog : public QDialog
{
    Q_OBJECT

public:
    AddDialog(RegisterWindow *owner, const QString &title);

public slots:
    virtual void OK() = 0;

protected:
    RegisterWindow *owner() const { return m_owner; }
    QLineEdit *addField(const QString &caption, const QString &objectName);
    QCheckBox *addCheck(const QString &caption, const QString &objectName, bool checked);

    // Adds the row (column, text), re-runs the view, appends the log line and closes; with Keys::AutonPT
    // on, the register opens a fresh dialog once this one is gone. A store that failed has shown why:
    // the dialog stays with what was typed and nothing is logged.
    bool addRow(const QList<std::pair<QString, QString>> &values, const QString &logLine);

    void showEvent(QShowEvent *event) override;

private:
    RegisterWindow *m_owner;
    QFormLayout *m_form;
    bool m_placed = false;
};
