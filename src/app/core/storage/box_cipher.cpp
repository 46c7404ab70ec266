#include "app/core/storage/box_cipher.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/core_names.h>
#include <openssl/hmac.h>
#include <openssl/params.h>
#include <openssl/rand.h>

#include <cstring>
#include <memory>

namespace storage {

namespace {
struct CtxFree {
    void operator()(EVP_CIPHER_CTX* ctx) const { EVP_CIPHER_CTX_free(ctx); }
};
using Ctx = std::unique_ptr<EVP_CIPHER_CTX, CtxFree>;

const unsigned char* bytes(QByteArrayView a)
{
    return reinterpret_cast<const unsigned char*>(a.data());
}
} // namespace

struct BoxCipher::SealContext {
    EVP_CIPHER_CTX* ctx;
    ~SealContext() { EVP_CIPHER_CTX_free(ctx); }
};

// HMAC-SHA-256 keyed with the names' key once; each digest starts it again under that key.
struct BoxCipher::DigestContext {
    EVP_MAC* mac = nullptr;
    EVP_MAC_CTX* keyed = nullptr;
    bool spent = false; // a digest ran (or failed) since the keying: start again before the next
    ~DigestContext()
    {
        EVP_MAC_CTX_free(keyed);
        EVP_MAC_free(mac);
    }
};

BoxCipher::BoxCipher(QByteArray key) : m_key(std::move(key))
{
    m_key.detach();
}

// Freeing the context wipes the key schedule it holds.
BoxCipher::~BoxCipher()
{
    if (!m_key.isEmpty())
        OPENSSL_cleanse(m_key.data(), size_t(m_key.size()));
    if (!m_nameKey.isEmpty())
        OPENSSL_cleanse(m_nameKey.data(), size_t(m_nameKey.size()));
}

namespace {
QByteArray hmacSha256(const QByteArray& key, QByteArrayView data)
{
    QByteArray out(EVP_MAX_MD_SIZE, Qt::Uninitialized);
    unsigned int len = 0;
    if (!HMAC(EVP_sha256(), key.constData(), int(key.size()), bytes(data), size_t(data.size()),
              reinterpret_cast<unsigned char*>(out.data()), &len))
        return {};
    out.resize(int(len));
    return out;
}
} // namespace

QByteArray BoxCipher::nameDigest(QByteArrayView name) const
{
    if (m_key.size() != KeySize)
        return {};
    // A key of its own for the names, so no digest is ever computed under the sealing key.
    if (m_nameKey.isEmpty()) {
        m_nameKey = hmacSha256(m_key, QByteArrayLiteral("morvessa-box/record-names-v1"));
        if (m_nameKey.isEmpty())
            return {};
    }
    if (!m_digest) {
        auto made = std::make_unique<DigestContext>();
        char digestName[] = "SHA256";
        const OSSL_PARAM params[] = {OSSL_PARAM_construct_utf8_string(OSSL_MAC_PARAM_DIGEST, digestName, 0),
                                     OSSL_PARAM_construct_end()};
        made->mac = EVP_MAC_fetch(nullptr, "HMAC", nullptr);
        made->keyed = made->mac ? EVP_MAC_CTX_new(made->mac) : nullptr;
        if (!made->keyed || EVP_MAC_init(made->keyed, bytes(m_nameKey), size_t(m_nameKey.size()), params) != 1)
            return hmacSha256(m_nameKey, name); // the one-shot form still gives the digest
        m_digest = std::move(made);
    }
    EVP_MAC_CTX* ctx = m_digest->keyed;
    // No key given: the context starts a new digest under the key it holds, whatever the last
    // digest (finished or failed) left in it.
    if (m_digest->spent && EVP_MAC_init(ctx, nullptr, 0, nullptr) != 1)
        return hmacSha256(m_nameKey, name);
    m_digest->spent = true;
    unsigned char out[EVP_MAX_MD_SIZE];
    size_t len = 0;
    if (EVP_MAC_update(ctx, bytes(name), size_t(name.size())) != 1 || EVP_MAC_final(ctx, out, &len, sizeof out) != 1)
        return {};
    return QByteArray(reinterpret_cast<const char*>(out), qsizetype(len));
}

std::optional<QByteArray> BoxCipher::randomBytes(int count)
{
    QByteArray out(count, Qt::Uninitialized);
    if (RAND_bytes(reinterpret_cast<unsigned char*>(out.data()), count) != 1)
        return std::nullopt;
    return out;
}

std::optional<BoxCipher::Sealed> BoxCipher::seal(const QByteArray& plain, const QByteArray& associated) const
{
    if (m_key.size() != KeySize)
        return std::nullopt;
    auto nonce = randomBytes(NonceSize);
    if (!nonce)
        return std::nullopt;
    if (!m_seal) {
        Ctx keyed(EVP_CIPHER_CTX_new());
        if (!keyed || EVP_EncryptInit_ex(keyed.get(), EVP_aes_256_gcm(), nullptr, nullptr, nullptr) != 1
            || EVP_CIPHER_CTX_ctrl(keyed.get(), EVP_CTRL_GCM_SET_IVLEN, NonceSize, nullptr) != 1
            || EVP_EncryptInit_ex(keyed.get(), nullptr, nullptr, bytes(m_key), nullptr) != 1)
            return std::nullopt;
        m_seal.reset(new SealContext{keyed.release()});
    }
    // Setting the nonce starts a new message under the kept key; whatever a failed seal left in
    // the context is discarded with it.
    EVP_CIPHER_CTX* ctx = m_seal->ctx;
    if (EVP_EncryptInit_ex(ctx, nullptr, nullptr, nullptr, bytes(*nonce)) != 1)
        return std::nullopt;
    int len = 0;
    if (!associated.isEmpty() && EVP_EncryptUpdate(ctx, nullptr, &len, bytes(associated), int(associated.size())) != 1)
        return std::nullopt;
    QByteArray out(plain.size() + TagSize, Qt::Uninitialized);
    auto* o = reinterpret_cast<unsigned char*>(out.data());
    int written = 0;
    if (!plain.isEmpty()) {
        if (EVP_EncryptUpdate(ctx, o, &len, bytes(plain), int(plain.size())) != 1)
            return std::nullopt;
        written = len;
    }
    if (EVP_EncryptFinal_ex(ctx, o + written, &len) != 1)
        return std::nullopt;
    written += len;
    if (EVP_CIPHER_CTX_ctrl(ctx, EVP_CTRL_GCM_GET_TAG, TagSize, o + written) != 1)
        return std::nullopt;
    out.resize(written + TagSize);
    return Sealed{*nonce, out};
}

std::optional<QByteArray> BoxCipher::open(QByteArrayView nonce, QByteArrayView data, QByteArrayView associated) const
{
    if (m_key.size() != KeySize || nonce.size() != NonceSize || data.size() < TagSize)
        return std::nullopt;
    if (!m_open) {
        Ctx keyed(EVP_CIPHER_CTX_new());
        if (!keyed || EVP_DecryptInit_ex(keyed.get(), EVP_aes_256_gcm(), nullptr, nullptr, nullptr) != 1
            || EVP_CIPHER_CTX_ctrl(keyed.get(), EVP_CTRL_GCM_SET_IVLEN, NonceSize, nullptr) != 1
            || EVP_DecryptInit_ex(keyed.get(), nullptr, nullptr, bytes(m_key), nullptr) != 1)
            return std::nullopt;
        m_open.reset(new SealContext{keyed.release()});
    }
    // As in seal(): the nonce starts a new message under the kept key, whatever a record that did
    // not authenticate left in the context.
    EVP_CIPHER_CTX* ctx = m_open->ctx;
    if (EVP_DecryptInit_ex(ctx, nullptr, nullptr, nullptr, bytes(nonce)) != 1)
        return std::nullopt;
    int len = 0;
    if (!associated.isEmpty() && EVP_DecryptUpdate(ctx, nullptr, &len, bytes(associated), int(associated.size())) != 1)
        return std::nullopt;
    const int cipherLen = int(data.size()) - TagSize;
    QByteArray out(cipherLen, Qt::Uninitialized);
    auto* o = reinterpret_cast<unsigned char*>(out.data());
    int written = 0;
    if (cipherLen > 0) {
        if (EVP_DecryptUpdate(ctx, o, &len, bytes(data), cipherLen) != 1)
            return std::nullopt;
        written = len;
    }
    unsigned char tag[TagSize];
    std::memcpy(tag, data.data() + cipherLen, TagSize);
    if (EVP_CIPHER_CTX_ctrl(ctx, EVP_CTRL_GCM_SET_TAG, TagSize, tag) != 1)
        return std::nullopt;
    if (EVP_DecryptFinal_ex(ctx, o + written, &len) != 1)
        return std::nullopt;
    out.resize(written + len);
    return out;
}

} // namespace storage
