// The owner's reports over the local back end, from the program's own start: a few sales at the
// till, then the side menu's report entry, the reports home and each basic report for today and
// for this week, whose figures must match the sales, and the order report written as a workbook
// and a PDF into the Downloads folder, each read back as its reader would.
#include "app/app_entry.h"
#include "app/core/constants/routes.h"
#include "app/core/secure/secure_store.h"
#include "app/core/session/session.h"
#include "app/core/session/v1_auth_token_service.h"
#include "app/core/storage/hive_service.h"
#include "app/core/utils/app_init_helper.h"
#include "app/core/utils/app_plateform.h"
#include "app/core/utils/app_settings.h"
#include "app/shell/app_launch.h"
#include "app/shell/theme_applier.h"
#include "app/theme/app_theme.h"
#include "app/shell/root_window.h"
#include "app/custom_widgets/charts/qd_bar_line_chart_card.h"
#include "app/custom_widgets/charts/qd_chart_helpers.h"
#include "app/custom_widgets/charts/qd_gauge_ring.h"
#include "app/custom_widgets/toasts/toast_card_view.h"
#include "data/remote/base_client/constants/url_contants.h"
#include "data/remote/remote_env.h"
#include "data/remote/v1/business_day/business_day_api.h"
#include "data/remote/v1/expenses/expense_api.h"
#include "data/remote/v1/core/v1_dio_client.h"
#include "data/remote/v1/pos/pos_order_api.h"
#include "data/remote/v1/reporting/reporting_api.h"
#include "app/core/utils/report_period.h"
#include "e2e/journey_sales.h"
#include "e2e/journey_seed.h"
#include "export/pdf_text.h"
#include "export/xlsx_probe.h"
#include "framework/clock.h"
#include "framework/navigator.h"
#include "framework/overlay_host.h"
#include "support/own_home.h"
#include "support/clickable.h"
#include "support/async.h"
#include "support/local_backend.h"
#include "support/screenshot.h"
#include "support/overlay_host_probe.h"
#include "support/virtual_clock.h"
#include "support/program_probes.h"

#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtCore/QSet>
#include <QtCore/QTimeZone>
#include <QtCore/QTemporaryDir>
#include <QtTest/QTest>
#include <QtWidgets/QAbstractItemView>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMenu>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QScrollBar>
#include <gtest/gtest.h>

#include <map>

#include <boost/json.hpp>
#include <optional>

namespace {

using namespace std::chrono_literals;

// Base fixture of every journey here: each test gets its own back end, temporary folder, virtual
// clock and window. Much of what the program uses is process-wide (clock, session, registry, token
// service, API root, platform flags), so whatever SetUp or a journey changes there has to be put
// back in TearDown, or the next test in the same process starts from this one's state.
class ReportsJourney : public ::testing::Test {
protected:
    ReportsJourney() = default;
    // For derived fixtures whose back end must begin at a chosen moment or with other seed data;
    // the options have to be known at construction, because SetUp starts the back end.
    explicit ReportsJourney(testsupport::LocalBackend::Options options) : m_backend(std::move(options)) {}

    // The platform flags are saved ahead of the first ASSERT: GoogleTest runs TearDown even when
    // SetUp ends in a fatal failure, and TearDown writes these flags back.
    void SetUp() override
    {
        m_platform = {AppPlateform::isWebOrDesktopPlateform, AppPlateform::isDesktopPlateform, AppPlateform::isLinuxPlateform};
        ASSERT_TRUE(m_dir.isValid());
        // The exports go to the Downloads folder of a home of the test's own.
        m_ownHome.emplace(m_dir.path());
        // The back end has to be running before its time can be read for the virtual clock. With
        // both starting at the same moment, "today" on a screen and "today" in a report the back
        // end computes are the same day.
        ASSERT_TRUE(m_backend.start()) << m_backend.error().toStdString();
        // The program's time starts where the back end's does.
        m_clock = std::make_shared<fw::VirtualClock>(m_backend.now());
        fw::Clock::install(m_clock);
        HiveServiceProbe::reset();
        AppInitHelperProbe::reset();
        // Kept because launch points the program at this test's own back end; TearDown binds the
        // old root again.
        m_rootBefore = UrlContants::BASE_URL();
    }
    void TearDown() override
    {
        // The window goes first, while the registry, session and clock its widgets may use are
        // still in place. Widgets that asked for deleteLater are then destroyed by sending their
        // events by hand, before the registry is cleared.
        m_window.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        fw::Registry::instance().clear();
        Session::resetForTests();
        HiveServiceProbe::reset();
        AppInitHelperProbe::reset();
        V1AuthTokenService::instance().setStore(nullptr);
        V1AuthTokenService::instance().resetForTests();
        remote::V1DioClient::instance().reset();
        AppSettings::isDarkMode().set(false);
        UrlContants::rebindFromApiRoot(m_rootBefore);
        fw::Clock::install(nullptr);
        AppPlateform::isWebOrDesktopPlateform = m_platform[0];
        AppPlateform::isDesktopPlateform = m_platform[1];
        AppPlateform::isLinuxPlateform = m_platform[2];
        // The home lies inside m_dir, so it is given up here, before the temporary folder is
        // removed along with the fixture's members.
        m_ownHome.reset();
    }

    // Runs the program's own start with only its surroundings replaced: the secure store, the
    // folder for its boxes, the settings and the hook for a stopped start. It asserts, so a failed
    // start returns from here alone and callers must look at HasFatalFailure or at what they wait
    // for next.
    void launch()
    {
        m_window = std::make_unique<RootWindow>();
        StartupOptions options;
        options.secureStore = m_store;
        options.boxFolder = m_dir.path();
        // A default-constructed QProcessEnvironment is empty, not a copy of the process's own. The
        // API root is therefore the one variable the settings can read from it, and nothing set on
        // the machine running the test reaches the program this way.
        QProcessEnvironment environment;
        environment.insert(QStringLiteral("MORVESSA_API_ROOT"), m_backend.apiRoot());
        options.settingsSources = operator_settings::Sources{environment, {}};
        options.appVersion = QStringLiteral("0.1.0");
        LaunchHooks hooks = programLaunchHooks();
        // A start that stops itself is recorded as a failure with its cause, which tells more than
        // the missing result asserted below.
        hooks.stopped = [](const QString& cause) { ADD_FAILURE() << "the start stopped: " << cause.toStdString(); };
        // The result is tested for presence before its ok flag is read: a launch that gave no
        // result is reported as "no result", one that ended badly with its own error text.
        const auto started = testsupport::await(launchApplication(m_window.get(), std::move(options), std::move(hooks)));
        ASSERT_TRUE(started && started->ok) << (started ? started->error.toStdString() : std::string("no result"));
        // Qt gives a widget keyboard focus only within the active window, and typeInto relies on
        // setFocus.
        m_window->activateWindow();
    }

    QString route() { return m_window->navigator().currentRoute(); }
    // One turn of the program. Pending events run first, so that work they start is known to the
    // clock before it moves; then the virtual time advances by `span`, and a second pass delivers
    // what became due. Time-driven behaviour in the journeys moves through these calls.
    void settle(std::chrono::milliseconds span = 16ms)
    {
        QCoreApplication::processEvents();
        // processEvents leaves DeferredDelete events alone, so without this line widgets of a page
        // already left would stay among the window's children and could still be met by
        // findChildren.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        m_clock->advance(span);
        QCoreApplication::processEvents();
    }
    // Polls `done` after a turn of 50 ms of program time each, so an animation of 300 ms on the
    // virtual clock is over after six polls. The predicate may run many times; several callers use
    // that to refresh captured variables, which then hold the last values seen when a failure
    // message is printed. The result must be checked, as reaching the limit only yields false.
    template <typename Predicate>
    bool settleUntil(Predicate done, std::chrono::milliseconds limit = 20s)
    {
        return testsupport::waitUntil(
            [&] {
                settle(50ms);
                return done();
            },
            limit);
    }
    // Object names are not unique in the window: report cards share one, and a hidden page may
    // hold the same name as the visible one. The first visible match wins and null means none is
    // shown. The pointer may dangle after a settle, since a page can be rebuilt, so look the
    // widget up again instead of keeping it.
    QWidget* find(const QString& objectName)
    {
        for (QWidget* w : m_window->findChildren<QWidget*>(objectName))
            if (w->isVisible())
                return w;
        return nullptr;
    }
    // Presses the middle of the visible widget of that name and runs one short turn. Whatever the
    // click sets off may take longer, so callers wait for its effect with settleUntil. The ASSERTs
    // return from this helper only; the calling test goes on.
    void click(const QString& objectName)
    {
        QWidget* w = find(objectName);
        ASSERT_NE(w, nullptr) << objectName.toStdString() << " on " << route().toStdString();
        if (!testsupport::clickable(w)) {
            // The widget is looked up again on every poll and `w` is replaced with it, because the
            // layout that gives it room may also have built a new one. The click below then lands
            // on the current widget.
            ASSERT_TRUE(settleUntil([&] { return testsupport::clickable(w = find(objectName)); }))
                << objectName.toStdString() << " has no room to be clicked";
        }
        QTest::mouseClick(w, Qt::LeftButton, Qt::NoModifier, w->rect().center());
        settle();
    }
    // Sends real key events, so validators and change signals of the field run as they would for a
    // user. The keys go in at the cursor and do not clear the field first.
    void typeInto(const QString& objectName, const QString& text)
    {
        auto* edit = qobject_cast<QLineEdit*>(find(objectName));
        ASSERT_NE(edit, nullptr) << objectName.toStdString();
        // With OtherFocusReason a QLineEdit leaves its selection as it is, whereas a Tab focus
        // would select the whole text and the first key would replace it.
        edit->setFocus(Qt::OtherFocusReason);
        QTest::keyClicks(edit, text);
        settle();
    }
    // The figures the report's cards show, "title: value".
    QStringList figures()
    {
        // Each card is read through its accessible name, one string with title and value together.
        // The list keeps the order of the widget tree, so comparing it with an expected list
        // checks the order and the number of the cards as well as their figures.
        QStringList out;
        for (QWidget* card : m_window->findChildren<QWidget*>(QStringLiteral("reportKpi")))
            if (card->isVisible())
                out << card->accessibleName();
        return out;
    }
    // The lines shown in place of the cards when a period has no records, in the order of the
    // widget tree.
    QStringList glance()
    {
        QStringList out;
        for (auto* line : m_window->findChildren<QLabel*>(QStringLiteral("reportGlanceLine")))
            if (line->isVisible())
                out << line->text();
        return out;
    }
    // False both when no such widget exists and when it is hidden, so
    // `!bodyShows("reportLoading")` holds whether the loading view was removed or only hidden.
    bool bodyShows(const QString& name)
    {
        QWidget* w = find(name);
        return w && w->isVisible();
    }

