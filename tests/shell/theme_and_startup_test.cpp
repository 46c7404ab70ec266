/*
 * Drives the theme palette, the core start, the step runner, the error reports and the whole
 * launch, then compares the results with expected colours, log lines, registered services and
 * window state. Much of what is touched is process-wide (palette, box, token service, registry,
 * REST root, log handler), so fixtures, destructors and closing lines put it back, and declaration
 * order inside a test matters. The start tests give runCoreStartup a temporary folder and an
 * in-memory credential store. The launch tests pass a RootWindow with LaunchRun's options and
 * hooks to launchApplication, then read the order of events from the lines ShellLogCapture
 * collected.
 */
#include "app/shell/theme_applier.h"
#include "app/theme/custom_font_style.h"
#include "app/core/secure/secure_store.h"
#include "app/core/session/v1_auth_token_service.h"
#include "app/core/storage/hive_service.h"
#include "app/core/storage/key_value_box.h"
#include "app/core/storage/legacy_key_box.h"
#include "app/core/storage/legacy_preferences.h"
#include "app/core/utils/app_settings.h"
#include "data/remote/v1/users/users_api.h"
#include "app/core/session/session.h"
#include "app/shell/frame/profile_popup_menu.h"
#include "app/shell/app_startup.h"
#include "app/shell/root_window.h"
#include "app/shell/service_wiring.h"
#include "app/theme/app_colors.h"
#include "app/theme/app_theme.h"
#include "data/remote/base_client/constants/url_contants.h"
#include "data/remote/remote_env.h"
#include "data/remote/v1/core/v1_dio_client.h"
#include "framework/navigator.h"
#include "framework/registry.h"
#include "app/theme/theme_state.h"
#include "support/async.h"
#include "support/caught_toasts.h"
#include "support/fake_backend.h"
#include "support/screenshot.h"
#include "shell_log_capture.h"
#include "app/core/custom_controllers/option_data_controllers.h"
#include "app/core/constants/routes.h"
#include "app/core/services/connectivity_banner_controller.h"
#include "app/core/services/connectivity_service.h"
#include "app/core/services/low_stock_alert_service.h"
#include "app/core/services/no_internet_manager.h"
#include "app/core/ui/image_cache.h"
#include "app/core/utils/app_init_helper.h"
#include "app/app_entry.h"
#include "app/routes/app_pages.h"
#include "app/shell/app_launch.h"
#include "app/shell/startup_errors.h"
#include "framework/async.h"
#include "framework/clock.h"
#include "support/virtual_clock.h"
#include "support/program_probes.h"

#include <QtCore/QTimer>
#include <QtWidgets/QMessageBox>
#include <QtWidgets/QPushButton>

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QSettings>
#include <QtCore/QTemporaryDir>
#include <QtGui/QPalette>
#include <QtGui/QScreen>
#include <QtGui/QWindow>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLabel>
#include <QtWidgets/QVBoxLayout>
#include <gtest/gtest.h>
#include <sqlite3.h>

namespace {

// Applies the light theme on both sides of a test: before, because the expectations start from
// light values, and after, because a test may end in dark mode and the theme is shared by the
// whole process.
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
    // Holds a reference, not a copy, to the shared palette. It is last read before clear(), so the
    // test does not depend on what the reference means afterwards.
    const AppColors& before = AppColors::instance();

    ThemeState::instance().setMode(ThemeMode::Dark);
    // A palette built before the switch keeps its light values until it is cleared.
    EXPECT_EQ(AppColors::instance().white.rgba(), 0xFFFFFFFFu);
    EXPECT_FALSE(before.builtDark);
    AppColors::clear();
    // In dark mode the names stand for roles, not literal colours: white now holds 0xFF000000 and
    // black holds 0xFFFFFFFF. The numbers are alpha, red, green, blue, one byte each.
    EXPECT_EQ(AppColors::instance().white.rgba(), 0xFF000000u);
    EXPECT_EQ(AppColors::instance().black.rgba(), 0xFFFFFFFFu);
    EXPECT_EQ(AppColors::instance().shade950.rgba(), 0xFFFFFFFFu);
    EXPECT_EQ(AppColors::instance().pageBackground.rgba(), 0xFF0F172Au);
}

TEST_F(ThemeTest, PrimaryHexKeepsSixDigits)
{
    // The colours are static, so the copy goes back on the last line. The checks between are
    // EXPECTs, which carry on after a failure and so still reach it.
    const auto saved = AppSettings::colors;
    EXPECT_EQ(AppColors::primaryHex(), QStringLiteral("#FF5722"));
    // The top byte is alpha and must drop out, while the zero red and green bytes must stay:
    // 0xFF0000FF gives #0000FF, not #FF0000FF and not #FF.
    AppSettings::colors.primary = 0xFF0000FF;
    EXPECT_EQ(AppColors::primaryHex(), QStringLiteral("#0000FF"));
    AppSettings::colors = saved;
}

