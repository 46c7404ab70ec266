/*
 * Registers the address screens with the app and runs the choice of a receiver's delivery address.
 * ReceiverAddressPicker::pick shows the saved addresses and, when a new one is wanted, gives way
 * to the business address form and returns to the list if nothing was saved. The rest builds parts
 * of an address form: rows for the address text, the map point and the label chips, which all work
 * on one shared Fields object, and the conversions between a stored label and the chip plus custom
 * text. Callbacks that can outlive a form hold Fields weakly, while a running map pick holds it
 * strongly.
 */
#include "app/modules/addresses/addresses_feature.h"

#include "app/core/constants/routes.h"
#include "app/core/utils/app_plateform.h"
#include "app/modules/addresses/dolvane/dolvane_address_views.h"
#include "app/modules/addresses/form/business_address_form.h"
#include "app/modules/addresses/form/create_update_shipping_address_controllers.h"
#include "app/modules/addresses/form/create_update_shipping_address_views.h"
#include "app/modules/addresses/form/customer_address_form.h"
#include "app/modules/addresses/select/address_selection.h"
#include "app/modules/addresses/select/select_shipping_address_morvessa_controller.h"
#include "app/modules/addresses/select/select_shipping_address_morvessa_view.h"
#include "app/modules/addresses/manage/manage_shipping_address_morvessa_view.h"
#include "app/modules/addresses/manage/shipping_address_list_controller.h"
#include "app/modules/base/controller_dialogs.h"
#include "framework/route_bindings.h"
#include "framework/route_context.h"
#include "app/shell/screen_row.h"
#include "app/custom_widgets/fields/input_type.h"
#include "app/custom_widgets/fields/text_input_field.h"
#include "app/custom_widgets/forms/kit_form.h"
#include "app/core/utils/phone_number_utils.h"
#include "app/custom_widgets/controls/choice_chips.h"
#include "app/custom_widgets/pickers/kit_pick.h"
#include "app/shell/location/place_search_box.h"
#include "app/custom_widgets/controls/custom_button_new.h"
#include "app/theme/material_icon.h"
#include "app/theme/app_colors.h"
#include "app/theme/custom_font_style.h"
#include "place_picker/desktop_address_picker_view.h"
#include "app/core/session/session_view.h"
#include "app/models/business.h"
#include "framework/async.h"
#include "framework/navigator.h"
#include "app/shell/feature.h"
#include "data/remote/v1/customers/customer_areas_api.h"
#include "framework/feedback.h"
#include "framework/form_field.h"
#include "framework/form_group.h"

#include <QtCore/QRegularExpression>
#include <QtWidgets/QVBoxLayout>

#include <cmath>
#include <memory>

