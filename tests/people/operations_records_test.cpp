/*
 * Checks how business days, supplier records, stored files and documents are read from JSON, and
 * how some of them are written back. The tests pass literal JSON through readOk or readError, or
 * straight to a type's own reader, and compare the fields, labels or maps that result. Much of the
 * work is in telling a lenient field, which falls back to a default, from a strict one, which
 * fails the whole read. Tests whose missing dates become the current time first put a virtual
 * clock in place, so that the time can be compared exactly.
 */
#include "app/base/json/json_write.h"
#include "app/models/business_day.h"
#include "app/models/business_document.h"
#include "app/models/document_tree.h"
#include "app/models/stored_object.h"
#include "app/models/supplier_demand.h"
#include "app/models/vendor_info.h"
#include "framework/clock.h"
#include "models/model_test_util.h"
#include "support/virtual_clock.h"

#include <QtCore/QTimeZone>

#include <gtest/gtest.h>

namespace {

using modeltest::obj;
using modeltest::readError;
using modeltest::readOk;

using modeltest::dec;

// ---- business day ----------------------------------------------------------------------------

TEST(BusinessDay, IdsBalancesAndSummary)
{
    // The key's presence decides, not its content: an empty id is kept and does not give way to
    // _id. A numeric id becomes text.
    struct IdCase {
        const char* json;
        const char* id;
    } const ids[] = {
        {R"({"_id":"d1"})", "d1"}, {R"({"id":"","_id":"d1"})", ""}, {R"({"id":"d2","_id":"d1"})", "d2"}, {R"({"id":77})", "77"}};
    for (const auto& c : ids)
        EXPECT_EQ(readOk<BusinessDay>(c.json).id, QString::fromLatin1(c.id)) << c.json;

    const BusinessDay d = readOk<BusinessDay>(R"({"openingBalance":1500,"summary":{"totalOrders":12,
        "cashVariance":-250.5,"note":"x"},"expectedClosingBalance":900})");
    EXPECT_EQ(d.openingBalance, Decimal::fromInt(1500));
    // A missing closing balance stays empty, while a sent 0, read further down, is held as a
    // value. Callers can therefore tell "not given" from "zero".
    EXPECT_FALSE(d.actualClosingBalance.has_value());
    EXPECT_EQ(d.eodMode, "manual");
    EXPECT_EQ(d.totalOrders(), Decimal::fromInt(12));
    EXPECT_EQ(d.cashVariance(), dec("-250.5"));
    EXPECT_TRUE(d.expectedClosingBalance().isZero()); // only the summary's key counts
    EXPECT_EQ(readOk<BusinessDay>(R"({"actualClosingBalance":0})").actualClosingBalance, Decimal());
    // A summary that is a list reads as an empty map without failing, so the totals drawn from it
    // are zero. A text in openedBy is likewise passed over.
    const BusinessDay listSummary = readOk<BusinessDay>(R"({"summary":[1,2],"openedBy":"x"})");
    EXPECT_TRUE(listSummary.summary.empty());
    EXPECT_TRUE(listSummary.totalSales().isZero());
    EXPECT_TRUE(listSummary.openedBy.empty());
    // In contrast, a number sent as text or an unreadable time fails the whole record.
    for (const char* bad : {R"({"openingBalance":"1500"})", R"({"openedAt":"noon"})"})
        EXPECT_FALSE(readError<BusinessDay>(bad).isEmpty()) << bad;
}

TEST(BusinessDay, StatusTestsAreExact)
{
    BusinessDay d;
    d.status = QStringLiteral("closing");
    // The closing status alone is not enough; the lock time set next is what makes completion
    // required.
    EXPECT_FALSE(d.requiresEodCompletion());
    d.autoEodLockedAt = QDateTime::fromSecsSinceEpoch(1700000000, QTimeZone::utc());
    EXPECT_TRUE(d.requiresEodCompletion());
    // The status is matched with its case, so "Closing" is neither closing, open nor closed.
    d.status = QStringLiteral("Closing");
    EXPECT_FALSE(d.isClosing());
    EXPECT_FALSE(d.isOpen());
    EXPECT_FALSE(d.isClosed());
    EXPECT_EQ(toString(BusinessDayScreenFlow::startOfDay), "BusinessDayScreenFlow.startOfDay");
}

