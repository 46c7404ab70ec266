// Suppliers, supplier demands, restaurant tables, table QR, reservations, shipping addresses,
// reviews and favourites over real HTTP: what each operation sends and what its caller gets.
#include "area_test_support.h"

#include "app/base/json/json_read.h"
#include "data/remote/v1/customers/customer_api.h"
#include "data/remote/v1/customers/customer_areas_api.h"
#include "data/remote/v1/suppliers/supplier_api.h"
#include "data/remote/v1/tables/table_api.h"
#include "support/virtual_clock.h"

#include <QtCore/QTimeZone>

using namespace areatest;
using namespace remote;
using testsupport::await;
using testsupport::ScriptedReply;

namespace {

// Turns a map answer back into JSON text, so the merge, split and transfer cases can compare the
// whole answer as one string, such as {"ok":true}, or {} for an empty map.
QString partnerMapText(const jsonio::JsonMap& m)
{
    return QString::fromStdString(boost::json::serialize(m.get()));
}

// Joins the ids with commas, so one string shows which rows were kept and in what order. It takes
// a plain vector as well as a page's items, as long as the rows have a text id; an empty list
// gives an empty string.
template <typename List>
QString partnerIds(const List& list)
{
    QStringList ids;
    for (const auto& r : list)
        ids << r.id;
    return ids.join(QLatin1Char(','));
}

// The padded name and the blank email are there for the trimming checks: bodies built from this
// record must carry "Farm" and "". The create, update, guard and demand checks below share these
// values, so changing one changes several expected bodies.
VendorInfo sampleVendor()
{
    VendorInfo v = VendorInfo::empty();
    v.name = QStringLiteral(" Farm ");
    v.contactPersonName = QStringLiteral("Ola");
    v.phoneNo = QStringLiteral("555");
    v.email = QStringLiteral("  ");
    v.notes = QStringLiteral("old note");
    return v;
}

// Adds nothing to the AreaTest fixture; it gives the fixture-based tests below their own suite
// name.
class PartnerTableCustomerTest : public AreaTest {};

// Runs in three parts: a table of calls answered by the backend, then guards that must refuse
// before anything is sent, then the demand body built directly without HTTP.
TEST_F(PartnerTableCustomerTest, SupplierOperations)
{
    auto vendorId = [](const VendorInfo& v) { return v.id + QLatin1Char('/') + v.name; };
    // Reads through p.pagination without checking it, so it suits only answers where paging data
    // is filled in, as it is here even for a bare JSON list.
    auto paymentsPage = [](const PaginatedList<VendorPaymentRecord>& p) {
        return QString::number(p.items.size()) + QLatin1Char('|') + p.pagination->toString();
    };
    // Same vendor with its notes emptied. The update must send "notes":"" so that the old note is
    // wiped; leaving the key out would not tell the back end that it was cleared.
    VendorInfo cleared = sampleVendor();
    cleared.notes.clear();
    // Row layout: case name, verb, path, scripted payload, the call, expected request target with
    // its query, expected request body (empty for the GETs) and expected outcome text. The lambdas
    // capture by reference, so the records they use must stay alive and unchanged until
    // runOperationCases has returned.
    std::vector<OperationCase> cases = {
        {"list", "GET", "/api/v1/vendors", R"([{"id":"v1","name":"A"},2])",
         [&] {
             // Page 0 and size 0 turn into page=1 and limit=10, and " fa " is trimmed to
             // search=fa. The bare number 2 in the answer is not a record and is skipped, which
             // leaves just v1.
             return describeResult(await(VendorApi::list(QStringLiteral("b1"), 0, 0, QStringLiteral(" fa "))),
                                   [](const PaginatedList<VendorInfo>& p) { return partnerIds(p.items); });
         },
         "/api/v1/vendors?businessId=b1&page=1&limit=10&sortBy=createdDate&sortDir=desc&search=fa&view=summary", "", "v1"},
        {"get_outer_when_vendor_is_text", "GET", "/api/v1/vendors/v1", R"({"vendor":"x","id":"v1","name":"Outer"})",
         [&] { return describeResult(await(VendorApi::getById(QStringLiteral(" v1 "))), vendorId); }, "/api/v1/vendors/v1", "",
         "v1/Outer"},
        {"create", "POST", "/api/v1/vendors", R"({"vendor":{"id":"v2","name":"Farm"}})",
         [&] { return describeResult(await(VendorApi::create(sampleVendor(), QStringLiteral(" b1 "))), vendorId); },
         "/api/v1/vendors",
         R"({"name":"Farm","contactPersonName":"Ola","phoneNo":"555","email":"","address":"","notes":"old note","imageUrl":"",
             "status":"active","businessId":"b1"})",
         "v2/Farm"},
        {"update_sends_cleared_fields", "PUT", "/api/v1/vendors/v2", R"({"id":"v2","name":"Farm"})",
         [&] { return describeResult(await(VendorApi::update(QStringLiteral("v2"), cleared, QStringLiteral("b1"))), vendorId); },
         "/api/v1/vendors/v2",
         R"({"businessId":"b1","name":"Farm","contactPersonName":"Ola","phoneNo":"555","email":"","address":"","notes":"",
             "imageUrl":""})",
         "v2/Farm"},
        {"detail_without_dates", "GET", "/api/v1/vendors/v1/detail", R"({})",
         [&] {
             // Absent dates add no query parameters at all, and an empty object is still accepted
             // as a detail rather than reported as a parse error.
             return describeResult(
                 await(VendorApi::getDetail(QStringLiteral("b1"), QStringLiteral("v1"), std::nullopt, std::nullopt)),
                 [](const VendorDetailResponse&) { return QStringLiteral("detail"); });
         },
         "/api/v1/vendors/v1/detail?businessId=b1", "", "detail"},
        {"payments_without_meta_are_one_page", "GET", "/api/v1/vendors/v1/payments",
         R"([{"id":"p1","amountMinor":100,"paidDate":"2025-01-01T00:00:00Z"},{"id":"p2","amountMinor":200,"paidDate":"2025-01-02T00:00:00Z"}])",
         [&] {
             // Size 0 becomes limit=20 in the query, yet the paging data made up for a bare list
             // says limit=10. Both numbers are pinned here: two rows give page 1 of 1, total 2,
             // with no next or previous page.
             return describeResult(await(VendorApi::listPayments(QStringLiteral("b1"), QStringLiteral("v1"), 0, 0, QString())),
                                   paymentsPage);
         },
         "/api/v1/vendors/v1/payments?businessId=b1&page=1&limit=20", "",
         "2|ApiPagination(page=1/1, limit=10, total=2, hasNext=false, hasPrev=false)"},
        {"create_payment", "POST", "/api/v1/vendors/v1/payments", R"({"id":"p3","amountMinor":1})",
         [&] {
             // An amount of 1 passes, while the guard below shows that 0 is refused. The reference
             // " r " is trimmed, and the empty notes still travel as "" instead of being dropped.
             return describeResult(await(VendorApi::createPayment(QStringLiteral("b1"), QStringLiteral("v1"), 1,
                                                                  QStringLiteral("cash"), QStringLiteral(" r "), QString())),
                                   [](const VendorPaymentRecord& r) { return r.id; });
         },
         "/api/v1/vendors/v1/payments",
         R"({"businessId":"b1","amountMinor":1,"paymentMethod":"cash","referenceNumber":"r","notes":""})", "p3"},
        {"demands_list", "GET", "/api/v1/supplier-demands", R"([{"id":"d1"}])",
         [&] {
             // The two statuses travel as one parameter with the comma escaped as %2C, placed
             // after view=summary. The empty text before them adds no parameter.
             return describeResult(await(SupplierDemandApi::list(QStringLiteral("b1"), 1, 12, QString(),
                                                                 QStringLiteral("submitted,partially_fulfilled"))),
                                   [](const PaginatedList<SupplierDemand>& p) {
                                       // For demands, a bare list gives totalPages 0, hence
                                       // "d1|0"; the vendor payments case above reports one page
                                       // for the same kind of answer.
                                       return partnerIds(p.items) + QLatin1Char('|') + QString::number(p.pagination->totalPages);
                                   });
         },
         "/api/v1/supplier-demands?businessId=b1&page=1&limit=12&sortBy=createdDate&sortDir=desc&view=summary"
         "&status=submitted%2Cpartially_fulfilled",
         "", "d1|0"},
        {"demand_inner", "GET", "/api/v1/supplier-demands/d1",
         R"({"supplierDemand":null,"demand":{"id":"d1","status":"submitted"}})",
         [&] {
             // A null under "supplierDemand" does not count as the record, so the reader goes on
             // to "demand" and finds d1 there.
             return describeResult(await(SupplierDemandApi::getById(QStringLiteral("d1"))),
                                   [](const SupplierDemand& d) { return d.id + QLatin1Char('/') + d.status; });
         },
         "/api/v1/supplier-demands/d1", "", "d1/submitted"},
        // The demand id goes into the path as given, spaces and all.
        {"demand_id_untrimmed", "GET", "/api/v1/supplier-demands/%20d1%20", R"({"id":"d1","status":"draft"})",
         [&] {
             return describeResult(await(SupplierDemandApi::getById(QStringLiteral(" d1 "))),
                                   [](const SupplierDemand& d) { return d.id + QLatin1Char('/') + d.status; });
         },
         "/api/v1/supplier-demands/%20d1%20", "", "d1/draft"},
        {"demand_update_blank_status", "PUT", "/api/v1/supplier-demands/d1", R"({"id":"d1"})",
         [&] {
             // A blank status yields a body with no keys, and the PUT is still sent, carrying {}.
             // The blank is not turned into an empty status.
             jsonio::JsonMap body(SupplierDemandPayload::forUpdate(QStringLiteral("  ")));
             return describeResult(await(SupplierDemandApi::update(QStringLiteral("d1"), body)),
                                   [](const SupplierDemand& d) { return d.id; });
         },
         "/api/v1/supplier-demands/d1", R"({})", "d1"},
        {"suggestions", "POST", "/api/v1/supplier-demands/suggestions", R"({"suggestions":[]})",
         [&] {
             // Both ids are trimmed before they go into the body, unlike the demand id in the path
             // above.
             return describeResult(await(SupplierDemandApi::getSuggestions(QStringLiteral(" b1 "), QStringLiteral(" v1 "))),
                                   [](const SupplierDemandSuggestionsResponse& r) {
                                       // Tells a missing summary apart from one that is present.
                                       // The answer holds no summary, so the field stays unset and
                                       // the text ends in "none".
                                       return QString::number(r.suggestions.size())
                                           + (r.analysisSummary ? QStringLiteral("|summary") : QStringLiteral("|none"));
                                   });
         },
         "/api/v1/supplier-demands/suggestions", R"({"businessId":"b1","vendorId":"v1"})", "0|none"},
    };
    // The cases leave their requests in the backend's log, which is why the log is cleared before
    // the guards are checked.
    runOperationCases(*this, backend, cases);

    // Guards, in order, before anything is sent.
    backend.clearRequests();
    // With both the business id and the name blank, create reports BUSINESS_ID_REQUIRED; with the
    // business id given, it reports VALIDATION_ERROR. That pins the order: business id first, then
    // the vendor's own fields.
    VendorInfo noName = sampleVendor();
    noName.name = QStringLiteral("  ");
    // "a@b" is refused although it has an @ sign, whereas the blank email of sampleVendor passes
    // in the create case. Email is therefore optional, but checked when it holds something.
    VendorInfo badMail = sampleVendor();
    badMail.email = QStringLiteral("a@b");
    // The calls run while this array is being filled, in the order written; the loop below only
    // compares their outcomes. In the update row the blank vendor id wins over the blank name,
    // giving BAD_REQUEST rather than VALIDATION_ERROR.
    struct Guard {
        QString outcome;
        const char* expected;
    } guards[] = {
        {describeResult(await(VendorApi::create(noName, QStringLiteral(""))), vendorId), "ERR:BUSINESS_ID_REQUIRED"},
        {describeResult(await(VendorApi::create(noName, QStringLiteral("b1"))), vendorId), "ERR:VALIDATION_ERROR"},
        {describeResult(await(VendorApi::create(badMail, QStringLiteral("b1"))), vendorId), "ERR:VALIDATION_ERROR"},
        {describeResult(await(VendorApi::update(QStringLiteral(" "), noName, QString())), vendorId), "ERR:BAD_REQUEST"},
        {describeResult(await(VendorApi::createPayment(QStringLiteral("b1"), QStringLiteral("v1"), 0, {}, {}, {})),
                        [](const VendorPaymentRecord& r) { return r.id; }),
         "ERR:VALIDATION_ERROR"},
        {describeResult(await(VendorApi::getDetail(QStringLiteral("b1"), QStringLiteral(" "), std::nullopt, std::nullopt)),
                        [](const VendorDetailResponse&) { return QString(); }),
         "ERR:BAD_REQUEST"},
    };
    for (const auto& g : guards)
        EXPECT_EQ(g.outcome, g.expected);
    // An empty log proves the codes above came from the client's own checks and not from an answer
    // of the backend.
    EXPECT_TRUE(backend.requests().empty());

    // The demand body carries a six-key supplier snapshot and its defaults.
    SupplierDemandCreate demand;
    demand.businessId = QStringLiteral("b1");
    demand.vendorId = QStringLiteral(" v1 ");
    demand.vendor = sampleVendor();
    // The vendor now has an id, a status and notes, but the snapshot takes only the id and the
    // five contact fields. "status":"draft" in the expected body belongs to the demand, not to the
    // vendor.
    demand.vendor.id = QStringLiteral("v1");
    demand.vendor.status = QStringLiteral("active");
    // Both sides go through canonicalJson because the expected text is broken over lines with
    // spaces, which the serialized body does not have.
    EXPECT_EQ(canonicalJson(boost::json::serialize(SupplierDemandPayload::forCreate(demand))),
              canonicalJson(R"({"businessId":"b1","vendorId":"v1","vendorInfo":{"id":"v1","name":"Farm","contactPersonName":"Ola",
                 "phoneNo":"555","email":"","address":""},"status":"draft","source":"manual","notes":"","lines":[]})"));
}

