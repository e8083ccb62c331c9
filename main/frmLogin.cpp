/*
 * Builds the start-up password dialog: a painted banner, a password field and buttons for the
 * hint, OK and Cancelar. OK runs confirm, which checks the typed text with Password::check and
 * then either accepts the dialog or shows an error and selects the text for another try. Cancelar
 * rejects it. The hint link opens frmDicaSenha modally over this dialog and comes back to it.
 * Banner and boldLabel are helpers local to this file.
 */
#include "frmLogin.h"
#include "Ui.h"
#include "Msg.h"
#include "Palette.h"
#include "Password.h"
#include "frmDicaSenha.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Width of the whole dialog; its height comes from the layout's size hint at the end of the
// constructor.
constexpr int DialogWidth = 440;

// The picture across the top: a calm blue banner with the program's name and a padlock, drawn here.
class Banner : public QWidget
{
public:
    // The height is fixed at 112 pixels and the width follows the dialog. The banner is only
    // painted, so its accessible name gives screen readers some text.
    explicit Banner(QWidget *parent = nullptr) : QWidget(parent)
    {
        setObjectName(QStringLiteral("Picture1"));
        setFixedHeight(112);
        setAccessibleName(QStringLiteral("Ferlano"));
    }

protected:
    // The sky and hills scale with rect(), but the padlock and the text boxes sit at fixed pixel
    // offsets from the left. Each text box is the banner width minus 124 pixels wide.
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QRectF r = rect();

        // A diagonal gradient from top-left to bottom-right, going from the lighter blue to the
        // darker one.
        QLinearGradient sky(r.topLeft(), r.bottomRight());
        sky.setColorAt(0, QColor(74, 116, 163));
        sky.setColorAt(1, QColor(30, 56, 92));
        p.fillRect(r, sky);

        // Two soft hills along the bottom edge.
        p.setPen(Qt::NoPen);
        // Each hill is a closed path: a cubic curve across the full width at fractions of the
        // height, then down the right edge and back along the bottom. With the 112-pixel height
        // this one starts about 87 pixels down. The translucent white fill (alpha 28, then 36 for
        // the front hill) lightens the sky under it.
        QPainterPath back;
        back.moveTo(0, r.height() * 0.78);
        back.cubicTo(r.width() * 0.35, r.height() * 0.55, r.width() * 0.6, r.height() * 1.0, r.width(),
                     r.height() * 0.70);
        back.lineTo(r.width(), r.height());
        back.lineTo(0, r.height());
        p.setBrush(QColor(255, 255, 255, 28));
        p.drawPath(back);
        QPainterPath front;
        front.moveTo(0, r.height() * 0.92);
        front.cubicTo(r.width() * 0.4, r.height() * 0.80, r.width() * 0.7, r.height() * 1.02, r.width(),
                      r.height() * 0.86);
        front.lineTo(r.width(), r.height());
        front.lineTo(0, r.height());
        p.setBrush(QColor(255, 255, 255, 36));
        p.drawPath(front);

        // The padlock is 56 pixels wide and 72 tall at (34, 18), so the name text, which starts at
        // x 112, sits just to its right.
        drawPadlock(p, QRectF(34, 18, 56, 72));

        QFont name(QStringLiteral("Arial"));
        name.setPixelSize(40);
        name.setBold(true);
        p.setFont(name);
        const QRectF nameBox(112, 18, r.width() - 124, 56);
        // The shadow is drawn first: the same text in translucent black, shifted 2 pixels right
        // and down. The white text is then drawn over it.
        p.setPen(QColor(0, 0, 0, 70));
        p.drawText(nameBox.translated(2, 2), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Ferlano"));
        p.setPen(Qt::white);
        p.drawText(nameBox, Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Ferlano"));

        QFont small(QStringLiteral("Arial"));
        small.setPixelSize(13);
        p.setFont(small);
        p.setPen(QColor(222, 232, 245));
        p.drawText(QRectF(114, 70, r.width() - 124, 20), Qt::AlignLeft | Qt::AlignVCenter,
                   QStringLiteral("Acesso protegido por senha"));
    }

private:
    static void drawPadlock(QPainter &p, const QRectF &box)
    {
        // The body takes the lower 58% of the box. For the 72-pixel box at top 18, bodyTop is 18 +
        // 30.24 = 48.24 and the body runs down to 90.
        const qreal bodyTop = box.top() + box.height() * 0.42;
        const QRectF body(box.left(), bodyTop, box.width(), box.bottom() - bodyTop);

        // The shackle: a thick arch whose feet go into the body.
        const qreal inset = box.width() * 0.2;
        QPainterPath shackle;
        shackle.moveTo(box.left() + inset, bodyTop + 2);
        shackle.lineTo(box.left() + inset, box.top() + box.width() * 0.3);
        // The arc starts at 180° and sweeps -180°, which goes clockwise over the top from the left
        // foot to the right one. Its rectangle is square (56 - 2 × 11.2 = 33.6 on each side), so
        // the arch is a half circle. The feet start 2 pixels below bodyTop, so the body, which is
        // drawn afterwards, covers their ends.
        shackle.arcTo(QRectF(box.left() + inset, box.top(), box.width() - 2 * inset, box.width() - 2 * inset), 180,
                      -180);
        shackle.lineTo(box.right() - inset, bodyTop + 2);
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(QColor(214, 222, 232), 7, Qt::SolidLine, Qt::RoundCap));
        p.drawPath(shackle);

        QLinearGradient metal(body.topLeft(), body.bottomLeft());
        metal.setColorAt(0, QColor(246, 205, 98));
        metal.setColorAt(1, QColor(214, 160, 46));
        p.setPen(QPen(QColor(150, 108, 24), 1.5));
        p.setBrush(metal);
        p.drawRoundedRect(body, 6, 6);

        // The keyhole.
        const QPointF c(body.center().x(), body.top() + body.height() * 0.42);
        QPainterPath hole;
        hole.addEllipse(c, 5, 5);
        hole.moveTo(c.x() - 3, c.y() + 2);
        hole.lineTo(c.x() + 3, c.y() + 2);
        hole.lineTo(c.x() + 4, c.y() + 15);
        hole.lineTo(c.x() - 4, c.y() + 15);
        hole.closeSubpath();
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(92, 62, 12));
        // simplified() merges the circle and the trapezoid into one outline. Without it, the area
        // where they overlap would be left unfilled under the path's default odd-even fill.
        p.drawPath(hole.simplified());
    }
};

