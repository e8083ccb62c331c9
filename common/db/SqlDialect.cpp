/*
 * Turns the programs' queries into SQLite SQL, and expands the macros of the schema scripts into
 * plain SQL. addObject and addColumn fill case-folded maps of the known tables, views and columns.
 * translate then reads a source in three passes. The first splits it into tokens, making names
 * canonical and double-quoted text into literals. The second decides whether the rows are plain
 * rows of one table. The third writes the text back, adding the hidden identity and rewriting
 * WHERE comparisons and ORDER BY terms. Names resolve only against what was registered before the
 * call.
 */
#include "SqlDialect.h"
#include "Fold.h"

#include <QRegularExpression>
#include <QSet>
#include <vector>

namespace {

// Words that stay SQL even where a table or column happens to share their spelling.
bool isKeyword(const QString &folded)
{
    // A name found here is never made canonical and never counts as a column; writing it in
    // brackets is how a query uses such a spelling as a name.
    static const QSet<QString> words = {
        QStringLiteral("select"), QStringLiteral("from"),     QStringLiteral("where"),   QStringLiteral("order"),
        QStringLiteral("by"),     QStringLiteral("and"),      QStringLiteral("or"),      QStringLiteral("not"),
        QStringLiteral("like"),   QStringLiteral("asc"),      QStringLiteral("desc"),    QStringLiteral("is"),
        QStringLiteral("null"),   QStringLiteral("in"),       QStringLiteral("as"),      QStringLiteral("escape"),
        QStringLiteral("distinct"), QStringLiteral("between"), QStringLiteral("rowid"),  QStringLiteral("group"),
        QStringLiteral("having"), QStringLiteral("join"),     QStringLiteral("union"),   QStringLiteral("limit"),
        QStringLiteral("collate"), QStringLiteral("on"),      QStringLiteral("left"),    QStringLiteral("inner"),
        QStringLiteral("intersect"), QStringLiteral("except"), QStringLiteral("case"),   QStringLiteral("when"),
        QStringLiteral("then"),   QStringLiteral("else"),     QStringLiteral("end"),     QStringLiteral("offset")};
    return words.contains(folded);
}

bool isWordChar(QChar c)
{
    // isLetterOrNumber is Unicode-aware, so accented letters such as "ç" stay inside one
    // unbracketed name.
    return c.isLetterOrNumber() || c == u'_';
}

struct Token
{
    // Number text has no kind of its own: "10" becomes two one-character Punct tokens, written
    // back unchanged.
    enum Kind { Space, Literal, Name, Param, Op, Punct } kind;
    QString text;     // as it goes out (a name already quoted)
    QString folded;   // names: the case-folded spelling
    QString column;   // names: the canonical column this name is, if any
    bool keyword = false;
};

// Accented capitals and their small letters: with NOCASE for the ASCII letters, the comparison ignores
// letter case the way a Brazilian reads it (SÃO = São = são).
const char16_t *const Capitals[][2] = {
    {u"Á", u"á"}, {u"À", u"à"}, {u"Â", u"â"}, {u"Ã", u"ã"}, {u"Ä", u"ä"}, {u"É", u"é"}, {u"È", u"è"}, {u"Ê", u"ê"},
    {u"Ë", u"ë"}, {u"Í", u"í"}, {u"Ì", u"ì"}, {u"Î", u"î"}, {u"Ï", u"ï"}, {u"Ó", u"ó"}, {u"Ò", u"ò"}, {u"Ô", u"ô"},
    {u"Õ", u"õ"}, {u"Ö", u"ö"}, {u"Ú", u"ú"}, {u"Ù", u"ù"}, {u"Û", u"û"}, {u"Ü", u"ü"}, {u"Ç", u"ç"}, {u"Ñ", u"ñ"}};

// The accented letters of Portuguese and the letter under the accent. Only stock replace() calls read
// this table in the search index's triggers, so a row written by any SQLite tool is indexed the same way;
// SQLite's parser takes about 27 nested calls, which this table stays under.
const char16_t *const Accented[][2] = {
    {u"á", u"a"}, {u"à", u"a"}, {u"â", u"a"}, {u"ã", u"a"}, {u"é", u"e"}, {u"ê", u"e"}, {u"í", u"i"},
    {u"ó", u"o"}, {u"ô", u"o"}, {u"õ", u"o"}, {u"ú", u"u"}, {u"ü", u"u"}, {u"ç", u"c"}, {u"Á", u"A"},
    {u"À", u"A"}, {u"Â", u"A"}, {u"Ã", u"A"}, {u"É", u"E"}, {u"Ê", u"E"}, {u"Í", u"I"}, {u"Ó", u"O"},
    {u"Ô", u"O"}, {u"Õ", u"O"}, {u"Ú", u"U"}, {u"Ü", u"U"}, {u"Ç", u"C"}};

} // namespace

