/*
 * Plays one-shot entrances and eases single numbers by recomputing them from the elapsed time on
 * each clock tick, so a late tick costs smoothness but does not move the end point. An entrance
 * box turns the time since its start into an opacity for its graphics effect and a pixel offset
 * for its shift layout, which displaces the child while the box itself stays put. When the last
 * part of the motion ends, the box drops the effect and its timer. The tween knows no widget and
 * reports each value through its callback.
 */
#include "app/modules/login/mobile/widgets/mobile_login_animate_x.h"

#include "framework/animation.h"

#include <QtWidgets/QGraphicsOpacityEffect>

#include <algorithm>
#include <cmath>

namespace {

// About one frame at 60 Hz: the motion's own tick on fw::Clock.
constexpr fw::Millis kMobileLoginFrame{16};

qreal mobileLoginProgress(fw::Millis since, fw::Millis length)
{
    // A length of zero or less counts as complete, which also avoids the division by zero.
    // Otherwise 210 ms of 420 gives 0.5, and 500 of 420 is held at 1.
    if (length.count() <= 0)
        return 1;
    return std::clamp(qreal(since.count()) / qreal(length.count()), qreal(0), qreal(1));
}

} // namespace

// ---------------------------------------------------------------------------------------------

MobileLoginShiftLayout::~MobileLoginShiftLayout()
{
    // A QLayout subclass owns its items; this frees the item, not the widget it wraps.
    delete m_item;
}

void MobileLoginShiftLayout::setShift(QPoint shift)
{
    if (shift == m_shift)
        return;
    m_shift = shift;
    // Laying out the unchanged rectangle again moves the child at once, without waiting for a
    // layout pass.
    setGeometry(geometry());
}

void MobileLoginShiftLayout::addItem(QLayoutItem* item)
{
    // There is room for one item, so adding a second frees the first.
    delete m_item;
    m_item = item;
}

QLayoutItem* MobileLoginShiftLayout::takeAt(int index)
{
    if (index != 0 || !m_item)
        return nullptr;
    // Ownership passes to the caller, and clearing the member keeps the destructor from deleting
    // the item again.
    return std::exchange(m_item, nullptr);
}

QSize MobileLoginShiftLayout::sizeHint() const
{
    return m_item ? m_item->sizeHint() : QSize();
}

QSize MobileLoginShiftLayout::minimumSize() const
{
    return m_item ? m_item->minimumSize() : QSize();
}

bool MobileLoginShiftLayout::hasHeightForWidth() const
{
    return m_item && m_item->hasHeightForWidth();
}

int MobileLoginShiftLayout::heightForWidth(int width) const
{
    return m_item ? m_item->heightForWidth(width) : -1;
}

Qt::Orientations MobileLoginShiftLayout::expandingDirections() const
{
    return m_item ? m_item->expandingDirections() : Qt::Orientations();
}

void MobileLoginShiftLayout::setGeometry(const QRect& rect)
{
    // The base stores the unshifted rectangle, so setShift() can feed geometry() back in without
    // offsets adding up.
    QLayout::setGeometry(rect);
    if (m_item)
        m_item->setGeometry(rect.translated(m_shift));
}

// ---------------------------------------------------------------------------------------------

MobileLoginEntranceBox::MobileLoginEntranceBox(QWidget* child, MobileLoginMotion motion, QWidget* parent)
    : QWidget(parent),
      m_child(child),
      m_motion(std::move(motion)),
      m_layout(new MobileLoginShiftLayout(this)),
      m_builtAt(fw::Clock::instance().elapsed())
{
    setObjectName(QStringLiteral("mobileLoginEntranceBox"));
    child->setParent(this);
    m_layout->addWidget(child);
    setSizePolicy(child->sizePolicy());
    // Without animations no effect or timer is created, yet onFrame still gets its end call so
    // that whatever it drives reaches its final state.
    if (!fw::animationsEnabled()) {
        m_finished = true;
        // The callback's time leaves out the delay: with delay 80, fade 420 and slide 480,
        // length() is 560 and this passes 480.
        if (m_motion.onFrame)
            m_motion.onFrame(m_motion.length() - m_motion.delay);
        return;
    }
    m_fade = new QGraphicsOpacityEffect(this);
    setGraphicsEffect(m_fade);
    // Applied before the first tick, so the piece does not show at full opacity for a moment.
    frame();
    m_timer = fw::Clock::instance().every(kMobileLoginFrame, this, [this] { frame(); });
}

fw::Millis MobileLoginEntranceBox::sinceStart() const
{
    if (m_finished)
        return m_motion.length() - m_motion.delay;
    return std::max(fw::Millis(0), fw::Clock::instance().elapsed() - startsAt());
}

qreal MobileLoginEntranceBox::fadeProgress(fw::Millis since) const
{
    return m_motion.fadeCurve.valueForProgress(mobileLoginProgress(since, m_motion.fade));
}

qreal MobileLoginEntranceBox::slideProgress(fw::Millis since) const
{
    return m_motion.slideCurve.valueForProgress(mobileLoginProgress(since, m_motion.slide));
}

bool MobileLoginEntranceBox::insideAFadingBox() const
{
    // Only a box still holding its effect counts. The walk goes on past one that gave up its fade,
    // since a box further out may be carrying both.
    for (const QWidget* w = parentWidget(); w; w = w->parentWidget())
        if (const auto* box = dynamic_cast<const MobileLoginEntranceBox*>(w); box && box->m_fade)
            return true;
    return false;
}

