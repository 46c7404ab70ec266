// The reports home and the report page offscreen: the home's placeholder and cards, each basic
// report over its fixture in the light and the dark look, a failed load that offers Retry and
// never reads as an empty period, and a reload that keeps the frame and spins in the body only.
#include "app/app_entry.h"
#include "app/core/secure/secure_store.h"
#include "app/core/session/session.h"
#include "app/models/user.h"
#include "app/core/services/reporting_repository.h"
#include "app/custom_widgets/charts/qd_bar_line_chart_card.h"
#include "app/custom_widgets/charts/qd_chart_helpers.h"
#include "app/custom_widgets/charts/qd_donut_chart_card.h"
#include "app/custom_widgets/charts/qd_gauge_ring.h"
#include "app/custom_widgets/layout/report_frame.h"
#include "app/custom_widgets/pickers/date_picker_dialogs.h"
#include "app/core/utils/report_period.h"
#include "app/custom_widgets/visuals/report_skeletons.h"
#include "app/core/storage/hive_service.h"
#include "app/modules/reporting/shared/controllers/basic_report_controller.h"
#include "app/modules/reporting/shared/controllers/reporting_main_controller.h"
#include "app/modules/reporting/web/views/basic_report_web_view.h"
#include "app/modules/reporting/web/views/reporting_main_web_view.h"
#include "app/routes/app_pages.h"
#include "framework/animation.h"
#include "framework/completer.h"
#include "l10n/english.h"
#include "support/caught_toasts.h"
#include "support/overlay_host_probe.h"
#include "support/async.h"
#include "support/installed_theme.h"
#include "support/screen_fixture.h"
#include "support/test_box.h"

#include <QtCore/QEasingCurve>
#include <QtGui/QAction>
#include <QtGui/QEnterEvent>
#include <QtGui/QImage>
#include <QtGui/QPainter>
#include <QtWidgets/QApplication>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QMenu>
#include "app/theme/app_colors.h"
#include "app/theme/custom_font_style.h"
#include "support/program_probes.h"
#include <QtWidgets/QPushButton>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QScrollBar>
#include <QtWidgets/QStackedLayout>

#include <boost/json.hpp>

#include <set>

namespace report_screens_test {

// Answers each kind from a fixture; a held kind waits until released, a failing one fails.
class CannedReports final : public ReportingRepository {
public:
    // The JSON text answered for each kind. It is a plain mutable copy, so a test can swap one
    // kind's text before it opens or reloads a page. The lookup uses operator[], so a kind without
    // an entry yields an empty string, which the JSON parser rejects by throwing.
    std::map<ReportKind, std::string> reports;
    // Read when a call is about to answer, not when the page is built, so a test can turn it on
    // for one load and off again before the next on the same open page.
    bool fail = false;
    // While this is set, a call suspends on it, which keeps the controller in its loading state
    // for as long as the test wants to look at it. Null means a call answers without waiting.
    std::shared_ptr<fw::Completer<bool>> hold;
    // Raised on entry, so a call that is still held or that will fail is counted too. The
    // comparison test uses the difference between two readings to tell a fresh load from the
    // report already on screen.
    int calls = 0;

    // The compare range of the latest call, overwritten even by a call that has none. It is
    // therefore empty after a load that passes no second period, and a test has to check it before
    // reading through it.
    std::optional<DateRangeFilter> lastCompare;

    QCoro::Task<ReportResponse> report(ReportKind kind, DateRangeFilter, fw::CancelToken,
                                       std::optional<DateRangeFilter> compare) override
    {
        // Both records are made before the wait below, so a test can inspect a request while its
        // answer is still held back.
        ++calls;
        lastCompare = compare;
        if (hold) {
            // The local copy keeps the completer alive in the coroutine's frame. A test may reset
            // or replace the member while this call is suspended, and the awaited object must
            // survive that.
            auto gate = hold;
            co_await gate->completion();
        }
        ReportResponse out;
        // Checked after the gate, so the outcome is the one chosen at the time of release. A
        // failure is an ordinary response with a code and a message and no report, not an
        // exception.
        if (fail) {
            out.code = QStringLiteral("NETWORK_ERROR");
            out.message = QStringLiteral("Could not reach the server. Please check your internet connection and try again.");
            co_return out;
        }
        out.success = true;
        // The text is parsed anew on every successful call, so each response owns its own object
        // and a replaced fixture takes effect on the next load. The root must be a JSON object,
        // otherwise as_object throws.
        out.report = std::make_shared<const boost::json::object>(boost::json::parse(reports[kind]).as_object());
        co_return out;
    }
    // These screens show whole-business reports; a product's stock report is their inventory one.
    QCoro::Task<ReportResponse> getProductInventoryReport(DateRangeFilter period, QString, QString,
                                                          fw::CancelToken cancel) override
    {
        // Going through report() keeps the call count, the hold and the failure switch working for
        // this path as well. The two strings are ignored, and passing no compare range clears the
        // one recorded before.
        co_return co_await report(ReportKind::inventory, std::move(period), std::move(cancel), std::nullopt);
    }
};

// Hands out the shared read-only set of answers. SetUp copies it into the repository, so a test
// that replaces one text changes its own copy and leaves the next test's data intact.
const std::map<ReportKind, std::string>& fixtures()
{
    // Built once, on the first call. The figures agree with one another so that the expected texts
    // can be worked out: the sales by payment method, 11250.5 + 7200, and by order type, 12000 +
    // 4450.5 + 2000, both come to the 18450.5 of the total, and 18450.5 / 23 orders gives the
    // average of 802.2.
    static const std::map<ReportKind, std::string> all = {
        {ReportKind::sales,
         R"({"totalSales":18450.5,"totalOrders":23,"averageOrderValue":802.2,"totalRefunds":450,"refundedOrderCount":1,
             "totalServiceCharge":620,"summary":{"totalExpenses":3200,"totalProfit":14800.5,"profitMargin":80.2},
             "salesByPaymentMethod":{"CASH":11250.5,"CARD":7200},"salesByOrderType":{"OFFLINE":12000,"TAKE_AWAY":4450.5,"HOME_DELIVERY":2000},
             "topProducts":[{"productName":"Chicken Karahi","quantitySold":9,"totalRevenue":8100},{"productName":"Beef Biryani","quantitySold":12,"totalRevenue":5400},
                            {"productName":"Garlic Naan","quantitySold":30,"totalRevenue":1500},{"productName":"Mint Lemonade","quantitySold":14,"totalRevenue":2100}]})"},
        {ReportKind::orders,
         R"({"totalOrders":5,"deliveredCount":3,"cancelledCount":1,"avgFulfillmentMinutes":18.4,
             "orderStatusCounts":{"DELIVERED":3,"CANCELLED":1,"PENDING":1},"cancelledReasons":{"Customer left":1},
             "ordersList":[{"serialNo":101,"amount":2450,"netRefund":0,"status":"DELIVERED","createdDate":"2025-03-10T07:15:00Z","customerName":"Walk-in"},
                           {"serialNo":102,"amount":1200.5,"netRefund":300,"status":"CANCELLED","createdDate":"2025-03-10T08:05:00Z","customerName":"Sara"},
                           {"serialNo":103,"amount":880,"status":"PENDING","createdDate":"2025-03-10T09:40:00Z","customerName":"Omar"}]})"},
        {ReportKind::products,
         R"({"totalProductsSold":65,"totalRevenue":17100,"topProducts":[{"productName":"Chicken Karahi","quantitySold":9,"totalRevenue":8100},
             {"productName":"Beef Biryani","quantitySold":12,"totalRevenue":5400},{"productName":"Mint Lemonade","quantitySold":14,"totalRevenue":2100}]})"},
        {ReportKind::expenses,
         R"({"totalExpenses":3200,"expensesByCategory":{"RENT":2000,"UTILITIES":800,"SUPPLIES":400},
             "expensesList":[{"name":"March rent","amount":2000,"categoryCode":"RENT"},{"name":"Electricity","amount":800,"categoryCode":"UTILITIES"},
                             {"name":"Napkins","amount":400,"categoryCode":"SUPPLIES"}]})"},
        {ReportKind::inventory,
         R"({"summary":{"totalRecords":3,"totalQuantityChange":-6},"history":[{"productName":"Rice","quantity":-10,"createdDate":"2025-03-10T07:15:00Z"},
             {"productName":"Flour","quantity":5,"createdDate":"2025-03-10T08:00:00Z"},{"productName":"Rice","quantity":-1,"createdDate":"2025-03-10T09:00:00Z"}]})"},
        {ReportKind::analytics,
         R"({"kpis":{"totalRevenue":18450,"totalOrders":23},"healthScore":64,"projectedNext7Days":9200,
             "salesByHour":{"12":5200,"13":7400,"20":5850},"salesByWeekday":{"Fri":9100,"Sat":9350},
             "trends":[{"date":"2025-03-07","sales":9100},{"date":"2025-03-08","sales":9350}],
             "insights":["Saturday lunch sells most.","Chicken Karahi brings in the most."],
             "topProducts":[{"productName":"Chicken Karahi","quantitySold":9,"totalRevenue":8100}]})"},
        {ReportKind::comparative,
         R"({"currentPeriod":{"totalSales":18450.5,"totalOrders":23,"totalExpenses":3200,"totalProfit":14800.5},
             "comparePeriod":{"totalSales":15000,"totalOrders":25,"totalExpenses":2900,"totalProfit":12100},
             "deltas":{"totalSales":{"delta":3450.5,"percentChange":23.0},"totalOrders":{"delta":-2,"percentChange":-8},
                       "totalExpenses":{"delta":300,"percentChange":10.34},"totalProfit":{"delta":2700.5,"percentChange":22.32}}})"},
        {ReportKind::dashboard,
         R"({"summary":{"totalSales":18450,"totalOrders":23,"averageOrderValue":802,"totalExpenses":3200,"totalProfit":11750,"totalWasteQuantity":4},
             "prevPeriod":{"totalSales":15000,"totalOrders":25,"averageOrderValue":600,"totalExpenses":3400,"totalProfit":9000},
             "headline":"Rs. 18450 from 23 orders.","salesByPaymentMethod":{"CASH":11250,"CREDIT_CARD":7200},
             "sparklineData":[{"date":"2025-03-06T19:30:00Z","sales":9100},{"date":"2025-03-08","sales":9350}],
             "topProducts":[{"productName":"Chicken Karahi","quantitySold":9,"totalRevenue":8100}]})"},
    };
    return all;
}

// The shared ground of these tests: a fixed clock, canned answers, an open settings box and a
// signed-in owner. It builds on the screen fixture's window, navigator and clock, and adds helpers
// that open a report page and find the part of it now on show.
class ReportScreens : public testsupport::ScreenTest {
protected:
    void SetUp() override
    {
        // A fixed moment makes the preset periods predictable. 10:00 UTC on 10 March 2025 is 15:00
        // the same day in Karachi, so "today" is the 10th in both clocks and the month so far runs
        // from the 1st to the 10th.
        clock().setNow(QDateTime(QDate(2025, 3, 10), QTime(10, 0), Qt::UTC));
        // A copy for this test alone; see fixtures().
        repository->reports = fixtures();
        l10n::installTranslations();
        // The screens' shared base reads the settings box when it becomes ready.
        ASSERT_TRUE(testsupport::openTestBox(store, dir.path() + QStringLiteral("/box")));
        // The home offers the reports the signed-in role may read: the owner reads them all.
        signInAs(QStringLiteral("SUPER_ADMIN"));
    }
    // Stores a user with the given role as the session's user, replacing the one before. A home
    // built afterwards offers the cards of the new role, so call this before making the home's
    // controller.
    static void signInAs(const QString& role)
    {
        User user;
        user.id = QStringLiteral("usr-1");
        user.role = role;
        Session::storeLoggedInUser(user);
    }
    void TearDown() override
    {
        // The look outlives a single test, so a test that ends in the dark one must not hand it
        // on. Setting light here also covers a test that an ASSERT left early.
        installed_theme::apply(false);
        HiveServiceProbe::reset();
    }

