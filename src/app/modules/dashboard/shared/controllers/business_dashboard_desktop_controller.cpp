/*
 * Fills the dashboard's cards, charts and header from the default business and the chosen period,
 * and carries out its two switches. Control starts in onReady, whose bootstrap builds the menus,
 * settles the business and the dates, subscribes to events and runs the first load; filter
 * choices, events and switches later come back to refreshDashboardGraphs. A load takes a ticket
 * from m_loads, reads fromDate, toDate and useCopiedOrdersMode, and checks the ticket after its
 * waits before writing. These values must therefore be set before a load starts. m_shownBusinessId
 * records whose figures were last asked for and tells a real business switch from a rewrite of the
 * same business.
 */
#include "app/modules/dashboard/shared/controllers/business_dashboard_desktop_controller.h"

#include "app/core/session/dashboard_business_session_sync.h"
#include "app/core/money/open_business_day.h"
#include "app/core/utils/business_date_time.h"

#include "app/core/navigation/navigation_items_content.h"
#include "app/core/navigation/sidebar_menu_controller.h"
#include "app/core/navigation/role_based_permissions.h"
#include "app/core/navigation/route_screen_refresh.h"
#include "app/core/realtime/realtime_catch_up.h"
#include "app/core/services/business_day_gate_service.h"
#include "app/core/services/low_stock_alert_service.h"
#include "app/core/services/status_notices.h"
#include "app/core/session/business_context.h"
#include "app/core/session/session_view.h"
#include "app/core/session/shared_pref_query.h"
#include "app/core/ui/ui_interaction.h"
#include "app/custom_widgets/dialogs/pop_dialog.h"
#include "app/models/business.h"
#include "app/modules/dashboard/shared/services/dashboard_aggregation.h"
#include "app/modules/dashboard/shared/controllers/dashboard_chart_type.h"
#include "app/theme/app_colors.h"
#include "app/shell/frame/till_sale_at_sign_out.h"
#include "data/remote/v1/business/business_api.h"
#include "data/remote/v1/dashboards/dashboard_apis.h"
#include "data/remote/v1/users/users_api.h"
#include "framework/async.h"
#include "framework/clock.h"
#include "framework/feedback.h"
#include "framework/log.h"
#include "framework/registry.h"

#include <boost/json.hpp>

using dashboard::TopCard;

namespace {

// A request that was cancelled is no failure to the user: the places that compare with this code
// end without a toast.
const QString kCancelled = QStringLiteral("REQUEST_CANCELLED");
// Stands in when a failed snapshot brings no message of its own, so the toast is not blank.
const QString kRequestFailed = QStringLiteral("Error While requesting");

// Denies when the user or the default business is missing, so a half-loaded session gets no
// rights. The role is trimmed but compared with exact case: " OWNER " passes at once, while
// "owner" goes on to the task lookup.
bool programPermission(const QString& task)
{
    const User* user = session_view::signedInUser();
    const Business* business = session_view::defaultBusiness();
    if (!user || !business)
        return false;
    // The business's owner runs its store; every other role needs the task.
    const QString role = user->role.trimmed();
    if (role == QLatin1String("SUPER_ADMIN") || role == QLatin1String("OWNER"))
        return true;
    return RoleBasedPermissions::hasTaskPermission(task, *business);
}

// Opens the dialog and waits for it to close. Only the confirm callback raises the flag, so
// closing the dialog in another way yields false and the store stays open.
QCoro::Task<bool> programConfirmClose()
{
    // Shared between this coroutine and the dialog's callback, so the flag stays valid for the
    // callback even if the coroutine is destroyed while the dialog is still up.
    auto confirmed = std::make_shared<bool>(false);
    PopDialogOptions options;
    options.negativeButtonText = QStringLiteral("Cancel");
    fw::DialogHandle handle = PopDialog::confirmationDialog(
        QStringLiteral("Are you sure you want to temporarily close your business? This will prevent all online orders "
                       "(mobile and web) until you reopen it. You can reopen anytime using this switch."),
        [confirmed] { *confirmed = true; }, QStringLiteral("Yes, Close Business"), QStringLiteral("Temporarily Close Business?"),
        options);
    fw::RouteResult closed = handle.result();
    co_await closed;
    co_return *confirmed;
}

} // namespace

