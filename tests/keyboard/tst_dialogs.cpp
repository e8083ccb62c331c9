// Every dialog of the three programs with the keyboard alone: the focus starts on the first field, Tab walks
// the fields in reading order and then the buttons, Enter presses the accepting button from any one-line
// field, Escape cancels, and no two captions on one page share a mnemonic letter.
#include "Controls.h"
#include "Fixture.h"
#include "Msg.h"
#include "Relatorio.h"
#include "ReportLayout.h"
#include "ReportPreview.h"
#include "frmAbout.h"
#include "frmAdicionaContato.h"
#include "frmBackup.h"
#include "frmCaixa.h"
#include "frmCaixa2.h"
#include "frmCaixa3.h"
#include "frmCaixas.h"
#include "frmCaixas2.h"
#include "frmCalend.h"
#include "frmCalend2.h"
#include "frmCalend3.h"
#include "frmDicaSenha.h"
#include "frmExtrato.h"
#include "frmGraficoConP.h"
#include "frmLanc.h"
#include "frmLanc2.h"
#include "frmLogin.h"
#include "frmOpc.h"
#include "frmPagar.h"
#include "frmPagar2.h"
#include "frmPagar3.h"
#include "frmPrevisao.h"
#include "frmQuadrix.h"
#include "frmRelCaixa.h"
#include "frmRelContatos.h"
#include "frmSaida.h"
#include "frmSelTConta.h"
#include "frmSenhas.h"
#include "frmTotalizadores.h"
#include "frmTutorial.h"
#include "QueryView.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTabBar>
#include <QTabWidget>
#include <QToolBar>
#include <QWindow>
#include <QTest>
#include <algorithm>
#include <functional>
#include <map>
#include <memory>

