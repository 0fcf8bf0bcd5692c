#pragma once

#include <QString>

#include <stdexcept>

namespace platform::db {

// The one exception the data-access layer throws: a server error with its number, a client
// error (connection refused, lost, ...) with the client's number, or a layer error (a field
// that does not exist, a value that is no number) with number 0.
class DbError : public std::runtime_error
{
public:
    DbError(unsigned code, const QString &message, bool connectionLost = false);
    // The connection could not be made at all (server not reached, login or database refused).
    static DbError connectFailure(unsigned code, const QString &message);

    unsigned code() const noexcept { return m_code; }
    const QString &message() const noexcept { return m_message; }
    bool connectionLost() const noexcept { return m_connectionLost; }
    bool connectFailed() const noexcept { return m_connectFailed; }

private:
    unsigned m_code;
    QString m_message;
    bool m_connectionLost;
    bool m_connectFailed = false;
};

} // namespace platform::db
