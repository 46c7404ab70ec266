// A day's money, from the first sale to the close, checked on every screen that counts it. The
// business sells three products of its own with known prices and known costs (one with its own tax
// switch, two without: the till taxes all three, the storefront only the one), bought in through the stock-in API at a known unit cost. The cashier rings at the till, by clicks:
// a dine-in pizza in its large size with extra cheese and a karahi; a take-away with ten percent
// off paid by card; two lassis held and recalled; a karahi later modified to add a lassi, its new
// total settled in cash at its checkout; a karahi with ten percent off. The owner refunds one karahi of the card sale to
// waste and the whole of the last sale, records a waste of three lassis; one online order is
// delivered and one is left open. Each screen (the owner's desktop and phone dashboards for 1D and
// 1M, the cashier's home, the sales, order and refund reports and their files, End of Day and its
// files, each guest receipt and kitchen ticket as printed) must show the figures worked out by hand
// below. The same day is run again with the business's day opened before midnight UTC and one
// sale rung before it.
#include "app/core/constants/routes.h"
#include "app/core/printing/order_receipt_printer.h"
#include "app/core/printing/receipt_delivery.h"
#include "app/custom_widgets/dialogs/dialog_parts.h"
#include "app/modules/dashboard/mobile/admin_dashboard_copy_controller.h"
#include "app/modules/dashboard/shared/controllers/business_dashboard_desktop_controller.h"
#include "app/modules/dashboard/shared/widgets/dashboard_cards_widgets.h"
#include "app/modules/online_order/web/controllers/order_workflow_web_controller.h"
#include "app/modules/online_order/web/views/order_workflow_web_view.h"
#include "app/modules/pos/item_listings/controllers/point_of_sale_select_items_listing_web_controller.h"
#include "app/modules/refund/web/refund_report/refund_report_web_controller.h"
#include "app/modules/sales_history/shared/sales_history_controller.h"
#include "app/modules/refund/web/refund_report/refund_report_web_view.h"
#include "app/modules/pos/item_listings/widgets/pos_catalogue_grid.h"
#include "e2e/waste_catalogue_clicks.h"
#include "e2e/board_rows.h"
#include "e2e/journey_recorded.h"
#include "e2e/journey_seed.h"
#include "e2e/kit_picker_clicks.h"
#include "e2e/waste_reason_steps.h"
#include "e2e/refund_journey.h"
#include "e2e/roll_printer.h"
#include "e2e/till_cart.h"
#include "export/pdf_text.h"
#include "support/own_home.h"
#include "support/widgets_of.h"

#include <QtCore/QDir>
#include <QtCore/QElapsedTimer>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QRegularExpression>
#include <QtCore/QTimeZone>
#include <QtCore/QUuid>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QMenu>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QToolButton>

#include <cmath>
#include <iostream>
#include <map>
#include <optional>
#include <set>
#include <tuple>
#include <vector>

namespace day_money_journey {

using namespace std::chrono_literals;
using PosScreen = PointOfSaleSelectItemsListingWebController;

const QString kKarahi = QStringLiteral("prd-dm-karahi"); // 1000, taxed, bought at 400
const QString kLassi = QStringLiteral("prd-dm-lassi");   // 300, no tax switch of its own, bought at 100
const QString kPizza = QStringLiteral("prd-dm-pizza");   // Regular 800 / Large 1200, no tax switch of its own
const QString kPizzaTile = QStringLiteral("prd-dm-pizza_prd-dm-pizza-R");
const QString kPizzaLarge = QStringLiteral("prd-dm-pizza_prd-dm-pizza-L"); // bought at 500

// ---- the day's figures, worked out by hand ----
//
// Till sales (the business applies tax: cash taxed at 16 %, card at 5 %, on every product line
// with its options, whatever the product's own switch; a discount comes off the taxed base pro
// rata before the tax; halves away from zero):
//   O1 dine-in, cash: Garden Pizza Large + extra cheese 1200 + 100, Saffron Karahi 1000
//      items 2300, tax 16 % of 2300 = 368, total 2668
//   O2 take-away, card, 10 % off: 2 × Karahi 2000 + Rose Lassi 300
//      items 2300, discount 230, taxed base 2300 − 230 = 2070, tax 5 % = 103.5 → 104,
//      total 2300 − 230 + 104 = 2174
//   O3 held and recalled, cash: 2 × Lassi = 600, tax 16 % = 96, total 696
//   O4 cash: Karahi 1000 + tax 160 = 1160 paid; modified to add a Lassi, and its checkout settles
//      the new total in cash: 1300 + 16 % of 1300 = 208, total 1508, paid 1508
//   O5 take-away, cash, 10 % off: Karahi 1000, discount 100, tax 16 % of 900 = 144, total 1044
// Online (the storefront taxes only products with their own switch: the lassi is not; delivery 150):
//   N1 2 × Lassi 600 + 150 = 750, delivered, cash on delivery
//   N2 1 × Lassi 300 + 150 = 450, left open: not a sale
// Refunds, at the price paid with the tax of the refunded lines:
//   R1 one Karahi of O2, to waste: the goods 2070 shared 1800 / 270 by the lines, the tax 104
//      shared 90 / 14 by what they paid; one of the two karahis: 900 + 45 = 945
//   R2 all of O5, back to stock: 1044 (tax 144)
// Waste: 3 × Lassi at its cost 100 = 300 (900 at its price), and R1's Karahi at its cost 400: 700.
// Food cost of the sold lines at their cost: O1 500 + 400, O2 800 + 100, O3 200, O4 400 + 100,
// O5 400, N1 200 = 3100; less R1's Karahi (now in waste) and R2's Karahi: 3100 − 800 = 2300.
struct DayFigures {
    int64_t orders;
    // End of Day counts every order of the day but the cancelled ones (its completion rate is the
    // completed share of them), the open ones too: that is its "Total Orders", not the sales.
    int64_t dayOrders;
    int64_t sales;
    int64_t discounts;
    int64_t refunds;
    int64_t netSales;
    int64_t tax;
    int64_t foodCost;
    int64_t waste;
    int64_t expenses;
    int64_t profit;
    int64_t cash;
    int64_t card;
};

// orders 6 (O1–O5, N1); sales 2668 + 2174 + 696 + 1508 + 1044 + 750 = 8840; discounts 230 + 100 =
// 330; refunds 945 + 1044 = 1989; net 8840 − 1989 = 6851; tax 368 + 104 + 96 + 208 + 144 − 45 −
// 144 = 731; food cost 2300; waste 700; profit 6851 − 731 − 2300 − 700 − 0 = 3120; cash 2668 +
// 696 + 1508 + 1044 + 750 = 6666; card 2174.
// dayOrders 7: the six sales and N2, still open.
constexpr DayFigures kDay{6, 7, 8840, 330, 1989, 6851, 731, 2300, 700, 0, 3120, 6666, 2174};
// The same day with S0 before it, rung before midnight UTC in the same business day: one Rose
// Lassi in cash, 300 + 16 % = 348, cost 100. orders 7; sales 9188; net 7199; tax 779; food cost
// 2400; profit 7199 − 779 − 2400 − 700 = 3320; cash 7014.
constexpr DayFigures kDayAcrossMidnight{7, 8, 9188, 330, 1989, 7199, 779, 2400, 700, 0, 3320, 7014, 2174};
// The cashier's own sales of the day: O1–O5, 2668 + 2174 + 696 + 1508 + 1044 = 8090.
constexpr int64_t kCashiersSales = 8090;
constexpr int64_t kCashiersOrders = 5;
// What the online order left open still owes.
constexpr int64_t kStillOpen = 450;

// Where a screen or a file shows one of the day's figures: its name there, and which figure.
struct ShownFigure {
    const char* name;
    int64_t DayFigures::*figure;
};
// End of Day on screen, by the names of its labels.
constexpr ShownFigure kEndOfDayScreen[] = {
    {"eodHeadlineSales", &DayFigures::sales},          {"eodHeadlineNet", &DayFigures::netSales},
    {"eodHeadlineOrders", &DayFigures::dayOrders},        {"eodValue_Total sales", &DayFigures::sales},
    {"eodValue_Cash", &DayFigures::cash},              {"eodValue_Card", &DayFigures::card},
    {"eodValue_Tax", &DayFigures::tax},                {"eodValue_Refunds", &DayFigures::refunds},
    {"eodValue_Waste (cost)", &DayFigures::waste},     {"eodValue_Net revenue", &DayFigures::netSales},
};
// The closed day's summary the back end keeps.
constexpr ShownFigure kClosedDay[] = {
    {"totalSales", &DayFigures::sales},   {"cashSales", &DayFigures::cash},  {"cardSales", &DayFigures::card},
    {"totalRefunds", &DayFigures::refunds}, {"netRevenue", &DayFigures::netSales}, {"totalTax", &DayFigures::tax},
    {"totalWasteCost", &DayFigures::waste},
};
// End of Day's CSV and PDF, by the labels of their rows.
constexpr ShownFigure kEndOfDayFiles[] = {
    {"Total Sales", &DayFigures::sales}, {"Total Orders", &DayFigures::dayOrders}, {"Cash sales", &DayFigures::cash},
    {"Card sales", &DayFigures::card},   {"Total tax", &DayFigures::tax},       {"Refunds", &DayFigures::refunds},
    {"Waste (cost)", &DayFigures::waste}, {"Net revenue", &DayFigures::netSales},
};

// Each till sale as the back end must keep it: items, discount, tax, total, paid.
struct TillMoney {
    const char* name;
    int64_t items, discount, tax, total, paid;
};
constexpr TillMoney kO1{"O1", 2300, 0, 368, 2668, 2668};
constexpr TillMoney kO2{"O2", 2300, 230, 104, 2174, 2174};
constexpr TillMoney kO3{"O3", 600, 0, 96, 696, 696};
constexpr TillMoney kO4{"O4", 1300, 0, 208, 1508, 1508};
constexpr TillMoney kO5{"O5", 1000, 100, 144, 1044, 1044};

// A figure a screen showed, and what it should have shown.
struct Checked {
    std::string screen, figure, expected, shown;
    bool ok;
};

// The first number in a shown text ("Rs. 8,474.00", "8474", "Total Sales: Rs. 8474.00" → 8474);
// none when the text holds no number ("Not known", "—").
std::optional<double> amountIn(QString text)
{
    if (const int colon = text.indexOf(QStringLiteral(": ")); colon >= 0)
        text = text.mid(colon + 2);
    text.remove(u',');
    static const QRegularExpression number(QStringLiteral("-?\\d+(\\.\\d+)?"));
    const QRegularExpressionMatch m = number.match(text);
    if (!m.hasMatch())
        return std::nullopt;
    return m.captured(0).toDouble();
}

// The day's seed: the demo restaurant applying its tax (at the till on every product, online on
// the products with their own switch only), no service charge, and
// the journey's three products with no stock yet. `acrossMidnight`: a business day already open
// since 22:00 UTC of yesterday, with a Rose Lassi bought in before it and sold at 23:00 UTC.
QString daySeed(bool acrossMidnight, const QDateTime& start)
{
    return journey::seededFixture([acrossMidnight, start](boost::json::value& seed) {
        boost::json::object& root = seed.as_object();
        for (auto& b : root["businesses"].as_array()) {
            boost::json::object& business = b.as_object();
            if (business.at("id") != "biz-demo-001")
                continue;
            business["izTaxAppliedOnProducts"] = true;
            business["salesTaxOnCash"] = 16;
            business["taxOnCardOrBankTransfer"] = 5;
            business.erase("serviceChargeConfig");
        }
        boost::json::array& products = root["products"].as_array();
        boost::json::object base;
        for (const auto& p : products)
            if (p.at("id") == "prd-021")
                base = p.as_object();
        const auto product = [&](const char* id, const char* name, int64_t price, bool taxed) {
            boost::json::object p = base;
            p["id"] = id;
            p["productName"] = name;
            p["displayName"] = name;
            p["sellingPrice"] = price;
            p["originalPrice"] = price;
            p["taxApplied"] = taxed;
            p["stock"] = 0;
            p["sellOnline"] = true;
            p["variations"] = boost::json::object{{"combinedVariants", boost::json::array{}}};
            p["optionGroups"] = boost::json::array{};
            p.erase("buyingPrice");
            return p;
        };
        products.push_back(product("prd-dm-karahi", "Saffron Karahi", 1000, true));
        products.push_back(product("prd-dm-lassi", "Rose Lassi", 300, false));
        boost::json::object pizza = product("prd-dm-pizza", "Garden Pizza", 800, false);
        pizza["variations"] = boost::json::parse(R"json({"combinedVariants": [
            {"id": "prd-dm-pizza-R", "title": "Size", "combinedTitle": "Size(Regular)", "displayName": "Regular",
             "price": 800, "originalPrice": 800, "stock": 0, "isAvailable": true},
            {"id": "prd-dm-pizza-L", "title": "Size", "combinedTitle": "Size(Large)", "displayName": "Large",
             "price": 1200, "originalPrice": 1200, "stock": 0, "isAvailable": true}]})json");
        pizza["optionGroups"] = boost::json::parse(R"([
            {"id": "og-dm-extra", "title": "Extras", "description": "Add extras", "selectionType": "multiple",
             "isRequired": false, "minSelection": 0, "maxSelection": 2,
             "options": [{"id": "extra-cheese", "name": "Extra cheese", "price": 100, "isDefault": false}]}])");
        products.push_back(pizza);
        if (!acrossMidnight)
            return;

