// The owner's periods on the dashboards, desktop and phone: each reaches from one minute past
// midnight the filter's days ago to the end of today on the business's clock, so "1D" is
// yesterday and today. The business sold 20 days ago, 5 days ago, yesterday (with a waste) and
// today, each day opened and closed in its own hours by the back end's clock; the cards of 1D, 1W
// and 1M must show the figures worked out by hand below, with the wording of their period, and the
// Sales report over the same days must show the same money.
#include "app/core/constants/routes.h"
#include "app/custom_widgets/pickers/date_picker_dialogs.h"
#include "app/modules/dashboard/mobile/admin_dashboard_copy_controller.h"
#include "app/modules/dashboard/shared/controllers/business_dashboard_desktop_controller.h"
#include "app/modules/dashboard/shared/widgets/dashboard_cards_widgets.h"
#include "e2e/journey_seed.h"
#include "e2e/program_journey.h"
#include "e2e/second_till.h"

#include <QtCore/QRegularExpression>
#include <QtCore/QTimeZone>
#include <QtWidgets/QApplication>

#include <algorithm>
#include <map>
#include <optional>

namespace owner_dashboard_periods_journey {

using namespace std::chrono_literals;

// ---- the business's days, worked out by hand ----
//
// Each sale is two of one burger rung at the counter, taxed 16 % in cash and 5 % by card; each
// burger was bought in 20 days ago at a known cost:
//   S20  20 days ago, 2 × Classic Beef Burger 650, cash: 1300 + tax 208 = 1508, cost 2 × 250 = 500
//   S5    5 days ago, 2 × Classic Beef Burger 650, cash: 1508, tax 208, cost 500
//   SY   yesterday,   2 × Zinger Burger 700, card: 1400 + tax 70 = 1470, cost 2 × 350 = 700;
//        and 1 Zinger Burger thrown away: waste at its cost 350 (700 at its price)
//   ST   today,       2 × Double Patty Burger 750, cash: 1500 + tax 240 = 1740, cost 2 × 300 = 600
// Profit = sales − tax − food cost − waste − expenses (none).
//   1D (yesterday and today): sales 1470 + 1740 = 3210, orders 2, tax 310, cost 1300, waste 350,
//      profit 3210 − 310 − 1300 − 350 = 1250
//   1W (the last seven days and today): + S5: sales 4718, orders 3, tax 518, cost 1800, waste 350,
//      profit 4718 − 518 − 1800 − 350 = 2050
//   1M (the last thirty days and today): + S20: sales 6226, orders 4, tax 726, cost 2300,
//      waste 350, profit 6226 − 726 − 2300 − 350 = 2850
struct PeriodFigures {
    const char* period;
    int daysBack; // the Sales report's first day: today less this many days
    const char* wording;
    int64_t sales, orders, foodCost, waste, profit;
};
constexpr PeriodFigures kPeriods[] = {
    {"1D", 1, "vs last 1 day", 3210, 2, 1300, 350, 1250},
    {"1W", 7, "vs last 1 week", 4718, 3, 1800, 350, 2050},
    {"1M", 30, "vs last 1 month", 6226, 4, 2300, 350, 2850},
};

const QTimeZone& karachi()
{
    static const QTimeZone zone("Asia/Karachi");
    return zone;
}

// The demo restaurant with none of the three burgers in stock, so the stock bought in for the
// journey sets their cost alone.
QString periodSeed()
{
    return journey::seededFixture([](boost::json::value& seed) {
        for (auto& p : seed.as_object()["products"].as_array()) {
            const auto& id = p.at("id").as_string();
            if (id == "prd-001" || id == "prd-002" || id == "prd-003")
                p.as_object()["stock"] = 0;
        }
    });
}

// The first number in a shown text ("Rs. 3,210.00", "3210", "Total Sales: 3,210" → 3210).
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

class OwnerDashboardPeriodsJourney : public journey::ProgramJourney {
protected:
    // Tokens outlive the twenty days the seed walks through on the back end's clock.
    OwnerDashboardPeriodsJourney()
        : journey::ProgramJourney(testsupport::LocalBackend::Options{
              .accessTtlSeconds = 40 * 86400, .clockAt = journey::businessMorning(), .fixture = periodSeed()})
    {}

    struct Card {
        QString value, footer;
    };

