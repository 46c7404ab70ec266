#include "app/base/json/json_write.h"
#include "app/base/json/json_read.h"
#include "app/models/app_notification.h"
#include "app/models/business_type_category_data.h"
#include "app/models/dashboard_menu.h"
#include "app/models/geo_country.h"
#include "app/models/partner_request.h"
#include "app/models/reservation.h"
#include "app/models/restaurant_table.h"
#include "app/models/shipping_address.h"
#include "framework/clock.h"
#include "framework/rx.h"
#include "models/model_test_util.h"
#include "support/virtual_clock.h"

#include <QtCore/QSet>
#include <QtCore/QTimeZone>

#include <gtest/gtest.h>

namespace {

using modeltest::obj;
using modeltest::readError;
using modeltest::readOk;

// AppNotification reads with fromJson: its own small helpers.
AppNotification readNotification(const jsonio::Object& map, QString* error = nullptr)
{
    jsonio::ReadStatus status;
    AppNotification n = AppNotification::fromJson(map, status);
    if (error)
        *error = status.message();
    else
        EXPECT_TRUE(status.ok()) << status.message().toStdString();
    return n;
}
AppNotification readNotification(const char* json)
{
    return readNotification(obj(json));
}
QString notificationError(const char* json)
{
    QString error;
    readNotification(obj(json), &error);
    return error;
}

// ---- restaurant table --------------------------------------------------------------------------

TEST(RestaurantTable, EmptyMapAndEmptyRecordAgree)
{
    fw::ScopedVirtualClock clock;
    const RestaurantTable t = readOk<RestaurantTable>("{}");
    EXPECT_EQ(t.capacity, 2);
    EXPECT_EQ(t.floorNumber, 1);
    EXPECT_EQ(t.tableType, "INDOOR");
    EXPECT_EQ(t.status, "AVAILABLE");
    EXPECT_TRUE(t.isActive);
    EXPECT_EQ(t.createdDate, clock->now());
    auto a = t.toMap();
    auto b = RestaurantTable::empty().toMap();
    EXPECT_EQ(a, b);
    EXPECT_EQ(jsonio::toJsonText(a.at("layout")), R"({"width":120.0,"height":120.0,"rotation":0.0,"shape":"RECT"})");
    for (const char* key : {"coordinates", "currentReservationId", "occupiedAt", "preMergeSnapshot", "mergedAt"})
        EXPECT_TRUE(a.at(key).is_null()) << key;
    EXPECT_EQ(a.size(), 28u);
}

TEST(RestaurantTable, LenientAndStrictKeys)
{
    struct Case {
        const char* json;
        int64_t guests;
    } const guests[] = {{R"({"guestCount":"4"})", 4},
                        {R"({"guestCount":"4.0"})", 0},
                        {R"({"guestCount":4.0})", 0},
                        {R"({"guestCount":null})", 0}};
    for (const auto& c : guests)
        EXPECT_EQ(readOk<RestaurantTable>(c.json).guestCount, c.guests) << c.json;
    for (const char* bad : {R"({"capacity":"4"})", R"({"capacity":4.0})", R"({"status":3})", R"({"blockedDates":[1]})",
                            R"({"coordinates":[1,2]})", R"({"coordinates":{"x":"1"}})", R"({"layout":{"width":"80"}})",
                            R"({"availability":"mon"})", R"({"occupiedAt":"noon"})"})
        EXPECT_FALSE(readError<RestaurantTable>(bad).isEmpty()) << bad;

    const auto t = readOk<RestaurantTable>(R"({"layout":{"width":80,"shape":5},"mergedMemberIds":["t1"," ",7],
        "isMergePrimary":"true","occupiedAt":"","mergedAt":1700000000,"coordinates":{"x":10}})");
    EXPECT_DOUBLE_EQ(t.layout.width, 80.0);
    EXPECT_DOUBLE_EQ(t.layout.height, 120.0);
    EXPECT_EQ(t.layout.shape, "5");
    EXPECT_EQ(t.mergedMemberIds, (QStringList{QStringLiteral("t1"), QStringLiteral("7")}));
    EXPECT_FALSE(t.isMergePrimary);
    EXPECT_FALSE(t.occupiedAt.has_value());
    EXPECT_EQ(t.mergedAt->toSecsSinceEpoch(), 1700000000);
    EXPECT_DOUBLE_EQ(t.coordinates->y, 0.0);
    EXPECT_EQ(readOk<RestaurantTable>(R"({"layout":"big"})").layout.width, 120.0);
    EXPECT_TRUE(readOk<RestaurantTable>(R"({"mergedMemberIds":"t1"})").mergedMemberIds.isEmpty());
}

