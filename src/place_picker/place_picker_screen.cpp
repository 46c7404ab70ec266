/*
 * Runs a map picker in which the map slides under a fixed centre pin and the point under that pin
 * is turned into an address. The pane, the search box and the position button all drive one shared
 * controller, through move started, moved and idle, in that order. An idle camera starts a delayed
 * reverse lookup whose answer becomes the selected place, and the screen's card follows that
 * state. Pictures and lookups arrive asynchronously, so each carries a number and a late answer to
 * an older request is dropped. Selecting hands the place to the caller's callback, which also
 * decides when the page closes.
 */
#include "place_picker/place_picker_screen.h"

#include "app/core/services/location_service.h"
#include "app/core/ui/image_cache.h"
#include "app/core/ui/image_storage_utils.h"
#include "app/core/utils/app_utils.h"
#include "app/core/utils/maps_integration_client.h"
#include "app/custom_widgets/controls/custom_button_new.h"
#include "app/custom_widgets/visuals/kit_spinner.h"
#include "app/theme/material_icon.h"
#include "app/shell/location/place_search_box.h"
#include "app/theme/app_colors.h"
#include "app/theme/custom_font_style.h"
#include "framework/async.h"
#include "framework/log.h"
#include "framework/navigator.h"
#include "framework/route_context.h"

#include <QtCore/QEvent>
#include <QtCore/QPointer>
#include <QtGui/QMouseEvent>
#include <QtGui/QPainter>
#include <QtGui/QPainterPath>
#include <QtGui/QPen>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QVBoxLayout>

#include <boost/json.hpp>

#include <algorithm>
#include <cmath>
#include <numbers>

// ---- ports ----

namespace place_picker_screen_detail {

// Gives the first geocoding result for a point, or nothing when the request fails or the answer
// has no usable result. Both cases look the same to searchByCameraLocation, which then falls back
// to the bare coordinates.
QCoro::Task<std::optional<PickResult>> reverseGeocodeThroughProxy(double latitude, double longitude)
{
    std::optional<PickResult> out;
    auto fetching = BackendGeoHttp::getGooglePayload(BackendGeoHttp::reverseGeocodeUri(latitude, longitude));
    const std::optional<boost::json::object> payload = co_await std::move(fetching);
    if (!payload) {
        qCDebug(lcLocation).noquote() << "Error: Failed to fetch address from backend geocode";
        co_return out;
    }
    const auto* status = payload->if_contains("status");
    const auto* results = payload->if_contains("results");
    // The checks run left to right and each one makes the next access valid: presence, then type,
    // then content. A status other than OK, an empty result list or a first entry that is not an
    // object all end in the same empty answer.
    if (!status || !status->is_string() || status->get_string() != "OK" || !results || !results->is_array()
        || results->get_array().empty() || !results->get_array().front().is_object()) {
        qCDebug(lcLocation).noquote() << "Error: Failed to fetch address from backend geocode";
        co_return out;
    }
    // The place under the pin is its id, its geometry and its cleaned address; its types and
    // address parts are left empty.
    const PickResult found = PickResult::fromGeocodingResult(results->get_array().front().get_object());
    PickResult place;
    place.placeId = found.placeId;
    place.location = found.location;
    place.locationType = found.locationType;
    place.viewport = found.viewport;
    place.bounds = found.bounds;
    place.formattedAddress = AppUtils::cleanAddressString(found.formattedAddress);
    place.types = QStringList();
    out = std::move(place);
    co_return out;
}

// World pixels of a point at a zoom (256-pixel tiles, Web Mercator), and back.
QPointF worldPixel(GeoCoordinates at, double zoom)
{
    // The world is a square of 256 * 2^zoom pixels, so each zoom step doubles it. At zoom 1 the
    // side is 512, and latitude 0, longitude 0 lands at (256, 256).
    const double scale = 256.0 * std::pow(2.0, zoom);
    // At a pole the sine is 1 or -1 and the logarithm below would be infinite; the clamp keeps y
    // finite.
    const double s = std::clamp(std::sin(at.latitude * std::numbers::pi / 180.0), -0.9999, 0.9999);
    return {(at.longitude + 180.0) / 360.0 * scale, (0.5 - std::log((1 + s) / (1 - s)) / (4 * std::numbers::pi)) * scale};
}

// The inverse of worldPixel for the same zoom; pixels taken at another zoom give a different
// place. A drag can run past the edge of the world square, so the result goes through normalized
// before it is used as a position.
GeoCoordinates fromWorldPixel(QPointF p, double zoom)
{
    const double scale = 256.0 * std::pow(2.0, zoom);
    const double lng = p.x() / scale * 360.0 - 180.0;
    const double n = std::numbers::pi * (1 - 2 * p.y() / scale);
    const double lat = std::atan(std::sinh(n)) * 180.0 / std::numbers::pi;
    return MapsIntegrationClient::normalized(lat, lng);
}

} // namespace place_picker_screen_detail

