// The reports program over a real database: where the layouts put each text on which page, the page
// breaks, the statement with its running balance and run tags, the bills lists and their total, the
// contact catalogues' filter, the CSV files, the pie chart's pixels and the command line.
#include "Connection.h"
#include "Contas.h"
#include "Dates.h"
#include "Extrato.h"
#include "Fixture.h"
#include "LinhaDeComando.h"
#include "Modal.h"
#include "Msg.h"
#include "QueryView.h"
#include "Relatorio.h"
#include "ReportPreview.h"
#include "ReportSources.h"
#include "frmGraficoConP.h"
#include "frmQuadrix.h"
#include "frmRelCaixa.h"
#include "frmRelContatos.h"
#include "frmSelTConta.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QPrintPreviewWidget>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTest>
#include <cmath>
#include <sqlite3.h>

namespace {

// Fixed emission time handed to every render, so the frame's texts are known in advance: "data"
// prints 05/03/2009 and "hora" prints 14:07:09, as layoutPlacesTextsAtTheirPositions checks.
const QDateTime Printed(QDate(2009, 3, 5), QTime(14, 7, 9));

// The sheet's left margin: every element stands this far right of its layout position.
constexpr double M = 35;

// One movement row of Caixa.
QString movement(const QString &data, const QString &historico, const QString &tipo, const QString &debito,
                 const QString &credito, const QString &conta = QStringLiteral("01"))
{
    // Makes an SQL literal by doubling each apostrophe and wrapping the value in single quotes, so
    // "Aluguel d'Ana" becomes 'Aluguel d''Ana'. Without the doubling, the apostrophe would end the
    // literal early and the INSERT would fail.
    auto q = [](QString s) { return QLatin1Char('\'') + s.replace(QLatin1Char('\''), QLatin1String("''")) + QLatin1Char('\''); };
    // Each statement ends in a semicolon, so several can be joined and run by one exec. Documento
    // is always stored empty, and the account defaults to "01".
    return QStringLiteral("INSERT INTO Caixa (Data, Caixa, Documento, \"Histórico\", Tipo, \"Débito\", \"Crédito\") "
                          "VALUES (%1, %2, '', %3, %4, %5, %6);")
        .arg(q(data), q(conta), q(historico), q(tipo), q(debito), q(credito));
}

// Builds one INSERT into the table named by `table`, which goes in unquoted and so must be a plain
// name such as Pagar or Receber. Histórico is derived as "Conta de " plus `who`, so "Luz" gives
// "Conta de Luz", as the bills CSV expects. The defaults, an empty paid date and "N", leave the
// bill open; passing both marks it settled.
QString bill(const QString &table, const QString &due, const QString &valor, const QString &who, const QString &tipo,
             const QString &paid = {}, const QString &valorPago = QStringLiteral("N"))
{
    // Same quoting as in movement(): apostrophes in categories such as "Conta d'Água" are doubled
    // before insertion.
    auto q = [](QString s) { return QLatin1Char('\'') + s.replace(QLatin1Char('\''), QLatin1String("''")) + QLatin1Char('\''); };
    // Only `table` goes in through %1 without quoting; every value goes through q().
    return QStringLiteral("INSERT INTO %1 (\"Data de Vencimento\", Valor, Fornecedor, \"Histórico\", Tipo, \"Data Paga\", "
                          "\"Valor Pago\") VALUES (%2, %3, %4, %5, %6, %7, %8);")
        .arg(table, q(due), q(valor), q(who), q(QStringLiteral("Conta de ") + who), q(tipo), q(paid), q(valorPago));
}

// A scratch-file count, read straight from tmp.mdb.
int scratchCount(const QString &sql)
{
    // Opens tmp.mdb relative to the current directory. Any failure to prepare or step leaves n at
    // -1, which matches none of the counts it is compared with.
    sqlite3 *db = nullptr;
    // Opened read-only, so counting never competes for the write lock the report runs need on the
    // scratch file.
    sqlite3_open_v2("tmp.mdb", &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt *st = nullptr;
    int n = -1;
    // Only the first column of the first row is read, so the SQL must be a one-value query such as
    // count(*).
    if (sqlite3_prepare_v2(db, sql.toUtf8().constData(), -1, &st, nullptr) == SQLITE_OK && sqlite3_step(st) == SQLITE_ROW)
        n = sqlite3_column_int(st, 0);
    // Finalize and close run on every path, including when prepare failed and st is still null.
    sqlite3_finalize(st);
    sqlite3_close(db);
    return n;
}

// Clicks a dialog's OK, which shows its report's preview modally; the preview is closed at once and
// what it showed is handed back.
template <typename Dialog> ReportDocument printed(Dialog &dialog, bool *shown = nullptr)
{
    // Shared so that the callback, which whenModal keeps and runs later, and this function write
    // and read the same object.
    auto document = std::make_shared<ReportDocument>();
    // Runs once a ReportPreview enters its modal loop. It copies the shown document, then accept()
    // ends the loop so the click below can return; `ran` reports afterwards whether this happened
    // at all.
    auto ran = whenModal<ReportPreview>([document](ReportPreview *preview) {
        *document = preview->report().document();
        preview->accept();
    });
    // Blocks while the preview is modal. When the dialog refuses to print, for example on dates
    // that do not read, no preview appears and the click returns with `ran` still false.
    QTest::mouseClick(dialog.Command1(), Qt::LeftButton);
    // The caller may ask whether a preview appeared; without a preview the returned document is a
    // default, empty one.
    if (shown)
        *shown = *ran;
    // Returns a copy, so the result stays valid after the shared holder goes away.
    return *document;
}

// Rows printed on each page, counted by the rule under every row.
QList<int> rowsPerPage(const ReportDocument &doc)
{
    // Counts one per Line item on each page, relying on each printed detail row drawing exactly
    // one rule. A page carrying only a moved total therefore counts 0.
    QList<int> out;
    for (const ReportPage &page : doc.pages) {
        int n = 0;
        for (const PageItem &item : page.items)
            n += item.kind == PageItem::Line;
        out << n;
    }
    return out;
}

} // namespace

// Each test function, and each data row, runs against its own Fixture, built in init() and dropped
// in cleanup().
class ReportsTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<Fixture> m_fixture;

private slots:
    // Runs before every test function and every data row.
    void init()
    {
        // A new fixture on each run, so rows inserted by one case are never seen by the next.
        m_fixture = std::make_unique<Fixture>();
        // Runs after the new fixture exists, so each case starts from the sources' restored state.
        ReportSources::restore();
    }
    // Drops the fixture after each case, before the next init() builds another.
    void cleanup() { m_fixture.reset(); }

    // Checks the window title, the 443 x 337 size and the nine entries in alphabetical order,
    // including how "Catálogo de Telefones" sorts before its "Estendido" form.
    void menuListsTheNineReportsInAlphabeticalOrder()
    {
        // Shown only later, because the first checks need no visible window.
        frmQuadrix menu;
        // The menu's own window title, compared exactly.
        QCOMPARE(menu.windowTitle(), QStringLiteral("Relatórios"));
        // The window's fixed size.
        QCOMPARE(menu.size(), QSize(443, 337));
        // Collects the entries in list order, so the comparison below checks their order as well
        // as their names.
        QStringList shown;
        // Walks the list by index, in display order.
        for (int i = 0; i < menu.List1()->count(); ++i)
            shown << menu.List1()->item(i)->text();
        // The nine expected entries, alphabetical, accents included.
        QCOMPARE(shown, QStringList({"Catálogo de Endereços", "Catálogo de Telefones", "Catálogo de Telefones Estendido",
                                     "Contas a Pagar", "Contas a Receber", "Gráfico de Contas por Categoria",
                                     "Histórico de Contas Pagas", "Histórico de Contas Recebidas", "Movimentações"}));
        // With nothing selected "OK" does nothing: no dialog opens.
        menu.show();
        // Waits at most 300 ms for any modal dialog and rejects one if it shows; `opened` stays
        // false when none does.
        auto opened = whenModal<QDialog>([](QDialog *d) { d->reject(); }, 300);
        // Clicked with no entry selected.
        QTest::mouseClick(menu.Command1(), Qt::LeftButton);
        // A 400 ms wait, longer than the 300 ms watch above, so a late dialog would still be seen
        // before the check.
        QTest::qWait(400);
        // No dialog appeared.
        QVERIFY(!*opened);
    }

    // Each entry opens its dialog modally; a catalogue's preview follows its filter without waiting.
    void menuOpensEachReport_data()
    {
        // Entry text in the menu, the objectName of the dialog it opens, the kind a bills dialog
        // should carry (empty to skip) and, for catalogues, the layout name the preview should
        // show (empty when no preview is expected).
        QTest::addColumn<QString>("entry");
        // Compared with the objectName of the first modal dialog seen.
        QTest::addColumn<QString>("dialog");
        // Only bills dialogs have a kind; the other rows leave this empty and it is not checked.
        QTest::addColumn<QString>("kind");
        // When empty, no preview may follow the dialog.
        QTest::addColumn<QString>("catalogue");
        // The statement dialog; it carries no kind and no preview follows it here.
        QTest::newRow("statement") << "Movimentações" << "frmRelCaixa" << "" << "";
        // Payables open the bills dialog with kind "Pagar".
        QTest::newRow("payables") << "Contas a Pagar" << "frmSelTConta" << "Pagar" << "";
        // The received history uses the same bills dialog with kind "Recebidas".
        QTest::newRow("received") << "Histórico de Contas Recebidas" << "frmSelTConta" << "Recebidas" << "";
        // The chart opens its own window, with no kind and no preview.
        QTest::newRow("chart") << "Gráfico de Contas por Categoria" << "frmGraficoConP" << "" << "";
        // Addresses use the Ends layout; the test maps that name to "Endereços".
        QTest::newRow("addresses") << "Catálogo de Endereços" << "frmRelContatos" << "" << "Endereços";
        // The extended phones list is expected under the Tels layout name.
        QTest::newRow("extended phones") << "Catálogo de Telefones Estendido" << "frmRelContatos" << "" << "Tels";
    }