namespace {

// The windows some dialogs write through, opened only for the dialogs that need them.
struct Owners
{
    std::unique_ptr<frmCaixas> contas;
    std::unique_ptr<frmLanc> categorias;
    std::unique_ptr<frmCaixa> caixa;
    std::unique_ptr<frmPagar> pagar;
    std::unique_ptr<frmCalend> calendario;
};

using Maker = std::function<QDialog *(Owners &)>;

// Each dialog and the caption of the button Enter must press.
const std::map<QString, std::pair<Maker, QString>> &dialogs()
{
    static const std::map<QString, std::pair<Maker, QString>> all = {
        {"Adicionar conta",
         {[](Owners &o) {
              o.contas = std::make_unique<frmCaixas>();
              return new frmCaixas2(o.contas.get());
          },
          "OK"}},
        {"Adicionar categoria",
         {[](Owners &o) {
              o.categorias = std::make_unique<frmLanc>();
              return new frmLanc2(o.categorias.get());
          },
          "OK"}},
        {"Lançar movimento",
         {[](Owners &o) {
              o.caixa = std::make_unique<frmCaixa>();
              return new frmCaixa2(o.caixa->view(), QStringLiteral("01"));
          },
          "Lançar"}},
        {"Alterar movimento",
         {[](Owners &o) {
              o.caixa = std::make_unique<frmCaixa>();
              o.caixa->mostraConta(QStringLiteral("01"), true);
              o.caixa->view()->moveFirst();
              return new frmCaixa3(o.caixa->view(), QStringLiteral("01"));
          },
          "Aplicar"}},
        {"Conta a pagar",
         {[](Owners &o) {
              o.pagar = std::make_unique<frmPagar>(BillSide::pagar());
              return new frmPagar2(o.pagar->side(), o.pagar->view());
          },
          "OK"}},
        {"Dar baixa",
         {[](Owners &o) {
              o.pagar = std::make_unique<frmPagar>(BillSide::pagar());
              o.pagar->view()->moveFirst();
              return new frmPagar3(o.pagar->side(), o.pagar->view());
          },
          "OK"}},
        {"Pagamento Personalizado", {[](Owners &) { return new frmSaida; }, "Lançar"}},
        {"Novo compromisso",
         {[](Owners &o) {
              o.calendario = std::make_unique<frmCalend>();
              return new frmCalend2(o.calendario->Adodc2());
          },
          "OK"}},
        {"Alterar compromisso",
         {[](Owners &o) {
              o.calendario = std::make_unique<frmCalend>();
              return new frmCalend3(o.calendario->Adodc2());
          },
          "OK"}},
        {"Contato", {[](Owners &) { return new frmAdicionaContato; }, "OK"}},
        {"Configurações", {[](Owners &) { return new frmOpc; }, "Salvar"}},
        {"Senha", {[](Owners &) { return new frmSenhas; }, "OK"}},
        {"Dica da senha", {[](Owners &) { return new frmDicaSenha; }, "OK"}},
        {"Entrar", {[](Owners &) { return new frmLogin; }, "OK"}},
        {"Sobre", {[](Owners &) { return new frmAbout; }, "Fechar"}},
        {"Totalizadores", {[](Owners &) { return new frmTotalizadores; }, "Fechar"}},
        {"Importar extrato",
         {[](Owners &) { return new frmExtrato(QStringLiteral("01"), QStringLiteral("extrato.ofx"), {}, {}); },
          "Importar"}},
        {"Relatórios", {[](Owners &) { return new frmQuadrix; }, "OK"}},
        {"Relatório de caixa", {[](Owners &) { return new frmRelCaixa; }, "OK"}},
        {"Relatório de contas", {[](Owners &) { return new frmSelTConta(QStringLiteral("Pagar")); }, "OK"}},
        {"Relatório de contatos", {[](Owners &) { return new frmRelContatos; }, "OK"}},
        {"Gráfico", {[](Owners &) { return new frmGraficoConP; }, "Fazer o gráfico"}},
        {"Backup", {[](Owners &) { return new frmBackup(QDir::currentPath()); }, "OK"}},
    };
    return all;
}

QString plain(QString text)
{
    return text.remove(QLatin1Char('&'));
}

// The control the user sees as focused: a list's or a spin box's own line edit counts as the list.
QWidget *focusedControl()
{
    QWidget *w = QApplication::focusWidget();
    if (w && (qobject_cast<QComboBox *>(w->parentWidget()) || qobject_cast<QAbstractSpinBox *>(w->parentWidget())))
        return w->parentWidget();
    return w;
}

// A button of the dialog's own row (the accepting and the cancelling ones), which Tab reaches last.
bool isRowButton(const QWidget *w, const QString &acceptCaption)
{
    const auto *b = qobject_cast<const QPushButton *>(w);
    if (!b)
        return false;
    for (const QWidget *p = b->parentWidget(); p && !p->isWindow(); p = p->parentWidget())
        if (qobject_cast<const QDialogButtonBox *>(p))
            return true;
    const QString t = plain(b->text());
    if (t == acceptCaption || t == u"Cancelar" || t == u"Fechar" || t == u"Sair")
        return true;
    // A link standing in the row of buttons (the log-in's "Dica de Senha") goes with them.
    if (!b->isFlat())
        return false;
    for (const QPushButton *other : b->window()->findChildren<QPushButton *>())
        if (plain(other->text()) == acceptCaption) {
            const QWidget *top = b->window();
            const QRect ra(b->mapTo(top, QPoint()), b->size()), rb(other->mapTo(top, QPoint()), other->size());
            return ra.bottom() >= rb.top() && rb.bottom() >= ra.top();
        }
    return false;
}

// Reading order: a control on a later row, further right on the same row, or in a column further right
// (a picture beside a column of fields) comes after; going back up and left does not.
bool readsBefore(const QWidget *a, const QWidget *b)
{
    const QWidget *top = a->window();
    const QRect ra(a->mapTo(top, QPoint()), a->size()), rb(b->mapTo(top, QPoint()), b->size());
    if (rb.left() > ra.right())
        return true;
    const int overlap = qMin(ra.bottom(), rb.bottom()) - qMax(ra.top(), rb.top());
    if (overlap * 2 >= qMin(ra.height(), rb.height()))
        return ra.left() < rb.left();
    return ra.top() < rb.top();
}

// Fields where Enter has a meaning of its own, and the reason.
bool ownsEnter(const QString &dialog, const QWidget *field)
{
    // A barcode reader types the code and then Enter: Enter reads the code into the form.
    return dialog == u"Conta a pagar" && field->objectName() == u"txtCodigo";
}

QString describe(const QWidget *w)
{
    if (!w)
        return QStringLiteral("(nada)");
    QString text;
    if (auto *b = qobject_cast<const QAbstractButton *>(w))
        text = plain(b->text());
    return QStringLiteral("%1 %2 \"%3\" [%4]")
        .arg(QString::fromLatin1(w->metaObject()->className()), w->objectName(), text, w->accessibleName());
}

// The mnemonic letters of the captions the user sees now, with the captions that use each.
QMultiMap<QChar, QString> mnemonics(const QWidget *dialog)
{
    QMultiMap<QChar, QString> found;
    auto add = [&](const QString &caption) {
        for (qsizetype i = 0; i + 1 < caption.size(); ++i) {
            if (caption[i] != u'&')
                continue;
            if (caption[i + 1] != u'&')
                found.insert(caption[i + 1].toUpper(), plain(caption));
            ++i;
        }
    };
    for (const QWidget *w : dialog->findChildren<QWidget *>()) {
        if (!w->isVisibleTo(dialog))
            continue;
        if (auto *l = qobject_cast<const QLabel *>(w); l && l->buddy())
            add(l->text());
        else if (auto *b = qobject_cast<const QAbstractButton *>(w))
            add(b->text());
        else if (auto *g = qobject_cast<const QGroupBox *>(w))
            add(g->title());
        else if (auto *t = qobject_cast<const QTabBar *>(w))
            for (int i = 0; i < t->count(); ++i)
                add(t->tabText(i));
    }
    return found;
}

} // namespace