TEST(RestaurantTable, WrittenMapReadsBackWholeWithItsKeysInOrder)
{
    fw::ScopedVirtualClock clock;
    const RestaurantTable t = readOk<RestaurantTable>(R"({"id":"t1","businessId":"b1","tableName":"Window 1",
        "tableNumber":"1","capacity":4,"tableType":"OUTDOOR","isWindowSeat":true,"status":"OCCUPIED",
        "currentReservationId":"r1","currentPosOrderId":"hold:o1","guestCount":"3","occupiedAt":"2025-03-01T19:00:00Z",
        "floorNumber":2,"coordinates":{"x":10.5,"y":4},"layout":{"width":80,"height":60,"rotation":90,"shape":"ROUND"},
        "mergedGroupId":"g1","isMergePrimary":true,"mergedMemberIds":["t2"],"preMergeSnapshot":{"capacity":2},
        "mergedAt":"2025-03-01T19:05:00Z",
        "availability":[{"dayName":"Monday","openingTime":"09:00","closingTime":"17:00","isOpen":false}],
        "blockedDates":["2025-12-25"],"createdDate":"2025-01-01T00:00:00Z","updatedDate":{"_seconds":1740823200}})");
    const auto m = t.toMap();
    EXPECT_EQ(readOk<RestaurantTable>(m).toMap(), m);
    EXPECT_EQ(jsonio::toJsonText(m.at("coordinates")), R"({"x":10.5,"y":4.0})");
    EXPECT_EQ(m.at("preMergeSnapshot").as_object().at("capacity").as_int64(), 2);
    EXPECT_EQ(m.at("updatedDate").as_string(), "2025-03-01T10:00:00.000Z");
    std::vector<std::string> keys;
    for (const auto& kv : m)
        keys.emplace_back(kv.key());
    EXPECT_EQ(keys,
              (std::vector<std::string>{"id",
                                        "businessId",
                                        "tableName",
                                        "tableNumber",
                                        "capacity",
                                        "tableType",
                                        "isSmoking",
                                        "isWindowSeat",
                                        "isPrivate",
                                        "isWheelchairAccessible",
                                        "status",
                                        "currentReservationId",
                                        "currentPosOrderId",
                                        "guestCount",
                                        "occupiedAt",
                                        "floorNumber",
                                        "coordinates",
                                        "layout",
                                        "mergedGroupId",
                                        "isMergePrimary",
                                        "mergedMemberIds",
                                        "preMergeSnapshot",
                                        "mergedAt",
                                        "isActive",
                                        "availability",
                                        "blockedDates",
                                        "createdDate",
                                        "updatedDate"}));
}

TEST(RestaurantTable, MergedGroupsAndOccupancy)
{
    RestaurantTable t;
    EXPECT_FALSE(t.isMergedSecondary());
    t.mergedGroupId = QStringLiteral("g1");
    EXPECT_TRUE(t.isMergedSecondary());
    t.isMergePrimary = true;
    EXPECT_FALSE(t.isMergedSecondary());
    t.status = QStringLiteral(" occupied ");
    EXPECT_TRUE(t.isOccupied());
    t.status = QStringLiteral("RESERVED");
    EXPECT_FALSE(t.isOccupied());
}