// The routes are given as a function, so the rows are built when it is called and not when the
// feature is made. In each row the values after the access option are meant for the controller
// named in the angle brackets.
Feature addressesFeature()
{
    auto routes = [] {
        std::vector<AppPages::PageRow> rows;
        // Open like the address pickers; the list asked for is the signed-in profile's own, and
        // the server answers it for that profile only.
        rows.push_back(AppPages::controllerRow<ManageShippingAddressMorvessaController>(
            Routes::PATH_SHIPPING_ADDRESS_MORVESSA_MANAGE, QStringLiteral("Manage Shipping Addresses (Morvessa)"),
            manage_shipping_address_morvessa_view::page,
            {.access = AppPages::Access::open},
            fw::required<ControllerDialogs>()));
        // The address forms at their paths; each saves for the signed-in profile.
        rows.push_back(AppPages::controllerRow<CreateUpdateShippingAddressMorvessaController>(
            Routes::PATH_SHIPPING_ADDRESS_MORVESSA_CREATE_UPDATE, QStringLiteral("Create / Update Shipping Address (Morvessa)"),
            create_update_shipping_address_views::shippingAddressPage, {.access = AppPages::Access::signedIn},
            fw::required<ControllerDialogs>(), fw::routeArguments()));
        // The question about standard charges is handed over as a function, so nothing is asked
        // while the rows are being built.
        rows.push_back(AppPages::controllerRow<CreateUpdateShippingAddressForCustomerMorvessaController>(
            Routes::CREATE_UPDATE_SHIPPING_ADDRESS_FOR_CUSTOMER_MORVESSA,
            QStringLiteral("Create / Update Customer Shipping Address (Morvessa)"),
            create_update_shipping_address_views::customerShippingAddressPage, {.access = AppPages::Access::signedIn},
            fw::required<ControllerDialogs>(), fw::routeArguments(), &address_selection::storefrontUsesStandardCharges));
        // The receiver's address form of the business (the till's delivery address).
        rows.push_back(AppPages::controllerRow<CreateUpdateShippingAddressForBusinessMorvessaController>(
            Routes::CREATE_UPDATE_SHIPPING_ADDRESS_FOR_BUSINESS_MORVESSA,
            QStringLiteral("Create / Update Business Shipping Address (Morvessa)"), business_address_form::routePage,
            {.access = AppPages::Access::signedIn}, fw::routeArguments()));
        // This page is open without signing in. The way to the customer form is passed in as a
        // function, next to default options.
        rows.push_back(AppPages::controllerRow<SelectShippingAddressMorvessaController>(
            Routes::SELECT_SHIPPING_ADDRESS_MORVESSA, QStringLiteral("Select Shipping Address (Morvessa)"),
            select_shipping_address_view::page, {.access = AppPages::Access::open}, fw::required<ControllerDialogs>(),
            fw::routeArguments(), SelectShippingAddressMorvessaController::Options{}, &address_selection::openCustomerFormRoute));
        // The second brand's screens, opened by their paths alone, open as above.
        rows.push_back(AppPages::controllerRow<ManageShippingAddressDolvaneController>(
            Routes::PATH_ORDERS_SHIPPING_ADDRESS_MANAGE, QStringLiteral("Manage Shipping Addresses (Dolvane)"),
            dolvane_address_views::managePage, {.access = AppPages::Access::open}, fw::required<ControllerDialogs>()));
        rows.push_back(AppPages::controllerRow<SelectShippingAddressDolvaneController>(
            Routes::PATH_ORDERS_SHIPPING_ADDRESS_SELECT, QStringLiteral("Select Shipping Address (Dolvane)"),
            dolvane_address_views::selectShippingAddressPage, {.access = AppPages::Access::open}));
        rows.push_back(AppPages::controllerRow<CreateUpdateShippingAddressForBusinessDolvaneController>(
            Routes::PATH_BUSINESS_SHIPPING_ADDRESS_CREATE_UPDATE,
            QStringLiteral("Create / Update Business Shipping Address (Dolvane)"), dolvane_address_views::businessFormPage,
            {.access = AppPages::Access::open}));
        rows.push_back(AppPages::controllerRow<CreateUpdateShippingAddressForCustomerDolvaneController>(
            Routes::CREATE_UPDATE_SHIPPING_ADDRESS_FOR_CUSTOMER_DOLVANE,
            QStringLiteral("Create / Update Customer Shipping Address (Dolvane)"), dolvane_address_views::customerFormPage,
            {.access = AppPages::Access::signedIn}));
        return rows;
    };
    return {.name = QStringLiteral("addresses"), .routes = routes, .ports = {fw::Port::of<ControllerDialogs>()}};
}

