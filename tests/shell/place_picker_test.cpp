/*
 * Drives the place picker dialog and the location prompt through their real widgets, with a
 * scripted back end answering the HTTP calls. PlacePickerView points the address root at that back
 * end, signs the customer in and collects what the dialog hands back in two vectors, so a test
 * opens, types, clicks and then reads the vectors. Replies have to be scripted before the dialog
 * opens, because the opening point is looked up straight away. Fake position sources stand in for
 * the device where a test needs a fix to arrive late or the location service to be off. Session
 * state, the address root, the HTTP client and the registry outlive a test, so the fixture and
 * small local guards put them back.
 */
#include "app/core/custom_controllers/option_data_controllers.h"
#include "app/core/secure/secure_store.h"
#include "app/core/services/address_selection_service.h"
#include "app/core/utils/app_plateform.h"
#include "app/shell/location/address_suggestion_list.h"
#include "app/core/session/session.h"
#include "app/shell/location/location_prompt_dialog.h"
#include "data/remote/base_client/constants/url_contants.h"
#include "data/remote/v1/core/v1_dio_client.h"
#include "framework/async.h"
#include "framework/completer.h"
#include "framework/navigator.h"
#include "place_picker/place_picker_dialog.h"
#include "framework/registry.h"
#include "support/async.h"
#include "support/program_probes.h"
#include "support/screen_fixture.h"
#include "support/test_box.h"

#include <QtCore/QBuffer>
#include <QtCore/QTemporaryDir>
#include <QtGui/QImage>
#include <QtGui/QPainter>
#include <QtTest/QTest>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListView>
#include <QtWidgets/QPushButton>
#include <gtest/gtest.h>

namespace place_picker_test {

// Builds on ShippingAddress::empty(), so a field other than the id and the text has the value an
// empty address gives it. Both strings are read as UTF-8.
ShippingAddress saved(const char* id, const char* text)
{
    ShippingAddress a = ShippingAddress::empty();
    a.id = QString::fromUtf8(id);
    a.address = QString::fromUtf8(text);
    return a;
}

TEST(PlacePicker, WhenThePreviousAddressesActionShows)
{
    const auto none = std::make_shared<fw::RxList<ShippingAddress>>();
    const auto two = std::make_shared<fw::RxList<ShippingAddress>>();
    two->set({saved("a1", "Home"), saved("a2", "Work")});
    // One row of the table: the three inputs to the controller and whether the action is expected
    // to show. The first three rows each take one condition away from the last, which proves that
    // signing in, offering the list and having an address are all needed.
    struct Case {
        const char* name;
        bool signedIn;
        bool showPrevious;
        std::shared_ptr<fw::RxList<ShippingAddress>> addresses;
        bool shows;
    };
    const Case cases[] = {
        {"signed out", false, true, two, false},
        {"signed in without addresses", true, true, none, false},
        {"the list not offered", true, false, two, false},
        {"signed in with addresses", true, true, two, true},
    };
    for (const auto& c : cases) {
        // A new controller per row starts outside list mode, so the list mode set at the end of
        // one row cannot reach the next.
        PlacePickerController controller(kDefaultPickerPosition, c.signedIn, c.showPrevious, c.addresses);
        EXPECT_EQ(controller.showsPreviousAddressesAction(), c.shows) << c.name;
        EXPECT_FALSE(controller.showsPickFromMapAction()) << c.name;
        // List mode swaps the two actions: the previous-addresses action goes in all four rows,
        // even the one that showed it, and the way back to the map appears.
        controller.listMode.set(true);
        EXPECT_FALSE(controller.showsPreviousAddressesAction()) << c.name << ": hidden in list mode";
        EXPECT_TRUE(controller.showsPickFromMapAction()) << c.name;
    }
    // Width and height are both taken from the screen's width: 1920 x 0.6 = 1152 and 1920 x 0.4 =
    // 768. A height taken from 1080 by the same factor would be 432.
    const auto wide = PlacePickerGeometry::forScreen(QSize(1920, 1080), true);
    EXPECT_EQ(wide.size, QSize(1152, 768)) << "both factors of the screen width";
    EXPECT_FALSE(wide.fullScreen);
    // The small screen is filled exactly, with no factor applied: 900 x 700 in, 900 x 700 out.
    const auto narrow = PlacePickerGeometry::forScreen(QSize(900, 700), false);
    EXPECT_EQ(narrow.size, QSize(900, 700));
    EXPECT_TRUE(narrow.fullScreen);
}

// A small picture standing in for the back end's static map, as inline data.
QString mapPicture()
{
    QImage image(600, 180, QImage::Format_RGB32);
    image.fill(QColor(0xE8, 0xEE, 0xE4));
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(0xFF, 0xFF, 0xFF), 14));
    p.drawLine(0, 120, 600, 60);
    p.drawLine(220, 0, 330, 180);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xE5, 0x39, 0x35));
    p.drawEllipse(QPointF(300, 80), 12, 12);
    // The painter has to finish before the image is encoded, since it may still hold the image
    // while active.
    p.end();
    QByteArray png;
    QBuffer buffer(&png);
    // QImage::save writes to a device that is already open for writing; the bytes land in png
    // through the buffer.
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return QStringLiteral("data:image/png;base64,") + QString::fromLatin1(png.toBase64());
}

