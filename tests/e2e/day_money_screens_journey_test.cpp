// A day's money on the screens that show it, against the local back end: a cash sale paid at the
// second till and not yet handed over is today's revenue on the cashier's phone home (This Week
// never below it), and the owner's dashboards on the desktop and the phone show for "1D" what the
// back end answers for today's business day on the business's own clock (UTC+5), whatever zone
// this computer keeps.
#include "app/core/utils/app_utils.h"
#include "app/modules/dashboard/shared/services/dashboard_cards.h"
#include "app/modules/dashboard/shared/widgets/dashboard_cards_widgets.h"
#include "e2e/journey_seed.h"
#include "e2e/program_journey.h"
#include "e2e/second_till.h"

#include <QtCore/QUrlQuery>
#include <QtWidgets/QLabel>

#include <boost/json.hpp>

#include <memory>

namespace day_money_screens_journey_test {

using namespace std::chrono_literals;

const QString kBiz = QStringLiteral("biz-demo-001");

// Today's business day of the demo restaurant, which keeps UTC+5: its midnight to 23:59:59.999.
std::pair<QString, QString> todaysBounds(const QDateTime& now)
{
    const QTimeZone business(5 * 3600);
    const QDate today = now.toTimeZone(business).date();
    return {QDateTime(today, QTime(0, 0), business).toUTC().toString(Qt::ISODateWithMs),
            QDateTime(today, QTime(23, 59, 59, 999), business).toUTC().toString(Qt::ISODateWithMs)};
}

int64_t whole(const QString& shown)
{
    QString digits = shown;
    digits.remove(QLatin1Char(','));
    bool ok = false;
    const qlonglong n = digits.toLongLong(&ok);
    EXPECT_TRUE(ok) << shown.toStdString();
    return n;
}

class DayMoneyScreensJourney : public journey::ProgramJourney {
protected:
    // The clocks start at 11:00 on the business's clock: the sale and the question for today's
    // business day are on one date of it at any hour.
    DayMoneyScreensJourney() : journey::ProgramJourney(testsupport::LocalBackend::Options{.clockAt = journey::businessMorning()}) {}
    DashboardTopCard* card(const QString& prefix)
    {
        for (auto* w : m_window->findChildren<QWidget*>())
            if (auto* c = dynamic_cast<DashboardTopCard*>(w); c && c->isVisible() && c->objectName().startsWith(prefix))
                return c;
        return nullptr;
    }
    // What the back end answers the owner for today's business day on `path`.
    boost::json::value askedForToday(e2e::SecondTill& owner, const char* path)
    {
        const auto [from, to] = todaysBounds(m_clock->now());
        QUrlQuery query;
        query.addQueryItem(QStringLiteral("businessId"), kBiz);
        query.addQueryItem(QStringLiteral("startDate"), from);
        query.addQueryItem(QStringLiteral("endDate"), to);
        query.addQueryItem(QStringLiteral("orderDataMode"), QStringLiteral("actual"));
        const auto [status, reply] =
            owner.call("GET", QString::fromLatin1(path) + QLatin1Char('?') + query.toString(QUrl::FullyEncoded));
        EXPECT_EQ(status, 200) << boost::json::serialize(reply);
        return reply;
    }
    // A cash sale of the second till, paid in full and left at the kitchen (not handed over); its
    // total as the back end recorded it, with its payment.
    int64_t paidCashSale(e2e::SecondTill& till)
    {
        const int64_t number = till.sell();
        if (number <= 0)
            return -1;
        const auto [status, reply] = till.call("GET", QStringLiteral("pos/orders?businessId=%1&limit=100").arg(kBiz));
        EXPECT_EQ(status, 200);
        for (const auto& listed : reply.at("data").as_array()) {
            const auto& sold = listed.as_object();
            if (sold.at("orderNo").to_number<int64_t>() != number)
                continue;
            EXPECT_NE(sold.at("workflowState").as_string(), "DELIVERED");
            EXPECT_EQ(sold.at("totals").at("paid"), sold.at("totals").at("total"));
            return sold.at("totals").at("total").to_number<int64_t>();
        }
        ADD_FAILURE() << "the sale " << number << " is not listed";
        return -1;
    }
    // A paid cash sale of the second till, then the owner signs in and chooses "1D": the sales card
    // reads what the back end's `path` answers at `pointer` for today's business day, over one day.
    void ownerSeesTodaysBusinessDay(const char* path, const char* pointer, const char* cardPrefix, const char* shot)
    {
        showFigures();
        ASSERT_NO_FATAL_FAILURE(openDay());
        e2e::SecondTill cashier(m_backend.apiRoot());
        ASSERT_TRUE(cashier.signIn(QStringLiteral("cashier")));
        ASSERT_GT(paidCashSale(cashier), 0);
        e2e::SecondTill owner(m_backend.apiRoot());
        ASSERT_TRUE(owner.signIn(QStringLiteral("owner")));

        ASSERT_NO_FATAL_FAILURE(signInAsDemo(QStringLiteral("owner")));
        ASSERT_TRUE(settleUntil([&] { return shown(QStringLiteral("dashboardPeriod_1D")) != nullptr; }));
        click(shown(QStringLiteral("dashboardPeriod_1D")));
        const boost::json::value today = askedForToday(owner, path);
        boost::system::error_code missing;
        const boost::json::value* sales = today.find_pointer(pointer, missing);
        ASSERT_NE(sales, nullptr) << boost::json::serialize(today);
        ASSERT_TRUE(sales->is_number()) << boost::json::serialize(today);
        const QString expected = dashboard::formatKpiValue(Decimal::fromInt(sales->to_number<int64_t>()));
        const QString prefix = QString::fromLatin1(cardPrefix);
        ASSERT_TRUE(settleUntil([&] {
            DashboardTopCard* c = card(prefix);
            return c && c->data().value == expected && c->data().duration == QLatin1String("1");
        })) << (card(prefix) ? card(prefix)->data().value.toStdString() : "none") << " expected " << expected.toStdString();
        settle(200ms);
        screenshot(QString::fromLatin1(shot));
    }
    void showFigures()
    {
        DashboardTopCard::valuesVisible().set(true);
        m_hideAgain = std::shared_ptr<void>(nullptr, [](void*) { DashboardTopCard::valuesVisible().set(false); });
    }
    std::shared_ptr<void> m_hideAgain;
};

class DayMoneyPhoneJourney : public DayMoneyScreensJourney {
protected:
    DayMoneyPhoneJourney() { m_phoneLayout = true; }
};

TEST_F(DayMoneyPhoneJourney, APaidCashSaleIsTheCashiersRevenueBeforeItIsHandedOver)
{
    showFigures();
    ASSERT_NO_FATAL_FAILURE(openDay());
    e2e::SecondTill cashier(m_backend.apiRoot());
    ASSERT_TRUE(cashier.signIn(QStringLiteral("cashier")));
    const int64_t sale = paidCashSale(cashier);
    ASSERT_GT(sale, 0);

    ASSERT_NO_FATAL_FAILURE(signInAsDemo(QStringLiteral("cashier")));
    ASSERT_TRUE(settleUntil([&] { return shown(QStringLiteral("CashierDashboardWebView")) && card(QStringLiteral("cashier_tc_sales_")); }))
        << route().toStdString() << " " << toastText().toStdString();
    settle(200ms);
    DashboardTopCard* revenue = card(QStringLiteral("cashier_tc_sales_"));
    DashboardTopCard* week = card(QStringLiteral("cashier_tc_week_"));
    ASSERT_NE(revenue, nullptr);
    ASSERT_NE(week, nullptr);
    EXPECT_EQ(revenue->data().value, AppUtils::formatIndianNumber(sale));
    EXPECT_GE(whole(week->data().value), whole(revenue->data().value));
    screenshot(QStringLiteral("day_money_cashier_home_phone"));
}

TEST_F(DayMoneyPhoneJourney, TheOwnersPhoneDashboardShowsTodaysBusinessDay)
{
    ASSERT_NO_FATAL_FAILURE(ownerSeesTodaysBusinessDay("admin-dashboard/metrics", "/data/topCards/sales/value", "mob_tc_sales_",
                                                       "day_money_owner_dashboard_phone_1D"));
}

TEST_F(DayMoneyScreensJourney, TheOwnersDesktopDashboardShowsTodaysBusinessDay)
{
    ASSERT_NO_FATAL_FAILURE(ownerSeesTodaysBusinessDay("admin-dashboard/summary", "/data/Revenue/totalRevenue", "dash_tc_sales_",
                                                       "day_money_owner_dashboard_desktop_1D"));
}

} // namespace day_money_screens_journey_test
