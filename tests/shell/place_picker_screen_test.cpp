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

#include <QtCore/QBuffer>
#include <QtCore/QUuid>
#include <QtGui/QImage>
#include <QtGui/QPointingDevice>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLabel>
#include <QtWidgets/QRadioButton>

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace place_picker_screen_test {

using namespace std::chrono_literals;

// Stands in for the outside world of the picker: it records each lookup and each selection, and a
// test changes what the lookups answer by setting `named` and `device`. gtest builds a new fixture
// for each test, so the records start empty.
class PlacePickerSteps : public testsupport::ScreenTest {
protected:
    // The callbacks hold a pointer to the fixture and read its fields when they are called, so a
    // test can change an answer after the picker was made. None of them awaits anything, so each
    // answers without waiting.
    PlacePickerPorts ports()
    {
        PlacePickerPorts p;
        p.reverseGeocode = [this](double lat, double lng) -> QCoro::Task<std::optional<PickResult>> {
            // Recorded before the answer is chosen, so a lookup that finds no name is counted too.
            asked.push_back(GeoCoordinates{lat, lng});
            std::optional<PickResult> out;
            // With no name the whole place is absent, not a place with an empty address; the
            // picker has to make up its own text for that case.
            if (named) {
                PickResult place;
                place.formattedAddress = *named;
                place.location = GeoCoordinates{lat, lng};
                out = place;
            }
            co_return out;
        };
        // No picture is given here; the picture tests further down replace this port and keep the
        // other two.
        p.staticMap = [](CameraPosition, QSize) -> QCoro::Task<std::optional<QString>> { co_return std::nullopt; };
        p.location = [this](QWidget*) -> QCoro::Task<std::optional<GeoCoordinates>> { co_return device; };
        return p;
    }
    // Given out as a unique_ptr so that a test can end the picker at a chosen moment by resetting
    // it.
    std::unique_ptr<PlacePickerState> make()
    {
        return std::make_unique<PlacePickerState>(
            GeoCoordinates{33.7, 73.0}, [this](PickResult p) { selected.push_back(p); }, false, ports());
    }
    // The default of 15 is the zoom the picker starts with, so a position without a zoom stands
    // for one where the zoom has not been touched.
    CameraPosition at(double lat, double lng, double zoom = 15) { return CameraPosition{GeoCoordinates{lat, lng}, zoom}; }
    // Reports a move in the order a map does: begun, moved, at rest. The wait for the lookup is
    // counted from the last call.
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

// The steps build on each other: the lookup count runs from 1 to 3 through the test, and each part
// starts from the camera position the one before it left.
TEST_F(PlacePickerSteps, LooksUpWhereTheMapRestsAndNothingElse)
{
    auto c = make();
    // The pin leaves this state through `mapCreated()`, which also sets off the lookup of the
    // starting centre.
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
    // Leaves 50 ms of the first wait, so the second pan starts while that lookup is still pending.
    settle(700ms);
    EXPECT_EQ(asked.size(), 1u) << "not before 750 ms";
    pan(*c, at(33.72, 73.02));
    // Were the first wait still running, it would end 50 ms into this step and the count would be
    // 2 already. At 749 ms the new wait is 1 ms short; the 2 ms after it bring the total to 751.
    settle(749ms);
    EXPECT_EQ(asked.size(), 1u);
    settle(2ms);
    ASSERT_EQ(asked.size(), 2u) << "one lookup, for where the second pan ended";
    EXPECT_EQ(asked[1], (GeoCoordinates{33.72, 73.02}));
    EXPECT_EQ(c->provider.placeSearchingState.value(), SearchingState::Idle);

    // A zoom without a pan.
    pan(*c, at(33.72, 73.02, 17));
    // The target is the one of the last pan and just the zoom went from 15 to 17. The 800 ms are
    // past the 750 ms wait, so a lookup wrongly set off would have been recorded by now.
    settle(800ms);
    EXPECT_EQ(asked.size(), 2u) << "a zoom alone looks nothing up";
    EXPECT_EQ(c->provider.placeSearchingState.value(), SearchingState::Idle);

    // A suggestion: shown at once, the camera flies there and the idle after looks nothing up.
    PickResult blue;
    blue.formattedAddress = QStringLiteral("Blue Area, Islamabad");
    blue.location = GeoCoordinates{33.7104, 73.0598};
    // The place is already known, so the camera move it causes must not be looked up: the
    // geocoder's name would replace the one the user chose. The camera goes to zoom 16, whatever
    // the zoom was before, here 17.
    c->applySuggestion(blue);
    settle(800ms);
    EXPECT_EQ(asked.size(), 2u);
    // If the flag stayed set, it would swallow the user's next pan; the pan to 33.6, 73.1 below
    // checks the same thing from outside.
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
    // From here on the lookup returns no place. The picker then writes the coordinates with six
    // decimals, 24.8 becoming 24.800000, so that the card does not go on showing the address of
    // the earlier point.
    pan(*c, at(24.8, 67.0));
    settle(800ms);
    ASSERT_TRUE(c->provider.selectedPlace.value().has_value());
    EXPECT_EQ(c->provider.selectedPlace.value()->formattedAddress, QStringLiteral("24.800000, 67.000000"));

    // Hands over the place the provider holds at this moment, here the one made from coordinates,
    // so a point without a name can be chosen as well.
    c->select();
    ASSERT_EQ(selected.size(), 1u);
    EXPECT_EQ(selected[0].formattedAddress, QStringLiteral("24.800000, 67.000000"));
}

TEST_F(PlacePickerSteps, MyLocationMovesOnlyWithAPositionAndTheDebounceEndsWithThePicker)
{
    auto c = make();
    c->mapCreated();
    settle();
    // The task is started without being awaited, and settle() lets it run to its end. The widget
    // may be null here because the test's location port ignores it.
    fw::spawn(c->moveToCurrentPosition(nullptr), QStringLiteral("test.myLocation"));
    settle();
    EXPECT_EQ(*c->provider.currentCameraPosition, at(33.7, 73.0)) << "no position: the map stays";
    device = GeoCoordinates{33.5973, 73.0479};
    fw::spawn(c->moveToCurrentPosition(nullptr), QStringLiteral("test.myLocation2"));
    settle();
    // A move to the device's position also sets zoom 16, as a suggestion does.
    EXPECT_EQ(*c->provider.currentCameraPosition, at(33.5973, 73.0479, 16));
    settle(800ms);
    // Unlike a suggestion, the device's position comes without an address, so the move to it is
    // looked up after the usual wait.
    EXPECT_EQ(asked.back(), (GeoCoordinates{33.5973, 73.0479}));

    // A pan, then the picker goes before its lookup is due.
    c->cameraMoveStarted();
    c->cameraMoved(at(33.0, 73.0));
    c->cameraIdle();
    // Taken while the pan's lookup is pending, because the picker itself cannot be asked once it
    // is gone. The record belongs to the fixture and outlives it.
    const size_t before = asked.size();
    // Destroying the picker has to cancel its running wait; a callback that still fired would act
    // on a destroyed object.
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
    // Text that is no UUID gives a null one, which has no version, so this also checks that the
    // token can be read at all.
    EXPECT_EQ(QUuid::fromString(provider.searchSessionToken).version(), QUuid::Random);
    // A second picker made at the same time must not share the token, or the two would count as
    // one search session.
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
    // Each coordinate is read on its own after trimming: with "north" the latitude falls back to
    // the default 33.7022 while the typed longitude 73.0297 is kept. A latitude beyond the pole is
    // held at it, 95 giving 90. A longitude goes round instead: -190 + 360 = 170, and 180 becomes
    // -180, so the range includes its lower end and not its upper.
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
        // Compared with a tolerance of a few rounding steps, since wrapping computes the value
        // rather than copying it.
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
    // The close callback writes to a local variable, so the screen must not outlive this test
    // body; it is deleted at the end for that reason.
    auto* screen = new PlacePickerScreen(
        controller, [&closed] { closed = true; }, window());
    screen->resize(900, 640);
    screen->show();
    settle();
    // The card appears once the starting centre has been looked up, so the condition lets pending
    // work run before each check. `isVisible()` is true only if the widgets around the label are
    // shown too.
    ASSERT_TRUE(testsupport::waitUntil([&] {
        settle();
        return find<QLabel>(QStringLiteral("placePickerAddress"))->isVisible();
    }));
    EXPECT_EQ(find<QLabel>(QStringLiteral("placePickerAddress"))->text(), QStringLiteral("Somewhere, Islamabad"));
    screenshot(QStringLiteral("place_picker_screen"));
    click(QStringLiteral("placePickerSelect"));
    ASSERT_EQ(selected.size(), 1u);
    // Choosing and closing are separate callbacks: whoever opened the picker decides whether a
    // choice ends it.
    EXPECT_FALSE(closed) << "the picker does not close itself";
    find<QWidget>(QStringLiteral("placePickerSearchInput"))->setFocus();
    settle();
    EXPECT_FALSE(find<QWidget>(QStringLiteral("placePickerCard"))->isVisible()) << "hidden while the search has focus";
    // Neither the click on Select nor the focus in the search field counted as the end of the
    // opening; just a back press does, and this is the first.
    click(QStringLiteral("placePickerBack"));
    EXPECT_FALSE(closed) << "the first press after opening only ends the opening";
    click(QStringLiteral("placePickerBack"));
    EXPECT_TRUE(closed) << "the second press leaves";
    delete screen;
}

// The map picture stands for the camera's point at its zoom, 256-pixel tiles, drawn larger to
// cover the whole map: a drag moves the camera by the picture's own pixels, so the point that
// was under the pin on the picture is the one looked up. The device's position, once read,
// stands on the picture where it lies and moves with it.
class PlacePickerPicture : public PlacePickerSteps {
protected:
    // Fully opaque, as are the pixels of the grabbed map, so whole values can be compared. PNG
    // keeps the colour exactly and stretching a picture of one colour does not change it, so no
    // tolerance is needed.
    static constexpr QRgb kGround = 0xFF33AA55;
    // The colour in which the map draws the device's mark; it has to follow the map's drawing if
    // that changes.
    static constexpr QRgb kDevice = 0xFF4285F4;

    PlacePickerPorts picturePorts()
    {
        PlacePickerPorts p = ports();
        // Ignores the size asked for and gives a 600 by 180 picture each time, so the factor by
        // which the map enlarges it follows from the window's size alone. The camera is recorded
        // first, which lets a test tell which position the latest picture stands for.
        p.staticMap = [this](CameraPosition camera, QSize) -> QCoro::Task<std::optional<QString>> {
            pictured.push_back(camera);
            QImage picture(600, 180, QImage::Format_RGB32);
            picture.fill(kGround);
            QByteArray png;
            QBuffer buffer(&png);
            buffer.open(QIODevice::WriteOnly);
            picture.save(&buffer, "PNG");
            co_return QStringLiteral("data:image/png;base64,") + QString::fromLatin1(png.toBase64());
        };
        return p;
    }
    QRgb pixel(QWidget* map, QPoint at) { return map->grab().toImage().pixel(at); }
    // Waits until the map shows a picture of `camera`.
    bool showsPictureOf(QWidget* map, CameraPosition camera)
    {
        // The list is checked for being empty before its last entry is read. The camera alone
        // would show that the picture was asked for, not that it is drawn; the pixel near the
        // corner shows that, and that the picture reaches the edge of the map.
        return testsupport::waitUntil([&] {
            settle();
            return !pictured.empty() && pictured.back() == camera && pixel(map, QPoint(2, 2)) == kGround;
        });
    }
    // Goes to the end in two moves, so the map has to add up several movements. The total counts:
    // from the centre to the centre plus `by`.
    void drag(QWidget* map, QPoint by)
    {
        const QPoint from = map->rect().center();
        QTest::mousePress(map, Qt::LeftButton, {}, from);
        QTest::mouseMove(map, from + by / 2);
        QTest::mouseMove(map, from + by);
        QTest::mouseRelease(map, Qt::LeftButton, {}, from + by);
    }

    std::vector<CameraPosition> pictured;
};

TEST_F(PlacePickerPicture, ADragLooksUpThePointThatWasUnderThePin)
{
    using std::numbers::pi;
    const double zoom = 15;
    // The width of the whole world in picture pixels: 256 * 2^15 = 8388608 at this zoom, so one
    // pixel is 360 / 8388608, about 0.000043 degrees of longitude.
    const double worldSize = 256 * std::pow(2.0, zoom);
    // Web Mercator's vertical coordinate for a latitude in degrees; `lat * pi / 360` is half the
    // latitude in radians. It grows to the north and spans 2 * pi over the height of the world.
    const auto mercatorY = [](double lat) { return std::log(std::tan(pi / 4 + lat * pi / 360)); };
    // The picture is enlarged by the larger of the two ratios so that it covers both sides. For
    // 1280 by 800 that is max(1280 / 600, 800 / 180) = 4.44, for 390 by 844 max(0.65, 4.69) =
    // 4.69. The last row, max(1, 1.11), has hardly any enlargement, so a wrong factor cannot pass
    // in all the rows.
    const struct {
        const char* name;
        QSize size;
        QPoint by;
    } rows[] = {
        {"large window, drawn 4.44 times", {1280, 800}, {-400, 0}},
        {"large window, dragged down: the camera goes north", {1280, 800}, {0, 300}},
        {"phone, drawn 4.69 times", {390, 844}, {150, -200}},
        {"a short wide map, drawn 1.11 times", {600, 200}, {-100, 40}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // The fixture is shared by the rows, and the count of 2 below holds only if each row
        // starts with empty records.
        asked.clear();
        pictured.clear();
        auto controller = std::make_shared<PlacePickerState>(
            GeoCoordinates{33.7, 73.0}, [](PickResult) {}, false, picturePorts());
        auto screen = std::make_unique<PlacePickerScreen>(controller, [] {}, window());
        screen->resize(row.size);
        screen->show();
        auto* map = find<QWidget>(QStringLiteral("placePickerMap"));
        // The drag is measured in pixels of the picture on show, so that picture has to be drawn
        // before the mouse goes down.
        ASSERT_TRUE(showsPictureOf(map, CameraPosition{{33.7, 73.0}, zoom}));
        const double scale = std::max(row.size.width() / 600.0, row.size.height() / 180.0);

        drag(map, row.by);
        settle(750ms);
        // The first lookup is the starting centre, the second the point where the drag ended; the
        // movements in between add none.
        ASSERT_TRUE(testsupport::waitUntil([&] {
            settle();
            return asked.size() == 2;
        }));
        const GeoCoordinates looked = asked.back();
        // Picture pixels the pin crossed, the other way from the drag.
        const double dx = -row.by.x() / scale;
        const double dy = -row.by.y() / scale;
        EXPECT_NEAR(looked.longitude, 73.0 + dx * 360 / worldSize, 1e-9);
        // Screen y grows downwards and Mercator y to the north, hence the minus. Dragging 300 down
        // gives dy = -300 / 4.44 = -67.5, so y grows and the camera goes north.
        const double y = mercatorY(33.7) - dy * 2 * pi / worldSize;
        // Turns Mercator y back into a latitude. The tolerance of 1e-9 degrees is tens of
        // thousands of times finer than one picture pixel, so rounding the drag to whole pixels
        // would already fail.
        EXPECT_NEAR(looked.latitude, (2 * std::atan(std::exp(y)) - pi / 2) * 180 / pi, 1e-9);
        // The picture is asked for again where the drag ended.
        EXPECT_TRUE(showsPictureOf(map, CameraPosition{looked, zoom}));
    }
}

TEST_F(PlacePickerPicture, FingersOnATouchPadZoomInWholeStepsAndLookNothingUp)
{
    auto controller = std::make_shared<PlacePickerState>(
        GeoCoordinates{33.7, 73.0}, [](PickResult) {}, false, picturePorts());
    auto screen = std::make_unique<PlacePickerScreen>(controller, [] {}, window());
    screen->resize(390, 844);
    screen->show();
    auto* map = find<QWidget>(QStringLiteral("placePickerMap"));
    ASSERT_TRUE(showsPictureOf(map, CameraPosition{{33.7, 73.0}, 15}));
    // Lets the lookup of the starting centre finish first, so that the count of 1 in each row is a
    // settled one.
    ASSERT_TRUE(testsupport::waitUntil([&] {
        settle();
        return asked.size() == 1;
    }));
    // Sends one touch-pad event with two fingers at the centre of the map. sendEvent delivers it
    // before returning, so the event can live on the stack.
    const auto gesture = [map](Qt::NativeGestureType type, double value) {
        const QPointF at = map->rect().center();
        QNativeGestureEvent e(type, QPointingDevice::primaryPointingDevice(), 2, at, at, map->mapToGlobal(at), value,
                              QPointF());
        QApplication::sendEvent(map, &e);
    };
    // Each value is a relative change and the changes multiply: 1.5 * 1.4667 = 2.2, whose base-2
    // logarithm is about 1.14, one whole step. 0.5 * 0.5 = 0.25 gives two steps out, 1.5 * 0.67 is
    // about 1 and gives none, 2 * 2 * 2 = 8 gives three. The zooms are absolute and carry over
    // from row to row, 15 to 16 to 14 to 14 to 14 to 17, so the order of the rows matters.
    const struct {
        const char* name;
        std::vector<double> steps;
        double zoom;
        bool newPicture;
    } rows[] = {
        {"spread to 2.2 times: one step in", {0.5, 0.4667}, 16, true},
        {"pinched to a quarter: two steps out", {-0.5, -0.5}, 14, true},
        {"spread a little, 1.2 times: no step", {0.2}, 14, false},
        {"spread, then pinched back: no step", {0.5, -0.33}, 14, false},
        {"spread 8 times: three steps in", {1.0, 1.0, 1.0}, 17, true},
    };
    for (const auto& row : rows) {
        const size_t picturesBefore = pictured.size();
        // Begin and end mark out one gesture; the steps between them count together, so nothing is
        // carried into the next row.
        gesture(Qt::BeginNativeGesture, 0);
        for (double step : row.steps)
            gesture(Qt::ZoomNativeGesture, step);
        gesture(Qt::EndNativeGesture, 0);
        // Longer than the 750 ms a pan waits, so a lookup set off by the gesture would show in the
        // count below.
        settle(800ms);
        ASSERT_TRUE(controller->provider.currentCameraPosition);
        EXPECT_EQ(controller->provider.currentCameraPosition->zoom, row.zoom) << row.name;
        // The zoom keeps the point under the pin, which is why no new lookup is needed.
        EXPECT_EQ(controller->provider.currentCameraPosition->target, (GeoCoordinates{33.7, 73.0})) << row.name;
        EXPECT_EQ(pictured.size() > picturesBefore, row.newPicture)
            << row.name << ": a picture is asked for only when the zoom changed";
        EXPECT_EQ(pictured.back().zoom, row.zoom) << row.name;
        EXPECT_EQ(asked.size(), 1u) << row.name << ": a zoom alone looks nothing up";
    }
    screenshot(QStringLiteral("place_picker_phone_zoomed"), screen.get());
}

TEST_F(PlacePickerPicture, TheDevicesPositionStandsOnThePictureWhereItLies)
{
    auto controller = std::make_shared<PlacePickerState>(
        GeoCoordinates{33.7, 73.0}, [](PickResult) {}, false, picturePorts());
    auto screen = std::make_unique<PlacePickerScreen>(controller, [] {}, window());
    screen->resize(1280, 800);
    screen->show();
    auto* map = find<QWidget>(QStringLiteral("placePickerMap"));
    ASSERT_TRUE(showsPictureOf(map, CameraPosition{{33.7, 73.0}, 15}));
    const QPoint centre(640, 400);
    // Read 4 pixels below the centre, a spot the pin leaves free: the ground shows there while no
    // device position is known.
    EXPECT_EQ(pixel(map, centre + QPoint(0, 4)), kGround) << "no position read yet: no mark";

    device = GeoCoordinates{33.6917, 73.0297};
    click(QStringLiteral("placePickerMyLocation"));
    // The click both reads the position and takes the map there at zoom 16, so the mark and the
    // pin fall on the same point.
    ASSERT_TRUE(showsPictureOf(map, CameraPosition{*device, 16}));
    EXPECT_EQ(pixel(map, centre + QPoint(0, 4)), kDevice) << "the map went there: the mark is under the pin";

    // The map dragged 200 to the left: the mark stays on its place, 200 left of the pin.
    drag(map, QPoint(-200, 0));
    // The camera after the drag is not spelled out; any picture other than the last one will do.
    // The pixel checks have to wait for it, because the mark must be right on the new picture and
    // not just carried along with the old one.
    ASSERT_TRUE(testsupport::waitUntil([&] {
        settle();
        return pictured.back() != CameraPosition{*device, 16} && pixel(map, QPoint(2, 2)) == kGround;
    }));
    EXPECT_EQ(pixel(map, centre + QPoint(0, 4)), kGround);
    // The mark follows the drag one to one on the screen, as the enlargement applies to the
    // picture and the camera's shift alike. With the pin elsewhere, its middle can be read as well
    // as the spot 4 below.
    EXPECT_EQ(pixel(map, centre + QPoint(-200, 0)), kDevice);
    EXPECT_EQ(pixel(map, centre + QPoint(-200, 4)), kDevice);
    screenshot(QStringLiteral("place_picker_device_position"), screen.get());
}

TEST(SelectMapLocation, TheCoordinatesLineIsInShortestForm)
{
    PickResult place;
    place.location = SelectMapLocationController::kInitialPosition;
    // No trailing zeros and no fixed number of decimals, unlike the six-decimal address the picker
    // writes for a point without a name.
    EXPECT_EQ(SelectMapLocationController::coordinatesLine(place), QStringLiteral("(lat: -33.8567844, lng: 151.213108)"));
    // A place without a location gives an empty line rather than one with zeros, which would name
    // a real point.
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
        // Saved before the rebinding, as the old value cannot be asked for afterwards. The shared
        // client is reset after the address changes, here and in TearDown, so that a client set up
        // under one address does not serve the next.
        m_rootBefore = UrlContants::V1_BASE();
        ASSERT_TRUE(UrlContants::rebindFromApiRoot(backend().baseUrl() + QStringLiteral("/api")));
        remote::V1DioClient::instance().reset();
    }
    void TearDown() override
    {
        // The saved base includes the version, but rebinding takes the root without it:
        // ".../api/v1" loses its last 3 characters and becomes ".../api". A base that does not end
        // that way is left alone, as cutting it would damage the address.
        if (m_rootBefore.endsWith(QStringLiteral("/v1")))
            UrlContants::rebindFromApiRoot(m_rootBefore.chopped(3));
        remote::V1DioClient::instance().reset();
    }
    QString m_rootBefore;
};

TEST_F(SelectMapLocationBench, ShowsThePlaceChosenInThePicker)
{
    // Scripted before the page opens, since the picker looks up its starting centre by itself as
    // soon as it is loaded.
    backend().on("GET", "/api/v1/geo/reverse-geocode",
                 testsupport::ScriptedReply::json(
                     200, R"({"success":true,"data":{"status":"OK","results":[{"formatted_address":"Bennelong Point, Sydney",
                     "geometry":{"location":{"lat":-33.8567844,"lng":151.213108}}}]}})"));
    // An answer without a picture: choosing a place has to work on a map that shows none.
    backend().on("GET", "/api/v1/integrations/maps/static-map",
                 testsupport::ScriptedReply::json(200, R"({"success":true,"data":{}})"));
    // Registers just the bench's own page, so the navigator can open it without the rest of the
    // program's routes.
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
    // The picker page may not be built yet, so the pointer is checked before use. Waiting for the
    // text as well makes sure that a place has been found before Select is pressed.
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
    // The picker has to be gone from the window, not merely hidden.
    EXPECT_EQ(window()->findChild<QWidget*>(QStringLiteral("placePicker")), nullptr) << "the picker page closed";
    EXPECT_EQ(find<QLabel>(QStringLiteral("selectedPlaceAddress"))->text(), QStringLiteral("Bennelong Point, Sydney"));
    EXPECT_EQ(find<QLabel>(QStringLiteral("selectedPlaceCoordinates"))->text(),
              QStringLiteral("(lat: -33.8567844, lng: 151.213108)"));
    // The row still exists and is just hidden, which is why it can be looked up here.
    EXPECT_FALSE(find<QWidget>(QStringLiteral("mapRendererRow"))->isVisible()) << "gone once the picker was loaded";
    click(QStringLiteral("toggleGoogleMap"));
    EXPECT_TRUE(find<QWidget>(QStringLiteral("inlineMap"))->isVisible());
    screenshot(QStringLiteral("select_map_location_chosen"));
}