// QHash::insert replaces an existing key, so when an object and a column fold to the same key, the
// later call decides the canonical spelling in m_names.
void SqlDialect::addObject(const Object &object)
{
    m_objects.insert(Fold::key(object.name), object);
    m_names.insert(Fold::key(object.name), object.name);
}

void SqlDialect::addColumn(const QString &name)
{
    m_names.insert(Fold::key(name), name);
    m_columns.insert(Fold::key(name), name);
}

const SqlDialect::Object *SqlDialect::object(const QString &name) const
{
    // The pointer is into m_objects and stays valid only until the next addObject.
    const auto it = m_objects.constFind(Fold::key(name));
    return it == m_objects.cend() ? nullptr : &it.value();
}

QString SqlDialect::canonical(const QString &name) const
{
    // An unknown name gives an empty QString, which translate treats as "not registered".
    return m_names.value(Fold::key(name));
}

QString SqlDialect::quoted(const QString &identifier)
{
    // Embedded double quotes are doubled, so a"b becomes "a""b".
    QString q = identifier;
    q.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + q + QLatin1Char('"');
}

bool SqlDialect::isDateColumn(const QString &name)
{
    // Names in this set are compared raw in WHERE and sorted through dateKey in ORDER BY, not
    // folded.
    static const QSet<QString> dates = {Fold::key(u"Data"), Fold::key(u"Data de Vencimento"),
                                        Fold::key(u"Data Paga"), Fold::key(u"Data de Emissão")};
    return dates.contains(Fold::key(name));
}

QString SqlDialect::foldExpr(const QString &operand)
{
    QString e = operand;
    // Each pair wraps the previous expression, so the operand appears once, innermost. Example:
    // 'SÃO' turns into 'SãO', and NOCASE then matches 'são'.
    for (const auto &pair : Capitals)
        e = QStringLiteral("replace(%1,'%2','%3')")
                .arg(e, QString::fromUtf16(pair[0]), QString::fromUtf16(pair[1]));
    return e;
}

// The operand text is repeated four times, so it should be a plain column or parameter. Example:
// '05/03/2024' gives '20240305'; '5/3/24' gives ''.
QString SqlDialect::dateKey(const QString &operand)
{
    // dd/mm/yyyy as yyyymmdd; any other text sorts before every date.
    return QStringLiteral("(CASE WHEN %1 GLOB '[0-9][0-9]/[0-9][0-9]/[0-9][0-9][0-9][0-9]' "
                          "THEN substr(%1,7,4)||substr(%1,4,2)||substr(%1,1,2) ELSE '' END)")
        .arg(operand);
}

QString SqlDialect::unaccentExpr(const QString &operand)
{
    // Lowercase and capital pairs are both in the table, so case is kept: 'Ã' becomes 'A', not
    // 'a'.
    QString e = operand;
    for (const auto &pair : Accented)
        e = QStringLiteral("replace(%1,'%2','%3')").arg(e, QString::fromUtf16(pair[0]), QString::fromUtf16(pair[1]));
    return e;
}

QString SqlDialect::unaccent(QStringView text)
{
    // The same table as unaccentExpr, so text unaccented here matches what the triggers built from
    // the SQL version.
    QString out = text.toString();
    for (const auto &pair : Accented)
        out.replace(QString::fromUtf16(pair[0]), QString::fromUtf16(pair[1]));
    return out;
}

char32_t SqlDialect::unaccent(char32_t letter)
{
    // Built once, on the first call, from the first code point of each pair.
    static const QHash<char32_t, char32_t> bases = [] {
        QHash<char32_t, char32_t> h;
        for (const auto &pair : Accented)
            h.insert(QStringView(pair[0]).toUcs4().first(), QStringView(pair[1]).toUcs4().first());
        return h;
    }();
    // Code points below 0xC0 hold no accented letter, so they skip the lookup. A letter outside
    // the table, such as 'ñ', comes back unchanged.
    return letter < 0xC0 ? letter : bases.value(letter, letter);
}

