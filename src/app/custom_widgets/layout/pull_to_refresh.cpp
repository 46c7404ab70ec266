/*
 * Turns a downward drag that begins at the top of a scroll area into a refresh, watching mouse
 * events across the whole application. A press arms the gesture, a move past the slop makes it a
 * pull and shows the line, and the release either runs the callback or hides the line. The
 * optional busy flag keeps a press from arming and drives the line while no pull is under way.
 */
#include "app/custom_widgets/layout/pull_to_refresh.h"

#include "app/theme/app_colors.h"

#include <QtGui/QMouseEvent>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QAbstractScrollArea>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLabel>
#include <QtWidgets/QScrollBar>

namespace kit {

PullToRefresh::PullToRefresh(QAbstractScrollArea* area, std::function<void()> refresh, const fw::Rx<bool>* busy,
                             QColor colour)
    : QObject(area),
      m_area(area),
      m_refresh(std::move(refresh))
{
    // addPullToRefresh looks for this name to tell whether an area already has its pull.
    setObjectName(QStringLiteral("pullToRefresh"));
    const QColor shown = colour.isValid() ? colour : AppColors::primary();
    m_indicator = new QLabel(area);
    m_indicator->setObjectName(QStringLiteral("pullToRefreshIndicator"));
    m_indicator->setTextFormat(Qt::PlainText);
    m_indicator->setAlignment(Qt::AlignCenter);
    m_indicator->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_indicator->setStyleSheet(QStringLiteral("QLabel { color: %1; background: %2; border-radius: 14px; padding: 4px 14px;"
                                              " font-weight: 600; }")
                                   .arg(shown.name(), AppColors::instance().cardSurface.name()));
    m_indicator->hide();
    if (busy) {
        // Taken at once, so that a press during a load already running does not arm.
        m_busy = busy->value();
        m_busyWatch = busy->subscribe([this](const bool& on) {
            m_busy = on;
            if (!m_pulling)
                on ? show(QStringLiteral("⟳ Refreshing…"), kThreshold) : hide();
        });
    }
    // The press lands on the deepest widget under it (a card, a button), so the pull is watched
    // on the way to any widget of the list.
    qApp->installEventFilter(this);
}

PullToRefresh::~PullToRefresh()
{
    qApp->removeEventFilter(this);
}

bool PullToRefresh::inList(QObject* watched) const
{
    auto* w = qobject_cast<QWidget*>(watched);
    QWidget* viewport = m_area ? m_area->viewport() : nullptr;
    return w && viewport && (w == viewport || viewport->isAncestorOf(w)) && w->window() == viewport->window();
}

void PullToRefresh::show(const QString& text, int pulled)
{
    if (!m_area)
        return;
    m_indicator->setText(text);
    m_indicator->adjustSize();
    // The line's centre follows at half the pull and stops at half the threshold: 40 pulled gives
    // 20, 64 or more gives 32. Its top edge stays at least 4 below the area's top.
    const int top = std::min(pulled / 2, kThreshold / 2);
    m_indicator->move((m_area->width() - m_indicator->width()) / 2, std::max(4, top - m_indicator->height() / 2));
    m_indicator->raise();
    m_indicator->show();
}

void PullToRefresh::hide()
{
    m_indicator->hide();
}

bool PullToRefresh::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    if (type != QEvent::MouseButtonPress && type != QEvent::MouseMove && type != QEvent::MouseButtonRelease)
        return false;
    if (!m_area || !inList(watched))
        return false;
    auto* mouse = static_cast<QMouseEvent*>(event);
    QScrollBar* bar = m_area->verticalScrollBar();
    const qreal y = mouse->globalPosition().y();
    if (type == QEvent::MouseButtonPress) {
        // Only a list at its top is pulled, and only once no load runs.
        m_armed = mouse->button() == Qt::LeftButton && !m_busy && bar->value() == bar->minimum();
        m_pulling = false;
        m_startY = y;
        // Held weakly, since the widget may be deleted between the press and the pull.
        m_pressed = qobject_cast<QWidget*>(watched);
        return false;
    }
    if (!m_armed)
        return false;
    const int pulled = int(y - m_startY);
    if (type == QEvent::MouseMove) {
        if (!(mouse->buttons() & Qt::LeftButton)) {
            m_armed = false;
            return false;
        }
        // A move of 10 is still a tap, 11 starts the pull; an upward drag is negative and never
        // starts one.
        if (!m_pulling && pulled > kSlop) {
            m_pulling = true;
            // What was pressed is not tapped: the press became a pull.
            if (auto* button = qobject_cast<QAbstractButton*>(m_pressed.data()))
                button->setDown(false);
        }
        if (!m_pulling)
            return false;
        show(pulled >= kThreshold ? QStringLiteral("↑ Release to refresh") : QStringLiteral("↓ Pull to refresh"), pulled);
        return true;
    }
    // Released.
    const bool wasPulling = m_pulling;
    // Both flags are cleared before the callback runs, so a change of the busy flag during it can
    // reach the line again.
    m_armed = false;
    m_pulling = false;
    if (!wasPulling)
        return false;
    if (pulled >= kThreshold && m_refresh) {
        show(QStringLiteral("⟳ Refreshing…"), kThreshold);
        // The load may rebuild the list, and this object with it: nothing here is touched after.
        const std::function<void()> refresh = m_refresh;
        // Without a live subscription nothing would take the line down later, so it goes before
        // the load starts.
        if (!m_busyWatch.connected())
            hide();
        refresh();
    } else {
        hide();
    }
    return true; // a pull is never also a tap on what it started on
}

PullToRefresh* addPullToRefresh(QAbstractScrollArea* area, std::function<void()> refresh, const fw::Rx<bool>* busy,
                                QColor colour)
{
    if (!area)
        return nullptr;
    // A second call returns the existing pull and ignores the new callback, flag and colour.
    if (auto* present = area->findChild<PullToRefresh*>(QStringLiteral("pullToRefresh"), Qt::FindDirectChildrenOnly))
        return present;
    return new PullToRefresh(area, std::move(refresh), busy, colour);
}

} // namespace kit
