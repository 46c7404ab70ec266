/*
 * Supplies the sales history's part of the shared report cycle: the scope decides the periods, the
 * staff filter sent with a load and which figures are published. A load asks the source for the
 * orders within window(), and show() then sums them into m_totals, from which the cards and the
 * payment split are made. A custom period takes two steps: choosing its key marks it, and
 * applyCustomDateRange() sets the range, after which the caller must start the load.
 */
#include "app/modules/sales_history/shared/sales_history_controller.h"

#include "app/modules/sales_history/shared/sales_history_source.h"
#include "framework/async.h"
#include "framework/clock.h"
#include "framework/feedback.h"
#include "framework/log.h"

#include <boost/json.hpp>

namespace sales_history_controller {
namespace {

// The business's service charge: its name when it is switched on, none otherwise.
std::optional<QString> serviceChargeName(const Business& business)
{
    const auto& config = business.serviceChargeConfig.get();
    const auto* enabled = config.if_contains("enabled");
    // Only a JSON true switches the charge on; a missing key or a text such as "true" counts as
    // off.
    if (!enabled || !enabled->is_bool() || !enabled->as_bool())
        return std::nullopt;
    QString name;
    if (const auto* n = config.if_contains("name"); n && n->is_string())
        name = QString::fromStdString(std::string(n->as_string())).trimmed();
    // A charge that is on but has a blank name, or one that is no text, still gets a title, since
    // an empty optional means switched off.
    return name.isEmpty() ? QStringLiteral("Service Charge") : name;
}

const std::vector<SalesPeriod>& periodsOf(SalesHistoryScope scope)
{
    return scope == SalesHistoryScope::business ? SalesHistoryLogic::periods() : SalesHistoryLogic::historyPeriods();
}

} // namespace
} // namespace sales_history_controller

SalesHistoryController::SalesHistoryController(std::shared_ptr<SalesHistorySource> source, Business business,
                                               SalesHistoryScope scope, User person, QString personRole)
    : OrderReportController(QStringLiteral("salesHistory"), sales_history_controller::periodsOf(scope)),
      m_source(std::move(source)),
      m_business(std::move(business)),
      m_scope(scope),
      m_person(std::move(person))
{
    // Set before any row can be opened, as onClick() reads it to decide whether the listed order
    // is shown while the full one is fetched.
    m_panelShowsListedFirst = true;
    if (m_scope != SalesHistoryScope::business) {
        m_personRole = personRole.trimmed();
        if (m_personRole.isEmpty())
            m_personRole = m_person.role.trimmed();
    }
    // Runs after m_scope is set, because the scope chooses how the window is worked out. It gives
    // window() a value and the cards their zero figures before the first load.
    resetDateFilters();
    setKpis();
}

SalesHistoryController::~SalesHistoryController() = default;

QString SalesHistoryController::reportPersonName() const
{
    if (m_scope == SalesHistoryScope::business)
        return {};
    const QString name = m_person.name.trimmed();
    if (!name.isEmpty())
        return name;
    return m_scope == SalesHistoryScope::cashier ? QStringLiteral("Cashier") : QStringLiteral("Order Taker");
}

QString SalesHistoryController::screenTitle() const
{
    const QString name = reportPersonName();
    if (name.isEmpty())
        return QStringLiteral("Sales History");
    QString role = m_personRole;
    if (role.isEmpty())
        role = m_scope == SalesHistoryScope::cashier ? QStringLiteral("CASHIER") : QStringLiteral("ORDER_TAKER");
    return name + QStringLiteral(" (") + role + QStringLiteral(") — Sales History");
}

void SalesHistoryController::resetDateFilters()
{
    if (m_scope == SalesHistoryScope::business) {
        OrderReportController::resetDateFilters();
        return;
    }
    // Recomputing from the key would replace the chosen range: dateRangeForHistoryPeriod() knows
    // no dates for "CUSTOM" and would return today alone.
    if (period.value() == SalesHistoryLogic::kCustomPeriod)
        return; // the range applied stays
    setWindow(SalesHistoryLogic::dateRangeForHistoryPeriod(period.value(), fw::Clock::instance().now(), businessZone()));
}