class PlacePickerView : public testsupport::ScreenTest {
protected:
    // The order matters: the old root is read before the rebind replaces it, and the client is
    // reset after the rebind so that it is rebuilt for the new root. A failed ASSERT here skips
    // the test body, but gtest still runs TearDown.
    void SetUp() override
    {
        // The storefront keeps the customer's saved addresses in the box.
        ASSERT_TRUE(testsupport::openTestBox(m_keys, m_dir.path() + QStringLiteral("/appdata")));
        m_rootBefore = UrlContants::V1_BASE();
        ASSERT_TRUE(UrlContants::rebindFromApiRoot(backend().baseUrl() + QStringLiteral("/api")));
        remote::V1DioClient::instance().reset(); // the client keeps the address it was built for
        Session::userLoginInState().set(true);
    }
    void TearDown() override
    {
        Session::userLoginInState().set(false);
        // The list belongs to a shared controller and not to the fixture, so addresses left in it
        // could show up in a later test.
        savedList().set({});
        // rebindFromApiRoot takes the root without its version part, so the three characters of
        // "/v1" are cut: a saved ".../api/v1" goes back in as ".../api". If SetUp stopped before
        // saving a root, the string is empty, the test fails and nothing is rebound.
        if (m_rootBefore.endsWith(QStringLiteral("/v1")))
            UrlContants::rebindFromApiRoot(m_rootBefore.chopped(3));
        remote::V1DioClient::instance().reset();
        fw::Registry::instance().remove<CustomSfrOrderDetailController>({}, fw::Registry::RemoveMode::Force);
        HiveServiceProbe::reset();
    }
    // The customer's saved addresses as the storefront holds them: the list the dialog offers.
    static fw::RxList<ShippingAddress>& savedList()
    {
        return CustomBaseController::instance()->shippingAddressController()->shippingAddresses;
    }
    // Opens the dialog; the callbacks record what came back.
    void open(bool showPrevious = true)
    {
        // The dialog runs as a spawned coroutine, so this returns while it is still open. The
        // callbacks capture the fixture and append to its vectors, which means results from
        // several openings in one test add up.
        fw::spawn(showPlacePickerDialog(
                      window(), kDefaultPickerPosition, [this](PickResult p) { places.push_back(p); },
                      [this](ShippingAddress a) { addresses.push_back(a); }, false, showPrevious),
                  QStringLiteral("test.placePicker"));
        settle();
    }
    bool visible(const char* name)
    {
        // A missing widget and a hidden one both give false, so an EXPECT_FALSE on this does not
        // tell the two apart.
        auto* w = window()->findChild<QWidget*>(QString::fromUtf8(name));
        return w && w->isVisible();
    }
    // The shown widget of that name inside the dialog's address picker, or null.
    template <typename T = QWidget>
    T* inPicker(const char* name)
    {
        // The search starts at the picker, so a widget of the same name elsewhere in the window is
        // not matched. A picker that is not there gives null as well.
        auto* picker = window()->findChild<QWidget*>(QStringLiteral("desktopAddressPicker"));
        auto* w = picker ? picker->findChild<T*>(QString::fromUtf8(name)) : nullptr;
        return w && w->isVisible() ? w : nullptr;
    }
    // The address the picker shows under its preview ("" while none).
    QString pickerAddress()
    {
        // A label that is missing, hidden or blank gives the same empty string.
        auto* label = inPicker<QLabel>("desktopPickerAddress");
        return label ? label->text() : QString();
    }
    // The picker named its opening point (its lookups of it have answered).
    void waitForTheOpeningPoint()
    {
        // Each poll settles first so that pending replies and widget updates are handled before
        // the label is read. The expected text is latitude then longitude with six decimals:
        // 33.7022 becomes "33.702200". A failed ASSERT leaves just this helper, so callers wrap it
        // in ASSERT_NO_FATAL_FAILURE.
        ASSERT_TRUE(testsupport::waitUntil([&] {
            settle();
            return pickerAddress() == QLatin1String("33.702200, 73.071200");
        })) << pickerAddress().toStdString();
    }
    // Types into the picker's address bar, waits for its suggestions and chooses the first one.
    void choosePlace(const QString& typed)
    {
        QLineEdit* input = inPicker<QLineEdit>("addressFieldInput");
        ASSERT_TRUE(input) << "the dialog shows the desktop address picker";
        input->setFocus(Qt::OtherFocusReason);
        QTest::keyClicks(input, typed);
        settle(std::chrono::milliseconds(501));
        // Declared outside the lambda so that the click below uses the list found by the last
        // poll.
        kit::AddressSuggestionList* list = nullptr;
        ASSERT_TRUE(testsupport::waitUntil([&] {
            settle();
            list = window()->findChild<kit::AddressSuggestionList*>(QStringLiteral("addressSuggestionList"));
            // Being visible is not enough: there must be a row before rowRect(0) can name a place
            // to click.
            return list && list->isVisible() && list->model()->rowCount() > 0;
        })) << backend().requests().size();
        // Item views take their mouse events on the viewport, so the click is sent there and not
        // to the list itself.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->rowRect(0).center());
        settle();
    }
    // The static map pictures asked for a point at this latitude.
    size_t picturesAt(const char* latitude)
    {
        // Counts requests made, whether or not a picture was shown. The latitude is matched as the
        // start of the value, so "31.5204" counts a request with centerLat=31.5204 and also one
        // with centerLat=31.520400.
        size_t n = 0;
        for (const auto& r : backend().requestsTo("GET", "/api/v1/integrations/maps/static-map"))
            n += r.target.find(std::string("centerLat=") + latitude) != std::string::npos ? 1 : 0;
        return n;
    }
    // Scripts the two steps of a search: the prediction's place_id, plc-lib, is the one the
    // details reply describes. The static map is left to the test, since the answer to it is what
    // differs between them. Scripting has to come before choosePlace.
    void scriptPlace()
    {
        backend().on("GET", "/api/v1/geo/autocomplete",
                     testsupport::ScriptedReply::json(200,
                                                      R"({"success":true,"data":{"status":"OK","predictions":[)"
                                                      R"({"description":"Liberty Market, Lahore","place_id":"plc-lib"}]}})"));
        backend().on("GET", "/api/v1/geo/place-details",
                     testsupport::ScriptedReply::json(200, R"({"success":true,"data":{"status":"OK","result":{
                         "place_id":"plc-lib","formatted_address":"Liberty Market, Lahore",
                         "geometry":{"location":{"lat":31.5204,"lng":74.3587}},
                         "address_components":[
                           {"long_name":"Noor Jahan Road","types":["route"]},
                           {"long_name":"Gulberg III","types":["sublocality","political"]},
                           {"long_name":"Lahore","types":["locality","political"]},
                           {"long_name":"Pakistan","types":["country","political"]}]}}})"));
    }
    // Clicks the list's row `row`.
    void clickRow(int row)
    {
        auto* list = find<QListView>(QStringLiteral("savedAddressList"));
        // visualRect is in viewport coordinates, matching the widget clicked. The row must exist,
        // because an invalid index has an empty rectangle and names nothing to click.
        const QRect r = list->visualRect(list->model()->index(row, 0));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, r.center());
        settle();
    }

    // Filled by the callbacks in the order the answers come. gtest builds a new fixture for each
    // test, so both vectors start empty there, but they are not cleared between two openings
    // within a test.
    std::vector<PickResult> places;
    std::vector<ShippingAddress> addresses;
    QString m_rootBefore;
    QTemporaryDir m_dir;
    InMemorySecureStore m_keys;
};

