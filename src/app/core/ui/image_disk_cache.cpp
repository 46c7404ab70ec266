/*
 * Keeps web pictures as files that are named by hash, last used according to their modification
 * time and held within a byte budget. Reading refreshes that time and writing ends in a trim
 * sorted by it, so the files themselves carry the whole state and no index is needed. An empty
 * folder name turns reading and writing off.
 */
#include "app/core/ui/image_disk_cache.h"

#include <QtCore/QCryptographicHash>
#include <QtCore/QDateTime>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QSaveFile>
#include <QtCore/QStandardPaths>

#include <algorithm>

namespace {

// Counting and trimming list files by this suffix, so other files in the folder are neither
// counted nor deleted.
const QString kSuffix = QStringLiteral(".img");

bool ensurePrivateFolder(const QString& folder)
{
    QDir dir(folder);
    if (!dir.exists() && !dir.mkpath(QStringLiteral(".")))
        return false;
    // Set on every write, so a folder that already existed with wider rights is narrowed too.
    return QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

} // namespace

ImageDiskCache::ImageDiskCache(QString folder, qint64 maxBytes) : m_folder(std::move(folder)), m_maxBytes(std::max<qint64>(0, maxBytes))
{}

QString ImageDiskCache::defaultFolder()
{
    const QString base = QStandardPaths::writableLocation(QStandardPaths::CacheLocation);
    // Without the empty check the result would be the relative path "pictures", under the working
    // directory.
    return base.isEmpty() ? QString() : QDir(base).filePath(QStringLiteral("pictures"));
}

QString ImageDiskCache::fileNameFor(const QUrl& url, QSize storeSize)
{
    // Negative sides count as 0, so an unset QSize (-1 x -1) and 0 x 0 share one file.
    const QByteArray key = url.toString(QUrl::FullyEncoded).toUtf8() + '@' + QByteArray::number(std::max(0, storeSize.width()))
        + 'x' + QByteArray::number(std::max(0, storeSize.height()));
    return QString::fromLatin1(QCryptographicHash::hash(key, QCryptographicHash::Sha256).toHex()) + kSuffix;
}

std::optional<QByteArray> ImageDiskCache::read(const QUrl& url, QSize storeSize, qint64 limit) const
{
    if (m_folder.isEmpty())
        return std::nullopt;
    QFile file(QDir(m_folder).filePath(fileNameFor(url, storeSize)));
    if (!file.open(QIODevice::ReadOnly | QIODevice::ExistingOnly) || file.size() <= 0 || file.size() > limit)
        return std::nullopt;
    // The one extra byte reveals a file that grew past the limit after the size check.
    QByteArray data = file.read(limit + 1);
    if (data.isEmpty() || data.size() > limit)
        return std::nullopt;
    // Used now: the budget drops it after the ones not used since.
    file.setFileTime(QDateTime::currentDateTimeUtc(), QFileDevice::FileModificationTime);
    return data;
}

bool ImageDiskCache::write(const QUrl& url, QSize storeSize, const QByteArray& bytes) const
{
    if (m_folder.isEmpty() || bytes.isEmpty() || bytes.size() > m_maxBytes || !ensurePrivateFolder(m_folder))
        return false;
    QSaveFile file(QDir(m_folder).filePath(fileNameFor(url, storeSize)));
    if (!file.open(QIODevice::WriteOnly))
        return false;
    file.setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    // QSaveFile replaces the target only on commit, so a failed write leaves the earlier picture
    // in place.
    if (file.write(bytes) != bytes.size() || !file.commit())
        return false;
    trim();
    return true;
}

qint64 ImageDiskCache::bytesKept() const
{
    qint64 total = 0;
    const QFileInfoList files = QDir(m_folder).entryInfoList({QStringLiteral("*") + kSuffix}, QDir::Files);
    for (const QFileInfo& info : files)
        total += info.size();
    return total;
}

void ImageDiskCache::trim() const
{
    QFileInfoList files = QDir(m_folder).entryInfoList({QStringLiteral("*") + kSuffix}, QDir::Files, QDir::Time);
    // Newest first: what is left past the budget is what was used longest ago.
    qint64 total = 0;
    for (const QFileInfo& info : files) {
        total += info.size();
        // The total keeps counting removed files: with a budget of 100 and sizes 60, 50, 10 from
        // newest to oldest, it runs 60, 110, 120, and both older files go.
        if (total > m_maxBytes)
            QFile::remove(info.filePath());
    }
}
