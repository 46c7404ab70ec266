// The refund report's controller against a source the test answers: the table follows the
// reason and the search as the screen reads them, pages keep within the list, a failed summary
// keeps what was shown, a tab changed during a load shows only the newer tab's figures, and the
// export payload carries the figures and one entry per refund shown.
#include "app/modules/refund/web/refund_report/refund_report_web_controller.h"
#include "app/modules/refund/shared/refund_flow_logic.h"
#include "app/modules/refund/web/refund_report/refund_detail_popup.h"
#include "app/base/json/json_read.h"
#include "framework/async.h"
#include "framework/completer.h"
#include "support/async.h"

#include <boost/json.hpp>
#include <gtest/gtest.h>

#include <QtCore/QCoreApplication>
#include <QtCore/QRegularExpression>

namespace {

// A partial refund with one Burger line, its ids derived from the number: 1042 gives "ref-1042"
// and "pos-1042". Reason and notes are parameters because the table filters and searches on them.
// The doubled braces around the line make Boost.JSON build an array holding one object rather than
// an array of key and value pairs.
boost::json::object rpRefund(int64_t orderNo, const char* reason, const char* notes = "")
{
    return boost::json::object{
        {"id", "ref-" + std::to_string(orderNo)},
        {"orderId", "pos-" + std::to_string(orderNo)},
        {"orderNo", orderNo},
        {"type", "partial"},
        {"reason", reason},
        {"notes", notes},
        {"refundAmount", 650},
        {"addOnAmount", 0},
        {"netRefund", 650},
        {"refundLines",
         boost::json::array{
             {{"productId", "prd-001"}, {"name", "Burger"}, {"qty", 2}, {"lineTotal", 1300}, {"disposition", "split"}}}},
        {"refundedAt", "2026-12-20T10:00:00.000Z"}};
}

// Stands in for the back end. A test sets the public fields before or between loads, and the
// controller sees the change at its next request. Nothing here filters, so any narrowing seen in a
// test was done by the controller.
class AnsweredSource final : public RefundReportSource {
public:
    jsonio::Object summaryData;
    std::vector<boost::json::object> records;
    bool summaryFails = false;
    // Every filter a summary was asked with, oldest first. It is noted before any waiting, so a
    // request still held is already listed.
    std::vector<PosRefundFilter> asked;
    // While set, a summary waits for the test to answer it.
    std::vector<fw::Completer<bool>> held;
    // Read at the start of each summary. Each held request adds one completer to `held`, so the
    // index there is the order in which the requests arrived.
    bool hold = false;

    QCoro::Task<remote::ApiResult<jsonio::JsonMap>> summary(PosRefundFilter filter) override
    {
        asked.push_back(filter);
        if (hold) {
            held.emplace_back();
            // Taken into a local of the coroutine before it suspends: another summary may grow
            // `held` meanwhile, after which `back()` would be a different completer. The coroutine
            // does not touch the vector again once it resumes.
            auto answer = held.back().completion();
            (void)co_await answer;
        }
        // Checked after the wait, as is `summaryData` below, so a held request answers with
        // whatever the test has set by the time it is released.
        if (summaryFails)
            co_return remote::ApiResult<jsonio::JsonMap>::failure(
                remote::ApiError::local(QStringLiteral("NETWORK"), QStringLiteral("lost"), QStringLiteral("No connection.")));
        jsonio::Object data = summaryData;
        // Stamps the answer with the type it was asked for, which lets a test tell from the shown
        // summary which of two requests it belongs to. `data` is a copy, so the stamp never
        // reaches `summaryData`.
        data["askedType"] = filter.type.toStdString();
        co_return remote::ApiResult<jsonio::JsonMap>::success(jsonio::JsonMap(data));
    }
    // Ignores the filter and returns all records at once. It neither waits on `hold` nor fails
    // with `summaryFails`; those two concern the summary alone.
    QCoro::Task<remote::ApiResult<std::vector<jsonio::JsonMap>>> list(PosRefundFilter) override
    {
        std::vector<jsonio::JsonMap> out;
        for (const auto& r : records)
            out.emplace_back(r);
        co_return remote::ApiResult<std::vector<jsonio::JsonMap>>::success(std::move(out));
    }
    QCoro::Task<remote::ApiResult<PosOrder>> order(QString) override
    {
        co_return remote::ApiResult<PosOrder>::failure(
            remote::ApiError::local(QStringLiteral("NOT_FOUND"), QStringLiteral("none"), QStringLiteral("No order.")));
    }
};

// `entries` feeds both the total and the "all" tab, while the other figures are fixed. They need
// not agree with the records a test lists, which lets tests see whether a shown number comes from
// the summary or from the list. There is no "partial" count, and `_none_` is the key for refunds
// without a reason.
jsonio::Object rpSummary(int64_t entries)
{
    return boost::json::object{{"totals",
                                {{"entries", entries},
                                 {"sumRefundAmount", 1234.5},
                                 {"sumAddOnAmount", 0},
                                 {"sumNetRefund", 1234.5},
                                 {"sumCustomerPayment", 0}}},
                               {"tabCounts", {{"all", entries}, {"full", 1}, {"disposition_waste", 3}}},
                               {"byReason", {{"Damaged item", {{"refundAmount", 650}}}, {"_none_", {{"refundAmount", 10}}}}}};
}

// Reduces refunds to their order numbers, keeping their order, so one comparison covers both which
// refunds are shown and how they are sorted.
std::vector<int64_t> rpNumbers(const std::vector<RefundModel>& refunds)
{
    std::vector<int64_t> out;
    for (const RefundModel& r : refunds)
        out.push_back(r.orderNo);
    return out;
}

} // namespace

