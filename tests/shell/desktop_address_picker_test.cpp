// The desktop address picker against the fake back end's geo proxy and static map: the point it
// opens at, a chosen suggestion, the device's position (a position port the test answers by
// hand), Confirm, and which of two overlapping resolutions is kept.
#include "app/core/session/session.h"
#include "app/theme/custom_font_style.h"
#include "data/remote/base_client/constants/url_contants.h"
#include "data/remote/v1/core/v1_dio_client.h"
#include "framework/async.h"
#include "framework/completer.h"
#include "place_picker/desktop_address_picker_view.h"
#include "support/async.h"
#include "support/caught_toasts.h"
#include "support/screen_fixture.h"

#include <QtCore/QUrlQuery>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>

#include <gtest/gtest.h>

#include <cmath>

namespace desktop_address_picker_test {

// Drives DesktopAddressPickerState directly, and in the last two tests through the view and the
// dialog, with scripted HTTP replies. A test scripts the routes, starts one of the picker's
// coroutines and turns the event loop until `resolving` or `locating` falls. It then compares the
// observable fields, the recorded requests, the toasts and the results handed to Confirm. The
// fixture and the picker share `m_position`: it exists only once the picker has asked for a
// position, so a test must let that ask happen before it completes it.
const char* kNearF7 =
    R"({"success":true,"data":{"status":"OK","results":[{"place_id":"plc-1","formatted_address":"F-7 Markaz, Islamabad",
    "geometry":{"location":{"lat":33.721,"lng":73.056}},"address_components":[{"long_name":"Islamabad","types":["locality"]}]}]}})";
// The envelope reports success and only the inner status says that no place was found, so this is
// an answer without an address, not a failed request.
const char* kNothingNear = R"({"success":true,"data":{"status":"ZERO_RESULTS","results":[]}})";
// Place details carry one object under "result", where reverse geocoding carries a list under
// "results".
const char* kBlueArea =
    R"({"success":true,"data":{"status":"OK","result":{"place_id":"plc-2","formatted_address":"Blue Area, Islamabad",
    "geometry":{"location":{"lat":33.7104,"lng":73.0598}}}}})";
// Sent with HTTP 200 and "success" true, so the failure shows only in the inner status.
const char* kNotFound = R"({"success":true,"data":{"status":"NOT_FOUND"}})";
const char* kMapLink = R"({"success":true,"data":{"url":"https://maps.example.test/static.png"}})";
const char* kMapWithoutLink = R"({"success":true,"data":{}})";

