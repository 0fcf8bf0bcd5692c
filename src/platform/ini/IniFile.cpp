/*
 * Reads and edits INI text line by line, keeping every line's text so untouched lines are written
 * back unchanged. parse() splits the text into the lines before the first header and into
 * sections, tagging each line with its trimmed key or none. Lookups compare section and key names
 * without regard to case and take the first match. The free functions each load the file, act on
 * the document and, for a change, save it whole. A file that exists but cannot be read is never
 * saved over.
 */
#include "IniFile.h"

#include "platform/os/AnsiText.h"
#include "platform/os/FileReader.h"
#include "platform/os/FileWriter.h"

#include <cerrno>

using namespace Qt::StringLiterals;

namespace platform::ini {

namespace {

bool sameName(const QString &a, const QString &b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

QString keyOf(const QString &line)
{
    const QString t = line.trimmed();
    if (t.isEmpty() || t.startsWith(u';'))
        return {};
    const qsizetype eq = t.indexOf(u'=');
    // A line with no '=', or one that starts with it, has no key: "a = b" gives "a", "=b" gives
    // nothing and is kept as plain text.
    return eq <= 0 ? QString() : t.left(eq).trimmed();
}

QString valueOf(const QString &line)
{
    // Everything after the first '=' counts, so a value may hold '=': the line k = "a=b" gives
    // a=b.
    QString v = line.mid(line.indexOf(u'=') + 1).trimmed();
    // At least two characters, so a lone quote stays; a quote at one end only, or two different
    // quotes, stay too.
    if (v.size() >= 2 && (v.front() == u'"' || v.front() == u'\'') && v.back() == v.front())
        v = v.mid(1, v.size() - 2);
    return v;
}

// A line break inside a value would make the rest of it a line of its own.
QString oneLine(QString value)
{
    value.replace(u'\r', u' ');
    value.replace(u'\n', u' ');
    return value;
}

} // namespace

IniDocument IniDocument::parse(const QString &text)
{
    IniDocument doc;
    if (text.isEmpty())
        return doc;
    const QStringList lines = text.split(u'\n');
    // Text ending in a newline splits into a final empty item; skipping it keeps load-then-save
    // from adding a blank line each time.
    const qsizetype n = text.endsWith(u'\n') ? lines.size() - 1 : lines.size();
    for (qsizetype i = 0; i < n; ++i) {
        QString line = lines[i];
        // The CR of a CR LF line is dropped here; toText writes CR LF after every line.
        if (line.endsWith(u'\r'))
            line.chop(1);
        const QString t = line.trimmed();
        if (t.startsWith(u'[')) {
            const qsizetype close = t.indexOf(u']');
            // A header without ']' takes the rest of the line as its name; the line itself is kept
            // as written for toText.
            doc.m_sections.push_back({line, (close < 0 ? t.mid(1) : t.mid(1, close - 1)).trimmed(), {}});
        } else if (doc.m_sections.empty()) {
            doc.m_preamble.push_back({line, {}});
        } else {
            doc.m_sections.back().lines.push_back({line, keyOf(line)});
        }
    }
    return doc;
}

IniDocument IniDocument::load(const QString &fileName, bool *ok, int *systemError)
{
    // Read whole or not at all: a document read in part would be saved back over the rest.
    QByteArray bytes;
    const int error = os::readWholeFile(fileName, bytes);
    // A missing file counts as read, giving an empty document, so writeString can create the file.
    const bool read = error == 0 || error == ENOENT;
    if (ok)
        *ok = read;
    if (systemError)
        *systemError = read ? 0 : error;
    if (error != 0)
        return {};
    return parse(os::decodeText(bytes));
}

QString IniDocument::toText() const
{
    QString out;
    for (const Line &l : m_preamble)
        out += l.text + u"\r\n"_s;
    for (const Section &s : m_sections) {
        out += s.header + u"\r\n"_s;
        for (const Line &l : s.lines)
            out += l.text + u"\r\n"_s;
    }
    return out;
}

bool IniDocument::save(const QString &fileName, int *systemError) const
{
    // Put in place whole: a full disk leaves the settings as they were, not cut off.
    os::FileWriter file;
    file.directWriteFallback = true;
    // Each step runs only if the one before succeeded; systemError gets file.error() whether or
    // not the save worked.
    const bool saved = file.open(fileName, os::FileWriter::Mode::Replace) && file.write(toText().toUtf8()) && file.commit();
    if (systemError)
        *systemError = file.error();
    return saved;
}

IniDocument::Section *IniDocument::findSection(const QString &name)
{
    const QString n = name.trimmed();
    for (Section &s : m_sections)
        if (sameName(s.name, n))
            return &s;
    return nullptr;
}

const IniDocument::Section *IniDocument::findSection(const QString &name) const
{
    // One search serves both overloads; the const one hands back a const pointer, so nothing is
    // changed through it.
    return const_cast<IniDocument *>(this)->findSection(name);
}

QStringList IniDocument::sections() const
{
    QStringList out;
    for (const Section &s : m_sections)
        out += s.name;
    return out;
}

QStringList IniDocument::keys(const QString &section) const
{
    QStringList out;
    // Keys come in file order, duplicates included; an unknown section gives an empty list.
    if (const Section *s = findSection(section))
        for (const Line &l : s->lines)
            if (!l.key.isEmpty())
                out += l.key;
    return out;
}

bool IniDocument::hasSection(const QString &section) const
{
    return findSection(section) != nullptr;
}

std::optional<QString> IniDocument::value(const QString &section, const QString &key) const
{
    const Section *s = findSection(section);
    if (!s)
        return std::nullopt;
    const QString k = key.trimmed();
    // When a key appears twice, the first line wins.
    for (const Line &l : s->lines)
        if (!l.key.isEmpty() && sameName(l.key, k))
            return valueOf(l.text);
    return std::nullopt;
}

QString IniDocument::value(const QString &section, const QString &key, const QString &fallback) const
{
    return value(section, key).value_or(fallback);
}

void IniDocument::setValue(const QString &section, const QString &key, const QString &value)
{
    const QString k = key.trimmed();
    Section *s = findSection(section);
    if (!s) {
        // An unknown section is added at the end, under a header built from the trimmed name.
        m_sections.push_back({u'[' + section.trimmed() + u']', section.trimmed(), {}});
        s = &m_sections.back();
    }
    auto lastKey = s->lines.end();
    for (auto it = s->lines.begin(); it != s->lines.end(); ++it) {
        if (it->key.isEmpty())
            continue;
        if (sameName(it->key, k)) {
            // The line is rebuilt from the key as stored, so the old spacing and quotes go but the
            // key keeps its case.
            it->text = it->key + u'=' + oneLine(value);
            return;
        }
        lastKey = it;
    }
    // A new key goes after the section's last key, ahead of the blank lines that end it.
    const auto at = lastKey == s->lines.end() ? s->lines.begin() : lastKey + 1;
    s->lines.insert(at, {k + u'=' + oneLine(value), k});
}

bool IniDocument::removeKey(const QString &section, const QString &key)
{
    Section *s = findSection(section);
    if (!s)
        return false;
    const QString k = key.trimmed();
    for (auto it = s->lines.begin(); it != s->lines.end(); ++it) {
        if (!it->key.isEmpty() && sameName(it->key, k)) {
            // Only the first match goes; a duplicate further down then becomes the value read.
            s->lines.erase(it);
            return true;
        }
    }
    return false;
}

bool IniDocument::removeSection(const QString &section)
{
    Section *s = findSection(section);
    if (!s)
        return false;
    // findSection gives a pointer into m_sections, so subtracting data() gives the index to erase.
    m_sections.erase(m_sections.begin() + (s - m_sections.data()));
    return true;
}

QString readString(const QString &fileName, const QString &section, const QString &key, const QString &fallback)
{
    // A file that cannot be read gives an empty document, and so the fallback.
    return IniDocument::load(fileName).value(section, key, fallback);
}

QStringList readSections(const QString &fileName)
{
    return IniDocument::load(fileName).sections();
}

QStringList readKeys(const QString &fileName, const QString &section)
{
    return IniDocument::load(fileName).keys(section);
}

bool writeString(const QString &fileName, const QString &section, const QString &key, const QString &value,
                 int *systemError)
{
    if (systemError)
        *systemError = 0;
    // Blank section or key names write nothing and leave systemError at 0.
    if (section.trimmed().isEmpty() || key.trimmed().isEmpty())
        return false;
    bool ok = false;
    IniDocument doc = IniDocument::load(fileName, &ok, systemError);
    if (!ok)
        return false;
    doc.setValue(section, key, value);
    return doc.save(fileName, systemError);
}

bool deleteKey(const QString &fileName, const QString &section, const QString &key)
{
    bool ok = false;
    IniDocument doc = IniDocument::load(fileName, &ok);
    if (!ok)
        return false;
    if (!doc.removeKey(section, key))
        return true;
    return doc.save(fileName);
}

bool eraseSection(const QString &fileName, const QString &section)
{
    bool ok = false;
    IniDocument doc = IniDocument::load(fileName, &ok);
    if (!ok)
        return false;
    if (!doc.removeSection(section))
        return true;
    return doc.save(fileName);
}

} // namespace platform::ini