// Checks the table, QR and reservation calls through the case table, then the optional parts of a
// table's create body, then the calls that must be refused unsent.
TEST_F(PartnerTableCustomerTest, TableQrAndReservationOperations)
{
    auto tableName = [](const RestaurantTable& t) { return t.id + QLatin1Char('/') + t.tableName; };
    // Fields not set here keep the values of empty(), and the create case pins what reaches the
    // body: capacity 2, floor 1, a 120 by 120 RECT layout. The blank status must come out as
    // AVAILABLE and " T1 " as T1.
    RestaurantTable table = RestaurantTable::empty();
    table.tableName = QStringLiteral(" T1 ");
    table.tableNumber = QStringLiteral("1");
    table.status = QStringLiteral(" ");
    // Midnight five hours ahead of UTC (5 * 3600 = 18000 seconds) is 19:00 UTC on the day before,
    // so the query must say 2025-03-01T19:00. A date sent in local time, or cut to its day, would
    // show up here.
    const QDateTime midnight(QDate(2025, 3, 2), QTime(0, 0), QTimeZone(5 * 3600));
    std::vector<OperationCase> cases = {
        {"list_filters", "GET", "/api/v1/restaurant-tables", R"({"tables":[{"id":"t1"},"x",{"id":"t2"}]})",
         [&] {
             // A sortDir in the filter map replaces the default desc in its usual place, while
             // floorNumber is appended after view=summary. The blank status and the null tableType
             // are dropped, and the text "x" among the tables is skipped.
             return describeResult(await(RestaurantTableApi::list(
                                       QStringLiteral("b1"), {},
                                       jsonMap(R"({"floorNumber":2,"status":" ","tableType":null,"sortDir":"asc"})"), 0, 0)),
                                   [](const PaginatedList<RestaurantTable>& p) { return partnerIds(p.items); });
         },
         "/api/v1/restaurant-tables?businessId=b1&page=1&limit=10&sortBy=createdDate&sortDir=asc&view=summary&floorNumber=2", "",
         "t1,t2"},
        {"get_inner_table", "GET", "/api/v1/restaurant-tables/t1",
         R"({"restaurantTable":null,"table":{"id":"t1","tableName":"Inner"}})",
         [&] { return describeResult(await(RestaurantTableApi::getById(QStringLiteral("t1"))), tableName); },
         "/api/v1/restaurant-tables/t1", "", "t1/Inner"},
        {"create", "POST", "/api/v1/restaurant-tables", R"({"id":"t9","tableName":"T1"})",
         [&] { return describeResult(await(RestaurantTableApi::create(table, QStringLiteral(" b1 "))), tableName); },
         "/api/v1/restaurant-tables",
         R"({"businessId":"b1","tableName":"T1","tableNumber":"1","capacity":2,"tableType":"INDOOR","isSmoking":false,
             "isWindowSeat":false,"isPrivate":false,"isWheelchairAccessible":false,"status":"AVAILABLE","floorNumber":1,
             "isActive":true,"availability":[],"blockedDates":[],"layout":{"width":120,"height":120,"rotation":0,"shape":"RECT"}})",
         "t9/T1"},
        {"merge", "POST", "/api/v1/restaurant-tables/merge", R"({"ok":true})",
         [&] {
             // Ids are trimmed one by one and blank ones dropped, so three entries become
             // ["a","c"].
             return describeResult(await(RestaurantTableApi::mergeTables(
                                       QStringLiteral("b1"), {QStringLiteral(" a "), QStringLiteral(" "), QStringLiteral("c")})),
                                   partnerMapText);
         },
         "/api/v1/restaurant-tables/merge", R"({"businessId":"b1","tableIds":["a","c"]})", R"({"ok":true})"},
        {"split_without_table", "POST", "/api/v1/restaurant-tables/split", R"([])",
         [&] {
             // The blank table id leaves its key out of the body altogether. The answer is a list
             // where a map is wanted, and it reads as an empty map instead of failing.
             return describeResult(
                 await(RestaurantTableApi::splitMergedGroup(QStringLiteral("b1"), QStringLiteral("g1"), QStringLiteral(" "))),
                 partnerMapText);
         },
         "/api/v1/restaurant-tables/split", R"({"businessId":"b1","mergedGroupId":"g1"})", "{}"},
        {"transfer_without_guests", "POST", "/api/v1/restaurant-tables/transfer-order", R"({})",
         [&] {
             // A count of 0 is left out of the body, so the back end sees no guest count rather
             // than a count of zero.
             return describeResult(await(RestaurantTableApi::transferOrder(QStringLiteral("b1"), QStringLiteral("t1"), 0,
                                                                           QStringLiteral("o1"), QStringLiteral("t2"))),
                                   partnerMapText);
         },
         "/api/v1/restaurant-tables/transfer-order", R"({"businessId":"b1","fromTableId":"t1","toTableId":"t2","orderId":"o1"})",
         "{}"},
        {"qr_token", "POST", "/api/v1/table-qr/tokens/generate", R"({"publicSlug":"s1","qrUrl":5,"isActive":"false"})",
         [&] {
             // Shows how loosely the token is read: the number 5 becomes the text "5", a missing
             // payment mode becomes pay_at_counter, and the text "false" is not taken as a
             // boolean, so isActive stays true.
             return describeResult(await(TableQrApi::generateToken(QStringLiteral("b1"), QStringLiteral(" t1 "))),
                                   [](const TableQrToken& t) {
                                       // QString::number prints the flag as 1 or 0, which is the
                                       // last part of the expected text.
                                       return t.publicSlug + QLatin1Char('/') + t.qrUrl + QLatin1Char('/') + t.paymentMode
                                           + QLatin1Char('/') + QString::number(t.isActive);
                                   });
         },
         "/api/v1/table-qr/tokens/generate", R"({"businessId":"b1","restaurantTableId":"t1"})", "s1/5/pay_at_counter/1"},
        {"reservations_by_phone", "GET", "/api/v1/reservations", R"({"Reservations":null,"data":[{"id":"r1"},7]})",
         [&] {
             // A phone number alone is enough to list reservations, with no business id. In the
             // answer the null "Reservations" is passed over for "data", and the 7 in that list is
             // skipped.
             ReservationFilter f;
             f.customerPhone = QStringLiteral(" 555 ");
             f.startDate = midnight;
             return describeResult(await(ReservationApi::list(f)),
                                   [](const std::vector<Reservation>& r) { return partnerIds(r); });
         },
         "/api/v1/reservations?customerPhone=555&page=1&limit=500&startDate=2025-03-01T19%3A00%3A00.000Z", "", "r1"},
        {"reservations_bad_list_fails", "GET", "/api/v1/reservations", R"({"Reservations":{}})",
         [&] {
             // Only a null lets the reader move on to another key. Here "Reservations" is present
             // but is an object, so the call fails with PARSE_ERROR instead of showing an empty
             // list that would look like no bookings.
             ReservationFilter f;
             f.businessId = QStringLiteral("b1");
             return describeResult(await(ReservationApi::list(f)),
                                   [](const std::vector<Reservation>& r) { return partnerIds(r); });
         },
         "/api/v1/reservations?businessId=b1&page=1&limit=500", "", "ERR:PARSE_ERROR"},
        {"reservation_create_id", "POST", "/api/v1/reservations", R"({"id":42})",
         [&] {
             // The map is sent as it stands, and the numeric id 42 comes back to the caller as
             // text.
             return describeResult(await(ReservationApi::createFromMap(jsonMap(R"({"productId":"p1"})"))),
                                   [](const QString& id) { return id; });
         },
         "/api/v1/reservations", R"({"productId":"p1"})", "42"},
        {"counts", "GET", "/api/v1/reservations/counts-by-product", R"({"counts":{" p1 ":"3","p2":null,"p3":4," ":9,"p4":"x"}})",
         [&] {
             // Keys are trimmed and a blank key is dropped, so the 9 disappears. The text "3"
             // counts as 3, while null and "x" count as 0 and keep their product in the result.
             return describeResult(await(ReservationApi::countsByProduct(QStringLiteral("b1"))),
                                   [](const QMap<QString, int64_t>& m) {
                                       QStringList parts;
                                       // Uses iterators because a range-based for over a QMap
                                       // yields values without keys. QMap iterates in key order,
                                       // so the joined text does not depend on the order in the
                                       // answer.
                                       for (auto it = m.begin(); it != m.end(); ++it)
                                           parts << it.key() + QLatin1Char('=') + QString::number(it.value());
                                       return parts.join(QLatin1Char(','));
                                   });
         },
         "/api/v1/reservations/counts-by-product?businessId=b1", "", "p1=3,p2=0,p3=4,p4=0"},
    };
    runOperationCases(*this, backend, cases);

    // A table with a place on the floor sends it; a reservation id of blanks is not sent.
    table.coordinates = TableCoordinates{1.5, 2};
    // These fields are changed only after the cases have run: the create case holds this same
    // table by reference and expects a body without coordinates.
    table.currentReservationId = QStringLiteral("  ");
    const auto placed = RestaurantTablePayload::forCreate(table, QStringLiteral("b1"));
    EXPECT_EQ(canonicalJson(boost::json::serialize(placed.at("coordinates"))), canonicalJson(R"({"x":1.5,"y":2})"));
    EXPECT_FALSE(placed.contains("currentReservationId"));

    backend.clearRequests();
    // A product id by itself does not narrow the list enough and is refused, whereas a phone
    // number or a business id alone was accepted in the cases above.
    ReservationFilter productOnly;
    productOnly.productId = QStringLiteral("p1");
    EXPECT_EQ(describeResult(await(ReservationApi::list(productOnly)), [](const std::vector<Reservation>&) { return QString(); }),
              "ERR:VALIDATION_ERROR");
    // A blank id gives BAD_REQUEST for a table but VALIDATION_ERROR for a reservation just below.
    // Callers can see these codes, so the two should not be merged casually.
    EXPECT_EQ(describeResult(await(RestaurantTableApi::update(QStringLiteral(" "), table, QString())),
                             [](const RestaurantTable&) { return QString(); }),
              "ERR:BAD_REQUEST");
    EXPECT_EQ(
        describeResult(await(ReservationApi::update(QStringLiteral(" "), {})), [](const Reservation&) { return QString(); }),
        "ERR:VALIDATION_ERROR");
    EXPECT_TRUE(backend.requests().empty());
}

