#pragma once

#include <QString>

#include <stdexcept>

namespace platform {

// An error of the platform layers other than the database's (which throws db::DbError): a
// value that does not convert, a text that does not decipher. The message is shown to the user
// by the application's error handler.
class Error : public std::runtime_error
{
public:
    explicit Error(const QString &message) : std::runtime_error(message.toStdString()), m_message(message) {}
    const QString &message() const noexcept { return m_message; }

private:
    QString m_message;
};

} // namespace platform