    // The owner signs in, the day is opened and three sales are made at the till (their ids begin
    // with `tag`; none when it is null); then the side menu's report entry opens the reports home.
    void signInAndSellThenOpenTheReports(const char* tag)
    {
        // With a null tag no sale is built below and the prefix goes unused; the reports then show
        // only what the back end was seeded with.
        const QString prefix = QString::fromLatin1(tag ? tag : "");
        launch();
        ASSERT_TRUE(settleUntil([&] { return route() == Routes::LOGNIN_STEP0_OPTIONS_WEB; })) << route().toStdString();
        typeInto(QStringLiteral("loginIdFieldInput"), QStringLiteral("owner"));
        // The segment is chosen before the PIN is typed, as typeInto finds its field among the
        // widgets visible at that moment.
        click(QStringLiteral("usePinSegment"));
        typeInto(QStringLiteral("otpFieldInput"), testsupport::LocalBackend::demoPin(QStringLiteral("owner")));
        click(QStringLiteral("logInButton"));
        // The sign-in counts as done once the side menu's Insights row is visible, whatever route
        // the owner lands on; that row is also what gets clicked further down.
        ASSERT_TRUE(settleUntil([&] { return find(QStringLiteral("sidebarRow_ID_BD_PARENT_INSIGHTS")) != nullptr; }))
            << route().toStdString();

        // Three sales at the till: 2 + 2 burgers and 1 burger, 3250 before tax; with the restaurant's
        // tax (16 % in cash, 5 % by card: 208, 65 and 104) 3627 in all.
        const auto opened =
            testsupport::await(BusinessDayApi::openDay(boost::json::object{{"businessId", "biz-demo-001"}, {"openingBalance", 500}}));
        ASSERT_TRUE(opened && opened->isSuccess());
        // The dashboard's banner has asked the gate already and found the day closed: the side menu
        // refuses its day-bound entries until the gate has seen the day opened.
        testsupport::await(remote::businessDayGate()->refreshActiveDay(true, true));
        std::vector<PosPlaceOrder> sales;
        // Tax included, at 650 a burger: two in cash are 1300 + 208 = 1508, two by card 1300 + 65
        // = 1365, one in cash 650 + 104 = 754. Cash comes to 2262 and card to 1365, together 3627.
        // Changing a quantity or a method here changes the figures asserted throughout the tests
        // below.
        if (tag)
            sales = {journey::burgerSale(prefix + QStringLiteral("-1"), 2, QStringLiteral("CASH")),
                     journey::burgerSale(prefix + QStringLiteral("-2"), 2, QStringLiteral("CREDIT_CARD")),
                     journey::burgerSale(prefix + QStringLiteral("-3"), 1, QStringLiteral("CASH"))};
        // The sales are sent one at a time, each answered before the next goes out, so a refused
        // one is named by its client order id.
        for (const PosPlaceOrder& sale : sales) {
            const auto placed = testsupport::await(PosOrderApi::placeOrder(sale));
            ASSERT_TRUE(placed && placed->isSuccess()) << sale.clientOrderId.toStdString();
        }

        // The side menu's Insights group holds the reports entry.
        click(QStringLiteral("sidebarRow_ID_BD_PARENT_INSIGHTS"));
        // The flyout's entry is only clicked once it is visible, which takes some turns after the
        // click on its group.
        ASSERT_TRUE(settleUntil([&] { return find(QStringLiteral("sidebarFlyoutEntry_ID_BD_REPORT")) != nullptr; }));
        click(QStringLiteral("sidebarFlyoutEntry_ID_BD_REPORT"));
        // The route alone is not enough: the cards must be visible too, because the tests click
        // one of them right after this helper returns.
        ASSERT_TRUE(settleUntil([&] { return route() == Routes::REPORTING_MAIN_WEB && bodyShows(QStringLiteral("reportingCards")); }))
            << route().toStdString();
    }

    // The open report written as CSV, workbook and PDF from its export menu, each waited for
    // until the menu is offered again and the three files are in the Downloads folder.
    void exportEachFormat()
    {
        // The same button is used for all three formats. Its text and enabled state are what tell
        // that an export has ended, so it must stay the same widget while the exports run.
        auto* exportButton = qobject_cast<QPushButton*>(find(QStringLiteral("reportExport")));
        ASSERT_NE(exportButton, nullptr);
        ASSERT_TRUE(exportButton->isEnabled());
        // The exact success text per format. A failure message, or the toast left over from the
        // format before, does not match and keeps the wait below going until its limit.
        const std::map<QString, QString> told{{QStringLiteral("ExportCSV"), QStringLiteral("CSV downloaded.")},
                                              {QStringLiteral("ExportExcel"), QStringLiteral("Excel downloaded.")},
                                              {QStringLiteral("ExportPDF"), QStringLiteral("PDF downloaded.")}};
        for (const char* action : {"ExportCSV", "ExportExcel", "ExportPDF"}) {
            QAction* entry = exportButton->menu()->findChild<QAction*>(QString::fromLatin1(action));
            ASSERT_NE(entry, nullptr) << action;
            const QDir folder(m_ownHome->downloads());
            // Taken anew before each format, so the new file is found by difference. At the second
            // pass `before` holds the CSV, and what remains after the removal is the workbook
            // alone.
            const QStringList before = folder.entryList(QDir::Files);
            // The action is triggered directly, without opening the menu, so no popup takes over
            // the input.
            entry->trigger();
            // One new file in the Downloads folder and the format's success text alone.
            QString toast;
            QString path;
            // All the signs of a finished export must hold in the same poll: the button reads
            // "Export" and is enabled, there is one new file, and the toast is this format's own.
            // The first of these can already be true just after the trigger, which is why the file
            // and the toast are asked for as well.
            ASSERT_TRUE(settleUntil([&] {
                toast = toastText();
                QStringList added = folder.entryList(QDir::Files);
                for (const QString& name : before)
                    added.removeAll(name);
                // Set only for exactly one new file. With none yet, or two for a moment, the path
                // is empty and the poll goes on.
                path = added.size() == 1 ? QDir::toNativeSeparators(folder.absoluteFilePath(added[0])) : QString();
                return exportButton->text() == QStringLiteral("Export") && exportButton->isEnabled() && !path.isEmpty()
                    && toast == told.at(QString::fromLatin1(action));
            })) << action << " toast: " << toast.toStdString() << " file: " << path.toStdString();
            // Checked at once, while the toast is still up; later turns of the clock may take it
            // down, and the next format shows its own.
            expectTheToastDrawsWhole(QString::fromLatin1(action));
        }
        const QDir downloads(m_ownHome->downloads());
        // The count is of the whole folder, so the folder must be empty when this helper is
        // called. A test that exports a second report has to clear it in between.
        ASSERT_TRUE(settleUntil([&] { return downloads.entryList(QDir::Files).size() == 3; })) << downloads.path().toStdString();
    }
    // The toast shown now lies whole in the window, tall enough for its title and the lines it
    // draws of its message: at most two, the first the message's opening words; a screenshot of it.
    void expectTheToastDrawsWhole(const QString& what)
    {
        auto* card = dynamic_cast<ToastCardView*>(fw::OverlayHostProbe::toastWidget(m_window->overlayHost()));
        ASSERT_NE(card, nullptr);
        ASSERT_TRUE(card->isVisible()) << what.toStdString();
        // The card's rectangle in the window's coordinates, since its own geometry is relative to
        // its parent. It has to lie wholly inside the window's rectangle.
        const QRect shown(card->mapTo(m_window.get(), QPoint()), card->size());
        EXPECT_TRUE(m_window->rect().contains(shown))
            << what.toStdString() << ": the toast at " << shown.y() << " to " << shown.bottom() << " in a window "
            << m_window->height() << " high";
        // The height the card has is held against the height its layout asks for at its present
        // width; a card squeezed by a low window comes out smaller and fails.
        EXPECT_GE(card->height(), card->layoutFor(card->width())) << what.toStdString();
        ASSERT_FALSE(card->messageLines().isEmpty()) << what.toStdString();
        EXPECT_LE(card->messageLines().size(), 2) << what.toStdString();
        // Only a later line may be shortened: if the first drawn line ended in an ellipsis, the
        // message would not start with it.
        EXPECT_TRUE(card->message().startsWith(card->messageLines().first())) << what.toStdString();
        // The window's size is part of the name, as in journey_export_toast_ExportPDF_1280x720, so
        // the shots taken in a smaller window stand beside those of the usual one.
        testsupport::saveScreenshot(m_window.get(), QStringLiteral("journey_export_toast_%1_%2x%3")
                                                        .arg(what)
                                                        .arg(m_window->width())
                                                        .arg(m_window->height()));
    }
    // Empty when no toast is visible and also when the widget is of another type. The cast may
    // give null, so the message is read only after both conditions have held.
    QString toastText()
    {
        auto* card = dynamic_cast<ToastCardView*>(fw::OverlayHostProbe::toastWidget(m_window->overlayHost()));
        return fw::OverlayHostProbe::toastVisible(m_window->overlayHost()) && card ? card->message() : QString();
    }
    // The path of the downloaded file named like `pattern`; empty when there is none.
    QString downloaded(const char* pattern)
    {
        const QDir downloads(m_ownHome->downloads());
        const QString name = downloads.entryList({QString::fromLatin1(pattern)}, QDir::Files).value(0);
        // An empty name must not go through filePath, which would give the folder itself. Callers
        // get an empty path instead and stop at the open or the probe that follows. If several
        // files match, the first by name is taken, so each pattern should match one file per test.
        return name.isEmpty() ? QString() : downloads.filePath(name);
    }

