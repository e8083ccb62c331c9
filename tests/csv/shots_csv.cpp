// Renders the column choice and the preview of CSV statements to PNG files in the folder given
// (shots_csv <folder> [--escuro]): a statement with the bank's notes above its titles and balance lines,
// a Windows-1252 file, and a card bill whose purchases are debits.
#include "Connection.h"
#include "Fixture.h"
#include "Import.h"
#include "ImportCsv.h"
#include "Ui.h"
#include "MDIForm1.h"
#include "Msg.h"
#include "Settings.h"
#include "frmCaixa.h"
#include "frmExtrato.h"
#include "frmMapeamentoCsv.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QDir>
#include <QStyleFactory>

namespace {

// Shows the widget and lets the event loop run once, so its first layout and paint are done before
// grab() copies its pixels into the PNG. The widget stays shown until its owner goes out of scope.
void salva(QWidget *w, const QString &arquivo)
{
    w->show();
    QApplication::processEvents();
    w->grab().save(arquivo);
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    Ui::setupApplication(app, QStringLiteral("Ferlano"), false);
    const QStringList args = app.arguments();
    // The output folder is the first argument, or the current folder when none is given. It is
    // made absolute so that the file names below can be joined to it with "/".
    const QString out = QDir(args.value(1, QDir::currentPath())).absolutePath();
    // Creates the folder along with any missing parents.
    QDir().mkpath(out);
    if (args.contains(QStringLiteral("--escuro"))) {
        // Fusion is set before the palette because that style draws from the application palette.
        // The colours below give dark windows, bases and buttons with light text.
        QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
        QPalette p;
        p.setColor(QPalette::Window, QColor(0x24, 0x24, 0x24));
        p.setColor(QPalette::WindowText, QColor(0xee, 0xee, 0xee));
        p.setColor(QPalette::Base, QColor(0x1b, 0x1b, 0x1b));
        p.setColor(QPalette::Text, QColor(0xee, 0xee, 0xee));
        p.setColor(QPalette::Button, QColor(0x33, 0x33, 0x33));
        p.setColor(QPalette::ButtonText, QColor(0xee, 0xee, 0xee));
        QApplication::setPalette(p);
    }
    // The suffix keeps light and dark shots side by side; with the option, for example, the choice
    // for latin1.csv is saved as "csv_colunas_latin1_escuro.png".
    const QString sufixo = args.contains(QStringLiteral("--escuro")) ? QStringLiteral("_escuro") : QString();
    Fixture fixture;
    // Gives account 01 one ledger line and the entry-type table two names, before any statement is
    // read.
    fixture.exec(QStringLiteral("INSERT INTO Caixa VALUES ('10/11/2024','01','','Padaria','Alimentação','8,00','0,00');"
                                "INSERT INTO \"Tipos de Lançamentos\" VALUES ('Alimentação'),('Moradia')"));
    for (const char *file : {"cabecalho_saldo.csv", "latin1.csv", "fatura_cartao.csv"}) {
        // The base name is the text before the first dot, so "fatura_cartao.csv" gives
        // "fatura_cartao". It names the PNGs and picks out the card bill.
        const QString nome = QString::fromLatin1(file).section(QLatin1Char('.'), 0, 0);
        ExtratoCsv extrato;
        // A file that cannot be read ends the program with status 1; the shots already saved stay.
        if (!extrato.ler(QStringLiteral(CSV_DATA "/") + QLatin1String(file)))
            return 1;
        // Starts from the reader's guessed mapping, then forces the sign rule. Only files whose
        // name begins with "fatura" take positive amounts as debits, as a user would tick for a
        // card bill.
        MapeamentoCsv m = extrato.adivinha();
        m.positivosSaoDebitos = nome.startsWith(QStringLiteral("fatura"));
        {
            // The column choice lives in its own block, so it is destroyed before the preview of
            // the same file is built.
            frmMapeamentoCsv escolha(extrato, QLatin1String(file), m);
            salva(&escolha, out + QStringLiteral("/csv_colunas_%1%2.png").arg(nome, sufixo));
        }
        QStringList avisos;
        // The preview lines are the mapping's entries, with unreadable lines gathered into avisos,
        // prepared against account 01 on the main connection.
        const QList<LinhaExtrato> linhas =
            Importacao::prepara(Connection::main(), QStringLiteral("01"), extrato.lancamentos(m, &avisos));
        frmExtrato previa(QStringLiteral("01"), QLatin1String(file), linhas, avisos);
        previa.setWindowTitle(QStringLiteral("Importar extrato (CSV)"));
        // Shows the button that reopens the column choice, so the shot matches the preview reached
        // from the menu.
        previa.permiteRemapear();
        salva(&previa, out + QStringLiteral("/csv_previa_%1%2.png").arg(nome, sufixo));
    }
    // The ledger's "Arquivo" menu, where the import is found.
    Msg::onUnscripted({});
    // Account 01 is remembered before the main window is built, so the ledger opens on that
    // account.
    Settings::save(Keys::ContaLembrada, QStringLiteral("01"));
    MDIForm1 janela;
    janela.show();
    // Triggers the "Mov" command as a user would. The ledger then opens as a child window, which
    // is looked up by its object name.
    janela.command(QStringLiteral("Mov"))->trigger();
    auto *caixa = qobject_cast<frmCaixa *>(janela.child(QStringLiteral("frmCaixa")));
    // value(0) gives null when the ledger has no menus, and the program then ends with status 1.
    QMenu *arquivo = caixa->menus().value(0);
    if (!arquivo)
        return 1;
    // The menu is opened at the screen origin and given one event pass, so it is painted before it
    // is grabbed.
    arquivo->popup(QPoint(0, 0));
    QApplication::processEvents();
    arquivo->grab().save(out + QStringLiteral("/csv_menu_arquivo%1.png").arg(sufixo));
    return 0;
}