TEST(RefundReport, TheTableFollowsTheReasonAndTheSearchAsWritten)
{
    auto source = std::make_shared<AnsweredSource>();
    source->summaryData = rpSummary(4);
    // Chosen to separate near matches: 1042 is contained in 10420, " Other " differs from "Other"
    // only in blanks, "other" only in case, and "cold" occurs solely in the notes of 77.
    source->records = {rpRefund(1042, "Damaged item"), rpRefund(10420, "Other"), rpRefund(77, " Other ", "left cold"),
                       rpRefund(78, "other")};
    auto report = std::make_shared<RefundReportWebController>(source, QStringLiteral("biz-1"), QStringLiteral("Demo"));
    struct Case {
        QString reason;
        QString search;
        std::vector<int64_t> shown;
    };
    // The search looks for a part of the text: "1042" finds 10420 as well, a leading # is dropped,
    // and "damaged" matches whatever the case. Blanks inside are kept, so "10 42" finds nothing.
    // The reason is stricter: blanks around the refund's reason are ignored but case counts, so
    // "Other" takes 10420 and 77 and leaves out 78.
    for (const Case& k : {Case{{}, {}, {1042, 10420, 77, 78}}, Case{{}, QStringLiteral("1042"), {1042, 10420}},
                          Case{{}, QStringLiteral("#1042"), {1042, 10420}}, Case{{}, QStringLiteral("damaged"), {1042}},
                          Case{{}, QStringLiteral("10 42"), {}}, Case{{}, QStringLiteral("cold"), {77}},
                          Case{QStringLiteral("Other"), {}, {10420, 77}}}) {
        // Both filters are set in every round, since the controller is shared and would otherwise
        // keep the value of the case before.
        report->searchText.set(k.search);
        report->reasonFilter.set(k.reason);
        (void)testsupport::await(report->fetchData());
        EXPECT_EQ(rpNumbers(report->details.value()), k.shown) << k.reason.toStdString() << "|" << k.search.toStdString();
    }
    // Guards `back()` on an empty vector. The check after it shows that the reason is also sent to
    // the source with the request, besides being applied to the list that comes back.
    ASSERT_FALSE(source->asked.empty());
    EXPECT_EQ(source->asked.back().reason, QStringLiteral("Other"));
}

TEST(RefundReport, TabsCountAndPagesStayWithinTheList)
{
    auto source = std::make_shared<AnsweredSource>();
    source->summaryData = rpSummary(31);
    for (int i = 1; i <= 31; ++i)
        source->records.push_back(rpRefund(i, "Other"));
    auto report = std::make_shared<RefundReportWebController>(source, QStringLiteral("biz-1"), QStringLiteral("Demo"));
    (void)testsupport::await(report->fetchData());
    EXPECT_EQ(report->tabLabelWithCount(0), QStringLiteral("All (31)"));
    EXPECT_EQ(report->tabLabelWithCount(1), QStringLiteral("Full (1)"));
    // The summary has no count for partial refunds, and a missing count reads as zero instead of
    // dropping the brackets.
    EXPECT_EQ(report->tabLabelWithCount(2), QStringLiteral("Partial (0)"));
    EXPECT_EQ(report->tabLabelWithCount(6), QStringLiteral("Waste (3)"));

    struct Rows {
        int asked;
        int kept;
    };
    // Sizes are brought into the range 5 to 100, so 3 becomes 5 and 500 becomes 100. The last row
    // has to stay last: it leaves the size at 15, on which the page numbers below depend.
    for (const Rows& r : {Rows{3, 5}, Rows{500, 100}, Rows{15, 15}}) {
        report->setRowsPerPage(r.asked);
        EXPECT_EQ(report->rowsPerPage.value(), r.kept) << r.asked;
    }
    EXPECT_EQ(report->detailPageCount(), 3);
    // Pages count from zero, so 2 is the last of three. With 31 refunds the pages hold 15, 15 and
    // 1.
    report->setDetailPage(2);
    EXPECT_EQ(report->detailPage.value(), 2);
    EXPECT_EQ(report->detailPageRows().size(), 1u);
    // Ten refunds fit on a single page of fifteen, so page 2 no longer exists after the reload.
    // The summary still counts 31, which would have allowed three pages; the limit therefore
    // follows the refunds loaded.
    source->records.resize(10);
    (void)testsupport::await(report->fetchData());
    EXPECT_EQ(report->detailPage.value(), 0) << "a shorter list brings the page back within it";
    // Neither 8 nor -1 is a tab, and the index is still 0 after both calls.
    report->setTabIndex(8);
    report->setTabIndex(-1);
    EXPECT_EQ(report->tabIndex.value(), 0);
}