// The list is built on the first call and lives until the program ends, so the returned reference
// may be kept. The lengths are fixed day counts, not calendar months: 1M is 30 days and 6M is 180.
// The header's initial selection repeats the 1M entry by hand, so the two must be changed
// together.
const std::vector<BusinessDashboardDesktopController::TopLevelFilter>& BusinessDashboardDesktopController::topLevelFilters()
{
    static const std::vector<TopLevelFilter> filters = {
        {QStringLiteral("1D"), QStringLiteral("1D"), 1},   {QStringLiteral("1W"), QStringLiteral("1W"), 7},
        {QStringLiteral("1M"), QStringLiteral("1M"), 30},  {QStringLiteral("6M"), QStringLiteral("6M"), 180},
        {QStringLiteral("1Y"), QStringLiteral("1Y"), 365}, {QStringLiteral("2Y"), QStringLiteral("2Y"), 730},
    };
    return filters;
}

bool BusinessDashboardDesktopController::programTaskPermission(const QString& taskId)
{
    return programPermission(taskId);
}

QCoro::Task<bool> BusinessDashboardDesktopController::programConfirmStoreClose()
{
    return programConfirmClose();
}

// An empty std::function counts as not given and is replaced by the program's rule or dialog, so
// both members can be called later without a check.
BusinessDashboardDesktopController::BusinessDashboardDesktopController(TaskPermission permission, ConfirmClose confirmClose)
    : orgContactUser(std::make_shared<fw::Rx<User>>(User::empty())),
      m_permission(permission ? std::move(permission) : TaskPermission(programPermission)),
      m_confirmClose(confirmClose ? std::move(confirmClose) : ConfirmClose(programConfirmClose))
{
    // Gives both dates a valid value in the business's time zone from the start. The period has no
    // length until resetDateFilters replaces them.
    const QDateTime now = fw::Clock::instance().now().toTimeZone(BusinessDateTime::zone());
    fromDate.set(now);
    toDate.set(now);
}

BusinessDashboardDesktopController::~BusinessDashboardDesktopController() = default;

bool BusinessDashboardDesktopController::dashboardTopCardsAreEmpty() const
{
    return !newUsersCardData().present && !revenueCardData().present && !expenseCardData().present && !profitCardData().present
        && !wasteCardData().present;
}

// Before the first load has ended, empty cards count as loading even when the flag is down. After
// that only the flag decides, so a finished load without data shows empty cards instead of an
// endless shimmer.
bool BusinessDashboardDesktopController::showTopCardsShimmer() const
{
    return isTopCardsLoading() || (!hasDashboardLoaded() && dashboardTopCardsAreEmpty());
}

// A chart counts as filled only when it is present and also has data: a chart that arrived with
// nothing to draw still counts as empty.
bool BusinessDashboardDesktopController::dashboardGraphsAreEmpty() const
{
    for (const auto* chart : {&paymentMethodGraphData, &repetitiveOrdersGraphData, &orderChannelGraphData, &topProductsGraphData,
                              &newCustomersGraphData, &expenseGraphData, &wasteGraphData})
        if ((*chart)().present && (*chart)().hasData())
            return false;
    return true;
}

void BusinessDashboardDesktopController::onReady()
{
    // The flags go up and the header is filled from the stored business before bootstrap is
    // spawned, so the screen has its loading state and name without waiting for the network.
    isTopCardsLoading.set(true);
    isGraphsLoading.set(true);
    proceedToOperations();
    fw::spawn(bootstrap(), QStringLiteral("dashboard.bootstrap"));
}

// The subscriptions are released before the load guard is disposed, so no event can ask for a new
// load on a closed dashboard.
void BusinessDashboardDesktopController::onClose()
{
    m_refreshBus = {};
    m_businessSwitch = {};
    m_catchUp = {};
    m_loads.dispose();
}