// The ports used in normal running: the back end's geocoder, its static map link and the device's
// location. The controller and the pane reach these services only through the ports, so a caller
// can supply others.
PlacePickerPorts PlacePickerPorts::program()
{
    PlacePickerPorts ports;
    ports.reverseGeocode = place_picker_screen_detail::reverseGeocodeThroughProxy;
    // The requested size is not passed on, so the picture need not match the pane and
    // StaticMapPane scales it to fit. The zoom is sent as a whole number: 15.6 becomes 16.
    ports.staticMap = [](CameraPosition camera, QSize) {
        const GeoCoordinates at = camera.target;
        return MapsIntegrationClient::staticMapUrl(at.latitude, at.longitude, at.latitude, at.longitude,
                                                   int(std::lround(camera.zoom)));
    };
    ports.location = [](QWidget* context) -> QCoro::Task<std::optional<GeoCoordinates>> {
        // The service lives in the coroutine's frame, so it stays alive until the position has
        // been delivered.
        LocationService location;
        auto locating = location.getCurrentLocation(context);
        co_return co_await std::move(locating);
    };
    return ports;
}

// ---- the controller ----

PlacePickerState::PlacePickerState(GeoCoordinates initial, OnPlaceSelected onPlaceSelected, bool startAtDevice,
                                   PlacePickerPorts ports)
    : provider(ports.location),
      initialTarget(initial),
      startAtDeviceLocation(startAtDevice),
      m_onPlaceSelected(std::move(onPlaceSelected)),
      m_ports(std::move(ports))
{
    provider.setMapType();
}

// Resetting the token expires the weak copies held by delayed callbacks and suspended coroutines.
// They test it before touching the controller, so one that resumes after this point returns
// without using the destroyed object.
PlacePickerState::~PlacePickerState()
{
    m_alive.reset();
    provider.cancelDebounce();
}

// Puts the picker in its starting state and must run before a picture is asked for, because it
// sets the first camera. A device position that is already known wins over the initial target.
void PlacePickerState::mapCreated()
{
    provider.mapViewCreated = true;
    provider.currentCameraPosition.reset();
    provider.selectedPlace.set(std::nullopt);
    provider.pinState.set(PinState::Preparing);
    provider.currentCameraPosition = CameraPosition{provider.devicePosition.value_or(initialTarget), kStartZoom};
    const std::weak_ptr<bool> alive = m_alive;
    // The pin stays in its preparing state, drawn as a spinner, for one frame. Then the first
    // lookup runs directly, with no debounce, since no camera movement has happened yet to trigger
    // one.
    fw::afterFrame(nullptr, [this, alive] {
        if (alive.expired() || !provider.mapViewCreated)
            return;
        provider.pinState.set(PinState::Idle);
        fw::spawn(searchByCameraLocation(), QStringLiteral("placePicker.startLookup"));
    });
    if (startAtDeviceLocation) {
        // The controller and the token are passed as arguments and not captured: arguments are
        // copied into the coroutine's frame, while captures would live in the temporary lambda,
        // which is gone once this statement ends and the coroutine is still waiting.
        fw::spawn(
            [](PlacePickerState* self, std::weak_ptr<bool> alive) -> QCoro::Task<void> {
                auto locating = self->provider.updateCurrentLocation(nullptr);
                co_await std::move(locating);
                if (alive.expired() || !self->provider.mapViewCreated || !self->provider.devicePosition)
                    co_return;
                // The jump is played as an ordinary move, so the usual debounced lookup names the
                // new point. If the lookup for the starting point is still under way, the newer
                // lookup number makes its answer void. The signal then makes the pane fetch a
                // picture of the new place.
                self->cameraMoveStarted();
                self->cameraMoved(CameraPosition{*self->provider.devicePosition, kStartZoom});
                self->cameraIdle();
                self->cameraJumped.emit();
            }(this, alive),
            QStringLiteral("placePicker.startAtDevice"));
    }
}

// Begins every camera change, whether by drag, zoom or jump. It has to come before cameraMoved,
// because it saves the camera as it was, and searchByCameraLocation compares that with the new one
// to tell a pan from a zoom.
void PlacePickerState::cameraMoveStarted()
{
    provider.previousCameraPosition = provider.currentCameraPosition;
    provider.cancelDebounce();
    provider.pinState.set(PinState::Dragging);
    provider.placeSearchingState.set(SearchingState::Searching);
    const std::weak_ptr<bool> alive = m_alive;
    // The search field is cleared after the frame and not in the middle of the move, by which time
    // the controller may be gone; hence the token.
    fw::afterFrame(nullptr, [this, alive] {
        if (!alive.expired())
            searchBarReset.emit();
    });
}

