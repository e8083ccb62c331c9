#pragma once

#include "Ledger.h"

#include <QDialog>
#include <functional>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QueryView;

// The movement dialogs: entering a new movement ("Lançar") and changing the current row of a view
// ("Aplicar"). What the user typed is checked and gathered into one movement, which is then stored:
// by default through the movement view the dialog is given, with one log line naming the account it
// is given (the ledger's); a caller that stores the movement with more (a settlement) sets its own way.
class MovimentoDialog : public QDialog
{
    Q_OBJECT

public:
    enum class Mode { Entry, Edit };
    // Stores the movement; false (after telling the user) keeps the dialog open with what was typed.
    using Gravacao = std::function<bool(const Ledger::Movimento &)>;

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
    void setGravacao(Gravacao gravacao) { m_gravacao = std::move(gravacao); }

    // The typed date and value as they will be stored.
    void normaliza();

    // The activity log's line for a movement entered (novo) or changed.
    static QString registro(const Ledger::Movimento &m, bool novo);

protected:
    MovimentoDialog(QueryView *movements, const QString &conta, Mode mode, QWidget *parent);
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void confirma();
    // Whether the typed category is in the register, or was added to it at the user's word.
    bool categoriaConhecida();

    QueryView *m_mov;
    Mode m_mode;
    Gravacao m_gravacao;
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
