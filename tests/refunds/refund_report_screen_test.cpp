// The refund report as the owner sees it at 1280 x 800 with the side menu open (a page of about
// 1,020): the figures, the "Overview" and "Refunds" sections under their headings, the zero state
// a search matching nothing gives (and no figures above it), and the Custom chip, whose picked
// days become whole days of the business and are what the back end is asked for.
#include "app/custom_widgets/pickers/date_picker_dialogs.h"
#include "app/modules/refund/web/refund_report/refund_report_web_controller.h"
#include "app/modules/refund/web/refund_report/refund_report_web_view.h"
#include "app/modules/refund/web/refund_report/refund_detail_popup.h"
#include "app/theme/material_icon.h"
#include "app/custom_widgets/cards/card_parts.h"
#include "app/custom_widgets/charts/qd_chart_card_shell.h"
#include "app/custom_widgets/tables/data_table_area.h"
#include "app/custom_widgets/tables/data_table_view.h"
#include "app/custom_widgets/tables/grid_cell_delegate.h"
#include "app/theme/app_colors.h"
#include "app/theme/custom_font_style.h"
#include "framework/completer.h"
#include "support/async.h"
#include "support/fake_session_view.h"
#include "support/installed_theme.h"
#include "support/registered.h"
#include "support/screen_fixture.h"

#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QScrollBar>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QTableView>
#include <QtTest/QTest>
#include <QtWidgets/QToolButton>

#include <algorithm>
#include <cmath>
#include <QtWidgets/QLabel>

#include <boost/json.hpp>
#include <gtest/gtest.h>

namespace {

boost::json::object rsRefund(int64_t orderNo, const char* reason, int64_t amount)
{
    return boost::json::object{
        {"id", "ref-" + std::to_string(orderNo)},
        {"orderId", "pos-" + std::to_string(orderNo)},
        {"orderNo", orderNo},
        {"type", "partial"},
        {"reason", reason},
        {"refundAmount", amount},
        {"addOnAmount", 0},
        {"netRefund", amount},
        {"refundLines",
         boost::json::array{{{"productId", "prd-001"}, {"name", "Burger"}, {"qty", 1}, {"lineTotal", amount}, {"disposition", "inventory"}}}},
        {"refundedAt", "2026-12-20T10:00:00.000Z"}};
}

// Two refunds of the period; the summary counts what the search leaves of them.
class ShownSource final : public RefundReportSource {
public:
    std::vector<PosRefundFilter> asked;
    // While set, the summary waits for it: the report's first wait held open.
    std::optional<fw::Completion<bool>> summaryHeld;
    QCoro::Task<remote::ApiResult<jsonio::JsonMap>> summary(PosRefundFilter filter) override
    {
        asked.push_back(filter);
        if (summaryHeld)
            co_await *summaryHeld;
        const int64_t entries = filter.search.isEmpty() ? 2 : 0;
        const int64_t money = entries ? 1950 : 0;
        jsonio::Object data{{"totals",
                             {{"entries", entries},
                              {"sumRefundAmount", money},
                              {"sumAddOnAmount", 0},
                              {"sumNetRefund", money},
                              {"sumCustomerPayment", 0}}},
                            {"tabCounts", {{"all", entries}, {"partial", entries}}},
                            {"byReason",
                             byReason ? *byReason
                                      : boost::json::object{{"Damaged item", {{"refundAmount", 1300}}},
                                                            {"Late delivery", {{"refundAmount", 650.5}}}}},
                            {"byDay", {{"2026-12-19", 650}, {"2026-12-20", 1300}}}};
        co_return remote::ApiResult<jsonio::JsonMap>::success(jsonio::JsonMap(data));
    }
    // While set, the summary's amounts by reason.
    std::optional<boost::json::object> byReason;
    // While set, the second refund holds two lines and so opens into them.
    bool secondOfTwoLines = false;
    QCoro::Task<remote::ApiResult<std::vector<jsonio::JsonMap>>> list(PosRefundFilter filter) override
    {
        asked.push_back(filter);
        boost::json::object second = rsRefund(1043, "Late delivery", 650);
        if (secondOfTwoLines)
            second["refundLines"].as_array().push_back(
                {{"productId", "prd-002"}, {"name", "Fries"}, {"qty", 2}, {"lineTotal", 0}, {"disposition", "waste"}});
        std::vector<jsonio::JsonMap> out{jsonio::JsonMap(rsRefund(1042, "Damaged item", 1300)), jsonio::JsonMap(second)};
        co_return remote::ApiResult<std::vector<jsonio::JsonMap>>::success(std::move(out));
    }
    // The refunded order the detail reads; none: the read fails.
    std::optional<boost::json::object> placed;
    // While set, the order's read waits for it.
    std::optional<fw::Completion<bool>> orderHeld;
    QCoro::Task<remote::ApiResult<PosOrder>> order(QString) override
    {
        if (orderHeld)
            co_await *orderHeld;
        if (placed) {
            jsonio::ReadStatus status;
            co_return remote::ApiResult<PosOrder>::success(PosOrder::fromMap(*placed, status));
        }
        co_return remote::ApiResult<PosOrder>::failure(
            remote::ApiError::local(QStringLiteral("NOT_FOUND"), QStringLiteral("none"), QStringLiteral("No order.")));
    }
};

class RefundReportScreen : public testsupport::ScreenTest {
protected:
    void SetUp() override
    {
        Business b = Business::empty(BusinessConfigDefaults::builtIn());
        b.addressInfo.countryCode = QStringLiteral("PK");
        session->business = b;
        // 21 December 2026, 15:00 in Karachi.
        clock().setNow(QDateTime(QDate(2026, 12, 21), QTime(10, 0), Qt::UTC));
        // 1280 x 800 with the side menu open leaves the page about 1,020 pixels.
        window()->setFixedSize(1020, 800);
        controller = std::make_shared<RefundReportWebController>(source, QStringLiteral("biz-1"), QStringLiteral("Demo"));
        (void)testsupport::await(controller->fetchData());
        auto shared = controller;
        showPage([shared] { return new RefundReportWebView(shared); });
        settle();
    }
    void settleLoads()
    {
        ASSERT_TRUE(testsupport::waitUntil([&] {
            settle();
            return !controller->isRefreshing.value();
        }));
        settle();
    }
    std::pair<QString, QString> heading(const QString& name)
    {
        QWidget* section = find<QWidget>(name);
        if (!section)
            return {};
        auto* title = section->findChild<QLabel*>(QStringLiteral("reportSectionTitle"));
        auto* line = section->findChild<QLabel*>(QStringLiteral("reportSectionSubtitle"));
        return {title ? title->text() : QStringLiteral("<none>"), line ? line->text() : QStringLiteral("<none>")};
    }
    bool shows(const QString& name)
    {
        for (QWidget* w : window()->findChildren<QWidget*>(name))
            if (w->isVisible())
                return true;
        return false;
    }
    // Every text the visible zero state shows.
    QStringList zeroTexts()
    {
        QStringList texts;
        for (QWidget* zero : window()->findChildren<QWidget*>(QStringLiteral("reportNoRecords")))
            if (zero->isVisible())
                for (QLabel* l : zero->findChildren<QLabel*>())
                    if (l->isVisible() && !l->text().isEmpty())
                        texts << l->text();
        return texts;
    }

