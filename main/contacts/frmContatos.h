#pragma once

#include "ChildWindow.h"

class ContactList;
class QComboBox;
class QLineEdit;
class QTimer;
class QToolButton;
class QTreeView;
class QueryView;
class ShadowLabel;
class TopStrip;

// "Meus Contatos": the contact book. A list of contacts that a search narrows by any one column,
// and the links that open, add and delete contacts through the contact card.
class frmContatos : public ChildWindow
{
    Q_OBJECT

public:
    explicit frmContatos(QWidget *parent = nullptr);

    QLineEdit *Text1() const { return m_texto; }  // search text
    QComboBox *Combo1() const { return m_campo; } // column searched
    QTreeView *Lista() const { return m_lista; }
    QueryView *view() const { return m_view; }
    // The open-by-name request: 50 ms after it is started, the window searches and opens what it found.
    QTimer *Timer1() const { return m_timer; }
    // What another screen does to ask for a contact by name: the name into Text1, "Nome" into Combo1,
    // and Timer1 started. With the row's identity the card opens on that very row, whichever entry
    // of the search (several names may contain the one asked for) was selected before.
    void abrirPorNome(const QString &nome, qint64 id = -1);

    QString countLine() const;

public slots:
    // Refills the list from the current record source, keeping the selected position.
    void Atualizar();
    void Pesquisar();
    void Abrir();
    void Adicionar();
    void Excluir();

private:
    void setCount();
    int selectedPosition() const;
    void select(int position);
    void selectId(qint64 id);
    void abrirContato(qint64 id);
    qint64 selectedRow(QString *nome, QString *sobrenome) const;
    bool eventFilter(QObject *watched, QEvent *event) override;

    QueryView *m_view;
    ContactList *m_model;
    TopStrip *m_strip;
    QLineEdit *m_texto;
    QComboBox *m_campo;
    QToolButton *m_pesquisar;
    QTreeView *m_lista;
    ShadowLabel *m_titulo;
    ShadowLabel *m_contagem;
    QTimer *m_timer;
    qint64 m_pedido = -1;
};
