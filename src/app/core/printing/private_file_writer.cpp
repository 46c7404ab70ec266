/*
 * Writes a PDF's bytes to disk under a name reduced to plain ASCII, and supplies a temporary
 * folder to hold such files. When that folder can't be created its path comes back empty, which
 * the writer turns into an error result.
 */
#include "app/core/printing/private_file_writer.h"

#include "framework/log.h"

#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtCore/QSaveFile>
#include <QtCore/QTemporaryDir>

#include <mutex>

namespace printing {

// Replaces each disallowed character with one underscore: "Order 4/2" becomes "Order_4_2", and so
// does "Order 4 2", so different names can share a file.
QString safeFileStem(const QString& name)
{
    QString stem;
    stem.reserve(name.size());
    for (const QChar c : name) {
        const bool allowed = (c >= QLatin1Char('a') && c <= QLatin1Char('z')) || (c >= QLatin1Char('A') && c <= QLatin1Char('Z'))
            || (c >= QLatin1Char('0') && c <= QLatin1Char('9')) || c == QLatin1Char('_') || c == QLatin1Char('-');
        stem.append(allowed ? c : QLatin1Char('_'));
    }
    return stem.isEmpty() ? QStringLiteral("document") : stem;
}

FileWriteResult writePdfFile(const QString& folder, const QString& stem, const QByteArray& bytes)
{
    if (folder.isEmpty())
        return {{}, QStringLiteral("no folder to write to")};
    const QDir dir(folder);
    const QString path = dir.filePath(safeFileStem(stem) + QStringLiteral(".pdf"));
    // The cleaned stem cannot leave the folder; the check keeps it so if the rule ever changes.
    const QString root = QDir::cleanPath(dir.absolutePath()) + QLatin1Char('/');
    if (!QDir::cleanPath(QFileInfo(path).absoluteFilePath()).startsWith(root))
        return {{}, QStringLiteral("file name leaves its folder")};
    // QSaveFile replaces the target only on commit, so a failed or short write leaves an earlier
    // file of that name intact.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
        const QString error = file.errorString();
        qCWarning(lcStorage) << "PdfOutputUtil.writeTempPdf failed:" << error;
        return {{}, error};
    }
    return {path, {}};
}

QString privateTemporaryFolder()
{
    // Static, so calls share one folder, removed with its contents when the pointer is destroyed
    // at normal exit. A failed creation is tried again on the next call.
    static std::mutex mutex;
    static std::unique_ptr<QTemporaryDir> folder;
    std::lock_guard lock(mutex);
    if (!folder || !folder->isValid())
        folder = std::make_unique<QTemporaryDir>(QDir::tempPath() + QStringLiteral("/morvessa-print-XXXXXX"));
    return folder->isValid() ? folder->path() : QString();
}

} // namespace printing
