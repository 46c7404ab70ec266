#include "framework/window_size.h"

#include <QtCore/QEvent>
#include <QtWidgets/QWidget>

namespace fw {

// Lives as a child of the watched widget, so it goes with it; the watcher deletes it first when
// the watcher goes.
class WidthWatcherFilter : public QObject {
public:
    WidthWatcherFilter(QWidget* widget, WidthWatcher* owner) : QObject(widget), m_owner(owner)
    {
        widget->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Resize || event->type() == QEvent::Show)
            m_owner->setWidth(static_cast<QWidget*>(watched)->width());
        return false;
    }

private:
    WidthWatcher* m_owner;
};

WidthClass widthClassOf(int width)
{
    if (width >= 1080)
        return WidthClass::From1080;
    if (width >= 1000)
        return WidthClass::From1000;
    if (width >= 720)
        return WidthClass::From720;
    if (width >= 600)
        return WidthClass::From600;
    return WidthClass::Below600;
}

WidthWatcher::WidthWatcher(QWidget* widget)
{
    watch(widget);
}

WidthWatcher::~WidthWatcher()
{
    delete m_filter.data();
}

void WidthWatcher::watch(QWidget* widget)
{
    delete m_filter.data();
    if (!widget)
        return;
    m_filter = new WidthWatcherFilter(widget, this);
    setWidth(widget->width());
}

void WidthWatcher::setWidth(int width)
{
    m_width.set(width);
    m_class.set(widthClassOf(width));
}

WidthWatcher& windowSize()
{
    // Never destroyed: views may still read it while the program shuts down.
    static auto* watcher = new WidthWatcher;
    return *watcher;
}

} // namespace fw
