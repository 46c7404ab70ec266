/*
 * Derives the dark flag from two inputs; each setter stores its input first, since recompute()
 * reads both back.
 */
#include "framework/theme.h"

namespace fw {

Theme& Theme::instance()
{
    static Theme theme;
    return theme;
}

void Theme::setMode(ThemeMode mode)
{
    m_mode.set(mode);
    recompute();
}

void Theme::setSystemDark(bool dark)
{
    m_systemDark.set(dark);
    recompute();
}

void Theme::recompute()
{
    const ThemeMode mode = m_mode.value();
    // Light on a dark platform gives false.
    m_dark.set(mode == ThemeMode::Dark || (mode == ThemeMode::System && m_systemDark.value()));
}

} // namespace fw
