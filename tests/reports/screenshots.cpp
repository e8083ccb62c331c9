// Not a test: renders the reports program's dialogs, the chart and page 1 of each layout (as PDF) into a
// folder, to look at them. reports_screenshots FOLDER
#include "Fixture.h"
#include "Contas.h"
#include "Extrato.h"
#include "Relatorio.h"
#include "ReportPreview.h"
#include "ReportSources.h"
#include "Ui.h"
#include "frmGraficoConP.h"
#include "frmQuadrix.h"
#include "frmRelCaixa.h"
#include "frmRelContatos.h"
#include "frmSelTConta.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QTest>

// The output folder is the first argument, or the current folder when none is given.
int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    Ui::setupApplication(app, QStringLiteral("Quadrix"), false);
    const QDir out(app.arguments().value(1, QDir::currentPath()));
    Fixture fixture;
    // Two more accounts next to 01, so the account choosers have entries to show.
    QString sql = QStringLiteral("INSERT INTO Caixas (\"Código\", \"Descrição\") VALUES ('02', 'Banco do Brasil'), "
                                 "('03', 'Poupança da família');");
    const QStringList historias = {"Supermercado São João", "Aluguel d'Ana", "Conta de luz", "Salário de março",
                                   "Farmácia Pague Menos", "Posto d'Ajuda"};
    // 150 dates two days apart; the last falls 298 days after the first, still inside the year the
    // statement covers.
    for (int i = 0; i < 150; ++i) {
        const QDate d = QDate(2009, 1, 1).addDays(i * 2);
        // Every sixth line from i = 3 (3, 9, 15…) is a 4.250,00 credit, 25 in all.
        const bool credit = i % 6 == 3;
        sql += QStringLiteral("INSERT INTO Caixa (Data, Caixa, Documento, \"Histórico\", Tipo, \"Débito\", \"Crédito\") "
                              "VALUES ('%1', '01', '%2', '%3', 'Casa', '%4', '%5');")
                   .arg(d.toString("dd/MM/yyyy"))
                   .arg(i)
                   .arg(QString(historias[i % 6]).replace("'", "''"))
                   .arg(credit ? "0,00" : QString::number(37 + i * 13 % 900) + ",45")
                   .arg(credit ? "4.250,00" : "0,00");
        sql += QStringLiteral("INSERT INTO Pagar (\"Data de Vencimento\", Valor, Fornecedor, \"Histórico\", Tipo, "
                              "\"Data Paga\", \"Valor Pago\") VALUES ('%1', '%2,00', 'Fornecedor %3', 'Parcela %3', '%4', '', 'N');")
                   .arg(d.toString("dd/MM/yyyy"))
                   .arg(100 + i % 7 * 35)
                   .arg(i)
                   .arg(QStringList{"Aluguel", "Educação", "Saúde", "Transporte"}[i % 4]);
        sql += QStringLiteral("INSERT INTO Contatos (Nome, Telefone1, Telefone2, Telefone3, Telefone4, \"E-mail1\", "
                              "\"Endereço\", Bairro, Cidade, Estado) VALUES ('Contato %1 da Silva%2', '(11) 3333-%1', "
                              "'(11) 9%1-0000', '', '', 'contato%1@exemplo.com.br', 'Rua das Flores, %1', 'Centro', "
                              "'São Paulo', 'SP');")
                   .arg(1000 + i)
                   .arg(i % 5 ? QString() : QStringLiteral(" Albuquerque Cavalcanti de Oliveira Figueiredo e Souza"));
    }
    fixture.exec(sql);

    // Shows the widget and waits 50 ms so it is painted before being grabbed into the folder.
    auto grab = [&](QWidget *w, const QString &name) {
        w->show();
        QTest::qWait(50);
        w->grab().save(out.filePath(name));
    };
    {
        frmQuadrix menu;
        menu.List1()->setCurrentRow(8);
        grab(&menu, "quadrix-menu.png");
        frmRelCaixa caixa;
        grab(&caixa, "quadrix-relcaixa.png");
        frmSelTConta contas("Pagar");
        grab(&contas, "quadrix-seltconta.png");
        frmRelContatos contatos;
        grab(&contatos, "quadrix-relcontatos.png");
        frmGraficoConP chart;
        // The chart is shown before Fazer() draws it, and grabbed again after Option2 is clicked.
        chart.show();
        chart.Combo1()->setCurrentIndex(0);
        chart.Fazer();
        grab(&chart, "quadrix-grafico-2d.png");
        chart.Option2()->click();
        grab(&chart, "quadrix-grafico-3d.png");
    }
    // Fills the statement data for account 01 over the whole year before the FCaixa layout is
    // rendered from it.
    Extrato::gerar({"01", "", QDate(2009, 1, 1), QDate(2009, 12, 31)});
    ReportLayout fcaixa = Layouts::FCaixa();
    fcaixa.title = Extrato::titulo("01", "");
    auto statement = Relatorio::make(fcaixa);
    statement->writePdf(out.filePath("layout-FCaixa.pdf"));
    {
        // The preview gets its own report, built from the same layout.
        ReportPreview preview(Relatorio::make(fcaixa));
        preview.resize(1100, 800);
        grab(&preview, "quadrix-preview.png");
    }
    for (const QString kind : {"Pagar", "Receber", "Pagas", "Recebidas"}) {
        Contas::gerar({kind, "", {}, {}});
        ReportLayout l = Layouts::bills(kind);
        // A fixed total string is set on each bill layout before writing.
        l.total = "12.345,00";
        Relatorio::make(l)->writePdf(out.filePath("layout-" + kind + ".pdf"));
    }
    for (const ReportLayout &l : {Layouts::Ends(), Layouts::Tels(), Layouts::Tels2()})
        Relatorio::make(l)->writePdf(out.filePath("layout-" + l.name + ".pdf"));
    return 0;
}
