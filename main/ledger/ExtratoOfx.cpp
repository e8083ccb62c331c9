/*
 * Reads an OFX bank statement into a list of LancamentoExtrato plus a list of warnings. ler parses
 * each STMTTRN block itself with campos and keeps the description, date and amount it finds. It
 * then writes a cleaned ASCII copy to a temporary file in which each transaction carries only a
 * key T0, T1 and so on. libofx parses that copy, and the transaction callback records which keys
 * it reported. Only the reported blocks become entries, in libofx's order, or warnings when their
 * date or amount could not be read. falha stores the error text and empties the entries whenever
 * reading fails.
 */
#include "ExtratoOfx.h"
#include "AmountText.h"
#include "DateText.h"
#include "Encoding.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <algorithm>
#include <QStringDecoder>
#include <QTemporaryFile>
#include <libofx/libofx.h>

namespace {

// Replaces the five named entities and numeric references, decimal or #x hex, with their
// characters. A numeric reference that does not parse, or whose value is 0 or 0x110000 or more, is
// dropped. An & that does not form a known reference stays as text. Example: "A&amp;B&#65;"
// becomes "A&BA".
QString entities(QString text)
{
    // Text with no ampersand needs no work and is returned as it is.
    if (!text.contains(QLatin1Char('&')))
        return text;
    static const QRegularExpression ref(QStringLiteral("&(#x[0-9A-Fa-f]+|#[0-9]+|amp|lt|gt|quot|apos);"));
    QString out;
    qsizetype last = 0;
    for (auto it = ref.globalMatch(text); it.hasNext();) {
        const auto m = it.next();
        // The text between the previous reference and this one is copied unchanged.
        out += QStringView(text).mid(last, m.capturedStart() - last);
        const QString name = m.captured(1);
        if (name == QLatin1String("amp"))
            out += QLatin1Char('&');
        else if (name == QLatin1String("lt"))
            out += QLatin1Char('<');
        else if (name == QLatin1String("gt"))
            out += QLatin1Char('>');
        else if (name == QLatin1String("quot"))
            out += QLatin1Char('"');
        else if (name == QLatin1String("apos"))
            out += QLatin1Char('\'');
        else {
            bool ok = false;
            const uint code = name.startsWith(QLatin1String("#x")) ? name.mid(2).toUInt(&ok, 16) : name.mid(1).toUInt(&ok);
            if (ok && code > 0 && code < 0x110000)
                out += QString::fromUcs4(reinterpret_cast<const char32_t *>(&code), 1);
        }
        last = m.capturedEnd();
    }
    out += QStringView(text).mid(last);
    return out;
}

// The leaf elements of one transaction, each up to the next tag, closed or not; the first of each name.
QHash<QString, QString> campos(QStringView bloco)
{
    QHash<QString, QString> out;
    // The walk goes tag by tag. A value runs from the tag's '>' to the next '<', or to the block's
    // end. Closing tags and empty "<>" are skipped. Names are upper-cased, so case does not
    // matter, and values are decoded and then simplified (trimmed, inner runs of whitespace
    // collapsed). Example: "<name>Loja &amp; Cia<MEMO>x</MEMO>" gives NAME "Loja & Cia" and MEMO
    // "x".
    qsizetype i = bloco.indexOf(QLatin1Char('<'));
    while (i >= 0) {
        const qsizetype fimTag = bloco.indexOf(QLatin1Char('>'), i + 1);
        // A '<' with no '>' after it ends the walk; what follows it is not read.
        if (fimTag < 0)
            break;
        const qsizetype proximo = bloco.indexOf(QLatin1Char('<'), fimTag + 1);
        const QStringView tag = bloco.mid(i + 1, fimTag - i - 1);
        if (!tag.startsWith(QLatin1Char('/')) && !tag.isEmpty()) {
            const QString nome = tag.toString().toUpper();
            if (!out.contains(nome)) {
                const QStringView valor = bloco.mid(fimTag + 1, (proximo < 0 ? bloco.size() : proximo) - fimTag - 1);
                out.insert(nome, entities(valor.toString()).simplified());
            }
        }
        i = proximo;
    }
    return out;
}

// What libofx gets outside the transactions: plain ASCII, no entity starts, a currency it knows.
QString limpo(QStringView text)
{
    QString out;
    out.reserve(text.size());
    // The replacement is one character for one, so the length stays the same.
    for (QChar c : text)
        out += c.unicode() > 0x7E || c == QLatin1Char('&') ? QLatin1Char(' ') : c;
    static const QRegularExpression brc(QStringLiteral("<CURDEF>\\s*BRC\\b"), QRegularExpression::CaseInsensitiveOption);
    // The cheap contains() check avoids the regex in most files. The rewrite applies only to BRC
    // as a whole word right after a CURDEF tag, with optional whitespace between them.
    if (out.contains(QLatin1String("BRC"), Qt::CaseInsensitive))
        out.replace(brc, QStringLiteral("<CURDEF>BRL"));
    return out;
}

// One transaction as read from the file. An empty problema means it can be imported; otherwise
// problema holds the warning for its date or amount.
struct Lido
{
    LancamentoExtrato lancamento;
    QString problema;
};

// State for the callback: vistos keeps the keys in the order libofx reported them, and jaVistos
// drops any key reported twice.
struct Contexto
{
    QList<int> vistos;
    QSet<int> jaVistos;
};

// libofx calls this for each transaction. The NAME in the copy is "T" followed by the block's
// index in lidos, so the number after T is parsed back out. A name that does not start with T, or
// whose rest is not a number, is ignored. The function always returns 0.
int aoLerTransacao(const OfxTransactionData data, void *user)
{
    auto *ctx = static_cast<Contexto *>(user);
    if (data.name_valid && data.name[0] == 'T') {
        bool ok = false;
        const int n = QByteArray(data.name + 1).toInt(&ok);
        if (ok && !ctx->jaVistos.contains(n)) {
            ctx->jaVistos.insert(n);
            ctx->vistos << n;
        }
    }
    return 0;
}

} // namespace

