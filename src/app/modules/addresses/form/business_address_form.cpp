/*
 * Runs the receiver's address form: it fills the fields from the given address and receiver,
 * checks them on Save, stores the result and closes with it. The controller holds the state in
 * observable values, and the page built below follows them by subscription. Save goes through the
 * check, then through the `keep` callback if one was given, else to the back end; tapping a saved
 * address skips both and closes at once. Results leave as a map under "shippingAddress", either
 * through the close callback of a pop-up or through the base controller's back. Customer
 * management mode drops the tabs, the saved list and the contact fields.
 */
#include "app/modules/addresses/form/business_address_form.h"

#include "app/core/constants/routes.h"
#include "app/core/session/session_view.h"
#include "app/modules/addresses/addresses_feature.h"
#include "app/core/utils/app_utils.h"
#include "app/core/utils/phone_number_utils.h"
#include "app/custom_widgets/controls/scrollable_tab_bar.h"
#include "app/custom_widgets/dialogs/screen_popup.h"
#include "app/custom_widgets/forms/kit_form.h"
#include "app/custom_widgets/forms/page_form.h"
#include "app/custom_widgets/layout/listing_page.h"
#include "app/custom_widgets/visuals/kit_spinner.h"
#include "app/models/business.h"
#include "app/theme/app_colors.h"
#include "app/theme/custom_font_style.h"
#include "data/remote/v1/customers/customer_areas_api.h"
#include "framework/async.h"
#include "framework/feedback.h"
#include "framework/navigator.h"

#include <QtCore/QLoggingCategory>
#include <QtCore/QUuid>
#include <QtWidgets/QFrame>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <tuple>

Q_LOGGING_CATEGORY(lcReceiverAddress, "morvessa.addresses.receiver")

namespace business_address_form_detail {

// An id this program made for an address the back end never stored (a version 4 UUID).
bool isLocalTempKey(const QString& id)
{
    // Text that does not parse as a UUID gives a null one, so an id such as "4812" counts as the
    // back end's. The version is not checked: a UUID of another version counts as local too.
    return !QUuid::fromString(id.trimmed()).isNull();
}

// Both bounds are allowed: for -90 to 90, "90" passes and "90.5" does not. Text is read with a
// point as decimal sign, so "33,7" fails, as does empty text. The finite check is there because
// "nan" and "inf" do parse as numbers.
bool isNumberIn(const QString& text, double low, double high)
{
    bool ok = false;
    const double value = text.trimmed().toDouble(&ok);
    return ok && std::isfinite(value) && value >= low && value <= high;
}

} // namespace business_address_form_detail

using namespace business_address_form_detail;
using receiver_address_form::customLabelOf;
using receiver_address_form::labelTypeOf;

// Takes its three arguments by name, each with a fallback, so it can be made from an empty map: a
// blank address, a blank receiver, ordinary mode. `close` and `keep` may both be empty; closeWith,
// goBack and handleSaveClick test them before use.
CreateUpdateShippingAddressForBusinessMorvessaController::CreateUpdateShippingAddressForBusinessMorvessaController(
    const std::any& arguments, Close close, Keep keep)
    : m_close(std::move(close)),
      m_keep(std::move(keep))
{
    shippingAddress =
        fw::argValue<ShippingAddress>(arguments, QStringLiteral("shippingAddress")).value_or(ShippingAddress::empty());
    receiverInfo = fw::argValue<ReceiverInfo>(arguments, QStringLiteral("receiverInfo")).value_or(ReceiverInfo{});
    customerManagementMode = fw::argValue<bool>(arguments, QStringLiteral("customerManagementMode")).value_or(false);
    // The address belongs to the receiver; a name or number it lacks is the receiver's.
    shippingAddress.linkedWithId = receiverInfo.id;
    if (shippingAddress.fullName.trimmed().isEmpty())
        shippingAddress.fullName = receiverInfo.name;
    if (shippingAddress.contactNo.trimmed().isEmpty())
        shippingAddress.contactNo = receiverInfo.phoneNo;

    auto f = std::make_shared<receiver_address_form::Fields>();
    // In customer management mode the name and phone stay out of the group. They have no rows
    // there, so a required error on them would block Save with nothing on screen to correct.
    if (!customerManagementMode) {
        f->name.text.set(shippingAddress.fullName.trimmed());
        // The phone row shows the dial code as a prefix, so the field must hold the number without
        // it. validated() builds the full number again.
        f->phone.text.set(PhoneNumberUtils::stripDialCode(shippingAddress.contactNo.trimmed()));
        f->name.setRequired(true, QStringLiteral("This field is required"));
        f->phone.setRequired(true, QStringLiteral("This field is required"));
        f->group.add(f->name);
        f->group.add(f->phone);
    }
    f->address.text.set(shippingAddress.address);
    f->latitude.text.set(shippingAddress.latitude);
    f->longitude.text.set(shippingAddress.longitude);
    f->city = shippingAddress.city;
    f->country = shippingAddress.country;
    // One stored label feeds two fields: the kind that the chips choose and the text of a custom
    // name. resolvedLabel joins them again on Save.
    f->labelType.set(labelTypeOf(shippingAddress.label));
    f->customLabel.text.set(customLabelOf(shippingAddress.label));
    f->address.setRequired(true, QStringLiteral("This field is required"));
    // The point is asked only where the delivery price depends on it.
    f->latitude.setRequired(!useStandardDeliveryCharges(), QStringLiteral("This field is required"));
    f->longitude.setRequired(!useStandardDeliveryCharges(), QStringLiteral("This field is required"));
    // The custom label joins the group without being required; validated() decides that on each
    // Save from the kind chosen by then.
    for (fw::FormField* field : {&f->address, &f->latitude, &f->longitude, &f->customLabel})
        f->group.add(*field);
    fields = std::move(f);
}