class DialogsTest : public QObject
{
    Q_OBJECT

    void rows()
    {
        QTest::addColumn<QString>("name");
        for (const auto &[name, entry] : dialogs())
            QTest::newRow(qPrintable(name)) << name;
    }

    // Opens the named dialog as the user meets it: shown and active.
    std::unique_ptr<QDialog> open(const QString &name)
    {
        std::unique_ptr<QDialog> d(dialogs().at(name).first(m_owners));
        d->show();
        d->activateWindow();
        if (!QTest::qWaitForWindowActive(d.get()))
            qWarning("%s: window not active", qPrintable(name));
        return d;
    }

    QPushButton *acceptButton(QDialog *d, const QString &name)
    {
        const QString caption = dialogs().at(name).second;
        for (QPushButton *b : d->findChildren<QPushButton *>())
            if (plain(b->text()) == caption && b->isVisibleTo(d))
                return b;
        return nullptr;
    }

private slots:
    void init()
    {
        m_fixture = std::make_unique<Fixture>();
        m_fixture->exec(QStringLiteral(
            "INSERT INTO Caixa (Data, Caixa, Documento, [Histórico], Tipo, [Débito], [Crédito]) VALUES "
            "('05/03/2009', '01', '', 'Salário', 'Salário', '0,00', '1.000,00');"
            "INSERT INTO Pagar ([Data de Vencimento], Valor, Fornecedor, [Histórico], [Valor Pago]) VALUES "
            "('10/03/2009', '350,00', 'Luz', 'Conta de luz', 'N');"));
    }
    void cleanup()
    {
        m_owners = {};
        m_fixture.reset();
    }

    void focusStartsOnTheFirstFieldAndTabReadsTheForm_data() { rows(); }
    void focusStartsOnTheFirstFieldAndTabReadsTheForm()
    {
        QFETCH(QString, name);
        auto d = open(name);
        const QString acceptCaption = dialogs().at(name).second;
        QWidget *first = focusedControl();
        QVERIFY2(first && first->window() == d.get(), qPrintable(describe(first)));

        QList<QWidget *> cycle{first};
        for (int i = 0; i < 80; ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QWidget *now = focusedControl();
            if (now == cycle.last()) // Tab walks the parts of a date first
                continue;
            if (now == first || cycle.contains(now))
                break;
            cycle << now;
        }
        // Read from the top: the cycle starts after the row of buttons, where Tab wraps around.
        for (qsizetype i = 0; i < cycle.size(); ++i) {
            const qsizetype next = (i + 1) % cycle.size();
            if (isRowButton(cycle[i], acceptCaption) && !isRowButton(cycle[next], acceptCaption)) {
                std::rotate(cycle.begin(), cycle.begin() + next, cycle.end());
                break;
            }
        }
        QStringList seen;
        for (QWidget *w : cycle)
            seen << describe(w);
        const QString trail = seen.join(QStringLiteral("\n    "));

        // A text to read (the totals) is no field to fill: such a window may start on its button.
        const auto readOnly = [](QWidget *w) {
            auto *plain = qobject_cast<QPlainTextEdit *>(w);
            return plain && plain->isReadOnly();
        };
        const bool hasFields = std::any_of(cycle.begin(), cycle.end(), [&](QWidget *w) {
            return !isRowButton(w, acceptCaption) && !qobject_cast<QTabBar *>(w) && !readOnly(w);
        });
        if (hasFields)
            QVERIFY2(!isRowButton(first, acceptCaption) && !qobject_cast<QTabBar *>(first),
                     qPrintable(QStringLiteral("the focus starts on %1").arg(describe(first))));
        bool inButtons = false;
        const QWidget *previousField = nullptr;
        for (QWidget *w : cycle) {
            if (qobject_cast<QTabBar *>(w)) // the page tabs head the form: Tab wraps to them last
                continue;
            if (isRowButton(w, acceptCaption)) {
                inButtons = true;
                continue;
            }
            QVERIFY2(!inButtons, qPrintable(QStringLiteral("a field after the buttons:\n    ") + trail));
            if (previousField)
                QVERIFY2(readsBefore(previousField, w),
                         qPrintable(QStringLiteral("%1 before %2:\n    %3")
                                        .arg(describe(previousField), describe(w), trail)));
            previousField = w;
        }
        QPushButton *accept = acceptButton(d.get(), name);
        QVERIFY2(accept, qPrintable(acceptCaption));
        QVERIFY2(cycle.contains(accept), qPrintable(QStringLiteral("Tab never reaches %1:\n    %2")
                                                         .arg(acceptCaption, trail)));
    }