        // The business's day opened at 22:00 UTC yesterday, its first sale at 23:00 UTC.
        const QDateTime midnightUtc = QDateTime(start.date(), QTime(0, 0), QTimeZone::utc());
        const std::string opened = midnightUtc.addSecs(-2 * 3600).toString(Qt::ISODateWithMs).toStdString();
        const std::string bought = midnightUtc.addSecs(-2 * 3600 + 60).toString(Qt::ISODateWithMs).toStdString();
        const std::string sold = midnightUtc.addSecs(-3600).toString(Qt::ISODateWithMs).toStdString();
        const std::string businessDate =
            midnightUtc.addSecs(-2 * 3600).toTimeZone(QTimeZone("Asia/Karachi")).date().toString(Qt::ISODate).toStdString();
        const boost::json::object openedBy{{"userId", "usr-owner-001"}, {"name", "Owner"}, {"role", "OWNER"}};
        boost::json::object day{{"id", "bd-dm-night"},
                                {"businessId", "biz-demo-001"},
                                {"status", "open"},
                                {"businessDate", businessDate},
                                {"openedAt", opened},
                                {"openedBy", openedBy},
                                {"openingBalanceCents", 50000},
                                {"openingNotes", ""},
                                {"eodMode", "manual"},
                                {"scheduledEodAt", nullptr},
                                {"autoEodLockedAt", nullptr},
                                {"createdDate", opened},
                                {"version", 1}};
        root["businessDays"] = boost::json::array{day};
        root["activeBusinessDays"] = boost::json::object{
            {"biz-demo-001",
             {{"open", true},
              {"dayId", "bd-dm-night"},
              {"businessId", "biz-demo-001"},
              {"status", "open"},
              {"businessDate", businessDate},
              {"openedAt", opened},
              {"openedBy", openedBy},
              {"eodMode", "manual"},
              {"scheduledEodAt", nullptr},
              {"pendingEodCompletion", false},
              {"operationsLocked", false},
              {"autoEodLockedAt", nullptr},
              {"version", 1}}}};
        // Ten Rose Lassis bought in at 100.00 before the sale; one sold.
        root["inventoryHistory"] = boost::json::array{boost::json::object{
            {"id", "0d1a0000000000000000000000000001"},
            {"createdDate", bought},
            {"businessId", "biz-demo-001"},
            {"productId", "prd-dm-lassi"},
            {"productName", "Rose Lassi"},
            {"productType", "G"},
            {"productUnitCode", "PCS"},
            {"quantity", 10},
            {"eventType", "stock_purchase"},
            {"quantityBefore", 0},
            {"quantityAfter", 10},
            {"previousAverageUnitCostMinor", 0},
            {"newAverageUnitCostMinor", 10000},
            {"purchaseUnitCostMinor", 10000},
            {"lineTotalCostMinor", 100000},
            {"perUnitPrice", 100},
            {"amount", 1000},
            {"invoiceNumber", ""},
            {"notes", ""},
            {"batchNumber", ""},
            {"expiryDate", ""},
            {"vendorInfo", boost::json::object{}},
            {"supplierDemandId", ""},
            {"receiptImageUrls", boost::json::array{}},
            {"recordedBy", "usr-owner-001"}}};
        for (auto& p : products)
            if (p.at("id") == "prd-dm-lassi")
                p.as_object()["stock"] = 9;
        boost::json::object sale = journey::seededSale(
            {"pos-dm-night-1", 9001, "TAKE_AWAY", "Walk-in", "till-2"}, {"prd-dm-lassi", "Rose Lassi", 1, 300},
            QString::fromStdString(sold));
        sale["businessDayId"] = "bd-dm-night";
        // Rung at the till, where the business's tax takes every line: 300 + 16 % = 348.
        sale["totals"] = {{"items", 300}, {"discount", 0}, {"tax", 48}, {"serviceCharge", 0},
                          {"total", 348}, {"paid", 348}, {"change", 0}};
        root["posOrders"] = boost::json::array{sale};
    });
}

class DayMoneyJourney : public journey::RefundJourneyBase {
protected:
    explicit DayMoneyJourney(bool acrossMidnight = false, const QDateTime& start = journey::businessMorning())
        : RefundJourneyBase(testsupport::LocalBackend::Options{.clockAt = start, .fixture = daySeed(acrossMidnight, start)}),
          m_acrossMidnight(acrossMidnight),
          m_day(acrossMidnight ? kDayAcrossMidnight : kDay)
    {}

    void SetUp() override
    {
        m_ownHome.emplace(m_dir.path());
        RefundJourneyBase::SetUp();
        // The figures of the KPI cards hide at every start; the journey reads them.
        DashboardTopCard::valuesVisible().set(true);
        installRoll();
    }
    void TearDown() override
    {
        printTable();
        // As the next journey's program start finds it.
        DashboardTopCard::valuesVisible().set(false);
        RefundJourneyBase::TearDown();
        m_ownHome.reset();
    }

    // The counter's roll printer behind the program's receipts, in place of the system's printers.
    void installRoll()
    {
        fw::Registry::instance().remove<PrintDataUtil>({}, fw::Registry::RemoveMode::Force);
        fw::Registry::instance().put<PrintDataUtil>(
            std::make_shared<OrderReceiptPrinter>(std::make_shared<ReceiptDelivery>(m_roll, m_roll, m_roll)), {.permanent = true});
    }

