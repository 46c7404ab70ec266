// The manage-business-day page as a person sees it: which panel each flow shows for each state
// of the day, the end-of-day report with its figures and export menu, the history tiles, and the
// look in light and dark. The controller's state is set as its loads would set it.
#include <QtWidgets/QCalendarWidget>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QSpinBox>
#include "app/core/utils/business_date_time.h"
#include "app/custom_widgets/app_bars/custom_app_bar.h"
#include "app/custom_widgets/text/custom_text.h"
#include "app/custom_widgets/controls/custom_button_new.h"
#include "app/custom_widgets/empty_states/no_record_body.h"
#include "app/modules/business_day/shared/controllers/manage_business_day_controller.h"
#include "app/modules/business_day/shared/widgets/business_day_history_list_tile.h"
#include "app/modules/business_day/web/views/manage_business_day_web_view.h"
#include "app/core/secure/secure_store.h"
#include "app/core/session/session.h"
#include "app/core/storage/hive_service.h"
#include "framework/clock.h"
#include "framework/feedback.h"
#include "app/theme/app_colors.h"
#include "app/theme/theme_state.h"
#include "support/async.h"
#include "support/device_zone.h"
#include "support/fake_session_view.h"
#include "support/overlay_host_probe.h"
#include "support/pool_gate.h"
#include "support/registered.h"
#include "support/screen_fixture.h"
#include "support/test_box.h"
#include "support/program_probes.h"

#include <boost/json.hpp>

#include <QtCore/QDir>
#include <QtCore/QTemporaryDir>
#include <QtWidgets/QLabel>
#include <QtWidgets/QMenu>
#include <QtWidgets/QToolButton>

namespace manage_day_screen_test {

// Turns test JSON into a day and fails the running test if reading it reported a problem. It still
// returns the day, since a fatal assertion is not possible in a function with a return value.
BusinessDay readDay(const std::string& json)
{
    jsonio::ReadStatus status;
    BusinessDay day = BusinessDay::fromMap(boost::json::parse(json).as_object(), status);
    EXPECT_TRUE(status.ok());
    return day;
}

// The times are in UTC. On the business's clock, five hours ahead, opening at 04:00 reads 09:00 AM
// and the scheduled end at 18:00 reads 11:00 PM; the summary tests rely on both.
const std::string kOpenDay = R"({"id":"d2","status":"open","businessDate":"2026-03-02","openedAt":"2026-03-02T04:00:00Z",
  "openingBalance":500,"eodMode":"auto","scheduledEodAt":"2026-03-02T18:00:00Z","openedBy":{"name":"Asha"}})";
// The "closing" status together with the lock time makes this the locked day. It has no opening
// time.
const std::string kLockedDay = R"({"id":"d2","status":"closing","businessDate":"2026-03-02","openingBalance":500,
  "eodMode":"auto","autoEodLockedAt":"2026-03-02T18:00:00Z"})";
const std::string kClosedDay = R"({"id":"d1","status":"closed","businessDate":"2026-03-01","openedAt":"2026-03-01T04:00:00Z",
  "closedAt":"2026-03-01T17:30:00Z","openingBalance":500,"actualClosingBalance":4145.5,
  "openedBy":{"name":"Asha"},"closedBy":{"name":"","role":"manager"},
  "openingDeviceInfo":{"platform":"Linux","appVersion":"0.1.0"},"closingDeviceInfo":{"appVersion":"0.1.0"},
  "summary":{"totalOrders":9,"completedOrders":7,"inProgressOrders":1,"cancelledOrders":1,"totalSales":6000,
             "cashSales":4000.5,"cardSales":1999.5,"totalTax":480,"totalDiscount":120,"totalExpenses":350,
             "totalWasteCost":75.25,"totalWasteQty":12.5,"netRevenue":5650,"openingBalance":500,
             "expectedClosingBalance":4150.5,"actualClosingBalance":4145.5,"cashVariance":-5}})";

// Shows the real page around a real controller without a back end. Tests set the controller's
// state directly, let the page settle, and then read widgets by object name; clicks go the other
// way and are checked in the controller.
class ManageDayScreen : public testsupport::ScreenTest {
protected:
    ManageDayScreen()
    {
        User owner;
        owner.id = QStringLiteral("u1");
        owner.name = QStringLiteral("Asha");
        owner.role = QStringLiteral("SUPER_ADMIN");
        // The view gets the user here and the stored session gets it below, after the box is open.
        // Both must name the same role, or the page would show one user and apply another's
        // rights.
        session->user = owner;
        Business business = Business::empty(BusinessConfigDefaults::builtIn());
        business.id = QStringLiteral("b1");
        business.name = QStringLiteral("Caf\u00e9 Nour");
        session->business = business;
        // The rights are read from the stored session, which lives in the box.
        EXPECT_TRUE(testsupport::openTestBox(store, folder.path() + QStringLiteral("/box")));
        Session::storeLoggedInUser(owner);
    }
    // The theme is shared by the whole process, so it is put back to light here even when a test
    // stops while it is dark. Otherwise the next test would start in the wrong colours.
    ~ManageDayScreen() override
    {
        HiveServiceProbe::reset();
        ThemeState::instance().setMode(ThemeMode::Light);
        AppColors::clear();
    }

