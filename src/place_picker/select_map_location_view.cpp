/*
 * Builds the trial page as one column: renderer choice, picker button, chosen place, toggle and
 * inline map. Presses change the controller's values, and subscriptions stored on the page redraw
 * the labels, the map and the renderer row from them. The page shares ownership of the controller,
 * while the picker's callbacks hold it weakly, so a picker that outlasts the page can still close.
 * One direct draw after the subscriptions shows the controller's present state on opening.
 */
#include "place_picker/select_map_location_view.h"

#include "app/core/utils/maps_integration_client.h"
#include "app/custom_widgets/app_bars/custom_app_bar.h"
#include "app/custom_widgets/controls/custom_button_new.h"
#include "app/shell/location/platform_map_preview.h"
#include "framework/async.h"
#include "framework/navigator.h"
#include "framework/route_context.h"
#include "place_picker/place_picker_screen.h"

#include <QtCore/QPointer>
#include <QtWidgets/QButtonGroup>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QVBoxLayout>

#include <cmath>

QString SelectMapLocationController::coordinatesLine(const PickResult& place)
{
    // A place may come without a point; the empty line keeps it from reading as one at zero.
    if (!place.location)
        return {};
    return QStringLiteral("(lat: ") + MapsIntegrationClient::numberText(place.location->latitude) + QStringLiteral(", lng: ")
        + MapsIntegrationClient::numberText(place.location->longitude) + QStringLiteral(")");
}