    // ---- the checks, each recorded for the table printed at the end ----
    void expectAmount(const std::string& screen, const std::string& figure, int64_t expected, const QString& shown)
    {
        const std::optional<double> got = amountIn(shown);
        const bool ok = got && std::llround(*got) == expected && std::fabs(*got - double(std::llround(*got))) < 1e-9;
        m_checks.push_back({screen, figure, std::to_string(expected), shown.toStdString(), ok});
        EXPECT_TRUE(ok) << "[" << screen << "] " << figure << ": expected " << expected << ", showed \"" << shown.toStdString()
                        << "\"";
    }
    void expectText(const std::string& screen, const std::string& figure, const QString& expected, const QString& shown)
    {
        const bool ok = expected == shown;
        m_checks.push_back({screen, figure, expected.toStdString(), shown.toStdString(), ok});
        EXPECT_TRUE(ok) << "[" << screen << "] " << figure << ": expected \"" << expected.toStdString() << "\", showed \""
                        << shown.toStdString() << "\"";
    }
    // A figure the screen should show and does not show at all.
    void expectShown(const std::string& screen, const std::string& figure, int64_t expected, const std::optional<QString>& shown,
                     const std::string& whatIsThere)
    {
        if (shown) {
            expectAmount(screen, figure, expected, *shown);
            return;
        }
        m_checks.push_back({screen, figure, std::to_string(expected), "<not on the screen>", false});
        ADD_FAILURE() << "[" << screen << "] " << figure << ": expected " << expected << ", not on the screen; it shows "
                      << whatIsThere;
    }
    void printTable()
    {
        int failed = 0;
        for (const Checked& c : m_checks)
            failed += c.ok ? 0 : 1;
        std::cout << "\n==== a day's money" << (m_acrossMidnight ? " (across midnight UTC)" : "") << ": " << m_checks.size()
                  << " figures checked, " << failed << " differ ====\n";
        for (const Checked& c : m_checks)
            if (!c.ok)
                std::cout << "| " << c.screen << " | " << c.figure << " | " << c.expected << " | "
                          << QString::fromStdString(c.shown).replace(u'\n', QStringLiteral(" / ")).toStdString() << " |\n";
        std::cout << std::flush;
    }

    // What the picker clicks settle the program with.
    struct Hands {
        DayMoneyJourney& journey;
        void settle() { journey.settle(); }
    };

    // ---- the till, by clicks ----