void MobileLoginEntranceBox::leaveTheFadeToTheBoxAround()
{
    if (!m_fade || !insideAFadingBox())
        return;
    // Qt deletes the installed effect here, so the pointer has to be cleared with it.
    setGraphicsEffect(nullptr);
    m_fade = nullptr;
    m_fadeCarried = true;
}

void MobileLoginEntranceBox::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // A box may be built before it is placed in its final parent, so the constructor's check can
    // come too early; this one runs once it is placed and shown.
    leaveTheFadeToTheBoxAround();
}

qreal MobileLoginEntranceBox::opacity() const
{
    if (m_finished)
        return 1;
    // Once the box around has faded in, a piece it carried stands at full opacity.
    if (m_fadeCarried && !insideAFadingBox())
        return 1;
    const fw::Millis now = fw::Clock::instance().elapsed();
    if (now < startsAt())
        return 0;
    // Curves such as OutBack pass 1 on the way, which an opacity must not.
    return std::clamp(fadeProgress(sinceStart()), qreal(0), qreal(1));
}

QPoint MobileLoginEntranceBox::shift() const
{
    if (m_finished || m_motion.distance == 0)
        return {};
    // The share of the way still to go. With distance 0.15 and a width of 44, a piece from the
    // left starts at -6.6, rounded to -7, and ends at 0.
    const qreal left = 1 - slideProgress(sinceStart());
    if (m_motion.from == MobileLoginMotion::From::left)
        return {int(std::lround(-left * m_motion.distance * width())), 0};
    return {0, int(std::lround(left * m_motion.distance * height()))};
}

void MobileLoginEntranceBox::frame()
{
    const fw::Millis since = sinceStart();
    // The longer of fade and slide decides the end. For stagger element 2, with a delay of 220 ms,
    // that is 700 ms after it is built.
    const bool done = fw::Clock::instance().elapsed() >= startsAt() + std::max(m_motion.fade, m_motion.slide);
    if (done) {
        // Set first, so that a callback asking for opacity() or shift() already sees the end
        // state.
        m_finished = true;
        m_timer.cancel();
        // Off once in place: the effect would draw the piece through an extra pixmap for good.
        setGraphicsEffect(nullptr);
        m_fade = nullptr;
        m_layout->setShift({});
        if (m_motion.onFrame)
            m_motion.onFrame(m_motion.length() - m_motion.delay);
        return;
    }
    leaveTheFadeToTheBoxAround();
    if (m_fade)
        m_fade->setOpacity(opacity());
    m_layout->setShift(shift());
    if (m_motion.onFrame && fw::Clock::instance().elapsed() >= startsAt())
        m_motion.onFrame(since);
}

void MobileLoginEntranceBox::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // The offset is a share of the box's size, so a resize during the slide has to recompute it.
    if (!m_finished)
        m_layout->setShift(shift());
}

// ---------------------------------------------------------------------------------------------

MobileLoginTween::MobileLoginTween(QObject* context, qreal value, std::function<void(qreal)> apply)
    : m_context(context),
      m_apply(std::move(apply)),
      m_value(value),
      m_from(value),
      m_to(value)
{}

void MobileLoginTween::moveTo(qreal target, fw::Millis duration, QEasingCurve curve)
{
    // The earlier run must stop first, or its ticks would go on beside the new one.
    m_timer.cancel();
    m_from = m_value;
    m_to = target;
    m_curve = curve;
    m_duration = fw::animationDuration(duration);
    m_startedAt = fw::Clock::instance().elapsed();
    // With no time or no distance there is nothing to ease, but the callback still hears the value
    // once.
    if (m_duration.count() <= 0 || m_from == m_to) {
        m_value = m_to;
        if (m_apply)
            m_apply(m_value);
        return;
    }
    m_timer = fw::Clock::instance().every(kMobileLoginFrame, m_context, [this] { frame(); });
}

void MobileLoginTween::frame()
{
    const qreal t = mobileLoginProgress(fw::Clock::instance().elapsed() - m_startedAt, m_duration);
    // The last step takes the target itself, so no rounding error remains.
    m_value = t >= 1 ? m_to : m_from + (m_to - m_from) * m_curve.valueForProgress(t);
    // Cancelled before the callback, which may call moveTo() and start a new timer that must
    // survive.
    if (t >= 1)
        m_timer.cancel();
    if (m_apply)
        m_apply(m_value);
}

// ---------------------------------------------------------------------------------------------

MobileLoginMotion MobileLoginAnimateX::loginStaggerMotion(int index)
{
    MobileLoginMotion motion;
    motion.delay = loginStaggerDelay(index);
    motion.fade = fw::Millis(420);
    motion.slide = fw::Millis(480);
    motion.distance = 0.06;
    motion.fadeCurve = QEasingCurve(QEasingCurve::OutCubic);
    motion.slideCurve = QEasingCurve(QEasingCurve::OutCubic);
    return motion;
}

MobileLoginEntranceBox* MobileLoginAnimateX::loginStagger(QWidget* child, int index, QWidget* parent)
{
    auto* box = new MobileLoginEntranceBox(child, loginStaggerMotion(index), parent);
    box->setObjectName(QStringLiteral("mobileLoginStagger%1").arg(index));
    return box;
}
