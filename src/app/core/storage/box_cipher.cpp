#include "app/core/storage/box_cipher.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>
#include <openssl/rand.h>
#include <openssl/sha.h>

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

// SHA-256's own calls are marked deprecated in OpenSSL 3 in favour of the digest objects, which
// cannot start a message from a kept state without allocating a copy.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"

// HMAC-SHA-256 under the names' key, its two padded key blocks hashed once: each name then costs
// two compressions from those kept states, where the library's keyed digest object costs far more
// than the hashing itself for a name of a few bytes (every new name a box writes is digested).
// The kept states are as secret as the key and are wiped with it.
struct BoxCipher::DigestContext {
    SHA256_CTX inner;
    SHA256_CTX outer;
    ~DigestContext() { OPENSSL_cleanse(this, sizeof *this); }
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

bool BoxCipher::digestName(QByteArrayView name, unsigned char (&out)[DigestSize]) const
{
    if (m_key.size() != KeySize)
        return false;
    // A key of its own for the names, so no digest is ever computed under the sealing key.
    if (m_nameKey.isEmpty()) {
        m_nameKey = hmacSha256(m_key, QByteArrayLiteral("morvessa-box/record-names-v1"));
        if (m_nameKey.size() != DigestSize) {
            m_nameKey.clear();
            return false;
        }
    }
    if (!m_digest) {
        // The key is one digest long, shorter than a block: padded with zeros, as HMAC pads it.
        unsigned char pad[SHA256_CBLOCK];
        auto made = std::make_unique<DigestContext>();
        bool ok = true;
        for (const unsigned char mask : {0x36, 0x5c}) {
            std::memset(pad, mask, sizeof pad);
            for (int i = 0; i < DigestSize; ++i)
                pad[i] = static_cast<unsigned char>(m_nameKey.at(i)) ^ mask;
            SHA256_CTX& state = mask == 0x36 ? made->inner : made->outer;
            ok = ok && SHA256_Init(&state) == 1 && SHA256_Update(&state, pad, sizeof pad) == 1;
        }
        OPENSSL_cleanse(pad, sizeof pad);
        if (!ok)
            return false;
        m_digest = std::move(made);
    }
    SHA256_CTX state = m_digest->inner;
    unsigned char inner[DigestSize];
    bool ok = SHA256_Update(&state, bytes(name), size_t(name.size())) == 1 && SHA256_Final(inner, &state) == 1;
    state = m_digest->outer;
    ok = ok && SHA256_Update(&state, inner, sizeof inner) == 1 && SHA256_Final(out, &state) == 1;
    OPENSSL_cleanse(&state, sizeof state);
    return ok;
}

#pragma GCC diagnostic pop

QByteArray BoxCipher::nameDigest(QByteArrayView name) const
{
    unsigned char out[DigestSize];
    if (!digestName(name, out))
        return {};
    return QByteArray(reinterpret_cast<const char*>(out), DigestSize);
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
    QByteArray plain;
    if (!openInto(nonce, data, associated, plain))
        return std::nullopt;
    return plain;
}

bool BoxCipher::openInto(QByteArrayView nonce, QByteArrayView data, QByteArrayView associated, QByteArray& plain) const
{
    plain.resize(0);
    if (m_key.size() != KeySize || nonce.size() != NonceSize || data.size() < TagSize)
        return false;
    if (!m_open) {
        Ctx keyed(EVP_CIPHER_CTX_new());
        if (!keyed || EVP_DecryptInit_ex(keyed.get(), EVP_aes_256_gcm(), nullptr, nullptr, nullptr) != 1
            || EVP_CIPHER_CTX_ctrl(keyed.get(), EVP_CTRL_GCM_SET_IVLEN, NonceSize, nullptr) != 1
            || EVP_DecryptInit_ex(keyed.get(), nullptr, nullptr, bytes(m_key), nullptr) != 1)
            return false;
        m_open.reset(new SealContext{keyed.release()});
    }
    // As in seal(): the nonce starts a new message under the kept key, whatever a record that did
    // not authenticate left in the context.
    EVP_CIPHER_CTX* ctx = m_open->ctx;
    if (EVP_DecryptInit_ex(ctx, nullptr, nullptr, nullptr, bytes(nonce)) != 1)
        return false;
    int len = 0;
    if (!associated.isEmpty() && EVP_DecryptUpdate(ctx, nullptr, &len, bytes(associated), int(associated.size())) != 1)
        return false;
    const int cipherLen = int(data.size()) - TagSize;
    plain.resize(cipherLen);
    auto* o = reinterpret_cast<unsigned char*>(plain.data());
    int written = 0;
    // What is decrypted is not yet authenticated: a record that fails leaves none of it behind.
    const auto refuse = [&plain] {
        OPENSSL_cleanse(plain.data(), size_t(plain.size()));
        plain.resize(0);
        return false;
    };
    if (cipherLen > 0) {
        if (EVP_DecryptUpdate(ctx, o, &len, bytes(data), cipherLen) != 1)
            return refuse();
        written = len;
    }
    unsigned char tag[TagSize];
    std::memcpy(tag, data.data() + cipherLen, TagSize);
    if (EVP_CIPHER_CTX_ctrl(ctx, EVP_CTRL_GCM_SET_TAG, TagSize, tag) != 1)
        return refuse();
    if (EVP_DecryptFinal_ex(ctx, o + written, &len) != 1)
        return refuse();
    plain.resize(written + len);
    return true;
}

} // namespace storage
