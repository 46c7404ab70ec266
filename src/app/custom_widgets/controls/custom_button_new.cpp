/*
 * Paints an action button whose look follows two shared flags, enabled and loading. A write to
 * either flag runs refreshState, which sets the cursor, drops a held press, starts or stops the
 * spinner timer and repaints. Nearly every other decision, such as fill, hover growth, shadow and
 * taking a press, asks isActive. Sizes come from labelRowSize, which sizeHint, labelRoom and the
 * painting share, so the icon and label are drawn where they were measured. With the hover effect
 * on, a SpillEffect is given paintWhole too, because the grown body and its shadow reach past the
 * widget.
 */
#include "app/custom_widgets/controls/custom_button_new.h"
#include "app/custom_widgets/visuals/focus_ring.h"
#include "app/custom_widgets/visuals/spill_effect.h"

#include "app/theme/app_colors.h"
#include "framework/animation.h"
#include "app/theme/theme_state.h"

#include <QtGui/QEnterEvent>
#include <QtGui/QFontMetrics>
#include <QtGui/QMouseEvent>
#include <QtGui/QPainter>
#include <QtGui/QPainterPath>

#include <cmath>

namespace custom_button_detail {
constexpr QRgb kInactiveLight = 0xFF94A3B8;
constexpr QRgb kInactiveDark = 0xFF64748B;
// Used by both hoverRoom and paintBody: the room reserved below must match the offset drawn.
constexpr int kShadowOffsetY = 2;
} // namespace custom_button_detail
using namespace custom_button_detail;

// The filled look sets only the height; its colours stay unset, so the button falls back to
// colorButton() and white text. The outlined look sets fill, border and text together, since white
// text is meant for the brand fill.
CustomButtonOptions actionButtonLook(bool filled)
{
    CustomButtonOptions options;
    options.buttonHeight = int(customSizeScaler(48));
    if (!filled) {
        options.buttonColor = AppColors::instance().cardSurface;
        options.borderColor = AppColors::primary();
        TextStyle text = CustomFontStyle::instance().s14w600P2;
        text.color = AppColors::primary();
        text.size = customSizeScaler(16);
        options.textStyle = text;
    }
    return options;
}

CustomButtonNew::CustomButtonNew(QString label, std::function<void()> onTap, CustomButtonOptions options, QWidget* parent)
    : kit::Tappable<kit::Hoverable<QWidget>>(parent),
      m_label(std::move(label)),
      m_options(std::move(options))
{
    setTapHandler(std::move(onTap));
    // isActive and isLoading dereference these pointers without a test, so both must exist before
    // the subscriptions and the first refreshState.
    if (!m_options.isEnabled)
        m_options.isEnabled = std::make_shared<fw::Rx<bool>>(true);
    if (!m_options.isLoading)
        m_options.isLoading = std::make_shared<fw::Rx<bool>>(false);
    setAttribute(Qt::WA_Hover);
    setSizePolicy(m_options.expandWidth ? QSizePolicy::Expanding : QSizePolicy::Fixed, QSizePolicy::Fixed);
    m_enabledSub = m_options.isEnabled->subscribe([this](bool) { refreshState(); });
    m_loadingSub = m_options.isLoading->subscribe([this](bool) { refreshState(); });
    m_themeSub = ThemeState::instance().isDark().subscribe([this](bool) { update(); });
    // m_spill stays null without the hover effect, which is why resizeEvent and hoverChanged test
    // it.
    if (m_options.enableHoverEffect) {
        // The hover growth and its shadow spread past the button over what lies around it; the
        // layout keeps seeing the resting body.
        m_spill = kit::SpillEffect::install(
            this, [this] { return hoverRoom(); }, [this](QPainter& painter) { paintWhole(painter); });
        m_spill->drawWholeWithoutSource();
    }
    // Brings the cursor and the spinner in line with flags that may already be set when the caller
    // hands them over.
    refreshState();
}

CustomButtonNew::~CustomButtonNew()
{
    // The tick writes m_spinAngle through this, so it is stopped before the members go.
    m_spinTimer.cancel();
}

QString CustomButtonNew::shownLabel() const
{
    return isLoading() && !m_options.busyLabel.isEmpty() ? m_options.busyLabel : m_label;
}

bool CustomButtonNew::isLoading() const
{
    return m_options.isLoading->value();
}

bool CustomButtonNew::isActive() const
{
    return m_options.isEnabled->value() && !isLoading();
}

