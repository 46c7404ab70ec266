#include "app/custom_widgets/cards/card_parts.h"

#include "app/theme/custom_font_style.h"
#include "app/theme/app_colors.h"
#include "app/theme/theme_state.h"
#include "framework/ui_text.h"

#include <QtGui/QHelpEvent>
#include <QtGui/QPainter>
#include <QtGui/QPainterPath>
#include <QtWidgets/QToolTip>

#include <cmath>

namespace kitcards {

QColor ModeColor::now() const
{
    return resolveColor(dark, light);
}

QFont cardFont(qreal designSize, int weight)
{
    return TextStyle{QColor(), weight, customSizeScaler(designSize)}.font();
}

// ---- CardText ---------------------------------------------------------------------------------

CardText::CardText(const QString& text, qreal designSize, int weight, ModeColor color, Lines lines, QWidget* parent)
    : QLabel(parent),
      m_color(std::move(color)),
      m_lines(lines)
{
    setTextFormat(Qt::PlainText);
    setText(text);
    setFont(cardFont(designSize, weight));
    setWordWrap(lines == Lines::Wrap);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    if (lines == Lines::OneLineElided)
        setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    applyThemeColor();
}

void CardText::applyThemeColor()
{
    QPalette palette = this->palette();
    palette.setColor(QPalette::WindowText, m_color.now());
    setPalette(palette);
}

QString CardText::shownText() const
{
    if (m_lines == Lines::Wrap)
        return text();
    return fontMetrics().elidedText(text(), Qt::ElideRight, contentsRect().width());
}

QSize CardText::minimumSizeHint() const
{
    if (m_lines == Lines::Wrap)
        return QLabel::minimumSizeHint();
    return {0, fontMetrics().height()};
}

bool CardText::event(QEvent* event)
{
    // A line cut with an ellipsis shows whole on hover; the caller's own tip wins.
    if (event->type() == QEvent::ToolTip && m_lines == Lines::OneLineElided && toolTip().isEmpty()) {
        if (shownText() != text())
            QToolTip::showText(static_cast<QHelpEvent*>(event)->globalPos(), text(), this);
        else
            QToolTip::hideText();
        return true;
    }
    return QLabel::event(event);
}

void CardText::paintEvent(QPaintEvent* event)
{
    if (m_lines == Lines::Wrap) {
        QLabel::paintEvent(event);
        return;
    }
    QPainter painter(this);
    painter.setPen(palette().color(QPalette::WindowText));
    painter.setFont(font());
    painter.drawText(contentsRect(), int(alignment()) | Qt::TextSingleLine, shownText());
}

// ---- ThemedCard -------------------------------------------------------------------------------

ThemedCard::ThemedCard(CardFrameLook look, QWidget* parent) : QWidget(parent), m_look(std::move(look))
{
    m_theme = ThemeState::instance().isDark().subscribe([this](const bool&) {
        for (CardText* text : childrenOfType<CardText>(this))
            text->applyThemeColor();
        themeChanged();
        update();
    });
}

void ThemedCard::paintEvent(QPaintEvent*)
{
    if (m_look.borderWidth <= 0 && !m_look.fill)
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const qreal inset = m_look.borderWidth / 2;
    const QRectF box = QRectF(rect()).adjusted(inset, inset, -inset, -inset);
    QPainterPath path;
    path.addRoundedRect(box, m_look.radius, m_look.radius);
    if (m_look.fill)
        painter.fillPath(path, m_look.fill->now());
    if (m_look.borderWidth > 0) {
        painter.setPen(QPen(m_look.border.now(), m_look.borderWidth));
        painter.drawPath(path);
    }
}

// ---- StatusPill -------------------------------------------------------------------------------

StatusPill::StatusPill(QString label, QColor background, QColor text, QColor dot, StatusPillLook look, QWidget* parent)
    : StatusPill(std::move(label), ModeColor{background, background}, ModeColor{text, text}, ModeColor{dot, dot}, look, parent)
{}

StatusPill::StatusPill(QString label, ModeColor background, ModeColor text, ModeColor dot, StatusPillLook look, QWidget* parent)
    : QWidget(parent),
      m_label(std::move(label)),
      m_background(std::move(background)),
      m_text(std::move(text)),
      m_dot(std::move(dot)),
      m_look(look)
{
    setFont(cardFont(m_look.textSize, m_look.weight));
    setAccessibleName(m_label);
    setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
}

std::tuple<QColor, QColor, QColor> StatusPill::colorsNow() const
{
    const ResolvedStatusPillColors colors = resolveStatusPillColors(m_background.now(), m_text.now(), m_dot.now());
    return {colors.background, colors.foreground, colors.dot};
}

QSize StatusPill::sizeHint() const
{
    const qreal padH = customSizeScaler(m_look.padH), padV = customSizeScaler(m_look.padV);
    const qreal dot = customSizeScaler(m_look.dot), gap = customSizeScaler(m_look.gap);
    const QFontMetricsF metrics(font());
    const qreal height = std::max(dot, metrics.height()) + 2 * padV;
    return {int(std::ceil(2 * padH + dot + gap + metrics.horizontalAdvance(m_label)) + 1), int(std::ceil(height))};
}

QSize StatusPill::minimumSizeHint() const
{
    const qreal padH = customSizeScaler(m_look.padH);
    return {int(std::ceil(2 * padH + customSizeScaler(m_look.dot) + customSizeScaler(m_look.gap))), sizeHint().height()};
}

void StatusPill::paintEvent(QPaintEvent*)
{
    const auto [background, text, dot] = colorsNow();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    const qreal radius = std::min(customSizeScaler(m_look.radius), box.height() / 2);
    QPainterPath path;
    path.addRoundedRect(box, radius, radius);
    painter.fillPath(path, background);
    QColor border = text;
    border.setAlphaF(0.22);
    painter.setPen(QPen(border, 1));
    painter.drawPath(path);

    const qreal padH = customSizeScaler(m_look.padH);
    const qreal dotSize = customSizeScaler(m_look.dot), gap = customSizeScaler(m_look.gap);
    painter.setPen(Qt::NoPen);
    painter.setBrush(dot);
    painter.drawEllipse(QRectF(padH, (height() - dotSize) / 2, dotSize, dotSize));
    const QRectF textBox(padH + dotSize + gap, 0, width() - 2 * padH - dotSize - gap, height());
    painter.setPen(text);
    painter.setFont(font());
    painter.drawText(textBox, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                     fontMetrics().elidedText(m_label, Qt::ElideRight, int(textBox.width())));
}

StatusPill* orderStatusPill(const QString& currentState, const QColor& background, const QColor& text, const QColor& dot,
                            bool compact, QWidget* parent)
{
    const StatusPillLook look = compact ? StatusPillLook{10, 4, 6, 6, 11, 12, 500} : StatusPillLook{14, 6, 8, 6, 12, 20, 500};
    return new StatusPill(fw::text(currentState), background, text, dot, look, parent);
}

// ---- GlyphIcon --------------------------------------------------------------------------------

GlyphIcon::GlyphIcon(MaterialIcon icon, qreal designSize, ModeColor color, QWidget* parent)
    : QWidget(parent),
      m_icon(icon),
      m_size(customSizeScaler(designSize)),
      m_color(std::move(color))
{
    setFixedSize(sizeHint());
}

void GlyphIcon::setIcon(MaterialIcon icon)
{
    m_icon = icon;
    update();
}

void GlyphIcon::setColor(ModeColor color)
{
    m_color = std::move(color);
    update();
}

void GlyphIcon::setRotation(qreal degrees)
{
    m_rotation = degrees;
    update();
}

QSize GlyphIcon::sizeHint() const
{
    const int side = int(std::ceil(m_size));
    return {side, side};
}

void GlyphIcon::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    const QPointF centre = QRectF(rect()).center();
    painter.translate(centre);
    painter.rotate(m_rotation);
    painter.translate(-centre);
    painter.setFont(materialicons::font(int(std::lround(m_size))));
    painter.setPen(m_color.now());
    painter.drawText(rect(), Qt::AlignCenter, QString(QChar(char16_t(m_icon))));
}

} // namespace kitcards
