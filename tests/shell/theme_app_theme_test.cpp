/*
 * Builds the application theme in light and dark mode and checks which parts follow the mode,
 * which stay fixed, and that the text resolves to the bundled face. Applying a theme changes state
 * shared by the whole process, so the fixture puts light mode back around each test, and a test
 * that needs both modes works on copies. Colours are compared through tables of named readers, so
 * one loop covers many fields and a failure tells which row broke. Looks and fonts are then
 * checked through the values they give when used, not just when built.
 */
#include "app/shell/theme_applier.h"
#include "app/theme/custom_font_style.h"
#include "app/theme/app_colors.h"
#include "app/theme/app_theme.h"

#include <QtGui/QFontInfo>
#include <QtWidgets/QApplication>
#include <gtest/gtest.h>

#include <functional>

namespace theme_build {

// The reader returns the colour by value from whichever theme it is handed, so the same row can be
// run on the light and the dark copy. The name is used just for the failure trace.
struct ColourRow {
    const char* name;
    std::function<QColor(const AppTheme&)> read;
};

} // namespace theme_build

class AppThemeBuild : public ::testing::Test {
protected:
    // Light mode is set before and after, so neither an earlier test that left dark mode on nor a
    // failed assertion in this one can leak into the next.
    void SetUp() override { applyAppTheme(false, false); }
    void TearDown() override { applyAppTheme(false, false); }

    // Takes each theme as a copy before switching, because the second call to applyAppTheme
    // changes what appTheme() gives. It returns with dark mode still applied, so a caller that
    // builds anything afterwards must set the mode it wants first.
    static std::pair<AppTheme, AppTheme> lightAndDark()
    {
        applyAppTheme(false, false);
        AppTheme light = appTheme();
        applyAppTheme(false, true);
        AppTheme dark = appTheme();
        return {std::move(light), std::move(dark)};
    }
};

