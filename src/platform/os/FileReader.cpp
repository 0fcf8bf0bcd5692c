#include "FileReader.h"

#include <QFile>

#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform::os {

int readWholeFile(const QString &fileName, QByteArray &bytes)
{
    bytes.clear();
    const int fd = ::open(QFile::encodeName(fileName).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return errno;
    struct stat st
    {
    };
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size > 0)
        bytes.reserve(qsizetype(st.st_size));
    // A folder opens for reading; its first read fails with EISDIR, which is the cause to tell.
    char chunk[64 * 1024];
    int error = 0;
    for (;;) {
        const ssize_t n = ::read(fd, chunk, sizeof chunk);
        if (n > 0) {
            bytes.append(chunk, qsizetype(n));
            continue;
        }
        if (n == 0)
            break;
        if (errno == EINTR)
            continue;
        error = errno;
        break;
    }
    ::close(fd);
    if (error != 0)
        bytes.clear();
    return error;
}

} // namespace platform::os