    // The page over a controller that has loaded: no request runs, the state is what the test sets.
    ManageBusinessDayController& open(BusinessDayScreenFlow flow, const std::optional<std::string>& active, bool phone = false)
    {
        // start() is not called, which is why no load runs and why the loading flag has to be
        // lowered by hand. The second argument asks for the large screen, the opposite of phone.
        controller = std::make_shared<ManageBusinessDayController>(flow, !phone);
        // A folder of its own beside the box, so that a listing of it shows exports alone.
        controller->exportFolder = folder.path() + QStringLiteral("/exports");
        controller->isLoading.set(false);
        if (active) {
            // The day is set before the flag, so that a view reacting to the flag already finds
            // the day it has to show.
            controller->activeDay.set(readDay(*active));
            controller->hasActiveDay.set(true);
        }
        showPage([&] {
            return new ManageBusinessDayWebView(
                controller, phone ? ManageBusinessDayWebView::Layout::phoneColumn : ManageBusinessDayWebView::Layout::twoPanels);
        });
        // Settled twice because a change takes two steps to appear: the queued rebuild first, and
        // then the new content being shown.
        settle();
        settle();
        return *controller;
    }
    // True when at least one widget of that name is visible. It looks at them all, since an
    // unknown name gives an empty list and a hidden widget of the same name may stand beside the
    // visible one. A widget inside a hidden parent counts as not shown.
    bool shown(const char* name)
    {
        const auto all = window()->findChildren<QWidget*>(QString::fromLatin1(name));
        return std::any_of(all.begin(), all.end(), [](QWidget* w) { return w->isVisible(); });
    }
    QString text(const char* name) { return find<QLabel>(QString::fromLatin1(name))->text(); }

    QTemporaryDir folder;
    InMemorySecureStore store;
    // Declared before the registration that takes it, because members are built in this order.
    // They are destroyed in reverse, so the controller goes first and the folder with the box
    // last.
    std::shared_ptr<testsupport::FakeSessionView> session = std::make_shared<testsupport::FakeSessionView>();
    testsupport::Registered<SessionView, testsupport::FakeSessionView> signedIn{session};
    std::shared_ptr<ManageBusinessDayController> controller;
};