class DesktopAddressPicker : public testsupport::ScreenTest {
protected:
    void SetUp() override
    {
        // The API root is shared by the whole process, so it is read before the rebinding and kept
        // for TearDown.
        m_rootBefore = UrlContants::V1_BASE();
        // The root is given without its version; requests then arrive under /api/v1, which is how
        // the scripted routes are written. A failed rebinding ends the test before it can send
        // anything to another address.
        ASSERT_TRUE(UrlContants::rebindFromApiRoot(backend().baseUrl() + QStringLiteral("/api")));
        // Reset after the root has changed, so that the shared client does not carry its earlier
        // state into this test.
        remote::V1DioClient::instance().reset();
    }
    void TearDown() override
    {
        // The saved value carries the version but rebinding takes the root without it: chopping
        // three characters turns ".../api/v1" into ".../api".
        if (m_rootBefore.endsWith(QStringLiteral("/v1")))
            UrlContants::rebindFromApiRoot(m_rootBefore.chopped(3));
        remote::V1DioClient::instance().reset();
    }
    // The program's ports, but the device's position comes from `m_position` when it is answered.
    DesktopAddressPickerPorts ports()
    {
        DesktopAddressPickerPorts p = DesktopAddressPickerPorts::program();
        // The lambda keeps a pointer to the fixture, so a picker holding these ports must not ask
        // for a position after the fixture is gone.
        p.currentLocation = [this](QWidget*) -> QCoro::Task<std::optional<GeoCoordinates>> {
            // Counted before the wait, so a test can see how many asks were made while none is
            // answered yet.
            ++m_positionAsks;
            // Each ask gets a completer of its own and drops the one before, so an earlier ask has
            // to be answered before the next one is made.
            m_position = std::make_unique<fw::Completer<std::optional<GeoCoordinates>>>();
            // Kept in the coroutine's own frame, so the wait does not go through `m_position`,
            // which a later ask replaces.
            auto waiting = m_position->completion();
            co_return co_await waiting;
        };
        return p;
    }
    std::shared_ptr<DesktopAddressPickerState> make(GeoCoordinates start)
    {
        // Every Confirm that hands over a result appends to `confirmed`, so its size tells how
        // often that happened as well as what was passed.
        return std::make_shared<DesktopAddressPickerState>(
            start, [this](PickResult p) { confirmed.push_back(p); }, ports());
    }
    // Runs `task` to its end (the event loop turning meanwhile).
    void run(QCoro::Task<void> task)
    {
        bool done = false;
        // The task and the flag are parameters, not captures: a coroutine keeps its parameters in
        // its frame, while the captures of this temporary lambda would be gone once the statement
        // ends.
        fw::spawn(
            [](QCoro::Task<void> t, bool* flag) -> QCoro::Task<void> {
                // The flag is set only after the task has finished normally; if the task throws,
                // it stays false and the wait below fails.
                co_await std::move(t);
                *flag = true;
            }(std::move(task), &done),
            QStringLiteral("test.desktopPicker"));
        // A failed ASSERT leaves only this helper, so the calling test goes on to its next line
        // with the failure recorded.
        ASSERT_TRUE(testsupport::waitUntil([&] {
            settle();
            return done;
        }));
    }
    std::vector<testsupport::RecordedRequest> mapRequests()
    {
        return backend().requestsTo("GET", "/api/v1/integrations/maps/static-map");
    }
    size_t geoRequests()
    {
        size_t n = 0;
        // Geocoding and static map calls are counted together, so an unchanged count shows that
        // neither an address nor a picture was asked for. The count is a running total; tests
        // compare it with an earlier reading.
        for (const auto& r : backend().requests())
            if (r.path.find("/geo/") != std::string::npos || r.path.find("/maps/") != std::string::npos)
                ++n;
        return n;
    }

    std::vector<PickResult> confirmed;
    // Null until the picker first asks for a position.
    std::unique_ptr<fw::Completer<std::optional<GeoCoordinates>>> m_position;
    int m_positionAsks = 0;
    QString m_rootBefore;
};

