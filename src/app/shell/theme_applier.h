// Hands the theme to the application: its style, palette and font, and again whenever the
// settings announce a change of mode. The theme itself (app/theme/) only makes the values; the
// application-wide look is set here, above the kit whose style it installs.
#pragma once

// Drops the cached text styles and palette, sets the mode flag to isDark, installs a fresh
// theme (palette, font, style), and with forceUpdate re-polishes every top-level view.
void applyAppTheme(bool forceUpdate, bool isDark);

// Connects the settings' theme announcements to applyAppTheme. Idempotent; called once at
// start-up.
void installAppThemeApplier();