TEST_F(ThemeTest, ResolversFollowTheModeOnEveryCall)
{
    // Three different opaque greys, so that a resolver returning the wrong argument shows up in
    // the comparison.
    const QColor b = QColor::fromRgba(0xFF101010), f = QColor::fromRgba(0xFF202020), d = QColor::fromRgba(0xFF303030);
    // Alpha is stored as an integer fraction, so an exact comparison with 0.18 could miss.
    // Rounding to whole percent absorbs that: 46/255 is 0.1804 and reads as 18.
    auto alphaOf = [](const QColor& c) { return qRound(c.alphaF() * 100); };

    // With no dot colour given, the light pill uses its foreground for the dot; background and
    // foreground come back unchanged.
    auto light = resolveStatusPillColors(b, f);
    EXPECT_EQ(light.background, b);
    EXPECT_EQ(light.foreground, f);
    EXPECT_EQ(light.dot, f);
    EXPECT_EQ(resolveStatusPillColors(b, f, d).dot, d);
    // The first argument of resolveColor is the dark choice and the second the light one: (d, b)
    // gives b here and d after the switch below.
    EXPECT_EQ(resolveColor(d, b), b);
    EXPECT_EQ(TableSurfaceColors::headerBackground().rgba(), 0xFFE2E8F0u);

    // No AppColors::clear() follows this switch, unlike in the palette test: the resolvers and
    // table colours have to read the mode at the call, not from a palette built earlier.
    ThemeState::instance().setMode(ThemeMode::Dark);
    auto dark = resolveStatusPillColors(b, f);
    // The dark background is the foreground colour thinned to 18 percent. rgb() reports a colour
    // as opaque, so the hue is compared here and the alpha on its own in the next check.
    EXPECT_EQ(dark.background.rgb(), f.rgb());
    EXPECT_EQ(alphaOf(dark.background), 18);
    EXPECT_EQ(dark.foreground, f);
    auto darkDot = resolveStatusPillColors(b, f, d);
    // A dot colour, when given, takes over in dark mode: it tints the background and also replaces
    // the foreground, so f no longer appears in either.
    EXPECT_EQ(darkDot.background.rgb(), d.rgb());
    EXPECT_EQ(darkDot.foreground, d);
    EXPECT_EQ(alphaOf(resolveTableCardHeaderBg(d, b)), 14);
    EXPECT_EQ(alphaOf(resolveTableCardAccentSoft(d, b)), 12);
    EXPECT_EQ(resolveColor(d, b), d);
    EXPECT_EQ(TableSurfaceColors::rowEvenBackground().rgba(), 0xFF1E293Bu);
}

TEST_F(ThemeTest, ThemeKeepsLightSchemeAndChangesOnlyPaletteColours)
{
    // Copied by value, so that the light theme is still there to compare after the dark one is
    // applied.
    const AppTheme light = appTheme();
    applyAppTheme(false, true);
    const AppTheme dark = appTheme();

    // The scheme stays marked light and keeps white surfaces even in dark mode. Code that needs
    // the real mode cannot learn it from scheme.dark.
    EXPECT_FALSE(dark.scheme.dark);
    EXPECT_EQ(dark.scheme.surface.rgba(), 0xFFFFFFFFu);
    EXPECT_EQ(dark.scheme.background.rgba(), 0xFFFFFFFFu);
    // What changes is the palette-driven part, such as the card and title colours; text sizes and
    // corner radii must match, so a theme change does not alter those measures. labelSmall is
    // white in both modes.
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
    // HiveService::init receives the addresses of this store and of the legacy preferences below,
    // so both must stay alive until the reset that ends the test.
    InMemorySecureStore secure;
    HiveServiceProbe::reset();
    storage::SettingsLegacyPreferences legacy(dir.filePath(QStringLiteral("old.ini")), QSettings::IniFormat);
    ASSERT_TRUE(testsupport::await(HiveService::init({&secure, dir.path(), &legacy})).value_or(HiveService::InitResult{}).ok);
    installAppThemeApplier();
    wireAppServices();
    AppSettings::loadSavedThemeFromPrefs();

    QWidget page;
    page.resize(360, 160);
    auto* layout = new QVBoxLayout(&page);
    layout->addWidget(new QLabel(QStringLiteral("Orders today: 42"), &page));
    // The page is shown before the theme changes, so its palette check below covers a widget that
    // already exists and not just ones created later.
    page.show();
    // The light values are taken as copies after the saved theme is loaded; they are the reference
    // for both toggles.
    const QColor lightWindow = QApplication::palette().color(QPalette::Window);
    const QColor lightStyleInk = CustomFontStyle::instance().s16w600P2.color;

    // changeTheme() flips the mode, so this call goes to dark and the second one returns to light.
    // The events are processed before the colours are read, which lets queued palette changes
    // reach the page.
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
    // Going back must restore exactly the colours noted at the start, which shows that no dark
    // value stays behind in the application palette or the text styles.
    EXPECT_EQ(QApplication::palette().color(QPalette::Window), lightWindow);
    EXPECT_EQ(CustomFontStyle::instance().s16w600P2.color, lightStyleInk);
    HiveServiceProbe::reset();
}

TEST(Startup, OpensTheBoxRestoresTokensAndInstallsTheSession)
{
    QTemporaryDir dir;
    auto secure = std::make_shared<InMemorySecureStore>();
    HiveServiceProbe::reset();
    // Takes away a session source an earlier test may have registered; otherwise the isRegistered
    // check below could pass without this start having done anything.
    fw::Registry::instance().remove<remote::SessionSource>({}, fw::Registry::RemoveMode::Force);

    storage::SettingsLegacyPreferences legacy(dir.filePath(QStringLiteral("old.ini")), QSettings::IniFormat);
    StartupOptions options;
    options.secureStore = secure;
    options.boxFolder = dir.path();
    // A plain pointer to a local: the preferences object has to outlive the awaited start, which
    // it does by being declared first in the same scope.
    options.legacy = &legacy;
    // await gives an optional. The ASSERT on has_value() leaves the test before an empty one is
    // dereferenced, and the start's own success is then checked separately through ok.
    const auto result = testsupport::await(runCoreStartup(options));
    ASSERT_TRUE(result.has_value());
    EXPECT_TRUE(result->ok) << result->error.toStdString();
    EXPECT_TRUE(HiveService::isInitialized());
    EXPECT_TRUE(fw::Registry::instance().isRegistered<remote::SessionSource>());
    EXPECT_FALSE(appThemeIsDarkMode().value());

    HiveServiceProbe::reset();
    // The token service is a singleton that outlives the test, so it is detached from the store
    // and its state is cleared before the next test runs.
    V1AuthTokenService::instance().setStore(nullptr);
    V1AuthTokenService::instance().resetForTests();
}