    // Shows one report page and returns once its first load has ended, however it ended. That can
    // be a report or the empty state, so callers check the state themselves. It leaves the
    // controller in the member, replacing the one of an earlier page, and works in Karachi's time
    // zone.
    std::shared_ptr<BasicReportController> open(ReportKind kind, bool phone = false)
    {
        // Set before the page is built, because the builder below reads the member rather than a
        // captured copy.
        controller = std::make_shared<BasicReportController>(kind, repository, QTimeZone("Asia/Karachi"));
        QWidget* page = showPage([this, phone] { return new BasicReportWebView(controller, &navigator(), phone); });
        // The controller gets its view after the page exists, the same order the tests that do not
        // use this helper keep.
        controller->attachView(page);
        settle();
        // The load is a coroutine, so the event loop has to turn until it finishes. EXPECT is used
        // rather than ASSERT because ASSERT returns without a value, which a function that returns
        // the controller cannot do.
        EXPECT_TRUE(testsupport::waitUntil([this] {
            settle();
            return controller->state() != BasicReportController::State::loading;
        }));
        return controller;
    }

    // Returns whichever child the body's stacked layout now shows, for example the loading view or
    // the empty state. The loading view serves as the way in: its parent is the body. A report
    // page must be open when this is called.
    QWidget* currentBody()
    {
        // The shown page's body: a page opened before may still wait for its deletion.
        QWidget* body = nullptr;
        // The first match is taken as a fallback and a later one replaces it when its parent is
        // visible, so a body on show wins over one left from an earlier page.
        for (auto* loading : window()->findChildren<QWidget*>(QStringLiteral("reportLoading")))
            if (!body || loading->parentWidget()->isVisible())
                body = loading->parentWidget();
        // The cast is unchecked: it relies on the body laying out its states in a QStackedLayout.
        return static_cast<QStackedLayout*>(body->layout())->currentWidget();
    }

    // Declared first and so destroyed last: the directory holding the box's files is removed after
    // the store, the repository and the controller are gone.
    QTemporaryDir dir;
    InMemorySecureStore store;
    // Shared with every controller these tests make, so changing its answers, its failure switch
    // or its hold reaches a page that is already open.
    std::shared_ptr<CannedReports> repository = std::make_shared<CannedReports>();
    // The controller of the page opened last. Tests that build a page without open() set it
    // themselves, because their builders and wait conditions read it from here.
    std::shared_ptr<BasicReportController> controller;
};

TEST_F(ReportScreens, TheHomeShowsItsPlaceholderThenEveryReportCard)
{
    // The home shows cards for routes the navigator knows, so the routes have to be in place
    // before the page is built.
    AppPages::install(navigator().routes(), programFeatures());
    auto home = std::make_shared<ReportingMainController>(&navigator());
    // The builder captures the shared pointer by value, so the page can hold the controller
    // independently of this test's local variable.
    QWidget* page = showPage([home] { return new ReportingMainWebView(home); });
    home->attachView(page);
    settle();
    EXPECT_TRUE(find<QWidget>(QStringLiteral("reportingPlaceholder"))->isVisible());
    // Passes exactly the controller's own placeholder time on the test clock, so this follows that
    // constant if it changes.
    settle(ReportingMainController::kPlaceholderTime);
    EXPECT_TRUE(find<QWidget>(QStringLiteral("reportingCards"))->isVisible());
    for (const char* card : {"reportCard_sales", "reportCard_orders", "reportCard_products", "reportCard_expenses",
                             "reportCard_inventory", "reportCard_refund", "reportCard_analytics", "reportCard_dashboard",
                             "reportCard_comparative"})
        EXPECT_TRUE(find<QWidget>(QString::fromLatin1(card))->isVisible()) << card;
    // The edges of the grid's steps: 901 is the first width with three columns and 900 still has
    // two, while at 580 there is a single one. Moving a comparison from "greater" to "greater or
    // equal" would break the middle line.
    EXPECT_EQ(ReportingMainWebView::columnsFor(901), 3);
    EXPECT_EQ(ReportingMainWebView::columnsFor(900), 2);
    EXPECT_EQ(ReportingMainWebView::columnsFor(580), 1);
    // Every tile is 2.6 times as wide as high; the pointer over a card lights its end arrow from
    // 60 % to full.
    for (QWidget* card : page->findChildren<QWidget*>()) {
        // The search returns all descendants, so the cards are picked by name. The underscore
        // matters: it keeps out the labels inside a card, such as reportCardTitle,
        // reportCardSubtitle and reportCardArrow.
        if (!card->objectName().startsWith(QLatin1String("reportCard_")))
            continue;
        SCOPED_TRACE(card->objectName().toStdString());
        // A height is a whole number of pixels, hence the tolerance of one. A card 390 wide, for
        // instance, should be 150 high, as 390 / 2.6 = 150.
        EXPECT_NEAR(card->width() / ReportingMainWebView::kTileRatio, card->height(), 1.0);
    }
    // A card's title stays on one line and its description on two at most, cut with an ellipsis
    // where the card is too narrow for them, at every width of the grid.
    for (const int width : {1280, 1000, 760, 640}) {
        SCOPED_TRACE(width);
        window()->setFixedSize(width, 800);
        settle();
        // Counts the shortened labels at this width, to prove further down that the checks on a
        // cut text were really reached.
        int cut = 0;
        for (QLabel* text : page->findChildren<QLabel*>()) {
            const bool title = text->objectName() == QLatin1String("reportCardTitle");
            if (!title && text->objectName() != QLatin1String("reportCardSubtitle"))
                continue;
            // The number of lines as laid out: the height needed at the present width, divided by
            // the line spacing and rounded. heightForWidth gives no positive height for a label
            // that does not wrap, and the size hint stands in for it then.
            const int lines = qRound(qreal(text->heightForWidth(text->width()) > 0 ? text->heightForWidth(text->width())
                                                                                    : text->sizeHint().height())
                                     / text->fontMetrics().lineSpacing());
            EXPECT_LE(lines, title ? 1 : 2) << text->text().toStdString();
            // The tooltip carries the whole text, which makes it the reference for what the
            // visible text was cut from.
            const QString full = text->toolTip();
            if (text->text() != full) {
                ++cut;
                EXPECT_TRUE(text->text().endsWith(QChar(0x2026))) << text->text().toStdString();
                // One character, the ellipsis, is taken off and any space before it trimmed. What
                // remains has to be the beginning of the full text, so a cut may drop the end but
                // not alter the words.
                EXPECT_TRUE(full.startsWith(text->text().chopped(1).trimmed())) << text->text().toStdString();
            }
        }
        // Only the narrowest width is required to cut something. The wider ones may or may not,
        // depending on the font.
        if (width == 640) {
            EXPECT_GT(cut, 0) << "a narrow grid cuts a long description";
        }
    }
    window()->setFixedSize(1280, 800);
    settle();
    QWidget* sales = find<QWidget>(QStringLiteral("reportCard_sales"));
    // Reads the label's palette anew on each call, so it gives the look at that moment. The
    // opacity is compared with a small tolerance because a colour stores it in whole steps.
    const auto arrowAlpha = [sales] {
        return sales->findChild<QLabel*>(QStringLiteral("reportCardArrow"))->palette().color(QPalette::WindowText).alphaF();
    };
    EXPECT_NEAR(arrowAlpha(), 0.6, 0.01);
    // The event is sent straight to the card, so the test depends on no real pointer. The look is
    // expected to have changed at once, with no time passed; the timed change has its own test.
    QEnterEvent enter(QPointF(10, 10), QPointF(10, 10), QPointF(10, 10));
    QApplication::sendEvent(sales, &enter);
    EXPECT_NEAR(arrowAlpha(), 1.0, 0.01);
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(sales, &leave);
    EXPECT_NEAR(arrowAlpha(), 0.6, 0.01);
    for (const bool dark : {false, true}) {
        installed_theme::apply(dark);
        auto again = std::make_shared<ReportingMainController>(&navigator());
        // Cleared before the page is shown, so the cards are there at once without passing the
        // placeholder time.
        again->isLoading.set(false);
        showPage([again] { return new ReportingMainWebView(again); });
        settle();
        screenshot(dark ? QStringLiteral("reports_home_dark") : QStringLiteral("reports_home_light"));
    }
}

// The pointer over a home card moves its look to the hover look over 200 ms, easing out, and a
// pointer leaving half-way turns it back from where it stands.
TEST_F(ReportScreens, AHomeCardsHoverLookMovesOverAFifthOfASecond)
{
    AppPages::install(navigator().routes(), programFeatures());
    auto home = std::make_shared<ReportingMainController>(&navigator());
    home->isLoading.set(false);
    showPage([home] { return new ReportingMainWebView(home); });
    settle();
    // The large window's hero has the room for its whole text.
    EXPECT_TRUE(find<QLabel>(QStringLiteral("reportingHeroText"))->text().endsWith(QStringLiteral("Excel, or CSV.")));
    QWidget* sales = find<QWidget>(QStringLiteral("reportCard_sales"));
    const auto arrowAlpha = [sales] {
        return sales->findChild<QLabel*>(QStringLiteral("reportCardArrow"))->palette().color(QPalette::WindowText).alphaF();
    };
    // The raise shows in the card's layout: its top margin shrinks, which moves the content up
    // while the card itself keeps its place in the grid.
    const auto top = [sales] { return sales->layout()->contentsMargins().top(); };
    const int restingTop = top();
    const QEasingCurve easeOut(QEasingCurve::OutQuad);
    // Turned on for this test and off again before it ends. TearDown does not reset it, so leaving
    // it on would slow the look changes of the tests that follow.
    fw::setAnimationsEnabled(true);
    QEnterEvent enter(QPointF(10, 10), QPointF(10, 10), QPointF(10, 10));
    QApplication::sendEvent(sales, &enter);
    EXPECT_NEAR(arrowAlpha(), 0.6, 0.01) << "nothing has moved before time passes";
    struct Step {
        int ms; // since the pointer came in
        qreal shown;
    };
    // The progress is the time over 200 ms, so 48 ms is 0.24 and 96 ms is 0.48. OutQuad is 1 - (1
    // - t)^2, which gives about 0.42 and 0.73, and so an arrow opacity of about 0.77 and 0.89.
    const Step coming[] = {{48, easeOut.valueForProgress(0.24)}, {96, easeOut.valueForProgress(0.48)}};
    int at = 0;
    for (const Step& step : coming) {
        SCOPED_TRACE(step.ms);
        // The clock moves by the difference from the step before, since the steps count from the
        // pointer's entry: 48 ms, then another 48.
        clock().advance(std::chrono::milliseconds(step.ms - at));
        at = step.ms;
        EXPECT_NEAR(arrowAlpha(), 0.6 + 0.4 * step.shown, 0.01);
        // Together with the line below this rules out a look that has not started or has already
        // finished, whatever the curve says.
        EXPECT_GT(arrowAlpha(), 0.61);
        EXPECT_LT(arrowAlpha(), 0.99);
    }
    // Half-way the pointer leaves: the look goes back from where it stood, over another 200 ms.
    const qreal stood = coming[1].shown;
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(sales, &leave);
    clock().advance(std::chrono::milliseconds(96));
    // The way back starts from 0.73 of the change rather than from the whole of it. After 96 ms of
    // the return, 0.27 of that is left, so the opacity is about 0.6 + 0.4 * 0.73 * 0.27 = 0.68. A
    // return that started from full would give 0.71.
    EXPECT_NEAR(arrowAlpha(), 0.6 + 0.4 * stood * (1 - easeOut.valueForProgress(0.48)), 0.01);
    // 96 + 112 = 208 ms, just past the end of the return, so the look must be exactly the resting
    // one again.
    clock().advance(std::chrono::milliseconds(112));
    EXPECT_NEAR(arrowAlpha(), 0.6, 0.01);
    EXPECT_EQ(top(), restingTop);
    // In again and left alone: the whole change is done at 200 ms, the card raised by 2.
    QApplication::sendEvent(sales, &enter);
    clock().advance(std::chrono::milliseconds(192));
    // At 192 ms the progress is 0.96 and the eased value 0.9984, an opacity just under one. This
    // catches a change that ends too early.
    EXPECT_LT(arrowAlpha(), 1.0);
    // 192 + 16 = 208 ms, past the 200 ms the change takes.
    clock().advance(std::chrono::milliseconds(16));
    EXPECT_NEAR(arrowAlpha(), 1.0, 0.001);
    EXPECT_EQ(top(), restingTop - 2);
    // Off before the screenshot, so settling cannot leave the picture at a point half-way through
    // a change.
    fw::setAnimationsEnabled(false);
    settle();
    screenshot(QStringLiteral("reports_home_hovered"));
}

