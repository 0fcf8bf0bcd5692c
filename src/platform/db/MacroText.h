#pragma once

#include <QHash>
#include <QString>
#include <QStringList>

namespace platform::db {

// SQL text with named macros: "&WHERE" is replaced by the macro's text when the query opens.
// Names are letters, digits and underscores, matched without regard to case; a name without a
// value expands to nothing. Quoted text ('..', "..", `..`) and comments are left alone, so a
// value holding "&" is never taken for a macro.
class MacroText
{
public:
    void setValue(const QString &name, const QString &text);
    QString value(const QString &name) const;
    void clear() { m_values.clear(); }

    QString expand(const QString &sql) const;
    // The macro names the text uses, in order of first use, upper-cased.
    static QStringList namesIn(const QString &sql);

private:
    QHash<QString, QString> m_values;
};

} // namespace platform::db
