// Receiving stock: the typed fields (money as exact decimal text, quantities clamped once,
// calendar-date expiry), the purchase cost and average in minor units, the save's body against
// the fake back end, and a save retried after a time-out the server committed, which the fake
// applies once because the retry sends the same line ids.
#include "app/modules/inventory/shared/controllers/stock_in_controller.h"
#include "app/modules/inventory/shared/controllers/stock_in_request.h"
#include "app/modules/inventory/shared/controllers/supplier_demand_picker.h"
#include "app/core/session/app_config_store.h"
#include "app/core/session/app_config_sync.h"
#include "app/modules/base/controller_dialogs.h"
#include "framework/completer.h"
#include "inventory/inventory_fixture.h"
#include "support/virtual_clock.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QSet>

#include <functional>
#include <mutex>

using testsupport::await;
using testsupport::ScriptedReply;
using namespace Qt::StringLiterals;

namespace {

// Plain digits with at most one point are accepted, and blanks around them are ignored. "1.005"
// must give 101: the digits are read as decimal text and the half is rounded up, whereas a binary
// double holds slightly less than 1.005 and would round to 100. Signs, exponents, grouping commas,
// words and empty text give no amount at all, which callers can tell from the valid amount 0.
TEST(StockInFields, TypedMoneyIsExactDecimalText)
{
    const std::pair<const char*, std::optional<int64_t>> rows[] = {{"60", 6000},
                                                                   {"12.5", 1250},
                                                                   {"1.005", 101},
                                                                   {" 0.10 ", 10},
                                                                   {".5", 50},
                                                                   {"7.", 700},
                                                                   {"0", 0},
                                                                   {"nan", std::nullopt},
                                                                   {"inf", std::nullopt},
                                                                   {"1e400", std::nullopt},
                                                                   {"1e3", std::nullopt},
                                                                   {"-1", std::nullopt},
                                                                   {"", std::nullopt},
                                                                   {"1,000", std::nullopt},
                                                                   {"12.5.1", std::nullopt}};
    for (const auto& [text, minor] : rows)
        EXPECT_EQ(stock_in::moneyMinorFromText(QString::fromLatin1(text)), minor) << text;
    // The way back from minor units to text: 3333 becomes 33 and 33 hundredths.
    EXPECT_EQ(stock_in::minorText(3333), QStringLiteral("33.33"));
}

// Quantities never fail as money does: what cannot be read as a whole number becomes 0, and "2.5"
// becomes 0 as well instead of being cut to 2. The accepted range is 0 to 999999, so 1500000 comes
// down to its top and -3 up to its bottom.
TEST(StockInFields, QuantitiesAreClampedAtTheField)
{
    const std::pair<const char*, int64_t> rows[] = {{"5", 5},  {" 12 ", 12}, {"1500000", 999999},
                                                    {"-3", 0}, {"abc", 0},   {"2.5", 0}};
    for (const auto& [text, qty] : rows)
        EXPECT_EQ(stock_in::quantityFromText(QString::fromLatin1(text)), qty) << text;
}

// The result is a bare date with no time or zone in it, so it cannot slip to a neighbouring day.
// Blank text and text that is no date both give no value.
TEST(StockInFields, ExpiryStaysACalendarDate)
{
    EXPECT_EQ(stock_in::expiryFromText(QStringLiteral("2026-05-01")), QDate(2026, 5, 1));
    EXPECT_EQ(stock_in::expiryFromText(QStringLiteral(" ")), std::nullopt);
    EXPECT_EQ(stock_in::expiryFromText(QStringLiteral("soon")), std::nullopt);
}

// The calendar opens on the stored day only while it is still to come; what the cell shows and
// what a picked day stores.
TEST(StockInFields, TheExpiryPickerRunsFromTodayToFifteenYearsOn)
{
    // A day close to the end of the year shows how the last day is found: 2026 plus fifteen is
    // 2041, and the range runs on to December 31 of that year instead of stopping at December 30.
    const QDate today(2026, 12, 30);
    const struct {
        const char* stored;
        QDate initial;
        const char* shown;
    } rows[] = {
        {"", today, ""},
        {"2031-12-31", QDate(2031, 12, 31), "Dec 31, 2031"},
        {"2026-12-30", today, "Dec 30, 2026"},
        {"2025-12-31", today, "Dec 31, 2025"}, // already past: today
        {"soon", today, ""},                   // no date: nothing shown, today
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.stored);
        // The stored text moves only the day the calendar opens on. First and last depend on
        // `today` alone, and the cell goes on showing a date that is already past, such as "Dec
        // 31, 2025".
        const auto days = stock_in::expiryPickerDays(QString::fromLatin1(row.stored), today);
        EXPECT_EQ(days.first, today);
        EXPECT_EQ(days.last, QDate(2041, 12, 31));
        EXPECT_EQ(days.initial, row.initial);
        EXPECT_EQ(stock_in::expiryCellText(QString::fromLatin1(row.stored)), QString::fromLatin1(row.shown));
    }
    // Months and days below ten are padded, so March 5 is stored as "03-05" and can be read again
    // by `expiryFromText`.
    EXPECT_EQ(stock_in::expiryForStorage(QDate(2027, 3, 5)), QStringLiteral("2027-03-05"));
    EXPECT_EQ(stock_in::expiryForStorage(QDate(2031, 11, 20)), QStringLiteral("2031-11-20"));
}

// A raw material priced at 80 and counted in kg unless told otherwise. The type matters to the
// request builder: "CP" makes a composite, which it refuses to stock.
Product stockProduct(const char* id, const char* name = "Flour", const char* type = "RM")
{
    Product p;
    p.id = QString::fromLatin1(id);
    p.productName = QString::fromLatin1(name);
    p.productType = QString::fromLatin1(type);
    p.sellingPrice = 80;
    p.unitCode = QStringLiteral("kg");
    return p;
}

// A stock summary with a single entry, stored under the product's own id because the builder looks
// a row's stock up by product. The remaining values are those of an empty entry.
InventoryInfo summaryOf(const char* id, int64_t onHand, int64_t averageMinor)
{
    InventoryInfo info;
    InventoryInfoData d = InventoryInfoData::empty();
    d.productId = QString::fromLatin1(id);
    d.totalQuantity = onHand;
    d.averageUnitCostMinor = averageMinor;
    info.insert(d.productId, d);
    return info;
}

// The lines of one delivery of flour, with the costs typed, into the stock summary given.
StockInBody flourDelivery(int64_t quantity, const char* unitCost, const char* total, int64_t onHand, int64_t average)
{
    // Quantity goes in as a number but both costs as raw text, so the builder does the reading and
    // rounding under test. An empty string stands for a cell nobody typed in.
    StockInRow row;
    row.product = stockProduct("flour");
    row.quantity = quantity;
    row.unitCostText = QString::fromLatin1(unitCost);
    row.totalCostText = QString::fromLatin1(total);
    // A session made afresh for each call, so nothing is carried from one delivery to the next;
    // the stock and average passed in are all that links them.
    StockInSession session;
    return StockInRequest::buildLines({row}, summaryOf("flour", onHand, average), StockInDocument{}, QStringLiteral("b1"),
                                      session, QDateTime::currentDateTimeUtc());
}

// Money is rounded at two places with different rules. A unit cost is rounded half up to a minor
// unit, so 12.345 becomes 1235, and the line total is that rounded cost times the quantity, 3 ×
// 1235 = 3705. The average drops its fraction: (7 × 1000 + 3705) / 10 = 1070.5 is kept as 1070.
TEST(StockInRequestLines, PurchaseCostAndAverageInMinorUnits)
{
    struct Row {
        const char* name;
        int64_t onHand, average, quantity;
        const char* unitCost;
        const char* total;
        const char* perUnit; // the purchase price of one unit as sent
        int64_t unitMinor, lineMinor, after, newAverage;
    };
    // The less obvious rows: with -5 on hand the old stock has no weight, so the average is 2000 /
    // 10 = 200 and not 2000 / 5, though the units after are still 5. A total of 100 over 3 gives
    // 3333 a unit and a line of 9999, one short of the typed 10000. Two free units join 6 at 700
    // as 4200 / 8 = 525.
    const Row rows[] = {
        {"10 at 50.00, 5 at 60", 10, 5000, 5, "60", "", "60", 6000, 30000, 15, 5333},
        {"nothing on hand", 0, 0, 4, "12.5", "", "12.5", 1250, 5000, 4, 1250},
        {"1.005 is 101 minor", 0, 0, 1, "1.005", "", "1.005", 101, 101, 1, 101},
        {"3 at 12.345 into 7 at 10.00", 7, 1000, 3, "12.345", "", "12.345", 1235, 3705, 10, 1070},
        {"stock below zero weighs nothing", -5, 100, 10, "2", "", "2", 200, 2000, 5, 200},
        {"a typed total is spread over the units", 0, 0, 3, "", "100", "33.3333", 3333, 9999, 3, 3333},
        {"no cost weighs in at nothing", 6, 700, 2, "", "", "0", 0, 0, 8, 525},
    };
    for (const auto& r : rows) {
        const auto built = flourDelivery(r.quantity, r.unitCost, r.total, r.onHand, r.average);
        // Both stops guard the access to the first line below: a refused body may hold no lines.
        ASSERT_FALSE(built.refusal) << r.name;
        ASSERT_EQ(built.lines.size(), 1u) << r.name;
        const Inventory& l = built.lines[0];
        // Compared as decimals, so 33.3333 has to match digit for digit with no tolerance.
        EXPECT_EQ(l.perUnitPrice, *Decimal::parse(r.perUnit)) << r.name;
        EXPECT_EQ(l.purchaseUnitCostMinor, r.unitMinor) << r.name;
        EXPECT_EQ(l.lineTotalCostMinor, r.lineMinor) << r.name;
        // A negative stock is reported as it was, even though it counts as zero in the average.
        EXPECT_EQ(l.quantityBefore, r.onHand) << r.name;
        EXPECT_EQ(l.quantityAfter, r.after) << r.name;
        EXPECT_EQ(l.previousAverageUnitCostMinor, r.average) << r.name;
        EXPECT_EQ(l.newAverageUnitCostMinor, r.newAverage) << r.name;
        // The line serialises to valid JSON whatever was typed.
        EXPECT_NO_THROW((void)boost::json::parse(boost::json::serialize(l.toMap()))) << r.name;
    }
}

