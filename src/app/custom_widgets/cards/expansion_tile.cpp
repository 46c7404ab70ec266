/*
 * Builds a collapsible tile from a header row and a body box, and moves it between its open and
 * closed looks. A header tap flips the state through setExpanded, which records it at once and
 * then either jumps to the end look or starts one animation. Each animation frame writes the
 * height cap, the arrow and four stored shares from 0 (closed) to 1 (open). The colour getters
 * blend from those shares when painting, and a run that ends by itself settles on exact end
 * values.
 */
#include "app/custom_widgets/cards/expansion_tile.h"

#include "app/theme/app_theme.h"
#include "app/theme/custom_font_style.h"
#include "framework/animation.h"

#include <QtCore/QVariantAnimation>

#include <algorithm>
#include <QtGui/QAccessible>
#include <QtGui/QMouseEvent>
#include <QtGui/QPainter>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QVBoxLayout>

namespace kitcards {

namespace expansion_tile_detail {

// The header row: a tap (press and release inside) runs the action.
class ExpansionHeader : public QWidget {
public:
    ExpansionHeader(std::function<void()> onTap, QWidget* parent) : QWidget(parent), m_onTap(std::move(onTap))
    {
        setCursor(Qt::PointingHandCursor);
    }

protected:
    // A press with another button clears the flag, so a right click during a held left press
    // cancels the tap.
    void mousePressEvent(QMouseEvent* event) override { m_pressed = event->button() == Qt::LeftButton; }
    void mouseReleaseEvent(QMouseEvent* event) override
    {
        // Qt sends the release to the widget that took the press even when the pointer has left
        // it, so the position must be tested too.
        const bool tap = m_pressed && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint());
        m_pressed = false;
        if (tap && m_onTap)
            m_onTap();
    }

private:
    std::function<void()> m_onTap;
    bool m_pressed = false;
};

constexpr auto kExpandMore = static_cast<MaterialIcon>(0xe5cf);

// Linear blend per channel, alpha included: share 0 gives `from`, 1 gives `to`, and a channel
// going from 0.2 to 0.6 at share 0.25 gives 0.3.
QColor mixed(const QColor& from, const QColor& to, qreal share)
{
    const auto channel = [share](float a, float b) { return a + (b - a) * float(share); };
    return QColor::fromRgbF(channel(from.redF(), to.redF()), channel(from.greenF(), to.greenF()), channel(from.blueF(), to.blueF()),
                            channel(from.alphaF(), to.alphaF()));
}

// Keeps red, green and blue, so a fade from the result to the full colour changes opacity only and
// passes through no other hue.
QColor clear(const QColor& colour)
{
    QColor c = colour;
    c.setAlphaF(0);
    return c;
}

} // namespace expansion_tile_detail

CustomExpansionTile::CustomExpansionTile(QWidget* title, QWidget* body, ExpansionTileOptions options, QWidget* parent)
    : QWidget(parent),
      m_options(std::move(options))
{
    using namespace expansion_tile_detail;
    setObjectName(m_options.name);
    m_expanded = m_options.initiallyExpanded;
    // A remembered state wins over initiallyExpanded. Nothing is stored here, so a section that
    // was never switched keeps following its option. Tiles sharing a memory need distinct keys, as
    // equal keys read and write one entry.
    if (m_options.memory && m_options.memory->open.contains(m_options.memoryKey))
        m_expanded = m_options.memory->open.value(m_options.memoryKey);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    m_header = new ExpansionHeader(
        [this] {
            // Toggling first means the callback receives the new state. Calls to setExpanded from
            // code do not reach onTapToggled.
            toggle();
            if (m_options.onTapToggled)
                m_options.onTapToggled(m_expanded);
        },
        this);
    m_header->setObjectName(m_options.name + QStringLiteral("Header"));
    auto* row = new QHBoxLayout(m_header);
    const int padH = int(std::lround(customSizeScaler(16)));
    const int padV = int(std::lround(customSizeScaler(8)));
    row->setContentsMargins(padH, padV, padH, padV);
    row->setSpacing(0);
    title->setParent(m_header);
    // Without this a title that handles mouse events itself would swallow the press, and the
    // header would see no tap.
    title->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_title = title;
    row->addWidget(title, 1);
    if (m_options.trailing) {
        m_options.trailing->setParent(m_header);
        row->addWidget(m_options.trailing, 0, Qt::AlignVCenter);
        row->addSpacing(int(std::lround(customSizeScaler(4))));
    }
    m_arrow = new GlyphIcon(kExpandMore, 24, m_options.collapsedArrowColor, m_header);
    m_arrow->setObjectName(m_options.name + QStringLiteral("Arrow"));
    row->addWidget(m_arrow, 0, Qt::AlignVCenter);
    column->addWidget(m_header);

    m_bodyBox = new QWidget(this);
    auto* inset = new QVBoxLayout(m_bodyBox);
    inset->setContentsMargins(m_options.childrenPadding);
    inset->setSpacing(0);
    m_body = body;
    m_body->setParent(m_bodyBox);
    m_body->setObjectName(m_options.name + QStringLiteral("Body"));
    inset->addWidget(m_body);
    column->addWidget(m_bodyBox);
    m_bodyBox->setVisible(m_expanded);
    applyArrow();
}