// Places the same guest order twice, the first refused and the second accepted, and checks that
// each call carries its own key and no staff sign-in. The key's format and the public bootstrap
// follow.
TEST_F(PartnerTableCustomerTest, GuestOrderIsAnonymousWithAKeyMadeForEachCall)
{
    // A staff session is held on purpose. Without it, a missing authorization header would prove
    // nothing about the guest calls.
    holdTokens(QStringLiteral("staff-token"), QStringLiteral("ref"), future(), future());
    // The answers are used up in order: the first call gets the 409 and the second the order. The
    // path has the slug trimmed at its ends, with the inner space kept as %20.
    backend.onSequence("POST", "/api/v1/public/table-qr/s%201/orders",
                       {ScriptedReply::json(409, refusal("IDEMPOTENCY_IN_FLIGHT")),
                        ScriptedReply::json(200, envelope(R"({"id":77,"orderNo":"12"})"))});
    backend.on("GET", "/api/v1/public/table-qr/s%201/bootstrap",
               ScriptedReply::json(200, envelope(R"({"menu":{"items":[{"id":"m1"}]}})")));
    // The API takes the milliseconds of its key from this clock. Under virtual time the test can
    // work out the same key beforehand; with real time the two readings could differ.
    fw::ScopedVirtualClock clock;
    clock->setNow(QDateTime(QDate(2026, 3, 1), QTime(10, 0), Qt::UTC));
    const jsonio::JsonList lines(boost::json::parse(R"([{"productId":"m1","qty":1}])").as_array());
    std::vector<TableQrGuestOrderResult> results;
    std::vector<std::string> keys;
    for (int attempt = 0; attempt < 2; ++attempt) {
        // Made at the call, from the slug as the caller gave it.
        keys.push_back(TableQrApi::guestOrderKey(QStringLiteral(" s 1 "), clock->now().toMSecsSinceEpoch()).toStdString());
        // The slug is trimmed for the path but not for the key, so the key above must be built
        // from " s 1 " with its spaces. The blank last argument adds nothing to the body, which
        // holds just the lines.
        auto r = await(TableQrApi::placeGuestOrder(lines, QStringLiteral(" s 1 "), QStringLiteral("  ")));
        ASSERT_TRUE(r);
        // The 409 is expected to come back as a failed result, so only the second attempt adds an
        // entry.
        if (r->isSuccess())
            results.push_back(*r->data());
        // Moves the millisecond part of the key. Without this step both attempts would produce the
        // same key, and the EXPECT_NE below would fail.
        clock->advance(std::chrono::milliseconds(250));
    }
    ASSERT_EQ(results.size(), 1u);
    // The answer's types are turned round: the number 77 becomes a text id and the text "12"
    // becomes a number. It has no message, so "Order placed" is the default.
    EXPECT_EQ(results[0].orderId, "77");
    EXPECT_EQ(results[0].orderNo, 12);
    EXPECT_EQ(results[0].message, "Order placed");
    const auto sent = backend.requests();
    // Two calls and two requests: the 409 was not repeated behind the caller's back.
    ASSERT_EQ(sent.size(), 2u);
    for (size_t i = 0; i < sent.size(); ++i) {
        EXPECT_EQ(sent[i].header("idempotency-key"), keys[i]);
        EXPECT_FALSE(sent[i].hasHeader("authorization"));
        EXPECT_EQ(canonicalJson(sent[i].body), canonicalJson(R"({"lines":[{"productId":"m1","qty":1}]})"));
    }
    EXPECT_NE(keys[0], keys[1]);
    // The key: the milliseconds, "-", and the unsigned 31-step hash of the slug's text as given.
    struct KeyRow {
        // Each step is hash * 31 + character code. For "abc": 97, then 97 * 31 + 98 = 3105, then
        // 3105 * 31 + 99 = 96354. With a leading space (code 32) it ends at 1049666, so blanks do
        // count. The last row lies above 2147483647 and would print as negative from a signed
        // 32-bit value.
        const char* slug;
        qint64 ms;
        const char* key;
    } keyRows[] = {
        {"abc", 1700000000000, "1700000000000-96354"},
        {"", 5, "5-0"},
        {" abc", 5, "5-1049666"},
        {"zzzzzzzz", 5, "5-2384944384"}, // past 32 bits it wraps
    };
    for (const KeyRow& k : keyRows)
        EXPECT_EQ(TableQrApi::guestOrderKey(QString::fromLatin1(k.slug), k.ms), QString::fromLatin1(k.key)) << k.slug;
    // The answer has a menu but no context, so the context must fall back to defaults: capacity 2
    // and ordering switched on. The menu's "items" arrive as its products.
    auto boot = await(TableQrApi::getPublicBootstrap(QStringLiteral("s 1")));
    ASSERT_TRUE(boot && boot->isSuccess());
    EXPECT_EQ(boot->data()->context.capacity, 2);
    EXPECT_TRUE(boot->data()->context.orderingEnabled);
    ASSERT_TRUE(boot->data()->menu.has_value());
    EXPECT_EQ(boot->data()->menu->products.size(), 1u);
    EXPECT_FALSE(backend.requests().back().hasHeader("authorization"));
}

