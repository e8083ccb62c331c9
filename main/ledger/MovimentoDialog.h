#pragma once

#include <QDialog>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class frmCaixa;

// The movement dialogs: entering a new movement ("Lançar") and changing the selected one
// ("Aplicar"). Both write through the ledger's movement view and append one log line.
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
    MovimentoDialog(frmCaixa *ledger, Mode mode);
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void confirma();

    frmCaixa *m_ledger;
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
