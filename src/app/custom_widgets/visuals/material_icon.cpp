/*
 * Loads the icon font once and draws single glyphs of it into transparent pixmaps. The cached
 * family name serves both the availability test and the font. When it is empty, pixmap() returns a
 * clear picture of the requested size.
 */
#include "app/custom_widgets/visuals/material_icon.h"

#include "app/shell/theme/bundled_font_faces.h"

#include <QtGui/QFontDatabase>
#include <QtGui/QPainter>

namespace materialicons {

namespace {
const QString& materialIconFamily()
{
    // A failed load is cached as well, as an empty name, and is not tried again.
    static const QString family = [] {
        const int id = addBundledFontFace(QStringLiteral(":/assets/fonts/MaterialIcons-Regular.ttf"));
        const QStringList families = id < 0 ? QStringList{} : QFontDatabase::applicationFontFamilies(id);
        return families.isEmpty() ? QString{} : families.first();
    }();
    return family;
}
} // namespace

bool isAvailable()
{
    return !materialIconFamily().isEmpty();
}

QFont font(int pixelSize)
{
    QFont f(materialIconFamily());
    f.setPixelSize(std::max(1, pixelSize));
    f.setStyleStrategy(QFont::NoFontMerging);
    return f;
}

QPixmap pixmap(MaterialIcon icon, int size, const QColor& color, qreal devicePixelRatio)
{
    const int side = std::max(1, size);
    // The buffer is in device pixels: size 24 at ratio 2 gives 48 by 48, while the drawing below
    // still counts in 24 logical units.
    QPixmap pm(QSize(side, side) * devicePixelRatio);
    pm.setDevicePixelRatio(devicePixelRatio);
    pm.fill(Qt::transparent);
    if (!isAvailable())
        return pm;
    QPainter p(&pm);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.setFont(font(side));
    p.setPen(color);
    p.drawText(QRect(0, 0, side, side), Qt::AlignCenter, QString(QChar(static_cast<char16_t>(icon))));
    return pm;
}

} // namespace materialicons