void CreateUpdateShippingAddressForBusinessMorvessaController::onReady()
{
    BaseController::onReady();
    // Started and not awaited, so the form can be used while the saved addresses are still
    // loading.
    fw::spawn(loadSavedAddressesForReceiver(), QStringLiteral("addresses.receiver.saved"));
}

bool CreateUpdateShippingAddressForBusinessMorvessaController::useStandardDeliveryCharges() const
{
    // With no default business the answer is false, so the point is asked for. The page's
    // withPoint applies the same rule, which keeps the required check and the visible row in step.
    const Business* business = session_view::defaultBusiness();
    return business && business->useStandardDeliveryCharges;
}

void CreateUpdateShippingAddressForBusinessMorvessaController::selectTab(int index)
{
    selectedTab.set(index);
    // Save belongs to the typed form. On the saved tab a tap is already the choice, so the button
    // is hidden there; customer management mode has no tabs and keeps it shown.
    saveShown.set(customerManagementMode || index == kNewAddressTab);
}

// Loads the receiver's addresses for the saved tab, newest first. It does nothing in customer
// management mode or for a receiver without an id, and a failure is only logged, leaving the list
// as it was.
QCoro::Task<void> CreateUpdateShippingAddressForBusinessMorvessaController::loadSavedAddressesForReceiver()
{
    const QString owner = receiverInfo.id.trimmed();
    if (customerManagementMode || owner.isEmpty())
        co_return;
    // Each load takes a new ticket, and a reply whose ticket has been overtaken is dropped. It
    // must leave `loading` alone as well, since the flag then belongs to the newer load.
    auto ticket = m_savedGuard.next();
    loading.set(true);
    auto request = ShippingAddressApi::listAll(owner);
    const auto reply = co_await fw::guarded(lifeToken(), std::move(request));
    if (!ticket.isCurrent())
        co_return;
    // Cleared before the failure check so that the spinner ends on either outcome. The redraw this
    // causes still shows the old list; on success the new one is set in the same run, with no wait
    // between.
    loading.set(false);
    if (reply.isFailure()) {
        qCWarning(lcReceiverAddress).noquote()
            << QStringLiteral("Error fetching shipping addresses: ") + reply.error()->userMessage();
        co_return;
    }
    std::vector<ShippingAddress> rows(reply.data()->items.begin(), reply.data()->items.end());
    // Later dates come first, and addresses with equal dates keep the order in which the back end
    // sent them.
    std::stable_sort(rows.begin(), rows.end(),
                     [](const ShippingAddress& a, const ShippingAddress& b) { return a.createdDate > b.createdDate; });
    savedAddresses.set(std::move(rows));
}