// The dialog's new place comes from the desktop address picker: it opens at the initial
// position (named by its coordinates where the geocoder knows nothing there), a suggestion chosen
// shows its address and picture, and Confirm answers the dialog with it.
TEST_F(PlacePickerView, ASuggestedPlaceShowsOnTheMapAndConfirmsWithItsStreetCityAndPoint)
{
    scriptPlace();
    // The data address can be pasted into the JSON as it is: base64 uses letters, digits, "+", "/"
    // and "=", none of which needs escaping.
    const std::string map = "{\"success\":true,\"data\":{\"url\":\"" + mapPicture().toStdString() + "\"}}";
    backend().on("GET", "/api/v1/integrations/maps/static-map", testsupport::ScriptedReply::json(200, map));
    open();
    EXPECT_FALSE(visible("previousAddressesButton")) << "no saved addresses";
    // Waiting for the opening point first means the later wait sees the address change from the
    // coordinates to the chosen place.
    ASSERT_TRUE(testsupport::waitUntil([&] {
        settle();
        return pickerAddress() == QLatin1String("33.702200, 73.071200");
    })) << "opens at the initial position: " << pickerAddress().toStdString();
    ASSERT_NO_FATAL_FAILURE(choosePlace(QStringLiteral("liberty")));
    ASSERT_TRUE(testsupport::waitUntil([&] {
        settle();
        // The address and the picture come from separate requests, so the text alone does not show
        // that loading is over. A visible image could still be the opening point's, hence the
        // checks that the spinner and the fallback are gone too.
        return pickerAddress() == QLatin1String("Liberty Market, Lahore") && inPicker("desktopPickerImage")
            && !inPicker("desktopPickerPreviewSpinner") && !inPicker("desktopPickerFallback");
    })) << pickerAddress().toStdString() << " / " << backend().requests().size();
    // The suggestions came from the proxy's place search, and no address was geocoded as typed.
    EXPECT_FALSE(backend().requestsTo("GET", "/api/v1/geo/autocomplete").empty());
    EXPECT_TRUE(backend().requestsTo("GET", "/api/v1/integrations/maps/geocode").empty());
    EXPECT_EQ(picturesAt("31.5204"), 1u) << "the chosen place's picture";
    screenshot(QStringLiteral("place_picker_map"));
    click(QStringLiteral("desktopPickerConfirm"));
    ASSERT_EQ(places.size(), 1u);
    ASSERT_TRUE(places[0].location.has_value());
    EXPECT_DOUBLE_EQ(places[0].location->latitude, 31.5204);
    EXPECT_DOUBLE_EQ(places[0].location->longitude, 74.3587);
    // As the storefront takes it: the place's city and point fill the address; its street and
    // area are left for the customer, empty.
    ShippingAddress current = ShippingAddress::empty();
    // Street and area start with old values so that finding them empty later proves they were
    // cleared. The name is set to prove that it is kept.
    current.fullName = QStringLiteral("Demo Customer");
    current.street = QStringLiteral("Old street");
    current.area = QStringLiteral("Old area");
    Session::userLoginInState().set(false); // the current address is kept as the customer's, not a new one
    const ShippingAddress filled = AddressSelectionService::shippingAddressFromPickResult(current, places[0], false);
    // The details reply does name a route, Noor Jahan Road, and a sublocality, Gulberg III, so
    // empty fields here show that neither is copied across.
    EXPECT_TRUE(filled.street.isEmpty()) << filled.street.toStdString();
    EXPECT_TRUE(filled.area.isEmpty()) << filled.area.toStdString();
    EXPECT_TRUE(filled.province.isEmpty());
    EXPECT_TRUE(filled.floor.isEmpty());
    EXPECT_EQ(filled.city, QStringLiteral("Lahore"));
    // The point is stored as text in its short form, "31.5204", unlike the picker's label, which
    // pads to six decimals.
    EXPECT_EQ(filled.latitude, QStringLiteral("31.5204"));
    EXPECT_EQ(filled.longitude, QStringLiteral("74.3587"));
    EXPECT_EQ(filled.fullName, QStringLiteral("Demo Customer"));
    EXPECT_TRUE(addresses.empty());
    EXPECT_FALSE(visible("placePickerDialog")) << "closed before the callback";
}

