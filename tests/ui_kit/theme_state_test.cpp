#include "app/theme/theme_state.h"
#include "framework/workers.h"
#include "support/widget_probes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

TEST(Theme, DarkFollowsTheModeAndTheSystemOnlyInSystemMode)
{
    struct Case {
        ThemeMode mode;
        bool systemDark;
        bool dark;
    };
    const Case cases[] = {
        {ThemeMode::Light, true, false},   {ThemeMode::Dark, false, true},   {ThemeMode::System, true, true},
        {ThemeMode::System, false, false}, {ThemeMode::Light, false, false},
    };
    auto& theme = ThemeState::instance();
    // The theme is one for the whole program: start from dark whatever an earlier test left, so the
    // first case (light) is a change that must be announced.
    theme.setMode(ThemeMode::Dark);
    std::vector<bool> announced;
    auto sub = fw::ever(theme.isDark(), [&](bool dark) { announced.push_back(dark); });
    for (const auto& c : cases) {
        ThemeStateProbe::setSystemDark(theme, c.systemDark);
        theme.setMode(c.mode);
        EXPECT_EQ(theme.isDark().value(), c.dark) << int(c.mode) << c.systemDark;
        ASSERT_FALSE(announced.empty());
        EXPECT_EQ(announced.back(), theme.isDark().value());
    }
    // Only real changes are announced: never the same value twice in a row.
    EXPECT_EQ(std::adjacent_find(announced.begin(), announced.end()), announced.end());
    theme.setMode(ThemeMode::System);
    ThemeStateProbe::setSystemDark(theme, false);
}
