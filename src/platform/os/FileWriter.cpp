#include "FileWriter.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstdio>
#include <cstdlib>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform::os {

namespace {

constexpr qsizetype kBufferSize = 64 * 1024;

} // namespace

unsigned newFileMode()
{
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

FileWriter::~FileWriter()
{
    discard();
}

bool FileWriter::open(const QString &fileName, Mode mode)
{
    discard();
    m_fileName = fileName;
    m_mode = mode;
    m_error = 0;
    m_buffer.clear();
    m_target.clear();
    m_path = QFile::encodeName(fileName);
    if (mode == Mode::Replace) {
        // A link is followed: the file it names is replaced, and the link stays.
        const QFileInfo info(fileName);
        if (info.isSymLink() && !info.symLinkTarget().isEmpty())
            m_path = QFile::encodeName(info.symLinkTarget());
        QByteArray temporary = m_path + ".XXXXXX";
        const int fd = ::mkstemp(temporary.data());
        if (fd >= 0) {
            // The replacement keeps the mode of the file it replaces.
            struct stat st
            {
            };
            ::fchmod(fd, ::stat(m_path.constData(), &st) == 0 ? (st.st_mode & 07777) : mode_t(newFileMode()));
            m_target = m_path;
            m_path = temporary;
            m_fd = fd;
            return true;
        }
        if (!directWriteFallback || (errno != EACCES && errno != EPERM && errno != EROFS))
            return fail(errno);
        m_mode = Mode::Truncate;
    }
    const int flags = O_WRONLY | O_CREAT | O_CLOEXEC | (m_mode == Mode::Append ? O_APPEND : O_TRUNC);
    m_fd = ::open(m_path.constData(), flags, 0666);
    if (m_fd < 0)
        return fail(errno);
    return true;
}

bool FileWriter::write(QByteArrayView bytes)
{
    if (m_fd < 0)
        return false;
    if (m_buffer.size() + bytes.size() > kBufferSize && !flushBuffer())
        return false;
    if (bytes.size() >= kBufferSize)
        return writeOut(bytes.data(), bytes.size());
    m_buffer.append(bytes);
    return true;
}

bool FileWriter::commit()
{
    if (m_fd < 0)
        return false;
    if (!flushBuffer())
        return false;
    // A replacement is on disk before it takes the file's place, so a crash leaves the old
    // file or the new one, never an empty one.
    if (m_mode == Mode::Replace && ::fsync(m_fd) != 0)
        return fail(errno);
    const int fd = m_fd;
    m_fd = -1;
    // The close tells a failure too: a network share may write only when the file is closed.
    if (::close(fd) != 0)
        return fail(errno);
    if (m_mode == Mode::Replace && ::rename(m_path.constData(), m_target.constData()) != 0)
        return fail(errno);
    // Whole and in place: nothing is left to discard.
    m_path.clear();
    return true;
}

void FileWriter::discard()
{
    closeQuietly();
    if (m_path.isEmpty())
        return;
    if (m_mode == Mode::Truncate || m_mode == Mode::Replace)
        ::unlink(m_path.constData());
    m_path.clear();
}

QString FileWriter::errorString() const
{
    return m_error ? qt_error_string(m_error) : QString();
}

bool FileWriter::fail(int error)
{
    if (!m_error)
        m_error = error;
    discard();
    return false;
}

bool FileWriter::writeOut(const char *data, qsizetype size)
{
    while (size > 0) {
        const ssize_t n = ::write(m_fd, data, size_t(size));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return fail(errno);
        }
        data += n;
        size -= n;
    }
    return true;
}

bool FileWriter::flushBuffer()
{
    if (m_buffer.isEmpty())
        return true;
    const bool written = writeOut(m_buffer.constData(), m_buffer.size());
    m_buffer.clear();
    return written;
}

void FileWriter::closeQuietly()
{
    if (m_fd >= 0)
        ::close(m_fd);
    m_fd = -1;
    m_buffer.clear();
}

} // namespace platform::os