namespace select_map_location_view {

namespace {

QLabel* plain(const QString& name, QWidget* parent)
{
    auto* label = new QLabel(parent);
    label->setObjectName(name);
    // An address is shown literally: with the automatic format QLabel could take a text that looks
    // like markup for rich text.
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(Qt::AlignCenter);
    label->setWordWrap(true);
    return label;
}

// Keeps the controller alive for as long as the widget. Members go before QWidget's destructor
// deletes the children, so the subscriptions are given up while the labels and the map they write
// to still exist.
class Page final : public QWidget {
public:
    explicit Page(std::shared_ptr<SelectMapLocationController> c) : m_c(std::move(c)) {}
    std::vector<fw::Subscription> bindings;

private:
    std::shared_ptr<SelectMapLocationController> m_c;
};

} // namespace

QWidget* page(const fw::RouteContext& ctx)
{
    // The route's own controller: each opening of the route starts with a fresh one.
    std::shared_ptr<SelectMapLocationController> c = ctx.find<SelectMapLocationController>();
    if (!c)
        c = std::make_shared<SelectMapLocationController>();
    auto* page = new Page(c);
    page->setObjectName(QStringLiteral("SelectMapLocationView"));
    // Goes null if the navigator is destroyed first, so a late press on the back arrow does
    // nothing.
    QPointer<fw::Navigator> navigator(ctx.navigator());
    auto* root = new QVBoxLayout(page);
    root->setContentsMargins(0, 0, 0, 0);
    root->addWidget(new CustomAppBarCustom(
        [navigator] {
            if (navigator)
                navigator->back();
        },
        QStringLiteral("Google Map Place Picker Demo"), {}, page));

    auto* body = new QWidget(page);
    auto* column = new QVBoxLayout(body);
    column->setAlignment(Qt::AlignCenter);
    column->setSpacing(12);
    column->addStretch(1);

    auto* renderer = new QWidget(body);
    renderer->setObjectName(QStringLiteral("mapRendererRow"));
    auto* row = new QHBoxLayout(renderer);
    row->addWidget(new QLabel(QStringLiteral("Hybrid Composition"), renderer));
    auto* group = new QButtonGroup(renderer);
    for (const auto& [value, text] : {std::pair{"auto", "Auto"}, std::pair{"legacy", "Legacy"}, std::pair{"latest", "Latest"}}) {
        auto* radio = new QRadioButton(QString::fromLatin1(text), renderer);
        const QString key = QString::fromLatin1(value);
        radio->setObjectName(QStringLiteral("mapRenderer_") + key);
        // Checked before the handler is connected, so marking the stored choice, "legacy" on a
        // fresh controller, does not write it back.
        radio->setChecked(c->rendererChoice.value() == key);
        group->addButton(radio);
        QObject::connect(radio, &QRadioButton::toggled, radio, [c, key](bool on) {
            // A change of choice fires toggled twice, for the button switched off and for the one
            // switched on; only the latter carries the new key.
            if (on)
                c->rendererChoice.set(key);
        });
        row->addWidget(radio);
    }
    column->addWidget(renderer, 0, Qt::AlignHCenter);

    const std::weak_ptr<SelectMapLocationController> weak = c;
    CustomButtonOptions look;
    look.buttonHeight = 44;
    auto* load = new CustomButtonNew(
        QStringLiteral("Load Place Picker"),
        [weak] {
            const auto ctl = weak.lock();
            if (!ctl)
                return;
            // Sets rendererReady, whose subscription hides the renderer row: the choice can be
            // made only until the picker is first opened.
            ctl->initRenderer();
            // The press returns without waiting for the picker; the place arrives later through
            // the callback, by which time the controller may be gone.
            fw::spawn(openPlacePickerPage(SelectMapLocationController::kInitialPosition,
                                          [weak](PickResult place, std::function<void()> close) {
                                              if (const auto ctl = weak.lock())
                                                  ctl->setSelectedPlace(std::move(place));
                                              // Outside the check, so the picker closes even when
                                              // no controller is left to take the place.
                                              close();
                                          }),
                      QStringLiteral("selectMapLocation.picker"));
        },
        look, body);
    load->setObjectName(QStringLiteral("loadPlacePicker"));
    load->setFixedWidth(260);
    column->addWidget(load, 0, Qt::AlignHCenter);

    auto* address = plain(QStringLiteral("selectedPlaceAddress"), body);
    auto* coordinates = plain(QStringLiteral("selectedPlaceCoordinates"), body);
    column->addWidget(address);
    column->addWidget(coordinates);

    auto* toggle = new CustomButtonNew(
        QStringLiteral("Toggle Google Map"),
        [weak] {
            if (const auto ctl = weak.lock())
                ctl->toggleGoogleMapContainer();
        },
        look, body);
    toggle->setObjectName(QStringLiteral("toggleGoogleMap"));
    toggle->setFixedWidth(260);
    column->addWidget(toggle, 0, Qt::AlignHCenter);

    PlatformMapPreview::Config map;
    map.latitude = SelectMapLocationController::kInitialPosition.latitude;
    map.longitude = SelectMapLocationController::kInitialPosition.longitude;
    map.zoom = 15;
    auto* inline_ = new PlatformMapPreview(map, body);
    inline_->setObjectName(QStringLiteral("inlineMap"));
    column->addWidget(inline_, 0, Qt::AlignHCenter);
    column->addStretch(1);
    root->addWidget(body, 1);

    // Reads the value afresh on each call, so one function serves the first draw and the later
    // changes. Without a place both labels are hidden and emptied.
    const auto showPlace = [c, address, coordinates] {
        const auto& place = c->selectedPlace.value();
        address->setVisible(place.has_value());
        coordinates->setVisible(place.has_value());
        address->setText(place ? place->formattedAddress : QString());
        coordinates->setText(place ? SelectMapLocationController::coordinatesLine(*place) : QString());
    };
    // The inline map is 75 % of the window's width and 25 % of its height.
    const auto showMap = [c, inline_, page] {
        // A page still being built has no parent, so window() is the page itself; a later toggle
        // measures the window it was put in. A window of 800 by 600 gives a map of 600 by 150.
        QWidget* window = page->window();
        const QSize room = window ? window->size() : page->size();
        inline_->setFixedSize(int(std::lround(room.width() * 0.75)), int(std::lround(room.height() * 0.25)));
        inline_->setVisible(c->showInlineMap.value());
    };
    page->bindings.push_back(c->selectedPlace.subscribe([showPlace](const auto&) { showPlace(); }));
    page->bindings.push_back(c->showInlineMap.subscribe([showMap](const bool&) { showMap(); }));
    page->bindings.push_back(c->rendererReady.subscribe([renderer](const bool& ready) { renderer->setVisible(!ready); }));
    showPlace();
    showMap();
    renderer->setVisible(!c->rendererReady.value());
    c->attachView(page);
    return page;
}

} // namespace select_map_location_view
