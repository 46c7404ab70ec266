/*
 * Draws a frameless white button whose content is fixed by the constructor used: with m_icon set
 * it shows a glyph, otherwise the button's text. Both sizeHint and paintEvent branch on that.
 */
#include "app/custom_widgets/bars/bar_text_button.h"

#include "app/theme/custom_font_style.h"

#include <QtGui/QPainter>

BarTextButton::BarTextButton(const QString& text, qreal textSize, int weight, QWidget* parent) : QAbstractButton(parent)
{
    setText(text);
    // The colour only fills the style's first field: a QFont carries none, and paintEvent sets its
    // own pen.
    setFont(TextStyle{Qt::white, weight, textSize}.font());
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::TabFocus);
}

BarTextButton::BarTextButton(MaterialIcon icon, int iconSize, QWidget* parent)
    : QAbstractButton(parent),
      m_icon(icon),
      m_iconSize(iconSize)
{
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::TabFocus);
    // An icon button has no text for a screen reader to fall back on.
    setAccessibleName(QStringLiteral("Close"));
}

QSize BarTextButton::sizeHint() const
{
    if (m_icon)
        return {m_iconSize + 8, m_iconSize + 8};
    // Drawing is centred, so the extra 12 and 6 become margins of 6 at each side and 3 above and
    // below.
    const QFontMetrics metrics(font());
    return {metrics.horizontalAdvance(text()) + 12, metrics.height() + 6};
}

void BarTextButton::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    if (isDown()) {
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(255, 255, 255, 40));
        p.drawRoundedRect(QRectF(rect()), 4, 4);
    }
    p.setPen(Qt::white);
    if (m_icon) {
        p.setFont(materialicons::font(m_iconSize));
        p.drawText(rect(), Qt::AlignCenter, QString(QChar(static_cast<char16_t>(*m_icon))));
        return;
    }
    p.setFont(font());
    p.drawText(rect(), Qt::AlignCenter, text());
}
