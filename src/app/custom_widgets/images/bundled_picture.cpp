#include "app/custom_widgets/images/bundled_picture.h"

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

struct DecodedAhead {
    QMutex lock;
    QHash<QString, QFuture<QImage>> pictures;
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
    QFuture<QImage> started = ahead.pictures.take(path);
    locker.unlock();
    return started.isValid() ? started.result() : decode(path);
}

void decodeAhead(const QString& path)
{
    DecodedAhead& ahead = decodedAhead();
    const QMutexLocker locker(&ahead.lock);
    if (!ahead.pictures.contains(path))
        ahead.pictures.insert(path, QtConcurrent::run(decode, path));
}

void dropDecodedAhead()
{
    DecodedAhead& ahead = decodedAhead();
    const QMutexLocker locker(&ahead.lock);
    // One still being decoded is let go of once it is done.
    ahead.pictures.clear();
}

QPixmap pixmap(const QString& path)
{
    const QImage picture = image(path);
    return picture.isNull() ? QPixmap() : QPixmap::fromImage(picture);
}

} // namespace bundled_picture