QCoro::Task<void> BusinessDashboardDesktopController::bootstrap()
{
    loadSideMenus();
    // Without menus no figures are asked for and no event is subscribed to. The flags raised by
    // onReady must be lowered here, because no load will follow to do it.
    if (sideMenusAvailable() == QLatin1String("false")) {
        isTopCardsLoading.set(false);
        isGraphsLoading.set(false);
        co_return;
    }
    // The first load waits for the default business, so it asks for the right one.
    co_await fw::guarded(lifeToken(), fetchDataFromServer());
    proceedToOperations();
    resetDateFilters();
    applyFlags();
    // Subscribed after the period is set, so an early event never asks for an empty period.
    m_refreshBus = DashboardRefreshBus::listen([this](DashboardRefreshEvent event) {
        if (event == DashboardRefreshEvent::sales || event == DashboardRefreshEvent::expense
            || event == DashboardRefreshEvent::waste)
            fw::spawn(refreshDashboardGraphs(), QStringLiteral("dashboard.refresh"));
    });
    // Sales made while the realtime channel was down told nobody: the figures are read again.
    m_catchUp = realtime_catch_up::onReconnected(
        lifeToken(), [this] { fw::spawn(refreshDashboardGraphs(), QStringLiteral("dashboard.catchUp")); });
    m_businessSwitch = BusinessContext::instance().defaultBusinessStored().subscribe([this](const Business& b) {
        // The sign-out empties the default business after the session's token is gone: that is
        // no switch, and a reload then would ask the back end for the figures without a session.
        if (b.id.trimmed().isEmpty())
            return;
        // Compares with the business last asked for, not with the last stored value. Storing the
        // same business again, as patchDefaultBusinessFlag does after changing one flag, has the
        // same id and starts no full reload.
        if (b.id.trimmed() != m_shownBusinessId)
            fw::spawn(reloadAfterProfileSwitch(), QStringLiteral("dashboard.switch"));
    });
    // The first load comes after the subscriptions, so an event arriving while it runs starts a
    // newer load that replaces it.
    co_await fw::guarded(lifeToken(), refreshDashboardGraphs());
}

void BusinessDashboardDesktopController::loadSideMenus(bool showResolvingShimmer)
{
    const Business* stored = session_view::defaultBusiness();
    const Business business = stored ? *stored : BusinessContext::getDefaultBusiness();
    const auto sidebar = primarySecondaryMenusWebController();
    if (showResolvingShimmer && !sidebar->menusResolving())
        sidebar->beginSidebarMenusResolve();
    // A throwing build would leave the sidebar marked as resolving. The mark is cleared and the
    // fallback released first, then the exception goes on to the caller, whose remaining steps do
    // not run.
    try {
        sidebar->prepareMenusFor(business);
    } catch (...) {
        sidebar->menusResolving.set(false);
        sidebar->releaseSidebarMenusFallback();
        throw;
    }
    // One group with one item is enough. Groups without items do not count, so a sidebar made of
    // empty headings is treated as having no menus.
    bool any = false;
    for (const auto* list : {&sidebar->topMenus(), &sidebar->bottomMenus()})
        for (const DashboardMenuItemParent& group : *list)
            any = any || !group.items.empty();
    sideMenusAvailable.set(any ? QStringLiteral("true") : QStringLiteral("false"));
    if (any)
        return;
    // The old contact is cleared before the request, so a failed or empty reply leaves no contact
    // of another organisation on screen. When several users come back, the first one is shown.
    orgContactUser->set(User::empty());
    const QString orga = business.orgaCode.trimmed();
    if (orga.isEmpty())
        return;
    fw::spawn(
        [this, orga]() -> QCoro::Task<void> {
            auto request = UsersApi::listOrgUsersByOrga(orga);
            auto reply = co_await fw::guarded(lifeToken(), std::move(request));
            if (reply.isSuccess() && reply.data() && !reply.data()->empty())
                orgContactUser->set(reply.data()->front());
        },
        QStringLiteral("dashboard.orgContact"));
}

QCoro::Task<void> BusinessDashboardDesktopController::fetchDataFromServer()
{
    // Opened before a default business is known, the dashboard finds one first instead of asking
    // for the figures of no business.
    const std::optional<Business> shown =
        co_await fw::guarded(lifeToken(), DashboardBusinessSessionSync::ensureDefaultBusiness());
    // With no business to be found there is nothing to read, and the flags keep their present
    // values.
    if (!shown)
        co_return;
    // The flags of the business at hand are shown first and then replaced by the back end's
    // answer. If that request fails, these values simply stay.
    DashboardBusinessSessionSync::applyReactiveFlags(*shown, isTemporarilyClosed, &useCopiedOrdersMode);
    const QString id = shown->id.trimmed();
    auto request = BusinessApi::getById(id, false);
    auto reply = co_await fw::guarded(lifeToken(), std::move(request));
    // The id in the reply must match the one asked for, so another business's flags cannot land on
    // this header.
    if (reply.isSuccess() && reply.data() && reply.data()->id.trimmed() == id) {
        isTemporarilyClosed.set(reply.data()->isTemporarilyClosed);
        useCopiedOrdersMode.set(reply.data()->useCopiedOrdersMode);
    }
}