// A suggestion whose details carry no point changes nothing: the storefront would be handed an
// address it cannot price. Confirm still gives the place the picker already held.
TEST_F(PlacePickerView, ASuggestionWithoutAPointChangesNothing)
{
    backend().on("GET", "/api/v1/geo/autocomplete",
                 testsupport::ScriptedReply::json(200,
                                                  R"({"success":true,"data":{"status":"OK","predictions":[)"
                                                  R"({"description":"Somewhere, Lahore","place_id":"plc-x"}]}})"));
    // The reply succeeds and has an address but no geometry, so there is no point to move to.
    backend().on("GET", "/api/v1/geo/place-details",
                 testsupport::ScriptedReply::json(
                     200, R"({"success":true,"data":{"status":"OK","result":{"formatted_address":"Somewhere, Lahore"}}})"));
    open();
    ASSERT_TRUE(testsupport::waitUntil([&] {
        settle();
        return pickerAddress() == QLatin1String("33.702200, 73.071200");
    })) << pickerAddress().toStdString();
    ASSERT_NO_FATAL_FAILURE(choosePlace(QStringLiteral("somewhere")));
    // Nothing visible is due to change, so the details request itself is the sign that the choice
    // was acted on. The settle after the wait gives its reply time to be handled before the
    // address is checked.
    ASSERT_TRUE(testsupport::waitUntil([&] {
        settle();
        return !backend().requestsTo("GET", "/api/v1/geo/place-details").empty();
    }));
    settle();
    EXPECT_EQ(pickerAddress(), QStringLiteral("33.702200, 73.071200"));
    // The same static-map path serves all points, so a second request would mean that the picker
    // had tried to move.
    EXPECT_EQ(backend().requestsTo("GET", "/api/v1/integrations/maps/static-map").size(), 1u) << "only the opening point's";
    click(QStringLiteral("desktopPickerConfirm"));
    ASSERT_EQ(places.size(), 1u);
    ASSERT_TRUE(places[0].location.has_value());
    EXPECT_DOUBLE_EQ(places[0].location->latitude, kDefaultPickerPosition.latitude);
    EXPECT_DOUBLE_EQ(places[0].location->longitude, kDefaultPickerPosition.longitude);
}

