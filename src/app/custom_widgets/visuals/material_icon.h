// Icons of the Material icon font (Debian's fonts-material-design-icons-iconfont): the glyphs the
// kit draws, by their code point in that font, and a pixmap of one glyph in one colour.
#pragma once

#include <QtGui/QColor>
#include <QtGui/QFont>
#include <QtGui/QPixmap>

enum class MaterialIcon : char16_t {
    brokenImage = 0xe3ad,
    imageNotSupported = 0xf116,
};

namespace materialicons {
// The icon font at that pixel size; loaded once from the system's font folder. isAvailable() is
// false when the font package is missing (a glyph then draws as nothing).
QFont font(int pixelSize);
bool isAvailable();
// The glyph centred in a square of `size` logical pixels, for the device pixel ratio given.
QPixmap pixmap(MaterialIcon icon, int size, const QColor& color, qreal devicePixelRatio = 1.0);
} // namespace materialicons