// Until the pager says otherwise the table pages by fifteen refunds: the page count and the last
// page's share follow from that first size.
TEST(RefundReport, TheTableStartsAtFifteenRefundsAPage)
{
    // The page count is the refunds divided by fifteen, rounded up, but never below one. The pairs
    // 15 and 16 lie on either side of a page's edge: 16 needs a second page holding one refund,
    // while 45 fills its third page completely.
    const struct {
        int refunds;
        int pages;
        size_t onLastPage;
    } cases[] = {{0, 1, 0}, {1, 1, 1}, {15, 1, 15}, {16, 2, 1}, {31, 3, 1}, {45, 3, 15}};
    for (const auto& k : cases) {
        SCOPED_TRACE(k.refunds);
        // A new source and controller for each row, because the size under test is the one a
        // controller has before anyone changes it.
        auto source = std::make_shared<AnsweredSource>();
        source->summaryData = rpSummary(k.refunds);
        for (int i = 1; i <= k.refunds; ++i)
            source->records.push_back(rpRefund(i, "Other"));
        auto report = std::make_shared<RefundReportWebController>(source, QStringLiteral("biz-1"), QStringLiteral("Demo"));
        EXPECT_EQ(report->rowsPerPage.value(), 15);
        (void)testsupport::await(report->fetchData());
        EXPECT_EQ(report->detailPageCount(), k.pages);
        report->setDetailPage(k.pages - 1);
        // Confirms the move was accepted. Without it, a refused page would only show up as a wrong
        // row count in the next check.
        EXPECT_EQ(report->detailPage.value(), k.pages - 1);
        EXPECT_EQ(report->detailPageRows().size(), k.onLastPage);
    }
}

// The pager's page goes through setDetailPage: a page outside the table's pages is refused and
// the page shown stays; with no refunds only page 0 exists; a new page size goes back to page 0.
TEST(RefundReport, APageOutsideTheTableLeavesThePageShown)
{
    auto source = std::make_shared<AnsweredSource>();
    source->summaryData = rpSummary(31);
    for (int i = 1; i <= 31; ++i)
        source->records.push_back(rpRefund(i, "Other"));
    auto report = std::make_shared<RefundReportWebController>(source, QStringLiteral("biz-1"), QStringLiteral("Demo"));
    (void)testsupport::await(report->fetchData());
    ASSERT_EQ(report->detailPageCount(), 3);
    // Starting from the middle page makes a refusal visible: if -1 or 3 were brought to the
    // nearest page instead, the result would be 0 or 2 rather than the 1 expected.
    report->setDetailPage(1);
    // The rows form one sequence, each starting from the page the row before left. The refused
    // moves come first, while page 1 is shown, and the accepted ones follow.
    const struct {
        int asked;
        int shown;
    } moves[] = {{-1, 1}, {3, 1}, {99, 1}, {1, 1}, {2, 2}, {0, 0}};
    for (const auto& k : moves) {
        report->setDetailPage(k.asked);
        EXPECT_EQ(report->detailPage.value(), k.shown) << "asked " << k.asked;
    }
    // The moves ended on page 0, so the page is moved away again for the reset to show. At 20 a
    // page, 31 refunds make two pages; merely keeping within the list would give page 1, so 0
    // proves a real return to the start.
    report->setDetailPage(2);
    report->setRowsPerPage(20);
    EXPECT_EQ(report->detailPage.value(), 0) << "a new page size starts again at the first page";

    auto none = std::make_shared<AnsweredSource>();
    none->summaryData = rpSummary(0);
    auto empty = std::make_shared<RefundReportWebController>(none, QStringLiteral("biz-1"), QStringLiteral("Demo"));
    (void)testsupport::await(empty->fetchData());
    // An empty table still counts one page, so the pager has a page 0 to stand on and asking for
    // page 1 is refused.
    EXPECT_EQ(empty->detailPageCount(), 1);
    empty->setDetailPage(1);
    EXPECT_EQ(empty->detailPage.value(), 0);
}

TEST(RefundReport, AFailedSummaryKeepsWhatWasShown)
{
    auto source = std::make_shared<AnsweredSource>();
    source->summaryData = rpSummary(2);
    source->records = {rpRefund(1, "Other"), rpRefund(2, "Other")};
    auto report = std::make_shared<RefundReportWebController>(source, QStringLiteral("biz-1"), QStringLiteral("Demo"));
    (void)testsupport::await(report->fetchData());
    // The list would still succeed and is now empty. If it were applied on its own, the table
    // would be cleared beside the old totals, so a failed summary has to hold back the list as
    // well.
    source->summaryFails = true;
    source->records = {};
    (void)testsupport::await(report->fetchData());
    EXPECT_EQ(report->details.value().size(), 2u);
    EXPECT_EQ(report->totalEntries(), 2);
    // Both flags must fall after a failure too, or the screen would go on showing a load that has
    // ended.
    EXPECT_FALSE(report->isRefreshing.value());
    EXPECT_FALSE(report->isLoading.value());
}