    testsupport::Registered<SessionView, testsupport::FakeSessionView> session;
    std::shared_ptr<ShownSource> source = std::make_shared<ShownSource>();
    std::shared_ptr<RefundReportWebController> controller;
};

TEST_F(RefundReportScreen, TheSectionsStandUnderTheirHeadingsAndASearchMatchingNothingSaysSo)
{
    EXPECT_EQ(find<QLabel>(QStringLiteral("refundReportFigureCount"))->text(), QStringLiteral("2"));
    EXPECT_EQ(heading(QStringLiteral("refundReportOverviewTitle")),
              std::make_pair(QStringLiteral("Overview"), QStringLiteral("Refund amounts by reason and trend for this range.")));
    EXPECT_EQ(heading(QStringLiteral("refundReportRefundsTitle")),
              std::make_pair(QStringLiteral("Refunds"), QStringLiteral("Order-level refund detail with type, money, and disposition.")));
    EXPECT_TRUE(shows(QStringLiteral("refundReportTable")));
    EXPECT_TRUE(zeroTexts().isEmpty());
    screenshot(QStringLiteral("refund_report_sections_desktop"));

    // A search that matches no refund: the zero state with the filters' words, no figures of 0
    // and no sections above it; the search and the tabs stay to lift it.
    controller->setSearch(QStringLiteral("9999"));
    ASSERT_NO_FATAL_FAILURE(settleLoads());
    EXPECT_FALSE(controller->hasData());
    const QStringList texts = zeroTexts();
    EXPECT_TRUE(texts.contains(QStringLiteral("No data for this period"))) << texts.join(u'|').toStdString();
    EXPECT_TRUE(texts.contains(QString::fromUtf8(
        "No refunds match the current search or reason filter. Clear search or set Reason to \u201cAll reasons\u201d.")))
        << texts.join(u'|').toStdString();
    EXPECT_TRUE(texts.join(u'|').contains(QStringLiteral("Tip: Use Refresh after changing the period.")));
    EXPECT_FALSE(shows(QStringLiteral("refundReportFigureCount")));
    EXPECT_FALSE(shows(QStringLiteral("refundReportOverviewTitle")));
    EXPECT_FALSE(shows(QStringLiteral("refundReportRefundsTitle")));
    EXPECT_TRUE(shows(QStringLiteral("refundReportTabStrip")));
    screenshot(QStringLiteral("refund_report_no_match_desktop"));

    // The search lifted: the refunds again.
    controller->setSearch(QString());
    ASSERT_NO_FATAL_FAILURE(settleLoads());
    EXPECT_TRUE(zeroTexts().isEmpty());
    EXPECT_EQ(find<QLabel>(QStringLiteral("refundReportFigureCount"))->text(), QStringLiteral("2"));
}

// The reason filter beside the search: in one row from 640 wide, the search taking four fifths
// and the drop-down the rest at the field's height; on a narrower row the drop-down stands under
// the search, both the row's whole width.
TEST_F(RefundReportScreen, TheReasonFilterSharesTheSearchRowOrStandsUnderIt)
{
    auto* row = find<QWidget>(QStringLiteral("refundReportSearchRow"));
    auto* reasons = find<QWidget>(QStringLiteral("refundReportReason"));
    ASSERT_TRUE(row && reasons);
    ASSERT_NE(row->layout(), nullptr);
    QWidget* search = row->layout()->itemAt(0)->widget();
    ASSERT_NE(search, nullptr);
    ASSERT_NE(search, reasons);
    screenshot(QStringLiteral("refund_report_filters_desktop"), row);
    // The page's room around the row, so the row itself can be set to a width.
    const int around = window()->width() - row->width();
    const struct {
        int rowWidth;
        bool stacked;
    } cases[] = {{1020 - around, false}, {640, false}, {639, true}, {600, true}, {700, false}};
    for (const auto& k : cases) {
        SCOPED_TRACE(k.rowWidth);
        window()->setFixedSize(k.rowWidth + around, 800);
        settle();
        ASSERT_EQ(row->width(), k.rowWidth);
        const QRect field = search->geometry();
        const QRect box = reasons->geometry();
        EXPECT_EQ(box.height(), field.height()) << "the drop-down is as high as the field";
        if (k.stacked) {
            EXPECT_GE(box.top(), field.bottom()) << "under the field";
            EXPECT_EQ(field.width(), row->width());
            EXPECT_EQ(box.width(), row->width());
        } else {
            EXPECT_EQ(box.top(), field.top()) << "beside the field";
            EXPECT_GT(box.left(), field.right());
            // Four parts to one of what the two share, give or take a pixel of rounding.
            EXPECT_NEAR(double(field.width()) / double(field.width() + box.width()), 0.8, 1.5 / (field.width() + box.width()));
        }
    }
    window()->setFixedSize(600, 800);
    settle();
    screenshot(QStringLiteral("refund_report_filters_narrow"), row);
}

TEST_F(RefundReportScreen, TheCustomChipAsksForWholeDaysOfTheBusiness)
{
    auto* custom = find<QAbstractButton>(QStringLiteral("refundReportPeriod_4"));
    ASSERT_NE(custom, nullptr);
    EXPECT_EQ(custom->text(), QStringLiteral("Custom"));
    // Cancelled at once: the month stays, chosen, and nothing is asked again.
    const DateRangeFilter month = controller->dateRange.value();
    source->asked.clear();
    click(QStringLiteral("refundReportPeriod_4"));
    ASSERT_NE(find<QWidget>(QStringLiteral("dateRangePicker")), nullptr);
    click(QStringLiteral("dateRangeCancel"));
    settle();
    EXPECT_EQ(controller->dateRange.value().kind, DateRangeKind::monthly);
    EXPECT_EQ(controller->dateRange.value().start, month.start);
    EXPECT_TRUE(source->asked.empty());
    EXPECT_TRUE(find<QAbstractButton>(QStringLiteral("refundReportPeriod_2"))->isChecked());
    EXPECT_FALSE(find<QAbstractButton>(QStringLiteral("refundReportPeriod_4"))->isChecked());
    click(QStringLiteral("refundReportPeriod_4"));
    auto* dialog = static_cast<kit::DateRangePickerDialog*>(find<QWidget>(QStringLiteral("dateRangePicker")));
    ASSERT_NE(dialog, nullptr);
    // It opens on the period shown: this month so far.
    EXPECT_EQ(dialog->start(), QDate(2026, 12, 1));
    EXPECT_EQ(dialog->end(), QDate(2026, 12, 21));
    dialog->tapDay(QDate(2026, 12, 5));
    dialog->tapDay(QDate(2026, 12, 10));
    source->asked.clear();
    click(QStringLiteral("dateRangeSave"));
    ASSERT_NO_FATAL_FAILURE(settleLoads());
    const DateRangeFilter& period = controller->dateRange.value();
    EXPECT_EQ(period.kind, DateRangeKind::custom);
    // Midnight of the 5th to the end of the 10th in Karachi (UTC+5).
    const QDateTime start(QDate(2026, 12, 4), QTime(19, 0), Qt::UTC);
    const QDateTime end(QDate(2026, 12, 10), QTime(18, 59, 59, 999), Qt::UTC);
    EXPECT_EQ(period.start, start);
    EXPECT_EQ(period.end, end);
    ASSERT_EQ(source->asked.size(), 2u) << "the summary and the list, once each";
    for (const PosRefundFilter& f : source->asked) {
        EXPECT_EQ(f.startDate, start);
        EXPECT_EQ(f.endDate, end);
    }
    EXPECT_TRUE(find<QAbstractButton>(QStringLiteral("refundReportPeriod_4"))->isChecked());
    EXPECT_FALSE(find<QAbstractButton>(QStringLiteral("refundReportPeriod_2"))->isChecked());
    EXPECT_EQ(find<QLabel>(QStringLiteral("refundReportPeriodLine"))->text(), QString::fromUtf8("05 Dec 2026 \u2013 10 Dec 2026"));
    screenshot(QStringLiteral("refund_report_custom_desktop"));

    // A cancelled dialog keeps the period.
    click(QStringLiteral("refundReportPeriod_4"));
    ASSERT_NE(find<QWidget>(QStringLiteral("dateRangePicker")), nullptr);
    click(QStringLiteral("dateRangeCancel"));
    settle();
    EXPECT_EQ(controller->dateRange.value().start, start);
    EXPECT_EQ(controller->dateRange.value().end, end);
}

// The figures: whole units after the currency, each card in its own accent, in a grid of one
// column for every 160 units of its width, never fewer than two nor more than five.
TEST_F(RefundReportScreen, TheFiguresStandInAGridOfTheirWidthInTheirAccents)
{
    const struct {
        const char* name;
        const char* value;
        QRgb accent;
    } figures[] = {
        {"refundReportFigureCount", "2", AppColors::primary().rgba()},
        {"refundReportFigureRefunded", "Rs. 1950", 0xFF2563EB},
        {"refundReportFigureAddOn", "Rs. 0", 0xFFF59E0B},
        {"refundReportFigureCustomerPaid", "Rs. 0", 0xFF22C55E},
        {"refundReportFigureNet", "Rs. 1950", 0xFFEF4444},
    };
    std::vector<QWidget*> cards;
    for (const auto& f : figures) {
        SCOPED_TRACE(f.name);
        auto* value = find<QLabel>(QString::fromLatin1(f.name));
        ASSERT_NE(value, nullptr);
        EXPECT_EQ(value->text(), QString::fromLatin1(f.value));
        QWidget* card = find<QWidget>(QString::fromLatin1(f.name) + QStringLiteral("Card"));
        ASSERT_NE(card, nullptr);
        EXPECT_NE(card->findChild<kitcards::GlyphIcon*>(), nullptr);
        EXPECT_TRUE(card->styleSheet().contains(QColor::fromRgba(f.accent).name(QColor::HexRgb).mid(1), Qt::CaseInsensitive))
            << card->styleSheet().toStdString();
        cards.push_back(card);
    }
    QWidget* grid = find<QWidget>(QStringLiteral("refundReportFigures"));
    ASSERT_NE(grid, nullptr);
    const auto perRow = [&] {
        return int(std::count_if(cards.begin(), cards.end(), [&](QWidget* w) { return w->y() == cards.front()->y(); }));
    };
    EXPECT_EQ(perRow(), 5) << "a page beside the open side menu holds all five in a row";
    screenshot(QStringLiteral("refund_report_figures_desktop"));
    const int around = window()->width() - grid->width();
    const double unit = customSizeScaler(160);
    const struct {
        double units;
        int columns;
    } widths[] = {{7.5, 5}, {5.05, 5}, {4.95, 4}, {4.05, 4}, {3.95, 3}, {3.05, 3}, {2.95, 2}, {2.2, 2}};
    for (const auto& k : widths) {
        SCOPED_TRACE(k.units);
        window()->setFixedSize(int(std::ceil(k.units * unit)) + around, 800);
        settle();
        EXPECT_EQ(perRow(), k.columns) << grid->width();
    }
}

// The by-reason donut writes each slice's amount beside it (whole units bare, else two decimals), and the export menu is off while
// the report shows nothing, as when a search matches no refund.
TEST_F(RefundReportScreen, TheDonutGivesAmountsAndTheExportMenuFollowsTheData)
{
    QWidget* charts = find<QWidget>(QStringLiteral("refundReportCharts"));
    ASSERT_NE(charts, nullptr);
    QStringList legend;
    for (QWidget* w : charts->findChildren<QWidget*>())
        if (auto* row = dynamic_cast<QdChartPillLegendRow*>(w))
            legend << row->label() + QStringLiteral(" = ") + row->trailing();
    EXPECT_EQ(legend, (QStringList{QStringLiteral("Damaged item = Rs. 1300"), QStringLiteral("Late delivery = Rs. 650.50")}));

    auto* menu = find<QToolButton>(QStringLiteral("refundReportMenu"));
    ASSERT_NE(menu, nullptr);
    const struct {
        QString search;
        bool enabled;
    } cases[] = {{{}, true}, {QStringLiteral("9999"), false}, {QStringLiteral("1042"), true}, {{}, true}};
    for (const auto& k : cases) {
        SCOPED_TRACE(k.search.toStdString());
        controller->setSearch(k.search);
        ASSERT_NO_FATAL_FAILURE(settleLoads());
        EXPECT_EQ(menu->isEnabled(), k.enabled);
        if (!k.enabled)
            screenshot(QStringLiteral("refund_report_export_off_desktop"));
    }
}

// Every reason a refund is filed under reads whole in the by-reason legend at 1280 x 800 with the
// side menu open (a page of 980), its amount beside it.
TEST_F(RefundReportScreen, EveryReasonReadsWholeInTheLegendBesideTheDonut)
{
    const char* reasons[] = {"Quality Issue",    "Wrong product delivered",  "Damaged item",
                             "Late delivery",    "Incomplete order",         "Customer changed mind",
                             "Billing or pricing error", "Duplicate order", "Other"};
    boost::json::object amounts;
    for (size_t i = 0; i < std::size(reasons); ++i)
        amounts[reasons[i]] = boost::json::object{{"refundAmount", 900 - 50 * int64_t(i)}};
    source->byReason = amounts;
    window()->setFixedSize(980, 800);
    (void)testsupport::await(controller->fetchData());
    ASSERT_NO_FATAL_FAILURE(settleLoads());
    QWidget* charts = find<QWidget>(QStringLiteral("refundReportCharts"));
    ASSERT_NE(charts, nullptr);
    QStringList labels;
    for (QWidget* w : charts->findChildren<QWidget*>())
        if (auto* row = dynamic_cast<QdChartPillLegendRow*>(w)) {
            labels << row->label();
            EXPECT_EQ(row->shownLabel(), row->label());
            EXPECT_GE(row->width(), row->sizeHint().width()) << row->label().toStdString() << ": given less than it asks";
            EXPECT_EQ(row->trailing(), QStringLiteral("Rs. %1").arg(900 - 50 * labels.size() + 50));
        }
    QStringList expected;
    for (const char* reason : reasons)
        expected << QString::fromUtf8(reason);
    EXPECT_EQ(labels, expected);
    screenshot(QStringLiteral("refund_report_reasons_whole_desktop"), charts);
}

// The report's first wait is the spinner over "Loading refund report…" in the place of the whole
// page under its bar; the figures and the table take its place when the reply comes, and a reload
// with figures shown keeps them (its spinners turn in the bar instead).
TEST_F(RefundReportScreen, TheFirstWaitIsASpinnerOverWhatLoadsInThePagesPlace)
{
    fw::Completer<bool> release;
    source->summaryHeld = release.completion();
    auto fresh = std::make_shared<RefundReportWebController>(source, QStringLiteral("biz-1"), QStringLiteral("Demo"));
    showPage([fresh] { return new RefundReportWebView(fresh); });
    settle();
    ASSERT_TRUE(fresh->isLoading.value());
    EXPECT_TRUE(shows(QStringLiteral("refundReportLoadingSpinner")));
    auto* line = find<QLabel>(QStringLiteral("refundReportLoadingText"));
    ASSERT_NE(line, nullptr);
    EXPECT_TRUE(line->isVisible());
    EXPECT_EQ(line->text(), QStringLiteral("Loading refund report…"));
    EXPECT_FALSE(shows(QStringLiteral("refundReportTable"))) << "nothing of the page under the bar while it waits";
    screenshot(QStringLiteral("refund_report_first_wait_desktop"));

    release.complete(true);
    (void)testsupport::await(fresh->fetchData());
    settle();
    ASSERT_FALSE(fresh->isLoading.value());
    EXPECT_FALSE(shows(QStringLiteral("refundReportLoading")));
    EXPECT_TRUE(shows(QStringLiteral("refundReportTable")));

    fresh->isLoading.set(true);
    settle();
    EXPECT_FALSE(shows(QStringLiteral("refundReportLoading"))) << "a reload keeps the figures";
    EXPECT_TRUE(shows(QStringLiteral("refundReportTable")));
}

// While the refunded order loads, the "Order items" tab is a spinner alone and the order's status
// reads "Loading…"; the order's lines replace them when it comes.
TEST_F(RefundReportScreen, TheOrderItemsTabTurnsItsSpinnerWhileTheOrderLoads)
{
    source->placed = boost::json::object{
        {"id", "pos-1042"},
        {"status", "delivered"},
        {"customer", {{"name", "Sara"}}},
        {"totals", {{"total", 1300}}},
        {"lines", boost::json::array{{{"name", "Burger"}, {"qty", 1}, {"sellingPrice", 1300}, {"lineTotal", 1300}}}}};
    fw::Completer<bool> release;
    source->orderHeld = release.completion();
    refund_detail::open(controller->details().front(), source);
    settle();
    click(QStringLiteral("refundDetailTab_1"));
    settle();
    auto* status = find<QLabel>(QStringLiteral("refundDetailOrderStatus"));
    ASSERT_NE(status, nullptr);
    EXPECT_EQ(status->text(), QStringLiteral("Loading…"));
    EXPECT_TRUE(shows(QStringLiteral("refundDetailOrderLoadingSpinner")));
    EXPECT_EQ(window()->findChild<QLabel*>(QStringLiteral("refundDetailOrderLoadingText")), nullptr) << "a spinner alone";

    release.complete(true);
    ASSERT_TRUE(testsupport::waitUntil([&] {
        settle();
        auto* now = window()->findChild<QLabel*>(QStringLiteral("refundDetailOrderStatus"));
        return now && now->text() == QStringLiteral("delivered");
    }));
    EXPECT_FALSE(shows(QStringLiteral("refundDetailOrderLoadingSpinner")));
    auto* line = find<QLabel>(QStringLiteral("refundDetailOrderLine1Label"));
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->text(), QStringLiteral("Burger"));
}