// A desktop start whose credential store has no box key takes the one an older installation kept
// in its plain key box beside the box, and opens the box that key sealed.
TEST(Startup, CarriesAnOlderDesktopInstallationsKeyOverAndOpensItsBox)
{
    QTemporaryDir dir;
    // The same key in two forms: the old key box keeps text, while KeyValueBox::open takes the 32
    // raw bytes. Base64 turns 32 bytes into 44 characters, the last one padding.
    const QByteArray oldKey = QByteArray(32, 'k').toBase64(QByteArray::Base64UrlEncoding);
    {
        // The block ends this box's life before the start opens the same folder, and commitNow()
        // makes sure the value is on disk by then.
        storage::KeyValueBox::Options boxOptions;
        boxOptions.folder = dir.path();
        auto opened = storage::KeyValueBox::open(boxOptions, QByteArray(32, 'k'));
        ASSERT_TRUE(opened.ok()) << opened.error.toStdString();
        opened.box->put(QStringLiteral("kept"), QStringLiteral("from the older installation"));
        ASSERT_TRUE(opened.box->commitNow());
    }
    {
        // The old key box is itself an SQLite database, so the test builds one by hand at the path
        // LegacyKeyBox looks at.
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(QFile::encodeName(storage::LegacyKeyBox::filePath(dir.path())).constData(), &db), SQLITE_OK);
        // The key can stand between the quotes as it is, because the URL form of Base64 contains
        // no quote mark.
        const QByteArray sql = "CREATE TABLE texts(key TEXT PRIMARY KEY, value TEXT NOT NULL);"
                               "INSERT INTO texts VALUES('hive_secure_key', '" + oldKey + "');";
        EXPECT_EQ(sqlite3_exec(db, sql.constData(), nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_close(db);
    }
    auto secure = std::make_shared<InMemorySecureStore>();
    HiveServiceProbe::reset();
    // Nothing has written old.ini in this new folder and the credential store is new too, which
    // leaves the key box as the place the key is found.
    storage::SettingsLegacyPreferences legacy(dir.filePath(QStringLiteral("old.ini")), QSettings::IniFormat);
    StartupOptions options;
    options.secureStore = secure;
    options.boxFolder = dir.path();
    options.legacy = &legacy;
    const auto result = testsupport::await(runCoreStartup(options));
    ASSERT_TRUE(result.has_value());
    EXPECT_TRUE(result->ok) << result->error.toStdString();
    // Reading the old value back proves that the right key was used: a box opened under a
    // different key could not give this text.
    EXPECT_EQ(HiveService::getString(QStringLiteral("kept")), QStringLiteral("from the older installation"));
    // The key is moved, not copied. It arrives in the credential store in its text form and is
    // gone from the old key box, and the box was not set aside as unreadable.
    EXPECT_EQ(secure->entries.value(HiveService::kKeyEntry), oldKey);
    EXPECT_FALSE(storage::LegacyKeyBox::read(dir.path(), HiveService::kKeyEntry));
    EXPECT_FALSE(HiveService::takeMovedAsideNotice());

    HiveServiceProbe::reset();
    V1AuthTokenService::instance().setStore(nullptr);
    V1AuthTokenService::instance().resetForTests();
}

TEST(Startup, StopsWithTheCauseWhenTheCredentialStoreIsUnavailable)
{
    QTemporaryDir dir;
    auto secure = std::make_shared<InMemorySecureStore>();
    // Set before the start, so the store already fails when the start first asks it for the box
    // key.
    secure->failWith = SecureStore::Error::Unavailable;
    HiveServiceProbe::reset();

    StartupOptions options;
    options.secureStore = secure;
    options.boxFolder = dir.path();
    const auto result = testsupport::await(runCoreStartup(options));
    ASSERT_TRUE(result.has_value());
    EXPECT_FALSE(result->ok);
    // Compared without regard to case, so the test holds the message to naming the cause and not
    // to its exact wording.
    EXPECT_TRUE(result->error.contains(QStringLiteral("unavailable"), Qt::CaseInsensitive)) << result->error.toStdString();
    EXPECT_FALSE(HiveService::isInitialized());
    HiveServiceProbe::reset();
}

namespace {

// Runs the start with the given operator settings in a private folder; puts the REST root back
// afterwards so that later tests see the root they expect.
struct StartupWithSettings {
    QTemporaryDir dir;
    // Read while the object is being built, before run() can bind another root. Reading it later
    // would save the test's own root instead.
    QString rootBefore = UrlContants::BASE_URL();

    std::optional<StartupResult> run(const QProcessEnvironment& environment, const QString& appVersion)
    {
        // Drops the box state of an earlier run, so the start opens its box in this object's
        // folder.
        HiveServiceProbe::reset();
        StartupOptions options;
        options.secureStore = std::make_shared<InMemorySecureStore>();
        options.boxFolder = dir.path();
        // The sources are spelled out: the environment passed in and one path inside the temporary
        // folder. A variable or settings file set up on the developer's computer then does not
        // decide the outcome.
        options.settingsSources = operator_settings::Sources{environment, {dir.filePath(QStringLiteral("morvessa.json"))}};
        options.appVersion = appVersion;
        return testsupport::await(runCoreStartup(options));
    }

    // Being a destructor, this runs even when a failed ASSERT leaves the test early. The root goes
    // back before the shared client is reset, so a client set up afterwards meets the old root.
    ~StartupWithSettings()
    {
        HiveServiceProbe::reset();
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
    // The fake has to be running before its baseUrl() goes into the environment below.
    testsupport::FakeBackend fake;
    ASSERT_TRUE(fake.start());
    fake.on("POST", "/api/v1/users/auth/session-bootstrap",
            testsupport::ScriptedReply::json(200, R"({"data": {"id": "usr-1", "name": "Ayesha"}})"));

    // Declared after the fake and so destroyed before it: the REST root is already back in place
    // when the fake goes away.
    StartupWithSettings start;
    QProcessEnvironment environment;
    // The root ends in a slash on purpose. The request must still arrive at
    // /api/v1/users/auth/session-bootstrap, with no doubled slash after api.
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
    // The call goes through UsersApi with no address given, so it can reach the fake only if the
    // start bound the client to the configured root.
    const auto reply = testsupport::await(UsersApi::sessionBootstrap(QStringLiteral("usr-1")));
    ASSERT_TRUE(reply.has_value());
    EXPECT_TRUE(reply->isSuccess()) << reply->error()->toString().toStdString();
    const auto sent = fake.requestsTo("POST", "/api/v1/users/auth/session-bootstrap");
    // Exactly one request, so the call was not repeated; the ASSERT also guards the sent[0]
    // accesses that follow.
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].header("x-app-version"), "3.4.5");
    // This desktop program presents itself to the back end as the web client.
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
        // A new object for each row: its destructor puts the root back before the next row reads
        // and checks it.
        StartupWithSettings start;
        QProcessEnvironment environment;
        // Tests the first character, so an empty string leaves the variable unset instead of
        // setting it to an empty value.
        if (*row.root)
            environment.insert(QStringLiteral("MORVESSA_API_ROOT"), QString::fromUtf8(row.root));
        const auto result = start.run(environment, QString());
        ASSERT_TRUE(result.has_value()) << row.name;
        // A missing or refused back end is not a failed start: ok stays true, and the problem is
        // reported through backEndConfigured and the notice.
        EXPECT_TRUE(result->ok) << row.name;
        EXPECT_FALSE(result->backEndConfigured) << row.name;
        EXPECT_TRUE(result->notice.contains(QString::fromUtf8(row.noticeHas)))
            << row.name << ": " << result->notice.toStdString();
        // Both ways to configure a root, the variable and the settings file, must be named in
        // either row, so the refusal message has to carry the general advice as well.
        EXPECT_TRUE(result->notice.contains(QStringLiteral("MORVESSA_API_ROOT"))) << row.name;
        EXPECT_TRUE(result->notice.contains(QStringLiteral("morvessa.json"))) << row.name;
        // Nothing refused was bound: the root stays on this machine.
        EXPECT_TRUE(UrlContants::BASE_URL().startsWith(QStringLiteral("http://127.0.0.1:")))
            << UrlContants::BASE_URL().toStdString();
    }
}