TEST(RefundReport, ATabChangedDuringALoadShowsOnlyTheNewerTabsFigures)
{
    auto source = std::make_shared<AnsweredSource>();
    source->summaryData = rpSummary(2);
    source->hold = true;
    auto report = std::make_shared<RefundReportWebController>(source, QStringLiteral("biz-1"), QStringLiteral("Demo"));
    // Starts the first load without waiting for it. It runs up to the held summary at once, and
    // changing the tab then starts a second load by itself, with no call to `fetchData` here.
    fw::spawn(report->fetchData(), QStringLiteral("all"));
    report->setTabIndex(1);
    // Both requests must be waiting before they are answered by index: 0 is the first tab's, 1 is
    // that of the tab chosen afterwards.
    ASSERT_EQ(source->held.size(), 2u);
    // The newer request is answered first, so the older answer arrives last. A controller that
    // simply showed the latest arrival would end on the figures of the tab already left.
    source->held[1].complete(true);
    source->held[0].complete(true);
    ASSERT_TRUE(testsupport::waitUntil([&] { return !report->isRefreshing.value(); }));
    // The refreshing flag may fall as soon as the newer load ends. Turning the event loop a few
    // more times gives the older load the chance to finish and do any harm before the check.
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents();
    ASSERT_TRUE(report->summary.value().has_value());
    // The second tab asks for the type "full", which the source stamped into its answer, so any
    // other value would mean the older answer had won.
    EXPECT_EQ(jsonio::find(*report->summary.value(), "askedType")->as_string(), "full");
}

TEST(RefundReport, TheExportCarriesTheFiguresAndOneEntryPerRefundShown)
{
    auto source = std::make_shared<AnsweredSource>();
    source->summaryData = rpSummary(3);
    boost::json::object split = rpRefund(13, "Other");
    // A reference into the refund's own line array. All its uses come before the `push_back`
    // below, which may move the elements and leave the reference dangling.
    boost::json::object& line = split["refundLines"].as_array()[0].as_object();
    // Fractions are used on purpose: 2.5 back to stock and 0.5 wasted are written as inv=2 and
    // waste=0, and the 1.5 Fries as x1. The export cuts fractions off and does not round them.
    line["qty"] = 3;
    line["inventoryQty"] = 2.5;
    line["wasteQty"] = 0.5;
    split["refundLines"].as_array().push_back(
        {{"productId", "prd-002"}, {"name", "Fries"}, {"qty", 1.5}, {"lineTotal", 100}, {"disposition", "waste"}});
    split["addOnLines"] = boost::json::array{{{"productId", "prd-003"}, {"name", "Cola"}, {"qty", 2}, {"lineTotal", 200}}};
    source->records = {rpRefund(12, "Damaged item"), split};
    auto report = std::make_shared<RefundReportWebController>(source, QStringLiteral("biz-1"), QStringLiteral("Demo"));
    // Leaves refund 13 alone in the table, while the totals and the reason totals still come from
    // the unfiltered summary of the source.
    report->reasonFilter.set(QStringLiteral("Other"));
    (void)testsupport::await(report->fetchData());
    const jsonio::Object payload = report->buildExportPayload();
    EXPECT_EQ(payload.at("filterSummary").as_string(), "All");
    EXPECT_EQ(payload.at("entries").as_int64(), 3) << "the back end's count, beside the refunds the filter left";
    // 1234.5 is written without decimals, rounded up at the half, with a comma between groups.
    // This differs from the table's cells, which keep two decimals and have no groups.
    EXPECT_EQ(payload.at("sumRefundAmountFormatted").as_string(), "1,235");
    ASSERT_EQ(payload.at("details").as_array().size(), 1u);
    const auto& entry = payload.at("details").as_array()[0].as_object();
    EXPECT_EQ(entry.at("orderNo").as_int64(), 13);
    // A split line says what went back to stock and what was wasted, whole units only.
    EXPECT_EQ(entry.at("lines").as_string(), "Burger x3 (split inv=2 waste=0); Fries x1 (waste) | addon Cola x2");
    // The time goes out in the ISO form it came in, not in the twelve-hour form of the table.
    EXPECT_EQ(entry.at("refundedAt").as_string(), "2026-12-20T10:00:00.000Z");
    EXPECT_TRUE(payload.at("reasonTotals").as_object().contains("Damaged item"));
    // The reasons offered leave out the summary's `_none_` key, which is a marker and not a reason
    // anyone could choose. "Other" is absent from the summary's reasons and is offered
    // nevertheless, exactly once.
    const auto options = report->refundReasonOptions();
    EXPECT_EQ(std::count(options.begin(), options.end(), QStringLiteral("_none_")), 0);
    EXPECT_EQ(std::count(options.begin(), options.end(), QStringLiteral("Other")), 1);
}