TEST_F(PlacePickerView, SavedAddressesNeedASelectionWithTwoAndAnswerAtOnceWithOne)
{
    savedList().set(
        {saved("a1", "House 12, Street 4, F-7/2, Islamabad"), saved("a2", "Office 3, Blue Area, Jinnah Avenue, Islamabad")});
    open();
    click(QStringLiteral("previousAddressesButton"));
    EXPECT_TRUE(visible("pickFromMapButton"));
    EXPECT_FALSE(visible("previousAddressesButton"));
    auto* select = find<QPushButton>(QStringLiteral("selectAddressButton"));
    EXPECT_FALSE(select->isEnabled()) << "until a tile is chosen";
    // The second row is chosen so that an answer of a2 cannot come from simply taking the first
    // address.
    clickRow(1);
    EXPECT_TRUE(addresses.empty()) << "a tap chooses, it does not answer";
    EXPECT_TRUE(select->isEnabled());
    screenshot(QStringLiteral("place_picker_saved_addresses"));
    click(QStringLiteral("selectAddressButton"));
    ASSERT_EQ(addresses.size(), 1u);
    EXPECT_EQ(addresses[0].id, QStringLiteral("a2"));

    // One saved address: a single tap answers, and there is no "Select Address".
    savedList().set({saved("a9", "Flat 1, Gulberg III, Lahore")});
    // The vector still holds a2 from the first opening, so this answer is the second entry: [a2,
    // a9].
    open();
    click(QStringLiteral("previousAddressesButton"));
    EXPECT_FALSE(visible("selectAddressButton"));
    clickRow(0);
    ASSERT_EQ(addresses.size(), 2u);
    EXPECT_EQ(addresses[1].id, QStringLiteral("a9"));

    // The close button gives neither callback.
    open();
    click(QStringLiteral("placePickerCloseButton"));
    EXPECT_EQ(addresses.size(), 2u);
    EXPECT_TRUE(places.empty());
    EXPECT_FALSE(visible("placePickerDialog"));

    // With the list not offered, even a signed-in customer with addresses does not see it.
    open(false);
    EXPECT_FALSE(visible("previousAddressesButton"));
    // The test ends with the dialog open, so its lookups are awaited before TearDown changes the
    // root and resets the client.
    ASSERT_NO_FATAL_FAILURE(waitForTheOpeningPoint());
}

