#pragma once

#include "ChildWindow.h"

#include <QDate>

class AgendaSlots;
class QCalendarWidget;
class QTableView;
class QTimer;
class QToolBar;
class QTreeView;
class QueryTableModel;
class QueryView;
class TopStrip;

// The calendar: a month to pick the day, the agenda books, and the day's half-hour slots of the
// chosen book. Appointments are added and changed in the appointment dialogs, through Adodc2.
class frmCalend : public ChildWindow
{
    Q_OBJECT

public:
    explicit frmCalend(QWidget *parent = nullptr);

    QCalendarWidget *Cal() const { return m_cal; }
    QTableView *DataGrid1() const { return m_livros; } // agenda books
    QToolBar *Toolbar1() const { return m_toolbar; }   // "Nova Agenda", "Excluir Agenda"
    QTreeView *ListView1() const { return m_lista; }   // the day's slots
    AgendaSlots *horarios() const { return m_slots; }
    // The appointment view the dialogs write through; its current row is the appointment worked on.
    QueryView *Adodc2() const { return m_agenda; }
    // A request from another screen: set the day on Cal, then start this; 50 ms later the slots are rebuilt.
    QTimer *Timer2() const { return m_timer; }

    // The chosen book's name; empty when there is no book.
    QString agenda() const;
    QDate dia() const;
    // The days of the shown month that hold appointments of the chosen book (drawn in bold).
    QList<QDate> diasMarcados() const { return m_marcados; }

    // Rebuilds the slots of the chosen book and day.
    void Atualiza();
    // A request from another screen: the calendar on this day (through Timer2). An invalid day leaves it;
    // a book's name, when given and known, becomes the chosen book.
    void mostraDia(const QDate &dia, const QString &livro = QString());
    // The one read behind it: every appointment of a day (first parameter) in a book (second).
    static const QString &consultaDoDia();

public slots:
    void Adicionar();
    void Editar();
    void Excluir();
    void Fechar();
    void NovaAgenda();
    void ExcluirAgenda();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // The selected row (a slot, or an appointment listed below the slots), -1 when none.
    int slotSelecionado() const;
    // The selected slot's appointment made current in Adodc2; false (and the message) when the slot is free.
    bool abreSelecionado();
    void escolheLivro(int row);
    void marcaDias();
    void livrosMudaram();

    TopStrip *m_strip;
    QCalendarWidget *m_cal;
    QTableView *m_livros;
    QToolBar *m_toolbar;
    QTreeView *m_lista;
    AgendaSlots *m_slots;
    QueryView *m_livrosView;
    QueryTableModel *m_livrosModel;
    QueryView *m_agenda;
    QueryView *m_dia;
    QTimer *m_timer;
    QList<QDate> m_marcados;
};