// Text shorter than eight characters, or with a non-digit among the first eight, gives an invalid
// QDate. So does an impossible day, such as month 13, since QDate rejects it.
QDate ExtratoOfx::dia(const QString &text)
{
    // The bank's own day is the first eight digits; a time zone after them never moves it.
    const QString t = text.trimmed();
    if (t.size() < 8)
        return {};
    for (int i = 0; i < 8; ++i)
        if (!t[i].isDigit())
            return {};
    return QDate(t.left(4).toInt(), t.mid(4, 2).toInt(), t.mid(6, 2).toInt());
}

// Returns cents. Example: "R$ -1.234,567" loses "R$" and spaces and becomes "-1.234,567", which is
// negative. Both marks appear and the comma is last, so the comma is the decimal mark. The integer
// part is "1234" and the fraction "567", which gives 56 cents plus 1 from rounding. The result is
// -(123400 + 57) = -123457.
std::optional<qint64> ExtratoOfx::valor(QString text)
{
    text.remove(QStringLiteral("R$"));
    text.removeIf([](QChar c) { return c.isSpace(); });
    bool negativo = false;
    // Only one leading sign is taken; a second sign fails the pattern check below.
    if (text.startsWith(QLatin1Char('-')) || text.startsWith(QLatin1Char('+'))) {
        negativo = text.startsWith(QLatin1Char('-'));
        text.remove(0, 1);
    }
    // Only digits, commas and periods are allowed, with at least one digit.
    static const QRegularExpression forma(QStringLiteral("^[0-9.,]*[0-9][0-9.,]*$"));
    if (!forma.match(text).hasMatch())
        return std::nullopt;
    // The decimal mark is the last of comma and period when both appear; one that appears more than once
    // separates thousands. A single comma or period alone is the decimal mark.
    const qsizetype virgula = text.lastIndexOf(QLatin1Char(',')), ponto = text.lastIndexOf(QLatin1Char('.'));
    QChar decimal;
    // For example, "1.234.567" has two periods and no comma, so there is no decimal mark and it
    // means 1234567 whole units. "1,5" has a single comma, which is the decimal mark, and gives
    // 150 cents.
    if (virgula >= 0 && ponto >= 0)
        decimal = virgula > ponto ? QLatin1Char(',') : QLatin1Char('.');
    else if (virgula >= 0 && text.count(QLatin1Char(',')) == 1)
        decimal = QLatin1Char(',');
    else if (ponto >= 0 && text.count(QLatin1Char('.')) == 1)
        decimal = QLatin1Char('.');
    QString inteiro = text, fracao;
    if (!decimal.isNull()) {
        const qsizetype at = text.lastIndexOf(decimal);
        inteiro = text.left(at);
        fracao = text.mid(at + 1);
        if (fracao.contains(QLatin1Char(',')) || fracao.contains(QLatin1Char('.')))
            return std::nullopt;
    }
    inteiro.remove(QLatin1Char(',')).remove(QLatin1Char('.'));
    if (inteiro.isEmpty() && fracao.isEmpty())
        return std::nullopt;
    // More than 15 integer digits is rejected before toLongLong, which keeps the product by 100
    // well within qint64.
    if (inteiro.size() > 15)
        return std::nullopt;
    qint64 centavos = inteiro.toLongLong() * 100;
    if (!fracao.isEmpty()) {
        // The fraction is padded to three digits: two give the cents and the third rounds half up,
        // and any further digits are ignored. For example, "5" becomes "500", which gives 50
        // cents; "129" gives 12 + 1 = 13.
        const QString tres = (fracao + QStringLiteral("00")).left(3);
        centavos += tres.left(2).toInt() + (tres[2] >= QLatin1Char('5') ? 1 : 0);
    }
    // The limit is checked on the magnitude, before the sign is applied.
    if (centavos > AmountText::MaxCents)
        return std::nullopt;
    return negativo ? -centavos : centavos;
}

