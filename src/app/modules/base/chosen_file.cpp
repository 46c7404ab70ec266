#include "app/modules/base/chosen_file.h"

#include "framework/feedback.h"

#include <QtCore/QFile>

namespace chosen_file {

Read readAtMost(const QString& path, qint64 maxBytes)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {{}, Refusal::unreadable};
    if (file.size() > maxBytes)
        return {{}, Refusal::tooLarge};
    return {file.readAll(), Refusal::none};
}

std::optional<QByteArray> readOrTell(const QString& path, qint64 maxBytes)
{
    Read read = readAtMost(path, maxBytes);
    switch (read.refusal) {
    case Refusal::none: return std::move(read.bytes);
    // A file too large to take whole is one the screen could not read: it is told the same way.
    case Refusal::unreadable:
    case Refusal::tooLarge: fw::toastError(QStringLiteral("Failed to read the file. Please try again.")); break;
    }
    return std::nullopt;
}

std::optional<QString> pathOrTell(const std::optional<QString>& chosen)
{
    if (!chosen || chosen->isEmpty()) {
        fw::toastError(QStringLiteral("No file selected."));
        return std::nullopt;
    }
    return chosen;
}

} // namespace chosen_file
