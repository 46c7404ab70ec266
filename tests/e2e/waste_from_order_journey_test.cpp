// The owner of the demo restaurant wastes what is left of a delivered till sale through the
// program's own window: "Manage Waste" from the side menu, its "Waste from Order", the sale's row
// in the delivered orders, its lines at their full quantity and the sale's prices, Save, a reason
// chosen in the picker. The back end records one entry per line with the order, its number and
// the reason, leaves the stock as the sale left it, offers the order no more, and the history's
// "From Orders" tab shows the batch.
#include "app/core/constants/routes.h"
#include "app/core/utils/app_utils.h"
#include "app/core/utils/app_settings.h"
#include "app/custom_widgets/charts/qd_bar_line_chart_card.h"
#include "app/custom_widgets/charts/qd_chart_card_shell.h"
#include "app/custom_widgets/charts/qd_donut_chart_card.h"
#include "app/custom_widgets/pickers/custom_search_field.h"
#include "app/custom_widgets/tables/data_table_view.h"
#include "app/custom_widgets/text/custom_text.h"
#include "app/custom_widgets/tables/table_look.h"
#include "e2e/kit_picker_clicks.h"
#include "e2e/waste_reason_steps.h"
#include "e2e/program_journey.h"

#include <QtGui/QFontMetricsF>
#include <QtTest/QTest>
#include <QtWidgets/QScrollBar>
#include <QtWidgets/QLabel>

#include <boost/json.hpp>

namespace {

class WasteFromOrderJourney : public journey::ProgramJourney {
protected:
    struct Hands {
        WasteFromOrderJourney* journey;
        void settle() { journey->settle(); }
    };
    Hands hands() { return Hands{this}; }

    e2e::SecondTill& till()
    {
        if (!m_till) {
            m_till = std::make_unique<e2e::SecondTill>(m_backend.apiRoot());
            EXPECT_TRUE(m_till->signIn(QStringLiteral("owner")));
        }
        return *m_till;
    }
    boost::json::value data(const QString& path)
    {
        const auto [status, reply] = till().call("GET", path);
        EXPECT_EQ(status, 200) << path.toStdString() << " " << boost::json::serialize(reply);
        boost::system::error_code missing;
        const auto* found = reply.find_pointer("/data", missing);
        return found ? *found : boost::json::value();
    }
    // Two burgers sold at the second till and delivered: the sale's id and number.
    std::pair<QString, int64_t> deliveredSale()
    {
        const int64_t number = till().sell();
        EXPECT_GT(number, 0);
        QString id;
        const boost::json::value orders = data(QStringLiteral("pos/orders?businessId=biz-demo-001&limit=100"));
        for (const auto& o : orders.as_array())
            if (o.at("orderNo").to_number<int64_t>() == number)
                id = QString::fromStdString(std::string(o.at("id").as_string()));
        const boost::json::value step{
            {"businessId", "biz-demo-001"}, {"workflowState", "DELIVERED"}, {"payment", {{"method", "CASH"}}}};
        EXPECT_EQ(till().call("PATCH", QStringLiteral("pos/orders/") + id, &step).first, 200);
        return {id, number};
    }
    int64_t burgersOnHand() { return data(QStringLiteral("products/prd-001")).at("stock").to_number<int64_t>(); }
    grid::DataTableView* ordersTable()
    {
        QWidget* area = shown(QStringLiteral("wasteEligibleOrdersTable"));
        return area ? area->findChild<grid::DataTableView*>() : nullptr;
    }
    void clickOrder(int64_t number)
    {
        const QString label = AppUtils::formatOrderNumberWithHash(number);
        grid::DataTableView* table = nullptr;
        int found = -1;
        ASSERT_TRUE(settleUntil([&] {
            table = ordersTable();
            found = -1;
            for (int r = 0; table && r < table->model()->rowCount() && found < 0; ++r)
                if (table->model()->index(r, 0).data().toString() == label)
                    found = r;
            return found >= 0;
        })) << label.toStdString()
            << " " << toastText().toStdString();
        QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, table->visualRect(table->model()->index(found, 0)).center());
        settle();
    }
    QString labelText(const QString& name)
    {
        auto* label = shown<QLabel>(name);
        return label ? label->text() : QString();
    }

