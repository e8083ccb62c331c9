#include "SqlDialect.h"
#include "Fold.h"

#include <QSet>

namespace {

// Words that stay SQL even where a table or column happens to share their spelling.
bool isKeyword(const QString &folded)
{
    static const QSet<QString> words = {
        QStringLiteral("select"), QStringLiteral("from"),  QStringLiteral("where"), QStringLiteral("order"),
        QStringLiteral("by"),     QStringLiteral("and"),   QStringLiteral("or"),    QStringLiteral("not"),
        QStringLiteral("like"),   QStringLiteral("asc"),   QStringLiteral("desc"),  QStringLiteral("is"),
        QStringLiteral("null"),   QStringLiteral("in"),    QStringLiteral("as"),    QStringLiteral("escape"),
        QStringLiteral("distinct"), QStringLiteral("between"), QStringLiteral("rowid")};
    return words.contains(folded);
}

bool isWordChar(QChar c)
{
    return c.isLetterOrNumber() || c == u'_';
}

} // namespace

void SqlDialect::addObject(const Object &object)
{
    m_objects.insert(Fold::key(object.name), object);
    m_names.insert(Fold::key(object.name), object.name);
}

void SqlDialect::addColumn(const QString &name)
{
    m_names.insert(Fold::key(name), name);
}

const SqlDialect::Object *SqlDialect::object(const QString &name) const
{
    const auto it = m_objects.constFind(Fold::key(name));
    return it == m_objects.cend() ? nullptr : &it.value();
}

QString SqlDialect::canonical(const QString &name) const
{
    return m_names.value(Fold::key(name));
}

QString SqlDialect::quoted(const QString &identifier)
{
    QString q = identifier;
    q.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + q + QLatin1Char('"');
}

SqlDialect::Statement SqlDialect::translate(const QString &source) const
{
    const QString trimmed = source.trimmed();
    if (const Object *bare = object(trimmed))
        return translate(QStringLiteral("SELECT * FROM [") + bare->name + QLatin1Char(']'));

    Statement st;
    QString out;
    out.reserve(trimmed.size() + 48);
    qsizetype selectEnd = -1;
    bool afterFrom = false;
    const qsizetype n = trimmed.size();

    auto identifier = [&](const QString &name, bool bracketed) {
        const QString folded = Fold::key(name);
        QString canon;
        if (bracketed || !isKeyword(folded))
            canon = m_names.value(folded);
        if (afterFrom && st.target.isEmpty() && !canon.isEmpty()) {
            if (const Object *o = object(canon)) {
                st.target = o->name;
                st.identity = o->identity;
                st.isView = o->isView;
            }
            afterFrom = false;
        }
        if (!canon.isEmpty())
            out += quoted(canon);
        else if (bracketed)
            out += quoted(name);
        else
            out += name;
        if (!bracketed && selectEnd < 0 && folded == u"select")
            selectEnd = out.size();
        if (!bracketed && folded == u"from" && st.target.isEmpty())
            afterFrom = true;
    };

    for (qsizetype i = 0; i < n;) {
        const QChar c = trimmed[i];
        if (c == u'\'') {
            const qsizetype start = i++;
            while (i < n) {
                if (trimmed[i] == u'\'' && i + 1 < n && trimmed[i + 1] == u'\'')
                    i += 2;
                else if (trimmed[i++] == u'\'')
                    break;
            }
            out += QStringView(trimmed).mid(start, i - start);
        } else if (c == u'"') {
            // A double-quoted text is a literal in this dialect, never a name.
            const qsizetype close = trimmed.indexOf(u'"', i + 1);
            const qsizetype end = close < 0 ? n : close;
            QString text = trimmed.mid(i + 1, end - i - 1);
            text.replace(QLatin1Char('\''), QLatin1String("''"));
            out += QLatin1Char('\'') + text + QLatin1Char('\'');
            i = end + 1;
        } else if (c == u'[') {
            const qsizetype close = trimmed.indexOf(u']', i + 1);
            const qsizetype end = close < 0 ? n : close;
            identifier(trimmed.mid(i + 1, end - i - 1), true);
            i = end + 1;
        } else if (c.isLetter() || c == u'_') {
            const qsizetype start = i;
            while (i < n && isWordChar(trimmed[i]))
                ++i;
            identifier(trimmed.mid(start, i - start), false);
        } else {
            out += c;
            ++i;
        }
    }

    if (selectEnd >= 0 && !st.identity.isEmpty()) {
        const QString id = st.identity == u"rowid" ? quoted(st.target) + QStringLiteral(".rowid")
                                                   : quoted(st.target) + QLatin1Char('.') + quoted(st.identity);
        out.insert(selectEnd, QLatin1Char(' ') + id + QStringLiteral(" AS \"__rid\","));
    }
    st.sql = out.toUtf8();
    return st;
}
