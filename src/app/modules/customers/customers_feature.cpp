/*
 * Builds the route rows of the customer screens and runs the customer picker that other screens
 * await for a choice. CustomerPicker::pick takes one of two ways: a pop-up with the customer form
 * beside the list, or a route whose page is filled once the walk-in customer has been looked up.
 * Both ways get their list from customerPick, so search, order and row look are the same. In the
 * pop-up, the form and the list share one cell holding the last saved customer, which the form
 * writes and the next load reads. On the route, the choice travels back as the navigator's result
 * under the key "customer".
 */
#include "app/modules/customers/customers_feature.h"

#include "app/core/constants/routes.h"
#include "app/core/session/business_context.h"
#include "app/core/utils/app_plateform.h"
#include "app/core/utils/business_date_time.h"
#include "app/core/utils/screen_size_utils.h"
#include "app/custom_widgets/pickers/kit_pick.h"
#include "app/modules/base/controller_dialogs.h"
#include "app/modules/base/route_parts.h"
#include "app/modules/base/widgets/pop_dialog_controller_dialogs.h"
#include "app/modules/customers/shared/upload_bulk_customers_controller.h"
#include "app/modules/customers/mobile/views/customer_phone_views.h"
#include "app/modules/customers/shared/views/upload_bulk_customers_panel.h"
#include "app/modules/customers/web/controllers/customer_detail_web_controller.h"
#include "app/modules/customers/web/controllers/manage_customers_web_controller.h"
#include "app/modules/customers/web/views/customer_detail_web_view.h"
#include "app/modules/customers/web/views/manage_customers_web_view.h"
#include "app/shell/feature.h"
#include "data/remote/v1/customers/customer_api.h"
#include "framework/route_bindings.h"
#include "framework/registry.h"
#include "framework/async.h"
#include "framework/navigator.h"
#include "framework/route_context.h"
#include "app/shell/screen_row.h"

#include <QtCore/QPointer>
#include <QtWidgets/QBoxLayout>

#include <algorithm>
#include <cmath>

using AppPages::PageRow;

