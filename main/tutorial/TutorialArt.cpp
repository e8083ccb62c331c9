/*
 * Paints the welcome page, the tutorial slides and a smaller banner with QPainter in fixed logical
 * coordinates, and gives each page's title and plain text. paintPage chooses the welcome page or a
 * slide by number. Each slide is built from one entry of the static slides() table, and every page
 * is put together from shared helpers for the banner, boxes, buttons, footer and navigation. The
 * text helpers shrink the font one pixel at a time, down to 8, to fit a rectangle. Links and
 * buttons are drawn inside the rectangles where the tutorial window places its click areas, so the
 * two must move together. page() and aboutBanner() render into a white pixmap at a given device
 * pixel ratio.
 */
#include "TutorialArt.h"

#include <QLinearGradient>
#include <QList>
#include <QPainter>
#include <QPainterPath>
#include <QStringList>
#include <QSvgRenderer>
#include <functional>

namespace TutorialArt {
namespace {

// Shared palette for all pages; the two gold shades also paint the bullet marks, the banner stripe
// and its progress line.
const QColor Blue(0x1f, 0x4e, 0x79);
const QColor BlueDark(0x15, 0x38, 0x5a);
const QColor BlueLight(0x2c, 0x66, 0x9c);
const QColor Gold(0xf2, 0xb2, 0x33);
const QColor GoldDark(0xc9, 0x8c, 0x12);
const QColor Ink(0x26, 0x32, 0x3f);
const QColor Muted(0x5f, 0x6b, 0x78);
const QColor Rule(0xd9, 0xde, 0xe5);
const QColor Soft(0xee, 0xf3, 0xf9);
const QColor SoftBorder(0xc9, 0xd6, 0xe6);
const QColor Link(0x1a, 0x5f, 0xb4);

// Shown in the footer of every page and appended as the last line of pageText.
const QString Copyright = QStringLiteral("© 2026 Ferlano Software. Todos os direitos reservados.");
const QString Slogan = QStringLiteral("Finanças pessoais e organização");

// Where the click areas of frmTutorial lie; the pictures put their links and buttons right under them.
const QRectF SiteLink(524, 192, 167, 19);
const QRectF ContactLink(18, 258, 233, 23);
// The two welcome buttons, each 213 by 83; bigButton draws inside them, inset by 2 and by 4 at the
// bottom, so the 3-pixel shadow stays within the area.
const QRectF ProgramButton(168, 382, 213, 83);
const QRectF TutorialButton(420, 382, 213, 83);
// navigation shrinks these by 1 on every side and rounds them into pills whose radius is half
// their height, so the drawn button stays under its click area.
const QRectF BackButton(580, 558, 89, 29);
const QRectF ForwardButton(684, 556, 101, 31);

// Height of the page banner; banner() also compares against it, giving a banner this tall a
// 4-pixel stripe instead of 3.
constexpr int BannerHeight = 110;
// Word-wrapped, top-left alignment: the default for text() and the flags used when measuring the
// bullets and the slide's right column.
constexpr int Wrap = Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap;

// Drawn shapes for slides without a theme icon; None draws nothing.
enum class Glyph { None, Search, Gear, Lock };

// One tutorial step; slide number n shows entry n - 1 of the table.
struct Slide
{
    QString icon; // a picture of our icon theme, or empty for the glyph
    Glyph glyph;
    QString title;
    // An empty where also removes the right column and draws the toolbar above the bullets
    // instead.
    QString where; // where the user finds the screen
    // Bold sentence under the title; its measured height pushes the bullets down.
    QString lead;
    // Fill the body area; their font shrinks until all of them fit.
    QStringList bullets;
    // Empty means no tip box on the slide and no tip line in pageText.
    QString tip;
};

// Built once on the first call and kept as a function-local static; entries stay in slide order,
// and slide(), pageTitle and pageText all index it with page - 1.
const QList<Slide> &slides()
{
    static const QList<Slide> table = {
        {QStringLiteral("ferlano"),
         Glyph::None,
         QStringLiteral("A barra de ferramentas"),
         {},
         QStringLiteral("Tudo o que você usa no dia a dia está a um clique, na barra de ferramentas no alto da "
                        "janela principal:"),
         {QStringLiteral("Movimentações, A Pagar e A Receber abrem o controle das suas contas e das contas a pagar "
                         "e a receber."),
          QStringLiteral("Pagamento abre o Pagamento Personalizado, para as compras parceladas."),
          QStringLiteral("Totalizadores e Previsão mostram onde está o seu dinheiro hoje e numa data futura; "
                         "Relatórios abre o programa de relatórios."),
          QStringLiteral("Contatos e Calendário abrem a sua agenda de contatos e os seus compromissos; Tabelas leva "
                         "ao cadastro de contas e às categorias.")},
         {}},
        {QStringLiteral("movimentacoes"),
         Glyph::None,
         QStringLiteral("Movimentações e saldo"),
         QStringLiteral("Botão Movimentações ou menu Arquivo › Movimentações"),
         QStringLiteral("A janela Controle de Movimentações é o livro-caixa de cada conta, seja o dinheiro da "
                        "carteira ou uma conta no banco."),
         {QStringLiteral("Cada entrada e saída de dinheiro fica registrada com data, descrição, categoria, débito "
                         "e crédito."),
          QStringLiteral("Escolha a conta no alto da janela; filtre por categoria ou digite parte da descrição para "
                         "achar um lançamento."),
          QStringLiteral("Abaixo da lista aparecem o saldo do que está listado, o número de movimentações e a data "
                         "da última."),
          QStringLiteral("Use Adicionar para lançar uma movimentação nova e Editar ou Excluir para mudar a que está "
                         "selecionada.")},
         QStringLiteral("Lance as despesas no mesmo dia: o saldo fica sempre certo.")},
        {QStringLiteral("pagar"),
         Glyph::None,
         QStringLiteral("Contas a pagar e a receber"),
         QStringLiteral("Botões A Pagar e A Receber ou menu Arquivo"),
         QStringLiteral("Não perca mais um vencimento: registre o que você tem a pagar e o que tem a receber."),
         {QStringLiteral("Cada conta guarda o vencimento, o valor, a descrição, o fornecedor ou cliente, o "
                         "documento e a categoria."),
          QStringLiteral("Conta que se repete todo mês? Ao adicionar, diga por quantos meses: o Ferlano cria as "
                         "próximas, com o vencimento avançado mês a mês."),
          QStringLiteral("A lista mostra as contas em aberto por ordem de vencimento, com o total e a quantidade."),
          QStringLiteral("Filtre por categoria ou pesquise pela descrição e pelo fornecedor."),
          QStringLiteral("O menu Histórico guarda as contas já pagas ou recebidas, com a data e o valor da baixa.")},
         QStringLiteral("Aluguel, escola e plano de saúde: cadastre uma vez para o ano todo.")},
        {QStringLiteral("receber"),
         Glyph::None,
         QStringLiteral("Dar baixa em uma conta"),
         QStringLiteral("Link Dar baixa na conta, na janela de contas a pagar ou a receber"),
         QStringLiteral("Pagou ou recebeu? Em poucos cliques a conta fica quitada e o dinheiro lançado."),
         {QStringLiteral("Selecione a conta na lista e clique em Dar baixa na conta."),
          QStringLiteral("Confira a data e o valor pago e escolha a conta, caixa ou banco, de onde sai ou para onde "
                         "vai o dinheiro."),
          QStringLiteral("O Ferlano abre o lançamento da movimentação já preenchido: clique em Lançar para "
                         "registrá-lo."),
          QStringLiteral("A conta sai da lista das contas em aberto e passa para o histórico.")},
         {}},
        {QStringLiteral("pagamento"),
         Glyph::None,
         QStringLiteral("Pagamento Personalizado"),
         QStringLiteral("Botão Pagamento ou menu Arquivo › Pagamento Personalizado"),
         QStringLiteral("Comprou parcelado? Lance a compra inteira de uma vez."),
         {QStringLiteral("Informe o valor, em quantas parcelas dividir, a entrada em porcentagem, a data da 1ª "
                         "parcela e o intervalo em dias entre as parcelas."),
          QStringLiteral("A prévia mostra a divisão; por exemplo, 1.000,00 em 4 vezes com 25% de entrada: "
                         "250,00 + 3 x 250,00."),
          QStringLiteral("Se a 1ª parcela vence hoje, ela é lançada direto no caixa escolhido; as demais viram "
                         "contas a pagar."),
          QStringLiteral("Complete com a descrição, o documento, o fornecedor e a categoria.")},
         {}},
        {QStringLiteral("totalizadores"),
         Glyph::None,
         QStringLiteral("Totalizadores e Previsão de Saldo"),
         QStringLiteral("Botões Totalizadores e Previsão ou menu Arquivo"),
         QStringLiteral("Saiba onde está o seu dinheiro hoje e onde ele estará amanhã."),
         {QStringLiteral("Totalizadores mostra o saldo de cada conta, a soma de todas elas e o total das contas a "
                         "pagar e a receber em aberto."),
          QStringLiteral("No fim vem o resultado: o dinheiro que você tem, mais o que vai receber, menos o que vai "
                         "pagar."),
          QStringLiteral("Previsão de Saldo pergunta uma data e faz a mesma conta só com as contas que vencem até "
                         "esse dia.")},
         QStringLiteral("Antes de uma compra grande, consulte a previsão para o fim do mês.")},
        {{},
         Glyph::Search,
         QStringLiteral("Hoje: o seu dia em uma tela"),
         QStringLiteral("Abre sozinha quando você entra no programa"),
         QStringLiteral("A tela Hoje reúne o que importa no dia:"),
         {QStringLiteral("as contas a pagar e a receber que vencem hoje, com os totais;"),
          QStringLiteral("o saldo de todas as suas contas;"),
          QStringLiteral("os compromissos do dia e os aniversariantes entre os seus contatos."),
          QStringLiteral("Um clique ou um duplo clique em qualquer item abre a tela em que ele é mantido."),
          QStringLiteral("Na caixa de pesquisa, digite uma palavra: o Ferlano procura ao mesmo tempo em "
                         "movimentações, contas, contatos e compromissos.")},
         {}},
        {QStringLiteral("calendario"),
         Glyph::None,
         QStringLiteral("Calendário e agendas"),
         QStringLiteral("Botão Calendário"),
         QStringLiteral("Marque os seus compromissos em uma ou mais agendas: a sua, a da família, a do trabalho."),
         {QStringLiteral("Escolha o dia no calendário do mês e a agenda na lista."),
          QStringLiteral("Os horários do dia aparecem de meia em meia hora, das 06:00 às 21:30."),
          QStringLiteral("Dê um duplo clique num horário livre para adicionar um compromisso, que pode citar um dos "
                         "seus contatos; num horário marcado, para editá-lo."),
          QStringLiteral("Os compromissos de hoje aparecem também na tela Hoje.")},
         {}},
        {QStringLiteral("contatos"),
         Glyph::None,
         QStringLiteral("Meus Contatos"),
         QStringLiteral("Botão Contatos"),
         QStringLiteral("Uma agenda de endereços completa, com foto."),
         {QStringLiteral("Guarde nome, empresa, endereço, telefones, e-mails e uma foto de cada pessoa."),
          QStringLiteral("Pesquise por qualquer coluna: nome, empresa, categoria, telefone..."),
          QStringLiteral("Dê um duplo clique num contato para abrir a ficha, mudar os dados ou escolher a foto."),
          QStringLiteral("Use Adicionar para um contato novo e Excluir para apagar o selecionado.")},
         QStringLiteral("Os aniversariantes do dia aparecem na tela Hoje.")},
        {QStringLiteral("relatorios"),
         Glyph::None,
         QStringLiteral("Relatórios"),
         QStringLiteral("Botão Relatórios"),
         QStringLiteral("O botão Relatórios abre o Quadrix, o programa de relatórios do Ferlano."),
         {QStringLiteral("Extrato das movimentações de uma conta."),
          QStringLiteral("Contas a pagar e a receber, e o histórico das contas pagas e recebidas."),
          QStringLiteral("Catálogos de endereços e de telefones dos seus contatos."),
          QStringLiteral("Gráfico de Contas por Categoria, em pizza, para ver para onde vai o dinheiro."),
          QStringLiteral("Cada relatório aparece primeiro na tela, pronto para imprimir.")},
         {}},
        {QStringLiteral("salvar"),
         Glyph::None,
         QStringLiteral("Cópias de segurança"),
         QStringLiteral("Menu Ferramentas › Backup e Restauração"),
         QStringLiteral("Todos os seus dados ficam num único arquivo. Faça cópias dele com frequência!"),
         {QStringLiteral("Em Backup e Restauração, o Ferlano se fecha e abre o programa de cópias de segurança."),
          QStringLiteral("Backup copia os seus dados para o lugar que você escolher, como um pen drive ou outra "
                         "pasta."),
          QStringLiteral("Restauração traz de volta uma cópia feita antes."),
          QStringLiteral("Ao sair com Fechar, o Ferlano abre de novo, pronto para continuar.")},
         QStringLiteral("Guarde uma cópia fora do computador.")},
        {QStringLiteral("tabelas"),
         Glyph::None,
         QStringLiteral("Categorias e contas"),
         QStringLiteral("Botão Tabelas ou menu Ferramentas › Tabelas"),
         QStringLiteral("As categorias, ou tipos de lançamentos, classificam as movimentações e as contas: "
                        "Alimentação, Moradia, Salário..."),
         {QStringLiteral("Cadastre as suas em Tabelas › Categorias de Lançamentos; elas aparecem nas listas de "
                         "todas as telas."),
          QStringLiteral("Em Tabelas › Cadastro de Contas ficam os seus caixas e contas bancárias, cada um com "
                         "código e descrição."),
          QStringLiteral("Com tudo bem classificado, os filtros e o gráfico por categoria mostram para onde vai o "
                         "seu dinheiro.")},
         {}},
        {{},
         Glyph::Gear,
         QStringLiteral("Opções"),
         QStringLiteral("Menu Ferramentas › Configurações"),
         QStringLiteral("Deixe o Ferlano com a sua cara."),
         {QStringLiteral("Informe os seus dados: nome, profissão, endereço, cidade, telefones e e-mail."),
          QStringLiteral("O seu nome e a sua profissão aparecem no alto da tela Hoje."),
          QStringLiteral("Clique em Salvar para guardar ou em Cancelar para sair sem mudar nada."),
          QStringLiteral("Nas Opções você também define a senha de entrada do programa.")},
         {}},
        {{},
         Glyph::Lock,
         QStringLiteral("Senha"),
         QStringLiteral("Opções › Definir uma senha para entrar no programa"),
         QStringLiteral("O Ferlano vem sem senha. Para proteger os seus dados, crie a sua:"),
         {QStringLiteral("Digite a senha atual (em branco, se ainda não tiver uma), a nova senha e a confirmação."),
          QStringLiteral("Escreva uma dica: ela ajuda a lembrar, caso você esqueça a senha."),
          QStringLiteral("A cada início, o programa pede a senha antes de abrir; o link Dica de Senha mostra a sua "
                         "dica."),
          QStringLiteral("Pronto! Clique em Avançar para começar a usar o Ferlano.")},
         QStringLiteral("Você pode rever este tutorial no menu Ajuda › Tutorial.")},
    };
    return table;
}

// Pixel size, not point size, so the layout in logical pixels holds on any screen DPI; the
// SansSerif hint lets Qt pick a similar face when Arial is not installed.
QFont arial(int px, bool bold = false)
{
    QFont f(QStringLiteral("Arial"));
    f.setStyleHint(QFont::SansSerif);
    f.setPixelSize(px);
    f.setBold(bold);
    return f;
}

// The font, made smaller as needed, with which `text` fits into `r`: no text is ever clipped.
QFont fitted(QPainter &p, QFont f, const QRectF &r, const QString &text, int flags)
{
    // Measuring drops the vertical flags and uses a box 100000 tall, so boundingRect reports the
    // full height the wrapped text needs instead of pinning it to r.
    const int horizontal = flags & ~Qt::AlignVertical_Mask;
    // Shrinks by one pixel per pass and stops at 8 pixels even if the text still overflows; the
    // 0.5 slack absorbs rounding of fractional metrics.
    while (f.pixelSize() > 8) {
        p.setFont(f);
        const QRectF need = p.boundingRect(QRectF(r.left(), r.top(), r.width(), 100000), horizontal, text);
        if (need.width() <= r.width() + 0.5 && need.height() <= r.height() + 0.5)
            break;
        f.setPixelSize(f.pixelSize() - 1);
    }
    return f;
}

// Draws `text` into `r`; returns the height it takes.
qreal text(QPainter &p, const QRectF &r, const QString &text, const QFont &font, const QColor &color, int flags = Wrap)
{
    // The fitted font stays set on the painter after the call, so callers that draw right after
    // must set their own font.
    p.setFont(fitted(p, font, r, text, flags));
    p.setPen(color);
    QRectF used;
    // used receives the rectangle the text actually covers; its height lets callers stack the next
    // block below, as slide() does with the lead.
    p.drawText(r, flags, text, &used);
    return used.height();
}

void link(QPainter &p, const QRectF &r, const QString &caption, int px)
{
    // Links are bold and underlined in the Link colour, vertically centred in r; the caller passes
    // a rectangle lying under the matching click area.
    QFont f = arial(px, true);
    f.setUnderline(true);
    text(p, r, caption, f, Link, Qt::AlignLeft | Qt::AlignVCenter);
}

// Bullets with a gold mark, spaced evenly; the font shrinks until all of them fit into `area`.
void bullets(QPainter &p, const QRectF &area, const QStringList &items, QFont f)
{
    // The 24-pixel indent leaves room for the mark drawn at x + 7.
    const qreal indent = 24;
    const qreal width = area.width() - indent;
    QList<qreal> heights;
    qreal gap = 0;
    // Each pass measures every item at the current size. The loop ends when the summed heights
    // plus the gaps fit and no item is wider than the column, or when the font reaches 8 pixels.
    // Example: four items at 16 px have three gaps of 13.6, so 40.8 plus the four heights must not
    // exceed the area height. With no items the total is one negative gap, and the loop ends at
    // once.
    while (true) {
        p.setFont(f);
        heights.clear();
        gap = f.pixelSize() * 0.85;
        qreal total = gap * (items.size() - 1);
        bool wide = false;
        for (const QString &item : items) {
            const QRectF need = p.boundingRect(QRectF(0, 0, width, 100000), Wrap, item);
            // A single unbreakable word wider than the column also forces a smaller font, since
            // wrapping alone cannot make it fit.
            wide = wide || need.width() > width + 0.5;
            heights << need.height();
            total += need.height();
        }
        if ((total <= area.height() && !wide) || f.pixelSize() <= 8)
            break;
        f.setPixelSize(f.pixelSize() - 1);
    }
    // Line height of the final font on the painting device, used to centre each mark on the item's
    // first line rather than on the whole item.
    const qreal line = QFontMetricsF(f, p.device()).height();
    qreal y = area.top();
    for (int i = 0; i < items.size(); ++i) {
        p.setPen(QPen(GoldDark, 1));
        p.setBrush(Gold);
        p.drawEllipse(QPointF(area.left() + 7, y + line / 2), 4.5, 4.5);
        p.setPen(Ink);
        // Heights come from the last measuring pass, so the drawing matches exactly what was found
        // to fit.
        p.drawText(QRectF(area.left() + indent, y, width, heights[i]), Wrap, items[i]);
        // The gap scales with the font, at 0.85 of its pixel size.
        y += heights[i] + gap;
    }
}

void logo(QPainter &p, const QRectF &r)
{
    // Our icon "ferlano.svg" on its 24-unit grid, with blue and white swapped to stand out on the dark banner.
    p.save();
    // Mapping r onto a 24 by 24 grid lets every coordinate below be written in icon units,
    // whatever size r has; save and restore undo the transform.
    p.translate(r.topLeft());
    p.scale(r.width() / 24.0, r.height() / 24.0);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawRoundedRect(QRectF(1, 1, 22, 22), 5, 5);
    // Two strokes: an upright with a bar at the top, and a shorter bar at mid-height, drawn with
    // round caps and joins.
    QPainterPath f;
    f.moveTo(7, 18);
    f.lineTo(7, 6);
    f.lineTo(17, 6);
    f.moveTo(7, 12);
    f.lineTo(14, 12);
    p.setPen(QPen(Blue, 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    p.drawPath(f);
    p.setPen(Qt::NoPen);
    p.setBrush(Gold);
    p.drawEllipse(QPointF(18, 17), 3, 3);
    p.restore();
}

void icon(QPainter &p, const QString &name, const QRectF &r)
{
    // Renders the named scalable icon from the resource tree into r; the name comes from
    // Slide::icon or from the toolbar table.
    QSvgRenderer svg(QStringLiteral(":/icons/ferlano/scalable/%1.svg").arg(name));
    svg.render(&p, r);
}

void glyph(QPainter &p, Glyph g, const QRectF &r)
{
    p.save();
    p.translate(r.topLeft());
    // Same 24-unit grid as logo, so each glyph is written in icon coordinates.
    p.scale(r.width() / 24.0, r.height() / 24.0);
    switch (g) {
    case Glyph::Search:
        p.setPen(QPen(Blue, 2.6));
        p.setBrush(QColor(0xdd, 0xea, 0xf7));
        p.drawEllipse(QPointF(10, 10), 6.5, 6.5);
        p.setPen(QPen(Gold, 3.4, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(15, 15), QPointF(21, 21));
        break;
    case Glyph::Gear: {
        p.setPen(Qt::NoPen);
        p.setBrush(Blue);
        // Eight teeth, one every 45 degrees, each drawn upright and rotated about the centre (12,
        // 12) before the body covers their inner ends.
        for (int i = 0; i < 8; ++i) {
            p.save();
            p.translate(12, 12);
            p.rotate(i * 45.0);
            p.drawRoundedRect(QRectF(-2, -11, 4, 5), 1, 1);
            p.restore();
        }
        p.drawEllipse(QPointF(12, 12), 7.5, 7.5);
        p.setBrush(Soft);
        p.drawEllipse(QPointF(12, 12), 3, 3);
        p.setBrush(Gold);
        p.drawEllipse(QPointF(12, 12), 1.4, 1.4);
        break;
    }
    case Glyph::Lock:
        p.setPen(QPen(Muted, 2.4));
        p.setBrush(Qt::NoBrush);
        // Angles are in sixteenths of a degree, so 0 to 180 * 16 draws the upper half of the
        // ellipse, forming the shackle.
        p.drawArc(QRectF(6.5, 2.5, 11, 13), 0, 180 * 16);
        p.drawLine(QPointF(6.5, 9), QPointF(6.5, 11));
        p.drawLine(QPointF(17.5, 9), QPointF(17.5, 11));
        p.setPen(QPen(GoldDark, 1));
        p.setBrush(Gold);
        p.drawRoundedRect(QRectF(4, 10.5, 16, 11.5), 2, 2);
        p.setPen(Qt::NoPen);
        p.setBrush(BlueDark);
        p.drawEllipse(QPointF(12, 15), 1.8, 1.8);
        p.drawRect(QRectF(11.2, 15, 1.6, 4));
        break;
    case Glyph::None:
        break;
    }
    p.restore();
}

// The banner across the top of every page; on the slides a progress line runs along its gold edge.
void banner(QPainter &p, const QRectF &r, int slide)
{
    p.save();
    // Clipping keeps the decorative circles, whose centres lie outside r, from spilling onto the
    // page below the banner.
    p.setClipRect(r);
    QLinearGradient g(r.topLeft(), r.topRight());
    g.setColorAt(0, Blue);
    g.setColorAt(1, BlueDark);
    p.fillRect(r, g);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255, 16));
    p.drawEllipse(QPointF(r.right() - r.height() * 0.9, r.top() - r.height() * 0.25), r.height() * 1.05,
                  r.height() * 1.05);
    p.setBrush(QColor(242, 178, 51, 34));
    p.drawEllipse(QPointF(r.right() - r.height() * 0.25, r.bottom() + r.height() * 0.1), r.height() * 0.6,
                  r.height() * 0.6);
    // A banner at least BannerHeight tall, the page banner, gets a 4-pixel stripe; a smaller one,
    // such as the about banner, gets 3.
    const qreal edge = r.height() >= BannerHeight ? 4 : 3;
    const QRectF stripe(r.left(), r.bottom() - edge, r.width(), edge);
    // On slides the stripe is GoldDark and serves as the track of the progress line; on the
    // welcome page and the about banner it is plain Gold.
    p.fillRect(stripe, slide > 0 ? GoldDark : Gold);
    if (slide > 0)
        p.fillRect(QRectF(stripe.left(), stripe.top(), stripe.width() * slide / SlideCount, edge), Gold);
    p.restore();
}

void pageBanner(QPainter &p, int slide)
{
    // Full page width at BannerHeight; slide 0 stands for the welcome page.
    const QRectF r(0, 0, PageSize.width(), BannerHeight);
    banner(p, r, slide);
    logo(p, QRectF(26, 22, 62, 62));
    text(p, QRectF(104, 18, 400, 44), QStringLiteral("Ferlano"), arial(36, true), Qt::white,
         Qt::AlignLeft | Qt::AlignVCenter);
    text(p, QRectF(106, 62, 400, 24), Slogan, arial(16), Gold, Qt::AlignLeft | Qt::AlignVCenter);
    // Only slides show the step counter on the right, such as "Passo 3 de" followed by SlideCount.
    if (slide > 0) {
        text(p, QRectF(440, 30, 316, 22), QStringLiteral("Tutorial do Ferlano"), arial(14, true), Gold,
             Qt::AlignRight | Qt::AlignVCenter);
        text(p, QRectF(440, 52, 316, 30), QStringLiteral("Passo %1 de %2").arg(slide).arg(SlideCount), arial(22),
             Qt::white, Qt::AlignRight | Qt::AlignVCenter);
    }
}

void shadowedBox(QPainter &p, const QRectF &r, qreal radius, const QBrush &fill, const QPen &border)
{
    // Shadow first: the same rounded rectangle moved 3 pixels down in translucent black, then the
    // box over it with its own fill and border.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 28));
    p.drawRoundedRect(r.translated(0, 3), radius, radius);
    p.setBrush(fill);
    p.setPen(border);
    p.drawRoundedRect(r, radius, radius);
}

void bigButton(QPainter &p, const QRectF &area, const QString &caption, const QString &note, bool primary)
{
    // Inset 2 on three sides and 4 at the bottom, so the shadow 3 pixels lower still lies inside
    // the click area.
    const QRectF r = area.adjusted(2, 2, -2, -4);
    QLinearGradient g(r.topLeft(), r.bottomLeft());
    g.setColorAt(0, primary ? BlueLight : QColor(Qt::white));
    g.setColorAt(1, primary ? Blue : QColor(0xf1, 0xf4, 0xf8));
    shadowedBox(p, r, 12, g, QPen(primary ? BlueDark : Blue, 2));
    // Only the primary button gets the gold underline, 24 pixels in from each side.
    if (primary)
        p.fillRect(QRectF(r.left() + 24, r.bottom() - 7, r.width() - 48, 3), Gold);
    text(p, QRectF(r.left() + 10, r.top() + 12, r.width() - 20, 32), caption, arial(21, true),
         primary ? QColor(Qt::white) : Blue, Qt::AlignCenter);
    text(p, QRectF(r.left() + 10, r.top() + 44, r.width() - 20, 22), note, arial(14), primary ? Gold : Muted,
         Qt::AlignCenter);
}

void chevron(QPainter &p, const QPointF &c, bool right, const QColor &color)
{
    // d mirrors the arrow: with right set the tip points towards +x, otherwise towards -x; the
    // arrow is 6 wide and 12 tall around c.
    const qreal d = right ? 1 : -1;
    QPainterPath path;
    path.moveTo(c.x() - 3 * d, c.y() - 6);
    path.lineTo(c.x() + 3 * d, c.y());
    path.lineTo(c.x() - 3 * d, c.y() + 6);
    p.setPen(QPen(color, 2.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    p.drawPath(path);
}

void navigation(QPainter &p)
{
    // Inset 1 on every side, so the drawn pill sits inside the click area.
    const QRectF back = BackButton.adjusted(1, 1, -1, -1);
    shadowedBox(p, back, back.height() / 2, QColor(Qt::white), QPen(Blue, 1.5));
    // The caption box is moved 26 pixels away from the chevron's side, so the caption and the
    // arrow do not overlap; the forward button mirrors this on the right.
    chevron(p, QPointF(back.left() + 16, back.center().y()), false, Blue);
    text(p, back.adjusted(26, 0, -8, 0), QStringLiteral("Voltar"), arial(15, true), Blue, Qt::AlignCenter);

    const QRectF forward = ForwardButton.adjusted(1, 1, -1, -1);
    QLinearGradient g(forward.topLeft(), forward.bottomLeft());
    g.setColorAt(0, BlueLight);
    g.setColorAt(1, Blue);
    shadowedBox(p, forward, forward.height() / 2, g, QPen(BlueDark, 1.5));
    text(p, forward.adjusted(8, 0, -26, 0), QStringLiteral("Avançar"), arial(15, true), Qt::white, Qt::AlignCenter);
    chevron(p, QPointF(forward.right() - 16, forward.center().y()), true, Gold);
}

void footer(QPainter &p, bool welcome)
{
    p.setPen(QPen(Rule, 1));
    // Placed at a half-pixel y, so the 1-pixel antialiased rule falls on a single pixel row.
    p.drawLine(QPointF(24, 547.5), QPointF(776, 547.5));
    if (welcome)
        text(p, QRectF(24, 554, 752, 38), Copyright, arial(13), Muted, Qt::AlignCenter);
    else
        text(p, QRectF(24, 554, 540, 38), Copyright, arial(13), Muted, Qt::AlignLeft | Qt::AlignVCenter);
}

void toolbar(QPainter &p, const QRectF &r)
{
    // A null icon marks a separator, and its caption is unused.
    struct Button
    {
        const char *icon;
        QString caption;
    };
    const QList<Button> buttons = {
        {"movimentacoes", QStringLiteral("Movimentações")},
        {"pagar", QStringLiteral("A Pagar")},
        {"receber", QStringLiteral("A Receber")},
        {nullptr, {}},
        {"pagamento", QStringLiteral("Pagamento")},
        {nullptr, {}},
        {"totalizadores", QStringLiteral("Totalizadores")},
        {"previsao", QStringLiteral("Previsão")},
        {"relatorios", QStringLiteral("Relatórios")},
        {nullptr, {}},
        {"contatos", QStringLiteral("Contatos")},
        {"calendario", QStringLiteral("Calendário")},
        {"tabelas", QStringLiteral("Tabelas")},
    };
    QLinearGradient g(r.topLeft(), r.bottomLeft());
    g.setColorAt(0, QColor(0xfa, 0xfb, 0xfd));
    g.setColorAt(1, QColor(0xe6, 0xec, 0xf3));
    shadowedBox(p, r, 6, g, QPen(SoftBorder, 1));
    const qreal button = 72;
    const qreal separator = 8;
    // One caption size for all, the one that lets the longest caption fit.
    QFont caption = arial(11);
    // Each pass starts from the font the previous one returned, and fitted only shrinks, so the
    // final size fits every caption.
    for (const Button &b : buttons)
        if (b.icon)
            caption = fitted(p, caption, QRectF(0, 0, button - 2, 22), b.caption, Qt::AlignCenter);
    // Centres the row: ten buttons and three separators take 10 * 72 + 3 * 8 = 744 pixels, so in
    // the 752-wide toolbar of the first slide the row starts 4 pixels in. These counts must change
    // along with the table.
    qreal x = r.left() + (r.width() - 10 * button - 3 * separator) / 2;
    for (const Button &b : buttons) {
        if (!b.icon) {
            p.setPen(QPen(SoftBorder, 1));
            p.drawLine(QPointF(x + separator / 2, r.top() + 12), QPointF(x + separator / 2, r.bottom() - 12));
            x += separator;
            continue;
        }
        // A 32-pixel icon centred in its 72-pixel slot, with the caption under it.
        icon(p, QString::fromLatin1(b.icon), QRectF(x + (button - 32) / 2, r.top() + 10, 32, 32));
        text(p, QRectF(x + 1, r.top() + 46, button - 2, 22), b.caption, caption, Ink, Qt::AlignCenter);
        x += button;
    }
}

void welcome(QPainter &p)
{
    // Banner without a counter, introduction on the left and site card on the right, then the two
    // big buttons and the footer.
    pageBanner(p, 0);
    text(p, QRectF(22, 124, 470, 38), QStringLiteral("Bem-vindo ao Ferlano!"), arial(28, true), Blue,
         Qt::AlignLeft | Qt::AlignVCenter);
    text(p, QRectF(22, 166, 470, 62),
         QStringLiteral("O Ferlano organiza as suas finanças e o seu dia a dia: movimentações, contas a pagar "
                        "e a receber, compromissos e contatos, tudo no mesmo lugar."),
         arial(15), Ink);
    text(p, QRectF(22, 234, 470, 22), QStringLiteral("Dúvidas ou sugestões? Escreva para nós:"), arial(15), Ink,
         Qt::AlignLeft | Qt::AlignVCenter);
    // Drawn inside ContactLink, 4 pixels in, so the link text lies under its click area; the site
    // link below does the same with SiteLink.
    link(p, ContactLink.adjusted(4, 0, 0, 0), QStringLiteral("contato@ferlano.com.br"), 17);

    const QRectF card(506, 136, 270, 120);
    shadowedBox(p, card, 10, Soft, QPen(SoftBorder, 1));
    // Gold accent bar on the card's left edge, stopping 14 pixels short of its top and bottom.
    p.fillRect(QRectF(card.left(), card.top() + 14, 4, card.height() - 28), Gold);
    text(p, QRectF(526, 150, 240, 34), QStringLiteral("Visite o nosso site:"), arial(17, true), Blue,
         Qt::AlignLeft | Qt::AlignVCenter);
    link(p, SiteLink.adjusted(2, 0, 0, 0), QStringLiteral("www.ferlano.com.br"), 16);
    text(p, QRectF(526, 216, 240, 30), QStringLiteral("novidades, dicas e atualizações"), arial(14), Muted,
         Qt::AlignLeft | Qt::AlignVCenter);

    p.setPen(QPen(Rule, 1));
    p.drawLine(QPointF(24, 300.5), QPointF(776, 300.5));
    text(p, QRectF(24, 320, 752, 40), QStringLiteral("O que você deseja fazer agora?"), arial(22, true), Ink,
         Qt::AlignCenter);
    bigButton(p, ProgramButton, QStringLiteral("Ir para o programa"), QStringLiteral("começar a usar agora"), false);
    // The primary style marks the tutorial button.
    bigButton(p, TutorialButton, QStringLiteral("Ver o tutorial"), QStringLiteral("14 passos rápidos"), true);
    text(p, QRectF(24, 488, 752, 44),
         QStringLiteral("Você pode rever este tutorial quando quiser, no menu Ajuda › Tutorial."), arial(14), Muted,
         Qt::AlignCenter | Qt::TextWordWrap);
    footer(p, true);
}

void slide(QPainter &p, int number)
{
    // number must run from 1 to the table size; paintPage checks the range before calling.
    const Slide &s = slides().at(number - 1);
    pageBanner(p, number);
    text(p, QRectF(24, 122, 752, 52), s.title, arial(30, true), Blue, Qt::AlignLeft | Qt::AlignVCenter);
    p.fillRect(QRectF(24, 176, 64, 4), Gold);

    // A slide without where, the toolbar slide, has no right column: the body spans 752 instead of
    // 516, and the toolbar is drawn above the bullets.
    const bool card = !s.where.isEmpty();
    QRectF body(24, 198, card ? 516 : 752, 340);
    // The lead gets at most 72 pixels; the body then starts 18 pixels below the height it actually
    // used.
    body.setTop(body.top() + text(p, QRectF(body.left(), body.top(), body.width(), 72), s.lead, arial(17, true), Ink) +
                18);
    if (!card) {
        // The toolbar slide shows the toolbar itself.
        toolbar(p, QRectF(24, body.top(), 752, 80));
        // 80 for the toolbar plus a 22-pixel gap before the bullets.
        body.setTop(body.top() + 102);
    } else {
        // The right column: the screen's picture and where to find it, and a tip under it.
        const qreal width = 214;
        // Only left and width are read: 576 and 186, which is the column's 214 less 14 of padding
        // on each side.
        const QRectF inner(562 + 14, 0, width - 28, 0);
        p.setFont(arial(15, true));
        // The where box grows with its wrapped text: 120 for the picture and the heading, the text
        // height, and 18 below. Example: a text 20 pixels high gives a box 158 tall, from 198 to
        // 356.
        const qreal whereHeight = p.boundingRect(QRectF(0, 0, inner.width(), 1000), Wrap, s.where).height();
        const QRectF where(562, 198, width, 120 + whereHeight + 18);
        shadowedBox(p, where, 10, Soft, QPen(SoftBorder, 1));
        const QRectF picture(where.center().x() - 32, where.top() + 18, 64, 64);
        // Uses the theme icon when Slide::icon names one, and the drawn glyph otherwise.
        if (s.icon.isEmpty())
            glyph(p, s.glyph, picture);
        else
            icon(p, s.icon, picture);
        text(p, QRectF(inner.left(), where.top() + 94, inner.width(), 20), QStringLiteral("ONDE ENCONTRAR"),
             arial(12, true), Muted, Qt::AlignCenter);
        text(p, QRectF(inner.left(), where.top() + 118, inner.width(), where.bottom() - where.top() - 126), s.where,
             arial(15, true), Blue, Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap);
        if (!s.tip.isEmpty()) {
            p.setFont(arial(14));
            const qreal tipHeight = p.boundingRect(QRectF(0, 0, inner.width(), 1000), Wrap, s.tip).height();
            // The tip box sits 16 below the where box, as tall as its content plus padding, but
            // capped so its bottom never passes 536, above the footer rule at 547.5.
            const QRectF tip(562, where.bottom() + 16, width, qMin(40 + tipHeight + 14, 536 - where.bottom() - 16));
            shadowedBox(p, tip, 10, QColor(0xfd, 0xf4, 0xe0), QPen(QColor(0xec, 0xd3, 0x9c), 1));
            text(p, QRectF(inner.left(), tip.top() + 10, inner.width(), 20), QStringLiteral("DICA"), arial(12, true),
                 GoldDark, Qt::AlignLeft | Qt::AlignVCenter);
            // The tip text gets the box height less its heading, so text() shrinks it when the cap
            // cut the box short.
            text(p, QRectF(inner.left(), tip.top() + 34, inner.width(), tip.height() - 44), s.tip, arial(14), Ink);
        }
    }
    // Bullets fill what is left of the body, down to 538, and their font shrinks from 16 until all
    // of them fit.
    bullets(p, body, s.bullets, arial(16));
    footer(p, false);
    // Navigation is drawn last, over anything that reached its area.
    navigation(p);
}

// The pixmap holds size * dpr device pixels, but with the ratio set, paint works in the logical
// coordinates of size; the white fill gives an opaque background.
QPixmap picture(QSize size, qreal dpr, const std::function<void(QPainter &)> &paint)
{
    QPixmap pixmap(size * dpr);
    pixmap.setDevicePixelRatio(dpr);
    pixmap.fill(Qt::white);
    QPainter p(&pixmap);
    paint(p);
    return pixmap;
}

} // namespace

void paintPage(QPainter &p, int page)
{
    // Render hints and other painter state are saved and restored, so the caller's painter comes
    // back unchanged.
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.fillRect(QRect(QPoint(0, 0), PageSize), Qt::white);
    // Any number outside 1..SlideCount, 0 included, paints the welcome page.
    if (page >= 1 && page <= SlideCount)
        slide(p, page);
    else
        welcome(p);
    p.restore();
}

void paintAboutBanner(QPainter &p)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    // Same banner without progress (slide 0), at AboutBannerSize; its stripe is 3 or 4 pixels
    // depending on whether that height reaches BannerHeight.
    const QRectF r(QPointF(0, 0), AboutBannerSize);
    banner(p, r, 0);
    logo(p, QRectF(20, 22, 58, 58));
    text(p, QRectF(94, 18, 330, 42), QStringLiteral("Ferlano"), arial(34, true), Qt::white,
         Qt::AlignLeft | Qt::AlignVCenter);
    text(p, QRectF(96, 60, 330, 24), Slogan, arial(15), Gold, Qt::AlignLeft | Qt::AlignVCenter);
    p.restore();
}

QPixmap page(int number, qreal dpr)
{
    // The lambda captures the page number by value.
    return picture(PageSize, dpr, [number](QPainter &p) { paintPage(p, number); });
}

QPixmap aboutBanner(qreal dpr)
{
    return picture(AboutBannerSize, dpr, [](QPainter &p) { paintAboutBanner(p); });
}

// Gives a title for a page: slides get the step counter and the slide title, and any other number
// gets the welcome heading, with the same range check as paintPage.
QString pageTitle(int page)
{
    if (page >= 1 && page <= SlideCount)
        return QStringLiteral("Passo %1 de %2: %3").arg(page).arg(SlideCount).arg(slides().at(page - 1).title);
    return QStringLiteral("Bem-vindo ao Ferlano!");
}

QString pageText(int page)
{
    QStringList lines;
    if (page >= 1 && page <= SlideCount) {
        const Slide &s = slides().at(page - 1);
        lines << s.lead << s.bullets;
        if (!s.where.isEmpty())
            lines << QStringLiteral("Onde encontrar: ") + s.where;
        if (!s.tip.isEmpty())
            lines << QStringLiteral("Dica: ") + s.tip;
    } else {
        lines << QStringLiteral("O Ferlano organiza as suas finanças e o seu dia a dia: movimentações, contas a "
                                "pagar e a receber, compromissos e contatos, tudo no mesmo lugar.")
              << QStringLiteral("Visite o nosso site: www.ferlano.com.br.")
              << QStringLiteral("Dúvidas ou sugestões? Escreva para nós: contato@ferlano.com.br.")
              << QStringLiteral("Você pode rever este tutorial quando quiser, no menu Ajuda › Tutorial.");
    }
    lines << Copyright;
    return lines.join(QLatin1Char('\n'));
}

} // namespace TutorialArt