// ---------------------------------------------------------------------------------------------
// The order of the start

namespace {

// Puts the previous unhandled-error handler back after a test that installed the program's.
struct ProgramErrorHandler {
    // install() puts the program's handler in and returns the one it replaced, so declaring the
    // object is all a test has to do.
    fw::UnhandledErrorHandler previous = startup_errors::install();
    ~ProgramErrorHandler() { fw::setUnhandledErrorHandler(std::move(previous)); }
};

} // namespace

TEST(StartupSteps, RunOneAfterAnotherAndStopAtTheFirstThatFails)
{
    // Two kinds of throw, because a handler for std::exception does not catch a thrown int; the
    // runner has to stop and report in both cases.
    enum class Fails { No, WithStdException, WithOtherThrow };
    const struct {
        const char* name;
        int failing; // index of the failing step; -1 none
        Fails how;
        // The steps' marks in order. In the middle row a> and a< show the first step finished, b
        // shows the second began before it threw, and the missing c shows that the third did not
        // start.
        const char* ran;
        const char* zoneLine;
    } rows[] = {
        {"all run", -1, Fails::No, "a>,a<,b,c", ""},
        {"first fails", 0, Fails::WithStdException, "a>", "UNCAUGHT ZONE ERROR: a broke"},
        {"middle fails", 1, Fails::WithStdException, "a>,a<,b", "UNCAUGHT ZONE ERROR: b broke"},
        {"last fails with a non-standard throw", 2, Fails::WithOtherThrow, "a>,a<,b,c",
         "UNCAUGHT ZONE ERROR: non-standard exception"},
    };
    for (const auto& row : rows) {
        ProgramErrorHandler handler;
        ShellLogCapture log;
        // Shared, so that each step's closure holds its own reference to the list and the test can
        // still read it after the steps have been moved away.
        auto ran = std::make_shared<QStringList>();
        // Throws only in the step whose index the row names, so one set of steps serves all rows.
        // Capturing the row by reference works because the steps finish within this pass of the
        // loop.
        auto fail = [&row](int index, const char* name) {
            if (index != row.failing)
                return;
            if (row.how == Fails::WithOtherThrow)
                throw 42;
            throw std::runtime_error(std::string(name) + " broke");
        };
        std::vector<StartupStep> steps;
        // The first step waits for the event loop before it ends: the next one starts only then.
        steps.push_back({QStringLiteral("a"), [ran, fail]() -> QCoro::Task<void> {
                             *ran << QStringLiteral("a>");
                             // Called after the mark is written, so a failing step still shows
                             // that it ran. The exception travels through the step's task to
                             // whoever awaits it.
                             fail(0, "a");
                             // Suspends the step halfway. A runner that did not wait would put b
                             // between a> and a<. After resuming, the coroutine reads ran through
                             // its closure, so the runner must keep the step object alive until
                             // the task ends.
                             co_await fw::nextFrame();
                             *ran << QStringLiteral("a<");
                         }});
        steps.push_back({QStringLiteral("b"), [ran, fail]() -> QCoro::Task<void> {
                             *ran << QStringLiteral("b");
                             fail(1, "b");
                             // The co_return is what makes this lambda a coroutine; without it the
                             // body would be an ordinary function that reaches its end without
                             // returning a task.
                             co_return;
                         }});
        steps.push_back({QStringLiteral("c"), [ran, fail]() -> QCoro::Task<void> {
                             *ran << QStringLiteral("c");
                             fail(2, "c");
                             co_return;
                         }});

        const auto result = testsupport::await(runStartupSteps(std::move(steps)));
        ASSERT_TRUE(result.has_value()) << row.name;
        EXPECT_EQ(ran->join(u','), QString::fromLatin1(row.ran)) << row.name;
        EXPECT_EQ(result->ok, row.failing < 0) << row.name;
        const QStringList zone = ShellLogCapture::startingWith(QStringLiteral("UNCAUGHT ZONE ERROR: "));
        if (row.failing < 0) {
            EXPECT_TRUE(zone.isEmpty()) << row.name;
            EXPECT_TRUE(result->stoppedAt.isEmpty()) << row.name;
            // The remaining checks concern the failure report, which a row without a failure does
            // not have.
            continue;
        }
        // Turns the index into the step's name: 1 gives 'a' + 1, which is b.
        const QString failingName = QString(QChar(u'a' + row.failing));
        EXPECT_EQ(result->stoppedAt, failingName) << row.name;
        // Exactly one report for one failure. The ASSERT also ensures that zone.first() below has
        // an element.
        ASSERT_EQ(zone, QStringList{QString::fromLatin1(row.zoneLine)}) << row.name;
        // The line after it says where the error escaped.
        const qsizetype at = ShellLogCapture::indexOf(zone.first());
        // Checked first because the next line reads the entry after the report.
        ASSERT_LT(at + 1, ShellLogCapture::lines().size()) << row.name;
        EXPECT_EQ(ShellLogCapture::lines()[at + 1], QStringLiteral("in start-up: ") + failingName) << row.name;
        // The result carries the bare cause: cutting the 21-character prefix from "UNCAUGHT ZONE
        // ERROR: b broke" leaves "b broke".
        EXPECT_EQ(result->error, zone.first().mid(QStringLiteral("UNCAUGHT ZONE ERROR: ").size())) << row.name;
    }
}