// One product received four times, each costed against the stock as the one before left it
// (sales in between lower the units, never the average). Worked by hand:
//   10 at 50.00 into nothing:            (0 + 50,000) / 10               = 5,000
//   5 at 60.00 into 10 at 5,000:         (50,000 + 30,000) / 15          = 5,333 (5,333.33)
//   3 for a total of 20.00 into 15:      unit 6.6667 is 667, 3 × 667 = 2,001
//                                        (15 × 5,333 + 2,001) / 18       = 4,555 (4,555.33)
//   sold down to 2; 2 at 100.00:         (2 × 4,555 + 20,000) / 4        = 7,277 (7,277.5)
TEST(StockInRequestLines, TheAverageAfterSeveralStockInsWeighsWhatIsOnHand)
{
    // `soldSince` is taken off before the delivery is costed; the last four columns are what the
    // built line must then hold.
    const struct {
        int64_t soldSince;
        int64_t quantity;
        const char* unitCost;
        const char* total;
        int64_t unitMinor, lineMinor, after, average;
    } deliveries[] = {
        {0, 10, "50", "", 5000, 50000, 10, 5000},
        {0, 5, "60.00", "", 6000, 30000, 15, 5333},
        {0, 3, "", "20", 667, 2001, 18, 4555},
        {16, 2, "100", "", 10000, 20000, 4, 7277},
    };
    // The running state between deliveries. It starts at nothing on hand and is afterwards taken
    // from the built lines, so a wrong result in one delivery shows in the following ones too.
    int64_t onHand = 0;
    int64_t average = 0;
    for (const auto& d : deliveries) {
        SCOPED_TRACE(d.quantity);
        // Sales change the units only: before the last delivery 18 - 16 = 2 remain, still at the
        // average 4555.
        onHand -= d.soldSince;
        const auto built = flourDelivery(d.quantity, d.unitCost, d.total, onHand, average);
        ASSERT_FALSE(built.refusal);
        ASSERT_EQ(built.lines.size(), 1u);
        const Inventory& l = built.lines[0];
        EXPECT_EQ(l.quantityBefore, onHand);
        EXPECT_EQ(l.previousAverageUnitCostMinor, average);
        EXPECT_EQ(l.purchaseUnitCostMinor, d.unitMinor);
        EXPECT_EQ(l.lineTotalCostMinor, d.lineMinor);
        EXPECT_EQ(l.quantityAfter, d.after);
        EXPECT_EQ(l.newAverageUnitCostMinor, d.average);
        // The next delivery starts from what this line says it left behind, as a server that
        // stored the line would report it.
        onHand = l.quantityAfter;
        average = l.newAverageUnitCostMinor;
    }
}

// Goes through the answers of `buildLines` from harmless to refused by changing the same two rows
// step by step, so each later block depends on the quantities set before it.
TEST(StockInRequestLines, RefusalsAndLeftOutRows)
{
    StockInSession session;
    // Its quantity is left at the default, and that is why the first build passes although
    // composites may not be stocked.
    StockInRow composite;
    composite.product = stockProduct("cp", "Burger", "CP");
    StockInRow flour;
    flour.product = stockProduct("flour");
    flour.quantity = 2;
    flour.expiryText = QStringLiteral("2026-05-01");
    // A composite with no quantity does not block; only rows with a quantity become lines.
    auto built =
        StockInRequest::buildLines({composite, flour}, {}, {}, QStringLiteral("b1"), session, QDateTime::currentDateTimeUtc());
    ASSERT_FALSE(built.refusal);
    ASSERT_EQ(built.lines.size(), 1u);
    const auto map = built.lines[0].toMap();
    // Only the first ten characters are compared, the date itself, whatever the serialised value
    // carries after it.
    EXPECT_EQ(QString::fromStdString(std::string(map.at("expiryDate").as_string())).left(10), QStringLiteral("2026-05-01"));
    // A batch that was not typed is left out of the line altogether instead of being sent as empty
    // text.
    EXPECT_FALSE(map.contains("batchNumber"));

    // One composite with a quantity now refuses the whole body, even though the flour row beside
    // it is valid.
    composite.quantity = 1;
    built =
        StockInRequest::buildLines({composite, flour}, {}, {}, QStringLiteral("b1"), session, QDateTime::currentDateTimeUtc());
    EXPECT_EQ(built.refusal, StockInRequest::kNotEligible);
    // A row with quantity 0 makes no line, and a body without lines is refused with a message of
    // its own.
    flour.quantity = 0;
    built = StockInRequest::buildLines({flour}, {}, {}, QStringLiteral("b1"), session, QDateTime::currentDateTimeUtc());
    EXPECT_EQ(built.refusal, StockInRequest::kNoQuantity);

    // The same product twice would go out under one line id, and the back end would keep only
    // one of the two deliveries: refused, nothing to send.
    flour.quantity = 2;
    // A copy of the row, so the product is the same; the different quantity does not make it a
    // different line.
    StockInRow again = flour;
    again.quantity = 3;
    built = StockInRequest::buildLines({flour, again}, {}, {}, QStringLiteral("b1"), session,
                                       QDateTime::currentDateTimeUtc());
    EXPECT_EQ(built.refusal, StockInRequest::kDuplicateLineId);
    // A refusal leaves no partial body behind that a caller could send by mistake.
    EXPECT_TRUE(built.lines.empty());
}

// The stock-in writes of a careful server: each line id is applied once; a repeated id is skipped.
struct FakeStock {
    // Held for the whole of `apply`, so two requests handled at once cannot both find the same id
    // unapplied.
    std::mutex lock;
    // The ids taken in so far, over all requests. This is what makes a repeated delivery harmless.
    QSet<QString> appliedIds;
    // Counts only what came in through this object and starts from nothing, so the 10 flour of the
    // scripted stock summary is not part of it.
    std::map<QString, int64_t> onHand;
    // Counts requests, not lines, and includes repeated ones.
    int stockInCalls = 0;
    // Set before the first save, it makes the first request end in a time-out after its lines were
    // applied.
    bool dropFirstReply = false;

    // Applies a request line by line and answers with how many were written and how many were
    // skipped as known. A retry of a one-line delivery is answered with 0 written and 1 skipped,
    // which together still account for the one line sent.
    ScriptedReply apply(const testsupport::RecordedRequest& r)
    {
        std::lock_guard guard(lock);
        ++stockInCalls;
        const auto body = boost::json::parse(r.body).as_object();
        int written = 0;
        int skipped = 0;
        for (const auto& line : body.at("historyLines").as_array()) {
            const auto& o = line.as_object();
            const QString id = QString::fromStdString(std::string(o.at("id").as_string()));
            // The id alone decides: a line with a known id is skipped without looking at its
            // product or quantity.
            if (appliedIds.contains(id)) {
                ++skipped;
                continue;
            }
            appliedIds.insert(id);
            onHand[QString::fromStdString(std::string(o.at("productId").as_string()))] += o.at("quantity").to_number<int64_t>();
            ++written;
        }
        // Checked only after the loop has stored the lines. Checked earlier, the retry would find
        // nothing applied and the tests would no longer cover a write that succeeded unheard.
        if (stockInCalls == 1 && dropFirstReply)
            return ScriptedReply::json(
                504, R"({"success":false,"error":{"code":"GATEWAY_TIMEOUT","message":"timed out"}})"); // committed, but the
                                                                                                       // caller hears a time-out
        return ScriptedReply::json(200,
                                   invtest::envelope(R"({"historyWritten":)" + std::to_string(written)
                                                     + R"(,"historySkippedExisting":)" + std::to_string(skipped) + "}"));
    }
};

// The base for the controller tests: scripted reads for products, stock and suppliers, and a
// stock-in endpoint backed by `FakeStock`. Tests script another reply or change the business first
// and then call `openLoaded`, since the controller reads both when it is made and loaded.
class StockInTest : public invtest::InventoryFixture {
protected:
    // The products cover the three cases the grid distinguishes: a raw material with stock, a
    // general product without any, and a composite that gets no row. Flour starts at 10 units with
    // an average of 5000 minor units, the figures behind the averages expected further down.
    void SetUp() override
    {
        InventoryFixture::SetUp();
        backend.on("GET", "/api/v1/inventory-reads/products-with-inventory-info",
                   ScriptedReply::json(200, invtest::envelope(R"({"Products":[
                       {"id":"flour","productName":"Flour","productType":"RM","sellingPrice":-1,"unitCode":"kg","businessId":"b1"},
                       {"id":"bun","productName":"Bun","productType":"G","sellingPrice":80,"businessId":"b1","categoryId":"c1"},
                       {"id":"meal","productName":"Meal","productType":"CP","sellingPrice":300,"businessId":"b1"}],
                       "InventoryInfo":{"flour":{"productId":"flour","totalQuantity":10,"averageUnitCostMinor":5000}}})")));
        backend.on("GET", "/api/v1/vendors",
                   ScriptedReply::json(200,
                                       R"({"success":true,"data":[{"id":"v1","name":"Fresh Farms","phoneNo":"0300"}],)"
                                       R"("meta":{"pagination":{"page":1,"hasNext":false}}})"));
        // The stock summary served by itself repeats the figures of the product read, so both
        // reads give the same starting average.
        backend.on(
            "GET", "/api/v1/inventory-reads/info",
            ScriptedReply::json(
                200,
                invtest::envelope(
                    R"({"InventoryInfo":{"flour":{"productId":"flour","totalQuantity":10,"averageUnitCostMinor":5000}}})")));
        // The reply is worked out per request by `stock`, so the totals it keeps can be checked
        // after the saves.
        backend.onRequest("POST", "/api/v1/inventory-writes/stock-in",
                          [this](const testsupport::RecordedRequest& r) { return stock.apply(r); });
    }
    void TearDown() override
    {
        // Null when a test never opened a controller.
        if (controller)
            controller->close();
        // The controller is let go before the base fixture is torn down, since it was built on
        // that fixture's business and back end.
        controller.reset();
        InventoryFixture::TearDown();
    }
    // Builds a controller from the business as it is at this moment and waits for its load.
    // Calling it again replaces the controller, so a reference from an earlier call must not be
    // used afterwards, and nothing typed there carries over.
    StockInController& openLoaded()
    {
        controller = std::make_shared<StockInController>(business);
        await(controller->load());
        return *controller;
    }
    // The ids in the order they were sent, so comparing two results checks the order of the lines
    // as well as their ids.
    static std::vector<QString> lineIds(const testsupport::RecordedRequest& r)
    {
        std::vector<QString> ids;
        const boost::json::value body = boost::json::parse(r.body);
        for (const auto& l : body.at("historyLines").as_array())
            ids.push_back(QString::fromStdString(std::string(l.at("id").as_string())));
        return ids;
    }

    // Lives as long as the fixture, because the reply handler set in `SetUp` refers to it.
    FakeStock stock;
    std::shared_ptr<StockInController> controller;
};