// Runs the address, review and favourite calls, then looks closely at the address create body,
// then checks that calls without an owner, a business or a review scope are refused unsent.
TEST_F(PartnerTableCustomerTest, AddressReviewAndFavouriteOperations)
{
    auto addressSummary = [](const ShippingAddress& a) { return a.id + QLatin1Char('/') + a.city; };
    ShippingAddress address = ShippingAddress::empty();
    address.fullName = QStringLiteral(" Ana ");
    address.city = QStringLiteral("Lima");
    address.floor = QString(); // cleared in the form
    // Deliberately not the owner passed to the calls, so a body that took the owner from the
    // record would be noticed.
    address.linkedWithId = QStringLiteral("someone-else");
    Reviews review = Reviews::empty();
    review.rating = 4.5;
    review.featureType = QStringLiteral("business");
    std::vector<OperationCase> cases = {
        {"addresses_list", "GET", "/api/v1/shipping-addresses", R"({"ShippingAddresses":[{"id":"a1"},3]})",
         [&] {
             // The arguments go size, owner, page. Size 0 becomes limit=100 here, against 10 for
             // vendors and tables, and page 0 becomes 1.
             return describeResult(await(ShippingAddressApi::list(0, QStringLiteral(" u1 "), 0)),
                                   [](const PaginatedList<ShippingAddress>& p) { return partnerIds(p.items); });
         },
         "/api/v1/shipping-addresses?linkedWithId=u1&page=1&limit=100&sortBy=createdDate&sortDir=desc&view=summary", "", "a1"},
        {"addresses_list_search_and_view_as_typed", "GET", "/api/v1/shipping-addresses", R"([{"id":"a2"}])",
         [&] {
             // Typed text is never treated as already encoded. The % in "u%31" is itself escaped
             // to %2531; taken as an escape it would turn into "u1" and name another owner. In the
             // search, space, + and & become %20, %2B and %26, so none of them can split or alter
             // the query.
             return describeResult(await(ShippingAddressApi::list(5, QStringLiteral("u%31"), 2, QStringLiteral(" 50%41 +& "),
                                                                  QStringLiteral(" full "))),
                                   [](const PaginatedList<ShippingAddress>& p) { return partnerIds(p.items); });
         },
         "/api/v1/shipping-addresses?linkedWithId=u%2531&page=2&limit=5&sortBy=createdDate&sortDir=desc"
         "&search=50%2541%20%2B%26&view=full",
         "", "a2"},
        {"address_update_leaves_blank_texts_out", "PUT", "/api/v1/shipping-addresses/a1",
         R"({"shippingAddress":{"id":"a1","city":"Lima"}})",
         [&] {
             // Only the owner and the two filled texts travel. The cleared floor is left out, not
             // sent as "", which is the opposite of a vendor update.
             return describeResult(await(ShippingAddressApi::update(QStringLiteral("a1"), address, QStringLiteral("u1"))),
                                   addressSummary);
         },
         "/api/v1/shipping-addresses/a1", R"({"linkedWithId":"u1","fullName":"Ana","city":"Lima"})", "a1/Lima"},
        {"reviews_list", "GET", "/api/v1/reviews", R"({"Reviews":[]})",
         [&] {
             // Size 0 becomes limit=10, and the blank feature type is dropped. The trimmed
             // business id is scope enough for the list to be sent.
             ReviewQuery q;
             q.pageSize = 0;
             q.businessId = QStringLiteral(" b1 ");
             q.featureType = QStringLiteral(" ");
             return describeResult(await(ReviewApi::list(q)),
                                   [](const PaginatedList<Reviews>& p) { return QString::number(p.items.size()); });
         },
         "/api/v1/reviews?page=1&limit=10&sortBy=createdDate&sortDir=desc&businessId=b1", "", "0"},
        {"reviews_search", "POST", "/api/v1/reviews/search", R"([{"id":"r1","rating":5}])",
         [&] {
             // The search goes out as a POST with everything in the body. Its order number stays a
             // JSON number and its item ids a list, even for a single id.
             return describeResult(await(ReviewApi::search({QStringLiteral("p1")}, 17)),
                                   [](const PaginatedList<Reviews>& p) { return partnerIds(p.items); });
         },
         "/api/v1/reviews/search",
         R"({"page":1,"limit":1,"sortBy":"createdDate","sortDir":"desc","orderNumber":17,"itemId":["p1"]})", "r1"},
        {"favourites", "GET", "/api/v1/favourite-businesses/u1",
         R"({"businesses":[{"id":"b1","name":"Cafe"},{"name":"only name"},5,{"id":"b2"}]})",
         [&] {
             // An entry needs an id but not a name: "only name" and the 5 are dropped, while b2 is
             // kept with an empty name and prints as "b2:".
             return describeResult(await(FavouriteBusinessApi::getEntries(QStringLiteral(" u1 "))),
                                   [](const std::vector<FavouriteBusinessEntry>& e) {
                                       QStringList parts;
                                       for (const auto& x : e)
                                           parts << x.id + QLatin1Char(':') + x.name;
                                       return parts.join(QLatin1Char(','));
                                   });
         },
         "/api/v1/favourite-businesses/u1", "", "b1:Cafe,b2:"},
    };
    runOperationCases(*this, backend, cases);

    // A create body carries the owner id given, never the record's own, and no id or date.
    backend.on("POST", "/api/v1/shipping-addresses", ScriptedReply::json(200, envelope(R"({"id":"a2"})")));
    // Cleared because onlyRequest below must find the create call by itself, without the requests
    // left by the cases.
    backend.clearRequests();
    // The scripted answer has an id and no city, hence "a2/" with nothing after the slash.
    EXPECT_EQ(describeResult(await(ShippingAddressApi::create(address, QStringLiteral(" u1 "))), addressSummary), "a2/");
    const auto createBody = boost::json::parse(onlyRequest().body).as_object();
    EXPECT_EQ(createBody.at("linkedWithId"), "u1");
    EXPECT_FALSE(createBody.contains("id"));
    EXPECT_FALSE(createBody.contains("createdDate"));
    // The body keeps the record's own key order: only the id and the date drop out of it.
    std::vector<std::string> recordKeys;
    // The expected order is read from the record itself, so a new field needs no change here.
    // Boost.JSON objects iterate in insertion order, but a plain erase moves the last element into
    // the gap; dropping the two keys that way would reorder the body and fail this check.
    for (const auto& kv : address.toMap())
        if (kv.key() != "id" && kv.key() != "createdDate")
            recordKeys.emplace_back(kv.key());
    std::vector<std::string> sentKeys;
    for (const auto& kv : createBody)
        sentKeys.emplace_back(kv.key());
    EXPECT_EQ(sentKeys, recordKeys);

    backend.clearRequests();
    // A default query names nothing to look up reviews for, so it is refused instead of listing
    // every review.
    EXPECT_EQ(describeResult(await(ReviewApi::list(ReviewQuery{})), [](const PaginatedList<Reviews>&) { return QString(); }),
              "ERR:REVIEW_SCOPE_REQUIRED");
    // An order number does not count as scope by itself; the search needs at least one item id.
    EXPECT_EQ(describeResult(await(ReviewApi::search({}, 17)), [](const PaginatedList<Reviews>&) { return QString(); }),
              "ERR:REVIEW_SCOPE_REQUIRED");
    EXPECT_EQ(describeResult(await(ReviewApi::create(review, QStringLiteral(" "))), [](const Reviews&) { return QString(); }),
              "ERR:BUSINESS_ID_REQUIRED");
    // The size and page are valid, so the blank owner is the sole reason for the refusal. A list
    // has its own code for this, while the update below reports VALIDATION_ERROR.
    EXPECT_EQ(describeResult(await(ShippingAddressApi::list(10, QStringLiteral(" "), 1)),
                             [](const PaginatedList<ShippingAddress>&) { return QString(); }),
              "ERR:LINKED_WITH_ID_REQUIRED");
    EXPECT_EQ(
        describeResult(await(ShippingAddressApi::update(QStringLiteral("a1"), address, QStringLiteral(" "))), addressSummary),
        "ERR:VALIDATION_ERROR");
    EXPECT_EQ(describeResult(await(FavouriteBusinessApi::addEntry(QStringLiteral("u1"), QStringLiteral(" "), QString())),
                             [](NoPayload) { return QString(); }),
              "ERR:VALIDATION_ERROR");
    EXPECT_TRUE(backend.requests().empty());
}

