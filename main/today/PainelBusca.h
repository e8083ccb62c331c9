#pragma once

#include <QDate>
#include <QFrame>
#include <array>

class QLabel;
class QPushButton;
class QTableView;
class QueryTableModel;
class QueryView;

// The panel that drops down under the dashboard's search box: a heading line with the number of
// matches and one section per kind of data (movements, bills to pay, bills to receive, contacts,
// appointments), each a link to its screen over a grid of what matched. It only reads.
class PainelBusca : public QFrame
{
    Q_OBJECT

public:
    enum Secao { Movimentacoes, Pagar, Receber, Contatos, Compromissos, Secoes };

    explicit PainelBusca(QWidget *parent = nullptr);

    // What the dashboard's search box says while nothing is typed in it.
    static inline const QString Placeholder = QStringLiteral("Pesquisar...");

    QLabel *Label26() const { return m_titulo; }
    QPushButton *titulo(Secao s) const { return m_secoes[s].link; }
    QTableView *grade(Secao s) const { return m_secoes[s].grade; }
    QueryView *view(Secao s) const { return m_secoes[s].view; }
    // How many rows of a section matched the last search (its grid reads them as it is scrolled).
    int total(Secao s) const { return m_secoes[s].total; }

    // Runs the five searches for a text and lays the sections out; the panel's height follows the
    // sections that have rows. An empty text or the placeholder hides the panel instead.
    void buscar(const QString &texto);
    // Double click on a row of a section, as the grid's own double click does.
    void abrirLinha(Secao s, int linha);

    // Sizes in twips: the heading line, each section (its link and its grid).
    static constexpr int AlturaTitulo = 450;
    static constexpr int AlturaSecao = 1455;
    static constexpr int AlturaGrade = 1125;
    // Rows a section's grid reads at a time: more than it shows.
    static constexpr int Pagina = 50;

signals:
    void caixa(const QString &conta);
    void pagar();
    void receber();
    void historico(bool pagar);
    // A contact by its name, and by its row identity when a result row asked (-1 otherwise).
    void contatos(const QString &nome, qint64 id);
    // A day of the calendar, and the agenda book to show when a result row asked for one.
    void calendario(const QDate &dia, const QString &livro);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    struct Parte
    {
        QPushButton *link = nullptr;
        QTableView *grade = nullptr;
        QueryView *view = nullptr;
        QueryTableModel *modelo = nullptr;
        int total = 0;
    };
    void abrirSecao(Secao s);

    QLabel *m_titulo;
    QueryView *m_contagem;
    std::array<Parte, Secoes> m_secoes;
};
