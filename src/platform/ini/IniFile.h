#pragma once

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

// INI files with the semantics of the Windows profile functions: sections and keys are matched
// without regard to case, keys and values are trimmed, a value between matching quotes loses
// them, lines starting with ";" are comments, and a write leaves every other line as it was.
namespace platform::ini {

// An INI text held in memory. Lines that are neither section headers nor keys (comments,
// blanks) are kept, so a file that is read and written again changes only where it was changed.
class IniDocument
{
public:
    static IniDocument parse(const QString &text);
    // An absent file gives an empty document; ok is false, and systemError the system's error
    // number, when the file exists but cannot be read whole.
    static IniDocument load(const QString &fileName, bool *ok = nullptr, int *systemError = nullptr);
    // Lines end with CR LF.
    QString toText() const;
    // systemError: the system's error number when the file could not be written, else 0.
    bool save(const QString &fileName, int *systemError = nullptr) const;

    bool isEmpty() const { return m_sections.empty(); }
    QStringList sections() const;
    QStringList keys(const QString &section) const;
    bool hasSection(const QString &section) const;
    // nullopt when the section or the key is missing; a stored empty value gives empty text.
    std::optional<QString> value(const QString &section, const QString &key) const;
    QString value(const QString &section, const QString &key, const QString &fallback) const;
    void setValue(const QString &section, const QString &key, const QString &value);
    bool removeKey(const QString &section, const QString &key);
    bool removeSection(const QString &section);

private:
    struct Line
    {
        QString text; // as read (or as written by setValue)
        QString key;  // trimmed; empty for comments and other lines
    };
    struct Section
    {
        QString header; // the "[name]" line as read
        QString name;
        std::vector<Line> lines;
    };
    Section *findSection(const QString &name);
    const Section *findSection(const QString &name) const;

    std::vector<Line> m_preamble; // lines before the first section
    std::vector<Section> m_sections;
};

// One open of the file per call; nothing is cached between calls.
QString readString(const QString &fileName, const QString &section, const QString &key, const QString &fallback = {});
QStringList readSections(const QString &fileName);
QStringList readKeys(const QString &fileName, const QString &section);
// False when the file cannot be read or written; systemError: the system's error number then.
bool writeString(const QString &fileName, const QString &section, const QString &key, const QString &value,
                 int *systemError = nullptr);
bool deleteKey(const QString &fileName, const QString &section, const QString &key);
bool eraseSection(const QString &fileName, const QString &section);

} // namespace platform::ini
