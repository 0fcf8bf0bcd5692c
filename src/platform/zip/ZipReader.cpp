/*
 * Unpacks a zip archive in two passes: the first reads every entry's name, turns it into a path
 * under the base folder and notes its Unix mode, and refuses the whole archive on the first name
 * that would leave that folder. Only then does the second pass create folders and stream each
 * file's bytes into a file writer. The libzip handle opened by openArchive lives for the whole
 * call, and every failure becomes a ZipError of the matching kind. Files already written by the
 * time a later entry fails stay in place.
 */
#include "ZipReader.h"

#include "platform/os/FileWriter.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <zip.h>

#include <memory>

using namespace Qt::StringLiterals;

namespace platform::zip {

namespace {

using Archive = std::unique_ptr<zip_t, decltype(&zip_discard)>;

// Opens read-only with libzip's consistency checks, so a damaged archive fails here rather than
// during extraction. The failure code is turned into libzip's text through a temporary
// zip_error_t.
Archive openArchive(const QString &fileName)
{
    int code = 0;
    zip_t *za = zip_open(QFile::encodeName(fileName).constData(), ZIP_RDONLY | ZIP_CHECKCONS, &code);
    if (!za) {
        zip_error_t error;
        zip_error_init_with_code(&error, code);
        const QString why = QString::fromUtf8(zip_error_strerror(&error));
        zip_error_fini(&error);
        throw ZipError(ZipError::Kind::NotAnArchive, fileName, why, u"Cannot open the archive "_s + fileName + u": "_s + why);
    }
    // zip_discard closes the handle without writing anything back to the archive.
    return Archive(za, &zip_discard);
}

QString lastError(zip_t *za)
{
    return QString::fromUtf8(zip_strerror(za));
}

// Also carries the writer's own error code as the system error.
ZipError notWritten(const QString &target, const os::FileWriter &out)
{
    return ZipError(ZipError::Kind::NotWritten, target, out.errorString(),
                    u"Cannot write "_s + target + u": "_s + out.errorString(), out.error());
}

// One entry as judged in the first pass and then written in the second.
struct Entry
{
    zip_uint64_t index;
    QString path; // relative to the base folder
    bool folder;
    QFile::Permissions permissions;
    bool hasPermissions;
};

// Maps the nine rwx bits one by one, so 0755 gives owner read, write and execute, and read and
// execute for group and others.
QFile::Permissions fromMode(zip_uint32_t mode)
{
    QFile::Permissions p;
    const struct
    {
        zip_uint32_t bit;
        QFile::Permission permission;
    } bits[] = {{0400, QFile::ReadOwner},  {0200, QFile::WriteOwner}, {0100, QFile::ExeOwner},
                {0040, QFile::ReadGroup},  {0020, QFile::WriteGroup}, {0010, QFile::ExeGroup},
                {0004, QFile::ReadOther},  {0002, QFile::WriteOther}, {0001, QFile::ExeOther}};
    for (const auto &b : bits)
        if (mode & b.bit)
            p |= b.permission;
    // Read and write for the current user are always added, so the program can still read and
    // replace a file it has unpacked.
    return p | QFile::ReadUser | QFile::WriteUser;
}

} // namespace

// Backslashes count as separators, then absolute names, drive letters, ".." and any part with a
// colon give an empty result. "." parts and empty parts are dropped, so "./a//b" gives "a/b",
// "a\..\b" gives empty, and "." or "/" gives empty too.
QString safeEntryPath(const QString &entryName)
{
    QString name = entryName;
    name.replace(u'\\', u'/');
    if (name.startsWith(u'/') || (name.size() >= 2 && name[1] == u':'))
        return {};
    QStringList parts;
    for (const QString &part : name.split(u'/', Qt::SkipEmptyParts)) {
        if (part == u".."_s || part.contains(u':'))
            return {};
        if (part != u"."_s)
            parts << part;
    }
    return parts.join(u'/');
}

QStringList ZipReader::ExtractAll() const
{
    Archive archive = openArchive(FileName);
    zip_t *za = archive.get();
    const zip_int64_t count = zip_get_num_entries(za, 0);

    // Every name is judged before the first file is written.
    QList<Entry> entries;
    for (zip_int64_t i = 0; i < count; ++i) {
        // ZIP_FL_ENC_GUESS has libzip guess the name's encoding and hand it over as UTF-8.
        const char *raw = zip_get_name(za, zip_uint64_t(i), ZIP_FL_ENC_GUESS);
        if (!raw)
            throw ZipError(ZipError::Kind::NotRead, FileName, lastError(za),
                           u"Cannot read the archive "_s + FileName + u": "_s + lastError(za));
        const QString name = QString::fromUtf8(raw);
        const QString path = safeEntryPath(name);
        if (path.isEmpty())
            throw ZipError(ZipError::Kind::UnsafeEntry, name, QString(),
                           u"The archive "_s + FileName + u" holds the entry \""_s + name
                               + u"\", which would be written outside "_s + BaseDir);
        // An entry is a folder only when its raw name ends in a separator.
        Entry e{zip_uint64_t(i), path, name.endsWith(u'/') || name.endsWith(u'\\'), {}, false};
        zip_uint8_t system = 0;
        zip_uint32_t attributes = 0;
        // Archives made on Unix keep the file mode in the upper 16 bits of the external
        // attributes; zero there means no mode was stored, and the entry keeps its default
        // permissions.
        if (zip_file_get_external_attributes(za, e.index, 0, &system, &attributes) == 0 && system == ZIP_OPSYS_UNIX
            && (attributes >> 16) != 0) {
            e.permissions = fromMode((attributes >> 16) & 0777);
            e.hasPermissions = true;
        }
        entries << e;
    }

    const QDir base(BaseDir);
    // mkpath(".") creates BaseDir itself, along with any missing parents.
    if (!base.mkpath(u"."_s))
        throw ZipError(ZipError::Kind::NotWritten, BaseDir, QString(), u"Cannot create the folder "_s + BaseDir);
    QStringList written;
    for (const Entry &e : entries) {
        const QString target = base.filePath(e.path);
        if (e.folder) {
            if (!base.mkpath(e.path))
                throw ZipError(ZipError::Kind::NotWritten, target, QString(), u"Cannot create the folder "_s + target);
            continue;
        }
        // An archive need not list its folders as entries, so each file's parent folder is made
        // here.
        if (!base.mkpath(QFileInfo(e.path).path()))
            throw ZipError(ZipError::Kind::NotWritten, target, QString(), u"Cannot create the folder of "_s + target);
        std::unique_ptr<zip_file_t, decltype(&zip_fclose)> in(zip_fopen_index(za, e.index, 0), &zip_fclose);
        if (!in)
            throw ZipError(ZipError::Kind::NotRead, e.path, lastError(za),
                           u"Cannot read "_s + e.path + u" from the archive "_s + FileName + u": "_s + lastError(za));
        os::FileWriter out;
        if (!out.open(target, os::FileWriter::Mode::Replace))
            throw notWritten(target, out);
        char buffer[64 * 1024];
        for (;;) {
            // Reads in 64 KiB chunks; a negative count is a read error and zero is the end of the
            // entry.
            const zip_int64_t n = zip_fread(in.get(), buffer, sizeof buffer);
            if (n < 0) {
                const QString why = QString::fromUtf8(zip_file_strerror(in.get()));
                throw ZipError(ZipError::Kind::NotRead, e.path, why,
                               u"Cannot read "_s + e.path + u" from the archive "_s + FileName + u": "_s + why);
            }
            if (n == 0)
                break;
            if (!out.write(QByteArrayView(buffer, qsizetype(n))))
                throw notWritten(target, out);
        }
        // The bytes count as written only after commit succeeds.
        if (!out.commit())
            throw notWritten(target, out);
        // Permissions are set after the commit, so they land on the final file.
        if (e.hasPermissions)
            QFile::setPermissions(target, e.permissions);
        // Only files are listed; folders are made but not returned.
        written << target;
    }
    return written;
}

} // namespace platform::zip
