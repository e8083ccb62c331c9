#pragma once

#include "Bills.h"
#include "ChildWindow.h"

#include <QDate>
#include <QHash>
#include <functional>
#include <memory>

class PainelBusca;
class QLabel;
class QLineEdit;
class QMdiSubWindow;
class QPushButton;
class QTreeWidget;
class Connection;

// "Hoje": the first screen of the day. What falls due today on both sides with its totals, the
// balance of every account, today's appointments and birthdays, and the search over all data.
// Every part leads to the screen that keeps that data; the dashboard itself only reads, and never
// shows a message.
class frmHoje : public ChildWindow
{
    Q_OBJECT

public:
    explicit frmHoje(QWidget *parent = nullptr);

    QLabel *Label2() const { return m_data; }     // date line
    QLabel *Label13() const { return m_usuario; } // user's name
    QLabel *Label15() const { return m_empresa; } // company
    QPushButton *Label8() const { return m_sentrava; }
    QLineEdit *Text10() const { return m_busca; }
    QPushButton *Label3() const { return m_tituloPagar; }
    QLabel *Label1() const { return m_pagar; }
    QPushButton *Label4() const { return m_tituloReceber; }
    QLabel *Label5() const { return m_receber; }
    QTreeWidget *ListView1() const { return m_contas; }
    QTreeWidget *ListView2() const { return m_agenda; }
    QPushButton *Image1() const { return m_imagem; }
    PainelBusca *picPainelBusca() const { return m_painel; }

    // The day the dashboard shows: today, unless one was set (tests set it).
    QDate hoje() const { return m_hoje.isValid() ? m_hoje : QDate::currentDate(); }
    void setHoje(const QDate &dia);

    // The header refresh run whenever the window gains the focus: the user lines, the search box
    // back to its placeholder with the panel hidden, and Atualiza.
    void Cabecalho();
    // Rebuilds the bills due today, the accounts' balances and today's agenda.
    void Atualiza();
    // The text of the date line for a day: "quinta-feira, 05 de março de 2009".
    static QString linhaDeData(const QDate &dia);
    // Whether the sibling program's own switch asks for it at every start.
    static bool iniciaSentrava();

signals:
    // Requests to the main window. An empty account, name or an invalid day opens the screen as it is.
    void caixa(const QString &conta);
    void pagar();
    void receber();
    void historico(bool pagar);
    // A contact by its name, and by its row identity when a result row asked (-1 otherwise).
    void contatos(const QString &nome, qint64 id);
    // The calendar on a day (none: as it is) and a book (none: as it is).
    void calendario(const QDate &dia, const QString &livro);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    // Gives a part its style sheet now and again whenever the desktop's palette changes: the colours in it
    // are read from the palette in force.
    void estilo(QWidget *parte, std::function<QString()> folha);
    QHash<QWidget *, std::function<QString()>> m_estilos;
    bool m_restilizando = false;

    void contasDoDia(Bills::Lado lado, QLabel *lista, bool quebraNaUltima, const QString &vazia, QPushButton *titulo,
                     const QString &legenda);
    void saldos();
    void agendaDoDia();
    void indisponivel(QTreeWidget *lista, const QString &texto);
    void placeholder();
    void posicionaPainel();
    void ativada(QMdiSubWindow *janela);

    QDate m_hoje;
    bool m_ativa = false;
    // Held while the dashboard lives, so each refresh reads without opening the file again.
    std::shared_ptr<Connection> m_db;
    QLabel *m_data;
    QLabel *m_usuario;
    QLabel *m_empresa;
    QPushButton *m_sentrava;
    QLabel *m_sentravaIcone;
    QLineEdit *m_busca;
    QPushButton *m_tituloPagar;
    QLabel *m_pagar;
    QPushButton *m_tituloReceber;
    QLabel *m_receber;
    QTreeWidget *m_contas;
    QTreeWidget *m_agenda;
    QPushButton *m_imagem;
    PainelBusca *m_painel;
    QWidget *m_cabecalho;
};