    // Declared first and therefore destroyed last, after the window and the clock that work
    // against it.
    testsupport::LocalBackend m_backend;
    // Holds both the program's stored boxes and the test's home with its Downloads folder; it is
    // removed with all of them when the fixture goes.
    QTemporaryDir m_dir;
    std::shared_ptr<InMemorySecureStore> m_store = std::make_shared<InMemorySecureStore>();
    // Shared with the framework through Clock::install; the fixture keeps its own pointer because
    // settle has to advance it.
    std::shared_ptr<fw::VirtualClock> m_clock;
    std::unique_ptr<RootWindow> m_window;
    // Optional because it can only be built once m_dir is known to be valid, and because TearDown
    // has to end it at a chosen point.
    std::optional<testsupport::OwnHome> m_ownHome;

private:
    // The process-wide values as they were before the test, written back by TearDown.
    QString m_rootBefore;
    std::array<bool, 3> m_platform{};
};

// One report of the first journey: the card to click and what its screen must show.
struct ReportRow {
    const char* card;
    QStringList today; // the cards' figures, or the glance lines of a period without records
    // Selects both the body to wait for and the reader of `today`: true means reportContent and
    // the cards, false means reportNoRecords and the glance lines.
    bool records;
};

// One pass over five reports, each read for today and for this week, then the order report's two
// files read back at the end. The files are written while the order report's week is on the
// screen, so their content is the week's.
TEST_F(ReportsJourney, TheOwnerReadsEachBasicReportOfTodaysSalesAndExportsOne)
{
    signInAndSellThenOpenTheReports("rep");
    // An ASSERT inside a helper leaves only that helper. Without this check the test would go on
    // with a window or a page that is not there.
    if (HasFatalFailure())
        return;
    testsupport::saveScreenshot(m_window.get(), QStringLiteral("journey_reports_home"));

    // The figures follow from the three sales: 3627 / 3 = 1209 on average, 2 + 2 + 1 = 5 products
    // for 3250 before tax, and a stock change of -5 in three records, one for each sale. The sales
    // report counts tax in and the products report does not, hence 3627 against 3250. No expense
    // has been recorded, so that report shows its glance line.
    const std::vector<ReportRow> reports = {
        {"reportCard_sales",
         {"Total Sales: Rs. 3627.00", "Total Orders: 3", "Avg. Order Value: Rs. 1209.00", "Total Expenses: Rs. 0.00",
          // The demo's burgers were never bought in at a cost: their profit is not known.
          "Net Profit: Not known", "Profit Margin: Not known"},
         true},
        {"reportCard_orders", {"Total Orders: 3", "Delivered: 0", "Cancelled: 0", "Avg. Fulfillment: 0 min"}, true},
        {"reportCard_products", {"Products Sold: 5", "Total Revenue: Rs. 3250"}, true},
        {"reportCard_expenses", {"\u2022  Total Expenses: 0"}, false},
        {"reportCard_inventory", {"Records: 3", "Total Qty Change: -5"}, true},
    };
    for (const ReportRow& report : reports) {
        SCOPED_TRACE(report.card);
        click(QString::fromLatin1(report.card));
        // Both chips must give the same figures: all the sales are made today, and today lies
        // within this week.
        for (const char* chip : {"reportChipToday", "reportChipWeek"}) {
            SCOPED_TRACE(chip);
            ASSERT_TRUE(settleUntil([&] { return find(QString::fromLatin1(chip)) != nullptr; })) << route().toStdString();
            click(QString::fromLatin1(chip));
            const QString settled = report.records ? QStringLiteral("reportContent") : QStringLiteral("reportNoRecords");
            // The expected body alone would not do, as the figures are read straight afterwards;
            // the loading view has to be gone in the same poll.
            ASSERT_TRUE(settleUntil([&] { return bodyShows(settled) && !bodyShows(QStringLiteral("reportLoading")); }))
                << route().toStdString();
            EXPECT_EQ(report.records ? figures() : glance(), report.today);
        }
        testsupport::saveScreenshot(m_window.get(), QStringLiteral("journey_") + QString::fromLatin1(report.card));
        // The loop over the chips ended on the week, so that is the period being written.
        if (QString::fromLatin1(report.card) == QLatin1String("reportCard_orders")) {
            auto* exportButton = qobject_cast<QPushButton*>(find(QStringLiteral("reportExport")));
            ASSERT_NE(exportButton, nullptr);
            ASSERT_TRUE(exportButton->isEnabled());
            // Only two formats here, which is why two files are expected after the loop. This wait
            // follows the button alone; the files are waited for later.
            for (const char* action : {"ExportExcel", "ExportPDF"}) {
                QAction* entry = exportButton->menu()->findChild<QAction*>(QString::fromLatin1(action));
                ASSERT_NE(entry, nullptr) << action;
                entry->trigger();
                ASSERT_TRUE(
                    settleUntil([&] { return exportButton->text() == QStringLiteral("Export") && exportButton->isEnabled(); }));
            }
        }
        // Each report is opened from its card on the reports home, so the loop must come back
        // there before the next card can be found.
        click(QStringLiteral("reportBack"));
        ASSERT_TRUE(settleUntil([&] { return route() == Routes::REPORTING_MAIN_WEB; })) << route().toStdString();
    }

    // The two files, read back: the workbook's cells and the PDF's text hold the week's orders.
    const QDir downloads(m_ownHome->downloads());
    ASSERT_TRUE(settleUntil([&] { return downloads.entryList(QDir::Files).size() == 2; })) << downloads.path().toStdString();
    const QString book = downloads.filePath(downloads.entryList({QStringLiteral("order_report_*.xlsx")}, QDir::Files).value(0));
    QString error;
    // A null probe means the workbook could not be read, with the reason in `error`. It is
    // asserted before any cell is looked up.
    const boost::json::value probe = testsupport::probeXlsx(book, &error);
    ASSERT_FALSE(probe.is_null()) << error.toStdString();
    // probedCell gives null for a cell that is not in the sheet, so each pointer is asserted
    // before its value is read.
    const boost::json::object* title = testsupport::probedCell(probe, "Summary", "A1");
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->at("value").as_string(), "Order Report \u2013 Demo Grill House");
    const boost::json::object* orders = testsupport::probedCell(probe, "Summary", "B6");
    ASSERT_NE(orders, nullptr);
    EXPECT_EQ(orders->at("value").to_number<int>(), 3);
    // One row per order of the week, their amounts adding up to the sales.
    int total = 0;
    // The three orders take rows 3 to 5. Adding them up keeps the check independent of their order
    // in the sheet: 1508, 1365 and 754 give 3627 in any sequence.
    for (const char* ref : {"D3", "D4", "D5"}) {
        const boost::json::object* amount = testsupport::probedCell(probe, "Orders", ref);
        ASSERT_NE(amount, nullptr) << ref;
        // Amounts are the whole-unit texts the CSV and the PDF show, never number cells.
        ASSERT_EQ(amount->at("type"), "s") << ref;
        // stoi stops at the first character that is not a digit: an amount written as "1,508"
        // would count as 1 and the total would miss 3627.
        total += std::stoi(std::string(amount->at("value").as_string()));
    }
    EXPECT_EQ(total, 3627);
    QFile pdf(downloads.filePath(downloads.entryList({QStringLiteral("order_report_*.pdf")}, QDir::Files).value(0)));
    ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
    const testsupport::PdfText text = testsupport::readPdf(pdf.readAll());
    EXPECT_NE(text.text().find("Order Report"), std::string::npos) << text.text();
    EXPECT_NE(text.text().find("Total Orders"), std::string::npos) << text.text();
}