// Without a default business the three fields become empty, so the previous business's name,
// address and phone do not linger.
void BusinessDashboardDesktopController::proceedToOperations()
{
    const Business* b = session_view::defaultBusiness();
    businessName.set(b ? b->name : QString());
    businessAddress.set(b ? b->addressInfo.address : QString());
    businessPhone.set(b ? b->phoneNo : QString());
}

void BusinessDashboardDesktopController::applyFlags()
{
    // Unlike the header texts, the flags are left as they are when there is no default business.
    if (const Business* b = session_view::defaultBusiness()) {
        isTemporarilyClosed.set(b->isTemporarilyClosed);
        useCopiedOrdersMode.set(b->useCopiedOrdersMode);
    }
}

void BusinessDashboardDesktopController::resetDateFilters()
{
    // Reads the selected filter, so the selection must be stored before this runs. The end of the
    // period is tied to the current day, which means a dashboard left open overnight moves on only
    // when this is called again.
    const TopLevelFilter f = selectedTopLevelFilter();
    dashboard::Range r = dashboard::ownerRange(f.key, f.days, BusinessDateTime::today(), BusinessDateTime::zone());
    // A business day still open since before midnight is today's: its sales belong to the period.
    if (const auto opened = day_money::openBusinessDaySince(); opened && *opened < r.from)
        r.from = opened->toTimeZone(BusinessDateTime::zone());
    fromDate.set(r.from);
    toDate.set(r.to);
}

QCoro::Task<void> BusinessDashboardDesktopController::handleTopLevelFilterSelection(TopLevelFilter filter)
{
    selectedTopLevelFilter.set(filter);
    resetDateFilters();
    co_await refreshDashboardGraphs();
}

void BusinessDashboardDesktopController::setDashboardBarLineChartType(const QString& type)
{
    dashboard::chooseBarOrLineChart(dashboardBarLineChartType, type);
}

// Ends a load that brought no summary figures as well as one counted from records.
// hasDashboardLoaded is raised after a failure too, so the empty cards stop shimmering.
void BusinessDashboardDesktopController::endLoad()
{
    isTopCardsLoading.set(false);
    isGraphsLoading.set(false);
    hasDashboardLoaded.set(true);
}

// Turns the reply into either a function that stores the figures or an error, and touches no card
// itself. The caller can then check its ticket between the reply and the writing, and a subclass
// can ask for other figures while the rest of the load stays the same.
QCoro::Task<BusinessDashboardDesktopController::ReadyFigures>
BusinessDashboardDesktopController::fetchReadyFigures(QString businessId, dashboard::Range range, QString mode,
                                                      fw::CancelToken token)
{
    const int days = dashboard::wholeDays(range);
    auto request = AdminDashboardApi::fetchSummary(businessId, range.to.toUTC(), mode, range.from.toUTC(), std::move(token));
    auto reply = co_await std::move(request);
    ReadyFigures out;
    if (reply.isSuccess() && reply.data()) {
        // std::function needs a copyable target, so the payload is held by a shared pointer and
        // copying the function does not copy the figures. The function also captures this, so it
        // may be called only while the controller lives.
        auto payload = std::make_shared<AdminDashboardSummaryPayload>(std::move(*reply.data()));
        out.apply = [this, payload, days] { applySummary(*payload, days); };
    } else {
        out.failure = std::make_shared<remote::ApiError>(reply.error().value_or(remote::ApiError::unknown()));
    }
    co_return out;
}

