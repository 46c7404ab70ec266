/*
 * Exercises LocationService from both ends: asking the device for a position, and turning
 * coordinates into an address. FakeGeo scripts the device's answers and RecordedPrompts captures
 * what the user would have been shown, so a case builds the service from the two, awaits one
 * coroutine and then reads the fakes' counters and lists. The layout flags in AppPlateform are
 * process-wide, so the tests that change them do it through scoped objects that act again on exit.
 * The AddressLoader fixture adds a scripted HTTP back end and a feedback sink that counts loader
 * calls, and it must point the API root at that back end before a service is asked for an address.
 */
#include "app/core/secure/secure_store.h"
#include "app/core/services/location_service.h"
#include "app/core/utils/app_plateform.h"
#include "data/remote/base_client/constants/url_contants.h"
#include "framework/feedback.h"
#include "support/async.h"
#include "support/fake_backend.h"
#include "support/program_probes.h"
#include "support/test_box.h"

#include <QtCore/QTemporaryDir>

#include <gtest/gtest.h>

namespace location_service_test {

// The defaults describe the smooth path: service on, permission held, a fix available. A test
// spoils just the field it is about, and the two counters show whether a step was reached at all.
struct FakeGeo final : GeoSource {
    bool enabled = true;
    GeoPermission permission = GeoPermission::whileInUse;
    // The answer to requestPermission alone. Asking does not update permission, so a later
    // checkPermission still reports the old value.
    GeoPermission onRequest = GeoPermission::denied;
    std::optional<GeoCoordinates> fix = GeoCoordinates{24.86, 67.01};
    int requests = 0;
    int fixes = 0;

