/*
 * Derives the dark flag from the mode and the system's scheme; setMode() stores the mode first
 * because recompute() reads it back.
 */
#include "app/theme/theme_state.h"

ThemeState& ThemeState::instance()
{
    static ThemeState theme;
    return theme;
}

void ThemeState::setMode(ThemeMode mode)
{
    m_mode.set(mode);
    recompute();
}

void ThemeState::recompute()
{
    const ThemeMode mode = m_mode.value();
    m_dark.set(mode == ThemeMode::Dark || (mode == ThemeMode::System && m_systemDark.value()));
}
