/*
 * Mounts a size-limited tmpfs in a temporary folder on construction and lazily unmounts it on
 * destruction. free() reports the room left through statvfs, and fillLeaving() and roomOf() let a
 * test size that room against a given file.
 */
#include "SmallDisk.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstring>

#include <sys/mount.h>
#include <sys/statvfs.h>

using namespace Qt::StringLiterals;

namespace testsupport {

SmallDisk::SmallDisk(qint64 bytes)
{
    m_path = QDir(m_dir.path()).filePath(u"disk"_s);
    QDir().mkpath(m_path);
    const QByteArray options = "size=" + QByteArray::number(bytes) + ",mode=0777";
    // A zero return means mounted; anything else keeps errno's text as the refusal, and mode 0777
    // opens the disk's root folder to every user.
    if (::mount("tmpfs", QFile::encodeName(m_path).constData(), "tmpfs", MS_NOSUID | MS_NODEV, options.constData())
        == 0)
        m_mounted = true;
    else
        m_refusal = u"a small filesystem cannot be mounted here: "_s + QString::fromLocal8Bit(std::strerror(errno));
}

SmallDisk::~SmallDisk()
{
    if (m_mounted)
        ::umount2(QFile::encodeName(m_path).constData(), MNT_DETACH);
}

qint64 SmallDisk::free() const
{
    struct statvfs st
    {
    };
    if (::statvfs(QFile::encodeName(m_path).constData(), &st) != 0)
        return 0;
    // f_bavail counts the blocks free to unprivileged users, in units of f_frsize; a failed
    // statvfs reports 0.
    return qint64(st.f_bavail) * qint64(st.f_frsize);
}

qint64 SmallDisk::roomOf(const QString &file)
{
    constexpr qint64 page = 4096;
    // Example: 5000 bytes gives (5000+4095)/4096 = 2 pages, 8192 bytes; an empty or missing file
    // gives 0.
    return (QFileInfo(file).size() + page - 1) / page * page;
}

void SmallDisk::fillLeaving(qint64 bytes)
{
    QFile filler(QDir(m_path).filePath(u"lain.bin"_s));
    if (!filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return;
    // One unbuffered write of free() minus bytes; when that is not positive, the filler stays an
    // empty file.
    const qint64 take = free() - bytes;
    if (take > 0)
        filler.write(QByteArray(take, 'x'));
    filler.close();
}

} // namespace testsupport
