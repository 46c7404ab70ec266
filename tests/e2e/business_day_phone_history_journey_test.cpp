// The owner on the phone opens the start of day from the dashboard's banner. The recent days stay
// folded under the page's cards until "View History" is pressed; then the closed days the back
// end holds show as tiles, one opens its end-of-day report, and "Hide History" folds them again.
// The page's refresh folds the history too.
#include "app/custom_widgets/app_bars/custom_app_bar.h"
#include "app/custom_widgets/app_bars/app_bar_icon_button.h"
#include "app/custom_widgets/text/custom_text.h"
#include "app/custom_widgets/controls/custom_button_new.h"
#include "e2e/customers_journey.h"

#include <QtWidgets/QLabel>

namespace business_day_phone_history_journey {

using namespace std::chrono_literals;

class BusinessDayPhoneHistoryJourney : public journey::CustomersJourney {
protected:
    BusinessDayPhoneHistoryJourney() { m_phoneLayout = true; }

    // A day opened and closed at once through the back end, as another till would; its id.
    static QString closedDay(e2e::SecondTill& owner, int opening)
    {
        const boost::json::value openBody{{"businessId", kDemoBusiness.toStdString()}, {"openingBalance", opening}};
        const auto [opened, day] = owner.call("POST", QStringLiteral("business-days/open"), &openBody);
        EXPECT_EQ(opened, 200);
        if (opened != 200)
            return {};
        const QString id = QString::fromStdString(std::string(day.at("data").at("id").as_string()));
        const boost::json::value closeBody{{"actualClosingBalance", opening}};
        EXPECT_EQ(owner.call("POST", QStringLiteral("business-days/") + id + QStringLiteral("/close"), &closeBody).first, 200);
        return id;
    }
    CustomButtonNew* toggle() { return shown<CustomButtonNew>(QStringLiteral("historyToggle")); }
    QString toggleText()
    {
        CustomButtonNew* t = toggle();
        return t ? t->label() : QStringLiteral("<no toggle>");
    }
    int historyReads() { return m_backend.lines().filter(QStringLiteral("REQ GET /api/v1/business-days 200")).size(); }
    bool tileShown(const QString& id) { return shown(QStringLiteral("historyTile_") + id) != nullptr; }
};

TEST_F(BusinessDayPhoneHistoryJourney, TheHistoryUnfoldsOnViewHistoryOpensADaysReportAndFoldsOnHideHistory)
{
    e2e::SecondTill owner(m_backend.apiRoot());
    ASSERT_TRUE(owner.signIn(QStringLiteral("owner")));
    const QString first = closedDay(owner, 400);
    const QString second = closedDay(owner, 650);
    ASSERT_FALSE(first.isEmpty());
    ASSERT_FALSE(second.isEmpty());

    ASSERT_NO_FATAL_FAILURE(signInAsDemo(QStringLiteral("owner")));
    // The demo's menus hold no Start of Day entry: the dashboard's banner offers it while the day
    // is closed.
    ASSERT_TRUE(settleUntil([&] { return shown(QStringLiteral("businessDayBannerPrimary")) != nullptr; }));
    clickThroughWindow(shown(QStringLiteral("businessDayBannerPrimary")));
    ASSERT_TRUE(settleUntil([&] { return route() == Routes::START_OF_DAY_MOB && shown(QStringLiteral("openDayPanel")); }))
        << route().toStdString();

    // Folded: the toggle under the cards, no day shown and none asked for.
    ASSERT_TRUE(settleUntil([&] { return toggle() != nullptr; }));
    EXPECT_EQ(toggleText(), QStringLiteral("View History"));
    QWidget* cards = shown(QStringLiteral("openDayPanel"));
    EXPECT_GE(toggle()->mapTo(m_window.get(), QPoint()).y(), cards->mapTo(m_window.get(), QPoint(0, cards->height())).y())
        << "the toggle stands below the cards";
    EXPECT_FALSE(tileShown(first) || tileShown(second));
    EXPECT_EQ(historyReads(), 0);
    screenshot(QStringLiteral("journey_phone_business_day_folded_light"));

    // Unfolded: the closed days the back end holds.
    clickThroughWindow(toggle());
    ASSERT_TRUE(settleUntil([&] { return tileShown(first) && tileShown(second); })) << toastText().toStdString();
    EXPECT_EQ(historyReads(), 1);
    EXPECT_EQ(toggleText(), QStringLiteral("Hide History"));
    QWidget* tile = shown(QStringLiteral("historyTile_") + second);
    EXPECT_GE(tile->mapTo(m_window.get(), QPoint()).y(), toggle()->mapTo(m_window.get(), QPoint(0, toggle()->height())).y())
        << "the days follow the toggle";
    EXPECT_EQ(shown(QStringLiteral("manageDayNext")), nullptr) << "one column: no step to another panel";
    screenshot(QStringLiteral("journey_phone_business_day_history_light"));
    setDark(true);
    settle(50ms);
    screenshot(QStringLiteral("journey_phone_business_day_history_dark"));
    setDark(false);
    settle(50ms);

    // A closed day's report, and back to the page with the history still unfolded.
    QWidget* report = shown(QStringLiteral("historyTile_") + first);
    ASSERT_NE(report, nullptr);
    ASSERT_NE(report->findChild<QLabel*>(QStringLiteral("historyTileViewReport")), nullptr) << "a closed day offers its report";
    clickThroughWindow(report->findChild<QLabel*>(QStringLiteral("historyTileViewReport")));
    auto* bar = dynamic_cast<CustomAppBarCustom*>(shown(QStringLiteral("manageDayAppBar")));
    ASSERT_NE(bar, nullptr);
    ASSERT_TRUE(settleUntil([&] { return bar->titleText()->shownText() == QStringLiteral("End of Day Report"); }))
        << toastText().toStdString();
    EXPECT_EQ(toggle(), nullptr) << "the report stands alone";
    EXPECT_EQ(shown(QStringLiteral("manageDayRefresh")), nullptr) << "no refresh while the report shows";
    screenshot(QStringLiteral("journey_phone_business_day_report_light"));
    // Back closes the report and keeps the page.
    clickThroughWindow(bar->backButton());
    ASSERT_TRUE(settleUntil([&] { return shown(QStringLiteral("openDayPanel")) && toggle(); }));
    EXPECT_EQ(toggleText(), QStringLiteral("Hide History"));
    EXPECT_TRUE(tileShown(first) && tileShown(second));
    EXPECT_EQ(route(), Routes::START_OF_DAY_MOB);

    // Folded again, without asking the back end once more.
    clickThroughWindow(toggle());
    ASSERT_TRUE(settleUntil([&] { return !tileShown(first) && !tileShown(second); }));
    EXPECT_EQ(toggleText(), QStringLiteral("View History"));
    clickThroughWindow(toggle());
    ASSERT_TRUE(settleUntil([&] { return tileShown(first) && tileShown(second); }));
    EXPECT_EQ(historyReads(), 1) << "the days already loaded are shown again";

    // The page's refresh folds and empties the history; unfolding loads it afresh.
    clickThroughWindow(shown(QStringLiteral("manageDayRefresh")));
    ASSERT_TRUE(settleUntil([&] { return toggle() && toggleText() == QStringLiteral("View History"); }));
    EXPECT_FALSE(tileShown(first) || tileShown(second));
    clickThroughWindow(toggle());
    ASSERT_TRUE(settleUntil([&] { return tileShown(first) && tileShown(second); }));
    EXPECT_EQ(historyReads(), 2);
}

} // namespace business_day_phone_history_journey