// Gives the address chosen or newly saved, or nothing when the picker is closed without a choice.
// The receiver and the draft are taken by value because the coroutine is suspended while the
// pop-ups are open, and references could end before it resumes.
QCoro::Task<std::optional<ShippingAddress>> ReceiverAddressPicker::pick(fw::Navigator* navigator, ReceiverInfo receiver,
                                                                        ShippingAddress draft)
{
    const QString owner = receiver.id.trimmed();
    kit::Pick<ShippingAddress> p;
    p.setup.title = QStringLiteral("Delivery Address");
    p.setup.name = QStringLiteral("addressPicker");
    p.setup.emptyText = QStringLiteral("No saved address found for this customer");
    // Only a draft that was saved before has an id to mark in the list; for any other draft no row
    // is preselected.
    if (!draft.id.trimmed().isEmpty())
        p.setup.preselected = QStringList{draft.id.trimmed()};
    // nullopt together with a text in *error means the load failed, while an empty vector is a
    // success without addresses. The captured owner lives in the lambda object and not in the
    // coroutine's frame, so that object has to outlast the load.
    p.load = [owner](QString, QString, QString* error) -> QCoro::Task<std::optional<std::vector<ShippingAddress>>> {
        auto request = ShippingAddressApi::listAll(owner);
        const auto reply = co_await std::move(request);
        if (reply.isFailure()) {
            *error = reply.error()->userMessage();
            co_return std::nullopt;
        }
        // The addresses are copied out because the reply ends with this coroutine.
        co_return std::vector<ShippingAddress>(reply.data()->items.begin(), reply.data()->items.end());
    };
    p.row = [](const ShippingAddress& a) {
        kit::ChoiceRow row;
        row.key = a.id;
        // An address without any text still needs a visible row, so it shows a dash.
        row.title = a.displayLine().isEmpty() ? QStringLiteral("—") : a.displayLine();
        row.subtitle = QStringList{a.fullName.trimmed(), a.contactNo.trimmed()}.join(QStringLiteral(" · "));
        if (!a.label.trimmed().isEmpty())
            row.badges << a.label.trimmed();
        return row;
    };
    kit::PickAddNew add;
    add.text = QStringLiteral("Add New Address");
    // The receiver's own address form takes the picker's place, so the cashier is one pop-up
    // deep: the picker closes, the form opens, and an address saved there is the one chosen.
    // Back from the form brings the picker again.
    const auto wantsNew = std::make_shared<bool>(false);
    // Nothing is created inside the picker, so this returns nullopt and only leaves a note for the
    // loop below. The flag is set before back(), because closing the picker is what lets the loop
    // go on and read it.
    add.open = [wantsNew, navigator]() -> QCoro::Task<std::optional<kit::PickCreated>> {
        *wantsNew = true;
        navigator->back();
        co_return std::nullopt;
    };
    // Has to be in place before the loop, which passes the same `p` to the picker on every round.
    p.setup.addNew = std::move(add);
    for (;;) {
        *wantsNew = false;
        // The flag is cleared before each round. Otherwise, after one visit to the form, closing
        // the picker would look like another wish for a new address and open the form again.
        auto picking = kit::pick(navigator, p);
        const auto picked = co_await std::move(picking);
        if (!*wantsNew) {
            // Closing the picker and confirming an empty choice end alike: no address.
            if (!picked || picked->empty())
                co_return std::nullopt;
            co_return picked->front().value;
        }
        // The draft goes along for its city and country only. If the form gives nothing back, the
        // loop starts over with the picker; a saved address ends it at once, with no second choice
        // to make.
        auto adding = addForReceiver(receiver, draft);
        const std::optional<ShippingAddress> saved = co_await std::move(adding);
        if (saved)
            co_return saved;
    }
}

receiver_address_form::Fields::Fields()
{
    // The loop goes over pointers so that the formatter lands on the members themselves and not on
    // copies.
    for (fw::FormField* f : {&latitude, &longitude})
        f->addFormatter(kit::asFieldFormatter(*f, {kit::InputType::coordinate()}));
}