    QDate today() const { return m_clock->now().toTimeZone(karachi()).date(); }

    // One day of the business on the back end's clock: 11:00 in Karachi `daysBack` days ago the
    // owner opens it, the cashier sells `sale` and it is handed over; `close` ends the day at 23:00.
    void runDay(e2e::SecondTill& owner, e2e::SecondTill& cashier, int daysBack, const e2e::TillSale& sale, bool close,
                const std::function<void()>& during = {})
    {
        const QDate day = today().addDays(-daysBack);
        ASSERT_NO_FATAL_FAILURE(setBackendClock(owner, QDateTime(day, QTime(11, 0), karachi())));
        ASSERT_TRUE(owner.openDay()) << day.toString(Qt::ISODate).toStdString();
        if (during) {
            ASSERT_NO_FATAL_FAILURE(during());
        }
        const int64_t number = cashier.sell(sale);
        ASSERT_GT(number, 0) << day.toString(Qt::ISODate).toStdString();
        const auto [listed, orders] = owner.call("GET", QStringLiteral("pos/orders?businessId=biz-demo-001&limit=50"));
        ASSERT_EQ(listed, 200);
        QString id;
        for (const auto& o : orders.at("data").as_array())
            if (o.at("orderNo").to_number<int64_t>() == number)
                id = QString::fromStdString(std::string(o.at("id").as_string()));
        ASSERT_FALSE(id.isEmpty()) << number;
        const boost::json::value handedOver{{"businessId", "biz-demo-001"}, {"newStatus", "DELIVERED"}};
        ASSERT_EQ(owner.call("PATCH", QStringLiteral("pos/orders/") + id, &handedOver).first, 200);
        if (!close)
            return;
        ASSERT_NO_FATAL_FAILURE(setBackendClock(owner, QDateTime(day, QTime(23, 0), karachi())));
        const auto [known, active] = owner.call("GET", QStringLiteral("business-days/active?businessId=biz-demo-001"));
        ASSERT_EQ(known, 200);
        boost::system::error_code missing;
        const auto* dayId = active.find_pointer("/data/id", missing);
        ASSERT_TRUE(dayId && dayId->is_string()) << boost::json::serialize(active);
        const boost::json::value closing{{"actualClosingBalance", 500}};
        const auto [closed, reply] = owner.call("POST", QStringLiteral("business-days/") + QString::fromStdString(std::string(dayId->get_string())) + QStringLiteral("/close"), &closing);
        ASSERT_EQ(closed, 200) << boost::json::serialize(reply);
    }
    static void setBackendClock(e2e::SecondTill& owner, const QDateTime& at)
    {
        const boost::json::value body{{"at", at.toUTC().toString(Qt::ISODateWithMs).toStdString()}};
        const auto [status, reply] = owner.call("POST", QStringLiteral("test/clock"), &body);
        ASSERT_EQ(status, 200) << boost::json::serialize(reply);
    }

