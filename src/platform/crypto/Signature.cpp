#include "Signature.h"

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

bool verifyFileSignature(const QString &fileName, const QByteArray &signature, const QByteArray &publicKey)
{
    const Key key = readKey(publicKey);
    QFile file(fileName);
    if (signature.isEmpty() || !file.open(QIODevice::ReadOnly))
        return false;

    std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> ctx(EVP_MD_CTX_new(), &EVP_MD_CTX_free);
    if (!ctx)
        return false;
    const bool whole = signsWholeMessage(key.get());
    if (EVP_DigestVerifyInit(ctx.get(), nullptr, whole ? nullptr : EVP_sha256(), nullptr, key.get()) != 1)
        return false;
    const auto *sig = reinterpret_cast<const unsigned char *>(signature.constData());
    if (whole) {
        // One-shot only: these schemes cannot take the message in pieces.
        const QByteArray content = file.readAll();
        return EVP_DigestVerify(ctx.get(), sig, size_t(signature.size()),
                                reinterpret_cast<const unsigned char *>(content.constData()), size_t(content.size()))
            == 1;
    }
    char buffer[64 * 1024];
    for (;;) {
        const qint64 n = file.read(buffer, sizeof buffer);
        if (n < 0)
            return false;
        if (n == 0)
            break;
        if (EVP_DigestVerifyUpdate(ctx.get(), buffer, size_t(n)) != 1)
            return false;
    }
    return EVP_DigestVerifyFinal(ctx.get(), sig, size_t(signature.size())) == 1;
}

} // namespace platform::crypto
