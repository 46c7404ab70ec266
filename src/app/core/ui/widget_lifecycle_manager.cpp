#include "app/core/ui/widget_lifecycle_manager.h"

#include "framework/log.h"
#include "framework/navigator.h"
#include "framework/overlay_host.h"

#include <QtWidgets/QApplication>
#include <QtWidgets/QWidget>

#include <exception>
#include <vector>

namespace {

// The overlay hosts inside `window` (the host class has no meta-object of its own).
std::vector<fw::OverlayHost*> overlayHostsIn(QWidget* window)
{
    std::vector<fw::OverlayHost*> hosts;
    if (auto* self = dynamic_cast<fw::OverlayHost*>(window))
        hosts.push_back(self);
    for (QWidget* child : window->findChildren<QWidget*>())
        if (auto* host = dynamic_cast<fw::OverlayHost*>(child))
            hosts.push_back(host);
    return hosts;
}

// The outermost overlay host at or above `widget`, else the first one in its window.
fw::OverlayHost* outermostOverlayHostOf(QWidget* widget)
{
    fw::OverlayHost* found = nullptr;
    for (QWidget* w = widget; w; w = w->parentWidget())
        if (auto* host = dynamic_cast<fw::OverlayHost*>(w))
            found = host;
    if (!found && widget) {
        const auto hosts = overlayHostsIn(widget->window());
        if (!hosts.empty())
            found = hosts.front();
    }
    return found;
}

} // namespace

bool WidgetLifecycleManager::isContextSafe(const QPointer<QWidget>& context)
{
    return !context.isNull();
}

fw::OverlayHost* WidgetLifecycleManager::resolveOverlayState(const QPointer<QWidget>& context)
{
    if (!qobject_cast<QApplication*>(QCoreApplication::instance()))
        return nullptr;
    const QWidgetList windows = QApplication::topLevelWidgets();
    if (fw::Navigator* root = fw::Navigator::root()) {
        for (QWidget* window : windows)
            for (fw::OverlayHost* host : overlayHostsIn(window))
                if (host->navigator() == root)
                    return host;
    }
    if (isContextSafe(context))
        if (auto* host = outermostOverlayHostOf(context.data()))
            return host;
    if (QWidget* active = QApplication::activeWindow())
        if (auto* host = outermostOverlayHostOf(active))
            return host;
    for (QWidget* window : windows)
        if (auto* host = outermostOverlayHostOf(window))
            return host;
    return nullptr;
}

void WidgetLifecycleManager::safeOverlayOperation(const std::function<void()>& operation)
{
    if (!operation || !resolveOverlayState())
        return;
    try {
        operation();
    } catch (const std::exception& error) {
        qCWarning(lcUi).noquote() << "WidgetLifecycleManager: overlay operation failed:" << error.what();
    } catch (...) {
        qCWarning(lcUi).noquote() << "WidgetLifecycleManager: overlay operation failed: unknown error";
    }
}
