/*
 * Presents the reports menu as a sorted list and opens the chosen report. Every report opens
 * modally except the address and phone catalogues, whose previews stay open as separate windows.
 * OK() maps the entry's text to a dialog: a catalogue runs the contact filter and then a preview,
 * the chart and the statement open their own dialogs, and the four bills entries open frmSelTConta
 * with a short kind word. Sair() ends the application, and Esc reaches it through reject().
 */
#include "frmQuadrix.h"
#include "DialogFrame.h"
#include "Relatorio.h"
#include "ReportPreview.h"
#include "frmGraficoConP.h"
#include "frmRelCaixa.h"
#include "frmRelContatos.h"
#include "frmSelTConta.h"

#include <QApplication>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

QStringList frmQuadrix::entries()
{
    return {QStringLiteral("Catálogo de Endereços"),        QStringLiteral("Catálogo de Telefones"),
            QStringLiteral("Catálogo de Telefones Estendido"), QStringLiteral("Contas a Pagar"),
            QStringLiteral("Contas a Receber"),             QStringLiteral("Gráfico de Contas por Categoria"),
            QStringLiteral("Histórico de Contas Pagas"),    QStringLiteral("Histórico de Contas Recebidas"),
            QStringLiteral("Movimentações")};
}

frmQuadrix::frmQuadrix(QWidget *parent)
    : QDialog(parent), m_list(new QListWidget(this)), m_ok(new QPushButton(QStringLiteral("OK"), this)),
      m_sair(new QPushButton(QStringLiteral("Sair"), this))
{
    setObjectName(QStringLiteral("frmQuadrix"));
    setWindowTitle(QStringLiteral("Relatórios"));
    DialogFrame::fixed(this, 443, 337);
    setWindowFlag(Qt::WindowMinimizeButtonHint, true);
    m_list->setObjectName(QStringLiteral("List1"));
    m_list->setFont(DialogFrame::arial(9.75));
    m_list->setAccessibleName(QStringLiteral("Relatórios"));
    m_list->addItems(entries());
    // The list is sorted, so OK() matches entries by text, never by row.
    m_list->setSortingEnabled(true);
    m_list->sortItems();
    m_ok->setObjectName(QStringLiteral("Command1"));
    m_ok->setDefault(true);
    m_ok->setAutoDefault(true);
    m_sair->setObjectName(QStringLiteral("Command2"));
    m_sair->setAutoDefault(false);
    connect(m_ok, &QPushButton::clicked, this, &frmQuadrix::OK);
    connect(m_sair, &QPushButton::clicked, this, &frmQuadrix::Sair);
    connect(m_list, &QListWidget::itemDoubleClicked, this, &frmQuadrix::OK);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(m_ok);
    buttons->addWidget(m_sair);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_list, 1);
    layout->addLayout(buttons);
}

void frmQuadrix::reject()
{
    Sair();
}

void frmQuadrix::closeEvent(QCloseEvent *event)
{
    event->accept();
    // Finishes the dialog directly rather than through reject(), which would quit the program.
    done(QDialog::Rejected);
}

void frmQuadrix::Sair()
{
    // Ends the program at once, every window of it included.
    QApplication::closeAllWindows();
    QCoreApplication::quit();
}

void frmQuadrix::OK()
{
    QListWidgetItem *item = m_list->currentItem();
    // A current item the user has deselected counts as no choice.
    if (!item || !item->isSelected())
        return;
    const QString entry = item->text();
    if (entry == u"Catálogo de Endereços") {
        catalogue(QStringLiteral("Ends"));
    } else if (entry == u"Catálogo de Telefones") {
        catalogue(QStringLiteral("Tels2"));
    } else if (entry == u"Catálogo de Telefones Estendido") {
        catalogue(QStringLiteral("Tels"));
    } else if (entry == u"Gráfico de Contas por Categoria") {
        frmGraficoConP chart(this);
        chart.exec();
    } else if (entry == u"Movimentações") {
        frmRelCaixa statement(this);
        statement.exec();
    } else {
        // Only these four entries reach this branch, so value() always finds their kind.
        static const QHash<QString, QString> kinds = {{QStringLiteral("Contas a Pagar"), QStringLiteral("Pagar")},
                                                      {QStringLiteral("Contas a Receber"), QStringLiteral("Receber")},
                                                      {QStringLiteral("Histórico de Contas Pagas"), QStringLiteral("Pagas")},
                                                      {QStringLiteral("Histórico de Contas Recebidas"),
                                                       QStringLiteral("Recebidas")}};
        frmSelTConta bills(kinds.value(entry), this);
        bills.exec();
    }
}

void frmQuadrix::catalogue(const QString &layout)
{
    {
        // The filter runs modally in its own scope and is destroyed before the preview is made;
        // the preview opens however the filter was closed.
        frmRelContatos filter(this);
        filter.exec();
    }
    // Any name other than Ends or Tels gives Tels2.
    const ReportLayout l = layout == u"Ends" ? Layouts::Ends() : layout == u"Tels" ? Layouts::Tels() : Layouts::Tels2();
    // The preview has no parent and deletes itself when closed. It is shown without waiting, so
    // OK() returns at once.
    auto *preview = new ReportPreview(Relatorio::make(l));
    preview->setAttribute(Qt::WA_DeleteOnClose);
    preview->show();
    emit previewShown(preview);
}