// Where the picker opens: the address of the point, or the point itself; its picture, or none.
TEST_F(DesktopAddressPicker, OpensWithTheAddressAndPictureOfItsStartingPoint)
{
    struct Case {
        const char* name;
        const char* near;
        const char* map;
        const char* address;
        // No value stands for a picker without a picture, which is compared directly with
        // `previewLink`.
        std::optional<QString> link;
    };
    const Case cases[] = {
        {"a point the geocoder knows", kNearF7, kMapLink, "F-7 Markaz, Islamabad",
         QStringLiteral("https://maps.example.test/static.png")},
        {"a point it does not know: the coordinates with six decimals", kNothingNear, kMapLink, "33.721000, 73.056000",
         QStringLiteral("https://maps.example.test/static.png")},
        {"no picture link: the result still stands", kNearF7, kMapWithoutLink, "F-7 Markaz, Islamabad", std::nullopt},
    };
    for (const auto& c : cases) {
        // Without this the requests of the earlier rows would still be counted and the check for
        // exactly one map request would fail from the second row on.
        backend().clearRequests();
        backend().on("GET", "/api/v1/geo/reverse-geocode", testsupport::ScriptedReply::json(200, c.near));
        backend().on("GET", "/api/v1/integrations/maps/static-map", testsupport::ScriptedReply::json(200, c.map));
        confirmed.clear();
        auto state = make(GeoCoordinates{33.721, 73.056});
        run(state->loadInitialPreview());
        EXPECT_FALSE(state->resolving.value()) << c.name;
        // An ASSERT, since the next lines dereference the optional.
        ASSERT_TRUE(state->currentResult.value().has_value()) << c.name;
        EXPECT_EQ(state->currentResult.value()->formattedAddress, QString::fromUtf8(c.address)) << c.name;
        EXPECT_EQ(state->searchText.text.value(), QString::fromUtf8(c.address)) << c.name << ": the search bar shows it";
        EXPECT_EQ(state->previewLink.value(), c.link) << c.name;
        const auto asked = mapRequests();
        ASSERT_EQ(asked.size(), 1u) << c.name;
        // The recorded target is parsed as a URL to get at its query, so the parameters can be
        // compared in any order.
        const QUrlQuery query(QUrl(QString::fromStdString(asked[0].target)).query());
        // The values are compared as text: the request must say "33.721", although the same point
        // is shown to the user as "33.721000". The map's centre and its marker are the same point.
        for (const auto& [key, value] :
             {std::pair{"centerLat", "33.721"}, std::pair{"centerLng", "73.056"}, std::pair{"markerLat", "33.721"},
              std::pair{"markerLng", "73.056"}, std::pair{"zoom", "15"}, std::pair{"width", "600"}, std::pair{"height", "180"}})
            EXPECT_EQ(query.queryItemValue(QString::fromLatin1(key)), QString::fromLatin1(value)) << c.name << " " << key;
        state->confirmSelection();
        ASSERT_EQ(confirmed.size(), 1u) << c.name << ": Confirm hands the result over";
        ASSERT_TRUE(confirmed[0].location.has_value());
        EXPECT_DOUBLE_EQ(confirmed[0].location->latitude, 33.721) << c.name;
    }
}