QCoro::Task<void> BusinessDashboardDesktopController::refreshDashboardGraphs()
{
    const fw::RequestGuard::Ticket ticket = m_loads.next(); // cancels the load in flight
    if (!ticket.isCurrent())
        co_return;
    if (sideMenusAvailable() == QLatin1String("false"))
        co_return;
    // Raised again by each load, because the load it replaces returns without lowering them: from
    // here on they belong to the newer ticket.
    isTopCardsLoading.set(true);
    isGraphsLoading.set(true);
    const QString businessId = session_view::defaultBusinessId();
    // Set before the request goes out, so a notice about this same business during the wait is not
    // taken for a switch.
    m_shownBusinessId = businessId;
    if (businessId.isEmpty()) {
        dashboardInfoMessage.set(QStringLiteral("Please select a business first."));
        if (toastsMissingBusiness())
            fw::toastError(dashboardInfoMessage());
        endLoad();
        co_return;
    }
    // Period and mode are fixed before the wait. With useCopiedOrdersMode on, the request says
    // "copy", otherwise "actual".
    const dashboard::Range range{fromDate(), toDate()};
    const QString mode = useCopiedOrdersMode() ? QStringLiteral("copy") : QStringLiteral("actual");

    auto request = fetchReadyFigures(businessId, range, mode, ticket.token);
    ReadyFigures ready = co_await std::move(request);
    if (!ticket.isCurrent())
        co_return; // superseded, switched away or closed: this reply shows nowhere
    if (ready.apply) {
        ready.apply();
        dashboardInfoMessage.set(QString());
        isTopCardsLoading.set(false);
        co_await yieldToUi(); // the cards paint before the charts
        // The pause lets other code run, so a newer load may have started in it. Lowering the
        // chart flag without this check would end that load's shimmer too early.
        if (!ticket.isCurrent())
            co_return;
        isGraphsLoading.set(false);
        lastUpdatedAt.set(fw::Clock::instance().now());
        hasDashboardLoaded.set(true);
        co_return;
    }
    const remote::ApiError error = ready.failure ? *ready.failure : remote::ApiError::unknown();
    // The ticket is still current here, so no newer load will lower the flags; endLoad has to do
    // it, without a message.
    if (error.code() == kCancelled) {
        endLoad();
        co_return;
    }
    // An empty message shows nothing but does not stop the fallback: the records are still tried,
    // with an empty told.
    const QString told = error.userMessage();
    if (!told.isEmpty()) {
        dashboardInfoMessage.set(told);
        fw::toastError(told);
    }
    // A back end that could not be reached at all cannot answer the records either: asking
    // would only say the same failure a second time.
    const QString code = error.code();
    if (code == QLatin1String("NETWORK_ERROR") || code == QLatin1String("REQUEST_TIMEOUT")
        || code == QLatin1String("BAD_CERTIFICATE")) {
        endLoad();
        co_return;
    }
    co_await loadFromRecords(ticket, businessId, mode, told);
}

// Counts the figures on this side when the summary failed. The ticket is that of the failed load,
// so both attempts are one load and a newer refresh ends either of them.
QCoro::Task<void> BusinessDashboardDesktopController::loadFromRecords(fw::RequestGuard::Ticket ticket, QString businessId,
                                                                      QString mode, QString told)
{
    // Read again from the fields rather than passed in. In this class a change of dates is
    // followed by a new ticket with no wait between, so while this ticket is current they are the
    // dates the summary was asked for.
    const dashboard::Range range{fromDate(), toDate()};
    // The growth compares with the previous period of as many days, so its records come too.
    const dashboard::Range previous = dashboard::previousRange(range);
    // One request covers both periods, from the start of the previous one to the end of the
    // current one. For a 30-day period that is about 60 days of records, which the aggregation
    // splits again by input.current and input.previous.
    auto snapshotRequest =
        AdminDashboardApi::fetchSnapshot(businessId, range.to.toUTC(), mode, previous.from.toUTC(), ticket.token);
    auto snapshot = co_await std::move(snapshotRequest);
    if (!ticket.isCurrent())
        co_return;
    if (snapshot.isFailure() || !snapshot.data()) {
        const remote::ApiError failed = snapshot.error().value_or(remote::ApiError::unknown());
        const QString message = failed.userMessage().isEmpty() ? kRequestFailed : failed.userMessage();
        // One refresh says one failure: the same words are not shown twice.
        if (failed.code() != kCancelled && message != told)
            fw::toastError(message);
        // The cards and charts are not cleared on failure: they keep the figures of the last load
        // that succeeded, and lastUpdatedAt keeps its time.
        endLoad();
        co_return;
    }
    dashboard::AggregationInput input;
    AdminDashboardRawPayload& raw = *snapshot.data();
    // The record lists are moved, not copied, since they can be long; raw must not be read for
    // them afterwards. The input then owns all the count needs, so the worker thread shares
    // nothing with the screen, and the theme colour is passed along as text.
    input.customers = std::move(raw.customers);
    input.expenses = std::move(raw.expenses);
    input.wastes = std::move(raw.wastes);
    input.orders = std::move(raw.orders);
    input.current = range;
    input.previous = previous;
    input.primaryHex = AppColors::primary().name();
    input.periodTrees = wantsPeriodTrees();
    auto job = dashboard::runAggregateDashboardCompute(std::move(input));
    dashboard::AggregationResult result = co_await std::move(job);
    if (!ticket.isCurrent())
        co_return;
    applyLocal(result);
    if (!dashboardInfoMessage().isEmpty() && dashboardInfoMessage() != told)
        fw::toastInfo(dashboardInfoMessage(), QStringLiteral("Info"));
    co_await yieldToUi();
    if (!ticket.isCurrent())
        co_return;
    // Reached only with a current ticket, so the flags lowered here are this load's own.
    endLoad();
    lastUpdatedAt.set(fw::Clock::instance().now());
}