    // The modal dialog is rejected at once, so these checks cover what opens, not what the report
    // prints.
    void menuOpensEachReport()
    {
        // Fetched from the _data rows above.
        QFETCH(QString, entry);
        QFETCH(QString, dialog);
        QFETCH(QString, kind);
        QFETCH(QString, catalogue);
        // A fresh menu for each row.
        frmQuadrix menu;
        // Shown so the click reaches a visible widget.
        menu.show();
        // value(0) gives a null item when the text is not found, which clears the selection; the
        // row would then fail at the `seen` check.
        menu.List1()->setCurrentItem(menu.List1()->findItems(entry, Qt::MatchExactly).value(0));
        // Shared because the callback stores into it after this function has handed the lambda
        // off.
        auto seen = std::make_shared<QStringList>();
        // Records the dialog's objectName and, for a bills dialog, its kind, then rejects it, so
        // no report runs from it.
        whenModal<QDialog>([seen](QDialog *d) {
            *seen << d->objectName();
            // qobject_cast yields null for dialogs that are not frmSelTConta, so other dialogs add
            // only their name.
            if (auto *bills = qobject_cast<frmSelTConta *>(d))
                *seen << bills->kind();
            // Rejecting ends the dialog's modal loop so the click returns.
            d->reject();
        });
        // A QPointer becomes null if the preview is deleted, so the checks below never touch a
        // freed window.
        QPointer<ReportPreview> preview;
        // Catches the catalogue preview the menu announces; the lambda captures by reference,
        // which is valid only while this function runs.
        connect(&menu, &frmQuadrix::previewShown, this, [&](ReportPreview *p) { preview = p; });
        // Blocks while the dialog is modal, until the callback rejects it.
        QTest::mouseClick(menu.Command1(), Qt::LeftButton);
        // Some modal dialog opened during the click.
        QVERIFY(!seen->isEmpty());
        // The first recorded name is the dialog's objectName.
        QCOMPARE(seen->first(), dialog);
        // Kind is checked only for the bills rows.
        if (!kind.isEmpty())
            QCOMPARE(seen->value(1), kind);
        // A preview appears for the catalogue rows only.
        QCOMPARE(bool(preview), !catalogue.isEmpty());
        // Preview checks run only when one was shown.
        if (preview) {
            // Shown non-modally, so the menu stays usable behind it.
            QVERIFY(!preview->isModal());
            // Window title shared by every report preview.
            QCOMPARE(preview->windowTitle(), QStringLiteral("Corvanta - Relatório"));
            // Opened maximised.
            QVERIFY(preview->windowState() & Qt::WindowMaximized);
            // The Ends layout is named "Endereços" in the row data; any other layout name is
            // compared as it is.
            QCOMPARE(preview->report().layout().name == u"Ends" ? QStringLiteral("Endereços")
                                                                 : preview->report().layout().name,
                     catalogue);
            // Closed so it does not outlive the menu in later rows.
            preview->close();
        }
    }

    // "Sair" ends the program at once: every window of it closes, an open catalogue included.
    void sairClosesEveryWindow()
    {
        // "Sair" must close the menu and a catalogue preview it did not open.
        frmQuadrix menu;
        // Shown so that isVisible() below means something.
        menu.show();
        // Heap-made with WA_DeleteOnClose, so closing it deletes it. The QPointer then turns null;
        // QTRY polls because that deletion happens later, through the event loop.
        auto *catalogue = new ReportPreview(Relatorio::make(Layouts::Tels2(), Printed));
        // Without this, closing would only hide the preview and the watch would never turn null.
        catalogue->setAttribute(Qt::WA_DeleteOnClose);
        // A visible, non-modal catalogue, like the one the menu opens.
        catalogue->show();
        // Becomes null when the preview is deleted.
        QPointer<ReportPreview> watch(catalogue);
        // Command2 is the menu's "Sair".
        QTest::mouseClick(menu.Command2(), Qt::LeftButton);
        // The menu hides at once.
        QVERIFY(!menu.isVisible());
        // Polled, because the preview's deletion is deferred.
        QTRY_VERIFY(!watch);
    }

    // The frame and the columns of each layout stand where the layout puts them, on a page 35 pt in.
    void layoutPlacesTextsAtTheirPositions_data()
    {
        // Positions are layout points, before the 35 pt margin M is added. footerTop is absolute:
        // it is derived from foot, which already includes the page, so M is not added to it.
        QTest::addColumn<QString>("layout");
        // Both the name and the text of the caption item.
        QTest::addColumn<QString>("caption");
        // Left edge of the caption in layout points.
        QTest::addColumn<double>("captionLeft");
        // Top of the caption in layout points.
        QTest::addColumn<double>("captionTop");
        // Every detail field's top must lie within 50 pt below this value plus M.
        QTest::addColumn<double>("detailTop");
        // Left edge of the footer item; M is added to it in the check.
        QTest::addColumn<double>("footerLeft");
        // Absolute page coordinate; see foot below.
        QTest::addColumn<double>("footerTop");
        // The lowest point a band may reach, the same bound pageBreaks uses. A footer top is that
        // bound minus the footer band's height plus the element's offset; for FCaixa, 806.89 -
        // 17.25 + 6 = 795.64.
        const double foot = 841.89 - 35;
        // FCaixa's captions sit lower (73.5) than the bills lists' (57), so its first row starts
        // at 84.75, one 11.25 pt line under them.
        QTest::newRow("FCaixa Saldo") << "FCaixa" << "Saldo" << 408.0 << 73.5 << 84.75 << 4.5 << foot - 17.25 + 6;
        // Payables: Fornecedor caption at 293.25, row at 68.25, footer band 17.25 high.
        QTest::newRow("Pagar Fornecedor") << "Pagar" << "Fornecedor" << 293.25 << 57.0 << 68.25 << 3.75 << foot - 17.25 + 5.25;
        // Receivables use a footer band 18.75 high, so the footer sits 1.5 pt higher than in
        // Pagar.
        QTest::newRow("Receber Cliente") << "Receber" << "Cliente" << 293.25 << 57.0 << 68.25 << 2.25 << foot - 18.75 + 5.25;
        // Paid bills: the Tipo caption at 423.75.
        QTest::newRow("Pagas Tipo") << "Pagas" << "Tipo" << 423.75 << 57.0 << 68.25 << 3.75 << foot - 17.25 + 5.25;
        // Received bills: the Valor caption, with the same 18.75 footer band as Receber.
        QTest::newRow("Recebidas Valor") << "Recebidas" << "Valor" << 219.75 << 57.0 << 68.25 << 2.25 << foot - 18.75 + 5.25;
        // Ends puts its Estado caption 44.25 pt lower, at 101.25, and its first row at 120.
        QTest::newRow("Ends Estado") << "Ends" << "Estado" << 454.5 << 57.0 + 44.25 << 120.0 << 3.75 << foot - 17.25 + 5.25;
        // Tels: the E-mail caption at 420.75.
        QTest::newRow("Tels E-mail") << "Tels" << "E-mail" << 420.75 << 57.0 << 68.25 << 3.75 << foot - 17.25 + 5.25;
        // Tels2's first row starts at 75, lower than Tels's 68.25.
        QTest::newRow("Tels2 Telefone 2") << "Tels2" << "Telefone 2" << 454.5 << 57.0 << 75.0 << 3.75 << foot - 17.25 + 5.25;
    }

    // Renders one row of each layout and checks exact positions of the frame, the caption, the
    // first row and the footer on page 0.
    void layoutPlacesTextsAtTheirPositions()
    {
        // Fetched from the _data rows.
        QFETCH(QString, layout);
        QFETCH(QString, caption);
        QFETCH(double, captionLeft);
        QFETCH(double, captionTop);
        QFETCH(double, detailTop);
        QFETCH(double, footerLeft);
        QFETCH(double, footerTop);
        // One contact and one open bill on each side, so the catalogue and bills layouts have a
        // row to print.
        m_fixture->exec(QStringLiteral("INSERT INTO Contatos (Nome, Telefone1, \"E-mail1\", Estado) VALUES "
                                       "('Ana', '1111-2222', 'ana@exemplo.com.br', 'SP');") +
                        bill(QStringLiteral("Pagar"), "05/03/2009", "10,00", "Luz", "Casa") +
                        bill(QStringLiteral("Receber"), "05/03/2009", "10,00", "Rui", "Casa"));
        // Any name other than the four named layouts is handed to Layouts::bills, which covers
        // Pagar, Receber, Pagas and Recebidas.
        ReportLayout l = layout == u"FCaixa" ? Layouts::FCaixa()
                         : layout == u"Ends" ? Layouts::Ends()
                         : layout == u"Tels" ? Layouts::Tels()
                         : layout == u"Tels2" ? Layouts::Tels2()
                                              : Layouts::bills(layout);
        // A query view on the main database connection.
        QueryView rows(Connection::main());
        // One row of the layout's own columns.
        rows.open(l.source == ReportSource::Command9
                      ? QStringLiteral("SELECT * FROM CONTATOS")
                      : layout == u"FCaixa" ? QStringLiteral("SELECT '05/03/2009' AS Data, 'Aluguel' AS \"Histórico\", "
                                                             "'1.234,5' AS \"Débito\", '0,00' AS \"Crédito\", "
                                                             "'-1.234,50' AS Saldo")
                                            : QStringLiteral("SELECT * FROM %1").arg(layout.startsWith(u"Rec") ? "RECEBER" : "PAGAR"));
        // Layouts without a title get one, so the "título" item exists to be measured.
        if (l.title.isEmpty())
            l.title = QStringLiteral(" Fluxo da Conta 01");
        // Every later check reads page 0 only, hence the one-page check.
        const ReportDocument doc = renderReport(l, rows, Printed);
        QCOMPARE(doc.pageCount(), 1);

        // The frame: emission date and time right-aligned in their fields, the title centred in 525 pt.
        const PageItem *date = doc.find(0, "data");
        // The date item exists.
        QVERIFY(date);
        // The date of Printed.
        QCOMPARE(date->text, QStringLiteral("05/03/2009"));
        // The date box, 42.75 wide and 12 high.
        QCOMPARE(date->box, QRectF(M + 474, M, 42.75, 12));
        // Checks right alignment by measuring the text with the same font the page uses.
        QVERIFY(std::abs(date->origin.x() + PageFont::width(date->text, date->font) - (M + 474 + 42.75)) < 0.01);
        // The time of Printed.
        QCOMPARE(doc.find(0, "hora")->text, QStringLiteral("14:07:09"));
        // The label's top-left, offset by M.
        QCOMPARE(doc.find(0, "Data de Emissão:")->box.topLeft(), QPointF(M + 391.5, M));
        // The title's item.
        const PageItem *title = doc.find(0, "título");
        // The title's font: size 11.25, bold.
        QCOMPARE(title->font, PageFont::Style({11.25, true}));
        // Centred in 525 pt: the text's midpoint is M + 262.5 = 297.5, whatever its width.
        const double centre = title->origin.x() + PageFont::width(title->text, title->font) / 2;
        // Allows 0.01 pt of rounding; prints the measured centre on failure.
        QVERIFY2(std::abs(centre - (M + 262.5)) < 0.01, qPrintable(QString::number(centre)));
        // The title's top, 36 pt below M.
        QCOMPARE(title->box.top(), M + 36);

        // The page header's caption and the first row under it.
        const PageItem *head = doc.find(0, caption, caption);
        // The caption exists.
        QVERIFY(head);
        // Marked as a caption, not a field.
        QCOMPARE(head->role, PageItem::Caption);
        // The caption's position, shifted by M.
        QCOMPARE(head->box.topLeft(), QPointF(M + captionLeft, M + captionTop));
        // All data fields on page 0.
        const auto fields = doc.items(0, PageItem::Field);
        // At least one field was printed.
        QVERIFY(!fields.isEmpty());
        // Each field starts at the first detail row and no more than 50 pt below it, so the one
        // inserted row sits directly under the captions.
        for (const PageItem *f : fields)
            QVERIFY2(f->box.top() >= M + detailTop - 0.01 && f->box.top() < M + detailTop + 50, qPrintable(f->name));
        // The page number text.
        QCOMPARE(doc.find(0, "página")->text, QStringLiteral("Página 1"));
        // The footer item's position.
        const PageItem *footer = doc.find(0, "rodapé");
        // Only the left edge gets M; footerTop is already absolute.
        QCOMPARE(footer->box.topLeft(), QPointF(M + footerLeft, footerTop));
    }

