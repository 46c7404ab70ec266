// Fuzz target for the record readers. The first byte picks a record type from the table below;
// the rest is parsed as JSON and, when it is a map, read as that record. Whatever reads must
// survive a write and a second read through JSON text (as it does when stored or sent back):
// a record we wrote ourselves that we cannot read again is a fault, and the target aborts.
#include "app/base/json/json_read.h"
#include "app/base/json/json_write.h"

#include "app/models/address_info.h"
#include "app/models/app_notification.h"
#include "app/models/area_info.h"
#include "app/models/attendance.h"
#include "app/models/business.h"
#include "app/models/business_day.h"
#include "app/models/business_document.h"
#include "app/models/business_timing.h"
#include "app/models/business_type_category_data.h"
#include "app/models/cart.h"
#include "app/models/category.h"
#include "app/models/composite_product_info.h"
#include "app/models/customer_orders.h"
#include "app/models/dashboard_menu.h"
#include "app/models/deal.h"
#include "app/models/drop_down.h"
#include "app/models/expense.h"
#include "app/models/inventory.h"
#include "app/models/leave.h"
#include "app/models/menu_analysis.h"
#include "app/models/option_group.h"
#include "app/models/optional_product_info.h"
#include "app/models/order.h"
#include "app/models/order_parties.h"
#include "app/models/order_realtime_notification.h"
#include "app/models/partner_request.h"
#include "app/models/pos_cart.h"
#include "app/models/pos_catalog_delta.h"
#include "app/models/pos_order.h"
#include "app/models/payroll.h"
#include "app/models/product.h"
#include "app/models/product_variations.h"
#include "app/models/promo_code.h"
#include "app/models/reservation.h"
#include "app/models/restaurant_table.h"
#include "app/models/reviews.h"
#include "app/models/shipping_address.h"
#include "app/models/supplier_demand.h"
#include "app/models/time_deal_schedule.h"
#include "app/models/unit.h"
#include "app/models/user.h"
#include "app/models/vendor_info.h"
#include "app/models/waste.h"
#include "app/models/waste_report.h"

#include <boost/json.hpp>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace fuzz_records {

using jsonio::Object;
using jsonio::ReadStatus;

// The record's writer, whichever name it carries.
template <typename T>
Object writeRecord(const T& record)
{
    // The choice is made at compile time from the members T has: a record with both writers goes
    // through toMap, one with only toJson takes the other branch. A type with neither would not
    // compile here, so callers must test hasWriter first.
    if constexpr (requires { record.toMap(); })
        return record.toMap();
    else
        return record.toJson();
}

// True when a const T offers toMap or toJson, the same two names writeRecord tries. The two lists
// have to stay in step: a writer name added here alone would send a type into writeRecord that it
// cannot compile, and one added there alone would leave its records unwritten.
template <typename T>
constexpr bool hasWriter = requires(const T& r)
{
    r.toMap();
}
|| requires(const T& r)
{
    r.toJson();
};

// Being noreturn lets checkRecord go on after a failed test as if the condition held, for example
// calling as_object() once the map test has passed.
[[noreturn]] void fail(const char* type, const char* what, const QString& detail, const std::string& written)
{
    // The QByteArray from toUtf8() lives until the end of this full expression, so its constData()
    // pointer stays valid for the whole call; it must not be taken out into a pointer variable
    // beforehand.
    std::fprintf(stderr, "%s: %s: %s\nwritten: %s\n", type, what, detail.toUtf8().constData(), written.c_str());
    // The abort is what makes the fuzzer count this input as a failure and keep it; a plain return
    // would let it pass as an ordinary run.
    std::abort();
}

