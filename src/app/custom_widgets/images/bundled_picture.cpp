#include "app/custom_widgets/images/bundled_picture.h"

#include <QtCore/QFileInfo>
#include <QtGui/QImageReader>

namespace bundled_picture {

QImage image(const QString& path)
{
    const QByteArray type = QFileInfo(path).suffix().toLower().toLatin1();
    if (type.isEmpty())
        return {};
    QImageReader reader(path, type);
    // The type is known: no plug-in is asked to recognise the file.
    reader.setAutoDetectImageFormat(false);
    return reader.read();
}

QPixmap pixmap(const QString& path)
{
    const QImage picture = image(path);
    return picture.isNull() ? QPixmap() : QPixmap::fromImage(picture);
}

} // namespace bundled_picture
