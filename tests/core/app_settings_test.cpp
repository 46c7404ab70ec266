/*
 * Checks the settings and services the app relies on from its start: platform flags, lenient
 * reading of environment values, the REST and socket roots worked out from them, the stored theme,
 * the start-up gate and the server's time. Most of what is tested is static state that outlives a
 * test, so tests set what they depend on before checking, and several reset or reapply it at the
 * end. The time tests use the same route as the app: they apply an environment whose REST root
 * points at a local fake backend, then fetch through it.
 */
#include "app/core/secure/secure_store.h"
#include "app/core/storage/hive_service.h"
#include "app/core/utils/app_init_helper.h"
#include "app/core/utils/app_plateform.h"
#include "app/core/utils/app_settings.h"
#include "app/core/utils/world_time_service.h"
#include "framework/clock.h"
#include "support/async.h"
#include "support/fake_backend.h"
#include "support/virtual_clock.h"
#include "support/program_probes.h"

#include <QtCore/QTemporaryDir>
#include <gtest/gtest.h>

using namespace std::chrono_literals;

TEST(AppPlateform, TheLinuxDesktopBuildIsALargeScreenDesktopBuild)
{
    // The flags are static values, so they are filled in here before being read.
    AppPlateform::updateOnAppStart();
    EXPECT_TRUE(AppPlateform::isWebOrDesktopPlateform);
    EXPECT_TRUE(AppPlateform::isDesktopPlateform);
    EXPECT_FALSE(AppPlateform::isMobilePlateform);
    EXPECT_FALSE(AppPlateform::isPhonePlateform);
    EXPECT_TRUE(AppPlateform::isLinuxPlateform);
    EXPECT_FALSE(AppPlateform::isWindowsPlateform);
    EXPECT_EQ(AppPlateform::operatingSystemLabel(), QStringLiteral("linux"));
}

TEST(EnvRead, LenientReaders)
{
    struct PortCase {
        QVariant value;
        int expected;
    };
    // Fractions are cut off, not rounded, before the range is checked: 3100.9 gives 3100, while
    // 0.5 becomes 0, which is not positive, and so gives the fallback 3000. Text is trimmed before
    // it is parsed.
    const PortCase ports[] = {
        {0, 3000},   {-5, 3000},         {QStringLiteral("abc"), 3000},   {QStringLiteral("3100"), 3100}, {3100.9, 3100},
        {0.5, 3000}, {QVariant(), 3000}, {QStringLiteral(" 8080 "), 8080}};
    for (const auto& c : ports)
        EXPECT_EQ(env_read::positiveInt(c.value, 3000), c.expected) << c.value.toString().toStdString();

    struct BoolCase {
        QVariant value;
        bool expected;
    };
    // Only a recognised "no" gives false, whatever its case or surrounding spaces. A missing value
    // or an unknown word such as "maybe" counts as true.
    const BoolCase bools[] = {{false, false},
                              {QStringLiteral(" NO "), false},
                              {QStringLiteral("0"), false},
                              {QStringLiteral("False"), false},
                              {QStringLiteral("yes"), true},
                              {QVariant(), true},
                              {QStringLiteral("maybe"), true},
                              {true, true}};
    for (const auto& c : bools)
        EXPECT_EQ(env_read::lenientBool(c.value), c.expected) << c.value.toString().toStdString();

    EXPECT_EQ(env_read::text(QStringLiteral("  a "), QStringLiteral("f")), QStringLiteral("a"));
    // Text that is blank once trimmed counts as not given.
    EXPECT_EQ(env_read::text(QStringLiteral("   "), QStringLiteral("f")), QStringLiteral("f"));
}

struct RootCase {
    // Becomes the suffix of the generated test's name, so it must be unique among the rows and
    // hold only characters GoogleTest accepts there.
    const char* name;
    QVariantMap env;
    QString root; // empty: refused
    // Expected even where the REST root is refused: the socket root then falls back to loopback on
    // port 3000.
    QString socket;
};

class RestRootTest : public ::testing::TestWithParam<RootCase> {};

