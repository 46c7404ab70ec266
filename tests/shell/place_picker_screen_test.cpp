// The full place picker's steps on the virtual clock, with its lookups answered by the test: the
// starting centre looked up at once, a pan looked up 750 ms after the map rests (a second pan in
// between drops the first), a zoom without a pan looked up never, a suggestion shown at once and
// never looked up again, a point the geocoder cannot name given as its coordinates. Then the
// screen and the bench that opens it, on the screen fixture.
#include "app/core/utils/app_plateform.h"
#include "app/core/constants/routes.h"
#include "app/modules/addresses/addresses_feature.h"
#include "app/modules/location_screens/location_screens_feature.h"
#include "app/shell/feature.h"
#include "data/remote/base_client/constants/url_contants.h"
#include "data/remote/v1/core/v1_dio_client.h"
#include "framework/navigator.h"
#include "framework/async.h"
#include "framework/completer.h"
#include "place_picker/place_picker_screen.h"
#include "place_picker/select_map_location_view.h"
#include "support/async.h"
#include "support/fake_session_view.h"
#include "support/registered.h"
#include "support/screen_fixture.h"

#include <QtCore/QUuid>
#include <QtWidgets/QLabel>
#include <QtWidgets/QRadioButton>

#include <gtest/gtest.h>

namespace place_picker_screen_test {

using namespace std::chrono_literals;

class PlacePickerSteps : public testsupport::ScreenTest {
protected:
    PlacePickerPorts ports()
    {
        PlacePickerPorts p;
        p.reverseGeocode = [this](double lat, double lng) -> QCoro::Task<std::optional<PickResult>> {
            asked.push_back(GeoCoordinates{lat, lng});
            std::optional<PickResult> out;
            if (named) {
                PickResult place;
                place.formattedAddress = *named;
                place.location = GeoCoordinates{lat, lng};
                out = place;
            }
            co_return out;
        };
        p.staticMap = [](CameraPosition, QSize) -> QCoro::Task<std::optional<QString>> { co_return std::nullopt; };
        p.location = [this](QWidget*) -> QCoro::Task<std::optional<GeoCoordinates>> { co_return device; };
        return p;
    }
    std::unique_ptr<PlacePickerState> make()
    {
        return std::make_unique<PlacePickerState>(
            GeoCoordinates{33.7, 73.0}, [this](PickResult p) { selected.push_back(p); }, false, ports());
    }
    CameraPosition at(double lat, double lng, double zoom = 15) { return CameraPosition{GeoCoordinates{lat, lng}, zoom}; }
    void pan(PlacePickerState& c, CameraPosition to)
    {
        c.cameraMoveStarted();
        c.cameraMoved(to);
        c.cameraIdle();
    }

