// Reads an OverlayHost's layers back: the live toast card, the barrier behind a pop-up, the busy
// cursor and the page frame, for checks and screenshots.
#pragma once

#include <cstdint>

class QWidget;

namespace fw {

class OverlayHost;

struct OverlayHostProbe {
    static bool toastVisible(const OverlayHost& host);
    static QWidget* toastWidget(const OverlayHost& host);
    static bool busyCursor(const OverlayHost& host);
    // The barrier widget behind a pop-up route; null when not shown.
    static QWidget* barrierOf(const OverlayHost& host, uint64_t routeId);
    // The frame's shell once built, else null.
    static QWidget* pageFrame(const OverlayHost& host);
    // The area the top page sits in: a slot of the frame, or the page layer when the frame does
    // not wrap it (null before any page).
    static QWidget* currentPageSlot(const OverlayHost& host);
};

} // namespace fw
