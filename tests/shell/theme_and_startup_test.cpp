#include "app/core/constants/custom_font_style.h"
#include "app/core/secure/secure_store.h"
#include "app/core/services/v1_auth_token_service.h"
#include "app/core/storage/hive_service.h"
#include "app/core/storage/legacy_preferences.h"
#include "app/core/utils/app_settings.h"
#include "app/core/utils/user_session.h"
#include "app/shell/app_startup.h"
#include "app/shell/root_window.h"
#include "app/shell/service_wiring.h"
#include "app/shell/theme/app_colors.h"
#include "app/shell/theme/app_theme.h"
#include "data/remote/remote_env.h"
#include "framework/theme.h"
#include "support/async.h"
#include "support/screenshot.h"

#include <QtCore/QSettings>
#include <QtCore/QTemporaryDir>
#include <QtGui/QPalette>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLabel>
#include <QtWidgets/QVBoxLayout>
#include <gtest/gtest.h>

namespace {

class ThemeTest : public ::testing::Test {
protected:
    void SetUp() override { applyAppTheme(false, false); }
    void TearDown() override { applyAppTheme(false, false); }
};

} // namespace

TEST_F(ThemeTest, PaletteIsChosenWhenBuiltAndRebuiltOnlyAfterClear)
{
    EXPECT_EQ(AppColors::instance().white.rgba(), 0xFFFFFFFFu);
    EXPECT_EQ(AppColors::instance().black.rgba(), 0xFF000000u);
    const AppColors& before = AppColors::instance();

    fw::Theme::instance().setMode(fw::ThemeMode::Dark);
    // A palette built before the switch keeps its light values until it is cleared.
    EXPECT_EQ(AppColors::instance().white.rgba(), 0xFFFFFFFFu);
    EXPECT_FALSE(before.builtDark);
    AppColors::clear();
    EXPECT_EQ(AppColors::instance().white.rgba(), 0xFF000000u);
    EXPECT_EQ(AppColors::instance().black.rgba(), 0xFFFFFFFFu);
    EXPECT_EQ(AppColors::instance().shade950.rgba(), 0xFFFFFFFFu);
    EXPECT_EQ(AppColors::instance().pageBackground.rgba(), 0xFF0F172Au);
}

TEST_F(ThemeTest, PrimaryHexKeepsSixDigits)
{
    const auto saved = AppSettings::colors;
    EXPECT_EQ(AppColors::primaryHex(), QStringLiteral("#FF5722"));
    AppSettings::colors.primary = 0xFF0000FF;
    EXPECT_EQ(AppColors::primaryHex(), QStringLiteral("#0000FF"));
    AppSettings::colors = saved;
}

TEST_F(ThemeTest, ResolversFollowTheModeOnEveryCall)
{
    const QColor b = QColor::fromRgba(0xFF101010), f = QColor::fromRgba(0xFF202020), d = QColor::fromRgba(0xFF303030);
    auto alphaOf = [](const QColor& c) { return qRound(c.alphaF() * 100); };

    auto light = resolveStatusPillColors(b, f);
    EXPECT_EQ(light.background, b);
    EXPECT_EQ(light.foreground, f);
    EXPECT_EQ(light.dot, f);
    EXPECT_EQ(resolveStatusPillColors(b, f, d).dot, d);
    EXPECT_EQ(resolveColor(d, b), b);
    EXPECT_EQ(TableSurfaceColors::headerBackground().rgba(), 0xFFE2E8F0u);

    fw::Theme::instance().setMode(fw::ThemeMode::Dark);
    auto dark = resolveStatusPillColors(b, f);
    EXPECT_EQ(dark.background.rgb(), f.rgb());
    EXPECT_EQ(alphaOf(dark.background), 18);
    EXPECT_EQ(dark.foreground, f);
    auto darkDot = resolveStatusPillColors(b, f, d);
    EXPECT_EQ(darkDot.background.rgb(), d.rgb());
    EXPECT_EQ(darkDot.foreground, d);
    EXPECT_EQ(alphaOf(resolveTableCardHeaderBg(d, b)), 14);
    EXPECT_EQ(alphaOf(resolveTableCardAccentSoft(d, b)), 12);
    EXPECT_EQ(resolveColor(d, b), d);
    EXPECT_EQ(TableSurfaceColors::rowEvenBackground().rgba(), 0xFF1E293Bu);
}

