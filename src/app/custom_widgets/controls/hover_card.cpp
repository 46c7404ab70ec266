/*
 * Paints a decorated card around one child, and an underline that grows beneath a hovered text.
 * Pointer events set flags such as m_hovered and m_pressed; targetScale and the current getters
 * derive the look from them, and retarget animates the scale and repaints. The card's own
 * paintEvent draws nothing: the spill effect calls paintSurface and asks room how far past the
 * widget it reaches. Child placement and hit tests use the resting surface, so neither moves while
 * the card grows. The text wrapper runs one progress value between 0 and 1, which drives both the
 * width and the opacity of its underline.
 */
#include "app/custom_widgets/controls/hover_card.h"

#include "app/custom_widgets/visuals/spill_effect.h"
#include "app/theme/app_colors.h"
#include "app/theme/theme_state.h"
#include "framework/animation.h"

#include <QtCore/QTimer>
#include <QtGui/QMouseEvent>
#include <QtGui/QPainter>
#include <QtGui/QPainterPath>
#include <QtWidgets/QHBoxLayout>

#include <algorithm>
#include <cmath>

namespace hover_card_detail {

constexpr fw::Millis kCardAnimation{200};
constexpr fw::Millis kPressDelay{100};
constexpr qreal kPressedScale = 0.98;
constexpr fw::Millis kSplashGrowth{225};

bool hcDark()
{
    return ThemeState::instance().isDark().value();
}

// The theme is read at each call, so a colour picked while painting follows a change of theme,
// while a stored one keeps the theme it was picked in.
QColor hcPick(QRgb light, QRgb dark)
{
    return QColor::fromRgba(hcDark() ? dark : light);
}

// Replaces the alpha the colour had rather than multiplying it.
QColor hcAlpha(QColor c, qreal alpha)
{
    c.setAlphaF(float(alpha));
    return c;
}

// The alpha comes to 31 of 255. With shadowReach this shadow extends 5 px left and right, 1 above
// and 9 below.
CardShadow restingShadow()
{
    return {QColor(0, 0, 0, qRound(255 * 0.12)), QPointF(0, 4), 5, 0};
}

// The same drop as at rest, but darker and wider: alpha 66 of 255, reaching 12 px left and right,
// 8 above and 16 below.
CardShadow hoverShadow()
{
    return {QColor(0, 0, 0, qRound(255 * 0.26)), QPointF(0, 4), 10, 2};
}

// How far a shadow reaches past each side of the surface.
QMarginsF shadowReach(const CardShadow& s)
{
    // Blur and spread widen every side alike, and the offset moves reach from one side to the
    // opposite one. A side pulled wholly under the surface counts as 0, not as a negative margin.
    const qreal r = s.blur + s.spread;
    return {std::max<qreal>(0, r - s.offset.x()), std::max<qreal>(0, r - s.offset.y()), std::max<qreal>(0, r + s.offset.x()),
            std::max<qreal>(0, r + s.offset.y())};
}

// Compared side by side, because shadows with different offsets can each reach furthest on a
// different side.
QMarginsF widest(QMarginsF a, const QMarginsF& b)
{
    return {std::max(a.left(), b.left()), std::max(a.top(), b.top()), std::max(a.right(), b.right()),
            std::max(a.bottom(), b.bottom())};
}

} // namespace hover_card_detail

using namespace hover_card_detail;