// Every panel in the list is checked in every row, so a panel that appears where it should not
// fails as surely as one that is missing.
TEST_F(ManageDayScreen, EachFlowShowsThePanelItsDayCallsFor)
{
    const char* panels[] = {"openDayPanel",        "closingBalanceField", "eodLockBanner",
                            "pendingEodLockPanel", "eodNoActivePanel",    "goToEndOfDay"};
    // The flow decides what a locked day looks like: the combined and end flows offer the closing
    // form under a lock banner, while the start flow shows a panel about the pending end instead.
    // An open day in the start flow leads on to the end of day.
    const struct {
        const char* name;
        BusinessDayScreenFlow flow;
        std::optional<std::string> day;
        std::vector<const char*> visible;
        const char* title;
    } rows[] = {
        {"combined, no day", BusinessDayScreenFlow::combined, std::nullopt, {"openDayPanel"}, "Business Day Management"},
        {"combined, open day", BusinessDayScreenFlow::combined, kOpenDay, {"closingBalanceField"}, "Business Day Management"},
        {"combined, locked day",
         BusinessDayScreenFlow::combined,
         kLockedDay,
         {"closingBalanceField", "eodLockBanner"},
         "Business Day Management"},
        {"start, no day", BusinessDayScreenFlow::startOfDay, std::nullopt, {"openDayPanel"}, "Start of Day"},
        {"start, open day", BusinessDayScreenFlow::startOfDay, kOpenDay, {"goToEndOfDay"}, "Start of Day"},
        {"start, locked day", BusinessDayScreenFlow::startOfDay, kLockedDay, {"pendingEodLockPanel"}, "Start of Day"},
        {"end, no day", BusinessDayScreenFlow::endOfDay, std::nullopt, {"eodNoActivePanel"}, "End of Day"},
        {"end, locked day", BusinessDayScreenFlow::endOfDay, kLockedDay, {"closingBalanceField", "eodLockBanner"}, "End of Day"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // Builds a new controller and page, so nothing of the previous row's state carries over.
        open(row.flow, row.day);
        for (const char* panel : panels) {
            // Compares the text with qstrcmp, since == on two char pointers would compare
            // addresses.
            const bool expected =
                std::find_if(row.visible.begin(), row.visible.end(), [&](const char* v) { return qstrcmp(v, panel) == 0; })
                != row.visible.end();
            EXPECT_EQ(shown(panel), expected) << panel;
        }
        EXPECT_EQ(text("manageDayTitle"), QString::fromLatin1(row.title));
    }
}

TEST_F(ManageDayScreen, TheOpenDayFormFollowsTheModeChipsAndTheSummaryShowsTheDay)
{
    // A device eight hours behind UTC, the business five ahead: the chosen time reads on the
    // device's clock, the open day's summary on the business's.
    const testsupport::DeviceZone device("America/Los_Angeles");
    ManageBusinessDayController& c = open(BusinessDayScreenFlow::combined, std::nullopt);
    // The mode starts as manual, and a manual end has no time to choose.
    EXPECT_FALSE(shown("scheduledEodField"));
    click(QStringLiteral("eodMode_auto"));
    settle();
    EXPECT_EQ(c.eodMode(), QStringLiteral("auto"));
    EXPECT_TRUE(shown("scheduledEodField"));
    // Nothing is chosen until the user picks a date and a time.
    EXPECT_FALSE(c.scheduledEodAt().has_value());
    EXPECT_EQ(text("scheduledEodText"), QStringLiteral("Tap to select date & time"));
    // Stored in UTC and shown on the device's clock: 18:00 less eight hours is 10:00 AM. The eight
    // hours hold because 2 March is before summer time starts in that zone.
    c.scheduledEodAt.set(QDateTime(QDate(2026, 3, 2), QTime(18, 0), Qt::UTC));
    settle();
    EXPECT_EQ(text("scheduledEodText"), QStringLiteral("02 Mar 2026, 10:00 AM"));
    // Typing into the field must reach the controller, which is where the request takes its
    // balance from.
    type(QStringLiteral("openingBalanceField"), QStringLiteral("500.25"));
    EXPECT_EQ(c.openingBalance.text(), QStringLiteral("500.25"));
    screenshot(QStringLiteral("manage_business_day_start_light"));
    click(QStringLiteral("eodMode_manual"));
    settle();
    EXPECT_FALSE(shown("scheduledEodField"));
    EXPECT_TRUE(c.scheduledEodAt().has_value()); // the chosen time stays in the controller

    // The day arrives while the page is already standing, so this also shows the form giving way
    // to the summary without the page being opened again.
    c.activeDay.set(readDay(kOpenDay));
    c.hasActiveDay.set(true);
    settle();
    EXPECT_EQ(text("summary_Business Date"), QStringLiteral("2026-03-02"));
    EXPECT_EQ(text("summary_Opened At"), QStringLiteral("02 Mar 2026, 09:00 AM")); // business-local, five hours ahead
    EXPECT_EQ(text("summary_Opening Balance"), QStringLiteral("Rs. 500.00"));
    EXPECT_EQ(text("summary_EOD Mode"), QStringLiteral("Auto"));
    // The same instant as the time chosen above, 18:00 UTC, now on the business's clock: 11:00 PM
    // here against 10:00 AM there.
    EXPECT_EQ(text("summary_Scheduled EOD"), QStringLiteral("02 Mar 2026, 11:00 PM"));
}

TEST_F(ManageDayScreen, TheReportShowsItsFiguresExportsAndClosesFromTheHistory)
{
    ManageBusinessDayController& c = open(BusinessDayScreenFlow::combined, kOpenDay);
    BusinessDay openHistoryDay = readDay(kOpenDay);
    // Both kinds of day side by side, the open one first, to compare what their tiles offer.
    c.history.set({openHistoryDay, readDay(kClosedDay)});
    settle();
    // The lookup goes by name and a general frame type; the cast then makes sure that the widget
    // is really a history tile before its methods are used.
    auto* openTile = dynamic_cast<BusinessDayHistoryListTile*>(find<QFrame>(QStringLiteral("historyTile_d2")));
    auto* closedTile = dynamic_cast<BusinessDayHistoryListTile*>(find<QFrame>(QStringLiteral("historyTile_d1")));
    ASSERT_TRUE(openTile && closedTile);
    EXPECT_FALSE(openTile->isTappable()); // only closed days offer their report
    EXPECT_TRUE(closedTile->isTappable());
    screenshot(QStringLiteral("manage_business_day_light"));
    // The colours are cleared after the mode is switched, and the page is then given time to
    // redraw, before the picture is taken.
    ThemeState::instance().setMode(ThemeMode::Dark);
    AppColors::clear();
    settle();
    settle();
    screenshot(QStringLiteral("manage_business_day_dark"));
    // Back to light, so that the report opened next has its first picture in the light theme.
    ThemeState::instance().setMode(ThemeMode::Light);
    AppColors::clear();
    settle();
    settle();

    // The closed day already carries its figures, so the report can open without a fetch, which
    // this fixture has no back end to answer.
    click(QStringLiteral("historyTile_d1"));
    settle();
    settle();
    ASSERT_TRUE(c.showEodReport());
    EXPECT_EQ(c.eodReportDayId(), QStringLiteral("d1"));
    EXPECT_EQ(text("manageDayTitle"), QStringLiteral("End of Day Report"));
    EXPECT_EQ(text("eodHeadlineSales"), QStringLiteral("Rs. 6000.00"));
    EXPECT_EQ(text("eodHeadlineOrders"), QStringLiteral("9"));
    // The sign stands between the currency and the digits, and two decimals are shown: -5 becomes
    // "Rs. -5.00".
    EXPECT_EQ(text("eodHeadlineVariance"), QStringLiteral("Rs. -5.00"));
    // The colour is read from the palette role a label draws its text with, so this checks what is
    // seen and not just a stored setting.
    EXPECT_EQ(find<QLabel>(QStringLiteral("eodHeadlineVariance"))->palette().color(QPalette::WindowText),
              QColor(0xF5, 0x9E, 0x0B));
    // Seven completed of nine orders is 77.8 percent, rounded to a whole number.
    EXPECT_EQ(text("eodCompletionRate"), QStringLiteral("78%"));
    // A quantity and not money: no currency and no padding to two decimals.
    EXPECT_EQ(text("eodValue_Waste (qty)"), QStringLiteral("12.5"));
    EXPECT_EQ(text("eodPillSod"), QStringLiteral("SOD \u00b7 Asha"));
    EXPECT_FALSE(shown("eodPillEod")); // the closer has only a role
    EXPECT_EQ(text("eodValue_Start of day device"), QStringLiteral("Linux \u00b7 0.1.0"));
    // Without a platform the version stands alone, with no separator left in front of it.
    EXPECT_EQ(text("eodValue_End of day device"), QStringLiteral("0.1.0"));
    screenshot(QStringLiteral("eod_report_light"));
    ThemeState::instance().setMode(ThemeMode::Dark);
    AppColors::clear();
    settle();
    settle();
    screenshot(QStringLiteral("eod_report_dark"));

    // The report must offer its export before the menu is used; the button and the menu it owns
    // are read from this pointer until the export starts.
    auto* exportButton = find<QToolButton>(QStringLiteral("eodExportButton"));
    ASSERT_TRUE(exportButton && exportButton->isEnabled());
    QStringList entries;
    for (QAction* action : exportButton->menu()->actions())
        entries << action->text();
    EXPECT_EQ(entries, (QStringList{QStringLiteral("Export PDF"), QStringLiteral("Export Excel"), QStringLiteral("Export CSV")}));
    {
        // The worker pool is held, so the export is surely still running while the page shows it.
        // Painting uses the pool too, so only the page's queued rebuild runs meanwhile.
        testsupport::PoolGate held;
        // The third entry, CSV, as the list compared just above confirms; a change in the menu's
        // order would trigger another format here.
        exportButton->menu()->actions()[2]->trigger();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::MetaCall); // the rebuild
        QCoreApplication::sendPostedEvents(nullptr, QEvent::MetaCall); // the new content shows
        EXPECT_TRUE(c.isEodExporting()());
        // Looked up again instead of using exportButton, because the rebuild may have replaced the
        // button and left that pointer dangling.
        EXPECT_FALSE(find<QToolButton>(QStringLiteral("eodExportButton"))->isEnabled());
        EXPECT_EQ(find<QToolButton>(QStringLiteral("eodExportButton"))->text(), QStringLiteral("Exporting\u2026"));
    }
    // Outside the block on purpose: the gate is released at its end, and waiting while the pool is
    // still held would never see the export finish.
    ASSERT_TRUE(testsupport::waitUntil([&] { return !c.isEodExporting()(); }));
    // The folder was not created by the test, so its presence shows that the export makes it. The
    // name takes the closed day's date, 1 March, and not that of the open day behind the report.
    EXPECT_EQ(QDir(folder.path() + QStringLiteral("/exports")).entryList(QDir::Files),
              QStringList{QStringLiteral("eod_report_20260301_d1.csv")});

    click(QStringLiteral("manageDayAction")); // "Close report"
    settle();
    // Closing the report gives back what was underneath, here the form for ending the day that is
    // still open.
    EXPECT_FALSE(c.showEodReport());
    EXPECT_TRUE(shown("closingBalanceField"));
}

