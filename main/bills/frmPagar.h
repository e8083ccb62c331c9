#pragma once

#include "BillSide.h"
#include "CalendarioBancario.h"
#include "RegisterWindow.h"

#include <QDate>

class QComboBox;
class QLineEdit;
class QMenu;
class QPushButton;
class ShadowLabel;
class SummaryPanel;

// The open bills of one side, narrowed by category and by a text in the description or the name, with
// their total and count under the grid. The bills to pay and the bills to receive are two of these,
// known by the keys "frmPagar" and "frmReceber".
class frmPagar : public RegisterWindow
{
    Q_OBJECT

public:
    explicit frmPagar(const BillSide &side = BillSide::pagar(), QWidget *parent = nullptr);

    const BillSide &side() const { return m_side; }
    QComboBox *Combo1() const { return m_tipo; } // category filter
    QLineEdit *Text1() const { return m_busca; } // search box
    QPushButton *mostrarTudo() const { return m_mostrarTudo; }
    QMenu *historicoMenu() const { return m_historico; }

    // Lists the open bills that match the filters and shows their total and count.
    void Totaliza();

    QString total() const;
    QString numero() const;

    // The day the window counts from ("Pagável até", overdue bills): today unless set.
    QDate hoje() const { return m_hoje.isValid() ? m_hoje : QDate::currentDate(); }
    void setHoje(const QDate &dia);

    QList<QMenu *> menus() const override;

public slots:
    void Adicionar() override;
    void DarBaixa();
    // Puts the current bill's boleto or PIX code on the clipboard.
    void CopiarCodigo();
    void Historico();
    void Salvar() override;

signals:
    // Requests to the main window: the settled bills of this side (pagar: the side to pay); the ledger
    // showing an account a bill was just settled into.
    void historico(bool pagar);
    void pedeCaixa(const QString &conta);

protected:
    QString deletionLogLine() const override;
    void afterDeletion() override;

private:
    QString pagavelAte(int row) const;

    const BillSide &m_side;
    QueryView *m_bills;
    CalendarioBancario m_calendario;
    QDate m_hoje;
    QComboBox *m_tipo;
    QLineEdit *m_busca;
    QPushButton *m_mostrarTudo;
    SummaryPanel *m_panel;
    ShadowLabel *m_total;
    ShadowLabel *m_numero;
    QMenu *m_historico;
};
