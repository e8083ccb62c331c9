// Bank statements and card bills in CSV brought into the ledger: each bank's quirks read right, the
// columns chosen once and recognised the next time, the same preview and the same once-only import as
// the OFX statements; files that are no statement refused with a message.
#include "Connection.h"
#include "Csv.h"
#include "Encoding.h"
#include "Files.h"
#include "Fixture.h"
#include "ImportCsv.h"
#include "Log.h"
#include "MDIForm1.h"
#include "Modal.h"
#include "Msg.h"
#include "Settings.h"
#include "SettingsFault.h"
#include "frmCaixa.h"
#include "frmExtrato.h"
#include "frmMapeamentoCsv.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QTest>
#include <sqlite3.h>

namespace {

// Builds the full path of a test file in the folder compiled in as CSV_DATA. The file need not
// exist, and the "missing" refusal case relies on that.
QString dado(const QString &name)
{
    return QStringLiteral(CSV_DATA "/") + name;
}

// What the column choice showed when it opened.
struct Escolha
{
    // Stays false when the dialog never opened, which is how the tests see that a remembered
    // layout skipped the choice.
    bool shown = false;
    QStringList colunas; // "data|histórico|valor|débito|crédito|documento|categoria" as the lists name them
    // The texts shown for the date form, the decimal mark and the summary label.
    QString forma, decimal, resumo;
    // The header line count from the spin box; -1 means the dialog was never read.
    int cabecalho = -1;
    // The state of "Valores positivos são débitos" as the dialog opened, before the test's own
    // adjustments.
    bool positivos = false;
};

struct Previa
{
    bool shown = false;
    QString titulo, resumo, avisos;
    // True unless the "Alterar colunas..." button was explicitly hidden.
    bool remapeavel = false;
    QStringList linhas; // "marca|data|histórico|valor|lado|tipo|situação"
};

} // namespace

// Drives the CSV import end to end through the ledger's menu and also checks the reader, decoder
// and parsers directly. init and cleanup give every test a fresh fixture and main window.
class CsvTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<Fixture> m_fixture;
    // Keeps the main window alive after ledger() returns, so the frmCaixa pointer it hands out
    // stays valid until cleanup.
    std::unique_ptr<MDIForm1> m_window;

    // The ledger as a user reaches it: the main window's "Movimentações", on account 01.
    frmCaixa *ledger()
    {
        // The account is remembered before the window is built, so "Mov" opens the ledger on 01
        // without asking.
        Settings::save(Keys::ContaLembrada, QStringLiteral("01"));
        m_window = std::make_unique<MDIForm1>();
        m_window->show();
        m_window->command(QStringLiteral("Mov"))->trigger();
        // Gives null when no child named frmCaixa opened, which callers check with QVERIFY.
        return qobject_cast<frmCaixa *>(m_window->child(QStringLiteral("frmCaixa")));
    }

    static QAction *menuItem(frmCaixa *caixa, const QString &text)
    {
        // Returns the first action, menu by menu in order, whose text matches exactly, including
        // the "&" mnemonic; it gives null when none matches.
        for (QMenu *menu : caixa->menus())
            for (QAction *a : menu->actions())
                if (a->text() == text)
                    return a;
        return nullptr;
    }

    // Called as the dialog opens, before any changes, so the snapshot records what the reader
    // guessed.
    static Escolha olha(frmMapeamentoCsv *d)
    {
        Escolha e;
        e.shown = true;
        // The boxes are read in the order that Escolha::colunas documents: date, description,
        // amount, debit, credit, document, category.
        for (QComboBox *box : {d->cboData(), d->cboHistorico(), d->cboValor(), d->cboDebito(), d->cboCredito(),
                               d->cboDocumento(), d->cboCategoria()})
            e.colunas << box->currentText();
        e.forma = d->cboFormaData()->currentText();
        e.decimal = d->cboDecimal()->currentText();
        e.cabecalho = d->spnCabecalho()->value();
        e.positivos = d->chkPositivosDebitos()->isChecked();
        e.resumo = d->resumo()->text();
        return e;
    }

    static Previa olha(frmExtrato *d)
    {
        Previa p;
        p.shown = true;
        p.titulo = d->windowTitle();
        p.resumo = d->resumo()->text();
        p.remapeavel = !d->remapear()->isHidden();
        // The warnings label is optional; when it is absent, avisos stays empty.
        if (auto *avisos = d->findChild<QLabel *>(QStringLiteral("lblAvisos")))
            p.avisos = avisos->text();
        QTableWidget *g = d->DataGrid1();
        for (int r = 0; r < g->rowCount(); ++r) {
            // The mark column becomes "x" for checked and "-" otherwise. Each other column adds
            // its text, which produces the "marca|data|...|situação" rows.
            QStringList cells{g->item(r, 0)->checkState() == Qt::Checked ? QStringLiteral("x") : QStringLiteral("-")};
            for (int c = 1; c < g->columnCount(); ++c)
                cells << g->item(r, c)->text();
            p.linhas << cells.join(QLatin1Char('|'));
        }
        return p;
    }

    // Imports a file through "Importar extrato (CSV)...": `escolhe` adjusts the column choice before
    // "Continuar" (when it shows), `antes` sees the preview before "Importar" (or "Cancelar").
    std::pair<Escolha, Previa> importa(frmCaixa *caixa, const QString &file,
                                       std::function<void(frmMapeamentoCsv *)> escolhe = {},
                                       std::function<void(frmExtrato *)> antes = {}, bool confirma = true)
    {
        // Scripts the file picker to return this file for the import that follows.
        frmCaixa::escolheExtratoCsv() = [file](QWidget *) { return file; };
        Escolha e;
        Previa p;
        // When the column choice opens modally, this handler snapshots it, applies escolhe and
        // presses "Continuar". If the choice refused and stayed open, the handler rejects it so
        // the import does not wait forever.
        whenModal<frmMapeamentoCsv>([&](frmMapeamentoCsv *d) {
            e = olha(d);
            if (escolhe)
                escolhe(d);
            QTest::mouseClick(d->Command1(), Qt::LeftButton);
            if (d->isVisible())
                d->reject();
        });
        // antes runs before the snapshot, so changes it makes (an unchecked line, a typed
        // category) show up in Previa. Then "Importar" or "Cancelar" is pressed, depending on
        // confirma.
        whenModal<frmExtrato>([&](frmExtrato *d) {
            if (antes)
                antes(d);
            p = olha(d);
            QTest::mouseClick(confirma ? d->Command1() : d->Command2(), Qt::LeftButton);
            // A preview still open after the click (for example after a failed write) is rejected,
            // so the menu action can return.
            if (d->isVisible())
                d->reject();
        });
        // Both dialogs open and close inside this trigger. That is why e and p, filled by the
        // handlers, are ready when it returns.
        menuItem(caixa, QStringLiteral("Importar extrato (&CSV)..."))->trigger();
        // Drops the handlers whose dialog never opened, so they cannot fire during a later import
        // in the same test.
        cancelModalWatches();
        return {e, p};
    }

    QString movimentos() const
    {
        // Every ledger row in insertion order, as "Data;Documento;Histórico;Tipo;Débito;Crédito"
        // with rows joined by "|". On an empty table, group_concat yields NULL.
        return m_fixture->scalar(QStringLiteral(
            "SELECT group_concat(Data||';'||Documento||';'||\"Histórico\"||';'||Tipo||';'||\"Débito\"||';'||\"Crédito\", '|') "
            "FROM (SELECT * FROM Caixa ORDER BY rowid)"));
    }

    QString count(const QString &table) const
    {
        // The table name is quoted so that names with spaces and accents, such as "Extratos
        // Importados", work; the count comes back as text.
        return m_fixture->scalar(QStringLiteral("SELECT count(*) FROM \"%1\"").arg(table));
    }

