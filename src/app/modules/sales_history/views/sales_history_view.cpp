/*
 * Lays out the sales history page for a whole business or for one person, by the controller's
 * scope and by phone or desktop. The layout's closures read the controller when called, and its
 * watch closure ties their observables to the redraw. Choosing a period goes straight to the
 * controller, except for the custom one, which starts a coroutine that asks for the days, applies
 * them and then loads the orders. That coroutine holds the controller weakly while the calendar is
 * open, as the page may be gone by the time it closes.
 */
#include "app/modules/sales_history/views/sales_history_view.h"

#include "app/custom_widgets/pickers/date_range_pickers.h"
#include "app/modules/sales_history/shared/sales_history_controller.h"
#include "framework/async.h"
#include "framework/clock.h"
#include "framework/region.h"
#include "framework/route_context.h"

#include <QtCore/QTimeZone>

#include <map>

namespace sales_history_view {
namespace {

// The payment donut's accent, the green of the sales charts.
constexpr QRgb kChartAccent = 0xFF059669;

// "Custom" asks for the days first: from the first of January two years back to today. A
// dismissed calendar leaves the period shown as it was.
QCoro::Task<void> pickCustomRange(std::weak_ptr<SalesHistoryController> weak)
{
    auto c = weak.lock();
    if (!c)
        co_return;
    const std::pair<QDateTime, QDateTime> shown = c->window();
    const QDateTime shownFrom = shown.first;
    const QDateTime shownTo = shown.second;
    // The business offset is taken from the shown period's start: 18000 seconds gives 5. The same
    // offset later turns the picked moments back into days.
    const int offsetHours = shownFrom.offsetFromUtc() / 3600;
    const QDateTime now = fw::Clock::instance().now();
    const QTimeZone zone(offsetHours * 3600);
    // The year is read in the business zone, which matters around New Year: 20:00 UTC on 31
    // December 2024 is already 2025 at +5, so the first day offered is 1 January 2023.
    const QDateTime first = QDate(now.toTimeZone(zone).date().year() - 2, 1, 1).startOfDay(zone);
    // The strong reference is dropped before the wait, so an open calendar does not keep the
    // controller alive.
    c.reset();
    auto picking = kit::pickAppDateRange(nullptr, offsetHours, first, now, shownTo, shownFrom);
    const std::optional<kit::DateRange> picked = co_await std::move(picking);
    // Locked anew, since the controller may have been destroyed during the wait; a dismissed
    // calendar ends here as well.
    c = weak.lock();
    if (!picked || !c)
        co_return;
    // Shifting to the business offset before taking the date keeps the picked day: 19:00 UTC on 9
    // March is 10 March at +5.
    c->applyCustomDateRange(picked->start.toOffsetFromUtc(offsetHours * 3600).date(),
                            picked->end.toOffsetFromUtc(offsetHours * 3600).date());
    // The new range is applied before the load starts, and the local strong pointer keeps the
    // controller alive until the load ends.
    auto loading = c->fetchAllOrders();
    co_await std::move(loading);
}

MaterialIcon salesKpiIcon(const QString& key)
{
    static const std::map<QString, MaterialIcon> icons{
        {QStringLiteral("totalSales"), MaterialIcon::trendingUp},
        {QStringLiteral("totalRefunds"), MaterialIcon::undo},
        {QStringLiteral("netSales"), MaterialIcon::accountBalanceWallet},
        {QStringLiteral("totalSalesCash"), MaterialIcon::payments},
        {QStringLiteral("totalSalesCreditCard"), MaterialIcon::payment},
        {QStringLiteral("totalSalesBankTransfer"), MaterialIcon::accountBalance},
        {QStringLiteral("totalServiceCharge"), MaterialIcon::roomService},
    };
    // A key missing from the map gets the receipt icon, so a new figure still has a tile.
    const auto found = icons.find(key);
    return found == icons.end() ? MaterialIcon::receiptLong : found->second;
}

// Settings common to both kinds come first, then the business returns early and the rest applies
// to a person's history only. The controller must not be null, as its scope is read at once.
OrderReportLayout layoutOf(const std::shared_ptr<SalesHistoryController>& shared, bool wide)
{
    SalesHistoryController* c = shared.get();
    const bool person = c->scope() != SalesHistoryScope::business;
    OrderReportLayout layout;
    layout.objectName = QStringLiteral("SalesHistoryView");
    layout.names = QStringLiteral("sales");
    layout.title = c->screenTitle();
    layout.backOnDesktop = person;
    layout.dateFormat = QStringLiteral("dd MMM yyyy, hh:mm AP");
    // The business's figures stand four to a row as tiles; a person's in one row.
    layout.wideColumns = person ? 7 : 4;
    layout.figureRow = false;
    // The business's history, on either size, writes its figures as plain whole numbers, each
    // card led by its icon tile.
    const bool plainFigures = !person;
    // Together with the desktop flag below, this gives the business the sales table on exactly one
    // of the two sizes; a person's history gets neither.
    layout.phoneSalesTable = !wide && !person;
    layout.phoneColumnsByWidth = !person;
    layout.wideIconTiles = !person;
    layout.desktopSalesTable = wide && !person;
    layout.cards = [c, plainFigures] {
        std::vector<OrderReportCard> cards;
        for (const SalesKpi& kpi : c->kpis.value()) {
            // An amount of 1250 reads "1250" for the business and "Rs. 1,250" for a person.
            OrderReportCard card{kpi.key, kpi.title, plainFigures ? QString::number(kpi.value) : order_report::money(kpi.value), {}};
            if (plainFigures)
                card.icon = salesKpiIcon(kpi.key);
            cards.push_back(std::move(card));
        }
        return cards;
    };
    // The business's history has no line of dates under its figures; a person's has, on the desktop.
    if (wide && person)
        layout.note = [c] { return c->windowText.value(); };
    // Set before the early return, so the business's cards redraw too.
    layout.watch = [c](fw::Region& summary) {
        summary.watch(c->kpis).watch(c->windowText).watch(c->paymentBreakdown).watch(c->ordersByDay);
    };
    // The business keeps the defaults from here on: no charts, and no period handler, which leaves
    // the choice to the controller.
    if (!person)
        return layout;
    layout.phoneSkeletonTwoCharts = true;
    // With the 72 of the view column these come to 818 before scaling.
    layout.phoneColumnWidths = {100, 178, 168, 180, 120};
    layout.chartsTitle = QStringLiteral("Sales overview");
    layout.phoneOrdersHeading = true;
    const bool cashier = c->scope() == SalesHistoryScope::cashier;
    layout.summaryStrip = c->scope() == SalesHistoryScope::orderTaker;
    layout.desktopOrdersHeading = c->scope() == SalesHistoryScope::orderTaker;
    layout.desktopPeriodDropdown = c->scope() == SalesHistoryScope::orderTaker;
    layout.desktopOrdersSubtitle = QStringLiteral("Orders in the selected period. Click view on a row to see details.");
    // The order taker's desktop report says what its overview holds; the phone's title stands alone.
    if (!cashier && wide)
        layout.chartsSubtitle = QStringLiteral("Breakdown by payment method and daily trend");
    // Each role keeps its own open sections.
    const QString keys = cashier ? QStringLiteral("report_expand_cashier_") : QStringLiteral("report_expand_order_taker_");
    // The closure copies the key prefix because it runs after this function has returned. A
    // cashier's day chart is stored under "report_expand_cashier_orders_by_day".
    layout.charts = [c, keys](QWidget* owner) {
        std::vector<OrderReportChart> charts;
        if (const auto& payments = c->paymentBreakdown.value(); !payments.empty())
            charts.push_back({order_report::donutChart(QStringLiteral("salesPaymentChart"), QStringLiteral("Sales by Payment Method"),
                                                       {}, QColor::fromRgba(kChartAccent), payments, owner),
                              QStringLiteral("Sales by payment method"), {}, keys + QStringLiteral("sales_by_payment")});
        if (const auto& days = c->ordersByDay.value(); !days.empty())
            charts.push_back({order_report::barChart(QStringLiteral("salesOrdersByDayChart"), QStringLiteral("Orders by Day"),
                                                     QStringLiteral("Orders"), days, owner),
                              QStringLiteral("Orders by day"), {}, keys + QStringLiteral("orders_by_day")});
        return charts;
    };
    // The coroutine can outlast the page, so it is handed this weak pointer rather than the plain
    // one.
    std::weak_ptr<SalesHistoryController> weak = shared;
    layout.onPeriod = [c, weak](const QString& key) {
        // The custom period is not passed to the controller on the tap itself; nothing changes
        // until a range has been picked.
        if (key == SalesHistoryLogic::kCustomPeriod)
            fw::spawn(pickCustomRange(weak), QStringLiteral("salesHistory.customRange"));
        else
            c->handleTopLevelFilterSelection(key);
    };
    return layout;
}

} // namespace
} // namespace sales_history_view

// A route context means the desktop layout, a null one the phone's. The pointer is copied into the
// base, not moved, because arguments are evaluated in no fixed order and layoutOf could otherwise
// receive an empty one.
SalesHistoryView::SalesHistoryView(const fw::RouteContext* ctx, std::shared_ptr<SalesHistoryController> controller,
                                   QWidget* parent)
    : OrderReportView(ctx, controller, sales_history_view::layoutOf(controller, ctx != nullptr), parent)
{}

QWidget* SalesHistoryView::phonePage(const fw::RouteContext& ctx)
{
    return new SalesHistoryView(nullptr, ctx.find<SalesHistoryController>());
}

QWidget* SalesHistoryView::desktopPage(const fw::RouteContext& ctx)
{
    return new SalesHistoryView(&ctx, ctx.find<SalesHistoryController>());
}
