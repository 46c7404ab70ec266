// The pictures fetched from the web, kept on disk between runs so a picture seen once shows
// without the network. Each is one file in a private folder (0700, files 0600), named by the
// SHA-256 of its address and the size it is kept at, so no address a server hands us can choose
// or steer a path. The folder is bounded: past its byte budget the files used longest ago go
// first. A file that cannot be read or written is only a miss: the picture is fetched again.
#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QSize>
#include <QtCore/QString>
#include <QtCore/QUrl>

#include <optional>

class ImageDiskCache {
public:
    static constexpr qint64 kDefaultMaxBytes = 200LL * 1024 * 1024;

    // `folder` is created (0700) when first written to.
    explicit ImageDiskCache(QString folder, qint64 maxBytes = kDefaultMaxBytes);

    // The program's own cache folder for pictures.
    static QString defaultFolder();
    // The file name a picture of `url` kept at `storeSize` (0 on a side: not limited) has.
    static QString fileNameFor(const QUrl& url, QSize storeSize);

    const QString& folder() const { return m_folder; }
    qint64 maxBytes() const { return m_maxBytes; }

    // The kept bytes, marked as used now; none when not kept (or unreadable, or over `limit`).
    std::optional<QByteArray> read(const QUrl& url, QSize storeSize, qint64 limit) const;
    // Keeps `bytes` for the picture, then drops the files used longest ago past the budget.
    // False when it could not be written.
    bool write(const QUrl& url, QSize storeSize, const QByteArray& bytes) const;
    // The bytes of the folder's pictures now.
    qint64 bytesKept() const;

private:
    void trim() const;

    QString m_folder;
    qint64 m_maxBytes;
};
