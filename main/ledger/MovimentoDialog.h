#pragma once

#include <QDialog>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QueryView;

// The movement dialogs: entering a new movement ("Lançar") and changing the current row of a view
// ("Aplicar"). Both write through the movement view they are given and append one log line naming the
// account they are given (the ledger's, or the one a bill is settled into).
class MovimentoDialog : public QDialog
{
    Q_OBJECT

public:
    enum class Mode { Entry, Edit };

    QLineEdit *Text1() const { return m_data; }        // date
    QLineEdit *Text2() const { return m_documento; }
    QLineEdit *Text3() const { return m_historico; }
    QComboBox *Combo1() const { return m_tipo; }
    QLineEdit *Text4() const { return m_valor; }
    QRadioButton *Option1() const { return m_debito; }
    QRadioButton *Option2() const { return m_credito; }
    QPushButton *Command1() const { return m_botao; }
    QString conta() const { return m_contaCodigo; }
    void setConta(const QString &code);

    // The typed date and value as they will be stored.
    void normaliza();

protected:
    MovimentoDialog(QueryView *movements, const QString &conta, Mode mode, QWidget *parent);
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void confirma();

    QueryView *m_mov;
    Mode m_mode;
    QString m_contaCodigo;
    QLabel *m_contaLabel = nullptr;
    QLineEdit *m_data;
    QLineEdit *m_documento;
    QLineEdit *m_historico;
    QComboBox *m_tipo;
    QLineEdit *m_valor;
    QRadioButton *m_debito;
    QRadioButton *m_credito;
    QPushButton *m_botao;
};