void PlacePickerState::cameraMoved(CameraPosition camera)
{
    provider.currentCameraPosition = camera;
}

// Ends a camera change. A lookup is scheduled only when the pin was being dragged, so a second
// idle with no move between starts nothing.
void PlacePickerState::cameraIdle()
{
    // The move came from a chosen suggestion, whose place is already set; a lookup would replace
    // it with whatever the geocoder calls that point. The flag is used up here.
    if (provider.skipNextCameraSearch) {
        provider.skipNextCameraSearch = false;
        provider.pinState.set(PinState::Idle);
        provider.placeSearchingState.set(SearchingState::Idle);
        return;
    }
    if (provider.pinState.value() == PinState::Dragging) {
        const std::weak_ptr<bool> alive = m_alive;
        // A new move cancels this wait, so several quick drags lead to one lookup, for the point
        // where the camera finally rests. The callback reads the camera when it fires, not when it
        // was scheduled.
        provider.startDebounce(kCameraDebounce, [this, alive] {
            if (!alive.expired() && provider.mapViewCreated && provider.currentCameraPosition)
                fw::spawn(searchByCameraLocation(), QStringLiteral("placePicker.cameraLookup"));
        });
    }
    // This must follow the test for Dragging above; set earlier, it would keep every lookup from
    // being scheduled.
    provider.pinState.set(PinState::Idle);
}

// Looks up the address under the pin and stores it as the selected place. Each early return sets
// the searching state to idle, because cameraMoveStarted has already set it to searching and the
// card would otherwise keep its spinner.
QCoro::Task<void> PlacePickerState::searchByCameraLocation()
{
    const auto& previous = provider.previousCameraPosition;
    const auto& current = provider.currentCameraPosition;
    // A zoom without a pan looks nothing up.
    if (previous && current && previous->target == current->target) {
        provider.placeSearchingState.set(SearchingState::Idle);
        co_return;
    }
    if (!current || !provider.mapViewCreated) {
        provider.placeSearchingState.set(SearchingState::Idle);
        co_return;
    }
    provider.placeSearchingState.set(SearchingState::Searching);
    // Copied before the wait: the camera can move on while the geocoder works, and the fallback
    // below must describe the point that was asked about.
    const GeoCoordinates target = current->target;
    // Numbers the lookup. If lookup 3 is slow and 4 has started, the answer to 3 finds m_lookup at
    // 4 and is dropped, in whatever order the two arrive.
    const uint64_t lookup = ++m_lookup;
    const std::weak_ptr<bool> alive = m_alive;
    auto asking = m_ports.reverseGeocode(target.latitude, target.longitude);
    std::optional<PickResult> place = co_await std::move(asking);
    // The token is tested first, since m_lookup belongs to an object that may no longer exist. An
    // outdated lookup leaves the searching state alone, as whatever replaced it now controls that
    // state.
    if (alive.expired() || lookup != m_lookup)
        co_return;
    if (!place) {
        // A point the geocoder cannot name is still the point under the pin.
        PickResult here;
        here.location = target;
        // Six decimals, so 33.7022 and 73.0712 read "33.702200, 73.071200". The place has no id in
        // this case, only a location and this text.
        here.formattedAddress =
            QString::number(target.latitude, 'f', 6) + QStringLiteral(", ") + QString::number(target.longitude, 'f', 6);
        place = std::move(here);
    }
    provider.selectedPlace.set(std::move(place));
    if (provider.mapViewCreated)
        provider.placeSearchingState.set(SearchingState::Idle);
}

// Takes a place from the search box as the selection and moves the map to it without asking the
// geocoder. A place without a location is ignored and leaves the current selection as it is.
void PlacePickerState::applySuggestion(PickResult place)
{
    if (!place.location)
        return;
    ++m_lookup; // a camera lookup still under way would name the old point
    const GeoCoordinates target = *place.location;
    provider.selectedPlace.set(std::move(place));
    provider.skipNextCameraSearch = true;
    // The place was moved into the provider above, so the target had to be copied out first. The
    // skip flag must also be set by now, because moveTo runs through cameraIdle before it returns.
    moveTo(target);
    provider.placeSearchingState.set(SearchingState::Idle);
}

// Jumps the camera to a point by playing a whole move at once, at the pick zoom. Called on its own
// it ends in a debounced lookup; called from applySuggestion, with the skip flag set, it does not.
// Before the map has been created it does nothing.
void PlacePickerState::moveTo(GeoCoordinates target)
{
    if (!provider.mapViewCreated)
        return;
    cameraMoveStarted();
    cameraMoved(CameraPosition{target, kPickZoom});
    cameraIdle();
    // The flag is for the idle of this move only: it never waits for a later one.
    provider.skipNextCameraSearch = false;
    cameraJumped.emit();
}

