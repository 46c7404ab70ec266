// The waste history's saves against the fake back end: the product tabs list the period's saves
// by product (a page of saves, cut without asking again), the orders tab lists them by order, a
// save with lines of its own opens and closes, and the summary's days feed the value trend.
#include "app/modules/waste/shared/waste_history_controller.h"
#include "app/modules/waste/shared/waste_history_views.h"
#include "inventory/inventory_fixture.h"
#include "framework/clock.h"
#include "support/async.h"
#include "support/virtual_clock.h"

#include <gtest/gtest.h>

namespace {

using testsupport::ScriptedReply;

// Three catalogue saves (a deal of two lines, a pizza alone, a second pizza save) and one save
// from an order of two lines, newest first as the back end sends them.
const std::string kEntries = invtest::envelope(
    R"J({"Wastes":[)J"
    R"J({"id":"o1","createdDate":"2026-12-20T10:00:00Z","productId":"prd-001","productName":"Burger","wasteQuantity":2,"wasteAmount":650,)J"
    R"J("reasonCode":"003","wasteBatchId":"ob1","sourceProductId":"prd-001","sourceProductName":"Burger","sourceKind":"general",)J"
    R"J("wasteSource":"order_full","orderId":"ord-1","orderNo":42,"customerName":"Ayesha"},)J"
    R"J({"id":"o2","createdDate":"2026-12-20T10:00:00Z","productId":"prd-008","productName":"Pizza","wasteQuantity":1,"wasteAmount":1800,)J"
    R"J("reasonCode":"003","wasteBatchId":"ob1","sourceProductId":"prd-008","sourceProductName":"Pizza","sourceKind":"general",)J"
    R"J("wasteSource":"order_full","orderId":"ord-1","orderNo":42,"customerName":"Ayesha"},)J"
    R"J({"id":"w3","createdDate":"2026-12-19T09:00:00Z","productId":"prd-008","productName":"Pizza","wasteQuantity":1,"wasteAmount":1800,)J"
    R"J("reasonCode":"002","wasteBatchId":"b3","sourceProductId":"prd-008","sourceProductName":"Pizza","sourceKind":"general","wasteSource":"manual"},)J"
    R"J({"id":"w2","createdDate":"2026-12-18T09:00:00Z","productId":"prd-008","productName":"Pizza","wasteQuantity":3,"wasteAmount":1800,)J"
    R"J("reasonCode":"002","wasteBatchId":"b2","sourceProductId":"prd-008","sourceProductName":"Pizza","sourceKind":"general","wasteSource":"manual"},)J"
    R"J({"id":"w1a","createdDate":"2026-12-17T09:00:00Z","productId":"rm-001","productName":"Bun","wasteQuantity":2,"wasteAmount":40,)J"
    R"J("reasonCode":"005","wasteBatchId":"b1","sourceProductId":"deal-1","sourceProductName":"Family Deal","sourceKind":"deal","wasteSource":"manual"},)J"
    R"J({"id":"w1b","createdDate":"2026-12-17T09:00:00Z","productId":"prd-022","productName":"Cola","wasteQuantity":2,"wasteAmount":120,)J"
    R"J("reasonCode":"005","wasteBatchId":"b1","sourceProductId":"deal-1","sourceProductName":"Family Deal","sourceKind":"deal","wasteSource":"manual"})J"
    R"J(]})J");

class WasteHistoryGroups : public invtest::InventoryFixture {
protected:
    void SetUp() override
    {
        InventoryFixture::SetUp();
        backend.on("GET", "/api/v1/wastes", ScriptedReply::json(200, kEntries));
        backend.on("GET", "/api/v1/wastes/report-summary",
                   ScriptedReply::json(200, invtest::envelope(R"({"WasteReportSummary":{"totals":{"entries":6}}})")));
    }
    std::shared_ptr<WasteHistoryController> open(bool phone)
    {
        auto c = std::make_shared<WasteHistoryController>(business, phone);
        c->entries.setPageSize(2);
        testsupport::await(c->reload());
        return c;
    }
    static void turnTo(WasteHistoryController& c, int page)
    {
        c.entries.setPage(page);
        ASSERT_TRUE(testsupport::waitUntil([&] { return !c.entries.loading.value() && c.entries.page.value() == page; }));
    }
    size_t listRequests() const { return backend.requestsTo("GET", "/api/v1/wastes").size(); }
    static QStringList namesOf(const std::vector<waste::BatchGroup>& groups)
    {
        QStringList names;
        for (const auto& g : groups)
            names << g.name + QLatin1Char('/') + QString::number(g.entries.size());
        return names;
    }
};

TEST_F(WasteHistoryGroups, TheProductTabPagesTheSavesByProductWithoutAskingAgain)
{
    auto c = open(false);
    ASSERT_EQ(c->rowsKind(), WasteHistoryRows::batches);
    // Five saves by product, newest first; the order's two lines are two products of one save.
    EXPECT_EQ(c->entries.total.value(), 5);
    EXPECT_EQ(namesOf(c->pageBatchGroups()), (QStringList{QStringLiteral("Burger/1"), QStringLiteral("Pizza/1")}));
    const size_t asked = listRequests();

    struct Step {
        int page;
        QStringList groups;
        size_t rows; // the entries those saves hold
    };
    const Step steps[] = {
        {1, {QStringLiteral("Pizza/1"), QStringLiteral("Pizza/1")}, 2},
        {2, {QStringLiteral("Family Deal/2")}, 2},
        {0, {QStringLiteral("Burger/1"), QStringLiteral("Pizza/1")}, 2},
    };
    for (const Step& s : steps) {
        turnTo(*c, s.page);
        EXPECT_EQ(namesOf(c->pageBatchGroups()), s.groups) << s.page;
        EXPECT_EQ(c->entries.rows.size(), s.rows) << s.page;
    }
    EXPECT_EQ(listRequests(), asked) << "a page of saves is cut from what was read";
    // Refresh reads the period again.
    testsupport::await(c->reload());
    EXPECT_GT(listRequests(), asked);
}

TEST_F(WasteHistoryGroups, ASaveWithLinesOfItsOwnOpensAndANewTabClosesIt)
{
    auto c = open(false);
    turnTo(*c, 2);
    ASSERT_EQ(c->pageBatchGroups().size(), 1u);
    const waste::BatchGroup deal = c->pageBatchGroups().front();
    turnTo(*c, 1);
    const waste::BatchGroup pizza = c->pageBatchGroups().front();

    struct Case {
        const char* what;
        const waste::BatchGroup* group;
        int taps;
        bool open;
    };
    const Case cases[] = {
        {"a deal's two lines open on a tap", &deal, 1, true},
        {"and close on the next", &deal, 1, false},
        {"a product wasted as itself never opens", &pizza, 1, false},
    };
    for (const Case& k : cases) {
        for (int i = 0; i < k.taps; ++i)
            c->toggleBatchExpanded(*k.group);
        EXPECT_EQ(c->isBatchExpanded(*k.group), k.open) << k.what;
    }
    c->toggleBatchExpanded(deal);
    ASSERT_TRUE(c->isBatchExpanded(deal));
    c->setTab(QStringLiteral("2"));
    EXPECT_FALSE(c->isBatchExpanded(deal)) << "another tab starts closed";
}

TEST_F(WasteHistoryGroups, TheOrdersTabListsEachSaveOnceOnTheDesktopAndByProductOnThePhone)
{
    struct Case {
        bool phone;
        size_t orderSaves;
        size_t productSaves;
    };
    // The fake sends every entry whatever the tab asks: four saves, one of them from an order
    // (of two products).
    for (const Case k : {Case{false, 4, 0}, Case{true, 0, 5}}) {
        auto c = open(k.phone);
        c->entries.setPageSize(10);
        c->setTab(QStringLiteral("7"));
        ASSERT_TRUE(testsupport::waitUntil([&] { return !c->entries.loading.value() && c->entries.rows.size() == 6; }));
        EXPECT_EQ(c->pageOrderGroups().size(), k.orderSaves) << k.phone;
        EXPECT_EQ(c->pageBatchGroups().size(), k.productSaves) << k.phone;
        if (!k.phone) {
            const waste::OrderBatchGroup& g = c->pageOrderGroups().front();
            EXPECT_EQ(g.orderLabel(), QStringLiteral("#000042"));
            EXPECT_EQ(g.lines.size(), 2u);
            EXPECT_EQ(g.totalValue(), 2 * 650 + 1800);
        }
    }
    // The raw tabs page entries one by one at the back end.
    auto c = open(false);
    c->setTab(QStringLiteral("5"));
    ASSERT_TRUE(testsupport::waitUntil([&] { return !c->entries.loading.value(); }));
    EXPECT_EQ(c->rowsKind(), WasteHistoryRows::entries);
    EXPECT_TRUE(c->pageBatchGroups().empty());
    EXPECT_TRUE(c->pageOrderGroups().empty());
}

TEST_F(WasteHistoryGroups, TheTrendTakesTheSummarysDaysInTheirOrder)
{
    struct Case {
        const char* what;
        const char* graph;
        std::vector<std::pair<QString, int64_t>> days;
    };
    const Case cases[] = {
        {"two days", R"({"data":[{"day":"2026-12-18","amount":5400},{"day":"2026-12-19","amount":1800}]})",
         {{QStringLiteral("2026-12-18"), 5400}, {QStringLiteral("2026-12-19"), 1800}}},
        {"a day again keeps its place, with its last amount",
         R"({"data":[{"day":"a","amount":1},{"day":"b","amount":2},{"day":"a","amount":3}]})",
         {{QStringLiteral("a"), 3}, {QStringLiteral("b"), 2}}},
        {"a day without a name and a line that is no map are left out",
         R"({"data":[{"amount":7},{"day":"","amount":8},5,{"day":"c"}]})", {{QStringLiteral("c"), 0}}},
        {"no list", R"({"data":{"day":"x"}})", {}},
        {"nothing", R"({})", {}},
    };
    WasteHistoryController c(business, false);
    for (const Case& k : cases) {
        const std::string map = std::string(R"({"graphs":{"waste":)") + k.graph + "}}";
        c.summary.set(WasteReportSummary::fromMap(boost::json::parse(map).as_object()));
        EXPECT_EQ(c.dailyTotalsForChart(), k.days) << k.what;
    }
}

// The period chips on the business's calendar: a restaurant in Karachi (five hours ahead of UTC)
// at half past one in the night is already on its next day. Each chip ends today; the screen opens
// on this month's chip, marked; picked days are the custom chip's.
TEST_F(WasteHistoryGroups, ThePeriodChipsEndTodayOnTheBusinesssCalendar)
{
    fw::ScopedVirtualClock clock;
    business.timezone = QStringLiteral("Asia/Karachi");
    struct Case {
        const char* what;
        QDateTime now; // UTC
        const char* key;
        QDate first;
        QDate last;
    };
    const QDateTime lateEvening(QDate(2026, 12, 20), QTime(20, 30), Qt::UTC); // 01:30 on Monday the 21st in Karachi
    const QDateTime thursday(QDate(2026, 12, 24), QTime(12, 0), Qt::UTC);
    const QDateTime newMonth(QDate(2026, 1, 31), QTime(19, 30), Qt::UTC); // 00:30 on Sunday, February 1st
    const Case cases[] = {
        {"today is the business's day, not the UTC one", lateEvening, "today", QDate(2026, 12, 21), QDate(2026, 12, 21)},
        {"this week on its Monday is that day alone", lateEvening, "week", QDate(2026, 12, 21), QDate(2026, 12, 21)},
        {"this week from its Monday to today", thursday, "week", QDate(2026, 12, 21), QDate(2026, 12, 24)},
        {"a week across the month's start", QDateTime(QDate(2026, 4, 2), QTime(12, 0), Qt::UTC), "week", QDate(2026, 3, 30),
         QDate(2026, 4, 2)},
        {"this month from its first day", thursday, "month", QDate(2026, 12, 1), QDate(2026, 12, 24)},
        {"this month just after the business's midnight", newMonth, "month", QDate(2026, 2, 1), QDate(2026, 2, 1)},
        {"this year from its first day", lateEvening, "year", QDate(2026, 1, 1), QDate(2026, 12, 21)},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        clock->setNow(k.now);
        WasteHistoryController c(business, false);
        EXPECT_EQ(c.today(), k.last);
        EXPECT_EQ(c.periodKey.value(), QStringLiteral("month")) << "the history opens on this month, that chip marked";
        EXPECT_EQ(c.from.value(), QDate(k.last.year(), k.last.month(), 1));
        EXPECT_EQ(c.to.value(), k.last);
        c.choosePeriod(QString::fromLatin1(k.key));
        EXPECT_EQ(c.periodKey.value(), QString::fromLatin1(k.key));
        EXPECT_EQ(c.from.value(), k.first);
        EXPECT_EQ(c.to.value(), k.last);
        // The line under the chips names the same days.
        const QLocale english = QLocale::c();
        EXPECT_EQ(c.periodText(), english.toString(k.first, QStringLiteral("MMM d, yyyy")) + QStringLiteral(" – ")
                                      + english.toString(k.last, QStringLiteral("MMM d, yyyy")));
        // The chip asked the back end again; that load ends before the screen goes.
        ASSERT_TRUE(testsupport::waitUntil([&] { return !c.summaryLoading.value() && !c.entries.loading.value(); }));
    }

    // Picked days mark the custom chip; the chip alone, or days that end before they start, change nothing.
    clock->setNow(thursday);
    WasteHistoryController c(business, false);
    struct Pick {
        const char* what;
        QDate first;
        QDate last;
        const char* key;
        QDate from;
        QDate to;
    };
    const Pick picks[] = {
        {"the custom chip without days", {}, {}, "month", QDate(2026, 12, 1), QDate(2026, 12, 24)},
        {"days picked", QDate(2026, 10, 3), QDate(2026, 11, 9), "custom", QDate(2026, 10, 3), QDate(2026, 11, 9)},
        {"days the wrong way round", QDate(2026, 11, 20), QDate(2026, 11, 2), "custom", QDate(2026, 10, 3), QDate(2026, 11, 9)},
    };
    for (const Pick& p : picks) {
        SCOPED_TRACE(p.what);
        if (p.first.isValid())
            c.chooseCustomPeriod(p.first, p.last);
        else
            c.choosePeriod(QStringLiteral("custom"));
        EXPECT_EQ(c.periodKey.value(), QString::fromLatin1(p.key));
        EXPECT_EQ(c.from.value(), p.from);
        EXPECT_EQ(c.to.value(), p.to);
    }
    ASSERT_TRUE(testsupport::waitUntil([&] { return !c.summaryLoading.value() && !c.entries.loading.value(); }));
}

} // namespace