    std::unique_ptr<e2e::SecondTill> m_till;
};

TEST_F(WasteFromOrderJourney, TheRestOfADeliveredSaleIsWastedOnceWithTheSalesPricesAndTheStockStaysAsSold)
{
    ASSERT_NO_FATAL_FAILURE(openDay());
    const auto sale = deliveredSale();
    const QString orderId = sale.first;
    const int64_t orderNo = sale.second;
    ASSERT_FALSE(orderId.isEmpty());
    const int64_t burgersAfterSale = burgersOnHand();
    ASSERT_NO_FATAL_FAILURE(signInAsDemo(QStringLiteral("owner")));

    ASSERT_NO_FATAL_FAILURE(openFromSideMenu(QStringLiteral("ID_BD_PARENT_INVENTORY_AND_PRODUCT_MANAGEMENT"),
                                             QStringLiteral("ID_BD_MANAGE_WASTE"),
                                             [&] { return route() == Routes::MANAGE_WASTE_WEB; }));
    ASSERT_TRUE(settleUntil([&] { return shown(QStringLiteral("wasteFromOrderButton")) != nullptr; }));
    click(QStringLiteral("wasteFromOrderButton"));
    ASSERT_TRUE(settleUntil([&] { return route() == Routes::WASTE_FROM_ORDER_WEB; })) << toastText().toStdString();
    m_window->resize(1280, 800);
    settle();
    // Loading the orders again turns the search's spinner while the orders shown stay; it stops
    // when they come.
    {
        ASSERT_TRUE(settleUntil([&] { return ordersTable() && ordersTable()->model()->rowCount() > 0; }));
        auto* box = dynamic_cast<kit::CustomSearchField*>(shown(QStringLiteral("wasteFromOrderSearch")));
        QWidget* refresh = shown(QStringLiteral("wasteFromOrderRefresh"));
        ASSERT_TRUE(box && refresh);
        EXPECT_FALSE(box->isLoading());
        QTest::mouseClick(refresh, Qt::LeftButton, Qt::NoModifier, refresh->rect().center());
        EXPECT_TRUE(box->isLoading());
        ASSERT_NE(ordersTable(), nullptr);
        EXPECT_GT(ordersTable()->model()->rowCount(), 0);
        ASSERT_TRUE(settleUntil([&] { return !box->isLoading(); }));
    }
    ASSERT_NO_FATAL_FAILURE(clickOrder(orderNo));

    // The sale's one line, two burgers at 650, is the whole rest of the order.
    const QString bundle = QStringLiteral("wasteBundle_order_") + orderId + QStringLiteral("_0_prd-001");
    ASSERT_TRUE(settleUntil([&] { return shown(bundle) != nullptr; })) << toastText().toStdString();
    EXPECT_EQ(labelText(QStringLiteral("wasteBundleCount_order_") + orderId + QStringLiteral("_0_prd-001")),
              QStringLiteral("Qty 2"));
    EXPECT_TRUE(labelText(QStringLiteral("wasteSelectedQty")).endsWith(QStringLiteral("2")))
        << labelText(QStringLiteral("wasteSelectedQty")).toStdString();
    EXPECT_TRUE(labelText(QStringLiteral("wasteSelectedTotal")).contains(AppUtils::getAmountWithCurrency(QStringLiteral("1300"))))
        << labelText(QStringLiteral("wasteSelectedTotal")).toStdString();
    // At 1280 wide, with the selected items beside it, the orders table shows every column whole:
    // the last one ends inside the table, nothing scrolls sideways.
    {
        grid::DataTableView* table = ordersTable();
        ASSERT_NE(table, nullptr);
        const int last = table->model()->columnCount() - 1;
        EXPECT_EQ(table->horizontalScrollBar()->maximum(), 0);
        EXPECT_LE(table->columnViewportPosition(last) + table->columnWidth(last), table->viewport()->width());
        EXPECT_EQ(table->model()->headerData(last, Qt::Horizontal).toString(), QStringLiteral("Lines"));
        // The order number, its date and its customer are read whole: each cell's text, in the
        // font it is drawn in (the order number in the bold of an order to open, the others in
        // the table's text weight), fits its column beside the cell's two insets. The date is the
        // sale's own, so its width changes with the hour the journey runs.
        const grid::TableLook look;
        for (int column = 0; column < 3; ++column) {
            const QFontMetricsF metrics(look.font(14, column == 0 ? 700 : 500));
            const QString text = table->model()->index(0, column).data().toString();
            SCOPED_TRACE(table->model()->headerData(column, Qt::Horizontal).toString().toStdString() + " " + text.toStdString());
            EXPECT_FALSE(text.isEmpty());
            EXPECT_GE(table->columnWidth(column), metrics.horizontalAdvance(text) + 2 * look.scaled(12));
        }
    }
    // "Delivered orders only" stands under the search, over the orders.
    {
        QWidget* note = shown(QStringLiteral("wasteFromOrderNote"));
        QWidget* search = shown(QStringLiteral("wasteFromOrderSearch"));
        QWidget* orders = shown(QStringLiteral("wasteEligibleOrdersTable"));
        ASSERT_TRUE(note && search && orders);
        const auto top = [](QWidget* w) { return w->mapTo(w->window(), QPoint(0, 0)).y(); };
        EXPECT_GE(top(note), top(search) + search->height());
        EXPECT_LE(top(note) + note->height(), top(orders));
    }
    screenshot(QStringLiteral("waste_from_order_desktop"));

    auto h = hands();
    click(QStringLiteral("wasteSaveButton"));
    ASSERT_TRUE(e2e::chooseWasteReason(h, QStringLiteral("003")));
    // Saved: the order's panel closes and the order is no longer offered.
    ASSERT_TRUE(settleUntil([&] { return shown(bundle) == nullptr && ordersTable() == nullptr; })) << toastText().toStdString();

    const auto entries =
        data(QStringLiteral("wastes?businessId=biz-demo-001&wasteSource=order&limit=100")).at("Wastes").as_array();
    ASSERT_EQ(entries.size(), 1u);
    const auto& entry = entries.front();
    EXPECT_EQ(entry.at("productId").as_string(), "prd-001");
    EXPECT_EQ(entry.at("wasteQuantity").to_number<int64_t>(), 2);
    EXPECT_EQ(entry.at("wasteAmount").to_number<int64_t>(), 650);
    EXPECT_EQ(entry.at("wasteSource").as_string(), "order_full");
    EXPECT_EQ(entry.at("orderId").as_string(), orderId.toStdString());
    EXPECT_EQ(entry.at("orderNo").to_number<int64_t>(), orderNo);
    EXPECT_EQ(entry.at("reasonCode").as_string(), "003");
    // The burgers left the stock when they were sold; wasting them takes nothing more.
    EXPECT_EQ(burgersOnHand(), burgersAfterSale);
    EXPECT_TRUE(data(QStringLiteral("wastes/eligible-orders?businessId=biz-demo-001")).at("Orders").as_array().empty());
    // Saved once: one save reached the back end.
    EXPECT_EQ(m_backend.lines().filter(QStringLiteral("REQ POST /api/v1/wastes/from-order 200")).size(), 1);
    screenshot(QStringLiteral("waste_from_order_saved_desktop"));

    // Back on Manage Waste, its Report: the "From Orders" tab lists the save's line, and a tap on
    // it opens the whole save.
    click(QStringLiteral("backButton"));
    ASSERT_TRUE(settleUntil([&] { return route() == Routes::MANAGE_WASTE_WEB && shown(QStringLiteral("wasteReportButton")); }))
        << route().toStdString();
    click(QStringLiteral("wasteReportButton"));
    ASSERT_TRUE(
        settleUntil([&] { return route() == Routes::WASTE_HISTORY_WEB && shown(QStringLiteral("wasteHistoryFamily_orders")); }));
    click(QStringLiteral("wasteHistoryFamily_orders"));
    grid::DataTableView* history = nullptr;
    ASSERT_TRUE(settleUntil([&] {
        QWidget* area = shown(QStringLiteral("wasteHistoryOrdersTable"));
        history = area ? area->findChild<grid::DataTableView*>() : nullptr;
        return history && history->model()->rowCount() == 1
            && labelText(QStringLiteral("wasteHistoryFigure1")) == QStringLiteral("2");
    })) << toastText().toStdString();
    // One row for the save: the order, whole, its reason, its two burgers and their value.
    const auto cellText = [&](int column) { return history->model()->index(0, column).data().toString(); };
    EXPECT_TRUE(cellText(0).endsWith(QString::number(orderNo))) << cellText(0).toStdString();
    EXPECT_EQ(cellText(3), QStringLiteral("Full"));
    EXPECT_EQ(cellText(5), QStringLiteral("2"));
    EXPECT_EQ(cellText(6), AppUtils::getAmountWithCurrency(QStringLiteral("1300")));
    // The period's overview from the same save: its reason's cost in money beside the donut's one
    // slice, and the burger as the costliest source, its name cut to ten characters.
    auto* reasons = dynamic_cast<QdDonutChartCard*>(shown(QStringLiteral("wasteHistoryReasonChart")));
    ASSERT_NE(reasons, nullptr);
    EXPECT_EQ(reasons->config().title, QStringLiteral("By reason (value)"));
    ASSERT_EQ(reasons->config().slices.size(), 1u);
    ASSERT_TRUE(reasons->config().trailingForSlice);
    EXPECT_EQ(reasons->config().trailingForSlice(reasons->config().slices.front(), 100),
              AppUtils::getAmountWithCurrency(QStringLiteral("1300")));
    auto* top = dynamic_cast<QdBarLineChartCard*>(shown(QStringLiteral("wasteHistoryTopChart")));
    ASSERT_NE(top, nullptr);
    EXPECT_EQ(top->config().title, QStringLiteral("Top sources by line value"));
    EXPECT_EQ(top->config().labels, (std::vector<QString>{QStringLiteral("Classic Be…")}));
    ASSERT_EQ(top->config().series.size(), 1u);
    EXPECT_EQ(top->config().series.front().values, (std::vector<double>{1300}));
    // At 1280 wide with the side menu open, both chart titles read whole, and the save's row under
    // them shows every column whole, nothing scrolled aside, under the heading of the orders' saves;
    // the orders tab has no totals of its own.
    for (QdChartCardShell* shell : {reasons->findChild<QdChartCardShell*>(), top->findChild<QdChartCardShell*>()}) {
        ASSERT_NE(shell, nullptr);
        auto* title = shell->findChild<CustomText*>(QStringLiteral("chartTitle"));
        ASSERT_NE(title, nullptr);
        EXPECT_FALSE(title->isTruncated()) << title->shownText().toStdString();
    }
    {
        QWidget* section = shown(QStringLiteral("wasteHistoryDetailTitle"));
        ASSERT_NE(section, nullptr);
        auto* title = section->findChild<QLabel*>(QStringLiteral("reportSectionTitle"));
        auto* line = section->findChild<QLabel*>(QStringLiteral("reportSectionSubtitle"));
        ASSERT_TRUE(title && line);
        EXPECT_EQ(title->text(), QStringLiteral("Orders"));
        EXPECT_EQ(line->text(), QStringLiteral("Each Save from Waste from Order, newest first."));
        EXPECT_EQ(shown(QStringLiteral("wasteHistoryTotalsTable")), nullptr);
        EXPECT_EQ(shown(QStringLiteral("wasteHistoryDetailTabs")), nullptr);
        grid::DataTableView* totals = history;
        ASSERT_EQ(totals->model()->rowCount(), 1);
        EXPECT_EQ(totals->horizontalScrollBar()->maximum(), 0);
        const grid::TableLook look;
        for (int column = 0; column < totals->model()->columnCount(); ++column) {
            const QString header = totals->model()->headerData(column, Qt::Horizontal).toString();
            const QString text = totals->model()->index(0, column).data().toString();
            SCOPED_TRACE(header.toStdString() + " " + text.toStdString());
            EXPECT_FALSE(text.isEmpty());
            EXPECT_GE(totals->columnWidth(column),
                      QFontMetricsF(look.font(14, 500)).horizontalAdvance(text) + 2 * look.scaled(12));
            EXPECT_GE(totals->columnWidth(column),
                      QFontMetricsF(grid::headerLabelFont()).horizontalAdvance(header) + 2 * look.scaled(10));
        }
    }
    QTest::mouseClick(history->viewport(), Qt::LeftButton, {}, history->visualRect(history->model()->index(0, 0)).center());
    ASSERT_TRUE(settleUntil([&] { return shown(QStringLiteral("wasteBatchDetail")) != nullptr; })) << toastText().toStdString();
    EXPECT_EQ(labelText(QStringLiteral("wasteBatchOrder")), AppUtils::formatOrderNumberWithHash(orderNo));
    EXPECT_EQ(labelText(QStringLiteral("wasteBatchMode")), QStringLiteral("Full"));
    EXPECT_EQ(labelText(QStringLiteral("wasteBatchMeta3")), QStringLiteral("Walk-in"));
    EXPECT_EQ(labelText(QStringLiteral("wasteBatchFigure0")), QStringLiteral("1"));
    EXPECT_EQ(labelText(QStringLiteral("wasteBatchFigure1")), QStringLiteral("2"));
    EXPECT_EQ(labelText(QStringLiteral("wasteBatchFigure2")), AppUtils::getAmountWithCurrency(QStringLiteral("1300")));
    screenshot(QStringLiteral("waste_order_batch_desktop"));
    click(QStringLiteral("wasteBatchTab_lines"));
    ASSERT_TRUE(settleUntil([&] { return shown(QStringLiteral("wasteBatchLine1")) != nullptr; }));
    EXPECT_EQ(labelText(QStringLiteral("wasteBatchFigure0")), QStringLiteral("1"));
    click(QStringLiteral("wasteBatchSheetClose"));
    ASSERT_TRUE(settleUntil([&] { return shown(QStringLiteral("wasteBatchDetail")) == nullptr; }));

    // The same screens in the dark look, for a person to judge: the history with its period chips
    // and tabs, the batch, and the orders screen (now with nothing left to waste).
    // As the program's own theme switch changes it.
    if (!AppSettings::isDarkMode()())
        AppSettings::changeTheme();
    settle();
    click(QStringLiteral("backButton"));
    ASSERT_TRUE(settleUntil([&] { return route() == Routes::MANAGE_WASTE_WEB && shown(QStringLiteral("wasteReportButton")); }));
    click(QStringLiteral("wasteReportButton"));
    ASSERT_TRUE(
        settleUntil([&] { return route() == Routes::WASTE_HISTORY_WEB && shown(QStringLiteral("wasteHistoryFamily_orders")); }));
    click(QStringLiteral("wasteHistoryFamily_orders"));
    ASSERT_TRUE(settleUntil([&] { return labelText(QStringLiteral("wasteHistoryFigure1")) == QStringLiteral("2"); }));
    screenshot(QStringLiteral("waste_history_orders_desktop_dark"));
    click(QStringLiteral("backButton"));
    ASSERT_TRUE(
        settleUntil([&] { return route() == Routes::MANAGE_WASTE_WEB && shown(QStringLiteral("wasteFromOrderButton")); }));
    click(QStringLiteral("wasteFromOrderButton"));
    ASSERT_TRUE(settleUntil([&] {
        return route() == Routes::WASTE_FROM_ORDER_WEB
            && emptyViewWords(QStringLiteral("wasteFromOrder")).startsWith(QStringLiteral("No delivered orders"));
    })) << toastText().toStdString();
    screenshot(QStringLiteral("waste_from_order_empty_desktop_dark"));
    if (AppSettings::isDarkMode()())
        AppSettings::changeTheme();
}

} // namespace