// Choosing a saved address closes the form with a copy of it. Nothing is validated or sent to the
// back end, and `keep` is not called.
void CreateUpdateShippingAddressForBusinessMorvessaController::onSavedAddressTapped(const ShippingAddress& address)
{
    selectedSavedId.set(address.id);
    ShippingAddress copy = address.clone();
    // Under standard charges the chosen address carries no point, the same as a typed one leaving
    // validated(). The stored record keeps its own, as only the copy is changed.
    if (useStandardDeliveryCharges()) {
        copy.latitude.clear();
        copy.longitude.clear();
    }
    shippingAddress = copy;
    fw::ArgMap result;
    result[QStringLiteral("shippingAddress")] = copy;
    closeWith(std::move(result));
}

// Turns the fields into an address, or shows what is wrong and answers nothing. Checks run from
// general to particular: required fields, then the point's range, then the phone number. The first
// failing stage ends it, and `shippingAddress` itself is not touched.
std::optional<ShippingAddress> CreateUpdateShippingAddressForBusinessMorvessaController::validated()
{
    receiver_address_form::Fields& f = *fields;
    const bool standard = useStandardDeliveryCharges();
    // Range errors are set by hand further down, so those of the last attempt are taken off before
    // the group is checked again.
    f.latitude.clearError();
    f.longitude.clearError();
    // Required only while the kind is "other". Under Home or Work the row is hidden, and an empty
    // hidden field must not stop the save.
    f.customLabel.setRequired(f.labelType.value() == QLatin1String("other"), QStringLiteral("This field is required"));
    // The point is asked only where the delivery price depends on it.
    f.latitude.setRequired(!standard, QStringLiteral("This field is required"));
    f.longitude.setRequired(!standard, QStringLiteral("This field is required"));
    if (!f.group.validateAll()) {
        fw::toastError(QStringLiteral("Please input and then proceed"));
        return std::nullopt;
    }
    // Starting from the held address keeps its id, which later decides between update and create,
    // along with the parts this form does not ask for.
    ShippingAddress edited = shippingAddress;
    if (!standard) {
        const QString lat = f.latitude.text.value().trimmed();
        const QString lng = f.longitude.text.value().trimmed();
        // The required check only proves there is some text. "abc" or "91" gets past it and is
        // stopped here, while "33.7022" goes on and is stored as typed, trimmed but not
        // reformatted.
        if (!isNumberIn(lat, -90, 90)) {
            const QString said = QStringLiteral("Enter a valid latitude between -90 and 90.");
            f.latitude.error.set(said);
            fw::toastError(said);
            return std::nullopt;
        }
        if (!isNumberIn(lng, -180, 180)) {
            const QString said = QStringLiteral("Enter a valid longitude between -180 and 180.");
            f.longitude.error.set(said);
            fw::toastError(said);
            return std::nullopt;
        }
        edited.latitude = lat;
        edited.longitude = lng;
    } else {
        // A point left from an earlier pricing mode is removed, so an address under standard
        // charges never leaves here with one.
        edited.latitude.clear();
        edited.longitude.clear();
    }
    if (customerManagementMode) {
        // The contact is read from the receiver again and not from the address, so a differing
        // name or number in the address is replaced on Save.
        edited.fullName = receiverInfo.name.trimmed();
        edited.contactNo = receiverInfo.phoneNo.trimmed();
    } else {
        // The phone rules say themselves what is wrong with the number.
        const QString phone = AppUtils::formatPhoneNumber(f.phone.text.value(), true);
        if (phone.isEmpty())
            return std::nullopt;
        edited.fullName = f.name.text.value().trimmed();
        edited.contactNo = phone;
    }
    // The street, floor, area and instructions are not asked here: they stay as the address held them.
    edited.address = f.address.text.value().trimmed();
    edited.city = f.city.trimmed();
    edited.country = f.country.trimmed();
    edited.label = receiver_address_form::resolvedLabel(f.labelType.value(), f.customLabel.text.value());
    return edited;
}

// Runs one save at a time: check, store, close. The form closes only when an address comes back;
// on any failure it stays open with the typed text in place, ready for another press.
QCoro::Task<void> CreateUpdateShippingAddressForBusinessMorvessaController::handleSaveClick()
{
    // A second press during a running save is ignored; without this it could create the address
    // twice.
    if (isSaving.value())
        co_return;
    std::optional<ShippingAddress> edited = validated();
    if (!edited)
        co_return;
    isSaving.set(true);
    // `keep` takes the place of the back end call entirely, so a caller that gives one is
    // responsible for storing the address and for telling the user about a failure.
    auto saving = m_keep ? m_keep(std::move(*edited)) : saveForReceiver(std::move(*edited));
    const std::optional<ShippingAddress> saved = co_await fw::guarded(lifeToken(), std::move(saving));
    isSaving.set(false);
    if (!saved)
        co_return;
    fw::ArgMap result;
    result[QStringLiteral("shippingAddress")] = *saved;
    closeWith(std::move(result));
}

