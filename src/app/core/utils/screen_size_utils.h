// The screen-size rules that choose between the large-screen and the small-screen layouts. They
// read the platform flags and the layout switches on every call, never the window size: a desktop window
// made narrow still gets the large-screen screens.
#pragma once

class ScreenSizeUtils {
public:
    ScreenSizeUtils() = delete;

    // A large-screen build, or a desktop build told to look like one ("forceDesktopWebLikeUi").
    static bool isDesktopWebLikeMode();
    // The large-screen mode: desktop-web-like, and either a desktop build or a web build that does
    // not follow its viewport ("useWebViewportResponsiveLayout" off). Always true on the desktop.
    static bool isWebDesktop();
    // Whether the kit's sheets open as a floating panel: not a mobile build, and the large-screen
    // mode. Elsewhere they hang from the bottom edge.
    static bool opensFloatingSheets();
};