// An address update sends the owner first, then each text that holds something, trimmed and in
// the record's order; a text that is empty or only blanks is left out, whichever field it is.
TEST(ShippingAddressUpdateBody, BlankTextsAreLeftOutAndTheRestTrimmedInOrder)
{
    using Field = QString ShippingAddress::*;
    // Pairs each JSON key with a pointer to its member, so one loop can set or blank any text. The
    // rows follow the order in which the body is expected to list them. Latitude and longitude
    // belong here because the record holds them as text.
    const std::vector<std::pair<const char*, Field>> fields = {
        {"fullName", &ShippingAddress::fullName},
        {"contactNo", &ShippingAddress::contactNo},
        {"country", &ShippingAddress::country},
        {"province", &ShippingAddress::province},
        {"city", &ShippingAddress::city},
        {"area", &ShippingAddress::area},
        {"street", &ShippingAddress::street},
        {"floor", &ShippingAddress::floor},
        {"address", &ShippingAddress::address},
        {"latitude", &ShippingAddress::latitude},
        {"longitude", &ShippingAddress::longitude},
        {"deliveryInstruction", &ShippingAddress::deliveryInstruction},
        {"label", &ShippingAddress::label},
    };
    ShippingAddress full = ShippingAddress::empty();
    // Id, date and a foreign owner are filled in so that they could leak into the body; the
    // expected text below has room for none of them.
    full.id = QStringLiteral("a1");
    full.createdDate = QDateTime(QDate(2025, 1, 2), QTime(3, 4), QTimeZone::utc());
    full.linkedWithId = QStringLiteral("someone-else");
    // Each text is set to its own key with a space on either side: city holds " city " and must be
    // sent as "city". Two swapped fields would therefore show in the comparison.
    for (const auto& [key, member] : fields)
        full.*member = QStringLiteral(" ") + QString::fromLatin1(key) + QStringLiteral(" ");
    // Builds the expected body from the same table, so each row adds a piece such as
    // ,"city":"city" after the owner.
    std::string expectedFull = R"({"linkedWithId":"u1")";
    for (const auto& [key, member] : fields)
        expectedFull += std::string(",\"") + key + "\":\"" + key + "\"";
    expectedFull += "}";
    EXPECT_EQ(canonicalJson(boost::json::serialize(ShippingAddressPayload::forUpdate(full, QStringLiteral(" u1 ")))),
              canonicalJson(expectedFull));

    // Blanks one field at a time, once as a null string and once as spaces. With 13 fields that
    // makes 26 bodies, and the trace names the field and the kind of blank when one fails.
    for (const auto& [key, member] : fields) {
        for (const QString& blank : {QString(), QStringLiteral("   ")}) {
            SCOPED_TRACE(std::string(key) + (blank.isEmpty() ? " empty" : " blanks"));
            // Starts from a fresh copy each time, so that a blank from an earlier round does not
            // carry over and upset the size check.
            ShippingAddress cleared = full;
            cleared.*member = blank;
            const auto body = ShippingAddressPayload::forUpdate(cleared, QStringLiteral("u1"));
            EXPECT_FALSE(body.contains(key));
            // The size comes out even: 13 texts plus the owner make 14 keys, less the blanked one
            // makes 13. A second text dropped by mistake would give 12.
            EXPECT_EQ(body.size(), fields.size()); // the owner and every other text stay
        }
    }

    // Nothing but the owner when every text is blank; the id and date never travel.
    ShippingAddress blank = ShippingAddress::empty();
    blank.id = QStringLiteral("a1");
    // Compared as raw text, since with a single key there is neither order nor spacing to even
    // out.
    EXPECT_EQ(boost::json::serialize(ShippingAddressPayload::forUpdate(blank, QStringLiteral("u1"))), R"({"linkedWithId":"u1"})");
}

