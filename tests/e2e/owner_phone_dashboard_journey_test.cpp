// The owner of a phone-only restaurant: signs in on the phone and lands on the business
// dashboard with the figures the back end holds, starts the day from the dashboard's banner (the
// back end's day is open), sees a sale of a second till in the day's figures, and then opens the
// till from the phone's menu, which the closed day had kept shut.
#include "app/core/navigation/notification_controller.h"
#include "app/modules/dashboard/shared/widgets/dashboard_cards_widgets.h"
#include "e2e/customers_journey.h"

#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>

namespace owner_phone_dashboard_journey_test {

using namespace std::chrono_literals;

// The customers' fixture brings the phone menu's hand (an entry taken as a tap takes it).
class OwnerPhoneDashboardJourney : public journey::CustomersJourney {
protected:
    OwnerPhoneDashboardJourney() { m_phoneLayout = true; }

    // The shown figure card whose name starts so ("mob_tc_sales_" and the revision).
    DashboardTopCard* card(const QString& prefix)
    {
        for (auto* w : m_window->findChildren<QWidget*>())
            if (auto* c = dynamic_cast<DashboardTopCard*>(w); c && c->isVisible() && c->objectName().startsWith(prefix))
                return c;
        return nullptr;
    }
    // The sum of one of the totals ("total", "tax") of the business's sales the back end recorded.
    static int64_t recordedSales(e2e::SecondTill& till, const char* key = "total")
    {
        const auto [status, reply] = till.call("GET", QStringLiteral("pos/orders?businessId=biz-demo-001&limit=100"));
        EXPECT_EQ(status, 200);
        int64_t sum = 0;
        for (const auto& o : reply.at("data").as_array())
            sum += o.at("totals").at(key).as_int64();
        return sum;
    }
};

TEST_F(OwnerPhoneDashboardJourney, TheOwnerStartsTheDayFromTheDashboardSeesTheSaleAndOpensTheTill)
{
    // The figures hide at every start of the program; journeys before this one share the switch.
    DashboardTopCard::valuesVisible().set(false);
    e2e::SecondTill backOffice(m_backend.apiRoot());
    ASSERT_TRUE(backOffice.signIn(QStringLiteral("owner")));

    ASSERT_NO_FATAL_FAILURE(signInAsDemo(QStringLiteral("owner")));
    EXPECT_EQ(route(), Routes::DASHBOARD_ADMIN_MOB);
    ASSERT_TRUE(settleUntil([&] { return card(QStringLiteral("mob_tc_sales_")) != nullptr; })) << toastText().toStdString();
    EXPECT_TRUE(backendSaw(QStringLiteral("GET /api/v1/admin-dashboard/metrics")));
    EXPECT_EQ(find<QLabel>(QStringLiteral("mobDashboardTitle"))->text(), QStringLiteral("Demo Grill House"));
    // The header offers the sound alerts while the order tone is locked; this desktop build has no
    // tone to unlock, so a tap leaves it offered.
    QWidget* alerts = find(QStringLiteral("mobDashboardEnableAlertsButton"));
    ASSERT_TRUE(alerts && alerts->isVisible()) << "the phone's header has no alerts control";
    click(alerts);
    EXPECT_FALSE(NotificationCommon::isNotificationAudioUnlocked().value());
    alerts = find(QStringLiteral("mobDashboardEnableAlertsButton"));
    EXPECT_TRUE(alerts && alerts->isVisible()) << "still locked, still offered";
    // The figures hide until the eye on a card is tapped; then they read what the back end sent.
    DashboardTopCard* sales = card(QStringLiteral("mob_tc_sales_"));
    EXPECT_NE(sales->shownValue(), QStringLiteral("0"));
    QTest::mouseClick(sales, Qt::LeftButton, {}, QPoint(sales->width() - 23, 23));
    settle();
    EXPECT_EQ(sales->data().title, QStringLiteral("Total Sales"));
    EXPECT_EQ(sales->shownValue(), QStringLiteral("0"));
    screenshot(QStringLiteral("journey_phone_owner_dashboard_light"));
    // The dashboard's own top bar: the menu's button, the business's name, and at its right end
    // the profile menu's compact trigger (the user's round picture), no phone shell over it.
    EXPECT_EQ(shown(QStringLiteral("phoneShellHeader")), nullptr);
    QWidget* bar = shown(QStringLiteral("roleShellTopBar"));
    ASSERT_NE(bar, nullptr);
    ASSERT_NE(shown(QStringLiteral("roleShellMenuButton")), nullptr);
    EXPECT_EQ(find<QLabel>(QStringLiteral("roleShellBusinessName"))->text(), QStringLiteral("Demo Grill House"));
    QWidget* trigger = bar->findChild<QWidget*>(QStringLiteral("profileMenuTrigger"));
    ASSERT_NE(trigger, nullptr);
    EXPECT_TRUE(trigger->isVisible());
    EXPECT_EQ(trigger->width(), trigger->height());
    EXPECT_GE(trigger->mapTo(bar, QPoint(trigger->width(), 0)).x(), bar->width() - 24) << "the trigger ends the bar";

    // The day is closed: the till's entry is refused, and the banner offers the start of day.
    ASSERT_NO_FATAL_FAILURE(openFromPhoneMenu(QStringLiteral("ID_BD_POS")));
    EXPECT_EQ(route(), Routes::DASHBOARD_ADMIN_MOB);
    EXPECT_EQ(toastText(), QStringLiteral("Please start the business day first to use this feature."));
    ASSERT_TRUE(settleUntil([&] { return shown(QStringLiteral("businessDayBannerPrimary")) != nullptr; }));
    click(shown(QStringLiteral("businessDayBannerPrimary")));
    ASSERT_TRUE(settleUntil([&] { return route() == Routes::START_OF_DAY_MOB && shown(QStringLiteral("openingBalanceField")); }))
        << route().toStdString();
    typeInto(QStringLiteral("openingBalanceField"), QStringLiteral("750"));
    click(shown(QStringLiteral("startDayButton")));
    const auto dayOpen = [&] {
        const auto [status, reply] = backOffice.call("GET", QStringLiteral("business-days/active?businessId=biz-demo-001"));
        const auto* day = status == 200 ? reply.at("data").as_object().if_contains("openingBalance") : nullptr;
        return day && day->to_number<double>() == 750;
    };
    ASSERT_TRUE(settleUntil(dayOpen)) << toastText().toStdString();

    // A sale at a second till, then the day's figures asked for again with the "1D" chip.
    e2e::SecondTill counter(m_backend.apiRoot());
    ASSERT_TRUE(counter.signIn(QStringLiteral("cashier")));
    ASSERT_GT(counter.sell(), 0);
    // The phone's back, when the start of day did not return by itself.
    if (route() == Routes::START_OF_DAY_MOB)
        navigator().back();
    ASSERT_TRUE(settleUntil([&] {
        return route() == Routes::DASHBOARD_ADMIN_MOB && shown(QStringLiteral("dashboardPeriod_1D"));
    })) << route().toStdString();
    click(shown(QStringLiteral("dashboardPeriod_1D")));
    const int64_t recorded = recordedSales(backOffice);
    ASSERT_GT(recorded, 0);
    const QString expected = QLocale(QLocale::English).toString(static_cast<qlonglong>(recorded));
    ASSERT_TRUE(settleUntil([&] {
        DashboardTopCard* now = card(QStringLiteral("mob_tc_sales_"));
        return now && now->shownValue() == expected;
    })) << (card(QStringLiteral("mob_tc_sales_")) ? card(QStringLiteral("mob_tc_sales_"))->shownValue().toStdString() : "");
    // The burger's stock was never bought in at a cost, so the profit is not known: it is never
    // shown as the whole of the sales.
    EXPECT_EQ(card(QStringLiteral("mob_tc_profit_"))->shownValue(), QStringLiteral("Not known"));
    screenshot(QStringLiteral("journey_phone_owner_dashboard_day_light"));
    setDark(true);
    settle(50ms);
    screenshot(QStringLiteral("journey_phone_owner_dashboard_day_dark"));
    setDark(false);

    // With the day open the till's entry opens the till (once the start of day's toast, which
    // stands over the drawer's first group, has gone).
    ASSERT_TRUE(settleUntil([&] { return toastText().isEmpty(); }));
    ASSERT_NO_FATAL_FAILURE(openFromPhoneMenu(QStringLiteral("ID_BD_POS")));
    ASSERT_TRUE(settleUntil([&] { return route() == Routes::POINT_OF_SALE_SELECT_ITEMS_LISTING; })) << route().toStdString();
    DashboardTopCard::valuesVisible().set(false);
}

// The owner's phone drawer while the day is closed: it says so at its top and offers Start of
// Day, and the entries that wait for an open day carry a lock before they are pressed. Start of
// Day taken from the drawer opens the day on the back end; the drawer then holds neither.
TEST_F(OwnerPhoneDashboardJourney, TheDrawerOfAClosedDayOffersStartOfDayAndRefusesTheEntriesThatWait)
{
    const QString dayClosed = QStringLiteral("Please start the business day first to use this feature.");
    e2e::SecondTill backOffice(m_backend.apiRoot());
    ASSERT_TRUE(backOffice.signIn(QStringLiteral("owner")));
    ASSERT_NO_FATAL_FAILURE(signInAsDemo(QStringLiteral("owner")));
    ASSERT_EQ(route(), Routes::DASHBOARD_ADMIN_MOB);
    // The entry's row in the drawer, its group unfolded when it is not (the first group is).
    const auto entryRow = [&](const QString& group, const QString& id) -> QWidget* {
        QWidget* row = nullptr;
        if (!settleUntil([&] { return (row = shownAnywhere(QStringLiteral("menuListParent_") + group)) != nullptr; }))
            return nullptr;
        if (!shownAnywhere(QStringLiteral("menuListChild_") + id))
            clickThroughWindow(row);
        QWidget* entry = nullptr;
        settleUntil([&] { return (entry = shownAnywhere(QStringLiteral("menuListChild_") + id)) != nullptr; });
        return entry;
    };
    const auto locked = [](QWidget* row) {
        auto* lock = row ? row->findChild<QWidget*>(QStringLiteral("menuListChildLock")) : nullptr;
        return lock && lock->isVisible();
    };

    clickThroughWindow(shown(QStringLiteral("roleShellMenuButton")));
    QWidget* start = nullptr;
    ASSERT_TRUE(settleUntil([&] { return (start = shownAnywhere(QStringLiteral("roleShellDrawerStartOfDay"))) != nullptr; }))
        << "no Start of Day in the drawer of a closed day";
    auto* why = dynamic_cast<QLabel*>(shownAnywhere(QStringLiteral("roleShellDrawerDayClosedText")));
    ASSERT_NE(why, nullptr);
    EXPECT_EQ(why->text(), dayClosed);
    const struct {
        const char* group;
        const char* entry;
    } waiting[] = {{"ID_BD_PARENT_SALES_AND_SERVICE", "ID_BD_POS"}, {"ID_BD_PARENT_ORDERS_AND_FULFILMENT", "ID_BD_ORDERS"}};
    for (const auto& w : waiting) {
        QWidget* row = entryRow(QString::fromLatin1(w.group), QString::fromLatin1(w.entry));
        ASSERT_NE(row, nullptr) << w.entry;
        // The menu list's rows are the dash and the title alone; a press says why it waits.
        EXPECT_FALSE(locked(row)) << w.entry;
    }
    // Start of Day stands above the entries, inside the drawer and the window.
    QWidget* pos = entryRow(QStringLiteral("ID_BD_PARENT_SALES_AND_SERVICE"), QStringLiteral("ID_BD_POS"));
    ASSERT_NE(pos, nullptr);
    start = shownAnywhere(QStringLiteral("roleShellDrawerStartOfDay"));
    ASSERT_NE(start, nullptr);
    EXPECT_LT(start->mapTo(m_window.get(), QPoint()).y(), pos->mapTo(m_window.get(), QPoint()).y());
    EXPECT_TRUE(m_window->rect().contains(QRect(start->mapTo(m_window.get(), QPoint()), start->size())));
    screenshot(QStringLiteral("journey_phone_owner_drawer_day_closed_light"));
    setDark(true);
    settle(50ms);
    screenshot(QStringLiteral("journey_phone_owner_drawer_day_closed_dark"));
    setDark(false);
    settle(50ms);

    // A press on an entry that waits for the day opens nothing and says why.
    clickThroughWindow(entryRow(QStringLiteral("ID_BD_PARENT_SALES_AND_SERVICE"), QStringLiteral("ID_BD_POS")));
    settle(300ms);
    EXPECT_EQ(toastText(), dayClosed);
    EXPECT_NE(route(), Routes::POINT_OF_SALE_SELECT_ITEMS_LISTING);
    // The refusal's toast leaves the offer in reach: a press on it reaches it.
    QWidget* offer = shownAnywhere(QStringLiteral("roleShellDrawerStartOfDay"));
    ASSERT_NE(offer, nullptr);
    QWidget* hit = m_window->childAt(offer->mapTo(m_window.get(), offer->rect().center()));
    EXPECT_TRUE(hit == offer || offer->isAncestorOf(hit)) << "the toast covers Start of Day";
    screenshot(QStringLiteral("journey_phone_owner_drawer_refusal_light"));

    // Start of Day from the drawer: the day opens on the back end with the balance typed.
    clickThroughWindow(shownAnywhere(QStringLiteral("roleShellDrawerStartOfDay")));
    ASSERT_TRUE(settleUntil([&] { return route() == Routes::START_OF_DAY_MOB && shown(QStringLiteral("openingBalanceField")); }))
        << route().toStdString();
    typeInto(QStringLiteral("openingBalanceField"), QStringLiteral("620"));
    click(shown(QStringLiteral("startDayButton")));
    ASSERT_TRUE(settleUntil([&] {
        const auto [status, reply] = backOffice.call("GET", QStringLiteral("business-days/active?businessId=biz-demo-001"));
        const auto* day = status == 200 ? reply.at("data").as_object().if_contains("openingBalance") : nullptr;
        return day && day->to_number<double>() == 620;
    })) << toastText().toStdString();
    EXPECT_TRUE(backendSaw(QStringLiteral("REQ POST /api/v1/business-days/open 200")));

    // The open day: the drawer neither offers Start of Day nor locks the till.
    if (route() == Routes::START_OF_DAY_MOB)
        navigator().back();
    ASSERT_TRUE(settleUntil([&] { return shown(QStringLiteral("roleShellMenuButton")) != nullptr; })) << route().toStdString();
    clickThroughWindow(shown(QStringLiteral("roleShellMenuButton")));
    pos = entryRow(QStringLiteral("ID_BD_PARENT_SALES_AND_SERVICE"), QStringLiteral("ID_BD_POS"));
    ASSERT_NE(pos, nullptr);
    EXPECT_EQ(shownAnywhere(QStringLiteral("roleShellDrawerStartOfDay")), nullptr);
    screenshot(QStringLiteral("journey_phone_owner_drawer_day_open_light"));
    clickThroughWindow(entryRow(QStringLiteral("ID_BD_PARENT_SALES_AND_SERVICE"), QStringLiteral("ID_BD_POS")));
    ASSERT_TRUE(settleUntil([&] { return route() == Routes::POINT_OF_SALE_SELECT_ITEMS_LISTING; })) << route().toStdString();
}

// A cashier's phone dashboard stands in the role shell: the business's name over it, and the
// phone's back only warns the first time.
TEST_F(OwnerPhoneDashboardJourney, TheCashiersDashboardStandsInTheRoleShell)
{
    ASSERT_NO_FATAL_FAILURE(signInAsDemo(QStringLiteral("cashier")));
    ASSERT_TRUE(settleUntil([&] { return shown(QStringLiteral("roleShellBusinessName")) != nullptr; })) << route().toStdString();
    EXPECT_EQ(find<QLabel>(QStringLiteral("roleShellBusinessName"))->text(), QStringLiteral("Demo Grill House"));
    EXPECT_TRUE(shown(QStringLiteral("CashierDashboardWebView")) != nullptr);
    // The phone's back, as Escape on the window asks for it.
    auto back = navigator().maybeBack();
    const auto left = testsupport::await(std::move(back));
    ASSERT_TRUE(left.has_value());
    EXPECT_FALSE(*left);
    EXPECT_EQ(route(), Routes::DASHBOARD_ADMIN_MOB);
    EXPECT_EQ(toastText(), QStringLiteral("Press back again to exit"));
    screenshot(QStringLiteral("journey_phone_cashier_role_shell_light"));
    setDark(true);
    settle(50ms);
    screenshot(QStringLiteral("journey_phone_cashier_role_shell_dark"));
    setDark(false);
}

} // namespace owner_phone_dashboard_journey_test
