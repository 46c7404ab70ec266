/*
 * Turns a box layout with its host's width by means of an event filter. followWidth() stores a
 * callback in a ResizeWatch owned by the host and runs it at once; the filter runs it again at
 * each resize.
 */
#include "app/custom_widgets/layout/width_direction.h"

#include <QtCore/QEvent>
#include <QtCore/QPointer>
#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QWidget>

#include <functional>

namespace kit {
namespace {

// followWidth() finds a host's existing watch by this name.
const char* const kWatchName = "kitWidthDirection";

// Runs `resized` after each resize of the widget it watches (its parent).
class ResizeWatch final : public QObject {
public:
    explicit ResizeWatch(QWidget* host) : QObject(host)
    {
        setObjectName(QString::fromLatin1(kWatchName));
        host->installEventFilter(this);
    }

    std::function<void()> resized;

    bool eventFilter(QObject*, QEvent* event) override
    {
        // The host already has its new size when this event arrives, so the callback can read
        // width().
        if (event->type() == QEvent::Resize && resized)
            resized();
        // False passes the event on, so the host still handles its own resize.
        return false;
    }
};

} // namespace

void followWidth(QWidget* host, QBoxLayout* layout, int rowFrom, std::function<void(bool row)> changed)
{
    auto* watch =
        dynamic_cast<ResizeWatch*>(host->findChild<QObject*>(QString::fromLatin1(kWatchName), Qt::FindDirectChildrenOnly));
    // Reusing the watch replaces the old callback; a second watch would leave two layouts being
    // followed.
    if (!watch)
        watch = new ResizeWatch(host);
    // The plain host pointer holds because the watch is the host's child. The layout can be
    // deleted earlier, hence the QPointer.
    watch->resized = [host, followed = QPointer<QBoxLayout>(layout), rowFrom, changed = std::move(changed)] {
        if (!followed)
            return;
        const bool row = host->width() >= rowFrom;
        followed->setDirection(row ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom);
        if (changed)
            changed(row);
    };
    watch->resized();
}

} // namespace kit