// Follows one save from typed cells to the request. Flour is costed by unit and the bun by total,
// and only the bun gets a new selling price, so both ways of costing and both a changed and an
// unchanged product appear in a single body.
TEST_F(StockInTest, SaveSendsTheHistoryLinesAndTheWholeProductsWithTheChangedSellingPrice)
{
    auto& c = openLoaded();
    // The composite is not a stock-in product; the other two are rows of the grid.
    ASSERT_EQ(c.visibleRows.value().size(), 2u);
    // The units on hand from the summary, as text for the cell.
    EXPECT_EQ(c.visibleRows.value()[0].availableQty, QStringLiteral("10"));
    c.setQuantity(QStringLiteral("flour"), QStringLiteral("5"));
    c.setUnitCost(QStringLiteral("flour"), QStringLiteral("60"));
    c.setQuantity(QStringLiteral("bun"), QStringLiteral("3"));
    c.setTotalCost(QStringLiteral("bun"), QStringLiteral("100"));
    c.setSellingPrice(QStringLiteral("bun"), QStringLiteral("90"));
    // The cell shows 100 / 3 with all its digits, while the request below carries 33.3333 and 3333
    // minor units for the same line.
    EXPECT_EQ(c.visibleRows.value()[1].unitCost, QStringLiteral("33.333333333333336"));
    EXPECT_EQ(c.visibleRows.value()[0].totalCost, QStringLiteral("300"));
    c.selectSupplier(QStringLiteral("v1"));
    // The blanks around the number are there on purpose: the body must hold "INV-7" without them,
    // in the lines and in the document part.
    c.invoiceNumber.text.set(QStringLiteral(" INV-7 "));

    ASSERT_EQ(await(c.save()), true);
    const auto posts = backend.requestsTo("POST", "/api/v1/inventory-writes/stock-in");
    ASSERT_EQ(posts.size(), 1u);
    auto body = boost::json::parse(posts[0].body).as_object();
    // Each product that took stock goes back whole, as read, once, with the price typed here.
    ASSERT_TRUE(body.contains("products"));
    const auto products = body.at("products").as_array();
    // Taken out once copied, because the products are checked field by field and the rest is
    // compared as a whole.
    body.erase("products");
    ASSERT_EQ(products.size(), 2u);
    EXPECT_EQ(products[0].at("id"), "flour");
    EXPECT_EQ(products[0].at("productName"), "Flour");
    EXPECT_EQ(products[0].at("unitCode"), "kg");
    // Flour's price was not touched, so the -1 it was read with goes back unchanged.
    EXPECT_EQ(products[0].at("sellingPrice").to_number<int64_t>(), -1);
    EXPECT_EQ(products[1].at("id"), "bun");
    EXPECT_EQ(products[1].at("categoryId"), "c1");
    EXPECT_EQ(products[1].at("sellingPrice").to_number<int64_t>(), 90);
    // Ids and times differ per run; everything else is the golden body.
    for (auto& l : body["historyLines"].as_array()) {
        auto& o = l.as_object();
        // The id cannot be predicted, but its length can be checked before it is removed.
        EXPECT_EQ(o["id"].as_string().size(), 32u);
        o.erase("id");
        o.erase("createdDate");
        // The supplier copied into the line has a creation time of its own, which must go as well
        // before the comparison.
        o["vendorInfo"].as_object().erase("createdDate");
    }
    // Worked through for flour: 10 × 5000 + 5 × 6000 = 80000 over 15 units is 5333. For the bun,
    // the typed total stays 100 in `totalPrice`, while the minor-unit total is 3 × 3333 = 9999. A
    // product without a unit code or category sends empty text for it.
    EXPECT_EQ(body, boost::json::parse(R"({"businessId":"b1","historyLines":[
        {"businessId":"b1","productId":"flour","productType":"RM","productName":"Flour","categoryId":"","quantity":5,
         "sellingPrice":-1,"perUnitPrice":60.0,"totalPrice":300,"unitCode":"kg","eventType":"stock_purchase",
         "quantityBefore":10,"quantityAfter":15,"previousAverageUnitCostMinor":5000,"newAverageUnitCostMinor":5333,
         "purchaseUnitCostMinor":6000,"lineTotalCostMinor":30000,"invoiceNumber":"INV-7",
         "vendorInfo":{"id":"v1","name":"Fresh Farms","contactPersonName":"","phoneNo":"0300","status":"","imageUrl":"",
                       "email":"","address":"","notes":"","businessId":""}},
        {"businessId":"b1","productId":"bun","productType":"G","productName":"Bun","categoryId":"c1","quantity":3,
         "sellingPrice":90,"perUnitPrice":33.3333,"totalPrice":100,"unitCode":"","eventType":"stock_purchase",
         "quantityBefore":0,"quantityAfter":3,"previousAverageUnitCostMinor":0,"newAverageUnitCostMinor":3333,
         "purchaseUnitCostMinor":3333,"lineTotalCostMinor":9999,"invoiceNumber":"INV-7",
         "vendorInfo":{"id":"v1","name":"Fresh Farms","contactPersonName":"","phoneNo":"0300","status":"","imageUrl":"",
                       "email":"","address":"","notes":"","businessId":""}}],
        "documentMeta":{"invoiceNumber":"INV-7","supplierId":"v1"}})"));
    EXPECT_TRUE(c.saved.value());
}

// A new selling price typed into a row reaches the catalogue only where the profile offers the
// selling price to that product's type.
TEST_F(StockInTest, ANewSellingPriceIsSentOnlyForATypeOfferedThePriceField)
{
    // The bun is a general product stored at 80, and 90 is typed for it in both cases; only the
    // types listed in the rule change.
    const struct {
        const char* name;
        const char* types;
        bool sent;
    } cases[] = {
        {"offered to general products", R"(["G"])", true},
        {"offered to raw materials only", R"(["RM"])", false},
    };
    for (const auto& t : cases) {
        SCOPED_TRACE(t.name);
        // `types` is already a JSON array and goes into the text as it is; the braces that follow
        // close the field rule, the overrides and the whole object.
        business.inventoryConfig = jsonio::JsonMap(
            boost::json::parse(std::string(R"({"inventoryEnabled":true,"profile":"custom","fieldPacks":{"core":true,"retail":true},)"
                                           R"("fieldOverrides":{"sellingPrice":{"enabled":true,"productTypes":)")
                               + t.types + "}}}")
                .as_object());
        // The controller of the previous case is closed before `openLoaded` replaces it; in the
        // first case there is none yet.
        if (controller)
            controller->close();
        // Drops the previous case's requests, so that the check for exactly one request holds in
        // the second case too.
        backend.clearRequests();
        auto& c = openLoaded();
        c.setQuantity(QStringLiteral("bun"), QStringLiteral("3"));
        c.setUnitCost(QStringLiteral("bun"), QStringLiteral("30"));
        c.setSellingPrice(QStringLiteral("bun"), QStringLiteral("90"));
        // On failure the last toast is printed, as it usually holds the reason the save was
        // refused.
        ASSERT_EQ(await(c.save()), true) << (toasts.empty() ? std::string() : toasts.back().message.toStdString());
        const auto posts = backend.requestsTo("POST", "/api/v1/inventory-writes/stock-in");
        ASSERT_EQ(posts.size(), 1u);
        const auto body = boost::json::parse(posts[0].body).as_object();
        const auto& line = body.at("historyLines").as_array().at(0).as_object();
        // Where the price is not offered, the typed 90 is passed over without an error, and the
        // line carries the stored 80.
        EXPECT_EQ(line.at("sellingPrice").to_number<int64_t>(), t.sent ? 90 : 80);
        const auto& products = body.at("products").as_array();
        ASSERT_EQ(products.size(), 1u) << "the product that took stock goes back either way";
        EXPECT_EQ(products[0].at("sellingPrice").to_number<int64_t>(), t.sent ? 90 : 80);
    }
}

// Hands a supplier back as a finished picker would. The parameter is taken by value and so lives
// in the coroutine itself, which lets the picker lambda remain a plain function and the caller
// change its variable later.
QCoro::Task<std::optional<VendorInfo>> handBack(std::optional<VendorInfo> supplier)
{
    co_return supplier;
}

// A supplier handed back by the picker is kept either way; one without a phone number is told as
// an invalid contact, and only one with a number may go on to the save. The review's picker
// (selectVendor) takes it the same way, and closed without a supplier changes nothing.
TEST_F(StockInTest, APickedSupplierWithoutAPhoneNumberIsKeptButToldAsAnInvalidContact)
{
    auto& c = openLoaded();
    // Read by the picker each time it is opened, so changing it here decides what the next
    // `selectVendor` receives. Without a value it acts as a picker closed without a choice.
    std::optional<VendorInfo> answer;
    c.setSupplierPicker([&answer](const Business& of) {
        EXPECT_EQ(of.id, QStringLiteral("b1")) << "the stock-in's own business";
        return handBack(answer);
    });
    for (const bool throughReview : {false, true}) {
        SCOPED_TRACE(throughReview ? "the review's picker" : "the phone's picker");
        // Cleared so that the second route cannot pass on the supplier left selected by the first.
        c.selectedSupplier.set(VendorInfo::empty());
        const struct {
            const char* id;
            const char* name;
            const char* phone;
            // Whether the phone number counts as present. A number made of blanks is treated like
            // a missing one, as the last pick shows.
            bool usable;
        } picks[] = {
            {"v9", "Corner Dairy", "0311 5550100", true}, {"v8", "Walk-in Farmer", "", false}, {"v7", "Mill", "  ", false}};
        for (const auto& p : picks) {
            SCOPED_TRACE(p.name);
            // Emptied for each pick, because the checks below count the toasts of this pick alone.
            toasts.clear();
            VendorInfo picked = VendorInfo::empty();
            picked.id = QString::fromLatin1(p.id);
            picked.name = QString::fromLatin1(p.name);
            picked.phoneNo = QString::fromLatin1(p.phone);
            if (throughReview) {
                answer = picked;
                await(c.selectVendor());
            } else {
                // Only this route reports by its result whether the caller may go on; for the
                // review's picker, the selection and the toasts are what is checked.
                EXPECT_EQ(c.takePickedSupplier(picked), p.usable);
            }
            EXPECT_EQ(c.selectedSupplier.value().id, picked.id) << "kept either way";
            if (p.usable) {
                EXPECT_TRUE(toasts.empty());
            } else {
                ASSERT_EQ(toasts.size(), 1u);
                EXPECT_EQ(toasts.back().message, QStringLiteral("Invalid contact is selected"));
            }
        }
    }
    toasts.clear();
    // With no answer the picker returns nothing. The last pick, v7, has to stay selected, and it
    // must not be reported as invalid a second time.
    answer.reset();
    await(c.selectVendor());
    EXPECT_EQ(c.selectedSupplier.value().id, QStringLiteral("v7"));
    EXPECT_TRUE(toasts.empty());
}