TEST(StartupErrors, WorkAndEventErrorsAreWrittenInTheirOwnForm)
{
    ProgramErrorHandler handler;
    ShellLogCapture log;
    // Nobody awaits this work, so its exception has no caller to reach and ends in the handler,
    // which writes it with the label given as the second argument.
    fw::spawn(
        []() -> QCoro::Task<void> {
            co_await fw::nextFrame();
            throw std::runtime_error("late failure");
        },
        QStringLiteral("orders.refresh"));
    // The wait ends with the first line, yet two are expected, so the error and its place must be
    // written without a return to the event loop between them.
    ASSERT_TRUE(testsupport::waitUntil([] { return !ShellLogCapture::lines().isEmpty(); }));
    EXPECT_EQ(ShellLogCapture::lines(),
              (QStringList{QStringLiteral("UNCAUGHT ZONE ERROR: late failure"), QStringLiteral("in orders.refresh")}));

    // An event handler that throws (here a timer's) is reported with banners; the program goes on.
    ShellLogCapture::lines().clear();
    // The exception leaves a slot run by the event loop, a different route from the spawned work
    // above, and must come out in the other form.
    QTimer::singleShot(0, [] { throw std::runtime_error("paint broke"); });
    ASSERT_TRUE(testsupport::waitUntil([] { return ShellLogCapture::lines().size() >= 4; }));
    const QStringList lines = ShellLogCapture::lines();
    EXPECT_TRUE(lines.first().contains(QStringLiteral("TOOLKIT ERROR (BEGIN)"))) << lines.first().toStdString();
    // On a list, contains() compares whole entries, so the spacing after the colon is part of the
    // expected format. The banner checks around it look for a part of one string.
    EXPECT_TRUE(lines.contains(QStringLiteral("exception:         paint broke"))) << lines.join(u'|').toStdString();
    EXPECT_TRUE(lines.last().contains(QStringLiteral("TOOLKIT ERROR (END)"))) << lines.last().toStdString();
    // One error, one form: the toolkit report must not be followed by an uncaught-error report as
    // well.
    EXPECT_TRUE(ShellLogCapture::startingWith(QStringLiteral("UNCAUGHT")).isEmpty());
}

