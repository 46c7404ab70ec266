// The end-of-day report's figures are described once: the report screen and the files show the
// same figure of the day, each under its own text ("Cash" on screen, "Cash sales" in the files),
// and the screen keeps its own order where it differs from the files'.
#include "app/base/json/json_read.h"
#include "app/modules/business_day/shared/services/eod_report_export_service.h"
#include "app/modules/business_day/shared/services/eod_report_figures.h"
#include "app/modules/business_day/shared/widgets/eod_report_view.h"
#include "support/screen_fixture.h"

#include <boost/json.hpp>
#include <gtest/gtest.h>

#include <QtWidgets/QLabel>

#include <algorithm>
#include <cstdlib>
#include <memory>

namespace eod_report_figures_test {

constexpr char kClosedDay[] = R"({
  "id": "d7", "businessId": "b1", "status": "closed", "businessDate": "2025-01-31",
  "openedAt": "2025-01-31T04:00:00Z", "closedAt": "2025-01-31T17:30:00Z", "openingBalance": 999,
  "summary": {"totalOrders": 9, "completedOrders": 7, "inProgressOrders": 1, "pendingOrders": 2, "cancelledOrders": 1,
              "refundedOrders": 3, "totalSales": 6000, "cashSales": 4000.5, "cardSales": 1999.5, "bankTransferSales": 11,
              "otherSales": 4, "totalTax": 480, "totalDiscount": 120, "totalServiceCharge": 30, "totalRefunds": 15,
              "totalExpenses": 350, "totalWasteCost": 75.25, "totalWasteQty": 12.5, "netRevenue": 5650,
              "openingBalance": 500, "expectedClosingBalance": 4150.5, "actualClosingBalance": 4145.5,
              "cashVariance": -5}
})";

BusinessDay closedDay()
{
    jsonio::ReadStatus status;
    BusinessDay day = BusinessDay::fromMap(boost::json::parse(kClosedDay).as_object(), status);
    EXPECT_TRUE(status.ok());
    return day;
}

QString fileValueOf(const EodReportContent& content, const QString& label)
{
    for (const auto& [name, value] : content.rows)
        if (name == label)
            return value;
    ADD_FAILURE() << "no file row " << label.toStdString();
    return {};
}

class EodReportFigures : public testsupport::ScreenTest {};

TEST_F(EodReportFigures, TheScreenAndTheFilesShowTheSameFigureEachUnderItsOwnText)
{
    const BusinessDay day = closedDay();
    showPage([&] { return new EodReportView(EodReportView::Inputs{.day = day}); });
    const EodReportContent files = EodReportExportService::content(QStringLiteral("Nour"), day);
    struct Row {
        const char* screen;
        const char* file;
        const char* screenValue;
        const char* fileValue;
    };
    const Row rows[] = {
        {"Total", "Total Orders", "9", "9"},
        {"Pending", "Pending", "2", "2"},
        {"Refunded", "Refunded", "3", "3"},
        {"Cash", "Cash sales", "Rs. 4000.50", "4000.50"},
        {"Card", "Card sales", "Rs. 1999.50", "1999.50"},
        {"Bank / online", "Bank / online", "Rs. 11.00", "11.00"},
        {"Other", "Other sales", "Rs. 4.00", "4.00"},
        {"Total sales", "Total Sales", "Rs. 6000.00", "6000.00"},
        {"Tax", "Total tax", "Rs. 480.00", "480.00"},
        {"Discount", "Total discount", "Rs. 120.00", "120.00"},
        {"Service charge", "Service charge", "Rs. 30.00", "30.00"},
        {"Refunds", "Refunds", "Rs. 15.00", "15.00"},
        {"Total expenses", "Total Expenses", "Rs. 350.00", "350.00"},
        {"Waste (cost)", "Waste (cost)", "Rs. 75.25", "75.25"},
        {"Waste (qty)", "Waste (qty)", "12.5", "12.5"},
        {"Expected close", "Expected closing (cash)", "Rs. 4150.50", "4150.50"},
        {"Net revenue", "Net revenue", "Rs. 5650.00", "5650.00"},
    };
    for (const Row& row : rows) {
        auto* shown = find<QLabel>(QStringLiteral("eodValue_") + QString::fromUtf8(row.screen));
        ASSERT_NE(shown, nullptr) << row.screen;
        EXPECT_EQ(shown->text(), QString::fromUtf8(row.screenValue)) << row.screen;
        EXPECT_EQ(fileValueOf(files, QString::fromUtf8(row.file)), QString::fromUtf8(row.fileValue)) << row.file;
    }
    // The drawer's highlights read the summary's balances, as the files' rows do, not the day's own.
    EXPECT_EQ(find<QLabel>(QStringLiteral("eodVarianceHighlight"))->text(), QStringLiteral("Rs. -5.00"));
    EXPECT_EQ(fileValueOf(files, QStringLiteral("Opening balance")), QStringLiteral("500.00"));
    EXPECT_EQ(fileValueOf(files, QStringLiteral("Actual closing (cash)")), QStringLiteral("4145.50"));
}