// The place under the pin through the back end's geo proxy: the first result's id, geometry and
// cleaned address, with empty types and address parts; nothing for any other answer.
TEST_F(SelectMapLocationBench, TheCameraLookupGivesThePlacesIdGeometryAndAddressOnly)
{
    // The first row drops the leading "8J4G+2X Unnamed Road" from the address and keeps the rest,
    // and leaves out the types and address parts that the answer does contain. The refused row
    // carries a result on purpose: the status decides, so a result beside any status but OK must
    // not be used.
    const struct {
        const char* name;
        int status;
        const char* body;
        std::optional<QString> text;
    } rows[] = {
        {"the first of two results", 200,
         R"({"success":true,"data":{"status":"OK","results":[
            {"place_id":"plc-2","formatted_address":"8J4G+2X Unnamed Road, Blue Area, Islamabad","types":["route"],
             "geometry":{"location":{"lat":33.7104,"lng":73.0598},"location_type":"GEOMETRIC_CENTER"},
             "address_components":[{"long_name":"Islamabad","short_name":"ISB","types":["locality"]}]},
            {"place_id":"plc-1","formatted_address":"F-7 Markaz, Islamabad"}]}})",
         QStringLiteral("PickResult{placeId: plc-2, geometry: {location: {lat: 33.7104, lng: 73.0598}, "
                        "location_type: GEOMETRIC_CENTER}, formattedAddress: Blue Area, Islamabad, types: [], "
                        "addressComponents: [], adrAddress: null, formattedPhoneNumber: null, id: null, reference: null, "
                        "icon: null, name: null, openingHours: null, photos: null, internationalPhoneNumber: null, "
                        "priceLevel: null, rating: null, scope: null, url: null, vicinity: null, utcOffset: null, "
                        "website: null, reviews: null}")},
        {"no place there", 200, R"({"success":true,"data":{"status":"ZERO_RESULTS","results":[]}})", std::nullopt},
        {"OK without results", 200, R"({"success":true,"data":{"status":"OK","results":[]}})", std::nullopt},
        {"refused", 200,
         R"({"success":true,"data":{"status":"REQUEST_DENIED","error_message":"no key","results":[{"formatted_address":"x"}]}})",
         std::nullopt},
        {"the proxy failed", 502, R"({"success":false})", std::nullopt},
    };
    // The ports the program itself runs with, so the request goes through the real client to the
    // scripted back end.
    const PlacePickerPorts ports = PlacePickerPorts::program();
    for (const auto& row : rows) {
        backend().on("GET", "/api/v1/geo/reverse-geocode", testsupport::ScriptedReply::json(row.status, row.body));
        const auto answered = testsupport::await(ports.reverseGeocode(33.7104, 73.0598));
        // There are two levels of optional: the outer one says that the lookup finished, the inner
        // one whether it found a place. Even for the 502 the lookup must finish normally, with no
        // place.
        ASSERT_TRUE(answered) << row.name;
        const std::optional<PickResult>& place = *answered;
        EXPECT_EQ(place ? std::optional<QString>(place->toString()) : std::nullopt, row.text) << row.name;
    }
    const auto asked = backend().requestsTo("GET", "/api/v1/geo/reverse-geocode");
    ASSERT_FALSE(asked.empty());
    // Latitude comes first, and both numbers are sent as they were given, without added decimals.
    EXPECT_TRUE(asked.back().target.ends_with("?lat=33.7104&lng=73.0598")) << asked.back().target;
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
    // Looks the page up anew at each call, because a pointer kept from before would dangle once
    // the picker has closed.
    const auto picker = [this] { return window()->findChild<QWidget*>(QStringLiteral("placePicker")); };
    struct Way {
        const char* name;
        std::function<void()> back;
    };
    const Way ways[] = {
        {"Escape", [this] { press(Qt::Key_Escape, QStringLiteral("placePickerMap")); }},
        {"the arrow", [this] { click(QStringLiteral("placePickerBack")); }},
    };
    // The picker is opened again for each way, so the second turn also shows that the rule begins
    // afresh with each opening and is not used up by the first.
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
        // The second back closes the picker alone; the page that opened it stays, so one press
        // must not leave both.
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
        // The setting is global, so the old value is put back by the destructor, which also runs
        // when a failed ASSERT leaves the test early.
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
        // The lambda captures nothing and takes its data as parameters: those are copied into the
        // coroutine, whereas captures would go with the temporary lambda while the coroutine is
        // still waiting. The flag's pointer stays good because the loop body waits for the form to
        // end before `ended` goes out of scope.
        fw::spawn(
            [](ReceiverInfo r, bool* flag) -> QCoro::Task<void> {
                // Returns when the form has closed, so the flag set after it tells the test that
                // the form is done.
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
            // A field that was not built and one that is hidden both count as not shown.
            EXPECT_EQ(widget != nullptr && widget->isVisible(), part.shown) << part.name << ", " << mode;
        }
        click(QStringLiteral("receiverAddressBackButton"));
        // Without this wait the task could write through its pointer after this turn's `ended` is
        // gone, and the next turn would find the old form still open.
        ASSERT_TRUE(testsupport::waitUntil([&] {
            settle();
            return ended;
        }));
    }
}

} // namespace place_picker_screen_test