namespace {

// A launch of the program's own start against a private folder, with what it leaves behind put
// back afterwards.
struct LaunchRun {
    QTemporaryDir dir;
    // Shared with the options made below, so a test can set failWith here before the launch and
    // the start will see it.
    std::shared_ptr<InMemorySecureStore> secure = std::make_shared<InMemorySecureStore>();
    QString rootBefore = UrlContants::BASE_URL();
    // The causes handed to the stopped hook, in order; a test can thus check both the text and how
    // often it was called.
    std::vector<QString> stops;

    // Not a plain getter: it clears the box and the start helper's state first, so call it right
    // before the launch and not again while the program is running.
    StartupOptions options()
    {
        HiveServiceProbe::reset();
        AppInitHelperProbe::reset();
        StartupOptions o;
        o.secureStore = secure;
        o.boxFolder = dir.path();
        // An empty environment and a file name in the private folder: these launches run without a
        // configured back end unless a test writes that file.
        o.settingsSources = operator_settings::Sources{QProcessEnvironment(), {dir.filePath(QStringLiteral("morvessa.json"))}};
        return o;
    }
    // The stopped hook keeps a pointer to this object, so the LaunchRun must outlive the launch.
    // Nothing here touches what options() resets, so the two calls may be evaluated in either
    // order as arguments.
    LaunchHooks hooks()
    {
        LaunchHooks h;
        h.installRoutes = [](fw::RouteTable& table) { AppPages::install(table, programFeatures()); };
        h.stopped = [this](const QString& cause) { stops.push_back(cause); };
        return h;
    }
    // The tests declare the window after this object, so the window is destroyed first and the
    // shared services are reset when it is gone.
    ~LaunchRun()
    {
        HiveServiceProbe::reset();
        AppInitHelperProbe::reset();
        V1AuthTokenService::instance().setStore(nullptr);
        V1AuthTokenService::instance().resetForTests();
        UrlContants::rebindFromApiRoot(rootBefore);
        remote::V1DioClient::instance().reset();
    }
};

} // namespace

TEST(Launch, AFailingBoxStopsTheStartAtItsStepAndLeavesTheWindowEmpty)
{
    ProgramErrorHandler handler;
    ShellLogCapture log;
    LaunchRun run;
    // Makes the box step fail, since the box key cannot be had from the store; the steps before it
    // are expected to run normally.
    run.secure->failWith = SecureStore::Error::Unavailable;
    RootWindow window;

    const auto result = testsupport::await(launchApplication(&window, run.options(), run.hooks()));
    ASSERT_TRUE(result.has_value());
    EXPECT_FALSE(result->ok);
    EXPECT_EQ(result->stoppedAt, startup_step::kBox);

    // The box's own line, then the start's uncaught-error line with the same cause.
    const qsizetype boxLine = ShellLogCapture::indexOf(QStringLiteral("HiveService.init FAILED: "));
    const qsizetype zoneLine = ShellLogCapture::indexOf(QStringLiteral("UNCAUGHT ZONE ERROR: "));
    // indexOf gives -1 for a missing line, so these two ASSERTs prove that both lines exist and
    // stand in order before the second is used as an index.
    ASSERT_GE(boxLine, 0);
    ASSERT_GT(zoneLine, boxLine);
    EXPECT_TRUE(ShellLogCapture::lines()[zoneLine].contains(result->error)) << result->error.toStdString();
    EXPECT_EQ(ShellLogCapture::lines()[zoneLine + 1], QStringLiteral("in start-up: ") + startup_step::kBox);

    // Nothing after the box ran: no tokens, no theme applier run, no services, no root view.
    EXPECT_FALSE(fw::Registry::instance().isRegistered<ConnectivityService>());
    EXPECT_FALSE(fw::Registry::instance().isRegistered<remote::SessionSource>());
    EXPECT_FALSE(window.started());
    // The next trace number after the box is 6, so its absence shows that the start did not get
    // past the failing step.
    EXPECT_EQ(ShellLogCapture::indexOf(QStringLiteral("[MORVESSA_TRACE] 6")), -1);
    // The steps before the box did run.
    const qsizetype settingsLine = ShellLogCapture::indexOf(QStringLiteral("[MORVESSA_TRACE] 4 AppSettings applied"));
    EXPECT_GE(settingsLine, 0);
    EXPECT_LT(settingsLine, boxLine);

    // The window stays open and empty, with no dialog over it, and the program goes on.
    EXPECT_TRUE(window.isVisible());
    EXPECT_TRUE(window.navigator().currentRoute().isEmpty()) << window.navigator().currentRoute().toStdString();
    // Looks through all top-level widgets, so a message box or a second window opened by the
    // failure would be caught, whatever its type.
    for (QWidget* widget : QApplication::topLevelWidgets())
        EXPECT_FALSE(widget->isVisible() && widget != &window) << widget->metaObject()->className();
    // The hook was called once, with the same cause the result carries.
    EXPECT_EQ(run.stops, std::vector<QString>{result->error});
}

