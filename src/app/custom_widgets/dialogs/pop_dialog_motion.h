// How a dialog frame comes and goes. On a large screen it fades and grows in from 97 % over
// 120 ms on an ease-out-cubic curve, and when its pop-up closes it leaves the same way in reverse
// on an ease-in-cubic curve. Otherwise (the phone layout) it sits at the bottom and slides up by
// its own height over 220 ms on an ease-out-cubic curve, and slides back down as it closes. An
// opener may give its own length and starting size.
#pragma once

#include "framework/clock.h"

#include <QtCore/QString>

#include <optional>

struct PopDialogMotion {
    std::optional<fw::Millis> length; // none: the screen class's own (120 ms large, 220 ms otherwise)
    qreal fromScale = 0.97;
    bool leaves = true;
};

// A dialog frame that reads more than the kit's dialogs hold (a record in full): its card up to
// `maxCardWidth` scaled units wide (the window allowing) instead of the kit's width, and at most
// `maxHeightShare` of the window's height, its body scrolling past that. Its backdrop darker than
// the kit's 30 % when `barrierOpacity` is given, and `barrierLabel` the backdrop's accessible name.
struct PopDialogShape {
    std::optional<qreal> maxCardWidth;
    std::optional<qreal> maxHeightShare;
    std::optional<qreal> barrierOpacity;
    QString barrierLabel;
    // The card's width as this share of the window's, kept readable (400, the window allowing)
    // and within `maxCardWidth`; without it the card is as wide as `maxCardWidth` allows.
    std::optional<qreal> widthShare;
    // The space between the card's edge and its content on every side, where a dialog gives its
    // own; without it the frame's standard inset applies.
    std::optional<qreal> contentInset;
    // The card's width as exactly this share of the window's (never wider than the window less
    // the frame's margins), with no readable floor; it takes the place of the kit's width.
    std::optional<qreal> windowShare;
    // Centred in the window and growing in on every screen, also where the kit's dialogs sit at
    // the bottom and slide up.
    bool centred = false;
};
