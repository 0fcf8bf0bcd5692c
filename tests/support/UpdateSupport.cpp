/*
 * Builds fixtures for the update download tests: zip archives made in memory with libzip, the text
 * statement a release signs, and OpenSSL key pairs that sign and export their public key.
 * SigningKey keeps its EVP_PKEY in a private struct that the destructor frees.
 */
#include "UpdateSupport.h"

#include <QCryptographicHash>

#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>

#include <zip.h>

#include <stdexcept>

namespace testsupport {

QByteArray makeZip(const QList<ZipEntry> &entries)
{
    zip_error_t error;
    zip_error_init(&error);
    // The archive is written into an empty in-memory buffer source opened with ZIP_TRUNCATE;
    // failure of either step throws.
    zip_source_t *buffer = zip_source_buffer_create(nullptr, 0, 0, &error);
    zip_t *za = buffer ? zip_open_from_source(buffer, ZIP_TRUNCATE, &error) : nullptr;
    if (!za)
        throw std::runtime_error("makeZip: cannot open an archive in memory");
    // zip_close frees its source; this extra reference leaves the buffer readable after the close.
    zip_source_keep(buffer);
    for (const ZipEntry &e : entries) {
        const QByteArray name = e.name.toUtf8();
        zip_int64_t index = 0;
        if (e.name.endsWith(u'/')) {
            index = zip_dir_add(za, name.constData(), ZIP_FL_ENC_UTF_8);
        } else {
            // libzip takes ownership of the copy (freep = 1) and frees it; at least one byte is
            // allocated, so an empty entry still gets a pointer.
            auto *copy = static_cast<char *>(malloc(size_t(qMax<qsizetype>(e.data.size(), 1))));
            memcpy(copy, e.data.constData(), size_t(e.data.size()));
            zip_source_t *s = zip_source_buffer(za, copy, zip_uint64_t(e.data.size()), 1);
            // ZIP_FL_OVERWRITE lets a repeated name replace the earlier entry instead of failing.
            index = zip_file_add(za, name.constData(), s, ZIP_FL_ENC_UTF_8 | ZIP_FL_OVERWRITE);
        }
        if (index < 0)
            throw std::runtime_error(std::string("makeZip: ") + zip_strerror(za));
        if (e.unixMode)
            zip_file_set_external_attributes(za, zip_uint64_t(index), 0, ZIP_OPSYS_UNIX,
                                             zip_uint32_t(0100000 | e.unixMode) << 16);
    }
    // Closing writes the archive into the buffer; the bytes can only be read back after it.
    if (zip_close(za) != 0)
        throw std::runtime_error("makeZip: cannot write the archive");

    QByteArray out;
    // A buffer that cannot be opened gives an empty result.
    if (zip_source_open(buffer) == 0) {
        char chunk[8192];
        zip_int64_t n;
        while ((n = zip_source_read(buffer, chunk, sizeof chunk)) > 0)
            out.append(chunk, qsizetype(n));
        zip_source_close(buffer);
    }
    zip_source_free(buffer);
    return out;
}

QByteArray releaseStatement(const QString &version, const QString &name, const QByteArray &archive)
{
    // Same layout as sha256sum: lowercase hex digest, two spaces, name, newline, after the version
    // line.
    return version.toUtf8() + '\n' + QCryptographicHash::hash(archive, QCryptographicHash::Sha256).toHex() + "  "
        + name.toUtf8() + '\n';
}

struct SigningKey::Private
{
    EVP_PKEY *key = nullptr;
    bool whole = true;
};

SigningKey::SigningKey(Kind kind) : d(std::make_unique<Private>())
{
    // Ed25519 signs the message whole and takes no digest; RSA keys of 2048 bits sign a SHA-256
    // digest.
    d->whole = kind == Kind::Ed25519;
    d->key = kind == Kind::Ed25519 ? EVP_PKEY_Q_keygen(nullptr, nullptr, "ED25519")
                                   : EVP_PKEY_Q_keygen(nullptr, nullptr, "RSA", size_t(2048));
    if (!d->key)
        throw std::runtime_error("SigningKey: no key generated");
}

SigningKey::~SigningKey()
{
    EVP_PKEY_free(d->key);
}

QByteArray SigningKey::sign(const QByteArray &data) const
{
    EVP_MD_CTX *ctx = EVP_MD_CTX_new();
    size_t length = 0;
    QByteArray out;
    const auto *bytes = reinterpret_cast<const unsigned char *>(data.constData());
    // The first EVP_DigestSign call, with a null buffer, only reports the largest signature
    // length.
    if (EVP_DigestSignInit(ctx, nullptr, d->whole ? nullptr : EVP_sha256(), nullptr, d->key) == 1
        && EVP_DigestSign(ctx, nullptr, &length, bytes, size_t(data.size())) == 1) {
        out.resize(qsizetype(length));
        if (EVP_DigestSign(ctx, reinterpret_cast<unsigned char *>(out.data()), &length, bytes, size_t(data.size())) != 1)
            out.clear();
        // Shrinks to the length actually written; any failure leaves out empty, which throws below
        // once the context is freed.
        out.resize(qsizetype(length));
    }
    EVP_MD_CTX_free(ctx);
    if (out.isEmpty())
        throw std::runtime_error("SigningKey: cannot sign");
    return out;
}

QByteArray SigningKey::publicKeyPem() const
{
    BIO *bio = BIO_new(BIO_s_mem());
    PEM_write_bio_PUBKEY(bio, d->key);
    char *data = nullptr;
    // The BIO owns the PEM text, so it is copied before BIO_free.
    const long n = BIO_get_mem_data(bio, &data);
    const QByteArray out(data, qsizetype(n));
    BIO_free(bio);
    return out;
}

QString SigningKey::publicKeyBase64() const
{
    unsigned char *der = nullptr;
    // With der null, i2d_PUBKEY allocates the buffer, which is freed with OPENSSL_free; toBase64
    // adds no line breaks.
    const int n = i2d_PUBKEY(d->key, &der);
    const QByteArray out(reinterpret_cast<const char *>(der), n);
    OPENSSL_free(der);
    return QString::fromLatin1(out.toBase64());
}

} // namespace testsupport
