// The refund report's controller against a source the test answers: the table follows the
// reason and the search as the screen reads them, pages keep within the list, a failed summary
// keeps what was shown, a tab changed during a load shows only the newer tab's figures, and the
// export payload carries the figures and one entry per refund shown.
#include "app/modules/refund/web/refund_report/refund_report_web_controller.h"
#include "app/base/json/json_read.h"
#include "framework/async.h"
#include "framework/completer.h"
#include "support/async.h"

#include <boost/json.hpp>
#include <gtest/gtest.h>

#include <QtCore/QCoreApplication>

namespace {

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

class AnsweredSource final : public RefundReportSource {
public:
    jsonio::Object summaryData;
    std::vector<boost::json::object> records;
    bool summaryFails = false;
    std::vector<PosRefundFilter> asked;
    // While set, a summary waits for the test to answer it.
    std::vector<fw::Completer<bool>> held;
    bool hold = false;

    QCoro::Task<remote::ApiResult<jsonio::JsonMap>> summary(PosRefundFilter filter) override
    {
        asked.push_back(filter);
        if (hold) {
            held.emplace_back();
            auto answer = held.back().completion();
            (void)co_await answer;
        }
        if (summaryFails)
            co_return remote::ApiResult<jsonio::JsonMap>::failure(
                remote::ApiError::local(QStringLiteral("NETWORK"), QStringLiteral("lost"), QStringLiteral("No connection.")));
        jsonio::Object data = summaryData;
        data["askedType"] = filter.type.toStdString();
        co_return remote::ApiResult<jsonio::JsonMap>::success(jsonio::JsonMap(data));
    }
    QCoro::Task<remote::ApiResult<std::vector<jsonio::JsonMap>>> list(PosRefundFilter) override
    {
        std::vector<jsonio::JsonMap> out;
        for (const auto& r : records)
            out.emplace_back(r);
        co_return remote::ApiResult<std::vector<jsonio::JsonMap>>::success(std::move(out));
    }
};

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

std::vector<int64_t> rpNumbers(const std::vector<RefundModel>& refunds)
{
    std::vector<int64_t> out;
    for (const RefundModel& r : refunds)
        out.push_back(r.orderNo.toLongLong());
    return out;
}

} // namespace

TEST(RefundReport, TheTableFollowsTheReasonAndTheSearchAsWritten)
{
    auto source = std::make_shared<AnsweredSource>();
    source->summaryData = rpSummary(4);
    source->records = {rpRefund(1042, "Damaged item"), rpRefund(10420, "Other"), rpRefund(77, " Other ", "left cold"),
                       rpRefund(78, "other")};
    auto report = std::make_shared<RefundReportWebController>(source, QStringLiteral("biz-1"), QStringLiteral("Demo"));
    struct Case {
        QString reason;
        QString search;
        std::vector<int64_t> shown;
    };
    for (const Case& k : {Case{{}, {}, {1042, 10420, 77, 78}}, Case{{}, QStringLiteral("1042"), {1042, 10420}},
                          Case{{}, QStringLiteral("#1042"), {1042, 10420}}, Case{{}, QStringLiteral("damaged"), {1042}},
                          Case{{}, QStringLiteral("10 42"), {}}, Case{{}, QStringLiteral("cold"), {77}},
                          Case{QStringLiteral("Other"), {}, {10420, 77}}}) {
        report->searchText.set(k.search);
        report->reasonFilter.set(k.reason);
        (void)testsupport::await(report->fetchData());
        EXPECT_EQ(rpNumbers(report->details.value()), k.shown) << k.reason.toStdString() << "|" << k.search.toStdString();
    }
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
    EXPECT_EQ(report->tabLabelWithCount(2), QStringLiteral("Partial (0)"));
    EXPECT_EQ(report->tabLabelWithCount(6), QStringLiteral("Waste (3)"));

    struct Rows {
        int asked;
        int kept;
    };
    for (const Rows& r : {Rows{3, 5}, Rows{500, 100}, Rows{15, 15}}) {
        report->setRowsPerPage(r.asked);
        EXPECT_EQ(report->rowsPerPage.value(), r.kept) << r.asked;
    }
    EXPECT_EQ(report->detailPageCount(), 3);
    report->detailPage.set(2);
    EXPECT_EQ(report->detailPageRows().size(), 1u);
    report->detailPage.set(3);
    EXPECT_EQ(report->detailPage.value(), 2) << "a page past the last is brought back to the last";
    source->records.resize(10);
    (void)testsupport::await(report->fetchData());
    EXPECT_EQ(report->detailPage.value(), 0) << "a shorter list brings the page back within it";
    report->setTabIndex(8);
    report->setTabIndex(-1);
    EXPECT_EQ(report->tabIndex.value(), 0);
}

