/*
 * Paints pictures from the image cache and, when one is missing, starts a load that ends by
 * repainting the viewport, so the row asks again and gets its answer. paintPicture() does the
 * lookup and draws only a found picture; paint() calls it and adds the waiting box or the error
 * mark. The painter and its loads share one State: its pending keys stop repaints from starting
 * the same load twice, and its failed keys stop a failed one from being tried again.
 */
#include "app/custom_widgets/images/row_image_painter.h"
#include "app/custom_widgets/images/row_image_painter_state.h"
#include "app/core/ui/image_storage_utils.h"

#include "app/core/ui/image_cache.h"
#include "app/custom_widgets/images/image_fit.h"
#include "app/custom_widgets/visuals/kit_spinner.h"
#include "app/theme/material_icon.h"
#include "app/theme/app_colors.h"
#include "framework/async.h"

#include <QtCore/QPointer>
#include <QtCore/QSet>
#include <QtGui/QPainter>
#include <QtGui/QPainterPath>
#include <QtWidgets/QAbstractItemView>

RowImagePainter::RowImagePainter(QAbstractItemView* view, QSize decodeSize) : d(std::make_shared<State>())
{
    // A delegate draws on the viewport, so that is the widget to repaint. With a null view the
    // loads still run, but nothing is repainted when they end.
    d->viewport = view ? view->viewport() : nullptr;
    d->decodeSize = decodeSize;
}

RowImagePainter::RowImagePainter(QWidget* painted, QSize decodeSize) : d(std::make_shared<State>())
{
    d->viewport = painted;
    d->decodeSize = decodeSize;
}

RowImagePainter::~RowImagePainter() = default;

void RowImagePainter::setLook(Look look)
{
    // Asks for no repaint, so a new look shows from the next paint on.
    d->look = look;
}

namespace {

// The parameters are taken by value because they must outlast the caller: the shared state stays
// alive until the load ends, even if the painter is destroyed first.
QCoro::Task<void> rowImageLoad(std::shared_ptr<RowImagePainter::State> state, ImageSource source, QString key)
{
    auto load = ImageCache::instance().load(std::move(source), state->decodeSize);
    const ImageResult result = co_await std::move(load);
    // Cleared on success and failure alike. If the cache later no longer holds the picture, the
    // next paint can load it again, whereas a failed key stays failed for as long as this state
    // lives.
    state->pending.remove(key);
    if (!result.ok())
        state->failed.insert(key);
    if (state->viewport)
        state->viewport->update();
}

} // namespace

RowImagePainter::Drawn RowImagePainter::paint(QPainter& painter, const QRectF& rect, const QString& reference, qreal radius) const
{
    return paint(painter, rect, reference, CornerRadii::all(radius));
}

RowImagePainter::Drawn RowImagePainter::paint(QPainter& painter, const QRectF& rect, const QString& reference,
                                              const CornerRadii& corners) const
{
    const Drawn drawn = paintPicture(painter, rect, reference, corners);
    if (drawn == Drawn::picture)
        return drawn;
    const AppColors& palette = AppColors::instance();
    const QPainterPath clip = corners.pathFor(rect);
    if (drawn == Drawn::placeholder) {
        painter.fillPath(clip, palette.shade300);
        if (d->look.placeholderBorder.isValid()) {
            painter.save();
            painter.setPen(QPen(d->look.placeholderBorder, 1));
            painter.setBrush(Qt::NoBrush);
            // A 1-wide pen straddles its path, so moving the path in by half a unit keeps the
            // whole line inside the box.
            painter.drawPath(corners.pathFor(rect.adjusted(0.5, 0.5, -0.5, -0.5)));
            painter.restore();
        }
        if (d->look.spinnerWhileLoading) {
            // A quarter of the shorter side, but at least 8: a 48 box gets 12, a 20 box gets 8
            // instead of 5.
            const qreal diameter = std::max(8.0, std::min(rect.width(), rect.height()) / 4);
            KitSpinner::paint(painter, rect, diameter, 2, palette.shade600);
        }
        return drawn;
    }
    painter.fillPath(clip, palette.shade200);
    const int shorter = int(std::min(rect.width(), rect.height()));
    // With a mark size of 32, a 48 box shows it at 32 and a 24 box at 24. With 0 it is half the
    // shorter side but at least 8, so 48 gives 24 and 12 gives 8.
    const int side = d->look.missingIconSize > 0 ? std::min(d->look.missingIconSize, shorter) : std::max(8, shorter / 2);
    QRectF box(0, 0, side, side);
    box.moveCenter(rect.center());
    painter.drawPixmap(box.toRect(), materialicons::pixmap(d->look.missingIcon, side, palette.shade600));
    return Drawn::error;
}

RowImagePainter::Drawn RowImagePainter::paintPicture(QPainter& painter, const QRectF& rect, const QString& reference,
                                                     qreal radius) const
{
    return paintPicture(painter, rect, reference, CornerRadii::all(radius));
}

RowImagePainter::Drawn RowImagePainter::paintPicture(QPainter& painter, const QRectF& rect, const QString& reference,
                                                     const CornerRadii& corners) const
{
    if (reference.isEmpty())
        return Drawn::error;
    const ImageSource source = ImageStorageUtils::resolveDisplaySource(reference, ImageOrigin::serverRecord);
    // As the image component it stands in for: a list's data names web addresses and inline
    // pictures, never one of the program's bundled resources.
    if (source.kind == ImageSource::Kind::resource)
        return Drawn::error;
    // The key must use the same decode size as the load, or a finished picture would not be found
    // under it.
    const QString key = ImageCache::keyFor(source, d->decodeSize);
    if (key.isEmpty())
        return Drawn::error;
    // The cache is asked before the failed keys, so a picture that got there by another way is
    // shown even after a failed load here.
    if (const QImage image = ImageCache::instance().cached(key); !image.isNull()) {
        const QPainterPath clip = corners.pathFor(rect);
        painter.save();
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        // Intersecting respects the clip already on the painter, and the rounded shape cuts off
        // what a covering picture has beyond the box.
        painter.setClipPath(clip, Qt::IntersectClip);
        painter.drawImage(fittedRect(QSizeF(image.size()), rect, ImageFit::cover), image);
        painter.restore();
        return Drawn::picture;
    }
    if (d->failed.contains(key))
        return Drawn::error;
    if (!d->pending.contains(key)) {
        // Must come before the spawn: a load that ends at once removes the key inside that call,
        // and a key inserted afterwards would stay pending and block further loads.
        d->pending.insert(key);
        fw::spawn(rowImageLoad(d, source, key), QStringLiteral("RowImagePainter"));
    }
    // A load that failed at once (nothing to wait for) counts as failed.
    return d->failed.contains(key) ? Drawn::error : Drawn::placeholder;
}
