// The stock movements of one item or of every item against the fake back end: whose movements are
// read and under which title, the default range, a search that narrows what was fetched without a
// request (and a whole-range read for every reload while it is typed), and a failed read that
// empties the list with its reason and no toast.
#include "app/core/utils/business_date_time.h"
#include "app/modules/inventory/shared/controllers/inventory_movements_controller.h"
#include "inventory/inventory_fixture.h"
#include "support/caught_toasts.h"
#include "support/virtual_clock.h"

#include <QtCore/QUrlQuery>

using testsupport::await;
using testsupport::ScriptedReply;

namespace {

const char* kPath = "/api/v1/inventory-reads/history-in-range";

// Two movements of a range that holds twelve.
const char* kTwoOfTwelve = R"J({"InventoryHistory":[
    {"productId":"flour","productName":"Flour (Atta)","createdDate":"2026-03-02T10:00:00Z","quantity":25},
    {"productId":"flour","productName":"Flour (Atta) FINE","createdDate":"2026-02-20T10:00:00Z","quantity":10}],
    "Meta":{"total":12}})J";

QUrlQuery queryOf(const testsupport::RecordedRequest& r)
{
    const QString target = QString::fromStdString(r.target);
    return QUrlQuery(target.mid(target.indexOf(u'?') + 1));
}

InventoryInfoData item(const char* id, const char* name)
{
    InventoryInfoData d = InventoryInfoData::empty();
    d.productId = QString::fromLatin1(id);
    d.productName = QString::fromLatin1(name);
    return d;
}

class InventoryMovementsTest : public invtest::InventoryFixture {
protected:
    void SetUp() override
    {
        InventoryFixture::SetUp();
        // 15 March, mid-morning on the business's clock.
        clock->setNow(BusinessDateTime::fromBusinessLocal(QDate(2026, 3, 15), QTime(10, 30)));
    }
    void TearDown() override
    {
        if (controller)
            controller->close();
        controller.reset();
        InventoryFixture::TearDown();
    }
    InventoryMovementsController& open(std::optional<InventoryInfoData> shown)
    {
        controller = std::make_shared<InventoryMovementsController>(business, std::move(shown));
        return *controller;
    }
    std::vector<testsupport::RecordedRequest> sent() const { return backend.requestsTo("GET", kPath); }

    fw::ScopedVirtualClock clock;
    std::shared_ptr<InventoryMovementsController> controller;
};

TEST_F(InventoryMovementsTest, WhoseMovementsAreReadAndUnderWhichTitle)
{
    backend.on("GET", kPath, ScriptedReply::json(200, invtest::envelope(kTwoOfTwelve)));
    const struct {
        const char* name;
        std::optional<InventoryInfoData> shown;
        const char* title;
        const char* productId; // null: none sent
    } rows[] = {
        {"every item", std::nullopt, "History", nullptr},
        {"opened without an item", InventoryInfoData::empty(), "", nullptr},
        {"an item with a blank id", item("  ", "Salt"), "Salt", nullptr},
        {"one item", item(" flour ", "Flour (Atta)"), "Flour (Atta)", "flour"},
    };
    for (const auto& r : rows) {
        const size_t before = sent().size();
        auto& c = open(r.shown);
        EXPECT_EQ(c.screenTitle.value(), QString::fromLatin1(r.title)) << r.name;
        await(c.fetch());
        ASSERT_EQ(sent().size(), before + 1) << r.name;
        const QUrlQuery q = queryOf(sent().back());
        EXPECT_EQ(q.hasQueryItem(QStringLiteral("productId")), r.productId != nullptr) << r.name;
        if (r.productId) {
            EXPECT_EQ(q.queryItemValue(QStringLiteral("productId")), QString::fromLatin1(r.productId)) << r.name;
        }
        // The first page: ten movements from the first, the skip left out.
        EXPECT_EQ(q.queryItemValue(QStringLiteral("limit")), QStringLiteral("10")) << r.name;
        EXPECT_FALSE(q.hasQueryItem(QStringLiteral("skip"))) << r.name;
        EXPECT_EQ(c.rows.value().size(), 2u) << r.name;
        EXPECT_EQ(c.total.value(), 12) << r.name;
        c.close();
    }

    // The range: 180 days of 24 hours before 00:00:59 of today, to the last millisecond of today.
    const QUrlQuery q = queryOf(sent().back());
    const QDateTime start =
        QDateTime::fromString(q.queryItemValue(QStringLiteral("startDate"), QUrl::FullyDecoded), Qt::ISODateWithMs);
    const QDateTime end =
        QDateTime::fromString(q.queryItemValue(QStringLiteral("endDate"), QUrl::FullyDecoded), Qt::ISODateWithMs);
    EXPECT_EQ(start, BusinessDateTime::fromBusinessLocal(QDate(2025, 9, 16), QTime(0, 0, 59)));
    EXPECT_EQ(end, BusinessDateTime::fromBusinessLocal(QDate(2026, 3, 15), QTime(23, 59, 59, 999)));
}

