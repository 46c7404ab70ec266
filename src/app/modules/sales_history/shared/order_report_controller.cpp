/*
 * Choosing a period works out its window, returns to the first page and spawns fetchAllOrders(),
 * which raises m_fetch and reloads the listing. The listing calls back page(), which reads through
 * the derived load() while m_fetch is up and otherwise answers searches and page turns from
 * m_loaded. A successful read goes on to show(), a failed one to loadFailed(). Opening a row is a
 * separate path, numbered by m_opening so that a late completion is dropped.
 */
#include "app/modules/sales_history/shared/order_report_controller.h"

#include "app/core/constants/routes.h"
#include "app/core/navigation/nav_handling_utils.h"
#include "app/core/session/shared_pref_query.h"
#include "app/core/utils/business_date_time.h"
#include "app/modules/order_detail/order_detail_feature.h"
#include "framework/async.h"
#include "framework/clock.h"
#include "framework/feedback.h"
#include "framework/listing_slice.h"
#include "framework/navigator.h"
#include "framework/registry.h"
#include "framework/route_context.h"

#include <algorithm>

// `periods` must hold at least one entry, as its front gives the first key. The members are
// initialised in the order the class declares them, so `period` and the listing's tag read the
// arguments before m_periods and m_tag take them over.
OrderReportController::OrderReportController(QString tag, std::vector<SalesPeriod> periods)
    : orders(this, [this](fw::ListingQuery q, fw::CancelToken t) { return page(std::move(q), std::move(t)); },
             {.pageSize = 10, .tag = tag + QStringLiteral(".load")}),
      period(periods.front().key),
      m_periods(std::move(periods)),
      m_tag(std::move(tag))
{}

OrderReportController::~OrderReportController() = default;

QTimeZone OrderReportController::businessZone()
{
    // QTimeZone takes its offset in seconds: 5 hours become 18000.
    return QTimeZone(BusinessDateTime::offsetHoursForBusiness() * 3600);
}

const SalesPeriod& OrderReportController::periodEntry(const QString& key) const
{
    const auto found = std::find_if(m_periods.begin(), m_periods.end(), [&](const SalesPeriod& p) { return p.key == key; });
    return found == m_periods.end() ? m_periods.front() : *found;
}

void OrderReportController::onReady()
{
    BaseController::onReady();
    // The first load starts here and not in the constructor, where the derived load() and show()
    // cannot be reached yet.
    handleTopLevelFilterSelection(m_periods.front().key);
}

void OrderReportController::resetDateFilters()
{
    m_window = SalesHistoryLogic::dateRangeForPeriod(periodEntry(period.value()), fw::Clock::instance().now(), businessZone());
}

void OrderReportController::handleTopLevelFilterSelection(const QString& key)
{
    // The key found is stored, not the one passed, so an unknown key never stays in `period`.
    period.set(periodEntry(key).key);
    resetDateFilters();
    orders.page.set(0);
    fw::spawn(fetchAllOrders(), m_tag + QStringLiteral(".period"));
}

QCoro::Task<void> OrderReportController::fetchAllOrders()
{
    // The flag is lowered only by a successful read; after a failed or cancelled one the next call
    // of page() asks the back end again.
    m_fetch = true;
    return orders.reload();
}

QCoro::Task<fw::ListingPage<Order>> OrderReportController::page(fw::ListingQuery query, fw::CancelToken token)
{
    fw::ListingPage<Order> out;
    if (m_fetch) {
        if (SharedPrefQuery::getDefaultState() == QLatin1String("user")) {
            // Nothing is asked of the back end; the figures and rows shown stay as they were.
            fw::toastError(QStringLiteral("Please switch to business profile first"));
            // m_fetch stays up, so a later call loads once the profile has been switched.
            co_return fw::pageOfLoaded(SalesHistoryLogic::filterOrdersBySearch(m_loaded, query.search), query, orders.page);
        }
        auto loading = load();
        Loaded loaded = co_await std::move(loading);
        // Checked before any member is touched, so a load that was replaced can neither overwrite
        // m_loaded nor lower m_fetch for the one that follows it.
        if (token.isCancelled())
            co_return out; // a newer period or refresh took its place
        if (!loaded.error.isEmpty()) {
            loadFailed(loaded.error);
            out.error = loaded.error;
            co_return out;
        }
        m_fetch = false;
        m_loaded = std::move(loaded.orders);
        truncated.set(loaded.truncated);
        show(m_loaded);
        if (m_loadShowsAll) {
            // The box keeps its text; the next edit of it narrows the list again.
            orders.search.set(QString());
            query.search.clear();
        }
    }
    const std::vector<Order> matching = SalesHistoryLogic::filterOrdersBySearch(m_loaded, query.search);
    co_return fw::pageOfLoaded(matching, query, orders.page);
}

QCoro::Task<void> OrderReportController::onClick(Order order, bool inPanel)
{
    const fw::LifeToken life = lifeToken();
    const uint64_t openingNumber = ++m_opening;
    const bool listedFirst = inPanel && m_panelShowsListedFirst;
    // The panel gets its own clone because `order` itself is moved away below; where clone()
    // yields nothing, a plain copy serves.
    if (listedFirst)
        selected.set(order.clone().value_or(order));
    // Completed quietly behind a panel that already shows the order; behind the loader otherwise.
    Order full;
    if (const auto loader = fw::Registry::instance().find<OrderDetailLoader>()) {
        auto completing = loader->ensureFullAny(std::move(order), !listedFirst);
        full = co_await fw::guarded(life, std::move(completing));
    } else {
        auto completing = ensureFullOrderForDetail(std::move(order), !listedFirst);
        full = co_await fw::guarded(life, std::move(completing));
    }
    // With two rows clicked in turn, the first holds 1 and the second 2; when the first completes,
    // m_opening is 2 and its result is dropped.
    if (openingNumber != m_opening)
        co_return; // another order was opened meanwhile: it is the one shown
    if (inPanel) {
        selected.set(full);
        co_return;
    }
    fw::Navigator* navigator = fw::Navigator::root();
    if (!navigator)
        co_return;
    fw::ArgMap arguments;
    arguments[QStringLiteral("order")] = full.clone().value_or(full);
    arguments[QStringLiteral("enableStatusChange")] = false;
    arguments[QStringLiteral("enablePersonAssignment")] = false;
    arguments[QStringLiteral("showCustomerVerification")] = true;
    arguments[QStringLiteral("enableMapNavigation")] = true;
    arguments[QStringLiteral("enableContactCustomer")] = true;
    arguments[QStringLiteral("enableDownload")] = false;
    auto opening = navigator->toNamed(Routes::ORDER_DETAILS_MOB, std::any(std::move(arguments)));
    co_await std::move(opening);
}
