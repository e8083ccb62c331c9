#pragma once

#include <QDate>
#include <QDialog>

class QPlainTextEdit;
class QPushButton;
class TopStrip;

// Where the money stands today, as one read-only report: every account's balance, their sum, the open
// bills to pay and to receive and the grand total. Computed once, while the window loads; writes nothing.
class frmTotalizadores : public QDialog
{
    Q_OBJECT

public:
    explicit frmTotalizadores(QWidget *parent = nullptr);

    QPlainTextEdit *Text1() const { return m_text; } // the report
    QPushButton *cmdFechar() const { return m_fechar; }

    // Puts the report's insertion point after its last character, nothing selected.
    void Fim();

protected:
    // The window parts without a report yet; the balance forecast asks for its date first.
    frmTotalizadores(const QString &title, QWidget *parent);
    void mostra(const QString &report);
    // The report over the database (the forecast up to *limite, or today's totals without one), or what
    // failed when a table could not be read.
    void calcula(const QDate *limite);
    void showEvent(QShowEvent *event) override;

private:
    TopStrip *m_strip;
    QPlainTextEdit *m_text;
    QPushButton *m_fechar;
};
