/*
 * Builds a fixed-size about dialog with a painted banner strip across the top and a column of
 * word-wrapped, mouse-selectable labels below it, with the close button at the bottom right. The
 * banner widget paints itself through TutorialArt::paintAboutBanner and has nothing else in it.
 * Every label comes from one helper, so they all share a font and behaviour. Closing the dialog
 * does not quit the application. Each time it is shown, it recentres itself on the screen of its
 * parent, or on the primary screen when it has no parent.
 */
#include "frmAbout.h"
#include "Start.h"
#include "Palette.h"
#include "TutorialArt.h"

#include <QApplication>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

namespace {

// Segoe UI where the system has it, else Arial (fontconfig would otherwise hand over any sans font).
QFont segoe(qreal points, bool bold = false)
{
    // When the first family is not installed, the style hint still asks for a sans-serif face if
    // the fallback family is missing too.
    const QString segoeUi = QStringLiteral("Segoe UI");
    QFont f(QFontDatabase::hasFamily(segoeUi) ? segoeUi : QStringLiteral("Arial"));
    f.setStyleHint(QFont::SansSerif);
    f.setPointSizeF(points);
    f.setBold(bold);
    return f;
}

// Builds a 9.75 pt, word-wrapped label that can be selected with the mouse but not edited; the
// parent owns it.
QLabel *line(const QString &text, bool bold, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setFont(segoe(9.75, bold));
    label->setWordWrap(true);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return label;
}

// Fixed at AboutBannerSize so the picture, which is drawn in banner pixels, fills the widget
// exactly; the accessible name gives screen readers what the picture says.
class Banner : public QWidget
{
public:
    explicit Banner(QWidget *parent) : QWidget(parent)
    {
        setObjectName(QStringLiteral("banner"));
        setFixedSize(TutorialArt::AboutBannerSize);
        setAccessibleName(QStringLiteral("Ferlano: finanças pessoais e organização"));
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        TutorialArt::paintAboutBanner(p);
    }
};

} // namespace

frmAbout::frmAbout(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint)
{
    setWindowTitle(QStringLiteral("Sobre o Ferlano"));
    // Closing the about box never counts toward quitting the application, even when it is the last
    // window open.
    setAttribute(Qt::WA_QuitOnClose, false);
    // The width equals the banner width, so the banner spans the dialog; the 235 height leaves 129
    // pixels below the 106-pixel banner for the text block.
    setFixedSize(447, 235);
    Palette::makeSheet(this);

    auto *developer = line(QStringLiteral("Desenvolvido pela equipe Ferlano — contato@ferlano.com.br"), true, this);
    developer->setObjectName(QStringLiteral("lblDesenvolvedor"));
    auto *site = line(QStringLiteral("Página na Internet: <b>www.ferlano.com.br</b>"), false, this);
    site->setObjectName(QStringLiteral("lblSite"));
    // Rich text makes the <b> tag render, so the plain accessible name below repeats the text
    // without markup.
    site->setTextFormat(Qt::RichText);
    site->setAccessibleName(QStringLiteral("Página na Internet: www.ferlano.com.br"));
    // The version users quote when they ask for help.
    auto *version = line(QStringLiteral("Versão ") + Start::version(), false, this);
    version->setObjectName(QStringLiteral("lblVersao"));
    auto *copyright = line(QStringLiteral("© 2026 Ferlano Software."), false, this);
    copyright->setObjectName(QStringLiteral("lblCopyright"));
    auto *rights = line(QStringLiteral("Todos os direitos reservados."), false, this);
    rights->setObjectName(QStringLiteral("lblDireitos"));

    auto *fechar = new QPushButton(QStringLiteral("Fechar"), this);
    fechar->setObjectName(QStringLiteral("cmdFechar"));
    fechar->setFont(segoe(9));
    // Enter presses this button from anywhere in the dialog, which accepts and closes it.
    fechar->setDefault(true);
    fechar->setMinimumWidth(88);
    connect(fechar, &QPushButton::clicked, this, &QDialog::accept);

    auto *text = new QVBoxLayout;
    text->setContentsMargins(18, 16, 14, 14);
    text->setSpacing(2);
    text->addWidget(developer);
    text->addWidget(site);
    text->addWidget(version);
    text->addStretch(1);
    auto *bottom = new QHBoxLayout;
    auto *notes = new QVBoxLayout;
    notes->setSpacing(2);
    notes->addWidget(copyright);
    notes->addWidget(rights);
    bottom->addLayout(notes, 1);
    bottom->addWidget(fechar, 0, Qt::AlignBottom);
    text->addLayout(bottom);

    // Zero margins and spacing let the banner touch the dialog's top and sides.
    auto *page = new QVBoxLayout(this);
    page->setContentsMargins(0, 0, 0, 0);
    page->setSpacing(0);
    page->addWidget(new Banner(this));
    page->addLayout(text, 1);
}

void frmAbout::showEvent(QShowEvent *event)
{
    // Centred on the screen rather than over the main window.
    const QScreen *screen = parentWidget() ? parentWidget()->screen() : QApplication::primaryScreen();
    // primaryScreen can be null when no screen is attached, so the move is skipped. For example,
    // an available area of 1920x1040 has its centre at (959, 519), so a 447x235 dialog moves to
    // (736, 402).
    if (screen)
        move(screen->availableGeometry().center() - QPoint(width() / 2, height() / 2));
    QDialog::showEvent(event);
}