TEST(RestaurantTable, CloneKeepsEveryValue)
{
    const auto t = readOk<RestaurantTable>(R"({"id":"t1","capacity":6,"occupiedAt":"2025-01-01T12:00:00Z",
        "preMergeSnapshot":{"status":"AVAILABLE"},"availability":[{"dayName":"Monday","openingTime":"10:00",
        "closingTime":"22:00","isOpen":true}],"blockedDates":["2025-12-25"],"coordinates":{"x":12.5,"y":40}})");
    const RestaurantTable c = t.clone();
    EXPECT_EQ(c.toMap(), t.toMap());
    EXPECT_EQ(c.preMergeSnapshot->get(), t.preMergeSnapshot->get());
    RestaurantTable local = RestaurantTable::empty();
    EXPECT_EQ(local.clone().createdDate.toMSecsSinceEpoch() / 1000, local.createdDate.toMSecsSinceEpoch() / 1000);
}

// ---- reservations ------------------------------------------------------------------------------

TEST(Reservation, ReadsAnyKindsAndKeepsAnUnreadableTimeAbsent)
{
    const Reservation empty = Reservation::fromMap(obj("{}"));
    EXPECT_EQ(empty.partySize, 1);
    EXPECT_FALSE(empty.businessAddress.has_value());
    EXPECT_FALSE(empty.isModified);
    EXPECT_FALSE(empty.reservationDateTime.has_value());

    struct Case {
        const char* json;
        int64_t party, total, adults;
    } const counts[] = {
        {R"({"partySize":"6"})", 6, 0, 0},
        {R"({"partySize":4.0,"totalAmount":1500.5,"adultsCount":null})", 1, 0, 0},
        {R"({"adultsCount":"3","totalAmount":4500})", 1, 4500, 3},
    };
    for (const auto& c : counts) {
        const Reservation r = Reservation::fromMap(obj(c.json));
        EXPECT_EQ(r.partySize, c.party) << c.json;
        EXPECT_EQ(r.totalAmount, c.total) << c.json;
        EXPECT_EQ(r.adultsCount, c.adults) << c.json;
    }
    EXPECT_EQ(Reservation::fromMap(obj(R"({"id":123})")).id, "123");
    EXPECT_FALSE(Reservation::fromMap(obj(R"({"isModified":"TRUE"})")).isModified);
    EXPECT_TRUE(Reservation::fromMap(obj(R"({"isModified":"true"})")).isModified);

    fw::ScopedVirtualClock clock;
    const Reservation bad = Reservation::fromMap(obj(R"({"reservationDateTime":"next friday"})"));
    EXPECT_FALSE(bad.reservationDateTime.has_value());
    EXPECT_TRUE(bad.toMap().at("reservationDateTime").is_null());
}

// The slot start is written as the value held, unconverted: UTC (also one read with an offset)
// ends in "Z", a local or zoned one is its own wall-clock time with no designator.
TEST(Reservation, WritesTheSlotStartWithoutConverting)
{
    struct Case {
        const char* read;
        const char* written;
    } const cases[] = {
        {"2025-06-01T14:30:00.000Z", "2025-06-01T14:30:00.000Z"},
        {"2025-06-01T19:30:00+05:00", "2025-06-01T14:30:00.000Z"},
        {"2025-06-01T19:30:00", "2025-06-01T19:30:00.000"},
        {"2025-06-01T19:30:00.250", "2025-06-01T19:30:00.250"},
    };
    for (const auto& c : cases) {
        jsonio::Object in;
        in["reservationDateTime"] = c.read;
        const auto once = Reservation::fromMap(in).toMap();
        EXPECT_EQ(once.at("reservationDateTime").as_string(), c.written) << c.read;
        EXPECT_EQ(Reservation::fromMap(once).toMap().at("reservationDateTime").as_string(), c.written) << c.read;
    }
    // As the booking form builds it: the slot's start in the business's zone.
    Reservation booked;
    booked.reservationDateTime = QDateTime(QDate(2025, 6, 1), QTime(19, 30), QTimeZone("Asia/Karachi"));
    EXPECT_EQ(booked.toMap().at("reservationDateTime").as_string(), "2025-06-01T19:30:00.000");

    const Reservation r = Reservation::fromMap(obj(R"({"reservationDateTime":"2025-06-01T19:30:00+05:00",
        "reservationDate":"2025-06-01","reservationTime":"19:30","modificationLogs":[{"at":"x"},{},"text",null]})"));
    const auto m = r.toMap();
    EXPECT_EQ(m.at("reservationDate").as_string(), "2025-06-01");
    EXPECT_EQ(m.at("reservationTime").as_string(), "19:30");
    EXPECT_EQ(m.at("modificationLogs").as_array().size(), 1u);
    EXPECT_EQ(m.size(), 32u);
    EXPECT_TRUE(Reservation::fromMap(obj(R"({"modificationLogs":{"a":1}})")).modificationLogs.empty());
    EXPECT_EQ(Reservation::fromMap(m).toMap(), m);
}