TEST(RefundReport, AFailedSummaryKeepsWhatWasShown)
{
    auto source = std::make_shared<AnsweredSource>();
    source->summaryData = rpSummary(2);
    source->records = {rpRefund(1, "Other"), rpRefund(2, "Other")};
    auto report = std::make_shared<RefundReportWebController>(source, QStringLiteral("biz-1"), QStringLiteral("Demo"));
    (void)testsupport::await(report->fetchData());
    source->summaryFails = true;
    source->records = {};
    (void)testsupport::await(report->fetchData());
    EXPECT_EQ(report->details.value().size(), 2u);
    EXPECT_EQ(report->totalEntries(), 2);
    EXPECT_FALSE(report->isRefreshing.value());
    EXPECT_FALSE(report->isLoading.value());
}

TEST(RefundReport, ATabChangedDuringALoadShowsOnlyTheNewerTabsFigures)
{
    auto source = std::make_shared<AnsweredSource>();
    source->summaryData = rpSummary(2);
    source->hold = true;
    auto report = std::make_shared<RefundReportWebController>(source, QStringLiteral("biz-1"), QStringLiteral("Demo"));
    fw::spawn(report->fetchData(), QStringLiteral("all"));
    report->setTabIndex(1);
    ASSERT_EQ(source->held.size(), 2u);
    source->held[1].complete(true);
    source->held[0].complete(true);
    ASSERT_TRUE(testsupport::waitUntil([&] { return !report->isRefreshing.value(); }));
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents();
    ASSERT_TRUE(report->summary.value().has_value());
    EXPECT_EQ(jsonio::find(*report->summary.value(), "askedType")->as_string(), "full");
}

TEST(RefundReport, TheExportCarriesTheFiguresAndOneEntryPerRefundShown)
{
    auto source = std::make_shared<AnsweredSource>();
    source->summaryData = rpSummary(3);
    source->records = {rpRefund(12, "Damaged item"), rpRefund(13, "Other")};
    auto report = std::make_shared<RefundReportWebController>(source, QStringLiteral("biz-1"), QStringLiteral("Demo"));
    report->reasonFilter.set(QStringLiteral("Other"));
    (void)testsupport::await(report->fetchData());
    const jsonio::Object payload = report->buildExportPayload();
    EXPECT_EQ(payload.at("filterSummary").as_string(), "All");
    EXPECT_EQ(payload.at("entries").as_int64(), 3) << "the back end's count, beside the refunds the filter left";
    EXPECT_EQ(payload.at("sumRefundAmountFormatted").as_string(), "1,235");
    ASSERT_EQ(payload.at("details").as_array().size(), 1u);
    const auto& entry = payload.at("details").as_array()[0].as_object();
    EXPECT_EQ(entry.at("orderNo").as_int64(), 13);
    EXPECT_EQ(entry.at("lines").as_string(), "Burger x2 (split)");
    EXPECT_EQ(entry.at("refundedAt").as_string(), "2026-12-20T10:00:00.000Z");
    EXPECT_TRUE(payload.at("reasonTotals").as_object().contains("Damaged item"));
    const auto options = report->refundReasonOptions();
    EXPECT_EQ(std::count(options.begin(), options.end(), QStringLiteral("_none_")), 0);
    EXPECT_EQ(std::count(options.begin(), options.end(), QStringLiteral("Other")), 1);
}
