// The application theme built from the palette for the mode in force, and the theme applier that
// the settings run on every mode change: text styles and palette dropped, the mode flag set, a
// fresh theme installed in the application, and, when asked, every open view re-polished.
#pragma once

#include <QtGui/QColor>
#include <QtCore/QString>

#include <array>

struct FontPalette;

class QPalette;

struct AppTheme {
    struct ColorScheme {
        bool dark = false; // the scheme keeps light brightness in both modes
        QColor primary, onPrimary, secondary, onSecondary, error, onError, surface, onSurface;
        QColor primaryContainer, onPrimaryContainer, secondaryContainer, onSecondaryContainer;
        QColor shadow, background, onBackground;
    };
    struct TextRole {
        const char* name;
        int size;
        int weight;
        QColor color;
    };
    struct Surface {
        QColor background;
        int elevation = 0;
        int cornerRadius = 0;
    };

    QString fontFamily;
    QColor primaryColor, primaryColorDark, primaryColorLight;
    QColor cardColor;
    QColor pageBackground; // what Qt pages are drawn on (the palette's page background)
    ColorScheme scheme;
    QColor cursorColor, selectionColor, selectionHandleColor;
    std::array<TextRole, 14> textRoles{};
    Surface dialog, card;
    QColor popupMenuBackground, popupMenuText, popupMenuBorder;
    int popupMenuRadius = 0;

    const TextRole* role(const char* name) const;
    // The theme as a Qt palette: pages on the page background, fields and cards on the card
    // surface, text in the palette's ink, selection in the brand colour.
    QPalette toPalette() const;
};

// A new theme for the palette and mode as they are now.
AppTheme appTheme();

// Drops the cached text styles and palette, sets the mode flag to isDark, installs a fresh
// theme, and with forceUpdate re-polishes every top-level view.
void applyAppTheme(bool forceUpdate, bool isDark);

// Connects the settings' theme announcements to applyAppTheme. Idempotent; called once at
// start-up.
void installAppThemeApplier();

// The text styles' colours in the current theme mode (the wiring registers them as the styles'
// palette source).
FontPalette appThemeFontPalette();