TEST(Reservation, ModificationAndStatusRules)
{
    struct Case {
        const char* status;
        int64_t count;
        bool canModify;
        const char* label;
    } const cases[] = {
        {"PENDING", 2, true, "Pending"},    {"pending", 3, false, "Pending"},   {"", 0, false, "Pending"},
        {"Accepted", 0, false, "Accepted"}, {"rejected", 0, false, "Rejected"}, {"on hold", 0, false, "Pending"},
    };
    for (const auto& c : cases) {
        Reservation r;
        r.reservationDateTime = QDateTime(QDate(2025, 6, 1), QTime(19, 0), Qt::UTC);
        r.status = QString::fromLatin1(c.status);
        r.modificationCount = c.count;
        EXPECT_EQ(r.canModify(), c.canModify) << c.status << c.count;
        EXPECT_EQ(r.statusLabel(), QString::fromLatin1(c.label)) << c.status;
    }
}

TEST(ReservationRules, DefaultsStrictKeysAndPriceFallbacks)
{
    jsonio::ReadStatus status;
    const auto none = ReservationRules::fromMap(nullptr, status);
    const auto empty = readOk<ReservationRules>("{}");
    EXPECT_EQ(none.toMap(), empty.toMap());
    EXPECT_EQ(jsonio::toJsonText(empty.toMap()),
              R"({"reservationDate":"","advanceBookingDays":6,"minAdvanceBookingHours":2,"minPartySize":0,)"
              R"("maxPartySize":20,"timeSlotDuration":30,"openingTime":"11:00","closingTime":"23:00",)"
              R"("cancellationDeadlineHours":24,"cancellationFee":0.0,"allowCancellation":true,"requireDeposit":false,)"
              R"("depositPercentage":0.0,"minDepositAmount":0.0,"adultPrice":0,"childPrice10To18":0,"childPriceBelow10":0})");
    for (const char* bad :
         {R"({"maxPartySize":"20"})", R"({"openingTime":1100})", R"({"allowCancellation":"yes"})", R"({"cancellationFee":"5"})"})
        EXPECT_FALSE(readError<ReservationRules>(bad).isEmpty()) << bad;

    struct PriceCase {
        const char* json;
        int64_t adult, below10;
    } const prices[] = {
        {R"({"perPersonPrice":1500})", 1500, 0},
        {R"({"adultPrice":"abc","perPersonPrice":"1200"})", 1200, 0},
        {R"({"adultPrice":-5,"perPersonPrice":1200})", -5, 0},
        {R"({"adultPrice":0,"perPersonPrice":1200})", 0, 0},
        {R"({"adultPrice":"0","perPersonPrice":1200})", 1200, 0},
        {R"({"adultPrice":null,"perPersonPrice":1200})", 1200, 0},
        {R"({"adultPrice":1500.0})", 0, 0},
        {R"({"childUnder5Price":"300"})", 0, 300},
        {R"({"childUnder10Price":250,"childUnder5Price":300})", 0, 250},
    };
    for (const auto& c : prices) {
        const auto r = readOk<ReservationRules>(c.json);
        EXPECT_EQ(r.adultPrice, c.adult) << c.json;
        EXPECT_EQ(r.childPriceBelow10, c.below10) << c.json;
        EXPECT_FALSE(r.toMap().contains("perPersonPrice"));
    }
    EXPECT_EQ(readOk<ReservationRules>(R"({"reservationDate":"  2025-06-01 "})").reservationDate, "2025-06-01");
    EXPECT_EQ(readOk<ReservationRules>(R"({"reservationDate":20250601})").reservationDate, "20250601");
    const auto rules = readOk<ReservationRules>(R"({"depositPercentage":12.5,"maxPartySize":8})");
    EXPECT_EQ(rules.clone().toMap(), rules.toMap());
}

