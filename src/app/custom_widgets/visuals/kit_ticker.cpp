/*
 * Repaints registered widgets from one shared timer while they are visible. animate() attaches a
 * watcher that adds its widget to a static list on Show and takes it off on Hide or destruction;
 * the first entry starts the timer and removing the last cancels it. The drawings read their
 * position through phase(), which depends on the clock alone, so loops of equal period move in
 * step.
 */
#include "app/custom_widgets/visuals/kit_ticker.h"

#include "framework/animation.h"

#include <QtCore/QEvent>
#include <QtCore/QObject>
#include <QtCore/QVariant>
#include <QtWidgets/QWidget>

#include <algorithm>
#include <vector>

namespace kitticker {

namespace {

struct TickerState {
    std::vector<QWidget*> shown;
    fw::Timer timer;
    fw::Clock* timerClock = nullptr; // the clock the timer was started on
};

TickerState& tickerState()
{
    static TickerState state;
    return state;
}

void tickerStop()
{
    TickerState& s = tickerState();
    s.timer.cancel();
    s.timerClock = nullptr;
}

void tickerFrame()
{
    TickerState& s = tickerState();
    if (!fw::animationsEnabled()) {
        // The list is kept, so the next tickerAdd() with animations on restarts the frames for the
        // widgets already in it.
        tickerStop();
        return;
    }
    for (QWidget* widget : s.shown)
        widget->update();
}

void tickerEnsureRunning()
{
    TickerState& s = tickerState();
    if (s.shown.empty() || !fw::animationsEnabled())
        return;
    fw::Clock& clock = fw::Clock::instance();
    // A test may have swapped the clock since the timer started: restart it on the one in use.
    if (s.timer.active() && s.timerClock == &clock)
        return;
    s.timer.cancel();
    s.timerClock = &clock;
    s.timer = clock.every(kFrame, nullptr, tickerFrame);
}

void tickerAdd(QWidget* widget)
{
    TickerState& s = tickerState();
    // Kept free of duplicates, since a widget may be added when watched and again on Show.
    if (std::find(s.shown.begin(), s.shown.end(), widget) == s.shown.end())
        s.shown.push_back(widget);
    tickerEnsureRunning();
}

void tickerRemove(QWidget* widget)
{
    TickerState& s = tickerState();
    std::erase(s.shown, widget);
    if (s.shown.empty())
        tickerStop();
}

// Follows one widget's showing and hiding; a child of the widget, so it goes with it.
class TickerWatch final : public QObject {
public:
    explicit TickerWatch(QWidget* widget) : QObject(widget), m_widget(widget)
    {
        widget->installEventFilter(this);
        // A widget already on screen sends no Show event now, so it is added here.
        if (widget->isVisible())
            tickerAdd(widget);
    }
    // Runs while the widget itself is being destroyed; tickerRemove() only compares the pointer
    // and never calls through it.
    ~TickerWatch() override { tickerRemove(m_widget); }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == m_widget) {
            if (event->type() == QEvent::Show)
                tickerAdd(m_widget);
            else if (event->type() == QEvent::Hide)
                tickerRemove(m_widget);
        }
        return false;
    }

private:
    QWidget* m_widget;
};

} // namespace

void animate(QWidget* widget)
{
    if (!widget || widget->property("kitTickerWatched").toBool())
        return;
    // The property marks the widget, so a second animate() adds no second watcher.
    widget->setProperty("kitTickerWatched", true);
    new TickerWatch(widget);
}

double phase(fw::Millis period, double still)
{
    if (!fw::animationsEnabled() || period.count() <= 0)
        return still;
    // With a period of 1000, an elapsed 2250 leaves 250 and gives 0.25.
    const auto now = fw::Clock::instance().elapsed().count();
    return double(now % period.count()) / double(period.count());
}

int shownCount()
{
    return int(tickerState().shown.size());
}

bool running()
{
    return tickerState().timer.active();
}

} // namespace kitticker
