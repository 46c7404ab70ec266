/*
 * Builds a frame whose fill, border and corners all come from one style sheet string.
 */
#include "app/custom_widgets/layout/tinted_box.h"

#include "app/theme/app_colors.h"
#include "app/theme/theme_tokens.h"

#include <QtWidgets/QFrame>

namespace kit {

QFrame* tintedBox(const QColor& tint, const QColor& border, int borderWidth, QWidget* parent)
{
    auto* box = new QFrame(parent);
    // HexArgb writes the alpha into the colour name; the plain name would drop it and turn the 10
    // % tint into a solid fill.
    const QString fill = tint.isValid() ? colourAtOpacity(tint, 0.10).name(QColor::HexArgb) : QStringLiteral("transparent");
    // ".QFrame": the box itself, not the labels on it.
    box->setStyleSheet(QStringLiteral(".QFrame{background:%1;border:%2px solid %3;border-radius:%4px;}")
                           .arg(fill)
                           .arg(borderWidth)
                           .arg(border.name(QColor::HexArgb))
                           .arg(theme::radius::card));
    return box;
}

} // namespace kit
