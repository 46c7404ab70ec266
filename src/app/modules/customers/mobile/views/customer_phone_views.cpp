/*
 * Builds the phone's customer list, one customer's detail and the route of the customer form, as
 * views over the controllers of the large-screen module. Both listing screens fill a
 * kit::ListingPageOptions with callbacks, tie it to a listing of their controller with
 * kit::followListing and hand it to kit::listingPage for the widgets. Cards read the listing's
 * rows at the moment they are built, and taps go back to the controller, through fw::spawn where
 * it works as a coroutine. The screens hold no data of their own beyond the shown page number and
 * the copies their callbacks capture.
 */
#include "app/modules/customers/mobile/views/customer_phone_views.h"

#include "app/core/constants/routes.h"
#include "app/core/utils/app_utils.h"
#include "app/core/utils/business_date_time.h"
#include "app/custom_widgets/layout/entry_card.h"
#include "app/custom_widgets/layout/listing_page.h"
#include "app/custom_widgets/layout/listing_setup.h"
#include "app/custom_widgets/visuals/shimmer.h"
#include "app/theme/app_colors.h"
#include "app/modules/customers/web/controllers/customer_detail_web_controller.h"
#include "app/modules/customers/web/controllers/manage_customers_web_controller.h"
#include "app/modules/customers/web/views/manage_customers_web_view.h"
#include "framework/async.h"
#include "framework/clock.h"
#include "framework/navigator.h"
#include "framework/region.h"
#include "framework/route_context.h"

#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>

namespace customer_phone {
namespace {

using theme::TextRole;
namespace card = kit::listing_card;

// Installs the root layout with the margins the phone pages share. A widget takes one layout, so
// this is called once per page, before anything is added to it.
QVBoxLayout* pageLayout(QWidget* page)
{
    auto* root = new QVBoxLayout(page);
    root->setContentsMargins(theme::space::xl, theme::space::m, theme::space::xl, theme::space::m);
    return root;
}

// One customer: the name on one line, the phone under it; a tap opens the customer.
QWidget* customerCard(ManageCustomersWebController* c, const CustomerInfo& row, QWidget* holder)
{
    // The tap captures the row by value: the listing may replace its rows while the card still
    // stands, and a reference into them would dangle. The id in the object name tells one card
    // from another.
    return card::entryCard({.objectName = QStringLiteral("customer_") + row.id,
                            .glyph = QStringLiteral("👤"),
                            .title = row.name,
                            .caption = row.phoneNo,
                            .onTap = [c, row] { c->openCustomerDetail(row); },
                            .margins = QMargins(theme::space::xl, theme::space::l, theme::space::m, theme::space::l),
                            .lineSpacing = theme::space::xxs},
                           holder);
}

// A caption over its value, the way the detail shows the phone number and the address.
QWidget* infoRow(const QString& glyph, const QString& caption, const QString& value, const QString& name, QWidget* parent)
{
    // The row carries `name` and its value label `name` + "Value", so "customerPhoneRow" holds
    // "customerPhoneRowValue".
    QFrame* box = card::plain(parent);
    box->setObjectName(name);
    auto* h = new QHBoxLayout(box);
    h->setContentsMargins(theme::space::xl, theme::space::m, theme::space::xl, theme::space::m);
    h->addWidget(card::well(glyph, box));
    auto* v = new QVBoxLayout;
    v->setSpacing(theme::space::xxs);
    v->addWidget(card::muted(caption, TextRole::Label, box));
    // Only the blank test trims: a value of spaces shows "—", while any other value is shown just
    // as it is stored.
    QLabel* shown = card::text(value.trimmed().isEmpty() ? QStringLiteral("—") : value, TextRole::Body, box);
    shown->setObjectName(name + QStringLiteral("Value"));
    shown->setWordWrap(true);
    v->addWidget(shown);
    // The stretch gives the text column the width left beside the glyph, which is what a long,
    // wrapped address has to wrap in.
    h->addLayout(v, 1);
    return box;
}

// One order: its number and when it was placed; a tap opens the order.
QWidget* orderCard(CustomerDetailWebController* c, const CustomerOrderRecord& o, QWidget* holder)
{
    // An order without a valid creation date is captioned with the current time, taken when the
    // card is built.
    const QDateTime when = o.createdDate.isValid() ? o.createdDate : fw::Clock::instance().now();
    // The tap keeps its own copy of the order, as the customer's card does with its row.
    return card::entryCard({.objectName = QStringLiteral("customerOrder_") + QString::number(o.serialNo),
                            .glyph = QStringLiteral("🧾"),
                            .title = QStringLiteral("Order No:  ") + AppUtils::formatDatabaseNumber(o.serialNo),
                            .caption = BusinessDateTime::formatDateTime(when, QStringLiteral("dd MMM yyyy, hh:mm aa")),
                            .onTap = [c, o] { fw::spawn(c->onOrderClick(o), QStringLiteral("customers.phone.order")); },
                            .margins = QMargins(theme::space::xl, theme::space::m, theme::space::xl, theme::space::m),
                            .lineSpacing = theme::space::xxs},
                           holder);
}

} // namespace
} // namespace customer_phone