// Reads `map` with `read(map, status)`; when that succeeds and the record has a writer, writes
// it, turns it into text and back, and reads it again, which must succeed.
template <typename T, typename Read>
void checkRecord(const char* type, const Object& map, Read read)
{
    // Readers run through lenient ignore this status, so for them the check below sees it just as
    // it was constructed.
    ReadStatus status;
    T first = read(map, status);
    // Arbitrary input is expected to be refused, so a failed first read ends the run quietly. Only
    // after a good first read does a later failure count against the record's own code.
    if (!status.ok())
        return;
    // The text is thrown away: the call is there to run toString over whatever values the input
    // managed to put in the record. Types without toString skip it at compile time.
    if constexpr (requires { first.toString(); })
        (void)first.toString();
    // Types without a writer stop here, having been read once. The condition depends on T, so for
    // them the body below is never instantiated and writeRecord need not compile.
    if constexpr (hasWriter<T>) {
        // Going through text, not handing the written Object straight back, also covers what
        // serializing and parsing change, such as number forms and string escapes. The text is
        // kept because each failure message prints it.
        const std::string written = boost::json::serialize(writeRecord(first));
        boost::system::error_code ec;
        // The error_code overload reports bad text through ec, so the failure can be printed with
        // the record's name and text; the throwing overload would lose both.
        boost::json::value parsed = boost::json::parse(written, ec);
        if (ec)
            fail(type, "written text does not parse", QString::fromStdString(ec.message()), written);
        if (!parsed.is_object())
            fail(type, "written value is not a map", QString(), written);
        // A fresh status, so whatever it reports comes from the second read alone.
        ReadStatus again;
        // The same reader is used with the same extra arguments, so the written map is the only
        // thing that differs from the first read. The two records are not compared: the rule
        // checked is that the second read succeeds, not that every field comes back equal.
        T second = read(parsed.as_object(), again);
        if (!again.ok())
            fail(type, "written record does not read again", again.message(), written);
        (void)writeRecord(second);
    }
}

// Readers that take a status, and those that never fail.
template <typename T>
void withStatus(const char* type, const Object& map)
{
    // Picks fromMap when T has one that takes a status, else fromJson with a status. A type with
    // neither fails to compile in the second branch, which shows that its table entry needs
    // lenient or a function of its own.
    if constexpr (requires(ReadStatus & s) { T::fromMap(map, s); })
        checkRecord<T>(type, map, [](const Object& m, ReadStatus& s) { return T::fromMap(m, s); });
    else
        checkRecord<T>(type, map, [](const Object& m, ReadStatus& s) { return T::fromJson(m, s); });
}

// Business records take the configuration's defaults from their caller; the fuzzer gives the
// built-in ones.
void businessWithStatus(const char* type, const Object& map)
{
    // fromMap takes a third argument here, so the two-argument call in withStatus does not fit.
    // Both reads get the same built-in defaults, which keeps the second read comparable with the
    // first.
    checkRecord<Business>(type, map, [](const Object& m, ReadStatus& s) {
        return Business::fromMap(m, s, BusinessConfigDefaults::builtIn());
    });
}

template <typename T>
void lenient(const char* type, const Object& map)
{
    // Tests for a fromMap that takes the map alone. The lambdas still accept a status, unnamed and
    // unused, so that checkRecord can call both kinds of reader the same way.
    if constexpr (requires { T::fromMap(map); })
        checkRecord<T>(type, map, [](const Object& m, ReadStatus&) { return T::fromMap(m); });
    else
        checkRecord<T>(type, map, [](const Object& m, ReadStatus&) { return T::fromJson(m); });
}

void productVariations(const char* type, const Object& map)
{
    // This reader wants two strings besides the map. They are fixed, so the outcome depends on the
    // fuzzed map alone and a saved input gives the same result each time it is run.
    checkRecord<ProductVariations>(type, map, [](const Object& m, ReadStatus& s) {
        return ProductVariations::fromMap(m, QStringLiteral("p1"), QStringLiteral("Product"), s);
    });
}

// One row of the table. The name is only a label, handed back to check and printed on failure; it
// takes no part in choosing the reader, so a wrong label would misname the failing type.
struct RecordType {
    const char* name;
    // A plain function pointer, so the template instances and the two hand-written functions above
    // all fit the one signature.
    void (*check)(const char* name, const Object& map);
};