// It returns false so that callers can write return falha(...) in one step.
bool ExtratoOfx::falha(const QString &text)
{
    m_erro = text;
    m_lancamentos.clear();
    return false;
}

bool ExtratoOfx::ler(const QString &path)
{
    // All three results are reset first, so nothing from an earlier call survives a new read.
    m_lancamentos.clear();
    m_avisos.clear();
    m_erro.clear();
    const QString nome = QFileInfo(path).fileName();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return falha(QStringLiteral("Não foi possível ler o arquivo %1.").arg(nome));
    const QByteArray bytes = file.readAll();
    // A file holding only whitespace counts as empty.
    if (bytes.trimmed().isEmpty())
        return falha(QStringLiteral("O arquivo %1 está vazio.").arg(nome));
    // Anything before "<OFX>", the file's own header included, is never copied, because the copy
    // starts from inicio under the new header.
    const QString text = Encoding::decode(bytes);
    const qsizetype inicio = text.indexOf(QLatin1String("<OFX>"), 0, Qt::CaseInsensitive);
    if (inicio < 0)
        return falha(QStringLiteral("O arquivo %1 não é um extrato bancário OFX.").arg(nome));

    // The copy libofx reads: a plain SGML header, ASCII text, each transaction rewritten with a key in
    // place of its id and name; the real texts, dates and amounts stay here, read from the file itself.
    QString copia = QStringLiteral("OFXHEADER:100\nDATA:OFXSGML\nVERSION:102\nSECURITY:NONE\nENCODING:USASCII\n"
                                   "CHARSET:1252\nCOMPRESSION:NONE\nOLDFILEUID:NONE\nNEWFILEUID:NONE\n\n");
    // lidos[n] is the block written with the key Tn in the copy.
    QList<Lido> lidos;
    // Plain searches, each tag's next place kept until passed: a statement of any size is read in one pass.
    struct Proximo
    {
        QLatin1String tag;
        qsizetype at = -1;
        // Returns where the tag next appears at or after from, or text.size() when it does not
        // appear again. The last position found is reused while it is still at or after from, so
        // each tag is only ever searched forward. Once at reaches text.size(), it stays there.
        qsizetype depois(const QString &text, qsizetype from)
        {
            if (at != text.size() && at < from) {
                at = text.indexOf(tag, from, Qt::CaseInsensitive);
                if (at < 0)
                    at = text.size();
            }
            return at;
        }
    };
    Proximo abre{QLatin1String("<STMTTRN>")}, fecha{QLatin1String("</STMTTRN>")},
        lista{QLatin1String("</BANKTRANLIST>")};
    qsizetype pos = inicio;
    for (;;) {
        const qsizetype a = abre.depois(text, pos);
        if (a >= text.size())
            break;
        // The text between the last position and this STMTTRN is cleaned and copied as it stands.
        copia += limpo(QStringView(text).mid(pos, a - pos));
        const qsizetype corpo = a + abre.tag.size();
        const qsizetype seguinte = abre.depois(text, corpo), fechado = fecha.depois(text, corpo),
                        fimLista = lista.depois(text, corpo);
        // A block ends at whichever comes first: the next STMTTRN, its own closing tag, or the end
        // of the transaction list, so unclosed SGML blocks are cut in the right place. Only when
        // the block ended at its own closing tag is that tag skipped. Otherwise pos stays on the
        // tag that came next.
        const qsizetype ate = std::min({seguinte, fechado, fimLista});
        pos = ate == fechado && ate < text.size() ? ate + fecha.tag.size() : ate;
        const QHash<QString, QString> bloco = campos(QStringView(text).mid(corpo, ate - corpo));

        Lido lido;
        LancamentoExtrato &l = lido.lancamento;
        l.fitid = bloco.value(QStringLiteral("FITID"));
        const QString nomeTx = bloco.value(QStringLiteral("NAME")), memo = bloco.value(QStringLiteral("MEMO"));
        // If NAME is empty or MEMO contains it, ignoring case, the MEMO is used. If MEMO is empty
        // or NAME contains it, the NAME is used. Otherwise both are joined. Example: NAME "PIX"
        // with MEMO "PIX ENVIADO" gives "PIX ENVIADO".
        if (nomeTx.isEmpty() || memo.contains(nomeTx, Qt::CaseInsensitive))
            l.descricao = memo;
        else if (memo.isEmpty() || nomeTx.contains(memo, Qt::CaseInsensitive))
            l.descricao = nomeTx;
        else
            l.descricao = nomeTx + QStringLiteral(" - ") + memo;
        // The saldo flag is whatever Importacao::ehSaldo returns for the chosen description.
        l.saldo = Importacao::ehSaldo(l.descricao);
        const QString dataTx = bloco.value(QStringLiteral("DTPOSTED")), valorTx = bloco.value(QStringLiteral("TRNAMT"));
        l.data = dia(dataTx);
        const auto centavos = valor(valorTx);
        // An unreadable amount becomes 0 here, but that block also gets a warning below and is
        // never imported.
        l.valor = Money::fromCents(centavos.value_or(0));
        const QString quem = l.descricao.isEmpty() ? QStringLiteral("sem histórico") : l.descricao;
        // A bad date is reported ahead of a bad amount, so each block gets at most one warning.
        if (!l.data.isValid())
            lido.problema = QStringLiteral("\"%1\": data \"%2\" ilegível; não será importado.").arg(quem, dataTx);
        else if (!centavos)
            lido.problema = QStringLiteral("\"%1\" de %2: valor \"%3\" ilegível; não será importado.")
                                .arg(quem, DateText::format(l.data), valorTx);
        QString tipo = bloco.value(QStringLiteral("TRNTYPE")).toUpper();
        // Only the letters A to Z are kept, so the type cannot break the copy's markup. An empty
        // type is written as OTHER.
        tipo.removeIf([](QChar c) { return c < QLatin1Char('A') || c > QLatin1Char('Z'); });
        const QString chave = QStringLiteral("T%1").arg(lidos.size());
        const qint64 absoluto = l.valor.abs().cents();
        copia += QLatin1String("<STMTTRN>\n<TRNTYPE>");
        copia += tipo.isEmpty() ? QStringLiteral("OTHER") : tipo;
        copia += QLatin1String("\n<DTPOSTED>");
        // A block whose date is invalid still gets a date in the copy, the fixed one shown, so
        // that libofx can accept the block.
        copia += l.data.isValid() ? l.data.toString(QStringLiteral("yyyyMMdd")) : QStringLiteral("19700101");
        copia += QLatin1String("120000\n<TRNAMT>");
        if (l.valor.isNegative())
            copia += QLatin1Char('-');
        // The amount is rewritten from cents with a period and two digits. For example, -123457
        // gives "-1234.57" and 5 gives "0.05".
        copia += QString::number(absoluto / 100);
        copia += QLatin1Char('.');
        copia += QLatin1Char(char('0' + absoluto % 100 / 10));
        copia += QLatin1Char(char('0' + absoluto % 10));
        // The key goes in both FITID and NAME; the callback reads it from NAME.
        copia += QLatin1String("\n<FITID>") + chave + QLatin1String("\n<NAME>") + chave +
                 QLatin1String("\n</STMTTRN>\n");
        lidos << lido;
    }
    // Whatever follows the last block, up to the end of the file, is cleaned and copied.
    copia += limpo(QStringView(text).mid(pos));

    QTemporaryFile temp;
    // The copy goes into the system temp directory with an .ofx suffix. QTemporaryFile removes it
    // when temp goes out of scope at the end of ler.
    temp.setFileTemplate(QDir::tempPath() + QStringLiteral("/ferlano-XXXXXX.ofx"));
    if (!temp.open() || temp.write(copia.toLatin1()) < 0 || !temp.flush())
        return falha(QStringLiteral("Não foi possível ler o arquivo %1: sem espaço para uma cópia temporária.")
                         .arg(nome));
    // Setting these libofx globals to 0 turns off its messages at every level.
    ofx_PARSER_msg = ofx_DEBUG_msg = ofx_DEBUG1_msg = ofx_DEBUG2_msg = ofx_DEBUG3_msg = ofx_DEBUG4_msg =
        ofx_DEBUG5_msg = ofx_STATUS_msg = ofx_INFO_msg = ofx_WARNING_msg = ofx_ERROR_msg = 0;
    Contexto ctx;
    QElapsedTimer relogio;
    relogio.start();
    LibofxContextPtr ofx = libofx_get_new_context();
    ofx_set_transaction_cb(ofx, aoLerTransacao, &ctx);
    // libofx parses the copy synchronously, and aoLerTransacao fills ctx as it goes. The temporary
    // file is still open and on disk during this call.
    libofx_proc_file(ofx, QFile::encodeName(temp.fileName()).constData(), OFX);
    libofx_free_context(ofx);
    // The time spent in libofx is stored in milliseconds, as a fractional value.
    m_msBiblioteca = relogio.nsecsElapsed() / 1e6;

    // When the file had blocks but libofx reported none of them, the read fails. A statement with
    // no blocks at all succeeds with both lists empty.
    if (ctx.vistos.isEmpty() && !lidos.isEmpty())
        return falha(QStringLiteral("O arquivo %1 não pôde ser lido como extrato bancário OFX.").arg(nome));
    for (int n : std::as_const(ctx.vistos)) {
        // Keys outside 0 to lidos.size() - 1 are skipped, which keeps lidos[n] in range.
        if (n < 0 || n >= lidos.size())
            continue;
        if (lidos[n].problema.isEmpty())
            m_lancamentos << lidos[n].lancamento;
        else
            m_avisos << lidos[n].problema;
    }
    return true;
}