// A stored delivery is said in the success dialog, and the screen goes only once its Continue closed
// it; a refused save shows none and the screen stays for another attempt.
TEST_F(StockInTest, AStoredStockInIsSaidInTheSuccessDialogWhoseContinueLetsTheScreenGo)
{
    // Dialogs under the test's control: `success` notes what it was asked to show and then stays
    // open until the test completes `answer`, while `confirm` declines at once.
    struct HeldDialogs final : ControllerDialogs {
        QStringList asked;
        fw::Completer<bool> answer;
        QCoro::Task<bool> confirm(QString, QString, QString) override { co_return false; }
        QCoro::Task<bool> success(QString, QString message, QString button) override
        {
            asked << message + QStringLiteral(" | ") + button;
            // Suspends here until the test presses Continue, which makes the time between the save
            // and the dialog's closing observable.
            const bool pressed = co_await answer.completion();
            co_return pressed;
        }
    };
    auto dialogs = std::make_shared<HeldDialogs>();
    // The refusal comes first. Both outcomes share one set of dialogs, so the list of shown
    // messages must still be empty when the successful save begins.
    const struct {
        int status;
        bool stored;
    } outcomes[] = {{500, false}, {200, true}};
    for (const auto& o : outcomes) {
        SCOPED_TRACE(o.status);
        if (o.status != 200) {
            backend.on("POST", "/api/v1/inventory-writes/stock-in",
                       ScriptedReply::json(o.status, R"({"success":false,"message":"Stock-in is unavailable"})"));
        } else {
            // Puts the working endpoint back in place of the failing reply scripted by the pass
            // before.
            backend.onRequest("POST", "/api/v1/inventory-writes/stock-in",
                              [this](const testsupport::RecordedRequest& r) { return stock.apply(r); });
        }
        controller = std::make_shared<StockInController>(business, nullptr, dialogs);
        await(controller->load());
        controller->setQuantity(QStringLiteral("flour"), QStringLiteral("5"));
        controller->setUnitCost(QStringLiteral("flour"), QStringLiteral("60"));
        controller->selectSupplier(QStringLiteral("v1"));
        // The save gives its result while the success dialog is still open; waiting for Continue
        // inside `save` would leave this line waiting as well, since the answer is completed only
        // further down.
        EXPECT_EQ(await(controller->save()), o.stored);
        EXPECT_EQ(controller->saved.value(), o.stored);
        // A few rounds of the event loop give a `finished` that is set too early the chance to
        // show itself before it is checked.
        for (int i = 0; i < 5; ++i)
            QCoreApplication::processEvents();
        EXPECT_FALSE(controller->finished.value()) << "the screen stays while the dialog is open, or after a refusal";
        if (!o.stored) {
            EXPECT_TRUE(dialogs->asked.isEmpty());
            controller->close();
            continue;
        }
        // The list holds exactly one entry, so the dialog was asked for once, with this message
        // and button.
        EXPECT_EQ(dialogs->asked, QStringList{QStringLiteral("Item has been added  successfully. | Continue")});
        dialogs->answer.complete(true);
        // Waited for, because the dialog's coroutine and the controller behind it may need further
        // turns of the event loop after the answer.
        ASSERT_TRUE(testsupport::waitUntil([&] { return controller->finished.value(); }));
    }
}

// Each size of a product is a row of its own, named with its product, in the grid and in the
// preview: three rows reading "Small", "Medium", "Large" could not be told apart by product.
TEST_F(StockInTest, SizesAreNamedWithTheirProduct)
{
    backend.on("GET", "/api/v1/inventory-reads/products-with-inventory-info",
               ScriptedReply::json(200, invtest::envelope(R"J({"Products":[
                   {"id":"flour","productName":"Flour","productType":"RM","sellingPrice":-1,"unitCode":"kg","businessId":"b1"},
                   {"id":"pizza","productName":"Margherita","productType":"G","sellingPrice":-1,"businessId":"b1",
                    "variations":{"combinedVariants":[
                      {"id":"s","title":"Margherita","combinedTitle":"Margherita (Small)","displayName":"Small","price":900},
                      {"id":"l","title":"Margherita","combinedTitle":"Margherita (Large)","displayName":"Large","price":1500}]}}],
                   "InventoryInfo":{}})J")));
    auto& c = openLoaded();
    // Collected by product id, so the check of the names does not depend on the order of the rows.
    std::map<QString, QString> names;
    for (const auto& row : c.visibleRows.value())
        names[row.productId] = row.name;
    // A size's row id is the product's id, an underscore and the size's id. The pizza itself has
    // no row, only its two sizes.
    const std::map<QString, QString> expected{{QStringLiteral("flour"), QStringLiteral("Flour")},
                                              {QStringLiteral("pizza_s"), QStringLiteral("Margherita - Margherita (Small)")},
                                              {QStringLiteral("pizza_l"), QStringLiteral("Margherita - Margherita (Large)")}};
    EXPECT_EQ(names, expected);
    c.setQuantity(QStringLiteral("pizza_l"), QStringLiteral("4"));
    const auto lines = c.previewLines();
    // Only the size with a quantity appears in the preview, although the grid shows three rows.
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].productName, QStringLiteral("Margherita - Margherita (Large)"));

    // Sizes count as their product: one whole record goes back, with each size's new price in it,
    // the size only re-priced (taking no stock) included.
    c.setUnitCost(QStringLiteral("pizza_l"), QStringLiteral("5"));
    c.setSellingPrice(QStringLiteral("pizza_l"), QStringLiteral("1600"));
    // This size gets a price but no quantity, so it makes no history line; its price can reach the
    // server only through the product record.
    c.setSellingPrice(QStringLiteral("pizza_s"), QStringLiteral("950"));
    ASSERT_EQ(await(c.save()), true) << (toasts.empty() ? std::string() : toasts.back().message.toStdString());
    const auto posts = backend.requestsTo("POST", "/api/v1/inventory-writes/stock-in");
    ASSERT_EQ(posts.size(), 1u);
    const auto body = boost::json::parse(posts[0].body).as_object();
    // One size took stock and makes the one line, while the record checked next carries the prices
    // of both.
    ASSERT_EQ(body.at("historyLines").as_array().size(), 1u);
    const auto& products = body.at("products").as_array();
    // The record is sent under the product's id and plain name, not under the id or the joined
    // name of the size's row.
    ASSERT_EQ(products.size(), 1u);
    EXPECT_EQ(products[0].at("id"), "pizza");
    EXPECT_EQ(products[0].at("productName"), "Margherita");
    // Keyed by the size's own id, as the record holds it, without the product's prefix used by the
    // rows.
    std::map<std::string, int64_t> prices;
    for (const auto& v : products[0].at("variations").at("combinedVariants").as_array())
        prices[std::string(v.at("id").as_string())] = v.at("price").to_number<int64_t>();
    EXPECT_EQ(prices, (std::map<std::string, int64_t>{{"s", 950}, {"l", 1600}}));
}