// Every card the home shows leads to a page of the program, and a report the program has no page
// for has no card: none leads to "Page not found". Both layouts, over the program's own routes.
TEST_F(ReportScreens, EveryCardOfTheHomeOpensAReportOfTheProgram)
{
    AppPages::install(navigator().routes(), programFeatures());
    // The tables the home draws its cards from, taken as a copy so that the advanced reports can
    // be appended. Reading them here makes a report added later part of the test without a change
    // to it.
    std::vector<ReportHomeItem> items = ReportingMainController::basicReports();
    for (const ReportHomeItem& item : ReportingMainController::advancedReports())
        items.push_back(item);
    for (const bool phone : {false, true}) {
        SCOPED_TRACE(phone ? "phone" : "desktop");
        auto home = std::make_shared<ReportingMainController>(&navigator());
        home->isLoading.set(false);
        QWidget* page = showPage([home, phone] { return new ReportingMainWebView(home, phone); });
        settle();
        int shown = 0;
        for (const ReportHomeItem& item : items) {
            // The two layouts lead to routes of their own. An entry with an empty route has no
            // place on that layout and is not expected to show.
            const QString route = phone ? item.phoneRoute : item.route;
            if (route.isEmpty())
                continue;
            const auto match = navigator().routes().match(route);
            // A card is named after the last segment of its route, so a route ending in /sales
            // belongs to reportCard_sales.
            QWidget* card = page->findChild<QWidget*>(QStringLiteral("reportCard_") + route.section(QLatin1Char('/'), -1));
            // Checks both directions at once: a route the program knows must have its card, and
            // one it does not know must have none.
            EXPECT_EQ(card != nullptr, match.has_value()) << route.toStdString();
            if (match) {
                // A match alone is not enough, as a more general entry could have answered. The
                // entry found must be the one registered under this very path.
                EXPECT_EQ(match->entry->path, route);
                ++shown;
            }
        }
        int cards = 0;
        for (QWidget* card : page->findChildren<QWidget*>())
            cards += card->objectName().startsWith(QLatin1String("reportCard_")) ? 1 : 0;
        // Counted from the page and compared with the count from the tables, so a card that
        // belongs to none of the listed routes fails here even though the loop above would not see
        // it.
        EXPECT_EQ(cards, shown);
        // Keeps the test from passing on an empty home, where zero cards would equal zero matches.
        EXPECT_GE(shown, 5);
    }
}