// Runs clockwise from just after the top left corner. Qt measures arc angles counter-clockwise
// from three o'clock, so each corner sweeps -90 degrees.
QPainterPath cardPath(const QRectF& rect, const CardCorners& corners)
{
    // No radius may pass half the shorter side, or neighbouring arcs would overlap: in a 40 by 20
    // rectangle a radius of 16 becomes 10.
    const qreal limit = std::min(rect.width(), rect.height()) / 2;
    const qreal tl = std::clamp(corners.topLeft, 0.0, limit);
    const qreal tr = std::clamp(corners.topRight, 0.0, limit);
    const qreal br = std::clamp(corners.bottomRight, 0.0, limit);
    const qreal bl = std::clamp(corners.bottomLeft, 0.0, limit);
    QPainterPath path;
    path.moveTo(rect.left() + tl, rect.top());
    path.lineTo(rect.right() - tr, rect.top());
    path.arcTo(QRectF(rect.right() - 2 * tr, rect.top(), 2 * tr, 2 * tr), 90, -90);
    path.lineTo(rect.right(), rect.bottom() - br);
    path.arcTo(QRectF(rect.right() - 2 * br, rect.bottom() - 2 * br, 2 * br, 2 * br), 0, -90);
    path.lineTo(rect.left() + bl, rect.bottom());
    path.arcTo(QRectF(rect.left(), rect.bottom() - 2 * bl, 2 * bl, 2 * bl), 270, -90);
    path.lineTo(rect.left(), rect.top() + tl);
    path.arcTo(QRectF(rect.left(), rect.top(), 2 * tl, 2 * tl), 180, -90);
    path.closeSubpath();
    return path;
}

void paintCardShadow(QPainter& painter, const QRectF& surface, const CardCorners& corners, const CardShadow& shadow)
{
    if (!shadow.color.isValid() || shadow.color.alpha() == 0)
        return;
    // Spread is applied before the rings are made, so the blur is centred on the edge of the
    // widened shape.
    const QRectF base = surface.translated(shadow.offset).adjusted(-shadow.spread, -shadow.spread, shadow.spread, shadow.spread);
    const auto grown = [&](qreal by) {
        return CardCorners{corners.topLeft + by, corners.topRight + by, corners.bottomRight + by, corners.bottomLeft + by};
    };
    // Rings from blur inside the edge to blur outside it: their overlap fades the shadow from
    // its full colour under the shape to nothing past it, half strength at the edge, as a blur does.
    const int steps = std::max(1, int(std::ceil(shadow.blur)));
    painter.save();
    painter.setPen(Qt::NoPen);
    QColor ring = shadow.color;
    // Each ring takes an equal share of the alpha: a blur of 5 makes 6 rings of one sixth each.
    ring.setAlphaF(shadow.color.alphaF() / float(steps + 1));
    for (int i = 0; i <= steps; ++i) {
        // Goes from -blur to +blur: for a blur of 5 the rings lie at -5, -3, -1, 1, 3 and 5. The
        // inner ones may ask for negative corner radii, which cardPath raises to 0.
        const qreal by = shadow.blur * (2.0 * i / steps - 1);
        painter.fillPath(cardPath(base.adjusted(-by, -by, by, by), grown(by)), ring);
    }
    painter.restore();
}

// Wraps the fixed colour in a function, so both constructors share one path for reading the fill.
CustomHoverCard::CustomHoverCard(QColor background, CardCorners corners, QWidget* child, HoverCardOptions options,
                                 QWidget* parent)
    : CustomHoverCard([background] { return background; }, corners, child, std::move(options), parent)
{}

CustomHoverCard::CustomHoverCard(std::function<QColor()> background, CardCorners corners, QWidget* child,
                                 HoverCardOptions options, QWidget* parent)
    : QWidget(parent),
      m_background(std::move(background)),
      m_corners(corners),
      m_child(child),
      m_options(std::move(options)),
      m_scale(1, [this](qreal) { repaintAll(); })
{
    // Qt sends the HoverEnter and HoverLeave events that event() handles only to widgets with this
    // attribute.
    setAttribute(Qt::WA_Hover);
    if (m_child)
        m_child->setParent(this);
    if (m_options.onTap)
        setCursor(Qt::PointingHandCursor);
    // Each axis is decided alone: a card with just a width set still lets the layout vary its
    // height.
    setSizePolicy(m_options.width ? QSizePolicy::Fixed : QSizePolicy::Preferred,
                  m_options.height ? QSizePolicy::Fixed : QSizePolicy::Preferred);
    // Done before the spill effect is installed, so room already counts the side shadow when it is
    // first asked.
    setBlueShadowSide(m_options.blueShadowSide);
    m_themeSub = ThemeState::instance().isDark().subscribe([this](bool) { update(); });
    // The grown card and its shadows spread past the space the card was given, over what lies
    // around it; the layout keeps seeing the resting card.
    m_spill = kit::SpillEffect::install(
        this, [this] { return QMarginsF(room()); }, [this](QPainter& painter) { paintSurface(painter); });
}