TEST(Launch, StartsTheRootViewAfterTheCoreAndFinishesTheStartAfterTheFirstFrame)
{
    ProgramErrorHandler handler;
    ShellLogCapture log;
    LaunchRun run;
    // Puts time under the test's control, so the twelve-second timeout can be reached at the end
    // without waiting for it.
    fw::ScopedVirtualClock clock;
    // Deliberately odd limits: finding 200 images and 104857600 bytes (100 x 1024 x 1024) later
    // proves that the start set them.
    ImageCache::instance().setLimits(5, 1000);
    RootWindow window;

    const auto result = testsupport::await(launchApplication(&window, run.options(), run.hooks()));
    ASSERT_TRUE(result.has_value());
    ASSERT_TRUE(result->ok) << result->error.toStdString();

    // The numbered trace lines in order; 5 is not used.
    qsizetype previous = -1;
    // Each line must come after the one before it. A missing line gives -1, which is not greater
    // than any earlier position or the starting -1, so it fails too. The space after a bare number
    // keeps "2 " from matching a longer number.
    for (const char* number : {"1 main() async started", "2 ", "3 ", "4 AppSettings applied", "6 ", "7 "}) {
        const qsizetype at = ShellLogCapture::indexOf(QStringLiteral("[MORVESSA_TRACE] ") + QString::fromLatin1(number));
        EXPECT_GT(at, previous) << number;
        previous = at;
    }
    EXPECT_EQ(ShellLogCapture::indexOf(QStringLiteral("[MORVESSA_TRACE] 5")), -1);

    // The core's permanent services and the initial bindings are in place; the first route is
    // the splash.
    auto& registry = fw::Registry::instance();
    EXPECT_TRUE(registry.isRegistered<ConnectivityService>());
    EXPECT_TRUE(registry.isRegistered<NoInternetManager>());
    EXPECT_TRUE(registry.isRegistered<ConnectivityBannerController>());
    EXPECT_TRUE(registry.isRegistered<LowStockAlertService>());
    // The profile menu finds its side panels through the registry.
    EXPECT_TRUE(registry.isRegistered<ProfileMenuSidePanels>());
    EXPECT_TRUE(window.started());
    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(window.navigator().currentRoute(), Routes::PATH_WELCOME);
    EXPECT_NE(window.findChild<QWidget*>(QStringLiteral("splashScreenView")), nullptr);

    // After the first frame the deferred work registers the core controllers, sets the image
    // cache limits and completes the signal the splash waits for.
    ASSERT_TRUE(testsupport::waitUntil([] { return AppInitHelper::isComplete(); }));
    EXPECT_TRUE(registry.isRegistered<CustomBaseController>());
    EXPECT_EQ(ImageCache::instance().maxImages(), 200);
    EXPECT_EQ(ImageCache::instance().maxBytes(), 104857600);
    EXPECT_GE(ShellLogCapture::indexOf(QStringLiteral("[MORVESSA_TRACE] Morvessa first frame built")),
              ShellLogCapture::indexOf(QStringLiteral("[MORVESSA_TRACE] Morvessa initState")));
    testsupport::saveScreenshot(&window, QStringLiteral("startup_root_window_welcome"));

    // The safety timeout still fires at 12 seconds and finds nothing to do.
    const qsizetype before = ShellLogCapture::lines().size();
    clock->advance(std::chrono::seconds(12));
    const QStringList after = ShellLogCapture::lines().mid(before);
    EXPECT_TRUE(after.filter(QStringLiteral("App init")).isEmpty()) << after.join(u'|').toStdString();
    // The cache is a singleton that LaunchRun does not restore, so its default limits are put back
    // here.
    ImageCache::instance().setLimits(ImageCache::kDefaultMaxImages, ImageCache::kDefaultMaxBytes);
}

// Saved settings that cannot be read (sealed under a key this computer no longer holds) are kept
// aside, never deleted, and the start says so once the window shows, naming the file kept aside:
// a fresh start never reads as settings silently lost.
TEST(Launch, SavedSettingsThatCannotBeReadAreKeptAsideAndTheUserIsTold)
{
    ProgramErrorHandler handler;
    LaunchRun run;
    {
        // Writes a box sealed under a key that run.secure does not hold. The start then finds the
        // file but cannot open it. The block closes the box before the launch.
        storage::KeyValueBox::Options boxOptions;
        boxOptions.folder = run.dir.path();
        auto opened = storage::KeyValueBox::open(boxOptions, QByteArray(32, 'k'));
        ASSERT_TRUE(opened.ok()) << opened.error.toStdString();
        opened.box->put(QStringLiteral("kept"), QStringLiteral("sealed under another key"));
        ASSERT_TRUE(opened.box->commitNow());
    }
    RootWindow window;
    const auto result = testsupport::await(launchApplication(&window, run.options(), run.hooks()));
    ASSERT_TRUE(result.has_value());
    ASSERT_TRUE(result->ok) << result->error.toStdString();

    // The name pattern is what marks a box set aside; exactly one must exist, and its name is then
    // looked for in the message.
    const QStringList aside = QDir(run.dir.path()).entryList({QStringLiteral("*.unreadable-*.box")}, QDir::Files);
    ASSERT_EQ(aside.size(), 1) << "the unreadable box is kept beside the new one";
    QMessageBox* told = nullptr;
    // The message appears some time after the launch returns, so it is searched for repeatedly
    // among the visible top-level widgets and recognised by its type and title.
    ASSERT_TRUE(testsupport::waitUntil([&told] {
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (auto* box = qobject_cast<QMessageBox*>(widget); box && box->isVisible()
                && box->windowTitle() == QStringLiteral("Saved settings could not be read"))
                told = box;
        return told != nullptr;
    }));
    EXPECT_TRUE(told->text().contains(aside.front())) << told->text().toStdString();
    // Plain text shows the file name literally; with automatic detection, characters in a name
    // could be taken for markup.
    EXPECT_EQ(told->textFormat(), Qt::PlainText);
    told->button(QMessageBox::Ok)->click();
    QCoreApplication::processEvents();
    // Taking the notice also uses it up. The program took it to show the message, so nothing is
    // left to take here.
    EXPECT_FALSE(HiveService::takeMovedAsideNotice()) << "told once";
}