TEST_F(ThemeTest, ThemeKeepsLightSchemeAndChangesOnlyPaletteColours)
{
    const AppTheme light = appTheme();
    applyAppTheme(false, true);
    const AppTheme dark = appTheme();

    EXPECT_FALSE(dark.scheme.dark);
    EXPECT_EQ(dark.scheme.surface.rgba(), 0xFFFFFFFFu);
    EXPECT_EQ(dark.scheme.background.rgba(), 0xFFFFFFFFu);
    EXPECT_NE(light.cardColor, dark.cardColor);
    EXPECT_NE(light.role("titleLarge")->color, dark.role("titleLarge")->color);
    EXPECT_EQ(light.role("titleLarge")->size, dark.role("titleLarge")->size);
    EXPECT_EQ(light.dialog.cornerRadius, dark.dialog.cornerRadius);
    EXPECT_EQ(light.role("labelSmall")->color.rgba(), 0xFFFFFFFFu);
    EXPECT_EQ(dark.role("labelSmall")->color.rgba(), 0xFFFFFFFFu);
}

TEST_F(ThemeTest, ChangingTheThemeInstallsTheNewModeEverywhere)
{
    QTemporaryDir dir;
    InMemorySecureStore secure;
    HiveService::resetForTesting();
    storage::SettingsLegacyPreferences legacy(dir.filePath(QStringLiteral("old.ini")), QSettings::IniFormat);
    ASSERT_TRUE(testsupport::await(HiveService::init({&secure, dir.path(), &legacy})).value_or(HiveService::InitResult{}).ok);
    installAppThemeApplier();
    wireAppServices();
    AppSettings::loadSavedThemeFromPrefs();

    QWidget page;
    page.resize(360, 160);
    auto* layout = new QVBoxLayout(&page);
    layout->addWidget(new QLabel(QStringLiteral("Orders today: 42"), &page));
    page.show();
    const QColor lightWindow = QApplication::palette().color(QPalette::Window);
    const QColor lightStyleInk = CustomFontStyle::instance().s16w600P2.color;

    AppSettings::changeTheme();
    QCoreApplication::processEvents();
    EXPECT_TRUE(appThemeIsDarkMode().value());
    EXPECT_TRUE(AppColors::instance().builtDark);
    EXPECT_EQ(QApplication::palette().color(QPalette::Window).rgba(), 0xFF0F172Au);
    EXPECT_NE(QApplication::palette().color(QPalette::Window), lightWindow);
    EXPECT_EQ(page.palette().color(QPalette::Window).rgba(), 0xFF0F172Au);
    EXPECT_NE(CustomFontStyle::instance().s16w600P2.color, lightStyleInk);
    testsupport::saveScreenshot(&page, QStringLiteral("theme_dark_page"));

    AppSettings::changeTheme();
    EXPECT_FALSE(appThemeIsDarkMode().value());
    EXPECT_EQ(QApplication::palette().color(QPalette::Window), lightWindow);
    EXPECT_EQ(CustomFontStyle::instance().s16w600P2.color, lightStyleInk);
    HiveService::resetForTesting();
}

TEST(Startup, OpensTheBoxRestoresTokensAndInstallsTheSession)
{
    QTemporaryDir dir;
    auto secure = std::make_shared<InMemorySecureStore>();
    HiveService::resetForTesting();
    remote::sessionHooks() = {};

    storage::SettingsLegacyPreferences legacy(dir.filePath(QStringLiteral("old.ini")), QSettings::IniFormat);
    StartupOptions options;
    options.secureStore = secure;
    options.boxFolder = dir.path();
    options.legacy = &legacy;
    const auto result = testsupport::await(runCoreStartup(options));
    ASSERT_TRUE(result.has_value());
    EXPECT_TRUE(result->ok) << result->error.toStdString();
    EXPECT_TRUE(HiveService::isInitialized());
    EXPECT_TRUE(static_cast<bool>(remote::sessionHooks().loggedInUserId));
    EXPECT_FALSE(appThemeIsDarkMode().value());

    HiveService::resetForTesting();
    V1AuthTokenService::instance().setStore(nullptr);
    V1AuthTokenService::instance().resetForTests();
}

TEST(Startup, StopsWithTheCauseWhenTheCredentialStoreIsUnavailable)
{
    QTemporaryDir dir;
    auto secure = std::make_shared<InMemorySecureStore>();
    secure->failWith = SecureStore::Error::Unavailable;
    HiveService::resetForTesting();

    StartupOptions options;
    options.secureStore = secure;
    options.boxFolder = dir.path();
    const auto result = testsupport::await(runCoreStartup(options));
    ASSERT_TRUE(result.has_value());
    EXPECT_FALSE(result->ok);
    EXPECT_TRUE(result->error.contains(QStringLiteral("unavailable"), Qt::CaseInsensitive))
        << result->error.toStdString();
    EXPECT_FALSE(HiveService::isInitialized());
    HiveService::resetForTesting();
}
