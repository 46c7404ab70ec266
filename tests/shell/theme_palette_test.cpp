#include "app/shell/theme_applier.h"
#include "app/theme/app_colors.h"
#include "app/theme/app_theme.h"

#include <QtGui/QPalette>
#include <QtWidgets/QApplication>
#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace theme_palette {

using Entry = QColor AppColors::*;

struct MirrorRow {
    const char* names;
    Entry a, b;
};

} // namespace theme_palette

class ThemePalette : public ::testing::Test {
protected:
    void SetUp() override { applyAppTheme(false, false); }
    void TearDown() override { applyAppTheme(false, false); }

    // The palette as the theme applier leaves it in each mode.
    static std::pair<AppColors, AppColors> lightAndDark()
    {
        applyAppTheme(false, false);
        const AppColors light = AppColors::instance();
        applyAppTheme(false, true);
        const AppColors dark = AppColors::instance();
        return {light, dark};
    }
};

// The ramp is one scale read from both ends: what one entry is in light mode, its mirror is in
// dark mode. A value typed into the wrong row or the wrong mode breaks one of these pairs.
TEST_F(ThemePalette, NeutralRampMirrorsBetweenTheModes)
{
    const auto [light, dark] = lightAndDark();
    const theme_palette::MirrorRow rows[] = {
        {"white/black", &AppColors::white, &AppColors::black},
        {"shade50/shade900", &AppColors::shade50, &AppColors::shade900},
        {"shade100/shade800", &AppColors::shade100, &AppColors::shade800},
        {"shade200/shade700", &AppColors::shade200, &AppColors::shade700},
        {"shade300/shade600", &AppColors::shade300, &AppColors::shade600},
        {"shade400/shade500", &AppColors::shade400, &AppColors::shade500},
    };
    for (const theme_palette::MirrorRow& row : rows) {
        SCOPED_TRACE(row.names);
        EXPECT_EQ((light.*row.a).rgba(), (dark.*row.b).rgba());
        EXPECT_EQ((light.*row.b).rgba(), (dark.*row.a).rgba());
        EXPECT_NE((light.*row.a).rgba(), (dark.*row.a).rgba());
    }
    EXPECT_EQ(light.white.rgba(), 0xFFFFFFFFu);
    EXPECT_EQ(light.black.rgba(), 0xFF000000u);
    // The darkest ink is not on the mirrored scale: near-black in light mode, white in dark mode.
    EXPECT_EQ(light.shade950.rgba(), 0xFF020617u);
    EXPECT_EQ(dark.shade950.rgba(), 0xFFFFFFFFu);
}

// Entries that share a value are still separate roles; each must change with the mode.
TEST_F(ThemePalette, SurfaceRolesFollowTheModeAndKeepTheirShadeInBoth)
{
    const auto [light, dark] = lightAndDark();
    struct Row {
        const char* name;
        theme_palette::Entry role;
        std::optional<theme_palette::Entry> sameAs; // the ramp entry it equals in both modes, if any
    };
    const Row rows[] = {
        {"pageBackground", &AppColors::pageBackground, &AppColors::shade50},
        {"borderSoft", &AppColors::borderSoft, &AppColors::shade200},
        {"borderStrong", &AppColors::borderStrong, &AppColors::shade300},
        {"gray200", &AppColors::gray200, &AppColors::shimmerBase},
        {"menuSurface", &AppColors::menuSurface, &AppColors::cardSurface},
        {"cardSurface", &AppColors::cardSurface, std::nullopt},
        {"shimmerHighlight", &AppColors::shimmerHighlight, std::nullopt},
        {"gray300", &AppColors::gray300, std::nullopt},
        {"gray400", &AppColors::gray400, std::nullopt},
        {"dangerSurface", &AppColors::dangerSurface, std::nullopt},
        {"dangerSurfaceStrong", &AppColors::dangerSurfaceStrong, std::nullopt},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_NE((light.*row.role).rgba(), (dark.*row.role).rgba());
        if (row.sameAs) {
            EXPECT_EQ((light.*row.role).rgba(), (light.**row.sameAs).rgba());
            EXPECT_EQ((dark.*row.role).rgba(), (dark.**row.sameAs).rgba());
        }
    }
    // The two danger fills are one colour in light mode and two in dark mode.
    EXPECT_EQ(light.dangerSurface, light.dangerSurfaceStrong);
    EXPECT_NE(dark.dangerSurface, dark.dangerSurfaceStrong);
}

// A view that restyles when the mode flag changes reads the palette inside that notification: it
// must already get the new mode's palette, which holds only if the palette is dropped before the
// flag is set.
TEST_F(ThemePalette, ViewsNotifiedOfAModeChangeReadTheNewPalette)
{
    std::vector<std::pair<bool, QRgb>> seen; // (flag, page background) at each notification
    fw::Subscription sub = appThemeIsDarkMode().subscribe(
        [&seen](const bool& dark) { seen.emplace_back(dark, AppColors::instance().pageBackground.rgba()); });

    applyAppTheme(false, true);
    applyAppTheme(false, true); // the same mode again tells nobody
    applyAppTheme(false, false);

    const std::vector<std::pair<bool, QRgb>> expected = {{true, 0xFF0F172Au}, {false, 0xFFF8FAFCu}};
    EXPECT_EQ(seen, expected);
    EXPECT_EQ(QApplication::palette().color(QPalette::Window).rgba(), 0xFFF8FAFCu);
}