// The phone's page is one column: under the cards a toggle that names what it does, and the
// history it unfolds in each of its states; no toggle while the page loads or shows a report.
TEST_F(ManageDayScreen, ThePhoneColumnFoldsTheHistoryBehindItsToggle)
{
    // Gives the label of the visible toggle, or a fixed marker when there is none, so that a
    // missing toggle can be compared like any other label.
    const auto toggleText = [&]() -> QString {
        for (QWidget* w : window()->findChildren<QWidget*>(QStringLiteral("historyToggle")))
            if (auto* toggle = dynamic_cast<CustomButtonNew*>(w); toggle && toggle->isVisible())
                return toggle->label();
        return QStringLiteral("<none>");
    };
    // The last two rows keep the history unfolded with two days in it, and still expect no tile:
    // loading and the report take over the whole column, the form included.
    const struct {
        const char* name;
        bool unfolded;
        bool historyLoading;
        // Used as a yes or no: any number but zero loads the same two days.
        int days;
        bool pageLoading;
        bool report;
        const char* toggle;
        std::vector<const char*> visible;
    } rows[] = {
        {"folded", false, false, 2, false, false, "View History", {"openDayPanel"}},
        {"unfolded, loading", true, true, 0, false, false, "Hide History", {"openDayPanel", "historyLoading"}},
        {"unfolded, no day", true, false, 0, false, false, "Hide History", {"openDayPanel", "historyEmpty"}},
        {"unfolded, two days",
         true,
         false,
         2,
         false,
         false,
         "Hide History",
         {"openDayPanel", "historyTile_d1", "historyTile_d2"}},
        {"page loading", true, false, 2, true, false, "<none>", {"manageDayLoading"}},
        {"report shown", true, false, 2, false, true, "<none>", {}},
    };
    const char* parts[] = {"openDayPanel", "manageDayLoading", "historyLoading",
                           "historyEmpty", "historyTile_d1",   "historyTile_d2"};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        ManageBusinessDayController& c = open(BusinessDayScreenFlow::startOfDay, std::nullopt, true);
        // A new controller starts with an empty history, so nothing needs to be set for the rows
        // without days.
        if (row.days)
            c.history.set({readDay(kOpenDay), readDay(kClosedDay)});
        c.isHistoryLoading.set(row.historyLoading);
        c.showHistory.set(row.unfolded);
        c.isLoading.set(row.pageLoading);
        if (row.report)
            c.presentEodReport(readDay(kClosedDay));
        settle();
        settle();
        EXPECT_EQ(toggleText(), QString::fromLatin1(row.toggle));
        // Goes through every part and not just the expected ones, so that a loading sign left
        // standing beside the tiles is noticed.
        for (const char* part : parts) {
            const bool expected =
                std::find_if(row.visible.begin(), row.visible.end(), [&](const char* v) { return qstrcmp(v, part) == 0; })
                != row.visible.end();
            EXPECT_EQ(shown(part), expected) << part;
        }
        EXPECT_FALSE(shown("manageDayNext")) << "one column, no steps";
        EXPECT_FALSE(shown("recentDaysTitle"));
    }

    // The empty block's words, and the toggle folding what it unfolded.
    ManageBusinessDayController& c = open(BusinessDayScreenFlow::startOfDay, std::nullopt, true);
    c.showHistory.set(true);
    settle();
    settle();
    // The cast guards the next lines, which read the block's title and subtitle through its own
    // type.
    auto* empty = dynamic_cast<CustomNoRecord*>(find<QWidget>(QStringLiteral("historyEmpty")));
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(empty->body()->titleLabel()->text(), QStringLiteral("No Records"));
    EXPECT_EQ(empty->body()->subtitleLabel()->text(), QStringLiteral("No business days recorded yet."));
    // Filled while the history is unfolded: the empty block must give way to the tile without
    // another press.
    c.history.set({readDay(kClosedDay)});
    settle();
    settle();
    ASSERT_TRUE(shown("historyTile_d1"));
    EXPECT_TRUE(dynamic_cast<BusinessDayHistoryListTile*>(find<QFrame>(QStringLiteral("historyTile_d1")))->isTappable());
    screenshot(QStringLiteral("manage_business_day_phone_history_light"));
    // First press folds, second unfolds. The label, the controller's flag and the tile are checked
    // together, so a toggle that changed its text alone would fail.
    click(QStringLiteral("historyToggle"));
    settle();
    settle();
    EXPECT_FALSE(c.showHistory());
    EXPECT_EQ(toggleText(), QStringLiteral("View History"));
    EXPECT_FALSE(shown("historyTile_d1"));
    click(QStringLiteral("historyToggle"));
    settle();
    settle();
    EXPECT_TRUE(c.showHistory());
    EXPECT_TRUE(shown("historyTile_d1")) << "the days loaded before show again";
}

