#pragma once

#include "Import.h"

#include <QDialog>

class QLabel;
class QPushButton;
class QTableWidget;

// The preview of a bank statement (OFX or CSV) before anything is written: every line with its date, description,
// value, side, category and whether it is new, each with a check box. "Importar" writes the checked lines
// into the account; "Cancelar" writes nothing.
class frmExtrato : public QDialog
{
    Q_OBJECT

public:
    enum Coluna { ColMarca, ColData, ColHistorico, ColValor, ColLado, ColTipo, ColSituacao };
    // What exec() gives back after "Alterar colunas...".
    enum { Remapear = 2 };

    frmExtrato(const QString &conta, const QString &arquivo, const QList<LinhaExtrato> &linhas,
               const QStringList &avisos, QWidget *parent = nullptr);

    QTableWidget *DataGrid1() const { return m_grid; }
    QLabel *resumo() const { return m_resumo; }
    QPushButton *Command1() const { return m_importar; } // Importar
    QPushButton *Command2() const { return m_cancelar; } // Cancelar
    QPushButton *mesmoTipo() const { return m_mesmoTipo; }
    QPushButton *remapear() const { return m_remapear; }

    // For a file whose columns were chosen (CSV): "Alterar colunas..." goes back to that choice.
    void permiteRemapear();

    // The lines as the user left them: checked or not, with their categories.
    QList<LinhaExtrato> linhas() const;
    // The category of one line, or of every line with the same description.
    void setTipo(int row, const QString &tipo);
    void aplicaTipoAosIguais(int row);
    int gravadas() const { return m_gravadas; }

private:
    void importa();

    QString m_conta;
    QList<LinhaExtrato> m_linhas;
    QLabel *m_resumo;
    QTableWidget *m_grid;
    QPushButton *m_mesmoTipo;
    QPushButton *m_remapear;
    QPushButton *m_importar;
    QPushButton *m_cancelar;
    int m_gravadas = 0;
};