Feature customersFeature()
{
    auto routes = [] {
        std::vector<PageRow> rows;
        rows.push_back(AppPages::screenRow<ManageCustomersWebView>(
            Routes::MANAGE_CUSTOMERS_DESKTOP, QStringLiteral("Manage Customer"),
            {.shell = WebShellKind::business,
             .bindings = {fw::putNew<ManageCustomersWebController>(fw::required<ControllerDialogs>(), fw::routeNavigator(),
                                                                   route_parts::defaultBusiness(),
                                                                   QStringLiteral("ManageCustomersWebView"))}}));
        rows.push_back(AppPages::screenRow<CustomerDetailWebView>(
            Routes::CUSTOMER_DETAIL_WEB, QStringLiteral("Customer Detail"),
            {.shell = WebShellKind::business,
             .bindings = {[](const fw::RouteContext& ctx) {
                 // A missing customerId does not stop the screen: the controller is then made with
                 // an empty id.
                 const QString id = fw::argValue<QString>(ctx.arguments, QStringLiteral("customerId")).value_or(QString());
                 // The offset is turned from hours into minutes, so 2 hours is passed as 120.
                 ctx.registry().put(
                     std::make_shared<CustomerDetailWebController>(ctx.navigator(), BusinessContext::getDefaultBusiness(), id,
                                                                   BusinessDateTime::offsetHoursForBusiness() * 60));
             }}}));
        // The phone's list and detail, on the large-screen screens' controllers.
        rows.push_back(AppPages::screenRow<ManageCustomerView>(
            Routes::MANAGE_CUSTOMERS, QStringLiteral("Manage Customers"),
            {.bindings = {[](const fw::RouteContext& ctx) {
                 auto controller = std::make_shared<ManageCustomersWebController>(
                     ctx.registry().require<ControllerDialogs>(), ctx.navigator(), BusinessContext::getDefaultBusiness());
                 // Set before the controller goes into the registry, so whoever takes it from
                 // there already finds the phone's detail route. The large-screen row leaves this
                 // field as the controller has it.
                 controller->detailRoute = Routes::CUSTOMER_DETAIL;
                 ctx.registry().put(std::move(controller));
             }}}));
        rows.push_back(AppPages::screenRow<CustomerDetailView>(
            Routes::CUSTOMER_DETAIL, QStringLiteral("Customer Details"),
            {.bindings = {[](const fw::RouteContext& ctx) {
                 // This route expects the whole customer under "customer", not a "customerId" as
                 // the large-screen one does. Just its id is used, and without the argument the id
                 // is empty.
                 const auto listed = fw::argValue<CustomerInfo>(ctx.arguments, QStringLiteral("customer"));
                 auto controller = std::make_shared<CustomerDetailWebController>(
                     ctx.navigator(), BusinessContext::getDefaultBusiness(), listed ? listed->id : QString(),
                     BusinessDateTime::offsetHoursForBusiness() * 60);
                 controller->dialogs = ctx.registry().require<ControllerDialogs>();
                 ctx.registry().put(std::move(controller));
             }}}));
        rows.push_back(AppPages::screenRow<CreateUpdateCustomerView>(
            Routes::CREATE_UPDATE_CUSTOMER, QStringLiteral("Create / Update Customer"),
            {.screenName = QStringLiteral("CreateUpdateCustomerView"),
             .bindings = {[](const fw::RouteContext& ctx) {
                 auto controller = std::make_shared<ManageCustomersWebController>(
                     ctx.registry().require<ControllerDialogs>(), ctx.navigator(), BusinessContext::getDefaultBusiness(),
                     QStringLiteral("CreateUpdateCustomerView"));
                 controller->formOnly = true;
                 // A missing isCreate counts as true, and then a passed customer is ignored. To
                 // edit, the caller must pass isCreate as false together with the customer.
                 const bool creating = fw::argValue<bool>(ctx.arguments, QStringLiteral("isCreate")).value_or(true);
                 if (!creating)
                     controller->formRecord = fw::argValue<CustomerInfo>(ctx.arguments, QStringLiteral("customer"));
                 ctx.registry().put(std::move(controller));
             }}}));
        // Written out by hand because the page comes from a function that needs the navigator and
        // the arguments. The binding registers nothing: the picker keeps its state in its own
        // closures.
        rows.push_back({.path = Routes::SELECT_CUSTOMER,
                        .title = QStringLiteral("Select Customer"),
                        .screenName = QStringLiteral("SelectCustomerView"),
                        .page = [](const fw::RouteContext& ctx) -> QWidget* {
                            return CustomerPicker::page(ctx.navigator(), BusinessContext::getDefaultBusiness().id,
                                                        CustomerPicker::asksForWalkIn(ctx.arguments));
                        },
                        .bindings = {[](const fw::RouteContext&) {}}});
        rows.push_back(AppPages::controllerRow<UploadBulkCustomersController, AppPages::Made::atOpen>(
            Routes::UPLOAD_BULK_CUSTOMERS, QStringLiteral("Upload Bulk Customers"), &uploadBulkCustomersPage,
            {}, fw::required<ControllerDialogs>(), fw::routeNavigator(),
            route_parts::defaultBusiness(), fw::fresh(&fileDialogImportChooser)));
        return rows;
    };
    // The rows above and pickBesideForm require ControllerDialogs from the registry, so the
    // services step has to come before any of them opens.
    return {.name = QStringLiteral("customers"),
            .services = [] { provideControllerDialogs(fw::Registry::instance()); },
            .routes = routes,
            .ports = {fw::Port::of<ControllerDialogs>()}};
}

namespace {

// Written by pick and read by asksForWalkIn. If the two used different keys, the preselection
// would silently stay off, since a missing flag reads as false.
const QString kPrefillWalkIn = QStringLiteral("pos_prefill_default_walkin_customer");

} // namespace

kit::ChoiceRow CustomerPicker::row(const CustomerInfo& c)
{
    kit::ChoiceRow row;
    // The key must be the customer's id, because the preselection and the reload after a save both
    // name their row by id.
    row.key = c.id;
    row.title = c.name;
    // The number is trimmed before the test, so one made of blanks shows the dash as well.
    row.subtitle = c.phoneNo.trimmed().isEmpty() ? QStringLiteral("—") : c.phoneNo.trimmed();
    row.icon = MaterialIcon::person;
    row.iconSize = 36;
    // The two flags are tested independently: a customer with both gets both badges, "Walk-in"
    // first.
    if (c.walkInCounterCustomer)
        row.badges << QStringLiteral("Walk-in");
    if (c.defaultWalkInCounterCustomer)
        row.badges << QStringLiteral("Default POS");
    return row;
}

