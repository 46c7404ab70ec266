#include "app/modules/customers/web/views/manage_customers_web_view.h"

#include "app/core/utils/phone_number_utils.h"
#include "app/custom_widgets/forms/kit_form.h"
#include "app/custom_widgets/layout/listing_page.h"
#include "app/custom_widgets/layout/listing_range_pager.h"
#include "app/custom_widgets/layout/listing_setup.h"
#include "app/custom_widgets/layout/nothing_card.h"
#include "app/modules/addresses/addresses_feature.h"
#include "app/modules/customers/shared/customer_management_logic.h"
#include "app/modules/customers/shared/upload_bulk_customers_controller.h"
#include "app/modules/customers/shared/views/upload_bulk_customers_panel.h"
#include "app/modules/customers/web/controllers/manage_customers_web_controller.h"
#include "framework/async.h"
#include "framework/region.h"

#include <QtCore/QPointer>
#include <QtCore/QRegularExpression>
#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QStackedWidget>
#include <QtWidgets/QToolButton>

#include <utility>

namespace manage_customers_view {
namespace {

using theme::TextRole;
namespace card = kit::listing_card;

// The three columns share the row's free width in these parts, the same in the header and in every
// row: a row is a button, which does not take its layout's minimum width, so fixed widths were
// squeezed in a narrow panel while the header kept them and the columns no longer stood under
// their titles.
constexpr int kNameColumn = 3;
constexpr int kPhoneColumn = 2;
constexpr int kTagsColumn = 2;

QLabel* cell(const QString& text, QWidget* parent, TextRole role = TextRole::Body)
{
    QLabel* l = card::text(text, role, parent);
    l->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    return l;
}

// A row's two buttons; the header holds the same two, hidden but keeping their room, so its
// columns get the same width as the rows'.
std::pair<QToolButton*, QToolButton*> rowButtons(QWidget* parent)
{
    auto* view = new QToolButton(parent);
    view->setText(QStringLiteral("👁 View Details"));
    auto* remove = new QToolButton(parent);
    remove->setText(QStringLiteral("🗑 Delete"));
    return {view, remove};
}

void layOutColumns(QHBoxLayout* h, QLabel* name, QLabel* phone, QLabel* tags, std::pair<QToolButton*, QToolButton*> buttons)
{
    h->setContentsMargins(theme::space::xl, theme::space::m, theme::space::l, theme::space::m);
    h->setSpacing(theme::space::l);
    h->addWidget(name, kNameColumn);
    h->addWidget(phone, kPhoneColumn);
    h->addWidget(tags, kTagsColumn);
    h->addWidget(buttons.first);
    h->addWidget(buttons.second);
}

QString rowKey(const CustomerInfo& c)
{
    return QString(c.id).replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9_-]")), QStringLiteral("_"));
}

QWidget* headerRow(QWidget* holder)
{
    auto* row = new QWidget(holder);
    row->setObjectName(QStringLiteral("customersHeader"));
    auto* h = new QHBoxLayout(row);
    const auto buttons = rowButtons(row);
    for (QToolButton* b : {buttons.first, buttons.second}) {
        QSizePolicy keep = b->sizePolicy();
        keep.setRetainSizeWhenHidden(true);
        b->setSizePolicy(keep);
        b->hide();
    }
    layOutColumns(h, cell(QStringLiteral("Name"), row, TextRole::Label), cell(QStringLiteral("Phone No"), row, TextRole::Label),
                  cell(QStringLiteral("POS"), row, TextRole::Label), buttons);
    h->setContentsMargins(theme::space::xl, 0, theme::space::l, 0);
    return row;
}

// One customer: a tap loads it into the form; View Details and Delete at the end.
QWidget* customerRow(ManageCustomersWebController* c, const CustomerInfo& customer, QWidget* holder)
{
    QPushButton* box = card::tappable(QStringLiteral("customer_") + rowKey(customer), holder);
    auto* h = new QHBoxLayout(box);
    const auto [view, remove] = rowButtons(box);
    view->setObjectName(QStringLiteral("customerDetails_") + rowKey(customer));
    remove->setObjectName(QStringLiteral("customerDelete_") + rowKey(customer));
    layOutColumns(h, cell(customer.name, box, TextRole::BodyStrong), cell(customer.phoneNo, box),
                  cell(CustomerManagementLogic::formatPosCustomerTags(customer), box, TextRole::Label), {view, remove});
    card::passClicks(box);
    card::pressWithEnter(box);
    QObject::connect(box, &QPushButton::clicked, box,
                     [c, customer] { fw::spawn(c->updateCustomer(customer), QStringLiteral("customers.edit")); });
    QObject::connect(view, &QToolButton::clicked, view, [c, customer] { c->openCustomerDetail(customer); });
    QObject::connect(remove, &QToolButton::clicked, remove,
                     [c, customer] { fw::spawn(c->deleteCustomerInfo(customer), QStringLiteral("customers.delete")); });
    return box;
}

QWidget* listPanel(ManageCustomersWebController* c, QWidget* parent)
{
    kit::ListingPageOptions o = kit::listingOptions(QStringLiteral("customers"), QStringLiteral("Manage Customers"), {},
                                                    QStringLiteral("customersListPanel"));
    o.actions = {
        {QStringLiteral("⬆ Import Customers"), QStringLiteral("customersImport"), [c] { c->handleImportCustomersClick(); }},
        {QStringLiteral("⟳ Refresh"), QStringLiteral("customersRefresh"),
         [c] { fw::spawn(c->customers.reload(), QStringLiteral("customers.load")); }}};
    o.loadingText = QStringLiteral("Loading customers…");
    o.cards = [c](QVBoxLayout* into, QWidget* holder) {
        into->addWidget(headerRow(holder));
        for (const CustomerInfo& customer : c->customers.rows.value())
            into->addWidget(customerRow(c, customer, holder));
    };
    o.pager = kit::rangePager(c->customers);
    kit::followListing(o, c->customers);
    return kit::listingPage(std::move(o), parent);
}

QWidget* phoneLookup(ManageCustomersWebController* c, QWidget* parent, fw::SubscriptionBag& bindings)
{
    auto* button = new QPushButton(QStringLiteral("🔍 Find customer by this phone"), parent);
    button->setObjectName(QStringLiteral("customerPhoneLookup"));
    QObject::connect(button, &QPushButton::clicked, button,
                     [c] { fw::spawn(c->fetchCustomerByPhone(), QStringLiteral("customers.lookup")); });
    QPointer<QPushButton> guard(button);
    auto follow = [guard, c](bool) {
        if (!guard)
            return;
        guard->setVisible(c->isPhoneComplete.value());
        guard->setEnabled(!c->isPhoneLookupRunning.value());
        guard->setText(c->isPhoneLookupRunning.value() ? QStringLiteral("Looking up…")
                                                       : QStringLiteral("🔍 Find customer by this phone"));
    };
    follow(true);
    bindings += c->isPhoneComplete.subscribe(follow);
    bindings += c->isPhoneLookupRunning.subscribe(follow);
    return button;
}

// One delivery address: its label, the name, the number, the address, and Update.
QWidget* addressCard(ManageCustomersWebController* c, const ShippingAddress& address, int index, QWidget* parent)
{
    QFrame* box = card::plain(parent);
    box->setObjectName(QStringLiteral("customerAddress_%1").arg(index));
    auto* v = new QVBoxLayout(box);
    v->setContentsMargins(theme::space::l, theme::space::m, theme::space::l, theme::space::m);
    v->setSpacing(theme::space::xs);
    auto* top = new QHBoxLayout;
    top->setSpacing(theme::space::m);
    if (!address.label.trimmed().isEmpty())
        top->addWidget(card::muted(QStringLiteral("🏷 ") + address.label.trimmed(), TextRole::Label, box, 600));
    top->addWidget(card::text(address.fullName, TextRole::BodyStrong, box), 1);
    // The kit's outlined button: its ink follows the light or dark look.
    QPushButton* update =
        kit::outlinedButton(QStringLiteral("Update"), QStringLiteral("customerAddressUpdate_%1").arg(index), box);
    QObject::connect(update, &QPushButton::clicked, update,
                     [c, address] { fw::spawn(c->openShippingAddressForm(address), QStringLiteral("customers.address")); });
    top->addWidget(update);
    v->addLayout(top);
    if (!address.contactNo.trimmed().isEmpty())
        v->addWidget(card::muted(address.contactNo.trimmed(), TextRole::Body, box));
    if (const QString line = address.displayLine(); !line.isEmpty()) {
        QLabel* text = card::text(line, TextRole::Body, box);
        text->setWordWrap(true);
        text->setMaximumHeight(text->fontMetrics().lineSpacing() * 2 + 2);
        v->addWidget(text);
    }
    return box;
}

// The delivery addresses of the customer in the form, with Add New Address.
QWidget* addressesSection(ManageCustomersWebController* c, QWidget* parent)
{
    auto* region = new fw::Region(
        [c](QVBoxLayout* into) {
            QWidget* holder = into->parentWidget();
            auto* head = new QHBoxLayout;
            head->addWidget(card::text(QStringLiteral("Shipping address"), TextRole::BodyStrong, holder), 1);
            QPushButton* add =
                kit::outlinedButton(QStringLiteral("+ Add New Address"), QStringLiteral("customerAddressAdd"), holder);
            QObject::connect(add, &QPushButton::clicked, add,
                             [c] { fw::spawn(c->openShippingAddressForm(std::nullopt), QStringLiteral("customers.address")); });
            head->addWidget(add);
            into->addLayout(head);
            const CustomerInfo& record = c->customer();
            if (record.id.trimmed().isEmpty() || !c->addresses.pending.value().empty()) {
                QLabel* note = card::muted(QStringLiteral("Addresses are saved with the customer when you tap Save."),
                                           TextRole::Label, holder);
                note->setObjectName(QStringLiteral("customerAddressPendingNote"));
                note->setWordWrap(true);
                into->addWidget(note);
            }
            if (c->addresses.isLoading.value()) {
                QLabel* wait = card::muted(QStringLiteral("Loading addresses…"), TextRole::Body, holder);
                wait->setObjectName(QStringLiteral("customerAddressLoading"));
                into->addWidget(wait);
                return;
            }
            const std::vector<ShippingAddress> shown = c->addresses.forDisplay(record);
            if (shown.empty()) {
                into->addWidget(
                    card::nothingCard(QStringLiteral("customerAddressNone"), QStringLiteral("No shipping address added yet"), holder));
                return;
            }
            int i = 0;
            for (const ShippingAddress& address : shown)
                into->addWidget(addressCard(c, address, i++, holder));
        },
        parent);
    region->setObjectName(QStringLiteral("customerAddresses"));
    region->watch(c->addresses.saved).watch(c->addresses.pending).watch(c->addresses.isLoading).watch(c->selectedId);
    return region;
}

} // namespace
} // namespace manage_customers_view

