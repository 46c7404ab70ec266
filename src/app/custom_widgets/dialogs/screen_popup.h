// showScreenDesignInPopup: shows a page over the current one instead of opening it as a full
// route. Its layout follows the screen class (the platform flags, never the window's width). On a
// large screen (the desktop build) the page slides in from the right as a side panel 30 % of the
// window wide, vertically centred and as tall as it asks (up to the window less a 10 margin); with
// showCenter it is a centred card that slides up. On a phone (and in the phone layout) it is a
// card 24 narrower than the window, at most 90 % of its height, at the bottom centre, that slides
// up; a large-screen build shown small gives a bottom-centred card 92 % of the window wide. The
// shares asked for a wide screen apply only there. Closing slides it back out the way it came.
// Three options serve single screens: edgeMargin (with cornerRadius, elevation and entrance) for
// the storefront's product-choice and more-info sheets, which keep that margin from every edge at
// any window size; fixedSize for a picker of its own measure on a wide screen (the customer
// picker's 420 box). The page closes the pop-up itself through ctx.dialog(), and whatever it
// closes with is the pop-up's result (`handle.outcome<T>()`).
#pragma once

#include "app/theme/screen_class.h"
#include "framework/clock.h"
#include "framework/routes.h"

#include <QtCore/QSizeF>

#include <optional>

struct ScreenPopupOptions {
    bool addPadding = true;         // the page inset 10 from the card's sides, 20 from its top, 10 from its bottom
    bool bareContent = false;       // no card: the page only bounded
    bool barrierDismissible = true; // a tap outside (or Escape) asks to close; the page's back guard may refuse
    std::optional<qreal> desktopWebPopupMaxHeightFraction; // the most height, as a share of the window's
    std::optional<qreal> desktopWebPopupWidthFraction;     // the width, as a share of the window's
    bool disableAnimation = false;
    bool showCenter = false; // a centred card instead of a side panel
    QString name;            // the route name observers see; "/popup" when empty
    std::optional<qreal> edgeMargin; // design size: the card fills the window less this on every side
    qreal cornerRadius = 10;         // design size of the card's corners
    qreal elevation = 0;             // design size of the shadow under the card; none at 0
    std::optional<fw::Millis> entrance; // the entrance's time, when not the kind's own
    // Design size of a centred card of its own size (a picker drawn to its measure), in place of
    // the shares of the window; a height of 0 takes the height the page asks at that width. The
    // window less the margin still bounds it, and the phone layout's card keeps its own rule.
    std::optional<QSizeF> fixedSize;
    // On a wide screen the card is desktopWebPopupMaxHeightFraction of the window high, whatever
    // the page asks.
    bool fillsMaxHeight = false;
};

struct ScreenPopupGeometry {
    qreal width = 0;
    std::optional<qreal> maxHeight; // none: the window's height
    fw::Millis duration{0};
    bool sidePanel = true;
    bool bottomCentre = false; // at the bottom centre (a phone, or a large-screen build shown small)
    bool fillsHeight = false;  // the card is maxHeight tall, whatever the page asks
};

// Width, height bound, duration and kind of a pop-up in a window of `window` logical pixels.
ScreenPopupGeometry screenPopupGeometry(const QSizeF& window, const ScreenPopupOptions& options,
                                        const ScreenClass& screen = currentScreenClass());

fw::DialogHandle showScreenDesignInPopup(fw::PageFactory page, ScreenPopupOptions options = {});