// The sales report of a day of sales: its cards are the back end's own figures for the day, and
// the CSV, the workbook and the PDF written from the screen carry the same totals and methods.
TEST_F(ReportsJourney, TheOwnerReadsTheSalesReportOfTodayAndEachFileAgreesWithTheBackEnd)
{
    signInAndSellThenOpenTheReports("sl");
    if (HasFatalFailure())
        return;
    click(QStringLiteral("reportCard_sales"));
    // The chip is waited for along with the route, as the page's controls may appear after the
    // route has changed.
    ASSERT_TRUE(settleUntil([&] { return route() == Routes::REPORTING_SALES_WEB && find(QStringLiteral("reportChipToday")); }))
        << route().toStdString();
    click(QStringLiteral("reportChipToday"));
    ASSERT_TRUE(settleUntil([&] { return bodyShows(QStringLiteral("reportContent")) && !bodyShows(QStringLiteral("reportLoading")); }));

    // The period is worked out from the program's clock and the business's time zone, not from the
    // machine's date. It has to be the same day the chip asks for, or the screen and this request
    // would differ without either being wrong.
    const DateRangeFilter today =
        report_period::forPreset(DateRangeKind::daily, fw::Clock::instance().now(), QTimeZone("Asia/Karachi"));
    const auto asked = testsupport::await(ReportingApi::salesReport(QStringLiteral("biz-demo-001"), {}, today));
    // Presence of an answer, its success and its data are asserted in that order, since the data
    // is dereferenced next.
    ASSERT_TRUE(asked && asked->isSuccess() && asked->data());
    const boost::json::object& served = *asked->data();
    const boost::json::object& summary = served.at("summary").as_object();
    // JSON may carry an amount as an integer or as a floating number. Reading it as a double
    // accepts both, and rounding gives the whole unit: 3627 and 3627.0 both become 3627.
    const auto whole = [](const boost::json::value& v) { return static_cast<int64_t>(std::llround(v.to_number<double>())); };
    const int64_t sales = whole(served.at("totalSales"));
    const int64_t orders = whole(served.at("totalOrders"));
    // No cost is known for what was sold, so neither is the profit (never 100 % of the sales).
    EXPECT_TRUE(summary.at("totalProfit").is_null());
    EXPECT_TRUE(summary.at("profitMargin").is_null());
    const int64_t cash = whole(served.at("salesByPaymentMethod").at("CASH"));
    const int64_t card = whole(served.at("salesByPaymentMethod").at("CREDIT_CARD"));
    // The literals are needed beside the comparison with the screen: if the back end and the
    // screen agreed on a wrong total, only these lines would notice. Cash should be 1508 + 754 =
    // 2262 and card 1365.
    EXPECT_EQ(sales, 3627);
    EXPECT_EQ(orders, 3);
    EXPECT_EQ(cash + card, sales) << "the methods add up to the sales";
    // The ".00" is plain text added to a whole number, so this fits amounts without a fraction
    // only. The average goes through a two-decimal format instead, as a division need not come out
    // whole.
    const auto rupees = [](int64_t amount) { return QStringLiteral("Rs. %1.00").arg(amount); };
    EXPECT_EQ(figures(), (QStringList{QStringLiteral("Total Sales: ") + rupees(sales), QStringLiteral("Total Orders: %1").arg(orders),
                                      QStringLiteral("Avg. Order Value: Rs. %1").arg(served.at("averageOrderValue").to_number<double>(), 0, 'f', 2),
                                      QStringLiteral("Total Expenses: ") + rupees(whole(summary.at("totalExpenses"))),
                                      QStringLiteral("Net Profit: Not known"), QStringLiteral("Profit Margin: Not known")}));

    exportEachFormat();
    if (HasFatalFailure())
        return;
    QFile csv(downloaded("sales_report_*.csv"));
    ASSERT_TRUE(csv.open(QIODevice::ReadOnly));
    // The file's lines end in CR LF. Whole lines are compared, so "Total Sales,3627" is not
    // satisfied by a longer number or by a label that merely contains the words; with bare LF
    // endings the file would be one single line and each check would fail.
    const QStringList lines = QString::fromUtf8(csv.readAll()).split(QStringLiteral("\r\n"));
    const std::string all = lines.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(lines.contains(QStringLiteral("Total Sales,%1").arg(sales))) << all;
    EXPECT_TRUE(lines.contains(QStringLiteral("Total Orders,%1").arg(orders))) << all;
    EXPECT_TRUE(lines.contains(QStringLiteral("CASH,%1").arg(cash))) << all;
    EXPECT_TRUE(lines.contains(QStringLiteral("CREDIT_CARD,%1").arg(card))) << all;

    QString error;
    const boost::json::value probe = testsupport::probeXlsx(downloaded("sales_report_*.xlsx"), &error);
    ASSERT_FALSE(probe.is_null()) << error.toStdString();
    // Each label of the workbook's first sheet with the cell beside it.
    std::map<std::string, boost::json::object> beside;
    const auto& sheets = probe.at("cells").as_object();
    ASSERT_FALSE(sheets.empty());
    // The first sheet is taken by position, as Boost.JSON keeps an object's members in the order
    // they were inserted.
    const auto& cells = sheets.begin()->value().as_array();
    // Pairs each text in column A with the next cell in the list, which is its right-hand
    // neighbour as long as column B is filled. Writing `i + 1 < size` keeps the neighbour in range
    // and also copes with an empty sheet, where `size - 1` would wrap around. emplace keeps the
    // first cell when a label occurs twice.
    for (size_t i = 0; i + 1 < cells.size(); ++i)
        if (cells[i].at("ref").as_string().starts_with("A") && cells[i].at("value").is_string())
            beside.emplace(std::string(cells[i].at("value").as_string()), cells[i + 1].as_object());
    for (const auto& [label, expected] : std::vector<std::pair<std::string, int64_t>>{
             {"Total Sales", sales}, {"Total Orders", orders}, {"CASH", cash}, {"CREDIT_CARD", card}}) {
        SCOPED_TRACE(label);
        // Asserted before beside[label] is used: operator[] would add an empty object for a
        // missing label, and at("type") on it would throw instead of naming the label.
        ASSERT_TRUE(beside.count(label)) << boost::json::serialize(probe);
        // The order count is a number cell; the amounts are whole-unit texts.
        if (label == "Total Orders") {
            EXPECT_EQ(beside[label].at("type"), "n");
            EXPECT_EQ(beside[label].at("value").to_number<int64_t>(), expected);
        } else {
            EXPECT_EQ(beside[label].at("type"), "s");
            EXPECT_EQ(beside[label].at("value"), boost::json::value(std::to_string(expected)));
        }
    }

    QFile pdf(downloaded("sales_report_*.pdf"));
    ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
    const std::string text = testsupport::readPdf(pdf.readAll()).text();
    EXPECT_NE(text.find("Sales Report"), std::string::npos) << text;
    // Label and number stand next to each other in the extracted text, so searching for both
    // together ties the figure to its label rather than finding it just anywhere in the document.
    EXPECT_NE(text.find("Total Sales " + std::to_string(sales)), std::string::npos) << text;
    EXPECT_NE(text.find("Total Orders " + std::to_string(orders)), std::string::npos) << text;
}

