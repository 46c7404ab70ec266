// Pull to refresh for a scrolling list on the phone: a finger (or the mouse) that presses while
// the list stands at its top and drags it down shows "Pull to refresh" above the list, then
// "Release to refresh" once it went far enough; letting go there starts the refresh, and the line
// reads "Refreshing…" while the screen's loading flag is set. A drag that starts lower in the
// list scrolls it as before, and a press that does not drag stays a tap on what it pressed; a
// pull that became one is never also a tap.
//
// Object name of the line: "pullToRefreshIndicator".
#pragma once

#include "framework/rx.h"
#include "framework/subscription.h"

#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtGui/QColor>

#include <functional>

class QAbstractScrollArea;
class QLabel;

namespace kit {

class PullToRefresh : public QObject {
public:
    static constexpr int kThreshold = 64; // pixels of pull that refresh
    static constexpr int kSlop = 10;      // pixels a press may move and stay a tap

    // `refresh` starts the load; `busy` (may be null) is the screen's loading flag, which the
    // line follows. Owned by the area.
    PullToRefresh(QAbstractScrollArea* area, std::function<void()> refresh, const fw::Rx<bool>* busy,
                  QColor colour = QColor());
    ~PullToRefresh() override;

    QLabel* indicator() const { return m_indicator; }
    bool pulling() const { return m_pulling; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool inList(QObject* watched) const;
    void show(const QString& text, int pulled);
    void hide();

    QPointer<QAbstractScrollArea> m_area;
    std::function<void()> m_refresh;
    QLabel* m_indicator = nullptr;
    fw::Subscription m_busyWatch;
    bool m_busy = false;
    bool m_armed = false;
    bool m_pulling = false;
    qreal m_startY = 0;
    QPointer<QWidget> m_pressed;
};

// Gives `area` the pull (once); the refresh runs `refresh`.
PullToRefresh* addPullToRefresh(QAbstractScrollArea* area, std::function<void()> refresh, const fw::Rx<bool>* busy,
                                QColor colour = QColor());

} // namespace kit