// Moves to the device's position once it is known. With no position the camera stays where it is.
QCoro::Task<void> PlacePickerState::moveToCurrentPosition(QWidget* context)
{
    const std::weak_ptr<bool> alive = m_alive;
    auto locating = provider.updateCurrentLocation(context);
    co_await std::move(locating);
    // The wait may outlast the picker, so the token is tested before the provider is read.
    if (alive.expired() || !provider.devicePosition)
        co_return;
    moveTo(*provider.devicePosition);
}

// Passes on the stored place and does nothing while there is none. Closing is left to the
// callback.
void PlacePickerState::select()
{
    if (const auto& place = provider.selectedPlace.value(); place && m_onPlaceSelected)
        m_onPlaceSelected(*place);
}

// Answers whether a back request may close the page. While m_opening is set, one request is
// refused and clears it, so the next one is allowed. Asking therefore changes the state: ask once
// for each request.
bool PlacePickerState::backMayClose()
{
    if (!m_opening)
        return true;
    m_opening = false;
    return false;
}

// The card needs something to show, either a place or a search under way. It gives way while the
// search field has the focus and while the pin is being dragged.
bool PlacePickerState::cardShown() const
{
    const bool something =
        provider.selectedPlace.value().has_value() || provider.placeSearchingState.value() == SearchingState::Searching;
    return something && !provider.isSearchBarFocused.value() && provider.pinState.value() != PinState::Dragging;
}

// ---- the map ----

namespace place_picker_screen_detail {

// The static picture of the camera's point; a drag moves it under the fixed pin, the wheel zooms.
class StaticMapPane final : public QWidget {
public:
    explicit StaticMapPane(PlacePickerState* controller, QWidget* parent) : QWidget(parent), m_controller(controller)
    {
        setObjectName(QStringLiteral("placePickerMap"));
        setCursor(Qt::OpenHandCursor);
        setMinimumSize(240, 200);
    }