// Only what names a palette entry changes with the mode; the brand, the fixed colours and the
// colour scheme's light surfaces stay, and so do sizes, radii and elevations.
TEST_F(AppThemeBuild, OnlyPaletteColoursChangeWithTheMode)
{
    const auto [light, dark] = lightAndDark();
    // A row belongs here if its colour must differ between the modes, and in the table below if it
    // must be equal. A new theme colour goes into one of the two by that rule.
    const theme_build::ColourRow followsMode[] = {
        {"card", [](const AppTheme& t) { return t.cardColor; }},
        {"on surface", [](const AppTheme& t) { return t.scheme.onSurface; }},
        {"secondary container", [](const AppTheme& t) { return t.scheme.secondaryContainer; }},
        {"cursor", [](const AppTheme& t) { return t.cursorColor; }},
        {"body text", [](const AppTheme& t) { return t.role("bodyMedium")->color; }},
        {"dialog", [](const AppTheme& t) { return t.dialog.background; }},
        {"menu text", [](const AppTheme& t) { return t.popupMenuText; }},
        {"menu border", [](const AppTheme& t) { return t.popupMenuBorder; }},
        {"radio off", [](const AppTheme& t) { return t.radio.unselected; }},
        {"check box border", [](const AppTheme& t) { return t.checkBox.border; }},
        {"date header text", [](const AppTheme& t) { return t.datePicker.headerText; }},
        {"weekday", [](const AppTheme& t) { return t.datePicker.weekday.color; }},
        {"date cancel text", [](const AppTheme& t) { return t.datePicker.cancel.text; }},
        {"app bar", [](const AppTheme& t) { return t.appBar.background; }},
        {"app bar title", [](const AppTheme& t) { return t.appBar.title.color; }},
        {"time picker dial", [](const AppTheme& t) { return t.timePicker.dialBackground; }},
        {"time picker digits", [](const AppTheme& t) { return t.timePicker.hourMinuteDigits.color; }},
    };
    const theme_build::ColourRow fixed[] = {
        {"scheme surface", [](const AppTheme& t) { return t.scheme.surface; }},
        {"scheme background", [](const AppTheme& t) { return t.scheme.background; }},
        {"scheme error", [](const AppTheme& t) { return t.scheme.error; }},
        {"primary", [](const AppTheme& t) { return t.primaryColor; }},
        {"selection", [](const AppTheme& t) { return t.selectionColor; }},
        {"label small", [](const AppTheme& t) { return t.role("labelSmall")->color; }},
        {"action button", [](const AppTheme& t) { return t.floatingActionButton; }},
        {"check box fill", [](const AppTheme& t) { return t.checkBox.checkedFill; }},
        {"switch on", [](const AppTheme& t) { return t.switchTrack.trackOn; }},
        {"selected day text", [](const AppTheme& t) { return t.datePicker.selectedDayText; }},
        {"date confirm", [](const AppTheme& t) { return t.datePicker.confirm.background; }},
        {"app bar foreground", [](const AppTheme& t) { return t.appBar.foreground; }},
        {"divider", [](const AppTheme& t) { return t.divider.color; }},
    };
    for (const theme_build::ColourRow& row : followsMode) {
        SCOPED_TRACE(row.name);
        EXPECT_NE(row.read(light), row.read(dark));
    }
    for (const theme_build::ColourRow& row : fixed) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(row.read(light), row.read(dark));
    }
    // The scheme stays a light one even in the theme built for dark mode: its flag is false and
    // its surface is opaque white. The small label is white there too, and by the fixed table also
    // in light mode.
    EXPECT_FALSE(dark.scheme.dark);
    EXPECT_EQ(dark.scheme.surface.rgba(), 0xFFFFFFFFu);
    EXPECT_EQ(dark.role("labelSmall")->color.rgba(), 0xFFFFFFFFu);

    EXPECT_EQ(light.fontFamily, dark.fontFamily);
    // Roles are paired by position, so both themes must list the same roles in the same order.
    // Colour is left out on purpose of the comparison, since body text changes with the mode.
    for (size_t i = 0; i < light.textRoles.size(); ++i) {
        SCOPED_TRACE(light.textRoles[i].name);
        EXPECT_EQ(light.textRoles[i].size, dark.textRoles[i].size);
        EXPECT_EQ(light.textRoles[i].weight, dark.textRoles[i].weight);
    }
    // Gathers the measurements into one vector so that a single comparison covers them. On a
    // mismatch, the position in the printed vectors tells which field differs.
    const auto shape = [](const AppTheme& t) {
        return std::vector<int>{t.dialog.cornerRadius,
                                t.dialog.elevation,
                                t.card.cornerRadius,
                                t.card.elevation,
                                t.popupMenuRadius,
                                t.datePicker.cornerRadius,
                                t.appBar.elevation,
                                t.checkBox.borderWidth,
                                t.divider.thickness,
                                t.timePicker.dialTextSize,
                                t.timePicker.hourMinuteDigits.size};
    };
    EXPECT_EQ(shape(light), shape(dark));
}

// The theme carries the time picker of its own mode.
TEST_F(AppThemeBuild, EmbedsTheTimePickerOfTheModeItIsBuiltIn)
{
    const auto [light, dark] = lightAndDark();
    // lightAndDark() left dark mode on, so light mode must come back before the light picker is
    // built. Each reference picker is made in its own mode, the same condition under which the
    // theme built its embedded one.
    applyAppTheme(false, false);
    const AppTheme::TimePicker lightPicker = appTimePickerThemeLight();
    applyAppTheme(false, true);
    const AppTheme::TimePicker darkPicker = appTimePickerThemeDark();

    EXPECT_EQ(light.timePicker.dialBackground, lightPicker.dialBackground);
    EXPECT_EQ(light.timePicker.entryModeIcon, lightPicker.entryModeIcon);
    EXPECT_EQ(dark.timePicker.dialBackground, darkPicker.dialBackground);
    EXPECT_EQ(dark.timePicker.dayPeriodTextSelected, darkPicker.dayPeriodTextSelected);
    // The dark look puts white on the selected AM/PM box; the light one keeps the ink.
    EXPECT_EQ(dark.timePicker.dayPeriodTextSelected.rgba(), 0xFFFFFFFFu);
    EXPECT_EQ(light.timePicker.dayPeriodTextSelected, light.timePicker.dayPeriodTextUnselected);
}

