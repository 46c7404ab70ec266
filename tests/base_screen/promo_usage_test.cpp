// Promo limits as a table against the fake back end, and the recorded uses as the batch the back
// end receives (increments, never totals read back).
#include "app/core/constants/translation_keys.h"
#include "app/core/services/promo_usage_service.h"
#include "app/models/promo_code.h"
#include "remote/remote_fixture.h"

#include <boost/json.hpp>

namespace {

using testsupport::ScriptedReply;

// The paths hold the document ids for business b1, code SAVE10 and customer c1, joined by
// underscores. The replies and request counts below are keyed on them, so a test that passes other
// ids to the service needs other paths as well.
const std::string kTrackingPath = "/api/collections/promo_usage_tracking/docs/b1_SAVE10_c1";
const std::string kTotalsPath = "/api/collections/promo_code_usages/docs/b1_SAVE10";

// Builds the body of a document read. A null argument gives a body saying the document does not
// exist, so an absent document is still a successful reply and stays distinct from a failed read.
// The data is spliced in as it stands and must itself be valid JSON, except where a case wants a
// wrongly typed field.
std::string doc(const char* data)
{
    return data ? std::string(R"({"exists":true,"data":)") + data + "}" : std::string(R"({"exists":false})");
}

// Each refusal has its own message, so a case tells which limit refused the code. Invalid covers a
// read that failed and a count that is not a number.
enum class Outcome { Valid, UserLimit, TotalLimit, Invalid };

struct LimitCase {
    // Becomes the test name's suffix through the generator at the end of the table, so it must be
    // unique and hold only characters that GoogleTest accepts in names.
    const char* name;
    // -1 means no per-customer limit; other negative values still act as limits.
    int64_t perUser;
    int64_t total;
    const char* usageDoc;  // null: no document
    const char* totalsDoc; // null: no document
    int usageStatus;       // reply status of the per-customer read
    Outcome outcome;
    // True expects exactly one read of the document and false expects none, so a repeated read
    // fails the case as well.
    bool readsUsage;
    bool readsTotals;
};

class PromoLimits : public remotetest::RemoteFixture, public ::testing::WithParamInterface<LimitCase> {};

TEST_P(PromoLimits, DecideAndReadOnlyWhatTheLimitsNeed)
{
    const LimitCase& c = GetParam();
    // Both replies are set up even where a case expects a document to be left alone: what proves
    // the point is the request count at the end, not a missing reply.
    backend.on("GET", kTrackingPath, ScriptedReply::json(c.usageStatus, doc(c.usageDoc)));
    backend.on("GET", kTotalsPath, ScriptedReply::json(200, doc(c.totalsDoc)));
    PromoCode promo = PromoCode::empty(QTimeZone::utc());
    promo.code = QStringLiteral("SAVE10");
    promo.maxOrderCountForSameUser = c.perUser;
    promo.totalOrderUsingPromo = c.total;
    auto result = testsupport::await(PromoUsageService::instance().validatePromoUsage(
        QStringLiteral("b1"), QStringLiteral("SAVE10"), promo, QStringLiteral("c1")));
    // A refusal, and even a failed read, comes back as a result with isValid false, so an empty
    // one stops the test before it is dereferenced.
    ASSERT_TRUE(result);
    switch (c.outcome) {
    case Outcome::Valid:
        EXPECT_TRUE(result->isValid);
        EXPECT_TRUE(result->message.isEmpty());
        break;
    case Outcome::UserLimit:
        EXPECT_FALSE(result->isValid);
        EXPECT_EQ(result->message, TranslationKeys::textUserPromoLimitExceeded());
        break;
    case Outcome::TotalLimit:
        EXPECT_FALSE(result->isValid);
        EXPECT_EQ(result->message, TranslationKeys::textPromocodeLimitExceed());
        break;
    case Outcome::Invalid:
        EXPECT_FALSE(result->isValid);
        EXPECT_EQ(result->message, TranslationKeys::textInvalidPromoCode());
        break;
    }
    EXPECT_EQ(backend.requestsTo("GET", kTrackingPath).size(), c.readsUsage ? 1u : 0u);
    EXPECT_EQ(backend.requestsTo("GET", kTotalsPath).size(), c.readsTotals ? 1u : 0u);
}

// The rows fit a refusal when a document exists and its count is at or above the limit: 2 of 2 is
// refused, 1 of 2 passes, 0 against 0 is refused, and so is 500 against -3. Without a document
// even a limit of 0 passes. The per-customer check comes first, and its refusal or failure leaves
// the totals unread. In the first row the count of 99 has no effect, because a limit of -1 skips
// that read.
INSTANTIATE_TEST_SUITE_P(
    Table, PromoLimits,
    ::testing::Values(
        LimitCase{"NoPerUserLimitSkipsItsRead", -1, 5, R"({"usageCount":99})", nullptr, 200, Outcome::Valid, false, true},
        LimitCase{"PerUserBelowLimit", 2, 0, R"({"usageCount":1})", nullptr, 200, Outcome::Valid, true, true},
        LimitCase{"PerUserAtLimitWhateverTheTotals", 2, 5, R"({"usageCount":2})", R"({"totalUsageCount":0})", 200,
                  Outcome::UserLimit, true, false},
        LimitCase{"NoUsageDocumentMayUse", 1, 0, nullptr, nullptr, 200, Outcome::Valid, true, true},
        LimitCase{"PerUserLimitZeroRefusesAnyCountedUse", 0, 5, R"({"usageCount":0})", nullptr, 200, Outcome::UserLimit, true,
                  false},
        LimitCase{"NegativePerUserLimitOtherThanMinusOneIsALimit", -2, 5, R"({"usageCount":0})", nullptr, 200, Outcome::UserLimit,
                  true, false},
        LimitCase{"NegativePerUserLimitWithoutADocumentMayUse", -2, 5, nullptr, nullptr, 200, Outcome::Valid, true, true},
        LimitCase{"TotalAtLimit", -1, 5, nullptr, R"({"totalUsageCount":5})", 200, Outcome::TotalLimit, false, true},
        LimitCase{"TotalBelowLimit", -1, 5, nullptr, R"({"totalUsageCount":4})", 200, Outcome::Valid, false, true},
        LimitCase{"NoTotalsDocument", -1, 5, nullptr, nullptr, 200, Outcome::Valid, false, true},
        LimitCase{"TotalLimitZeroWithoutATotalsDocumentIsValid", -1, 0, nullptr, nullptr, 200, Outcome::Valid, false, true},
        LimitCase{"TotalLimitZeroWithATotalsDocumentIsRefused", -1, 0, nullptr, R"({"totalUsageCount":0})", 200,
                  Outcome::TotalLimit, false, true},
        LimitCase{"TotalLimitNegativeWithUsesIsRefused", -1, -3, nullptr, R"({"totalUsageCount":500})", 200, Outcome::TotalLimit,
                  false, true},
        LimitCase{"MalformedTotalsIsInvalid", -1, 0, nullptr, R"({"totalUsageCount":"many"})", 200, Outcome::Invalid, false,
                  true},
        LimitCase{"FailedReadIsInvalid", 2, 0, nullptr, nullptr, 500, Outcome::Invalid, true, false},
        LimitCase{"MalformedCountIsInvalid", 2, 0, R"({"usageCount":"many"})", nullptr, 200, Outcome::Invalid, true, false}),
    [](const auto& info) { return std::string(info.param.name); });

class PromoRecording : public remotetest::RemoteFixture {
protected:
    // Records one use on top of the given stored documents and returns the operations of the batch
    // that was sent. On a wrong number of batches it returns an empty array, so callers assert the
    // size before indexing.
    boost::json::array recordOnce(const char* usageDoc, const char* totalsDoc, const std::string& orderId = "o2")
    {
        // A test may call this more than once; without clearing, the earlier batch would be
        // counted too and the check for a single one would fail.
        backend.clearRequests();
        backend.on("GET", kTrackingPath, ScriptedReply::json(200, doc(usageDoc)));
        backend.on("GET", kTotalsPath, ScriptedReply::json(200, doc(totalsDoc)));
        backend.on("POST", "/api/batch", ScriptedReply::json(200, R"({"success":true})"));
        auto ok = testsupport::await(PromoUsageService::instance().updatePromoUsage(
            QStringLiteral("b1"), QString::fromStdString(orderId), QStringLiteral("SAVE10"), QStringLiteral("c1")));
        // EXPECT rather than ASSERT, because a fatal assertion returns void and cannot be used in
        // a function that returns a value.
        EXPECT_TRUE(ok && *ok);
        const auto sent = backend.requestsTo("POST", "/api/batch");
        if (sent.size() != 1) {
            ADD_FAILURE() << "expected one batch, got " << sent.size();
            return {};
        }
        // The array is returned by value, since the parsed document is a temporary that ends with
        // this statement.
        return boost::json::parse(sent[0].body).as_object().at("operations").as_array();
    }
};

TEST_F(PromoRecording, FirstUseCreatesBothDocumentsWithCountsOfOne)
{
    auto ops = recordOnce(nullptr, nullptr);
    ASSERT_EQ(ops.size(), 2u);
    // The order of operations is part of what is tested: the customer's record comes first, the
    // totals second.
    const auto& usage = ops[0].as_object();
    EXPECT_EQ(usage.at("type"), "set");
    EXPECT_EQ(usage.at("collectionPath"), "promo_usage_tracking");
    EXPECT_EQ(usage.at("docId"), "b1_SAVE10_c1");
    EXPECT_EQ(usage.at("data").at("usageCount"), 1);
    EXPECT_EQ(usage.at("data").at("orderIds"), boost::json::parse(R"(["o2"])"));
    const auto& totals = ops[1].as_object();
    EXPECT_EQ(totals.at("type"), "set");
    EXPECT_EQ(totals.at("docId"), "b1_SAVE10");
    EXPECT_EQ(totals.at("data").at("totalUsageCount"), 1);
}

// The two counts grow by different rules. The customer's count is the number of distinct order
// ids, so o2 added to o1 gives 2, while o2 recorded again stays at 1. The total adds one per call,
// 41 to 42 and 1 to 2, even for a repeated order.
TEST_F(PromoRecording, LaterUsesWriteBothWholeRecordsAndAnOrderCountedBeforeGrowsOnlyTheTotal)
{
    // A new order: the customer's record gains the id and counts its ids; the total grows by one.
    auto ops = recordOnce(R"({"userId":"c1","promoCode":"SAVE10","businessId":"b1","usageCount":1,"orderIds":["o1"]})",
                          R"({"promoCode":"SAVE10","businessId":"b1","totalUsageCount":41})");
    ASSERT_EQ(ops.size(), 2u);
    EXPECT_EQ(ops[0].at("type"), "set");
    EXPECT_EQ(ops[0].at("docId"), "b1_SAVE10_c1");
    EXPECT_EQ(ops[0].at("data").at("orderIds"), boost::json::parse(R"(["o1","o2"])"));
    EXPECT_EQ(ops[0].at("data").at("usageCount"), 2);
    EXPECT_EQ(ops[0].at("data").at("userId"), "c1");
    // Only presence is checked, as the value depends on the clock. The stored document had no such
    // field, so the update must have written it.
    EXPECT_TRUE(ops[0].at("data").as_object().contains("lastUsedAt"));
    EXPECT_EQ(ops[1].at("type"), "set");
    EXPECT_EQ(ops[1].at("docId"), "b1_SAVE10");
    EXPECT_EQ(ops[1].at("data").at("totalUsageCount"), 42);
    EXPECT_EQ(ops[1].at("data").at("promoCode"), "SAVE10");
    EXPECT_TRUE(ops[1].at("data").as_object().contains("lastUpdatedAt"));

    // The same order again: the customer's record still goes, unchanged; the total still grows.
    ops = recordOnce(R"({"userId":"c1","promoCode":"SAVE10","businessId":"b1","usageCount":1,"orderIds":["o2"]})",
                     R"({"promoCode":"SAVE10","businessId":"b1","totalUsageCount":1})");
    ASSERT_EQ(ops.size(), 2u) << "always both records";
    EXPECT_EQ(ops[0].at("type"), "set");
    EXPECT_EQ(ops[0].at("data").at("orderIds"), boost::json::parse(R"(["o2"])"));
    EXPECT_EQ(ops[0].at("data").at("usageCount"), 1);
    EXPECT_EQ(ops[1].at("data").at("totalUsageCount"), 2);
}

TEST_F(PromoRecording, AFailedReadOrARefusedBatchReportsFalse)
{
    backend.on("GET", kTrackingPath, ScriptedReply::json(503, "{}"));
    // The totals stay readable, so the false below comes from the customer read alone.
    backend.on("GET", kTotalsPath, ScriptedReply::json(200, doc(nullptr)));
    auto ok = testsupport::await(PromoUsageService::instance().updatePromoUsage(QStringLiteral("b1"), QStringLiteral("o1"),
                                                                                QStringLiteral("SAVE10"), QStringLiteral("c1")));
    // Failure is a delivered value of false, not a missing one, hence the two separate checks.
    ASSERT_TRUE(ok);
    EXPECT_FALSE(*ok);
    EXPECT_TRUE(backend.requestsTo("POST", "/api/batch").empty()); // nothing written over an unknown state

    // Now both reads succeed, the totals reply from above still being in place, which leaves the
    // refused batch as the only cause of the second false.
    backend.on("GET", kTrackingPath, ScriptedReply::json(200, doc(nullptr)));
    backend.on("POST", "/api/batch", ScriptedReply::json(500, R"({"success":false,"message":"busy"})"));
    ok = testsupport::await(PromoUsageService::instance().updatePromoUsage(QStringLiteral("b1"), QStringLiteral("o1"),
                                                                           QStringLiteral("SAVE10"), QStringLiteral("c1")));
    ASSERT_TRUE(ok);
    EXPECT_FALSE(*ok);
}

} // namespace
