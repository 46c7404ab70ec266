#include "app/modules/sales_history/shared/sales_history_controller.h"

#include "app/base/json/json_map.h"
#include "app/core/constants/routes.h"
#include "app/core/session/shared_pref_query.h"
#include "app/core/utils/business_date_time.h"
#include "app/modules/order_detail/order_detail_feature.h"
#include "app/modules/sales_history/shared/sales_history_source.h"
#include "framework/async.h"
#include "framework/clock.h"
#include "framework/feedback.h"
#include "framework/log.h"
#include "framework/navigator.h"
#include "framework/route_context.h"

#include <boost/json.hpp>

#include <algorithm>

namespace sales_history_controller {
namespace {

QTimeZone businessZone()
{
    return QTimeZone(BusinessDateTime::offsetHoursForBusiness() * 3600);
}

// The business's service charge: its name when it is switched on, none otherwise.
std::optional<QString> serviceChargeName(const Business& business)
{
    const auto& config = business.serviceChargeConfig.get();
    const auto* enabled = config.if_contains("enabled");
    if (!enabled || !enabled->is_bool() || !enabled->as_bool())
        return std::nullopt;
    QString name;
    if (const auto* n = config.if_contains("name"); n && n->is_string())
        name = QString::fromStdString(std::string(n->as_string())).trimmed();
    return name.isEmpty() ? QStringLiteral("Service Charge") : name;
}

} // namespace
} // namespace sales_history_controller

SalesHistoryController::SalesHistoryController(std::shared_ptr<SalesHistorySource> source, Business business,
                                               QString salesPersonId)
    : orders(this, [this](fw::ListingQuery q, fw::CancelToken t) { return page(std::move(q), std::move(t)); },
             {.pageSize = 10, .tag = QStringLiteral("salesHistory.load")}),
      m_source(std::move(source)),
      m_business(std::move(business)),
      m_salesPersonId(salesPersonId.trimmed())
{
    setKpis();
}

SalesHistoryController::~SalesHistoryController() = default;

void SalesHistoryController::onReady()
{
    BaseController::onReady();
    fw::spawn(refresh(), QStringLiteral("salesHistory.refresh"));
}

QCoro::Task<void> SalesHistoryController::refresh()
{
    m_fetch = true;
    return orders.reload();
}

void SalesHistoryController::selectPeriod(const QString& key)
{
    const auto& list = SalesHistoryLogic::periods();
    const bool known = std::any_of(list.begin(), list.end(), [&](const SalesPeriod& p) { return p.key == key; });
    period.set(known ? key : list.front().key);
    orders.page.set(0);
    fw::spawn(refresh(), QStringLiteral("salesHistory.period"));
}

QCoro::Task<fw::ListingPage<Order>> SalesHistoryController::page(fw::ListingQuery query, fw::CancelToken token)
{
    fw::ListingPage<Order> out;
    if (m_fetch) {
        if (SharedPrefQuery::getDefaultState() == QLatin1String("user")) {
            fw::toastError(QStringLiteral("Please switch to business profile first"));
            out.error = QStringLiteral("Please switch to business profile first");
            co_return out;
        }
        const auto& list = SalesHistoryLogic::periods();
        const auto chosen = std::find_if(list.begin(), list.end(), [&](const SalesPeriod& p) { return p.key == period.value(); });
        const auto window = SalesHistoryLogic::dateRangeForPeriod(
            chosen == list.end() ? list.front() : *chosen, fw::Clock::instance().now(), sales_history_controller::businessZone());
        auto loading = m_source->delivered(m_business.id, window.first, window.second, m_salesPersonId);
        SalesHistorySource::Load loaded = co_await std::move(loading);
        if (token.isCancelled())
            co_return out; // a newer period or refresh took its place
        if (!loaded.error.isEmpty()) {
            // What was shown stays, marked as not brought up to date.
            qCWarning(lcBusiness) << "Error fetching sales history orders" << loaded.error;
            fw::toastError(QStringLiteral("Failed to load sales history."));
            out.error = loaded.error;
            co_return out;
        }
        m_fetch = false;
        m_window = window;
        m_loaded = std::move(loaded.orders);
        m_totals = SalesHistoryLogic::aggregateOrders(m_loaded);
        truncated.set(loaded.truncated);
        const QString pattern = QStringLiteral("dd-MM-yyyy");
        windowText.set(window.first.toString(pattern) + QStringLiteral(" – ") + window.second.toString(pattern));
        setKpis();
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

void SalesHistoryController::setKpis()
{
    std::vector<SalesKpi> cards = {
        {QStringLiteral("totalSales"), QStringLiteral("Total Sales"), m_totals.totalSales},
        {QStringLiteral("totalRefunds"), QStringLiteral("Refunds"), m_totals.totalRefunds},
        {QStringLiteral("netSales"), QStringLiteral("Net Sales"), m_totals.netSales},
        {QStringLiteral("totalSalesCash"), QStringLiteral("Cash"), m_totals.totalAmountCash},
        {QStringLiteral("totalSalesCreditCard"), QStringLiteral("Credit Card"), m_totals.totalAmountCreditCard},
        {QStringLiteral("totalSalesBankTransfer"), QStringLiteral("Bank Transfer"), m_totals.totalAmountBankTransfer}};
    if (const auto name = sales_history_controller::serviceChargeName(m_business); name && m_totals.totalServiceCharge >= 1)
        cards.push_back({QStringLiteral("totalServiceCharge"), *name, m_totals.totalServiceCharge});
    kpis.set(std::move(cards));
}

QCoro::Task<void> SalesHistoryController::open(Order order, bool inPanel)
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
