// The light or dark look as the program's start-up installs it: the theme's palette in the
// application (the page behind the cards follows it), the kit's colours and the text styles'
// palette. Setting only the mode flag leaves the window painted with the light palette.
#pragma once

#include "app/shell/theme_applier.h"
#include "app/theme/app_theme.h"
#include "app/theme/custom_font_style.h"
#include "framework/registry.h"

#include <memory>

namespace installed_theme {

// The text styles follow the installed theme, as the start-up's source does.
struct InstalledThemeFontPalette final : FontPaletteSource {
    FontPalette fontPalette() const override { return appThemeFontPalette(); }
};

inline void apply(bool dark)
{
    if (!fw::Registry::instance().isRegistered<FontPaletteSource>())
        fw::Registry::instance().put<FontPaletteSource>(std::make_shared<InstalledThemeFontPalette>());
    applyAppTheme(true, dark);
}

} // namespace installed_theme