bool CustomButtonNew::hasLabel() const
{
    // A label of nothing but spaces counts as none, so it takes no width in the row and is not
    // drawn.
    return m_labelShown && !m_label.trimmed().isEmpty();
}

void CustomButtonNew::setLabelShown(bool shown)
{
    if (shown == m_labelShown)
        return;
    m_labelShown = shown;
    // With the label hidden, nothing drawn says what the button does, so assistive tools need the
    // name.
    setAccessibleName(m_label);
    updateGeometry();
    update();
}

// The wanted radius, not yet capped; painting limits it to half the body's shorter side.
qreal CustomButtonNew::radius() const
{
    return m_options.borderRadius ? *m_options.borderRadius : customSizeScaler(10);
}

TextStyle CustomButtonNew::textStyle() const
{
    if (m_options.textStyle)
        return *m_options.textStyle;
    return TextStyle{AppColors::whiteStatic(), 600, customSizeScaler(16)};
}

qreal CustomButtonNew::currentScale() const
{
    return hovered() && m_options.enableHoverEffect && isActive() ? m_options.scale : 1.0;
}

QColor CustomButtonNew::currentFill() const
{
    // A colour from the options applies only while active; a disabled or loading button is grey
    // whatever the caller chose.
    if (isActive())
        return m_options.buttonColor ? *m_options.buttonColor : AppColors::colorButton();
    return QColor::fromRgba(ThemeState::instance().isDark().value() ? kInactiveDark : kInactiveLight);
}

QColor CustomButtonNew::currentShadow() const
{
    // There are two ways to have no shadow: an invalid colour here and a transparent one below.
    // paintBody therefore tests both validity and alpha.
    if (!(hovered() && m_options.enableHoverEffect && isActive()))
        return {};
    return m_options.showHoverColor ? QColor(0, 0, 0, qRound(255 * 0.12)) : QColor(Qt::transparent);
}

// The icon with its padding and the label side by side, as wide as both and as high as the taller.
// It measures m_label, not the busy label, so a longer busy text is cut rather than widening the
// button.
QSize CustomButtonNew::labelRowSize() const
{
    const QFontMetrics metrics(textStyle().font());
    int width = 0;
    int height = 0;
    if (!m_options.icon.isNull()) {
        const int side = m_options.iconSize > 0 ? m_options.iconSize : metrics.height();
        width += side + m_options.iconPadding.left() + m_options.iconPadding.right();
        height = side + m_options.iconPadding.top() + m_options.iconPadding.bottom();
    }
    if (hasLabel()) {
        // Rounded up so that a fraction of a pixel does not cost the label its last letters: a
        // text 60.3 wide takes 61.
        width += int(std::ceil(QFontMetricsF(textStyle().font()).horizontalAdvance(m_label)));
        height = std::max(height, metrics.height());
    }
    return {width, height};
}

QSize CustomButtonNew::sizeHint() const
{
    // The body's natural size comes from the label row whether the label or the spinner shows,
    // so switching to loading never resizes the button.
    const QSize row = labelRowSize();
    const QMargins& pad = m_options.buttonPadding;
    const int border = 2;
    // A row of 81 with paddings of 5 and 5 gives 81 + 10 + 2 = 93. A given buttonHeight is used as
    // it stands, with no padding or border added.
    int width = row.width() + pad.left() + pad.right() + border;
    const int height = m_options.buttonHeight ? *m_options.buttonHeight : row.height() + pad.top() + pad.bottom() + border;
    return {width, height};
}

QRectF CustomButtonNew::bodyRect() const
{
    // The body is the whole button: a given height is the height drawn, an expanded button spans
    // its parent's width.
    return QRectF(rect());
}

std::pair<qreal, qreal> CustomButtonNew::labelRoom() const
{
    const QRectF content = bodyRect().marginsRemoved(m_options.buttonPadding.toMarginsF());
    const QSize row = labelRowSize();
    // Centres the row, or pins it to the left edge when it is wider than the content. With content
    // from 5 to 105 and a row of 80, x is 15; a 20 wide icon without padding moves the label to 35
    // and leaves it 70.
    qreal x = content.left() + std::max<qreal>(0, (content.width() - row.width()) / 2);
    if (!m_options.icon.isNull()) {
        const int side = m_options.iconSize > 0 ? m_options.iconSize : QFontMetrics(textStyle().font()).height();
        x += m_options.iconPadding.left() + side + m_options.iconPadding.right();
    }
    return {x, content.right() - x};
}

