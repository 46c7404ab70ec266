// The sales history's read of the business's finished till orders over HTTP: a read that fails
// comes back as an error, never as a period without sales; without a business nothing is read.
#include "area_test_support.h"

#include "app/modules/sales_history/shared/sales_history_source.h"

using namespace areatest;
using testsupport::await;
using testsupport::ScriptedReply;

namespace {

using SalesHistorySourceTest = AreaTest;

const QDateTime kFrom(QDate(2026, 3, 1), QTime(0, 0), Qt::UTC);
const QDateTime kTo(QDate(2026, 3, 1), QTime(23, 59, 59), Qt::UTC);

TEST_F(SalesHistorySourceTest, AFailedReadIsAnErrorAndNotAnEmptyDay)
{
    const struct {
        const char* name;
        ScriptedReply reply;
        QString error;
    } rows[] = {
        {"server error", ScriptedReply::json(500, refusal("INTERNAL", "Orders are not available.")),
         QStringLiteral("Orders are not available.")},
        {"refused", ScriptedReply::json(403, refusal("FORBIDDEN", "Not allowed.")),
         QStringLiteral("You do not have permission to perform this action.")},
        {"connection dropped", ScriptedReply::dropped(), QString()},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        backend.clearRequests();
        backend.on("GET", "/api/v1/pos/orders", row.reply);
        RestSalesHistorySource source;
        const auto load = await(source.delivered(QStringLiteral("b1"), kFrom, kTo, {}));
        ASSERT_TRUE(load.has_value());
        EXPECT_TRUE(load->orders.empty());
        EXPECT_FALSE(load->error.isEmpty()) << "a failed read reads as a day without sales";
        if (!row.error.isEmpty()) {
            EXPECT_EQ(load->error, row.error);
        }
        EXPECT_FALSE(backend.requests().empty());
    }
}

// Without a business there is no history to read: nothing is asked and nothing failed.
TEST_F(SalesHistorySourceTest, WithoutABusinessTheHistoryIsEmptyAndNothingIsAsked)
{
    backend.on("GET", "/api/v1/pos/orders", ScriptedReply::json(200, R"({"data":[]})"));
    for (const char* blank : {"", "   "}) {
        SCOPED_TRACE(blank);
        backend.clearRequests();
        RestSalesHistorySource source;
        const auto load = await(source.delivered(QString::fromLatin1(blank), kFrom, kTo, {}));
        ASSERT_TRUE(load.has_value());
        EXPECT_TRUE(load->orders.empty());
        EXPECT_EQ(load->error, QString());
        EXPECT_TRUE(backend.requests().empty());
    }
}

} // namespace
