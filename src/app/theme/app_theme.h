// The application theme built from the palette for the mode in force, and the theme applier that
// the settings run on every mode change: text styles and palette dropped, the mode flag set, a
// fresh theme installed in the application, and, when asked, every open view re-polished.
//
// The theme is plain data. Installing it gives Qt three things: the application palette
// (toPalette), the application font (the theme's family, falling back to the bundled faces and
// then to the platform's) and the application style (AppStyle), which draws the toolkit's own
// check boxes, radio buttons, scroll bars and pop-up menus from the installed theme. The kit
// paints its own widgets from the palette (AppColors).
#pragma once

#include "framework/signal.h"

#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtGui/QColor>
#include <QtGui/QFont>

#include <array>
#include <functional>

struct FontPalette;

class QPalette;

// The family every text asks for, then the faces that stand in for it when it is not loaded;
// the platform's own font follows when none of them is there.
QStringList appThemeFontFamilies();
// A font of the theme's family at a pixel size and weight (sizes are not scaled).
QFont appThemeFont(int pixelSize, int weight);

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
        QFont font() const { return appThemeFont(size, weight); }
    };
    struct Surface {
        QColor background;
        int elevation = 0;
        int cornerRadius = 0;
    };
    struct ButtonLook {
        QColor background, text, border;
    };
    struct CheckBox {
        QColor checkedFill, uncheckedFill, border;
        int borderWidth = 0; // drawn around the empty box; a checked box is all fill
    };
    struct Radio {
        QColor selected, unselected;
    };
    struct Switch {
        QColor trackOn, trackOff, trackOutline;
        int trackOutlineWidth = 0;
    };
    struct DatePicker {
        QColor background;
        int cornerRadius = 0;
        QColor headerBackground, headerText;
        TextRole weekday, day;
        QColor selectedDayText, selectedDayBackground;
        QColor rangeBackground, rangeHeaderBackground, rangeHeaderText, rangeSelection;
        ButtonLook cancel, confirm;
    };
    struct AppBar {
        QColor background, foreground;
        int elevation = 0;
        QColor shadow, surfaceTint, icons;
        bool centerTitle = false;
        TextRole title;
    };
    struct Divider {
        QColor color;
        int space = 0;
        int thickness = 0;
    };
    // The text fields of the time picker: label, floating label and hint in one style; the label
    // floats when the field is focused or filled, at the start; the field is neither dense nor
    // filled.
    struct InputDecoration {
        TextRole label, floatingLabel, hint;
        bool floatsWhenFocusedOrFilled = true;
        Qt::Alignment floatingLabelAlignment = Qt::AlignLeading;
        bool dense = false;
        bool filled = false;
    };
    struct TimePicker {
        QColor background;
        TextRole helpText;
        QColor hourMinuteBox;
        TextRole hourMinuteDigits;
        QColor dayPeriodBoxSelected, dayPeriodBoxUnselected;
        QColor dayPeriodTextSelected, dayPeriodTextUnselected;
        QColor dialBackground, dialHand;
        int dialTextSize = 0, dialTextWeight = 0;
        // The colour of a number on the dial, asked for when the number is drawn.
        std::function<QColor(bool selected)> dialTextColor;
        QColor entryModeIcon;
        InputDecoration fields;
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
    QColor popupMenuHover; // the row under the pointer
    QColor floatingActionButton;
    Radio radio;
    CheckBox checkBox;
    Switch switchTrack;
    DatePicker datePicker;
    TimePicker timePicker;
    AppBar appBar;
    Divider divider;
    // Scroll bars have no entry of their own: their handle takes the neutral ramp.
    QColor scrollHandle, scrollHandleHover;

    const TextRole* role(const char* name) const;
    // The theme as a Qt palette: pages on the page background, fields and cards on the card
    // surface, text in the palette's ink, selection in the theme's selection colour.
    QPalette toPalette() const;
};

// A new theme for the palette and mode as they are now.
AppTheme appTheme();
// The time picker's look in each mode, built from the palette as it is now.
AppTheme::TimePicker appTimePickerThemeLight();
AppTheme::TimePicker appTimePickerThemeDark();

// The theme installed last (one built for the mode in force before the first install).
const AppTheme& installedAppTheme();

// Drops the cached text styles and palette, sets the mode flag to isDark and makes a fresh theme
// for it the installed one. The program's applier (app/shell/theme_applier.h) then hands it to
// the application.
void installAppTheme(bool isDark);

// Announced by applyAppTheme once the new look's palette and font are in place. The mode flag
// changes before the palette does, so a style sheet set on the flag's change hands its widget's
// texts the old look's ink; a widget that restyles itself listens here.
fw::Signal<>& appLookApplied();

// The text styles' colours in the current theme mode (the wiring registers them as the styles'
// palette source).
FontPalette appThemeFontPalette();