// A role sees only the reports the back end answers it: the cashier, who has the Reports entry,
// is offered the stock, waste and refund reports and none of the sales, order or expense ones.
TEST_F(ReportScreens, TheHomeOffersOnlyTheReportsTheRoleMayRead)
{
    AppPages::install(navigator().routes(), programFeatures());
    struct Case {
        // The role as the session stores it, followed by the cards expected for it in their order
        // on the page.
        const char* role;
        QStringList cards;
    };
    const Case cases[] = {
        {"CASHIER", {"reportCard_waste", "reportCard_refund", "reportCard_inventory"}},
        {"STORE_MANAGER",
         {"reportCard_sales", "reportCard_orders", "reportCard_products", "reportCard_expenses", "reportCard_waste",
          "reportCard_refund", "reportCard_inventory", "reportCard_analytics", "reportCard_dashboard", "reportCard_comparative"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.role);
        // Before the controller and the page are made, because the home picks its cards for the
        // role signed in at that time. It replaces the owner from SetUp.
        signInAs(QString::fromLatin1(c.role));
        auto home = std::make_shared<ReportingMainController>(&navigator());
        home->isLoading.set(false);
        QWidget* page = showPage([home] { return new ReportingMainWebView(home); });
        settle();
        QStringList shown;
        for (QWidget* card : page->findChildren<QWidget*>())
            if (card->objectName().startsWith(QLatin1String("reportCard_")))
                shown << card->objectName();
        // Compares whole lists, so a missing card, an extra one and a changed order all fail. The
        // order is that of the widgets' creation, which is how findChildren walks the children of
        // one parent.
        EXPECT_EQ(shown, c.cards);
    }
}

TEST_F(ReportScreens, ThePhoneLayoutsOfferThePhonesReportsAndShortPresets)
{
    AppPages::install(navigator().routes(), programFeatures());
    // A phone's width. The layout itself is chosen by the view's last argument and not by the
    // window, so the two have to be set together.
    window()->setFixedSize(390, 800);
    auto home = std::make_shared<ReportingMainController>(&navigator());
    home->isLoading.set(false);
    QWidget* page = showPage([home] { return new ReportingMainWebView(home, true); });
    settle();
    int cards = 0;
    for (QWidget* card : page->findChildren<QWidget*>())
        cards += card->objectName().startsWith(QLatin1String("reportCard_")) ? 1 : 0;
    // The full set is the ten cards of the store manager above; the phone shows one fewer, and the
    // next line names it as the refund report.
    EXPECT_EQ(cards, 9) << "the phone's reports that have a page";
    EXPECT_EQ(page->findChild<QWidget*>(QStringLiteral("reportCard_refund")), nullptr);
    EXPECT_TRUE(find<QWidget>(QStringLiteral("reportingAppBar"))->isVisible());
    // The hero's long text is cut after its third line on the phone's narrow card.
    auto* heroText = find<QLabel>(QStringLiteral("reportingHeroText"));
    ASSERT_NE(heroText, nullptr);
    // The same measure of lines as for the cards, without the fallback: the hero's text wraps, so
    // heightForWidth gives a real height.
    const int heroLines = qRound(qreal(heroText->heightForWidth(heroText->width())) / heroText->fontMetrics().lineSpacing());
    EXPECT_EQ(heroLines, 3) << heroText->text().toStdString();
    EXPECT_TRUE(heroText->text().endsWith(QChar(0x2026))) << heroText->text().toStdString();
    // Compares at most the first 20 characters of the visible text with the full one. The next
    // line checks the end, so the tooltip is known to hold the sentence past the cut.
    EXPECT_TRUE(heroText->toolTip().startsWith(heroText->text().chopped(1).trimmed().left(20)));
    EXPECT_TRUE(heroText->toolTip().endsWith(QStringLiteral("Export to PDF, Excel, or CSV.")));
    screenshot(QStringLiteral("reports_home_phone"));

    controller = std::make_shared<BasicReportController>(ReportKind::sales, repository, QTimeZone("Asia/Karachi"));
    QWidget* report = showPage([this] { return new BasicReportWebView(controller, &navigator(), true); });
    controller->attachView(report);
    // An ASSERT stops the test when no report arrives, as the texts and the menu read below exist
    // for a loaded report.
    ASSERT_TRUE(testsupport::waitUntil([this] {
        settle();
        return controller->state() == BasicReportController::State::report;
    }));
    EXPECT_EQ(find<QPushButton>(QStringLiteral("reportChipWeek"))->text(), QStringLiteral("Week"));
    // The month so far, from the 1st to the clock's own day. The phone joins the two dates with an
    // em dash, the large window with the shorter en dash, so the two expected texts are not
    // interchangeable.
    EXPECT_EQ(find<QLabel>(QStringLiteral("reportPeriodLine"))->text(), QStringLiteral("Mar 1, 2025 \u2014 Mar 10, 2025"));
    screenshot(QStringLiteral("report_sales_phone"));
    // The phone's menu names the formats alone, each after its mark; its range picker asks for a
    // "date range".
    QStringList formats;
    for (QAction* action : find<QWidget>(QStringLiteral("reportExportMenu"))->actions()) {
        formats << action->text();
        EXPECT_FALSE(action->icon().isNull()) << "each format leads with its mark";
    }
    EXPECT_EQ(formats, (QStringList{"PDF", "Excel", "CSV"}));
    // The menu opens at the screen's top right, 56 down, whatever the button's place; each entry
    // is 48 high.
    auto* phoneMenu = find<QMenu>(QStringLiteral("reportExportMenu"));
    // The point asked for is deliberately far from the right place. The menu has to move itself,
    // and a menu that opened where it was told would fail the next checks.
    phoneMenu->popup(window()->mapToGlobal(QPoint(10, 500)));
    settle();
    const QPoint windowTopRight = window()->mapToGlobal(QPoint(window()->width(), 0));
    // The right edge is what is fixed, so the position is checked as x plus width and holds for
    // any width the entries need.
    EXPECT_EQ(phoneMenu->pos().x() + phoneMenu->width(), windowTopRight.x());
    EXPECT_EQ(phoneMenu->pos().y(), windowTopRight.y() + qRound(customSizeScaler(56)));
    for (QAction* action : phoneMenu->actions())
        EXPECT_EQ(phoneMenu->actionGeometry(action).height(), 48) << action->text().toStdString();
    // The menu is a top-level window of its own and would not appear in a picture of the main
    // window, so it is passed as the thing to draw.
    screenshot(QStringLiteral("report_sales_phone_export_menu"), phoneMenu);
    // Closed before the next click, because an open popup takes the pointer's input for itself.
    phoneMenu->hide();
    settle();
    click("reportChipCustom");
    ASSERT_NE(find<QLabel>(QStringLiteral("dateRangeTitle")), nullptr);
    EXPECT_EQ(find<QLabel>(QStringLiteral("dateRangeTitle"))->text(), QStringLiteral("Select date range"));
    // Cancelling closes the picker without choosing a period, so no dialog is left over the
    // analytics page opened next.
    click("dateRangeCancel");
    settle();

    // The analytics on the phone: its two cards each across the width, the projection 12 under
    // the health card, and the charts one below the other.
    controller = std::make_shared<BasicReportController>(ReportKind::analytics, repository, QTimeZone("Asia/Karachi"));
    QWidget* analytics = showPage([this] { return new BasicReportWebView(controller, &navigator(), true); });
    controller->attachView(analytics);
    ASSERT_TRUE(testsupport::waitUntil([this] {
        settle();
        return controller->state() == BasicReportController::State::report;
    }));
    QStringList cardsShown;
    // The accessible name puts the title, the figure and the caption into one string, so a single
    // comparison covers what a screen reader gets and the order of the cards.
    for (QWidget* card : analytics->findChildren<QWidget*>(QStringLiteral("reportKpi")))
        cardsShown << card->accessibleName();
    EXPECT_EQ(cardsShown, (QStringList{"Business Health: 64 / 100", "Next 7 days (projected): Rs. 9200 based on last 7 days avg"}));
    // Each card's figure, and under it on a line of its own its caption: "/ 100" under the score,
    // what the projection rests on under its amount.
    {
        QStringList lines;
        for (QWidget* card : analytics->findChildren<QWidget*>(QStringLiteral("reportKpi"))) {
            auto* value = card->findChild<QLabel*>(QStringLiteral("reportKpiValue"));
            auto* caption = card->findChild<QLabel*>(QStringLiteral("reportKpiCaption"));
            ASSERT_TRUE(value && caption);
            // The caption must begin at or below the lower edge of the figure, which fails if the
            // two share a line.
            EXPECT_GE(caption->y(), value->y() + value->height()) << caption->text().toStdString();
            lines << value->text() + QStringLiteral(" over ") + caption->text();
        }
        EXPECT_EQ(lines, (QStringList{"64 over / 100", "Rs. 9200 over based on last 7 days avg"}));
    }
    {
        QWidget* hero = find<QWidget>(QStringLiteral("reportKpis"));
        const QList<QWidget*> cards = hero->findChildren<QWidget*>(QStringLiteral("reportKpi"));
        // An ASSERT, because both cards are addressed by index below.
        ASSERT_EQ(cards.size(), 2);
        for (QWidget* card : cards)
            EXPECT_EQ(card->width(), hero->width());
        // The free space between the cards: the top of the second less the bottom of the first.
        // The scaler is applied to the expected 12 as the layout applies it, so the test holds at
        // any scale.
        EXPECT_EQ(cards[1]->y() - (cards[0]->y() + cards[0]->height()), qRound(customSizeScaler(12)));
    }
    for (const bool dark : {false, true}) {
        // The page stays open while the look changes, so these pictures also show that an open
        // report follows it.
        installed_theme::apply(dark);
        settle();
        screenshot(dark ? QStringLiteral("report_analytics_phone_dark") : QStringLiteral("report_analytics_phone_light"));
    }
    installed_theme::apply(false);
}

TEST_F(ReportScreens, EachReportInBothLooks)
{
    // The name is used in the trace and in the picture's file name, which keeps the pictures of
    // the kinds apart.
    const std::vector<std::pair<ReportKind, QString>> kinds = {{ReportKind::sales, QStringLiteral("sales")},
                                                               {ReportKind::orders, QStringLiteral("orders")},
                                                               {ReportKind::products, QStringLiteral("products")},
                                                               {ReportKind::expenses, QStringLiteral("expenses")},
                                                               {ReportKind::inventory, QStringLiteral("inventory")},
                                                               {ReportKind::analytics, QStringLiteral("analytics")},
                                                               {ReportKind::dashboard, QStringLiteral("dashboard")},
                                                               {ReportKind::comparative, QStringLiteral("comparative")}};
    // Two layouts, two looks and eight kinds make 32 pages, each opened from the start in its own
    // look.
    for (const bool phone : {false, true}) {
        window()->setFixedSize(phone ? QSize(390, 800) : QSize(1280, 800));
        for (const bool dark : {false, true})
            for (const auto& [kind, name] : kinds) {
                SCOPED_TRACE(name.toStdString() + (phone ? " on the phone" : " on the desktop") + (dark ? ", dark" : ", light"));
                // Set before the page is opened, so it is built in this look. Switching while a
                // page is open has a test of its own.
                installed_theme::apply(dark);
                open(kind, phone);
                EXPECT_EQ(controller->state(), BasicReportController::State::report);
                // The phone's export is an icon; the desktop's a button with its text.
                EXPECT_TRUE(find<QPushButton>(QStringLiteral("reportExport"))->isEnabled());
                EXPECT_TRUE(find<QWidget>(QStringLiteral("reportContent"))->isVisible());
                // No figure of a card is cut: each fits the card it stands in. A phone's figure is
                // a size smaller than a large window's.
                for (auto* kpi : window()->findChildren<QWidget*>(QStringLiteral("reportKpi"))) {
                    // A page opened earlier in the loop may still have cards in the window, so
                    // only visible ones are measured. Not every visible card has to carry a figure
                    // label.
                    if (auto* value = kpi->findChild<QLabel*>(QStringLiteral("reportKpiValue")); value && kpi->isVisible()) {
                        EXPECT_EQ(value->font().pixelSize(), qRound(customSizeScaler(phone ? 16 : 18)));
                        // The card's mark heads it, over the title and at its start, a size
                        // smaller on the phone; the card holds all of it.
                        auto* icon = kpi->findChild<QLabel*>(QStringLiteral("reportKpiIcon"));
                        auto* title = kpi->findChild<QLabel*>(QStringLiteral("reportKpiTitle"));
                        ASSERT_NE(title, nullptr);
                        // The mark is optional, but the title asserted above is not. Where there
                        // is a mark, its size, its place over the title and its left edge are
                        // checked.
                        if (icon) {
                            EXPECT_EQ(icon->font().pixelSize(), qRound(customSizeScaler(phone ? 20 : 24)));
                            EXPECT_LE(icon->geometry().bottom(), title->y()) << title->text().toStdString();
                            EXPECT_EQ(icon->x(), title->x()) << title->text().toStdString();
                        }
                        // The figure's geometry is relative to the card, so its bottom can be held
                        // directly against the card's height.
                        EXPECT_LE(value->geometry().bottom(), kpi->height()) << title->text().toStdString();
                    }
                    for (auto* text : kpi->findChildren<QLabel*>()) {
                        // Labels that wrap are left out: they break onto a new line instead of
                        // being cut, so the width of their size hint says nothing about a cut.
                        if (text->isVisible() && !text->wordWrap()) {
                            EXPECT_LE(text->sizeHint().width(), kpi->width()) << text->text().toStdString();
                        }
                    }
                }
                // Nothing of the report stands past the window's right edge.
                ASSERT_NE(window()->findChild<QScrollArea*>(QStringLiteral("reportScroll")), nullptr);
                for (auto* scroll : window()->findChildren<QScrollArea*>()) {
                    // A phone's chips scroll sideways on purpose.
                    if (scroll->isVisible() && !scroll->objectName().endsWith(QLatin1String("ChipStrip"))) {
                        // A scroll bar with a maximum of zero has nothing to scroll, which means
                        // the content fits the width. This notices an overflow of even one pixel
                        // without measuring the widgets inside.
                        EXPECT_EQ(scroll->horizontalScrollBar()->maximum(), 0)
                            << "the report is wider than its page in " << scroll->objectName().toStdString();
                    }
                }
                // Gives names such as report_sales_phone_dark or report_sales_light, so no picture
                // overwrites another.
                screenshot(QStringLiteral("report_%1%2_%3")
                               .arg(name, phone ? QStringLiteral("_phone") : QString(), dark ? QStringLiteral("dark") : QStringLiteral("light")));
            }
    }
}

// A business whose clock is not a whole number of hours from UTC: the Custom chip's picker opens
// on the days of the report's period, and confirming it unchanged keeps that period to the
// millisecond (its first midnight and its last day's end in the business's own clock).
TEST_F(ReportScreens, TheCustomRangeKeepsItsDaysForAClockMinutesOffTheHour)
{
    // In March 2025 Kolkata is 5:30 ahead of UTC, Kathmandu 5:45 and Adelaide 10:30, while St
    // John's is 3:30 behind it on the days picked here. Karachi, at a full 5 hours, is the plain
    // case for comparison.
    const char* zones[] = {"Asia/Kolkata", "Asia/Kathmandu", "America/St_Johns", "Australia/Adelaide", "Asia/Karachi"};
    for (const char* name : zones) {
        SCOPED_TRACE(name);
        const QTimeZone zone(name);
        // An unknown zone name gives an invalid zone instead of an error, and the day arithmetic
        // below would then fail for a reason hard to see.
        ASSERT_TRUE(zone.isValid());
        controller = std::make_shared<BasicReportController>(ReportKind::sales, repository, zone);
        QWidget* page = showPage([this] { return new BasicReportWebView(controller, &navigator(), false); });
        controller->attachView(page);
        ASSERT_TRUE(testsupport::waitUntil([this] {
            settle();
            return controller->state() == BasicReportController::State::report;
        }));
        // Days in the past and inside the month, so they match none of the presets and cannot be
        // mistaken for the range a picker offers by default.
        controller->selectDays(QDate(2025, 3, 3), QDate(2025, 3, 7));
        settle();
        const DateRangeFilter chosen = controller->dateRange();
        // First makes sure the starting point is right. In Kolkata this is 18:30 UTC on 2 March,
        // so a picker that read the day in UTC would open on the 2nd.
        ASSERT_EQ(chosen.start, QDate(2025, 3, 3).startOfDay(zone));
        click("reportChipCustom");
        auto* dialog = static_cast<kit::DateRangePickerDialog*>(find<QWidget>("dateRangePicker"));
        ASSERT_NE(dialog, nullptr);
        // The picker works in whole days, so the instants must have been turned back into days
        // with the business's zone. This is where an offset with minutes would show as a day too
        // early or too late.
        EXPECT_EQ(dialog->start(), QDate(2025, 3, 3));
        EXPECT_EQ(dialog->end(), QDate(2025, 3, 7));
        click("dateRangeSave");
        settle();
        // Instants are compared, not texts, so a drift of one millisecond on the way through the
        // picker fails here or on the next line.
        EXPECT_EQ(controller->dateRange().start, chosen.start);
        EXPECT_EQ(controller->dateRange().end, chosen.end);
        EXPECT_EQ(report_period::daysText(controller->dateRange(), QStringLiteral("dd MMM yyyy"), zone),
                  QStringLiteral("03 Mar 2025 \u2013 07 Mar 2025"));
    }
}

// The frame's export button turns while an export runs and shows its face again after it (the
// word "Export" with its icon on a large window, the download mark on a phone); the chip that
// opens the range picker carries a date-range icon on a large window, the presets none.
TEST_F(ReportScreens, TheFramesExportTurnsWhileItRunsAndTheCustomChipShowsItsIcon)
{
    for (const bool phone : {false, true}) {
        SCOPED_TRACE(phone ? "phone" : "large window");
        // The frame is tested on its own here, with hand-made options and no controller, so its
        // export state can be set directly.
        kit::ReportFrameOptions o;
        o.title = QStringLiteral("Sales Report");
        o.phone = phone;
        o.exports = {{QStringLiteral("Export PDF"), [] {}}};
        // The last value marks the chip that opens the range picker. Only the Custom chip sets it,
        // and it is what gives that chip its icon on a large window.
        o.chips = {{0, QStringLiteral("Today"), QStringLiteral("reportChipToday"), 0},
                   {1, QStringLiteral("Custom"), QStringLiteral("reportChipCustom"), 0, true}};
        // The options are captured by reference. They live to the end of the loop's round, which
        // outlasts the building of the page.
        QWidget* page = showPage([&o] { return new kit::ReportFrame(o); });
        auto* frame = static_cast<kit::ReportFrame*>(page);
        frame->setSelectedChip(0);
        auto* button = page->findChild<QPushButton*>(QStringLiteral("reportExport"));
        ASSERT_NE(button, nullptr);
        auto* spinner = page->findChild<QWidget*>(QStringLiteral("reportExportSpinner"));
        // The phone's layout shows the chip without an icon, so a null icon is expected exactly
        // when phone is true.
        EXPECT_EQ(page->findChild<QPushButton*>(QStringLiteral("reportChipCustom"))->icon().isNull(), phone);
        EXPECT_TRUE(page->findChild<QPushButton*>(QStringLiteral("reportChipToday"))->icon().isNull());
        ASSERT_NE(spinner, nullptr);
        EXPECT_EQ(button->icon().isNull(), phone);
        // The first flag says there is something to export, the second that an export is running.
        // Both are needed for the spinner.
        frame->setExportState(true, true);
        settle();
        EXPECT_TRUE(spinner->isVisible());
        // The text is removed as well as the button disabled, so the spinner does not lie over the
        // word or the mark.
        EXPECT_TRUE(button->text().isEmpty());
        EXPECT_FALSE(button->isEnabled());
        frame->setExportState(true, false);
        settle();
        EXPECT_FALSE(spinner->isVisible());
        // The button's face has to come back as it was: the single character U+2913 on the phone,
        // the word on the large window.
        EXPECT_EQ(button->text(), phone ? QStringLiteral("\u2913") : QStringLiteral("Export"));
        EXPECT_TRUE(button->isEnabled());
        frame->setExportState(false, false);
        // With no export running, this shows that the first flag alone can disable the button.
        EXPECT_FALSE(button->isEnabled()) << "nothing to export";
    }
}

// A large window's export menu belongs to its button: it opens under it with a clear band of 40
// between the button's lower edge and the menu, its left edge on the button's, whatever point it
// was asked to open at; each entry is 48 high, as on the phone.
TEST_F(ReportScreens, TheLargeWindowsExportMenuOpensFortyBelowItsButton)
{
    window()->setFixedSize(1280, 800);
    open(ReportKind::sales);
    ASSERT_EQ(controller->state(), BasicReportController::State::report);
    auto* button = find<QPushButton>(QStringLiteral("reportExport"));
    auto* menu = find<QMenu>(QStringLiteral("reportExportMenu"));
    ASSERT_TRUE(button && menu);
    QStringList entries;
    for (QAction* action : menu->actions())
        entries << action->text();
    // Here an entry says what it does, "Export PDF", where the phone's menu names the bare format.
    EXPECT_EQ(entries, (QStringList{"Export PDF", "Export Excel", "Export CSV"}));
    // As on the phone, a point far from the button, to show that the menu's place does not depend
    // on it.
    menu->popup(window()->mapToGlobal(QPoint(10, 500)));
    settle();
    const QPoint buttonTop = button->mapToGlobal(QPoint(0, 0));
    // Screen coordinates on both sides, because the menu is a window of its own while the button's
    // position is relative to its parent.
    EXPECT_EQ(menu->pos().y(), buttonTop.y() + button->height() + qRound(customSizeScaler(40)));
    EXPECT_EQ(menu->pos().x(), buttonTop.x());
    for (QAction* action : menu->actions())
        EXPECT_EQ(menu->actionGeometry(action).height(), 48) << action->text().toStdString();
    // The window with the open menu drawn where it stands over it.
    const QString path = screenshot(QStringLiteral("report_sales_export_menu"));
    QImage shot(path);
    // The picture is read back from the file just written. Painting on an image that failed to
    // load would do nothing, so the test stops here instead.
    ASSERT_FALSE(shot.isNull());
    {
        // The block ends the painter before the image is saved, so the drawing is complete and the
        // image is no longer in use.
        QPainter paint(&shot);
        // The menu's screen position less the window's origin gives its place inside the picture
        // of the window.
        paint.drawPixmap(menu->pos() - window()->mapToGlobal(QPoint(0, 0)), menu->grab());
    }
    shot.save(path);
    menu->hide();
    settle();
}

// The period chips of a large window wrap onto further lines where the room is short; a phone's
// stay on one line that scrolls sideways.
TEST_F(ReportScreens, TheChipsWrapOnALargeWindowAndScrollSidewaysOnAPhone)
{
    for (const bool phone : {false, true}) {
        SCOPED_TRACE(phone ? "phone" : "large window");
        // Too narrow for five chips in one row, so both layouts are forced to deal with the
        // shortage.
        window()->setFixedSize(260, 600);
        kit::ReportFrameOptions o;
        o.title = QStringLiteral("Sales Report");
        o.phone = phone;
        const char* names[] = {"Today", "This Week", "This Month", "This Year", "Custom"};
        for (int i = 0; i < 5; ++i)
            o.chips.push_back({i, QString::fromLatin1(names[i]), QStringLiteral("chip%1").arg(i), 0});
        QWidget* page = showPage([&o] { return new kit::ReportFrame(o); });
        settle();
        // The distinct heights at which the chips stand. A set drops duplicates, so its size is
        // the number of lines.
        std::set<int> lines;
        for (int i = 0; i < 5; ++i)
            lines.insert(page->findChild<QPushButton*>(QStringLiteral("chip%1").arg(i))->mapTo(page, QPoint(0, 0)).y());
        // Only the phone's layout wraps its chips in this scroll area; on a large window the
        // search has to come back empty.
        auto* strip = page->findChild<QScrollArea*>(QStringLiteral("reportPeriodLineChipStrip"));
        if (phone) {
            EXPECT_EQ(lines.size(), 1u) << "one line";
            ASSERT_NE(strip, nullptr);
            EXPECT_GT(strip->horizontalScrollBar()->maximum(), 0) << "the last chips are reached sideways";
        } else {
            EXPECT_GT(lines.size(), 1u) << "the chips wrap";
            EXPECT_EQ(strip, nullptr);
        }
    }
}

// The sales report says under its cards what its totals are made of, in a shorter sentence on a
// phone; the product report has no such line.
TEST_F(ReportScreens, TheSalesReportSaysWhatItsTotalsAreMadeOf)
{
    struct Row {
        ReportKind kind;
        bool phone;
        // Compared in full, so any change of the wording has to be made here too.
        const char* note; // empty: no note line
    };
    const Row rows[] = {
        {ReportKind::sales, false,
         "Headline totals use each order's grand total (includes service charge when applied). Product revenue uses line "
         "totals when recorded, otherwise price x quantity."},
        {ReportKind::sales, true, "Totals = order grand total. Product bars = line total or price x qty."},
        {ReportKind::products, false, ""},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.phone ? "phone " : "desktop ") + (row.kind == ReportKind::sales ? "sales" : "products"));
        window()->setFixedSize(row.phone ? QSize(390, 800) : QSize(1280, 800));
        open(row.kind, row.phone);
        ASSERT_EQ(controller->state(), BasicReportController::State::report);
        // Pages opened in an earlier round may still hold a note, so only a visible one counts.
        // Null after the loop means that the page shown has none.
        QLabel* note = nullptr;
        for (auto* l : window()->findChildren<QLabel*>(QStringLiteral("reportNote")))
            if (l->isVisible())
                note = l;
        if (QString::fromUtf8(row.note).isEmpty()) {
            EXPECT_EQ(note, nullptr);
            continue;
        }
        ASSERT_NE(note, nullptr);
        EXPECT_EQ(note->text(), QString::fromUtf8(row.note));
    }
    // Puts back the usual large window after the phone's size used in between.
    window()->setFixedSize(1280, 800);
}

