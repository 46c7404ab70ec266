/*
 * Shared helpers for the page frames: sizes pass through s(), so fonts and spacings scale
 * together. Colours become style-sheet text through colorCss(), which setLabelColor() puts on
 * labels. The shadow painter and the dark-mode hook stand apart and keep no state here.
 */
#include "app/custom_widgets/layout/screen_layout_widgets_parts.h"

#include "app/theme/custom_font_style.h"
#include "framework/subscription.h"

#include <QtGui/QPainter>
#include <QtWidgets/QLabel>

#include <cmath>
#include <memory>

namespace screenlayout {

qreal s(qreal size)
{
    return customSizeScaler(size);
}

QFont interFont(qreal pixelSize, int weight)
{
    QFont font(QStringLiteral("Inter"));
    // Rounded to whole pixels and kept at 1 or more, since QFont refuses a pixel size of zero.
    font.setPixelSize(std::max(1, int(std::lround(s(pixelSize)))));
    font.setWeight(QFont::Weight(weight));
    return font;
}

QColor mutedGrey(const AuthScreenTheme& theme)
{
    return theme.isDark ? QColor::fromRgb(0x94A3B8) : QColor::fromRgb(0x64748B);
}

QString colorCss(const QColor& color)
{
    return QStringLiteral("rgba(%1,%2,%3,%4)").arg(color.red()).arg(color.green()).arg(color.blue()).arg(color.alphaF());
}

void setLabelColor(QLabel* label, const QColor& color)
{
    label->setStyleSheet(QStringLiteral("color: %1; background: transparent;").arg(colorCss(color)));
}

QLabel* plainLabel(const QString& text, const QFont& font, QWidget* parent)
{
    auto* label = new QLabel(parent);
    label->setTextFormat(Qt::PlainText);
    label->setText(text);
    label->setFont(font);
    label->setWordWrap(true);
    return label;
}

void paintSoftShadow(QPainter& p, const QRectF& body, qreal radius, const AuthShadow& shadow)
{
    const QRectF base = body.translated(shadow.offset).adjusted(-shadow.spread, -shadow.spread, shadow.spread, shadow.spread);
    const int steps = 10;
    const qreal reach = shadow.blur / 2;
    p.setPen(Qt::NoPen);
    for (int i = steps; i >= 1; --i) {
        const qreal grow = reach * i / steps;
        QColor c = shadow.color;
        // The rings are filled and overlap, so opacity builds up towards the body: the outermost
        // (i = 10) gets about 0.015 of the shadow's alpha, the innermost (i = 1) about 0.145.
        c.setAlphaF(shadow.color.alphaF() * (1.0 - qreal(i) / (steps + 1)) / steps * 1.6);
        p.setBrush(c);
        p.drawRoundedRect(base.adjusted(-grow, -grow, grow, grow), radius + grow, radius + grow);
    }
}

void followDarkMode(QWidget* owner, const fw::Rx<bool>& darkMode, std::function<void()> fn)
{
    auto subscription = std::make_shared<fw::Subscription>(darkMode.subscribe([fn](const bool&) { fn(); }));
    // This connection's lambda holds the subscription until the owner is destroyed, then cancels
    // it.
    QObject::connect(owner, &QObject::destroyed, [subscription] { subscription->cancel(); });
}

} // namespace screenlayout
