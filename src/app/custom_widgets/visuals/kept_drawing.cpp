#include "app/custom_widgets/visuals/kept_drawing.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QHash>
#include <QtCore/QThread>
#include <QtGui/QImage>
#include <QtGui/QPainter>

#include <cmath>

namespace kit {

namespace {

// Where a corner falls within a device pixel, to a 4096th: the tiles of a grid's column fall on
// the same fraction but for the last bits of their arithmetic, and a picture's thin lines drawn a
// 64th of a pixel off (the rasteriser's own step) already show.
qreal fractionOf(qreal v)
{
    return std::round(v * 4096) / 4096;
}

bool onUiThread()
{
    const QCoreApplication* app = QCoreApplication::instance();
    return app && QThread::currentThread() == app->thread();
}

} // namespace

void paintKept(QPainter& painter, const QByteArray& key, const QRectF& area, const std::function<void(QPainter&)>& draw)
{
    const QTransform& moved = painter.worldTransform();
    QPaintDevice* device = painter.device();
    const bool keepable = device && onUiThread() && moved.type() <= QTransform::TxTranslate && painter.opacity() == 1.0
        && painter.compositionMode() == QPainter::CompositionMode_SourceOver && area.width() > 0 && area.height() > 0
        && area.width() * area.height() <= 1024 * 1024;
    if (!keepable) {
        draw(painter);
        return;
    }
    const qreal ratio = device->devicePixelRatioF();
    const QPointF corner = moved.map(area.topLeft()) * ratio; // in device pixels
    const QPointF whole(std::floor(corner.x()), std::floor(corner.y()));
    const QPointF fraction(fractionOf(corner.x() - whole.x()), fractionOf(corner.y() - whole.y()));
    const QSizeF size(fractionOf(area.width()), fractionOf(area.height()));
    const int hints = int(painter.renderHints());
    QByteArray full = key;
    addToKey(full, size.width());
    addToKey(full, size.height());
    addToKey(full, fraction.x());
    addToKey(full, fraction.y());
    addToKey(full, ratio);
    addToKey(full, hints);
    // Bounded, as sizes (a resized window) and colours (the theme) keep coming.
    static QHash<QByteArray, QImage> kept;
    auto found = kept.constFind(full);
    if (found == kept.constEnd()) {
        if (kept.size() >= 128)
            kept.clear();
        QImage image(int(std::ceil(fraction.x() + size.width() * ratio)) + 1, int(std::ceil(fraction.y() + size.height() * ratio)) + 1,
                     QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        {
            QPainter onto(&image);
            onto.setRenderHints(painter.renderHints());
            onto.translate(fraction);
            onto.scale(ratio, ratio);
            onto.translate(-area.topLeft());
            draw(onto);
        }
        found = kept.insert(full, std::move(image));
    }
    painter.save();
    painter.resetTransform();
    painter.scale(1 / ratio, 1 / ratio);
    painter.drawImage(whole, *found);
    painter.restore();
}

} // namespace kit
