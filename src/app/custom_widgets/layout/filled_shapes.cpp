/*
 * Makes small shapes from stock Qt widgets, styled by style sheet, except for fillBackground,
 * which goes through the palette. The colours are taken as given and applied once, so a caller
 * that wants them to follow the theme has to set them again.
 */
#include "app/custom_widgets/layout/filled_shapes.h"

#include "app/theme/app_colors.h"
#include "app/theme/theme_tokens.h"

#include <QtGui/QPalette>
#include <QtWidgets/QFrame>
#include <QtWidgets/QLabel>

namespace kit {

QFrame* filledBox(const QColor& fill, int radius, QWidget* parent, int borderWidth, const QColor& border)
{
    auto* box = new QFrame(parent);
    // `.QFrame` keeps the look on the box: labels inside are QFrames too.
    QString look = QStringLiteral(".QFrame{background:%1;border-radius:%2px;").arg(fill.name(QColor::HexArgb)).arg(radius);
    if (borderWidth > 0)
        look += QStringLiteral("border:%1px solid %2;").arg(borderWidth).arg(border.name(QColor::HexArgb));
    box->setStyleSheet(look + QLatin1Char('}'));
    return box;
}

QFrame* hairline(const QColor& colour, QWidget* parent)
{
    auto* line = new QFrame(parent);
    line->setFrameShape(QFrame::HLine);
    line->setFixedHeight(1);
    // With the frame's border off, the background fills the fixed one-pixel height and is itself
    // the line.
    line->setStyleSheet(QStringLiteral("background:%1;border:none;").arg(colour.name(QColor::HexArgb)));
    return line;
}

void fillBackground(QWidget* widget, const QColor& colour)
{
    // Works on a copy of the present palette so that the other roles stay as they were.
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, colour);
    widget->setPalette(palette);
    widget->setAutoFillBackground(true);
}

QLabel* tintedIconDisc(MaterialIcon icon, const QColor& colour, QWidget* parent)
{
    auto* w = new QLabel(parent);
    const int size = theme::height::well;
    w->setFixedSize(size, size);
    w->setAlignment(Qt::AlignCenter);
    // The icon takes half the disc, and a corner radius of half the side makes the square a
    // circle: a side of 40 gives an icon of 20 and a radius of 20. The pixmap is drawn for the
    // pixel ratio the label reports now.
    w->setPixmap(materialicons::pixmap(icon, size / 2, colour, w->devicePixelRatioF()));
    w->setStyleSheet(QStringLiteral("background:%1;border-radius:%2px;").arg(colourAtOpacity(colour, 0.10).name(QColor::HexArgb)).arg(size / 2));
    return w;
}

} // namespace kit