// Walks one business through a failed add, an add, a failed removal and a removal, checking the
// local set after each. A refused call must leave the set as it was, or the screen would disagree
// with the server.
TEST_F(PartnerTableCustomerTest, FavouriteToggleChangesTheLocalSetOnlyOnSuccess)
{
    // Each verb refuses once and then accepts. The accepted answer carries a null payload, which
    // must still count as success.
    backend.onSequence("POST", "/api/v1/favourite-businesses/u1/items",
                       {ScriptedReply::json(500, refusal("SERVER_ERROR")), ScriptedReply::json(200, envelope("null"))});
    backend.onSequence("DELETE", "/api/v1/favourite-businesses/u1/items/b1",
                       {ScriptedReply::json(503, refusal("UNAVAILABLE")), ScriptedReply::json(200, envelope("null"))});
    // Starts empty, and toggle picks its verb from what the set holds, so the first call is an
    // add.
    FavouriteBusinessSet favourites;
    struct Step {
        const char* expected;
        bool inSetAfter;
    } steps[] = {{"ERR:SERVER_ERROR", false}, {"ok", true}, {"ERR:UNAVAILABLE", true}, {"ok", false}};
    // Identical calls lead to different requests. After the failed add b1 is still absent, so the
    // second toggle posts again; after the failed removal it is still present, so the fourth
    // deletes again. Changing the set before the answer arrived would break this sequence.
    for (const auto& step : steps) {
        auto r = await(favourites.toggle(QStringLiteral("u1"), QStringLiteral("b1"), QStringLiteral("Cafe")));
        EXPECT_EQ(describeResult(r, [](NoPayload) { return QStringLiteral("ok"); }), step.expected);
        EXPECT_EQ(favourites.contains(QStringLiteral("b1")), step.inSetAfter) << step.expected;
    }
    // One request for each toggle: neither the 500 nor the 503 is repeated automatically, which
    // would have used up the scripted answers too early.
    EXPECT_EQ(backend.requests().size(), 4u);
    // Index 1 is the add that succeeded. Its body holds the business id and name, while the user
    // appears only in the path.
    EXPECT_EQ(canonicalJson(backend.requests()[1].body), canonicalJson(R"({"id":"b1","name":"Cafe"})"));
}

} // namespace

