/*
 * Decodes bundled pictures either on the calling thread or ahead of time on the shared work pool.
 * A table keyed by path and guarded by one mutex joins the two: decodeAhead() puts a future in,
 * image() takes it out, and the dropDecodedAhead() functions remove what was not taken. The path
 * text is the key, so both sides must spell it alike.
 */
#include "app/custom_widgets/images/bundled_picture.h"
#include "framework/work_pool.h"

#include <QtConcurrent/QtConcurrentRun>
#include <QtCore/QFileInfo>
#include <QtCore/QFuture>
#include <QtCore/QHash>
#include <QtCore/QMutex>
#include <QtGui/QImageReader>

namespace bundled_picture {

namespace {

QImage decode(const QString& path)
{
    const QByteArray type = QFileInfo(path).suffix().toLower().toLatin1();
    if (type.isEmpty())
        return {};
    QImageReader reader(path, type);
    // The type is known: no plug-in is asked to recognise the file.
    reader.setAutoDetectImageFormat(false);
    return reader.read();
}

struct Started {
    QFuture<QImage> picture;
    Release release = Release::withFirstFrame;
};

struct DecodedAhead {
    QMutex lock;
    QHash<QString, Started> pictures;
};

DecodedAhead& decodedAhead()
{
    static DecodedAhead ahead;
    return ahead;
}

} // namespace

QImage image(const QString& path)
{
    DecodedAhead& ahead = decodedAhead();
    QMutexLocker locker(&ahead.lock);
    // For a path that was not decoded ahead, take() gives a default entry whose future is not
    // valid, so the picture is decoded here.
    QFuture<QImage> started = ahead.pictures.take(path).picture;
    // result() may wait for the decoder; holding the lock that long would stall other paths too.
    locker.unlock();
    return started.isValid() ? started.result() : decode(path);
}

void decodeAhead(const QString& path, Release release)
{
    DecodedAhead& ahead = decodedAhead();
    const QMutexLocker locker(&ahead.lock);
    // A repeated request keeps the first future and its release; the new `release` is ignored.
    if (!ahead.pictures.contains(path))
        ahead.pictures.insert(path, Started{QtConcurrent::run(&fw::workPool(), fw::asWorker(decode), path), release});
}

void dropDecodedAhead()
{
    DecodedAhead& ahead = decodedAhead();
    const QMutexLocker locker(&ahead.lock);
    // One still being decoded is let go of once it is done.
    ahead.pictures.removeIf([](const auto& entry) { return entry.value().release == Release::withFirstFrame; });
}

void dropDecodedAhead(const QString& path)
{
    DecodedAhead& ahead = decodedAhead();
    const QMutexLocker locker(&ahead.lock);
    ahead.pictures.remove(path);
}

QPixmap pixmap(const QString& path)
{
    const QImage picture = image(path);
    return picture.isNull() ? QPixmap() : QPixmap::fromImage(picture);
}

} // namespace bundled_picture
