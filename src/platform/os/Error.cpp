/*
 * Maps system error numbers onto the disk-full test and recovers such a number from a Qt file's
 * error text.
 */
#include "Error.h"

#include <QFileDevice>

#include <cerrno>

namespace platform {

bool isDiskFullError(int systemError)
{
    return systemError == ENOSPC || systemError == EDQUOT;
}

bool Error::diskFull() const noexcept
{
    return isDiskFullError(m_systemError);
}

int systemErrorOf(const QFileDevice &file)
{
    if (file.error() == QFileDevice::NoError)
        return 0;
    const QString text = file.errorString();
    // Compared against the system's text for a few known numbers; an unmatched text gives 0.
    for (const int code : {ENOSPC, EDQUOT, EACCES, EROFS, ENOENT, EIO, EISDIR})
        if (text == qt_error_string(code))
            return code;
    return 0;
}

} // namespace platform