    std::vector<GeoCoordinates> asked;
    std::optional<QString> named = QStringLiteral("Somewhere, Islamabad");
    std::optional<GeoCoordinates> device;
    std::vector<PickResult> selected;
};

TEST_F(PlacePickerSteps, LooksUpWhereTheMapRestsAndNothingElse)
{
    auto c = make();
    EXPECT_EQ(c->provider.pinState.value(), PinState::Preparing);
    c->mapCreated();
    settle();
    ASSERT_EQ(asked.size(), 1u) << "the starting centre, without a move";
    EXPECT_EQ(asked[0], (GeoCoordinates{33.7, 73.0}));
    EXPECT_EQ(c->provider.pinState.value(), PinState::Idle);
    EXPECT_TRUE(c->cardShown());

    // A pan hides the card; the lookup waits for 750 ms of rest, and a second pan drops the first.
    c->cameraMoveStarted();
    EXPECT_EQ(c->provider.pinState.value(), PinState::Dragging);
    EXPECT_FALSE(c->cardShown()) << "hidden while dragging";
    c->cameraMoved(at(33.71, 73.01));
    c->cameraIdle();
    settle(700ms);
    EXPECT_EQ(asked.size(), 1u) << "not before 750 ms";
    pan(*c, at(33.72, 73.02));
    settle(749ms);
    EXPECT_EQ(asked.size(), 1u);
    settle(2ms);
    ASSERT_EQ(asked.size(), 2u) << "one lookup, for where the second pan ended";
    EXPECT_EQ(asked[1], (GeoCoordinates{33.72, 73.02}));
    EXPECT_EQ(c->provider.placeSearchingState.value(), SearchingState::Idle);

    // A zoom without a pan.
    pan(*c, at(33.72, 73.02, 17));
    settle(800ms);
    EXPECT_EQ(asked.size(), 2u) << "a zoom alone looks nothing up";
    EXPECT_EQ(c->provider.placeSearchingState.value(), SearchingState::Idle);

    // A suggestion: shown at once, the camera flies there and the idle after looks nothing up.
    PickResult blue;
    blue.formattedAddress = QStringLiteral("Blue Area, Islamabad");
    blue.location = GeoCoordinates{33.7104, 73.0598};
    c->applySuggestion(blue);
    settle(800ms);
    EXPECT_EQ(asked.size(), 2u);
    EXPECT_FALSE(c->provider.skipNextCameraSearch) << "never left waiting for a move";
    ASSERT_TRUE(c->provider.currentCameraPosition.has_value());
    EXPECT_EQ(*c->provider.currentCameraPosition, at(33.7104, 73.0598, 16));
    ASSERT_TRUE(c->provider.selectedPlace.value().has_value());
    EXPECT_EQ(c->provider.selectedPlace.value()->formattedAddress, QStringLiteral("Blue Area, Islamabad"));
    // The next pan is looked up again.
    pan(*c, at(33.6, 73.1));
    settle(800ms);
    EXPECT_EQ(asked.size(), 3u);

    // A point nobody names: the coordinates under the pin, not the old place.
    named.reset();
    pan(*c, at(24.8, 67.0));
    settle(800ms);
    ASSERT_TRUE(c->provider.selectedPlace.value().has_value());
    EXPECT_EQ(c->provider.selectedPlace.value()->formattedAddress, QStringLiteral("24.800000, 67.000000"));

    c->select();
    ASSERT_EQ(selected.size(), 1u);
    EXPECT_EQ(selected[0].formattedAddress, QStringLiteral("24.800000, 67.000000"));
}

TEST_F(PlacePickerSteps, MyLocationMovesOnlyWithAPositionAndTheDebounceEndsWithThePicker)
{
    auto c = make();
    c->mapCreated();
    settle();
    fw::spawn(c->moveToCurrentPosition(nullptr), QStringLiteral("test.myLocation"));
    settle();
    EXPECT_EQ(*c->provider.currentCameraPosition, at(33.7, 73.0)) << "no position: the map stays";
    device = GeoCoordinates{33.5973, 73.0479};
    fw::spawn(c->moveToCurrentPosition(nullptr), QStringLiteral("test.myLocation2"));
    settle();
    EXPECT_EQ(*c->provider.currentCameraPosition, at(33.5973, 73.0479, 16));
    settle(800ms);
    EXPECT_EQ(asked.back(), (GeoCoordinates{33.5973, 73.0479}));

    // A pan, then the picker goes before its lookup is due.
    c->cameraMoveStarted();
    c->cameraMoved(at(33.0, 73.0));
    c->cameraIdle();
    const size_t before = asked.size();
    c.reset();
    settle(800ms);
    EXPECT_EQ(asked.size(), before) << "the pending lookup went with the picker";
}

TEST(PlaceProviderState, StatesReadAsTextAndEachPickerHasItsOwnSession)
{
    PlaceProvider provider;
    EXPECT_EQ(provider.currentMapType.value(), MapType::normal);
    EXPECT_EQ(toString(PinState::Dragging), QStringLiteral("PinState.Dragging"));
    EXPECT_EQ(toString(SearchingState::Searching), QStringLiteral("SearchingState.Searching"));
    EXPECT_EQ(QUuid::fromString(provider.searchSessionToken).version(), QUuid::Random);
    EXPECT_NE(PlaceProvider().searchSessionToken, provider.searchSessionToken);
}

TEST(ReceiverAddressMapPick, StartsAtTheTypedPointOrTheDefaultOne)
{
    struct Case {
        const char* name;
        const char* lat;
        const char* lng;
        GeoCoordinates start;
    };
    const Case cases[] = {
        {"typed", " 33.6917 ", "73.0297", {33.6917, 73.0297}},
        {"nothing typed", "", "", {33.7022, 73.0712}},
        {"one unreadable", "north", "73.0297", {33.7022, 73.0297}},
        {"latitude clamped", "95", "10", {90, 10}},
        {"180 wraps to -180", "10", "180", {10, -180}},
        {"below -180 wraps", "10", "-190", {10, 170}},
    };
    for (const auto& c : cases) {
        const GeoCoordinates got = receiver_address_form::mapPickStart(QString::fromUtf8(c.lat), QString::fromUtf8(c.lng));
        EXPECT_DOUBLE_EQ(got.latitude, c.start.latitude) << c.name;
        EXPECT_DOUBLE_EQ(got.longitude, c.start.longitude) << c.name;
    }
}

// The screen: the card with its address and "Select"; hidden while the search field has focus.
TEST_F(PlacePickerSteps, TheScreenShowsTheCardUnlessTheSearchHasFocus)
{
    auto controller = std::make_shared<PlacePickerState>(
        GeoCoordinates{33.7, 73.0}, [this](PickResult p) { selected.push_back(p); }, false, ports());
    bool closed = false;
    auto* screen = new PlacePickerScreen(
        controller, [&closed] { closed = true; }, window());
    screen->resize(900, 640);
    screen->show();
    settle();
    ASSERT_TRUE(testsupport::waitUntil([&] {
        settle();
        return find<QLabel>(QStringLiteral("placePickerAddress"))->isVisible();
    }));
    EXPECT_EQ(find<QLabel>(QStringLiteral("placePickerAddress"))->text(), QStringLiteral("Somewhere, Islamabad"));
    screenshot(QStringLiteral("place_picker_screen"));
    click(QStringLiteral("placePickerSelect"));
    ASSERT_EQ(selected.size(), 1u);
    EXPECT_FALSE(closed) << "the picker does not close itself";
    find<QWidget>(QStringLiteral("placePickerSearchInput"))->setFocus();
    settle();
    EXPECT_FALSE(find<QWidget>(QStringLiteral("placePickerCard"))->isVisible()) << "hidden while the search has focus";
    click(QStringLiteral("placePickerBack"));
    EXPECT_FALSE(closed) << "the first press after opening only ends the opening";
    click(QStringLiteral("placePickerBack"));
    EXPECT_TRUE(closed) << "the second press leaves";
    delete screen;
}

TEST(SelectMapLocation, TheCoordinatesLineIsInShortestForm)
{
    PickResult place;
    place.location = SelectMapLocationController::kInitialPosition;
    EXPECT_EQ(SelectMapLocationController::coordinatesLine(place), QStringLiteral("(lat: -33.8567844, lng: 151.213108)"));
    EXPECT_EQ(SelectMapLocationController::coordinatesLine(PickResult{}), QString());
    SelectMapLocationController c;
    c.toggleGoogleMapContainer();
    c.toggleGoogleMapContainer();
    EXPECT_FALSE(c.showInlineMap.value()) << "toggled twice: hidden again";
    EXPECT_EQ(c.rendererChoice.value(), QStringLiteral("legacy"));
}

// The bench at its path: the renderer row until the picker is first loaded, the place chosen in
// the picker with its coordinates, and the inline map toggled.
class SelectMapLocationBench : public testsupport::ScreenTest {
protected:
    void SetUp() override
    {
        m_rootBefore = UrlContants::V1_BASE();
        ASSERT_TRUE(UrlContants::rebindFromApiRoot(backend().baseUrl() + QStringLiteral("/api")));
        remote::V1DioClient::instance().reset();
    }
    void TearDown() override
    {
        if (m_rootBefore.endsWith(QStringLiteral("/v1")))
            UrlContants::rebindFromApiRoot(m_rootBefore.chopped(3));
        remote::V1DioClient::instance().reset();
    }
    QString m_rootBefore;
};

TEST_F(SelectMapLocationBench, ShowsThePlaceChosenInThePicker)
{
    backend().on("GET", "/api/v1/geo/reverse-geocode",
                 testsupport::ScriptedReply::json(
                     200, R"({"success":true,"data":{"status":"OK","results":[{"formatted_address":"Bennelong Point, Sydney",
                     "geometry":{"location":{"lat":-33.8567844,"lng":151.213108}}}]}})"));
    backend().on("GET", "/api/v1/integrations/maps/static-map",
                 testsupport::ScriptedReply::json(200, R"({"success":true,"data":{}})"));
    for (const AppPages::PageRow& row : locationScreensFeature().routes())
        if (row.path == Routes::PATH_MAP_SELECT_LOCATION)
            navigator().routes().add({.path = row.path, .title = row.title, .page = row.page, .bindings = row.bindings});
    navigator().toNamed(Routes::PATH_MAP_SELECT_LOCATION);
    settle();
    ASSERT_TRUE(find<QWidget>(QStringLiteral("mapRendererRow"))->isVisible());
    EXPECT_TRUE(find<QRadioButton>(QStringLiteral("mapRenderer_legacy"))->isChecked());
    EXPECT_FALSE(find<QWidget>(QStringLiteral("selectedPlaceAddress"))->isVisible()) << "no place yet";
    EXPECT_FALSE(find<QWidget>(QStringLiteral("inlineMap"))->isVisible()) << "no map yet";
    click(QStringLiteral("mapRenderer_latest"));
    EXPECT_TRUE(find<QRadioButton>(QStringLiteral("mapRenderer_latest"))->isChecked());
    screenshot(QStringLiteral("select_map_location_bench"));

    click(QStringLiteral("loadPlacePicker"));
    ASSERT_TRUE(testsupport::waitUntil([&] {
        settle();
        auto* address = window()->findChild<QLabel*>(QStringLiteral("placePickerAddress"));
        return address && address->isVisible() && !address->text().isEmpty();
    }));
    click(QStringLiteral("placePickerSelect"));
    ASSERT_TRUE(testsupport::waitUntil([&] {
        settle();
        auto* address = window()->findChild<QLabel*>(QStringLiteral("selectedPlaceAddress"));
        return address && address->isVisible();
    }));
    EXPECT_EQ(window()->findChild<QWidget*>(QStringLiteral("placePicker")), nullptr) << "the picker page closed";
    EXPECT_EQ(find<QLabel>(QStringLiteral("selectedPlaceAddress"))->text(), QStringLiteral("Bennelong Point, Sydney"));
    EXPECT_EQ(find<QLabel>(QStringLiteral("selectedPlaceCoordinates"))->text(),
              QStringLiteral("(lat: -33.8567844, lng: 151.213108)"));
    EXPECT_FALSE(find<QWidget>(QStringLiteral("mapRendererRow"))->isVisible()) << "gone once the picker was loaded";
    click(QStringLiteral("toggleGoogleMap"));
    EXPECT_TRUE(find<QWidget>(QStringLiteral("inlineMap"))->isVisible());
    screenshot(QStringLiteral("select_map_location_chosen"));
}

