#pragma once

#include "ImportCsv.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QSpinBox;
class QTableWidget;

// The columns of a bank's CSV file, chosen over its first lines: which is the date, the description, the
// amount (or the debit and the credit), the document and the category; how dates and amounts are written;
// whether positive amounts are debits (a card bill); how many lines above the movements to leave out and
// whether balance and total lines are left out. It opens on what the file itself suggests.
class frmMapeamentoCsv : public QDialog
{
    Q_OBJECT

public:
    frmMapeamentoCsv(ExtratoCsv &extrato, const QString &arquivo, const MapeamentoCsv &inicial,
                     QWidget *parent = nullptr);

    MapeamentoCsv mapeamento() const;
    void setMapeamento(const MapeamentoCsv &m);

    QComboBox *cboSeparador() const { return m_separador; }
    QSpinBox *spnCabecalho() const { return m_cabecalho; }
    QComboBox *cboData() const { return m_data; }
    QComboBox *cboHistorico() const { return m_historico; }
    QComboBox *cboValor() const { return m_valor; }
    QComboBox *cboDebito() const { return m_debito; }
    QComboBox *cboCredito() const { return m_credito; }
    QComboBox *cboDocumento() const { return m_documento; }
    QComboBox *cboCategoria() const { return m_categoria; }
    QComboBox *cboFormaData() const { return m_formaData; }
    QComboBox *cboDecimal() const { return m_decimal; }
    QCheckBox *chkPositivosDebitos() const { return m_positivosDebitos; }
    QCheckBox *chkSaldos() const { return m_saldos; }
    QTableWidget *DataGrid1() const { return m_grid; }
    QLabel *resumo() const { return m_resumo; }
    QPushButton *Command1() const { return m_continuar; } // Continuar
    QPushButton *Command2() const { return m_cancelar; }  // Cancelar

private:
    void preencheColunas();
    void mostra();
    void separadorMudou();
    void continua();

    ExtratoCsv &m_extrato;
    QComboBox *m_separador;
    QSpinBox *m_cabecalho;
    QComboBox *m_data;
    QComboBox *m_formaData;
    QComboBox *m_historico;
    QComboBox *m_valor;
    QComboBox *m_decimal;
    QComboBox *m_debito;
    QComboBox *m_credito;
    QComboBox *m_documento;
    QComboBox *m_categoria;
    QCheckBox *m_positivosDebitos;
    QCheckBox *m_saldos;
    QLabel *m_semTitulos;
    QTableWidget *m_grid;
    QLabel *m_resumo;
    QPushButton *m_continuar;
    QPushButton *m_cancelar;
    bool m_preenchendo = false;
};