// The phone's page: its own bar (back, the title, a refresh icon), the status banner over the
// form or the active day, the phone's words for the form and the summary.
TEST_F(ManageDayScreen, ThePhonePageSpeaksItsOwnWords)
{
    // The banner appears where the page shows the form for starting or the form for ending a day.
    // The start flow with an open or locked day and the end flow without one show a notice
    // instead, so they have none. The refresh icon is missing just for the report.
    const struct {
        const char* name;
        BusinessDayScreenFlow flow;
        std::optional<std::string> day;
        bool report;
        const char* title;
        bool refreshShown;
        const char* banner; // the status banner's title, or null when there is none
        const char* bannerText;
    } rows[] = {
        {"combined, no day", BusinessDayScreenFlow::combined, std::nullopt, false, "Business Day", true, "No Active Day",
         "Start a new business day below."},
        {"combined, open day", BusinessDayScreenFlow::combined, kOpenDay, false, "Business Day", true, "Day Active",
         "Business day is currently open."},
        {"start, no day", BusinessDayScreenFlow::startOfDay, std::nullopt, false, "Start of Day", true, "No Active Day",
         "Start a new business day below."},
        {"start, open day", BusinessDayScreenFlow::startOfDay, kOpenDay, false, "Start of Day", true, nullptr, nullptr},
        {"start, locked day", BusinessDayScreenFlow::startOfDay, kLockedDay, false, "Start of Day", true, nullptr, nullptr},
        {"end, no day", BusinessDayScreenFlow::endOfDay, std::nullopt, false, "End of Day", true, nullptr, nullptr},
        {"end, locked day", BusinessDayScreenFlow::endOfDay, kLockedDay, false, "End of Day", true, "Day Active",
         "Business day is currently open."},
        {"end, report", BusinessDayScreenFlow::endOfDay, std::nullopt, true, "End of Day Report", false, nullptr, nullptr},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // Set before the page is opened, so that it is laid out at a phone's width from the start.
        window()->setFixedSize(390, 844);
        ManageBusinessDayController& c = open(row.flow, row.day, true);
        if (row.report)
            c.presentEodReport(readDay(kClosedDay));
        settle();
        settle();
        // On the phone the title belongs to the bar, so it is read there; the body's own title
        // label must not appear as well.
        auto* bar = dynamic_cast<CustomAppBarCustom*>(find<QWidget>(QStringLiteral("manageDayAppBar")));
        ASSERT_NE(bar, nullptr);
        EXPECT_EQ(bar->titleText()->shownText(), QString::fromLatin1(row.title));
        EXPECT_NE(bar->backButton(), nullptr);
        EXPECT_EQ(shown("manageDayRefresh"), row.refreshShown);
        EXPECT_FALSE(shown("manageDayAction")) << "no Refresh button in the body";
        EXPECT_FALSE(shown("manageDayTitle"));
        EXPECT_FALSE(shown("openDayHeader")) << "the banner takes the header's place";
        // Checks the absence too: a null in the row means that the banner must not be there.
        EXPECT_EQ(shown("dayStatusBanner"), row.banner != nullptr);
        if (row.banner) {
            EXPECT_EQ(text("dayStatusTitle"), QString::fromLatin1(row.banner));
            EXPECT_EQ(text("dayStatusText"), QString::fromLatin1(row.bannerText));
        }
    }
}

