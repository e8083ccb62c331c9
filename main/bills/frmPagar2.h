#pragma once

#include "BillSide.h"
#include "CalendarioBancario.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QueryView;

// Enters an open bill and, on request, the same bill in each of the next months: the due date moved by
// whole calendar months from the first one and the cheque number counted up. The bill and its
// repetitions are stored together or not at all, in one short transaction; the open-bills window that opened
// the dialog reads its list again once, when the dialog has closed.
class frmPagar2 : public QDialog
{
    Q_OBJECT

public:
    // `bills` is the open-bills window's view; the window reads it again once the dialog has closed, so
    // an entry of many repetitions refreshes the list once.
    frmPagar2(const BillSide &side, QueryView *bills, QWidget *parent = nullptr);

    QLineEdit *Text1() const { return m_vencimento; }
    QLineEdit *Text3() const { return m_valor; }
    QComboBox *Text5() const { return m_nome; }
    QLineEdit *Text6() const { return m_descricao; }
    QLineEdit *Text2() const { return m_observacao; }
    QLineEdit *Text4() const { return m_banco; }
    QLineEdit *Text8() const { return m_cheque; }
    QComboBox *Combo1() const { return m_tipo; }
    QLineEdit *Text7() const { return m_repetir; }
    QPushButton *Command1() const { return m_ok; }
    // A boleto's linha digitável or barcode, or a PIX "copia e cola": read, checked, and what it says
    // filled into the fields below.
    QLineEdit *txtCodigo() const { return m_codigo; }
    QLabel *lblCodigo() const { return m_codigoNota; }
    // What the due date means when the banks are closed on it, as it is typed.
    QLabel *lblPrazo() const { return m_prazoNota; }
    QCheckBox *chkTributo() const { return m_tributo; }
    QCheckBox *chkDiaUtil() const { return m_diaUtil; }

    // The typed due date and value as they will be stored.
    void normaliza();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void confirma();
    void leCodigo(bool finished);
    void mostraPrazo();

    const BillSide &m_side;
    QLineEdit *m_vencimento;
    QLineEdit *m_valor;
    QComboBox *m_nome;
    QLineEdit *m_descricao;
    QLineEdit *m_observacao;
    QLineEdit *m_banco;
    QLineEdit *m_cheque;
    QComboBox *m_tipo;
    QLineEdit *m_repetir;
    QLabel *m_prazoNota;
    QCheckBox *m_tributo;
    QCheckBox *m_diaUtil;
    CalendarioBancario m_calendario;
    QPushButton *m_ok;
    QLineEdit *m_codigo;
    QLabel *m_codigoNota;
    QString m_codigoLido; // the code as stored, once it checks
};