// Stores the address under the receiver, by update or by create. With id "4812" it updates, and
// creates only if that answers NOT_FOUND; with a blank id or a local UUID it creates straight
// away. Any other failure is shown and answers nothing.
QCoro::Task<std::optional<ShippingAddress>>
CreateUpdateShippingAddressForBusinessMorvessaController::saveForReceiver(ShippingAddress address)
{
    const QString owner = receiverInfo.id.trimmed();
    // A walk-in receiver has no record to keep the address under.
    if (owner.isEmpty()) {
        fw::toastError(QStringLiteral("Select a customer first, then add delivery address."));
        co_return std::nullopt;
    }
    address.linkedWithId = owner;
    const QString id = address.id.trimmed();
    // An empty `reply` means that a create is still due: either no update was tried, or its
    // NOT_FOUND was taken back by the reset below.
    std::optional<remote::ApiResult<ShippingAddress>> reply;
    if (!id.isEmpty() && !isLocalTempKey(id)) {
        auto updating = ShippingAddressApi::update(id, address, owner);
        reply = co_await fw::guarded(lifeToken(), std::move(updating));
        // Only an address the back end no longer knows is made anew; a refused edit is not
        // retried as a second record.
        if (reply->isFailure() && reply->error()->code() == QLatin1String("NOT_FOUND"))
            reply.reset();
    }
    if (!reply) {
        // The old id is either blank, local or unknown to the back end, so the new record is sent
        // without one.
        address.id.clear();
        auto creating = ShippingAddressApi::create(address, owner);
        reply = co_await fw::guarded(lifeToken(), std::move(creating));
    }
    if (reply->isFailure()) {
        const QString said = reply->error()->userMessage();
        fw::toastError(said.isEmpty() ? QStringLiteral("Error While requesting") : said);
        co_return std::nullopt;
    }
    // The back end's answer replaces the typed copy, so the caller receives the address as it was
    // stored.
    shippingAddress = *reply->data();
    co_return shippingAddress;
}

void CreateUpdateShippingAddressForBusinessMorvessaController::goBack()
{
    // Back in a pop-up closes with an empty map. Having no "shippingAddress" entry is what sets it
    // apart from a save or a chosen address.
    if (m_close) {
        m_close(std::any(fw::ArgMap{}));
        return;
    }
    fw::spawn(handleBackClicked(std::any{}), QStringLiteral("addresses.receiver.back"));
}

// The one way out with a result. A pop-up's close callback takes it directly; without one it goes
// to the base controller's back handler, which is started and not awaited.
void CreateUpdateShippingAddressForBusinessMorvessaController::closeWith(std::any result)
{
    if (m_close) {
        m_close(std::move(result));
        return;
    }
    fw::spawn(handleBackClicked(std::move(result)), QStringLiteral("addresses.receiver.close"));
}

