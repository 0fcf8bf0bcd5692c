#pragma once

#include <QString>

#include <optional>

namespace platform::db {

class Connection;

// The session's permissive mode would store a value its column cannot take as something else
// without a word: letters in an amount as 0, an impossible date as 0000-00-00, a long text cut
// short. Statements that write what a person typed or a file holds run in strict mode
// instead, so the server refuses such a value. While one of these lives, apply() puts the
// session into the mode it found plus STRICT_ALL_TABLES (NO_BACKSLASH_ESCAPES stays, so the
// program's quoting stays complete); the mode it found comes back when it ends, however it
// ends, and every other statement keeps it.
class StrictWrites
{
public:
    explicit StrictWrites(Connection &connection);
    ~StrictWrites();
    StrictWrites(const StrictWrites &) = delete;
    StrictWrites &operator=(const StrictWrites &) = delete;

    // Before each strict statement: a connection lost and opened again meanwhile is a new
    // session with the program's permissive mode.
    void apply();

private:
    Connection &m_connection;
    QString m_mode;
    bool m_applied = false;
    unsigned long m_session = 0;
};

// A value a strict statement's column would not take, as the server's refusal names it.
struct RefusedValue
{
    enum class Problem { TooLong, NotANumber, NotADate, OutOfRange };
    Problem problem;
    QString column;
};
// The refused value of the error (its number and message); nothing for another error.
std::optional<RefusedValue> refusedValue(unsigned errorCode, const QString &message);

} // namespace platform::db
