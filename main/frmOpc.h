#pragma once

#include "Keys.h"

#include <QDialog>
#include <QList>

class QCheckBox;
class QComboBox;
class QLineEdit;

// The options dialog: the user's own data ("USER" in the settings), the link to the set-password
// dialog, and three settings it carries through hidden controls (currency, calendar and contacts switches).
class frmOpc : public QDialog
{
    Q_OBJECT

public:
    explicit frmOpc(QWidget *parent = nullptr);

private:
    struct Field
    {
        Keys::Key key;
        QLineEdit *edit;
        QString loaded;
    };

    QLineEdit *addField(const QString &caption, const Keys::Key &key);
    void load();
    void save();
    void setPassword();

    QList<Field> m_fields;
    QComboBox *m_moeda;
    QCheckBox *m_cal15;
    QCheckBox *m_conTP;
};