bool CustomButtonNew::labelCut() const
{
    if (!hasLabel())
        return false;
    const qreal needed = QFontMetricsF(textStyle().font()).horizontalAdvance(m_label);
    // Half a pixel of slack keeps rounding between whole-pixel sizes and fractional text widths
    // from reporting a cut.
    return needed > labelRoom().second + 0.5;
}

QMarginsF CustomButtonNew::hoverRoom() const
{
    // How far the grown body and its shadow reach past the resting body: half the growth on each
    // side, then the shadow's blur (the corner radius) and its offset below.
    const qreal scale = std::max<qreal>(1, m_options.scale);
    // For a 200 by 48 button at scale 1.05 the growth is 5 sideways and 1.2 up and down. With a
    // radius of 10 the blur is 11, so the margins are 16 left and right, 12.2 above and 14.2
    // below.
    const QSizeF grow = QSizeF(size()) * (scale - 1) / 2;
    const qreal blur = std::ceil(scale * radius());
    return {grow.width() + blur, grow.height() + blur, grow.width() + blur, grow.height() + blur + kShadowOffsetY};
}

QSize CustomButtonNew::minimumSizeHint() const
{
    // A long label is cut with an ellipsis rather than widening the parent.
    const QMargins& pad = m_options.buttonPadding;
    return {pad.left() + pad.right() + 2, sizeHint().height()};
}

void CustomButtonNew::refreshState()
{
    setCursor(isActive() ? Qt::PointingHandCursor : Qt::ArrowCursor);
    // A button that turns inactive while held down must not keep its pressed state.
    if (!isActive())
        dropPress();
    updateSpinner();
    update();
}

void CustomButtonNew::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // hoverRoom grows with the button's size, so the effect has to learn of the change.
    if (m_spill)
        m_spill->reachChanged();
}

void CustomButtonNew::hoverChanged(bool)
{
    // The grown body and its shadow lie partly outside the button: what they covered is drawn
    // again as well.
    if (m_spill)
        m_spill->update();
    update();
}

// May be called at any time: it compares what should run with what does. A timer already running
// is left alone, so repeated calls neither stack timers nor make the arc jump. With animations off
// the arc is still painted, but stands still.
void CustomButtonNew::updateSpinner()
{
    const bool spin = isLoading() && m_options.busyLabel.isEmpty() && isVisible() && fw::animationsEnabled();
    if (spin && !m_spinTimer.active()) {
        m_spinTimer = fw::Clock::instance().every(fw::Millis(16), this, [this] {
            // 12 degrees every 16 ms makes a full turn in 30 ticks, about half a second.
            m_spinAngle = (m_spinAngle + 12) % 360;
            update();
        });
    } else if (!spin) {
        m_spinTimer.cancel();
    }
}

void CustomButtonNew::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Loading may have begun while the button was hidden, when updateSpinner refused to start the
    // timer.
    updateSpinner();
}

void CustomButtonNew::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    // m_spinAngle is kept, so the arc goes on from the same place when the button is shown again.
    updateSpinner();
}

