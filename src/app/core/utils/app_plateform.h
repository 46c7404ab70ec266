// Platform flags, set once at start and only read afterwards. The Linux desktop build is a
// desktop build like the Windows one: large-screen layouts, offline mode and updates all live;
// only code that calls the Windows API asks isWindowsPlateform, and only a build whose installer
// can replace the running program (Windows) sets canSelfUpdate.
#pragma once

#include <QtCore/QString>

class AppPlateform {
public:
    static inline bool isWebOrDesktopPlateform = false;
    static inline bool isDesktopPlateform = false;
    static inline bool isWindowsPlateform = false;
    static inline bool isLinuxPlateform = false;
    static inline bool isMacPlateform = false;
    static inline bool isAndroidPlateform = false;
    static inline bool isIosPlateform = false;
    static inline bool isMobilePlateform = false;
    static inline bool isPhonePlateform = false;
    static inline bool canSelfUpdate = false;

    static void updateOnAppStart();
    // After updateOnAppStart on a desktop build: the screens a phone build shows. The large-screen
    // flag is cleared; the desktop and operating-system flags stay, so the desktop services
    // (the box, offline mode, updates) run as before. Never sets the mobile flag: no push
    // messages or phone plug-ins exist here.
    static void choosePhoneLayout();
    // The operating system's label for status logs: first of android, ios, windows, macos, linux.
    static QString operatingSystemLabel();
};
