#pragma once

#include "platform/os/Error.h"

#include <QByteArray>
#include <QString>

// Detached signatures of downloaded files: a file is trusted only when a signature made over a
// short statement about it (its digest, its name, what it is for) verifies under a public key
// the workstation was given.
namespace platform::crypto {

class KeyError : public Error
{
public:
    using Error::Error;
};

// True when signature (raw bytes) is a signature of message under the public key: Ed25519 or
// Ed448 over the bytes themselves, RSA (PKCS #1 v1.5) or ECDSA over their SHA-256 digest. The
// key is PEM text ("-----BEGIN PUBLIC KEY-----" ...) or the base64 of its DER form on one line,
// as an INI value or an environment variable holds it. False for a wrong or empty signature;
// raises KeyError for a key that cannot be read. Ed25519 takes its message whole, so a large
// file is signed through a statement holding its digest, never as it stands.
bool verifySignature(const QByteArray &message, const QByteArray &signature, const QByteArray &publicKey);

// The SHA-256 of a file's content in lower-case hexadecimal, read in pieces; empty when the file
// cannot be read.
QByteArray fileSha256Hex(const QString &fileName);

} // namespace platform::crypto