namespace {

// A refund of `lines` (refund lines first), with `replaced` replacement and `added` add-on lines.
boost::json::object rpRefundOf(int64_t orderNo, boost::json::array lines, boost::json::array replaced = {},
                               boost::json::array added = {})
{
    // Starts from the common refund and replaces its line lists, including the default Burger
    // line. Passing `{}` for the lines therefore gives a refund with no lines at all.
    boost::json::object r = rpRefund(orderNo, "Damaged item");
    r["refundLines"] = std::move(lines);
    r["replacementLines"] = std::move(replaced);
    r["addOnLines"] = std::move(added);
    return r;
}

// Every line has the same product id, so tests tell lines apart by name. A "split" line gets no
// quantities here; a test that needs them adds `inventoryQty` and `wasteQty` itself.
boost::json::object rpLine(const char* name, double qty, const char* disposition = "inventory", double lineTotal = 650)
{
    return boost::json::object{
        {"productId", "prd-001"}, {"name", name}, {"qty", qty}, {"lineTotal", lineTotal}, {"disposition", disposition}};
}

// Joins four cells of each row into one text, so a mismatch prints as a readable row. Line rows
// reuse the refund columns: the label stands under order, disposition and amount under reason, the
// quantity under date.
QStringList rpOrderCells(const std::vector<RefundTableRow>& rows)
{
    QStringList out;
    for (const RefundTableRow& r : rows)
        out << r.order + QLatin1Char('|') + r.reason + QLatin1Char('|') + r.date + QLatin1Char('|') + r.lines;
    return out;
}

} // namespace

TEST(RefundReport, ARefundOfMoreThanOnePlainLineOpensIntoItsLines)
{
    auto source = std::make_shared<AnsweredSource>();
    source->summaryData = rpSummary(4);
    boost::json::object split = rpLine("Burger", 2, "split", 300);
    split["inventoryQty"] = 1;
    split["wasteQty"] = 1;
    // A single line that still opens, because it is made of other items. Its third component has
    // zero quantity and is dropped when the record is read, leaving Bun and Cola.
    boost::json::object bundle = rpLine("Family Deal", 1.5);
    bundle["meta"] = boost::json::object{{"inventorySkuLines",
                                          boost::json::array{{{"productId", "rm-001"}, {"productName", "Bun"}, {"qty", 2}},
                                                             {{"productId", " prd-022 "}, {"name", "Cola"}, {"qty", "1"}},
                                                             {{"productId", "rm-009"}, {"qty", 0}}}}};
    // One refund for each way a row can look: a plain line, no lines, several kinds of lines, and
    // a line with components.
    source->records = {
        rpRefundOf(1, {rpLine("Burger", 2)}),
        rpRefundOf(2, {}),
        rpRefundOf(3, {split}, {rpLine("Kebab", 1)},
                   {{{"productId", "prd-005"}, {"name", "Fries"}, {"qty", 1}, {"lineTotal", 250}}}),
        rpRefundOf(4, {bundle}),
    };
    auto report = std::make_shared<RefundReportWebController>(source, QStringLiteral("biz-1"), QStringLiteral("Demo"));
    (void)testsupport::await(report->fetchData());
    ASSERT_EQ(report->details.value().size(), 4u);
    const auto& refunds = report->details.value();

    // Closed: one row a refund; one plain line reads in full, more say how many there are.
    std::vector<RefundTableRow> rows = report->tableRows();
    ASSERT_EQ(rows.size(), 4u);
    struct Closed {
        bool expandable;
        const char* lines;
    };
    // "3 lines" is reached in two ways: refund 3 has one refunded, one replacement and one add-on
    // line, and refund 4 has one line plus its two remaining components. A refund without lines
    // shows a dash.
    const Closed closed[] = {{false, "Burger\u00d72 (inventory)"}, {false, "\u2014"}, {true, "3 lines"}, {true, "3 lines"}};
    for (size_t i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(rows[i].expandable, closed[i].expandable) << i;
        EXPECT_EQ(rows[i].lines, QString::fromUtf8(closed[i].lines)) << i;
        // `refund` holds the position in `details`. It equals the row's own index only while
        // everything is closed.
        EXPECT_EQ(rows[i].refund, std::optional<size_t>(i));
    }
    EXPECT_EQ(rows[0].order, QStringLiteral("000001"));

    // A plain refund does not open; the other two open into their lines.
    report->toggleRefundExpanded(refunds[0]);
    report->toggleRefundExpanded(refunds[2]);
    report->toggleRefundExpanded(refunds[3]);
    EXPECT_FALSE(report->isRefundExpanded(refunds[0]));
    rows = report->tableRows();
    // The rows at 0, 1, 2 and 6 belong to refunds; 3 to 5 are the lines of refund 3 and 7 to 9
    // those of refund 4. An open refund shows a dash where "3 lines" stood. Add-ons name no
    // disposition, whole quantities have no decimals while 1.5 reads 1.50, and a component keeps
    // the quantity sent: Bun stays 2, not multiplied by the 1.5 deals. Dates are copied from the
    // rows, as their form is checked elsewhere.
    const QStringList expected{
        QStringLiteral("000001|Damaged item|") + rows[0].date + QStringLiteral("|Burger\u00d72 (inventory)"),
        QStringLiteral("000002|Damaged item|") + rows[1].date + QStringLiteral("|\u2014"),
        QStringLiteral("000003|Damaged item|") + rows[2].date + QStringLiteral("|\u2014"),
        QStringLiteral("\u2022 Burger|split 1/1 \u00b7 300.00|Qty 2|"),
        QStringLiteral("\u2022 replace Kebab|inventory \u00b7 650.00|Qty 1|"),
        QStringLiteral("\u2022 addon Fries|250.00|Qty 1|"),
        QStringLiteral("000004|Damaged item|") + rows[6].date + QStringLiteral("|\u2014"),
        QStringLiteral("\u2022 Family Deal|inventory \u00b7 650.00|Qty 1.50|"),
        QStringLiteral("    \u25e6 Bun|component|Qty 2|"),
        QStringLiteral("    \u25e6 Cola|component|Qty 1|"),
    };
    EXPECT_EQ(rpOrderCells(rows), expected);
    for (size_t i : {3u, 4u, 5u, 7u, 8u, 9u})
        EXPECT_FALSE(rows[i].refund.has_value()) << i << ": a line row opens no refund";

    // Closed again, the refund is one row.
    report->toggleRefundExpanded(refunds[2]);
    // Ten rows less the three lines of refund 3. Refund 4 stays open, so each refund keeps its own
    // open state.
    EXPECT_EQ(report->tableRows().size(), 7u);
}