void SalesHistoryController::handleTopLevelFilterSelection(const QString& key)
{
    // Returns without loading, so the rows, figures and window of the former period remain until a
    // range is applied. For the business scope the key is not special and goes to the base class.
    if (m_scope != SalesHistoryScope::business && key == SalesHistoryLogic::kCustomPeriod) {
        period.set(key);
        return;
    }
    OrderReportController::handleTopLevelFilterSelection(key);
}

void SalesHistoryController::applyCustomDateRange(QDate from, QDate to)
{
    period.set(SalesHistoryLogic::kCustomPeriod);
    setWindow(SalesHistoryLogic::customRange(from, to, businessZone()));
    // The new range may have fewer pages than the one shown, so the list goes back to its first
    // page.
    orders.page.set(0);
}

QCoro::Task<OrderReportController::Loaded> SalesHistoryController::load()
{
    SalesStaffFilter staff;
    // At most one of the two ids is filled; for the business both stay empty, which leaves the
    // orders unfiltered by staff.
    if (m_scope == SalesHistoryScope::cashier)
        staff.salesPersonId = m_person.id.trimmed();
    else if (m_scope == SalesHistoryScope::orderTaker)
        staff.orderTakerPersonId = m_person.id.trimmed();
    Loaded out;
    // The ids were trimmed above, so one of blanks counts as missing too. The result carries no
    // error, so page() treats it as a successful read of an empty period and replaces what was
    // shown.
    if (m_scope != SalesHistoryScope::business && staff.salesPersonId.isEmpty() && staff.orderTakerPersonId.isEmpty()) {
        // A person's history without the person would be the whole business's: show nothing.
        co_return out;
    }
    const std::pair<QDateTime, QDateTime> range = window();
    auto loading = m_source->delivered(m_business.id, range.first, range.second, std::move(staff));
    SalesHistorySource::Load loaded = co_await fw::guarded(lifeToken(), std::move(loading));
    out.orders = std::move(loaded.orders);
    out.truncated = loaded.truncated;
    out.error = std::move(loaded.error);
    co_return out;
}

void SalesHistoryController::show(const std::vector<Order>& loaded)
{
    const auto [from, to] = window();
    // Must come before setKpis() and the payment split, which both read m_totals.
    m_totals = SalesHistoryLogic::aggregateOrders(loaded);
    const QString pattern = QStringLiteral("dd-MM-yyyy");
    windowText.set(from.toString(pattern) + QStringLiteral(" – ") + to.toString(pattern));
    setKpis();
    if (m_scope == SalesHistoryScope::business)
        return;
    paymentBreakdown.set(SalesHistoryLogic::paymentBreakdownFromTotals(m_totals.totalAmountCash, m_totals.totalAmountCreditCard,
                                                                       m_totals.totalAmountBankTransfer));
    ordersByDay.set(SalesHistoryLogic::ordersByDayLabels(loaded));
}

void SalesHistoryController::loadFailed(const QString& error)
{
    // What was shown stays, marked as not brought up to date.
    qCWarning(lcBusiness) << "Error fetching sales history orders" << error;
    // m_totals and windowText are left alone, so the figures still match the window text beside
    // them.
    fw::toastError(QStringLiteral("Failed to load sales history."));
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
    // The card needs both a charge that is switched on and an amount of at least 1 in the period;
    // it comes last, so the six fixed cards keep their places.
    if (const auto name = sales_history_controller::serviceChargeName(m_business); name && m_totals.totalServiceCharge >= 1)
        cards.push_back({QStringLiteral("totalServiceCharge"), *name, m_totals.totalServiceCharge});
    kpis.set(std::move(cards));
}
