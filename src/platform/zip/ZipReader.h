#pragma once

#include "platform/os/Error.h"

#include <QString>
#include <QStringList>

// Unpacks a zip archive, the way the update archive is unpacked.
namespace platform::zip {

class ZipError : public Error
{
public:
    enum class Kind {
        NotAnArchive, // the archive cannot be opened: no zip file, damaged, missing
        UnsafeEntry,  // an entry's path would leave the folder unpacked into
        NotRead,      // an entry cannot be read out of the archive
        NotWritten,   // a file or folder cannot be made in the folder unpacked into
    };

    // path: the archive, the entry or the file written, as the kind says; detail: the zip
    // library's or the file system's own text.
    ZipError(Kind kind, const QString &path, const QString &detail, const QString &message, int systemError = 0)
        : Error(message, systemError), m_kind(kind), m_path(path), m_detail(detail)
    {
    }
    Kind kind() const noexcept { return m_kind; }
    const QString &path() const noexcept { return m_path; }
    const QString &detail() const noexcept { return m_detail; }

private:
    Kind m_kind;
    QString m_path;
    QString m_detail;
};

// The zip reader as a component of a window: the archive FileName is unpacked into BaseDir.
class ZipReader
{
public:
    QString BaseDir;
    QString FileName;

    // Every file of the archive goes to BaseDir (created when missing) under its path inside
    // the archive, folders made as needed and files of the same name replaced; "\" counts as a
    // folder separator. Unix permission bits stored in the archive are kept. Gives the paths
    // written. An archive that cannot be read raises ZipError; so does any entry whose path
    // would leave BaseDir (absolute, a drive letter, ".."), before anything is written.
    QStringList ExtractAll() const;
};

// The folder-relative path an entry name stands for ("a\b" gives "a/b"); empty when the name
// would leave the folder it is unpacked into, or names no file.
QString safeEntryPath(const QString &entryName);

} // namespace platform::zip