    bool isLocationServiceEnabled() override { return enabled; }
    GeoPermission checkPermission() override { return permission; }
    QCoro::Task<GeoPermission> requestPermission() override
    {
        ++requests;
        co_return onRequest;
    }
    QCoro::Task<std::optional<GeoCoordinates>> currentPosition(QString* error) override
    {
        // Counted before the outcome is decided, so a failed attempt shows up too. With no fix the
        // error text is written through the pointer, which must therefore be valid.
        ++fixes;
        if (!fix)
            *error = QStringLiteral("timeout");
        co_return fix;
    }
    void openAppSettings() override {}
    void openLocationSettings() override {}
};

// Stands in for a user who presses the first button straight away. In the phone form that is "Open
// Settings", and FakeGeo's two openers neither act nor count. Texts without buttons give an empty
// answer, since value(0) does not fail on an empty list.
struct RecordedPrompts final : LocationPrompts {
    QStringList titles;
    QList<QStringList> buttons;
    QCoro::Task<QString> show(QWidget*, LocationPromptTexts texts) override
    {
        titles << texts.title;
        buttons << texts.buttons;
        co_return texts.buttons.value(0);
    }
};

PlaceAddressComponent part(const char* name, QStringList types)
{
    return {QString::fromUtf8(name), std::move(types)};
}

TEST(LocationService, PermissionFlowOnTheDesktop)
{
    // Scoped so that the flag is cleared even when an ASSERT leaves the test early. The destructor
    // writes false rather than a remembered value, so this relies on the flag being false
    // beforehand.
    struct DesktopBuild {
        DesktopBuild() { AppPlateform::isWebOrDesktopPlateform = true; }
        ~DesktopBuild() { AppPlateform::isWebOrDesktopPlateform = false; }
    } desktop;
    struct Case {
        const char* name;
        bool enabled;
        GeoPermission permission, onRequest;
        bool fixes;
        const char* prompt; // empty: none
        int requests;
        bool position;
    };
    using P = GeoPermission;
    // Permission is requested only from the plain denied state. The row that starts as denied for
    // good would be granted if asked (onRequest is always), yet it expects 0 requests and no
    // position.
    const Case cases[] = {
        {"service off: its prompt, no permission request", false, P::whileInUse, P::whileInUse, true, "Enable Location Service",
         0, false},
        {"denied, refused again", true, P::denied, P::denied, true, "Location Permission Required", 1, false},
        {"denied, then denied for good", true, P::denied, P::deniedForever, true, "Location Permission Required", 1, false},
        {"denied, then granted", true, P::denied, P::always, true, "", 1, true},
        {"denied for good from the start", true, P::deniedForever, P::always, true, "Location Permission Required", 0, false},
        {"granted, the fix fails: the error prompt", true, P::whileInUse, P::whileInUse, false, "Error", 0, false},
        {"granted", true, P::whileInUse, P::whileInUse, true, "", 0, true},
    };
    for (const auto& c : cases) {
        auto geo = std::make_shared<FakeGeo>();
        geo->enabled = c.enabled;
        geo->permission = c.permission;
        geo->onRequest = c.onRequest;
        if (!c.fixes)
            geo->fix.reset();
        auto prompts = std::make_shared<RecordedPrompts>();
        LocationService service(geo, prompts);
        // Two optionals are nested here: the outer one is await's and must be filled before it is
        // dereferenced, the inner one is the service's answer and is empty when there is no
        // position.
        auto position = testsupport::await(service.getCurrentLocation(nullptr));
        QCoreApplication::processEvents(); // the error prompt is not waited for
        ASSERT_TRUE(position.has_value()) << c.name;
        EXPECT_EQ(position->has_value(), c.position) << c.name;
        EXPECT_EQ(geo->requests, c.requests) << c.name;
        // With no prompt recorded value(0) is a null string, which compares equal to the empty
        // expected text, so the same line covers the silent rows.
        EXPECT_EQ(prompts->titles.value(0), QString::fromUtf8(c.prompt)) << c.name;
        // The error prompt is left out because its buttons are not the single large-screen one.
        if (!prompts->buttons.isEmpty() && QString::fromUtf8(c.prompt) != QLatin1String("Error")) {
            EXPECT_EQ(prompts->buttons.first(), QStringList{"Ok, Got it!"}) << c.name << ": the large-screen form";
        }
    }
    // The mobile form of "denied for good" offers the settings.
    EXPECT_EQ(locationPromptTexts(LocationPrompt::permissionDeniedPermanent, false).buttons,
              (QStringList{"Open Settings", "OK"}));
    EXPECT_TRUE(locationPromptTexts(LocationPrompt::permissionDeniedPermanent, true).message.endsWith('\n'));
}

// The prompts' form follows the large-screen flag: the desktop build in its phone layout (the
// flag cleared) shows the phone's form.
TEST(LocationService, ThePromptsFormFollowsTheLargeScreenFlag)
{
    // The two flags vary separately, so the middle row can show that the desktop flag alone does
    // not bring the large-screen buttons.
    struct Case {
        const char* name;
        bool largeScreenLayout, desktopBuild;
        QStringList serviceOff;
    };
    const Case cases[] = {
        {"desktop build, large-screen layout", true, true, {"Ok, Got it!"}},
        {"desktop build, phone layout", false, true, {"Open Settings", "Cancel"}},
        {"phone build", false, false, {"Open Settings", "Cancel"}},
    };
    for (const auto& c : cases) {
        // The member initialisers run before the constructor body, so the old values are saved
        // before they are overwritten. The object lives for one iteration, which keeps a row's
        // flags from leaking into the next.
        struct Build {
            bool wasLarge = AppPlateform::isWebOrDesktopPlateform;
            bool wasDesktop = AppPlateform::isDesktopPlateform;
            Build(bool large, bool desktop)
            {
                AppPlateform::isWebOrDesktopPlateform = large;
                AppPlateform::isDesktopPlateform = desktop;
            }
            ~Build()
            {
                AppPlateform::isWebOrDesktopPlateform = wasLarge;
                AppPlateform::isDesktopPlateform = wasDesktop;
            }
        } build(c.largeScreenLayout, c.desktopBuild);
        auto geo = std::make_shared<FakeGeo>();
        // With the service off the flow ends at its first prompt, so the rows share one title and
        // differ only in the buttons.
        geo->enabled = false;
        auto prompts = std::make_shared<RecordedPrompts>();
        LocationService service(geo, prompts);
        auto position = testsupport::await(service.getCurrentLocation(nullptr));
        ASSERT_TRUE(position.has_value()) << c.name;
        EXPECT_FALSE(position->has_value()) << c.name;
        // Compares the whole list, so a second prompt would fail the row as well.
        EXPECT_EQ(prompts->titles, QStringList{"Enable Location Service"}) << c.name;
        EXPECT_EQ(prompts->buttons.value(0), c.serviceOff) << c.name;
    }
}

TEST(LocationService, BestResultAndCityFromComponents)
{
    const std::vector<PlaceAddressComponent> localityAndCountry{part("Lahore", {"locality"}), part("Pakistan", {"country"})};
    const std::vector<PlaceAddressComponent> routeAndLocality{part("Mall Road", {"route"}), part("Lahore", {"locality"})};
    // Scores add up over the components. Both lists contain a locality, so the gap between 5 and
    // 12 means a route is worth 7 more than a country.
    EXPECT_EQ(LocationService::scoreOf(localityAndCountry), 5);
    EXPECT_EQ(LocationService::scoreOf(routeAndLocality), 12);
    EXPECT_EQ(LocationService::scoreOf({part("x", {"sublocality", "sublocality_level_1", "premise"})}), 11)
        << "one component earns several rows, the sublocality row once";
    EXPECT_EQ(LocationService::selectBestGeocodingResult({localityAndCountry, routeAndLocality}), std::optional<size_t>(1));
    // On equal scores the earlier result wins, so the order in which the results arrive matters.
    EXPECT_EQ(LocationService::selectBestGeocodingResult({routeAndLocality, routeAndLocality}), std::optional<size_t>(0));
    EXPECT_EQ(LocationService::selectBestGeocodingResult({}), std::nullopt);

    const auto map = LocationService::getCityAndCountry(
        {part("Gulberg", {"sublocality_level_1"}), part("Main Blvd", {"route"}), part("Pakistan", {"country", "political"})});
    EXPECT_EQ(map.value("city"), QStringLiteral("Gulberg")) << "the sublocality stands in for a missing city";
    EXPECT_EQ(map.value("country"), QStringLiteral("Pakistan"));
    EXPECT_EQ(map.value("route"), QStringLiteral("Main Blvd"));
    // Three components lead to five keys, so the key count does not follow the number of
    // components.
    EXPECT_EQ(map.keys().size(), 5);
}

TEST(LocationService, UnreadableCoordinatesGiveTheFallbackWithoutAskingForAPosition)
{
    auto geo = std::make_shared<FakeGeo>();
    LocationService service(geo, std::make_shared<RecordedPrompts>());
    // Only the latitude is unreadable, yet both values fall back to "0.0": the pair is used whole
    // or not at all.
    auto address = testsupport::await(service.getShippingAdressUsingCurrentLocation(nullptr, "north", "67.01"));
    ASSERT_TRUE(address.has_value());
    EXPECT_EQ(address->latitude, QStringLiteral("0.0"));
    EXPECT_EQ(address->longitude, QStringLiteral("0.0"));
    EXPECT_TRUE(address->address.isEmpty());
    EXPECT_EQ(geo->fixes, 0);
}

// The loader the callers put up comes down once the address is known, found or not: an
// unreadable point, no position, a back end that answers nothing useful, and a place found.
class AddressLoader : public ::testing::Test {
protected:
    // The back end has to be running before its base URL can be used, and the former root has to
    // be read before the rebind replaces it.
    void SetUp() override
    {
        ASSERT_TRUE(backend.start());
        // A found place is linked to whoever the session names, which the box holds.
        ASSERT_TRUE(testsupport::openTestBox(m_keys, m_dir.path() + QStringLiteral("/appdata")));
        m_rootBefore = UrlContants::V1_BASE();
        ASSERT_TRUE(UrlContants::rebindFromApiRoot(backend.baseUrl() + QStringLiteral("/api")));
        // Installing a sink hands back the previous one, kept for TearDown. The lambdas capture
        // this fixture, so the sink must not stay installed after it is gone.
        m_sinkBefore = fw::setFeedbackSink({{}, [this] { ++shows; }, [this] { ++hides; }, {}});
    }
    void TearDown() override
    {
        fw::setFeedbackSink(m_sinkBefore);
        // rebindFromApiRoot takes the root without its version part, so the three characters of
        // "/v1" come off first: a base ending in "/api/v1" is restored from one ending in "/api".
        if (m_rootBefore.endsWith(QStringLiteral("/v1")))
            UrlContants::rebindFromApiRoot(m_rootBefore.chopped(3));
        HiveServiceProbe::reset();
    }
    testsupport::FakeBackend backend;
    int shows = 0;
    int hides = 0;

private:
    QString m_rootBefore;
    fw::FeedbackSink m_sinkBefore;
    QTemporaryDir m_dir;
    InMemorySecureStore m_keys;
};

TEST_F(AddressLoader, ComesDownAtEveryEnd)
{
    const std::string found = R"({"success":true,"data":{"status":"OK","results":[{"formatted_address":"Blue Area, Islamabad",
        "address_components":[{"long_name":"Islamabad","short_name":"ISB","types":["locality"]},
                              {"long_name":"Pakistan","short_name":"PK","types":["country"]}]}]}})";
    struct Row {
        const char* name;
        const char* latitude;
        bool position;
        std::string reply; // the back end's answer; empty: not asked
        QString address;
    };
    const Row rows[] = {
        {"an unreadable point", "north", true, "", QString()},
        {"no position", "", false, "", QString()},
        {"nothing found", "33.71", true, R"({"success":true,"data":{"status":"ZERO_RESULTS","results":[]}})", QString()},
        {"a place found", "33.71", true, found, QStringLiteral("Blue Area, Islamabad")},
    };
    for (const Row& row : rows) {
        // The rows share one fixture, so the hide count and the request log start afresh for each.
        // The show count is left to run on, because it must still be 0 after the last row.
        hides = 0;
        backend.clearRequests();
        if (!row.reply.empty())
            backend.on("GET", "/api/v1/geo/reverse-geocode", testsupport::ScriptedReply::json(200, row.reply));
        auto geo = std::make_shared<FakeGeo>();
        if (!row.position)
            geo->fix.reset();
        LocationService service(geo, std::make_shared<RecordedPrompts>());
        const QString latitude = QString::fromUtf8(row.latitude);
        // An empty latitude goes with an empty longitude. That row is the only one passing no
        // coordinates, and its FakeGeo has no fix to offer instead.
        auto address = testsupport::await(
            service.getShippingAdressUsingCurrentLocation(nullptr, latitude, latitude.isEmpty() ? QString() : QStringLiteral("73.06")));
        ASSERT_TRUE(address.has_value()) << row.name;
        EXPECT_EQ(address->address, row.address) << row.name;
        // Exactly one hide: the loader is neither left standing nor taken down twice.
        EXPECT_EQ(hides, 1) << row.name;
        EXPECT_EQ(backend.requestsTo("GET", "/api/v1/geo/reverse-geocode").size(), row.reply.empty() ? 0u : 1u) << row.name;
    }
    EXPECT_EQ(shows, 0) << "the loader is the callers' to put up";
}

} // namespace location_service_test