// An expense recorded today for the business is seen in the expense report of this month: its
// card and its row are the back end's own figures, and the CSV, the workbook and the PDF written
// from the screen carry the same total and category.
TEST_F(ReportsJourney, AnExpenseRecordedTodayIsInTheExpenseReportAndEachOfItsFiles)
{
    signInAndSellThenOpenTheReports("ex");
    if (HasFatalFailure())
        return;
    // The expense is recorded through the API and before the report is opened, so the report's
    // first load already includes it.
    Expense gas = Expense::empty();
    gas.name = QStringLiteral("Gas cylinder");
    gas.amount = 4500;
    // The category is stored as a code. The table on the screen shows its name, "RAW Material",
    // while the back end's answer and the files carry the code 003.
    gas.categoryCode = QStringLiteral("003");
    gas.status = QStringLiteral("pending");
    gas.paymentMethod = QStringLiteral("CASH");
    // One minute in the past, so the expense is not dated later than the moment the report is
    // asked for.
    gas.postedDate = fw::Clock::instance().now().addSecs(-60);
    const auto recorded = testsupport::await(ExpenseApi::create(gas, QStringLiteral("biz-demo-001")));
    ASSERT_TRUE(recorded && recorded->isSuccess());

    click(QStringLiteral("reportCard_expenses"));
    ASSERT_TRUE(settleUntil([&] { return route() == Routes::REPORTING_EXPENSE_WEB && find(QStringLiteral("reportChipMonth")); }))
        << route().toStdString();
    click(QStringLiteral("reportChipMonth"));
    ASSERT_TRUE(settleUntil([&] { return bodyShows(QStringLiteral("reportContent")) && !bodyShows(QStringLiteral("reportLoading")); }));

    const DateRangeFilter month =
        report_period::forPreset(DateRangeKind::monthly, fw::Clock::instance().now(), QTimeZone("Asia/Karachi"));
    const auto asked = testsupport::await(ReportingApi::expenseReport(QStringLiteral("biz-demo-001"), {}, month));
    ASSERT_TRUE(asked && asked->isSuccess() && asked->data());
    const boost::json::object& served = *asked->data();
    const int64_t total = static_cast<int64_t>(std::llround(served.at("totalExpenses").to_number<double>()));
    // This is the only expense of the month, so the total and its single category are both 4500,
    // and the screen shows one card.
    EXPECT_EQ(total, 4500);
    EXPECT_EQ(served.at("expensesByCategory").at("003").to_number<int64_t>(), 4500);
    EXPECT_EQ(figures(), (QStringList{QStringLiteral("Total Expenses: Rs. %1").arg(total)}));
    // The expense's own row, by its name and amount.
    QStringList listed;
    // Hidden tables and views without a model do no harm here: the model is tested in the loop's
    // condition, and the rows are only searched for one that must be present. The cells are joined
    // so that name, amount and category have to stand in the same row.
    for (auto* table : m_window->findChildren<QAbstractItemView*>()) {
        const QAbstractItemModel* model = table->model();
        for (int r = 0; model && r < model->rowCount(); ++r) {
            QStringList cells;
            for (int c = 0; c < model->columnCount(); ++c)
                cells << model->index(r, c).data().toString();
            listed << cells.join(QStringLiteral(" | "));
        }
    }
    EXPECT_TRUE(listed.contains(QStringLiteral("Gas cylinder | Rs. 4500 | RAW Material"))) << listed.join(QLatin1Char('\n')).toStdString();
    for (const bool dark : {false, true}) {
        applyAppTheme(true, dark);
        settle(100ms);
        testsupport::saveScreenshot(m_window.get(), dark ? QStringLiteral("journey_expense_report_dark") : QStringLiteral("journey_expense_report_light"));
    }
    // Light is set again before the exports, so the toasts drawn during them appear in the light
    // theme.
    applyAppTheme(true, false);
    settle(100ms);

    exportEachFormat();
    if (HasFatalFailure())
        return;
    QFile csv(downloaded("expense_report_*.csv"));
    ASSERT_TRUE(csv.open(QIODevice::ReadOnly));
    const QStringList lines = QString::fromUtf8(csv.readAll()).split(QStringLiteral("\r\n"));
    const std::string all = lines.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(lines.contains(QStringLiteral("Total Expenses,%1").arg(total))) << all;
    // The line of the category, with the code rather than the name shown in the table.
    EXPECT_TRUE(lines.contains(QStringLiteral("003,4500"))) << all;

    QString error;
    const boost::json::value probe = testsupport::probeXlsx(downloaded("expense_report_*.xlsx"), &error);
    ASSERT_FALSE(probe.is_null()) << error.toStdString();
    std::map<std::string, boost::json::object> beside;
    const auto& cells = probe.at("cells").at("Summary").as_array();
    // The same pairing of a text in column A with the cell after it as for the sales workbook.
    // Only text labels are kept, which matters for "003": written as a number it would be 3, and
    // the label would not be found.
    for (size_t i = 0; i + 1 < cells.size(); ++i)
        if (cells[i].at("ref").as_string().starts_with("A") && cells[i].at("value").is_string())
            beside.emplace(std::string(cells[i].at("value").as_string()), cells[i + 1].as_object());
    for (const char* label : {"Total Expenses", "003"}) {
        SCOPED_TRACE(label);
        ASSERT_TRUE(beside.count(label)) << boost::json::serialize(probe);
        EXPECT_EQ(beside[label].at("type"), "s") << "an amount is its whole-unit text";
        EXPECT_EQ(beside[label].at("value"), "4500");
    }

    QFile pdf(downloaded("expense_report_*.pdf"));
    ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
    const std::string text = testsupport::readPdf(pdf.readAll()).text();
    EXPECT_NE(text.find("Expense Report"), std::string::npos) << text;
    EXPECT_NE(text.find("Total Expenses " + std::to_string(total)), std::string::npos) << text;
}

// The analytics of a day of sales: the screen's cards are the back end's own figures for that
// day, and the CSV, the workbook and the PDF written from the screen carry the same figures.
TEST_F(ReportsJourney, TheOwnerReadsTheAnalyticsOfTodaysSalesAndExportsEachFile)
{
    signInAndSellThenOpenTheReports("an");
    if (HasFatalFailure())
        return;
    click(QStringLiteral("reportCard_analytics"));
    ASSERT_TRUE(settleUntil([&] { return route() == Routes::REPORTING_ANALYTICS_WEB && find(QStringLiteral("reportChipToday")); }))
        << route().toStdString();
    click(QStringLiteral("reportChipToday"));
    ASSERT_TRUE(settleUntil([&] { return bodyShows(QStringLiteral("reportContent")) && !bodyShows(QStringLiteral("reportLoading")); }));

    // What the back end itself says of the same day.
    const DateRangeFilter today =
        report_period::forPreset(DateRangeKind::daily, fw::Clock::instance().now(), QTimeZone("Asia/Karachi"));
    const auto asked = testsupport::await(ReportingApi::analyticsReport(QStringLiteral("biz-demo-001"), {}, today));
    ASSERT_TRUE(asked && asked->isSuccess() && asked->data());
    const boost::json::object& served = *asked->data();
    const boost::json::object& kpis = served.at("kpis").as_object();
    EXPECT_EQ(kpis.at("totalRevenue").to_number<int64_t>(), 3627);
    EXPECT_EQ(kpis.at("totalOrders").to_number<int64_t>(), 3);
    // The projection is the average day of the last seven times seven. With sales on one day only,
    // 3627 / 7 * 7 is 3627 again.
    EXPECT_EQ(served.at("projectedNext7Days").to_number<int64_t>(), 3627);
    // The score itself is not fixed by the test, only its lower bound. The value the back end gave
    // is then followed to the card, the CSV, the workbook and the PDF.
    const int64_t health = served.at("healthScore").to_number<int64_t>();
    EXPECT_GE(health, 40);
    EXPECT_EQ(figures(), (QStringList{QStringLiteral("Business Health: %1 / 100").arg(health),
                                      QStringLiteral("Next 7 days (projected): Rs. 3627 based on last 7 days avg")}));
    // One card per sentence the back end wrote.
    QStringList insights;
    for (auto* line : m_window->findChildren<QLabel*>(QStringLiteral("reportInsightText")))
        if (line->isVisible())
            insights << line->text();
    QStringList sent;
    // Built from the pointer and the size, so the text is decoded as UTF-8 at its full length.
    for (const auto& line : served.at("insights").as_array())
        sent << QString::fromUtf8(line.as_string().data(), qsizetype(line.as_string().size()));
    // Two empty lists would compare equal, so the back end must have written at least one
    // sentence. The comparison after it also demands the same order.
    EXPECT_FALSE(sent.isEmpty());
    EXPECT_EQ(insights, sent);
    for (const bool dark : {false, true}) {
        applyAppTheme(true, dark);
        settle(100ms);
        const QString look = dark ? QStringLiteral("_dark") : QStringLiteral("_light");
        testsupport::saveScreenshot(m_window.get(), QStringLiteral("journey_analytics") + look);
        // The insights and the top products under the charts.
        auto* scroll = qobject_cast<QScrollArea*>(find(QStringLiteral("reportScroll")));
        ASSERT_NE(scroll, nullptr);
        // The maximum is known only after the page has been laid out in the current theme, so it
        // is read in each pass.
        scroll->verticalScrollBar()->setValue(scroll->verticalScrollBar()->maximum());
        settle();
        testsupport::saveScreenshot(m_window.get(), QStringLiteral("journey_analytics_end") + look);
        // Back to the top, so that the next pass takes its first screenshot from the start of the
        // page.
        scroll->verticalScrollBar()->setValue(0);
    }
    applyAppTheme(true, false);
    settle(100ms);

    // Written from the 1280 x 720 window a display without a window manager opens (the other
    // reports export at 1280 x 800): each toast still draws whole.
    m_window->resize(1280, 720);
    settle();
    exportEachFormat();
    if (HasFatalFailure())
        return;
    const auto fileOf = [this](const char* pattern) { return downloaded(pattern); };
    QFile csv(fileOf("analytics_report_*.csv"));
    ASSERT_TRUE(csv.open(QIODevice::ReadOnly));
    const QStringList lines = QString::fromUtf8(csv.readAll()).split(QStringLiteral("\r\n"));
    EXPECT_TRUE(lines.contains(QStringLiteral("Total Revenue,3627"))) << lines.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(lines.contains(QStringLiteral("Total Orders,3")));
    EXPECT_TRUE(lines.contains(QStringLiteral("Health Score,%1").arg(health)));
    EXPECT_TRUE(lines.contains(QStringLiteral("Projected Next 7 Days,3627")));

    QString error;
    const boost::json::value probe = testsupport::probeXlsx(fileOf("analytics_report_*.xlsx"), &error);
    ASSERT_FALSE(probe.is_null()) << error.toStdString();
    // Assigning through operator[] means the last cell wins when a label occurs more than once,
    // unlike the emplace used for the sales and expense workbooks.
    std::map<std::string, boost::json::value> summary; // label -> the cell beside it
    const auto& cells = probe.at("cells").at("Summary").as_array();
    for (size_t i = 0; i + 1 < cells.size(); ++i) {
        const auto& cell = cells[i].as_object();
        if (cell.at("ref").as_string().starts_with("A") && cell.at("value").is_string())
            summary[std::string(cell.at("value").as_string())] = cells[i + 1].as_object().at("value");
    }
    ASSERT_TRUE(summary.count("Total Revenue"));
    // Comparing with a string also checks the kind of cell: a number cell holding 3627 would not
    // be equal to the text "3627".
    EXPECT_EQ(summary["Total Revenue"], "3627") << "an amount is its whole-unit text";
    EXPECT_EQ(summary["Health Score"].to_number<int64_t>(), health);

    QFile pdf(fileOf("analytics_report_*.pdf"));
    ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
    const std::string text = testsupport::readPdf(pdf.readAll()).text();
    EXPECT_NE(text.find("Total Revenue 3627"), std::string::npos) << text;
    EXPECT_NE(text.find("Health Score " + std::to_string(health)), std::string::npos) << text;
    EXPECT_NE(text.find("Projected (Next 7 days) 3627"), std::string::npos) << text;
}