// The sales report's charts stand in pairs where the page has room for two, and one under the
// other on a narrower window.
TEST_F(ReportScreens, TheChartsStandInPairsOnlyWhereThePageIsWideEnough)
{
    // One window wide enough for pairs and one too narrow, so both outcomes of the comparison
    // below are met.
    for (const int width : {1600, 860}) {
        SCOPED_TRACE(width);
        window()->setFixedSize(width, 900);
        open(ReportKind::sales);
        ASSERT_EQ(controller->state(), BasicReportController::State::report);
        settle();
        QWidget* grid = nullptr;
        for (auto* g : window()->findChildren<QWidget*>(QStringLiteral("reportCharts")))
            if (g->isVisible())
                grid = g;
        ASSERT_NE(grid, nullptr);
        // Direct children only. A deeper search would also return the parts inside the charts and
        // spoil the comparison of positions.
        std::vector<QWidget*> cards;
        for (QObject* child : grid->children())
            if (auto* w = qobject_cast<QWidget*>(child); w && w->isVisible())
                cards.push_back(w);
        ASSERT_GE(cards.size(), 2u);
        // Two cards with the same top edge stand in one row; stacked ones differ.
        const bool paired = cards[0]->y() == cards[1]->y();
        // The rule is tied to the width of the grid and not to that of the window, since margins
        // take part of the window: exactly 900 is still one under the other.
        EXPECT_EQ(paired, grid->width() > 900) << "grid " << grid->width();
        // Pairing must not squeeze a chart below the height it asks for.
        for (QWidget* card : cards)
            EXPECT_GE(card->height(), card->minimumHeight());
    }
    window()->setFixedSize(1280, 800);
}

// The sales report's product axis at 1280 x 800 with the side menu open (a page of 980): a name
// of more than 12 characters reads as its first 10 and "..", one of 12 or fewer whole, and each
// is drawn so, never cut again by the chart.
TEST_F(ReportScreens, TheProductAxisShortensLongNamesToTenCharactersAndTwoDots)
{
    // Replaces this test's own copy of the sales answer. The names cover both sides of the limit:
    // "Tea Pot 12ch" has exactly 12 characters and stays whole, "Zinger Burger" has 13 and is
    // shortened.
    repository->reports[ReportKind::sales] =
        R"({"totalSales":9000,"totalOrders":9,"salesByPaymentMethod":{"CASH":9000},"salesByOrderType":{"OFFLINE":9000},
            "topProducts":[
            {"productName":"Classic Beef Burger","quantitySold":5,"totalRevenue":3250},
            {"productName":"Chicken Tikka Pizza","quantitySold":2,"totalRevenue":1600},
            {"productName":"Tea Pot 12ch","quantitySold":4,"totalRevenue":1200},
            {"productName":"Garlic Naan","quantitySold":9,"totalRevenue":900},
            {"productName":"Mint Margarita","quantitySold":3,"totalRevenue":540},
            {"productName":"Zinger Burger","quantitySold":1,"totalRevenue":520},
            {"productName":"Fries","quantitySold":4,"totalRevenue":400},
            {"productName":"Chocolate Lava Cake","quantitySold":1,"totalRevenue":350}]})";
    window()->setFixedSize(980, 800);
    open(ReportKind::sales);
    ASSERT_EQ(controller->state(), BasicReportController::State::report);
    settle();
    QdBarLineChartCard* products = nullptr;
    // The card is found by type and title, as the page holds several charts of the same class. A
    // hidden one from an earlier page is passed over.
    for (QWidget* w : window()->findChildren<QWidget*>())
        if (auto* card = dynamic_cast<QdBarLineChartCard*>(w);
            card && card->isVisible() && card->config().title == QStringLiteral("Top Products (Revenue)"))
            products = card;
    ASSERT_NE(products, nullptr);
    // In the order of the fixture, which is by falling revenue. The cut is made by count and not
    // at a word, so "Chocolate Lava Cake" keeps the space as its tenth character and reads
    // "Chocolate ..".
    const QStringList shortened = {"Classic Be..", "Chicken Ti..", "Tea Pot 12ch", "Garlic Naan",
                                   "Mint Marga..", "Zinger Bur..", "Fries",        "Chocolate .."};
    EXPECT_EQ(QStringList(products->config().labels.begin(), products->config().labels.end()), shortened);
    ASSERT_NE(products->chartView(), nullptr);
    // What the chart really drew for each label, possibly on several lines. The labels in the
    // configuration could be right while the drawing cuts them once more.
    const std::vector<QStringList> drawn = products->chartView()->xLabelLines();
    const auto& shown = products->chartView()->description().xLabels;
    // The two lists are read with one index below, so their sizes must agree first. The check
    // after it keeps an empty axis from passing unnoticed.
    ASSERT_EQ(drawn.size(), shown.size());
    ASSERT_FALSE(shown.empty());
    for (size_t i = 0; i < shown.size(); ++i) {
        // Lines are joined with a space, so a label broken between words still equals its text,
        // while one that lost characters does not.
        EXPECT_EQ(drawn[i].join(u' '), shown[i].text);
        EXPECT_FALSE(drawn[i].last().endsWith(QChar(0x2026))) << shown[i].text.toStdString() << ": cut again";
    }
    screenshot(QStringLiteral("sales_report_product_axis_desktop"), products);
    window()->setFixedSize(1280, 800);
}