// The product-type tabs narrow the grid to general products, sizes or raw materials, and the
// sub-category tabs to those holding a product of the chosen type; a search typed stays across a
// type change. Each row reads as it was made for the grid: a size named with its product, the unit
// by its configured name (a code no unit names as stored), the stock on hand, and a batch cell
// only where the profile takes batches for the product's type.
TEST_F(StockInTest, TheTypeTabsNarrowTheRowsAndTheCategoryTabs)
{
    // The batch pack is on, but the rule limits the batch number to raw materials, so flour takes
    // a batch and the bun does not.
    business.inventoryConfig = jsonio::JsonMap(boost::json::parse(
        R"({"inventoryEnabled":true,"profile":"custom","fieldPacks":{"core":true,"batch":true},
            "fieldOverrides":{"batchNumber":{"enabled":true,"productTypes":["RM"]}}})").as_object());
    // The business's sections in its order; the last holds no product.
    const std::pair<const char*, const char*> sections[] = {
        {"breads", "Breads"}, {"pizzas", "Pizzas"}, {"dry", "Dry goods"}, {"empty", "Nothing here"}};
    // The order is taken from the list's length after adding, so the sections are numbered 1 to 4.
    // The products arrive in another order, flour first, which shows that the tabs follow the
    // sections and not the products.
    for (const auto& [id, name] : sections) {
        business.businessSubCategories.emplace_back();
        business.businessSubCategories.back().id = QString::fromLatin1(id);
        business.businessSubCategories.back().name = QString::fromLatin1(name);
        business.businessSubCategories.back().showOrder = int(business.businessSubCategories.size());
    }
    backend.on("GET", "/api/v1/inventory-reads/products-with-inventory-info",
               ScriptedReply::json(200, invtest::envelope(R"J({"Products":[
                   {"id":"flour","productName":"Flour","productType":"RM","sellingPrice":-1,"unitCode":"UNIT_KG",
                    "businessId":"b1","subCategory":{"id":"dry","name":"Dry goods"}},
                   {"id":"bun","productName":"Bun","productType":"G","sellingPrice":80,"unitCode":"box","businessId":"b1",
                    "subCategory":{"id":"breads","name":"Breads"}},
                   {"id":"pizza","productName":"Margherita","productType":"G","sellingPrice":-1,"businessId":"b1",
                    "subCategory":{"id":"pizzas","name":"Pizzas"},
                    "variations":{"combinedVariants":[
                      {"id":"s","title":"Margherita","combinedTitle":"Margherita (Small)","displayName":"Small","price":900},
                      {"id":"l","title":"Margherita","combinedTitle":"Margherita (Large)","displayName":"Large","price":1500}]}}],
                   "InventoryInfo":{"flour":{"productId":"flour","totalQuantity":12},
                                    "pizza_l":{"productId":"pizza_l","totalQuantity":3}}})J")));
    // The configuration's units name the flour's code; the bun's code is named by none.
    struct UnitsInForce {
        // Copied before the constructor body puts the test's units in force. The destructor adopts
        // this copy again, even when a failed assertion leaves the test early, so the shared
        // configuration does not leak into later tests.
        AppConfig before = AppConfigStore::current();
        UnitsInForce()
        {
            AppConfig config = before;
            config.appUnits = boost::json::parse(
                                  R"J([{"id":"UNIT_WEIGHT","name":"Weight","subUnits":[{"id":"UNIT_KG","name":"Kilogram (kg)"}]}])J")
                                  .as_array();
            AppConfigSync::adopt(config);
        }
        ~UnitsInForce() { AppConfigSync::adopt(before); }
    } units;
    // Opened after the sections and units are in place, since the tabs and the unit names in the
    // rows are made from them.
    auto& c = openLoaded();
    // The ids of the visible rows in grid order, so that order is checked along with the
    // filtering.
    auto shown = [&c] {
        QStringList ids;
        for (const auto& row : c.visibleRows.value())
            ids << row.productId;
        return ids;
    };
    // The ids of the tabs as offered at this moment; the first is the one for all sub-categories.
    auto tabIds = [&c] {
        QStringList ids;
        for (const auto& tab : c.tabs())
            ids << tab.id;
        return ids;
    };
    ASSERT_EQ(shown(), (QStringList{u"flour"_s, u"bun"_s, u"pizza_s"_s, u"pizza_l"_s}));
    std::map<QString, StockInGridRow> rows;
    for (const auto& row : c.visibleRows.value())
        rows[row.productId] = row;
    EXPECT_EQ(rows[u"flour"_s].unit, u"Kilogram (kg)"_s);
    EXPECT_EQ(rows[u"bun"_s].unit, u"box"_s);
    EXPECT_EQ(rows[u"flour"_s].availableQty, u"12"_s);
    EXPECT_EQ(rows[u"pizza_l"_s].availableQty, u"3"_s);
    // A size missing from the stock summary shows 0 rather than an empty cell.
    EXPECT_EQ(rows[u"pizza_s"_s].availableQty, u"0"_s);
    EXPECT_EQ(rows[u"pizza_s"_s].name, u"Margherita - Margherita (Small)"_s);
    EXPECT_EQ(rows[u"bun"_s].sellingPrice, u"80"_s);
    // A size shows its own price of 900, not the product's -1.
    EXPECT_EQ(rows[u"pizza_s"_s].sellingPrice, u"900"_s);
    EXPECT_TRUE(rows[u"flour"_s].takesBatch);
    EXPECT_FALSE(rows[u"bun"_s].takesBatch);
    // The section without products gets no tab.
    EXPECT_EQ(tabIds(), (QStringList{u"AllSubCategories"_s, u"breads"_s, u"pizzas"_s, u"dry"_s}));

    // Type tab 1 stands for general products without sizes, 2 for sizes, 3 for raw materials and 0
    // for everything. `categoryBar` is false only for raw materials, where the bar is hidden
    // although there is still a tab for dry goods.
    const struct {
        int tab;
        QStringList rows;
        QStringList tabs;
        bool categoryBar;
    } cases[] = {
        {1, {u"bun"_s}, {u"AllSubCategories"_s, u"breads"_s}, true},
        {2, {u"pizza_s"_s, u"pizza_l"_s}, {u"AllSubCategories"_s, u"pizzas"_s}, true},
        {3, {u"flour"_s}, {u"AllSubCategories"_s, u"dry"_s}, false},
        {0, {u"flour"_s, u"bun"_s, u"pizza_s"_s, u"pizza_l"_s}, {u"AllSubCategories"_s, u"breads"_s, u"pizzas"_s, u"dry"_s}, true},
        // Any other index is every type.
        {7, {u"flour"_s, u"bun"_s, u"pizza_s"_s, u"pizza_l"_s}, {u"AllSubCategories"_s, u"breads"_s, u"pizzas"_s, u"dry"_s}, true},
    };
    for (const auto& want : cases) {
        SCOPED_TRACE(want.tab);
        // A sub-category is chosen first, so each case also proves that changing the type goes
        // back to all sub-categories. If "breads" stayed chosen, the raw-material tab would come
        // out empty.
        c.selectTab(u"breads"_s);
        c.selectProductTypeTab(want.tab);
        EXPECT_EQ(c.selectedTabId.value(), u"AllSubCategories"_s);
        EXPECT_EQ(shown(), want.rows);
        EXPECT_EQ(tabIds(), want.tabs);
        EXPECT_EQ(!c.shouldHideCategoryBar(), want.categoryBar);
    }

    // Type and sub-category together; then a search that a type change keeps.
    c.selectProductTypeTab(2);
    c.selectTab(u"pizzas"_s);
    EXPECT_EQ(shown(), (QStringList{u"pizza_s"_s, u"pizza_l"_s}));
    {
        // The search waits for a pause in the typing. Moving a virtual clock on by 300 ms runs it
        // without a real wait, and the clock is needed only within this block.
        fw::ScopedVirtualClock clock;
        c.filter(u"large"_s);
        clock->advance(std::chrono::milliseconds(300));
    }
    EXPECT_EQ(shown(), (QStringList{u"pizza_l"_s}));
    c.selectProductTypeTab(0);
    // The text stays in the field and is still applied: going back to every type leaves one row,
    // not four.
    EXPECT_EQ(c.search.text.value(), u"large"_s);
    EXPECT_EQ(shown(), (QStringList{u"pizza_l"_s}));
    c.selectProductTypeTab(3);
    // Flour does not match "large", so the kept search and the raw-material tab leave no row
    // between them.
    EXPECT_EQ(shown(), QStringList());

    // What is typed under one tab is kept and saved under another.
    c.selectTab(u"AllSubCategories"_s);
    c.selectProductTypeTab(0);
    c.setQuantity(u"pizza_l"_s, u"4"_s);
    c.selectProductTypeTab(3);
    // Flour is not visible here, since the search is still "large". The setters find a row by
    // product id among the loaded rows, so it can be filled all the same.
    c.setQuantity(u"flour"_s, u"2"_s);
    c.setBatchNumber(u"flour"_s, u"B-1"_s);
    c.selectSupplier(u"v1"_s);
    ASSERT_TRUE(await(c.save()));
    const auto posts = backend.requestsTo("POST", "/api/v1/inventory-writes/stock-in");
    ASSERT_EQ(posts.size(), 1u);
    // The lines follow the order the products were loaded in, flour before pizza, although the
    // pizza's quantity was typed first.
    QStringList sent;
    const boost::json::value body = boost::json::parse(posts[0].body);
    for (const auto& line : body.at("historyLines").as_array())
        sent << QString::fromUtf8(line.at("productId").as_string().c_str()) + u' '
                    + QString::number(line.at("quantity").to_number<int64_t>());
    EXPECT_EQ(sent, (QStringList{u"flour 2"_s, u"pizza_l 4"_s}));
}

// A supplier picked without a phone number is told at once and kept on the receipt; the next Save
// goes ahead with it, as the person chose it knowing.
// A product load that fails is said, with the error's own text, rather than shown only as a
// business with nothing to receive; the screen stays usable and a press finds nothing taken in.
TEST_F(StockInTest, AFailedLoadIsSaidAndLeavesNothingToReceive)
{
    // Scripted before `openLoaded`, because the load is what has to fail.
    backend.on("GET", "/api/v1/inventory-reads/products-with-inventory-info",
               ScriptedReply::json(500, R"J({"success":false,"message":"Inventory is being rebuilt"})J"));
    toasts.clear();
    auto& c = openLoaded();
    // A failed load must end the loading state too, or the screen would wait for good.
    EXPECT_FALSE(c.isLoading.value());
    EXPECT_TRUE(c.visibleRows.value().empty());
    // Guards the reads of the last toast below.
    ASSERT_FALSE(toasts.empty());
    EXPECT_EQ(toasts.back().kind, fw::ToastKind::Error);
    EXPECT_EQ(toasts.back().message, c.loadError.value());
    // Makes the comparison before it meaningful: two empty texts would match as well.
    EXPECT_FALSE(toasts.back().message.isEmpty());
    EXPECT_EQ(c.validateItems(), std::optional<QString>(QStringLiteral("Please add inventory and then proceed")));
}

TEST_F(StockInTest, ASupplierWithoutAPhoneIsToldButKept)
{
    // Covers both ways a number can be missing: v2 has one of blanks only, v3 has no phone field
    // at all.
    backend.on("GET", "/api/v1/vendors",
               ScriptedReply::json(200,
                                   R"({"success":true,"data":[{"id":"v1","name":"Fresh Farms","phoneNo":"0300"},)"
                                   R"({"id":"v2","name":"Corner Mill","phoneNo":"  "},{"id":"v3","name":"Dairy Co"}],)"
                                   R"("meta":{"pagination":{"page":1,"hasNext":false}}})"));
    auto& c = openLoaded();
    // The supplier with a number comes last, which shows that the errors before it do not block a
    // valid choice.
    const struct {
        const char* id;
        bool accepted;
        QStringList errors;
    } rows[] = {
        {"v2", false, {QStringLiteral("Invalid contact is selected")}},
        {"v3", false, {QStringLiteral("Invalid contact is selected")}},
        {"v1", true, {}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.id);
        toasts.clear();
        c.supplierChoice.text.set(QString::fromLatin1(row.id)); // as the preview's supplier list picks it
        EXPECT_EQ(c.selectedSupplier.value().id, QString::fromLatin1(row.id));
        // Only error toasts are gathered, so a message of another kind would not disturb the
        // count.
        QStringList errors;
        for (const auto& t : toasts)
            if (t.kind == fw::ToastKind::Error)
                errors << t.message;
        EXPECT_EQ(errors, row.errors);
        // Choosing the same supplier again by id gives the verdict as a result: false tells of the
        // missing number, but the supplier stays selected.
        EXPECT_EQ(c.selectSupplier(QString::fromLatin1(row.id)), row.accepted);
    }
    // The loop ended on v1, so the supplier without a usable number has to be picked again before
    // the save.
    c.supplierChoice.text.set(QStringLiteral("v2"));
    c.setQuantity(QStringLiteral("flour"), QStringLiteral("2"));
    c.setUnitCost(QStringLiteral("flour"), QStringLiteral("50"));
    ASSERT_TRUE(await(c.save()));
    const auto posts = backend.requestsTo("POST", "/api/v1/inventory-writes/stock-in");
    ASSERT_EQ(posts.size(), 1u);
    // The supplier without a number reaches the server, so the earlier message was a warning and
    // not a refusal.
    EXPECT_EQ(boost::json::parse(posts[0].body).at("documentMeta").at("supplierId"), "v2");
}

// Plays a delivery of 5 through three saves: one applied but answered with a time-out, its retry,
// and a further delivery. It rests on the controller keeping its line ids until a save is
// confirmed and making new ones only after that.
TEST_F(StockInTest, ARetryAfterATimeOutTheServerCommittedStocksNothingTwice)
{
    stock.dropFirstReply = true;
    auto& c = openLoaded();
    c.setQuantity(QStringLiteral("flour"), QStringLiteral("5"));
    c.setUnitCost(QStringLiteral("flour"), QStringLiteral("60"));
    EXPECT_EQ(await(c.save()), false); // the reply was lost: shown as a failure, nothing confirmed
    EXPECT_FALSE(c.saved.value());
    EXPECT_EQ(await(c.save()), true); // the same delivery again
    const auto posts = backend.requestsTo("POST", "/api/v1/inventory-writes/stock-in");
    ASSERT_EQ(posts.size(), 2u);
    // The heart of the retry: with new ids the server would take the second request for another
    // delivery and count 10 units.
    EXPECT_EQ(lineIds(posts[0]), lineIds(posts[1]));
    // Two requests arrived, but the 5 units were added once.
    EXPECT_EQ(stock.onHand[QStringLiteral("flour")], 5);
    EXPECT_TRUE(c.saved.value());

    // Once confirmed, the next delivery has ids of its own.
    EXPECT_EQ(await(c.save()), true);
    const auto all = backend.requestsTo("POST", "/api/v1/inventory-writes/stock-in");
    ASSERT_EQ(all.size(), 3u);
    // Had the old ids been kept after the confirmation, the server would skip this delivery as
    // already known.
    EXPECT_NE(lineIds(all[2]), lineIds(all[1]));
    // The cells were not typed again: the third save sends the same 5 under new ids, so 5 + 5 =
    // 10.
    EXPECT_EQ(stock.onHand[QStringLiteral("flour")], 10);
}

