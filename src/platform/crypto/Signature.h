#pragma once

#include "platform/os/Error.h"

#include <QByteArray>
#include <QString>

// Detached signatures of downloaded files: the file is trusted only when its signature
// verifies under a public key the workstation was given.
namespace platform::crypto {

class KeyError : public Error
{
public:
    using Error::Error;
};

// True when signature (raw bytes) is a signature of the file's whole content under the public
// key: Ed25519 or Ed448 over the bytes themselves, RSA (PKCS #1 v1.5) or ECDSA over their
// SHA-256 digest. The key is PEM text ("-----BEGIN PUBLIC KEY-----" ...) or the base64 of its
// DER form on one line, as an INI value or an environment variable holds it. False for a wrong
// signature or a file that cannot be read; raises KeyError for a key that cannot be read.
bool verifyFileSignature(const QString &fileName, const QByteArray &signature, const QByteArray &publicKey);

} // namespace platform::crypto