// On a wide window the sales report sets up to six figures side by side; the order report's four
// cards share the row between them rather than standing in four of six columns. Each report's
// cells keep their shape at every width, a phone's two to a row and twice as wide as high.
TEST_F(ReportScreens, AWideWindowSetsAReportsCardsInAsManyColumnsAsItsReportTakes)
{
    struct Row {
        ReportKind kind;
        const char* name;
        // The columns the report's grid is divided into, which can be more than it has cards.
        int columns;
        qreal ratio; // of a cell's width to its height
        int width;
        bool phone = false;
    };
    // Covers reports with different shapes at two large widths and on the phone, where the columns
    // and the ratio are the same for the three kinds tested.
    const Row rows[] = {{ReportKind::orders, "orders", 4, 2.4, 1900},   {ReportKind::sales, "sales", 6, 2.2, 1900},
                        {ReportKind::products, "products", 4, 2.2, 1900}, {ReportKind::inventory, "inventory", 4, 2.2, 1900},
                        {ReportKind::sales, "sales", 6, 2.2, 1280},       {ReportKind::orders, "orders", 4, 2.4, 1280},
                        {ReportKind::sales, "sales", 2, 2, 390, true},     {ReportKind::orders, "orders", 2, 2, 390, true},
                        {ReportKind::inventory, "inventory", 2, 2, 390, true}};
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.name) + " at " + std::to_string(row.width));
        window()->setFixedSize(row.width, 900);
        QWidget* page = showPage([this, kind = row.kind, phone = row.phone] {
            // The controller is made inside the builder and stored in the member, so the lines
            // after showPage already deal with the new one.
            controller = std::make_shared<BasicReportController>(kind, repository, QTimeZone("Asia/Karachi"));
            return new BasicReportWebView(controller, &navigator(), phone);
        });
        controller->attachView(page);
        ASSERT_TRUE(testsupport::waitUntil([this] {
            settle();
            return controller->state() == BasicReportController::State::report;
        }));
        settle();
        auto* grid = page->findChild<QWidget*>(QStringLiteral("reportKpis"));
        ASSERT_NE(grid, nullptr);
        const auto cards = grid->findChildren<QWidget*>(QStringLiteral("reportKpi"));
        ASSERT_FALSE(cards.isEmpty());
        const int spacing = static_cast<QGridLayout*>(grid->layout())->horizontalSpacing();
        // The phone sets its cards closer together. The scaled value is rounded as whole pixels
        // are.
        EXPECT_EQ(spacing, qRound(customSizeScaler(row.phone ? 10 : 12)));
        EXPECT_EQ(static_cast<QGridLayout*>(grid->layout())->verticalSpacing(), spacing);
        // A grid layout puts no gap at columns without a card, so only the gaps between filled
        // columns are taken off.
        const int filled = std::min<int>(row.columns, static_cast<int>(cards.size()));
        // The space left is divided by all columns, filled or not. Two cards in four columns on a
        // grid of 1000 with gaps of 12 would each be (1000 - 12) / 4 = 247 wide; six cards in six
        // columns (1000 - 60) / 6, about 156.
        const int expected = (grid->width() - (filled - 1) * spacing) / row.columns;
        EXPECT_NEAR(cards.front()->width(), expected, 2) << "grid " << grid->width();
        // Every cell keeps its report's shape as the window's width changes.
        for (QWidget* card : cards) {
            // The height follows from the card's own width, so a ratio of 2.2 asks for a height of
            // 100 at a width of 220. The tolerance takes up the rounding to whole pixels.
            EXPECT_NEAR(card->height(), card->width() / row.ratio, 1.5) << card->width() << " x " << card->height();
        }
    }
    window()->setFixedSize(1280, 800);
}

// A switch of the look while a report is open: the page takes the new look's background and the
// report is made again in its colours, with the same figures.
TEST_F(ReportScreens, ASwitchOfTheLookWhileOpenRepaintsThePageAndTheReport)
{
    installed_theme::apply(false);
    open(ReportKind::analytics);
    QWidget* page = find<QWidget>(QStringLiteral("basicReportPage"));
    // A QPointer becomes null when its widget is destroyed. That is how the test can tell a report
    // made anew from one that was merely recoloured.
    const QPointer<QWidget> before = find<QWidget>(QStringLiteral("reportContent"));
    // Remembered before the switch, so the page is shown to have changed and not just to have the
    // expected colour.
    const QColor light = page->palette().color(QPalette::Window);
    installed_theme::apply(true);
    settle();
    EXPECT_NE(page->palette().color(QPalette::Window), light);
    // The colours are read from the shared instance after the switch, so this is the dark look's
    // background.
    EXPECT_EQ(page->palette().color(QPalette::Window), AppColors::instance().pageBackground);
    // The old content must really be gone by now, not just hidden. settle() above gave its
    // deferred deletion the time to run.
    EXPECT_TRUE(before.isNull()) << "the report is made again";
    ASSERT_NE(find<QWidget>(QStringLiteral("reportContent")), nullptr);
    QStringList insights;
    for (auto* line : page->findChildren<QLabel*>(QStringLiteral("reportInsightText")))
        insights << line->text();
    // The texts come from the report already loaded, in their order in the answer, and appear once
    // each. Leftover labels of the old content would double them.
    EXPECT_EQ(insights, (QStringList{"Saturday lunch sells most.", "Chicken Karahi brings in the most."}));
    installed_theme::apply(false);
}

// A failed load leaves the report empty: its message is the toast over the empty report's state,
// with export off; the bar's Refresh reads the report again.
TEST_F(ReportScreens, AFailedLoadToastsItsMessageOverTheEmptyReport)
{
    // Set up before the page is opened, because the toast is raised during the first load.
    testsupport::CaughtToasts toasts;
    repository->fail = true;
    open(ReportKind::sales);
    // The controller treats the failure as a report without records, so the state alone does not
    // tell the two apart; the toast does.
    EXPECT_EQ(controller->state(), BasicReportController::State::noRecords);
    EXPECT_NE(currentBody()->findChild<QWidget*>(QStringLiteral("reportNoRecords")), nullptr);
    EXPECT_EQ(window()->findChild<QWidget*>(QStringLiteral("reportFailed")), nullptr) << "no failure page of its own";
    EXPECT_TRUE(fw::OverlayHostProbe::toastVisible(host()));
    // A list with exactly one entry: the message is the repository's own text, and it is shown
    // once.
    EXPECT_EQ(toasts.caught,
              QStringList{QStringLiteral("Could not reach the server. Please check your internet connection and try again.")});
    EXPECT_FALSE(find<QPushButton>(QStringLiteral("reportExport"))->isEnabled());
    screenshot(QStringLiteral("report_sales_failed"));
    // The page stays open and its controller shares this repository, so the next load succeeds
    // without anything being rebuilt.
    repository->fail = false;
    click(QStringLiteral("reportRefresh"));
    // Waits for the report state and not for the end of loading, since another failure would end
    // the loading as well.
    ASSERT_TRUE(testsupport::waitUntil([this] {
        settle();
        return controller->state() == BasicReportController::State::report;
    }));
    EXPECT_TRUE(find<QWidget>(QStringLiteral("reportContent"))->isVisible());
}

TEST_F(ReportScreens, AReloadKeepsTheFrameAndSpinsInTheBodyOnly)
{
    open(ReportKind::orders);
    // Set after the first load, so the page has a report to begin with and just the reload stays
    // suspended.
    repository->hold = std::make_shared<fw::Completer<bool>>();
    click(QStringLiteral("reportChipToday"));
    // The click has already started the reload, and the held answer keeps it there until the
    // completer is released below.
    EXPECT_TRUE(controller->isLoading());
    EXPECT_EQ(currentBody()->objectName(), QStringLiteral("reportLoading"));
    for (const char* frame : {"reportChipToday", "reportChipWeek", "reportPeriodLine", "reportExport", "reportRefresh"})
        EXPECT_TRUE(find<QWidget>(QString::fromLatin1(frame))->isVisible()) << frame;
    // The line names the new period before its answer has arrived. A single day is written as a
    // range whose two ends are the same.
    EXPECT_EQ(find<QLabel>(QStringLiteral("reportPeriodLine"))->text(), QStringLiteral("Mar 10, 2025 \u2013 Mar 10, 2025"));
    EXPECT_TRUE(find<QPushButton>(QStringLiteral("reportChipToday"))->property("selected").toBool());
    EXPECT_FALSE(find<QPushButton>(QStringLiteral("reportExport"))->isEnabled()) << "nothing to export while loading";
    // The desktop's body turns its ring over its words; so does the refresh in the bar.
    auto* words = currentBody()->findChild<QLabel*>(QStringLiteral("reportLoadingText"));
    ASSERT_NE(words, nullptr);
    EXPECT_EQ(words->text(), QStringLiteral("Loading report..."));
    // The pointer is kept across the whole reload and used again after it, which works because the
    // frame's button is not replaced.
    auto* refresh = find<QPushButton>(QStringLiteral("reportRefresh"));
    EXPECT_FALSE(refresh->isEnabled());
    EXPECT_TRUE(refresh->text().isEmpty());
    EXPECT_TRUE(find<QWidget>(QStringLiteral("reportRefreshSpinner"))->isVisible());
    screenshot(QStringLiteral("report_orders_reloading"));
    // Lets the suspended call go on. The load then finishes over the event loop, so the wait below
    // is still needed.
    repository->hold->complete(true);
    ASSERT_TRUE(testsupport::waitUntil([this] {
        settle();
        return !controller->isLoading();
    }));
    EXPECT_TRUE(find<QWidget>(QStringLiteral("reportContent"))->isVisible());
    EXPECT_TRUE(refresh->isEnabled());
    // The word returns when the spinner goes, just as it was taken away at the start of the
    // reload.
    EXPECT_EQ(refresh->text(), QStringLiteral("Refresh"));
    EXPECT_FALSE(find<QWidget>(QStringLiteral("reportRefreshSpinner"))->isVisible());
}

// The analytics body after its peak charts: the insights, then the sales trend on its own, drawn
// as a line with the switch to bars. On the desktop the insights are chips as wide as their text
// in one row; on the phone cards across the width, one under the other.
TEST_F(ReportScreens, TheAnalyticsTellsItsInsightsBeforeItsTrendLine)
{
    for (const bool phone : {false, true}) {
        SCOPED_TRACE(phone ? "phone" : "desktop");
        window()->setFixedSize(phone ? QSize(390, 800) : QSize(1280, 800));
        open(ReportKind::analytics, phone);
        QWidget* content = find<QWidget>(QStringLiteral("reportContent"));
        // A widget of another type makes the cast null, so the ASSERT below checks the type as
        // well as the presence.
        auto* trend = dynamic_cast<QdTrendChartCard*>(find<QWidget>(QStringLiteral("reportTrendChart")));
        QWidget* insights = find<QWidget>(QStringLiteral("reportInsights"));
        ASSERT_TRUE(content && trend && insights);
        ASSERT_NE(trend->chart(), nullptr);
        EXPECT_EQ(trend->chart()->config().title, QStringLiteral("Sales Trend"));
        EXPECT_EQ(trend->chart()->chartType(), QdBarLineChartType::line);
        EXPECT_TRUE(trend->chart()->config().showTypeToggle);
        // The dates appear as the answer gives them, year included. The dashboard's trend leaves
        // the year out.
        EXPECT_EQ(trend->chart()->config().labels, (std::vector<QString>{"2025-03-07", "2025-03-08"}));
        // Heights are mapped into the content's coordinates, because the widgets compared have
        // different parents and their own y values would not be comparable.
        const auto top = [content](QWidget* w) { return w->mapTo(content, QPoint()).y(); };
        EXPECT_LT(top(insights), top(trend)) << "the insights come first";
        if (QWidget* grid = content->findChild<QWidget*>(QStringLiteral("reportCharts"))) {
            EXPECT_LT(top(grid), top(insights));
            // Checks the structure as well as the position, as a trend placed in the last row of
            // the grid would also stand below the other charts.
            EXPECT_FALSE(grid->isAncestorOf(trend)) << "the trend is not one of the peak charts";
        }
        if (!phone) {
            // The health card 180 wide, the projection beside it after 16.
            const QList<QWidget*> hero = find<QWidget>(QStringLiteral("reportKpis"))->findChildren<QWidget*>(QStringLiteral("reportKpi"));
            ASSERT_EQ(hero.size(), 2);
            // The health card has a fixed width, which leaves the rest of the row to the
            // projection.
            EXPECT_EQ(hero[0]->width(), qRound(customSizeScaler(180)));
            EXPECT_EQ(hero[1]->y(), hero[0]->y());
            EXPECT_EQ(hero[1]->x() - (hero[0]->x() + hero[0]->width()), qRound(customSizeScaler(16)));
        }
        const QList<QWidget*> cards = insights->findChildren<QWidget*>(QStringLiteral("reportInsight"));
        ASSERT_EQ(cards.size(), 2);
        if (phone) {
            EXPECT_GT(top(cards[1]), top(cards[0])) << "one under the other";
            EXPECT_EQ(cards[0]->width(), insights->width());
        } else {
            EXPECT_EQ(top(cards[1]), top(cards[0])) << "side by side";
            // The gap is measured between the edges, and being exact it shows that the chips are
            // not spread over the row.
            EXPECT_EQ(cards[1]->x() - (cards[0]->x() + cards[0]->width()), qRound(customSizeScaler(10)));
            for (QWidget* card : cards) {
                auto* text = card->findChild<QLabel*>(QStringLiteral("reportInsightText"));
                ASSERT_NE(text, nullptr);
                // Chips stretched to share the row would be about half of it each, so staying
                // under half shows that their width comes from the text.
                EXPECT_LT(card->width(), insights->width() / 2) << "as wide as its text";
                // The text's full advance has to fit the label, otherwise the sentence would be
                // cut.
                EXPECT_GE(text->width(), text->fontMetrics().horizontalAdvance(text->text())) << "the whole sentence on one line";
            }
        }
        screenshot(phone ? QStringLiteral("report_analytics_insights_phone") : QStringLiteral("report_analytics_insights_desktop"));
    }
    window()->setFixedSize(1280, 800);
}

