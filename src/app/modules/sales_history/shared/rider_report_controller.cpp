#include "app/modules/sales_history/shared/rider_report_controller.h"

#include "app/core/constants/routes.h"
#include "app/core/session/shared_pref_query.h"
#include "app/core/utils/business_date_time.h"
#include "app/modules/order_detail/order_detail_feature.h"
#include "app/modules/sales_history/shared/sales_history_logic.h"
#include "app/modules/sales_history/shared/workload_report_source.h"
#include "framework/async.h"
#include "framework/clock.h"
#include "framework/feedback.h"
#include "framework/log.h"
#include "framework/navigator.h"
#include "framework/route_context.h"

#include <algorithm>

RiderReportsMobController::RiderReportsMobController(std::shared_ptr<WorkloadReportSource> source, Business business, User rider)
    : orders(this, [this](fw::ListingQuery q, fw::CancelToken t) { return page(std::move(q), std::move(t)); },
             {.pageSize = 10, .tag = QStringLiteral("riderReport.load")}),
      m_source(std::move(source)),
      m_business(std::move(business)),
      m_rider(std::move(rider))
{
    resetDateFilters();
}

RiderReportsMobController::~RiderReportsMobController() = default;

QString RiderReportsMobController::reportPersonName() const
{
    const QString name = m_rider.name.trimmed();
    return name.isEmpty() ? QStringLiteral("Rider") : name;
}

void RiderReportsMobController::onReady()
{
    BaseController::onReady();
    handleTopLevelFilterSelection(SalesHistoryLogic::periods().front().key);
}

void RiderReportsMobController::resetDateFilters()
{
    const auto& list = SalesHistoryLogic::periods();
    const auto chosen = std::find_if(list.begin(), list.end(), [&](const SalesPeriod& p) { return p.key == period.value(); });
    const QTimeZone zone(BusinessDateTime::offsetHoursForBusiness() * 3600);
    const auto range =
        SalesHistoryLogic::dateRangeForPeriod(chosen == list.end() ? list.front() : *chosen, fw::Clock::instance().now(), zone);
    m_window = {range.first.date(), range.second.date()};
}

void RiderReportsMobController::handleTopLevelFilterSelection(const QString& key)
{
    const auto& list = SalesHistoryLogic::periods();
    const bool known = std::any_of(list.begin(), list.end(), [&](const SalesPeriod& p) { return p.key == key; });
    period.set(known ? key : list.front().key);
    resetDateFilters();
    orders.page.set(0);
    fw::spawn(fetchAllOrders(), QStringLiteral("riderReport.period"));
}

QCoro::Task<void> RiderReportsMobController::fetchAllOrders()
{
    m_fetch = true;
    return orders.reload();
}

QCoro::Task<fw::ListingPage<Order>> RiderReportsMobController::page(fw::ListingQuery query, fw::CancelToken token)
{
    fw::ListingPage<Order> out;
    if (m_fetch) {
        if (SharedPrefQuery::getDefaultState() == QLatin1String("user")) {
            fw::toastError(QStringLiteral("Please switch to business profile first"));
            out.error = QStringLiteral("Please switch to business profile first");
            co_return out;
        }
        std::vector<Order> loaded;
        bool cut = false;
        const QString personId = m_rider.id.trimmed();
        if (!personId.isEmpty()) {
            auto loading =
                m_source->assigned(m_business.id.trimmed(), m_window.first, m_window.second, AssignedAs::delivery, personId);
            WorkloadReportSource::Load load = co_await std::move(loading);
            if (token.isCancelled())
                co_return out; // a newer period or refresh took its place
            if (!load.error.isEmpty()) {
                // The figures of an earlier period are not shown under this one.
                qCWarning(lcBusiness) << "Error fetching rider orders" << load.error;
                m_loaded.clear();
                show(m_loaded);
                out.error = load.error;
                co_return out;
            }
            loaded = std::move(load.orders);
            cut = load.truncated;
        }
        m_fetch = false;
        m_loaded = std::move(loaded);
        truncated.set(cut);
        show(m_loaded);
    }
    const std::vector<Order> matching = SalesHistoryLogic::filterOrdersBySearch(m_loaded, query.search);
    const int size = std::max(1, query.pageSize);
    const int pages = matching.empty() ? 1 : int((matching.size() - 1) / size) + 1;
    const int pageIndex = std::clamp(query.page, 0, pages - 1);
    if (pageIndex != query.page)
        orders.page.set(pageIndex);
    const auto first = matching.begin() + std::min<size_t>(matching.size(), size_t(pageIndex) * size_t(size));
    const auto last = matching.begin() + std::min<size_t>(matching.size(), size_t(pageIndex + 1) * size_t(size));
    out.rows.assign(first, last);
    out.total = int(matching.size());
    co_return out;
}

void RiderReportsMobController::show(const std::vector<Order>& loaded)
{
    const RiderTotals totals = rider_report::totals(loaded);
    topData.set(totals);
    paymentBreakdown.set(rider_report::paymentBreakdown(totals));
    deliveriesByDay.set(rider_report::deliveriesByDay(loaded));
}

QCoro::Task<void> RiderReportsMobController::onClick(Order order, bool inPanel)
{
    const fw::LifeToken life = lifeToken();
    auto completing = ensureFullOrderForDetail(std::move(order), true);
    Order full = co_await fw::guarded(life, std::move(completing));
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
