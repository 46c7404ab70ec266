// Theme: the process-wide theme mode (light, dark or following the system) and whether dark
// colours are in force. Views subscribe to isDark() and repaint when it changes; the settings
// code calls setMode(). The platform side reports its own colour scheme through setSystemDark()
// (Qt 6.4 offers no portable query of it, so it starts light).
#pragma once

#include "framework/rx.h"

namespace fw {

enum class ThemeMode { Light, Dark, System };

class Theme {
public:
    static Theme& instance();

    const Rx<ThemeMode>& mode() const { return m_mode; }
    void setMode(ThemeMode mode);

    // True for Dark, and for System while the platform is dark.
    const Rx<bool>& isDark() const { return m_dark; }

    const Rx<bool>& systemDark() const { return m_systemDark; }
    void setSystemDark(bool dark);

private:
    Theme() = default;
    void recompute();

    Rx<ThemeMode> m_mode{ThemeMode::System};
    Rx<bool> m_systemDark{false};
    Rx<bool> m_dark{false};
};

} // namespace fw