    void enterAcceptsAndEscapeCancels_data() { rows(); }
    void enterAcceptsAndEscapeCancels()
    {
        QFETCH(QString, name);
        auto d = open(name);
        QPushButton *accept = acceptButton(d.get(), name);
        QVERIFY(accept);
        // What the button does is each dialog's own test; here only that Enter presses it.
        QObject::disconnect(accept, &QAbstractButton::clicked, nullptr, nullptr);
        QSignalSpy pressed(accept, &QAbstractButton::clicked);
        int fields = 0;
        for (QWidget *w : d->findChildren<QWidget *>()) {
            const bool oneLine =
                (qobject_cast<QLineEdit *>(w) && !qobject_cast<QComboBox *>(w->parentWidget()) &&
                 !qobject_cast<QAbstractSpinBox *>(w->parentWidget())) ||
                qobject_cast<QComboBox *>(w);
            if (!oneLine || !w->isVisibleTo(d.get()) || !w->isEnabled() || !(w->focusPolicy() & Qt::TabFocus) ||
                ownsEnter(name, w))
                continue;
            w->setFocus(Qt::MouseFocusReason);
            QTRY_VERIFY(w->hasFocus() || w->isAncestorOf(QApplication::focusWidget()));
            const int before = int(pressed.count());
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            QVERIFY2(pressed.count() == before + 1, qPrintable(QStringLiteral("Enter in %1").arg(describe(w))));
            ++fields;
        }
        Q_UNUSED(fields);
        QSignalSpy rejected(d.get(), &QDialog::rejected);
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : d.get(), Qt::Key_Escape);
        QTRY_VERIFY(!d->isVisible());
        QCOMPARE(d->result(), int(QDialog::Rejected));
    }

    // The report preview's page arrows are read out by what they do.
    void previewArrowsHaveNames()
    {
        ReportLayout layout = Layouts::FCaixa();
        ReportPreview preview(Relatorio::make(layout));
        QStringList names;
        for (const char *action : {"Primeira", "Anterior", "Proxima", "Ultima"}) {
            QAction *a = preview.findChild<QAction *>(QString::fromLatin1(action));
            QVERIFY(a);
            names << preview.findChild<QToolBar *>(QStringLiteral("Barra"))->widgetForAction(a)->accessibleName();
        }
        QCOMPARE(names, QStringList({"Primeira página", "Página anterior", "Próxima página", "Última página"}));
    }

    // A dialog's frame has a title and a close box only: asked of the window manager explicitly, since one
    // that is told nothing adds minimise and maximise boxes.
    void noMinimiseOrMaximiseBox_data() { rows(); }
    void noMinimiseOrMaximiseBox()
    {
        QFETCH(QString, name);
        auto d = open(name);
        const Qt::WindowFlags flags = d->windowFlags();
        if ((flags & Qt::WindowType_Mask) != Qt::Dialog)
            QSKIP("a window of its own, with its boxes");
        QVERIFY(flags.testFlag(Qt::CustomizeWindowHint));
        QVERIFY(flags.testFlag(Qt::WindowTitleHint));
        QVERIFY(!flags.testFlag(Qt::WindowMinimizeButtonHint));
        QVERIFY(!flags.testFlag(Qt::WindowMaximizeButtonHint));
        QVERIFY(d->windowHandle());
        QCOMPARE(d->windowHandle()->flags(), flags);
    }

    void oneMnemonicPerLetter_data() { rows(); }
    void oneMnemonicPerLetter()
    {
        QFETCH(QString, name);
        auto d = open(name);
        QList<QTabWidget *> tabs = d->findChildren<QTabWidget *>();
        const int pages = tabs.isEmpty() ? 1 : tabs.first()->count();
        for (int page = 0; page < pages; ++page) {
            if (!tabs.isEmpty())
                tabs.first()->setCurrentIndex(page);
            const auto found = mnemonics(d.get());
            for (const QChar letter : found.uniqueKeys()) {
                const QStringList captions = found.values(letter);
                QVERIFY2(captions.size() == 1, qPrintable(QStringLiteral("Alt+%1: %2").arg(letter).arg(
                                                   captions.join(QStringLiteral(", ")))));
            }
        }
    }

private:
    std::unique_ptr<Fixture> m_fixture;
    Owners m_owners;
};

QTEST_MAIN(DialogsTest)
#include "tst_dialogs.moc"