private slots:
    void init()
    {
        // A fresh fixture for each test keeps the writes of one test out of the counts of the
        // next.
        m_fixture = std::make_unique<Fixture>();
        // The default picker warns and returns an empty path, so an import that a test did not
        // script shows up in the output instead of reading some other file.
        frmCaixa::escolheExtratoCsv() = [](QWidget *) {
            qWarning("no statement file scripted");
            return QString();
        };
    }
    void cleanup()
    {
        // The window goes first, so the ledger closes while its database still exists.
        m_window.reset();
        m_fixture.reset();
    }

    // The reader under the files: quoted fields with separators, quotes and line breaks, every line end.
    void readsFields_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("records"); // fields joined by '/', records by '#', line numbers after '@'
        QTest::newRow("plain, CR LF") << "a;b\r\nc;d\r\n" << "a/b@1#c/d@2";
        QTest::newRow("LF and lone CR") << "a;b\nc;d\re;f" << "a/b@1#c/d@2#e/f@3";
        QTest::newRow("quoted separator") << "\"a;b\";c\n" << "a;b/c@1";
        QTest::newRow("doubled quote") << "\"say \"\"hi\"\"\";x\n" << "say \"hi\"/x@1";
        QTest::newRow("line break inside") << "\"one\r\ntwo\";x\nnext;y\n" << "one\ntwo/x@1#next/y@3";
        QTest::newRow("quote inside a field") << "12\" tela;x\n" << "12\" tela/x@1";
        // An unclosed quote takes the rest of the text, separators and line breaks included, as
        // one field of one record.
        QTest::newRow("open quote to the end") << "\"never closed;x\ny" << "never closed;x\ny@1";
        // Two separators give three empty fields, which join as "//".
        QTest::newRow("empty fields") << ";;\n" << "//@1";
    }
    void readsFields()
    {
        QFETCH(QString, text);
        QFETCH(QString, records);
        QStringList got;
        for (const Csv::Record &r : Csv::records(text, u';'))
            got << r.fields.join(QLatin1Char('/')) + QLatin1Char('@') + QString::number(r.line);
        QCOMPARE(got.join(QLatin1Char('#')), records);
    }

    // The text of a file whatever the bank saved it as: a byte-order mark first, then valid UTF-8, else
    // Windows-1252 (which has the dash and the euro Latin-1 lacks).
    void decodesTheText_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("encoding");
        QTest::newRow("UTF-8") << QByteArray("P\xC3\xA3o") << QStringLiteral("Pão") << int(Encoding::Name::Utf8);
        QTest::newRow("UTF-8 with BOM") << QByteArray("\xEF\xBB\xBFP\xC3\xA3o") << QStringLiteral("Pão")
                                        << int(Encoding::Name::Utf8Bom);
        QTest::newRow("UTF-16 LE with BOM") << QByteArray("\xFF\xFEP\0\xE3\0o\0", 8) << QStringLiteral("Pão")
                                            << int(Encoding::Name::Utf16Bom);
        QTest::newRow("Windows-1252") << QByteArray("P\xE3o \x96 \x80") << QStringLiteral("Pão – €")
                                      << int(Encoding::Name::Windows1252);
    }
    void decodesTheText()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, text);
        QFETCH(int, encoding);
        Encoding::Name used = Encoding::Name::Utf8;
        QCOMPARE(Encoding::decode(bytes, &used), text);
        QCOMPARE(int(used), encoding);
        // The decoded text must also pass the binary check that rejects files which are not text.
        QVERIFY(!Encoding::looksBinary(text));
    }

    void findsTheSeparator_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("separator");
        // Each line holds one ";" and one ",", so counting alone ties. The decimal commas must not
        // win over the semicolon.
        QTest::newRow("; with decimal commas") << "Data;Valor\n01/12/2024;-1,50\n02/12/2024;2,00\n" << ";";
        QTest::newRow("; without titles") << "01/12/2024;Pão;-1,50\n02/12/2024;Café;2,00\n" << ";";
        // A semicolon inside quotes does not count, so "," is chosen.
        QTest::newRow(", with quoted ;") << "a,b\n\"x;y\",1\n\"z;w\",2\n" << ",";
        QTest::newRow("tab") << "a\tb\tc\n1\t2,5\t3\n" << "\t";
        QTest::newRow("|") << "a|b\n1|2\n" << "|";
        // The notes line has a comma and no semicolon, yet the lines below still decide on ";".
        QTest::newRow("notes above") << "Banco, agência 1\nData;Valor\n01/12/2024;1,00\n" << ";";
    }
    void findsTheSeparator()
    {
        QFETCH(QString, text);
        QFETCH(QString, separator);
        QCOMPARE(QString(Csv::separator(text)), separator);
    }

    // Amounts and dates as the banks write them, under the form the mapping names.
    void readsAmountsAndDates_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("decimal");
        QTest::addColumn<QString>("amount"); // "" for no amount
        // The result is always written with a decimal comma and point thousands, whatever mark the
        // file used.
        QTest::newRow("comma, thousands") << "-1.234,56" << "," << "-1.234,56";
        QTest::newRow("point, thousands") << "1,234.56" << "." << "1.234,56";
        QTest::newRow("point, one decimal") << "-4.5" << "." << "-4,50";
        QTest::newRow("currency, blanks") << "R$ 1.000,00" << "," << "1.000,00";
        QTest::newRow("minus after currency") << "R$ -10,00" << "," << "-10,00";
        // Parentheses, a trailing minus and a "D" suffix all make the amount negative.
        QTest::newRow("parentheses") << "(12,50)" << "," << "-12,50";
        QTest::newRow("trailing minus") << "12,50-" << "," << "-12,50";
        QTest::newRow("D and C") << "150,00 D" << "," << "-150,00";
        // With "," named as the decimal mark, a point after a comma cannot be read, so no amount
        // is given.
        QTest::newRow("point in comma form") << "1,234.56" << "," << "";
        QTest::newRow("two points") << "1.234.56" << "." << "";
        QTest::newRow("words") << "abc" << "," << "";
        QTest::newRow("empty") << "" << "," << "";
        // An amount too large to be held is refused instead of being cut.
        QTest::newRow("beyond what is held") << "99999999999999999,00" << "," << "";
    }
    void readsAmountsAndDates()
    {
        QFETCH(QString, text);
        QFETCH(QString, decimal);
        QFETCH(QString, amount);
        // The decimal mark is passed as its first character. An empty result means no amount could
        // be read.
        const auto v = ExtratoCsv::leValor(text, decimal[0]);
        QCOMPARE(v ? v->text() : QString(), amount);
    }

    void readsDates_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("forma");
        QTest::addColumn<QString>("date");
        using F = MapeamentoCsv::FormaData;
        QTest::newRow("dd/mm/aaaa") << "05/03/2024" << int(F::DiaMesAno) << "05/03/2024";
        // Single-digit day and month and a two-digit year are widened, so "5-3-24" reads as
        // 05/03/2024.
        QTest::newRow("dd-mm-aa") << "5-3-24" << int(F::DiaMesAno) << "05/03/2024";
        QTest::newRow("with time") << "05/03/2024 10:22" << int(F::DiaMesAno) << "05/03/2024";
        QTest::newRow("aaaa-mm-dd") << "2024-03-05" << int(F::AnoMesDia) << "05/03/2024";
        QTest::newRow("ISO time") << "2024-03-05T23:59:00-03:00" << int(F::AnoMesDia) << "05/03/2024";
        QTest::newRow("aaaammdd") << "20240305" << int(F::AnoMesDia) << "05/03/2024";
        // Under the month-first form the same digits swap, so "03/05/2024" is the 5th of March.
        QTest::newRow("mm/dd/aaaa") << "03/05/2024" << int(F::MesDiaAno) << "05/03/2024";
        QTest::newRow("no such day") << "31/02/2024" << int(F::DiaMesAno) << "";
        // The date must match the form the mapping names; an ISO date under day-month-year is not
        // read.
        QTest::newRow("wrong form") << "2024-03-05" << int(F::DiaMesAno) << "";
        QTest::newRow("mixed marks") << "05/03-2024" << int(F::DiaMesAno) << "";
        QTest::newRow("text") << "ontem" << int(F::DiaMesAno) << "";
    }
    void readsDates()
    {
        QFETCH(QString, text);
        QFETCH(int, forma);
        QFETCH(QString, date);
        const QDate d = ExtratoCsv::leData(text, MapeamentoCsv::FormaData(forma));
        // An invalid date compares as the empty string, the rows' sign for "not read".
        QCOMPARE(d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : QString(), date);
    }

    // One file per quirk, through the menu item: what the column choice guessed, the preview, what was written.
    void importsEachQuirk_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("colunas"); // as the choice opened
        QTest::addColumn<QString>("formas");  // date form, decimal mark, header lines
        QTest::addColumn<bool>("cartao");     // "Valores positivos são débitos" checked by the user
        QTest::addColumn<QString>("resumo");
        QTest::addColumn<QStringList>("linhas");
        QTest::addColumn<QStringList>("avisos");
        QTest::addColumn<QString>("gravados");
        // Columns show as the 1-based position and the title, with "(nenhuma)" where none was
        // guessed. Here the statement number falls in the document column.
        QTest::newRow("; decimal comma, Windows-1252")
            << "latin1.csv" << "1: Data|2: Histórico|4: Valor|(nenhuma)|(nenhuma)|3: Documento|(nenhuma)"
            << "dd/mm/aaaa|Vírgula (1.234,56)|1" << false << "3 novo(s), 0 já importado(s), 0 de saldo"
            << QStringList{"x|02/12/2024|Pão de Açúcar|87,40|Débito||Novo",
                           "x|03/12/2024|Tarifa Pacote Serviços|35,00|Débito||Novo",
                           "x|04/12/2024|Salário – Dezembro|2.500,00|Crédito||Novo"}
            << QStringList{}
            << "02/12/2024;000101;Pão de Açúcar;;87,40;0,00|03/12/2024;000102;Tarifa Pacote Serviços;;35,00;0,00|"
               "04/12/2024;000103;Salário – Dezembro;;0,00;2.500,00";
        QTest::newRow(", decimal point, quoted commas, BOM, CR LF")
            << "virgula_bom.csv" << "1: Data|2: Descrição|3: Valor|(nenhuma)|(nenhuma)|(nenhuma)|(nenhuma)"
            << "aaaa-mm-dd|Ponto (1,234.56)|1" << false << "4 novo(s), 0 já importado(s), 0 de saldo"
            << QStringList{"x|05/12/2024|Padaria Pão, Leite & Cia|12,50|Débito||Novo",
                           "x|06/12/2024|Livraria \"Cultura\", Centro|1.234,56|Débito||Novo",
                           "x|07/12/2024|Transferência recebida de José|300,00|Crédito||Novo",
                           "x|08/12/2024|Café|4,50|Débito||Novo"}
            << QStringList{}
            << "05/12/2024;;Padaria Pão, Leite & Cia;;12,50;0,00|06/12/2024;;Livraria \"Cultura\", Centro;;1.234,56;0,00|"
               "07/12/2024;;Transferência recebida de José;;0,00;300,00|08/12/2024;;Café;;4,50;0,00";
        QTest::newRow("separate debit and credit")
            << "debito_credito.csv" << "1: Data|2: Lançamento|(nenhuma)|3: Débito|4: Crédito|(nenhuma)|(nenhuma)"
            << "dd/mm/aaaa|Vírgula (1.234,56)|1" << false << "3 novo(s), 0 já importado(s), 0 de saldo"
            << QStringList{"x|02/12/2024|Supermercado|150,00|Débito||Novo",
                           "x|03/12/2024|PIX recebido|1.200,00|Crédito||Novo",
                           "x|04/12/2024|Farmácia|45,90|Débito||Novo"}
            << QStringList{}
            << "02/12/2024;;Supermercado;;150,00;0,00|03/12/2024;;PIX recebido;;0,00;1.200,00|"
               "04/12/2024;;Farmácia;;45,90;0,00";
        // The card bill's category column is picked up from its titles. The user ticks
        // positives-as-debits, so the purchases become debits.
        QTest::newRow("card bill") << "fatura_cartao.csv"
                                   << "1: date|3: title|4: amount|(nenhuma)|(nenhuma)|(nenhuma)|2: category"
                                   << "aaaa-mm-dd|Ponto (1,234.56)|1" << true
                                   << "3 novo(s), 0 já importado(s), 0 de saldo"
                                   << QStringList{"x|28/11/2024|Restaurante Sabor & Arte|89,90|Débito|restaurante|Novo",
                                                  "x|30/11/2024|Posto Ipiranga|200,00|Débito|transporte|Novo",
                                                  "x|02/12/2024|Pagamento recebido|500,00|Crédito||Novo"}
                                   << QStringList{}
                                   << "28/11/2024;;Restaurante Sabor & Arte;restaurante;89,90;0,00|"
                                      "30/11/2024;;Posto Ipiranga;transporte;200,00;0,00|"
                                      "02/12/2024;;Pagamento recebido;;0,00;500,00";
        // Five header lines precede the titles. The three balance or total lines show unchecked
        // with situação "Saldo" and are not written. Warnings name the file line numbers of the
        // bad cells and of the short line.
        QTest::newRow("header of several lines, balances, bad cells")
            << "cabecalho_saldo.csv" << "1: Data|2: Histórico|3: Valor|(nenhuma)|(nenhuma)|(nenhuma)|(nenhuma)"
            << "dd/mm/aaaa|Vírgula (1.234,56)|5" << false << "2 novo(s), 0 já importado(s), 3 de saldo"
            << QStringList{"-|01/12/2024|SALDO ANTERIOR|0,00|Crédito||Saldo", "x|02/12/2024|Padaria|10,00|Débito||Novo",
                           "-|03/12/2024|Saldo|0,00|Crédito||Saldo", "x|04/12/2024|Aluguel|800,00|Débito||Novo",
                           "-||Total|810,00|Débito||Saldo"}
            << QStringList{"Linha 8 (\"Data errada\"): data \"31/02/2024\" ilegível; não será importada.",
                           "Linha 9 (\"Valor errado\"): valor \"abc\" ilegível; não será importada.",
                           "Linha 13: 1 coluna(s) em vez de 3; não será importada."}
            << "02/12/2024;;Padaria;;10,00;0,00|04/12/2024;;Aluguel;;800,00;0,00";
    }
    void importsEachQuirk()
    {
        QFETCH(QString, file);
        QFETCH(QString, colunas);
        QFETCH(QString, formas);
        QFETCH(bool, cartao);
        QFETCH(QString, resumo);
        QFETCH(QStringList, linhas);
        QFETCH(QStringList, avisos);
        QFETCH(QString, gravados);
        frmCaixa *caixa = ledger();
        QVERIFY(caixa);
        // The box is ticked with the space key, as a user would do it, only for the card bill.
        const auto [escolha, previa] = importa(caixa, dado(file), [cartao](frmMapeamentoCsv *d) {
            if (cartao)
                QTest::keyClick(d->chkPositivosDebitos(), Qt::Key_Space);
        });
        QVERIFY(escolha.shown);
        QCOMPARE(escolha.colunas.join(QLatin1Char('|')), colunas);
        QCOMPARE(QStringLiteral("%1|%2|%3").arg(escolha.forma, escolha.decimal).arg(escolha.cabecalho), formas);
        // The box is never checked on opening, even for the card bill; only the user sets it the
        // first time.
        QVERIFY(!escolha.positivos);
        QVERIFY(previa.shown);
        QCOMPARE(previa.titulo, QStringLiteral("Importar extrato (CSV)"));
        QVERIFY(previa.remapeavel);
        QCOMPARE(previa.resumo, resumo);
        QCOMPARE(previa.linhas, linhas);
        // The warnings label holds a heading line followed by one warning per line, or nothing at
        // all.
        QCOMPARE(previa.avisos, avisos.isEmpty() ? QString() : QStringLiteral("Linhas que não serão importadas:\n") + avisos.join(QLatin1Char('\n')));
        QCOMPARE(movimentos(), gravados);
        // One "Extratos Importados" row per written entry. Three rows joined by two "|" give 2 + 1
        // = 3.
        QCOMPARE(count("Extratos Importados"), QString::number(gravados.count(QLatin1Char('|')) + 1));
        QCOMPARE(lastLogLine(), QStringLiteral(" Importados %1 lançamentos de %2 no caixa 01")
                                    .arg(gravados.count(QLatin1Char('|')) + 1)
                                    .arg(file));
    }

    // Two equal purchases on one day, in a file without identifiers, both go in; the same file again finds
    // both there; one left out the first time is offered the second time.
    void equalLinesImportOnce()
    {
        frmCaixa *caixa = ledger();
        const auto [e1, first] = importa(caixa, dado("iguais.csv"), {}, [](frmExtrato *d) {
            // Row index 2, the third line, is unchecked before the snapshot. The summary still
            // counts three new lines, but only two are written.
            d->DataGrid1()->item(2, frmExtrato::ColMarca)->setCheckState(Qt::Unchecked);
        });
        QVERIFY(e1.shown);
        QCOMPARE(first.resumo, QStringLiteral("3 novo(s), 0 já importado(s), 0 de saldo"));
        QCOMPARE(movimentos(), QStringLiteral("05/12/2024;;Café;;5,50;0,00|05/12/2024;;Café;;5,50;0,00"));
        // Two coffees of 5,50 give -11,00.
        QCOMPARE(caixa->saldo(), QStringLiteral("-11,00"));

        // Again: the file's layout is known, so the preview comes straight away.
        const auto [e2, second] = importa(caixa, dado("iguais.csv"));
        QVERIFY(!e2.shown);
        QCOMPARE(second.linhas, (QStringList{"-|05/12/2024|Café|5,50|Débito||Já importado",
                                             "-|05/12/2024|Café|5,50|Débito||Já importado",
                                             "x|06/12/2024|Café|5,50|Débito||Novo"}));
        QCOMPARE(count("Caixa"), QStringLiteral("3"));

        // The log is captured so the third, empty import can be shown to leave it untouched.
        const QString log = ActivityLog::text();
        const auto [e3, third] = importa(caixa, dado("iguais.csv"));
        QCOMPARE(third.resumo, QStringLiteral("0 novo(s), 3 já importado(s), 0 de saldo"));
        // With nothing marked, "Importar" only shows a message, so nothing is written or logged.
        QCOMPARE(Msg::asked().last().text, QStringLiteral("Nenhum lançamento está marcado para importar."));
        QCOMPARE(count("Caixa"), QStringLiteral("3"));
        QCOMPARE(count("Extratos Importados"), QStringLiteral("3"));
        QCOMPARE(ActivityLog::text(), log);
        // Three coffees of 5,50 give -16,50.
        QCOMPARE(caixa->saldo(), QStringLiteral("-16,50"));
    }

    // With an identifier column the bank's id tells lines apart: two equal coffees with their own ids both go
    // in, and the next download finds them again though the bank rewrote their description.
    void identifierColumnTellsLinesApart()
    {
        frmCaixa *caixa = ledger();
        const auto [e1, first] = importa(caixa, dado("identificador.csv"));
        // The identifier column is guessed as the document column, index 5 of the choice.
        QCOMPARE(e1.colunas.at(5), QStringLiteral("3: Identificador"));
        QCOMPARE(first.resumo, QStringLiteral("2 novo(s), 0 já importado(s), 0 de saldo"));
        const auto [e2, second] = importa(caixa, dado("identificador_2.csv"));
        QVERIFY(!e2.shown);
        QCOMPARE(second.linhas, (QStringList{"-|05/12/2024|CAFE DO PONTO|5,50|Débito||Já importado",
                                             "-|05/12/2024|CAFE DO PONTO|5,50|Débito||Já importado",
                                             "x|06/12/2024|Padaria|8,00|Débito||Novo"}));
        // The document field keeps the bank ids A1 to A3. The descriptions remain those of the
        // first file, because the rewritten lines of the second were matched by id and not written
        // again.
        QCOMPARE(movimentos(), QStringLiteral("05/12/2024;A1;Café;;5,50;0,00|05/12/2024;A2;Café;;5,50;0,00|"
                                              "06/12/2024;A3;Padaria;;8,00;0,00"));
    }

    // The file held by another program when "Importar" is clicked: one message, nothing written, the
    // preview still open with the category typed; once the file is free the same click imports.
    void lockedDatabaseKeepsThePreview()
    {
        frmCaixa *caixa = ledger();
        sqlite3 *other = nullptr;
        // A second connection to the same database file, used to hold it locked during the first
        // click.
        QCOMPARE(sqlite3_open(qPrintable(m_fixture->path(QStringLiteral("bdados.mdb"))), &other), SQLITE_OK);
        bool ficou = false;
        QString tipo;
        const auto [escolha, previa] = importa(caixa, dado("latin1.csv"), {}, [&](frmExtrato *d) {
            d->setTipo(0, QStringLiteral("Alimentação"));
            // The exclusive transaction is held across the first "Importar". The write fails with
            // one message, the preview stays open and the typed category survives.
            sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr);
            QTest::mouseClick(d->Command1(), Qt::LeftButton);
            ficou = d->isVisible();
            tipo = d->DataGrid1()->item(0, frmExtrato::ColTipo)->text();
            // After the rollback, the handler's own "Importar" click writes the three lines, with
            // the category typed earlier.
            sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
        });
        sqlite3_close(other);
        QVERIFY(ficou);
        QCOMPARE(tipo, QStringLiteral("Alimentação"));
        QCOMPARE(Msg::asked().size(), 1);
        QVERIFY2(Msg::asked().first().text.contains(QStringLiteral("em uso por outro programa")),
                 qPrintable(Msg::asked().first().text));
        QCOMPARE(count("Caixa"), QStringLiteral("3"));
        QCOMPARE(count("Extratos Importados"), QStringLiteral("3"));
        QCOMPARE(m_fixture->scalar(QStringLiteral("SELECT Tipo FROM Caixa ORDER BY rowid LIMIT 1")),
                 QStringLiteral("Alimentação"));
        QCOMPARE(lastLogLine(), QStringLiteral(" Importados 3 lançamentos de latin1.csv no caixa 01"));
    }

    // The columns chosen for one bank's file are kept under its titles: next month's bill goes straight to
    // the preview with the same choices (purchases as debits); "Alterar colunas..." opens them again.
    void remembersTheColumns()
    {
        // The account's own habit comes before the bank's category.
        m_fixture->exec(QStringLiteral("INSERT INTO Caixa VALUES ('01/11/2024','01','','Posto Ipiranga','Combustível','0,00','0,00')"));
        frmCaixa *caixa = ledger();
        const auto [primeira, fatura] = importa(caixa, dado("fatura_cartao.csv"), [](frmMapeamentoCsv *d) {
            // Here the box is set directly instead of by key; either way the choice is remembered
            // for this bank.
            d->chkPositivosDebitos()->setChecked(true);
        });
        QVERIFY(primeira.shown);
        // The first purchase keeps the bank's category. The second takes "Combustível" from the
        // ledger line with the same description inserted above.
        QCOMPARE(fatura.linhas.at(0).section(QLatin1Char('|'), 5, 5), QStringLiteral("restaurante"));
        QCOMPARE(fatura.linhas.at(1).section(QLatin1Char('|'), 5, 5), QStringLiteral("Combustível"));
        // The settings file gains the section where the chosen columns are kept.
        QVERIFY(settingsFile().contains("[ExtratoCSV]"));

        const auto [escolha, previa] = importa(caixa, dado("fatura_cartao_jan.csv"));
        QVERIFY(!escolha.shown);
        QCOMPARE(previa.linhas, (QStringList{"x|28/12/2024|Farmácia São João|35,10|Débito|saúde|Novo",
                                             "x|02/01/2025|Pagamento recebido|289,90|Crédito||Novo"}));
        QCOMPARE(caixa->saldo(), QStringLiteral("464,90")); // 210,10 of the first bill, 254,80 of this one

        // "Alterar colunas...": the choice opens on what was remembered; unchecking the card sign changes
        // the preview, and is what the next file gets.
        m_fixture->exec(QStringLiteral("DELETE FROM Caixa; DELETE FROM \"Extratos Importados\""));
        // The ledger is emptied and the picker scripted, so the reopened choice can be checked
        // without the earlier lines being marked as imported.
        frmCaixa::escolheExtratoCsv() = [] (QWidget *) { return dado("fatura_cartao_jan.csv"); };
        Escolha reaberta;
        Previa depois;
        // The handlers nest in the order the dialogs open. Inside the preview, the handler for the
        // choice is registered before "Alterar colunas..." is clicked. Inside the choice, the
        // handler for the new preview is registered before "Continuar", because that preview opens
        // within the click.
        whenModal<frmExtrato>([&](frmExtrato *d) {
            whenModal<frmMapeamentoCsv>([&](frmMapeamentoCsv *m) {
                reaberta = olha(m);
                m->chkPositivosDebitos()->setChecked(false);
                QTest::mouseClick(m->Command1(), Qt::LeftButton);
                whenModal<frmExtrato>([&](frmExtrato *p) {
                    depois = olha(p);
                    p->reject();
                });
            });
            QTest::mouseClick(d->remapear(), Qt::LeftButton);
        });
        menuItem(caixa, QStringLiteral("Importar extrato (&CSV)..."))->trigger();
        cancelModalWatches();
        QVERIFY(reaberta.shown);
        // The reopened choice starts from what was remembered, with positives as debits.
        QVERIFY(reaberta.positivos);
        // With the box unchecked, the same purchase now shows as a credit.
        QCOMPARE(depois.linhas.first(), QStringLiteral("x|28/12/2024|Farmácia São João|35,10|Crédito|saúde|Novo"));
        // Rejecting the new preview writes nothing.
        QCOMPARE(count("Caixa"), QStringLiteral("0"));
        // A different file of the same bank, cancelled with confirma false, skips the choice and
        // already uses the unchecked sign.
        const auto [again, last] = importa(caixa, dado("fatura_cartao.csv"), {}, {}, false);
        QVERIFY(!again.shown);
        QCOMPARE(last.linhas.first(), QStringLiteral("x|28/11/2024|Restaurante Sabor & Arte|89,90|Crédito|restaurante|Novo"));
    }

    // The bank's notes above the titles change from month to month (here one line fewer): the titles are
    // found where they now are.
    void recognisesTitlesBelowOtherNotes()
    {
        frmCaixa *caixa = ledger();
        // The first import, confirmed, remembers the layout under this bank's titles.
        importa(caixa, dado("cabecalho_saldo.csv"));
        const auto [escolha, previa] = importa(caixa, dado("cabecalho_saldo_jan.csv"));
        QVERIFY(!escolha.shown);
        QCOMPARE(previa.linhas, (QStringList{"x|02/01/2025|Padaria|12,00|Débito||Novo",
                                             "-|03/01/2025|Saldo|0,00|Crédito||Saldo"}));
        QCOMPARE(previa.avisos, QString());
        // The first file's 10,00 and 800,00 and this file's 12,00 give -822,00.
        QCOMPARE(caixa->saldo(), QStringLiteral("-822,00"));
    }

    // What the settings hold for the columns is only a hint: damaged, it is ignored; unsavable, the
    // import goes on after saying so.
    void settingsFaultsDoNotStopTheImport()
    {
        // The stored columns are damaged text, so they are ignored and the choice opens as for an
        // unknown bank.
        Settings::save(Keys::MapeamentosCsv, QStringLiteral("{\"date\\u001ftitle\\u001famount\": \"nada\"} lixo"));
        frmCaixa *caixa = ledger();
        const auto [escolha, previa] = importa(caixa, dado("fatura_cartao.csv"));
        QVERIFY(escolha.shown);
        QCOMPARE(previa.linhas.size(), 3);

        m_fixture->exec(QStringLiteral("DELETE FROM Caixa; DELETE FROM \"Extratos Importados\""));
        // With the settings file removed, the fault helper puts something in its place that cannot
        // be written, so saving the choice fails.
        QVERIFY(QFile::remove(Settings::file(Keys::App::Ferlano)));
        QVERIFY(breakSettings(QStringLiteral("file is a folder")));
        const auto [e2, p2] = importa(caixa, dado("latin1.csv"));
        QVERIFY(e2.shown);
        QStringList perguntas;
        for (const Msg::Asked &a : Msg::asked())
            perguntas << a.text;
        // Failing to save is reported, and the three lines are still imported.
        QVERIFY(perguntas.contains(QStringLiteral("As colunas escolhidas não puderam ser guardadas nas configurações; "
                                                  "o próximo arquivo deste banco pedirá a escolha de novo.")));
        QCOMPARE(count("Caixa"), QStringLiteral("3"));
    }

    // The choice refuses what gives no lines and stays open; cancelling it writes nothing.
    void incompleteChoiceStaysOpen()
    {
        frmCaixa *caixa = ledger();
        frmCaixa::escolheExtratoCsv() = [](QWidget *) { return dado("latin1.csv"); };
        QStringList resumos;
        bool ficou = false, semLinhas = false;
        whenModal<frmMapeamentoCsv>([&](frmMapeamentoCsv *d) {
            // Index 0 is "(nenhuma)", leaving no date column.
            d->cboData()->setCurrentIndex(0); // (nenhuma)
            resumos << d->resumo()->text();
            // "Continuar" is refused with a message, and the choice stays open.
            QTest::mouseClick(d->Command1(), Qt::LeftButton);
            ficou = d->isVisible();
            d->cboData()->setCurrentIndex(1);
            // A date column is chosen again, but under a form that reads none of the file's dates.
            // Every line then becomes a line not to be imported, and the choice stays open.
            d->cboFormaData()->setCurrentIndex(1); // aaaa-mm-dd: no date of the file reads
            resumos << d->resumo()->text();
            QTest::mouseClick(d->Command1(), Qt::LeftButton);
            semLinhas = d->isVisible();
            // "Cancelar" closes the choice, so neither the preview nor any write follows.
            QTest::mouseClick(d->Command2(), Qt::LeftButton);
        });
        menuItem(caixa, QStringLiteral("Importar extrato (&CSV)..."))->trigger();
        cancelModalWatches();
        QVERIFY(ficou);
        QVERIFY(semLinhas);
        QCOMPARE(resumos.first(), QStringLiteral("Escolha a coluna da data."));
        QCOMPARE(resumos.last(), QStringLiteral("Com estas escolhas: 0 lançamento(s), 0 linha(s) de saldo ou total, "
                                                "3 linha(s) que não serão importadas."));
        // Exactly two messages: one for the missing date column and one for a choice that gives no
        // lines.
        QCOMPARE(Msg::asked().size(), 2);
        QCOMPARE(Msg::asked().first().text, QStringLiteral("Escolha a coluna da data."));
        QVERIFY(Msg::asked().last().text.startsWith(QStringLiteral("Com estas escolhas nenhuma linha")));
        QCOMPARE(count("Caixa"), QStringLiteral("0"));
        // A cancelled choice is not remembered.
        QVERIFY(!settingsFile().contains("ExtratoCSV"));
        QCOMPARE(ActivityLog::text(), QString());
    }

    void refusesWhatIsNoStatement_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("message");
        QTest::newRow("empty") << "vazio.csv" << "O arquivo vazio.csv está vazio.";
        QTest::newRow("binary") << "lixo.csv" << "O arquivo lixo.csv não é um arquivo de texto CSV.";
        QTest::newRow("one column")
            << "uma_coluna.csv"
            << "O arquivo uma_coluna.csv não tem colunas separadas por ponto e vírgula, vírgula ou tabulação; não é "
               "um extrato em CSV.";
        QTest::newRow("missing") << "nao-existe.csv" << "Não foi possível ler o arquivo nao-existe.csv.";
    }
    void refusesWhatIsNoStatement()
    {
        QFETCH(QString, file);
        QFETCH(QString, message);
        frmCaixa *caixa = ledger();
        const auto [escolha, previa] = importa(caixa, dado(file));
        // Each of these files is refused before either dialog opens, with a single critical
        // message and nothing written or logged.
        QVERIFY(!escolha.shown);
        QVERIFY(!previa.shown);
        QCOMPARE(Msg::asked().size(), 1);
        QCOMPARE(Msg::asked().first().text, message);
        QCOMPARE(Msg::asked().first().icon, Msg::Icon::Critical);
        QCOMPARE(count("Caixa"), QStringLiteral("0"));
        QCOMPARE(ActivityLog::text(), QString());
    }
};

// The .moc include is needed because the Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(CsvTest)
#include "tst_csv.moc"