// A chosen suggestion: its details' place, or a toast when it resolves to nothing; Confirm with
// nothing resolved (also while a resolution runs) only says so.
TEST_F(DesktopAddressPicker, ResolvesAChoiceOrSaysItCannotAndConfirmsOnlyAResult)
{
    backend().on("GET", "/api/v1/geo/reverse-geocode", testsupport::ScriptedReply::json(200, kNearF7));
    backend().on("GET", "/api/v1/integrations/maps/static-map", testsupport::ScriptedReply::json(200, kMapLink));
    // The place id is part of the route, so the two ids get different replies within one test.
    backend().on("GET", "/api/v1/geo/place-details?placeId=plc-2", testsupport::ScriptedReply::json(200, kBlueArea));
    backend().on("GET", "/api/v1/geo/place-details?placeId=plc-9", testsupport::ScriptedReply::json(200, kNotFound));
    testsupport::CaughtToasts toasts;
    auto state = make(GeoCoordinates{33.721, 73.056});

    // loadInitialPreview has not run for this state, so there is no result to confirm although the
    // picker has a starting point.
    state->confirmSelection();
    EXPECT_TRUE(confirmed.empty());
    EXPECT_EQ(toasts.caught, QStringList{DesktopAddressPickerState::kNothingChosen}) << "nothing resolved yet";

    AddressResult blue;
    blue.address = QStringLiteral("Blue Area");
    blue.placeId = QStringLiteral("plc-2");
    blue.latitude = 33.7104;
    blue.longitude = 73.0598;
    // Spawned rather than passed to run(), so that the test has control back while the resolution
    // is still under way.
    fw::spawn(state->applyAddressResult(blue), QStringLiteral("test.choice"));
    // Checked before the event loop turns again: the flag has to be up as soon as the choice is
    // applied.
    EXPECT_TRUE(state->resolving.value());
    state->confirmSelection();
    EXPECT_TRUE(confirmed.empty()) << "a resolution starts by clearing the result";
    ASSERT_TRUE(testsupport::waitUntil([&] {
        settle();
        return !state->resolving.value();
    }));
    ASSERT_TRUE(state->currentResult.value().has_value());
    // The text comes from the details reply; the suggestion itself said only "Blue Area".
    EXPECT_EQ(state->currentResult.value()->formattedAddress, QStringLiteral("Blue Area, Islamabad"));
    EXPECT_EQ(state->searchText.text.value(), QStringLiteral("Blue Area, Islamabad"));
    state->confirmSelection();
    ASSERT_EQ(confirmed.size(), 1u);
    EXPECT_DOUBLE_EQ(confirmed[0].location->longitude, 73.0598);

    // Drops what the earlier Confirm presses left, so the comparison below demands exactly one
    // toast from the unknown place.
    toasts.caught.clear();
    AddressResult unknown;
    unknown.address = QStringLiteral("Nowhere");
    unknown.placeId = QStringLiteral("plc-9");
    run(state->applyAddressResult(unknown));
    EXPECT_EQ(toasts.caught, QStringList{DesktopAddressPickerState::kCannotResolve});
    // The earlier Blue Area result is dropped, unlike after a missing device position, where the
    // earlier result stays.
    EXPECT_FALSE(state->currentResult.value().has_value()) << "no current result";
    EXPECT_FALSE(state->previewLink.value().has_value()) << "the fallback preview";
    EXPECT_FALSE(state->resolving.value());

    // A broken geocoding answer (its results not a list) fails the lookup: the picker ends its
    // resolving as for a place it cannot resolve, for a chosen point and for a moved map alike.
    backend().on("GET", "/api/v1/geo/reverse-geocode",
                 testsupport::ScriptedReply::json(200, R"({"success":true,"data":{"status":"OK","results":{"x":1}}})"));
    toasts.caught.clear();
    // No place id is set, so the point is resolved by reverse geocoding its coordinates and meets
    // the broken reply.
    AddressResult point;
    point.address = QStringLiteral("Somewhere");
    point.latitude = 33.7;
    point.longitude = 73.05;
    run(state->applyAddressResult(point));
    EXPECT_EQ(toasts.caught, QStringList{DesktopAddressPickerState::kCannotResolve});
    EXPECT_FALSE(state->resolving.value());
    run(state->applyCoordinates(33.71, 73.06));
    EXPECT_FALSE(state->resolving.value()) << "not left resolving";
    EXPECT_FALSE(state->currentResult.value().has_value());
}