TEST(BusinessDaySnapshot, ReadingRules)
{
    // The text "true" does not open the day, 12.7 minutes are cut to 12, and a numeric dayId
    // becomes text.
    const auto s = readOk<BusinessDayStatusSnapshot>(R"({"open":"true","minutesUntilEod":12.7,"dayId":5})");
    EXPECT_FALSE(s.open);
    EXPECT_EQ(s.minutesUntilEod, 12);
    EXPECT_EQ(s.version, 0);
    EXPECT_EQ(s.dayId, "5");
    EXPECT_EQ(readOk<BusinessDayStatusSnapshot>(R"({"minutesUntilEod":-3.5})").minutesUntilEod, -3);
    // The version is strict about its kind: the text "2" fails, although a missing version reads
    // as 0.
    EXPECT_FALSE(readError<BusinessDayStatusSnapshot>(R"({"version":"2"})").isEmpty());
    // Seconds and milliseconds of one instant read alike.
    const auto a = readOk<BusinessDayStatusSnapshot>(R"({"openedAt":1700000000})");
    const auto b = readOk<BusinessDayStatusSnapshot>(R"({"openedAt":1700000000000})");
    EXPECT_EQ(a.openedAt, b.openedAt);
    const auto closed = BusinessDayStatusSnapshot::closed(QStringLiteral("b1"));
    EXPECT_EQ(closed.status, "closed");
    EXPECT_EQ(closed.eodMode, "manual");
    EXPECT_FALSE(closed.open);
}

TEST(BusinessDaySnapshot, StandsForTheHeldDayOrANewOne)
{
    // The opening balance of 500 and the lock time mark this day, so the cases can tell whether it
    // was carried over or replaced.
    BusinessDay held = readOk<BusinessDay>(R"({"id":"d1","status":"open","openingBalance":500,
        "autoEodLockedAt":"2025-01-01T23:00:00Z"})");
    // An open snapshot keeps the held day only when the dayId matches; for another day it starts
    // afresh and drops even the lock the snapshot carries. Either operationsLocked or
    // pendingEodCompletion makes the day closing. The snapshot's own lock then comes first, with
    // the held day's lock used if none was sent. A snapshot that is neither, or is open without a
    // dayId, gives a day with an empty status.
    struct Case {
        const char* name;
        const char* snapshot;
        const char* status;
        bool keepsBalance;
        const char* lock; // nullptr: none
    } const cases[] = {
        {"open, held day", R"({"open":true,"dayId":"d1"})", "open", true, "2025-01-01T23:00:00.000Z"},
        {"open, other day", R"({"open":true,"dayId":"d2","autoEodLockedAt":"2025-01-03T00:00:00Z"})", "open", false, nullptr},
        {"closing, held day", R"({"operationsLocked":true,"dayId":"d1","autoEodLockedAt":"2025-01-02T23:00:00Z"})", "closing",
         true, "2025-01-02T23:00:00.000Z"},
        {"closing without lock keeps the held lock", R"({"pendingEodCompletion":true,"dayId":"d1"})", "closing", true,
         "2025-01-01T23:00:00.000Z"},
        {"closing, other day", R"({"pendingEodCompletion":true,"dayId":"d2","status":"closing",
            "autoEodLockedAt":"2025-01-02T23:00:00Z"})",
         "closing", false, "2025-01-02T23:00:00.000Z"},
        {"open without a day", R"({"open":true,"dayId":""})", "", false, nullptr},
        {"closed", R"({"dayId":"d1"})", "", false, nullptr},
    };
    for (const auto& c : cases) {
        const BusinessDay d = readOk<BusinessDayStatusSnapshot>(c.snapshot).toBusinessDay(held);
        EXPECT_EQ(d.status, QString::fromLatin1(c.status)) << c.name;
        // Comparing the two booleans checks both directions: the 500 must survive when expected
        // and must be gone otherwise.
        EXPECT_EQ(d.openingBalance == Decimal::fromInt(500), c.keepsBalance) << c.name;
        // If an expected lock is missing, value_or supplies an invalid time, so the comparison
        // fails instead of reading an empty optional.
        if (c.lock)
            EXPECT_EQ(jsonio::toMapTimeStamp(d.autoEodLockedAt.value_or(QDateTime())), c.lock) << c.name;
        else
            EXPECT_FALSE(d.autoEodLockedAt.has_value()) << c.name;
    }
}