    // Asks for the picture of the camera's position now.
    void refreshPicture()
    {
        const auto& camera = m_controller->provider.currentCameraPosition;
        if (!camera)
            return;
        const CameraPosition at = *camera;
        // Each request takes a new number, which makes every earlier request outdated; load
        // compares it after each wait.
        const quint64 ticket = ++m_ticket;
        QPointer<StaticMapPane> self(this);
        // Each side is kept between 1 and 640 pixels: a pane of 1000 by 500 asks for 640 by 500.
        const QSize size(std::min(640, std::max(1, width())), std::min(640, std::max(1, height())));
        fw::spawn(load(self, ticket, at, size, m_controller->ports().staticMap), QStringLiteral("placePicker.map"));
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.fillRect(rect(), AppColors::instance().shade100);
        if (!m_picture.isNull()) {
            // The picture is scaled evenly to cover the pane and centred, with the overflow cut
            // off. A 500 by 500 picture in a 1000 by 500 pane has scale 2 and is drawn 1000 by
            // 1000, starting 250 pixels above the top edge.
            const double scale = pictureScale();
            const QSizeF scaled = QSizeF(m_picture.size()) * scale;
            const QRectF target(QPointF((width() - scaled.width()) / 2, (height() - scaled.height()) / 2) + m_drag, scaled);
            p.drawImage(target, m_picture);
            // The device's position, where it stands on the picture, under the pin.
            if (const auto& device = m_controller->provider.devicePosition) {
                // Measured from the camera the picture was made for, not the current one, so the
                // dot stays on the right spot of the old picture until a new one arrives. Ten
                // world pixels east at scale 2 puts the dot 20 pixels to the right.
                const QPointF offset =
                    (worldPixel(*device, m_pictureAt.zoom) - worldPixel(m_pictureAt.target, m_pictureAt.zoom)) * scale;
                const QPointF at = QPointF(width() / 2.0, height() / 2.0) + offset + m_drag;
                p.setPen(QPen(Qt::white, 2));
                p.setBrush(QColor(0x42, 0x85, 0xF4)); // the blue maps give the device's position
                p.drawEllipse(at, 7, 7);
            }
        } else {
            // With no picture, because it is still loading or could not be had, the coordinates
            // are written instead, raised a little by the shortened rectangle.
            p.setPen(AppColors::instance().shade600);
            const auto& camera = m_controller->provider.currentCameraPosition;
            if (camera)
                p.drawText(rect().adjusted(0, 0, 0, -80), Qt::AlignCenter,
                           MapsIntegrationClient::numberText(camera->target.latitude) + QStringLiteral(", ")
                               + MapsIntegrationClient::numberText(camera->target.longitude));
        }
        // The centre pin: a spinner while the map is being made, else the marker over its dot.
        const QPointF c(width() / 2.0, height() / 2.0);
        const PinState pin = m_controller->provider.pinState.value();
        if (pin == PinState::Preparing) {
            KitSpinner::paint(p, QRectF(c - QPointF(16, 16), QSizeF(32, 32)), 28, 3, AppColors::primary());
            return;
        }
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0x21, 0x21, 0x21));
        p.drawEllipse(c, 3, 3);
        const int glyph = 40;
        const QPixmap marker =
            materialicons::pixmap(MaterialIcon::locationOn, glyph, QColor(0xE5, 0x39, 0x35), devicePixelRatioF());
        // The glyph's tip sits near the bottom of its square: lifted so it stands on the dot.
        p.drawPixmap(QPointF(c.x() - glyph / 2.0, c.y() - glyph * 0.92), marker);
    }
    void mousePressEvent(QMouseEvent* e) override
    {
        if (e->button() != Qt::LeftButton || !m_controller->provider.currentCameraPosition)
            return;
        m_pressAt = e->position();
        // The camera at the press is kept, and every later position is worked out from it and the
        // total distance dragged, so rounding does not add up over many mouse events.
        m_dragStart = *m_controller->provider.currentCameraPosition;
        m_dragging = true;
        m_moved = false;
        setCursor(Qt::ClosedHandCursor);
    }
    void mouseMoveEvent(QMouseEvent* e) override
    {
        if (!m_dragging)
            return;
        const QPointF delta = e->position() - m_pressAt;
        if (!m_moved) {
            // Below three pixels of combined movement the press is not yet a drag: (1, 1) sums to
            // 2 and is ignored, (2, 1) sums to 3 and starts the move. A plain click thus never
            // disturbs the selected place.
            if (delta.manhattanLength() < 3)
                return;
            m_moved = true;
            m_controller->cameraMoveStarted();
        }
        m_drag = delta;
        // The picture is drawn larger than the back end made it: a drag across it moves the
        // camera by the picture's own pixels, so what lies under the pin is where the lookup goes.
        const QPointF world = worldPixel(m_dragStart.target, m_dragStart.zoom) - delta / pictureScale();
        CameraPosition now = m_dragStart;
        now.target = fromWorldPixel(world, m_dragStart.zoom);
        m_controller->cameraMoved(now);
        update();
    }
    void mouseReleaseEvent(QMouseEvent*) override
    {
        if (!m_dragging)
            return;
        m_dragging = false;
        setCursor(Qt::OpenHandCursor);
        if (!m_moved)
            return;
        m_controller->cameraIdle();
        // The shifted old picture stays on screen until the new one is stored, and only then is
        // the drag offset cleared.
        refreshPicture();
    }
    void wheelEvent(QWheelEvent* e) override
    {
        // One step for each wheel event, whatever its angle; purely sideways scrolling is ignored.
        if (e->angleDelta().y() != 0)
            zoomBy(e->angleDelta().y() > 0 ? 1 : -1);
    }
    // Two fingers spread or pinched on a touch pad: the picture comes in whole zoom steps, so
    // the zoom changes by the whole steps the fingers made when they lift.
    bool event(QEvent* e) override
    {
        if (e->type() != QEvent::NativeGesture)
            return QWidget::event(e);
        const auto* gesture = static_cast<QNativeGestureEvent*>(e);
        switch (gesture->gestureType()) {
        case Qt::BeginNativeGesture:
            m_pinch = 1.0;
            return true;
        case Qt::ZoomNativeGesture:
            // The changes multiply up over the gesture. A total of 3.0 has a base-two logarithm of
            // about 1.58 and rounds to two steps in, while 1.3 gives about 0.38 and changes
            // nothing.
            m_pinch *= 1.0 + gesture->value();
            return true;
        case Qt::EndNativeGesture:
            // The logarithm needs a positive number, and a strong pinch can bring the product to
            // zero or below.
            if (m_pinch > 0)
                zoomBy(int(std::lround(std::log2(m_pinch))));
            m_pinch = 1.0;
            return true;
        default:
            return QWidget::event(e);
        }
    }
    void resizeEvent(QResizeEvent*) override
    {
        // Until mapCreated has set a camera there is nothing to ask for; the first picture is
        // requested by the screen's showEvent.
        if (m_controller->provider.currentCameraPosition && isVisible())
            refreshPicture();
    }