    // A phone number prints whole, in a smaller font when its box is narrow; a text cut to its box
    // ends with "…"; what fits prints as it is, in the layout's font.
    void catalogueFieldsTooLongForTheirBox_data()
    {
        // Each catalogue layout, by name.
        QTest::addColumn<QString>("layout");
        // Addresses, the Ends layout.
        QTest::newRow("addresses") << "Ends";
        // Phones, the Tels layout.
        QTest::newRow("phones") << "Tels";
        // Extended phones, the Tels2 layout.
        QTest::newRow("phones, large") << "Tels2";
    }
    // Checks three things: a long phone is shrunk, not cut; a long name is cut with an ellipsis;
    // short values keep the layout's font.
    void catalogueFieldsTooLongForTheirBox()
    {
        // Fetched from the _data rows.
        QFETCH(QString, layout);
        // 112 characters long, far wider than any Nome box, so it must be cut.
        const QString longName = QStringLiteral("Maria ") + QString(40, u'e') + QStringLiteral(" da Silva ") +
                                 QString(40, u'o') + QStringLiteral(" Sobrenome Final");
        // Two contacts: the long name with both phones, and "Ana" with a short phone and a NULL
        // Telefone2.
        m_fixture->exec(QStringLiteral("INSERT INTO Contatos (Nome, Telefone1, Telefone2) VALUES "
                                       "('%1', '(11) 90001-0000', '+55 (11) 3333-4444 ramal 123'),"
                                       "('Ana', '1234', NULL)")
                            .arg(longName));
        // Layout chosen by the row's name.
        const ReportLayout l = layout == u"Ends" ? Layouts::Ends() : layout == u"Tels" ? Layouts::Tels() : Layouts::Tels2();
        // Opened on the main connection.
        QueryView rows(Connection::main());
        // Insertion order, so first() is the long name and last() is Ana.
        rows.open(QStringLiteral("SELECT * FROM CONTATOS ORDER BY rowid"));
        // Rendered with the fixed emission time.
        const ReportDocument doc = renderReport(l, rows, Printed);
        // The Telefone1 element from the layout's detail band gives the configured font to compare
        // against; if several match, the last one wins.
        const ReportElement *phone = nullptr;
        // Scans the layout's detail band.
        for (const ReportElement &e : l.detail.elements)
            if (e.text == u"Telefone1")
                phone = &e;
        // The layout has a Telefone1 element.
        QVERIFY(phone);

        // Both phones print whole, in row order.
        QCOMPARE(doc.column(0, "Telefone1"), QStringList({"(11) 90001-0000", "1234"}));
        // The NULL Telefone2 prints nothing, so that column has only the first contact's value.
        QCOMPARE(doc.column(0, "Telefone2"), QStringList({"+55 (11) 3333-4444 ramal 123"}));
        // The long phone, found by its full text, so it was not cut.
        const PageItem *cell = doc.find(0, "Telefone1", "(11) 90001-0000");
        // Shrunk below the layout's own size.
        QVERIFY(cell->font.size < phone->font.size);
        // At that size it fits its box, within 0.01 pt.
        QVERIFY2(PageFont::width(cell->text, cell->font) <= cell->box.width() + 0.01,
                 qPrintable(QString::number(PageFont::width(cell->text, cell->font))));
        // The short phone keeps the layout's font unchanged.
        QCOMPARE(doc.find(0, "Telefone1", "1234")->font, phone->font);

        // The printed names in order.
        const QStringList names = doc.column(0, "Nome");
        // Both contacts printed a name.
        QCOMPARE(names.size(), 2);
        // Cut to its box: shorter than the full name and ending with the ellipsis character.
        QVERIFY2(names.first().endsWith(QStringLiteral("…")) && names.first().size() < longName.size(),
                 qPrintable(names.first()));
        // chopped(1) drops the ellipsis; what is left is a prefix of the full name, so the cut
        // keeps the start.
        QVERIFY(longName.startsWith(names.first().chopped(1)));
        // The cut name's item.
        const PageItem *name = doc.find(0, "Nome", names.first());
        // The cut text, ellipsis included, fits its box.
        QVERIFY(PageFont::width(name->text, name->font) <= name->box.width() + 0.01);
        // A name that fits prints as stored.
        QCOMPARE(names.last(), QStringLiteral("Ana"));
    }

    // No fixture rows: one built row fed straight to FCaixa. The date "5/3/2009" prints padded as
    // 05/03/2009; Débito "1234,5" gains grouping and two decimals.
    void fieldFormats()
    {
        // A query view on the main connection.
        QueryView rows(Connection::main());
        // Crédito is empty and Saldo is not a number, to cover both edge cases.
        rows.open(QStringLiteral("SELECT '5/3/2009' AS Data, 'x' AS \"Histórico\", '1234,5' AS \"Débito\", "
                                 "'' AS \"Crédito\", 'abc' AS Saldo"));
        // The statement layout, unchanged.
        ReportLayout l = Layouts::FCaixa();
        // Rendered with the fixed emission time.
        const ReportDocument doc = renderReport(l, rows, Printed);
        // Day and month padded to two digits.
        QCOMPARE(doc.column(0, "Data"), QStringList{"05/03/2009"});
        // "1234,5" gains the thousands group and a second decimal.
        QCOMPARE(doc.column(0, "Débito"), QStringList{"1.234,50"});      // "#.##0,00"
        // An empty value leaves no item at all.
        QCOMPARE(doc.column(0, "Crédito"), QStringList{});                // nothing to print
        // Printed as stored.
        QCOMPARE(doc.column(0, "Saldo"), QStringList{"abc"});             // not a number: as stored
        // The formatted debit's item.
        const PageItem *debito = doc.find(0, "Débito", "1.234,50");
        // The row starts at 73.5 + 11.25 = 84.75, the same detail top FCaixa shows in
        // layoutPlacesTextsAtTheirPositions; the debit column is 75 wide at x 258.
        QCOMPARE(debito->box, QRectF(M + 258, M + 73.5 + 11.25, 75, 11.25));
    }

    // A detail band is never split: it moves whole to the next page, under that page's header, and the
    // report footer of the bills lists moves too when it does not fit.
    void pageBreaks_data()
    {
        // Layout name, rows generated, expected rule count per page, and whether the bills total
        // shows on the last page.
        QTest::addColumn<QString>("layout");
        // How many rows the CTE generates.
        QTest::addColumn<int>("rows");
        // Rule counts per page; each printed row draws one.
        QTest::addColumn<QList<int>>("perPage");
        // Only the bills lists carry a total.
        QTest::addColumn<bool>("totalOnLastPage");
        // 59 FCaixa rows exactly fill page one.
        QTest::newRow("statement, one full page") << "FCaixa" << 59 << QList<int>{59} << false;
        // The 60th row moves whole to page two.
        QTest::newRow("statement, one more row") << "FCaixa" << 60 << QList<int>{59, 1} << false;
        // Later pages lack the report header, so they hold 66 rows: 59 + 66 + 1 = 126 rows give
        // three pages.
        QTest::newRow("statement, three pages") << "FCaixa" << 59 + 66 + 1 << QList<int>{59, 66, 1} << false;
        // Pagar fits 60 rows with the total on one page.
        QTest::newRow("bills, total fits") << "Pagar" << 60 << QList<int>{60} << true;
        // At 61 rows the total no longer fits and moves alone to a second page with 0 rows.
        QTest::newRow("bills, total moves") << "Pagar" << 61 << QList<int>{61, 0} << true;
        // Ends holds 9 rows on page one and 10 on the next, so 20 rows span three pages.
        QTest::newRow("addresses") << "Ends" << 20 << QList<int>{9, 10, 1} << false;
        // No rows still gives one page, with its frame.
        QTest::newRow("no rows") << "Tels" << 0 << QList<int>{0} << false;
    }