// ---- addresses ---------------------------------------------------------------------------------

TEST(ShippingAddress, ReadsTextFormsAndCleansTheAddressLine)
{
    const struct {
        const char* in;
        const char* out;
    } lines[] = {
        {"8Q7X+2F, Main Road,  Block 5", "Main Road, Block 5"},
        {"unnamed road, Block 5", "Block 5"},
        {", Main Road", ", Main Road"},
        {"ABCDEFGHIJKLMNOPQRSTUVWXY+Z, Main Road", "ABCDEFGHIJKLMNOPQRSTUVWXY+Z, Main Road"},
        {"Street 4, Main Road", "Street 4, Main Road"},
    };
    for (const auto& l : lines)
        EXPECT_EQ(ShippingAddress::cleanAddressString(QString::fromLatin1(l.in)), QString::fromLatin1(l.out)) << l.in;

    const auto a = readOk<ShippingAddress>(R"({"id":5,"latitude":31.5,"longitude":null,"address":"unnamed road, Block 5"})");
    EXPECT_EQ(a.id, "5");
    EXPECT_EQ(a.latitude, "31.5");
    EXPECT_EQ(a.longitude, "");
    EXPECT_EQ(a.address, "Block 5");
    EXPECT_FALSE(readError<ShippingAddress>(R"({"createdDate":"soon"})").isEmpty());
    EXPECT_FALSE(readError<ShippingAddress>(R"({"createdDate":[1]})").isEmpty());
    EXPECT_EQ(readOk<ShippingAddress>(R"({"createdDate":1700000000})").createdDate,
              readOk<ShippingAddress>(R"({"createdDate":{"_seconds":1700000000}})").createdDate);
    const ShippingAddress local = ShippingAddress::empty();
    EXPECT_EQ(local.clone().createdDate.toSecsSinceEpoch(), local.createdDate.toSecsSinceEpoch());
    EXPECT_EQ(local.clone().createdDate.timeSpec(), Qt::UTC);

    int notified = 0;
    auto sub = ShippingAddress::shippingAddresses().subscribe([&](const auto&) { ++notified; });
    ShippingAddress::shippingAddresses().set({a});
    ShippingAddress::shippingAddresses().set({a});
    EXPECT_EQ(notified, 1);
    ShippingAddress::shippingAddresses().set({});

    EXPECT_EQ(GeoCity::fromMap(obj(R"({"code":"LHE","name":"Lahore"})")).timezone, "");
    EXPECT_EQ(GeoSubdivision::fromMap(obj(R"({"name":"Punjab","id":3})")).id, "3");
}

TEST(GeoCountryRecord, ReadsLenientlyAndRoundTrips)
{
    struct Row {
        const char* name;
        const char* json;
        GeoCountry expected;
    } rows[] = {
        {"full row, extra keys ignored",
         R"({"id":"c9","iso2":"PK","iso3":"PAK","name":"Pakistan","defaultTimezone":"Asia/Karachi",)"
         R"("subdivisionLabel":"Province","hasSubdivisions":true,"phoneCode":"+92"})",
         {"c9", "PK", "Pakistan", "Asia/Karachi", "Province", true}},
        {"no id: the code; no label: State", R"({"iso2":"AE","name":"UAE"})", {"AE", "AE", "UAE", "", "State", false}},
        {"flag must be the boolean true",
         R"({"id":7,"iso2":"SG","hasSubdivisions":"true"})",
         {"7", "SG", "", "", "State", false}},
        {"empty row", "{}", {"", "", "", "", "State", false}},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        const GeoCountry read = GeoCountry::fromMap(obj(r.json));
        EXPECT_EQ(read, r.expected);
        EXPECT_EQ(GeoCountry::fromMap(read.toMap()), read);
    }
}

