/*
 * Keeps a process-wide list of closers, keyed by the address of their owner, next to two weak
 * slots for overlay widgets. Before a navigation the closers run first, then whatever the slots
 * still hold is removed, and the caller resumes after the next frame.
 */
#include "app/custom_widgets/dialogs/web_overlay_popup_coordinator.h"

#include "framework/async.h"

#include <utility>
#include <vector>

namespace overlay_coordinator {

struct Closer {
    const void* owner;
    std::function<void()> close;
};

std::vector<Closer>& closers()
{
    // Created on first use, so it is ready whenever the first menu registers.
    static std::vector<Closer> list;
    return list;
}

} // namespace overlay_coordinator

QPointer<QWidget> WebOverlayPopupCoordinator::activeProfileMenuEntry;
QPointer<QWidget> WebOverlayPopupCoordinator::activeSwitchProfileEntry;

void WebOverlayPopupCoordinator::registerProfileMenuCloser(const void* owner, std::function<void()> close)
{
    auto& list = overlay_coordinator::closers();
    for (const auto& closer : list)
        if (closer.owner == owner)
            return;
    list.push_back({owner, std::move(close)});
}

void WebOverlayPopupCoordinator::unregisterProfileMenuCloser(const void* owner)
{
    auto& list = overlay_coordinator::closers();
    for (auto it = list.begin(); it != list.end(); ++it) {
        if (it->owner == owner) {
            list.erase(it);
            return;
        }
    }
}

void WebOverlayPopupCoordinator::safeRemove(QPointer<QWidget>& entry)
{
    if (QWidget* widget = entry.data()) {
        // Hidden at once, because deleteLater() waits for the event loop.
        widget->hide();
        widget->deleteLater();
    }
    // The widget still exists until then, so the slot would keep pointing at it without this.
    entry.clear();
}

QCoro::Task<void> WebOverlayPopupCoordinator::closeAllBeforeNavigation()
{
    const std::vector<overlay_coordinator::Closer> pass = overlay_coordinator::closers();
    for (const auto& closer : pass)
        if (closer.close)
            closer.close();
    safeRemove(activeSwitchProfileEntry);
    safeRemove(activeProfileMenuEntry);
    co_await fw::nextFrame();
}
