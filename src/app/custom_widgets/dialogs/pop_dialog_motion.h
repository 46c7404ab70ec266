// How a dialog frame comes and goes: by default it fades and grows in from 97 % over 120 ms on an
// ease-out-cubic curve, and when its pop-up closes it leaves the same way in reverse over the same
// length on an ease-in-cubic curve; an opener may give its own length and starting size.
#pragma once

#include "framework/clock.h"

#include <QtCore/QString>

#include <optional>

struct PopDialogMotion {
    fw::Millis length{120};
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
};