CustomExpansionTile::~CustomExpansionTile()
{
    if (m_animation)
        m_animation->stop();
}

// The state flips before any movement, so isExpanded() reports the target while the body is still
// moving. Asking for the current state does nothing: no memory write, no announcement, no
// restarted run.
void CustomExpansionTile::setExpanded(bool expanded)
{
    if (expanded == m_expanded)
        return;
    m_expanded = expanded;
    if (m_options.memory)
        m_options.memory->open.insert(m_options.memoryKey, expanded);
    // Screen readers hear the new state at once ("Expanded" or "Collapsed").
    m_header->setAccessibleDescription(m_expanded ? QStringLiteral("Collapse") : QStringLiteral("Expand for more details"));
    QAccessible::State changed;
    // These flags name which states changed, not their new values, so both are set whether the
    // tile opens or closes.
    changed.expanded = true;
    changed.collapsed = true;
    QAccessibleStateChangeEvent announce(m_header, changed);
    QAccessible::updateAccessibility(&announce);
    if (m_animation)
        m_animation->stop();

    const auto arrowTime = fw::animationDuration(std::chrono::milliseconds(m_options.arrowMs));
    const auto heightTime = fw::animationDuration(std::chrono::milliseconds(m_options.heightMs));
    const auto duration = std::max(arrowTime, heightTime);
    if (duration.count() <= 0) {
        // A run stopped just above may have left a partial height cap, which would cut off the
        // body if it stayed.
        m_bodyBox->setMaximumHeight(QWIDGETSIZE_MAX);
        m_bodyBox->setVisible(m_expanded);
        applyArrow();
        return;
    }
    // Height and arrow move together; the body is clipped to the height reached so far.
    const int full = m_bodyBox->sizeHint().height();
    // Starting from the arrow's present angle lets a run that was interrupted halfway turn back
    // without a jump.
    const qreal fromTurn = m_arrow->rotation();
    const qreal toTurn = m_expanded ? m_options.openTurn : m_options.closedTurn;
    const int fromHeight = m_expanded ? 0 : m_bodyBox->height();
    const int toHeight = m_expanded ? full : 0;
    // The cap goes on before the box is shown; in the other order an opening body could take its
    // full height before the first frame.
    m_bodyBox->setMaximumHeight(fromHeight);
    m_bodyBox->setVisible(true);
    auto* animation = new QVariantAnimation(this);
    // One clock runs both: each part reads its own share of the elapsed time through the curve.
    animation->setDuration(int(duration.count()));
    animation->setStartValue(0.0);
    animation->setEndValue(1.0);
    const QEasingCurve curve(m_options.curve);
    const qreal total = qreal(duration.count());
    // Converts the shared clock into one part's own progress. With 100 ms for the arrow and 200 ms
    // for the height, t = 0.25 is 50 ms: the arrow is at 0.5 of its time, the height at 0.25, and
    // InCubic turns these into 0.125 and about 0.016. From t = 0.5 the arrow stays at 1. A part
    // with no duration is complete at once, which also avoids dividing by zero.
    const auto progress = [curve, total](qreal t, qreal part) {
        return part <= 0 ? 1.0 : curve.valueForProgress(std::min<qreal>(1.0, t * total / part));
    };
    const qreal arrowPart = qreal(arrowTime.count());
    const qreal heightPart = qreal(heightTime.count());
    // The arrow's colour eases in over the whole run, from where a reversed run left it.
    const qreal fromColour = m_colourShare;
    const qreal target = m_expanded ? 1.0 : 0.0;
    const QEasingCurve easeIn(QEasingCurve::InCubic);
    const QEasingCurve easeOut(QEasingCurve::OutCubic);
    // Start values are copied because each frame overwrites the members; blending from the members
    // would compound the change from frame to frame.
    const qreal fromOutline = m_outlineShare, fromText = m_textShare, fromBackground = m_backgroundShare;
    QObject::connect(animation, &QVariantAnimation::valueChanged, this, [=, this](const QVariant& value) {
        const qreal t = value.toReal();
        const qreal grown = progress(t, heightPart);
        // Opening to 120 with grown at 0.5 gives a cap of 60; closing from 120 with grown at 0.25
        // gives 90.
        m_bodyBox->setMaximumHeight(int(std::lround(fromHeight + (toHeight - fromHeight) * grown)));
        m_arrow->setRotation(fromTurn + (toTurn - fromTurn) * progress(t, arrowPart));
        applyArrowColour(fromColour + (target - fromColour) * easeIn.valueForProgress(t));
        applyLooks(fromOutline + (target - fromOutline) * easeOut.valueForProgress(t),
                   fromText + (target - fromText) * easeIn.valueForProgress(t),
                   fromBackground + (target - fromBackground) * easeOut.valueForProgress(t));
    });
    // Qt emits finished only when a run reaches its end, not when stop() cuts it short, so an
    // interrupted run does not snap to its end look.
    QObject::connect(animation, &QVariantAnimation::finished, this, [this] { finishAnimation(); });
    // The animation deletes itself once stopped; the QPointer then turns null, which keeps the
    // checks before stop() valid.
    m_animation = animation;
    animation->start(QAbstractAnimation::DeleteWhenStopped);
}