// Spreads one summary over the five cards and eight charts without waiting in between, so the
// screen cannot show a mix of two loads.
void BusinessDashboardDesktopController::applySummary(const AdminDashboardSummaryPayload& p, int days)
{
    using dashboard::seriesAmounts;
    // These two series are used twice: for their own cards and, combined, for the profit card's
    // line. The profit amount itself still comes from the summary.
    const auto revenue = seriesAmounts(p.graph("revenue"));
    const auto expense = seriesAmounts(p.graph("expense"));
    newUsersCardData.set(dashboard::summaryTopCard(p.newUsers, days,
                                                   QStringLiteral("assets/common/images/ic_new_user_top_card.png"),
                                                   seriesAmounts(p.graph("newCustomers")), QStringLiteral("New Users")));
    revenueCardData.set(dashboard::summaryTopCard(p.revenue, days, QStringLiteral("assets/common/images/ic_sale_top_card.png"),
                                                  revenue, QStringLiteral("Revenue")));
    expenseCardData.set(dashboard::summaryTopCard(p.expense, days, QStringLiteral("assets/common/images/ic_expense_top_card.png"),
                                                  expense, QStringLiteral("Expense")));
    profitCardData.set(dashboard::summaryTopCard(p.profit, days, QStringLiteral("assets/common/images/ic_credit_top_card.png"),
                                                 dashboard::profitSeries(revenue, expense), QStringLiteral("Profit")));
    wasteCardData.set(dashboard::summaryTopCard(p.waste, days, QStringLiteral("assets/common/images/ic_credit_top_card.png"),
                                                seriesAmounts(p.graph("waste")), QStringLiteral("Waste")));
    // The number rises once after the cards and once more after the charts, for example from 4 to
    // 5 and then 6. A watcher should react to the change and not expect steps of one for each
    // load.
    dashboardDataVersion.set(dashboardDataVersion() + 1);
    newCustomersGraphData.set(dashboard::summaryBarGraph(p.graph("newCustomers")));
    expenseGraphData.set(dashboard::summaryBarGraph(p.graph("expense")));
    wasteGraphData.set(dashboard::summaryBarGraph(p.graph("waste")));
    orderChannelGraphData.set(dashboard::summaryBarGraph(p.graph("channel")));
    repetitiveOrdersGraphData.set(dashboard::summaryPieGraph(p.graph("repetitiveOrders")));
    paymentMethodGraphData.set(dashboard::summaryPieGraph(p.graph("paymentMethod")));
    topProductsGraphData.set(dashboard::summaryTopProductsGraph(p.graph("topProducts")));
    ordersGraphData.set(dashboard::summaryBarGraph(p.graph("orders")));
    // Raised last: a card rebuilt on the new number reads the new data.
    dashboardDataVersion.set(dashboardDataVersion() + 1);
}

// Does for counted records what applySummary does for the summary, with the same two rises of the
// version number. It is virtual, so a subclass can store the result in its own way.
void BusinessDashboardDesktopController::applyLocal(const dashboard::AggregationResult& r)
{
    newUsersCardData.set(r.newUsers);
    revenueCardData.set(r.sales);
    expenseCardData.set(r.expense);
    profitCardData.set(r.profit);
    wasteCardData.set(r.waste);
    dashboardDataVersion.set(dashboardDataVersion() + 1);
    newCustomersGraphData.set(r.newCustomers);
    expenseGraphData.set(r.expenseChart);
    wasteGraphData.set(r.wasteChart);
    // The count yields one chart of orders, which fills both order charts here; the summary has a
    // separate graph for each.
    orderChannelGraphData.set(r.orders);
    ordersGraphData.set(r.orders);
    repetitiveOrdersGraphData.set(r.newAndRepeatOrders);
    paymentMethodGraphData.set(r.cashNonCash);
    topProductsGraphData.set(r.topProducts);
    // Only a count from records writes this, so after a later load from the summary it still holds
    // the number of the last count.
    skippedRecords.set(r.skipped);
    if (r.skipped > 0)
        qCWarning(lcBusiness) << "dashboard: records left out of the count:" << r.skipped;
    dashboardDataVersion.set(dashboardDataVersion() + 1);
}

