/*
 * Builds the panel in which a customer picks, edits or adds a delivery address, and starts the
 * work that follows. `open` copies the saved addresses, uses the controller's
 * `isAddressDialogOpen` to keep a second panel from opening, and gives the constructor the handle
 * that closes the sheet. An address button closes the sheet first, then calls the controller or
 * spawns a coroutine. The coroutines form a chain: the current location leads to a new address, a
 * new address leads to the editor, and what the editor returns goes to `onAddressSaved`.
 */
#include "app/modules/storefront/web/views/delivery_address_chooser_view.h"

#include "app/core/constants/routes.h"
#include "app/core/custom_controllers/option_data_controllers.h"
#include "app/core/services/location_service.h"
#include "app/core/session/session.h"
#include "app/custom_widgets/toasts/snack_bar_helper.h"
#include "app/modules/storefront/shared/controllers/add_update_delivery_instructions_mob_controller.h"
#include "app/modules/storefront/web/views/add_update_delivery_instructions_mob_view.h"
#include "app/modules/storefront/shared/controllers/morvessa_sfr_restaurants_listing_mob_controller.h"
#include "app/modules/storefront/shared/widgets/storefront_ui.h"
#include "app/shell/location/platform_map_preview.h"
#include "app/theme/app_colors.h"
#include "app/theme/material_icon.h"
#include "framework/ui_text.h"
#include "framework/async.h"
#include "framework/navigator.h"
#include "framework/route_context.h"

#include <QtWidgets/QFrame>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

namespace {

// The chooser's marks: a check on the address in use, a hollow circle on each other one.
constexpr auto kCheckMark = static_cast<MaterialIcon>(0xe5ca);
constexpr auto kHollowCircle = static_cast<MaterialIcon>(0xe836);

QIcon markIcon(MaterialIcon icon)
{
    return QIcon(materialicons::pixmap(icon, 20, AppColors::primary()));
}

// The row's title and second line: the label when it has one, with the address and city under
// it; else the address, with the city alone under it.
std::pair<QString, QString> rowTexts(const ShippingAddress& a)
{
    // The label is tested trimmed, so one made only of spaces counts as no label and the address
    // becomes the title.
    if (!a.label.trimmed().isEmpty()) {
        // The comma appears only between two non-empty parts: "1 High St" and "Leeds" give "1 High
        // St, Leeds", a missing city leaves "1 High St", and a missing address leaves "Leeds".
        QString second = a.address;
        if (!a.address.isEmpty() && !a.city.isEmpty())
            second += QStringLiteral(", ") + a.city;
        else if (a.address.isEmpty())
            second = a.city;
        return {a.label.trimmed(), second};
    }
    // The second text may be empty here; the row builder then leaves out the line break as well.
    return {a.address, a.city};
}

// Waits for the sheet's outcome and then lets `open` work again. The controller is taken by value
// because the coroutine outlives the call that spawned it, and its own share keeps the object
// alive across the wait.
QCoro::Task<void> clearWhenClosed(std::shared_ptr<MorvessaSfrRestaurantsListingMobController> controller,
                                  fw::TypedRouteResult<bool> closed)
{
    co_await closed;
    controller->isAddressDialogOpen = false;
}

// The delivery details editor on `address`; the address the back end saved becomes the list's.
QCoro::Task<void> chooserEditAddress(std::shared_ptr<MorvessaSfrRestaurantsListingMobController> controller,
                                     ShippingAddress address)
{
    // Without a result from the editor the controller is not called, so the list stays as it was.
    if (const auto saved = co_await AddUpdateDeliveryInstructionsMobView::editOver(std::move(address)))
        controller->onAddressSaved(*saved);
}

// A new address at `where` (the current address's point, or the device's).
QCoro::Task<void> chooserAddAddress(std::shared_ptr<MorvessaSfrRestaurantsListingMobController> controller, ShippingAddress where)
{
    const ShippingAddress fresh =
        MorvessaSfrRestaurantsListingMobController::newAddressFrom(where, Session::getLoggedInUser().id, QString());
    // The new address goes through the same editor as an existing one, so it reaches the
    // controller only if the editor returns a saved address.
    co_await chooserEditAddress(std::move(controller), fresh);
}

// The device's position, turned into an address by the back end; nothing changes without one.
QCoro::Task<void> chooserAddFromCurrentLocation(std::shared_ptr<MorvessaSfrRestaurantsListingMobController> controller)
{
    // A local of the coroutine lives in its frame, so the service exists until both requests below
    // have finished.
    LocationService location;
    auto fixing = location.getCurrentLocation(nullptr);
    const std::optional<GeoCoordinates> fix = co_await std::move(fixing);
    if (!fix)
        co_return;
    // Seventeen significant digits are enough to turn a double into text and back without loss;
    // the default of six would shorten 51.507351 to 51.5074 and move the point.
    const QString latitude = QString::number(fix->latitude, 'g', 17);
    const QString longitude = QString::number(fix->longitude, 'g', 17);
    auto naming = location.getShippingAdressUsingCurrentLocation(nullptr, latitude, longitude);
    ShippingAddress found = co_await std::move(naming);
    // A position that yields no address text ends here, before the editor opens.
    if (found.address.trimmed().isEmpty())
        co_return;
    // The point sent with the request replaces whatever coordinates came back, so the new address
    // carries the device's own position.
    found.latitude = latitude;
    found.longitude = longitude;
    co_await chooserAddAddress(std::move(controller), found);
}

} // namespace

