// Runs work that needs the window's overlay (a toast, a pop-up inserted from a service) only while
// a live overlay exists, and finds that overlay. Work that throws is logged and dropped, so a
// service reporting from a late reply never takes the program down with it.
//
// The overlay is the fw::OverlayHost of a window. Looked for, first hit wins:
//   1. the host that shows the root navigator (the main window);
//   2. the outermost host above the given widget;
//   3. the host of the active window, then of any other top-level window.
// A host counts only while it exists; a host whose window is being torn down no longer shows the
// root navigator, so step 1 skips it.
#pragma once

#include <QtCore/QPointer>

#include <functional>

class QWidget;
namespace fw {
class OverlayHost;
}

class WidgetLifecycleManager {
public:
    WidgetLifecycleManager() = delete;

    // Runs `operation` when an overlay can be found; otherwise skips it without a word. What the
    // operation throws is logged and not passed on.
    static void safeOverlayOperation(const std::function<void()>& operation);
    // True while `context` exists.
    static bool isContextSafe(const QPointer<QWidget>& context);
    // The overlay to insert into, searched from `context` (may be null); null when there is none.
    static fw::OverlayHost* resolveOverlayState(const QPointer<QWidget>& context = {});
};