namespace {

// The first by name of the business's customers carrying `flag`; nothing on a failure.
QCoro::Task<std::optional<CustomerInfo>> firstFlagged(QString business, QString flag)
{
    jsonio::Object filter;
    filter[flag.toStdString()] = true;
    auto finding =
        CustomerApi::list(business, 10, 1, QStringLiteral("name"), QStringLiteral("asc"), jsonio::JsonMap(std::move(filter)));
    const auto reply = co_await std::move(finding);
    // The order of the tests matters: the data is read once failure is ruled out, and the first
    // item once the list is known to have one. A first customer with a blank id counts as not
    // found, since nothing could be selected by it.
    if (reply.isFailure() || reply.data()->items.isEmpty() || reply.data()->items.front().id.trimmed().isEmpty())
        co_return std::nullopt;
    co_return reply.data()->items.front();
}

// The walk-in preselection: the business's default walk-in customer, else its first walk-in
// customer, so a walk-in sale needs one press of Select.
QCoro::Task<std::optional<CustomerInfo>> defaultPosWalkInCustomer(QString business)
{
    // The second request is made when the first gives nothing, which includes a failed first
    // request. If both give nothing, the picker simply opens without a preselection.
    auto finding = firstFlagged(business, QStringLiteral("defaultWalkInCounterCustomer"));
    std::optional<CustomerInfo> found = co_await std::move(finding);
    if (found)
        co_return found;
    auto anyWalkIn = firstFlagged(business, QStringLiteral("walkInCounterCustomer"));
    co_return co_await std::move(anyWalkIn);
}

using Created = std::shared_ptr<std::optional<CustomerInfo>>;

// What both ways of showing the picker share: the list, searched on the server, newest first.
kit::Pick<CustomerInfo> customerPick(QString business, Created created, const std::optional<CustomerInfo>& walkIn)
{
    kit::Pick<CustomerInfo> p;
    p.setup.title = QStringLiteral("Select Customer");
    p.setup.name = QStringLiteral("customerPicker");
    p.setup.searchOnServer = true;
    // The list comes newest first, so an old walk-in customer may not be among the loaded rows.
    // Its record is therefore handed over in unlisted, next to the id that preselects it.
    if (walkIn) {
        p.setup.preselected = QStringList{walkIn->id};
        p.unlisted = {*walkIn};
    }
    // The cell is captured as a shared pointer and read after the reply, so a customer saved after
    // this function returned is still seen. A coroutine lambda's captures live in the closure, so
    // the closure, like the error pointer, must stay alive until the reply is in.
    p.load = [business, created](QString search, QString,
                                 QString* error) -> QCoro::Task<std::optional<std::vector<CustomerInfo>>> {
        auto request = CustomerApi::list(business, 10, 1, QStringLiteral("createdDate"), QStringLiteral("desc"), {}, search);
        const auto reply = co_await std::move(request);
        if (reply.isFailure()) {
            *error = reply.error()->userMessage();
            // Nothing means the load failed and the message is set; an empty vector means the
            // search matched no one.
            co_return std::nullopt;
        }
        // Copied so that a row can be put in front. With loaded ids 3 and 5 and a saved customer
        // 7, the list becomes 7, 3, 5; if 7 is loaded already, the order stays as it came.
        std::vector<CustomerInfo> rows(reply.data()->items.begin(), reply.data()->items.end());
        // A customer just added or saved is listed even when the search would not find them.
        if (*created && std::none_of(rows.begin(), rows.end(), [&](const CustomerInfo& c) { return c.id == (*created)->id; }))
            rows.insert(rows.begin(), **created);
        co_return rows;
    };
    p.row = &CustomerPicker::row;
    return p;
}

// The customer form beside the picker's list; the form's controller lives and closes with it.
class CustomerPickerFormPane final : public QWidget {
public:
    CustomerPickerFormPane(std::shared_ptr<ManageCustomersWebController> form, QWidget* parent)
        : QWidget(parent),
          m_form(std::move(form))
    {
        setObjectName(QStringLiteral("customerPickerForm"));
        auto* column = new QVBoxLayout(this);
        column->setContentsMargins(0, 0, 0, 0);
        // The panel gets a plain pointer to the controller, and its subscriptions are collected in
        // m_bindings, so this pane has to keep both.
        column->addWidget(customerFormPanel(m_form.get(), this, m_bindings, CustomerFormPlace::pickerPane));
        m_form->attachView(this);
    }
    ~CustomerPickerFormPane() override
    {
        // The subscriptions go first, so that nothing close() changes reaches the form's widgets
        // through them. Left to the members' own destruction, they would end after close().
        m_bindings.clear();
        m_form->close();
    }
    // The picker beside its form is nine tenths of the window high (the pop-up's own cap, a
    // little less, holds it in): the form asks for that much, so the list beside it has room for
    // its rows however few the form's fields are.
    static constexpr qreal kWindowShare = 0.9;
    QSize sizeHint() const override
    {
        // The larger of the two heights wins: in a window 800 high the share is 720, so a layout
        // asking for 600 gives 720, while one asking for 760 keeps 760.
        QSize hint = QWidget::sizeHint();
        hint.setHeight(std::max(hint.height(), shareOfWindow()));
        return hint;
    }
    // Its height is its share of the window, not what its fields need at a width: the layout
    // around it then asks its size hint.
    bool hasHeightForWidth() const override { return false; }

protected:
    // Made before it stands in the window, the pane asks again once it shows there.
    void showEvent(QShowEvent* event) override
    {
        QWidget::showEvent(event);
        // Layouts cache size hints, so the one around the pane must be told that the hint taken
        // before it had its window is out of date.
        updateGeometry();
    }

private:
    // Gives 0 while the pane is its own top-level widget, as its own height would otherwise feed
    // back into its hint. sizeHint then falls back to what the layout asks for.
    int shareOfWindow() const
    {
        const QWidget* top = window();
        return top && top != this ? int(std::lround(top->height() * kWindowShare)) : 0;
    }