// The dashboard top to bottom: headline, the six tiles (a change's pill beside its title and
// "vs last period" under the figure, each tile 1.5 times as wide as high), the trend line without
// a switch, then the payment donut and the margin's ring side by side on a wide page; on a phone
// the ring stands alone under its own heading after the donut.
TEST_F(ReportScreens, TheDashboardSetsItsTrendBeforeTheDonutAndTheMarginRing)
{
    for (const bool phone : {false, true}) {
        SCOPED_TRACE(phone ? "phone" : "desktop");
        window()->setFixedSize(phone ? QSize(390, 900) : QSize(1280, 900));
        open(ReportKind::dashboard, phone);
        QWidget* content = find<QWidget>(QStringLiteral("reportContent"));
        QWidget* tiles = find<QWidget>(QStringLiteral("reportKpis"));
        auto* trend = dynamic_cast<QdTrendChartCard*>(find<QWidget>(QStringLiteral("reportTrendChart")));
        QWidget* grid = find<QWidget>(QStringLiteral("reportCharts"));
        auto* ring = dynamic_cast<QdGaugeRing*>(find<QWidget>(QStringLiteral("reportGauge")));
        // All parts in one check, the chart inside the trend card included, since the lines below
        // read through each of them.
        ASSERT_TRUE(content && tiles && trend && grid && ring && trend->chart());
        const auto top = [content](QWidget* w) { return w->mapTo(content, QPoint()).y(); };
        EXPECT_LT(top(tiles), top(trend));
        EXPECT_LT(top(trend), top(grid)) << "the trend comes before the donut";
        EXPECT_EQ(trend->chart()->config().title, QStringLiteral("Sales Trend (Last 7 Days)"));
        EXPECT_EQ(trend->chart()->chartType(), QdBarLineChartType::line);
        EXPECT_FALSE(trend->chart()->config().showTypeToggle);
        // The first point is at 19:30 UTC on 6 March, which is 00:30 on the 7th in Karachi. The
        // label has to be the business's day, so a reading in UTC would give 03-06 here.
        EXPECT_EQ(trend->chart()->config().labels, (std::vector<QString>{"03-07", "03-08"}));
        // The margin is worked out from the summary, as the fixture has no field for it: 11750 /
        // 18450 = 0.6369, shown with one decimal as 63.7%.
        EXPECT_EQ(ring->config().centre, QStringLiteral("63.7%"));
        EXPECT_EQ(ring->config().under, QStringLiteral("Rs. 11750"));

        const QList<QWidget*> cards = tiles->findChildren<QWidget*>(QStringLiteral("reportKpi"));
        // The tiles are addressed by index below, so their number has to be certain first.
        ASSERT_EQ(cards.size(), 6);
        QWidget* sales = cards.front();
        auto* title = sales->findChild<QLabel*>(QStringLiteral("reportKpiTitle"));
        auto* badge = sales->findChild<QLabel*>(QStringLiteral("reportKpiBadge"));
        auto* caption = sales->findChild<QLabel*>(QStringLiteral("reportKpiCaption"));
        ASSERT_TRUE(title && badge && caption);
        EXPECT_EQ(title->text(), QStringLiteral("Total sales"));
        // The change against the previous period: (18450 - 15000) / 15000 = 0.23.
        EXPECT_EQ(badge->text(), QStringLiteral("+23%"));
        EXPECT_GT(badge->x(), title->x()) << "the pill at the title's right";
        // The pill and the title differ in height, so their centres are compared, with a few
        // pixels of room.
        EXPECT_NEAR(badge->geometry().center().y(), title->geometry().center().y(), 4);
        EXPECT_EQ(caption->text(), QStringLiteral("vs last period"));
        // The fixture does hold an average for the previous period, 600, so the pill is missing by
        // choice and not for want of a figure.
        EXPECT_EQ(cards[2]->findChild<QLabel*>(QStringLiteral("reportKpiBadge")), nullptr) << "the average has no comparison";
        // The phone's tiles are a little higher for their width than the desktop's, hence the two
        // ratios.
        EXPECT_NEAR(double(sales->width()) / sales->height(), phone ? 1.45 : 1.5, 0.03);

        auto* donutCard = dynamic_cast<QdDonutChartCard*>(grid->findChild<QWidget*>(QStringLiteral("reportDonut")));
        ASSERT_NE(donutCard, nullptr);
        EXPECT_EQ(donutCard->config().legendInColumn, phone) << "a phone lists the methods one a line";
        if (phone) {
            EXPECT_FALSE(grid->isAncestorOf(ring));
            EXPECT_GT(top(ring), top(grid));
            // The heading has no name of its own to search for, so a visible label with this text
            // anywhere above the ring is accepted.
            const bool headed = std::ranges::any_of(content->findChildren<QLabel*>(), [&](QLabel* l) {
                return l->isVisible() && l->text() == QStringLiteral("Profit margin") && top(l) < top(ring);
            });
            EXPECT_TRUE(headed);
        } else {
            ASSERT_TRUE(grid->isAncestorOf(ring));
            QWidget* donut = grid->findChild<QWidget*>(QStringLiteral("reportDonut"));
            ASSERT_NE(donut, nullptr);
            // Both stand in the same grid, so an equal top edge means one row, and the next line
            // fixes their order in it.
            EXPECT_EQ(top(donut), top(ring)) << "side by side above 900";
            EXPECT_LT(donut->x(), ring->x());
        }
        screenshot(phone ? QStringLiteral("report_dashboard_order_phone") : QStringLiteral("report_dashboard_order_desktop"));
    }
    window()->setFixedSize(1280, 800);
}

// While a reload runs, the desktop says what is loading beside a spinner, except the inventory
// report, which draws its shape with two cards; the phone draws each report's shape with the cards
// it will show. The analytics' peak charts sit under their heading on the desktop only.
TEST_F(ReportScreens, TheAdvancedReportsSayWhatIsLoadingAndTheAnalyticsHeadsItsPeakCharts)
{
    struct Case {
        ReportKind kind;
        bool phone;
        // Decides which branch of the checks is taken, so a case has either words or a number of
        // cards.
        QString words; // empty: the skeleton
        size_t cards = 0; // the skeleton's cards
    };
    const QString report = QStringLiteral("Loading report...");
    const std::vector<Case> cases = {
        {ReportKind::sales, false, report},
        {ReportKind::orders, false, report},
        {ReportKind::products, false, report},
        {ReportKind::expenses, false, report},
        {ReportKind::inventory, false, {}, 2},
        {ReportKind::analytics, false, QStringLiteral("Loading analytics...")},
        {ReportKind::dashboard, false, QStringLiteral("Loading dashboard...")},
        {ReportKind::comparative, false, QStringLiteral("Loading comparison...")},
        {ReportKind::sales, true, {}, 6},
        {ReportKind::orders, true, {}, 4},
        {ReportKind::products, true, {}, 2},
        {ReportKind::expenses, true, {}, 1},
        {ReportKind::inventory, true, {}, 2},
        {ReportKind::analytics, true, {}, 2},
        {ReportKind::dashboard, true, {}, 6},
    };
    for (const Case& c : cases) {
        // The page's own title names the case in a failure message.
        SCOPED_TRACE(reporting::reportTexts(c.kind).title.toStdString() + (c.phone ? " on the phone" : " on the desktop"));
        window()->setFixedSize(c.phone ? QSize(390, 800) : QSize(1280, 800));
        // The first load of a case has to answer at once, so the completer left by the case before
        // is dropped. A new one is set after the report is open, which holds back the reload
        // alone.
        repository->hold.reset();
        open(c.kind, c.phone);
        // Looked for while the report is on show, before the reload replaces the body with its
        // loading view.
        const bool headed = std::ranges::any_of(window()->findChildren<QLabel*>(), [](QLabel* l) {
            return l->isVisible() && l->text() == QStringLiteral("Peak hours & days (when you sell most)");
        });
        EXPECT_EQ(headed, c.kind == ReportKind::analytics && !c.phone);

        repository->hold = std::make_shared<fw::Completer<bool>>();
        click(QStringLiteral("reportRefresh"));
        ASSERT_EQ(currentBody()->objectName(), QStringLiteral("reportLoading"));
        auto* words = currentBody()->findChild<QLabel*>(QStringLiteral("reportLoadingText"));
        auto* skeleton = currentBody()->findChild<ReportBodySkeleton*>(QStringLiteral("reportSkeleton"));
        if (c.words.isEmpty()) {
            // The two loading views exclude each other: the one not expected must be absent from
            // the body, not just hidden.
            EXPECT_EQ(words, nullptr);
            ASSERT_NE(skeleton, nullptr);
            // The skeleton is asked for its geometry at its present width, so the cards can be
            // counted without looking at what it paints.
            EXPECT_EQ(skeleton->layout(skeleton->width()).cards.size(), c.cards);
        } else {
            ASSERT_NE(words, nullptr);
            EXPECT_EQ(words->text(), c.words);
            EXPECT_EQ(skeleton, nullptr);
        }
        repository->hold->complete(true);
        ASSERT_TRUE(testsupport::waitUntil([this] {
            settle();
            return !controller->isLoading();
        }));
    }
}

TEST_F(ReportScreens, AReportCutShortByTheBackEndSaysSo)
{
    // The case without the mark comes first, so the note is shown to depend on the flag and not on
    // the inventory report as such.
    for (const bool truncated : {false, true}) {
        // Puts the flag in front of a minimal history, giving {"truncated":true,"history":[...]}
        // or the same with false.
        repository->reports[ReportKind::inventory] = std::string(R"({"truncated":)") + (truncated ? "true" : "false")
            + R"(,"history":[{"productName":"Rice","quantity":-1}]})";
        open(ReportKind::inventory);
        QWidget* note = window()->findChild<QWidget*>(QStringLiteral("reportTruncated"));
        // A page may leave the note out or keep it hidden when nothing was cut; both count as not
        // shown.
        EXPECT_EQ(note != nullptr && note->isVisible(), truncated);
    }
}