// The storefront's list fills while the dialog is open (the sign-in's load of the saved addresses
// answers after the dialog came up): the action and the list follow it, and an address added
// then is offered too.
TEST_F(PlacePickerView, TheSavedAddressesFollowTheStorefrontsListWhileOpen)
{
    open();
    EXPECT_FALSE(visible("previousAddressesButton")) << "nothing saved yet";
    // Set with the dialog already up and not reopened, so the action can appear only by the dialog
    // following the list.
    savedList().set({saved("a1", "House 12, Street 4, F-7/2, Islamabad")});
    settle();
    ASSERT_TRUE(visible("previousAddressesButton")) << "the loaded address is offered";
    click(QStringLiteral("previousAddressesButton"));
    EXPECT_FALSE(visible("selectAddressButton")) << "a single address answers at once";
    // Going from one address to two while the list is on screen also changes how it answers: a tap
    // now selects, and the button has to appear.
    savedList().append(saved("a2", "Office 3, Blue Area, Jinnah Avenue, Islamabad"));
    settle();
    auto* list = find<QListView>(QStringLiteral("savedAddressList"));
    ASSERT_EQ(list->model()->rowCount(), 2);
    EXPECT_EQ(list->model()->index(1, 0).data().toString(), QStringLiteral("Office 3, Blue Area, Jinnah Avenue, Islamabad"));
    EXPECT_TRUE(visible("selectAddressButton")) << "two addresses need a choice";
    clickRow(1);
    click(QStringLiteral("selectAddressButton"));
    ASSERT_EQ(addresses.size(), 1u);
    EXPECT_EQ(addresses[0].id, QStringLiteral("a2"));

    // A signed-out customer is never offered the list, whatever the storefront holds.
    Session::userLoginInState().set(false);
    open();
    EXPECT_FALSE(visible("previousAddressesButton"));
    ASSERT_NO_FATAL_FAILURE(waitForTheOpeningPoint());
}

// A position source whose fix comes when the test hands it over.
struct HeldFix final : GeoSource {
    // currentPosition stays suspended until the test completes this. With the service on and
    // permission granted in the overrides below, the wait for the fix is the one thing left to
    // hold the flow.
    fw::Completer<std::optional<GeoCoordinates>> fix;
    bool isLocationServiceEnabled() override { return true; }
    GeoPermission checkPermission() override { return GeoPermission::whileInUse; }
    QCoro::Task<GeoPermission> requestPermission() override { co_return GeoPermission::whileInUse; }
    QCoro::Task<std::optional<GeoCoordinates>> currentPosition(QString*) override
    {
        // Kept in a local so that it lives in the coroutine's frame for as long as the wait lasts.
        auto waiting = fix.completion();
        co_return co_await waiting;
    }
    void openAppSettings() override {}
    void openLocationSettings() override {}
};