// The trend reads the refund graph's points as the back end gave them, falling back to the
// amounts by day only when the graph yields no point.
TEST(RefundReport, TheTrendReadsTheGraphFirstAndTheDaysWithoutIt)
{
    // One amount is a number and one is text, so the fallback must read both kinds.
    const boost::json::object byDay{{"2026-12-01", 100}, {"2026-12-02", "250.5"}};
    // The expected pairs are in order, since the trend is drawn from left to right. In the first
    // case "Mon" comes twice and ends at 5.00 in first place, neither summed to 15 nor moved to
    // the end. In the second, a null `day` gives way to `label` and a null `amount` to `value`;
    // "abc" still yields a point, at zero.
    const struct {
        const char* what;
        boost::json::value graphs; // null: none sent
        std::vector<std::pair<std::string, std::string>> expected;
    } cases[] = {
        {"a label seen again keeps its place and takes the later amount",
         boost::json::object{{"refund",
                              {{"data", boost::json::array{{{"day", "Mon"}, {"amount", 10}},
                                                           {{"day", "Tue"}, {"amount", 0}},
                                                           {{"day", "Mon"}, {"amount", 5}}}}}}},
         {{"Mon", "5.00"}, {"Tue", "0.00"}}},
        {"the other names, a text amount, and entries that give no label are passed over",
         boost::json::object{{"refund",
                              {{"data", boost::json::array{{{"day", nullptr}, {"label", "W1"}, {"amount", nullptr}, {"value", "12.5"}},
                                                           {{"label", ""}, {"amount", 99}},
                                                           7,
                                                           {{"day", "W2"}, {"amount", "abc"}}}}}}},
         {{"W1", "12.50"}, {"W2", "0.00"}}},
        {"an empty graph gives way to the days", boost::json::object{{"refund", {{"data", boost::json::array{}}}}},
         {{"2026-12-01", "100.00"}, {"2026-12-02", "250.50"}}},
        {"a graph that is not an object gives way to the days", boost::json::value("none"),
         {{"2026-12-01", "100.00"}, {"2026-12-02", "250.50"}}},
        {"no graph at all", nullptr, {{"2026-12-01", "100.00"}, {"2026-12-02", "250.50"}}},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.what);
        auto source = std::make_shared<AnsweredSource>();
        source->summaryData = rpSummary(1);
        source->summaryData["byDay"] = byDay;
        // A null graph leaves the key out altogether, so the last case covers a summary without
        // `graphs` and not one holding a null.
        if (!k.graphs.is_null())
            source->summaryData["graphs"] = k.graphs;
        auto report = std::make_shared<RefundReportWebController>(source, QStringLiteral("biz-1"), QStringLiteral("Demo"));
        (void)testsupport::await(report->fetchData());
        // Amounts are compared as text with two decimals, so a failure prints the figures plainly.
        std::vector<std::pair<std::string, std::string>> got;
        for (const auto& [day, amount] : report->dailyTotals())
            got.emplace_back(day.toStdString(), amount.toFixed(2).toStdString());
        EXPECT_EQ(got, k.expected);
    }
}