// ---- partner requests and complaints -----------------------------------------------------------

TEST(PartnerRequest, DefaultsAndLegacyNotes)
{
    const auto p = readOk<PartnerRequest>(R"({"statusLogs":"none"})");
    EXPECT_EQ(p.status, "new");
    EXPECT_EQ(p.addressInfo.countryCode, "PK");
    EXPECT_TRUE(p.statusLogs.empty());
    EXPECT_TRUE(p.toMap().at("statusLogs").as_array().empty());
    EXPECT_EQ(p.toMap().at("addressInfo").as_object().size(), 12u);

    struct Case {
        const char* notes;
        const char* city;
        const char* type;
        const char* cityName;
        bool legacy;
    } const cases[] = {
        {"business type: Bakery", "", "Bakery", "", true},
        {"Business Type: Bakery | City: Riverside ", "", "Bakery", "Riverside", true},
        {"Business Type: Bakery | City: Riverside", "Hillview", "Bakery", "Hillview", true},
        {"Please call after 5", "", "", "", false},
    };
    for (const auto& c : cases) {
        PartnerRequest r = PartnerRequest::empty();
        r.notes = QString::fromLatin1(c.notes);
        r.addressInfo.cityName = QString::fromLatin1(c.city);
        EXPECT_EQ(r.isLegacyInquiryNote(), c.legacy) << c.notes;
        EXPECT_EQ(r.resolvedBusinessType(), QString::fromLatin1(c.type)) << c.notes;
        EXPECT_EQ(r.resolvedCity(), QString::fromLatin1(c.cityName)) << c.notes;
    }
    for (const char* bad : {R"({"userName":5})", R"({"addressInfo":"Lahore"})", R"({"statusLogs":[1]})"})
        EXPECT_FALSE(readError<PartnerRequest>(bad).isEmpty()) << bad;
}

TEST(PartnerRequest, StatusTransitions)
{
    struct Case {
        const char* status;
        const char* label;
        bool canChange;
        int next;
    } const cases[] = {
        {"new", "NEW", true, 3},
        {"inprogress", "CONTACTED", true, 2},
        {"Completed", "COMPLETED", false, 0},
        {"REJECTED", "REJECTED", false, 0},
        {"archived", "ARCHIVED", true, 3},
    };
    for (const auto& c : cases) {
        const QString s = QString::fromLatin1(c.status);
        EXPECT_EQ(PartnerRequest::statusLabel(s), QString::fromLatin1(c.label)) << c.status;
        EXPECT_EQ(PartnerRequest::canChangeStatus(s), c.canChange) << c.status;
        EXPECT_EQ(PartnerRequest::allowedNextStatuses(s).size(), c.next) << c.status;
    }
    EXPECT_EQ(PartnerRequest::statusColor(QStringLiteral("archived")), "#757575");
}

TEST(ComplaintSuggestions, ReadsAndWrites)
{
    fw::ScopedVirtualClock clock;
    const auto c = readOk<ComplaintSuggestions>(R"({"id":"c1","type":"COMPLAINT","comments":"Cold food"})");
    EXPECT_EQ(c.createdDate, clock->now());
    EXPECT_EQ(c.toMap().begin()->key(), "createdDate");
    EXPECT_EQ(readOk<ComplaintSuggestions>(c.toMap()).toMap(), c.toMap());
    EXPECT_FALSE(readError<ComplaintSuggestions>(R"({"email":true})").isEmpty());
}