    // A click on the tile `tileId` found by typing `query` in the till's search.
    void clickTile(const QString& query, const QString& tileId)
    {
        typeInto(QStringLiteral("posProductSearchInput"), query);
        ASSERT_TRUE(settleUntil([&] { return m_pos->localSearchesRunning() == 0; }));
        if (m_pos->displayMode.value() != PosScreen::kGrid)
            click(QStringLiteral("posDisplayGrid"));
        PosCatalogueGridView* grid = nullptr;
        QModelIndex tile;
        ASSERT_NO_FATAL_FAILURE(waitForTile(tileId, grid, tile));
        const auto [control, parts] = PosCatalogueViewProbe::controlAt(*grid, tile);
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, parts.whole.center().toPoint());
        settle();
    }
    void clickWhenShown(const QString& name)
    {
        QWidget* target = nullptr;
        ASSERT_TRUE(settleUntil([&] {
            target = shownAnywhere(name);
            return target && target->isEnabled();
        })) << "no " << name.toStdString() << " on " << route().toStdString() << " " << toastText().toStdString();
        QTest::mouseClick(target, Qt::LeftButton, {}, target->rect().center());
        settle();
    }
    // The large Garden Pizza with extra cheese, chosen in its pop-up.
    void addLargePizzaWithCheese()
    {
        ASSERT_NO_FATAL_FAILURE(clickTile(QStringLiteral("garden"), kPizzaTile));
        ASSERT_NO_FATAL_FAILURE(clickWhenShown(QStringLiteral("variation_1")));
        ASSERT_NO_FATAL_FAILURE(clickWhenShown(QStringLiteral("option_og-dm-extra_extra-cheese")));
        ASSERT_NO_FATAL_FAILURE(clickWhenShown(QStringLiteral("addToCartButton")));
        ASSERT_TRUE(settleUntil([&] { return journey::cartQuantityOf(kPizza) == 1; })) << toastText().toStdString();
    }
    void tenPercentOff()
    {
        click(QStringLiteral("discountOption2"));
        typeInto(QStringLiteral("PointOfSaleSelectItemsListingWebViewpercentageDiscountFieldInput"), QStringLiteral("10"));
    }
    // The sale on the till taken away, paid by `method` (ten percent off when `tenOff`), placed
    // with `status`; its number.
    int64_t takeAway(const char* method, const char* status, bool tenOff = false)
    {
        click(QStringLiteral("orderType_TAKE_AWAY"));
        click(QStringLiteral("paymentMethod_") + QString::fromLatin1(method));
        if (tenOff)
            tenPercentOff();
        return checkout(QString::fromLatin1(status));
    }
    // Checkout, the status chosen, saved: the sale placed and the till empty again; its number.
    int64_t checkout(const QString& status)
    {
        const std::set<int64_t> before = saleNumbers();
        click(QStringLiteral("posCheckoutButton"));
        EXPECT_TRUE(settleUntil([&] { return shown(QStringLiteral("posChangeStatusSave")) != nullptr; }))
            << toastText().toStdString();
        if (!shown(QStringLiteral("posChangeStatusSave")))
            return -1;
        click(QStringLiteral("posStatusOption_") + status);
        click(QStringLiteral("posChangeStatusSave"));
        EXPECT_TRUE(settleUntil([&] {
            return !m_pos->isLoading.value() && OfflineOrderUtilTest::getInstance()->selectedProducts.empty();
        })) << "the sale was not placed: "
            << toastText().toStdString() << " " << dialogText().toStdString();
        return newSaleSince(before);
    }
    // The numbers of the business's till sales the back end holds now.
    std::set<int64_t> saleNumbers()
    {
        std::set<int64_t> out;
        const boost::json::value orders = get(QStringLiteral("pos/orders?businessId=biz-demo-001&limit=100"));
        for (const auto& o : orders.is_array() ? orders.as_array() : boost::json::array{})
            out.insert(o.at("orderNo").to_number<int64_t>());
        return out;
    }
    // The one sale placed since `before` was read; -1 when there is not exactly one.
    int64_t newSaleSince(const std::set<int64_t>& before)
    {
        std::vector<int64_t> fresh;
        for (int64_t n : saleNumbers())
            if (!before.count(n))
                fresh.push_back(n);
        EXPECT_EQ(fresh.size(), 1u) << "sales placed by one checkout";
        return fresh.size() == 1 ? fresh.front() : -1;
    }
    e2e::SecondTill& reader()
    {
        if (!m_reader) {
            m_reader = std::make_unique<e2e::SecondTill>(m_backend.apiRoot());
            EXPECT_TRUE(m_reader->signIn(QStringLiteral("owner")));
        }
        return *m_reader;
    }
    QString idOf(int64_t number)
    {
        const boost::json::value orders = get(QStringLiteral("pos/orders?businessId=biz-demo-001&limit=100"));
        for (const auto& o : orders.is_array() ? orders.as_array() : boost::json::array{})
            if (o.at("orderNo").to_number<int64_t>() == number)
                return QString::fromStdString(std::string(o.at("id").as_string()));
        return {};
    }
    // What the back end kept of a till sale, against the hand-worked money.
    void expectKept(int64_t number, const TillMoney& money)
    {
        const journey::Recorded kept = journey::recordedSale(reader(), idOf(number));
        ASSERT_TRUE(kept.found()) << money.name;
        const std::string at = std::string("back end, till sale ") + money.name + " #" + std::to_string(number);
        expectAmount(at, "items", money.items, QString::number(kept.whole("/totals/items")));
        expectAmount(at, "discount", money.discount, QString::number(kept.whole("/totals/discount")));
        expectAmount(at, "tax", money.tax, QString::number(kept.whole("/totals/tax")));
        expectAmount(at, "total", money.total, QString::number(kept.whole("/totals/total")));
        expectAmount(at, "paid", money.paid, QString::number(kept.whole("/totals/paid")));
    }

    // ---- the board: a sale's detail, its tickets, its "Modify Order" ----
    static QWidget* shownInDialog(const QString& name, const char* kind)
    {
        for (QWidget* w : QApplication::allWidgets()) {
            if (w->objectName() != name || !w->isVisible())
                continue;
            for (QWidget* up = w->parentWidget(); up; up = up->parentWidget())
                if (up->property("dialogKind").toString() == QLatin1String(kind))
                    return w;
        }
        return nullptr;
    }
    void openBoard()
    {
        ASSERT_NO_FATAL_FAILURE(openFromSideMenu(QStringLiteral("ID_BD_PARENT_ORDERS_AND_FULFILMENT"), QStringLiteral("ID_BD_ORDERS"),
                                                 [&] { return route() == Routes::ORDER_WORKFLOW_WEB; }));
    }
    // The sale `number` (in the board's tile `state`) opened beside the board.
    void openOnBoard(int64_t number, const QString& state)
    {
        const auto board = [&] { return dynamic_cast<OrderWorkflowWebView*>(shown(QStringLiteral("orderWorkflowWebView"))); };
        int row = -1;
        const auto findRow = [&] { return (row = e2e::boardRowOf(board(), number)) >= 0; };
        if (!settleUntil(findRow, 3s)) {
            ASSERT_TRUE(settleUntil([&] { return shown(QStringLiteral("statusTile_") + state) != nullptr; })) << state.toStdString();
            clickThroughWindow(shown(QStringLiteral("statusTile_") + state));
            ASSERT_TRUE(settleUntil(findRow)) << "order " << number << " is not on the board under " << state.toStdString();
        }
        grid::DataTableView* table = board()->tableArea()->table();
        const QPoint onRow = table->visualRect(table->model()->index(row, 0)).center();
        QTest::mouseClick(m_window->windowHandle(), Qt::LeftButton, Qt::NoModifier,
                          table->viewport()->mapTo(m_window.get(), onRow));
        ASSERT_TRUE(settleUntil([&] {
            auto board = navigator().registry().find<OrderWorkflowWebController>();
            return board && !board->isPanelLoading.value() && board->order.serialNo == number;
        })) << "the detail of order " << number << " did not open";
        settle(100ms);
    }
    // One press of the detail's print button: what reached the roll, read back.
    testsupport::PdfText printed(const QString& button)
    {
        const size_t before = m_roll->jobs().size();
        const bool offered = settleUntil(
            [&] {
                QWidget* b = shown(button);
                return b && b->isEnabled();
            },
            5s);
        EXPECT_TRUE(offered) << button.toStdString() << " is not offered";
        if (!offered)
            return {};
        // Pressed on the button itself: a toast of an earlier step may still lie over its corner.
        click(shown(button));
        const bool done = settleUntil([&] { return m_roll->jobs().size() == before + 1; }, 5s);
        EXPECT_TRUE(done) << button.toStdString() << " printed nothing; " << toastText().toStdString() << " "
                          << dialogText().toStdString();
        if (!done)
            screenshot(QStringLiteral("journey_day_money_printed_nothing_") + button);
        return m_roll->jobs().size() == before + 1 ? testsupport::readPdf(m_roll->jobs().back().pdf) : testsupport::PdfText{};
    }
    // Each wanted row of a printed receipt, read across its lines.
    void expectPrinted(const std::string& what, const testsupport::PdfText& pdf, const QStringList& rows)
    {
        const QString all = pdf.lines.join(u' ').simplified();
        for (const QString& row : rows) {
            // A product's name wraps in the roll's narrow name column: the text reads its first
            // line, then the rate, quantity and amount of its row, then the rest of the name.
            QStringList words;
            for (const QString& word : row.split(u' ', Qt::SkipEmptyParts))
                words << QRegularExpression::escape(word);
            const QRegularExpression wrapped(words.join(QStringLiteral("(?: [0-9][0-9,.]* [0-9]+ [0-9][0-9,.]*)? ")));
            const bool ok = pdf.lines.contains(row) || all.contains(row) || wrapped.match(all).hasMatch();
            m_checks.push_back({what, row.toStdString(), "printed", ok ? "printed" : "missing", ok});
            EXPECT_TRUE(ok) << "[" << what << "] missing \"" << row.toStdString() << "\" in\n" << pdf.text();
        }
    }
    // A question of the till answered with `press`, once one whose text begins with `opening` shows.
    QString answer(const QString& opening, const QString& press)
    {
        QString asked;
        settleUntil([&] {
            for (auto* block : widgetsOf<dialog_parts::TextBlock>(m_window.get(), QStringLiteral("dialogMessage")))
                if (block->isVisible() && block->text().startsWith(opening))
                    asked = block->text();
            return !asked.isEmpty();
        });
        if (QWidget* button = asked.isEmpty() ? nullptr : shownAnywhere(press))
            QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
        settle();
        return asked;
    }

    // ---- reading screens ----
    // Every KPI card shown: its title → its figure.
    std::map<QString, QString> kpiCards()
    {
        std::map<QString, QString> out;
        for (auto* w : m_window->findChildren<QWidget*>())
            if (auto* c = dynamic_cast<DashboardTopCard*>(w); c && c->isVisible())
                out[c->data().title] = c->data().value;
        return out;
    }
    static std::string listed(const std::map<QString, QString>& cards)
    {
        std::string out;
        // Appended piece by piece: GCC 12 at -O3 warns (wrongly) about the sum of temporaries.
        for (const auto& [title, value] : cards) {
            out += '"';
            out += title.toStdString();
            out += "\"=\"";
            out += value.toStdString();
            out += "\"; ";
        }
        return out;
    }
    // The figure of the first card whose title is one of `titles`.
    static std::optional<QString> cardFigure(const std::map<QString, QString>& cards, const QStringList& titles)
    {
        for (const QString& t : titles)
            if (auto it = cards.find(t); it != cards.end())
                return it->second;
        return std::nullopt;
    }
    // The owner's dashboard (desktop or phone) for the period `period`, its cards read.
    std::map<QString, QString> dashboardFor(const QString& period, const QString& cardPrefix)
    {
        const QString button = QStringLiteral("dashboardPeriod_") + period;
        EXPECT_TRUE(settleUntil([&] { return shown(button) != nullptr; })) << button.toStdString() << " on " << route().toStdString();
        // A toast of an earlier step may lie over the period's chip: the owner waits for it to go
        // (the toasts end on the virtual clock) and then presses the chip once.
        EXPECT_TRUE(settleUntil([&] { return toastText().isEmpty(); })) << toastText().toStdString();
        if (QWidget* b = shown(button))
            clickThroughWindow(b);
        // Loaded once the dashboard holds the period and its cards are drawn from it.
        const auto owner = [&]() -> std::shared_ptr<BusinessDashboardDesktopController> {
            if (auto phone = navigator().registry().find<AdminDashboardCopyController>())
                return phone;
            return navigator().registry().find<BusinessDashboardDesktopController>();
        };
        const bool loaded = settleUntil([&] {
            auto c = owner();
            if (!c || c->isTopCardsLoading.value() || c->selectedTopLevelFilter.value().key != period)
                return false;
            for (auto* w : m_window->findChildren<QWidget*>())
                if (auto* card = dynamic_cast<DashboardTopCard*>(w); card && card->isVisible() && card->objectName().startsWith(cardPrefix))
                    return true;
            return false;
        });
        if (!loaded)
            screenshot(QStringLiteral("journey_day_money_dashboard_not_loaded_") + period);
        EXPECT_TRUE(loaded) << period.toStdString() << " on " << route().toStdString() << ": controller " << bool(owner())
                            << ", loading " << (owner() && owner()->isTopCardsLoading.value()) << ", period "
                            << (owner() ? owner()->selectedTopLevelFilter.value().key.toStdString() : std::string()) << "; "
                            << toastText().toStdString();
        settle(100ms);
        return kpiCards();
    }
    // The owner's figures of a dashboard: what each card named so must read.
    void expectOwnerDashboard(const std::string& screen, const std::map<QString, QString>& cards)
    {
        const std::string there = listed(cards);
        expectShown(screen, "sales", m_day.sales, cardFigure(cards, {QStringLiteral("Total Sales"), QStringLiteral("Sales"), QStringLiteral("Revenue")}),
                    there);
        expectShown(screen, "waste", m_day.waste, cardFigure(cards, {QStringLiteral("Waste"), QStringLiteral("Total Waste")}), there);
        expectShown(screen, "profit", m_day.profit,
                    cardFigure(cards, {QStringLiteral("Profit"), QStringLiteral("Net Profit"), QStringLiteral("Total Profit")}), there);
        // Figures a dashboard may show beside them: each, where shown, as the day gives it.
        const std::vector<std::pair<QStringList, std::pair<const char*, int64_t>>> optional = {
            {{QStringLiteral("Orders"), QStringLiteral("Total Orders")}, {"orders", m_day.orders}},
            {{QStringLiteral("Expense"), QStringLiteral("Expenses"), QStringLiteral("Total Expense"), QStringLiteral("Total Expenses")}, {"expenses", m_day.expenses}},
            {{QStringLiteral("Refunds"), QStringLiteral("Total Refunds")}, {"refunds", m_day.refunds}},
            {{QStringLiteral("Net Sales"), QStringLiteral("Net sales")}, {"net sales", m_day.netSales}},
            {{QStringLiteral("Tax"), QStringLiteral("Total Tax")}, {"tax", m_day.tax}},
            {{QStringLiteral("Food Cost"), QStringLiteral("Food cost")}, {"food cost", m_day.foodCost}},
            {{QStringLiteral("Discounts"), QStringLiteral("Discount")}, {"discounts", m_day.discounts}},
        };
        for (const auto& [titles, figure] : optional)
            if (const auto shownValue = cardFigure(cards, titles))
                expectAmount(screen, figure.first, figure.second, *shownValue);
    }
    QString labelOf(const QString& name)
    {
        auto* label = shown<QLabel>(name);
        return label ? label->text() : QStringLiteral("<none>");
    }
    // The figures of a basic report's cards, "title: value", by title.
    std::map<QString, QString> reportFigures()
    {
        std::map<QString, QString> out;
        for (QWidget* card : m_window->findChildren<QWidget*>(QStringLiteral("reportKpi")))
            if (card->isVisible()) {
                const QString text = card->accessibleName();
                const int colon = text.indexOf(QStringLiteral(": "));
                out[colon < 0 ? text : text.left(colon)] = colon < 0 ? QString() : text.mid(colon + 2);
            }
        return out;
    }
    // A basic report of today from the reports home.
    void openReportOfToday(const char* card, const QString& expectedRoute)
    {
        if (route() != Routes::REPORTING_MAIN_WEB) {
            ASSERT_NO_FATAL_FAILURE(openFromSideMenu(QStringLiteral("ID_BD_PARENT_INSIGHTS"), QStringLiteral("ID_BD_REPORT"), [&] {
                return route() == Routes::REPORTING_MAIN_WEB && shown(QString::fromLatin1(card));
            }));
        }
        click(QString::fromLatin1(card));
        ASSERT_TRUE(settleUntil([&] { return route() == expectedRoute && find(QStringLiteral("reportChipToday")); }))
            << route().toStdString();
        click(QStringLiteral("reportChipToday"));
        ASSERT_TRUE(settleUntil([&] {
            QWidget* content = shown(QStringLiteral("reportContent"));
            return content && !shown(QStringLiteral("reportLoading"));
        })) << route().toStdString();
        settle(200ms);
    }
    // The open report written as CSV from its export menu; the file's lines.
    QStringList exportReportCsv(const QString& pattern)
    {
        auto* button = qobject_cast<QPushButton*>(shown(QStringLiteral("reportExport")));
        EXPECT_NE(button, nullptr);
        if (!button || !button->menu())
            return {};
        QAction* entry = button->menu()->findChild<QAction*>(QStringLiteral("ExportCSV"));
        EXPECT_NE(entry, nullptr);
        if (!entry)
            return {};
        entry->trigger();
        QString path;
        EXPECT_TRUE(settleUntil([&] {
            path = downloaded(pattern);
            return !path.isEmpty() && button->isEnabled();
        })) << pattern.toStdString();
        settle(200ms);
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()).split(QRegularExpression(QStringLiteral("\r?\n")))
                                              : QStringList{};
    }
    // The figure beside `label` in a file's lines ("label,value" or "label value").
    static std::optional<QString> fileFigure(const QStringList& lines, const QString& label, QChar separator)
    {
        for (const QString& line : lines) {
            QString l = line;
            l.remove(u'"');
            if (l.startsWith(label + separator))
                return l.mid(label.size() + 1);
        }
        return std::nullopt;
    }
    QString downloaded(const QString& pattern)
    {
        const QDir downloads(m_ownHome->downloads());
        const QStringList names = downloads.entryList({pattern}, QDir::Files, QDir::Time);
        return names.isEmpty() ? QString() : downloads.filePath(names.front());
    }

    // The day driven through: see the top of the file.
    void runTheDay();
    // How long the day has run so far, at the start of each of its parts.
    void phase(const char* name) { std::cout << "[day's money] " << m_run.elapsed() << " ms: " << name << std::endl; }
    QElapsedTimer m_run;

    const bool m_acrossMidnight;
    const DayFigures m_day;
    std::optional<testsupport::OwnHome> m_ownHome;
    std::shared_ptr<e2e::RollPrinter> m_roll = std::make_shared<e2e::RollPrinter>();
    std::shared_ptr<PosScreen> m_pos;
    std::unique_ptr<e2e::SecondTill> m_reader;
    std::vector<Checked> m_checks;
};

