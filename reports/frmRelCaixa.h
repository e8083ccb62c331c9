#pragma once

#include "Extrato.h"

#include <QDialog>
#include <memory>
#include <optional>

class QComboBox;
class QLineEdit;
class QPushButton;
class QTableView;
class QueryTableModel;
class QueryView;
class Relatorio;

// "Relatório": the account statement. The user picks an account (the first one until another is picked),
// optionally a category, and the date range; "OK" prints the statement of that account with the running
// balance from its first movement.
class frmRelCaixa : public QDialog
{
    Q_OBJECT

public:
    explicit frmRelCaixa(QWidget *parent = nullptr);
    ~frmRelCaixa() override;

    QTableView *DataGrid1() const { return m_grid; }
    QComboBox *Combo1() const { return m_tipo; }
    QLineEdit *Text1() const { return m_inicio; }
    QLineEdit *Text2() const { return m_fim; }
    QPushButton *Command1() const { return m_ok; }

    // What the dialog asks for; no value (after the date message) when a date does not read.
    std::optional<Extrato::Pedido> pedido();
    // Writes the statement's rows and renders its pages; null when the dates do not read or the
    // scratch file could not be written.
    std::unique_ptr<Relatorio> gerar();

public slots:
    // Prints the statement in the preview, modally, and closes when the preview is closed.
    void OK();

private:
    QueryView *m_contas;
    QueryTableModel *m_model;
    QTableView *m_grid;
    QComboBox *m_tipo;
    QLineEdit *m_inicio;
    QLineEdit *m_fim;
    QPushButton *m_ok;
};