TEST(PartnerRecords, WrittenMapsReadBackWholeWithTheirKeysInOrder)
{
    fw::ScopedVirtualClock clock;
    const auto keysOf = [](const jsonio::Object& m) {
        std::vector<std::string> keys;
        for (const auto& kv : m)
            keys.emplace_back(kv.key());
        return keys;
    };
    const PartnerRequest p = readOk<PartnerRequest>(R"({"id":"p1","createdDate":"2025-03-01T10:00:00Z","status":"inprogress",
        "notes":"Business Type: Cafe","statusLogs":[{"id":"l1","changedDate":"2025-03-02T10:00:00Z","newStatus":"inprogress"}],
        "userName":"Sana","contactNumber":"0300","restaurantName":"Sana's","addressInfo":{"cityName":"Lahore","latitude":"31.5"}})");
    EXPECT_EQ(p.addressInfo.cityName, "Lahore");
    EXPECT_EQ(p.addressInfo.countryCode, "");
    EXPECT_EQ(readOk<PartnerRequest>("{}").addressInfo.countryCode, "PK");
    EXPECT_TRUE(readOk<PartnerRequest>(R"({"statusLogs":"none"})").statusLogs.empty());
    EXPECT_EQ(readError<PartnerRequest>(R"({"addressInfo":{"cityName":5}})"), "addressInfo.cityName: expected text");
    const auto pm = p.toMap();
    EXPECT_EQ(readOk<PartnerRequest>(pm).toMap(), pm);
    EXPECT_EQ(keysOf(pm),
              (std::vector<std::string>{"id", "createdDate", "status", "notes", "statusLogs", "userName", "contactNumber",
                                        "alternativeNumber", "restaurantName", "businessType", "restaurantDescription",
                                        "addressInfo"}));
    EXPECT_EQ(keysOf(pm.at("addressInfo").as_object()),
              (std::vector<std::string>{"countryCode", "countryName", "transCountryName", "cityCode", "cityName", "transCityName",
                                        "stateCode", "stateName", "transStateName", "address", "latitude", "longitude"}));

    const Reviews r = readOk<Reviews>(R"({"id":"r1","createdDate":{"_seconds":1740823200},"businessId":"b1",
        "receiverName":"Ali","rating":"4.5","featureType":"ORDER","orderNumber":12,"imageUrls":["https://x/1.png"]})");
    const auto rm = r.toMap();
    EXPECT_EQ(readOk<Reviews>(rm).toMap(), rm);
    EXPECT_EQ(
        keysOf(rm),
        (std::vector<std::string>{"id", "businessId", "receiverId", "receiverName", "receiverImageUrl", "rating", "featureType",
                                  "description", "createdDate", "itemId", "orderId", "orderNumber", "imageUrls"}));
    const Rating rating = readOk<Rating>(R"({"totalVoters":3,"totalRating":4.5,"star5":2,"average":"4.25"})");
    EXPECT_DOUBLE_EQ(rating.average, 4.25);
    const auto ratingMap = rating.toMap();
    EXPECT_EQ(readOk<Rating>(ratingMap).toMap(), ratingMap);
    EXPECT_EQ(keysOf(ratingMap),
              (std::vector<std::string>{"totalVoters", "totalRating", "star1", "star2", "star3", "star4", "star5", "average"}));
}

// ---- notifications and menus -------------------------------------------------------------------