// What the click handlers need after the constructor has returned. Keeping the handle here lets
// the header make do with a forward declaration of its type.
struct DeliveryAddressChooserView::Parts {
    std::shared_ptr<MorvessaSfrRestaurantsListingMobController> controller;
    fw::DialogHandle handle;
};

DeliveryAddressChooserView::DeliveryAddressChooserView(std::shared_ptr<MorvessaSfrRestaurantsListingMobController> controller,
                                                       std::vector<ShippingAddress> saved, fw::DialogHandle handle,
                                                       QWidget* parent)
    : QWidget(parent),
      m_parts(std::make_unique<Parts>())
{
    setObjectName(QStringLiteral("DeliveryAddressChooserView"));
    sfui::stylePage(this);
    setMinimumWidth(520);
    Parts& p = *m_parts;
    p.controller = std::move(controller);
    p.handle = std::move(handle);
    auto c = p.controller;
    Parts* parts = &p;
    // The sheet is told to close before the controller starts on the chosen address, the order the
    // other address buttons follow too.
    const auto choose = [parts](const ShippingAddress& a) {
        parts->handle.close();
        parts->controller->onAddressSelected(a);
    };
    // Splits the addresses into the one shown beside the map and the others listed below it. This
    // is worked out once, from the list passed in, so an open panel does not follow later changes
    // to the saved addresses.
    const MorvessaSfrRestaurantsListingMobController::AddressChoice choice =
        MorvessaSfrRestaurantsListingMobController::addressChoice(c->address, saved);

    // Shared by the edit button of the current address and those of the rows. The coroutine
    // receives its own copies of the controller pointer and the address, so it does not read the
    // panel's data while the editor is open.
    const auto edit = [parts](const ShippingAddress& a) {
        parts->handle.close();
        fw::spawn(chooserEditAddress(parts->controller, a), QStringLiteral("storefront.listing.edit_address"));
    };

    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(20, 16, 20, 16);
    auto* header = new QHBoxLayout();
    header->addWidget(sfui::label(QStringLiteral("Manage Shipping Addresses"), this, 14, true), 1);
    auto* close = sfui::roundButton(QString(), this, "addressChooserClose");
    close->setIcon(markIcon(MaterialIcon::close));
    close->setToolTip(QStringLiteral("Close"));
    header->addWidget(close);
    root->addLayout(header);
    auto* here = sfui::quietButton(QStringLiteral("Use my current location"), this, "addressChooserCurrentLocation");
    here->setIcon(markIcon(MaterialIcon::send));
    here->setStyleSheet(QStringLiteral("QPushButton { text-align: left; padding: 8px 12px; }"));
    root->addWidget(here);
    connect(here, &QPushButton::clicked, this, [parts] {
        parts->handle.close();
        // Finding the position and naming it take time, so this runs as a spawned coroutine and
        // the click returns at once.
        fw::spawn(chooserAddFromCurrentLocation(parts->controller), QStringLiteral("storefront.listing.current_location"));
    });

    auto* card = sfui::card(this);
    auto* cardLayout = new QVBoxLayout(card);
    PlatformMapPreview::Config map;
    // The map takes its point from the choice itself, not from the text of the shown address.
    map.latitude = choice.latitude;
    map.longitude = choice.longitude;
    map.zoom = 15;
    map.height = 118;
    map.corners = CornerRadii{9, 9, 0, 0}; // the card below continues the sheet's square bottom
    auto* preview = new PlatformMapPreview(map, card);
    preview->setObjectName(QStringLiteral("addressChooserMap"));
    cardLayout->addWidget(preview);
    auto* currentRow = new QHBoxLayout();
    auto* checked = new QLabel(card);
    checked->setObjectName(QStringLiteral("addressChooserCurrentMark"));
    checked->setPixmap(materialicons::pixmap(kCheckMark, 20, AppColors::primary()));
    currentRow->addWidget(checked, 0, Qt::AlignTop);
    auto* currentText = new QVBoxLayout();
    auto* shownAddress = sfui::label(choice.shown.address, card, 10, true, "addressChooserCurrent");
    shownAddress->setWordWrap(true);
    currentText->addWidget(shownAddress);
    if (!choice.shown.city.isEmpty())
        currentText->addWidget(sfui::label(choice.shown.city, card, 10));
    currentRow->addLayout(currentText, 1);
    auto* editCurrent = sfui::quietButton(QString(), card, "addressChooserEditCurrent");
    editCurrent->setIcon(markIcon(MaterialIcon::edit));
    editCurrent->setToolTip(QStringLiteral("Edit"));
    currentRow->addWidget(editCurrent, 0, Qt::AlignTop);
    // Copied because `choice` is a local of the constructor, while the click comes after it has
    // returned.
    const ShippingAddress shown = choice.shown;
    connect(editCurrent, &QPushButton::clicked, this, [edit, shown] { edit(shown); });
    cardLayout->addLayout(currentRow);
    root->addWidget(card);

    // Numbers the rows from 0 for their object names. The row takes the number and steps it on, so
    // its edit button uses `n - 1`: the first pair is "addressChoice_0" and "addressEdit_0".
    int n = 0;
    for (const ShippingAddress& a : choice.others) {
        const auto [title, second] = rowTexts(a);
        // Title and second line are one button text split by a line break, so a click on either
        // line chooses the address.
        auto* row = sfui::quietButton(title + (second.isEmpty() ? QString() : QStringLiteral("\n") + second), this, nullptr);
        row->setIcon(markIcon(kHollowCircle));
        row->setObjectName(QStringLiteral("addressChoice_") + QString::number(n++));
        row->setStyleSheet(QStringLiteral("QPushButton { text-align: left; padding: 8px 12px; }"));
        // Each row's two handlers hold their own copy, since the loop's reference ends with the
        // constructor's `choice`.
        const ShippingAddress chosen = a;
        connect(row, &QPushButton::clicked, this, [choose, chosen] { choose(chosen); });
        // Room for the title and the line under it.
        row->setMinimumHeight(row->sizeHint().height() + 8);
        auto* line = new QHBoxLayout();
        line->addWidget(row, 1);
        auto* editRow = sfui::quietButton(QString(), this, nullptr);
        editRow->setIcon(markIcon(MaterialIcon::edit));
        editRow->setObjectName(QStringLiteral("addressEdit_") + QString::number(n - 1));
        editRow->setToolTip(QStringLiteral("Edit"));
        connect(editRow, &QPushButton::clicked, this, [edit, chosen] { edit(chosen); });
        line->addWidget(editRow);
        root->addLayout(line);
    }
    auto* divider = new QFrame(this);
    divider->setFrameShape(QFrame::HLine);
    root->addWidget(divider);
    auto* addNew = sfui::quietButton(fw::text("textAddNewAddress"), this, "addressChooserAddNew");
    addNew->setIcon(markIcon(MaterialIcon::add));
    addNew->setStyleSheet(QStringLiteral("QPushButton { text-align: left; padding: 8px 12px; }"));
    root->addWidget(addNew);
    // A new address starts from the point of the address shown at the top, unlike the location
    // button, which asks the device.
    const ShippingAddress point = choice.shown;
    connect(addNew, &QPushButton::clicked, this, [parts, point] {
        parts->handle.close();
        fw::spawn(chooserAddAddress(parts->controller, point), QStringLiteral("storefront.listing.add_address"));
    });
    connect(close, &QPushButton::clicked, this, [parts] { parts->handle.close(); });
}