// The dashboard of a day of sales: its tiles and headline are the back end's own figures for the
// day, and its CSV, workbook and PDF carry the same totals.
TEST_F(ReportsJourney, TheOwnerReadsTheDashboardOfTodaysSalesAndExportsEachFile)
{
    signInAndSellThenOpenTheReports("db");
    if (HasFatalFailure())
        return;
    click(QStringLiteral("reportCard_dashboard"));
    ASSERT_TRUE(settleUntil([&] { return route() == Routes::REPORTING_DASHBOARD_WEB && find(QStringLiteral("reportChipToday")); }))
        << route().toStdString();
    click(QStringLiteral("reportChipToday"));
    ASSERT_TRUE(settleUntil([&] { return bodyShows(QStringLiteral("reportContent")) && !bodyShows(QStringLiteral("reportLoading")); }));

    const DateRangeFilter today =
        report_period::forPreset(DateRangeKind::daily, fw::Clock::instance().now(), QTimeZone("Asia/Karachi"));
    const auto asked = testsupport::await(ReportingApi::dashboardReport(QStringLiteral("biz-demo-001"), {}, today));
    ASSERT_TRUE(asked && asked->isSuccess() && asked->data());
    const boost::json::object& served = *asked->data();
    const boost::json::object& summary = served.at("summary").as_object();
    EXPECT_EQ(summary.at("totalSales").to_number<int64_t>(), 3627);
    EXPECT_EQ(summary.at("totalOrders").to_number<int64_t>(), 3);
    // No cost is known for what was sold, so neither is the profit.
    EXPECT_TRUE(summary.at("totalProfit").is_null());
    // Nothing was sold the day before, so no tile has a change to show.
    EXPECT_EQ(figures(), (QStringList{QStringLiteral("Total sales: Rs. 3627"), QStringLiteral("Orders: 3"),
                                      QStringLiteral("Avg. order: Rs. 1209"), QStringLiteral("Expenses: Rs. 0"),
                                      QStringLiteral("Profit: Not known"), QStringLiteral("Waste (qty): 0")}));
    // The margin's ring says it is not known either, and so does the profit under it.
    auto* ring = dynamic_cast<QdGaugeRing*>(find(QStringLiteral("reportGauge")));
    ASSERT_NE(ring, nullptr);
    EXPECT_EQ(ring->config().centre, QStringLiteral("Not known"));
    EXPECT_EQ(ring->config().under, QStringLiteral("Not known"));
    // An unknown margin draws no arc at all, so the ring must not pass for a computed value.
    EXPECT_EQ(ring->sweepDegrees(), 0.0);
    QStringList banner;
    for (auto* line : m_window->findChildren<QLabel*>(QStringLiteral("reportInsightText")))
        if (line->isVisible())
            banner << line->text();
    // Exactly one line is expected, the headline of the back end's answer; a second visible
    // insight would make the lists differ.
    EXPECT_EQ(banner, (QStringList{QString::fromUtf8(served.at("headline").as_string().c_str())}));
    for (const bool dark : {false, true}) {
        applyAppTheme(true, dark);
        settle(100ms);
        testsupport::saveScreenshot(m_window.get(), dark ? QStringLiteral("journey_dashboard_dark") : QStringLiteral("journey_dashboard_light"));
    }
    applyAppTheme(true, false);
    settle(100ms);

    exportEachFormat();
    if (HasFatalFailure())
        return;
    const auto fileOf = [this](const char* pattern) { return downloaded(pattern); };
    QFile csv(fileOf("dashboard_report_*.csv"));
    ASSERT_TRUE(csv.open(QIODevice::ReadOnly));
    const QStringList lines = QString::fromUtf8(csv.readAll()).split(QStringLiteral("\r\n"));
    EXPECT_TRUE(lines.contains(QStringLiteral("Total Sales,3627"))) << lines.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(lines.contains(QStringLiteral("Total Orders,3")));
    EXPECT_TRUE(lines.contains(QStringLiteral("Profit,Not known"))) << lines.join(QLatin1Char('|')).toStdString();

    QString error;
    const boost::json::value probe = testsupport::probeXlsx(fileOf("dashboard_report_*.xlsx"), &error);
    ASSERT_FALSE(probe.is_null()) << error.toStdString();
    // The checks inside the loop run only when the label is found. The flag turns a missing "Total
    // Sales" into a failure rather than a loop that passes without having looked at anything.
    bool salesCell = false;
    const auto& cells = probe.at("cells").at("Summary").as_array();
    for (size_t i = 0; i + 1 < cells.size(); ++i)
        if (cells[i].at("value") == "Total Sales") {
            EXPECT_EQ(cells[i + 1].at("type"), "s");
            EXPECT_EQ(cells[i + 1].at("value"), "3627");
            salesCell = true;
            break;
        }
    EXPECT_TRUE(salesCell);

    QFile pdf(fileOf("dashboard_report_*.pdf"));
    ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
    const std::string text = testsupport::readPdf(pdf.readAll()).text();
    EXPECT_NE(text.find("Total Sales 3627"), std::string::npos) << text;
    EXPECT_NE(text.find("Total Orders 3"), std::string::npos) << text;
}