// The detail's looks that carry meaning: a mark beside each of the six facts, the money as six
// cards each tinted in its own colour, the customer's payment on a green tint, the type chip
// filled with the primary colour while the reason chip is only outlined.
TEST_F(RefundReportScreen, TheDetailTintsEachFigureInItsOwnColour)
{
    window()->setFixedSize(1020, 800);
    settle();
    boost::json::object map = rsRefund(1042, "Damaged item", 1300);
    map["customerPayment"] = boost::json::object{{"amount", 300}, {"method", "CASH"}, {"status", "paid"}};
    refund_detail::open(RefundModel::fromMap(map), source);
    settle();
    ASSERT_NE(find<QWidget>(QStringLiteral("refundDetailMeta")), nullptr);

    for (const char* fact : {"When", "Type", "Reason", "Customer", "ProcessedBy", "OrderStatus"}) {
        SCOPED_TRACE(fact);
        auto* mark = find<QLabel>(QStringLiteral("refundDetailTile") + QLatin1String(fact) + QStringLiteral("Icon"));
        auto* value = find<QLabel>(QStringLiteral("refundDetail") + QLatin1String(fact));
        ASSERT_TRUE(mark && value);
        EXPECT_FALSE(mark->pixmap().isNull());
        EXPECT_LT(mark->mapTo(window(), QPoint()).x() + mark->width(), value->mapTo(window(), QPoint()).x())
            << "the mark stands before its caption and value";
    }

    const QImage shot = window()->grab().toImage();
    const auto pixelIn = [&](QWidget* w, QPoint at) { return shot.pixelColor(w->mapTo(window(), at) * shot.devicePixelRatio()); };
    const auto sameHue = [](const QColor& seen, const QColor& meant) {
        const int d = std::abs(seen.hsvHue() - meant.hsvHue());
        return seen.hsvSaturation() > 8 && std::min(d, 360 - d) <= 20;
    };
    const struct {
        const char* card;
        QColor colour;
    } cards[] = {{"Refunded", QColor::fromRgba(0xFF2563EB)},    {"AddOn", QColor::fromRgba(0xFFF59E0B)},
                 {"Net", QColor::fromRgba(0xFFEF4444)},         {"CustomerPaid", QColor::fromRgba(0xFF22C55E)},
                 {"LineCount", AppColors::primary()},           {"Qty", QColor::fromRgba(0xFF2563EB)}};
    std::vector<QWidget*> shown;
    for (const auto& k : cards) {
        SCOPED_TRACE(k.card);
        QWidget* card = find<QWidget>(QStringLiteral("refundDetailMoneyCard") + QLatin1String(k.card));
        ASSERT_NE(card, nullptr);
        EXPECT_TRUE(card->isAncestorOf(find<QWidget>(QStringLiteral("refundDetailMoney") + QLatin1String(k.card))));
        const QColor seen = pixelIn(card, QPoint(card->width() / 2, 4));
        EXPECT_TRUE(sameHue(seen, k.colour)) << seen.name().toStdString() << " for " << k.colour.name().toStdString();
        shown.push_back(card);
    }
    EXPECT_EQ(shown[0]->y(), shown[1]->y()) << "two cards a row";
    EXPECT_LT(shown[0]->x(), shown[1]->x());
    EXPECT_GT(shown[2]->y(), shown[0]->y());
    EXPECT_EQ(find<QLabel>(QStringLiteral("refundDetailMoneyCustomerPaid"))->text(), QStringLiteral("Rs. 300.0"));

    QWidget* payment = find<QWidget>(QStringLiteral("refundDetailPayment"));
    ASSERT_NE(payment, nullptr);
    EXPECT_TRUE(sameHue(pixelIn(payment, QPoint(payment->width() / 2, 4)), QColor::fromRgba(0xFF22C55E)));
    QWidget* amount = find<QWidget>(QStringLiteral("refundDetailPaymentField0"));
    QWidget* mode = find<QWidget>(QStringLiteral("refundDetailPaymentField1"));
    ASSERT_TRUE(amount && mode);
    EXPECT_EQ(amount->width(), qRound(customSizeScaler(160)));
    EXPECT_EQ(mode->y(), amount->y()) << "the fields flow along a row";

    QWidget* type = find<QWidget>(QStringLiteral("refundDetailTypeChip"));
    QWidget* reason = find<QWidget>(QStringLiteral("refundDetailReasonChip"));
    ASSERT_TRUE(type && reason);
    const auto near = [](const QColor& a, const QColor& b) {
        return std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) + std::abs(a.blue() - b.blue()) < 40;
    };
    EXPECT_TRUE(near(pixelIn(type, QPoint(3, type->height() / 2)), AppColors::primary())) << "the type chip is filled";
    EXPECT_FALSE(near(pixelIn(reason, QPoint(3, reason->height() / 2)), badgeToneColour(BadgeTone::neutral)))
        << "the reason chip is outlined, not filled";
    screenshot(QStringLiteral("refund_detail_tinted_cards"));
    click(QStringLiteral("refundDetailPopupClose"));
    settle();
}