TEST(BusinessDaySnapshot, MapFromDynamicSkipsUnkeyedEntriesAndFailsOnAnUnreadableOne)
{
    jsonio::ReadStatus status;
    // Four entries shrink to one: the empty key and the 5 under "b2" are skipped, and " b1 " and
    // "b1" trim to the same key, where the later one leaves d2.
    const auto map = BusinessDayStatusSnapshot::mapFromDynamic(
        boost::json::parse(R"({" b1 ":{"open":true,"dayId":"d1"},"":{"open":true},"b2":5,"b1":{"open":false,"dayId":"d2"}})"),
        status);
    ASSERT_TRUE(status.ok()) << status.message().toStdString();
    ASSERT_EQ(map.size(), 1);
    EXPECT_EQ(map.value(QStringLiteral("b1")).dayId, "d2") << "a later entry under the same trimmed key replaces";
    // A value that is not an object gives an empty map and is not an error.
    EXPECT_TRUE(BusinessDayStatusSnapshot::mapFromDynamic(boost::json::parse("[1]"), status).isEmpty());
    EXPECT_TRUE(status.ok());

    // One unreadable entry empties the whole result: in the first text b1 is good, but it is not
    // returned because b2 fails.
    for (const char* bad : {R"({"b1":{"open":true},"b2":{"scheduledEodAt":"tonight"}})", R"({"b1":{"minutesUntilEod":"5"}})"}) {
        // A fresh status for each text keeps the failure of one from passing for the failure of
        // the next.
        jsonio::ReadStatus failed;
        EXPECT_TRUE(BusinessDayStatusSnapshot::mapFromDynamic(boost::json::parse(bad), failed).isEmpty()) << bad;
        EXPECT_FALSE(failed.ok()) << bad;
    }
}

// ---- suppliers ---------------------------------------------------------------------------------

TEST(VendorRecords, SupplierReadsStrictTexts)
{
    // Must come before the read, which fills the missing createdDate with the current time.
    fw::ScopedVirtualClock clock;
    const VendorInfo v = readOk<VendorInfo>("{}");
    EXPECT_EQ(v.createdDate, clock->now());
    // Even a supplier read from an empty object writes all of its eleven keys.
    EXPECT_EQ(v.toMap().size(), 11u);
    EXPECT_FALSE(readError<VendorInfo>(R"({"name":42})").isEmpty());
    EXPECT_EQ(readOk<VendorInfo>(R"({"createdDate":{"_seconds":1700000000}})").createdDate,
              readOk<VendorInfo>(R"({"createdDate":1700000000000})").createdDate);
    // Writing, reading and writing again must give the same map, so no field may change on the
    // way.
    EXPECT_EQ(readOk<VendorInfo>(v.toMap()).toMap(), v.toMap());
}