private:
    // How many of the pane's pixels one of the picture's takes: it covers the whole pane.
    double pictureScale() const
    {
        if (m_picture.isNull() || m_picture.width() <= 0 || m_picture.height() <= 0)
            return 1.0;
        // The larger of the two ratios covers the pane in both directions; the smaller would leave
        // bands at the sides.
        return std::max(double(width()) / m_picture.width(), double(height()) / m_picture.height());
    }

    // A zoom without a pan: the picture is asked for again, and nothing is looked up.
    void zoomBy(int steps)
    {
        const auto& camera = m_controller->provider.currentCameraPosition;
        if (!camera || steps == 0)
            return;
        CameraPosition now = *camera;
        // Zoom stays between 2 and 20. At either limit a further step changes nothing, and the
        // return below avoids a pointless move and request.
        now.zoom = std::clamp(now.zoom + steps, 2.0, 20.0);
        if (now.zoom == camera->zoom)
            return;
        m_controller->cameraMoveStarted();
        m_controller->cameraMoved(now);
        m_controller->cameraIdle();
        refreshPicture();
    }

    // Gets the link, then the image, then hands it to the pane. It is static and holds a QPointer
    // because the pane can be deleted during either wait, so both the pointer and the ticket are
    // tested again after each one.
    static QCoro::Task<void> load(QPointer<StaticMapPane> pane, quint64 ticket, CameraPosition at, QSize size,
                                  std::function<QCoro::Task<std::optional<QString>>(CameraPosition, QSize)> staticMap)
    {
        auto asking = staticMap(at, size);
        const std::optional<QString> link = co_await std::move(asking);
        if (!pane || pane->m_ticket != ticket)
            co_return;
        QImage picture;
        const ImageSource source = ImageStorageUtils::resolveImageProvider(link);
        if (source.kind == ImageSource::Kind::bytes || source.kind == ImageSource::Kind::network) {
            auto loading = ImageCache::instance().load(source);
            const ImageResult image = co_await std::move(loading);
            if (!pane || pane->m_ticket != ticket)
                co_return;
            picture = image.image;
        }
        // The picture, its camera and the offset belong together and change in one go, with no
        // wait between them. A failed load stores a null picture, which makes paintEvent write the
        // coordinates.
        pane->m_picture = picture;
        pane->m_pictureAt = at;
        pane->m_drag = {};
        pane->update();
    }

    PlacePickerState* m_controller;
    QImage m_picture;
    // The camera the picture shows.
    CameraPosition m_pictureAt;
    // The number of the newest picture request; only the load holding it may store its result.
    quint64 m_ticket = 0;
    QPointF m_pressAt;
    QPointF m_drag;
    CameraPosition m_dragStart;
    bool m_dragging = false;
    bool m_moved = false;
    // The zoom factor gathered during the current touch pad gesture, 1.0 meaning no change.
    double m_pinch = 1.0;
};

} // namespace place_picker_screen_detail

// ---- the screen ----