// A chart's category names: ten characters of a longer name and "…", never half of an emoji or of
// a letter with its mark; the money beside a donut's slice.
TEST(WasteChartTexts, CutLongNamesWholeCharactersAndWriteMoney)
{
    struct Row {
        QString name;
        QString shown;
    };
    const QString face = QString::fromUtf8("\xF0\x9F\x98\x80");  // one character, two code units
    const QString accented = QString::fromUtf8("e\xCC\x81");        // e and its combining accent
    for (const Row& row : {Row{QStringLiteral("Classic Beef Burger"), QStringLiteral("Classic Be…")},
                           Row{QStringLiteral("Chickenroll"), QStringLiteral("Chickenrol…")},
                           Row{QStringLiteral("Ten chars!"), QStringLiteral("Ten chars!")},
                           Row{QStringLiteral("Naan"), QStringLiteral("Naan")},
                           Row{face.repeated(12), face.repeated(10) + QStringLiteral("…")},
                           Row{accented.repeated(11), accented.repeated(10) + QStringLiteral("…")}})
        EXPECT_EQ(waste_charts::shortName(row.name), row.shown) << row.name.toStdString();
    EXPECT_EQ(waste_charts::moneyText(1250), QStringLiteral("Rs. 1250"));
    EXPECT_EQ(waste_charts::moneyText(12.5), QStringLiteral("Rs. 12.50"));
}