// A refund row's money reads with two decimals and no currency or groups; its date in the
// twelve-hour form; a refund without a time or an order number shows a dash and zeros.
TEST(RefundReport, ARefundRowWritesItsMoneyAndDateAsTheTableShowsThem)
{
    auto source = std::make_shared<AnsweredSource>();
    source->summaryData = rpSummary(2);
    // Large enough to show a group comma if one were written, with one amount sent as text. The
    // second refund is its opposite, with no number, reason or time.
    boost::json::object big = rpRefund(1042, "Damaged item");
    big["refundAmount"] = 12345.5;
    big["addOnAmount"] = "250";
    big["netRefund"] = 12095.5;
    big["type"] = "partial_with_replacement";
    boost::json::object bare = rpRefund(0, "");
    bare.erase("refundedAt");
    bare["type"] = "store_credit";
    source->records = {big, bare};
    auto report = std::make_shared<RefundReportWebController>(source, QStringLiteral("biz-1"), QStringLiteral("Demo"));
    (void)testsupport::await(report->fetchData());
    const std::vector<RefundTableRow> rows = report->tableRows();
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].refund_, QStringLiteral("12345.50"));
    EXPECT_EQ(rows[0].addOn, QStringLiteral("250.00"));
    EXPECT_EQ(rows[0].net, QStringLiteral("12095.50"));
    EXPECT_EQ(rows[0].type, QStringLiteral("Replace"));
    // The pattern leaves the day, the hour and AM or PM open, and fixes the month's short name,
    // the year and the layout.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\d\\d (Dec) 2026, \\d\\d:00 (AM|PM)$")).match(rows[0].date).hasMatch())
        << rows[0].date.toStdString();
    EXPECT_EQ(rows[1].order, QStringLiteral("000000"));
    EXPECT_EQ(rows[1].date, QStringLiteral("\u2014"));
    EXPECT_EQ(rows[1].reason, QStringLiteral("\u2014"));
    // A type with no label of its own is shown as the back end sent it, so an unfamiliar type is
    // still visible instead of blank.
    EXPECT_EQ(rows[1].type, QStringLiteral("store_credit"));
}

TEST(RefundReport, TheDetailSaysWhatTheRecordAndTheOrderHold)
{
    // Each field takes a fallback: number 0 gives the bare word "Order", a reason of blanks gives
    // a dash, and an unknown type is shown as it is.
    boost::json::object map = rpRefund(0, "  ");
    map["type"] = "odd_type";
    map["processedBy"] = boost::json::object{{"name", "Sara"}, {"role", "cashier"}};
    map["customerPaymentDue"] = 300;
    map["customerPayment"] = boost::json::object{{"amount", 0}, {"method", ""}, {"status", "not_required"}};
    map["refundLines"] = boost::json::array{rpLine("Burger", 2), rpLine("Fries", 1.5)};
    const RefundModel r = RefundModel::fromMap(map);
    EXPECT_EQ(refund_detail::orderLabel(r), QStringLiteral("Order"));
    EXPECT_EQ(refund_detail::reasonText(r), QStringLiteral("\u2014"));
    EXPECT_EQ(RefundFlowLogic::refundTypeText(r.type), QStringLiteral("odd_type"));
    EXPECT_EQ(refund_detail::processedByText(r), QStringLiteral("Sara (cashier)"));
    // The payment's own amount is 0, so the 300 due is taken in its place.
    EXPECT_EQ(refund_detail::customerPaid(r), Decimal::fromInt(300));
    EXPECT_TRUE(refund_detail::showsPayment(r)) << "a due amount shows the payment";
    // Quantities are added over the refund lines, 2 and 1.5, and a fractional sum is written with
    // two decimals.
    EXPECT_EQ(refund_detail::qtyText(refund_detail::refundQtyTotal(r)), QStringLiteral("3.50"));
    EXPECT_EQ(refund_detail::countText(1, QStringLiteral("line")), QStringLiteral("1 line"));
    EXPECT_EQ(refund_detail::countText(2, QStringLiteral("item")), QStringLiteral("2 items"));
    EXPECT_EQ(refund_detail::customerName(std::nullopt), QStringLiteral("\u2014"));

    // With nothing paid, nothing due, status "not_required" and no add-ons, the payment is left
    // out. Adding one add-on line to the same record is enough to bring it back, although no
    // amount changed.
    boost::json::object plain = rpRefund(5, "Other");
    plain["customerPayment"] = boost::json::object{{"amount", 0}, {"status", "not_required"}};
    EXPECT_FALSE(refund_detail::showsPayment(RefundModel::fromMap(plain)));
    plain["addOnLines"] = boost::json::array{{{"productId", "prd-005"}, {"name", "Fries"}, {"qty", 1}}};
    EXPECT_TRUE(refund_detail::showsPayment(RefundModel::fromMap(plain))) << "an add-on line shows the payment";

    // The refunded order: its customer, and its lines as placed.
    jsonio::ReadStatus status;
    const PosOrder order = PosOrder::fromMap(
        boost::json::object{{"id", "pos-5"},
                            {"customer", {{"name", " "}}},
                            {"totals", {{"total", 1508}}},
                            {"lines",
                             boost::json::array{{{"name", "Burger"}, {"qty", 2}, {"sellingPrice", 650}, {"lineTotal", 0}},
                                                {{"productId", "prd-9"}, {"qty", "1"}, {"sellingPrice", 100}, {"lineTotal", 90}},
                                                {{"qty", 1}}}}},
        status);
    EXPECT_EQ(refund_detail::customerName(order), QStringLiteral("Walkin Customer"));
    // The heading counts lines and not units: there are three lines, while the quantities 2, 1 and
    // 1 add up to 4.
    EXPECT_EQ(refund_detail::orderHeading(order), QStringLiteral("3 items \u00b7 Rs. 1508"));
    const auto lines = refund_detail::orderLines(order);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0].label, QStringLiteral("Burger"));
    // A line total of zero is treated as not given, hence 650 times 2. The next line has a total
    // of 90, which wins over its price of 100, so a reduced line keeps its reduced amount.
    EXPECT_EQ(lines[0].amount, Decimal::fromInt(1300)) << "no line total: the price times the quantity";
    EXPECT_EQ(lines[1].label, QStringLiteral("prd-9"));
    EXPECT_EQ(lines[1].amount, Decimal::fromInt(90));
    // The label falls back from the name to the product id and then to the word "Item".
    EXPECT_EQ(lines[2].label, QStringLiteral("Item"));
}