// A customer's orders and settlements: the business, the page and its size (first page and 20 rows
// unless asked), then each list's own filters in the order the back end has always seen them.
TEST_F(PartnerTableCustomerTest, CustomerSubListsSendBusinessPageThenTheirFilters)
{
    // Midnight at five hours ahead of UTC, expected in the query as 19:00 UTC on 1 March.
    const QDateTime start(QDate(2025, 3, 2), QTime(0, 0), QTimeZone(5 * 3600));
    // Generic, because the order and settlement pages are different types; it relies only on their
    // items having ids.
    auto ids = [](const auto& page) { return partnerIds(page.items); };
    std::vector<OperationCase> cases = {
        {"orders_defaults_and_all_channel", "GET", "/api/v1/customers/c%201/orders", R"([{"id":"o1"},"x",{"id":"o2"}])",
         [&] {
             // The channel "all" means no filter and is left out, as is the blank search. The
             // customer id loses its outer blanks and keeps the inner one as %20, and the text "x"
             // in the answer is skipped.
             return describeResult(await(CustomerApi::listOrders(QStringLiteral(" b1 "), QStringLiteral(" c 1 "), 0, 0,
                                                                 QStringLiteral("all"), QStringLiteral("  "))),
                                   ids);
         },
         "/api/v1/customers/c%201/orders?businessId=b1&page=1&limit=20", "", "o1,o2"},
        {"orders_every_filter", "GET", "/api/v1/customers/c1/orders", R"([])",
         [&] {
             // The call gives size 5 before page 3, while the query lists page before limit;
             // swapping the two arguments would still compile. An empty answer is a success with
             // no ids, hence the empty outcome.
             return describeResult(await(CustomerApi::listOrders(QStringLiteral("b1"), QStringLiteral("c1"), 5, 3,
                                                                 QStringLiteral(" pos "), QStringLiteral(" tea "), start)),
                                   ids);
         },
         "/api/v1/customers/c1/orders?businessId=b1&page=3&limit=5&channel=pos&search=tea&startDate=2025-03-01T19%3A00%3A00.000Z",
         "", ""},
        {"settlements_search", "GET", "/api/v1/customers/c1/settlements", R"([{"id":"s1"}])",
         [&] {
             // A negative size is handled like 0 and becomes limit=20, while page 2 is kept. The
             // empty second argument leaves no trace in the query.
             return describeResult(await(CustomerApi::listSettlements(QStringLiteral("b1"), {}, QStringLiteral("c1"), -1, 2,
                                                                      QStringLiteral(" cash "))),
                                   ids);
         },
         "/api/v1/customers/c1/settlements?businessId=b1&page=2&limit=20&search=cash", "", "s1"},
    };
    runOperationCases(*this, backend, cases);
}
