#pragma once

#include "Error.h"

#include <QString>

// Conversions of text the user or a stored file supplied, which raise an error (shown by the
// application's error handler) instead of guessing.
namespace platform::os {

class ConversionError : public Error
{
public:
    using Error::Error;
};

// Decimal integer with optional leading blanks and sign; anything else raises ConversionError.
int toInt(const QString &text);
// The same, with fallback in place of the error.
int toIntDef(const QString &text, int fallback);

} // namespace platform::os
