// AssetsConstants: the brand pictures of the program (logos, splash and intro pictures,
// onboarding pictures, dashboard banners). Each constant is the picture's path in the asset
// bundle, "assets/morvessa/…"; the bundle is the program's Qt resources, so a view loads it
// through resourcePath(). Icons shared by all screens ("assets/common/…") are not listed here.
#pragma once

#include <QtCore/QString>

#include <span>

class AssetsConstants {
public:
    // The brand folder every path below sits in.
    static inline const QString productFolder = QStringLiteral("morvessa");

    static const QString ic_app_logo;
    static const QString ic_splash_loading_gif;
    static const QString ic_dashboard_logo;
    static const QString img_dashboard_banner_1;
    static const QString img_dashboard_banner_2;
    static const QString ic_onboarding_1;
    static const QString ic_onboarding_2;
    static const QString ic_onboarding_3;
    static const QString imgIntro1;
    static const QString imgIntro2;
    static const QString imgIntro3;
    static const QString ic_logo_light;
    static const QString ic_logo_dark;
    static const QString img_intro_background;
    static const QString ic_splash_screen_background;
    static const QString img_select_country_screen;
    static const QString ic_select_country_screen_logo;
    static const QString ic_splash_logo;

    struct Entry {
        const char* name;
        const QString* path;
    };
    // Every constant above with its name, in the order declared.
    static std::span<const Entry> all();

    // Where a bundle path ("assets/…") is found among the program's resources (":/assets/…").
    static QString resourcePath(const QString& assetPath);
};