class DayMoneyAcrossMidnightJourney : public DayMoneyJourney {
protected:
    DayMoneyAcrossMidnightJourney() : DayMoneyJourney(true) {}
};

void DayMoneyJourney::runTheDay()
{
    m_run.start();
    // ---- the morning: the day opened, the stock bought in at its cost ----
    phase("the morning: the day opened, the stock bought in at its cost");
    if (!m_acrossMidnight) {
        ASSERT_NO_FATAL_FAILURE(openDay());
    }
    {
        // Costs in minor units: Karahi 400.00, Lassi 100.00, Pizza Regular 300.00, Large 500.00.
        const auto line = [](const char* id, const QString& product, int64_t qty, int64_t unitCostMinor) {
            return boost::json::object{{"id", id},
                                       {"productId", product.toStdString()},
                                       {"quantity", qty},
                                       {"purchaseUnitCostMinor", unitCostMinor},
                                       {"lineTotalCostMinor", qty * unitCostMinor}};
        };
        const boost::json::value body{
            {"businessId", "biz-demo-001"},
            {"historyLines",
             {line("0d1a00000000000000000000000000a1", kKarahi, 40, 40000),
              line("0d1a00000000000000000000000000a2", kLassi, 40, 10000),
              line("0d1a00000000000000000000000000a3", QStringLiteral("prd-dm-pizza_prd-dm-pizza-R"), 10, 30000),
              line("0d1a00000000000000000000000000a4", kPizzaLarge, 10, 50000)}},
            {"documentMeta", {{"invoiceNumber", "DM-1"}, {"notes", "Morning delivery"}}}};
        const auto [status, reply] = till().call("POST", QStringLiteral("inventory-writes/stock-in"), &body);
        ASSERT_EQ(status, 200) << boost::json::serialize(reply);
    }

    // ---- the cashier at the till ----
    phase("the cashier at the till");
    ASSERT_NO_FATAL_FAILURE(signIn(QStringLiteral("cashier"), testsupport::LocalBackend::demoPin(QStringLiteral("cashier")), true));
    ASSERT_NO_FATAL_FAILURE(openTillFromSideMenu(m_pos));

    Hands hands{*this};
    // O1: dine-in at T1 for two, the large pizza with extra cheese and a karahi, cash.
    ASSERT_NO_FATAL_FAILURE(addLargePizzaWithCheese());
    ASSERT_NO_FATAL_FAILURE(clickTile(QStringLiteral("saffron"), kKarahi));
    ASSERT_TRUE(settleUntil([&] { return journey::cartQuantityOf(kKarahi) == 1; }));
    ASSERT_NO_FATAL_FAILURE(seatTheSaleAt(*m_pos, QStringLiteral("tbl-01"), 2));
    click(QStringLiteral("paymentMethod_CASH"));
    const int64_t o1 = checkout(QStringLiteral("ACCEPTED"));
    ASSERT_GT(o1, 0);

    // O2: take-away, two karahis and a lassi, ten percent off, card.
    ASSERT_NO_FATAL_FAILURE(addFromTile(*m_pos, QStringLiteral("saffron"), kKarahi, 2));
    ASSERT_NO_FATAL_FAILURE(addFromTile(*m_pos, QStringLiteral("rose lassi"), kLassi));
    const int64_t o2 = takeAway("CREDIT_CARD", "DELIVERED", true);
    ASSERT_GT(o2, o1);

    // O3: two lassis held, the till empty; recalled from the held orders beside the till, cash.
    ASSERT_NO_FATAL_FAILURE(addFromTile(*m_pos, QStringLiteral("rose lassi"), kLassi, 2));
    click(QStringLiteral("posHoldOrderButton"));
    ASSERT_NO_FATAL_FAILURE(clickWhenShown(QStringLiteral("dialogPrimaryButton")));
    ASSERT_TRUE(settleUntil([&] { return OfflineOrderUtilTest::getInstance()->selectedProducts.empty() && !m_pos->isLoading.value(); }))
        << toastText().toStdString();
    click(QStringLiteral("posHeldOrdersButton"));
    {
        QListWidget* list = nullptr;
        ASSERT_TRUE(settleUntil([&] {
            list = qobject_cast<QListWidget*>(shownAnywhere(QStringLiteral("posHeldOrdersList")));
            return list && list->count() == 1;
        })) << toastText().toStdString();
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(0)).center());
        settle();
    }
    ASSERT_TRUE(settleUntil([&] { return !m_pos->isLoading.value() && journey::cartQuantityOf(kLassi) == 2; }))
        << toastText().toStdString();
    const int64_t o3 = takeAway("CASH", "DELIVERED");
    ASSERT_GT(o3, o2);

    // O4: a karahi in cash, accepted; modified below.
    ASSERT_NO_FATAL_FAILURE(addFromTile(*m_pos, QStringLiteral("saffron"), kKarahi));
    const int64_t o4 = takeAway("CASH", "ACCEPTED");
    ASSERT_GT(o4, o3);

    // O5: a karahi with ten percent off, cash.
    ASSERT_NO_FATAL_FAILURE(addFromTile(*m_pos, QStringLiteral("saffron"), kKarahi));
    const int64_t o5 = takeAway("CASH", "DELIVERED", true);
    ASSERT_GT(o5, o4);
    m_pos.reset();

    // O4 modified from its detail on the board: a lassi added, and its checkout settles the new
    // total, 1508, in cash.
    ASSERT_NO_FATAL_FAILURE(openBoard());
    ASSERT_NO_FATAL_FAILURE(openOnBoard(o4, QStringLiteral("ACCEPTED")));
    ASSERT_NO_FATAL_FAILURE(clickWhenShown(QStringLiteral("changeStatusButton")));
    ASSERT_TRUE(settleUntil([&] { return shownInDialog(QStringLiteral("statusChip_MODIFY_ORDER"), "changeStatus") != nullptr; }));
    QTest::mouseClick(shownInDialog(QStringLiteral("statusChip_MODIFY_ORDER"), "changeStatus"), Qt::LeftButton);
    settle();
    QTest::mouseClick(shownInDialog(QStringLiteral("odDialogSave"), "changeStatus"), Qt::LeftButton);
    ASSERT_TRUE(settleUntil(
        [&] {
            return route() == Routes::POINT_OF_SALE_SELECT_ITEMS_LISTING_WEB && tillLoaded(m_pos)
                && journey::cartQuantityOf(kKarahi) == 1;
        },
        60s))
        << route().toStdString() << " " << toastText().toStdString();
    ASSERT_NO_FATAL_FAILURE(addFromTile(*m_pos, QStringLiteral("rose lassi"), kLassi));
    click(QStringLiteral("posCheckoutButton"));
    settleUntil([&] {
        return shown(QStringLiteral("posChangeStatusSave")) != nullptr || shownAnywhere(QStringLiteral("dialogMessage")) != nullptr;
    });
    if (shown(QStringLiteral("posChangeStatusSave"))) {
        if (shown(QStringLiteral("posStatusOption_ACCEPTED")))
            click(QStringLiteral("posStatusOption_ACCEPTED"));
        click(QStringLiteral("posChangeStatusSave"));
    }
    ASSERT_TRUE(settleUntil([&] { return !m_pos->isLoading.value() && OfflineOrderUtilTest::getInstance()->selectedProducts.empty(); }))
        << toastText().toStdString();
    // Nothing is left to take later: no question follows the checkout.
    expectText("till, after Modify Order", "question after checkout", QString(),
               shownAnywhere(QStringLiteral("dialogMessage")) ? dialogText() : QString());
    m_pos.reset();

    // What the back end kept of each till sale.
    expectKept(o1, kO1);
    expectKept(o2, kO2);
    expectKept(o3, kO3);
    expectKept(o4, kO4);
    expectKept(o5, kO5);
    ASSERT_NO_FATAL_FAILURE(signOut());

    // ---- the rest of the day: the online orders ----
    phase("the rest of the day: the online orders");
    const char* lassis = R"([{"id": "prd-dm-lassi", "productName": "Rose Lassi", "selectedQuantity": 2, "sellingPrice": 300}])";
    const auto [n1Id, n1] = deliveredOnlineOrder(true, lassis, 600, false);
    ASSERT_GT(n1, 0);
    const auto [n2Id, n2] =
        placedOnlineOrder(R"([{"id": "prd-dm-lassi", "productName": "Rose Lassi", "selectedQuantity": 1, "sellingPrice": 300}])", 300,
                          false);
    ASSERT_GT(n2, n1);
    // What the back end holds of them: 600 + 150 delivered, 300 + 150 still pending.
    for (const auto& [id, total, state] : {std::tuple{n1Id, int64_t(750), "DELIVERED"}, std::tuple{n2Id, int64_t(450), "PENDING"}}) {
        const boost::json::value order = onlineOrder(id);
        boost::system::error_code missing;
        const auto* grand = order.find_pointer("/cart/cartGrandTotalAmount", missing);
        const auto* now = order.find_pointer("/currentState", missing);
        const std::string at = "back end, online order " + id.toStdString();
        expectAmount(at, "total", total, grand && grand->is_number() ? QString::number(grand->to_number<double>()) : QStringLiteral("<none>"));
        expectText(at, "state", QString::fromLatin1(state),
                   now && now->is_string() ? QString::fromStdString(std::string(now->as_string())) : QStringLiteral("<none>"));
    }

    // ---- the owner: the refunds at the desk ----
    phase("the owner: the refunds at the desk");
    ASSERT_NO_FATAL_FAILURE(signInAsDemo(QStringLiteral("owner")));
    // Three lassis spoilt, recorded at the waste screen: a tap on their row for each.
    ASSERT_NO_FATAL_FAILURE(openFromSideMenu(QStringLiteral("ID_BD_PARENT_INVENTORY_AND_PRODUCT_MANAGEMENT"),
                                             QStringLiteral("ID_BD_MANAGE_WASTE"),
                                             [&] { return route() == Routes::MANAGE_WASTE_WEB && shown(QStringLiteral("wasteDisplayList")); }));
    click(QStringLiteral("wasteDisplayList"));
    // The search is typed once the catalogue shows: its load starts the list afresh, search emptied.
    ASSERT_TRUE(settleUntil([&] {
        QWidget* area = shown(QStringLiteral("wasteCatalogueTable"));
        auto* table = area ? area->findChild<grid::DataTableView*>() : nullptr;
        return table && table->model()->rowCount() > 0;
    }));
    typeInto(QStringLiteral("wasteSearchField"), QStringLiteral("rose lassi"));
    {
        grid::DataTableView* table = nullptr;
        int row = -1;
        ASSERT_TRUE(settleUntil([&] {
            QWidget* area = shown(QStringLiteral("wasteCatalogueTable"));
            table = area ? area->findChild<grid::DataTableView*>() : nullptr;
            return (row = e2e::wasteCatalogueRow(table, QStringLiteral("Rose Lassi"))) >= 0;
        })) << "no Rose Lassi among the waste screen's products";
        // Its add button makes one and opens the pill, whose plus makes two and three.
        for (int tap = 0; tap < 3; ++tap) {
            ASSERT_TRUE(e2e::clickWasteControl(table, row, tap > 0));
            settle();
        }
    }
    ASSERT_TRUE(settleUntil([&] { return labelOf(QStringLiteral("wasteBundleCount_simple_") + kLassi) == QStringLiteral("3"); }))
        << labelOf(QStringLiteral("wasteBundleCount_simple_") + kLassi).toStdString();
    click(QStringLiteral("wasteSaveButton"));
    ASSERT_TRUE(e2e::chooseWasteReason(hands, QStringLiteral("002")));
    {
        QAbstractButton* ok = nullptr;
        ASSERT_TRUE(settleUntil([&] { return (ok = buttonWithText(QStringLiteral("OK"))) != nullptr; })) << toastText().toStdString();
        click(ok);
    }
    ASSERT_TRUE(settleUntil([&] { return shown(QStringLiteral("wasteSelectedEmpty")) != nullptr; })) << toastText().toStdString();
    // R1: one karahi of O2, to waste.
    ASSERT_NO_FATAL_FAILURE(openDesk());
    ASSERT_NO_FATAL_FAILURE(pickOrder(o2));
    ASSERT_TRUE(settleUntil([&] { return shown(QStringLiteral("refundLine0Include")) != nullptr; }));
    ASSERT_NO_FATAL_FAILURE(choose(QStringLiteral("refundType"), QStringLiteral("partial")));
    ASSERT_NO_FATAL_FAILURE(chooseReason(QStringLiteral("Damaged item")));
    int karahiLine = -1;
    ASSERT_TRUE(settleUntil([&] {
        for (int i = 0; i < 3 && karahiLine < 0; ++i)
            if (labelOf(QStringLiteral("refundLine%1Name").arg(i)).contains(QStringLiteral("Saffron Karahi")))
                karahiLine = i;
        return karahiLine >= 0;
    }));
    const QString line = QStringLiteral("refundLine%1").arg(karahiLine);
    click(shown(line + QStringLiteral("Include")));
    ASSERT_TRUE(settleUntil([&] { return labelOf(line + QStringLiteral("Qty")).startsWith(u'1'); }))
        << labelOf(line + QStringLiteral("Qty")).toStdString();
    ASSERT_NO_FATAL_FAILURE(choose(line + QStringLiteral("Disposition"), QStringLiteral("waste")));
    settle(100ms);
    expectAmount("refund desk, O2 one karahi", "refund amount", 945, labelOf(QStringLiteral("refundAmountValue")));
    ASSERT_NO_FATAL_FAILURE(confirmPressedTwice(QStringLiteral("processRefundButton")));
    // R2: the whole of O5, back to stock; the desk opened afresh.
    clickThroughWindow(find(QStringLiteral("sidebarRow_ID_BD_PARENT_DASHBOARD")));
    ASSERT_TRUE(settleUntil([&] { return route() == Routes::BUSINESS_DASHBOARD_WEB; })) << route().toStdString();
    ASSERT_NO_FATAL_FAILURE(openDesk());
    if (grid::DataTableView* table = ordersTable()) {
        QStringList rows;
        for (int r = 0; r < table->model()->rowCount(); ++r)
            rows << table->model()->data(table->model()->index(r, 0)).toString();
        std::cout << "refund desk lists: " << rows.join(u' ').toStdString() << std::endl;
    }
    ASSERT_NO_FATAL_FAILURE(pickOrder(o5));
    ASSERT_TRUE(settleUntil([&] { return shown(QStringLiteral("refundLine0Include")) != nullptr; }));
    ASSERT_NO_FATAL_FAILURE(chooseReason(QStringLiteral("Quality Issue")));
    expectAmount("refund desk, O5 whole", "refund amount", 1044, labelOf(QStringLiteral("refundAmountValue")));
    ASSERT_NO_FATAL_FAILURE(confirmPressedTwice(QStringLiteral("processRefundButton")));
    // What the back end kept of the refunds.
    {
        const boost::json::value r1 = get(QStringLiteral("pos/orders/") + idOf(o2) + QStringLiteral("/refund"));
        const boost::json::value r2 = get(QStringLiteral("pos/orders/") + idOf(o5) + QStringLiteral("/refund"));
        const auto number = [](const boost::json::value& v, const char* key) {
            const auto* at = v.is_object() ? v.as_object().if_contains(key) : nullptr;
            return at && at->is_number() ? QString::number(at->to_number<double>()) : QStringLiteral("<none>");
        };
        expectAmount("back end, refund of O2", "netRefund", 945, number(r1, "netRefund"));
        expectAmount("back end, refund of O2", "refundTax", 45, number(r1, "refundTax"));
        expectAmount("back end, refund of O5", "netRefund", 1044, number(r2, "netRefund"));
        expectAmount("back end, refund of O5", "refundTax", 144, number(r2, "refundTax"));
    }

    // ---- each guest receipt and kitchen ticket, printed from the sale's detail on the board ----
    phase("each guest receipt and kitchen ticket, printed from the sale's detail on the board");
    // Each sale's guest receipt and, while it is still in the kitchen, its kitchen ticket.
    const std::vector<std::tuple<int64_t, const TillMoney*, QStringList, QStringList>> receipts = {
        {o1, &kO1,
         {QStringLiteral("Garden Pizza (Large)"), QStringLiteral("Saffron Karahi"), QStringLiteral("SUB TOTAL 2300"),
          QStringLiteral("TAX 368 (16%)"), QStringLiteral("TOTAL Rs. 2668")},
         {QStringLiteral("Garden Pizza (Large)"), QStringLiteral(">> 1 Extra cheese"), QStringLiteral("Saffron Karahi")}},
        {o2, &kO2,
         {QStringLiteral("Saffron Karahi"), QStringLiteral("Rose Lassi"), QStringLiteral("SUB TOTAL 2300"),
          QStringLiteral("DISCOUNT 230 (10%)"), QStringLiteral("TAX 104 (5%)"), QStringLiteral("TOTAL Rs. 2174")},
         {}},
        {o3, &kO3, {QStringLiteral("Rose Lassi"), QStringLiteral("TAX 96 (16%)"), QStringLiteral("TOTAL Rs. 696")}, {}},
        // The lassi Modify Order added carries its tag on each receipt.
        {o4, &kO4,
         {QStringLiteral("Saffron Karahi"), QStringLiteral("Rose Lassi [Added]"), QStringLiteral("SUB TOTAL 1300"),
          QStringLiteral("TAX 208 (16%)"), QStringLiteral("TOTAL Rs. 1508")},
         {QStringLiteral("Saffron Karahi"), QStringLiteral("Rose Lassi [Added]")}},
        {o5, &kO5,
         {QStringLiteral("Saffron Karahi"), QStringLiteral("DISCOUNT 100 (10%)"), QStringLiteral("TAX 144 (16%)"),
          QStringLiteral("TOTAL Rs. 1044")},
         {}},
    };
    ASSERT_NO_FATAL_FAILURE(openBoard());
    for (const auto& [number, money, guest, kitchen] : receipts) {
        SCOPED_TRACE(money->name);
        // The sales still in the kitchen are under Accepted; the others were handed over.
        openOnBoard(number, kitchen.isEmpty() ? QStringLiteral("DELIVERED") : QStringLiteral("ACCEPTED"));
        if (HasFatalFailure())
            return;
        expectPrinted(std::string("guest receipt of ") + money->name, printed(QStringLiteral("printGuestButton")), guest);
        // A handed-over sale has left the kitchen: only those still in it get a ticket.
        if (!kitchen.isEmpty())
            expectPrinted(std::string("kitchen ticket of ") + money->name, printed(QStringLiteral("printKitchenButton")), kitchen);
    }

    // ---- the owner's desktop dashboard: 1D and 1M ----
    phase("the owner's desktop dashboard: 1D and 1M");
    clickThroughWindow(find(QStringLiteral("sidebarRow_ID_BD_PARENT_DASHBOARD")));
    ASSERT_TRUE(settleUntil([&] { return route() == Routes::BUSINESS_DASHBOARD_WEB; })) << route().toStdString();
    for (const char* period : {"1D", "1M"}) {
        const auto cards = dashboardFor(QString::fromLatin1(period), QStringLiteral("dash_tc_"));
        expectOwnerDashboard(std::string("desktop owner dashboard ") + period, cards);
        screenshot(QStringLiteral("journey_day_money_desktop_dashboard_") + QString::fromLatin1(period));
    }

    // ---- the sales, order and refund reports, and their files ----
    phase("the sales, order and refund reports, and their files");
    ASSERT_NO_FATAL_FAILURE(openReportOfToday("reportCard_sales", Routes::REPORTING_SALES_WEB));
    {
        const auto figures = reportFigures();
        std::map<QString, QString> asCards(figures.begin(), figures.end());
        const std::string there = listed(asCards);
        const std::string screen = "sales report, today";
        expectShown(screen, "sales", m_day.sales, cardFigure(asCards, {QStringLiteral("Total Sales")}), there);
        expectShown(screen, "orders", m_day.orders, cardFigure(asCards, {QStringLiteral("Total Orders")}), there);
        expectShown(screen, "expenses", m_day.expenses, cardFigure(asCards, {QStringLiteral("Total Expenses")}), there);
        expectShown(screen, "profit", m_day.profit, cardFigure(asCards, {QStringLiteral("Net Profit")}), there);
        for (const auto& [title, figure] : std::vector<std::pair<QString, std::pair<const char*, int64_t>>>{
                 {QStringLiteral("Refunds"), {"refunds", m_day.refunds}},
                 {QStringLiteral("Net Sales"), {"net sales", m_day.netSales}},
                 {QStringLiteral("Tax"), {"tax", m_day.tax}},
                 {QStringLiteral("Waste"), {"waste", m_day.waste}},
                 {QStringLiteral("Food Cost"), {"food cost", m_day.foodCost}},
                 {QStringLiteral("Discounts"), {"discounts", m_day.discounts}}})
            if (auto it = asCards.find(title); it != asCards.end())
                expectAmount(screen, figure.first, figure.second, it->second);
        screenshot(QStringLiteral("journey_day_money_sales_report"));
        const QStringList csv = exportReportCsv(QStringLiteral("sales_report_*.csv"));
        const std::string all = csv.join(u'|').toStdString();
        expectShown("sales report CSV", "Total Sales", m_day.sales, fileFigure(csv, QStringLiteral("Total Sales"), u','), all);
        expectShown("sales report CSV", "Total Orders", m_day.orders, fileFigure(csv, QStringLiteral("Total Orders"), u','), all);
        expectShown("sales report CSV", "CASH", m_day.cash, fileFigure(csv, QStringLiteral("CASH"), u','), all);
        expectShown("sales report CSV", "CREDIT_CARD", m_day.card, fileFigure(csv, QStringLiteral("CREDIT_CARD"), u','), all);
    }
    click(QStringLiteral("reportBack"));
    ASSERT_TRUE(settleUntil([&] { return route() == Routes::REPORTING_MAIN_WEB; }));
    ASSERT_NO_FATAL_FAILURE(openReportOfToday("reportCard_orders", Routes::REPORTING_ORDER_WEB));
    {
        const auto figures = reportFigures();
        std::map<QString, QString> asCards(figures.begin(), figures.end());
        const std::string there = listed(asCards);
        // Every order of the day is listed (the open one too); the sales are those settled.
        expectShown("order report, today", "orders", m_day.orders + 1, cardFigure(asCards, {QStringLiteral("Total Orders")}), there);
        if (auto sales = cardFigure(asCards, {QStringLiteral("Total Sales"), QStringLiteral("Revenue")}))
            expectAmount("order report, today", "sales", m_day.sales, *sales);
        screenshot(QStringLiteral("journey_day_money_order_report"));
        const QStringList csv = exportReportCsv(QStringLiteral("order_report_*.csv"));
        expectShown("order report CSV", "Total Orders", m_day.orders + 1, fileFigure(csv, QStringLiteral("Total Orders"), u','),
                    csv.join(u'|').toStdString());
    }
    click(QStringLiteral("reportBack"));
    ASSERT_TRUE(settleUntil([&] { return route() == Routes::REPORTING_MAIN_WEB && shown(QStringLiteral("reportCard_refund")); }));
    click(shown(QStringLiteral("reportCard_refund")));
    ASSERT_TRUE(settleUntil([&] {
        return route() == Routes::REPORTING_REFUND_WEB && labelOf(QStringLiteral("refundReportFigureCount")) != QStringLiteral("<none>");
    })) << route().toStdString();
    // Its figures are drawn before its summary comes; read once they name the day's two refunds.
    settleUntil([&] { return labelOf(QStringLiteral("refundReportFigureCount")) == QStringLiteral("2"); }, 5s);
    expectAmount("refund report", "refunds (count)", 2, labelOf(QStringLiteral("refundReportFigureCount")));
    expectAmount("refund report", "net refund", m_day.refunds, labelOf(QStringLiteral("refundReportFigureNet")));
    screenshot(QStringLiteral("journey_day_money_refund_report"));
    if (auto* view = dynamic_cast<RefundReportWebView*>(shown(QStringLiteral("RefundReportWebView"))); view && view->controller()) {
        RefundReportWebController* report = view->controller();
        report->exportFolder = m_ownHome->downloads();
        const QString before = report->lastExportPath;
        ASSERT_NO_FATAL_FAILURE(chooseFromBarMenu(QStringLiteral("refundReportMenu"), QStringLiteral("ExportCSV")));
        EXPECT_TRUE(settleUntil([&] { return report->lastExportPath != before; })) << toastText().toStdString();
        QFile file(report->lastExportPath);
        const QStringList csv =
            file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()).split(QRegularExpression(QStringLiteral("\r?\n"))) : QStringList{};
        const std::string all = csv.join(u'|').toStdString();
        expectShown("refund report CSV", "Refunds", 2, fileFigure(csv, QStringLiteral("Refunds"), u','), all);
        expectShown("refund report CSV", "Net refund", m_day.refunds, fileFigure(csv, QStringLiteral("Net refund"), u','), all);
    } else {
        ADD_FAILURE() << "no refund report view on " << route().toStdString();
    }

    // ---- the sales history: its refunds are the Sales Report's over the same window ----
    phase("the sales history's refunds against the sales report's");
    navigator().toNamed(Routes::BASIC_SALES_REPORT);
    std::shared_ptr<SalesHistoryController> history;
    ASSERT_TRUE(settleUntil([&] {
        history = navigator().registry().find<SalesHistoryController>();
        return history && !history->orders.loading.value() && !history->kpis.value().empty();
    })) << route().toStdString() << " " << toastText().toStdString();
    {
        const auto [from, to] = history->window();
        const boost::json::value period = boost::json::object{{"businessId", "biz-demo-001"},
                                                              {"startDate", from.toUTC().toString(Qt::ISODateWithMs).toStdString()},
                                                              {"endDate", to.toUTC().toString(Qt::ISODateWithMs).toStdString()}};
        const auto [status, reply] = reader().call("POST", QStringLiteral("reports/sales"), &period);
        ASSERT_EQ(status, 200);
        const int64_t reported = reply.at("data").at("SalesReport").at("totalRefunds").to_number<int64_t>();
        EXPECT_EQ(history->totals().totalRefunds, reported) << "the sales history counts another day's refunds";
        // The window holds today, when both of the day's refunds were made.
        if (from <= fw::Clock::instance().now() && fw::Clock::instance().now() <= to) {
            EXPECT_EQ(reported, m_day.refunds);
        }
        expectAmount("sales history", "refunds", history->totals().totalRefunds, labelOf(QStringLiteral("salesKpiValue_totalRefunds")));
        screenshot(QStringLiteral("journey_day_money_sales_history"));
    }
    history.reset();
    ASSERT_NO_FATAL_FAILURE(signOut());

    // ---- the cashier's home: the cashier's own sales of the day ----
    // The cashier's home is the cashier's own: "Today's Orders" counts the orders the cashier rang
    // today and "Revenue" their settled sales, by the same count of a day's money (a paid sale
    // counts before it is handed over); the online orders and the owner's are not theirs.
    phase("the cashier's home: the cashier's own sales of the day");
    const QString attendanceRead = QStringLiteral("REQ GET /api/v1/attendances");
    const int attendanceReadsBefore = int(m_backend.waitForLines(attendanceRead, 0).size());
    ASSERT_NO_FATAL_FAILURE(signIn(QStringLiteral("cashier"), testsupport::LocalBackend::demoPin(QStringLiteral("cashier")), true));
    // The home is read once its cards are drawn: on a busy machine the page shows before its
    // loading shimmer does, so "no shimmer" alone may hold before anything has loaded.
    const auto cashiersCardsDrawn = [&] {
        const auto cards = kpiCards();
        return cards.count(QStringLiteral("Revenue")) > 0 && cards.count(QStringLiteral("Today's Orders")) > 0;
    };
    ASSERT_TRUE(settleUntil([&] {
        return shown(QStringLiteral("CashierDashboardWebView")) && !shown(QStringLiteral("roleDashboardShimmer"))
            && cashiersCardsDrawn();
    })) << route().toStdString() << ": " << listed(kpiCards());
    {
        const auto cards = kpiCards();
        const std::string there = listed(cards);
        bool salesSeen = false;
        bool ordersSeen = false;
        for (const auto& [title, value] : cards) {
            if (title == QStringLiteral("Revenue")) {
                salesSeen = true;
                expectAmount("cashier's home", title.toStdString(), kCashiersSales, value);
            }
            if (title == QStringLiteral("Today's Orders")) {
                ordersSeen = true;
                expectAmount("cashier's home", title.toStdString(), kCashiersOrders, value);
            }
        }
        if (!salesSeen)
            expectShown("cashier's home", "Revenue", kCashiersSales, std::nullopt, there);
        if (!ordersSeen)
            expectShown("cashier's home", "Today's Orders", kCashiersOrders, std::nullopt, there);
        screenshot(QStringLiteral("journey_day_money_cashier_home"));
    }
    // The home reads the cashier's check-in once its orders are in; signed out before that read
    // reached the back end, it would come with the session the sign-out revoked, and be refused.
    ASSERT_GT(m_backend.waitForLines(attendanceRead, attendanceReadsBefore + 1).size(), attendanceReadsBefore)
        << "the cashier's home never read the cashier's check-in";
    ASSERT_NO_FATAL_FAILURE(signOut());

    // ---- the owner's phone dashboard: 1D and 1M ----
    phase("the owner's phone dashboard: 1D and 1M");
    killProgram();
    m_phoneLayout = true;
    ASSERT_NO_FATAL_FAILURE(startProgram());
    installRoll();
    ASSERT_NO_FATAL_FAILURE(signInAsDemo(QStringLiteral("owner")));
    ASSERT_TRUE(settleUntil([&] { return route() == Routes::DASHBOARD_ADMIN_MOB; })) << route().toStdString();
    for (const char* period : {"1D", "1M"}) {
        const auto cards = dashboardFor(QString::fromLatin1(period), QStringLiteral("mob_tc_"));
        expectOwnerDashboard(std::string("phone owner dashboard ") + period, cards);
        screenshot(QStringLiteral("journey_day_money_phone_dashboard_") + QString::fromLatin1(period));
    }
    killProgram();
    m_phoneLayout = false;
    ASSERT_NO_FATAL_FAILURE(startProgram());
    installRoll();

    // ---- End of Day on the window, and its files ----
    phase("End of Day on the window, and its files");
    ASSERT_TRUE(settleUntil([&] {
        return route() == Routes::BUSINESS_DASHBOARD_WEB || route() == Routes::LOGNIN_STEP0_OPTIONS_WEB;
    })) << route().toStdString();
    if (route() == Routes::LOGNIN_STEP0_OPTIONS_WEB) {
        ASSERT_NO_FATAL_FAILURE(signInAsDemo(QStringLiteral("owner")));
    }
    navigator().toNamed(Routes::END_OF_DAY_WEB);
    ASSERT_TRUE(settleUntil([&] { return route() == Routes::END_OF_DAY_WEB && find(QStringLiteral("closingBalanceField")); }))
        << route().toStdString() << " " << toastText().toStdString();
    // The close form offers the cash the drawer should hold, as the back end works it out for
    // the open day.
    {
        const boost::json::value active = get(QStringLiteral("business-days/active?businessId=biz-demo-001"));
        const boost::json::value* expected = nullptr;
        if (active.is_object())
            if (const auto* summary = active.as_object().if_contains("summary"); summary && summary->is_object())
                expected = summary->as_object().if_contains("expectedClosingBalance");
        const QString offered = expected && expected->is_number() ? QString::number(expected->to_number<double>(), 'f', 2)
                                                                  : QStringLiteral("<none>");
        const auto field = [&] {
            auto* edit = qobject_cast<QLineEdit*>(find(QStringLiteral("closingBalanceField")));
            return edit ? edit->text() : QStringLiteral("<none>");
        };
        settleUntil([&] { return field() == offered; });
        expectText("End of Day", "closing balance offered", offered, field());
    }
    typeInto(QStringLiteral("closingBalanceField"), QStringLiteral("5000.00"));
    click(QStringLiteral("endDayButton"));
    ASSERT_TRUE(settleUntil([&] { return find(QStringLiteral("eodReportView")) != nullptr; })) << toastText().toStdString();
    settle(300ms);
    for (const ShownFigure& f : kEndOfDayScreen)
        expectAmount("End of Day", f.name, m_day.*f.figure, labelOf(QString::fromLatin1(f.name)));
    screenshot(QStringLiteral("journey_day_money_end_of_day"));
    // What the back end kept of the closed day.
    {
        const boost::json::value days = get(QStringLiteral("business-days?businessId=biz-demo-001"));
        const boost::json::object* summary = nullptr;
        if (days.is_array() && !days.as_array().empty())
            if (const auto* s = days.as_array().at(0).as_object().if_contains("summary"); s && s->is_object())
                summary = &s->as_object();
        ASSERT_NE(summary, nullptr) << boost::json::serialize(days);
        const auto figureAt = [&](const char* key) {
            const auto* at = summary->if_contains(key);
            return at && at->is_number() ? QString::number(at->to_number<double>()) : QStringLiteral("<none>");
        };
        for (const ShownFigure& f : kClosedDay)
            expectAmount("back end, closed day", f.name, m_day.*f.figure, figureAt(f.name));
        expectAmount("back end, closed day", "uncollectedSales", kStillOpen, figureAt("uncollectedSales"));
    }
    // The CSV and the PDF of End of Day.
    for (const char* kind : {"csv", "pdf"}) {
        QToolButton* button = nullptr;
        ASSERT_TRUE(settleUntil([&] {
            button = qobject_cast<QToolButton*>(shown(QStringLiteral("eodExportButton")));
            return button && button->isEnabled() && button->menu();
        })) << kind;
        QAction* entry = button->menu()->findChild<QAction*>(QStringLiteral("eodExport_") + QString::fromLatin1(kind));
        ASSERT_NE(entry, nullptr) << kind;
        entry->trigger();
        QString path;
        ASSERT_TRUE(settleUntil([&] {
            path = downloaded(QStringLiteral("eod_report_*.") + QString::fromLatin1(kind));
            return !path.isEmpty() && toastText() == exportedText(kind);
        })) << kind;
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        const bool csv = qstrcmp(kind, "csv") == 0;
        const QStringList lines = csv ? QString::fromUtf8(bytes).split(QStringLiteral("\r\n")) : testsupport::readPdf(bytes).lines;
        const QChar separator = csv ? QChar(u',') : QChar(u' ');
        const std::string screen = std::string("End of Day ") + kind;
        for (const ShownFigure& f : kEndOfDayFiles)
            expectShown(screen, f.name, m_day.*f.figure, fileFigure(lines, QString::fromLatin1(f.name), separator),
                        lines.join(u'|').toStdString());
    }
}

TEST_F(DayMoneyJourney, EveryScreenCountsTheDaysMoneyAlike)
{
    runTheDay();
}

TEST_F(DayMoneyAcrossMidnightJourney, EveryScreenCountsTheDaysMoneyAlikeWhenTheDayCrossesMidnightUtc)
{
    // The day opened at 22:00 UTC yesterday (03:00 in Karachi today) and the clocks start at 11:00
    // in Karachi: the whole day, its sale before midnight UTC too, is on one date of the business.
    const QTimeZone karachi("Asia/Karachi");
    const QDateTime midnightUtc(m_backend.now().date(), QTime(0, 0), QTimeZone::utc());
    ASSERT_EQ(m_clock->now().toTimeZone(karachi).date(), midnightUtc.addSecs(-2 * 3600).toTimeZone(karachi).date());
    runTheDay();
}

} // namespace day_money_journey
