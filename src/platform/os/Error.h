#pragma once

#include <QString>

#include <stdexcept>

class QFileDevice;

namespace platform {

// An error of the platform layers other than the database's (which throws db::DbError): a
// value that does not convert, a text that does not decipher, a file that cannot be written.
// The message is shown to the user by the application's error handler. systemError is the
// operating system's error number behind it, when one is known (0 otherwise), so the handler
// can tell a full disk as a full disk.
class Error : public std::runtime_error
{
public:
    explicit Error(const QString &message, int systemError = 0)
        : std::runtime_error(message.toStdString()), m_message(message), m_systemError(systemError)
    {
    }
    const QString &message() const noexcept { return m_message; }
    int systemError() const noexcept { return m_systemError; }
    // No room left on the disk (or in the user's quota) for what was being written.
    bool diskFull() const noexcept;

private:
    QString m_message;
    int m_systemError;
};

// The operating system's error number behind a file's last failure, when its error text is
// one the system gives for it (0 otherwise). Qt keeps only the text.
int systemErrorOf(const QFileDevice &file);
bool isDiskFullError(int systemError);

} // namespace platform
