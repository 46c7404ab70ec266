// Shows the number of unread in-app order notifications in the hosting page's title ("(3)
// Morvessa") and, while there are any, makes the page's theme colour blink green every 600 ms so a
// page in the background catches the eye. The in-app notifications call it on every change of
// their list and reset it when they shut down. It writes to HostPageDocument, which on the
// desktop is an in-memory model: the calls succeed and nothing is visible. On the mobile app
// every call does nothing. The blink timer runs on fw::Clock; one exists at most.
#pragma once

#include <QtCore/QString>

class WebTitleManager {
public:
    WebTitleManager() = delete;

    static const QString kBaseTitle;
    static const QString kRestColor;   // theme colour while there is nothing unread
    static const QString kBlinkBright; // blink phase true
    static const QString kBlinkDim;    // blink phase false
    static constexpr int kBlinkPeriodMs = 600;

    // Stores the count and shows it; a count of 1 or more (re)starts the blinking from the bright
    // phase, a count below 1 stops it and restores the resting colour.
    static void updateNotificationCount(int count);
    static void resetTitle() { updateNotificationCount(0); }

    static int count();
};