// Dial numbers: the light look asks the mode each time a number is drawn, so a light picker
// still open after a switch draws dark-mode numbers; the dark look keeps its own.
TEST_F(AppThemeBuild, DialNumbersOfTheLightLookFollowTheModeWhenDrawn)
{
    // Separates the mode in force when the look is built from the mode in force when a number is
    // drawn. lightLook picks the builder function, and expected is the full ARGB value for a
    // selected or unselected number.
    struct Row {
        const char* name;
        bool builtDark;
        bool lightLook;
        bool drawnDark;
        bool selected;
        QRgb expected;
    };
    // For example, the third row builds the light look in light mode, switches to dark and asks
    // for a selected number: black is expected, where the first row, with no switch, expects
    // white. The last row switches the other way, and the dark look still gives white for an
    // unselected number.
    const Row rows[] = {
        {"light look, light mode, selected", false, true, false, true, 0xFFFFFFFF},
        {"light look, light mode, other", false, true, false, false, 0xFF000000},
        {"light look drawn after a switch, selected", false, true, true, true, 0xFF000000},
        {"light look drawn after a switch, other", false, true, true, false, 0xFFFFFFFF},
        {"dark look, selected", true, false, true, true, 0xFF000000},
        {"dark look, other", true, false, true, false, 0xFFFFFFFF},
        {"dark look drawn after a switch to light, other", true, false, false, false, 0xFFFFFFFF},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        applyAppTheme(false, row.builtDark);
        const AppTheme::TimePicker look = row.lightLook ? appTimePickerThemeLight() : appTimePickerThemeDark();
        // The switch must come after the look is taken and before its colour function is called.
        // Done earlier, the row would no longer show whether the mode is read at build time or at
        // draw time.
        applyAppTheme(false, row.drawnDark);
        // An assertion rather than an expectation, because the next line calls the function and an
        // empty one must stop the test first.
        ASSERT_TRUE(look.dialTextColor);
        EXPECT_EQ(look.dialTextColor(row.selected).rgba(), row.expected);
    }
}

// Every text asks for the theme's family; with the bundled faces loaded it resolves to them, and
// a face that is missing gives way to the next family rather than to nothing.
TEST_F(AppThemeBuild, TextUsesTheThemeFamilyWithCleanFallback)
{
    // Stops here if loading fails, since the family checks below would then depend on whatever
    // fonts the machine has.
    ASSERT_TRUE(loadCustomFont()) << "the Inter faces are not installed";
    applyAppTheme(false, false);
    // The font holds the family that was asked for, while QFontInfo reports the one Qt matched.
    // The two differ here: the request is "CustomFont" and the match is "Inter", so both are
    // checked.
    EXPECT_EQ(QApplication::font().families().value(0), QStringLiteral("CustomFont"));
    EXPECT_EQ(QFontInfo(QApplication::font()).family(), QStringLiteral("Inter"));
    const AppTheme theme = appTheme();
    const QFont headline = theme.role("headlineLarge")->font();
    EXPECT_EQ(QFontInfo(headline).family(), QStringLiteral("Inter"));
    EXPECT_EQ(headline.pixelSize(), 30);
    EXPECT_EQ(headline.weight(), QFont::Bold);

    // Leads with a family that does not exist, so a match on "Inter" can come only from the second
    // entry in the list.
    QFont missingFirst;
    missingFirst.setFamilies({QStringLiteral("NoSuchFaceAnywhere"), QStringLiteral("Inter")});
    EXPECT_EQ(QFontInfo(missingFirst).family(), QStringLiteral("Inter"));
}
