/*
 * Checks a detached signature of a message against a public key, and hashes a file's content with
 * SHA-256. The key is given as PEM text or as one-line base64 of its DER form. readKey turns the
 * key text into an EVP_PKEY or throws. verifySignature then chooses whether the key signs the
 * message whole or its SHA-256 digest, and runs OpenSSL's one-shot verify. Keys, BIO buffers and
 * digest contexts are held in unique_ptr with their OpenSSL free functions, so every return
 * releases them.
 */
#include "Signature.h"

#include <QCryptographicHash>
#include <QFile>

#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>

#include <memory>

using namespace Qt::StringLiterals;

namespace platform::crypto {

namespace {

using Key = std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)>;

Key readKey(const QByteArray &text)
{
    const QByteArray trimmed = text.trimmed();
    EVP_PKEY *key = nullptr;
    // Only PEM carries the BEGIN marker. Anything else must be strict base64, which fails on bad
    // characters instead of skipping them, so a mangled value ends in KeyError.
    if (trimmed.contains("-----BEGIN")) {
        std::unique_ptr<BIO, decltype(&BIO_free)> bio(BIO_new_mem_buf(trimmed.constData(), int(trimmed.size())),
                                                      &BIO_free);
        if (bio)
            key = PEM_read_bio_PUBKEY(bio.get(), nullptr, nullptr, nullptr);
    } else {
        const auto decoded = QByteArray::fromBase64Encoding(trimmed, QByteArray::AbortOnBase64DecodingErrors);
        if (decoded && !decoded.decoded.isEmpty()) {
            const auto *p = reinterpret_cast<const unsigned char *>(decoded.decoded.constData());
            key = d2i_PUBKEY(nullptr, &p, long(decoded.decoded.size()));
        }
    }
    if (!key)
        throw KeyError(u"The public key for verifying updates cannot be read"_s);
    return Key(key, &EVP_PKEY_free);
}

// Ed25519 and Ed448 sign the message itself; the others a digest of it.
bool signsWholeMessage(EVP_PKEY *key)
{
    const int id = EVP_PKEY_get_base_id(key);
    return id == EVP_PKEY_ED25519 || id == EVP_PKEY_ED448;
}

} // namespace

bool verifySignature(const QByteArray &message, const QByteArray &signature, const QByteArray &publicKey)
{
    // The key is read before the signature is looked at, so an unreadable key throws even when the
    // signature is empty.
    const Key key = readKey(publicKey);
    if (signature.isEmpty())
        return false;
    std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> ctx(EVP_MD_CTX_new(), &EVP_MD_CTX_free);
    if (!ctx)
        return false;
    if (EVP_DigestVerifyInit(ctx.get(), nullptr, signsWholeMessage(key.get()) ? nullptr : EVP_sha256(), nullptr,
                             key.get())
        != 1)
        return false;
    return EVP_DigestVerify(ctx.get(), reinterpret_cast<const unsigned char *>(signature.constData()),
                            size_t(signature.size()), reinterpret_cast<const unsigned char *>(message.constData()),
                            size_t(message.size()))
        == 1;
}

QByteArray fileSha256Hex(const QString &fileName)
{
    QFile file(fileName);
    QCryptographicHash hash(QCryptographicHash::Sha256);
    if (!file.open(QIODevice::ReadOnly) || !hash.addData(&file))
        return {};
    return hash.result().toHex();
}

} // namespace platform::crypto
