// Accounts by name: every list and chooser of accounts shows "02 – Banco do Brasil", a choice is made by code
// or by part of the name, and what is stored stays the code.
#include "Controls.h"
#include "Fixture.h"
#include "MDIForm1.h"
#include "Msg.h"
#include "Settings.h"
#include "frmCaixa.h"
#include "frmHoje.h"
#include "frmPagar.h"
#include "frmPagar3.h"
#include "frmSaida.h"

#include <QComboBox>
#include <QCompleter>
#include <QLineEdit>
#include <QTest>
#include <QTreeWidget>

namespace {

// The expected entries, in code order: the code, a spaced en dash (U+2013), then the name. Account
// 01 is not inserted by init, yet the test expects it in every list.
const QStringList Labels{QStringLiteral("01 \u2013 Caixa"), QStringLiteral("02 \u2013 Banco do Brasil"),
                         QStringLiteral("03 \u2013 Nubank")};

// Collects each item's display text in index order, so a comparison with Labels also checks the
// order. A box with no items gives an empty list.
QStringList items(const QComboBox *box)
{
    QStringList texts;
    for (int i = 0; i < box->count(); ++i)
        texts << box->itemText(i);
    return texts;
}

} // namespace

class NamesTest : public QObject
{
    Q_OBJECT

private slots:
    // A fresh fixture for every test function. It adds accounts 02 and 03, one ledger entry on 02
    // with document 1, and one bill whose Valor Pago is 'N', so the bills view has a row to stand
    // on.
    void init()
    {
        m_fixture = std::make_unique<Fixture>();
        m_fixture->exec(QStringLiteral(
            "INSERT INTO Caixas (\"Código\", \"Descrição\") VALUES ('02', 'Banco do Brasil'), ('03', 'Nubank');"
            "INSERT INTO Caixa (Data, Caixa, Documento, \"Histórico\", Tipo, \"Débito\", \"Crédito\") VALUES "
            "('05/03/2009','02','1','Salário','Salário','0,00','1.000,00');"
            "INSERT INTO Pagar (\"Data de Vencimento\", Valor, Fornecedor, \"Histórico\", Tipo, \"Valor Pago\") "
            "VALUES ('10/03/2009', '350,00', 'Luz', 'Conta de luz', 'Contas de Luz', 'N');"));
    }
    // Dropping the fixture here means the next init starts from a database without these rows.
    void cleanup() { m_fixture.reset(); }

    void everyAccountListShowsCodeAndName()
    {
        frmCaixa ledger;
        QCOMPARE(items(ledger.Combo1()), Labels);
        frmPagar bills(BillSide::pagar());
        // The settle dialog is built from the bills view's current row, so the view is moved onto
        // init's single bill first.
        bills.view()->moveFirst();
        frmPagar3 settle(bills.side(), bills.view());
        QCOMPARE(items(settle.DataCombo2()), Labels);
        frmSaida plan;
        QCOMPARE(items(plan.DataCombo2()), Labels);
        // Today's window lists accounts as tree rows, with the code and name in column 0.
        frmHoje hoje;
        QStringList shown;
        for (int i = 0; i < hoje.ListView1()->topLevelItemCount(); ++i)
            shown << hoje.ListView1()->topLevelItem(i)->text(0);
        QCOMPARE(shown, Labels);
    }

    // In the ledger the account is typed by its code or found by part of its name; the code is what the
    // panel, the grid and the remembered account hold.
    void theLedgerTakesACodeOrPartOfAName()
    {
        // Stored before the ledger is built, so it opens on account 01.
        Settings::save(Keys::ContaLembrada, QStringLiteral("01"));
        auto ledger = std::make_unique<frmCaixa>();
        ledger->show();
        QCOMPARE(ledger->Combo1()->currentText(), Labels.at(0));
        QCOMPARE(ledger->conta(), QStringLiteral("01"));

        QLineEdit *typed = ledger->Combo1()->lineEdit();
        // Selecting everything first makes the typed "2" replace the text, and the single digit is
        // taken as code 02. The number that follows is "1" here because 02 holds init's entry, and
        // "0" for 03, which holds none.
        typed->selectAll();
        QTest::keyClicks(typed, QStringLiteral("2"));
        QCOMPARE(ledger->conta(), QStringLiteral("02"));
        QCOMPARE(ledger->numero(), QStringLiteral("1"));
        QCOMPARE(ledger->contaLine(), QStringLiteral("Conta ") + Labels.at(1));

        typed->selectAll();
        // "nub" is part of only one name, in other case than "Nubank", so exactly one completion
        // is offered.
        QTest::keyClicks(typed, QStringLiteral("nub"));
        QCompleter *offer = ledger->Combo1()->completer();
        QVERIFY(offer);
        QTRY_VERIFY(offer->popup()->isVisible());
        QCOMPARE(offer->completionCount(), 1);
        QCOMPARE(offer->currentCompletion(), Labels.at(2));
        // Down selects that single completion in the popup, so Return then chooses it.
        QTest::keyClick(offer->popup(), Qt::Key_Down);
        QTest::keyClick(offer->popup(), Qt::Key_Return);
        QTRY_COMPARE(ledger->conta(), QStringLiteral("03"));
        QCOMPARE(ledger->numero(), QStringLiteral("0"));

        // The account is remembered when the ledger closes and is destroyed, so the setting is
        // read only afterwards.
        ledger->close();
        ledger.reset();
        QCOMPARE(Settings::get(Keys::ContaLembrada), QStringLiteral("03"));
    }

private:
    // Held by pointer so init and cleanup can make and drop one per test.
    std::unique_ptr<Fixture> m_fixture;
};

QTEST_MAIN(NamesTest)
#include "tst_names.moc"
