// Pictures of the main program's screens over a small set of rows, for looking at them (not a test):
// shots_screens <output folder> [--escuro]. With --escuro the screens are drawn under a dark palette.
#include "Fixture.h"
#include "MDIForm1.h"
#include "Msg.h"
#include "frmCaixa.h"
#include "frmCaixa2.h"
#include "frmPagar.h"
#include "frmPagar2.h"
#include "frmPagar3.h"
#include "frmSaida.h"

#include <QApplication>
#include <QComboBox>
#include <QDate>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QStyleFactory>
#include <QTest>

namespace {

// Palette applied when --escuro is given. Roles set here replace the defaults and the rest keep
// QPalette's own. Window and Base get different dark shades, so fields stand apart from the window
// ground.
QPalette dark()
{
    QPalette p;
    p.setColor(QPalette::Window, QColor(0x24, 0x24, 0x24));
    p.setColor(QPalette::WindowText, QColor(0xee, 0xee, 0xee));
    p.setColor(QPalette::Base, QColor(0x1b, 0x1b, 0x1b));
    p.setColor(QPalette::AlternateBase, QColor(0x2c, 0x2c, 0x2c));
    p.setColor(QPalette::Text, QColor(0xee, 0xee, 0xee));
    p.setColor(QPalette::Button, QColor(0x33, 0x33, 0x33));
    p.setColor(QPalette::ButtonText, QColor(0xee, 0xee, 0xee));
    p.setColor(QPalette::Highlight, QColor(0x35, 0x84, 0xe4));
    p.setColor(QPalette::HighlightedText, Qt::white);
    p.setColor(QPalette::PlaceholderText, QColor(0x99, 0x99, 0x99));
    p.setColor(QPalette::Link, QColor(0x78, 0xae, 0xed));
    return p;
}

// Saves w's rendering as folder/name.png. The short wait first lets pending layout and paint
// events run, so the picture shows the state just set.
void save(QWidget *w, const QString &folder, const QString &name)
{
    QTest::qWait(50);
    w->grab().save(QDir(folder).filePath(name + QStringLiteral(".png")));
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    // The output folder is the first argument, or the current directory when there is none. It is
    // made absolute and created before any picture is saved.
    const QString out = QDir(args.value(1, QDir::currentPath())).absolutePath();
    QDir().mkpath(out);
    if (args.contains(QStringLiteral("--escuro"))) {
        // The dark palette is always drawn with the Fusion style.
        QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
        QApplication::setPalette(dark());
    }
    // The fixture's rows are inserted before MDIForm1 is built, so every screen opened below reads
    // them.
    Fixture fixture;
    Msg::onUnscripted({});
    // %1 becomes today's date as dd/MM/yyyy, so one bill and the receivable fall due on the day
    // the pictures are taken. The doubled quote in d''Ávila keeps the apostrophe inside the SQL
    // string.
    fixture.exec(QStringLiteral(
        "INSERT INTO Caixas (Código, Descrição) VALUES ('02', 'Banco do Brasil');"
        "INSERT INTO Caixa (Data, Caixa, Documento, Histórico, Tipo, Débito, Crédito) VALUES "
        "('05/03/2025','01','','Salário de março','Salário','0,00','5.200,00'),"
        "('06/03/2025','01','123','Supermercado Pão de Açúcar','Alimentação','412,37','0,00'),"
        "('10/03/2025','01','','Conta de luz','Moradia','189,90','0,00');"
        "INSERT INTO Pagar ([Data de Vencimento], Valor, Fornecedor, Histórico, Banco, Tipo, Observação, [Valor Pago]) "
        "VALUES ('10/04/2025','1.234,56','Imobiliária d''Ávila','Aluguel de abril','Itaú / 850','Moradia','','N'),"
        "('15/04/2025','89,90','Operadora','Internet','','Moradia','Débito automático','N'),"
        "('%1','350,00','Distribuidora','Conta de luz','','Moradia','','N');"
        "INSERT INTO Receber ([Data de Vencimento], Valor, Histórico, [Valor Pago]) VALUES ('%1','1.200,00','Consultoria','N');")
                     .arg(QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy"))));

    MDIForm1 main;
    main.resize(1100, 720);
    main.show();
    main.Hoje();
    QTest::qWait(100);
    save(&main, out, QStringLiteral("hoje"));
    // Closing the form's parent subwindow leaves only the next screen in the picture.
    main.child(QStringLiteral("frmHoje"))->parentWidget()->close();

    main.command(QStringLiteral("Calendário"))->trigger();
    QTest::qWait(100);
    save(&main, out, QStringLiteral("calendario"));
    main.child(QStringLiteral("frmCalend"))->parentWidget()->close();

    // The ledger screen stays open, because the entry dialog below is built on its view.
    main.command(QStringLiteral("Mov"))->trigger();
    auto *ledger = qobject_cast<frmCaixa *>(main.child(QStringLiteral("frmCaixa")));
    // Account "01" is the one the three Caixa rows were inserted under.
    ledger->mostraConta(QStringLiteral("01"), false);
    QTest::qWait(100);
    save(&main, out, QStringLiteral("movimentacoes"));

    frmCaixa2 entry(ledger->view(), QStringLiteral("01"), &main);
    entry.Text3()->setText(QStringLiteral("Farmácia São João"));
    entry.Text4()->setText(QStringLiteral("1234.5"));
    entry.show();
    save(&entry, out, QStringLiteral("lancamento"));
    entry.close();

    // The bills screen also stays open, since both bill dialogs take its side() and view().
    main.command(QStringLiteral("Pag"))->trigger();
    auto *bills = qobject_cast<frmPagar *>(main.child(QStringLiteral("frmPagar")));
    save(&main, out, QStringLiteral("pagar"));

    frmPagar2 bill(bills->side(), bills->view(), bills);
    bill.Text3()->setText(QStringLiteral("1234.56"));
    bill.Text6()->setText(QStringLiteral("Escola"));
    bill.show();
    save(&bill, out, QStringLiteral("pagar-nova"));
    bill.close();

    frmPagar3 settle(bills->side(), bills->view(), bills);
    settle.Text2()->setText(QStringLiteral("1.234,56"));
    settle.show();
    save(&settle, out, QStringLiteral("pagar-baixa"));
    settle.close();

    frmSaida plan(&main);
    plan.Text1()->setText(QStringLiteral("100,00"));
    plan.Text2()->setText(QStringLiteral("3"));
    plan.Text4()->setText(QStringLiteral("33,3333333333333"));
    plan.Text6()->setText(QStringLiteral("Geladeira"));
    // Calcula runs after the fields are filled, so the saved picture shows the screen as it stands
    // after that call.
    plan.Calcula();
    plan.show();
    save(&plan, out, QStringLiteral("parcelado"));
    plan.close();
    // There is no app.exec(). QTest::qWait drives every event these pictures need, and the program
    // ends once the last one is saved.
    return 0;
}