TEST_P(RestRootTest, RootAndSocketRoot)
{
    AppPlateform::updateOnAppStart();
    // A marker no root can equal, so a refused root announced as an empty string is told apart
    // from no announcement at all.
    QString announced = QStringLiteral("<none>");
    // Connected before the settings are applied, because the announcement is checked right after
    // that call with no waiting in between.
    auto sub = AppSettings::restRootChanged().connect([&](const QString& r) { announced = r; });
    AppSettings::applyAppSettings(GetParam().env);
    EXPECT_EQ(AppSettings::restRoot(), GetParam().root);
    EXPECT_EQ(announced, GetParam().root);
    EXPECT_EQ(AppSettings::resolveSocketBaseUrl(), GetParam().socket);
}

// The rows fix an order of precedence: a non-blank apiBaseUrl, then mongoApiBaseUrl, then a root
// built from host and port, with "/mw/api" on 4000 for the middleware or "/api" on corePort
// without it. Plain http passes for loopback, but for another host only when the map itself allows
// it.
INSTANTIATE_TEST_SUITE_P(
    Environments, RestRootTest,
    ::testing::Values(RootCase{"nothingGivenUsesLoopbackMiddleware",
                               {},
                               QStringLiteral("http://127.0.0.1:4000/mw/api"),
                               QStringLiteral("http://127.0.0.1:4000")},
                      RootCase{"coreServerWhenMiddlewareOff",
                               {{QStringLiteral("useMiddleware"), QStringLiteral("no")},
                                {QStringLiteral("corePort"), QStringLiteral("3100")}},
                               QStringLiteral("http://127.0.0.1:3100/api"),
                               QStringLiteral("http://127.0.0.1:3100")},
                      RootCase{"badPortFallsBack",
                               {{QStringLiteral("useMiddleware"), false}, {QStringLiteral("corePort"), -1}},
                               QStringLiteral("http://127.0.0.1:3000/api"),
                               QStringLiteral("http://127.0.0.1:3000")},
                      RootCase{"httpsRootWithDefaultPortAndSlashes",
                               {{QStringLiteral("apiBaseUrl"), QStringLiteral(" https://api.example.com:443/api// ")}},
                               QStringLiteral("https://api.example.com:443/api"),
                               QStringLiteral("https://api.example.com")},
                      RootCase{"httpsRootWithOwnPort",
                               {{QStringLiteral("apiBaseUrl"), QStringLiteral("https://api.example.com:8443/api")}},
                               QStringLiteral("https://api.example.com:8443/api"),
                               QStringLiteral("https://api.example.com:8443")},
                      RootCase{"olderKeyWhenNewOneMissing",
                               {{QStringLiteral("mongoApiBaseUrl"), QStringLiteral("https://old.example.com")}},
                               QStringLiteral("https://old.example.com"),
                               QStringLiteral("https://old.example.com")},
                      RootCase{"olderKeyWhenNewOneIsBlank",
                               {{QStringLiteral("apiBaseUrl"), QStringLiteral("   ")},
                                {QStringLiteral("mongoApiBaseUrl"), QStringLiteral("https://old.example.com")}},
                               QStringLiteral("https://old.example.com"),
                               QStringLiteral("https://old.example.com")},
                      RootCase{"plainHttpToAnotherHostRefused",
                               {{QStringLiteral("apiBaseUrl"), QStringLiteral("http://api.example.com/api")}},
                               QString(),
                               QStringLiteral("http://127.0.0.1:3000")},
                      RootCase{"plainHttpDevHostOnAnotherMachineRefused",
                               {{QStringLiteral("apiHost"), QStringLiteral("10.0.0.5")}},
                               QString(),
                               QStringLiteral("http://127.0.0.1:3000")},
                      RootCase{"plainHttpAllowedOnlyWhenTheMapSaysSo",
                               {{QStringLiteral("apiHost"), QStringLiteral("10.0.0.5")},
                                {QStringLiteral("allowInsecureDevelopmentRoots"), true}},
                               QStringLiteral("http://10.0.0.5:4000/mw/api"),
                               QStringLiteral("http://10.0.0.5:4000")},
                      RootCase{"explicitSocketRootWins",
                               {{QStringLiteral("apiBaseUrl"), QStringLiteral("https://a.example.com/api")},
                                {QStringLiteral("socketBaseUrl"), QStringLiteral(" wss://rt.example.com ")}},
                               QStringLiteral("https://a.example.com/api"),
                               QStringLiteral("wss://rt.example.com")}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(AppSettings, EnvironmentValuesAndDefaults)
{
    // The map below has no support address, so this value surviving shows that a missing key
    // leaves the current address alone.
    AppSettings::supportEmail = QStringLiteral("kept@example.com");
    AppSettings::applyAppSettings(
        {{QStringLiteral("enableBusinessLevelRating"), true},
         {QStringLiteral("forceDesktopWebLikeUi"), QStringLiteral("false")},
         {QStringLiteral("apiAuthEnabled"), false},
         {QStringLiteral("supportWhatsapp"), QStringLiteral(" +921234 ")},
         {QStringLiteral("appTheme"),
          QVariantMap{{QStringLiteral("colorScheme"), QVariantMap{{QStringLiteral("primary"), QStringLiteral("0xFF112233")}}}}}},
        {{QStringLiteral("lengthConstants"),
          QVariantMap{{QStringLiteral("nameField"), QVariantMap{{QStringLiteral("maxLength"), 60}}}}}});
    EXPECT_TRUE(AppSettings::enableBusinessLevelRating);
    EXPECT_TRUE(AppSettings::forceDesktopWebLikeUi); // not a boolean: the default
    EXPECT_FALSE(AppSettings::apiAuthEnabled);
    EXPECT_EQ(AppSettings::supportEmail, QStringLiteral("kept@example.com"));
    EXPECT_EQ(AppSettings::supportWhatsapp, QStringLiteral("+921234"));
    // The colour arrives as hexadecimal text and is stored as a number; the one not given keeps
    // its default.
    EXPECT_EQ(AppSettings::colors.primary, 0xFF112233u);
    EXPECT_EQ(AppSettings::colors.secondary, 0xFF2563EBu);
    EXPECT_TRUE(AppSettings::mobileBusinessMode && AppSettings::webBusinessMode);
    // Limits fall back one by one: only maxLength was given for the name field, so its minimum
    // stays 5 while its maximum becomes 60.
    EXPECT_EQ(FormConstants::nameFieldMinLength, 5);
    EXPECT_EQ(FormConstants::nameFieldMaxLength, 60);
    EXPECT_EQ(FormConstants::addressFieldMinLength, 30);
    EXPECT_EQ(FormConstants::addressFieldMaxLength, 250);
    // Replaces this test's overrides, which would otherwise still be in force for the next test.
    AppSettings::applyAppSettings({});
}

TEST(AppSettings, ChangeThemeTwiceRestoresTheModeAndStoresEachChange)
{
    QTemporaryDir dir;
    InMemorySecureStore secure;
    HiveServiceProbe::reset();
    ASSERT_TRUE(testsupport::await(HiveService::init({&secure, dir.path(), nullptr})).value_or(HiveService::InitResult{}).ok);
    std::vector<std::pair<bool, bool>> applied;
    auto sub = AppSettings::themeApplied().connect([&](bool dark, bool force) { applied.emplace_back(dark, force); });

    // Nothing is stored in the fresh directory, so loading settles on light mode. It still
    // announces the theme, which is the first pair expected below.
    AppSettings::loadSavedThemeFromPrefs();
    EXPECT_FALSE(AppSettings::isDarkMode().value());
    AppSettings::changeTheme();
    EXPECT_TRUE(AppSettings::isDarkMode().value());
    // Read back at once, so the new mode must be visible in the store by the time changeTheme
    // returns.
    EXPECT_EQ(HiveService::getBool(QStringLiteral("isDarkMode")), true);
    AppSettings::changeTheme();
    EXPECT_FALSE(AppSettings::isDarkMode().value());
    EXPECT_EQ(HiveService::getBool(QStringLiteral("isDarkMode")), false);
    // The second flag is false for the load and true for both changes made by changeTheme.
    EXPECT_EQ(applied, (std::vector<std::pair<bool, bool>>{{false, false}, {true, true}, {false, true}}));
    // Lets go of the store while the directory and the secure store it was given still exist; both
    // are locals of this test.
    HiveServiceProbe::reset();
}

TEST(AppInitHelper, CompletesOnceAndWakesWaiters)
{
    AppInitHelperProbe::reset();
    bool woke = false;
    // Kept in a named variable because the coroutine reaches its captures through this lambda
    // after it resumes; a temporary would be gone by then.
    auto waiter = [&]() -> QCoro::Task<void> {
        co_await AppInitHelper::ready();
        woke = true;
    };
    // A QCoro task starts running when called, so the waiter is already suspended on ready()
    // before complete() is called.
    auto task = waiter();
    EXPECT_FALSE(AppInitHelper::isComplete());
    AppInitHelper::complete();
    AppInitHelper::complete(); // harmless
    EXPECT_TRUE(testsupport::await(std::move(task)));
    EXPECT_TRUE(woke);
    EXPECT_TRUE(AppInitHelper::isComplete());
}

class WorldTimeTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(backend.start());
        // The fake backend must be running first, since its address goes into the root. A refused
        // root would be empty, which the next check catches before a test runs.
        AppSettings::applyAppSettings({{QStringLiteral("apiBaseUrl"), backend.baseUrl() + QStringLiteral("/api")}});
        ASSERT_FALSE(AppSettings::restRoot().isEmpty());
    }
    // Runs before the backend member is destroyed, so the static root stops pointing at it in
    // time.
    void TearDown() override { AppSettings::applyAppSettings({}); }
    testsupport::FakeBackend backend;
};

