// BottomSheetUtils::openRoundedBottomSheet: the kit's opener of modal sheets. Desktop and other
// large-screen builds (the owner says which, through `floating`) get a floating panel, 40 from every edge of the window with all
// corners rounded; mobile builds get a sheet attached to the bottom edge, maxHeightFactor of the height, top corners rounded,
// sliding in and out, lifted above the on-screen keyboard. Both sit over a black barrier at 54 %; a tap on it or a drag downwards
// dismisses the sheet with no value. The content closes it with a value through ctx.dialog().close(value).
#pragma once

#include "framework/navigator.h"

#include <QtGui/QColor>

#include <optional>

struct RoundedSheetOptions {
    std::optional<QColor> backgroundColor; // the theme's canvas colour when absent
    qreal maxHeightFactor = 0.85;          // the sheet form's share of the height
    qreal radius = 16;
    // The floating panel, or the sheet hanging from the bottom edge; the owner gives the
    // program's rule (ScreenSizeUtils::opensFloatingSheets) unless its screen always wants one.
    bool floating = true;
};

namespace BottomSheetUtils {

// Opens the sheet on `navigator` (the root navigator when null); an inert handle when there is
// none.
fw::DialogHandle openRoundedBottomSheetRoute(fw::Navigator* navigator, fw::PageFactory content, RoundedSheetOptions options = {});

// Completes with the value the sheet is closed with, or with no value when it is dismissed.
template <typename T>
fw::TypedRouteResult<T> openRoundedBottomSheet(fw::Navigator* navigator, fw::PageFactory content,
                                               RoundedSheetOptions options = {})
{
    const fw::DialogHandle handle = openRoundedBottomSheetRoute(navigator, std::move(content), std::move(options));
    if (handle.id() != 0)
        return handle.template outcome<T>();
    // Nothing opened: an outcome that is already over, so no caller waits for ever.
    fw::Completer<fw::RouteExit> none;
    none.complete(fw::RouteExit{});
    return {0, none.completion()};
}

} // namespace BottomSheetUtils
