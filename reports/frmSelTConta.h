#pragma once

#include <QDialog>
#include <memory>

class QComboBox;
class QLineEdit;
class QPushButton;
class Relatorio;

// "Relatório de Contas": the bills lists. The kind ("Pagar", "Receber", "Pagas", "Recebidas") chooses
// the side, open or settled bills and the layout; the user may narrow them by category and due date.
class frmSelTConta : public QDialog
{
    Q_OBJECT

public:
    explicit frmSelTConta(const QString &kind, QWidget *parent = nullptr);

    QString kind() const { return m_kind; }
    QComboBox *Combo1() const { return m_tipo; }
    QLineEdit *Text1() const { return m_inicio; }
    QLineEdit *Text2() const { return m_fim; }
    QPushButton *Command1() const { return m_ok; }

    // Copies the chosen bills to the scratch list and renders the layout with their total; null when
    // the scratch list could not be written (a message has told why).
    std::unique_ptr<Relatorio> gerar();

public slots:
    void OK();

private:
    QString m_kind;
    QComboBox *m_tipo;
    QLineEdit *m_inicio;
    QLineEdit *m_fim;
    QPushButton *m_ok;
};
