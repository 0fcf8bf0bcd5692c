#pragma once

#include "platform/os/Error.h"

#include <QByteArray>
#include <QString>

namespace platform::crypto {

class CipherError : public Error
{
public:
    using Error::Error;
};

// AES-256-GCM under a key derived from keyWord (SHA-256), a fresh nonce per call, the output
// written as upper-case hexadecimal: nonce, cipher text of the UTF-8 bytes, tag. The same key
// word deciphers it in any later run.
QString encryptHex(const QString &text, const QString &keyWord);
// Raises CipherError for text that is not such output under this key word.
QString decryptHex(const QString &hex, const QString &keyWord);

// MD5 (RFC 1321) of the bytes as 32 lower-case hexadecimal digits.
QString md5Hex(const QByteArray &bytes);

} // namespace platform::crypto