TEST_F(ManageDayScreen, ThePhoneFormAndSummaryUseThePhonesTexts)
{
    const testsupport::DeviceZone device("America/Los_Angeles");
    window()->setFixedSize(390, 844);
    // Opened without a day, for the form first; the days in the table below are then put into the
    // same page.
    ManageBusinessDayController& c = open(BusinessDayScreenFlow::combined, std::nullopt, true);
    EXPECT_EQ(text("eodModeLabel"), QStringLiteral("EOD Mode"));
    EXPECT_EQ(find<QPlainTextEdit>(QStringLiteral("openingNotesField"))->placeholderText(), QStringLiteral("Optional notes..."));
    click(QStringLiteral("eodMode_auto"));
    settle();
    settle();
    // Nothing is chosen until the user picks a date and a time.
    EXPECT_FALSE(c.scheduledEodAt().has_value());
    EXPECT_EQ(text("scheduledEodText"), QStringLiteral("Tap to select date & time"));
    screenshot(QStringLiteral("manage_business_day_phone_start_light"));
    c.scheduledEodAt.set(QDateTime(QDate(2026, 3, 2), QTime(18, 0), Qt::UTC));
    settle();
    settle();
    EXPECT_EQ(text("scheduledEodText"), QStringLiteral("02 Mar 2026, 10:00 AM")); // the device's clock

    // The phone shortens what the desktop writes in full: the opening shows the time alone, the
    // scheduled end drops the year, and the captions are "Date" and "Opened". The absent list
    // makes sure that the longer captions do not appear too. A day with an empty date, no opening
    // time and no schedule leaves those lines out instead of showing them blank.
    const struct {
        const char* name;
        std::string day;
        std::vector<std::pair<const char*, const char*>> rows; // label, value
        std::vector<const char*> absent;
    } days[] = {
        {"auto day",
         kOpenDay,
         {{"summary_Date", "2026-03-02"},
          {"summary_Opened", "09:00 AM"},
          {"summary_Opening Balance", "Rs. 500.00"},
          {"summary_EOD Mode", "Auto"},
          {"summary_Scheduled EOD", "02 Mar, 11:00 PM"}},
         {"summary_Business Date", "summary_Opened At"}},
        {"day without a date",
         R"({"id":"d5","status":"open","businessDate":"","openingBalance":20,"eodMode":"manual"})",
         {{"summary_Opening Balance", "Rs. 20.00"}, {"summary_EOD Mode", "Manual"}},
         {"summary_Date", "summary_Opened", "summary_Scheduled EOD"}},
    };
    for (const auto& day : days) {
        SCOPED_TRACE(day.name);
        // The second day replaces the first in a standing page, so the lines that the first day
        // had and the second lacks must disappear.
        c.activeDay.set(readDay(day.day));
        c.hasActiveDay.set(true);
        settle();
        settle();
        for (const auto& [name, value] : day.rows)
            EXPECT_EQ(text(name), QString::fromUtf8(value)) << name;
        for (const char* name : day.absent)
            EXPECT_FALSE(shown(name)) << name;
        EXPECT_EQ(find<QPlainTextEdit>(QStringLiteral("closingNotesField"))->placeholderText(), QStringLiteral("Optional notes..."));
    }
    // The loop ended with the day that has no date, so the full day is put back for the picture.
    c.activeDay.set(readDay(kOpenDay));
    settle();
    settle();
    screenshot(QStringLiteral("manage_business_day_phone_end_light"));
}

