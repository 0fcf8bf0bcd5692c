#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include <memory>

// Archives and signing keys for the tests of the update downloads.
namespace testsupport {

struct ZipEntry
{
    QString name;    // as stored in the archive ("a/b.txt", "..\\x", "dir/")
    QByteArray data; // ignored for a folder entry (a name ending in "/")
    int unixMode = 0; // permission bits to store (0755); 0 stores none
};

// A zip archive holding the entries, deflated, as a byte string.
QByteArray makeZip(const QList<ZipEntry> &entries);

// What the publisher signs for a release, as the README's commands make it:
// `{ echo VERSION; sha256sum NAME; } > statement`.
QByteArray releaseStatement(const QString &version, const QString &name, const QByteArray &archive);

// A freshly generated key pair.
class SigningKey
{
public:
    enum class Kind { Ed25519, Rsa };
    explicit SigningKey(Kind kind = Kind::Ed25519);
    ~SigningKey();
    SigningKey(const SigningKey &) = delete;
    SigningKey &operator=(const SigningKey &) = delete;

    // A detached signature of the bytes (Ed25519 over them, RSA over their SHA-256).
    QByteArray sign(const QByteArray &data) const;
    QByteArray publicKeyPem() const;
    // The DER form of the public key in base64, on one line.
    QString publicKeyBase64() const;

private:
    struct Private;
    std::unique_ptr<Private> d;
};

} // namespace testsupport
