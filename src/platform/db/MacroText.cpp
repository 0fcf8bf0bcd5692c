/*
 * Substitutes &NAME macros in SQL text and lists which names a text uses. One scanner walks the
 * text, skipping quoted strings, comments and the pair &&, and reports each macro's span. expand
 * copies the text between spans plus the stored value for each span. namesIn collects the
 * upper-cased names instead. Values are keyed by upper-cased name, so setValue and lookups ignore
 * case.
 */
#include "MacroText.h"

using namespace Qt::StringLiterals;

namespace platform::db {

namespace {

bool isNameChar(QChar c)
{
    return c.isLetterOrNumber() || c == u'_';
}

// Walks the text; calls onMacro(start, end) for each "&NAME" outside quotes and comments.
template<typename F>
void scan(const QString &sql, F onMacro)
{
    const qsizetype n = sql.size();
    qsizetype i = 0;
    while (i < n) {
        const QChar c = sql[i];
        if (c == u'\'' || c == u'"' || c == u'`') {
            // A doubled quote inside stays inside; NO_BACKSLASH_ESCAPES makes "\" ordinary.
            qsizetype j = i + 1;
            while (j < n) {
                if (sql[j] == c) {
                    // In 'it''s &X' the pair '' is skipped, so &X is still inside the quotes and
                    // left alone.
                    if (j + 1 < n && sql[j + 1] == c) {
                        j += 2;
                        continue;
                    }
                    break;
                }
                ++j;
            }
            // An unclosed quote runs to the end of the text: j stops at n and i becomes n + 1,
            // which ends the loop.
            i = j + 1;
        } else if (c == u'#' || (c == u'-' && i + 2 < n && sql[i + 1] == u'-' && sql[i + 2].isSpace())) {
            while (i < n && sql[i] != u'\n')
                ++i;
        } else if (c == u'/' && i + 1 < n && sql[i + 1] == u'*') {
            const qsizetype end = sql.indexOf(u"*/"_s, i + 2);
            i = end < 0 ? n : end + 2;
        } else if (c == u'&' && i + 1 < n && sql[i + 1] == u'&') {
            i += 2;
        } else if (c == u'&' && i + 1 < n && isNameChar(sql[i + 1])) {
            qsizetype j = i + 1;
            while (j < n && isNameChar(sql[j]))
                ++j;
            onMacro(i, j);
            i = j;
        } else {
            ++i;
        }
    }
}

} // namespace

void MacroText::setValue(const QString &name, const QString &text)
{
    m_values.insert(name.toUpper(), text);
}

QString MacroText::value(const QString &name) const
{
    return m_values.value(name.toUpper());
}

QString MacroText::expand(const QString &sql) const
{
    if (!sql.contains(u'&'))
        return sql;
    QString out;
    out.reserve(sql.size() + 256);
    qsizetype copied = 0;
    scan(sql, [&](qsizetype start, qsizetype end) {
        out += QStringView(sql).mid(copied, start - copied);
        out += m_values.value(sql.mid(start + 1, end - start - 1).toUpper());
        copied = end;
    });
    out += QStringView(sql).mid(copied);
    return out;
}

QStringList MacroText::namesIn(const QString &sql)
{
    QStringList names;
    scan(sql, [&](qsizetype start, qsizetype end) {
        const QString name = sql.mid(start + 1, end - start - 1).toUpper();
        if (!names.contains(name))
            names << name;
    });
    return names;
}

} // namespace platform::db
