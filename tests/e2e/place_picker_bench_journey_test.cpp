// The place picker on the real program against the local back end, opened from the map location
// screen at its path: the picker opens on the screen's fixed point (which the back end's
// geocoder does not know, so the card names it by its coordinates), a place is searched in the
// picker's box and its suggestion chosen, the card shows the place the back end gave; the map is
// zoomed out with the wheel and dragged to another place, which the back end names; and "Select"
// hands it back to the screen, which shows its address and its point. Every lookup goes through
// the back end's geo proxy.
#include "app/core/constants/routes.h"
#include "e2e/place_search_clicks.h"
#include "e2e/program_journey.h"

#include <QtGui/QWheelEvent>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLabel>

#include <algorithm>
#include <cmath>
#include <numbers>

#include <gtest/gtest.h>

namespace place_picker_bench_journey_test {

class PlacePickerBenchJourney : public journey::ProgramJourney {
public:
    using journey::ProgramJourney::settle;

protected:
    int backendLines(const QString& part) { return int(m_backend.lines().filter(part).size()); }
    QString label(const QString& name)
    {
        auto* l = shown<QLabel>(name);
        return l ? l->text() : QStringLiteral("<not shown>");
    }
};

TEST_F(PlacePickerBenchJourney, APlaceSearchedInThePickerIsSelectedAndShownWithItsPoint)
{
    // The screen needs no sign-in; it is opened at its path once the program has started.
    ASSERT_TRUE(settleUntil([&] { return shown(QStringLiteral("loginIdFieldInput")) != nullptr; })) << route().toStdString();
    (void)navigator().toNamed(Routes::PATH_MAP_SELECT_LOCATION);
    ASSERT_TRUE(settleUntil([&] { return shown(QStringLiteral("loadPlacePicker")) != nullptr; })) << route().toStdString();
    EXPECT_NE(shown(QStringLiteral("mapRendererRow")), nullptr);
    EXPECT_EQ(shown(QStringLiteral("selectedPlaceAddress")), nullptr) << "nothing chosen yet";
    clickThroughWindow(shown(QStringLiteral("loadPlacePicker")));

    // The card names the starting point: the back end was asked, and knows no place there.
    ASSERT_TRUE(settleUntil([&] {
        return label(QStringLiteral("placePickerAddress")) == QLatin1String("-33.856784, 151.213108");
    })) << label(QStringLiteral("placePickerAddress")).toStdString();
    EXPECT_GE(backendLines(QStringLiteral("REQ GET /api/v1/geo/reverse-geocode 200")), 1);
    screenshot(QStringLiteral("journey_place_picker_opened"));

    const int detailsBefore = backendLines(QStringLiteral("REQ GET /api/v1/geo/place-details 200"));
    ASSERT_EQ(e2e::choosePlace([this] { settle(); }, QStringLiteral("placePickerSearch"), QStringLiteral("G-9"), 1,
                               [&] { screenshot(QStringLiteral("journey_place_picker_suggestions")); }),
              "")
        << m_backend.lines().filter(QStringLiteral("geo")).join(u'|').toStdString();
    EXPECT_GE(backendLines(QStringLiteral("REQ GET /api/v1/geo/autocomplete 200")), 1);
    ASSERT_TRUE(settleUntil([&] {
        return label(QStringLiteral("placePickerAddress")) == QLatin1String("G-9 Markaz, Islamabad");
    })) << label(QStringLiteral("placePickerAddress")).toStdString();
    EXPECT_EQ(backendLines(QStringLiteral("REQ GET /api/v1/geo/place-details 200")), detailsBefore + 1);
    screenshot(QStringLiteral("journey_place_picker_place_found"));

    // The map: four turns of the wheel out (zoom 16 to 12) look nothing up; then a drag carries
    // Blue Area, about 3 km north-east, under the pin, and the back end names the point the drag
    // ended on. The picture is drawn larger than the back end made it (600 by 180): the drag is
    // measured in the map's own pixels.
    auto* map = shown(QStringLiteral("placePickerMap"));
    ASSERT_NE(map, nullptr);
    const int lookupsBefore = backendLines(QStringLiteral("REQ GET /api/v1/geo/reverse-geocode 200"));
    const int picturesBefore = backendLines(QStringLiteral("integrations/maps/static-map 200"));
    for (int turn = 0; turn < 4; ++turn) {
        const QPointF at = map->rect().center();
        QWheelEvent wheel(at, map->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        QApplication::sendEvent(map, &wheel);
        settle();
    }
    const double zoom = 12;
    const double world = 256 * std::pow(2.0, zoom);
    const auto mercatorY = [](double lat) { return std::log(std::tan(std::numbers::pi / 4 + lat * std::numbers::pi / 360)); };
    const double scale = std::max(map->width() / 600.0, map->height() / 180.0);
    const QPointF across((73.0598 - 73.0297) / 360 * world, -(mercatorY(33.7104) - mercatorY(33.6917)) * world / (2 * std::numbers::pi));
    const QPoint by = (-across * scale).toPoint();
    const QPoint from = map->rect().center();
    QTest::mousePress(map, Qt::LeftButton, {}, from);
    QTest::mouseMove(map, from + by / 2);
    QTest::mouseMove(map, from + by);
    QTest::mouseRelease(map, Qt::LeftButton, {}, from + by);
    ASSERT_TRUE(settleUntil([&] {
        return label(QStringLiteral("placePickerAddress")) == QLatin1String("Blue Area, Jinnah Avenue, Islamabad");
    })) << label(QStringLiteral("placePickerAddress")).toStdString() << " after a drag of " << by.x() << ", " << by.y();
    EXPECT_EQ(backendLines(QStringLiteral("REQ GET /api/v1/geo/reverse-geocode 200")), lookupsBefore + 1)
        << "one lookup, where the drag ended; none for the zooms";
    EXPECT_GE(backendLines(QStringLiteral("integrations/maps/static-map 200")), picturesBefore + 5)
        << "a picture for each zoom and for the drag's end";
    screenshot(QStringLiteral("journey_place_picker_dragged"));

    // "Select": the screen gets the place and closes the picker.
    clickThroughWindow(shown(QStringLiteral("placePickerSelect")));
    ASSERT_TRUE(settleUntil([&] { return shown(QStringLiteral("placePicker")) == nullptr; }));
    EXPECT_EQ(route(), Routes::PATH_MAP_SELECT_LOCATION);
    EXPECT_EQ(label(QStringLiteral("selectedPlaceAddress")), QStringLiteral("Blue Area, Jinnah Avenue, Islamabad"));
    EXPECT_EQ(label(QStringLiteral("selectedPlaceCoordinates")), QStringLiteral("(lat: 33.7104, lng: 73.0598)"));
    EXPECT_EQ(shown(QStringLiteral("mapRendererRow")), nullptr) << "the renderer choice goes once the picker was loaded";
    screenshot(QStringLiteral("journey_place_picker_selected"));
}

} // namespace place_picker_bench_journey_test
