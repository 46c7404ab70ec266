/*
 * Keeps two small pieces of interface state in step with the navigator's route events: the pop-up
 * flag that decides how dark a new barrier is, and the mouse cursor. Each observer's callback
 * captures `this` and is held through its `m_events` subscription.
 */
#include "app/custom_widgets/dialogs/dialog_observers.h"

#include "app/custom_widgets/dialogs/dialog_parts.h"
#include "framework/navigator.h"
#include "framework/overlay_host.h"

#include <memory>

DialogObserver::DialogObserver(fw::Navigator& navigator) : m_navigator(&navigator)
{
    m_events = navigator.observe([this](const fw::RouteEvent& event) {
        switch (event.change) {
        case fw::RouteChange::Push:
            if (event.route.isPopup())
                m_popupOpen = true;
            break;
        case fw::RouteChange::Pop:
        case fw::RouteChange::Remove:
            if (event.route.isPopup())
                m_popupOpen = false;
            break;
        case fw::RouteChange::Replace: break;
        }
    });
}

DialogObserver* DialogObserver::forRoot()
{
    static std::unique_ptr<DialogObserver> observer;
    fw::Navigator* root = fw::Navigator::root();
    if (!root) {
        observer.reset();
        return nullptr;
    }
    // `m_navigator` turns null when its navigator is destroyed, so even a new root at the same
    // address compares unequal and gets a fresh observer.
    if (!observer || observer->m_navigator != root)
        observer = std::make_unique<DialogObserver>(*root);
    return observer.get();
}

// Has to be asked before the new pop-up is pushed: its own push sets the flag, and its barrier
// would come out clear.
QColor DialogObserver::barrierColor(qreal opacity)
{
    const DialogObserver* observer = forRoot();
    if (observer && observer->popupOpen())
        return Qt::transparent;
    return dialog_parts::withOpacity(dialog_parts::foreground(), opacity);
}

NavigationObserver::NavigationObserver(fw::Navigator& navigator, fw::OverlayHost& host) : m_host(&host)
{
    m_events = navigator.observe([this](const fw::RouteEvent&) {
        if (m_host)
            m_host->setBusyCursor(false);
    });
}