// A row's position is its selector, so inserting or moving rows changes which type a saved input
// reads. Appending also shifts the bytes that wrap: with 106 rows, byte 19 and byte 125 (125 - 106
// = 19) both pick Business, but with 107 rows byte 125 picks row 18, HrAttendanceStats. One byte
// reaches at most 256 rows.
const RecordType kRecordTypes[] = {
    {"AddressInfo", withStatus<AddressInfo>},
    {"AppNotification", withStatus<AppNotification>},
    {"AreaInfo", withStatus<AreaInfo>},
    {"PosOrder", withStatus<PosOrder>},
    {"PosCatalogDelta", withStatus<PosCatalogDelta>},
    {"PosStockShortage", lenient<PosStockShortage>},
    {"PosUnavailableLine", lenient<PosUnavailableLine>},
    {"PosPriceChangedLine", lenient<PosPriceChangedLine>},
    {"PosCartValidation", lenient<PosCartValidation>},
    {"WasteReportSummary", lenient<WasteReportSummary>},
    {"WasteStockMismatchLine", lenient<WasteStockMismatchLine>},
    {"AppNotification.Sender", withStatus<AppNotification::Sender>},
    {"AppNotification.Receiver", withStatus<AppNotification::Receiver>},
    {"AppNotification.Info", withStatus<AppNotification::Info>},
    {"AppNotification.Meta", withStatus<AppNotification::Meta>},
    {"Shift", withStatus<Shift>},
    {"BreakTime", withStatus<BreakTime>},
    {"Attendance", withStatus<Attendance>},
    {"HrAttendanceStats", withStatus<HrAttendanceStats>},
    {"Business", businessWithStatus},
    {"BusinessDay", withStatus<BusinessDay>},
    {"BusinessDayStatusSnapshot", withStatus<BusinessDayStatusSnapshot>},
    {"BusinessDocument", lenient<BusinessDocument>},
    {"BusinessTimingStatus", withStatus<BusinessTimingStatus>},
    {"BusinessTypeCategoryData", withStatus<BusinessTypeCategoryData>},
    {"Cart", withStatus<Cart>},
    {"SubCategory", withStatus<SubCategory>},
    {"Category", withStatus<Category>},
    {"CompositeProductInfo", withStatus<CompositeProductInfo>},
    {"Settlement", withStatus<Settlement>},
    {"CustomerOrders", withStatus<CustomerOrders>},
    {"DashboardMenuItem", withStatus<DashboardMenuItem>},
    {"DashboardMenuItemParent", withStatus<DashboardMenuItemParent>},
    {"DrawerItem", withStatus<DrawerItem>},
    {"Deal", withStatus<Deal>},
    {"DropDown", withStatus<DropDown>},
    {"Expense", withStatus<Expense>},
    {"InventoryHistory", withStatus<InventoryHistory>},
    {"InventoryInfoData", withStatus<InventoryInfoData>},
    {"InventoryInfo", withStatus<InventoryInfo>},
    {"LeaveBalance", withStatus<LeaveBalance>},
    {"LeaveRequest", withStatus<LeaveRequest>},
    {"HrLeaveStats", withStatus<HrLeaveStats>},
    {"AIVariationType", withStatus<AIVariationType>},
    {"AIVariant", withStatus<AIVariant>},
    {"AIVariationsData", withStatus<AIVariationsData>},
    {"AIOptionItemData", withStatus<AIOptionItemData>},
    {"AIOptionGroupData", withStatus<AIOptionGroupData>},
    {"AIProductData", withStatus<AIProductData>},
    {"MenuAnalysisResult", withStatus<MenuAnalysisResult>},
    {"OptionItem", withStatus<OptionItem>},
    {"OptionGroup", withStatus<OptionGroup>},
    {"OptionalProductInfo", withStatus<OptionalProductInfo>},
    {"Order", withStatus<Order>},
    {"SenderInfo", withStatus<SenderInfo>},
    {"ReceiverInfo", withStatus<ReceiverInfo>},
    {"BillingAddress", withStatus<BillingAddress>},
    {"SalesPersonInfo", withStatus<SalesPersonInfo>},
    {"DeliveryPersonInfo", withStatus<DeliveryPersonInfo>},
    {"OrderAssignedPersonInfo", withStatus<OrderAssignedPersonInfo>},
    {"OrderStatusLog", withStatus<OrderStatusLog>},
    {"StatusLog", withStatus<StatusLog>},
    {"PosSplitLineAllocation", lenient<PosSplitLineAllocation>},
    {"OrderRealtimeNotification", withStatus<OrderRealtimeNotification>},
    {"PartnerRequest", withStatus<PartnerRequest>},
    {"ComplaintSuggestions", withStatus<ComplaintSuggestions>},
    {"PayrollComponent", withStatus<PayrollComponent>},
    {"Payroll", withStatus<Payroll>},
    {"Product", withStatus<Product>},
    {"CombinedVariant", withStatus<CombinedVariant>},
    {"ProductVariations", productVariations},
    {"PromoProduct", withStatus<PromoProduct>},
    {"PromoCode", withStatus<PromoCode>},
    {"PromoUsageTracking", withStatus<PromoUsageTracking>},
    {"PromoTotals", withStatus<PromoTotals>},
    {"PromoUsageStats", lenient<PromoUsageStats>},
    {"Reservation", lenient<Reservation>},
    {"ReservationRules", withStatus<ReservationRules>},
    {"RestaurantTableLayout", withStatus<RestaurantTableLayout>},
    {"RestaurantTable", withStatus<RestaurantTable>},
    {"Rating", withStatus<Rating>},
    {"Reviews", withStatus<Reviews>},
    {"TimeSchedule", withStatus<TimeSchedule>},
    {"ShippingAddress", withStatus<ShippingAddress>},
    {"GeoCity", lenient<GeoCity>},
    {"GeoSubdivision", lenient<GeoSubdivision>},
    {"SupplierDemandLine", lenient<SupplierDemandLine>},
    {"SupplierDemand", withStatus<SupplierDemand>},
    {"TimeDealDayWindow", lenient<TimeDealDayWindow>},
    {"TimeDealSchedule", lenient<TimeDealSchedule>},
    {"SubUnit", withStatus<SubUnit>},
    {"Unit", withStatus<Unit>},
    {"User", withStatus<User>},
    {"FingerPrintInfo", withStatus<FingerPrintInfo>},
    {"VendorInfo", withStatus<VendorInfo>},
    {"VendorDetailSummary", withStatus<VendorDetailSummary>},
    {"VendorPurchaseTrendPoint", lenient<VendorPurchaseTrendPoint>},
    {"VendorTopProductStat", lenient<VendorTopProductStat>},
    {"VendorDetailCharts", lenient<VendorDetailCharts>},
    {"VendorDetailResponse", withStatus<VendorDetailResponse>},
    {"VendorPurchaseEvent", withStatus<VendorPurchaseEvent>},
    {"VendorPurchaseLine", lenient<VendorPurchaseLine>},
    {"VendorPurchaseEventDetail", withStatus<VendorPurchaseEventDetail>},
    {"VendorPaymentRecord", withStatus<VendorPaymentRecord>},
    {"Waste", withStatus<Waste>},
    {"WasteSkuShortage", lenient<WasteSkuShortage>},
};

constexpr size_t kRecordTypeCount = sizeof(kRecordTypes) / sizeof(kRecordTypes[0]);

} // namespace fuzz_records

// libFuzzer looks this entry point up by its unmangled name, hence extern "C" and its place
// outside the namespace. It is called many times in one process, and the parsed value and statuses
// are local, so one input leaves nothing in them for the next.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace fuzz_records;
    // The selector byte must exist before data[0] is read. A single byte passes: the JSON text is
    // then empty, fails to parse and ends the run below.
    if (size < 1)
        return 0;
    const RecordType& type = kRecordTypes[data[0] % kRecordTypeCount];
    boost::system::error_code ec;
    // The input has no terminating zero, so the length is given explicitly. Malformed text sets
    // ec; an exception leaving this function would be reported as a failure of the target. For
    // example, byte 2 followed by {} reads an AreaInfo from an empty map.
    boost::json::value value =
        boost::json::parse(boost::json::string_view(reinterpret_cast<const char*>(data + 1), size - 1), ec);
    if (ec || !value.is_object())
        return 0;
    // check borrows the map by reference, so value has to stay alive until it returns.
    type.check(type.name, value.as_object());
    return 0;
}