// Defined here because `unique_ptr` needs the complete `Parts` to delete it, and the header only
// declares that type.
DeliveryAddressChooserView::~DeliveryAddressChooserView() = default;

void DeliveryAddressChooserView::open(const std::shared_ptr<MorvessaSfrRestaurantsListingMobController>& controller)
{
    // The flag lives in the controller rather than in the panel, so it can be tested before a
    // panel exists.
    if (controller->isAddressDialogOpen)
        return;
    controller->isAddressDialogOpen = true;
    // A copy taken at this moment; the sheet's builder captures it and so works on the same list
    // that was tested for being empty.
    const std::vector<ShippingAddress> saved =
        CustomBaseController::instance()->shippingAddressController()->shippingAddresses.value();
    auto* navigator = fw::Navigator::root();
    if (saved.empty() || !navigator) {
        // No sheet will open, so no outcome will arrive to reset the flag. Left set, it would make
        // later calls return at the top.
        controller->isAddressDialogOpen = false;
        // A current address without a city goes through the saved address load; one with a city is
        // selected again as it stands, which stands in for a choice in the panel.
        if (controller->address.city.trimmed().isEmpty())
            fw::spawn(controller->loadForSavedAddress(), QStringLiteral("storefront.listing.saved_address"));
        else
            controller->onAddressSelected(controller->address);
        return;
    }
    fw::PopupOptions options;
    options.name = QStringLiteral("deliveryAddressChooser");
    options.placement = fw::Placement::Bottom;
    // The builder captures the controller and the list by value, so it does not depend on this
    // function's locals whenever the navigator runs it.
    const fw::DialogHandle handle = navigator->openSheet(
        [controller, saved](const fw::RouteContext& ctx) -> QWidget* {
            return new DeliveryAddressChooserView(controller, saved, ctx.dialog());
        },
        std::move(options));
    // Started once the sheet has been requested: the flag stays set until the outcome arrives,
    // however long the panel is open.
    fw::spawn(clearWhenClosed(controller, handle.outcome<bool>()), QStringLiteral("storefront.listing.chooser_closed"));
}