// A refund's detail: its header (the receipt, the order and its chips) stays put above the part
// that scrolls; the six facts stand two a row in a pop-up of more than 480 units and one a row in
// a narrower one; the order's lines show without any note of the bill's other charges.
TEST_F(RefundReportScreen, TheDetailKeepsItsHeaderAndSetsItsFactsByItsWidth)
{
    // The order as placed, with a service charge beside its item.
    source->placed = boost::json::object{
        {"id", "pos-1042"},
        {"status", "delivered"},
        {"customer", {{"name", "Sara"}}},
        {"totals", {{"items", 1300}, {"tax", 0}, {"serviceCharge", 130}, {"discount", 0}, {"total", 1430}}},
        {"lines", boost::json::array{{{"name", "Burger"}, {"qty", 1}, {"sellingPrice", 1300}, {"lineTotal", 1300}}}}};
    const struct {
        int width, height;
        int columns;
    } cases[] = {{1020, 800, 2}, {1020, 420, 2}, {440, 800, 1}};
    for (const auto& k : cases) {
        SCOPED_TRACE(QStringLiteral("%1x%2").arg(k.width).arg(k.height).toStdString());
        window()->setFixedSize(k.width, k.height);
        settle();
        refund_detail::open(controller->details().front(), source);
        ASSERT_TRUE(testsupport::waitUntil([&] {
            settle();
            auto* status = window()->findChild<QLabel*>(QStringLiteral("refundDetailOrderStatus"));
            return status && status->text() == QStringLiteral("delivered");
        }));
        QWidget* header = find<QWidget>(QStringLiteral("refundDetailHeader"));
        auto* scroll = find<QScrollArea>(QStringLiteral("refundDetailBodyScroll"));
        ASSERT_TRUE(header && scroll);
        EXPECT_FALSE(scroll->isAncestorOf(header)) << "the header is not part of what scrolls";
        // The receipt stands before the title, in the head row that never scrolls.
        auto* receipt = dynamic_cast<kitcards::GlyphIcon*>(find<QWidget>(QStringLiteral("refundDetailPopupTitleIcon")));
        auto* title = find<QLabel>(QStringLiteral("refundDetailPopupTitle"));
        ASSERT_TRUE(receipt && title);
        EXPECT_EQ(receipt->icon(), MaterialIcon::receiptLong);
        EXPECT_EQ(title->text(), QStringLiteral("Refund detail"));
        EXPECT_LT(receipt->mapTo(window(), QPoint()).x(), title->mapTo(window(), QPoint()).x());
        EXPECT_FALSE(scroll->isAncestorOf(receipt));
        EXPECT_LT(title->mapTo(window(), QPoint()).y(), header->mapTo(window(), QPoint()).y()) << "the order stands under the title";
        EXPECT_TRUE(header->isAncestorOf(find<QWidget>(QStringLiteral("refundDetailOrder"))));
        EXPECT_TRUE(header->isAncestorOf(find<QWidget>(QStringLiteral("refundDetailTypeChip"))));
        EXPECT_TRUE(header->isAncestorOf(find<QWidget>(QStringLiteral("refundDetailReasonChip"))));

        // The facts: two a row, or one.
        QWidget* meta = find<QWidget>(QStringLiteral("refundDetailMeta"));
        ASSERT_NE(meta, nullptr);
        EXPECT_EQ(meta->width() > customSizeScaler(480), k.columns == 2) << meta->width();
        QWidget* when = find<QWidget>(QStringLiteral("refundDetailTileWhen"));
        QWidget* type = find<QWidget>(QStringLiteral("refundDetailTileType"));
        QWidget* status = find<QWidget>(QStringLiteral("refundDetailTileOrderStatus"));
        ASSERT_TRUE(when && type && status);
        if (k.columns == 2) {
            EXPECT_EQ(type->y(), when->y());
            EXPECT_GT(type->x(), when->x() + when->width());
            EXPECT_EQ(type->x() - (when->x() + when->width()), 18) << "the gap between the two";
            EXPECT_GT(status->x(), when->x()) << "the sixth fact ends the third row, on the right";
        } else {
            EXPECT_EQ(type->x(), when->x());
            EXPECT_GT(type->y(), when->y());
        }

        // Scrolled to its end, the header has not moved and the pop-up as a whole does not scroll.
        const QPoint before = header->mapTo(window(), QPoint());
        const QPoint receiptBefore = receipt->mapTo(window(), QPoint());
        scroll->verticalScrollBar()->setValue(scroll->verticalScrollBar()->maximum());
        settle();
        EXPECT_EQ(header->mapTo(window(), QPoint()), before);
        EXPECT_EQ(receipt->mapTo(window(), QPoint()), receiptBefore);
        auto* sheet = window()->findChild<QScrollArea*>(QStringLiteral("refundDetailScroll"));
        ASSERT_NE(sheet, nullptr);
        EXPECT_EQ(sheet->verticalScrollBar()->maximum(), 0) << "only the body scrolls";
        if (k.height < 800) {
            EXPECT_GT(scroll->verticalScrollBar()->maximum(), 0) << "a short window scrolls the body";
        }

        click(QStringLiteral("refundDetailTab_1"));
        ASSERT_NE(find<QLabel>(QStringLiteral("refundDetailOrderLine1Label")), nullptr);
        EXPECT_EQ(find<QLabel>(QStringLiteral("refundDetailOrderLine1Label"))->text(), QStringLiteral("Burger"));
        EXPECT_EQ(window()->findChild<QWidget*>(QStringLiteral("refundDetailNotRefunded")), nullptr)
            << "no note of the charges the refund kept";
        screenshot(QStringLiteral("refund_detail_%1x%2").arg(k.width).arg(k.height));
        click(QStringLiteral("refundDetailPopupClose"));
        settle(std::chrono::milliseconds(400));
        ASSERT_TRUE(testsupport::waitUntil([&] {
            settle();
            return window()->findChild<QWidget*>(QStringLiteral("refundDetailHeader")) == nullptr;
        }));
    }
}

