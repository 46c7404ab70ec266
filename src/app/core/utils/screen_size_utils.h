// The screen-size rules that choose between the large-screen and the small-screen layouts, and the
// shares of the screen that dialogs, side pop-ups and the place picker take. They read the
// platform flags and the layout switches on every call, never the window size: a desktop window
// made narrow still gets the large-screen screens.
#pragma once

#include <QtCore/Qt>

class QWidget;

class ScreenSizeUtils {
public:
    ScreenSizeUtils() = delete;

    // A large-screen build, or a desktop build told to look like one ("forceDesktopWebLikeUi").
    static bool isDesktopWebLikeMode();
    // The large-screen mode: desktop-web-like, and either a desktop build or a web build that does
    // not follow its viewport ("useWebViewportResponsiveLayout" off). Always true on the desktop.
    static bool isWebDesktop();

    // Where a dialog sits. In the large-screen desktop mode: centred when `center` is set, else at
    // the bottom right; everywhere else at the bottom centre.
    static Qt::Alignment getDialogAlignment(bool center);
    // The share of the screen width a dialog, a side pop-up and the place picker take, and the
    // place picker's height as a share. Three cases: large-screen desktop mode, large-screen
    // mode on another build (a narrow web page), and the small-screen builds.
    static double getDialogWidthFactor();
    static double getDialogWidthFactorForSidePopup();
    static double getPlacePickerHeightFactor();
    static double getPlacePickerWidthFactor();
    // 15 % of the width of the window that holds `context`; 0 without a context.
    static double widthRatio(const QWidget* context);
};
