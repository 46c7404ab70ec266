/*
 * Turns code points of the bundled icon font into pixmaps, filled by pixmap() or as an inner
 * outline by outlinedPixmap(). Both take the face from font(), whose family name is looked up once
 * and kept for the process. An empty family name means the face did not load, and both then give a
 * transparent square. Each of the two keeps its own cache of finished pixmaps, so a filled and an
 * outlined icon with equal keys do not mix.
 */
#include "app/theme/material_icon.h"

#include "app/theme/bundled_font_faces.h"

#include <QtGui/QFontDatabase>
#include <QtGui/QFontMetricsF>
#include <QtGui/QPainter>
#include <QtGui/QPainterPath>
#include <QtGui/QPainterPathStroker>

#include <map>
#include <tuple>

namespace materialicons {

namespace {
const QString& materialIconFamily()
{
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
    // Without this Qt would take a glyph the icon font lacks from another font and show an
    // unrelated character.
    f.setStyleStrategy(QFont::NoFontMerging);
    return f;
}

QPixmap pixmap(MaterialIcon icon, int size, const QColor& color, qreal devicePixelRatio)
{
    // A size of zero or less becomes 1, as a painter cannot draw on an empty pixmap.
    const int side = std::max(1, size);
    if (!isAvailable()) {
        QPixmap blank(QSize(side, side) * devicePixelRatio);
        blank.setDevicePixelRatio(devicePixelRatio);
        blank.fill(Qt::transparent);
        return blank;
    }
    // A list paints the same glyph in every row it shows, and again in every frame: each glyph is
    // drawn once per size, colour (the theme's) and pixel ratio. Bounded, as sizes and colours
    // could keep coming.
    using Key = std::tuple<int, int, QRgb, qreal>;
    static std::map<Key, QPixmap> drawn;
    const Key key{int(icon), side, color.rgba(), devicePixelRatio};
    if (const auto at = drawn.find(key); at != drawn.end())
        return at->second;
    // Physical size: side 24 at ratio 2 gives 48 x 48 pixels, while the ratio set next lets the
    // painter go on working in 24 x 24.
    QPixmap pm(QSize(side, side) * devicePixelRatio);
    pm.setDevicePixelRatio(devicePixelRatio);
    pm.fill(Qt::transparent);
    {
        QPainter p(&pm);
        p.setRenderHint(QPainter::TextAntialiasing);
        p.setFont(font(side));
        p.setPen(color);
        p.drawText(QRect(0, 0, side, side), Qt::AlignCenter, QString(QChar(static_cast<char16_t>(icon))));
    }
    // Emptied before the insert, so the map never holds more than 256 entries. Pixmaps handed out
    // earlier stay valid, since QPixmap shares its data by reference count.
    if (drawn.size() >= 256)
        drawn.clear();
    drawn.emplace(key, pm);
    return pm;
}

QPixmap outlinedPixmap(MaterialIcon icon, int size, const QColor& color, qreal devicePixelRatio)
{
    const int side = std::max(1, size);
    if (!isAvailable())
        return pixmap(icon, size, color, devicePixelRatio);
    using Key = std::tuple<int, int, QRgb, qreal>;
    static std::map<Key, QPixmap> drawn;
    const Key key{int(icon), side, color.rgba(), devicePixelRatio};
    if (const auto at = drawn.find(key); at != drawn.end())
        return at->second;
    // The glyph's shape, placed as drawText centres it in the square.
    const QFont f = font(side);
    const QString glyph(QChar(static_cast<char16_t>(icon)));
    QPainterPath shape;
    shape.addText(0, 0, f, glyph);
    const QFontMetricsF metrics(f);
    const qreal x = (side - metrics.horizontalAdvance(glyph)) / 2;
    // addText() places the text by its baseline, not its top, so the ascent is added to the top of
    // the centred line.
    const qreal baseline = (side - metrics.height()) / 2 + metrics.ascent();
    shape.translate(x, baseline);
    QPainterPathStroker stroker;
    stroker.setWidth(2.0 * side / 12.0); // half of it falls inside the shape
    stroker.setJoinStyle(Qt::RoundJoin);
    // The stroke straddles the edge of the glyph; cutting it with the shape keeps the inner half.
    // At side 24 the stroke is 4 wide and a line of 2 remains, within the glyph's own bounds.
    const QPainterPath outline = stroker.createStroke(shape).intersected(shape);
    QPixmap pm(QSize(side, side) * devicePixelRatio);
    pm.setDevicePixelRatio(devicePixelRatio);
    pm.fill(Qt::transparent);
    {
        QPainter p(&pm);
        p.setRenderHint(QPainter::Antialiasing);
        p.fillPath(outline, color);
    }
    if (drawn.size() >= 64)
        drawn.clear();
    drawn.emplace(key, pm);
    return pm;
}

} // namespace materialicons