// Shows what is already stored about the new business at once, then asks the back end. The dates
// are worked out anew from the selected filter, which itself is kept.
QCoro::Task<void> BusinessDashboardDesktopController::reloadAfterProfileSwitch()
{
    isTopCardsLoading.set(true);
    isGraphsLoading.set(true);
    loadSideMenus();
    proceedToOperations();
    resetDateFilters();
    applyFlags();
    // Taken before the wait: a reply of the old business still in flight is cancelled now.
    m_shownBusinessId = session_view::defaultBusinessId();
    (void)m_loads.next();
    // The flags must be fresh before the figures are asked for, because useCopiedOrdersMode
    // decides which orders are counted. The other order could load "actual" figures under a switch
    // that then turns to "copy".
    co_await fw::guarded(lifeToken(), fetchDataFromServer());
    co_await fw::guarded(lifeToken(), refreshDashboardGraphs());
}

QCoro::Task<void> BusinessDashboardDesktopController::reloadAfterBusinessOnboarding()
{
    // Makes the reload count as a first load again, so cards without data shimmer until it ends.
    hasDashboardLoaded.set(false);
    co_await fw::guarded(lifeToken(), reloadAfterProfileSwitch());
}

QCoro::Task<void> BusinessDashboardDesktopController::reloadAfterAccessChange()
{
    // A call during a running reload returns at once and is not queued. The flag is checked and
    // set with no wait between, so two calls on the same thread cannot both pass.
    if (m_accessReloadRunning)
        co_return;
    m_accessReloadRunning = true;
    // Cleared on every way out, the controller's end included (then nothing is touched).
    struct Running {
        fw::LifeToken life;
        bool* flag;
        ~Running()
        {
            if (life.alive())
                *flag = false;
        }
    } running{lifeToken(), &m_accessReloadRunning};
    auto& registry = fw::Registry::instance();
    // Both services are optional and are skipped when not registered. They are spawned rather than
    // awaited, so the dashboard does not wait for them.
    if (auto gate = registry.find<BusinessDayGateService>())
        fw::spawn(gate->onBusinessSwitched(), QStringLiteral("dashboard.access.businessDayGate"));
    if (auto lowStock = registry.find<LowStockAlertService>())
        fw::spawn(lowStock->onBusinessSwitched(), QStringLiteral("dashboard.access.lowStock"));
    isTopCardsLoading.set(true);
    isGraphsLoading.set(true);
    loadSideMenus();
    proceedToOperations();
    // The dates are left alone here, unlike after a business switch: new access rights do not
    // change the period being looked at.
    applyFlags();
    co_await fw::guarded(lifeToken(), refreshDashboardGraphs());
}

QCoro::Task<void> BusinessDashboardDesktopController::refreshScreen()
{
    co_await fw::guarded(lifeToken(), reloadAfterBusinessOnboarding());
}

