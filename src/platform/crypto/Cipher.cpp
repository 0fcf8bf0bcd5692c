/*
 * Encrypts text with AES-256-GCM and reverses it, using OpenSSL's EVP interface; the key is the
 * SHA-256 digest of a key word and the result is written as upper-case hex. encryptHex lays out
 * one buffer as nonce, cipher text and tag, and fills it in place. decryptHex checks the hex shape
 * first, then splits the same layout back apart and lets the tag check decide. Both get their key
 * through keyFrom, which shares digest with md5Hex. Each call owns its cipher context through Ctx,
 * which frees it when the call returns or throws.
 */
#include "Cipher.h"

#include <openssl/evp.h>
#include <openssl/rand.h>

#include <memory>

using namespace Qt::StringLiterals;

namespace platform::crypto {

namespace {

// These are GCM's usual 96-bit nonce and full 128-bit tag. decryptHex finds the parts by these
// sizes, so changing either makes earlier output unreadable.
constexpr int kNonceSize = 12;
constexpr int kTagSize = 16;

struct CtxFree
{
    void operator()(EVP_CIPHER_CTX *c) const { EVP_CIPHER_CTX_free(c); }
};
using Ctx = std::unique_ptr<EVP_CIPHER_CTX, CtxFree>;

QByteArray digest(const EVP_MD *md, const QByteArray &bytes)
{
    // EVP_MAX_MD_SIZE fits any digest; len reports how many bytes this one wrote, 32 for SHA-256
    // and 16 for MD5.
    unsigned char out[EVP_MAX_MD_SIZE];
    unsigned len = 0;
    if (!EVP_Digest(bytes.constData(), size_t(bytes.size()), out, &len, md, nullptr))
        throw CipherError(u"Digest gagal"_s);
    return QByteArray(reinterpret_cast<const char *>(out), int(len));
}

QByteArray keyFrom(const QString &keyWord)
{
    return digest(EVP_sha256(), keyWord.toUtf8());
}

[[noreturn]] void invalid()
{
    throw CipherError(u"Teks sandi tidak valid"_s);
}

} // namespace

QString encryptHex(const QString &text, const QString &keyWord)
{
    const QByteArray key = keyFrom(keyWord);
    const QByteArray plain = text.toUtf8();
    // The buffer is sized for the whole result up front. For 5 bytes of UTF-8 that is 12 + 5 + 16
    // = 33 bytes, or 66 hex digits.
    QByteArray out(kNonceSize + plain.size() + kTagSize, Qt::Uninitialized);
    auto *nonce = reinterpret_cast<unsigned char *>(out.data());
    if (RAND_bytes(nonce, kNonceSize) != 1)
        throw CipherError(u"Pembangkit acak gagal"_s);

    Ctx ctx(EVP_CIPHER_CTX_new());
    int len = 0;
    auto *body = nonce + kNonceSize;
    // GCM adds no padding, so Update writes plain.size() bytes and Final writes none. That is why
    // the tag lands at body + plain.size().
    if (!ctx || !EVP_EncryptInit_ex(ctx.get(), EVP_aes_256_gcm(), nullptr,
                                    reinterpret_cast<const unsigned char *>(key.constData()), nonce)
        || !EVP_EncryptUpdate(ctx.get(), body, &len, reinterpret_cast<const unsigned char *>(plain.constData()),
                              int(plain.size()))
        || !EVP_EncryptFinal_ex(ctx.get(), body + len, &len)
        || !EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_GET_TAG, kTagSize, body + plain.size()))
        throw CipherError(u"Enkripsi gagal"_s);
    return QString::fromLatin1(out.toHex().toUpper());
}

QString decryptHex(const QString &hex, const QString &keyWord)
{
    const QString h = hex.trimmed();
    // The shortest valid input is the output for an empty text: 2 * (12 + 16) = 56 digits. An odd
    // length cannot be whole bytes.
    if (h.size() % 2 != 0 || h.size() < 2 * (kNonceSize + kTagSize))
        invalid();
    // fromHex skips characters it cannot read, so a stray non-hex character is rejected here;
    // otherwise it would shift every byte after it.
    for (QChar c : h)
        if (!((c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F')))
            invalid();
    const QByteArray raw = QByteArray::fromHex(h.toLatin1());
    const QByteArray key = keyFrom(keyWord);
    const auto *nonce = reinterpret_cast<const unsigned char *>(raw.constData());
    const int bodySize = int(raw.size()) - kNonceSize - kTagSize;
    QByteArray plain(bodySize, Qt::Uninitialized);
    QByteArray tag = raw.right(kTagSize);

    Ctx ctx(EVP_CIPHER_CTX_new());
    int len = 0;
    auto *out = reinterpret_cast<unsigned char *>(plain.data());
    // The expected tag is set before Final, which is where GCM compares it. A wrong key word or a
    // changed byte fails there with the same error as malformed hex.
    if (!ctx || !EVP_DecryptInit_ex(ctx.get(), EVP_aes_256_gcm(), nullptr,
                                    reinterpret_cast<const unsigned char *>(key.constData()), nonce)
        || !EVP_DecryptUpdate(ctx.get(), out, &len, nonce + kNonceSize, bodySize)
        || !EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_TAG, kTagSize, tag.data())
        || EVP_DecryptFinal_ex(ctx.get(), out + len, &len) <= 0)
        invalid();
    return QString::fromUtf8(plain);
}

QString md5Hex(const QByteArray &bytes)
{
    return QString::fromLatin1(digest(EVP_md5(), bytes).toHex());
}

} // namespace platform::crypto
