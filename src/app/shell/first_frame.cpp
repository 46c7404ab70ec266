#include "app/shell/first_frame.h"

#include "framework/async.h"

#include <QtCore/QEvent>
#include <QtCore/QPointer>
#include <QtWidgets/QWidget>

namespace {

// Watches one window for its first paint, then queues the callback and removes itself.
class FirstFrameWatcher final : public QObject {
public:
    FirstFrameWatcher(QWidget* window, std::function<void()> callback) : QObject(window), m_callback(std::move(callback))
    {
        window->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && m_callback) {
            watched->removeEventFilter(this);
            fw::afterFrame(watched, std::exchange(m_callback, {}));
            deleteLater();
        }
        return false;
    }

private:
    std::function<void()> m_callback;
};

} // namespace

void runAfterFirstFrame(QWidget* window, std::function<void()> callback)
{
    if (!callback)
        return;
    if (!window) {
        fw::afterFrame(nullptr, std::move(callback));
        return;
    }
    new FirstFrameWatcher(window, std::move(callback));
    // A window on screen already paints again for the watcher; a hidden one paints when shown.
    if (window->isVisible())
        window->update();
}