// Being static, it touches no controller and can serve any screen. The back end is written first
// and the local copies only after it agreed, so a refusal leaves nothing to undo.
QCoro::Task<bool> BusinessDashboardDesktopController::patchDefaultBusinessFlag(QString key, bool value)
{
    const Business* current = session_view::defaultBusiness();
    // The id is copied before the wait, because the pointer may no longer describe this business
    // when the reply comes.
    const QString id = current ? current->id.trimmed() : QString();
    if (id.isEmpty()) {
        fw::toastError(QStringLiteral("Business ID not found"));
        co_return false;
    }
    // The body holds the one changed field, for example isTemporarilyClosed set to true, so no
    // other stored field is sent along with a possibly old value.
    boost::json::object body;
    body[key.toStdString()] = value;
    auto request = BusinessApi::patch(id, std::move(body), true);
    auto reply = co_await std::move(request);
    if (reply.isFailure()) {
        const remote::ApiError& e = *reply.error();
        if (e.code() != kCancelled)
            fw::toastError(e.userMessage().isEmpty() ? QStringLiteral("Error updating business status") : e.userMessage());
        co_return false;
    }
    // Any key other than useCopiedOrdersMode changes the closure flag, so a third flag needs a
    // branch of its own here before it is passed in.
    const auto applyTo = [&](Business& b) {
        if (key == QLatin1String("useCopiedOrdersMode"))
            b.useCopiedOrdersMode = value;
        else
            b.isTemporarilyClosed = value;
    };
    // Read again: the stored business may have changed while the request ran.
    if (const Business* stored = session_view::defaultBusiness(); stored && stored->id.trimmed() == id) {
        Business updated = *stored;
        applyTo(updated);
        SharedPrefQuery::storeDefaultBusiness(updated);
    }
    // The user's other businesses stay in the list; only this one's entry changes.
    std::vector<Business> list = BusinessContext::instance().businessesAgainstUser();
    bool changed = false;
    for (Business& b : list)
        if (b.id.trimmed() == id) {
            applyTo(b);
            changed = true;
        }
    // The list is handed back only when an entry changed, so a business missing from it causes no
    // needless update.
    if (changed)
        BusinessContext::instance().setAllBusinessesAgainstUser(std::move(list));
    co_return true;
}

QCoro::Task<void> BusinessDashboardDesktopController::toggleOrderDataMode(bool value)
{
    if (!m_permission(kCopyOrdersTask)) {
        fw::toastError(QStringLiteral("Operation not allowed"));
        co_return;
    }
    const bool done = co_await fw::guarded(lifeToken(), patchDefaultBusinessFlag(QStringLiteral("useCopiedOrdersMode"), value));
    if (!done)
        co_return;
    // Set after the write succeeded and before the refresh, which reads it: with value true the
    // next request says "copy". After a refusal the field keeps its old value and no figures are
    // loaded.
    useCopiedOrdersMode.set(value);
    fw::toastSuccess(value ? QStringLiteral("Copy orders mode enabled") : QStringLiteral("Actual orders mode enabled"));
    co_await fw::guarded(lifeToken(), refreshDashboardGraphs());
}

// The function objects and the life token are taken by value, so they stay in the coroutine while
// it waits for the answer and the network.
QCoro::Task<bool> BusinessDashboardDesktopController::changeStoreOpen(bool open, TaskPermission permission,
                                                                      ConfirmClose confirmClose, fw::LifeToken life)
{
    if (!permission(kStoreOpenTask)) {
        fw::toastError(QStringLiteral("Operation not allowed"));
        co_return false;
    }
    // Only closing asks, since it stops online orders; reopening goes straight to the write. The
    // permission was checked earlier, so a user without it never sees the question.
    if (!open) {
        auto asking = confirmClose();
        const bool confirmed = co_await fw::guarded(life, std::move(asking));
        if (!confirmed)
            co_return false;
    }
    // The switch speaks of open, the stored flag of closed, hence the negation: open false writes
    // isTemporarilyClosed true.
    const bool done = co_await fw::guarded(life, patchDefaultBusinessFlag(QStringLiteral("isTemporarilyClosed"), !open));
    if (!done)
        co_return false;
    fw::toastSuccess(open ? QStringLiteral("Business has been reopened. Online orders are now accepted.")
                          : QStringLiteral("Business has been temporarily closed. No online orders will be accepted."));
    co_return true;
}

QCoro::Task<void> BusinessDashboardDesktopController::setStoreOpen(bool open)
{
    auto changing = changeStoreOpen(open, m_permission, m_confirmClose, lifeToken());
    const bool done = co_await fw::guarded(lifeToken(), std::move(changing));
    // Changed only after a successful write. A refused permission, a "Cancel" or a failed request
    // leaves the header as it was.
    if (done)
        isTemporarilyClosed.set(!open);
}

void BusinessDashboardDesktopController::handleLogout()
{
    logoutQuestion();
}

// The dialog is opened from the callback given to thenSignOut, so the question waits until that
// step calls it. The lambdas capture nothing, so a confirmed sign-out does not depend on a
// dashboard that may close while it runs.
void BusinessDashboardDesktopController::logoutQuestion()
{
    till_sale_at_sign_out::thenSignOut([] {
        PopDialog::logoutDialog(
            QStringLiteral("Are you sure you want to Logout?"),
            [] { fw::spawn(status_services::signOut(), QStringLiteral("dashboard.logout")); }, QStringLiteral("Yes, Logout"),
            QStringLiteral("Logging out?"));
    });
}