    // The closure in side.build shares this ownership, while the picker's chosen callback holds
    // just a weak reference.
    std::shared_ptr<ManageCustomersWebController> m_form;
    fw::SubscriptionBag m_bindings;
};

QCoro::Task<std::optional<CustomerInfo>> pickBesideForm(fw::Navigator* navigator, QString business)
{
    // Awaited before anything is built, because both the list's preselection and the form's first
    // record depend on it.
    auto finding = defaultPosWalkInCustomer(business);
    const std::optional<CustomerInfo> walkIn = co_await std::move(finding);
    auto created = std::make_shared<std::optional<CustomerInfo>>();
    kit::Pick<CustomerInfo> p = customerPick(business, created, walkIn);
    // The pop-up beside the till closes by its Cancel text button.
    p.setup.cancelText = true;

    // The same form view as the form's own route, beside the list: the same registered inputs.
    auto form = std::make_shared<ManageCustomersWebController>(fw::Registry::instance().require<ControllerDialogs>(), navigator,
                                                               BusinessContext::getDefaultBusiness(),
                                                               QStringLiteral("CreateUpdateCustomerView"));
    form->formOnly = true;
    form->formRecord = walkIn; // the form opens on the selection
    // Unlike the routes' controllers, this one is not put into the registry, so it is started by
    // hand here and closed by the pane's destructor.
    static_cast<fw::Service*>(form.get())->start();
    kit::PickSide side;
    side.listHeading = QStringLiteral("Select customer");
    side.build = [form, created](QWidget* parent, std::function<void(QString)> reloadChoosing) -> QWidget* {
        // A saved customer becomes the choice and the list loads again; the form keeps it.
        form->onEmbeddedSaved = [created, reloadChoosing = std::move(reloadChoosing)](CustomerInfo saved) {
            *created = saved;
            // The cell must be filled before this call, since the load it sets off reads the cell
            // to list the saved customer. Otherwise the id chosen here could be missing from the
            // rows.
            reloadChoosing(saved.id);
        };
        return new CustomerPickerFormPane(form, parent);
    };
    p.setup.side = std::move(side);
    std::weak_ptr<ManageCustomersWebController> weak = form;
    // A customer chosen in the list is passed on to the form. The weak reference keeps this
    // callback from prolonging the controller's life, and once the controller is gone a choice
    // does nothing here. The update is spawned because the callback cannot await it.
    p.chosen = [weak](const CustomerInfo& customer) {
        if (auto f = weak.lock())
            fw::spawn(f->updateCustomer(customer), QStringLiteral("customers.picker.edit"));
    };
    // This coroutine's frame lives until the pop-up is finished, so a reference kept here would
    // hold the controller even after its pane is gone.
    form.reset(); // the pane holds it from here
    auto picking = kit::pick(navigator, std::move(p));
    const auto picked = co_await std::move(picking);
    // Closing without a choice and an empty choice both come back as nothing.
    if (!picked || picked->empty())
        co_return std::nullopt;
    co_return picked->front().value;
}

// The picker as a page, once the walk-in customer (when asked for) is known.
QCoro::Task<void> fillPage(QPointer<QWidget> holder, fw::Navigator* navigator, QString business, bool walkInFirst)
{
    std::optional<CustomerInfo> walkIn;
    if (walkInFirst) {
        auto finding = defaultPosWalkInCustomer(business);
        walkIn = co_await std::move(finding);
    }
    // The page may have been closed while the lookup was awaited. The QPointer is then null, so
    // this test has to stand after the await and before the holder's layout is touched.
    if (!holder)
        co_return;
    // The cell made here stays empty: on this page a new customer is saved on another screen, so
    // the load adds no extra row in front.
    kit::Pick<CustomerInfo> p = customerPick(business, std::make_shared<std::optional<CustomerInfo>>(), walkIn);
    kit::PickAddNew add;
    add.text = QStringLiteral("Add New Customer");
    // The form's own screen; the list loads again and the choice stays as it was.
    add.open = [navigator]() -> QCoro::Task<std::optional<kit::PickCreated>> {
        // With isCreate true the form's route does not read the customer, so the blank record does
        // not end up as a record to edit.
        fw::ArgMap args{{QStringLiteral("isCreate"), true}, {QStringLiteral("customer"), CustomerInfo{}}};
        auto opened = navigator->toNamed(Routes::CREATE_UPDATE_CUSTOMER, std::any(args));
        const std::any result = co_await std::move(opened);
        // Leaving the form without a result, or with a false one, counts as nothing added.
        const auto saved = fw::argValue<bool>(result, QStringLiteral("result"));
        if (!saved || !*saved)
            co_return std::nullopt;
        // Left blank, so it reports that something was saved without naming a customer to choose.
        co_return kit::PickCreated{};
    };
    p.setup.addNew = std::move(add);
    QWidget* page = kit::pickPage<CustomerInfo>(std::move(p), [navigator](auto picked) {
        // Leaving without a choice sends back a map without "customer", which pick reads as
        // nothing chosen.
        fw::ArgMap result;
        if (picked && !picked->empty())
            result[QStringLiteral("customer")] = picked->front().value;
        navigator->back(std::any(result));
    });
    // Adding the page to the layout also makes the holder its parent, so it is deleted along with
    // the holder.
    holder->layout()->addWidget(page);
}

} // namespace

