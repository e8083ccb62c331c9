#pragma once

#include "RegisterWindow.h"

#include "Import.h"

#include "Ledger.h"
#include "Money.h"

#include <QList>
#include <functional>
#include <optional>

class QAction;
class QComboBox;
class QLineEdit;
class QPushButton;
class QTimer;
class ShadowLabel;
class SummaryPanel;

// The ledger: the movements of one account, narrowed by category and by a text in the description,
// with the balance, count and last date of what is listed under the grid.
class frmCaixa : public RegisterWindow
{
    Q_OBJECT

public:
    explicit frmCaixa(QWidget *parent = nullptr);

    QComboBox *Combo1() const { return m_conta; }   // account chooser
    QComboBox *Combo2() const { return m_tipo; }    // category filter
    QLineEdit *Text1() const { return m_busca; }    // search box
    // Requests from other screens: put the account into Combo1, then start one of these.
    QTimer *Timer1() const { return m_refresh; }    // 10 ms later: PegaSaldo
    QTimer *Timer2() const { return m_reload; }     // 100 ms later: the account's movements, no filters

    // Lists the movements of the chosen account that match the filters and sums them up.
    void PegaSaldo();
    // A request from another screen: show the account, either refreshed with the filters (Timer1) or
    // reloaded with all its movements (Timer2). An empty account leaves the ledger as it is.
    void mostraConta(const QString &conta, bool recarrega);

    // The code of the account chosen or typed in Combo1, which shows accounts as "02 – Banco do Brasil".
    QString conta() const;

    // The "Saldo" column: the whole account's balance after the movement at this row of the grid.
    QString saldoNaLinha(int row) const;

    QString saldoCaption() const;
    QString saldo() const;
    QString numero() const;
    QString ultima() const;
    QString contaLine() const;

    // "Importar extrato (OFX)..." and "Importar extrato (CSV)...": the statement file the user picks (empty
    // when none). Tests replace them.
    static std::function<QString(QWidget *parent)> &escolheExtrato();
    static std::function<QString(QWidget *parent)> &escolheExtratoCsv();
    QAction *actImportar() const { return m_actImportar; }
    QAction *actImportarCsv() const { return m_actImportarCsv; }

public slots:
    void Adicionar() override;
    void Editar();
    // Brings a bank statement into the account shown, after a preview of its lines.
    void ImportarExtrato();
    void importaArquivo(const QString &path);
    // The same for a statement or card bill in CSV, after its columns are chosen or recognised.
    void ImportarExtratoCsv();
    void importaCsv(const QString &path);

protected:
    QString deletionQuestion() const override;
    QString deletionLogLine() const override;
    void afterDeletion() override;
    void closeEvent(QCloseEvent *event) override;

private:
    void showAccountMovements();
    bool podeImportar();
    // The preview of the lines read from `arquivo`, then the import and its log line. Gives the preview's
    // exec() result.
    int mostraPrevia(const QString &arquivo, const QString &titulo, const QList<LancamentoExtrato> &lancamentos,
                     const QStringList &avisos, bool remapeavel);
    // The panel under the grid: the account, and the sums of what the grid shows (read failed: unknown).
    void resume(const QString &conta, const std::optional<Ledger::Resumo> &resumo);

    QueryView *m_mov;
    QComboBox *m_conta;
    QComboBox *m_tipo;
    QLineEdit *m_busca;
    QPushButton *m_mostrarTudo;
    SummaryPanel *m_panel;
    ShadowLabel *m_saldo;
    ShadowLabel *m_numero;
    ShadowLabel *m_ultima;
    QTimer *m_refresh;
    QTimer *m_reload;
    QAction *m_actImportar;
    QAction *m_actImportarCsv;
    // The running balance of the rows shown, worked out when first asked for after a change.
    mutable std::optional<QList<std::optional<Money>>> m_saldos;
    bool m_emDialogo = false; // a movement dialog is open
};