TEST(AppNotification, ReadsPartsAndReceiversBusinessIds)
{
    const auto empty = readNotification("{}");
    EXPECT_TRUE(empty.title.isEmpty());
    EXPECT_TRUE(empty.receivers.empty());
    EXPECT_TRUE(empty.info.targetActivity.isEmpty());

    const auto n = readNotification(R"({"id":"n1","title":"New order","receivers":[
        {"id":"u1","role":"OWNER","homeBusinessId":"b1"},{"id":"u2","defaultBusinessId":"b2"},
        {"id":"u3","businessId":42},null,{"id":"u1","role":"CASHIER"}],
        "info":{"orderNo":"17","targetActivity":"OnlineOrdersActivity","subTab":"PENDING"},"meta":null})");
    ASSERT_EQ(n.receivers.size(), 5u);
    EXPECT_EQ(n.receivers[0].businessId, "b1");
    EXPECT_EQ(n.receivers[1].businessId, "b2");
    EXPECT_EQ(n.receivers[2].businessId, "42");
    EXPECT_TRUE(n.receivers[3].id.isEmpty());
    EXPECT_EQ(n.receivers[0], n.receivers[4]);
    EXPECT_EQ(qHash(n.receivers[0]), qHash(n.receivers[4]));
    const auto distinct = n.distinctReceivers();
    ASSERT_EQ(distinct.size(), 4u);
    EXPECT_EQ(distinct[0].role, "OWNER");
    const auto written = n.toJson();
    const auto& receiver = written.at("receivers").as_array()[0].as_object();
    EXPECT_EQ(receiver.at("businessId").as_string(), "b1");
    EXPECT_FALSE(receiver.contains("homeBusinessId"));
    EXPECT_EQ(readNotification(written).toJson(), written);

    for (const char* bad : {R"({"title":5})", R"({"sender":[1]})", R"({"receivers":{"id":"u1"}})", R"({"receivers":[{"id":1}]})"})
        EXPECT_FALSE(notificationError(bad).isEmpty()) << bad;
}

TEST(DashboardMenu, RoundTripsThroughJsonText)
{
    const char* json = R"({"items":[{"title":"Orders","id":"ID_ORDERS","allocation":["OWNER"],"showOrder":2,
        "isAvailable":{"web":true}}],"title":"Sales","id":"ID_BD_PARENT_SALES","showIn":"top","showOrder":1,
        "isAvailable":{"web":true,"mobile":false},"isActionable":false})";
    const auto parent = readOk<DashboardMenuItemParent>(json);
    ASSERT_EQ(parent.items.size(), 1u);
    EXPECT_EQ(parent.items[0].isAvailable.size(), 1u);
    const auto text = jsonio::toJsonText(parent.toMap());
    const auto back = readOk<DashboardMenuItemParent>(boost::json::parse(text.toStdString()).as_object());
    EXPECT_EQ(back, parent);
    EXPECT_EQ(readOk<DashboardMenuItemParent>("{}").toMap().size(), 11u);
    for (const char* bad : {R"({"showOrder":2.0})", R"({"isDynamic":"true"})", R"({"items":[1]})",
                            R"({"isAvailable":{"web":"yes"}})", R"({"allocation":[1]})"})
        EXPECT_FALSE(readError<DashboardMenuItemParent>(bad).isEmpty()) << bad;
    const auto drawer = readOk<DrawerItem>(R"({"id":"d1","title":"Home","isDynamic":true})");
    EXPECT_EQ(readOk<DrawerItem>(drawer.toMap()), drawer);
}

TEST(BusinessTypeCategoryData, LastUpdatedAndCategories)
{
    const auto ms = readOk<BusinessTypeCategoryData>(R"({"businessType":"RESTAURANT","lastUpdated":1700000000000})");
    EXPECT_EQ(ms.lastUpdated.toMSecsSinceEpoch(), 1700000000000);
    EXPECT_TRUE(ms.categories.empty());
    EXPECT_EQ(ms.toMap().at("lastUpdated").as_int64(), 1700000000000);
    const auto iso = readOk<BusinessTypeCategoryData>(R"({"lastUpdated":"2025-01-01T00:00:00Z","categories":[{"id":"c1"}]})");
    EXPECT_EQ(iso.lastUpdated, QDateTime(QDate(2025, 1, 1), QTime(0, 0), QTimeZone::utc()));
    EXPECT_EQ(iso.categories.size(), 1u);
    for (const char* bad : {R"({"lastUpdated":1.7e12})", R"({"categories":["c1"]})", R"({"businessType":1})"})
        EXPECT_FALSE(readError<BusinessTypeCategoryData>(bad).isEmpty()) << bad;
}

} // namespace
