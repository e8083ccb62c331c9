#include "frmTotalizadores.h"
#include "TopStrip.h"
#include "Totals.h"
#include "Ui.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

namespace {
constexpr int ReportWidth = 6300;  // twips
constexpr int ReportHeight = 4800; // twips
} // namespace

frmTotalizadores::frmTotalizadores(QWidget *parent) : frmTotalizadores(QStringLiteral("Totalizadores"), parent)
{
    setObjectName(QStringLiteral("frmTotalizadores"));
    calcula(nullptr);
}

frmTotalizadores::frmTotalizadores(const QString &title, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint),
      m_strip(new TopStrip), m_text(new QPlainTextEdit), m_fechar(new QPushButton(QStringLiteral("Fechar")))
{
    setWindowTitle(QStringLiteral("Finanças"));
    setModal(true);
    m_strip->setTitle(title);

    m_text->setObjectName(QStringLiteral("Text1"));
    m_text->setAccessibleName(title);
    m_text->setReadOnly(true);
    // Read-only, but the keyboard still moves through the report and selects from it.
    m_text->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    m_text->setTabChangesFocus(true);
    m_text->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_text->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    m_text->setFixedSize(Ui::twips(ReportWidth), Ui::twips(ReportHeight));

    // Default and cancel button at once: Enter and Esc close the window too (Esc is QDialog's reject).
    m_fechar->setObjectName(QStringLiteral("cmdFechar"));
    m_fechar->setDefault(true);
    m_fechar->setAutoDefault(true);
    connect(m_fechar, &QPushButton::clicked, this, &QDialog::accept);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(m_fechar);
    auto *body = new QVBoxLayout;
    body->setContentsMargins(12, 12, 12, 12);
    body->setSpacing(10);
    body->addWidget(m_text);
    body->addLayout(buttons);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_strip);
    layout->addLayout(body);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    m_fechar->setFocus();
}

void frmTotalizadores::calcula(const QDate *limite)
{
    bool lido = true;
    const QString report = Totals::relatorio(limite, Totals::CRLF, QDate::currentDate(), &lido);
    // A table that could not be read would come out as zeros and wrong totals (the failure itself has
    // been told already).
    mostra(lido ? report
                : QStringLiteral("Os totais não puderam ser calculados: o arquivo de dados não pôde ser lido."));
}

void frmTotalizadores::mostra(const QString &report)
{
    m_text->setPlainText(report);
    Fim();
}

void frmTotalizadores::Fim()
{
    QTextCursor cursor = m_text->textCursor();
    cursor.movePosition(QTextCursor::End);
    m_text->setTextCursor(cursor);
}

void frmTotalizadores::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Centred on the screen, not on the main window.
    if (const QScreen *screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen()) {
        QRect frame = frameGeometry();
        frame.moveCenter(screen->availableGeometry().center());
        move(frame.topLeft());
    }
}
