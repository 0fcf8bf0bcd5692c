#pragma once

#include "Error.h"

#include <QDate>
#include <QString>

// Conversions of text the user or a stored file supplied, which raise an error (shown by the
// application's error handler) instead of guessing.
namespace platform::os {

class ConversionError : public Error
{
public:
    // What the text should have been: the handler says so in the user's words.
    enum class Expected { Other, Integer, Date };
    using Error::Error;
    // pattern: for a date, the form the text should have had, in QDate's notation ("dd/MM/yyyy");
    // empty for the program's short format, month/day/year.
    ConversionError(Expected expected, const QString &value, const QString &message, const QString &pattern = {})
        : Error(message), m_expected(expected), m_value(value), m_pattern(pattern)
    {
    }
    Expected expected() const noexcept { return m_expected; }
    const QString &value() const noexcept { return m_value; }
    const QString &pattern() const noexcept { return m_pattern; }

private:
    Expected m_expected = Expected::Other;
    QString m_value;
    QString m_pattern;
};

// Decimal integer with optional leading blanks and sign; anything else raises ConversionError.
int toInt(const QString &text);
// The same, with fallback in place of the error.
int toIntDef(const QString &text, int fallback);
// A date in the program's short format, month/day/year ("01/31/2024"; a one-digit month or day
// passes too); anything else raises ConversionError.
QDate toDate(const QString &text);

} // namespace platform::os