CustomHoverCard::~CustomHoverCard()
{
    // Both timer callbacks use this card, so they are stopped before its members go.
    m_pressTimer.cancel();
    m_splashTimer.cancel();
}

void CustomHoverCard::repaintAll()
{
    // m_spill stays null until the end of the constructor, hence the test.
    if (m_spill)
        m_spill->update();
    update();
}

// An empty side drops the shadow, and room and currentShadows then leave it out.
void CustomHoverCard::setBlueShadowSide(std::optional<BlueShadowSide> side)
{
    m_options.blueShadowSide = side;
    m_sideShadow.reset();
    if (side) {
        // The colour is taken in the theme in force now and kept until the side changes.
        CardShadow s{hcAlpha(hcPick(0xFFF1F5F9, 0xFF1E293B), 0.40), QPointF(blueShadowOffset(*side)), 10, 1};
        m_sideShadow = s;
    }
    updateGeometry();
    placeChild();
    update();
}

qreal CustomHoverCard::targetScale() const
{
    const qreal hover = m_hovered ? m_options.hoverScale : 1.0;
    const qreal press = m_options.shrinkOnPress && m_pressed ? kPressedScale : 1.0;
    return hover * press;
}

// Depends on the flag and not on the animated scale, so the fill switches at once while the size
// eases. The background function is not called while hovered.
QColor CustomHoverCard::currentBackground() const
{
    if (!m_hovered)
        return m_background();
    return m_options.hoverBackgroundColor ? *m_options.hoverBackgroundColor : hcPick(0xFFE2E8F0, 0xFF334155);
}

std::optional<CardBorder> CustomHoverCard::currentBorder() const
{
    if (m_hovered && m_options.hoverBorder)
        return m_options.hoverBorder;
    return m_options.border;
}

std::vector<CardShadow> CustomHoverCard::currentShadows() const
{
    // The order is the paint order: the side shadow is laid over the card's own.
    std::vector<CardShadow> shadows;
    if (m_options.showCardShadow)
        shadows.push_back(m_hovered ? hoverShadow() : restingShadow());
    if (m_sideShadow)
        shadows.push_back(*m_sideShadow);
    return shadows;
}

QMargins CustomHoverCard::room() const
{
    // How far every shadow the card may cast and the growth of the hover scale reach past it.
    QMarginsF reach;
    // Covers the resting and the hover shadow together, so the reach stays the same when the
    // pointer enters or leaves.
    if (m_options.showCardShadow)
        reach = widest(shadowReach(restingShadow()), shadowReach(hoverShadow()));
    if (m_sideShadow)
        reach = widest(reach, shadowReach(*m_sideShadow));
    const QSize body = QSize(m_options.width.value_or(width()), m_options.height.value_or(height()));
    // Scaling is around the centre, so half the growth falls on each side; a hover scale below 1
    // adds nothing. A 100 by 100 card with the default options grows 1.5 px per side, and with its
    // shadows needs 14 px left and right, 10 above and 18 below.
    const qreal grow = std::max<qreal>(0, m_options.enableHover ? m_options.hoverScale - 1 : 0) / 2;
    return {int(std::ceil(reach.left() + grow * body.width())), int(std::ceil(reach.top() + grow * body.height())),
            int(std::ceil(reach.right() + grow * body.width())), int(std::ceil(reach.bottom() + grow * body.height()))};
}