PlacePickerScreen::PlacePickerScreen(std::shared_ptr<PlacePickerState> controller, std::function<void()> onBack, QWidget* parent)
    : QWidget(parent),
      m_controller(std::move(controller))
{
    using place_picker_screen_detail::StaticMapPane;
    setObjectName(QStringLiteral("placePicker"));
    PlacePickerState* c = m_controller.get();
    auto* pane = new StaticMapPane(c, this);
    m_map = pane;

    // The search row over the map.
    m_top = new QWidget(this);
    auto* row = new QHBoxLayout(m_top);
    row->setContentsMargins(12, 10, 12, 0);
    if (onBack) {
        auto* back = new QToolButton(m_top);
        back->setObjectName(QStringLiteral("placePickerBack"));
        back->setIcon(QIcon(
            materialicons::pixmap(MaterialIcon::arrowBack, 24, AppColors::instance().shade800, devicePixelRatioF())));
        back->setIconSize(QSize(24, 24));
        back->setToolTip(QStringLiteral("Back"));
        back->setAutoRaise(true);
        back->setCursor(Qt::PointingHandCursor);
        // The button follows the same rule as the system's back, through backMayClose. A waiting
        // lookup is cancelled even when the request is refused.
        connect(back, &QToolButton::clicked, this, [c, onBack] {
            c->provider.cancelDebounce();
            if (c->backMayClose())
                onBack();
        });
        row->addWidget(back, 0, Qt::AlignTop);
    }
    // The child widgets are deleted by the QWidget destructor, after this class's own members are
    // gone. Callbacks stored in them therefore hold a weak pointer, which adds no owner and can be
    // tested.
    const std::weak_ptr<PlacePickerState> weak = m_controller;
    auto* search = new kit::PlaceSearchBox(
        QStringLiteral("placePickerSearch"), std::make_shared<kit::SearchProvider>(),
        [weak](PickResult place) {
            if (const auto ctl = weak.lock())
                ctl->applySuggestion(std::move(place));
        },
        m_top);
    row->addWidget(search, 1);
    // Focus is watched on the inner line edit, found by its object name. The same name is used in
    // the reset below and in layoutParts, so the three must agree with the search box.
    if (auto* input = search->findChild<QLineEdit*>(QStringLiteral("placePickerSearchInput")))
        input->installEventFilter(this);

    m_myLocation = new QToolButton(this);
    m_myLocation->setObjectName(QStringLiteral("placePickerMyLocation"));
    static_cast<QToolButton*>(m_myLocation)
        ->setIcon(
            QIcon(materialicons::pixmap(MaterialIcon::myLocation, 22, AppColors::instance().shade800, devicePixelRatioF())));
    static_cast<QToolButton*>(m_myLocation)->setIconSize(QSize(22, 22));
    m_myLocation->setFixedSize(44, 44);
    m_myLocation->setStyleSheet(QStringLiteral("QToolButton{background:%1;border-radius:22px;border:1px solid %2;}")
                                    .arg(AppColors::instance().cardSurface.name(), AppColors::instance().shade300.name()));
    connect(static_cast<QToolButton*>(m_myLocation), &QToolButton::clicked, this, [this, weak] {
        if (const auto ctl = weak.lock())
            fw::spawn(ctl->moveToCurrentPosition(this), QStringLiteral("placePicker.myLocation"));
    });

    // The card with the address under the pin.
    m_card = new QWidget(this);
    m_card->setObjectName(QStringLiteral("placePickerCard"));
    m_card->setAutoFillBackground(true);
    QPalette pal = m_card->palette();
    pal.setColor(QPalette::Window, AppColors::instance().cardSurface);
    m_card->setPalette(pal);
    auto* cardLayout = new QVBoxLayout(m_card);
    cardLayout->setContentsMargins(16, 12, 16, 12);
    m_cardSpinner = new KitSpinner(28, 3, AppColors::primary(), m_card);
    m_cardSpinner->setObjectName(QStringLiteral("placePickerCardSpinner"));
    cardLayout->addWidget(m_cardSpinner, 0, Qt::AlignCenter);
    m_cardDetails = new QWidget(m_card);
    auto* details = new QVBoxLayout(m_cardDetails);
    details->setContentsMargins(0, 0, 0, 0);
    m_address = new QLabel(m_cardDetails);
    m_address->setObjectName(QStringLiteral("placePickerAddress"));
    // The address is text from the geocoder; without this QLabel might take part of it for markup
    // and render it.
    m_address->setTextFormat(Qt::PlainText);
    m_address->setWordWrap(true);
    m_address->setAlignment(Qt::AlignCenter);
    details->addWidget(m_address);
    CustomButtonOptions selectLook;
    selectLook.buttonHeight = 44;
    auto* select = new CustomButtonNew(
        QStringLiteral("Select"),
        [weak] {
            if (const auto ctl = weak.lock())
                ctl->select();
        },
        selectLook, m_cardDetails);
    select->setObjectName(QStringLiteral("placePickerSelect"));
    details->addWidget(select);
    cardLayout->addWidget(m_cardDetails);

    fw::Subscription reset = c->searchBarReset.connect([search] {
        if (auto* input = search->findChild<QLineEdit*>(QStringLiteral("placePickerSearchInput"))) {
            input->clear();
            input->clearFocus();
        }
    });
    m_bindings.push_back(std::move(reset));
    // The signal is sent after a jump, which the pane did not start itself; for its own drags and
    // zooms the pane calls refreshPicture directly.
    m_bindings.push_back(c->cameraJumped.connect([pane] { pane->refreshPicture(); }));
    m_bindings.push_back(c->provider.selectedPlace.subscribe([this](const auto&) { showCard(); }));
    m_bindings.push_back(c->provider.placeSearchingState.subscribe([this](const auto&) { showCard(); }));
    m_bindings.push_back(c->provider.isSearchBarFocused.subscribe([this](const auto&) { showCard(); }));
    // The pin is painted by the pane, not by a widget of its own, so a change of its state needs a
    // repaint as well as a new look at the card.
    m_bindings.push_back(c->provider.pinState.subscribe([this, pane](const auto&) {
        showCard();
        pane->update();
    }));
    showCard();
    // The suggestions open under the search box, inside the top bar: the bar grows with them and
    // lies over the map's button.
    m_top->installEventFilter(this);
    // The last one raised lies on top: the map at the bottom, then the button, the search bar and
    // the card.
    m_myLocation->raise();
    m_top->raise();
    m_card->raise();
}

PlacePickerScreen::~PlacePickerScreen() = default;

void PlacePickerScreen::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Laid out first, so that the pane has its real size when the picture is requested below.
    layoutParts();
    if (m_shownOnce)
        return;
    // mapCreated clears the selected place and puts the camera back at its start, so hiding and
    // showing the screen again must not repeat it.
    m_shownOnce = true;
    m_controller->mapCreated();
    static_cast<place_picker_screen_detail::StaticMapPane*>(m_map)->refreshPicture();
}

void PlacePickerScreen::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    layoutParts();
}