TEST_F(EodReportFigures, EachPlaceOfTheScreenListsItsFiguresInTheScreensOrder)
{
    using P = eod_report::ScreenPlace;
    const BusinessDay day = closedDay();
    const std::pair<P, QStringList> places[] = {
        {P::orderFigures, {QStringLiteral("Total orders"), QStringLiteral("Completed")}},
        {P::orderTable,
         {QStringLiteral("Total"), QStringLiteral("Completed"), QStringLiteral("In progress"), QStringLiteral("Pending"),
          QStringLiteral("Cancelled"), QStringLiteral("Refunded")}},
        {P::paymentMethods,
         {QStringLiteral("Cash"), QStringLiteral("Card"), QStringLiteral("Bank / online"), QStringLiteral("Other")}},
        {P::paymentsTotal, {QStringLiteral("Total sales")}},
        {P::adjustments,
         {QStringLiteral("Tax"), QStringLiteral("Discount"), QStringLiteral("Service charge"), QStringLiteral("Refunds")}},
        {P::drawer, {QStringLiteral("Opening"), QStringLiteral("Actual close"), QStringLiteral("Variance")}},
        // The net revenue closes the costs on screen, while the files write it before the balances.
        {P::costs,
         {QStringLiteral("Total expenses"), QStringLiteral("Waste (cost)"), QStringLiteral("Waste (qty)"),
          QStringLiteral("Expected close"), QStringLiteral("Net revenue")}},
    };
    for (const auto& [place, expected] : places) {
        QStringList labels;
        for (const auto& line : eod_report::screenLines(place, day))
            labels << line.label;
        EXPECT_EQ(labels, expected) << int(place);
    }
    const auto costs = eod_report::screenLines(P::costs, day);
    EXPECT_TRUE(costs.back().emphasised);
    EXPECT_FALSE(costs.front().emphasised);
}

// The report fits the column the screen gives it beside the recent days (about 600 wide on a
// 1280 window) and a phone's: the times and the names of who opened and closed the day wrap
// onto more lines instead of widening the report past the column, which hid the figures on the
// right behind a sideways scroll; and each figure stays on the row of its name, the cost tables
// going one above the other where two side by side would squeeze the names under their figures.
TEST_F(EodReportFigures, TheReportFitsANarrowColumnWithEveryFigureInSight)
{
    jsonio::ReadStatus status;
    boost::json::object named = boost::json::parse(kClosedDay).as_object();
    named["openedBy"] = {{"id", "u1"}, {"name", "Demo Owner of the Grill House"}};
    named["closedBy"] = {{"id", "u2"}, {"name", "Demo Manager of the Grill House"}};
    const BusinessDay day = BusinessDay::fromMap(named, status);
    ASSERT_TRUE(status.ok());
    for (const int width : {600, 360}) {
        SCOPED_TRACE(width);
        // The screen builds the same report on the desktop and the phone.
        auto view = std::make_unique<EodReportView>(EodReportView::Inputs{.day = day});
        EXPECT_LE(view->minimumSizeHint().width(), width);
        view->resize(width, 2400);
        view->show();
        QCoreApplication::processEvents();
        EXPECT_EQ(view->width(), width);
        for (const char* name : {"eodPillOpened", "eodPillClosed", "eodPillSod", "eodPillEod", "eodHeadlineVariance",
                                 "eodValue_Total", "eodValue_Cash", "eodVarianceHighlight"}) {
            auto* shown = view->findChild<QWidget*>(QString::fromLatin1(name));
            ASSERT_NE(shown, nullptr) << name;
            const QRect box(shown->mapTo(view.get(), QPoint(0, 0)), shown->size());
            EXPECT_LE(box.right(), width) << name;
        }
        for (const char* name : {"Total expenses", "Waste (cost)", "Expected close", "Net revenue", "Cash", "Total"}) {
            auto* value = view->findChild<QLabel*>(QStringLiteral("eodValue_") + QString::fromUtf8(name));
            ASSERT_NE(value, nullptr) << name;
            const QLabel* title = nullptr;
            for (auto* candidate : value->parentWidget()->findChildren<QLabel*>(Qt::FindDirectChildrenOnly))
                if (candidate->text() == QString::fromUtf8(name))
                    title = candidate;
            ASSERT_NE(title, nullptr) << name;
            // The name and the figure start on one row, the name to the left of it, and neither is
            // stretched past its own text (whose alignment would then part them).
            EXPECT_LE(std::abs(title->y() - value->y()), 4) << name;
            EXPECT_LT(title->x() + title->fontMetrics().horizontalAdvance(title->text().section(u' ', 0, 0)), value->x() + 1)
                << name;
            const int row = std::max(value->heightForWidth(value->width()), title->heightForWidth(title->width()));
            EXPECT_LE(value->height(), row + 2) << name;
            EXPECT_LE(title->height(), row + 2) << name;
        }
    }
}

} // namespace eod_report_figures_test
