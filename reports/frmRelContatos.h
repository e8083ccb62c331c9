#pragma once

#include <QDialog>

class QComboBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

// "Relatório de Contatos": which contacts a catalogue lists, all of them or those whose chosen field
// contains a text. What it leaves behind is the statement of Command9.
class frmRelContatos : public QDialog
{
    Q_OBJECT

public:
    explicit frmRelContatos(QWidget *parent = nullptr);

    QRadioButton *Option1() const { return m_todos; }
    QRadioButton *Option2() const { return m_somente; }
    QLineEdit *Text1() const { return m_texto; }
    QComboBox *Combo1() const { return m_campo; }
    QPushButton *Command1() const { return m_ok; }

    static QStringList campos();

public slots:
    void OK();

private:
    QRadioButton *m_todos;
    QRadioButton *m_somente;
    QLineEdit *m_texto;
    QComboBox *m_campo;
    QPushButton *m_ok;
};