TEST_F(WorldTimeTest, ServerTimestampIsTakenAndFailuresGiveTheDeviceTime)
{
    backend.on("GET", "/api/health",
               testsupport::ScriptedReply::json(200, R"({"ok":true,"timestamp":"2024-03-05T14:07:09.120Z"})"));
    auto t = testsupport::await(WorldTimeService::fetchCurrentTimeFromBackend());
    ASSERT_TRUE(t);
    // Compared in UTC, so the result does not depend on the machine's time zone; the .120 must
    // survive as 120 milliseconds.
    EXPECT_EQ(t->toUTC(), QDateTime(QDate(2024, 3, 5), QTime(14, 7, 9, 120), Qt::UTC));
    EXPECT_EQ(t->timeSpec(), Qt::LocalTime);
    // The fetched time is also published, not just returned.
    EXPECT_EQ(WorldTimeService::appCurrentDateTime().value(), *t);

    // Both bodies come with status 200, so it is the unusable content alone that leads to the
    // fallback.
    const char* failing[] = {R"({"timestamp":""})", "not json"};
    for (const char* body : failing) {
        backend.on("GET", "/api/health", testsupport::ScriptedReply::json(200, body));
        const QDateTime before = QDateTime::currentDateTime();
        auto fallback = testsupport::await(WorldTimeService::fetchCurrentTimeFromBackend());
        ASSERT_TRUE(fallback);
        // One second of slack for rounding. The 2024 time from the first fetch would fail here, so
        // an earlier answer cannot stand in for the device time.
        EXPECT_GE(*fallback, before.addSecs(-1)) << body;
    }
    // The timestamp is valid but the status is 500, so the body must be ignored.
    backend.on("GET", "/api/health", testsupport::ScriptedReply::json(500, R"({"timestamp":"2024-03-05T14:07:09Z"})"));
    auto onError = testsupport::await(WorldTimeService::fetchCurrentTimeFromBackend());
    ASSERT_TRUE(onError);
    EXPECT_NE(onError->date(), QDate(2024, 3, 5));
}

