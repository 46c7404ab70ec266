/*
 * Holds the one list of report figures and derives both the file texts and the screen lines from
 * it. The figures function builds the list anew on each call, with small helpers that bind a label
 * and a getter of the day to a kind. The fileValue function formats one figure for the files
 * through the export service's number texts, and screenLines picks the figures of one screen place
 * and orders them. List order matters twice: it is the row order of the files and it settles ties
 * on the screen.
 */
#include "app/modules/business_day/shared/services/eod_report_figures.h"

#include "app/core/export/report_export_labels.h"
#include "app/modules/business_day/shared/services/eod_report_export_service.h"

#include <QtCore/QStringList>

#include <algorithm>

namespace eod_report {

namespace {

// A figure read through one of the day's getters.
Figure read(FigureKind kind, std::string key, QString fileLabel, Decimal (BusinessDay::*getter)() const,
            std::vector<ScreenSpot> screen)
{
    // The lambda captures only the getter and receives the day when called, so a figure is tied to
    // no particular day and can be read against several. The text reader stays empty, which marks
    // the figure as numeric.
    return Figure{std::move(key),   std::move(fileLabel), kind, [getter](const BusinessDay& d) { return (d.*getter)(); }, {},
                  std::move(screen)};
}

// Without screen spots a figure appears in the files alone.
Figure money(std::string key, QString fileLabel, Decimal (BusinessDay::*getter)() const, std::vector<ScreenSpot> screen = {})
{
    return read(FigureKind::money, std::move(key), std::move(fileLabel), getter, std::move(screen));
}

Figure count(std::string key, QString fileLabel, Decimal (BusinessDay::*getter)() const, std::vector<ScreenSpot> screen = {})
{
    return read(FigureKind::count, std::move(key), std::move(fileLabel), getter, std::move(screen));
}

} // namespace

std::vector<Figure> figures()
{
    using L = ReportExportLabels;
    using P = ScreenPlace;
    using D = BusinessDay;
    // One entry here adds a row to all three file formats, and a screen line for each spot it
    // lists: totalOrders has two, "Total orders" and "Total". Moving an entry moves its file row,
    // and also its screen line among those of equal order.
    return {
        Figure{"businessDate", L::businessDate(), FigureKind::text, {}, [](const D& d) { return d.businessDate; }, {}},
        count("totalOrders", L::totalOrders(), &D::totalOrders,
              {{P::orderFigures, QStringLiteral("Total orders")}, {P::orderTable, QStringLiteral("Total")}}),
        count("completedOrders", L::completed(), &D::completedOrders,
              {{P::orderFigures, QStringLiteral("Completed")}, {P::orderTable, QStringLiteral("Completed")}}),
        count("inProgressOrders", L::inProgress(), &D::inProgressOrders, {{P::orderTable, QStringLiteral("In progress")}}),
        count("pendingOrders", L::pending(), &D::pendingOrders, {{P::orderTable, QStringLiteral("Pending")}}),
        count("cancelledOrders", L::cancelled(), &D::cancelledOrders, {{P::orderTable, QStringLiteral("Cancelled")}}),
        count("refundedOrders", L::refunded(), &D::refundedOrders, {{P::orderTable, QStringLiteral("Refunded")}}),
        money("totalSales", L::totalSales(), &D::totalSales, {{P::paymentsTotal, QStringLiteral("Total sales"), 0, true}}),
        money("cashSales", L::cashSales(), &D::cashSales, {{P::paymentMethods, QStringLiteral("Cash")}}),
        money("cardSales", L::cardSales(), &D::cardSales, {{P::paymentMethods, QStringLiteral("Card")}}),
        money("bankTransferSales", L::bankOnlineSales(), &D::bankTransferSales,
              {{P::paymentMethods, QStringLiteral("Bank / online")}}),
        money("otherSales", L::otherSales(), &D::otherSales, {{P::paymentMethods, QStringLiteral("Other")}}),
        money("totalTax", L::totalTax(), &D::totalTax, {{P::adjustments, QStringLiteral("Tax")}}),
        money("totalDiscount", L::totalDiscount(), &D::totalDiscount, {{P::adjustments, QStringLiteral("Discount")}}),
        money("totalServiceCharge", L::serviceCharge(), &D::totalServiceCharge,
              {{P::adjustments, QStringLiteral("Service charge")}}),
        money("totalRefunds", L::refunds(), &D::totalRefunds, {{P::adjustments, QStringLiteral("Refunds")}}),
        money("totalExpenses", L::totalExpenses(), &D::totalExpenses, {{P::costs, QStringLiteral("Total expenses")}}),
        money("totalWasteCost", L::wasteCost(), &D::totalWasteCost, {{P::costs, QStringLiteral("Waste (cost)")}}),
        count("totalWasteQty", L::wasteQty(), &D::totalWasteQty, {{P::costs, QStringLiteral("Waste (qty)")}}),
        // On screen the net revenue closes the cost rows, after the expected close.
        money("netRevenue", L::netRevenue(), &D::netRevenue, {{P::costs, QStringLiteral("Net revenue"), 1, true}}),
        // The summary's own balances, not the day record's fields.
        money("openingBalance", L::openingBalance(), &D::openingBalance2, {{P::drawer, QStringLiteral("Opening")}}),
        money("expectedClosingBalance", L::expectedClosingCash(), &D::expectedClosingBalance,
              {{P::costs, QStringLiteral("Expected close")}}),
        money("actualClosingBalance", L::actualClosingCash(), &D::actualClosingBalance2,
              {{P::drawer, QStringLiteral("Actual close")}}),
        money("cashVariance", L::cashVariance(), &D::cashVariance, {{P::drawer, QStringLiteral("Variance")}}),
    };
}

QString fileValue(const Figure& figure, const BusinessDay& day)
{
    // A text figure without a reader gives an empty text, but count and money call theirs
    // unchecked, and an empty std::function throws. Each figure of those two kinds must therefore
    // carry a number reader.
    switch (figure.kind) {
    case FigureKind::text: return figure.text ? figure.text(day) : QString();
    case FigureKind::count: return EodReportExportService::countText(figure.number(day));
    case FigureKind::money: return EodReportExportService::moneyText(figure.number(day));
    }
    return {};
}

// Each spot is matched separately, so a figure with several spots can give a line in more than one
// place. A place that no figure names gives an empty list. The key and label are copied, since the
// figure list lives only as long as the loop.
std::vector<ScreenLine> screenLines(ScreenPlace place, const BusinessDay& day)
{
    std::vector<std::pair<int, ScreenLine>> found;
    for (const Figure& figure : figures())
        for (const ScreenSpot& spot : figure.screen)
            if (spot.place == place)
                found.push_back({spot.order,
                                 ScreenLine{figure.key, spot.label, figure.kind, figure.number ? figure.number(day) : Decimal(),
                                            spot.emphasised}});
    // Only the order number is compared, and the stable sort keeps list order for equal ones. For
    // the costs, net revenue stands before expected close in the list, but its order 1 against 0
    // puts it last: expenses, waste cost, waste quantity, expected close, net revenue. A plain
    // sort could shuffle the four lines that share 0.
    std::stable_sort(found.begin(), found.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<ScreenLine> lines;
    // The order number has done its work and is dropped. The binding is a non-const reference so
    // that each line is moved out, not copied.
    for (auto& [order, line] : found)
        lines.push_back(std::move(line));
    return lines;
}

} // namespace eod_report
