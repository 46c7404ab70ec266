// A view's rebuild, run once after the current event however often it is asked for before then:
// the tapped tile or button must not be deleted under its own click, and a burst of changes
// rebuilds once.
#pragma once

#include <QtCore/QTimer>

#include <functional>
#include <utility>

namespace fw {

class QueuedRebuild {
public:
    // `view` ends it: nothing runs once the view is gone.
    QueuedRebuild(QObject* view, std::function<void()> rebuild)
        : m_view(view),
          m_rebuild(std::move(rebuild))
    {}

    void request()
    {
        if (m_queued)
            return;
        m_queued = true;
        QTimer::singleShot(0, m_view, [this] {
            m_queued = false;
            m_rebuild();
        });
    }

private:
    QObject* m_view;
    std::function<void()> m_rebuild;
    bool m_queued = false;
};

} // namespace fw