QRectF CustomHoverCard::surfaceRect() const
{
    const QRectF area(rect());
    // A fixed size stays that size, centred in what the card was given.
    QSizeF size = area.size();
    if (m_options.width)
        size.setWidth(*m_options.width);
    if (m_options.height)
        size.setHeight(*m_options.height);
    // A width of 100 in a widget 140 wide leaves 20 px on either side. A fixed size larger than
    // the widget hangs over both edges equally.
    QRectF surface(QPointF(0, 0), size);
    surface.moveCenter(area.center());
    return surface;
}

QSize CustomHoverCard::sizeHint() const
{
    QSize body(m_options.width.value_or(0), m_options.height.value_or(0));
    const QSize child = m_child ? m_child->sizeHint().expandedTo(m_child->minimumSizeHint()) : QSize(0, 0);
    const QMargins& pad = m_options.padding;
    // Padding is added only on a natural axis, as a fixed size already includes it. A child with
    // no size hint reports -1, which counts as 0: a child 60 wide with 8 px of padding on each
    // side gives 76.
    if (!m_options.width)
        body.setWidth(std::max(0, child.width()) + pad.left() + pad.right());
    if (!m_options.height)
        body.setHeight(std::max(0, child.height()) + pad.top() + pad.bottom());
    return body;
}

QSize CustomHoverCard::minimumSizeHint() const
{
    // One fixed axis is enough to make the whole size hint the minimum, so a layout does not
    // squeeze the card below it.
    return m_options.width || m_options.height ? sizeHint() : QWidget::minimumSizeHint();
}

void CustomHoverCard::placeChild()
{
    if (!m_child)
        return;
    // Uses the resting surface, not the animated scale. Fractional edges, as when centring leaves
    // half a pixel, are rounded outwards to whole pixels.
    m_child->setGeometry(surfaceRect().marginsRemoved(QMarginsF(m_options.padding)).toAlignedRect());
}

void CustomHoverCard::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // On a natural axis room depends on the widget's size, so the effect must hear of each resize.
    if (m_spill)
        m_spill->reachChanged();
    placeChild();
}

void CustomHoverCard::paintEvent(QPaintEvent*)
{
    // The surface is drawn under the child by the spill effect, so it may reach past the card.
}

void CustomHoverCard::paintSurface(QPainter& painter) const
{
    const QRectF surface = surfaceRect();
    const qreal scale = m_scale.value();
    if (scale != 1.0) {
        // Moves the centre to the origin, scales there and moves back, so the surface grows evenly
        // around its centre. Everything painted below is scaled with it.
        painter.translate(surface.center());
        painter.scale(scale, scale);
        painter.translate(-surface.center());
    }
    for (const CardShadow& shadow : currentShadows())
        paintCardShadow(painter, surface, m_corners, shadow);
    const QPainterPath shape = cardPath(surface, m_corners);
    painter.fillPath(shape, currentBackground());
    if (m_mouseDown && m_options.onTap) {
        // The tap ripple, clipped to the card's corners: the highlight over the whole surface and
        // the splash spreading from where the press landed.
        painter.fillPath(shape, hcAlpha(AppColors::primary(), 0.06));
        painter.save();
        painter.setClipPath(shape, Qt::IntersectClip);
        painter.setPen(Qt::NoPen);
        painter.setBrush(hcAlpha(AppColors::primary(), 0.12));
        // Distance from the press to the farthest corner, so a full splash covers the surface
        // wherever it began. On a 100 by 80 surface pressed at (20, 20) the longer distances are
        // 80 and 60, giving 100.
        const qreal reach = std::hypot(std::max(m_pressAt.x() - surface.left(), surface.right() - m_pressAt.x()),
                                       std::max(m_pressAt.y() - surface.top(), surface.bottom() - m_pressAt.y()));
        const qreal radius = reach * m_splash;
        painter.drawEllipse(m_pressAt, radius, radius);
        painter.restore();
    }
    if (const auto border = currentBorder(); border && border->width > 0 && border->color.alpha() > 0) {
        painter.setPen(QPen(border->color, border->width));
        painter.setBrush(Qt::NoBrush);
        // A pen straddles its path, so moving the path in by half the width keeps the whole border
        // inside the surface.
        const qreal inset = border->width / 2;
        painter.drawPath(cardPath(surface.adjusted(inset, inset, -inset, -inset), m_corners));
    }
}

