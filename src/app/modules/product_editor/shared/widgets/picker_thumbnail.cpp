/*
 * Tries the cached picture first and falls back to a letter tile, restoring the caller's painter
 * after drawing the letter.
 */
#include "app/modules/product_editor/shared/widgets/picker_thumbnail.h"

#include "app/custom_widgets/images/row_image_painter.h"

#include <QtGui/QPainter>
#include <QtGui/QPainterPath>
#include <QtGui/QPalette>

#include <algorithm>

namespace pickerparts {

void paintThumbnail(QPainter* painter, const RowImagePainter* images, const QRect& rect, const QString& imageUrl,
                    const QString& name, const QPalette& palette)
{
    const QString url = imageUrl.trimmed();
    // Only `error` falls through to the letter; any other answer from paint() ends the drawing
    // here.
    if (images && !url.isEmpty() && images->paint(*painter, QRectF(rect), url, 8) != RowImagePainter::Drawn::error)
        return;
    QPainterPath path;
    path.addRoundedRect(QRectF(rect), 8, 8);
    painter->save();
    painter->fillPath(path, palette.color(QPalette::AlternateBase));
    QFont f = painter->font();
    // A height of 64 gives 16 points; at 32 the quotient 8 is raised to 10.
    f.setPointSize(std::max(10, rect.height() / 4));
    f.setBold(true);
    painter->setFont(f);
    painter->setPen(palette.color(QPalette::PlaceholderText));
    painter->drawText(rect, Qt::AlignCenter, name.left(1).toUpper());
    painter->restore();
}

} // namespace pickerparts
