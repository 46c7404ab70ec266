#include "app/core/constants/custom_font_style.h"
#include "app/core/secure/secure_store.h"
#include "app/core/services/v1_auth_token_service.h"
#include "app/core/storage/hive_service.h"
#include "app/core/storage/legacy_preferences.h"
#include "app/core/utils/app_settings.h"
#include "data/remote/v1/users/users_api.h"
#include "app/core/utils/user_session.h"
#include "app/shell/app_startup.h"
#include "app/shell/root_window.h"
#include "app/shell/service_wiring.h"
#include "app/shell/theme/app_colors.h"
#include "app/shell/theme/app_theme.h"
#include "data/remote/base_client/constants/url_contants.h"
#include "data/remote/remote_env.h"
#include "data/remote/v1/core/v1_dio_client.h"
#include "framework/registry.h"
#include "framework/theme.h"
#include "support/async.h"
#include "support/fake_backend.h"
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
    fw::Registry::instance().remove<remote::SessionSource>({}, fw::Registry::RemoveMode::Force);

    storage::SettingsLegacyPreferences legacy(dir.filePath(QStringLiteral("old.ini")), QSettings::IniFormat);
    StartupOptions options;
    options.secureStore = secure;
    options.boxFolder = dir.path();
    options.legacy = &legacy;
    const auto result = testsupport::await(runCoreStartup(options));
    ASSERT_TRUE(result.has_value());
    EXPECT_TRUE(result->ok) << result->error.toStdString();
    EXPECT_TRUE(HiveService::isInitialized());
    EXPECT_TRUE(fw::Registry::instance().isRegistered<remote::SessionSource>());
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
    EXPECT_TRUE(result->error.contains(QStringLiteral("unavailable"), Qt::CaseInsensitive)) << result->error.toStdString();
    EXPECT_FALSE(HiveService::isInitialized());
    HiveService::resetForTesting();
}

namespace {

// Runs the start with the given operator settings in a private folder; puts the REST root back
// afterwards so that later tests see the root they expect.
struct StartupWithSettings {
    QTemporaryDir dir;
    QString rootBefore = UrlContants::BASE_URL();

    std::optional<StartupResult> run(const QProcessEnvironment& environment, const QString& appVersion)
    {
        HiveService::resetForTesting();
        StartupOptions options;
        options.secureStore = std::make_shared<InMemorySecureStore>();
        options.boxFolder = dir.path();
        options.settingsSources = operator_settings::Sources{environment, {dir.filePath(QStringLiteral("morvessa.json"))}};
        options.appVersion = appVersion;
        return testsupport::await(runCoreStartup(options));
    }

    ~StartupWithSettings()
    {
        HiveService::resetForTesting();
        V1AuthTokenService::instance().setStore(nullptr);
        V1AuthTokenService::instance().resetForTests();
        UrlContants::rebindFromApiRoot(rootBefore);
        remote::V1DioClient::instance().reset();
        remote::switches().appVersion.clear();
    }
};

} // namespace

TEST(Startup, BindsTheRestClientToTheConfiguredRootAndSendsTheAppVersion)
{
    testsupport::FakeBackend fake;
    ASSERT_TRUE(fake.start());
    fake.on("POST", "/api/v1/users/auth/session-bootstrap",
            testsupport::ScriptedReply::json(200, R"({"data": {"id": "usr-1", "name": "Ayesha"}})"));

    StartupWithSettings start;
    QProcessEnvironment environment;
    environment.insert(QStringLiteral("MORVESSA_API_ROOT"), fake.baseUrl() + QStringLiteral("/api/"));
    const auto result = start.run(environment, QStringLiteral("3.4.5"));
    ASSERT_TRUE(result.has_value());
    ASSERT_TRUE(result->ok) << result->error.toStdString();
    EXPECT_TRUE(result->backEndConfigured);
    EXPECT_TRUE(result->notice.isEmpty()) << result->notice.toStdString();

    // A sign-in call of the running program, after nothing but the start, reaches the fake
    // (with the refresh token as its proof, so without a bearer).
    ASSERT_TRUE(testsupport::await(
        V1AuthTokenService::instance().setTokens(QString(), QStringLiteral("refresh-1"), QString(), QString())));
    const auto reply = testsupport::await(UsersApi::sessionBootstrap(QStringLiteral("usr-1")));
    ASSERT_TRUE(reply.has_value());
    EXPECT_TRUE(reply->isSuccess()) << reply->error()->toString().toStdString();
    const auto sent = fake.requestsTo("POST", "/api/v1/users/auth/session-bootstrap");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].header("x-app-version"), "3.4.5");
    EXPECT_EQ(sent[0].header("x-client-platform"), "web");
    EXPECT_FALSE(sent[0].hasHeader("authorization"));
}

TEST(Startup, WithoutABackEndItStartsAndSaysHowToConfigureOne)
{
    const struct {
        const char* name;
        const char* root; // MORVESSA_API_ROOT, "" unset
        const char* noticeHas;
    } rows[] = {
        {"nothing configured", "", "No back end is configured."},
        {"plain HTTP to another machine", "http://rest.lan.example/api",
         "MORVESSA_API_ROOT: \"http://rest.lan.example/api\" refused: plain HTTP is allowed only to this machine"},
    };
    for (const auto& row : rows) {
        StartupWithSettings start;
        QProcessEnvironment environment;
        if (*row.root)
            environment.insert(QStringLiteral("MORVESSA_API_ROOT"), QString::fromUtf8(row.root));
        const auto result = start.run(environment, QString());
        ASSERT_TRUE(result.has_value()) << row.name;
        EXPECT_TRUE(result->ok) << row.name;
        EXPECT_FALSE(result->backEndConfigured) << row.name;
        EXPECT_TRUE(result->notice.contains(QString::fromUtf8(row.noticeHas)))
            << row.name << ": " << result->notice.toStdString();
        EXPECT_TRUE(result->notice.contains(QStringLiteral("MORVESSA_API_ROOT"))) << row.name;
        EXPECT_TRUE(result->notice.contains(QStringLiteral("morvessa.json"))) << row.name;
        // Nothing refused was bound: the root stays on this machine.
        EXPECT_TRUE(UrlContants::BASE_URL().startsWith(QStringLiteral("http://127.0.0.1:")))
            << UrlContants::BASE_URL().toStdString();
    }
}