// The table's eight columns; a refund's order cell holds its controls before its number (the
// expand control only for a refund that opens into its lines, the open control always); a tap on
// another cell of a refund, or on a plain refund's order cell, opens its detail, while beside the
// controls of a refund that opens nothing happens.
TEST_F(RefundReportScreen, TheOrderCellHoldsItsControlsBeforeTheNumber)
{
    source->secondOfTwoLines = true;
    (void)testsupport::await(controller->fetchData());
    settleLoads();
    auto* area = dynamic_cast<grid::DataTableArea*>(find<QWidget>(QStringLiteral("refundReportTable")));
    ASSERT_NE(area, nullptr);
    QTableView* t = area->table();
    ASSERT_TRUE(testsupport::waitUntil([&] {
        settle();
        return t->model()->rowCount() == 2;
    }));
    QStringList headers;
    for (int c = 0; c < t->model()->columnCount(); ++c)
        headers << t->model()->headerData(c, Qt::Horizontal).toString();
    EXPECT_EQ(headers, (QStringList{QStringLiteral("Order #"), QStringLiteral("Type"), QStringLiteral("Refund"),
                                    QStringLiteral("Add-on"), QStringLiteral("Net"), QStringLiteral("Reason"),
                                    QStringLiteral("Date"), QStringLiteral("Lines")}));
    const struct {
        int row;
        const char* number;
        std::vector<grid::ActionIcon> controls;
        const char* refunded;
    } rows[] = {{0, "001042", {grid::ActionIcon::OpenInNew}, "1300.00"},
                {1, "001043", {grid::ActionIcon::Expand, grid::ActionIcon::OpenInNew}, "650.00"}};
    for (const auto& k : rows) {
        SCOPED_TRACE(k.number);
        const std::optional<grid::GridCell> order = grid::gridCellAt(t->model()->index(k.row, 0));
        const auto* actions = order ? std::get_if<grid::ActionsCell>(&order->content) : nullptr;
        ASSERT_NE(actions, nullptr);
        EXPECT_EQ(actions->text, QString::fromLatin1(k.number));
        std::vector<grid::ActionIcon> icons;
        for (const grid::CellAction& a : actions->actions)
            icons.push_back(a.icon);
        EXPECT_EQ(icons, k.controls);
        EXPECT_EQ(t->model()->index(k.row, 0).data().toString(), QString::fromLatin1(k.number));
        EXPECT_EQ(t->model()->index(k.row, 2).data().toString(), QString::fromLatin1(k.refunded));
        const std::optional<grid::GridCell> net = grid::gridCellAt(t->model()->index(k.row, 4));
        const auto* netText = net ? std::get_if<grid::TextCell>(&net->content) : nullptr;
        ASSERT_NE(netText, nullptr);
        EXPECT_EQ(netText->tone, grid::TextTone::Medium) << "the net amount stands out as the number does";
        EXPECT_FALSE(area->cellDelegate()->cutsText(*order, t->horizontalHeader()->sectionSize(0))) << "number and controls whole";
    }
    screenshot(QStringLiteral("refund_report_order_cell_desktop"));

    const auto opened = [&] { return window()->findChild<QWidget*>(QStringLiteral("refundDetailHeader")) != nullptr; };
    const auto closeDetail = [&] {
        click(QStringLiteral("refundDetailPopupClose"));
        settle(std::chrono::milliseconds(400));
        return testsupport::waitUntil([&] {
            settle();
            return !opened();
        });
    };
    const auto tapAt = [&](int row, int column, bool onText) {
        const QModelIndex index = t->model()->index(row, column);
        t->scrollTo(index);
        settle();
        QRect rect = t->visualRect(index);
        QPoint at = rect.center();
        if (onText) {
            const std::optional<grid::GridCell> cell = grid::gridCellAt(index);
            const auto* actions = cell ? std::get_if<grid::ActionsCell>(&cell->content) : nullptr;
            ASSERT_NE(actions, nullptr);
            const QRect last = area->cellDelegate()->actionRects(rect, *actions).back();
            at = QPoint(last.right() + 16, rect.center().y());
        }
        QTest::mouseClick(t->viewport(), Qt::LeftButton, {}, at);
        settle();
    };
    const struct {
        const char* what;
        int row, column;
        bool onText, opens;
    } taps[] = {{"the net of a refund", 1, 4, false, true},
                {"the number of a plain refund", 0, 0, true, true},
                {"beside the controls of a refund that opens", 1, 0, true, false}};
    for (const auto& k : taps) {
        SCOPED_TRACE(k.what);
        tapAt(k.row, k.column, k.onText);
        if (k.opens) {
            EXPECT_TRUE(testsupport::waitUntil([&] {
                settle();
                return opened();
            }));
        } else {
            settle(std::chrono::milliseconds(400));
            EXPECT_FALSE(opened());
        }
        if (opened()) {
            ASSERT_TRUE(closeDetail());
        }
    }
    EXPECT_EQ(t->model()->rowCount(), 2) << "no tap beside the controls opened the lines";

    // The expand control opens the refund into its two lines; its chevron then points down.
    const QModelIndex second = t->model()->index(1, 0);
    const std::optional<grid::GridCell> secondCell = grid::gridCellAt(second);
    const auto* actions = secondCell ? std::get_if<grid::ActionsCell>(&secondCell->content) : nullptr;
    ASSERT_NE(actions, nullptr);
    QTest::mouseClick(t->viewport(), Qt::LeftButton, {},
                      area->cellDelegate()->actionRects(t->visualRect(second), *actions).front().center());
    ASSERT_TRUE(testsupport::waitUntil([&] {
        settle();
        t = dynamic_cast<grid::DataTableArea*>(find<QWidget>(QStringLiteral("refundReportTable")))->table();
        return t->model()->rowCount() == 4;
    }));
    const std::optional<grid::GridCell> openCell = grid::gridCellAt(t->model()->index(1, 0));
    const auto* open = openCell ? std::get_if<grid::ActionsCell>(&openCell->content) : nullptr;
    ASSERT_NE(open, nullptr);
    EXPECT_EQ(open->actions.front().icon, grid::ActionIcon::Collapse);
    EXPECT_EQ(t->model()->index(2, 0).data().toString(), QStringLiteral("\u2022 Burger"));
    EXPECT_EQ(t->model()->index(3, 0).data().toString(), QStringLiteral("\u2022 Fries"));
    EXPECT_FALSE(opened()) << "the expand control opens no detail";
}