// The pop-up's money: the number's shortest text with a fraction always, no group commas, so a
// whole 1250 reads "Rs. 1250.0", not "Rs. 1,250.00".
TEST(RefundReport, TheDetailWritesMoneyWithItsFractionAndNoGroups)
{
    // Whole numbers gain ".0", while other values keep exactly the decimals they have: 0.25 is not
    // cut to one place and 999.9999 is not rounded to two.
    const struct {
        const char* value;
        const char* shown;
    } rows[] = {
        {"1250", "Rs. 1250.0"}, {"12.5", "Rs. 12.5"},       {"0", "Rs. 0.0"},       {"250", "Rs. 250.0"},
        {"0.25", "Rs. 0.25"},   {"123456", "Rs. 123456.0"}, {"-40.5", "Rs. -40.5"}, {"999.9999", "Rs. 999.9999"},
    };
    for (const auto& r : rows) {
        const std::optional<Decimal> value = Decimal::parse(r.value);
        ASSERT_TRUE(value) << r.value;
        EXPECT_EQ(refund_detail::amountText(*value), QString::fromLatin1(r.shown)) << r.value;
    }
}

// With nothing to show, the report says why: a search or a reason that matches nothing names the
// filters and how to lift them, and the data flag drops although the summary still counts refunds;
// without a filter the period simply has none for the tab.
TEST(RefundReport, AnEmptyReportSaysWhetherAFilterIsToBlame)
{
    auto source = std::make_shared<AnsweredSource>();
    source->records = {rpRefund(1042, "Damaged item")};
    auto report = std::make_shared<RefundReportWebController>(source, QStringLiteral("biz-1"), QStringLiteral("Demo"));
    const QString filtered = QString::fromUtf8(
        "No refunds match the current search or reason filter. Clear search or set Reason to \u201cAll reasons\u201d.");
    const QString none = QStringLiteral("There are no refunds in the selected date range for this tab.");
    // `counted` and `listed` vary separately because the data flag draws on both: without a filter
    // the summary's count is enough, but with one the list has to hold a match.
    struct Case {
        const char* what;
        int64_t counted; // the summary's entries
        bool listed;     // the list holds the refund
        QString search;
        QString reason;
        bool hasData;
        QString message;
    };
    // The message depends only on whether a filter is set, not on whether it matched. "A search
    // that matches" therefore still expects the filter text even though there is data. "Counted
    // but not listed" has data by the summary's count alone.
    const Case cases[] = {
        {"a refund shown", 1, true, {}, {}, true, none},
        {"a search matching nothing", 1, true, QStringLiteral("9999"), {}, false, filtered},
        {"a reason matching nothing", 1, true, {}, QStringLiteral("Other"), false, filtered},
        {"a search that matches", 1, true, QStringLiteral("1042"), {}, true, filtered},
        {"counted but not listed", 1, false, {}, {}, true, none},
        {"a period without refunds", 0, false, {}, {}, false, none},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        // One controller serves all the cases, so the summary, the records and both filters are
        // set afresh before each load; anything left out would carry over from the case before.
        source->summaryData = rpSummary(k.counted);
        source->records = k.listed ? std::vector<boost::json::object>{rpRefund(1042, "Damaged item")}
                                   : std::vector<boost::json::object>{};
        report->searchText.set(k.search);
        report->reasonFilter.set(k.reason);
        (void)testsupport::await(report->fetchData());
        EXPECT_EQ(report->hasData(), k.hasData);
        EXPECT_EQ(report->emptyMessage(), k.message);
    }
}