// Asked to find the position first, the dialog waits behind a progress dialog that nothing but the
// fix takes down; then the dialog opens at the position found, held 40 in from its sheet's edges.
TEST_F(PlacePickerView, APositionAskedForFirstIsAwaitedBehindABlockingProgressDialog)
{
    auto geo = std::make_shared<HeldFix>();
    // Registered before the dialog is spawned so that its search for a position finds this source.
    // The test keeps its own pointer in order to complete the fix later.
    fw::Registry::instance().put<GeoSource>(geo);
    // A guard and not a last line, because a failed ASSERT returns early and the source would then
    // stay registered for later tests.
    struct Unregister {
        ~Unregister() { fw::Registry::instance().remove<GeoSource>({}, fw::Registry::RemoveMode::Force); }
    } unregister;
    // Spawned directly because open() passes false for the argument that asks for the position
    // first.
    fw::spawn(showPlacePickerDialog(
                  window(), kDefaultPickerPosition, [this](PickResult p) { places.push_back(p); },
                  [this](ShippingAddress a) { addresses.push_back(a); }, true, true),
              QStringLiteral("test.placePicker"));
    settle();
    ASSERT_TRUE(navigator().top().has_value());
    EXPECT_EQ(navigator().top()->name, QStringLiteral("/progress"));
    EXPECT_TRUE(visible("blockingProgressSpinner"));
    EXPECT_FALSE(visible("placePickerDialog"));
    screenshot(QStringLiteral("place_picker_finding_position"));
    // Neither Escape nor a tap beside the spinner takes it down.
    QTest::keyClick(window(), Qt::Key_Escape);
    // The point lies near the window's corner, away from the spinner, where a dismissible dialog
    // would take a tap as a request to close.
    QTest::mouseClick(window(), Qt::LeftButton, {}, QPoint(20, 20));
    settle();
    EXPECT_EQ(navigator().top()->name, QStringLiteral("/progress"));

    // The fix differs from kDefaultPickerPosition, so the address checked at the end shows which
    // of the two points the dialog opened at.
    geo->fix.complete(GeoCoordinates{31.5204, 74.3587});
    ASSERT_TRUE(testsupport::waitUntil([&] {
        settle();
        return visible("placePickerDialog");
    }));
    EXPECT_FALSE(visible("blockingProgressSpinner"));
    EXPECT_NE(navigator().top()->name, QStringLiteral("/progress"));
    auto* dialog = find<QWidget>(QStringLiteral("placePickerDialog"));
    auto* sheet = find<QWidget>(QStringLiteral("placePickerSheet"));
    // geometry() is relative to the parent, so the top left corner gives the inset directly. The
    // sheet is then 80 larger each way, 40 for each side.
    EXPECT_EQ(dialog->geometry(), QRect(QPoint(40, 40), dialog->size())) << "40 in from the sheet's edges";
    EXPECT_EQ(sheet->size(), dialog->size() + QSize(80, 80));
    ASSERT_TRUE(testsupport::waitUntil([&] {
        settle();
        return pickerAddress() == QLatin1String("31.520400, 74.358700");
    })) << pickerAddress().toStdString();
    click(QStringLiteral("placePickerCloseButton"));
}

// The position source with the location service switched off.
struct LocationOff final : GeoSource {
    bool isLocationServiceEnabled() override { return false; }
    GeoPermission checkPermission() override { return GeoPermission::whileInUse; }
    QCoro::Task<GeoPermission> requestPermission() override { co_return GeoPermission::whileInUse; }
    // Returns a position and not nullopt, so a flow that went on past the disabled service would
    // end with a value and fail the last check of the test.
    QCoro::Task<std::optional<GeoCoordinates>> currentPosition(QString*) override { co_return GeoCoordinates{}; }
    void openAppSettings() override {}
    void openLocationSettings() override {}
};

// Uses the plain screen fixture: the prompt needs no saved addresses, sign-in or address root.
class LocationPromptView : public testsupport::ScreenTest {};

