// LegacyKeyBox: the unencrypted box of texts an older desktop installation kept the box key in,
// beside the box ("_web_secure_keys.box": an SQLite file with one table texts(key, value)).
// It is only read, to carry that key over into the credential store, and then emptied of it.
#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QString>

#include <optional>

namespace storage {

class LegacyKeyBox {
public:
    static inline const QString kName = QStringLiteral("_web_secure_keys");

    // The non-empty text held under `key`, or nothing: no such box, no such entry, an entry that
    // is not a text, or a file that cannot be read. A missing box is not created.
    static std::optional<QByteArray> read(const QString& folder, const QString& key);
    // Deletes the entry under `key`, overwriting its bytes in the file rather than leaving them
    // in a free page or a journal; true when the box no longer holds it.
    static bool remove(const QString& folder, const QString& key);

    static QString filePath(const QString& folder);
};

} // namespace storage