// Call after changing m_hovered or m_pressed. The repaint is needed beside the animation because
// fill, border and shadow change at once, even when the scale target stays the same.
void CustomHoverCard::retarget()
{
    m_scale.animateTo(targetScale(), kCardAnimation, QEasingCurve::OutCubic);
    repaintAll();
}

void CustomHoverCard::setHovered(bool hovered)
{
    // A repeated state is dropped here, so it does not restart the animation.
    if (!m_options.enableHover || hovered == m_hovered)
        return;
    m_hovered = hovered;
    retarget();
}

bool CustomHoverCard::event(QEvent* event)
{
    if (event->type() == QEvent::HoverEnter) {
        setHovered(true);
    } else if (event->type() == QEvent::HoverLeave) {
        setHovered(false);
    } else if (event->type() == QEvent::LayoutRequest) {
        // The child's size changed: the card's natural size follows.
        updateGeometry();
        placeChild();
    }
    return QWidget::event(event);
}

void CustomHoverCard::setHighlight(bool on)
{
    // A press shrinks the card only where the owner asks for it, and only once it has rested
    // 100 ms, so a quick tap never does.
    m_pressTimer.cancel();
    if (!m_options.shrinkOnPress)
        return;
    if (on) {
        // m_pressed is set only when the timer fires, so an earlier release has nothing to undo
        // and starts no animation.
        m_pressTimer = fw::Clock::instance().singleShot(kPressDelay, this, [this] {
            m_pressed = true;
            retarget();
        });
    } else if (m_pressed) {
        m_pressed = false;
        retarget();
    }
}

void CustomHoverCard::mousePressEvent(QMouseEvent* event)
{
    // Without a tap action the press goes to QWidget, which ignores it so that a parent can have
    // it.
    if (event->button() != Qt::LeftButton || !m_options.onTap) {
        QWidget::mousePressEvent(event);
        return;
    }
    m_mouseDown = true;
    m_pressAt = event->position();
    // With animations off the splash starts at full size and needs no timer.
    m_splash = fw::animationsEnabled() ? 0 : 1;
    m_splashTimer.cancel();
    if (m_splash < 1) {
        const qint64 start = fw::Clock::instance().elapsed().count();
        m_splashTimer = fw::Clock::instance().every(fw::Millis(16), this, [this, start] {
            // Progress comes from elapsed time, not from counted ticks, so late ticks do not slow
            // the splash: 90 ms after the press it stands at 0.4.
            m_splash = std::min<qreal>(1, qreal(fw::Clock::instance().elapsed().count() - start) / kSplashGrowth.count());
            if (m_splash >= 1)
                m_splashTimer.cancel();
            repaintAll();
        });
    }
    setHighlight(true);
    repaintAll();
}

void CustomHoverCard::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton || !m_mouseDown) {
        QWidget::mouseReleaseEvent(event);
        return;
    }
    // Clearing the flag removes the ripple at the next paint, whether or not the tap goes ahead.
    m_mouseDown = false;
    m_splashTimer.cancel();
    setHighlight(false);
    repaintAll();
    // Dragging off the resting surface before letting go cancels the tap.
    if (surfaceRect().contains(event->position()))
        m_options.onTap(); // last: the action may close the screen that holds this card
}