QByteArray SqlDialect::expandSchema(const QByteArray &script)
{
    // The operand runs to the first '}', so it cannot itself contain one. Example: {fold:"Caixa"}
    // becomes the nested replace() chain over "Caixa".
    static const QRegularExpression macro(QStringLiteral(R"(\{(fold|date|unaccent):([^}]*)\})"));
    QString text = QString::fromUtf8(script);
    QString out;
    qsizetype last = 0;
    for (auto it = macro.globalMatch(text); it.hasNext();) {
        const auto m = it.next();
        // The text between matches, and after the last one, is copied as it is.
        out += QStringView(text).mid(last, m.capturedStart() - last);
        const QString kind = m.captured(1);
        out += kind == u"fold" ? foldExpr(m.captured(2)) : kind == u"date" ? dateKey(m.captured(2))
                                                                           : unaccentExpr(m.captured(2));
        last = m.capturedEnd();
    }
    out += QStringView(text).mid(last);
    return out.toUtf8();
}

SqlDialect::Statement SqlDialect::translate(const QString &source) const
{
    const QString trimmed = source.trimmed();
    // A bare table or view name, such as vCaixas, becomes SELECT * FROM it. The brackets keep the
    // name from being read as a keyword in the recursive call.
    if (const Object *bare = object(trimmed))
        return translate(QStringLiteral("SELECT * FROM [") + bare->name + QLatin1Char(']'));

    // Tokens, with names made canonical and double-quoted literals turned into SQL literals.
    std::vector<Token> t;
    const qsizetype n = trimmed.size();
    for (qsizetype i = 0; i < n;) {
        const QChar c = trimmed[i];
        if (c.isSpace()) {
            const qsizetype start = i;
            while (i < n && trimmed[i].isSpace())
                ++i;
            t.push_back({Token::Space, trimmed.mid(start, i - start)});
        } else if (c == u'\'') {
            // A single-quoted literal keeps '' as an escaped quote. An unclosed one runs to the
            // end of the text.
            const qsizetype start = i++;
            while (i < n) {
                if (trimmed[i] == u'\'' && i + 1 < n && trimmed[i + 1] == u'\'')
                    i += 2;
                else if (trimmed[i++] == u'\'')
                    break;
            }
            t.push_back({Token::Literal, trimmed.mid(start, i - start)});
        } else if (c == u'"') {
            // A double-quoted text is a literal in this dialect, never a name.
            const qsizetype close = trimmed.indexOf(u'"', i + 1);
            const qsizetype end = close < 0 ? n : close;
            // Single quotes inside are doubled. Example: "O'Brien" becomes 'O''Brien'. An unclosed
            // one takes the rest of the text, and i passes n, ending the loop.
            QString text = trimmed.mid(i + 1, end - i - 1);
            text.replace(QLatin1Char('\''), QLatin1String("''"));
            t.push_back({Token::Literal, QLatin1Char('\'') + text + QLatin1Char('\'')});
            i = end + 1;
        } else if (c == u'[' || c.isLetter() || c == u'_') {
            QString name;
            const bool bracketed = c == u'[';
            // A bracketed name is never a keyword and is always quoted, registered or not.
            if (bracketed) {
                const qsizetype close = trimmed.indexOf(u']', i + 1);
                const qsizetype end = close < 0 ? n : close;
                name = trimmed.mid(i + 1, end - i - 1);
                i = end + 1;
            } else {
                const qsizetype start = i;
                while (i < n && isWordChar(trimmed[i]))
                    ++i;
                name = trimmed.mid(start, i - start);
            }
            Token tok{Token::Name};
            tok.folded = Fold::key(name);
            tok.keyword = !bracketed && isKeyword(tok.folded);
            // A registered name goes out in its canonical spelling; otherwise it goes out as
            // typed.
            const QString canon = tok.keyword ? QString() : m_names.value(tok.folded);
            if (!canon.isEmpty())
                tok.text = quoted(canon);
            else
                tok.text = bracketed ? quoted(name) : name;
            // Only registered columns get a column, and that is what columnRef needs to treat a
            // name as a column reference.
            if (!tok.keyword)
                tok.column = m_columns.value(tok.folded);
            t.push_back(tok);
        } else if (c == u'?') {
            t.push_back({Token::Param, QStringLiteral("?")});
            ++i;
        } else if (c == u'=' || c == u'<' || c == u'>' || c == u'!') {
            const qsizetype start = i++;
            // An operator starts with = < > or ! and takes any = or > after it, giving =, ==, <>,
            // !=, <= or >=.
            while (i < n && (trimmed[i] == u'=' || trimmed[i] == u'>'))
                ++i;
            t.push_back({Token::Op, trimmed.mid(start, i - start)});
        } else {
            t.push_back({Token::Punct, QString(c)});
            ++i;
        }
    }

    auto isWord = [&](size_t k, const char16_t *w) {
        // Only keyword tokens match, so a bracketed [order] is never taken for ORDER.
        return k < t.size() && t[k].kind == Token::Name && t[k].keyword && t[k].folded == QStringView(w);
    };
    auto nextSolid = [&](size_t k) {
        while (k < t.size() && t[k].kind == Token::Space)
            ++k;
        return k;
    };
    // A column reference: name, or table.name; returns the index after it, or `from` when there is none.
    auto columnRef = [&](size_t k, QString *column) -> size_t {
        if (k >= t.size() || t[k].kind != Token::Name || t[k].keyword)
            return k;
        size_t last = k;
        // table.column uses the column of the last name; the table part need not be registered.
        if (k + 2 < t.size() && t[k + 1].kind == Token::Punct && t[k + 1].text == u"." &&
            t[k + 2].kind == Token::Name && !t[k + 2].keyword)
            last = k + 2;
        if (t[last].column.isEmpty())
            return k;
        if (last + 1 < t.size() && t[last + 1].kind == Token::Punct && t[last + 1].text == u"(")
            return k; // a function, not a column
        *column = t[last].column;
        return last + 1;
    };
    auto joined = [&](size_t from, size_t to) {
        QString s;
        for (size_t k = from; k < to; ++k)
            s += t[k].text;
        return s;
    };

    // What the statement is: its target and whether its rows are plain rows of that one table.
    Statement st;
    const Object *target = nullptr;
    // Only a statement that starts with SELECT can be writable.
    bool plain = isWord(nextSolid(0), u"select");
    int selects = 0;
    enum { Start, List, From, Rest } part = Start;
    int depth = 0;
    for (size_t k = 0; k < t.size(); ++k) {
        const Token &tok = t[k];
        if (tok.kind == Token::Punct && tok.text == u"(")
            ++depth;
        if (tok.kind == Token::Punct && tok.text == u")")
            --depth;
        if (tok.kind == Token::Name && tok.keyword) {
            // A subquery in WHERE (rowid IN (SELECT ...)) only narrows the rows; anywhere else a second
            // SELECT makes the result something other than rows of one table.
            if (tok.folded == u"select" && (depth == 0 ? ++selects > 1 : part != Rest))
                plain = false;
            if (tok.folded == u"distinct" || tok.folded == u"group" || tok.folded == u"having" ||
                tok.folded == u"join" || tok.folded == u"union" || tok.folded == u"intersect" ||
                tok.folded == u"except")
                plain = false;
            // Keywords inside parentheses in WHERE or ORDER (a subquery) leave part unchanged, so
            // the subquery's FROM is not read as the outer FROM.
            if (depth > 0 && part == Rest)
                continue;
            if (tok.folded == u"select")
                part = List;
            else if (tok.folded == u"from" && depth == 0)
                part = From;
            else if (tok.folded == u"where" || tok.folded == u"order" || tok.folded == u"limit")
                part = Rest;
            continue;
        }
        // Anything in the select list other than names, *, commas and dots marks a computed
        // column: a literal, an operator, a parenthesis or a number.
        if (part == List && tok.kind != Token::Space && tok.kind != Token::Name &&
            !(tok.kind == Token::Punct && (tok.text == u"*" || tok.text == u"," || tok.text == u".")))
            plain = false; // a computed column
        // A name that is neither a registered column nor an object, such as an alias after AS,
        // means the rows are not plain.
        if (part == List && tok.kind == Token::Name && tok.column.isEmpty() && !object(tok.folded))
            plain = false;
        // The first object name after FROM becomes the target. Any later token other than space (a
        // comma, an alias, ON) makes the rows not plain.
        if (part == From && tok.kind == Token::Name && !target)
            target = object(tok.folded);
        else if (part == From && tok.kind != Token::Space)
            plain = false; // a second table, an alias or a subquery
    }
    if (target)
        st.target = target->isView ? target->base : target->name;
    // A view stands for its base table. Writing needs the rows to be plain, plus an identity
    // column and a target.
    st.writable = plain && target && !target->identity.isEmpty() && !st.target.isEmpty();

    // The text, with the comparisons and orders of this dialect.
    QString out;
    out.reserve(trimmed.size() + 64);
    bool inOrder = false;
    bool inWhere = false;
    bool identityAdded = false; // in the outer select only, not in a subquery of its WHERE
    int orderTerms = 0;
    for (size_t k = 0; k < t.size();) {
        const Token &tok = t[k];
        if (tok.kind == Token::Name && tok.keyword) {
            if (tok.folded == u"where")
                inWhere = true, inOrder = false;
            else if (tok.folded == u"order")
                inOrder = true, inWhere = false, orderTerms = 0;
            else if (tok.folded == u"limit" || tok.folded == u"group")
                inOrder = inWhere = false;
            out += tok.text;
            // The first SELECT of a writable statement gets the identity column first. Example:
            // SELECT * FROM Caixa becomes SELECT "Caixa".rowid AS "__rid", * FROM "Caixa". For a
            // view, the view's own identity column is used instead.
            if (tok.folded == u"select" && st.writable && !identityAdded) {
                identityAdded = true;
                const QString id = target->isView ? quoted(target->name) + QLatin1Char('.') + quoted(target->identity)
                                                  : quoted(target->name) + QStringLiteral(".rowid");
                out += QLatin1Char(' ') + id + QStringLiteral(" AS \"__rid\",");
            }
            ++k;
            continue;
        }
        QString column;
        const size_t after = columnRef(k, &column);
        if (after == k) {
            out += tok.text;
            ++k;
            continue;
        }
        const QString ref = joined(k, after);
        // In WHERE, =, <> and != against a literal, a parameter or another column fold both sides
        // and add NOCASE. Example: Nome = ? compares the folded Nome with the folded parameter.
        // Date columns and other operators, such as LIKE, stay as written.
        if (inWhere && !isDateColumn(column)) {
            const size_t op = nextSolid(after);
            if (op < t.size() && t[op].kind == Token::Op &&
                (t[op].text == u"=" || t[op].text == u"<>" || t[op].text == u"!=")) {
                const size_t rhs = nextSolid(op + 1);
                QString rhsColumn;
                size_t rhsEnd = rhs;
                if (rhs < t.size() && (t[rhs].kind == Token::Literal || t[rhs].kind == Token::Param))
                    rhsEnd = rhs + 1;
                else
                    rhsEnd = columnRef(rhs, &rhsColumn);
                // When the right side is none of those (for example a number or a function), the
                // comparison falls through and is written unchanged.
                if (rhsEnd > rhs) {
                    out += foldExpr(ref) + QLatin1Char(' ') + t[op].text + QLatin1Char(' ') +
                           foldExpr(joined(rhs, rhsEnd)) + QStringLiteral(" COLLATE NOCASE");
                    k = rhsEnd;
                    continue;
                }
            }
        }
        // In ORDER BY, a term that has no COLLATE of its own is rewritten in two cases: the first
        // column referenced gets COLLATE ptbr, and every date column gets dateKey. Example: ORDER
        // BY Nome, Data gives Nome COLLATE ptbr, then dateKey(Data). orderTerms counts only column
        // references.
        if (inOrder) {
            const size_t next = nextSolid(after);
            const bool collated = isWord(next, u"collate");
            const bool first = orderTerms++ == 0;
            if (!collated && (first || isDateColumn(column))) {
                out += isDateColumn(column) ? dateKey(ref) : ref + QStringLiteral(" COLLATE ptbr");
                k = after;
                continue;
            }
        }
        out += ref;
        k = after;
    }
    // The statement goes out as UTF-8 for preparing.
    st.sql = out.toUtf8();
    return st;
}