// Returns a new bold label at the given point size, with no parent; adding it to a layout gives it
// one.
QLabel *boldLabel(const QString &text, qreal pointSize)
{
    auto *label = new QLabel(text);
    QFont f = label->font();
    f.setPointSizeF(pointSize);
    f.setBold(true);
    label->setFont(f);
    return label;
}

} // namespace

frmLogin::frmLogin(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::MSWindowsFixedSizeDialogHint)
{
    setWindowTitle(QStringLiteral("Log-in"));
    setModal(true);

    auto *welcome = boldLabel(QStringLiteral("Bem-vindo ao Ferlano"), 15);
    welcome->setObjectName(QStringLiteral("lblBemVindo"));
    const QString promptText = QStringLiteral("Por favor, digite a senha para entrar no programa:");
    auto *prompt = new QLabel(promptText);
    prompt->setObjectName(QStringLiteral("lblSenha"));

    m_senha = new QLineEdit;
    m_senha->setObjectName(QStringLiteral("txtSenha"));
    m_senha->setEchoMode(QLineEdit::Password);
    m_senha->setStyleSheet(Palette::passwordStyle());
    QFont big = m_senha->font();
    big.setPointSizeF(14);
    big.setBold(true);
    m_senha->setFont(big);
    // chopped(1) drops the prompt's trailing colon, so the accessible name ends at "programa".
    m_senha->setAccessibleName(promptText.chopped(1));
    // With the buddy set, the prompt label passes focus to the password field.
    prompt->setBuddy(m_senha);

    const QString hintCaption = QStringLiteral("Dica de Senha");
    auto *hint = Ui::linkButton(hintCaption, QStringLiteral("lnkDica"));
    connect(hint, &QPushButton::clicked, this, &frmLogin::showHint);

    auto *ok = new QPushButton(QStringLiteral("OK"));
    ok->setObjectName(QStringLiteral("cmdOK"));
    ok->setDefault(true);
    auto *cancel = new QPushButton(QStringLiteral("Cancelar"));
    cancel->setObjectName(QStringLiteral("cmdCancelar"));
    connect(ok, &QPushButton::clicked, this, &frmLogin::confirm);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    auto *buttons = new QHBoxLayout;
    buttons->addWidget(hint);
    buttons->addStretch(1);
    buttons->addWidget(ok);
    buttons->addWidget(cancel);

    auto *body = new QVBoxLayout;
    body->setContentsMargins(20, 14, 20, 14);
    body->setSpacing(8);
    body->addWidget(welcome);
    body->addWidget(prompt);
    body->addWidget(m_senha);
    body->addSpacing(8);
    body->addLayout(buttons);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(new Banner);
    layout->addLayout(body);
    // The width is fixed at 440 and the height taken from the size hint. This must come after
    // every widget has been added, or the height would be too small.
    setFixedSize(DialogWidth, sizeHint().height());

    // Tab goes from the password to OK, then to Cancelar, and reaches the hint link last, even
    // though the link stands first in its row.
    setTabOrder(m_senha, ok);
    setTabOrder(ok, cancel);
    setTabOrder(cancel, hint);
    m_senha->setFocus();
}

void frmLogin::confirm()
{
    // Password::check alone decides. On success the dialog closes as Accepted and confirm returns
    // at once.
    if (Password::check(m_senha->text())) {
        accept();
        return;
    }
    // Any number of tries is allowed. The text is selected so that the next typing replaces the
    // wrong password.
    Msg::error(this, QStringLiteral("Senha Incorreta."));
    m_senha->setFocus();
    m_senha->selectAll();
}

void frmLogin::showHint()
{
    // The hint dialog lives on the stack and exec() blocks until it closes, so it is destroyed as
    // soon as showHint returns.
    frmDicaSenha hint(this);
    hint.exec();
}