// The day's toasts stand at their place at the top, where the page keeps its own Refresh (and
// Close report while a report shows); once the toast's two seconds are up they are in reach.
TEST_F(ManageDayScreen, TheDaysToastKeepsItsPlaceAndLeavesThePagesOwnButtonsInReachOnceGone)
{
    // Names the controls that must be usable again once the toast has gone. With a report on the
    // phone there is no refresh icon, so the bar is the one control asked for.
    const struct {
        const char* name;
        bool phone;
        bool report;
        std::vector<const char*> buttons;
    } rows[] = {
        {"phone, after End Day", true, false, {"manageDayRefresh", "manageDayAppBar"}},
        {"phone, report shown", true, true, {"manageDayAppBar"}},
        {"desktop, both panels", false, false, {"manageDayAction", "historyRefresh"}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // Without an active day, which is the state the end flow is left in once a day has been
        // closed.
        ManageBusinessDayController& c = open(BusinessDayScreenFlow::endOfDay, std::nullopt, row.phone);
        if (row.report)
            c.presentEodReport(readDay(kClosedDay));
        settle();
        settle();
        fw::toastSuccess(QStringLiteral("Business day closed successfully."));
        settle();
        settle();
        // The layout and the report suffix give each row a picture of its own; without the suffix
        // the two phone rows would overwrite each other.
        screenshot(QStringLiteral("manage_business_day_toast_")
                   + (row.phone ? QStringLiteral("phone") : QStringLiteral("desktop"))
                   + (row.report ? QStringLiteral("_report") : QString()));
        expectTheToastAtItsPlaceThenControlsInReach(row.buttons);
    }
}

// The scheduled end of day is picked as a date and then a time on the device's clock (here eight
// hours behind UTC, the business five ahead); either one cancelled leaves what was chosen before.
TEST_F(ManageDayScreen, TheScheduledEndIsPickedAsADateThenATime)
{
    // Where the user leaves the two dialogs. A cancelled date must end the whole choice, and a
    // cancelled time must also discard the date that was already accepted.
    enum class Step { Both, DateCancelled, TimeCancelled };
    const struct {
        const char* name;
        bool phone;
        Step step;
    } rows[] = {
        {"desktop, both picked", false, Step::Both},
        {"phone, both picked", true, Step::Both},
        {"phone, date cancelled", true, Step::DateCancelled},
        {"desktop, time cancelled", false, Step::TimeCancelled},
    };
    const testsupport::DeviceZone device("America/Los_Angeles");
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        ManageBusinessDayController& c = open(BusinessDayScreenFlow::combined, std::nullopt, row.phone);
        // Set in the controller instead of by the chip, since the field for the time appears in
        // auto mode alone.
        c.eodMode.set(QStringLiteral("auto"));
        const QDateTime before(QDate(2026, 3, 2), QTime(18, 0), Qt::UTC);
        // Gives the cancelled rows a value that must survive; starting from nothing would not show
        // whether it was kept or cleared.
        c.scheduledEodAt.set(before);
        settle();
        settle();
        click(QStringLiteral("scheduledEodField"));
        settle();
        auto* calendar = find<QCalendarWidget>(QStringLiteral("datePickerCalendar"));
        ASSERT_NE(calendar, nullptr);
        // Counted from the current day, so it lies in the future whenever the test runs and
        // differs from the date chosen before.
        const QDate day = fw::localNow().date().addDays(2);
        if (row.step == Step::DateCancelled) {
            click(QStringLiteral("datePickerCancel"));
            settle();
            EXPECT_EQ(c.scheduledEodAt(), std::optional<QDateTime>(before));
            // Leaves this row here, as the time dialog is not expected after a cancelled date.
            continue;
        }
        calendar->setSelectedDate(day);
        click(QStringLiteral("datePickerOk"));
        settle();
        settle();
        // The time opens at the chosen one, on the device's clock (18:00 UTC is 10:00 there).
        EXPECT_EQ(find<QSpinBox>(QStringLiteral("timePickerHour"))->text(), QStringLiteral("10"));
        if (row.step == Step::TimeCancelled) {
            click(QStringLiteral("timePickerCancel"));
            settle();
            // The new date was confirmed by then, yet the old value stands untouched: nothing is
            // stored until both parts are known.
            EXPECT_EQ(c.scheduledEodAt(), std::optional<QDateTime>(before));
            continue;
        }
        // The hour is set on a 24-hour scale, so 21 is the 09 PM that the field shows later.
        find<QSpinBox>(QStringLiteral("timePickerHour"))->setValue(21);
        find<QSpinBox>(QStringLiteral("timePickerMinute"))->setValue(30);
        click(QStringLiteral("timePickerOk"));
        settle();
        settle();
        ASSERT_TRUE(c.scheduledEodAt().has_value());
        // The expected instant is computed by conversion and not with a fixed eight hours, because
        // the picked day moves with the calendar and may fall in summer time, when the zone is
        // seven hours behind.
        EXPECT_EQ(*c.scheduledEodAt(), QDateTime(day, QTime(21, 30), Qt::LocalTime).toUTC());
        EXPECT_EQ(c.scheduledEodAt()->toLocalTime().time(), QTime(21, 30));
        // The C locale gives English month names whatever the language of the machine.
        EXPECT_EQ(text("scheduledEodText"),
                  QLocale::c().toString(day, QStringLiteral("dd MMM yyyy")) + QStringLiteral(", 09:30 PM"));
    }
}

