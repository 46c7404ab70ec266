// The layout modes: every build configuration, one row per configuration.
#include "app/core/utils/app_plateform.h"
#include "app/core/utils/app_settings.h"
#include "app/core/utils/screen_size_utils.h"

#include <gtest/gtest.h>

namespace {

// Checks the two layout answers of ScreenSizeUtils against a table of build configurations. Each
// row holds four input flags and the two answers expected from them. For one pass of the loop,
// ScreenSizeFlags writes a row's inputs into the globals of AppPlateform and AppSettings, then
// puts the earlier values back, so no row sees the flags of another.
struct ScreenSizeRow {
    const char* name;
    bool webOrDesktop, desktop, forceDesktopWebLike, viewportResponsive;
    bool desktopWebLike, webDesktop;
};

class ScreenSizeFlags {
public:
    // The initialisers copy the four globals before the body overwrites them, so the destructor
    // has the values from before this row.
    ScreenSizeFlags(const ScreenSizeRow& row)
        : m_web(AppPlateform::isWebOrDesktopPlateform),
          m_desktop(AppPlateform::isDesktopPlateform),
          m_force(AppSettings::forceDesktopWebLikeUi),
          m_viewport(AppSettings::useWebViewportResponsiveLayout)
    {
        AppPlateform::isWebOrDesktopPlateform = row.webOrDesktop;
        AppPlateform::isDesktopPlateform = row.desktop;
        AppSettings::forceDesktopWebLikeUi = row.forceDesktopWebLike;
        AppSettings::useWebViewportResponsiveLayout = row.viewportResponsive;
    }
    ~ScreenSizeFlags()
    {
        AppPlateform::isWebOrDesktopPlateform = m_web;
        AppPlateform::isDesktopPlateform = m_desktop;
        AppSettings::forceDesktopWebLikeUi = m_force;
        AppSettings::useWebViewportResponsiveLayout = m_viewport;
    }

private:
    bool m_web, m_desktop, m_force, m_viewport;
};

} // namespace

TEST(ScreenSizeUtils, EachBuildGetsItsLayoutMode)
{
    // Values follow the field order of ScreenSizeRow: four inputs, then two answers. The two web
    // rows differ only in viewportResponsive: turning it off changes webDesktop from false to
    // true, while desktopWebLike stays true.
    const ScreenSizeRow rows[] = {
        {"desktop build", true, true, true, true, true, true},
        {"desktop build without the large-screen flag but forced", false, true, true, true, true, true},
        {"desktop build without the flag, not forced", false, true, false, true, false, false},
        {"web build following its viewport", true, false, true, true, true, false},
        {"web build with a fixed large layout", true, false, true, false, true, true},
        {"phone build", false, false, true, true, false, false},
        {"phone build, viewport switch off", false, false, true, false, false, false},
    };
    for (const ScreenSizeRow& row : rows) {
        ScreenSizeFlags flags(row);
        EXPECT_EQ(ScreenSizeUtils::isDesktopWebLikeMode(), row.desktopWebLike) << row.name;
        EXPECT_EQ(ScreenSizeUtils::isWebDesktop(), row.webDesktop) << row.name;
    }
}
