// AES-256-GCM sealing of box records. Each record gets a fresh 96-bit nonce; the associated
// data binds a ciphertext to its key name and value kind, so a record copied under another key
// or relabelled as another kind fails authentication instead of decoding as something else.
#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QByteArrayView>

#include <memory>
#include <optional>

namespace storage {

class BoxCipher {
public:
    static constexpr int KeySize = 32;
    static constexpr int NonceSize = 12;
    static constexpr int TagSize = 16;
    static constexpr int DigestSize = 32;

    // The key must be KeySize bytes; the cipher keeps its own copy and wipes it when destroyed.
    explicit BoxCipher(QByteArray key);
    ~BoxCipher();
    BoxCipher(const BoxCipher&) = delete;
    BoxCipher& operator=(const BoxCipher&) = delete;

    struct Sealed {
        QByteArray nonce;
        QByteArray data; // ciphertext followed by the tag
    };
    // Nothing only when the random source or the cipher fails.
    std::optional<Sealed> seal(const QByteArray& plain, const QByteArray& associated) const;
    // Nothing when the data does not authenticate under this key, nonce and associated data.
    // Views, so a caller reading rows can pass a row's bytes where they lie.
    std::optional<QByteArray> open(QByteArrayView nonce, QByteArrayView data, QByteArrayView associated) const;
    // The same into `plain`, which keeps its capacity from one record to the next: an opening of
    // many records then allocates nothing per record. False (and `plain` empty) when it does not
    // authenticate.
    bool openInto(QByteArrayView nonce, QByteArrayView data, QByteArrayView associated, QByteArray& plain) const;

    // A keyed digest of a record's name (HMAC-SHA-256 under a key of its own, derived from the box
    // key): the row id the record is stored under, so the file shows no names and the same name
    // always finds the same row. Empty only when the digest cannot be computed.
    QByteArray nameDigest(QByteArrayView name) const;

    // Cryptographically secure random bytes; nothing when the source fails.
    static std::optional<QByteArray> randomBytes(int count);

private:
    QByteArray m_key;
    mutable QByteArray m_nameKey; // derived from m_key on the first digest
    // One cipher context keyed once and reused by every seal, which then only sets its nonce:
    // keying a context costs more than sealing a small record. Made on the first seal; null
    // when the key cannot key one. Not for use from two threads at once.
    struct SealContext;
    mutable std::unique_ptr<SealContext> m_seal;
    // The same for opening (a box's opening reads every record) and for the names' digests (it
    // checks the name of every record): the digest's keyed states are made once.
    mutable std::unique_ptr<SealContext> m_open;
    struct DigestContext;
    mutable std::unique_ptr<DigestContext> m_digest;
    bool digestName(QByteArrayView name, unsigned char (&out)[DigestSize]) const;
};

} // namespace storage
