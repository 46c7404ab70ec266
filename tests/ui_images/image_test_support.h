// Small helpers of the image tests: PNG bodies and a default business for one test.
#pragma once

#include "app/core/session/session_view.h"
#include "app/models/business.h"

#include <QtCore/QBuffer>
#include <QtGui/QColor>
#include <QtGui/QImage>
#include <QtGui/QPainter>

#include <string>

namespace imagetest {

// A picture of `size`: `fill` with a centred disc of `mark`.
inline QImage picture(QSize size, QColor fill, QColor mark)
{
    QImage image(size, QImage::Format_ARGB32);
    image.fill(fill);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(mark);
    const QRectF r{QPointF(0, 0), QSizeF(size)};
    p.drawEllipse(r.adjusted(r.width() / 4, r.height() / 4, -r.width() / 4, -r.height() / 4));
    return image;
}

inline QByteArray pngBytes(const QImage& image)
{
    QByteArray data;
    QBuffer buffer(&data);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return data;
}

inline std::string pngBody(QSize size, QColor fill = Qt::blue, QColor mark = Qt::red)
{
    const QByteArray data = pngBytes(picture(size, fill, mark));
    return std::string(data.constData(), size_t(data.size()));
}

} // namespace imagetest