// The second save is asked for before the first has been awaited. It must give up by itself,
// neither sending a request nor waiting for the first and repeating it.
TEST_F(StockInTest, ASecondPressWhileSavingSendsNothing)
{
    auto& c = openLoaded();
    c.setQuantity(QStringLiteral("flour"), QStringLiteral("1"));
    c.setUnitCost(QStringLiteral("flour"), QStringLiteral("50"));
    auto first = c.save();
    auto second = c.save();
    // The second is awaited first; its false comes from finding a save under way, and it must not
    // disturb the first, which still succeeds.
    EXPECT_EQ(await(std::move(second)), false);
    EXPECT_EQ(await(std::move(first)), true);
    EXPECT_EQ(backend.requestsTo("POST", "/api/v1/inventory-writes/stock-in").size(), 1u);
}

// A cost typed into either cell is read as an exact amount or refused by the product's name:
// never read as 0, never rounded into something else. The cell shows what was typed, and the other
// cell what it gives.
TEST_F(StockInTest, ATypedCostIsReadExactlyOrRefusedByName)
{
    // This message is for text that is no amount. A readable cost that comes to nothing gets the
    // other one, which says that a cost is required.
    const QString refused = QStringLiteral("Please enter a valid cost for \"Flour\".");
    // With a quantity of 4, a unit cost of 12.5 shows a total of 50 and a total of 250 shows a
    // unit cost of 62.50. The amount 0.004 can be read but rounds to 0 minor units, so it counts
    // as no cost. Unreadable text stays in its own cell and leaves the other one empty.
    const struct {
        const char* unitCost;
        const char* total;
        std::optional<QString> refusal;
        const char* unitShown;
        const char* totalShown;
    } rows[] = {
        {"12.5", "", std::nullopt, "12.5", "50"},
        {"", "250", std::nullopt, "62.50", "250"},
        {"0", "", QStringLiteral("Purchase unit cost is required for \"Flour\"."), "0", ""},
        {"0.004", "", QStringLiteral("Purchase unit cost is required for \"Flour\"."), "0.004", "0"}, // under a minor unit
        {"1,000", "", refused, "1,000", ""},
        {"", "1,000", refused, "", "1,000"},
        {"-5", "", refused, "-5", ""},
        {"1e3", "", refused, "1e3", ""},
        {"Rs. 12", "", refused, "Rs. 12", ""},
        {"", "", QStringLiteral("Purchase unit cost is required for \"Flour\"."), "", ""},
    };
    auto& c = openLoaded();
    c.setQuantity(QStringLiteral("flour"), QStringLiteral("4"));
    for (const auto& r : rows) {
        SCOPED_TRACE(std::string(r.unitCost) + "|" + r.total);
        // Typed in every row, even when empty, so that it replaces what the row before left. After
        // the total "1,000", for instance, typing "-5" here leaves the total cell empty.
        c.setUnitCost(QStringLiteral("flour"), QString::fromLatin1(r.unitCost));
        // Skipped for an empty total, because the cell typed last drives the other one, and an
        // empty total would then take the place of the unit cost just typed.
        if (*r.total)
            c.setTotalCost(QStringLiteral("flour"), QString::fromLatin1(r.total));
        EXPECT_EQ(c.validate(), r.refusal);
        const auto& shown = c.visibleRows.value();
        // Looked up by id, so the check does not depend on where flour stands in the grid.
        const auto flour = std::find_if(shown.begin(), shown.end(), [](const StockInGridRow& g) { return g.productId == u"flour"; });
        ASSERT_NE(flour, shown.end());
        EXPECT_EQ(flour->unitCost, QString::fromLatin1(r.unitShown));
        EXPECT_EQ(flour->totalCost, QString::fromLatin1(r.totalShown));
    }
}

// Whether a line needs a purchase cost: the costing pack asks one of every line the cost field is
// offered to, whatever the field's rule says; without the pack only a rule marking it required
// does. A cost of nothing is no cost where one is needed; expiry and batch rules have no pack
// that asks for them.
TEST_F(StockInTest, ThePurchaseCostIsNeededUnderTheCostingPackOrARequiredRule)
{
    // Flour is a raw material, which is why the case offering the cost field to "G" alone asks
    // nothing of it.
    const QString costNeeded = QStringLiteral("Purchase unit cost is required for \"Flour\".");
    // `config` holds only the packs and rules that a case is about; the parts common to all of
    // them are added in the loop.
    const struct {
        const char* name;
        const char* config;
        const char* unitCost;
        std::optional<QString> refusal;
    } cases[] = {
        {"the pack with no rule needs a cost", R"({"fieldPacks":{"costing":true}})", "", costNeeded},
        {"the pack with no rule refuses a cost of nothing", R"({"fieldPacks":{"costing":true}})", "0", costNeeded},
        {"the pack with no rule takes a cost", R"({"fieldPacks":{"costing":true}})", "12.5", std::nullopt},
        {"the pack over a rule that does not require",
         R"({"fieldPacks":{"costing":true},"fieldOverrides":{"purchaseUnitCost":{"enabled":true,"required":false}}})", "",
         costNeeded},
        {"a required rule without the pack",
         R"({"fieldPacks":{"core":true},"fieldOverrides":{"purchaseUnitCost":{"enabled":true,"required":true}}})", "",
         costNeeded},
        {"neither pack nor required rule", R"({"fieldPacks":{"core":true},"fieldOverrides":{"purchaseUnitCost":{"enabled":true}}})",
         "", std::nullopt},
        {"the pack, but the field switched off",
         R"({"fieldPacks":{"costing":true},"fieldOverrides":{"purchaseUnitCost":{"enabled":false,"required":true}}})", "",
         std::nullopt},
        {"the pack, but the field offered to other types only",
         R"({"fieldPacks":{"costing":true},"fieldOverrides":{"purchaseUnitCost":{"enabled":true,"productTypes":["G"]}}})", "",
         std::nullopt},
        {"the expiry pack asks no date", R"({"fieldPacks":{"expiry":true}})", "", std::nullopt},
    };
    for (const auto& t : cases) {
        SCOPED_TRACE(t.name);
        boost::json::object config = boost::json::parse(t.config).as_object();
        // Inventory is switched on under a custom profile, so that the packs and rules given by
        // the case are what decides.
        config["inventoryEnabled"] = true;
        config["profile"] = "custom";
        business.inventoryConfig = jsonio::JsonMap(std::move(config));
        if (controller)
            controller->close();
        auto& c = openLoaded();
        c.setQuantity(QStringLiteral("flour"), QStringLiteral("2"));
        c.setUnitCost(QStringLiteral("flour"), QString::fromLatin1(t.unitCost));
        // The check of the lines alone, so no rule about the supplier or the document can take the
        // place of the answer on the cost.
        EXPECT_EQ(c.validateItems(), t.refusal);
    }
}

// A save is refused for the first thing missing in this order: nothing taken in, then the
// delivery's supplier, invoice and notes, then each line's cost. The preview's own check, made
// before the supplier is asked for, looks at the lines alone.
TEST_F(StockInTest, ASaveChecksWhatIsTakenInThenTheDeliveryThenEachLine)
{
    // Four things are required at once: a supplier, an invoice number, notes and, through the
    // costing pack, a cost. As all are missing at first, the message shown tells which one is
    // looked at first.
    boost::json::object config = boost::json::parse(
        R"({"inventoryEnabled":true,"profile":"custom","fieldPacks":{"costing":true},)"
        R"("fieldOverrides":{"supplier":{"enabled":true,"required":true},"invoiceNumber":{"enabled":true,"required":true},)"
        R"("notes":{"enabled":true,"required":true}}})").as_object();
    business.inventoryConfig = jsonio::JsonMap(std::move(config));
    auto& c = openLoaded();
    const QString noCost = QStringLiteral("Purchase unit cost is required for \"Flour\".");
    // Asked before anything is typed: with no quantity, neither the missing supplier nor the
    // missing cost is mentioned.
    EXPECT_EQ(c.validate(), QStringLiteral("Please add inventory and then proceed"));
    c.setQuantity(QStringLiteral("flour"), QStringLiteral("2"));
    // The steps build on one another and must stay in this order. Each `fill` supplies the one
    // thing the step before was refused for, so the refusal moves on to the next.
    const struct {
        const char* step;
        std::function<void()> fill;
        std::optional<QString> refusal;
    } steps[] = {
        {"no supplier", [] {}, QStringLiteral("Supplier is required for your inventory profile.")},
        {"no invoice",
         [&] {
             VendorInfo mill = VendorInfo::empty();
             mill.id = QStringLiteral("v1");
             mill.name = QStringLiteral("Mill");
             mill.phoneNo = QStringLiteral("03001234567");
             // The supplier has a phone number, so taking it succeeds and the next refusal can
             // only be about the invoice.
             EXPECT_TRUE(c.takePickedSupplier(mill));
         },
         QStringLiteral("Invoice number is required for your inventory profile.")},
        {"no notes", [&] { c.invoiceNumber.text.set(QStringLiteral("INV-1")); }, QStringLiteral("Notes are required for your inventory profile.")},
        {"no cost", [&] { c.notes.text.set(QStringLiteral("Morning delivery")); }, noCost},
        {"whole", [&] { c.setUnitCost(QStringLiteral("flour"), QStringLiteral("50")); }, std::nullopt},
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(s.step);
        s.fill();
        EXPECT_EQ(c.validate(), s.refusal);
        // The lines alone lack the same thing from the first step to the last but one, whatever is
        // filled in for the delivery, so this answer changes only when the cost is typed.
        EXPECT_EQ(c.validateItems(), std::string(s.step) == "whole" ? std::nullopt : std::optional(noCost));
    }
}