TEST(VendorRecords, DetailSummaryChartsAndLists)
{
    // The three amounts differ in kind on purpose: the text "2500" reads as 2500, null as 0, and
    // 2500.0 also as 0, because a number with a decimal point is not taken as an integer here.
    const char* json = R"({"vendor":{"id":"v1","name":"Fresh Farms"},
        "summary":{"totalPaidMinor":"2500","pendingAmountMinor":null,"totalPurchaseValueMinor":2500.0},
        "charts":{"purchaseTrend":null,"monthlyPurchaseTrend":[{"month":"Jan 2025","amountMinor":900},"skip"],
                  "topProducts":[{"productId":"p1","quantity":3}]}})";
    const auto d = readOk<VendorDetailResponse>(json);
    EXPECT_EQ(d.vendor.name, "Fresh Farms");
    EXPECT_EQ(d.summary.totalPaidMinor, 2500);
    EXPECT_EQ(d.summary.pendingAmountMinor, 0);
    EXPECT_EQ(d.summary.totalPurchaseValueMinor, 0);
    // A null purchaseTrend gives way to monthlyPurchaseTrend, whose stray text is dropped and
    // whose month serves as the label.
    ASSERT_EQ(d.charts.purchaseTrend.size(), 1u);
    EXPECT_EQ(d.charts.purchaseTrend[0].label, "Jan 2025");
    EXPECT_EQ(d.charts.topProducts.at(0).quantity, 3);
    // An empty list is still a list, so it is kept and the monthly one is not consulted.
    const auto emptyTrend = VendorDetailCharts::fromMap(obj(R"({"purchaseTrend":[],"monthlyPurchaseTrend":[{"month":"x"}]})"));
    EXPECT_TRUE(emptyTrend.purchaseTrend.empty());
    EXPECT_EQ(VendorPurchaseTrendPoint::fromMap(obj(R"({"label":"Q1","month":"Jan"})")).label, "Q1");
    // A vendor of the wrong kind fails the read, unlike the stray list entries, which are skipped.
    EXPECT_FALSE(readError<VendorDetailResponse>(R"({"vendor":"v1"})").isEmpty());
    EXPECT_FALSE(VendorDetailResponse().summary.lastPurchaseDate.has_value());

    // Totals that are not an object count as absent, so itemCount is 0, and the 7 among the lines
    // is dropped.
    const auto detail = readOk<VendorPurchaseEventDetail>(R"({"totals":[1],"lines":[{"id":"l1","quantity":"4"},7]})");
    EXPECT_EQ(detail.itemCount, 0);
    ASSERT_EQ(detail.lines.size(), 1u);
    EXPECT_EQ(detail.lines[0].quantity, 4);
    fw::ScopedVirtualClock clock;
    EXPECT_EQ(readOk<VendorPaymentRecord>("{}").paidDate, clock->now());
    // The current time is filled in by reading, not by construction, so a new record has no paid
    // date.
    EXPECT_FALSE(VendorPaymentRecord().paidDate.has_value());
}

TEST(SupplierDemand, ReadingRules)
{
    // With vendorInfo null, a supplier is made from the trimmed vendorName alone, which leaves its
    // id empty. The text "x" is not a line, so three of the four entries remain. Their quantities
    // show the rule: the text "12" and the number 12.9 both give 12, while the text "12.5" gives
    // 0.
    const auto d = readOk<SupplierDemand>(R"({"vendorInfo":null,"vendorName":"  Fresh Farms  ",
        "createdDate":"2024-03-01T10:00:00Z","lines":["x",{"productId":"p1","requestedQty":"12"},
        {"requestedQty":12.9,"reasons":["  low  ","",7]},{"requestedQty":"12.5"}]})");
    EXPECT_EQ(d.status, "draft");
    EXPECT_EQ(d.statusLabel(), "Draft");
    ASSERT_TRUE(d.vendorInfo.has_value());
    EXPECT_EQ(d.vendorInfo->name, "Fresh Farms");
    EXPECT_TRUE(d.vendorInfo->id.isEmpty());
    EXPECT_EQ(d.createdDate, QDateTime(QDate(2024, 3, 1), QTime(10, 0), QTimeZone::utc()));
    ASSERT_EQ(d.lines.size(), 3u);
    EXPECT_EQ(d.lines[0].requestedQty, 12);
    // A missing alert level reads as -1, which keeps it apart from a level of 0.
    EXPECT_EQ(d.lines[0].lowInventoryAlert, -1);
    EXPECT_EQ(d.lines[1].requestedQty, 12);
    // Reasons are trimmed, empty ones dropped, and numbers turned into text.
    EXPECT_EQ(d.lines[1].reasons, (QStringList{QStringLiteral("low"), QStringLiteral("7")}));
    EXPECT_EQ(d.lines[2].requestedQty, 0);

    EXPECT_FALSE(readOk<SupplierDemand>(R"({"vendorName":"   "})").vendorInfo.has_value());
    EXPECT_FALSE(readOk<SupplierDemand>(R"({"createdDate":""})").createdDate.has_value());
    // An unreadable date simply leaves this field empty, where a business day's openedAt would
    // fail the read.
    EXPECT_FALSE(readOk<SupplierDemand>(R"({"createdDate":"soon"})").createdDate.has_value());
    // A failure inside the nested supplier carries up and fails the whole demand.
    EXPECT_FALSE(readError<SupplierDemand>(R"({"vendorInfo":{"name":5}})").isEmpty());

    // Labels need the exact lower-case status; "Submitted" with a capital and the empty status
    // both fall back to "Draft".
    const std::pair<const char*, const char*> labels[] = {
        {"submitted", "Submitted"}, {"partially_fulfilled", "Partially Fulfilled"},
        {"fulfilled", "Fulfilled"}, {"cancelled", "Cancelled"},
        {"Submitted", "Draft"},     {"", "Draft"}};
    for (const auto& [status, label] : labels) {
        SupplierDemand x;
        x.status = QString::fromLatin1(status);
        EXPECT_EQ(x.statusLabel(), QString::fromLatin1(label)) << status;
    }
}

