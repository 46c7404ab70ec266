// Text the program keeps on disk outside the encrypted box (queued writes carry customers'
// names, phones and addresses), sealed with the box's cipher. The label binds the sealed text to
// the record it belongs to, so a sealed payload copied onto another record does not open.
#pragma once

#include <QtCore/QString>

#include <optional>

namespace storage {
class BoxCipher;
}

namespace sealed_text {

// "sealed1:<nonce>:<data>" (base64); nothing when the cipher fails.
std::optional<QString> seal(const storage::BoxCipher& cipher, const QString& plain, const QString& label);
// The plain text; nothing when the text is not sealed text or does not open under this label.
std::optional<QString> open(const storage::BoxCipher& cipher, const QString& sealed, const QString& label);

} // namespace sealed_text
