// Pictures in the rows of long lists, painted by a row delegate straight from the image cache
// (no widget per row). A picture not yet in the cache is loaded once, in the background, while
// its row shows the grey placeholder box; the view repaints when it arrives. A reference that
// cannot be shown (refused, missing, undecodable) paints the error view. References are judged
// as server data: https, inline data or our own resources; loads go through the image cache, so
// they keep its limits of size and time and are fetched once a run.
#pragma once

#include "app/custom_widgets/images/cached_network_image_customer.h"
#include "app/theme/material_icon.h"

#include <QtCore/QRectF>
#include <QtCore/QSize>
#include <QtCore/QString>

#include <memory>

class QAbstractItemView;
class QPainter;
class QWidget;

class RowImagePainter {
public:
    // Pictures are decoded at `decodeSize` (the size rows show them at, or a little more).
    RowImagePainter(QAbstractItemView* view, QSize decodeSize);
    // The same for a widget that paints its rows itself; it is repainted when a picture arrives.
    RowImagePainter(QWidget* painted, QSize decodeSize);
    ~RowImagePainter();

    // How a box without its picture looks: by default a grey box while loading and the
    // "image not supported" mark when there is none; a list may ask for a spinner while loading
    // and a mark of its own.
    struct Look {
        bool spinnerWhileLoading = false;
        MaterialIcon missingIcon = MaterialIcon::imageNotSupported;
        // The missing picture's mark: 32 across as the image component's own error view, never
        // wider than the box; 0 draws it half the box (a list's own mark).
        int missingIconSize = 32;
        QColor placeholderBorder; // valid: the waiting box is outlined by a 1-wide line of it
    };
    void setLook(Look look);

    enum class Drawn { picture, placeholder, error };
    // Paints the picture of `reference` to cover `rect`, clipped to `radius`.
    Drawn paint(QPainter& painter, const QRectF& rect, const QString& reference, qreal radius) const;
    // The same with each corner rounded by its own radius; the placeholder and the error view
    // take the same shape.
    Drawn paint(QPainter& painter, const QRectF& rect, const QString& reference, const CornerRadii& corners) const;
    // The same picture, but nothing at all is painted while it loads, for an empty reference or
    // one that cannot be shown; the answer says which of these it was.
    Drawn paintPicture(QPainter& painter, const QRectF& rect, const QString& reference, qreal radius) const;
    Drawn paintPicture(QPainter& painter, const QRectF& rect, const QString& reference, const CornerRadii& corners) const;

    struct State; // shared with the loads in flight

private:
    friend struct RowImagePainterProbe; // counts the loads in flight
    std::shared_ptr<State> d;
};