// The report keeps fifteen refunds a page until its pager is shown; the pager offers 5, 10, 20 and
// 50, so it reports ten, and the table pages by ten from its first page.
TEST_F(RefundReportScreen, ThePagerTurnsTheFirstFifteenIntoTen)
{
    auto fresh = std::make_shared<RefundReportWebController>(source, QStringLiteral("biz-1"), QStringLiteral("Demo"));
    EXPECT_EQ(fresh->rowsPerPage.value(), 15);
    EXPECT_EQ(controller->rowsPerPage.value(), 10);
    EXPECT_EQ(controller->detailPage.value(), 0);
}

// A switch of the look while the report is open draws the headings again in the new look's ink:
// none stays dark on the dark page.
TEST_F(RefundReportScreen, TheHeadingsReadInTheLookSwitchedTo)
{
    installed_theme::apply(false);
    settle();
    for (const bool dark : {true, false}) {
        SCOPED_TRACE(dark ? "dark" : "light");
        installed_theme::apply(dark);
        settle();
        settle();
        for (const char* name : {"refundReportOverviewTitle", "refundReportRefundsTitle"}) {
            QWidget* section = find<QWidget>(QString::fromLatin1(name));
            ASSERT_NE(section, nullptr) << name;
            auto* title = section->findChild<QLabel*>(QStringLiteral("reportSectionTitle"));
            ASSERT_NE(title, nullptr) << name;
            EXPECT_EQ(title->palette().color(QPalette::WindowText), AppColors::instance().black) << name;
        }
        screenshot(dark ? QStringLiteral("refund_report_sections_dark") : QStringLiteral("refund_report_sections_light"));
    }
}

} // namespace