TEST_F(WorldTimeTest, NoAnswerWithinTenSecondsGivesTheDeviceTime)
{
    fw::ScopedVirtualClock clock;
    auto reply = testsupport::ScriptedReply::json(200, R"({"timestamp":"2024-03-05T14:07:09Z"})");
    // Must outlast the test: no result may exist at the nine-second check, and the last wait gives
    // up after 2s, before this reply could supply one.
    reply.delay = 3s;
    backend.on("GET", "/api/health", reply);
    std::optional<QDateTime> result;
    auto run = [&]() -> QCoro::Task<void> { result = co_await WorldTimeService::fetchCurrentTimeFromBackend(); };
    auto task = run();
    // The clock is moved only once the request has arrived, so the fetch is under way when the
    // seconds start to count.
    ASSERT_TRUE(testsupport::waitUntil([&] { return backend.requests().size() == 1; }));
    clock->advance(9s);
    // Lets pending events run, so an empty result means the fetch is still waiting and not merely
    // undelivered.
    QCoreApplication::processEvents();
    EXPECT_FALSE(result);
    // 9s + 1s reaches the ten-second limit exactly.
    clock->advance(1s);
    ASSERT_TRUE(testsupport::waitUntil([&] { return result.has_value(); }, 2s));
    // Exact equality holds because the fallback reads the virtual clock, which stands still
    // between advances.
    EXPECT_EQ(*result, clock->now().toLocalTime());
}