// The picker page opened from the bench answers the system's back (Escape) and its arrow by one
// rule: the first request after opening keeps it, the next one closes it with nothing chosen.
TEST_F(SelectMapLocationBench, TheFirstBackAfterOpeningKeepsThePickerAndTheSecondLeaves)
{
    backend().on("GET", "/api/v1/geo/reverse-geocode",
                 testsupport::ScriptedReply::json(200, R"({"success":true,"data":{"status":"ZERO_RESULTS","results":[]}})"));
    backend().on("GET", "/api/v1/integrations/maps/static-map",
                 testsupport::ScriptedReply::json(200, R"({"success":true,"data":{}})"));
    for (const AppPages::PageRow& row : locationScreensFeature().routes())
        if (row.path == Routes::PATH_MAP_SELECT_LOCATION)
            navigator().routes().add({.path = row.path, .title = row.title, .page = row.page, .bindings = row.bindings});
    navigator().toNamed(Routes::PATH_MAP_SELECT_LOCATION);
    settle();
    const auto picker = [this] { return window()->findChild<QWidget*>(QStringLiteral("placePicker")); };
    struct Way {
        const char* name;
        std::function<void()> back;
    };
    const Way ways[] = {
        {"Escape", [this] { press(Qt::Key_Escape, QStringLiteral("placePickerMap")); }},
        {"the arrow", [this] { click(QStringLiteral("placePickerBack")); }},
    };
    for (const Way& way : ways) {
        click(QStringLiteral("loadPlacePicker"));
        settle();
        ASSERT_NE(picker(), nullptr) << way.name;
        way.back();
        settle();
        EXPECT_NE(picker(), nullptr) << way.name << ": the first back after opening keeps the picker";
        way.back();
        ASSERT_TRUE(testsupport::waitUntil([&] {
            settle();
            return picker() == nullptr;
        })) << way.name
            << ": the second back leaves";
        EXPECT_EQ(navigator().currentRoute(), Routes::PATH_MAP_SELECT_LOCATION) << way.name;
        EXPECT_FALSE(find<QWidget>(QStringLiteral("selectedPlaceAddress"))->isVisible()) << way.name << ": nothing chosen";
    }
}