// The comparison of this month with the last: today's sales against a month whose only record is
// an expense of 500. Every figure on the screen is the back end's own for the two periods the
// screen asked for, and its CSV, workbook and PDF carry the same figures.
TEST_F(ReportsJourney, TheOwnerComparesThisMonthWithTheLastAndExportsEachFile)
{
    signInAndSellThenOpenTheReports("cmp");
    if (HasFatalFailure())
        return;
    const QTimeZone karachi("Asia/Karachi");
    // Read once and used for both months. settle keeps moving the clock, and a second reading
    // could in principle fall into another period.
    const QDateTime now = fw::Clock::instance().now();
    const DateRangeFilter lastMonth = report_period::lastMonth(now, karachi);
    Expense rent = Expense::empty();
    rent.name = QStringLiteral("Last month's gas");
    rent.amount = 500;
    rent.categoryCode = QStringLiteral("003");
    rent.status = QStringLiteral("pending");
    rent.paymentMethod = QStringLiteral("CASH");
    // The second day of last month, well inside that period and away from its boundary with the
    // month before.
    rent.postedDate = lastMonth.start.addDays(1);
    const auto recorded = testsupport::await(ExpenseApi::create(rent, QStringLiteral("biz-demo-001")));
    ASSERT_TRUE(recorded && recorded->isSuccess());

    // No chip is clicked on this page: it loads its default comparison on opening, so the expense
    // of last month has to be recorded by now.
    click(QStringLiteral("reportCard_comparative"));
    ASSERT_TRUE(settleUntil([&] {
        return route() == Routes::REPORTING_COMPARATIVE_WEB && bodyShows(QStringLiteral("reportContent"))
            && !bodyShows(QStringLiteral("reportLoading"));
    })) << route().toStdString();
    // The screen opens on this month against the last.
    for (const char* chip : {"reportChipMonth", "reportCompareLastMonth"}) {
        // The two chips' own "selected" property shows which periods the screen asked for; the
        // request below is made for the same two.
        auto* button = qobject_cast<QPushButton*>(find(QString::fromLatin1(chip)));
        ASSERT_NE(button, nullptr) << chip;
        EXPECT_TRUE(button->property("selected").toBool()) << chip;
    }

    const DateRangeFilter thisMonth = report_period::forPreset(DateRangeKind::monthly, now, karachi);
    // The earlier period is passed first and the current one second. The answer names them
    // comparePeriod and currentPeriod, so swapping the arguments would turn the sign of every
    // change.
    const auto asked =
        testsupport::await(ReportingApi::comparativeReport(QStringLiteral("biz-demo-001"), {}, lastMonth, thisMonth));
    ASSERT_TRUE(asked && asked->isSuccess() && asked->data());
    const boost::json::object& served = *asked->data();
    const boost::json::object& current = served.at("currentPeriod").as_object();
    const boost::json::object& compare = served.at("comparePeriod").as_object();
    const boost::json::object& deltas = served.at("deltas").as_object();
    EXPECT_EQ(compare.at("totalExpenses").to_number<int64_t>(), 500);
    EXPECT_EQ(compare.at("totalOrders").to_number<int64_t>(), 0);
    // Lower bounds rather than exact values: other sales in the current month would not break the
    // test. The exact comparisons below use what the back end answered.
    EXPECT_GE(current.at("totalSales").to_number<int64_t>(), 3627);
    EXPECT_GE(current.at("totalOrders").to_number<int64_t>(), 3);
    const auto whole = [](const boost::json::value& v) { return static_cast<int64_t>(std::llround(v.to_number<double>())); };
    // The back end sends no percent for a figure that was 0: a rise from nothing reads as a dash.
    const auto percentOf = [&](const char* key) {
        const boost::json::value& p = deltas.at(key).at("percentChange");
        if (p.is_null())
            return current.at(key).to_number<double>() == compare.at(key).to_number<double>() ? QStringLiteral("+0.0%")
                                                                                                : QStringLiteral("\u2014");
        const double value = p.to_number<double>();
        return (value < 0 ? QString() : QStringLiteral("+")) + QString::number(value, 'f', 1) + QLatin1Char('%');
    };
    // Expenses fell by all of last month's 500: -100 %.
    EXPECT_EQ(deltas.at("totalExpenses").at("delta").to_number<int64_t>(), current.at("totalExpenses").to_number<int64_t>() - 500);
    EXPECT_EQ(percentOf("totalExpenses"), QStringLiteral("-100.0%"));
    EXPECT_EQ(percentOf("totalSales"), QStringLiteral("\u2014")) << "nothing was sold last month: no percent, not +0.0%";
    // The cards show the change between the months, not the month's total. For sales and orders
    // the two are equal, as last month had none; for expenses the card reads "Rs. -500 (-100.0%)".
    EXPECT_EQ(figures(), (QStringList{
                             QStringLiteral("Sales: Rs. %1 (%2)").arg(whole(deltas.at("totalSales").at("delta"))).arg(percentOf("totalSales")),
                             QStringLiteral("Orders: %1 (%2)").arg(deltas.at("totalOrders").at("delta").to_number<int64_t>()).arg(percentOf("totalOrders")),
                             QStringLiteral("Expenses: Rs. %1 (%2)").arg(whole(deltas.at("totalExpenses").at("delta"))).arg(percentOf("totalExpenses")),
                             // The demo's burgers were never bought in at a cost: no profit, so no change of it.
                             QStringLiteral("Profit: Not known (\u2014)"),
                         }));
    EXPECT_TRUE(deltas.at("totalProfit").at("delta").is_null());
    for (const bool dark : {false, true}) {
        applyAppTheme(true, dark);
        settle(100ms);
        testsupport::saveScreenshot(m_window.get(), dark ? QStringLiteral("journey_comparative_dark") : QStringLiteral("journey_comparative_light"));
    }
    applyAppTheme(true, false);
    settle(100ms);

    exportEachFormat();
    if (HasFatalFailure())
        return;
    const int64_t sales = whole(current.at("totalSales"));
    const int64_t expenses = whole(current.at("totalExpenses"));
    QFile csv(downloaded("comparative_report_*.csv"));
    ASSERT_TRUE(csv.open(QIODevice::ReadOnly));
    const QStringList lines = QString::fromUtf8(csv.readAll()).split(QStringLiteral("\r\n"));
    // A row of the CSV is label, this month, last month, percent: "Sales,3627,0," and a dash when
    // today's sales are the month's only ones. The final expenses line has the change in place of
    // the two figures: "Expenses,-500,-100.0%".
    EXPECT_TRUE(lines.contains(QStringLiteral("Sales,%1,0,\u2014").arg(sales))) << lines.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(lines.contains(QStringLiteral("Expenses,%1,500,-100.0%").arg(expenses)));
    EXPECT_TRUE(lines.contains(QStringLiteral("Expenses,%1,-100.0%").arg(expenses - 500)));

    QString error;
    const boost::json::value probe = testsupport::probeXlsx(downloaded("comparative_report_*.xlsx"), &error);
    ASSERT_FALSE(probe.is_null()) << error.toStdString();
    // The first section's sales row: the figures are the texts the CSV shows.
    const boost::json::object* label = testsupport::probedCell(probe, "Summary", "A7");
    const boost::json::object* cell = testsupport::probedCell(probe, "Summary", "B7");
    const boost::json::object* then = testsupport::probedCell(probe, "Summary", "C9");
    ASSERT_TRUE(label && cell && then);
    EXPECT_EQ(label->at("value"), "Sales");
    EXPECT_EQ(cell->at("type"), "s");
    EXPECT_EQ(cell->at("value"), boost::json::value(std::to_string(sales)));
    EXPECT_EQ(then->at("value"), "500") << "last month's expenses";

    QFile pdf(downloaded("comparative_report_*.pdf"));
    ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
    const std::string text = testsupport::readPdf(pdf.readAll()).text();
    EXPECT_NE(text.find("Comparative Analysis Report"), std::string::npos) << text;
    EXPECT_NE(text.find("Sales " + std::to_string(sales) + " 0 \u2014"), std::string::npos) << text;
    EXPECT_NE(text.find("Expenses " + std::to_string(expenses) + " 500 -100.0%"), std::string::npos) << text;
}


// A sale made at 01:30 in Karachi is 20:30 UTC the day before. The owner's order report and
// dashboard of that business day list it on the Karachi day, and so do the CSV, the workbook and
// the PDF written from each screen: no file falls back to the UTC date.
// The business's date at `at`.
QDate karachiDay(const QDateTime& at)
{
    // toTimeZone keeps the moment and changes how it is read, so the date can move: 20:30 UTC on a
    // Monday is 01:30 on Tuesday in Karachi, and Tuesday is returned.
    return at.toTimeZone(QTimeZone("Asia/Karachi")).date();
}

// The sale at 01:30 of the business's date of `start`, where the journey's clocks begin (11:00
// there): already past, whatever the hour the journey runs at.
QString seedWithASaleAfterMidnight(const QDateTime& start)
{
    return journey::seededFixture([start](boost::json::value& seed) {
        // Today in Karachi at 01:30, written as the UTC moment the back end keeps.
        const QString at = QDateTime(karachiDay(start), QTime(1, 30), QTimeZone("Asia/Karachi"))
                               .toUTC()
                               .toString(Qt::ISODateWithMs);
        // Three burgers at 650 make the 1950 looked for in the files, and the serial 4711 is shown
        // padded to six digits as "#004711".
        boost::json::object sale = journey::seededSale(
            {"pos-night-0001", 4711, "DINE_IN", "Night Owl", ""}, {"prd-001", "Classic Beef Burger", 3, 650}, at);
        boost::json::array sales;
        sales.push_back(std::move(sale));
        // Replaces the seed's list of orders instead of adding to it, so this sale is the only one
        // in the reports: one order in the order report and one point in the dashboard's trend.
        seed.as_object()["posOrders"] = std::move(sales);
    });
}

// The same journey over a back end that already holds one sale, made at 01:30 of the business's
// day.
class ReportsAfterMidnightJourney : public ReportsJourney {
protected:
    // The one `start` sets the back end's clock and also dates the seeded sale. If the two were
    // taken separately, the sale could fall on a day other than the "today" the reports ask for.
    explicit ReportsAfterMidnightJourney(const QDateTime& start = journey::businessMorning())
        : ReportsJourney(testsupport::LocalBackend::Options{.clockAt = start, .fixture = seedWithASaleAfterMidnight(start)})
    {}