// Fills the listing options, then joins the pagination bar to the controller's listing through
// m_page: a page change in the listing moves the bar, and a page chosen on the bar is asked of the
// listing.
ManageCustomerView::ManageCustomerView(std::shared_ptr<ManageCustomersWebController> controller, QWidget* parent)
    : ControllerView(std::move(controller), QStringLiteral("ManageCustomerView"), parent)
{
    using namespace customer_phone;
    // The parameter was already moved into the base class, so the controller is taken from
    // m_controller; `controller` is null here.
    ManageCustomersWebController* c = m_controller.get();
    kit::ListingPageOptions o = kit::listingOptions(QStringLiteral("customers"), QStringLiteral("Manage Customers"), [c] {
        // A click callback cannot await, so the controller's coroutine is spawned with a name of
        // its own, as the menu entries below do.
        fw::spawn(c->handleBackClicked(), QStringLiteral("customers.phone.back"));
    });
    // The bar's menu: the import, then adding one customer.
    o.menu = {{.icon = QStringLiteral("⇪"),
               .text = QStringLiteral("Import Customers"),
               .value = QStringLiteral("import_customers"),
               .onPick = [c] { fw::spawn(c->openBulkImport(), QStringLiteral("customers.phone.import")); }},
              {.icon = QStringLiteral("+"),
               .text = QStringLiteral("Add Customer"),
               .value = QStringLiteral("add_customer"),
               .onPick = [c] { fw::spawn(c->addNewCustomer(), QStringLiteral("customers.phone.add")); },
               .dividerBefore = true}};
    // While a page loads: fifteen placeholder rows shaped like a customer's.
    o.skeleton = [](QWidget* parent) -> QWidget* {
        auto* holder = new QWidget(parent);
        holder->setObjectName(QStringLiteral("customersSkeleton"));
        auto* v = new QVBoxLayout(holder);
        v->setContentsMargins(0, 0, 0, 0);
        for (int i = 0; i < 15; ++i)
            v->addWidget(new ShimmerListRow(holder));
        // The stretch takes the height left over and keeps the placeholder rows at the top.
        v->addStretch(1);
        return holder;
    };
    // Runs whenever the page builds its cards, so it reads the rows then and not a copy taken in
    // the constructor.
    o.cards = [c](QVBoxLayout* into, QWidget* holder) {
        for (const CustomerInfo& row : c->customers.rows.value())
            into->addWidget(customerCard(c, row, holder));
    };
    kit::followListing(o, c->customers);
    o.onSearch = [c](const QString& text) { c->onSearchChanged(text); };
    // The pagination bar with its rows per page in the place of the plain pager: a chosen page
    // loads that page, a chosen size loads the first page of that size.
    o.pager = {};
    // Cleared after followListing, so that a pager or page callback set there does not stay beside
    // the pagination bar.
    o.onPage = {};
    fw::Listing<CustomerInfo>* listing = &c->customers;
    // Takes over the listing's page before either subscription exists, so opening the screen on,
    // say, page 2 does not itself ask the listing to load page 2.
    m_page.set(listing->page.value());
    m_bindings += (listing->page.subscribe([this](int page) { m_page.set(page); }));
    // The other direction: a value set on m_page, as by the bar, becomes a request to the listing.
    // Both subscriptions are kept in m_bindings.
    m_bindings += (m_page.subscribe([listing](int page) { listing->setPage(page); }));
    // The bar gets pointers to m_page and to the listing's page size, not copies, so it works on
    // the same values the subscriptions follow. The page count is a callback because it changes
    // with the rows and the page size.
    o.pages = kit::ListingTablePages{&m_page, &listing->pageSize, [listing] { return listing->pageCount(); },
                                     [listing](int rows) { listing->setPageSize(rows); }};
    o.compactPages = true;
    // The options are moved from here, so every callback has to be set above this line.
    pageLayout(this)->addWidget(kit::listingPage(std::move(o), this));
}

ManageCustomerView::~ManageCustomerView() = default;

QWidget* ManageCustomerView::page(const fw::RouteContext& ctx)
{
    return new ManageCustomerView(ctx.find<ManageCustomersWebController>());
}

