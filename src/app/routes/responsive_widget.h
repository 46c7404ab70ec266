// The page wrapper of the route table: lays a page out for the window it is shown in.
//
//   responsiveWidget(page)   in large-screen mode the page takes exactly the box its parent
//                            offers, whatever the window size, and whatever it draws beyond that
//                            box is clipped. The desktop program always runs in this mode: its
//                            large-screen flag is set from the start and never cleared, so the
//                            small-screen layout (the page laid out at a design width and scaled
//                            to a phone's screen) has no screen to serve here and is not built;
//                            a page shown without the flag (the phone layouts the tests look at)
//                            fills its box the same way.
//   designWidthFor(width)    the design width a small screen of that logical width lays pages
//                            out at, from 40 screen-width bands (360 up to 1190).
#pragma once

#include <array>

class QWidget;

namespace AppPages {

enum class ResponsiveMode { largeScreen, smallScreenScaled };

// Large-screen mode is the desktop-web-like layout (ScreenSizeUtils::isDesktopWebLikeMode).
ResponsiveMode responsiveMode();

// Takes ownership of `page` and returns the wrapper that holds it.
QWidget* responsiveWidget(QWidget* page);

struct DesignWidthBand {
    int from; // screen width, inclusive
    int to;   // inclusive
    int designWidth;
};

// The bands, narrowest first. The same design width serves portrait and landscape.
const std::array<DesignWidthBand, 40>& designWidthBands();

// The design width of the band holding `screenWidth`. A width between two bands' whole-number
// bounds (320.5) takes the narrower band, a width beyond the widest band the widest design width,
// and anything below the first band the first one.
int designWidthFor(double screenWidth);

} // namespace AppPages