QWidget* customerFormPanel(ManageCustomersWebController* c, QWidget* parent, fw::SubscriptionBag& bindings,
                           CustomerFormPlace place)
{
    using namespace manage_customers_view;
    kit::FormSetup f;
    f.names = QStringLiteral("customerForm");
    f.look = kit::FormLook::Page;
    f.title =
        place == CustomerFormPlace::phoneRoute ? QStringLiteral("Add/Update Customer") : QStringLiteral("Create/Update Customer");
    if (place == CustomerFormPlace::phoneRoute)
        f.back = [c] { fw::spawn(c->handleBackClicked(), QStringLiteral("customers.form.back")); };
    f.group = &c->form;
    f.columnWidth = 420;
    kit::FormSection main;
    main.rows = {kit::textRow(c->nameField, QStringLiteral("customerName"), QStringLiteral("Name")),
                 kit::phoneRow(c->phoneNumberField, QStringLiteral("customerPhone"), QStringLiteral("Phone Number"),
                               PhoneNumberUtils::getPlaceholder()),
                 kit::customRow(QStringLiteral("customerPhoneLookupRow"),
                                [c, &bindings](QWidget* p) { return phoneLookup(c, p, bindings); }),
                 kit::toggleRow(c->walkIn, QStringLiteral("customerWalkIn"), QStringLiteral("Walk-in / counter customer"),
                                QStringLiteral("Phone optional")),
                 kit::toggleRow(c->defaultWalkIn, QStringLiteral("customerDefaultWalkIn"), QStringLiteral("Default POS walk-in"),
                                QStringLiteral("One per business")),
                 kit::customRow(QStringLiteral("customerAddressesRow"), [c](QWidget* p) { return addressesSection(c, p); })};
    // Walk-in customers have no delivery addresses.
    main.rows.back().visibleWhen = [c] { return c->walkIn.text.value() != QStringLiteral("true"); };
    f.watch = {kit::watching(c->walkIn.text)};
    main.rows[1].prefix = QStringLiteral("(") + PhoneNumberUtils::getDialCode() + QStringLiteral(") ");
    f.sections = {main};
    auto saving = std::make_shared<fw::Rx<bool>>(false);
    bindings += c->isSaving.subscribe([weak = std::weak_ptr(saving)](bool on) {
        if (auto s = weak.lock())
            s->set(on);
    });
    f.primary = kit::FormAction{QStringLiteral("Save"),
                                QStringLiteral("customerSave"),
                                [c] { fw::spawn(c->checkFromCollection(), QStringLiteral("customers.save")); },
                                saving,
                                {}};
    if (place == CustomerFormPlace::sidePanel)
        f.secondary =
            kit::FormAction{QStringLiteral("Clear"), QStringLiteral("customerClear"), [c] { c->clearCustomerData(); }, {}, {}};
    bindings += c->phoneNumberField.text.subscribe([c](const QString& text) { c->onPhoneChanged(text); });
    bindings += c->walkIn.text.subscribe([c](const QString& on) { c->setWalkIn(on == QStringLiteral("true")); });
    auto followDefault = [c](const QString& on) { c->defaultWalkIn.enabled.set(on == QStringLiteral("true")); };
    followDefault(c->walkIn.text.value());
    bindings += c->walkIn.text.subscribe(followDefault);
    return kit::form(std::move(f), parent);
}

void buildScreen(ManageCustomersWebView& view)
{
    ManageCustomersWebController* c = view.controller();
    auto* row = new QHBoxLayout(&view);
    row->setContentsMargins(theme::space::xl, theme::space::m, theme::space::xl, theme::space::m);
    row->setSpacing(theme::space::xl);
    auto* stacked = new QStackedWidget(&view);
    stacked->setObjectName(QStringLiteral("customersLeft"));
    stacked->addWidget(manage_customers_view::listPanel(c, stacked));
    stacked->addWidget(uploadBulkCustomersPanel(
        c->upload(), [c] { c->handleBackFromUpload(); }, stacked));
    row->addWidget(stacked, 9);
    row->addWidget(customerFormPanel(c, &view, view.bindings(), CustomerFormPlace::sidePanel), 4);
    QPointer<QStackedWidget> left(stacked);
    auto follow = [left](bool upload) {
        if (left)
            left->setCurrentIndex(upload ? 1 : 0);
    };
    follow(c->isUploadMode.value());
    view.bindings() += c->isUploadMode.subscribe(follow);
}