bool CustomerPicker::asksForWalkIn(const std::any& arguments)
{
    return fw::argValue<bool>(arguments, kPrefillWalkIn).value_or(false);
}

QWidget* CustomerPicker::page(fw::Navigator* navigator, QString businessId, bool walkInFirst)
{
    // A route's page must be returned at once, but the walk-in lookup takes time, so an empty
    // holder is returned and fillPage puts the picker into it later.
    auto* holder = new QWidget;
    holder->setObjectName(QStringLiteral("SelectCustomerView"));
    // The layout must be in place before fillPage is called: without a walk-in lookup, that
    // coroutine reaches its use of the layout without suspending.
    auto* column = new QVBoxLayout(holder);
    column->setContentsMargins(0, 0, 0, 0);
    fw::spawn(fillPage(QPointer<QWidget>(holder), navigator, businessId.trimmed(), walkInFirst),
              QStringLiteral("customers.picker.page"));
    return holder;
}

QCoro::Task<std::optional<CustomerInfo>> CustomerPicker::pick(fw::Navigator* navigator, QString businessId)
{
    const QString business = businessId.trimmed();
    // Both conditions must hold for the pop-up. A desktop or web build whose screen does not count
    // as a large one gets the picker's own route.
    if (AppPlateform::isWebOrDesktopPlateform && ScreenSizeUtils::isWebDesktop()) {
        auto picking = pickBesideForm(navigator, business);
        co_return co_await std::move(picking);
    }
    // The phone's checkout: the picker's own screen, the walk-in customer preselected.
    auto opened = navigator->toNamed(Routes::SELECT_CUSTOMER, std::any(fw::ArgMap{{kPrefillWalkIn, true}}));
    const std::any result = co_await std::move(opened);
    // The key must match the one fillPage puts into its result; when it is missing, the caller
    // gets nothing.
    co_return fw::argValue<CustomerInfo>(result, QStringLiteral("customer"));
}