namespace business_address_form {
namespace {

using Controller = CreateUpdateShippingAddressForBusinessMorvessaController;

int designPx(qreal design)
{
    // The scaled size is cut to whole pixels, not rounded: 12.8 becomes 12.
    return int(customSizeScaler(design));
}

// One saved address as a card: its label, name, address on two lines and number; the last one
// tapped is marked.
QWidget* savedCard(const std::shared_ptr<Controller>& c, const ShippingAddress& address, QWidget* holder)
{
    QPushButton* card = kit::listing_card::tappable(QStringLiteral("receiverSavedAddress_") + address.id, holder);
    card->setCheckable(true);
    // The mark is set when the card is drawn, from the id the controller remembers, so a redrawn
    // list still shows the last one tapped.
    card->setChecked(c->selectedSavedId.value() == address.id);
    auto* v = new QVBoxLayout(card);
    v->setSizeConstraint(QLayout::SetMinimumSize);
    v->setContentsMargins(designPx(12), designPx(10), designPx(12), designPx(10));
    v->setSpacing(designPx(2));
    if (!address.label.trimmed().isEmpty())
        v->addWidget(kit::listing_card::muted(address.label.trimmed(), theme::TextRole::Label, card, 700));
    v->addWidget(kit::listing_card::text(address.fullName, theme::TextRole::BodyStrong, card));
    QLabel* line = kit::listing_card::text(address.address, theme::TextRole::Body, card);
    line->setWordWrap(true);
    // Room for two lines and two pixels more: with a line spacing of 20 that makes 42. A longer
    // address wraps on but is cut off there.
    line->setMaximumHeight(line->fontMetrics().lineSpacing() * 2 + 2);
    v->addWidget(line);
    v->addWidget(kit::listing_card::muted(address.contactNo, theme::TextRole::Label, card));
    kit::listing_card::passClicks(card);
    kit::listing_card::pressWithEnter(card);
    std::weak_ptr<Controller> weak = c;
    // The card keeps its own copy of the address, because a reload replaces the list it was drawn
    // from. The weak pointer stops the card from keeping the controller alive.
    QObject::connect(card, &QPushButton::clicked, card, [weak, address] {
        if (auto held = weak.lock())
            held->onSavedAddressTapped(address);
    });
    return card;
}

// The "Already Saved" tab: a word while it loads or when there is none, else the cards.
QWidget* savedList(const std::shared_ptr<Controller>& c, QWidget* parent)
{
    auto* holder = new QWidget(parent);
    holder->setObjectName(QStringLiteral("receiverSavedAddresses"));
    auto* column = new QVBoxLayout(holder);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(designPx(8));
    const std::weak_ptr<Controller> weak = c;
    // Redraws the whole tab from the controller's present state: it empties the column, then adds
    // the spinner, the empty word or the cards. Loading is tested first, so "No saved address" is
    // not shown while a request is running.
    const auto draw = [holder, column, weak] {
        const auto held = weak.lock();
        if (!held)
            return;
        // takeAt hands over the layout item but not its widget, so the two are freed separately.
        while (QLayoutItem* item = column->takeAt(0)) {
            if (QWidget* old = item->widget()) {
                // deleteLater leaves the old widget in place until the event loop runs. Until then
                // it must neither show nor be found under a name that its replacement also uses.
                old->setObjectName(QString());
                old->hide();
                old->deleteLater();
            }
            delete item;
        }
        if (held->loading.value()) {
            auto* spinner = new KitSpinner(designPx(28), 3, AppColors::primary(), holder);
            spinner->setObjectName(QStringLiteral("receiverSavedAddressesLoading"));
            column->addWidget(spinner, 0, Qt::AlignCenter);
            return;
        }
        if (held->savedAddresses.value().empty()) {
            QLabel* none = kit::listing_card::muted(QStringLiteral("No saved address found for this customer"),
                                                    theme::TextRole::Body, holder);
            none->setObjectName(QStringLiteral("receiverSavedAddressesEmpty"));
            column->addWidget(none);
            return;
        }
        for (const ShippingAddress& a : held->savedAddresses.value())
            column->addWidget(savedCard(held, a, holder));
    };
    // The first draw is made by hand; the subscriptions then cover later changes to either value.
    draw();
    // `draw` uses the holder and its column through plain pointers, so the subscriptions must end
    // with the holder. Deleting the bag on `destroyed` does that.
    auto* watch = new fw::SubscriptionBag;
    *watch += c->loading.subscribe([draw](const bool&) { draw(); });
    *watch += c->savedAddresses.subscribe([draw](const auto&) { draw(); });
    QObject::connect(holder, &QObject::destroyed, [watch] { delete watch; });
    return holder;
}

// The customer records' contact card: the receiver's name and number, shown and not asked.
QWidget* contactSummary(const ReceiverInfo& receiver, QWidget* parent)
{
    QFrame* card = kit::listing_card::plain(parent);
    auto* v = new QVBoxLayout(card);
    v->setContentsMargins(designPx(12), designPx(10), designPx(12), designPx(10));
    v->setSpacing(designPx(2));
    // A blank name or number appears as a dash, so the card keeps both of its lines.
    const auto shown = [](const QString& text) { return text.trimmed().isEmpty() ? QStringLiteral("—") : text.trimmed(); };
    for (const auto& [caption, value, name] :
         {std::tuple{QStringLiteral("Name"), shown(receiver.name), QStringLiteral("receiverContactName")},
          std::tuple{QStringLiteral("Phone Number"), shown(receiver.phoneNo), QStringLiteral("receiverContactPhone")}}) {
        v->addWidget(kit::listing_card::muted(caption, theme::TextRole::Label, card));
        QLabel* line = kit::listing_card::text(value, theme::TextRole::BodyStrong, card);
        line->setObjectName(name);
        v->addWidget(line);
    }
    return card;
}

} // namespace

// Builds the whole form around one controller. The rows edit the controller's shared fields
// directly, so validated() reads what was typed without any copying back. Tabs and saved list are
// sections shown or hidden by conditions, which keeps the typed text when the tab changes.
QWidget* formPage(std::shared_ptr<Controller> controller, QWidget* parent)
{
    auto c = std::move(controller);
    auto* page = new QWidget(parent);
    page->setObjectName(QStringLiteral("CreateUpdateShippingAddressForBusinessMorvessaView"));
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    // A missing controller gives an empty page that still has its object name.
    if (!c)
        return page;
    const std::shared_ptr<receiver_address_form::Fields> fields = c->fields;
    Controller* raw = c.get();
    kit::FormSetup f =
        kit::pageForm(QStringLiteral("receiverAddress"), QStringLiteral("Add/Update Shipping Address"), {}, &fields->group);
    // Back holds the controller weakly and does nothing once it is gone.
    f.back = [weak = std::weak_ptr<Controller>(c)] {
        if (const auto held = weak.lock())
            held->goBack();
    };
    // The conditions further down read these two values: the kind decides whether the custom label
    // row shows, the tab which section shows. Both have to be watched for the form to follow a
    // change.
    f.watch.push_back(kit::watching(fields->labelType));
    f.watch.push_back(kit::watching(c->selectedTab));
    // The last two pointers point at members of the controller but share ownership of the whole of
    // it, so the flags cannot outlive the object they sit in.
    f.primary =
        kit::FormAction{QStringLiteral("Save"), QStringLiteral("receiverAddressSave"),
                        [c] { fw::spawnHeld(c, &Controller::handleSaveClick, QStringLiteral("addresses.receiver.save")); },
                        std::shared_ptr<fw::Rx<bool>>(c, &c->isSaving), std::shared_ptr<fw::Rx<bool>>(c, &c->saveShown)};
    // The plain pointer relies on the owning pointers in the primary action of the same setup to
    // keep the controller alive.
    const auto onNewTab = [raw] { return raw->customerManagementMode || raw->selectedTab.value() == Controller::kNewAddressTab; };
    // Asks for the business each time it is called, so the row follows the pricing in force then
    // and not the one at opening.
    const auto withPoint = [] {
        const Business* business = session_view::defaultBusiness();
        return !(business && business->useStandardDeliveryCharges);
    };

    std::vector<kit::FormSection> sections;
    if (!c->customerManagementMode) {
        kit::FormSection tabs;
        tabs.rows = {kit::customRow(QStringLiteral("receiverAddressTabs"), [weak = std::weak_ptr<Controller>(c)](QWidget* p) {
            const auto held = weak.lock();
            auto* bar = new ScrollableTabBar(
                {{QStringLiteral("New Address"), {}}, {QStringLiteral("Already Saved"), {}}},
                [weak](int index) {
                    if (const auto h = weak.lock())
                        h->selectTab(index);
                },
                held ? held->selectedTab.value() : 0, std::nullopt, Qt::AlignLeft, p);
            bar->setObjectName(QStringLiteral("receiverAddressTabBar"));
            if (held) {
                // The bar shows the controller's tab, not its own press.
                auto* watch = new fw::SubscriptionBag;
                *watch += held->selectedTab.subscribe([bar](const int& index) { bar->setSelectedIndex(index); });
                QObject::connect(bar, &QObject::destroyed, [watch] { delete watch; });
            }
            return bar;
        })};
        sections.push_back(std::move(tabs));
    }

    kit::FormSection form;
    form.visibleWhen = onNewTab;
    if (c->customerManagementMode) {
        form.rows.push_back(kit::customRow(QStringLiteral("receiverContactSummary"),
                                           [receiver = c->receiverInfo](QWidget* p) { return contactSummary(receiver, p); }));
    } else {
        kit::FormRow phone = kit::textRow(fields->phone, QStringLiteral("receiverAddressPhone"), QStringLiteral("Phone Number"),
                                          PhoneNumberUtils::getPlaceholder());
        // The prefix stands for the dial code that the constructor stripped, so the limit of 10
        // counts only the characters after it.
        phone.prefix = PhoneNumberUtils::phoneCodeText();
        phone.maxLength = 10;
        form.rows.push_back(kit::textRow(fields->name, QStringLiteral("receiverAddressName"), QStringLiteral("Name")));
        form.rows.push_back(std::move(phone));
    }
    kit::FormRow labelRow = kit::customRow(QStringLiteral("receiverAddressLabelRow"),
                                           [weak = std::weak_ptr<receiver_address_form::Fields>(fields)](QWidget* p) -> QWidget* {
                                               return receiver_address_form::labelChips(weak.lock(), p);
                                           });
    labelRow.label = QStringLiteral("Label");
    form.rows.push_back(std::move(labelRow));
    kit::FormRow customLabel = kit::textRow(fields->customLabel, QStringLiteral("receiverAddressCustomLabel"),
                                            QStringLiteral("Custom label"), QStringLiteral("e.g. Parents, Gym, Hotel..."));
    customLabel.maxLength = 40;
    // The same test as in validated(), so the field is asked for exactly when it can be seen.
    customLabel.visibleWhen = [weak = std::weak_ptr<receiver_address_form::Fields>(fields)] {
        const auto held = weak.lock();
        return held && held->labelType.value() == QLatin1String("other");
    };
    form.rows.push_back(std::move(customLabel));
    form.rows.push_back(receiver_address_form::mapPickRow(fields, QStringLiteral("receiverAddressPickOnMap")));
    receiver_address_form::addAddressRows(form.rows, fields, QStringLiteral("receiverAddress"));
    // The point typed by hand is the fallback where no place is found; with standard charges
    // the address has none.
    kit::FormRow point = receiver_address_form::pointRow(*fields, QStringLiteral("receiverAddress"));
    point.visibleWhen = withPoint;
    form.rows.push_back(std::move(point));
    sections.push_back(std::move(form));

    if (!c->customerManagementMode) {
        kit::FormSection saved;
        // The counterpart of onNewTab: with two tabs, one of the two sections shows at a time.
        saved.visibleWhen = [raw] { return raw->selectedTab.value() == Controller::kSavedTab; };
        saved.rows = {kit::customRow(QStringLiteral("receiverSavedAddressesRow"),
                                     [weak = std::weak_ptr<Controller>(c)](QWidget* p) -> QWidget* {
                                         const auto held = weak.lock();
                                         // The row needs a widget in any case, so a controller
                                         // already gone gives an empty one.
                                         return held ? savedList(held, p) : new QWidget(p);
                                     })};
        sections.push_back(std::move(saved));
    }
    f.sections = std::move(sections);
    layout->addWidget(kit::form(std::move(f), page));
    return page;
}

QWidget* routePage(const fw::RouteContext& ctx)
{
    // Without a registered controller this yields the empty page.
    return formPage(ctx.registry().find<Controller>());
}

// Opens the form over the current screen and waits for what it closes with: a map holding the
// address after a save or a tap, an empty map after back. An empty `keep` leaves saving to the
// controller.
QCoro::Task<std::any> openPopup(fw::ArgMap arguments, Controller::Keep keep)
{
    ScreenPopupOptions options;
    options.showCenter = true;
    options.desktopWebPopupWidthFraction = 0.4;
    options.name = Routes::CREATE_UPDATE_SHIPPING_ADDRESS_FOR_BUSINESS_MORVESSA;
    // A fresh form every time: nothing typed before survives into the next opening.
    const fw::DialogHandle handle = showScreenDesignInPopup(
        [arguments, keep](const fw::RouteContext& ctx) -> QWidget* {
            const fw::DialogHandle self = ctx.dialog();
            // The close callback carries the dialog's handle, which is how a result set in the
            // controller reaches the wait at the end.
            auto controller = std::make_shared<Controller>(
                std::any(arguments), [self](std::any result) { self.close(std::move(result)); }, keep);
            QWidget* page = formPage(controller);
            // Attached only after formPage has returned, since the page is built from the
            // controller first.
            controller->attachView(page);
            return page;
        },
        options);
    // No window to open it in (the program is ending): nothing was saved, and its result would
    // never come.
    if (!handle.isOpen())
        co_return std::any{};
    co_return co_await handle.result();
}

} // namespace business_address_form
