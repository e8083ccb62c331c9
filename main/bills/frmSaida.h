#pragma once

#include "Bills.h"

#include <QDialog>
#include <optional>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

// The instalment plan: a purchase paid as a first part (a percentage of the value) and equal further
// parts due every so many days. A first part due today is paid at once from the chosen account; every
// other part becomes a bill to pay. The whole plan is stored together or not at all.
class frmSaida : public QDialog
{
    Q_OBJECT

public:
    explicit frmSaida(QWidget *parent = nullptr);

    QLineEdit *Text1() const { return m_valor; }
    QLineEdit *Text2() const { return m_parcelas; }
    QLineEdit *Text4() const { return m_entrada; }
    QLineEdit *Text3() const { return m_data; }
    QLineEdit *Text5() const { return m_intervalo; }
    QComboBox *DataCombo2() const { return m_conta; }
    QLineEdit *Text6() const { return m_descricao; }
    QLineEdit *Text7() const { return m_documento; }
    QComboBox *Text8() const { return m_fornecedor; }
    QComboBox *Combo1() const { return m_tipo; }
    QLabel *Label6() const { return m_previa; }
    QPushButton *Command1() const { return m_lancar; }
    QPushButton *Command2() const { return m_cancelar; }

    // Works out the preview line of the parts from the value, the number of parts and the percentage:
    // "1.000,00 + 2 x 333,33 (a última, 333,34)"; empty while they do not read.
    void Calcula();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void dividir();
    void lancar();
    std::optional<Parcelamento::Partes> partes() const;

    QLineEdit *m_valor;
    QLineEdit *m_parcelas;
    QLineEdit *m_entrada;
    QLineEdit *m_data;
    QLineEdit *m_intervalo;
    QComboBox *m_conta;
    QLineEdit *m_descricao;
    QLineEdit *m_documento;
    QComboBox *m_fornecedor;
    QComboBox *m_tipo;
    QLabel *m_previa;
    QPushButton *m_lancar;
    QPushButton *m_cancelar;
};