namespace receiver_address_form {
namespace {

// A confirmed place fills the address and its point, and gives the address its City and
// country; the point's fields are valid again.
void applyPlace(Fields& f, const kit::PlaceFill& place)
{
    f.address.text.set(place.address);
    f.latitude.text.set(place.latitude);
    f.longitude.text.set(place.longitude);
    f.latitude.clearError();
    f.longitude.clearError();
    f.city = place.city;
    f.country = place.country;
}

} // namespace

// Appends one row and leaves those already in `rows` alone. The widget's name is the prefix plus
// "Text", so the prefix "receiver" gives "receiverText"; different prefixes keep the names of two
// forms apart.
void addAddressRows(std::vector<kit::FormRow>& rows, const std::shared_ptr<Fields>& fields, const QString& names)
{
    kit::TextInputOptions address;
    address.name = names + QStringLiteral("Text");
    address.labelText = QStringLiteral("Shipping address");
    address.maxLength = 1000;
    address.minLines = 1;
    address.maxLines = 3;
    rows.push_back(kit::inputRow(fields->address, std::move(address)));
}

namespace {
// "Pick on map": the desktop address picker opens at the point typed in the form, and the place
// confirmed there fills the form.
QCoro::Task<void> pickAddressOnMap(std::shared_ptr<Fields> fields)
{
    // The fields are held by a shared pointer taken by value, so they stay alive while the map is
    // open even if the form is closed meanwhile. Leaving the map without confirming changes
    // nothing.
    const GeoCoordinates start = mapPickStart(fields->latitude.text.value(), fields->longitude.text.value());
    auto picking = openDesktopAddressPicker(start);
    const std::optional<PickResult> picked = co_await std::move(picking);
    if (picked)
        applyPlace(*fields, kit::placeFillOf(*picked));
}

} // namespace

// Only describes the button; the widget is made later, when the row's builder is called with its
// parent. The builder hands each button a copy of onTap, so building the row again gives a button
// that works too.
kit::FormRow mapActionRow(const QString& name, const QString& text, bool withIcon, std::function<void()> onTap)
{
    return kit::customRow(name, [name, text, withIcon, onTap = std::move(onTap)](QWidget* parent) -> QWidget* {
        CustomButtonOptions look;
        if (withIcon) {
            const int side = int(customSizeScaler(18));
            // The icon is drawn for the parent's pixel ratio, so it stays sharp on a scaled
            // display. Its side is cut to whole pixels: a scaled 22.5 becomes 22.
            look.icon =
                QIcon(materialicons::pixmap(MaterialIcon::locationOn, side, AppColors::primary(), parent->devicePixelRatioF()));
            look.iconSize = side;
            look.iconPadding = QMargins(0, 0, 6, 0);
        }
        look.expandWidth = false;
        // No fill, and the primary colour for both border and text: an outlined button.
        look.buttonColor = QColor(Qt::transparent);
        look.borderColor = AppColors::primary();
        look.textStyle = TextStyle{AppColors::primary(), 600, customSizeScaler(15)};
        look.buttonPadding = QMargins(16, 8, 16, 8);
        auto* button = new CustomButtonNew(text, onTap, look, parent);
        button->setObjectName(name);
        return button;
    });
}

kit::FormRow mapPickRow(const std::shared_ptr<Fields>& fields, const QString& name, const QString& text, bool withIcon)
{
    // The row holds the fields weakly, so it does not keep a closed form's data alive, and a tap
    // after they are gone does nothing. Once the map is being opened, the locked pointer moves
    // into the task, which then keeps them.
    kit::FormRow row = mapActionRow(name, text, withIcon, [weak = std::weak_ptr<Fields>(fields)] {
        if (auto f = weak.lock())
            fw::spawn(pickAddressOnMap(std::move(f)), QStringLiteral("receiverAddress.pickOnMap"));
    });
    // With standard charges the delivery price does not depend on the point: nothing to pick.
    row.visibleWhen = [] {
        // The business is looked up each time the condition is asked. With no default business the
        // row is shown.
        const Business* business = session_view::defaultBusiness();
        return !(business && business->useStandardDeliveryCharges);
    };
    return row;
}

// The three label chips, drawn again from the label kind whenever it changes (a chip shows the
// owner's choice, not its own press).
QWidget* labelChips(const std::shared_ptr<Fields>& fields, QWidget* parent, const QString& names)
{
    auto* holder = new QWidget(parent);
    // Without fields there is nothing to choose, so the caller gets an empty widget instead of a
    // null pointer.
    if (!fields)
        return holder;
    auto* column = new QVBoxLayout(holder);
    column->setContentsMargins(0, 0, 0, 0);
    // This function is stored in a subscription on labelType, which is itself part of the fields.
    // A strong pointer here would make the fields hold themselves.
    const auto draw = [holder, column, names, weak = std::weak_ptr<Fields>(fields)] {
        const auto f = weak.lock();
        if (!f)
            return;
        // The pressed row may still be inside its own click: it goes later, nameless and hidden.
        for (QWidget* old : holder->findChildren<QWidget*>(names, Qt::FindDirectChildrenOnly)) {
            // The name is cleared because the search above goes by name: a row waiting for its
            // deletion would otherwise be found again by the next draw, next to the new one.
            old->setObjectName(QString());
            old->hide();
            old->deleteLater();
        }
        // The new row gets the same name, which is how the next draw finds it. The selected chip
        // comes from labelType, so the chips also follow a change made from elsewhere.
        column->addWidget(kit::choiceChips(
            {{QStringLiteral("home"), QStringLiteral("Home")},
             {QStringLiteral("work"), QStringLiteral("Work")},
             {QStringLiteral("other"), QStringLiteral("Other")}},
            f->labelType.value(),
            [weak](const QString& key) {
                if (const auto f = weak.lock()) {
                    // Setting the kind leads back to draw() through the subscription below, which
                    // replaces the row whose click is still running. The locked pointer keeps the
                    // fields valid until the error is cleared as well. That error belongs to the
                    // custom text of the earlier choice, so it goes with the change.
                    f->labelType.set(key);
                    f->customLabel.clearError();
                }
            },
            names, holder));
    };
    draw();
    // The subscription must not outlive the holder, since draw() uses the holder and its layout.
    // The bag is therefore deleted when the holder is destroyed, and that handler's own pointer
    // keeps the fields until then.
    auto* watch = new fw::SubscriptionBag;
    *watch += fields->labelType.subscribe([draw](const QString&) { draw(); });
    // The fields stay until the subscription on them has ended.
    QObject::connect(holder, &QObject::destroyed, [watch, keep = fields] { delete watch; });
    return holder;
}

// Puts both coordinates side by side in one row, named with the prefix plus "Latitude" and
// "Longitude".
kit::FormRow pointRow(Fields& f, const QString& names)
{
    return kit::pairRow(
        kit::textRow(f.latitude, names + QStringLiteral("Latitude"), QStringLiteral("Latitude"), QStringLiteral("33.7210")),
        kit::textRow(f.longitude, names + QStringLiteral("Longitude"), QStringLiteral("Longitude"), QStringLiteral("73.0560")));
}

GeoCoordinates mapPickStart(const QString& latitude, const QString& longitude)
{
    bool latOk = false;
    bool lngOk = false;
    const double lat = latitude.trimmed().toDouble(&latOk);
    const double lng = longitude.trimmed().toDouble(&lngOk);
    const GeoCoordinates fallback{33.7022, 73.0712};
    return MapsIntegrationClient::normalized(latOk && std::isfinite(lat) ? lat : fallback.latitude,
                                             lngOk && std::isfinite(lng) ? lng : fallback.longitude);
}

// Sorts a stored label into one of the three chips, ignoring case and outer spaces: " HOME " and
// an empty label give "home", while "Office" gives "other". The results are the chip keys used in
// labelChips, so the two have to change together.
QString labelTypeOf(const QString& label)
{
    const QString kind = label.trimmed().toLower();
    if (kind.isEmpty() || kind == QLatin1String("home"))
        return QStringLiteral("home");
    if (kind == QLatin1String("work"))
        return QStringLiteral("work");
    return QStringLiteral("other");
}

// The text for the custom field, which only the "other" kind has. "Office" gives "Office"; "Work"
// gives nothing, and neither does a plain "Other", which names the kind and not a label of its
// own.
QString customLabelOf(const QString& label)
{
    const QString trimmed = label.trimmed();
    return labelTypeOf(trimmed) == QLatin1String("other") && trimmed.compare(QLatin1String("other"), Qt::CaseInsensitive) != 0
        ? trimmed
        : QString();
}

// The way back from chip and custom text to the label: "Office" is split into "other" and "Office"
// and joined here to "Office" again. Any kind besides "work" and "other" counts as home.
QString resolvedLabel(const QString& labelType, const QString& customLabel)
{
    if (labelType == QLatin1String("work"))
        return QStringLiteral("Work");
    if (labelType == QLatin1String("other"))
        return customLabel.trimmed();
    return QStringLiteral("Home");
}

} // namespace receiver_address_form

