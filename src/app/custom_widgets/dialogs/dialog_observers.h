// Two observers of the root navigator.
//
//   DialogObserver      whether a pop-up route (dialog, sheet, screen in a pop-up) is open. A
//                       dialog opened over another pop-up then gets a clear barrier, so the
//                       screen does not darken twice. It is one flag, not a count: a pop-up's
//                       push sets it and a pop-up's closing clears it, also while another
//                       pop-up stays open. A pop-up closed by its handle is popped here, from
//                       the top or from below it (the navigator calls that a removal).
//   NavigationObserver  restores the normal mouse cursor on every route change, so a busy
//                       cursor never outlives the screen that set it.
#pragma once

#include "framework/subscription.h"

#include <QtCore/QPointer>
#include <QtGui/QColor>

namespace fw {
class Navigator;
class OverlayHost;
} // namespace fw

class DialogObserver {
public:
    explicit DialogObserver(fw::Navigator& navigator);

    bool popupOpen() const { return m_popupOpen; }

    // The observer of the root navigator, made on first use and made again when the root
    // navigator changes; null while there is none.
    static DialogObserver* forRoot();

    // The barrier a new pop-up should get: clear while another pop-up is open, else the
    // palette's foreground at `opacity` (the kit's 30 % unless a pop-up asks for darker).
    static constexpr qreal kBarrierOpacity = 0.30;
    static QColor barrierColor(qreal opacity = kBarrierOpacity);

private:
    QPointer<fw::Navigator> m_navigator;
    fw::Subscription m_events;
    bool m_popupOpen = false;
};

class NavigationObserver {
public:
    NavigationObserver(fw::Navigator& navigator, fw::OverlayHost& host);

private:
    QPointer<fw::OverlayHost> m_host;
    fw::Subscription m_events;
};