// Unlike the card's child, the text must not be null: it is used without a test.
HoverTextWrapper::HoverTextWrapper(QWidget* text, HoverWrapperOptions options, QWidget* parent)
    : QWidget(parent),
      m_text(text),
      m_options(std::move(options)),
      m_progress(0, [this](qreal) { update(); })
{
    m_text->setParent(this);
    const bool reacts = m_options.enableHover || m_options.showHoverUnderline;
    if (reacts) {
        setAttribute(Qt::WA_Hover);
        if (m_options.onTap)
            setCursor(Qt::PointingHandCursor);
    }
    QMargins margins = m_options.padding;
    // Reserves the gap plus the 2 px thickness of the bar: a gap of 4 adds 6 px below the padding.
    if (drawsUnderline())
        margins.setBottom(margins.bottom() + int(std::ceil(m_options.underlineGap)) + 2);
    // The text and its underline sit at the start, as tight as they go.
    auto* box = new QHBoxLayout(this);
    box->setContentsMargins(margins);
    box->setSpacing(0);
    box->addWidget(m_text, 0, Qt::AlignLeft | Qt::AlignTop);
    setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
    if (m_options.showHoverUnderline) {
        // Measured once after the first frame; later changes of the text do not re-measure it.
        QTimer::singleShot(0, this, [this] { measure(); });
    }
}

void HoverTextWrapper::measure()
{
    if (m_measuredOnce || !isVisible())
        return;
    m_measuredOnce = true;
    // Both side paddings count, because the underline starts at the wrapper's left edge and not at
    // the text.
    const qreal measured = m_text->width() + m_options.padding.left() + m_options.padding.right();
    if (measured != m_measured) {
        m_measured = measured;
        update();
    }
}

// A measured width of 80 at progress 0.25 draws 20 px.
qreal HoverTextWrapper::underlineWidth() const
{
    return drawsUnderline() ? m_measured * m_progress.value() : 0;
}

QColor HoverTextWrapper::underlineColour() const
{
    QColor c = m_options.underlineColor ? *m_options.underlineColor : hcPick(0xFF000000, 0xFFFFFFFF);
    // Multiplies the colour's own alpha, so a translucent underline colour never becomes stronger
    // than it was given.
    c.setAlphaF(c.alphaF() * float(std::clamp(m_progress.value(), 0.0, 1.0)));
    return c;
}

void HoverTextWrapper::paintEvent(QPaintEvent*)
{
    // The text child lays itself out in the contents rect; here only the underline is drawn.
    if (!drawsUnderline() || underlineWidth() <= 0)
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // QRect::bottom() is the last row inside the rectangle, hence the + 1. With no padding, a text
    // 20 px high and a gap of 4, the bar covers 24 to 26, the room reserved in the constructor.
    const qreal top = m_text->geometry().bottom() + 1 + m_options.padding.bottom() + m_options.underlineGap;
    const QRectF bar(0, top, underlineWidth(), 2);
    // The bar is 2 px thick, so a radius above 1 could not be drawn as a circle's arc; the default
    // of 4 becomes 1.
    const qreal r = std::min(m_options.underlineRadius, 1.0);
    painter.setPen(Qt::NoPen);
    painter.setBrush(underlineColour());
    painter.drawRoundedRect(bar, r, r);
}

bool HoverTextWrapper::event(QEvent* event)
{
    switch (event->type()) {
    // Leaving halfway sends the same progress back towards 0, so width and opacity shrink
    // together.
    case QEvent::HoverEnter:
        if (m_options.enableHover)
            m_progress.animateTo(1, m_options.hoverDuration, QEasingCurve::Linear);
        break;
    case QEvent::HoverLeave:
        if (m_options.enableHover)
            m_progress.animateTo(0, m_options.hoverDuration, QEasingCurve::Linear);
        break;
    default: break;
    }
    return QWidget::event(event);
}

void HoverTextWrapper::mouseReleaseEvent(QMouseEvent* event)
{
    // Other buttons, releases outside the wrapper and an empty tap action all go on to QWidget.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && m_options.onTap)
        m_options.onTap();
    else
        QWidget::mouseReleaseEvent(event);
}