// Settings that cannot be written to disk (another holder keeps the file's write lock) stay kept
// and are retried; the user is told each time saving stops working, not only the log.
TEST(Launch, SettingsThatCannotBeWrittenAreToldWhileTheyAreKeptAndRetried)
{
    ProgramErrorHandler handler;
    LaunchRun run;
    RootWindow window;
    const auto result = testsupport::await(launchApplication(&window, run.options(), run.hooks()));
    ASSERT_TRUE(result.has_value());
    ASSERT_TRUE(result->ok) << result->error.toStdString();
    // Created after the launch, so that the list holds just the messages caused by the blocked
    // write.
    testsupport::CaughtToasts toasts;

    sqlite3* other = nullptr;
    // The same file the running program has open, reached here through a second connection.
    const QString boxFile = QDir(run.dir.path()).filePath(storage::KeyValueBox::fileName(HiveService::kBoxName));
    ASSERT_EQ(sqlite3_open(QFile::encodeName(boxFile).constData(), &other), SQLITE_OK);
    // BEGIN IMMEDIATE takes SQLite's write lock at once, without writing anything, and holds it
    // until the COMMIT below. Meanwhile the program's own write cannot go through.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    HiveService::putString(QStringLiteral("sale"), QStringLiteral("s1"));
    // The fallback is true, so a flush that does not finish in time fails this check instead of
    // passing for the expected false.
    EXPECT_FALSE(testsupport::await(HiveService::flush()).value_or(true));
    EXPECT_EQ(toasts.caught,
              QStringList{QStringLiteral("Settings cannot be saved to disk right now. They are kept and saving is retried.")});

    ASSERT_EQ(sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(other);
    // The test does not flush again: once the lock is released, the program's own retry has to
    // write the value and clear the failing state.
    EXPECT_TRUE(testsupport::waitUntil([] { return !HiveService::storageFailing().value(); }));
    EXPECT_EQ(HiveService::getString(QStringLiteral("sale")), QStringLiteral("s1"));
    // Still one message: neither the retries during the same outage nor the recovery adds another.
    EXPECT_EQ(toasts.caught.size(), 1) << toasts.said();
}

// The desktop may hand the program a minimised or normal state (a shortcut set that way); the
// window still opens maximised and titled, and restoring it gives back its opening size. The
// phone frame keeps its phone size, within the display.
TEST(Launch, OpensTheWindowMaximisedAndTitledWhateverStateTheDesktopAsked)
{
    struct Case {
        const char* name;
        Qt::WindowState asked;
        bool phoneFrame;
    };
    for (const Case& c : {Case{"minimised", Qt::WindowMinimized, false}, Case{"normal", Qt::WindowNoState, false},
                          Case{"phone frame", Qt::WindowNoState, true}}) {
        // Empties the registry for each case, so that a launch does not find services registered
        // by the previous one.
        fw::Registry::instance().clear();
        ProgramErrorHandler handler;
        ShellLogCapture log;
        LaunchRun run;
        RootWindow window;
        if (c.phoneFrame)
            window.usePhoneFrame();
        // Set before the launch shows the window, standing in for the state a desktop shortcut
        // would ask for.
        window.setWindowState(c.asked);

        const auto result = testsupport::await(launchApplication(&window, run.options(), run.hooks()));
        ASSERT_TRUE(result.has_value()) << c.name;
        ASSERT_TRUE(result->ok) << c.name << ": " << result->error.toStdString();
        QCoreApplication::processEvents();

        ASSERT_TRUE(window.isVisible()) << c.name;
        // A widget has no native window handle until it has been created on the platform, and the
        // state checks below read through that handle.
        ASSERT_NE(window.windowHandle(), nullptr) << c.name;
        EXPECT_EQ(window.windowTitle(), QStringLiteral("morvessa")) << c.name;
        EXPECT_FALSE(window.windowHandle()->windowStates() & Qt::WindowMinimized) << c.name;
        const QRect screen = window.screen()->availableGeometry();
        if (c.phoneFrame) {
            EXPECT_FALSE(window.windowHandle()->windowStates() & Qt::WindowMaximized) << c.name;
            // The phone's width, and its height as far as the test display holds it.
            EXPECT_EQ(window.size(), QSize(412, std::min(860, screen.height()))) << c.name;
            EXPECT_TRUE(screen.contains(window.frameGeometry())) << c.name;
            continue;
        }
        // What the platform reports, and the whole test display filled.
        EXPECT_TRUE(window.windowHandle()->windowStates() & Qt::WindowMaximized) << c.name;
        // The platform window and the widget each keep a state, so both must agree that the window
        // is maximised.
        EXPECT_TRUE(window.isMaximized()) << c.name;
        // The frame and the contents are checked separately: the frame must equal the available
        // area, and the contents must measure 1280 by 800.
        EXPECT_EQ(window.frameGeometry(), screen) << c.name;
        EXPECT_EQ(window.size(), QSize(1280, 800)) << c.name;
        testsupport::saveScreenshot(&window, QStringLiteral("startup_window_maximised"));

        window.showNormal();
        QCoreApplication::processEvents();
        EXPECT_FALSE(window.windowHandle()->windowStates() & Qt::WindowMaximized) << c.name;
        // Restoring must give the opening place and size, 1280 by 720 at (10, 10), not the
        // maximised size and not the state asked for before the launch.
        EXPECT_EQ(window.geometry(), QRect(10, 10, 1280, 720)) << c.name;
    }
}
