// The screen-size rules: every build configuration against every rule, one row per configuration.
#include "app/core/utils/app_plateform.h"
#include "app/core/utils/app_settings.h"
#include "app/core/utils/screen_size_utils.h"

#include <QtWidgets/QWidget>
#include <gtest/gtest.h>

namespace {

struct ScreenSizeRow {
    const char* name;
    bool webOrDesktop, desktop, forceDesktopWebLike, viewportResponsive;
    bool desktopWebLike, webDesktop;
    Qt::Alignment centred, notCentred;
    double dialog, sidePopup, pickerHeight, pickerWidth;
};

class ScreenSizeFlags {
public:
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

constexpr Qt::Alignment kCentre = Qt::AlignCenter;
constexpr Qt::Alignment kBottomRight = Qt::AlignBottom | Qt::AlignRight;
constexpr Qt::Alignment kBottomCentre = Qt::AlignBottom | Qt::AlignHCenter;

} // namespace

TEST(ScreenSizeUtils, EachBuildGetsItsColumnOfDialogAndPickerRules)
{
    const ScreenSizeRow rows[] = {
        {"desktop build", true, true, true, true, true, true, kCentre, kBottomRight, 0.35, 0.3, 0.4, 0.6},
        {"desktop build without the large-screen flag but forced", false, true, true, true, true, true, kCentre, kBottomRight,
         0.35, 0.3, 0.4, 0.6},
        {"desktop build without the flag, not forced", false, true, false, true, false, false, kBottomCentre, kBottomCentre, 1.0,
         1.0, 0.88, 1.0},
        {"web build following its viewport", true, false, true, true, true, false, kBottomCentre, kBottomCentre, 0.92, 0.92, 1.0,
         1.0},
        {"web build with a fixed large layout", true, false, true, false, true, true, kCentre, kBottomRight, 0.35, 0.3, 0.4, 0.6},
        {"phone build", false, false, true, true, false, false, kBottomCentre, kBottomCentre, 1.0, 1.0, 0.88, 1.0},
        {"phone build, viewport switch off", false, false, true, false, false, false, kBottomCentre, kBottomCentre, 1.0, 1.0,
         0.88, 1.0},
    };
    for (const ScreenSizeRow& row : rows) {
        ScreenSizeFlags flags(row);
        EXPECT_EQ(ScreenSizeUtils::isDesktopWebLikeMode(), row.desktopWebLike) << row.name;
        EXPECT_EQ(ScreenSizeUtils::isWebDesktop(), row.webDesktop) << row.name;
        EXPECT_EQ(ScreenSizeUtils::getDialogAlignment(true), row.centred) << row.name;
        EXPECT_EQ(ScreenSizeUtils::getDialogAlignment(false), row.notCentred) << row.name;
        EXPECT_DOUBLE_EQ(ScreenSizeUtils::getDialogWidthFactor(), row.dialog) << row.name;
        EXPECT_DOUBLE_EQ(ScreenSizeUtils::getDialogWidthFactorForSidePopup(), row.sidePopup) << row.name;
        EXPECT_DOUBLE_EQ(ScreenSizeUtils::getPlacePickerHeightFactor(), row.pickerHeight) << row.name;
        EXPECT_DOUBLE_EQ(ScreenSizeUtils::getPlacePickerWidthFactor(), row.pickerWidth) << row.name;
    }
}

TEST(ScreenSizeUtils, WidthRatioIsFifteenPercentOfTheWindowHoldingTheWidget)
{
    QWidget window;
    window.resize(1200, 700);
    auto* inner = new QWidget(&window);
    inner->resize(100, 100);
    EXPECT_DOUBLE_EQ(ScreenSizeUtils::widthRatio(inner), 180.0);
    EXPECT_DOUBLE_EQ(ScreenSizeUtils::widthRatio(nullptr), 0.0);
}