    // The seed: the burgers bought in, then the four days of sales; the back end's clock ends
    // where the program's is.
    void seedTheDays()
    {
        e2e::SecondTill owner(m_backend.apiRoot());
        e2e::SecondTill cashier(m_backend.apiRoot());
        ASSERT_TRUE(owner.signIn(QStringLiteral("owner")));
        ASSERT_TRUE(cashier.signIn(QStringLiteral("cashier")));
        const auto buyIn = [&] {
            const auto line = [](const char* id, const char* product, int64_t unitCostMinor) {
                return boost::json::object{{"id", id},
                                           {"productId", product},
                                           {"quantity", 10},
                                           {"purchaseUnitCostMinor", unitCostMinor},
                                           {"lineTotalCostMinor", 10 * unitCostMinor}};
            };
            const boost::json::value body{{"businessId", "biz-demo-001"},
                                          {"historyLines",
                                           {line("0d1b00000000000000000000000000b1", "prd-001", 25000),
                                            line("0d1b00000000000000000000000000b2", "prd-002", 35000),
                                            line("0d1b00000000000000000000000000b3", "prd-003", 30000)}},
                                          {"documentMeta", {{"invoiceNumber", "OP-1"}, {"notes", "Burgers for the month"}}}};
            const auto [status, reply] = owner.call("POST", QStringLiteral("inventory-writes/stock-in"), &body);
            ASSERT_EQ(status, 200) << boost::json::serialize(reply);
        };
        const e2e::TillSale classic{};
        const e2e::TillSale zinger{.productId = "prd-002", .productName = "Zinger Burger", .unitPrice = 700, .method = "CREDIT_CARD"};
        const e2e::TillSale doublePatty{.productId = "prd-003", .productName = "Double Patty Burger", .unitPrice = 750};
        ASSERT_NO_FATAL_FAILURE(runDay(owner, cashier, 20, classic, true, buyIn));
        ASSERT_NO_FATAL_FAILURE(runDay(owner, cashier, 5, classic, true));
        ASSERT_NO_FATAL_FAILURE(runDay(owner, cashier, 1, zinger, true, [&] {
            const boost::json::value body{{"businessId", "biz-demo-001"},
                                          {"reasonCode", "002"},
                                          {"bundles",
                                           {{{"bundleQuantity", 1},
                                             {"sourceProductId", "prd-002"},
                                             {"sourceKind", "general"},
                                             {"lines", {{{"productId", "prd-002"}, {"quantityPerBundle", 1}}}}}}}};
            const auto [status, reply] = owner.call("POST", QStringLiteral("wastes/complete"), &body);
            ASSERT_EQ(status, 200) << boost::json::serialize(reply);
        }));
        // Today's day opens where the program's clock stands.
        ASSERT_NO_FATAL_FAILURE(setBackendClock(owner, m_clock->now()));
        ASSERT_TRUE(owner.openDay());
        ASSERT_GT(cashier.sell(doublePatty), 0);
        const auto [listed, orders] = owner.call("GET", QStringLiteral("pos/orders?businessId=biz-demo-001&limit=50"));
        ASSERT_EQ(listed, 200);
        for (const auto& o : orders.at("data").as_array())
            if (o.at("lines").as_array()[0].at("productId") == "prd-003") {
                const boost::json::value handedOver{{"businessId", "biz-demo-001"}, {"newStatus", "DELIVERED"}};
                ASSERT_EQ(owner.call("PATCH", QStringLiteral("pos/orders/") + QString::fromStdString(std::string(o.at("id").as_string())),
                                     &handedOver)
                              .first,
                          200);
            }
    }