TEST_F(ManageDayScreen, HistoryTilesTellTheDaysApart)
{
    BusinessDay noBalance = readDay(kClosedDay);
    noBalance.id = QStringLiteral("d0");
    // Takes away the opening balance alone; the closing balance and the variance are still there,
    // and the tile is expected to leave the opening amount out.
    noBalance.openingBalance = Decimal();
    BusinessDay oddDate = readDay(kClosedDay);
    oddDate.id = QStringLiteral("d3");
    // Not in year-month-day order, so it cannot be turned into a weekday and is shown exactly as
    // it came.
    oddDate.businessDate = QStringLiteral("31/01/2025");
    BusinessDay shortDate = readDay(kLockedDay);
    shortDate.id = QStringLiteral("d4");
    // One-digit month and day are still read as a date: 2025-1-5 becomes Sunday, 05 Jan 2025.
    shortDate.businessDate = QStringLiteral("2025-1-5");
    // The hint goes with days that are not closed, the open and the closing one. The opening
    // amount goes with closed days that have one.
    const struct {
        BusinessDay day;
        const char* date;
        const char* status;
        bool hint;
        bool balance;
    } rows[] = {
        {readDay(kClosedDay), "Sun, 01 Mar 2026", "CLOSED", false, true},
        {readDay(kOpenDay), "Mon, 02 Mar 2026", "OPEN", true, false},
        {noBalance, "Sun, 01 Mar 2026", "CLOSED", false, false},
        {oddDate, "31/01/2025", "CLOSED", false, true},
        {shortDate, "Sun, 05 Jan 2025", "CLOSING", true, false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.day.id.toStdString());
        // Handed over to the page by showPage, so it is not deleted here.
        auto* tile = new BusinessDayHistoryListTile(
            row.day, false, [] {}, false);
        showPage([tile] { return tile; });
        EXPECT_EQ(tile->findChild<QLabel*>(QStringLiteral("historyTileDate"))->text(), QString::fromLatin1(row.date));
        EXPECT_EQ(tile->findChild<QLabel*>(QStringLiteral("historyTileStatus"))->text(), QString::fromLatin1(row.status));
        // Asks whether the label exists at all, so a label that is created and merely hidden
        // counts as present.
        EXPECT_EQ(tile->findChild<QLabel*>(QStringLiteral("historyTileHint")) != nullptr, row.hint);
        EXPECT_EQ(tile->findChild<QLabel*>(QStringLiteral("historyTileBalanceOpen")) != nullptr, row.balance);
    }
    // An open day's closing time is "Active", shown as the value under its own "Closed" caption.
    auto* open = new BusinessDayHistoryListTile(
        readDay(kOpenDay), false, [] {}, false);
    ASSERT_NE(open->findChild<QLabel*>(QStringLiteral("historyTileClosed")), nullptr);
    EXPECT_EQ(open->findChild<QLabel*>(QStringLiteral("historyTileClosed"))->text(), QStringLiteral("Active"));
    // The caption and the value are separate labels; this catches a text that joins the two in
    // one.
    for (QLabel* l : open->findChildren<QLabel*>())
        EXPECT_FALSE(l->text().contains(QStringLiteral("Closed Active"))) << l->text().toStdString();
    // This tile was not given to a page and has no parent, so it must be deleted by hand. The next
    // one goes to showPage and must not be.
    delete open;
    auto* closed = new BusinessDayHistoryListTile(
        readDay(kClosedDay), false, [] {}, false);
    // Completed orders over the total, the same seven and nine that give 78% in the report.
    EXPECT_EQ(closed->findChild<QLabel*>(QStringLiteral("historyTileMetric2"))->text(), QStringLiteral("7 / 9"));
    // The balance strip at the history panel's width: each amount whole on one line under its
    // caption.
    showPage([closed] {
        // The width is fixed before the tile is shown, so that the labels already have their
        // narrow size when they are measured below.
        closed->setFixedWidth(260);
        return closed;
    });
    const struct {
        const char* name;
        const char* amount;
    } balances[] = {{"historyTileBalanceOpen", "Rs. 500.00"},
                    {"historyTileBalanceClose", "Rs. 4145.50"},
                    {"historyTileBalanceVariance", "Rs. -5.00"}};
    for (const auto& b : balances) {
        SCOPED_TRACE(b.name);
        auto* amount = closed->findChild<QLabel*>(QString::fromLatin1(b.name));
        ASSERT_NE(amount, nullptr);
        EXPECT_EQ(amount->text(), QString::fromLatin1(b.amount));
        // Asks how high the label must be at the width it really has: text broken over two lines
        // needs at least two line spacings, so staying below that proves it fits on one.
        EXPECT_LT(amount->heightForWidth(amount->width()), 2 * amount->fontMetrics().lineSpacing())
            << "the amount is broken over two lines at " << amount->width();
    }
    // The closer's name is blank, so the tile falls back to the role, whereas the report leaves
    // its closing label out for the same day.
    EXPECT_EQ(closed->findChild<QLabel*>(QStringLiteral("historyTilePeople"))->text(),
              QStringLiteral("SOD: Asha   EOD: manager"));
}

} // namespace manage_day_screen_test