// Whichever cost the user typed last fills the other cell from the quantity: a total is spread
// over it, a unit cost multiplied and rounded to a whole total; a new quantity works the other
// cell out again from the total when there is one, else from the unit cost.
TEST_F(StockInTest, TheTypedCostFillsTheOtherCostCell)
{
    // Some rows traced: 3 × 12.5 = 37.5 is shown as 38. With 4 at 12.5 the total is filled as 50;
    // changing the quantity to 2 then keeps that 50 and turns the unit cost into 25. A total of 25
    // over 2 gives 12.50, and over 4 gives 6.25. A total typed with no quantity has nothing to be
    // spread over, so both cells end empty.
    const struct {
        const char* name;
        std::vector<std::pair<const char*, const char*>> typed; // column, text, in order
        const char* unitShown;
        const char* totalShown;
    } cases[] = {
        {"a third", {{"addNewQty", "3"}, {"totalPrice", "100"}}, "33.333333333333336", "100"},
        {"one decimal gets two", {{"addNewQty", "2"}, {"totalPrice", "25"}}, "12.50", "25"},
        {"a whole unit cost", {{"addNewQty", "4"}, {"totalPrice", "100"}}, "25", "100"},
        {"total rounded half up", {{"addNewQty", "3"}, {"purchaseUnitCost", "12.5"}}, "12.5", "38"},
        {"unit cost before the quantity", {{"purchaseUnitCost", "12.5"}, {"addNewQty", "3"}}, "12.5", "38"},
        {"a free unit cost empties the total", {{"addNewQty", "3"}, {"purchaseUnitCost", "0"}}, "0", ""},
        {"a total of nothing empties the unit cost", {{"addNewQty", "3"}, {"purchaseUnitCost", "9"}, {"totalPrice", "0"}}, "", "0"},
        {"a total without a quantity empties both", {{"totalPrice", "100"}}, "", ""},
        {"emptying the quantity empties both", {{"addNewQty", "4"}, {"totalPrice", "100"}, {"addNewQty", ""}}, "", ""},
        {"a new quantity spreads the total again", {{"addNewQty", "2"}, {"totalPrice", "25"}, {"addNewQty", "4"}}, "6.25", "25"},
        {"a filled total wins over the unit cost", {{"addNewQty", "4"}, {"purchaseUnitCost", "12.5"}, {"addNewQty", "2"}}, "25", "50"},
        {"the last typed cell drives", {{"addNewQty", "4"}, {"totalPrice", "100"}, {"purchaseUnitCost", "30"}}, "30", "120"},
    };
    for (const auto& t : cases) {
        SCOPED_TRACE(t.name);
        // A newly loaded controller for each case, since the outcome depends on which cells were
        // typed before and in what order.
        auto& c = openLoaded();
        // Typed by column key, the way the grid passes its edits on; a key that is not accepted
        // stops the test here.
        for (const auto& [column, text] : t.typed)
            ASSERT_TRUE(c.setCell(QStringLiteral("flour"), QString::fromLatin1(column), QString::fromLatin1(text)));
        const auto& shown = c.visibleRows.value();
        const auto flour = std::find_if(shown.begin(), shown.end(), [](const StockInGridRow& g) { return g.productId == u"flour"; });
        ASSERT_NE(flour, shown.end());
        EXPECT_EQ(flour->unitCost, QString::fromLatin1(t.unitShown));
        EXPECT_EQ(flour->totalCost, QString::fromLatin1(t.totalShown));
    }
}

TEST_F(StockInTest, AShortfallIsAFailureAndTypedNonsenseIsRefused)
{
    // The server accounts for one line only, 0 written and 1 skipped, whatever it is sent. For a
    // delivery of two lines that is too few, even with status 200.
    backend.onRequest("POST", "/api/v1/inventory-writes/stock-in", [](const testsupport::RecordedRequest&) {
        return ScriptedReply::json(200, invtest::envelope(R"({"historyWritten":0,"historySkippedExisting":1})"));
    });
    auto& c = openLoaded();
    c.setQuantity(QStringLiteral("flour"), QStringLiteral("2"));
    c.setQuantity(QStringLiteral("bun"), QStringLiteral("2"));
    // The business's profile asks for a purchase cost.
    EXPECT_EQ(c.validate(), QStringLiteral("Purchase unit cost is required for \"Flour\"."));
    // One cost by unit and one by total, so both lines pass the check and the save gets as far as
    // the request.
    c.setUnitCost(QStringLiteral("flour"), QStringLiteral("50"));
    c.setTotalCost(QStringLiteral("bun"), QStringLiteral("20"));
    EXPECT_EQ(await(c.save()), false);
    // The message is built from the lines accounted for and the lines sent, here 1 of 2.
    EXPECT_EQ(toasts.back().message, StockInRequest::shortfallMessage(1, 2));

    // Flour still has its valid cost of 50, so the refusal has to name the bun.
    c.setUnitCost(QStringLiteral("bun"), QStringLiteral("nan"));
    EXPECT_EQ(c.validate(), QStringLiteral("Please enter a valid cost for \"Bun\"."));
    // The unreadable cost stays in the bun's cell, but with no quantity in either row the first
    // check answers and the cost is not reached.
    c.setQuantity(QStringLiteral("flour"), QStringLiteral("0"));
    c.setQuantity(QStringLiteral("bun"), QStringLiteral("0"));
    EXPECT_EQ(c.validate(), QStringLiteral("Please add inventory and then proceed"));
}

} // namespace

