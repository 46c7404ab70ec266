// A file the person chose to import, read whole unless it cannot be opened or is larger than the
// screen takes; its size is asked before anything is read, so a huge file is never loaded.
#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QString>

#include <optional>

namespace chosen_file {

enum class Refusal { none, unreadable, tooLarge };

struct Read {
    QByteArray bytes; // empty unless read
    Refusal refusal = Refusal::none;
};

Read readAtMost(const QString& path, qint64 maxBytes);

// The bytes, or nothing after the toast "Failed to read the file. Please try again.", whether the
// file could not be opened or is larger than `maxBytes` (never read whole into memory).
std::optional<QByteArray> readOrTell(const QString& path, qint64 maxBytes);

// The path the chooser gave, or nothing after the toast "No file selected." when it gave none
// (the person closed it) or an empty one.
std::optional<QString> pathOrTell(const std::optional<QString>& chosen);

} // namespace chosen_file