bool PlacePickerScreen::eventFilter(QObject* watched, QEvent* event)
{
    // The bar is placed by hand and not by a layout of the screen, so when its contents grow or
    // shrink it has to be given its new height here.
    if (watched == m_top) {
        if (event->type() == QEvent::LayoutRequest)
            layoutParts();
        return QWidget::eventFilter(watched, event);
    }
    if (event->type() == QEvent::FocusIn)
        m_controller->provider.isSearchBarFocused.set(true);
    else if (event->type() == QEvent::FocusOut)
        m_controller->provider.isSearchBarFocused.set(false);
    if (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut) {
        // Focus entering or leaving the field drops a lookup that is still waiting for its delay
        // and ends the spinner. A request already sent is not recalled, and its answer still sets
        // the place.
        m_controller->provider.cancelDebounce();
        m_controller->provider.placeSearchingState.set(SearchingState::Idle);
    }
    return QWidget::eventFilter(watched, event);
}

// Places the parts by hand over the map, which fills the screen. It runs again after each change
// of size, bar content or card content.
void PlacePickerScreen::layoutParts()
{
    m_map->setGeometry(rect());
    m_top->setGeometry(0, 0, width(), std::max(m_top->sizeHint().height(), 56));
    // The map's button stands just below the search field, whether or not suggestions show under it.
    const QWidget* field = m_top->findChild<QLineEdit*>(QStringLiteral("placePickerSearchInput"));
    // Measured from the field and not the bar, whose height includes the suggestions. The button
    // ends up 24 pixels below the field, 12 from here and 12 from the move.
    const int barBottom =
        field && field->isVisible() ? field->mapTo(this, QPoint(0, field->height())).y() + 12 : m_top->height();
    m_myLocation->move(width() - m_myLocation->width() - 12, barBottom + 12);
    const int side = int(width() * 0.10);
    const int bottom = int(height() * 0.08);
    const int cardHeight = m_card->sizeHint().height();
    // The margins are a tenth of the width on each side and 8 percent of the height below. In a
    // 500 by 600 screen a card 100 high starts at (50, 452) and is 400 wide.
    m_card->setGeometry(side, height() - bottom - cardHeight, width() - 2 * side, cardHeight);
}

// Brings the card in line with the provider's state. Spinner and details exclude each other, so an
// address from before a new search is hidden, along with its Select button, until the search ends.
void PlacePickerScreen::showCard()
{
    const PlaceProvider& p = m_controller->provider;
    const bool searching = p.placeSearchingState.value() == SearchingState::Searching;
    m_cardSpinner->setVisible(searching);
    m_cardDetails->setVisible(!searching);
    const auto& place = p.selectedPlace.value();
    m_address->setText(place ? AppUtils::cleanAddressString(place->formattedAddress) : QString());
    m_card->setVisible(m_controller->cardShown());
    // Comes last, because the card's height depends on which part is visible and how the address
    // wraps.
    layoutParts();
}

// ---- the page ----

namespace {

// A picker that no longer exists has nothing to object to, so the request is granted.
QCoro::Task<bool> answerBackRequest(std::weak_ptr<PlacePickerState> picker)
{
    const auto state = picker.lock();
    co_return !state || state->backMayClose();
}

} // namespace

// Shows the picker over the whole window and completes when it has closed; without a root
// navigator it returns at once. A selection does not close the page: the callback receives the
// close function and may call it when its own work is done.
QCoro::Task<void> openPlacePickerPage(GeoCoordinates initialTarget,
                                      std::function<void(PickResult, std::function<void()> close)> onPlaceSelected,
                                      PlacePickerPorts ports)
{
    QPointer<fw::Navigator> navigator(fw::Navigator::root());
    if (!navigator)
        co_return;
    fw::PopupOptions options;
    options.name = QStringLiteral("/placePicker/full");
    options.placement = fw::Placement::Fill;
    // The page fills the window, so no tap lands on its barrier: this lets the system's back
    // (Escape) ask to close it, answered by the picker's own back rule below.
    options.barrierDismissible = true;
    auto opened = navigator->openDialog<bool>(
        [initialTarget, onPlaceSelected, ports = std::move(ports)](const fw::RouteContext& ctx) -> QWidget* {
            const fw::DialogHandle handle = ctx.dialog();
            std::function<void()> close = [handle] { handle.close(true); };
            auto controller = std::make_shared<PlacePickerState>(
                initialTarget, [onPlaceSelected, close](PickResult place) { onPlaceSelected(std::move(place), close); }, false,
                ports);
            if (fw::Navigator* nav = ctx.navigator()) {
                // The guard holds only a weak pointer, so the navigator does not keep the
                // controller alive after the screen has gone.
                const std::weak_ptr<PlacePickerState> weak = controller;
                nav->setBackGuard(handle.id(), [weak] { return answerBackRequest(weak); });
            }
            return new PlacePickerScreen(std::move(controller), close);
        },
        std::move(options));
    co_await opened;
}