TEST_F(InventoryMovementsTest, ASearchNarrowsWhatWasFetchedAndReloadsReadTheWholeRange)
{
    backend.on("GET", kPath, ScriptedReply::json(200, invtest::envelope(kTwoOfTwelve)));
    auto& c = open(item("flour", "Flour (Atta)"));
    await(c.fetch());
    ASSERT_EQ(sent().size(), 1u);

    // Typed in quick succession: once the typing stops, the fetched rows are narrowed, any case.
    c.onSearchChanged(QStringLiteral("fi"));
    clock->advance(std::chrono::milliseconds(100));
    c.onSearchChanged(QStringLiteral("Fine"));
    clock->advance(std::chrono::milliseconds(199));
    EXPECT_EQ(c.rows.value().size(), 2u);
    clock->advance(std::chrono::milliseconds(1));
    ASSERT_EQ(c.rows.value().size(), 1u);
    EXPECT_EQ(c.rows.value()[0].productName, QStringLiteral("Flour (Atta) FINE"));
    EXPECT_EQ(sent().size(), 1u);

    // While the search is typed a page change loads nothing.
    c.setPage(1);
    EXPECT_EQ(c.page.value(), 0);
    EXPECT_EQ(sent().size(), 1u);

    // A new range reloads the whole range to search in, and the search narrows it.
    ASSERT_TRUE(c.applyRange(QDate(2026, 3, 1), QDate(2026, 3, 10)));
    ASSERT_TRUE(testsupport::waitUntil([&] { return sent().size() == 2u && !c.isLoading.value(); }));
    QUrlQuery q = queryOf(sent().back());
    EXPECT_EQ(q.queryItemValue(QStringLiteral("limit")), QStringLiteral("5000"));
    EXPECT_FALSE(q.hasQueryItem(QStringLiteral("skip")));
    EXPECT_EQ(QDateTime::fromString(q.queryItemValue(QStringLiteral("startDate"), QUrl::FullyDecoded), Qt::ISODateWithMs),
              BusinessDateTime::fromBusinessLocal(QDate(2026, 3, 1), QTime(0, 0, 59)));
    EXPECT_EQ(QDateTime::fromString(q.queryItemValue(QStringLiteral("endDate"), QUrl::FullyDecoded), Qt::ISODateWithMs),
              BusinessDateTime::fromBusinessLocal(QDate(2026, 3, 10), QTime(23, 59, 59)));
    EXPECT_EQ(c.rows.value().size(), 1u);

    // The search erased: the first page again, paged as before.
    c.onSearchChanged(QString());
    clock->advance(std::chrono::milliseconds(200));
    ASSERT_TRUE(testsupport::waitUntil([&] { return sent().size() == 3u && !c.isLoading.value(); }));
    q = queryOf(sent().back());
    EXPECT_EQ(q.queryItemValue(QStringLiteral("limit")), QStringLiteral("10"));
    EXPECT_EQ(c.rows.value().size(), 2u);

    // Paging again: the second page skips the first ten.
    c.setPage(1);
    ASSERT_TRUE(testsupport::waitUntil([&] { return sent().size() == 4u && !c.isLoading.value(); }));
    EXPECT_EQ(queryOf(sent().back()).queryItemValue(QStringLiteral("skip")), QStringLiteral("10"));
}

TEST_F(InventoryMovementsTest, AFailedReadEmptiesTheListWithItsReasonAndNoToast)
{
    backend.on("GET", kPath, ScriptedReply::json(200, invtest::envelope(kTwoOfTwelve)));
    auto& c = open(std::nullopt);
    await(c.fetch());
    ASSERT_EQ(c.rows.value().size(), 2u);

    backend.on("GET", kPath,
               ScriptedReply::json(500, R"({"success":false,"error":{"code":"SERVER_ERROR","message":"history down"}})"));
    testsupport::CaughtToasts toasts(testsupport::CaughtToasts::Kinds::All);
    await(c.fetch());
    EXPECT_TRUE(c.rows.value().empty());
    EXPECT_EQ(c.total.value(), 0);
    EXPECT_FALSE(c.listing.error.value().isEmpty());
    EXPECT_TRUE(toasts.caught.isEmpty()) << toasts.said();
}

} // namespace
