// ThemeState: the process-wide theme mode (light, dark or following the system) and whether dark
// colours are in force. Views subscribe to isDark() and repaint when it changes; the settings
// code calls setMode(). The system's own colour scheme is light: Qt 6.4 offers no portable query
// of it, so "System" follows light until a platform source reports one.
#pragma once

#include "framework/rx.h"

enum class ThemeMode { Light, Dark, System };

class ThemeState {
public:
    // One per program: light or dark is the whole window's state, and every painted widget reads it
    // while it paints, where no owner could hand it in.
    static ThemeState& instance();

    const fw::Rx<ThemeMode>& mode() const { return m_mode; }
    void setMode(ThemeMode mode);

    // True for Dark, and for System while the platform is dark.
    const fw::Rx<bool>& isDark() const { return m_dark; }

    const fw::Rx<bool>& systemDark() const { return m_systemDark; }

private:
    friend struct ThemeStateProbe; // plays a platform that reports a dark scheme
    ThemeState() = default;
    void recompute();

    fw::Rx<ThemeMode> m_mode{ThemeMode::System};
    fw::Rx<bool> m_systemDark{false};
    fw::Rx<bool> m_dark{false};
};