TEST_F(ReportScreens, APickedRangeCoversWholeDaysOfTheBusiness)
{
    open(ReportKind::products);
    click(QStringLiteral("reportChipCustom"));
    click(QStringLiteral("dateRangeSave")); // the range offered: the 1st of the month to today
    ASSERT_TRUE(testsupport::waitUntil([this] {
        settle();
        // Both conditions are needed: the period changes at once while the state may still belong
        // to the report shown before, and the test wants the reload for the picked range to have
        // ended.
        return controller->dateRange().kind == DateRangeKind::custom
            && controller->state() == BasicReportController::State::report;
    }));
    // Karachi is five hours ahead of UTC, so midnight on 1 March is 19:00 on 28 February in UTC.
    EXPECT_EQ(controller->dateRange().start.toUTC(), QDateTime(QDate(2025, 2, 28), QTime(19, 0), Qt::UTC));
    // The end is the last millisecond of the 10th in Karachi, although the clock stands at 15:00
    // there. A range picked by days covers the whole of its last day.
    EXPECT_EQ(controller->dateRange().end.toUTC(), QDateTime(QDate(2025, 3, 10), QTime(18, 59, 59, 999), Qt::UTC));
    EXPECT_TRUE(find<QPushButton>(QStringLiteral("reportChipCustom"))->property("selected").toBool());
    // The days offered are the month's so far, yet a picked range counts as custom, so the month's
    // chip must let go of its mark.
    EXPECT_FALSE(find<QPushButton>(QStringLiteral("reportChipMonth"))->property("selected").toBool());
}

// The comparison's two rows of chips: each sets its own period and reloads, never the other's,
// and the back end is asked for both. The current row's chips are the other reports'; the
// compare row names a preset only while its days are still the preset's.
TEST_F(ReportScreens, TheComparisonSetsEachOfItsTwoPeriodsOnItsOwn)
{
    // Monday 10 March 2025, 15:00 in Karachi.
    open(ReportKind::comparative);
    ASSERT_EQ(controller->state(), BasicReportController::State::report);
    // Builds an instant in UTC, so the expected times do not depend on the zone code under test.
    const auto utc = [](int y, int m, int d, int h, int min, int sec = 0, int ms = 0) {
        return QDateTime(QDate(y, m, d), QTime(h, min, sec, ms), Qt::UTC);
    };
    const auto selected = [this](const char* name) { return find<QPushButton>(QString::fromLatin1(name))->property("selected").toBool(); };
    const char* compareChips[] = {"reportCompareLastMonth", "reportComparePreviousWeek", "reportCompareSameMonthLastYear",
                                  "reportCompareCustom"};
    // Collects all marked chips of the compare row instead of checking one, so two chips marked
    // together, or none, would fail the comparison.
    const auto selectedCompare = [&] {
        QStringList on;
        for (const char* chip : compareChips)
            if (selected(chip))
                on << QString::fromLatin1(chip);
        return on;
    };
    // The optional is checked first, because the lines after it read through it.
    ASSERT_TRUE(repository->lastCompare.has_value());
    EXPECT_EQ(repository->lastCompare->start.toUTC(), utc(2025, 1, 31, 19, 0)) << "1 February in Karachi";
    EXPECT_EQ(repository->lastCompare->end.toUTC(), utc(2025, 2, 28, 18, 59, 59, 999));
    EXPECT_TRUE(selected("reportChipMonth"));
    EXPECT_EQ(selectedCompare(), QStringList{"reportCompareLastMonth"});
    EXPECT_EQ(find<QLabel>(QStringLiteral("reportComparePeriodLine"))->text(), QStringLiteral("Feb 1, 2025 \u2013 Feb 28, 2025"));
    EXPECT_EQ(find<QLabel>(QStringLiteral("reportPeriodLineHeading"))->text(), QStringLiteral("Current period"));
    EXPECT_EQ(find<QLabel>(QStringLiteral("reportComparePeriodLineHeading"))->text(), QStringLiteral("Compare period"));
    // The wording sets this chip apart from the one in the compare row that opens a picker too.
    EXPECT_EQ(find<QPushButton>(QStringLiteral("reportChipCustom"))->text(), QStringLiteral("Custom (current)"));
    EXPECT_TRUE(find<QPushButton>(QStringLiteral("reportExport"))->isEnabled());
    QStringList badges;
    for (auto* badge : window()->findChildren<QLabel*>(QStringLiteral("reportKpiBadge")))
        badges << badge->text() + (badge->property("good").toBool() ? QStringLiteral(" green") : QStringLiteral(" red"));
    // Good and bad depend on the figure and not on the sign: sales and profit that rise are green,
    // but expenses that rise by 10.3 % are red. The percentages come from the answer, rounded to
    // one decimal, so 10.34 becomes 10.3.
    EXPECT_EQ(badges, (QStringList{"+23.0% green", "-8.0% red", "+10.3% red", "+22.3% green"}));
    EXPECT_NE(window()->findChild<QWidget*>(QStringLiteral("reportTable")), nullptr);
    for (const bool dark : {false, true}) {
        installed_theme::apply(dark);
        settle();
        screenshot(dark ? QStringLiteral("report_comparative_dark") : QStringLiteral("report_comparative_light"));
    }
    installed_theme::apply(false);

    struct Step {
        const char* chip;
        QDateTime start; // of the compare period sent
        QDateTime end;
    };
    // Worked out from Monday 10 March 2025. The previous week is Monday the 3rd to Sunday the 9th;
    // the same month last year is all of March 2024, and its first midnight falls on 29 February
    // in UTC because 2024 is a leap year. The last step returns to the preset the page opened
    // with, which the checks after the loop rely on.
    const std::vector<Step> steps = {
        {"reportComparePreviousWeek", utc(2025, 3, 2, 19, 0), utc(2025, 3, 9, 18, 59, 59, 999)},
        {"reportCompareSameMonthLastYear", utc(2024, 2, 29, 19, 0), utc(2024, 3, 31, 18, 59, 59, 999)},
        {"reportCompareLastMonth", utc(2025, 1, 31, 19, 0), utc(2025, 2, 28, 18, 59, 59, 999)},
    };
    // A copy taken before the first click, to hold the current period against after each step.
    const DateRangeFilter current = controller->dateRange();
    for (const Step& step : steps) {
        SCOPED_TRACE(step.chip);
        // Read before the click, so the wait below can tell the new load from the ones before it.
        const int before = repository->calls;
        click(QString::fromLatin1(step.chip));
        ASSERT_TRUE(testsupport::waitUntil([&] {
            settle();
            // The state alone could still be that of the previous report. Exactly one more call
            // also rules out a click that loads twice.
            return repository->calls == before + 1 && controller->state() == BasicReportController::State::report;
        }));
        EXPECT_EQ(repository->lastCompare->start.toUTC(), step.start);
        EXPECT_EQ(repository->lastCompare->end.toUTC(), step.end);
        EXPECT_EQ(selectedCompare(), QStringList{QString::fromLatin1(step.chip)});
        EXPECT_EQ(controller->dateRange().start, current.start) << "the current period stays";
    }

    // The current row leaves the compare period as it is.
    click(QStringLiteral("reportChipToday"));
    ASSERT_TRUE(testsupport::waitUntil([&] {
        settle();
        return controller->dateRange().kind == DateRangeKind::daily && controller->state() == BasicReportController::State::report;
    }));
    // The last step above chose the last month, and a load started from the other row has to send
    // it unchanged.
    EXPECT_EQ(repository->lastCompare->start.toUTC(), utc(2025, 1, 31, 19, 0));
    EXPECT_EQ(selectedCompare(), QStringList{"reportCompareLastMonth"});

    // A picked compare range starts from the period held and covers its whole days.
    click(QStringLiteral("reportCompareCustom"));
    click(QStringLiteral("dateRangeSave"));
    ASSERT_TRUE(testsupport::waitUntil([&] {
        settle();
        // As with the other picker, the kind shows that the choice has arrived and the state that
        // its report has loaded.
        return controller->compareDateRange().kind == DateRangeKind::custom
            && controller->state() == BasicReportController::State::report;
    }));
    // The picker was saved as it opened, so the instants equal those of the last month. What
    // changes is which chip is marked.
    EXPECT_EQ(repository->lastCompare->start.toUTC(), utc(2025, 1, 31, 19, 0));
    EXPECT_EQ(repository->lastCompare->end.toUTC(), utc(2025, 2, 28, 18, 59, 59, 999));
    EXPECT_EQ(selectedCompare(), QStringList{"reportCompareCustom"});
    // The mark of the current row, set by the click on Today, is untouched by the picked compare
    // range.
    EXPECT_TRUE(selected("reportChipToday"));
}

TEST_F(ReportScreens, TheComparisonWithoutEitherPeriodSaysWhatToDoAndOffersNoExport)
{
    // An answer that succeeds and has deltas, but neither currentPeriod nor comparePeriod. The
    // deltas alone must not count as a report.
    repository->reports[ReportKind::comparative] = R"({"deltas":{"totalSales":{"delta":5,"percentChange":10}}})";
    open(ReportKind::comparative);
    // Reached without a failure, so this is the empty state by the report's content and not by an
    // error.
    EXPECT_EQ(controller->state(), BasicReportController::State::noRecords);
    EXPECT_EQ(currentBody()->findChild<QWidget*>(QStringLiteral("reportNoRecords")) != nullptr, true);
    QStringList lines;
    for (auto* line : window()->findChildren<QLabel*>(QStringLiteral("reportGlanceLine")))
        lines << line->text();
    // The hints are written as lines with a bullet, U+2022, and two spaces in the text itself.
    EXPECT_EQ(lines, (QStringList{"\u2022  Select current and compare periods.", "\u2022  Then press Refresh if needed."}));
    EXPECT_FALSE(find<QPushButton>(QStringLiteral("reportExport"))->isEnabled());
}

TEST_F(ReportScreens, ThePhonesComparisonShowsOneCardPerFigure)
{
    window()->setFixedSize(390, 800);
    controller = std::make_shared<BasicReportController>(ReportKind::comparative, repository, QTimeZone("Asia/Karachi"));
    QWidget* page = showPage([this] { return new BasicReportWebView(controller, &navigator(), true); });
    controller->attachView(page);
    ASSERT_TRUE(testsupport::waitUntil([this] {
        settle();
        return controller->state() == BasicReportController::State::report;
    }));
    // The desktop's comparison has a table; the phone sets cards in its place, so the table must
    // not exist at all.
    EXPECT_EQ(window()->findChild<QWidget*>(QStringLiteral("reportTable")), nullptr);
    QStringList cards;
    for (auto* card : window()->findChildren<QWidget*>(QStringLiteral("reportComparisonCard")))
        cards << card->accessibleName();
    // Title, current figure, compared figure and change. Amounts are rounded to whole units with a
    // half going up: 18450.5 reads 18451 and 14800.5 reads 14801. The counts of orders carry no
    // currency.
    EXPECT_EQ(cards, (QStringList{"Sales | Rs. 18451 | Rs. 15000 | +23.0%", "Orders | 23 | 25 | -8.0%",
                                  "Expenses | Rs. 3200 | Rs. 2900 | +10.3%", "Profit | Rs. 14801 | Rs. 12100 | +22.3%"}));
    // The long name of this preset is shortened to fit the phone's row of chips.
    EXPECT_EQ(find<QPushButton>(QStringLiteral("reportCompareSameMonthLastYear"))->text(), QStringLiteral("Same month LY"));
    for (const bool dark : {false, true}) {
        installed_theme::apply(dark);
        settle();
        screenshot(dark ? QStringLiteral("report_comparative_phone_dark") : QStringLiteral("report_comparative_phone_light"));
    }
    installed_theme::apply(false);
}

} // namespace report_screens_test
