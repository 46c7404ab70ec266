// WebOverlayPopupCoordinator: lets code close every floating profile pop-up before it navigates.
// The profile menu and its side panels live in the window's overlay, outside any route, so a
// route change does not remove them; whatever navigates from inside them first awaits
// closeAllBeforeNavigation().
//
// A profile menu registers its closer when it is built and unregisters it when it goes; the menu
// and switch-profile panel record the overlay entry they show in the two slots and clear them
// when they remove it. The coordinator owns neither entry: it only removes what the slots still
// hold. UI thread only.
#pragma once

#include <QtCore/QPointer>
#include <QtWidgets/QWidget>
#include <qcoro/qcorotask.h>

#include <functional>

class WebOverlayPopupCoordinator {
public:
    // Adds the closer of the menu `owner`, unless that menu is listed already (the first
    // registration stands).
    static void registerProfileMenuCloser(const void* owner, std::function<void()> close);
    // Removes the closer of `owner`; nothing happens when it is not listed.
    static void unregisterProfileMenuCloser(const void* owner);

    // The overlay entries of the most recently opened profile menu and switch-profile panel.
    static QPointer<QWidget> activeProfileMenuEntry;
    static QPointer<QWidget> activeSwitchProfileEntry;

    // Runs every closer in registration order (from a copy of the list, so closers may
    // unregister themselves), removes what the two slots hold and clears them, then completes
    // after the current frame, so a navigation started afterwards sees no profile pop-up.
    static QCoro::Task<void> closeAllBeforeNavigation();

    // Removes an overlay entry when one is given; one already gone is ignored.
    static void safeRemove(QPointer<QWidget>& entry);
};