// The device's position: none is a toast with nothing asked of the back end and the earlier
// result kept; a place chosen while the fix is awaited is the one kept; one lookup at a time.
TEST_F(DesktopAddressPicker, CurrentLocationNeverOverwritesALaterChoice)
{
    backend().on("GET", "/api/v1/geo/reverse-geocode", testsupport::ScriptedReply::json(200, kNearF7));
    backend().on("GET", "/api/v1/integrations/maps/static-map", testsupport::ScriptedReply::json(200, kMapLink));
    backend().on("GET", "/api/v1/geo/place-details?placeId=plc-2", testsupport::ScriptedReply::json(200, kBlueArea));
    testsupport::CaughtToasts toasts;
    auto state = make(GeoCoordinates{33.721, 73.056});
    // Gives the picker a result that the missing position must leave alone.
    run(state->loadInitialPreview());
    ASSERT_TRUE(state->currentResult.value().has_value());

    // No position.
    const size_t before = geoRequests();
    fw::spawn(state->useCurrentLocation(nullptr), QStringLiteral("test.locate"));
    // Lets the first ask reach the port before the button is pressed again.
    settle();
    EXPECT_TRUE(state->locating.value());
    fw::spawn(state->useCurrentLocation(nullptr), QStringLiteral("test.locateAgain"));
    settle();
    // A second ask would also replace `m_position`, and the completion below would then answer the
    // wrong one.
    EXPECT_EQ(m_positionAsks, 1) << "a second press while locating asks nothing";
    m_position->complete(std::nullopt);
    ASSERT_TRUE(testsupport::waitUntil([&] {
        settle();
        return !state->locating.value();
    }));
    // One toast for two presses, since the second press started nothing.
    EXPECT_EQ(toasts.caught, QStringList{DesktopAddressPickerState::kNoPosition});
    EXPECT_EQ(geoRequests(), before) << "nothing sent without a position";
    ASSERT_TRUE(state->currentResult.value().has_value()) << "the earlier result kept";
    EXPECT_EQ(state->currentResult.value()->formattedAddress, QStringLiteral("F-7 Markaz, Islamabad"));

    // A position that comes after the user chose a place.
    fw::spawn(state->useCurrentLocation(nullptr), QStringLiteral("test.locateLate"));
    // The ask has to be made before the choice below; it also puts a fresh completer in
    // `m_position`, as the one from the first part is already used.
    settle();
    AddressResult blue;
    blue.placeId = QStringLiteral("plc-2");
    blue.latitude = 33.7104;
    blue.longitude = 73.0598;
    // The choice runs to its end while the position is still awaited, so its own requests are
    // already in the count taken next.
    run(state->applyAddressResult(blue));
    const size_t afterChoice = geoRequests();
    m_position->complete(GeoCoordinates{33.5973, 73.0479});
    // `locating` must fall even though the position that arrived is discarded.
    ASSERT_TRUE(testsupport::waitUntil([&] {
        settle();
        return !state->locating.value();
    }));
    ASSERT_TRUE(state->currentResult.value().has_value());
    EXPECT_EQ(state->currentResult.value()->formattedAddress, QStringLiteral("Blue Area, Islamabad"));
    EXPECT_EQ(geoRequests(), afterChoice) << "the late position is not looked up";

    // A position with no later choice is resolved.
    fw::spawn(state->useCurrentLocation(nullptr), QStringLiteral("test.locateNow"));
    settle();
    m_position->complete(GeoCoordinates{33.7209, 73.0561});
    ASSERT_TRUE(testsupport::waitUntil([&] {
        settle();
        // Both flags are needed: the position arrives first and its lookup follows, so `locating`
        // alone would not show that the address is there.
        return !state->locating.value() && !state->resolving.value();
    }));
    ASSERT_TRUE(state->currentResult.value().has_value());
    // The scripted reply names F-7 whatever the point; the change from Blue Area is what shows
    // that the position was resolved.
    EXPECT_EQ(state->currentResult.value()->formattedAddress, QStringLiteral("F-7 Markaz, Islamabad"));
}

// The view: opens resolving its starting point, shows the picture, the address and a live
// "Use current location"; the fallback view when there is no picture.
TEST_F(DesktopAddressPicker, TheViewShowsThePictureOrTheFallback)
{
    backend().on("GET", "/api/v1/geo/reverse-geocode", testsupport::ScriptedReply::json(200, kNearF7));
    backend().on("GET", "/api/v1/integrations/maps/static-map", testsupport::ScriptedReply::json(200, kMapWithoutLink));
    auto* view = new DesktopAddressPickerView(make(GeoCoordinates{33.721, 73.056}), window());
    view->resize(640, 520);
    view->show();
    // The test never calls loadInitialPreview here, so a result can appear only if the view starts
    // the resolution itself.
    ASSERT_TRUE(testsupport::waitUntil([&] {
        settle();
        return !view->state().resolving.value() && view->state().currentResult.value().has_value();
    }));
    EXPECT_EQ(find<QLabel>(QStringLiteral("desktopPickerAddress"))->text(), QStringLiteral("F-7 Markaz, Islamabad"));
    EXPECT_EQ(find<QLabel>(QStringLiteral("desktopPickerFallbackText"))->text(), DesktopAddressPickerState::kFallbackText);
    EXPECT_TRUE(find<QPushButton>(QStringLiteral("desktopPickerUseLocation"))->isEnabled());
    screenshot(QStringLiteral("desktop_address_picker_fallback"));
    click(QStringLiteral("desktopPickerConfirm"));
    ASSERT_EQ(confirmed.size(), 1u) << "Confirm works without a picture";
    click(QStringLiteral("desktopPickerUseLocation"));
    EXPECT_FALSE(find<QPushButton>(QStringLiteral("desktopPickerUseLocation"))->isEnabled()) << "disabled while locating";
    EXPECT_TRUE(find<QWidget>(QStringLiteral("desktopPickerLocating"))->isVisible());
    // The press above has reached the port, so `m_position` holds the completer for this ask.
    m_position->complete(std::nullopt);
    ASSERT_TRUE(testsupport::waitUntil([&] {
        settle();
        return find<QPushButton>(QStringLiteral("desktopPickerUseLocation"))->isEnabled();
    }));
    // Deleted while the fixture still exists, because the view's state holds callbacks that point
    // to it.
    delete view;
}

