// The screen class the kit's pop-ups lay themselves out by. It follows the build and the layout
// chosen at start-up, never the window's width: a desktop window made narrow is still large.
// The shell registers the source that reads the platform flags; before it does (and in a test
// that registers none) the class is the desktop build's.
#pragma once

struct ScreenClass {
    bool largeScreenPlatform = true; // desktop and web builds (off in the phone layout)
    bool large = true;               // the large-screen mode of such a build
    bool mobileBuild = false;        // an Android or iOS build
};

class ScreenClassSource {
public:
    virtual ~ScreenClassSource() = default;
    virtual ScreenClass screenClass() const = 0;
};

// The registered source's class, else the desktop build's.
ScreenClass currentScreenClass();