// Shows `listed`, the customer as the list had it, until the detail is read, so the screen has a
// name, phone and address at once. The callbacks capture it by value because the parameter is gone
// when they run.
CustomerDetailView::CustomerDetailView(std::shared_ptr<CustomerDetailWebController> controller, CustomerInfo listed,
                                       QWidget* parent)
    : ControllerView(std::move(controller), QStringLiteral("CustomerDetailView"), parent)
{
    using namespace customer_phone;
    CustomerDetailWebController* c = m_controller.get();
    kit::ListingPageOptions o = kit::listingOptions(QStringLiteral("customerOrders"), listed.name, [c] {
        fw::spawn(c->handleBackClicked(), QStringLiteral("customers.phone.detail.back"));
    });
    // The orders of one customer are listed without a search field.
    o.searchField = false;
    // The customer as the back end has it once the detail is read, the list's until then.
    auto shownCustomer = [c, listed] { return c->isInitialLoad() ? listed : c->detail().customer; };
    // The customer is worked out at the tap, not when the actions are built: a tap after the
    // detail is read passes on the back end's record, an earlier one the listed customer.
    o.actions = {
        {QStringLiteral("🗑 Delete"), QStringLiteral("customerDeleteAction"),
         [c, shownCustomer] { fw::spawn(c->deleteCustomer(shownCustomer()), QStringLiteral("customers.phone.delete")); }},
        {QStringLiteral("✎ Edit"), QStringLiteral("customerEditAction"),
         [c, shownCustomer] { fw::spawn(c->updateCustomer(shownCustomer()), QStringLiteral("customers.phone.edit")); }}};
    // The phone and address as the back end has them once the detail is read, the list's until then.
    o.header = [c, listed](QWidget* parent) -> QWidget* {
        // The header is a region, so its rows can be built again from the controller without
        // rebuilding the page.
        auto* region = new fw::Region(
            [c, listed](QVBoxLayout* into) {
                const CustomerInfo& shown = c->isInitialLoad() ? listed : c->detail().customer;
                into->addWidget(infoRow(QStringLiteral("📞"), QStringLiteral("Phone Number"), shown.phoneNo,
                                        QStringLiteral("customerPhoneRow"), into->parentWidget()));
                into->addWidget(infoRow(QStringLiteral("📍"), QStringLiteral("Address"), shown.address,
                                        QStringLiteral("customerAddressRow"), into->parentWidget()));
                // "Orders" and their count over the rows, only once there are orders to show.
                if (!c->orders.loading.value() && !c->orders.rows.value().empty()) {
                    // Skipped while loading as well as when empty, so a count from rows still held
                    // is not shown during a new load.
                    auto* heading = new QHBoxLayout;
                    heading->addWidget(card::text(QStringLiteral("Orders"), TextRole::BodyStrong, into->parentWidget()));
                    // Counts the rows the listing holds at this moment.
                    QLabel* count = card::tonePill(QString::number(c->orders.rows.value().size()), BadgeTone::primary,
                                                   into->parentWidget());
                    count->setObjectName(QStringLiteral("customerOrdersCount"));
                    heading->addWidget(count);
                    heading->addStretch(1);
                    into->addLayout(heading);
                }
            },
            parent);
        // The builder reads three things that change: the detail, the order rows and the loading
        // flag. The detail is read through a plain call, so its version is watched in its stead. A
        // new value read in the builder needs its own watch here, or the header keeps showing the
        // old one.
        region->watch(c->detailVersion).watch(c->orders.rows).watch(c->orders.loading);
        return region;
    };
    // While the orders load: fifteen placeholder rows; with none, nothing stands under the rows.
    o.skeleton = [](QWidget* parent) -> QWidget* {
        auto* holder = new QWidget(parent);
        holder->setObjectName(QStringLiteral("customerOrdersSkeleton"));
        auto* v = new QVBoxLayout(holder);
        v->setContentsMargins(0, 0, 0, 0);
        for (int i = 0; i < 15; ++i)
            v->addWidget(new ShimmerListRow(holder, true));
        v->addStretch(1);
        return holder;
    };
    // An empty widget is given on purpose, so that a customer without orders gets no message in
    // the place of the rows.
    o.emptyView = [](QWidget* parent) -> QWidget* { return new QWidget(parent); };
    o.cards = [c](QVBoxLayout* into, QWidget* holder) {
        for (const CustomerOrderRecord& order : c->orders.rows.value())
            into->addWidget(orderCard(c, order, holder));
    };
    kit::followListing(o, c->orders);
    pageLayout(this)->addWidget(kit::listingPage(std::move(o), this));
}

CustomerDetailView::~CustomerDetailView() = default;

// Puts the shared customer form into the phone's margins; the place argument tells the form that
// it stands on its own route.
void buildScreen(CreateUpdateCustomerView& view)
{
    using namespace customer_phone;
    pageLayout(&view)->addWidget(customerFormPanel(view.controller(), &view, view.bindings(), CustomerFormPlace::phoneRoute));
}

QWidget* CustomerDetailView::page(const fw::RouteContext& ctx)
{
    // Without a "customer" argument the screen opens on a blank customer: an empty title, and "—"
    // for phone and address until the detail is read.
    const CustomerInfo listed = fw::argValue<CustomerInfo>(ctx.arguments, QStringLiteral("customer")).value_or(CustomerInfo{});
    return new CustomerDetailView(ctx.find<CustomerDetailWebController>(), listed);
}