    // The report of today from the reports home's card `card`, read once it has settled.
    void openTodayOf(const char* card, const QString& expectedRoute)
    {
        click(QString::fromLatin1(card));
        ASSERT_TRUE(settleUntil([&] { return route() == expectedRoute && find(QStringLiteral("reportChipToday")); }))
            << route().toStdString();
        click(QStringLiteral("reportChipToday"));
        ASSERT_TRUE(settleUntil([&] { return bodyShows(QStringLiteral("reportContent")) && !bodyShows(QStringLiteral("reportLoading")); }))
            << route().toStdString();
    }
    // Every row of every table on the screen, its cells joined by " | " (a model two views share,
    // as a table with a fixed first column does, read once).
    QStringList tableRows()
    {
        QStringList listed;
        QSet<const QAbstractItemModel*> read;
        for (auto* table : m_window->findChildren<QAbstractItemView*>()) {
            // A hidden table is treated like one without a model, so rows of a page kept in the
            // background are not listed.
            const QAbstractItemModel* model = table->isVisible() ? table->model() : nullptr;
            if (!model || read.contains(model))
                continue;
            read.insert(model);
            for (int r = 0; r < model->rowCount(); ++r) {
                QStringList cells;
                for (int c = 0; c < model->columnCount(); ++c)
                    cells << model->index(r, c).data().toString();
                listed << cells.join(QStringLiteral(" | "));
            }
        }
        return listed;
    }
};

// No sale is made at the till, so every figure comes from the seeded one. Both dates are watched
// wherever the order's row appears: the Karachi day must be there and the UTC day must not. The
// order report and then the dashboard are each read on the screen and in their three files.
TEST_F(ReportsAfterMidnightJourney, ASaleAfterMidnightIsDatedOnTheBusinessDayOnScreenAndInEachFile)
{
    signInAndSellThenOpenTheReports(nullptr);
    if (HasFatalFailure())
        return;
    // The clock has moved on during the sign-in but is still on the day it started. The second
    // date, one day earlier, is the one a reading of 20:30 UTC without conversion would give.
    const QString day = karachiDay(m_clock->now()).toString(Qt::ISODate);
    const QString utcDay = karachiDay(m_clock->now()).addDays(-1).toString(Qt::ISODate);

    // The order report: its row carries the Karachi day.
    openTodayOf("reportCard_orders", Routes::REPORTING_ORDER_WEB);
    if (HasFatalFailure())
        return;
    // value(0) gives an empty string when no card is shown, so a missing card is a failed
    // comparison and not an access out of range.
    EXPECT_EQ(figures().value(0), QStringLiteral("Total Orders: 1"));
    const QStringList rows = tableRows();
    const QStringList night = rows.filter(QStringLiteral("#004711"));
    // Exactly one row may carry the serial; with none, night[0] below would be out of range.
    ASSERT_EQ(night.size(), 1) << rows.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(night[0].contains(day)) << night[0].toStdString();
    EXPECT_FALSE(night[0].contains(utcDay)) << night[0].toStdString();
    // The order list under the charts.
    auto* scroll = qobject_cast<QScrollArea*>(find(QStringLiteral("reportScroll")));
    ASSERT_NE(scroll, nullptr);
    scroll->verticalScrollBar()->setValue(scroll->verticalScrollBar()->maximum());
    settle();
    testsupport::saveScreenshot(m_window.get(), QStringLiteral("journey_orders_after_midnight"));
    scroll->verticalScrollBar()->setValue(0);
    settle();

    exportEachFormat();
    if (HasFatalFailure())
        return;
    QFile csv(downloaded("order_report_*.csv"));
    ASSERT_TRUE(csv.open(QIODevice::ReadOnly));
    const QString csvText = QString::fromUtf8(csv.readAll());
    // Serial, date, status, amount and customer in one run, so the date is checked in the order's
    // own row and not just somewhere in the file.
    EXPECT_TRUE(csvText.contains(QStringLiteral("#004711,%1,DELIVERED,1950,Night Owl").arg(day))) << csvText.toStdString();
    EXPECT_FALSE(csvText.contains(QStringLiteral("#004711,") + utcDay)) << csvText.toStdString();

    QString error;
    const boost::json::value probe = testsupport::probeXlsx(downloaded("order_report_*.xlsx"), &error);
    ASSERT_FALSE(probe.is_null()) << error.toStdString();
    // Row 3 is the first order's row, as in the workbook of the first journey.
    const boost::json::object* serial = testsupport::probedCell(probe, "Orders", "A3");
    const boost::json::object* date = testsupport::probedCell(probe, "Orders", "B3");
    ASSERT_TRUE(serial && date) << boost::json::serialize(probe);
    EXPECT_EQ(serial->at("value"), "#004711");
    EXPECT_EQ(date->at("value"), boost::json::value(day.toStdString()));

    QFile pdf(downloaded("order_report_*.pdf"));
    ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
    const testsupport::PdfText text = testsupport::readPdf(pdf.readAll());
    // The whole extracted line has to match, which pins the date to this order. The search for the
    // serial followed by the UTC day then makes sure no second row shows the other date.
    EXPECT_TRUE(text.lines.contains(QStringLiteral("#004711 %1 DELIVERED 1950 \u2014 Night Owl").arg(day))) << text.text();
    EXPECT_EQ(text.text().find("#004711 " + utcDay.toStdString()), std::string::npos) << text.text();

    // The dashboard of the same day: its trend has one point, on the Karachi day, on the screen
    // and in the PDF's trend table.
    click(QStringLiteral("reportBack"));
    ASSERT_TRUE(settleUntil([&] { return route() == Routes::REPORTING_MAIN_WEB; })) << route().toStdString();
    // The order report's files are deleted before the dashboard is exported, because
    // exportEachFormat waits for a folder holding exactly three files.
    for (const QString& name : QDir(m_ownHome->downloads()).entryList(QDir::Files))
        QFile::remove(QDir(m_ownHome->downloads()).filePath(name));
    openTodayOf("reportCard_dashboard", Routes::REPORTING_DASHBOARD_WEB);
    if (HasFatalFailure())
        return;
    QStringList trend;
    // Several charts may share this object name, so the wanted one is chosen by its title. The
    // chart pointer is tested before its config is read.
    for (QWidget* card : m_window->findChildren<QWidget*>(QStringLiteral("reportTrendChart")))
        if (auto* chart = dynamic_cast<QdTrendChartCard*>(card); chart && chart->isVisible() && chart->chart()
            && chart->chart()->config().title == QStringLiteral("Sales Trend (Last 7 Days)"))
            for (const QString& label : chart->chart()->config().labels)
                trend << label;
    // The trend covers seven days but has a point only for a day with sales, hence one label.
    // Asserting the size first keeps trend[0] in range.
    ASSERT_EQ(trend.size(), 1) << trend.join(QLatin1Char(',')).toStdString();
    // An ISO date is year-month-day with four digits for the year, so mid(5) drops the year and
    // its dash and leaves month and day.
    EXPECT_EQ(trend[0], day.mid(5)) << "the Karachi day, told from its month";
    testsupport::saveScreenshot(m_window.get(), QStringLiteral("journey_dashboard_after_midnight"));

    exportEachFormat();
    if (HasFatalFailure())
        return;
    QFile dashboardCsv(downloaded("dashboard_report_*.csv"));
    ASSERT_TRUE(dashboardCsv.open(QIODevice::ReadOnly));
    const QStringList dashboardLines = QString::fromUtf8(dashboardCsv.readAll()).split(QStringLiteral("\r\n"));
    EXPECT_TRUE(dashboardLines.contains(QStringLiteral("%1,1950").arg(day))) << dashboardLines.join(QLatin1Char('|')).toStdString();
    const boost::json::value dashboardBook = testsupport::probeXlsx(downloaded("dashboard_report_*.xlsx"), &error);
    ASSERT_FALSE(dashboardBook.is_null()) << error.toStdString();
    bool trendRow = false;
    const auto& cells = dashboardBook.at("cells").at("Summary").as_array();
    // There is no break here: wherever the day stands in a cell of its own, the next cell must be
    // 1950. The flag makes sure the day was met at least once.
    for (size_t i = 0; i + 1 < cells.size(); ++i)
        if (cells[i].at("value") == boost::json::value(day.toStdString())) {
            EXPECT_EQ(cells[i + 1].at("value"), "1950");
            trendRow = true;
        }
    EXPECT_TRUE(trendRow) << boost::json::serialize(dashboardBook);

    QFile dashboardPdf(downloaded("dashboard_report_*.pdf"));
    ASSERT_TRUE(dashboardPdf.open(QIODevice::ReadOnly));
    const testsupport::PdfText dashboardText = testsupport::readPdf(dashboardPdf.readAll());
    EXPECT_TRUE(dashboardText.lines.contains(QStringLiteral("%1 1950").arg(day))) << dashboardText.text();
    // Only the UTC day followed by the amount is refused, so that date may still stand elsewhere
    // in the document.
    EXPECT_EQ(dashboardText.text().find(utcDay.toStdString() + " 1950"), std::string::npos) << dashboardText.text();
}

} // namespace