// Paints from the back forwards: shadow, fill, press tint, border. The scale applies to all of
// them, and save and restore keep it away from the foreground.
void CustomButtonNew::paintBody(QPainter& painter) const
{
    const QRectF body = bodyRect();
    // A radius above half the shorter side would not fit, so a low button ends up with round ends.
    const qreal r = std::min(radius(), std::min(body.width(), body.height()) / 2);
    painter.save();
    const qreal scale = currentScale();
    if (scale != 1.0) {
        // Moving the centre to the origin and back makes the body grow evenly on all sides rather
        // than from its top left corner.
        painter.translate(body.center());
        painter.scale(scale, scale);
        painter.translate(-body.center());
    }
    QPainterPath shape;
    shape.addRoundedRect(body, r, r);
    const QColor shadow = currentShadow();
    if (shadow.isValid() && shadow.alpha() > 0) {
        // A soft shadow: a few widening rounded rectangles of falling opacity, offset downwards.
        const int steps = std::max(1, qRound(r / 2));
        // With r = 10 there are 5 rings, reaching 5, 4, 3, 2 and 1 beyond the body, each with a
        // fifth of the shadow's alpha. Near the body all five overlap and add up; at the outer rim
        // only one is left, which makes the soft edge.
        for (int i = steps; i >= 1; --i) {
            QColor c = shadow;
            c.setAlphaF(shadow.alphaF() / steps);
            QPainterPath ring;
            const qreal grow = i * (r / steps) / 2;
            ring.addRoundedRect(body.translated(0, kShadowOffsetY).adjusted(-grow, -grow, grow, grow), r + grow, r + grow);
            painter.fillPath(ring, c);
        }
    }
    painter.fillPath(shape, currentFill());
    if (pressed() && isActive()) // the tap ripple, clipped to the body's rounded shape
        painter.fillPath(shape, QColor(0, 0, 0, 24));
    const QColor border = m_options.borderColor ? *m_options.borderColor : QColor(Qt::transparent);
    if (border.alpha() > 0) {
        // Stroked just inside the body's edge, so all of it shows.
        QPainterPath edge;
        // The path lies half a pixel inside the body, so its radius shrinks by the same half to
        // follow the corner.
        const qreal er = std::max<qreal>(0, r - 0.5);
        edge.addRoundedRect(body.adjusted(0.5, 0.5, -0.5, -0.5), er, er);
        painter.setPen(QPen(border, 1));
        painter.setBrush(Qt::NoBrush);
        painter.drawPath(edge);
    }
    painter.restore();
}

void CustomButtonNew::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    paintWhole(painter);
}

// Serves both paintEvent and the spill effect, so it sets what it needs on the painter and relies
// on nothing from the caller.
void CustomButtonNew::paintWhole(QPainter& painter) const
{
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF body = bodyRect();
    const qreal r = std::min(radius(), std::min(body.width(), body.height()) / 2);
    paintBody(painter);
    // Drawn at the resting size, as paintBody has already undone its scale.
    if (kit::showsKeyboardFocus(this))
        kit::paintFocusRing(painter, body, r);

    // The foreground keeps its size whatever the body's scale.
    const QRectF content = body.marginsRemoved(m_options.buttonPadding.toMarginsF());
    // A busy label takes the place of the spinner, the icon and the normal label, hence the early
    // return.
    if (isLoading() && !m_options.busyLabel.isEmpty()) {
        const TextStyle style = textStyle();
        const QFontMetrics metrics(style.font());
        painter.setFont(style.font());
        painter.setPen(style.color);
        painter.drawText(content, Qt::AlignCenter | Qt::TextSingleLine,
                         metrics.elidedText(m_options.busyLabel, Qt::ElideRight, std::max(0, int(content.width()))));
        return;
    }
    if (isLoading()) {
        // 20 across, smaller only where the body is lower than that.
        const qreal side = std::max<qreal>(6, std::min(customSizeScaler(20), body.height() - 2));
        const QRectF box(content.center().x() - side / 2, content.center().y() - side / 2, side, side);
        painter.setPen(QPen(AppColors::whiteStatic(), 2, Qt::SolidLine, Qt::RoundCap));
        // Qt counts arc angles in sixteenths of a degree, anticlockwise, so the minus sign turns
        // the arc clockwise. It spans 270 degrees, and the inset of 1 keeps the 2 wide stroke
        // inside the box.
        painter.drawArc(box.adjusted(1, 1, -1, -1), -m_spinAngle * 16, 270 * 16);
        return;
    }
    const TextStyle style = textStyle();
    const QFontMetrics metrics(style.font());
    if (!m_options.icon.isNull()) {
        const QSize row = labelRowSize();
        const int side = m_options.iconSize > 0 ? m_options.iconSize : metrics.height();
        // The same centring as in labelRoom; the two must change together or the icon and label
        // drift apart or overlap.
        const qreal x = content.left() + std::max<qreal>(0, (content.width() - row.width()) / 2) + m_options.iconPadding.left();
        const QRect iconRect(qRound(x), qRound(content.center().y() - side / 2.0), side, side);
        m_options.icon.paint(&painter, iconRect);
    }
    if (hasLabel()) {
        const auto [x, available] = labelRoom();
        // Rounded up so that a label that just fits is not given an ellipsis over a fraction of a
        // pixel.
        const QString shown = metrics.elidedText(m_label, Qt::ElideRight, std::max(0, int(std::ceil(available))));
        painter.setFont(style.font());
        painter.setPen(style.color);
        painter.drawText(QRectF(x, content.top(), std::max<qreal>(0, available), content.height()),
                         Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, shown);
    }
}