// Opens the form as a pop-up whatever the platform, with an existing address to edit, and passes
// `keep` on to it. Gives the address found in the form's result, or nothing when there is none.
QCoro::Task<std::optional<ShippingAddress>>
ReceiverAddressPicker::editForCustomer(ReceiverInfo receiver, ShippingAddress address,
                                       std::function<QCoro::Task<std::optional<ShippingAddress>>(ShippingAddress)> keep)
{
    fw::ArgMap arguments;
    arguments[QStringLiteral("shippingAddress")] = std::move(address);
    arguments[QStringLiteral("receiverInfo")] = std::move(receiver);
    // Only this way in sets the key; addForReceiver opens the same form without it.
    arguments[QStringLiteral("customerManagementMode")] = true;
    auto opening = business_address_form::openPopup(std::move(arguments), std::move(keep));
    const std::any result = co_await std::move(opening);
    co_return fw::argValue<ShippingAddress>(result, QStringLiteral("shippingAddress"));
}

QCoro::Task<std::optional<ShippingAddress>> ReceiverAddressPicker::addForReceiver(ReceiverInfo receiver, ShippingAddress draft)
{
    // A new address (a walk-in receiver's form opens too, and says at Save that there is no
    // record to keep it under): the order's own (its id) is not edited from here; its city and country
    // start the form.
    ShippingAddress fresh = ShippingAddress::empty();
    // Only these two values are taken over. The rest stays as ShippingAddress::empty() makes it,
    // so the form does not start from the draft's id or text.
    fresh.city = draft.city.trimmed();
    fresh.country = draft.country.trimmed();
    fw::ArgMap arguments;
    arguments[QStringLiteral("shippingAddress")] = fresh;
    arguments[QStringLiteral("receiverInfo")] = receiver;
    // The phone's till opens the form as a page at its path, the large screen's as a pop-up.
    if (!AppPlateform::isWebOrDesktopPlateform) {
        // Without a root navigator no page can be opened. The empty result looks to pick() like a
        // form left without saving, so it shows the picker again.
        fw::Navigator* navigator = fw::Navigator::root();
        if (!navigator)
            co_return std::nullopt;
        // The arguments travel inside a std::any, which gives a value back only under its exact
        // type, so the receiving side has to ask for fw::ArgMap.
        auto opened =
            navigator->toNamed(Routes::CREATE_UPDATE_SHIPPING_ADDRESS_FOR_BUSINESS_MORVESSA, std::any(std::move(arguments)));
        const std::any result = co_await std::move(opened);
        co_return fw::argValue<ShippingAddress>(result, QStringLiteral("shippingAddress"));
    }
    // Both ways of opening the form give a result with the address under the same key, so the
    // caller need not know which one was used.
    auto opening = business_address_form::openPopup(std::move(arguments));
    const std::any result = co_await std::move(opening);
    co_return fw::argValue<ShippingAddress>(result, QStringLiteral("shippingAddress"));
}