TEST_F(LocationPromptView, TheServiceOffPromptHoldsTheFlowUntilClosed)
{
    // The flag is global, so a guard sets it back to false even when an ASSERT ends the test
    // early.
    struct DesktopBuild {
        DesktopBuild() { AppPlateform::isWebOrDesktopPlateform = true; }
        ~DesktopBuild() { AppPlateform::isWebOrDesktopPlateform = false; }
    } desktop;
    LocationService service(std::make_shared<LocationOff>(), std::make_shared<NavigatorLocationPrompts>());
    // The two levels tell two states apart: an empty outer optional means the call has not
    // returned yet, an empty inner one means it returned without a position.
    std::optional<std::optional<GeoCoordinates>> result;
    fw::spawn([&]() -> QCoro::Task<void> { result = co_await service.getCurrentLocation(window()); },
              QStringLiteral("test.location"));
    settle();
    EXPECT_FALSE(result.has_value()) << "waits for the prompt";
    EXPECT_EQ(find<QLabel>(QStringLiteral("locationPromptTitle"))->text(), QStringLiteral("Enable Location Service"));
    EXPECT_EQ(find<QPushButton>(QStringLiteral("locationPromptButton0"))->text(), QStringLiteral("Ok, Got it!"));
    screenshot(QStringLiteral("location_prompt_service_off"));
    click(QStringLiteral("locationPromptButton0"));
    ASSERT_TRUE(testsupport::waitUntil([&] {
        settle();
        return result.has_value();
    }));
    // The outer value is known to be set by now, so this checks the inner one: closing the prompt
    // ends the call with no position.
    EXPECT_FALSE(result->has_value());
}

// A found place whose map picture is missing, refused or unreadable shows the fallback under the
// search and is still confirmed by its address.
struct MapAnswerRow {
    // Also used as the test's name suffix, so it must be unique and made of characters gtest
    // allows in names.
    const char* name;
    // Pasted into the JSON reply unescaped, so it must not contain quotes or backslashes.
    std::string url;
};

class PlacePickerWithoutMap : public PlacePickerView, public ::testing::WithParamInterface<MapAnswerRow> {};

TEST_P(PlacePickerWithoutMap, SaysThereIsNoPictureAndStillConfirmsThePlace)
{
    scriptPlace();
    // The back end reports success in all rows; just the picture's address varies. The opening
    // point gets the same answer, so the fallback can be up before a place is chosen.
    backend().on("GET", "/api/v1/integrations/maps/static-map",
                 testsupport::ScriptedReply::json(200, "{\"success\":true,\"data\":{\"url\":\"" + GetParam().url + "\"}}"));
    open();
    ASSERT_TRUE(testsupport::waitUntil([&] {
        settle();
        return pickerAddress() == QLatin1String("33.702200, 73.071200");
    })) << pickerAddress().toStdString();
    ASSERT_NO_FATAL_FAILURE(choosePlace(QStringLiteral("liberty")));
    ASSERT_TRUE(testsupport::waitUntil([&] {
        settle();
        // Since the fallback may date from the opening point, the wait also needs the chosen
        // address and no spinner.
        return pickerAddress() == QLatin1String("Liberty Market, Lahore") && inPicker("desktopPickerFallback")
            && !inPicker("desktopPickerPreviewSpinner");
    })) << pickerAddress().toStdString();
    EXPECT_EQ(inPicker<QLabel>("desktopPickerFallbackText")->text(),
              QStringLiteral("Search for your address above to see a map preview."));
    // Shows that a picture was asked for at the chosen point, so the fallback follows from the
    // answer and not from a request that was skipped.
    EXPECT_EQ(picturesAt("31.5204"), 1u);
    click(QStringLiteral("desktopPickerConfirm"));
    ASSERT_EQ(places.size(), 1u);
    EXPECT_EQ(places[0].formattedAddress, QStringLiteral("Liberty Market, Lahore"));
}

// The lambda turns the row's name into the suffix, so a failing row is reported by name and not by
// its index.
INSTANTIATE_TEST_SUITE_P(Rows, PlacePickerWithoutMap,
                         ::testing::Values(MapAnswerRow{"NoPictureAddress", ""},
                                           MapAnswerRow{"ALocalPathIsRefused", "file:///etc/hosts"},
                                           MapAnswerRow{"APictureThatDoesNotDecode", "data:image/png;base64,AAAA"}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace place_picker_test
