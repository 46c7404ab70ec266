// The product picture of the component pickers' rows and cards, painted from the kit's row image
// cache; the name's first letter stands in while a product has no picture or it cannot be shown.
#pragma once

#include <QtCore/QRect>
#include <QtCore/QString>

class QPainter;
class QPalette;
class RowImagePainter;

namespace pickerparts {

// `images` may be null (no picture is loaded then).
void paintThumbnail(QPainter* painter, const RowImagePainter* images, const QRect& rect, const QString& imageUrl,
                    const QString& name, const QPalette& palette);

} // namespace pickerparts
