/*
 * Scales the source size by the width ratio, the height ratio or neither, then centres the result
 * on the box.
 */
#include "app/custom_widgets/images/image_fit.h"

#include <algorithm>

QRectF fittedRect(const QSizeF& source, const QRectF& box, ImageFit fit)
{
    if (source.isEmpty() || box.isEmpty())
        return {};
    // A 200 by 100 picture in a 100 by 100 box gives 0.5 and 1: contain takes the smaller, 100 by
    // 50, and cover the larger, 200 by 100, overflowing 50 on the left and right.
    const qreal sx = box.width() / source.width();
    const qreal sy = box.height() / source.height();
    QSizeF size;
    switch (fit) {
    case ImageFit::fill: size = box.size(); break;
    case ImageFit::contain: size = source * std::min(sx, sy); break;
    case ImageFit::cover: size = source * std::max(sx, sy); break;
    case ImageFit::fitWidth: size = source * sx; break;
    case ImageFit::fitHeight: size = source * sy; break;
    case ImageFit::none: size = source; break;
    // The cap at 1 means a small picture is never enlarged.
    case ImageFit::scaleDown: size = source * std::min(1.0, std::min(sx, sy)); break;
    }
    QRectF rect(QPointF(), size);
    rect.moveCenter(box.center());
    return rect;
}