// "Pick on map" is offered in the receiver's new-address form only where the delivery price
// depends on the point (the business does not use standard charges).
class ReceiverAddressFormMapPick : public testsupport::ScreenTest {};

TEST_F(ReceiverAddressFormMapPick, OfferedOnlyWithoutStandardCharges)
{
    // The large screen's till, which opens the form as a pop-up.
    struct LargeScreen {
        bool before = AppPlateform::isWebOrDesktopPlateform;
        LargeScreen() { AppPlateform::isWebOrDesktopPlateform = true; }
        ~LargeScreen() { AppPlateform::isWebOrDesktopPlateform = before; }
    } large;
    for (const bool standard : {false, true}) {
        auto session = std::make_shared<testsupport::FakeSessionView>();
        Business business;
        business.id = QStringLiteral("biz-1");
        business.useStandardDeliveryCharges = standard;
        session->business = business;
        testsupport::Registered<SessionView, testsupport::FakeSessionView> registered{session};
        ReceiverInfo receiver;
        receiver.id = QStringLiteral("cus-1");
        receiver.name = QStringLiteral("Ayesha Khan");
        bool ended = false;
        fw::spawn(
            [](ReceiverInfo r, bool* flag) -> QCoro::Task<void> {
                co_await ReceiverAddressPicker::addForReceiver(std::move(r), ShippingAddress::empty());
                *flag = true;
            }(receiver, &ended),
            QStringLiteral("test.receiverAddress"));
        settle();
        const char* mode = standard ? "standard charges" : "charges by distance";
        // The map and the point typed by hand belong to an address with a point; a standard
        // charge takes the address as text only. The form asks nothing else of the address.
        const struct {
            const char* name;
            bool shown;
        } parts[] = {
            {"receiverAddressPickOnMap", !standard},  {"receiverAddressLatitudeInput", !standard},
            {"receiverAddressLongitudeInput", !standard}, {"receiverAddressTextInput", true},
            {"receiverAddressPlaceInput", false},     {"receiverAddressStreetInput", false},
            {"receiverAddressFloorInput", false},     {"receiverAddressAreaInput", false},
            {"receiverAddressCityInput", false},      {"receiverAddressInstructionsInput", false},
        };
        for (const auto& part : parts) {
            auto* widget = window()->findChild<QWidget*>(QString::fromLatin1(part.name));
            EXPECT_EQ(widget != nullptr && widget->isVisible(), part.shown) << part.name << ", " << mode;
        }
        click(QStringLiteral("receiverAddressBackButton"));
        ASSERT_TRUE(testsupport::waitUntil([&] {
            settle();
            return ended;
        }));
    }
}

} // namespace place_picker_screen_test
