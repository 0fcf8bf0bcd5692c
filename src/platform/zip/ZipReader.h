#pragma once

#include "platform/os/Error.h"

#include <QString>
#include <QStringList>

// Unpacks a zip archive, the way the update archive is unpacked.
namespace platform::zip {

class ZipError : public Error
{
public:
    using Error::Error;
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