    // Fills each layout from one generated query and checks where its rows break.
    void pageBreaks()
    {
        // Fetched from the _data rows.
        QFETCH(QString, layout);
        QFETCH(int, rows);
        QFETCH(QList<int>, perPage);
        QFETCH(bool, totalOnLastPage);
        QueryView view(Connection::main());
        // Generates rows 1..n as "Linha 001" and on, in both Nome and Histórico, so any layout
        // finds its field. The outer WHERE is needed because the CTE's anchor yields row 1 even
        // when n is 0.
        view.open(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < CAST(? AS INTEGER)) "
                                 "SELECT printf('Linha %03d', i) AS Nome, printf('Linha %03d', i) AS \"Histórico\" "
                                 "FROM n WHERE CAST(? AS INTEGER) > 0"),
                  {rows, rows});
        // The view holds exactly the requested rows.
        QCOMPARE(view.count(), rows);
        // Any other name falls to Layouts::bills.
        ReportLayout l = layout == u"FCaixa" ? Layouts::FCaixa()
                         : layout == u"Ends" ? Layouts::Ends()
                         : layout == u"Tels" ? Layouts::Tels()
                                             : Layouts::bills(layout);
        // A total text, so the bills footer has something to place.
        l.total = QStringLiteral("1.234,56");
        // A title, so the "título" item exists on page 0.
        l.title = QStringLiteral("Teste");
        // Rendered with the fixed emission time.
        const ReportDocument doc = renderReport(l, view, Printed);
        // Rule counts per page match the expected split.
        QCOMPARE(rowsPerPage(doc), perPage);
        // Catalogues print Nome; the statement and bills print Histórico.
        const QString field = layout == u"Ends" || layout == u"Tels" ? QStringLiteral("Nome") : QStringLiteral("Histórico");
        // Checks repeated on every page.
        for (int p = 0; p < doc.pageCount(); ++p) {
            // Every page has its page header and footer; only the first has the report header.
            QVERIFY(doc.find(p, field, field) || doc.find(p, "Nome", "Nome"));
            // Page numbers count from 1 in page order.
            QCOMPARE(doc.find(p, "página")->text, QStringLiteral("Página %1").arg(p + 1));
            // The title is on page 0 only.
            QCOMPARE(bool(doc.find(p, "título")), p == 0);
            // No band reaches into the page footer.
            for (const PageItem *f : doc.items(p, PageItem::Field))
                QVERIFY(f->box.bottom() <= 841.89 - 35 - l.pageFooter.height + 0.01);
        }
        // With rows, checks that none are lost or reordered across the breaks.
        if (rows > 0) {
            // The rows run on in order across the pages.
            QStringList all;
            // Joins each page's column in page order.
            for (int p = 0; p < doc.pageCount(); ++p)
                all += doc.column(p, field);
            // No row lost or repeated.
            QCOMPARE(all.size(), rows);
            // The last printed row is the last generated one, padded to three digits; 126 rows end
            // with "Linha 126".
            QCOMPARE(all.last(), QStringLiteral("Linha %1").arg(rows, 3, 10, QLatin1Char('0')));
            // Only when there is a second page.
            if (doc.pageCount() > 1) {
                // The second page starts right under its page header.
                const auto second = doc.items(1, PageItem::Field);
                // A page holding only the moved total has no fields.
                if (!second.isEmpty())
                    QCOMPARE(second.first()->box.top(), M + l.pageHeader.height);
            }
        }
        // The total is looked for on the last page only.
        const PageItem *total = doc.find(doc.pageCount() - 1, "total");
        // Present there exactly for the bills rows.
        QCOMPARE(bool(total), totalOnLastPage);
        // When the total moved to a page of its own, it sits right under that page's header.
        if (total && perPage.last() == 0)
            QCOMPARE(total->box.top(), M + l.pageHeader.height);
    }

    // No rows, only the frame; the title is too long for one line.
    void longTitleWrapsOntoTwoLines()
    {
        // A query view on the main connection.
        QueryView rows(Connection::main());
        // A query that always yields no rows.
        rows.open(QStringLiteral("SELECT 1 WHERE 0"));
        // The statement layout.
        ReportLayout l = Layouts::FCaixa();
        // Long enough to need a second line, but not a third.
        l.title = QStringLiteral(" Fluxo da Conta 01 (Filtro: ") + QString(60, QLatin1Char('x')) + QStringLiteral(" Aluguel da casa da praia)");
        // Rendered with the fixed emission time.
        const ReportDocument doc = renderReport(l, rows, Printed);
        // The title's lines on page 0.
        const QStringList lines = doc.texts(0, "título");
        // Wrapped onto exactly two lines.
        QCOMPARE(lines.size(), 2);
        // The second line holds the title's end, so nothing was dropped.
        QVERIFY(lines[1].endsWith(QStringLiteral("praia)")));
    }

    // The statement: dates checked first, the first account by default, the balance carried from
    // before the start date, only the range printed, calendar order, the category filter in the title.
    void statement()
    {
        // One movement before the start date, three in range inserted out of date order, one after
        // the end date and one in account 02, with a Caixas row so account 02 exists. Mercado's
        // debit is empty.
        m_fixture->exec(movement("20/12/2008", "Saldo anterior", "Outros", "0,00", "100,00") +
                        movement("10/01/2009", "Salário", "Salário", "0,00", "5.000,00") +
                        movement("05/03/2009", "Mercado", "Alimentação", "", "0,00") +
                        movement("15/02/2009", "Aluguel d'Ana", "Aluguel d'Água", "1.200,00", "0,00") +
                        movement("02/01/2010", "Depois do fim", "Outros", "50,00", "0,00") +
                        movement("10/01/2009", "Outra conta", "Outros", "7,00", "0,00", "02") +
                        "INSERT INTO Caixas (\"Código\", \"Descrição\") VALUES ('02', 'Banco');");
        // A new statement dialog.
        frmRelCaixa dialog;
        // Shown, so its date boxes are filled.
        dialog.show();
        // The end date defaults to today.
        QCOMPARE(dialog.Text2()->text(), today());
        // The start date defaults to one month before today.
        QCOMPARE(dialog.Text1()->text(), QDate::currentDate().addMonths(-1).toString("dd/MM/yyyy"));
        // The start date overwritten with a valid value.
        dialog.Text1()->setText("01/01/2009");
        // The end date.
        dialog.Text2()->setText("31/12/2009");
        // Set by printed() when a preview appears.
        bool shown = false;
        // Clicks OK and reads back what the preview showed.
        ReportDocument doc = printed(dialog, &shown);
        // A preview appeared.
        QVERIFY(shown);
        // The title as printed.
        QCOMPARE(doc.texts(0, "título"), QStringList{" Fluxo da Conta 01"});
        // The title as the document stores it.
        QCOMPARE(doc.title, QStringLiteral(" Fluxo da Conta 01"));
        // Calendar order, not insertion or text order: as text, "05/03" would sort before "10/01".
        // The 2008 and 2010 rows fall outside the range.
        QCOMPARE(doc.column(0, "Data"), QStringList({"10/01/2009", "15/02/2009", "05/03/2009"}));
        // The balance starts from 100,00 carried from before the range: 100 + 5.000 = 5.100; less
        // 1.200 = 3.900; Mercado's empty debit leaves 3.900.
        QCOMPARE(doc.column(0, "Saldo"), QStringList({"R$ 5.100,00", "R$ 3.900,00", "R$ 3.900,00"}));
        // Mercado's empty debit prints as 0,00.
        QCOMPARE(doc.column(0, "Débito"), QStringList({"0,00", "1.200,00", "0,00"}));
        // Apostrophes reach the print unchanged.
        QCOMPARE(doc.column(0, "Histórico"), QStringList({"Salário", "Aluguel d'Ana", "Mercado"}));
        // The dialog hides when its preview is accepted.
        QVERIFY(!dialog.isVisible()); // closed with its preview

        // A category with an apostrophe filters like any text, and names itself in the title.
        frmRelCaixa filtered;
        // A second dialog.
        filtered.show();
        // Same date range.
        filtered.Text1()->setText("01/01/2009");
        // Same end date.
        filtered.Text2()->setText("31/12/2009");
        // Matches by containment: "d'Água" is found inside Tipo "Aluguel d'Água".
        filtered.Combo1()->setEditText(QStringLiteral("d'Água"));
        // Prints with the filter applied.
        doc = printed(filtered);
        // The filter named in the title.
        QCOMPARE(doc.title, QStringLiteral(" Fluxo da Conta 01 (Filtro: d'Água)"));
        // Only the matching movement.
        QCOMPARE(doc.column(0, "Histórico"), QStringList{"Aluguel d'Ana"});
        // With the filter, the other categories' 100,00 and 5.000,00 do not enter the balance, so
        // it is -1.200,00.
        QCOMPARE(doc.column(0, "Saldo"), QStringList{"R$ -1.200,00"});

        // Another account, picked in the grid.
        frmRelCaixa second;
        // A third dialog.
        second.show();
        // Same dates.
        second.Text1()->setText("01/01/2009");
        // Same end date.
        second.Text2()->setText("31/12/2009");
        // Grid row 1 selects account 02 when the grid lists 01 first, then 02.
        second.DataGrid1()->setCurrentIndex(second.DataGrid1()->model()->index(1, 0));
        // Prints the chosen account.
        doc = printed(second);
        // The title names account 02.
        QCOMPARE(doc.title, QStringLiteral(" Fluxo da Conta 02"));
        // Only account 02's movement.
        QCOMPARE(doc.column(0, "Histórico"), QStringList{"Outra conta"});
    }

    // Checks that each date box selects its whole text on focus.
    void statementDateBoxesSelectTheirTextOnFocus()
    {
        // A new statement dialog.
        frmRelCaixa dialog;
        // Shown.
        dialog.show();
        // Waits until the window is active, so focus and selection have settled.
        QVERIFY(QTest::qWaitForWindowActive(&dialog));
        // The start date is selected when the dialog opens.
        QCOMPARE(dialog.Text1()->selectedText(), dialog.Text1()->text()); // the start date, selected at opening
        // Tab focus moves to the end date.
        dialog.Text2()->setFocus(Qt::TabFocusReason);
        // Polled, because the selection follows the focus event.
        QTRY_COMPARE(dialog.Text2()->selectedText(), dialog.Text2()->text());
        // The end date has text, so the check above is not met trivially by two empty strings.
        QVERIFY(!dialog.Text2()->text().isEmpty());
    }

    // The title starts with a space; the filter is appended in parentheses only when it is not
    // empty.
    void statementTitleWithCategory()
    {
        // Category given: appended in parentheses.
        QCOMPARE(Extrato::titulo("01", "Aluguel"), QStringLiteral(" Fluxo da Conta 01 (Filtro: Aluguel)"));
        // Empty category: no parentheses.
        QCOMPARE(Extrato::titulo("01", ""), QStringLiteral(" Fluxo da Conta 01"));
    }

    // Dates that cannot be read.
    void statementRefusesDatesThatDoNotRead_data()
    {
        // The start date typed.
        QTest::addColumn<QString>("start");
        // The end date typed.
        QTest::addColumn<QString>("end");
        // 31 February does not exist.
        QTest::newRow("31/02/2009") << "31/02/2009" << "31/12/2009";
        // An empty end date.
        QTest::newRow("empty end") << "01/01/2009" << "";
        // Text that is not a date.
        QTest::newRow("garbage") << "amanhã" << "31/12/2009";
    }

    // Checks the refusal message, the missing preview and the unchanged dialog.
    void statementRefusesDatesThatDoNotRead()
    {
        // Fetched from the _data rows.
        QFETCH(QString, start);
        QFETCH(QString, end);
        // A new dialog.
        frmRelCaixa dialog;
        // Shown.
        dialog.show();
        // The start date as typed.
        dialog.Text1()->setText(start);
        // The end date as typed.
        dialog.Text2()->setText(end);
        // Queues the one Ok answer, so the expected message box does not block the run.
        Msg::script({QMessageBox::Ok});
        // Starts true, so a false afterwards proves no preview appeared.
        bool shown = true;
        // Tries to print.
        printed(dialog, &shown);
        // No preview appeared.
        QVERIFY(!shown);
        // Exactly one message.
        QCOMPARE(Msg::asked().size(), 1);
        // Its text.
        QCOMPARE(Msg::asked()[0].text, QStringLiteral("As datas não estão definidas corretamente."));
        // Shown without an icon.
        QCOMPARE(Msg::asked()[0].icon, Msg::Icon::None);
        // The dialog stays open for correction.
        QVERIFY(dialog.isVisible());
        // Its text is left as typed.
        QCOMPARE(dialog.Text1()->text(), start);
    }

    // Each run has its own tag, even two in the same second, and earlier runs' rows are gone.
    void statementRunsKeepApart()
    {
        // A credit and a debit in account 01.
        m_fixture->exec(movement("10/01/2009", "Salário", "Salário", "0,00", "5.000,00") +
                        movement("11/01/2009", "Mercado", "Alimentação", "10,00", "0,00"));
        // Three runs in a row, likely within the same second; each gets its own tag.
        const Extrato::Resultado first = Extrato::gerar({"01", "", QDate(2009, 1, 1), QDate(2009, 12, 31)});
        // Second run, filtered by "Mercado".
        const Extrato::Resultado second = Extrato::gerar({"01", "Mercado", QDate(2009, 1, 1), QDate(2009, 12, 31)});
        // Third run, filtered by "Alimentação".
        const Extrato::Resultado third = Extrato::gerar({"01", "Alimentação", QDate(2009, 1, 1), QDate(2009, 12, 31)});
        // All three runs succeed.
        QVERIFY(first.ok && second.ok && third.ok);
        // No two consecutive runs share a tag.
        QVERIFY(first.tag != second.tag && second.tag != third.tag);
        // After the third run the scratch table holds only its own single row; the first run's two
        // rows are gone.
        QCOMPARE(scratchCount("SELECT count(*) FROM TMPCAIXA"), 1);
        // The statement's source, as the report reads it.
        auto rows = ReportSources::open(ReportSource::Command3);
        // One row, from the last run.
        QCOMPARE(rows->count(), 1);
        // Its history.
        QCOMPARE(rows->value("Histórico"), QStringLiteral("Mercado"));
        // Filtered by Alimentação, the salary is left out, so the balance is just the 10,00 debit.
        QCOMPARE(rows->value("Saldo"), QStringLiteral("-10,00"));
        // The debit stored formatted.
        QCOMPARE(rows->value("Débito"), QStringLiteral("10,00"));
    }

    // What the statement stores for a movement's debit, and what the debit does to the balance.
    void statementAmounts_data()
    {
        // The debit typed into Caixa.
        QTest::addColumn<QString>("debito");
        // What the statement stores for it.
        QTest::addColumn<QString>("stored");
        // The resulting balance.
        QTest::addColumn<QString>("saldo");
        // Kept as typed.
        QTest::newRow("as formatted") << "1.234,56" << "1.234,56" << "-1.234,56";
        // Grouping added: 1234,56 becomes 1.234,56.
        QTest::newRow("without grouping") << "1234,56" << "1.234,56" << "-1.234,56";
        // A second decimal added: 0,5 becomes 0,50, balance -0,50.
        QTest::newRow("one decimal") << "0,5" << "0,50" << "-0,50";
        // Two groups of thousands kept.
        QTest::newRow("millions") << "1.234.567,00" << "1.234.567,00" << "-1.234.567,00";
        // A leading zero dropped.
        QTest::newRow("leading zero") << "01,00" << "1,00" << "-1,00";
        // Negative zero is stored, and its balance printed, as plain 0,00.
        QTest::newRow("negative zero") << "-0,00" << "0,00" << "0,00";
        // A negative debit raises the balance.
        QTest::newRow("negative") << "-849,50" << "-849,50" << "849,50";
        // A point before one digit is read as the decimal mark: 12,50.
        QTest::newRow("decimal point") << "12.5" << "12,50" << "-12,50";
        // A point before exactly three digits is read as grouping: 12.500,00.
        QTest::newRow("period as thousands") << "12.500" << "12.500,00" << "-12.500,00";
        // Empty counts as 0,00.
        QTest::newRow("empty") << "" << "0,00" << "0,00";
        // A text that is not a number is kept as it is and counts as zero in the balance.
        QTest::newRow("not a number") << "abc" << "abc" << "0,00";
    }

    // Checks what one movement's debit becomes and how it moves the balance.
    void statementAmounts()
    {
        // Fetched from the _data rows.
        QFETCH(QString, debito);
        QFETCH(QString, stored);
        QFETCH(QString, saldo);
        // A single movement with credit 0,00, so the balance is minus the stored debit.
        m_fixture->exec(movement("10/01/2009", "Compra", "Casa", debito, "0,00"));
        // Runs the statement over 2009.
        QVERIFY(Extrato::gerar({"01", "", QDate(2009, 1, 1), QDate(2009, 12, 31)}).ok);
        // The statement's source.
        auto rows = ReportSources::open(ReportSource::Command3);
        // One row.
        QCOMPARE(rows->count(), 1);
        // The stored debit.
        QCOMPARE(rows->value("Débito"), stored);
        // The credit stays 0,00.
        QCOMPARE(rows->value("Crédito"), QStringLiteral("0,00"));
        // The resulting balance.
        QCOMPARE(rows->value("Saldo"), saldo);
    }

    // A history with a semicolon and one with quotes, so the CSV's quoting is exercised.
    void statementCsvReadsBack()
    {
        // "Salário; janeiro" contains the separator; the second history contains double quotes.
        m_fixture->exec(movement("10/01/2009", "Salário; janeiro", "Salário", "0,00", "5.000,00") +
                        movement("11/01/2009", "Loja \"Bom Preço\"", "Casa", "1234,5", "0,00"));
        // Runs the statement over 2009.
        QVERIFY(Extrato::gerar({"01", "", QDate(2009, 1, 1), QDate(2009, 12, 31)}).ok);
        // The statement layout.
        ReportLayout l = Layouts::FCaixa();
        // Its title, as the dialog would set it.
        l.title = Extrato::titulo("01", "");
        // A report from that layout, with the fixed time.
        auto report = Relatorio::make(l, Printed);
        // The statement offers CSV.
        QVERIFY(report->hasCsv());
        // Written into the fixture folder.
        QVERIFY(report->writeCsv(m_fixture->path("extrato.csv")));
        // Read back.
        QFile file(m_fixture->path("extrato.csv"));
        // The file opens.
        QVERIFY(file.open(QIODevice::ReadOnly));
        // All bytes at once.
        const QByteArray data = file.readAll();
        // The file begins with these three bytes; mid(3) skips them before decoding.
        QVERIFY(data.startsWith("\xEF\xBB\xBF"));
        // Rows end in CRLF; the split drops the empty piece after the last one.
        const QStringList lines = QString::fromUtf8(data.mid(3)).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
        // A field containing ";" is quoted; quotes inside it are doubled. "1234,5" is written as
        // 1.234,50, and the balance is 5.000,00 - 1.234,50 = 3.765,50.
        QCOMPARE(lines, QStringList({"Data;Histórico;Tipo;Débito;Crédito;Saldo",
                                     "10/01/2009;\"Salário; janeiro\";Salário;0,00;5.000,00;5.000,00",
                                     "11/01/2009;\"Loja \"\"Bom Preço\"\"\";Casa;1.234,50;0,00;3.765,50"}));
    }

    // One page of the statement written as PDF.
    void statementPdf()
    {
        // One movement, with accented text.
        m_fixture->exec(movement("10/01/2009", "Salário de São João", "Salário", "0,00", "5.000,00"));
        // Runs the statement over 2009.
        QVERIFY(Extrato::gerar({"01", "", QDate(2009, 1, 1), QDate(2009, 12, 31)}).ok);
        // The statement layout.
        ReportLayout l = Layouts::FCaixa();
        // Its title.
        l.title = Extrato::titulo("01", "");
        // A report with the fixed time.
        auto report = Relatorio::make(l, Printed);
        // Written into the fixture folder.
        QVERIFY(report->writePdf(m_fixture->path("extrato.pdf")));
        // Read back.
        QFile file(m_fixture->path("extrato.pdf"));
        // The file opens.
        QVERIFY(file.open(QIODevice::ReadOnly));
        // All bytes.
        const QByteArray pdf = file.readAll();
        // The PDF version header.
        QVERIFY(pdf.startsWith("%PDF-1.4"));
        // One page.
        QVERIFY(pdf.contains("/Count 1 "));
        // The accented text is written as a single-byte string in a Tj operator.
        QVERIFY(pdf.contains("(Sal\xE1rio de S\xE3o Jo\xE3o) Tj")); // WinAnsi text
        // The file ends with the end-of-file marker.
        QVERIFY(pdf.trimmed().endsWith("%%EOF"));
    }

    // On a long report ">|" shows the last page and says so; "|<" and "<" too.
    void previewLabelFollowsEveryJump()
    {
        // One SQL string for all inserts.
        QString sql;
        // i % 360 days after 1 January keeps every date inside 2009.
        for (int i = 1; i <= 500; ++i)
            sql += movement(QDate(2009, 1, 1).addDays(i % 360).toString("dd/MM/yyyy"), QStringLiteral("Compra %1").arg(i),
                            "Casa", "1,00", "0,00");
        // All 500 inserted at once.
        m_fixture->exec(sql);
        // Runs the statement over 2009.
        QVERIFY(Extrato::gerar({"01", "", QDate(2009, 1, 1), QDate(2009, 12, 31)}).ok);
        // The statement layout.
        ReportLayout l = Layouts::FCaixa();
        // Its title.
        l.title = Extrato::titulo("01", "");
        // The preview owns the report.
        ReportPreview preview(Relatorio::make(l, Printed));
        // Shown.
        preview.show();
        // Polled, because the page count appears only once the preview has laid the report out.
        QTRY_VERIFY(preview.previewWidget()->pageCount() > 5);
        // The final page count.
        const int n = preview.previewWidget()->pageCount();
        // The page label.
        auto *label = preview.findChild<QLabel *>("Pagina");
        // The label starts at page 1 of n.
        QTRY_COMPARE(label->text(), QStringLiteral("Página 1 de %1").arg(n));
        // Jumps to the last page.
        preview.findChild<QAction *>("Ultima")->trigger();
        // The preview is on page n.
        QCOMPARE(preview.previewWidget()->currentPage(), n);
        // The label says so.
        QCOMPARE(label->text(), QStringLiteral("Página %1 de %1").arg(n));
        // Steps back one page.
        preview.findChild<QAction *>("Anterior")->trigger();
        // The label matches whichever page is now current.
        QCOMPARE(label->text(), QStringLiteral("Página %1 de %2").arg(preview.previewWidget()->currentPage()).arg(n));
        // Now before the last page.
        QVERIFY(preview.previewWidget()->currentPage() < n);
        // Jumps to the first page.
        preview.findChild<QAction *>("Primeira")->trigger();
        // The label says 1.
        QCOMPARE(label->text(), QStringLiteral("Página 1 de %1").arg(n));
    }

    // The preview pages through the report and saves it as PDF and, for the statement, as CSV.
    void previewPagesAndSaves()
    {
        // 70 rows, 59 on page one and 11 on page two.
        QString sql;
        // One SQL string for all inserts.
        for (int i = 1; i <= 70; ++i)
            sql += movement(QDate(2009, 1, 1).addDays(i).toString("dd/MM/yyyy"), QStringLiteral("Compra %1").arg(i),
                            "Casa", "1,00", "0,00");
        // All 70 inserted at once.
        m_fixture->exec(sql);
        // Runs the statement over 2009.
        QVERIFY(Extrato::gerar({"01", "", QDate(2009, 1, 1), QDate(2009, 12, 31)}).ok);
        // The statement layout.
        ReportLayout l = Layouts::FCaixa();
        // Its title.
        l.title = Extrato::titulo("01", "");
        // The preview owns the report.
        ReportPreview preview(Relatorio::make(l, Printed));
        // Shown.
        preview.show();
        // The shared preview title.
        QCOMPARE(preview.windowTitle(), QStringLiteral("Corvanta - Relatório"));
        // Polled until the layout yields two pages.
        QTRY_COMPARE(preview.previewWidget()->pageCount(), 2);
        // The label starts at page 1 of 2.
        QTRY_COMPARE(preview.findChild<QLabel *>("Pagina")->text(), QStringLiteral("Página 1 de 2"));
        // Next page.
        preview.findChild<QAction *>("Proxima")->trigger();
        // The label follows it.
        QTRY_COMPARE(preview.findChild<QLabel *>("Pagina")->text(), QStringLiteral("Página 2 de 2"));
        // The statement preview offers a CSV action.
        QVERIFY(preview.findChild<QAction *>("SalvarCSV"));
        // Each jump is told on the label, the last page included.
        for (const auto &[action, label] : {std::pair{"Primeira", "Página 1 de 2"}, std::pair{"Ultima", "Página 2 de 2"},
                                            std::pair{"Anterior", "Página 1 de 2"}, std::pair{"Ultima", "Página 2 de 2"}}) {
            // Each action is found by objectName and triggered directly.
            preview.findChild<QAction *>(QString::fromLatin1(action))->trigger();
            // The label updates at once, with no wait.
            QCOMPARE(preview.findChild<QLabel *>("Pagina")->text(), QString::fromUtf8(label));
            // Index 7 of "Página 1 de 2" is the page digit; this reads correctly only while pages
            // stay single-digit.
            QCOMPARE(preview.previewWidget()->currentPage(), QString::fromUtf8(label).mid(7, 1).toInt());
        }
        // Saved as PDF.
        QVERIFY(preview.savePdf(m_fixture->path("saida.pdf")));
        // Saved as CSV.
        QVERIFY(preview.saveCsv(m_fixture->path("saida.csv")));
        // Read back.
        QFile pdf(m_fixture->path("saida.pdf"));
        // The file opens.
        QVERIFY(pdf.open(QIODevice::ReadOnly));
        // Two pages, the same as the preview.
        QVERIFY(pdf.readAll().contains("/Count 2 "));
        // Read back.
        QFile csv(m_fixture->path("saida.csv"));
        // The file opens.
        QVERIFY(csv.open(QIODevice::ReadOnly));
        // A header line plus one line per movement: 1 + 70 = 71 line ends.
        QCOMPARE(csv.readAll().count("\r\n"), 71);
        // A file that cannot be written is told, not taken for saved.
        Msg::script({QMessageBox::Ok});
        // The folder does not exist, so the save returns false.
        QVERIFY(!preview.savePdf(m_fixture->path("nenhuma/pasta/saida.pdf")));
        // Exactly one message.
        QCOMPARE(Msg::asked().size(), 1);
        // The message names the failure to save.
        QVERIFY(Msg::asked()[0].text.startsWith("Não foi possível salvar o arquivo"));
    }

    // The bills lists: open or settled bills of the side, the category contained in Tipo, the due
    // date in the range, the total of what was printed.
    void bills_data()
    {
        // Bills kind, category filter, due-date range, suppliers expected in order and the printed
        // total.
        QTest::addColumn<QString>("kind");
        // Text searched for inside Tipo.
        QTest::addColumn<QString>("tipo");
        // Start of the due-date range; empty means no start.
        QTest::addColumn<QString>("start");
        // End of the due-date range.
        QTest::addColumn<QString>("end");
        // Suppliers expected in printed order.
        QTest::addColumn<QStringList>("who");
        // The expected total.
        QTest::addColumn<QString>("total");
        // Open payables ordered by due date: 05/01, 20/02, 25/02, 10/03. Gás is settled and left
        // out; 60 + 400 + 0 + 1.200 = 1.660,00, Vazio's empty value counting 0.
        QTest::newRow("all open payables") << "Pagar" << "" << "" << "" << QStringList{"Luz", "Escola", "Vazio", "Aluguel"} << "1.660,00";
        // "Alu" found inside Tipo "Aluguel".
        QTest::newRow("category contains Alu") << "Pagar" << "Alu" << "" << "" << QStringList{"Aluguel"} << "1.200,00";
        // Matches Luz's Tipo "Conta d'Água".
        QTest::newRow("apostrophe") << "Pagar" << "d'Água" << "" << "" << QStringList{"Luz"} << "60,00";
        // February due dates only: Escola 400 and Vazio 0.
        QTest::newRow("range of due dates") << "Pagar" << "" << "01/02/2009" << "28/02/2009" << QStringList{"Escola", "Vazio"} << "400,00";
        // An unreadable start date drops the date filter, so every open payable shows.
        QTest::newRow("date that does not read lets all") << "Pagar" << "" << "31/02/2009" << "28/02/2009" << QStringList{"Luz", "Escola", "Vazio", "Aluguel"} << "1.660,00";
        // The range is on the due date: Gás, due in January and paid in March, counts in January
        // at its paid value, 95,00.
        QTest::newRow("paid in March, due in January") << "Pagas" << "" << "01/01/2009" << "31/01/2009" << QStringList{"Gás"} << "95,00";
        // Gás is not due in March, so the list is empty and totals 0,00.
        QTest::newRow("not in the March range") << "Pagas" << "" << "01/03/2009" << "31/03/2009" << QStringList{} << "0,00";
        // Open receivables: Rui, not the settled Eva.
        QTest::newRow("receivables") << "Receber" << "" << "" << "" << QStringList{"Rui"} << "300,00";
        // Settled receivables: Eva.
        QTest::newRow("received") << "Recebidas" << "" << "" << "" << QStringList{"Eva"} << "250,00";
    }

    // Prints each bills report through its dialog and checks rows, total, title and caption.
    void bills()
    {
        // Fetched from the _data rows.
        QFETCH(QString, kind);
        QFETCH(QString, tipo);
        QFETCH(QString, start);
        QFETCH(QString, end);
        QFETCH(QStringList, who);
        QFETCH(QString, total);
        // Five payables, one of them settled (Gás), and two receivables, one settled (Eva).
        m_fixture->exec(bill("Pagar", "10/03/2009", "1.200,00", "Aluguel", "Aluguel") +
                        bill("Pagar", "05/01/2009", "60,00", "Luz", "Conta d'Água") +
                        bill("Pagar", "20/02/2009", "400,00", "Escola", "Educação") +
                        bill("Pagar", "25/02/2009", "", "Vazio", "Outros") +
                        bill("Pagar", "15/01/2009", "90,00", "Gás", "Casa", "10/03/2009", "95,00") +
                        bill("Receber", "01/04/2009", "300,00", "Rui", "Serviços") +
                        bill("Receber", "01/02/2009", "250,00", "Eva", "Serviços", "02/02/2009", "250,00"));
        // Opened on the given kind.
        frmSelTConta dialog(kind);
        // Shown.
        dialog.show();
        // The dialog's title.
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Relatório de Contas"));
        // The category filter.
        dialog.Combo1()->setEditText(tipo);
        // The start date.
        dialog.Text1()->setText(start);
        // The end date.
        dialog.Text2()->setText(end);
        // Prints through the dialog.
        const ReportDocument doc = printed(dialog);
        // Suppliers in printed order.
        QCOMPARE(doc.column(0, "Fornecedor"), who);
        // The printed total.
        QCOMPARE(doc.find(0, "total")->text, total);
        // The "Total" caption.
        QVERIFY(doc.find(0, "Total", "Total"));
        // The title expected for the kind.
        const QString title = kind == u"Pagar" ? "Contas a Pagar" : kind == u"Receber" ? "Contas a Receber"
                            : kind == u"Pagas" ? "Contas Pagas" : "Contas Recebidas";
        // The printed title.
        QCOMPARE(doc.texts(0, "título"), QStringList{title});
        // Receivable kinds head the column "Cliente", payable kinds "Fornecedor".
        QVERIFY(doc.find(0, kind.startsWith(u"Rec") ? "Cliente" : "Fornecedor", kind.startsWith(u"Rec") ? "Cliente" : "Fornecedor"));
        // The scratch table PAGAR holds exactly this run's printed rows, for receivable kinds too.
        QCOMPARE(scratchCount("SELECT count(*) FROM PAGAR"), who.size());
    }

    // Each report's scratch rows replace the last report's rather than adding to them.
    void secondBillsReportShowsOnlyItsBills()
    {
        // One payable, one receivable.
        m_fixture->exec(bill("Pagar", "10/03/2009", "1.200,00", "Aluguel", "Aluguel") +
                        bill("Receber", "01/04/2009", "300,00", "Rui", "Serviços"));
        // The payables report.
        frmSelTConta first(QStringLiteral("Pagar"));
        // Shown.
        first.show();
        // Prints and reads its one supplier.
        QCOMPARE(printed(first).column(0, "Fornecedor"), QStringList{"Aluguel"});
        // Then the receivables report.
        frmSelTConta second(QStringLiteral("Receber"));
        // Shown.
        second.show();
        // Prints.
        const ReportDocument doc = printed(second);
        // Only Rui: the payable from the first report is gone.
        QCOMPARE(doc.column(0, "Fornecedor"), QStringList{"Rui"});
        // The total is this report's alone.
        QCOMPARE(doc.find(0, "total")->text, QStringLiteral("300,00"));
        // The value printed with the currency prefix.
        QCOMPARE(doc.column(0, "Valor"), QStringList{"R$ 300,00"});
    }

    // When the scratch list cannot be emptied the report stops with one message, instead of trying forever
    // or printing the last report's bills.
    void billsStopWhenTheScratchListIsLocked()
    {
        // One payable.
        m_fixture->exec(bill("Pagar", "10/03/2009", "1.200,00", "Aluguel", "Aluguel"));
        // Fills the scratch list with that one payable.
        QVERIFY(Contas::gerar({"Pagar", "", {}, {}}).ok);
        // A second connection to the same scratch file.
        sqlite3 *other = nullptr;
        sqlite3_open("tmp.mdb", &other);
        // BEGIN IMMEDIATE takes the write lock at once, so the next report cannot empty the list.
        QCOMPARE(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
        // One Ok queued for the single expected message.
        Msg::script({QMessageBox::Ok});
        // A receivables dialog.
        frmSelTConta dialog(QStringLiteral("Receber"));
        // Shown.
        dialog.show();
        // Starts true, so a false afterwards proves no preview appeared.
        bool shown = true;
        // Tries to print while the lock is held.
        printed(dialog, &shown);
        // The lock is released before the checks.
        sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
        // The second connection closed.
        sqlite3_close(other);
        // No preview appeared.
        QVERIFY(!shown);
        // Exactly one message.
        QCOMPARE(Msg::asked().size(), 1);
        // It says the file is in use by another program.
        QVERIFY2(Msg::asked()[0].text.contains(QStringLiteral("em uso por outro programa")), qPrintable(Msg::asked()[0].text));
        // The dialog stays open.
        QVERIFY(dialog.isVisible());
        // The payable from before is still there: the failed run changed nothing.
        QCOMPARE(scratchCount("SELECT count(*) FROM PAGAR"), 1);
    }

    // Bills CSV: "60,5" is written as 60,50, rows go in due-date order, and a field with an
    // apostrophe needs no quotes.
    void billsCsvReadsBack()
    {
        // Two payables, Luz's value without its second decimal.
        m_fixture->exec(bill("Pagar", "10/03/2009", "1.200,00", "Aluguel", "Aluguel") +
                        bill("Pagar", "05/01/2009", "60,5", "Luz", "Conta d'Água"));
        // Fills the scratch list for payables.
        QVERIFY(Contas::gerar({"Pagar", "", {}, {}}).ok);
        // The payables layout, with the fixed time.
        auto report = Relatorio::make(Layouts::bills("Pagar"), Printed);
        // Written into the fixture folder.
        QVERIFY(report->writeCsv(m_fixture->path("contas.csv")));
        // Read back.
        QFile file(m_fixture->path("contas.csv"));
        // The file opens.
        QVERIFY(file.open(QIODevice::ReadOnly));
        // All bytes.
        const QByteArray data = file.readAll();
        // The same three leading bytes as the statement CSV.
        QVERIFY(data.startsWith("\xEF\xBB\xBF"));
        // The whole file after those bytes: header, then rows by due date.
        QCOMPARE(QString::fromUtf8(data.mid(3)),
                 QStringLiteral("Data;Histórico;Valor;Fornecedor;Tipo\r\n"
                                "05/01/2009;Conta de Luz;60,50;Luz;Conta d'Água\r\n"
                                "10/03/2009;Conta de Aluguel;1.200,00;Aluguel;Aluguel\r\n"));
    }

    // The catalogues' filter: the field's text contained, in name order; contacts without a value in the
    // field never listed; a filter does not outlive the next dialog's "OK".
    void contactsFilter()
    {
        // "São" is found in São Paulo, in upper-case SÃO CARLOS and inside Rio de São Gonçalo, so
        // the match ignores case, accented letters included. Bia's Campinas does not match, and
        // Caio's NULL city is never listed.
        m_fixture->exec("INSERT INTO Contatos (Nome, Cidade) VALUES ('Zé', 'São Paulo'), ('Ana', 'SÃO CARLOS'), "
                        "('Bia', 'Campinas'), ('Caio', NULL), ('Dora', 'Rio de São Gonçalo');");
        // The contacts dialog.
        frmRelContatos dialog;
        // Shown.
        dialog.show();
        // Its fixed size.
        QCOMPARE(dialog.size(), QSize(312, 158));
        // Option1 is checked by default.
        QVERIFY(dialog.Option1()->isChecked());
        // No field is chosen by default.
        QCOMPARE(dialog.Combo1()->currentIndex(), -1);
        // Switches to the filter.
        dialog.Option2()->setChecked(true);
        // The text searched for.
        dialog.Text1()->setText(QStringLiteral("São"));
        // The field searched in.
        dialog.Combo1()->setCurrentText(QStringLiteral("Cidade"));
        // Clicks OK.
        QTest::mouseClick(dialog.Command1(), Qt::LeftButton);
        // OK closes the dialog.
        QVERIFY(!dialog.isVisible());
        // The addresses report built after the dialog closed.
        auto report = Relatorio::make(Layouts::Ends(), Printed);
        // Matching contacts in name order.
        QCOMPARE(report->document().column(0, "Nome"), QStringList({"Ana", "Dora", "Zé"}));
        // The cities printed as stored.
        QCOMPARE(report->document().column(0, "Cidade"), QStringList({"SÃO CARLOS", "Rio de São Gonçalo", "São Paulo"}));

        // A second dialog, left on its default option.
        frmRelContatos again;
        // Shown.
        again.show();
        // Clicks OK.
        QTest::mouseClick(again.Command1(), Qt::LeftButton);
        // The earlier filter is gone: all five contacts, Caio included, in name order.
        QCOMPARE(Relatorio::make(Layouts::Tels2(), Printed)->document().column(0, "Nome"),
                 QStringList({"Ana", "Bia", "Caio", "Dora", "Zé"}));
    }

    // Either half of the filter missing.
    void contactsFilterNeedsTextAndField_data()
    {
        // The text searched for.
        QTest::addColumn<QString>("text");
        // The combo index of the field; -1 means none.
        QTest::addColumn<int>("field");
        // Text with no field chosen.
        QTest::newRow("text, no field") << "São" << -1;
        // A field chosen with no text.
        QTest::newRow("field, no text") << "" << 3;
    }

    // Checks that either half alone is refused with one message.
    void contactsFilterNeedsTextAndField()
    {
        // Fetched from the _data rows.
        QFETCH(QString, text);
        QFETCH(int, field);
        // A new dialog.
        frmRelContatos dialog;
        // Shown.
        dialog.show();
        // The filter option.
        dialog.Option2()->setChecked(true);
        // The text, possibly empty.
        dialog.Text1()->setText(text);
        // The field, possibly none.
        dialog.Combo1()->setCurrentIndex(field);
        // One Ok queued for the single expected message.
        Msg::script({QMessageBox::Ok});
        // Clicks OK.
        QTest::mouseClick(dialog.Command1(), Qt::LeftButton);
        // Exactly one message.
        QCOMPARE(Msg::asked().size(), 1);
        // Its text.
        QCOMPARE(Msg::asked()[0].text, QStringLiteral("Especifique os cadastros que deseja exibir."));
        // Shown with the exclamation icon.
        QCOMPARE(Msg::asked()[0].icon, Msg::Icon::Exclamation);
        // The dialog stays open.
        QVERIFY(dialog.isVisible());
    }

    // The pie: slices in proportion from 3 o'clock clockwise, each in its palette colour lightening
    // towards its end, a black rim, the legend at the right.
    void chart()
    {
        // Casa sums 100 + 200 = 300 and Escola 100. The "Escolar" bill is not added to Escola, and
        // Vazia, with no bills, gets no slice. Casa's slice spans 3/4 of the circle, ending at
        // 4.712 rad.
        m_fixture->exec("DELETE FROM \"Tipos de Lançamentos\"; INSERT INTO \"Tipos de Lançamentos\" (\"Descrição\") "
                        "VALUES ('Casa'), ('Vazia'), ('Escola');" +
                        bill("Pagar", "10/03/2009", "100,00", "A", "Casa") + bill("Pagar", "11/03/2009", "200,00", "B", "Casa") +
                        bill("Pagar", "12/03/2009", "100,00", "C", "Escola") + bill("Pagar", "12/03/2009", "100,00", "D", "Escolar"));
        // The chart window.
        frmGraficoConP window;
        // Shown.
        window.show();
        // Its fixed size.
        QCOMPARE(window.size(), QSize(822, 498));
        // Chooses payables.
        window.Combo1()->setCurrentText(QStringLiteral("Contas a Pagar"));
        // Draws.
        QTest::mouseClick(window.Command1(), Qt::LeftButton);
        // Sums in cents: 30000 is 300,00.
        QCOMPARE(window.sums(), QList<Money>({Money::fromCents(30000), Money::fromCents(10000)}));
        // Only categories with bills, in the order of the sums above.
        QCOMPARE(window.names(), QStringList({"Casa", "Escola"}));

        // The drawn image.
        const QImage &image = window.Picture1()->image();
        // The pie fits the square of side m at the top left; cx is the centre on both axes.
        const double m = std::min(image.width(), image.height());
        // The radius leaves a 20 pixel border.
        const double cx = m / 2, r = m / 2 - 20; // 300 twips are 20 pixels
        // Samples the pixel at angle t from 3 o'clock and at `part` of the radius. Screen y grows
        // downward, so a growing t turns clockwise.
        const auto at = [&](double t, double part) {
            return image.pixelColor(int(cx + r * part * std::cos(t)), int(cx + r * part * std::sin(t)));
        };
        // Just after 3 o'clock: slice 0, still dark blue; at 4.0 rad, slice 0 lightened; past 3/4 of the circle, green.
        const QColor early = at(0.05, 0.5);
        // The slice's start is almost pure blue.
        QVERIFY(early.blue() == 255 && early.red() == early.green() && early.red() <= 4);
        // At 4.0 rad, late in the same slice.
        const QColor late = at(4.0, 0.5);
        // Lightened towards white: red rises while blue stays 255.
        QVERIFY(late.blue() == 255 && late.red() > 150);
        // At 4.75 rad, past Casa's end at 4.712, the second slice is green.
        QCOMPARE(at(4.75, 0.5).green(), 255);
        // With almost no red.
        QVERIFY(at(4.75, 0.5).red() < 10);
        // At 4.6 rad, still before 4.712, the pixel is not the second slice's green.
        QCOMPARE(at(4.6, 0.5).green() == 255 && at(4.6, 0.5).red() < 10, false); // still the first slice
        // The rim is black; outside the pie the area stays white.
        QCOMPARE(image.pixelColor(int(cx + r), int(cx)), QColor(Qt::black));
        // 5 pixels above the square's bottom lies below the circle, which ends 20 pixels above it.
        QCOMPARE(image.pixelColor(int(cx), int(2 * cx - 5)), QColor(Qt::white));
        // Legend dots right of the pie in the palette colours.
        QCOMPARE(image.pixelColor(int((2 * cx * 15 + 700) / 15), int(1300 / 15.0)), QColor(0, 0, 255));
        // The second dot is green.
        QCOMPARE(image.pixelColor(int((2 * cx * 15 + 700) / 15), int(1700 / 15.0)), QColor(0, 255, 0));

        // 3D: the pie squeezed to half its height over a black rim.
        window.Option2()->click();
        // Just below the squeezed top face, whose half-height is r/2, lies the black rim.
        QCOMPARE(window.Picture1()->image().pixelColor(int(cx), int(cx + r / 2 + 400 / 15.0 * 0.8)),
                 QColor(Qt::black));
        // Three quarters of the radius above the centre is beyond the squeezed face, so it stays
        // white.
        QCOMPARE(window.Picture1()->image().pixelColor(int(cx), int(cx - r * 0.75)), QColor(Qt::white));
    }

    // A single category is the whole pie, one colour all round: a fade to white would show 100 % as 75 %.
    void chartOfOneCategoryIsFlat()
    {
        // One category with two bills, so its slice is the whole circle.
        m_fixture->exec("DELETE FROM \"Tipos de Lançamentos\"; INSERT INTO \"Tipos de Lançamentos\" (\"Descrição\") "
                        "VALUES ('Casa');" +
                        bill("Pagar", "10/03/2009", "100,00", "A", "Casa") + bill("Pagar", "11/03/2009", "200,00", "B", "Casa"));
        // The chart window.
        frmGraficoConP window;
        // Shown.
        window.show();
        // Chooses payables.
        window.Combo1()->setCurrentText(QStringLiteral("Contas a Pagar"));
        // Draws.
        QTest::mouseClick(window.Command1(), Qt::LeftButton);
        // A single category.
        QCOMPARE(window.names(), QStringList({"Casa"}));
        // The drawn image.
        const QImage &image = window.Picture1()->image();
        // The same pie geometry as in chart().
        const double m = std::min(image.width(), image.height());
        // Centre and radius.
        const double cx = m / 2, r = m / 2 - 20;
        // Five angles around the whole circle, each at half the radius, all in the first palette
        // colour: no fade.
        for (const double t : {0.05, 1.5, 3.0, 4.5, 6.0})
            QCOMPARE(image.pixelColor(int(cx + r * 0.5 * std::cos(t)), int(cx + r * 0.5 * std::sin(t))),
                     frmGraficoConP::palette(0));
    }

    // Index 8 gives the same blue as index 0 in chart()'s legend, so the palette repeats every
    // eight colours.
    void chartPaletteRepeatsAfterEight()
    {
        // Back to blue after eight.
        QCOMPARE(frmGraficoConP::palette(8), QColor(0, 0, 255));
        // Index 7 is white.
        QCOMPARE(frmGraficoConP::palette(7), QColor(255, 255, 255));
        // Index 4.
        QCOMPARE(frmGraficoConP::palette(4), QColor(0, 100, 155));
    }

    // Before any chart is drawn the image is plain white, and OK without a chosen kind is refused.
    void chartNeedsAKindAndStartsEmpty()
    {
        // The chart window.
        frmGraficoConP window;
        // Shown.
        window.show();
        // Switching to 3D first.
        window.Option2()->click(); // "3D" before any chart: nothing drawn
        // The image, still untouched.
        const QImage &image = window.Picture1()->image();
        // A plain white image of the same size and format.
        QImage white(image.size(), image.format());
        // Filled with white.
        white.fill(Qt::white);
        // Nothing was drawn.
        QCOMPARE(image, white);
        // One Ok queued for the expected message.
        Msg::script({QMessageBox::Ok});
        // OK with no kind chosen.
        QTest::mouseClick(window.Command1(), Qt::LeftButton);
        // Exactly one message.
        QCOMPARE(Msg::asked().size(), 1);
        // Its text.
        QCOMPARE(Msg::asked()[0].text, QStringLiteral("Selecione o gráfico que deseja gerar."));
        // Shown with the critical icon.
        QCOMPARE(Msg::asked()[0].icon, Msg::Icon::Critical);
    }

    // Arguments, expected exit code, and a text that stderr must contain on failure.
    void commandLine_data()
    {
        // Arguments after the program name.
        QTest::addColumn<QStringList>("args");
        // The expected exit code.
        QTest::addColumn<int>("status");
        // Searched for in stderr when the exit code is not 0.
        QTest::addColumn<QString>("message");
        // The account is given as "1" here and the run is still expected to succeed; both a PDF
        // and a CSV are requested.
        QTest::newRow("statement") << QStringList{"--pdf", "e.pdf", "--csv", "e.csv", "--extrato", "1", "01/01/2009", "31/12/2009"} << 0 << "";
        // Bills of kind "pagar" to PDF.
        QTest::newRow("bills") << QStringList{"--pdf", "c.pdf", "--contas", "pagar"} << 0 << "";
        // An account that does not exist.
        QTest::newRow("bad account") << QStringList{"--pdf", "e.pdf", "--extrato", "77", "01/01/2009", "31/12/2009"} << 1 << "a conta \"77\" não existe";
        // A start date that cannot be read.
        QTest::newRow("bad date") << QStringList{"--pdf", "e.pdf", "--extrato", "01", "31/02/2009", "31/12/2009"} << 1 << "a data inicial \"31/02/2009\" não é uma data";
        // A kind outside what --contas accepts.
        QTest::newRow("bad kind") << QStringList{"--pdf", "e.pdf", "--contas", "todas"} << 1 << "--contas aceita pagar";
        // A statement with no output file.
        QTest::newRow("no output") << QStringList{"--extrato", "01", "01/01/2009", "31/12/2009"} << 1 << "--pdf ARQUIVO.pdf";
        // "vazia" is the empty folder made below, which holds no bdados.mdb.
        QTest::newRow("missing database") << QStringList{"--pasta", "vazia", "--pdf", "e.pdf", "--contas", "pagar"} << 1 << "bdados.mdb não foi encontrado";
        // Help prints usage and succeeds.
        QTest::newRow("help") << QStringList{"--help"} << 0 << "";
    }

    // Runs the command line in-process, with output and error written into strings.
    void commandLine()
    {
        // Fetched from the _data rows.
        QFETCH(QStringList, args);
        QFETCH(int, status);
        QFETCH(QString, message);
        // One statement movement and one payable, so both report kinds have data.
        m_fixture->exec(movement("10/01/2009", "Salário", "Salário", "0,00", "5.000,00") +
                        bill("Pagar", "10/03/2009", "1.200,00", "Aluguel", "Aluguel"));
        // The empty folder the "missing database" row points to.
        QDir(m_fixture->folder()).mkdir("vazia");
        // The strings that collect output and errors.
        QString outText, errText;
        // Streams onto those strings.
        QTextStream out(&outText), err(&errText);
        // "Quadrix" is prepended as the program name, so args hold only the options; the fixture
        // folder is the base directory.
        const int rc = LinhaDeComando::run(QStringList{"Quadrix"} + args, m_fixture->folder(), out, err);
        // The current directory is set to the fixture folder after each run, so later relative
        // paths resolve there.
        QDir::setCurrent(m_fixture->folder());
        // The exit code.
        QCOMPARE(rc, status);
        // Checks on success.
        if (status == 0) {
            // Nothing on stderr.
            QVERIFY2(errText.isEmpty(), qPrintable(errText));
            // The PDF was written into the fixture folder.
            if (args.contains("--pdf"))
                QVERIFY(QFile::exists(m_fixture->path(args[args.indexOf("--pdf") + 1])));
            // Help prints usage on stdout.
            if (args == QStringList{"--help"})
                QVERIFY(outText.startsWith("Uso: Quadrix"));
        } else {
            // Errors start with "Quadrix: " and carry the row's message.
            QVERIFY2(errText.startsWith("Quadrix: ") && errText.contains(message), qPrintable(errText));
            // A failed run leaves no PDF behind.
            QVERIFY(!QFile::exists(m_fixture->path("e.pdf")));
        }
        // Only the statement row asks for a CSV.
        if (args.contains("--csv")) {
            // Read back.
            QFile csv(m_fixture->path("e.csv"));
            // The file opens.
            QVERIFY(csv.open(QIODevice::ReadOnly));
            // The single movement with its balance of 5.000,00.
            QVERIFY(csv.readAll().contains("10/01/2009;Salário;Salário;0,00;5.000,00;5.000,00"));
        }
    }
};

// Builds the application object and runs each private slot, with its _data rows, between init()
// and cleanup().
QTEST_MAIN(ReportsTest)
#include "tst_reports.moc"
