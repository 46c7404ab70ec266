/*
 * Turns a text into one printable string and back, leaving the encryption to BoxCipher. Both
 * directions build the associated data from the label, so open must be given exactly the label
 * that seal was given.
 */
#include "app/core/offline/sealed_text.h"

#include "app/core/storage/box_cipher.h"

namespace sealed_text {

namespace {
const QString kPrefix = QStringLiteral("sealed1:");

// Kept apart from the box's own records, whose associated data is a key name and a kind.
QByteArray associated(const QString& label)
{
    return QByteArrayLiteral("offline-sealed\x1f") + label.toUtf8();
}
} // namespace

std::optional<QString> seal(const storage::BoxCipher& cipher, const QString& plain, const QString& label)
{
    const auto sealed = cipher.seal(plain.toUtf8(), associated(label));
    if (!sealed)
        return std::nullopt;
    return kPrefix + QString::fromLatin1(sealed->nonce.toBase64()) + u':' + QString::fromLatin1(sealed->data.toBase64());
}

std::optional<QString> open(const storage::BoxCipher& cipher, const QString& sealed, const QString& label)
{
    if (!sealed.startsWith(kPrefix))
        return std::nullopt;
    // Base64 has no colon in its alphabet, so a well-formed text splits into exactly two parts,
    // nonce and data.
    const QStringList parts = sealed.mid(kPrefix.size()).split(u':');
    if (parts.size() != 2)
        return std::nullopt;
    // Decoding is strict: a character outside base64 ends in nothing here, before the cipher is
    // asked.
    const auto nonce = QByteArray::fromBase64Encoding(parts[0].toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    const auto data = QByteArray::fromBase64Encoding(parts[1].toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    if (!nonce || !data)
        return std::nullopt;
    const auto plain = cipher.open(nonce.decoded, data.decoded, associated(label));
    if (!plain)
        return std::nullopt;
    return QString::fromUtf8(*plain);
}

} // namespace sealed_text