void CustomExpansionTile::finishAnimation()
{
    // Lifting the cap lets an open body grow later with its content. A closed box is hidden
    // instead, so the layout gives it no room.
    m_bodyBox->setMaximumHeight(QWIDGETSIZE_MAX);
    m_bodyBox->setVisible(m_expanded);
    applyArrow();
}

// Puts arrow, colours and header description at the exact end values for the current state, with
// no blending. Construction, the instant path and the end of a run all finish here.
void CustomExpansionTile::applyArrow()
{
    // What a screen reader offers on the header: the action a tap would take.
    m_header->setAccessibleName(m_options.name);
    m_header->setAccessibleDescription(m_expanded ? QStringLiteral("Collapse") : QStringLiteral("Expand for more details"));
    m_arrow->setRotation(m_expanded ? m_options.openTurn : m_options.closedTurn);
    applyArrowColour(m_expanded ? 1.0 : 0.0);
    const qreal at = m_expanded ? 1.0 : 0.0;
    applyLooks(at, at, at);
}

QColor CustomExpansionTile::outlineNow() const
{
    const QColor open = m_options.outlineColor ? m_options.outlineColor->now() : appTheme().divider.color;
    return expansion_tile_detail::mixed(expansion_tile_detail::clear(open), open, m_outlineShare);
}

QColor CustomExpansionTile::backgroundNow() const
{
    const QColor open = m_options.backgroundColor ? m_options.backgroundColor->now() : QColor(Qt::transparent);
    const QColor closed = m_options.collapsedBackgroundColor ? m_options.collapsedBackgroundColor->now() : QColor(Qt::transparent);
    return expansion_tile_detail::mixed(closed, open, m_backgroundShare);
}

QColor CustomExpansionTile::headerTextNow() const
{
    const QColor onSurface = appTheme().scheme.onSurface;
    const QColor open = m_options.textColor ? m_options.textColor->now() : onSurface;
    const QColor closed = m_options.collapsedTextColor ? m_options.collapsedTextColor->now() : onSurface;
    return expansion_tile_detail::mixed(closed, open, m_textShare);
}

void CustomExpansionTile::applyLooks(qreal outlineShare, qreal textShare, qreal backgroundShare)
{
    // The shares must be stored before the title is coloured, because headerTextNow() reads
    // m_textShare.
    m_outlineShare = outlineShare;
    m_backgroundShare = backgroundShare;
    m_textShare = textShare;
    if (m_title) {
        // Text that takes the surrounding colour follows the header's; a label given its own
        // colour keeps it.
        const QColor text = headerTextNow();
        QPalette palette = m_title->palette();
        palette.setColor(QPalette::WindowText, text);
        palette.setColor(QPalette::Text, text);
        m_title->setPalette(palette);
    }
    update();
}

void CustomExpansionTile::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    if (const QColor fill = backgroundNow(); fill.alpha() > 0)
        p.fillRect(rect(), fill);
    // One unit along the top and one along the bottom, never scaled.
    if (const QColor line = outlineNow(); line.alpha() > 0) {
        p.fillRect(QRect(0, 0, width(), 1), line);
        p.fillRect(QRect(0, height() - 1, width(), 1), line);
    }
}

// Fill and outline are looked up at each paint, but the title's text colour is stored in its
// palette and has to be written again. Passing the present shares back leaves a running animation
// where it is. The palette set on the title does not travel up to the tile, so this does not
// trigger itself.
void CustomExpansionTile::changeEvent(QEvent* event)
{
    // A new look (light or dark) takes the theme's colours again.
    if (event->type() == QEvent::PaletteChange || event->type() == QEvent::StyleChange)
        applyLooks(m_outlineShare, m_textShare, m_backgroundShare);
    QWidget::changeEvent(event);
}

void CustomExpansionTile::applyArrowColour(qreal openShare)
{
    m_colourShare = openShare;
    const auto mix = [openShare](const QColor& closed, const QColor& open) {
        const auto channel = [openShare](float a, float b) { return a + (b - a) * float(openShare); };
        return QColor::fromRgbF(channel(closed.redF(), open.redF()), channel(closed.greenF(), open.greenF()),
                                channel(closed.blueF(), open.blueF()), channel(closed.alphaF(), open.alphaF()));
    };
    // The light and dark colours are both blended and handed over as a pair, so the arrow holds
    // the right share for either mode.
    m_arrow->setColor({mix(m_options.collapsedArrowColor.light, m_options.expandedArrowColor.light),
                       mix(m_options.collapsedArrowColor.dark, m_options.expandedArrowColor.dark)});
}

} // namespace kitcards