namespace {

// Builds one demand as the server would send it. `lines` goes in as ready JSON, with objects from
// `demandLine` joined by commas or nothing at all, and the other texts are inserted without
// escaping, so they must not contain quotes.
std::string demandJson(const char* id, const char* number, const char* status, const std::string& lines, const char* notes = "")
{
    return std::string(R"({"id":")") + id + R"(","demandNumber":")" + number + R"(","status":")" + status
        + R"(","vendorInfo":{"id":"v1","name":"Fresh Farms","phoneNo":"0300"},"notes":")" + notes + R"(","lines":[)" + lines
        + "]}";
}

// One line of a demand; what is still to come is `requested` minus `fulfilled`, which is left to
// the controller to work out.
std::string demandLine(const char* productId, int requested, int fulfilled)
{
    return std::string(R"({"productId":")") + productId + R"(","requestedQty":)" + std::to_string(requested)
        + R"(,"fulfilledQty":)" + std::to_string(fulfilled) + "}";
}

// A demand that knows only its id, so the number, status, lines and notes seen in the tests must
// come from the server's reply for that id.
SupplierDemand demandRef(const char* id)
{
    SupplierDemand d;
    d.id = QString::fromLatin1(id);
    return d;
}

// Reads the full set of rows rather than the visible ones, so no tab or search affects it. It
// gives -1 for a product without a row, which keeps that apart from a row whose quantity is 0.
int64_t quantityOf(const StockInController& c, const char* id)
{
    for (const auto& r : c.rows())
        if (r.product.id == QLatin1String(id))
            return r.quantity;
    return -1;
}

} // namespace

// A demand fills what is still to come of each line: the lines of one product added up (and the
// product counted once), a line of a product without a row of its own unmatched, the supplier
// and empty notes taken over, and the save naming the demand it fulfils. Refusals leave the
// screen as it was.
TEST_F(StockInTest, ASupplierDemandFillsWhatIsStillToReceive)
{
    // Flour has 10 - 4 = 6 and 3 - 0 = 3 to come, the bun nothing. The meal is a composite without
    // a row and "gone" is no loaded product, so these two are the unmatched ones in the message.
    backend.on("GET", "/api/v1/supplier-demands/d1",
               ScriptedReply::json(200,
                                   invtest::envelope(demandJson("d1", "SD-1", "partially_fulfilled",
                                                                demandLine("flour", 10, 4) + "," + demandLine("flour", 3, 0) + ","
                                                                    + demandLine("bun", 2, 2) + "," + demandLine("meal", 5, 0)
                                                                    + "," + demandLine("gone", 1, 0),
                                                                "Morning drop"))));
    // The id of each demand says why it is refused. "nothing" is open by its status but has
    // received 5 of 5, and "unknown" has 5 to come of a product that is not loaded.
    const std::pair<const char*, const char*> refused[] = {{"draft", "This demand is not open for stock-in."},
                                                           {"fulfilled", "This demand is not open for stock-in."},
                                                           {"nothing", "This demand has no remaining quantities to receive."},
                                                           {"unknown", "No matching products found for this demand."}};
    backend.on("GET", "/api/v1/supplier-demands/draft",
               ScriptedReply::json(200, invtest::envelope(demandJson("draft", "SD-2", "draft", demandLine("flour", 5, 0)))));
    backend.on(
        "GET", "/api/v1/supplier-demands/fulfilled",
        ScriptedReply::json(200, invtest::envelope(demandJson("fulfilled", "SD-3", "fulfilled", demandLine("flour", 5, 5)))));
    backend.on(
        "GET", "/api/v1/supplier-demands/nothing",
        ScriptedReply::json(200, invtest::envelope(demandJson("nothing", "SD-4", "submitted", demandLine("flour", 5, 5)))));
    backend.on("GET", "/api/v1/supplier-demands/unknown",
               ScriptedReply::json(200, invtest::envelope(demandJson("unknown", "SD-5", "submitted", demandLine("gone", 5, 0)))));
    auto& c = openLoaded();
    // All refusals run on one controller, so each also checks that the ones before it left no link
    // and no quantity behind.
    for (const auto& [id, message] : refused) {
        await(c.applySupplierDemand(demandRef(id)));
        EXPECT_EQ(toasts.back().message, QString::fromLatin1(message)) << id;
        EXPECT_FALSE(c.hasLinkedSupplierDemand()) << id;
        EXPECT_EQ(quantityOf(c, "flour"), 0) << id;
    }

    // Notes are taken over only into an empty field, so it is emptied before the import.
    c.notes.text.set(QString());
    await(c.applySupplierDemand(demandRef("d1")));
    EXPECT_EQ(quantityOf(c, "flour"), 9); // 6 + 3 outstanding
    EXPECT_EQ(quantityOf(c, "bun"), 0);   // received in full
    // A warning rather than a plain success, because part of the demand found no row.
    EXPECT_EQ(toasts.back().kind, fw::ToastKind::Warning);
    EXPECT_EQ(toasts.back().message, QStringLiteral("Loaded 1 products from SD-1. 2 could not be matched."));
    EXPECT_EQ(c.linkedDemandNumber.value(), QStringLiteral("SD-1"));
    EXPECT_EQ(c.selectedSupplier.value().id, QStringLiteral("v1"));
    EXPECT_EQ(c.notes.text.value(), QStringLiteral("Morning drop"));

    // The demand brings quantities but no prices, so the cost has to be typed before the save can
    // pass.
    c.setUnitCost(QStringLiteral("flour"), QStringLiteral("10"));
    ASSERT_TRUE(await(c.save()));
    const auto posts = backend.requestsTo("POST", "/api/v1/inventory-writes/stock-in");
    ASSERT_EQ(posts.size(), 1u);
    const auto meta = boost::json::parse(posts[0].body).at("documentMeta");
    // Both the id and the number of the demand travel in the document part, not in the lines.
    EXPECT_EQ(meta.at("supplierDemandId"), "d1");
    EXPECT_EQ(meta.at("supplierDemandNumber"), "SD-1");
    EXPECT_FALSE(c.hasLinkedSupplierDemand()); // a confirmed save ends the link
}

// A demand names a product; a product in sizes is stocked by size, so its line fills the first
// size as loaded. A line naming a size fills that size.
TEST_F(StockInTest, ADemandLineForAProductInSizesFillsItsFirstSize)
{
    backend.on("GET", "/api/v1/inventory-reads/products-with-inventory-info",
               ScriptedReply::json(200, invtest::envelope(R"J({"Products":[
                   {"id":"pizza","productName":"Margherita","productType":"G","sellingPrice":-1,"businessId":"b1",
                    "variations":{"combinedVariants":[
                      {"id":"s","title":"Margherita","combinedTitle":"Margherita (Small)","displayName":"Small","price":900},
                      {"id":"l","title":"Margherita","combinedTitle":"Margherita (Large)","displayName":"Large","price":1500}]}}],
                   "InventoryInfo":{}})J")));
    // The first demand names the product by its plain id, for which no row exists; the second
    // names a row of its own.
    backend.on("GET", "/api/v1/supplier-demands/d1",
               ScriptedReply::json(200, invtest::envelope(demandJson("d1", "SD-1", "submitted", demandLine("pizza", 6, 0)))));
    backend.on("GET", "/api/v1/supplier-demands/d2",
               ScriptedReply::json(200, invtest::envelope(demandJson("d2", "SD-2", "submitted", demandLine("pizza_l", 2, 0)))));
    auto& c = openLoaded();
    await(c.applySupplierDemand(demandRef("d1")));
    // The line counts as matched although its id is not that of a row, so no unmatched count
    // follows.
    EXPECT_EQ(toasts.back().message, QStringLiteral("Loaded 1 products from SD-1."));
    // All 6 go to the first size and are not shared out among the sizes.
    EXPECT_EQ(quantityOf(c, "pizza_s"), 6);
    EXPECT_EQ(quantityOf(c, "pizza_l"), 0);
    // Applied on the same controller, which shows that a line naming the second size is not
    // redirected to the first.
    await(c.applySupplierDemand(demandRef("d2")));
    EXPECT_EQ(quantityOf(c, "pizza_l"), 2);
}

// Importing another demand clears what the first one filled (unless it was changed since); typed
// notes stay; unlinking keeps the quantities.
TEST_F(StockInTest, AnotherDemandReplacesWhatTheFirstFilled)
{
    // The first demand carries notes of its own, which must give way to the text already typed.
    // Flour appears only in the first demand and the bun in both.
    backend.on("GET", "/api/v1/supplier-demands/d1",
               ScriptedReply::json(
                   200,
                   invtest::envelope(demandJson("d1", "SD-1", "submitted",
                                                demandLine("flour", 4, 0) + "," + demandLine("bun", 2, 0), "From SD-1"))));
    backend.on("GET", "/api/v1/supplier-demands/d2",
               ScriptedReply::json(200, invtest::envelope(demandJson("d2", "SD-2", "submitted", demandLine("bun", 7, 0)))));
    auto& c = openLoaded();
    c.notes.text.set(QStringLiteral("typed"));
    await(c.applySupplierDemand(demandRef("d1")));
    EXPECT_EQ(toasts.back().message, QStringLiteral("Loaded 2 products from SD-1."));
    EXPECT_EQ(c.notes.text.value(), QStringLiteral("typed"));
    c.setQuantity(QStringLiteral("bun"), QStringLiteral("3")); // changed by hand after the import
    await(c.applySupplierDemand(demandRef("d2")));
    // The second demand does not name flour, so the 4 filled by the first are taken away again.
    EXPECT_EQ(quantityOf(c, "flour"), 0);
    // The second demand sets the quantity instead of adding to it: 7, not 3 + 7, even though the 3
    // had been typed by hand.
    EXPECT_EQ(quantityOf(c, "bun"), 7);
    EXPECT_EQ(c.linkedDemandNumber.value(), QStringLiteral("SD-2"));
    // Unlinking drops only the tie to the demand; what it filled now stands as if typed.
    c.unlinkSupplierDemand();
    EXPECT_FALSE(c.hasLinkedSupplierDemand());
    EXPECT_EQ(quantityOf(c, "bun"), 7);
}

// The picker lists open demands 12 a page; typing sends one search once the typing stops; a
// search answered late by the server never replaces the newer one's list.
TEST_F(StockInTest, DemandPickerPagesAndKeepsTheNewestSearch)
{
    // A page holding a single demand whose number is also its id. `totalPages` is what tells the
    // picker whether there is more to load.
    auto page = [](const std::string& number, int page, int totalPages) {
        return ScriptedReply::json(200,
                                   R"({"success":true,"data":[)" + demandJson(number.c_str(), number.c_str(), "submitted", "")
                                       + R"(],"meta":{"pagination":{"page":)" + std::to_string(page) + R"(,"totalPages":)"
                                       + std::to_string(totalPages) + "}}}");
    };
    // Guards `gates`, which the reply handler fills and the test reads while a request may still
    // be held.
    std::mutex lock;
    // One gate for each held request for "old". The request is answered only when the test opens
    // its gate, so the order of the answers is fixed instead of depending on timing.
    std::vector<std::promise<void>> gates;
    backend.onRequest("GET", "/api/v1/supplier-demands", [&](const testsupport::RecordedRequest& r) {
        if (r.target.find("search=old") != std::string::npos) {
            std::future<void> gate;
            {
                std::lock_guard<std::mutex> g(lock);
                gate = gates.emplace_back().get_future();
            }
            // Waits with the lock released; if it were still held, the test could neither see that
            // the gate exists nor open it. The handler stays here while the newer search is
            // answered.
            gate.wait();
            return page("OLD", 1, 1);
        }
        // Other requests get the page they ask for out of 2, with the page number in the demand's
        // number so the lists can be told apart.
        const int at = invtest::pageOf(r);
        return page("SD-" + std::to_string(at), at, 2);
    });
    SupplierDemandPicker picker(QStringLiteral("b1"));
    await(picker.fetch(1));
    EXPECT_TRUE(picker.hasMore());
    await(picker.loadMore());
    // The second page is added to the first, one demand from each, and as page 2 of 2 it ends the
    // paging.
    ASSERT_EQ(picker.demands.value().size(), 2u);
    EXPECT_FALSE(picker.hasMore());
    const auto first = backend.requestsTo("GET", "/api/v1/supplier-demands").front().target;
    EXPECT_NE(first.find("limit=12"), std::string::npos);
    EXPECT_NE(first.find("status=submitted"), std::string::npos) << first;
    EXPECT_NE(first.find("partially_fulfilled"), std::string::npos) << first;

    {
        // Both changes happen before the clock moves, so the delay of the first has not run out
        // when the second arrives, and one request is expected for the two.
        fw::ScopedVirtualClock clock;
        picker.onSearchChanged(QStringLiteral("s"));
        picker.onSearchChanged(QStringLiteral("sd"));
        clock->advance(SupplierDemandPicker::kSearchDelay);
        // Two requests came from the paging, so the third is the search. A request for "s" of its
        // own would have made a fourth.
        ASSERT_TRUE(testsupport::waitUntil([&] { return backend.requestsTo("GET", "/api/v1/supplier-demands").size() == 3; }));
        ASSERT_TRUE(testsupport::waitUntil([&] { return !picker.isLoading.value(); }));
        // The ampersand after the term makes sure that the whole term is "sd" and not just its
        // beginning.
        EXPECT_NE(backend.requestsTo("GET", "/api/v1/supplier-demands").back().target.find("search=sd&"), std::string::npos);
    }

    // The older search is answered only after the newer one.
    auto older = picker.search(QStringLiteral("old"));
    // Once a gate exists, the older search has reached the server and is held there, so the newer
    // one really starts after it.
    ASSERT_TRUE(testsupport::waitUntil([&] {
        std::lock_guard<std::mutex> g(lock);
        return !gates.empty();
    }));
    // Runs to its end while the older request is still held, so its list is in place before the
    // late answer comes.
    await(picker.search(QStringLiteral("new")));
    {
        std::lock_guard<std::mutex> g(lock);
        // Lets the late answer through; without it the older search could not finish and the next
        // wait would not end.
        gates.front().set_value();
    }
    await(std::move(older));
    // The late answer would have put "OLD" here. "SD-1" is page 1 of the newer search, which also
    // replaced the pages loaded before instead of adding to them.
    ASSERT_EQ(picker.demands.value().size(), 1u);
    EXPECT_EQ(picker.demands.value()[0].demandNumber, QStringLiteral("SD-1"));
}

TEST_F(StockInTest, ACellTypedInReachesItsColumnByKey)
{
    auto& c = openLoaded();
    const QString flour = QStringLiteral("flour");
    // The cases run in order on one row and build on each other: a quantity of 4 with a unit cost
    // of 25 shows a total of 100, and then a total of 60 shows a unit cost of 15. The costs are
    // checked in the other cell, which proves that the typed value was worked with and not merely
    // stored.
    const struct {
        const char* column;
        const char* text;
        std::function<QString(const StockInGridRow&)> shown;
        const char* expected;
    } cases[] = {
        {"addNewQty", "4", [](const StockInGridRow& r) { return QString::number(r.quantity); }, "4"},
        {"purchaseUnitCost", "25", [](const StockInGridRow& r) { return r.totalCost; }, "100"},
        {"totalPrice", "60", [](const StockInGridRow& r) { return r.unitCost; }, "15"},
        {"batchNumber", "B-7", [](const StockInGridRow& r) { return r.batchNumber; }, "B-7"},
        {"expiryDate", "2027-05-01", [](const StockInGridRow& r) { return r.expiry; }, "2027-05-01"},
    };
    for (const auto& k : cases) {
        EXPECT_TRUE(c.setCell(flour, QString::fromLatin1(k.column), QString::fromLatin1(k.text))) << k.column;
        EXPECT_EQ(k.shown(c.visibleRows.value()[0]), QString::fromLatin1(k.expected)) << k.column;
    }
    // The bun's selling price is its own column.
    EXPECT_TRUE(c.setCell(QStringLiteral("bun"), QStringLiteral("newProductPrice"), QStringLiteral("95")));
    EXPECT_EQ(c.visibleRows.value()[1].sellingPrice, QStringLiteral("95"));

    // A column that is not typed in changes nothing.
    const std::vector<StockInGridRow> before = c.visibleRows.value();
    // The stock on hand comes from the server, so its column takes no typing, and the result tells
    // the caller that the text was not used.
    EXPECT_FALSE(c.setCell(flour, QStringLiteral("availableQty"), QStringLiteral("99")));
    // Whole rows are compared, so a change to any other cell would show as well.
    EXPECT_EQ(c.visibleRows.value(), before);
}