    // The owner's dashboard (desktop or phone) for `period`: each card shown, by title, once five
    // cards of the period are drawn (their wording is the period's: the cards of the period before
    // may still be on screen a moment).
    std::map<QString, Card> dashboardFor(const QString& period, const QString& cardPrefix, const QString& wording)
    {
        const QString button = QStringLiteral("dashboardPeriod_") + period;
        EXPECT_TRUE(settleUntil([&] { return shown(button) != nullptr; })) << button.toStdString() << " on " << route().toStdString();
        if (QWidget* b = shown(button))
            clickThroughWindow(b);
        const auto owner = [&]() -> std::shared_ptr<BusinessDashboardDesktopController> {
            if (auto phone = navigator().registry().find<AdminDashboardCopyController>())
                return phone;
            return navigator().registry().find<BusinessDashboardDesktopController>();
        };
        std::map<QString, Card> cards;
        const bool loaded = settleUntil([&] {
            auto c = owner();
            if (!c || c->isTopCardsLoading.value() || c->selectedTopLevelFilter.value().key != period)
                return false;
            cards.clear();
            for (auto* w : m_window->findChildren<QWidget*>())
                if (auto* card = dynamic_cast<DashboardTopCard*>(w); card && card->isVisible() && card->objectName().startsWith(cardPrefix))
                    cards[card->data().title] = Card{card->shownValue(), card->footerText()};
            return cards.size() == 5
                   && std::all_of(cards.begin(), cards.end(), [&](const auto& c) { return c.second.footer == wording; });
        });
        EXPECT_TRUE(loaded) << period.toStdString() << " on " << route().toStdString() << ": " << cards.size() << " cards; "
                            << toastText().toStdString();
        return cards;
    }
    // What the cards of `f` must read: the money and the wording of the period, on every card.
    static void expectCards(const std::string& screen, const PeriodFigures& f, const std::map<QString, Card>& cards,
                            const QStringList& salesTitles, const QStringList& wasteTitles)
    {
        const auto figure = [&](const QStringList& titles) -> std::optional<double> {
            for (const QString& t : titles)
                if (auto it = cards.find(t); it != cards.end())
                    return amountIn(it->second.value);
            return std::nullopt;
        };
        std::string there;
        for (const auto& [title, card] : cards)
            there += title.toStdString() + "=\"" + card.value.toStdString() + "\" (" + card.footer.toStdString() + "); ";
        EXPECT_EQ(figure(salesTitles), std::optional<double>(double(f.sales))) << screen << " sales: " << there;
        EXPECT_EQ(figure({QStringLiteral("Profit")}), std::optional<double>(double(f.profit))) << screen << " profit: " << there;
        EXPECT_EQ(figure(wasteTitles), std::optional<double>(double(f.waste))) << screen << " waste: " << there;
        EXPECT_EQ(figure({QStringLiteral("New Users")}), std::optional<double>(0.0)) << screen << " new users: " << there;
        ASSERT_EQ(cards.size(), 5u) << screen << ": " << there;
        for (const auto& [title, card] : cards)
            EXPECT_EQ(card.footer, QString::fromLatin1(f.wording)) << screen << " " << title.toStdString();
    }
};

TEST_F(OwnerDashboardPeriodsJourney, EachPeriodCountsItsDaysOnBothDashboardsAndTheSalesReportOfTheSameDays)
{
    ASSERT_NO_FATAL_FAILURE(seedTheDays());
    DashboardTopCard::valuesVisible().set(true);
    // The choice lives as long as the program: the next journey's program starts with it hidden.
    const std::shared_ptr<void> hideAgain(nullptr, [](void*) { DashboardTopCard::valuesVisible().set(false); });

    // ---- the desktop dashboard, then the Sales report of the same days ----
    e2e::SecondTill reader(m_backend.apiRoot());
    ASSERT_TRUE(reader.signIn(QStringLiteral("owner")));
    ASSERT_NO_FATAL_FAILURE(signInAsDemo(QStringLiteral("owner")));
    ASSERT_TRUE(settleUntil([&] { return route() == Routes::BUSINESS_DASHBOARD_WEB; })) << route().toStdString();
    for (const PeriodFigures& f : kPeriods) {
        const QString period = QString::fromLatin1(f.period);
        const auto cards = dashboardFor(period, QStringLiteral("dash_tc_"), QString::fromLatin1(f.wording));
        expectCards(std::string("desktop dashboard ") + f.period, f, cards, {QStringLiteral("Revenue")}, {QStringLiteral("Waste")});
        screenshot(QStringLiteral("journey_owner_dashboard_periods_desktop_") + period);
        // The period asked of the back end: from 00:00:59 the filter's days ago to 23:59:59.999 today,
        // on the business's clock.
        auto controller = navigator().registry().find<BusinessDashboardDesktopController>();
        ASSERT_NE(controller, nullptr);
        EXPECT_EQ(controller->fromDate(), QDateTime(today(), QTime(0, 0, 59), karachi()).addSecs(-qint64(f.daysBack) * 86400));
        EXPECT_EQ(controller->toDate(), QDateTime(today(), QTime(23, 59, 59, 999), karachi()));
        // The back end's sales report over the dashboard's own window counts the same money, its
        // food cost at cost among it.
        const boost::json::value window{{"businessId", "biz-demo-001"},
                                        {"startDate", controller->fromDate().toUTC().toString(Qt::ISODateWithMs).toStdString()},
                                        {"endDate", controller->toDate().toUTC().toString(Qt::ISODateWithMs).toStdString()}};
        const auto [status, reply] = reader.call("POST", QStringLiteral("reports/sales"), &window);
        ASSERT_EQ(status, 200) << boost::json::serialize(reply);
        const auto number = [&](const char* pointer) {
            boost::system::error_code missing;
            const boost::json::value* v = reply.find_pointer(pointer, missing);
            return v && v->is_number() ? std::optional<double>(v->to_number<double>()) : std::nullopt;
        };
        EXPECT_EQ(number("/data/SalesReport/totalSales"), std::optional<double>(double(f.sales))) << f.period;
        EXPECT_EQ(number("/data/SalesReport/totalOrders"), std::optional<double>(double(f.orders))) << f.period;
        EXPECT_EQ(number("/data/SalesReport/summary/totalFoodCost"), std::optional<double>(double(f.foodCost))) << f.period;
        EXPECT_EQ(number("/data/SalesReport/summary/totalProfit"), std::optional<double>(double(f.profit))) << f.period;
        // Yesterday's card sale is in every window.
        EXPECT_EQ(number("/data/SalesReport/salesByPaymentMethod/CREDIT_CARD"), std::optional<double>(1470.0)) << f.period;
    }

    for (const PeriodFigures& f : kPeriods) {
        SCOPED_TRACE(f.period);
        if (route() != Routes::REPORTING_MAIN_WEB) {
            ASSERT_NO_FATAL_FAILURE(openFromSideMenu(QStringLiteral("ID_BD_PARENT_INSIGHTS"), QStringLiteral("ID_BD_REPORT"), [&] {
                return route() == Routes::REPORTING_MAIN_WEB && shown(QStringLiteral("reportCard_sales"));
            }));
        }
        click(QStringLiteral("reportCard_sales"));
        ASSERT_TRUE(settleUntil([&] { return route() == Routes::REPORTING_SALES_WEB && shown(QStringLiteral("reportChipCustom")); }))
            << route().toStdString();
        click(QStringLiteral("reportChipCustom"));
        kit::DateRangePickerDialog* picker = nullptr;
        ASSERT_TRUE(settleUntil([&] {
            for (QWidget* w : QApplication::allWidgets())
                if (w->objectName() == QLatin1String("dateRangePicker") && w->isVisible())
                    picker = dynamic_cast<kit::DateRangePickerDialog*>(w);
            return picker != nullptr;
        }));
        picker->tapDay(today().addDays(-f.daysBack));
        picker->tapDay(today());
        click(QStringLiteral("dateRangeSave"));
        std::map<QString, QString> figures;
        const auto read = [&] {
            figures.clear();
            for (QWidget* card : m_window->findChildren<QWidget*>(QStringLiteral("reportKpi")))
                if (card->isVisible()) {
                    const QString text = card->accessibleName();
                    const int colon = text.indexOf(QStringLiteral(": "));
                    figures[colon < 0 ? text : text.left(colon)] = colon < 0 ? QString() : text.mid(colon + 2);
                }
            return !shown(QStringLiteral("reportLoading")) && amountIn(figures[QStringLiteral("Total Orders")])
                   == std::optional<double>(double(f.orders));
        };
        const bool loaded = settleUntil(read);
        std::string there;
        for (const auto& [title, value] : figures)
            there += title.toStdString() + "=\"" + value.toStdString() + "\"; ";
        EXPECT_TRUE(loaded) << there;
        const std::pair<const char*, int64_t> expected[] = {
            {"Total Sales", f.sales}, {"Total Orders", f.orders}, {"Net Profit", f.profit}};
        for (const auto& [title, amount] : expected)
            EXPECT_EQ(amountIn(figures[QString::fromLatin1(title)]), std::optional<double>(double(amount))) << title << ": " << there;
        screenshot(QStringLiteral("journey_owner_dashboard_periods_sales_report_") + QString::fromLatin1(f.period));
        click(QStringLiteral("reportBack"));
        ASSERT_TRUE(settleUntil([&] { return route() == Routes::REPORTING_MAIN_WEB; }));
    }
    ASSERT_NO_FATAL_FAILURE(signOut());

    // ---- the phone dashboard ----
    killProgram();
    m_phoneLayout = true;
    ASSERT_NO_FATAL_FAILURE(startProgram());
    ASSERT_NO_FATAL_FAILURE(signInAsDemo(QStringLiteral("owner")));
    ASSERT_TRUE(settleUntil([&] { return route() == Routes::DASHBOARD_ADMIN_MOB; })) << route().toStdString();
    for (const PeriodFigures& f : kPeriods) {
        const QString period = QString::fromLatin1(f.period);
        const auto cards = dashboardFor(period, QStringLiteral("mob_tc_"), QString::fromLatin1(f.wording));
        expectCards(std::string("phone dashboard ") + f.period, f, cards, {QStringLiteral("Total Sales")},
                    {QStringLiteral("Total Waste")});
        screenshot(QStringLiteral("journey_owner_dashboard_periods_phone_") + period);
    }
}

} // namespace owner_dashboard_periods_journey