TEST(SupplierDemand, LineWritesItsRequestForm)
{
    // The blank id trims to nothing and is then left out of the written line. The fulfilled
    // quantity is given here but does not belong to the request form.
    SupplierDemandLine l = SupplierDemandLine::fromMap(obj(R"({"id":"   ","productId":" p1 ","fulfilledQty":4})"));
    auto m = l.toMap();
    EXPECT_FALSE(m.contains("id"));
    EXPECT_FALSE(m.contains("fulfilledQty"));
    EXPECT_EQ(m.at("productId").as_string(), "p1");
    EXPECT_EQ(m.begin()->key(), "productId");
    l.id = QStringLiteral("l1");
    // Once set, the id is written first, so the order of keys in the map is part of what is
    // checked.
    EXPECT_EQ(l.toMap().begin()->key(), "id");
}

// ---- stored files and documents ----------------------------------------------------------------

TEST(StoredObject, FromEveryStoredShape)
{
    // The key comes from objectKey, then key, then url. When only the url is left it becomes the
    // key, and the bucket and mimeType beside it are dropped. Texts are trimmed, a blank bucket is
    // not written, and a number or null gives an empty reference.
    struct Case {
        const char* json;
        const char* map; // written form; "" for an empty reference
    } const cases[] = {
        {R"("https://cdn.example.com/r.png")", R"({"objectKey":"https://cdn.example.com/r.png"})"},
        {R"("  receipts/r1.png  ")", R"({"objectKey":"receipts/r1.png"})"},
        {R"({"key":"k1","url":"https://x/y","bucket":" b ","mimeType":"image/png"})",
         R"({"bucket":"b","objectKey":"k1","mimeType":"image/png"})"},
        {R"({"url":"https://x/y","bucket":"b","mimeType":"image/png"})", R"({"objectKey":"https://x/y"})"},
        {R"({"objectKey":null,"key":"k2","bucket":"   "})", R"({"objectKey":"k2"})"},
        {"null", ""},
        {"12", ""},
        {R"("")", ""},
    };
    for (const auto& c : cases) {
        const auto v = boost::json::parse(c.json);
        const StoredObject o = StoredObject::fromDynamic(&v);
        // An empty expected text, tested by its first character, marks the rows that must give an
        // empty reference.
        if (*c.map)
            EXPECT_EQ(jsonio::toJsonText(o.toMap()), c.map) << c.json;
        else
            EXPECT_TRUE(o.isEmpty()) << c.json;
    }
    const auto list = boost::json::parse(R"([null,"",{"objectKey":""},"k3"])");
    // Null, empty text and an object with an empty key are left out, so only "k3" remains.
    EXPECT_EQ(StoredObject::listFromDynamic(&list).size(), 1u);
    // A single object is not treated as a list of one.
    const auto notList = boost::json::parse(R"({"objectKey":"k"})");
    EXPECT_TRUE(StoredObject::listFromDynamic(&notList).empty());
}

TEST(StoredObject, FromUploadReply)
{
    // With nothing but a url, the reply's address serves as both key and url; only the key reaches
    // the written map.
    const StoredObject onlyUrl = StoredObject::fromUploadResponse(obj(R"({"url":"https://x/y"})"));
    EXPECT_EQ(onlyUrl.key, "https://x/y");
    EXPECT_EQ(onlyUrl.url, QStringLiteral("https://x/y"));
    EXPECT_EQ(jsonio::toJsonText(onlyUrl.toMap()), R"({"objectKey":"https://x/y"})");
    const StoredObject keyed =
        StoredObject::fromUploadResponse(obj(R"({"objectKey":null,"key":"k","bucket":"b","url":"https://x"})"));
    EXPECT_EQ(keyed.key, "k");
    EXPECT_EQ(keyed.bucket, "b");
    // Once a real key is found, the url in the reply is not kept.
    EXPECT_FALSE(keyed.url.has_value());
    EXPECT_TRUE(StoredObject::isBase64Image(QStringLiteral("data:image/png;base64,AAAA")));
    // Length alone does not decide: a hundred letters pass as an image on their own but not behind
    // a web address, and the data prefix passes even with a short payload.
    EXPECT_FALSE(StoredObject::isBase64Image(QString(100, QLatin1Char('A')).prepend(QStringLiteral("https://"))));
    EXPECT_TRUE(StoredObject::isBase64Image(QString(100, QLatin1Char('A'))));
}

TEST(BusinessDocument, ListsPreviewAndImages)
{
    const auto items = boost::json::parse(R"({"items":[{"id":"d1","size":1024.0},"x"]})");
    const auto docs = BusinessDocument::listFrom(&items);
    ASSERT_EQ(docs.size(), 1u);
    // A size of 1024.0 reads as 0 because of its decimal form, while the text "2048" below is
    // accepted.
    EXPECT_EQ(docs[0].size, 0);
    EXPECT_EQ(docs[0].sourceModule, "manual");
    // The list may sit under different keys; a null records is passed over and data is used.
    const auto data = boost::json::parse(R"({"records":null,"data":[{"id":"d2","size":"2048"}]})");
    EXPECT_EQ(BusinessDocument::listFrom(&data).at(0).size, 2048);
    const auto text = boost::json::parse(R"("docs")");
    EXPECT_TRUE(BusinessDocument::listFrom(&text).empty());

    // An empty downloadUrl that is present stays empty, so the preview address has to come from
    // url, trimmed. Only when the key is missing does downloadUrl itself take the url.
    const auto d = BusinessDocument::fromJson(obj(R"({"downloadUrl":"","url":" https://files.example.com/a.pdf ",
        "extension":"JPG","createdAt":"bad"})"));
    EXPECT_TRUE(d.downloadUrl.isEmpty());
    EXPECT_EQ(d.previewUrl(), "https://files.example.com/a.pdf");
    EXPECT_TRUE(d.isImage());
    EXPECT_FALSE(d.createdAt.has_value());
    EXPECT_EQ(BusinessDocument::fromJson(obj(R"({"url":"u"})")).downloadUrl, "u");
    // The extension is matched without regard to case but must come without its dot.
    EXPECT_FALSE(BusinessDocument::fromJson(obj(R"({"extension":".jpg"})")).isImage());
    EXPECT_TRUE(BusinessDocument::fromJson(obj(R"({"mimeType":"IMAGE/PNG"})")).isImage());

    // The index is built from a read tree's folders; a later bucket of the same year wins.
    const DocumentFolderDefinition folder = DocumentFolderDefinition::fromJson(
        obj(R"({"key":"invoices","years":[{"year":2023,"count":"4"},{"year":"2025","count":2},{"year":2023,"count":5}]})"));
    std::vector<std::pair<int, int64_t>> years;
    for (const DocumentYearBucket& b : folder.years)
        years.emplace_back(b.year, b.count);
    // The counts are filled with plain year and count pairs, so they do not depend on the bucket
    // type.
    DocumentYearCounts counts;
    counts.setFolder(folder.key, years);
    // Years come newest first whatever their order in the folder, and 2023, sent twice, is listed
    // once with the later count of 5.
    EXPECT_EQ(counts.yearsForFolder(QStringLiteral("invoices")), (std::vector<int>{2025, 2023}));
    EXPECT_EQ(counts.countFor(QStringLiteral("invoices"), 2023), 5);
    EXPECT_EQ(counts.countFor(QStringLiteral("invoices"), 2025), 2);
    // An unknown folder gives a count of 0 and no years, so callers need not check for it first.
    EXPECT_EQ(counts.countFor(QStringLiteral("other"), 2023), 0);
    EXPECT_TRUE(counts.yearsForFolder(QStringLiteral("other")).empty());
}

} // namespace