// The opener's dialog asks for 640 x 520 and keeps 24 clear of the window's edges: in a large
// window it has its whole size in the middle, in a small one it is cut to the window less 24 on
// every side instead of touching the edges.
TEST_F(DesktopAddressPicker, TheDialogKeepsClearOfTheWindowsEdges)
{
    backend().on("GET", "/api/v1/geo/reverse-geocode", testsupport::ScriptedReply::json(200, kNearF7));
    backend().on("GET", "/api/v1/integrations/maps/static-map", testsupport::ScriptedReply::json(200, kMapWithoutLink));
    // The expected sizes go through the same scaler and rounding, so the rows hold at whatever
    // scale is in force.
    const int inset = int(std::lround(customSizeScaler(24)));
    const QSize design(int(std::lround(customSizeScaler(640))), int(std::lround(customSizeScaler(520))));
    // At a scale of 1 the large window puts the 640 x 520 dialog at (320, 140). The small window
    // is then 600 x 460, which leaves 552 x 412 at (24, 24).
    const struct {
        const char* what;
        QSize window;
        QRect expected;
    } rows[] = {
        {"a large window", QSize(1280, 800),
         QRect(QPoint((1280 - design.width()) / 2, (800 - design.height()) / 2), design)},
        {"a window smaller than the dialog", QSize(design.width() - 40, design.height() - 60),
         QRect(inset, inset, design.width() - 40 - 2 * inset, design.height() - 60 - 2 * inset)},
    };
    for (const auto& row : rows) {
        window()->setFixedSize(row.window);
        settle();
        bool ended = false;
        // The opener's task ends only when its dialog closes, so it is spawned with a flag and not
        // awaited here.
        fw::spawn(
            [](QCoro::Task<std::optional<PickResult>> t, bool* flag) -> QCoro::Task<void> {
                co_await std::move(t);
                *flag = true;
            }(openDesktopAddressPicker(GeoCoordinates{33.721, 73.056}, ports()), &ended),
            QStringLiteral("test.desktopPickerDialog"));
        settle();
        auto* frame = find<QWidget>(QStringLiteral("desktopAddressPickerDialog"));
        ASSERT_TRUE(frame) << row.what;
        // A widget's own position is relative to its parent, so the corner is mapped to the window
        // before it is compared.
        EXPECT_EQ(QRect(frame->mapTo(window(), QPoint(0, 0)), frame->size()), row.expected) << row.what;
        if (row.window == QSize(1280, 800))
            screenshot(QStringLiteral("desktop_address_picker_dialog"));
        // The dialog is the navigator's top route, and its id is what closes it.
        const std::optional<fw::RouteInfo> dialog = navigator().top();
        ASSERT_TRUE(dialog) << row.what;
        EXPECT_TRUE(navigator().close(dialog->id)) << row.what;
        // The opener has to finish within its own row: the flag lives in this iteration, and the
        // next row looks up a dialog of the same name.
        ASSERT_TRUE(testsupport::waitUntil([&] {
            settle();
            return ended;
        })) << row.what;
    }
    // The loop left the window fixed at the last row's size.
    window()->setFixedSize(testsupport::ScreenFixture::kWindowSize);
}

} // namespace desktop_address_picker_test
