// Every record's default value, written and read back: the read must succeed and give the same
// map again. A date left unset is written as absent, so it reads back as the moment of reading.
#include "app/base/json/json_write.h"
#include "app/base/json/json_read.h"
#include "app/models/address_info.h"
#include "app/models/attendance.h"
#include "app/models/business.h"
#include "app/models/business_timing.h"
#include "app/models/business_type_category_data.h"
#include "app/models/cart.h"
#include "app/models/category.h"
#include "app/models/composite_product_info.h"
#include "app/models/config/app_config.h"
#include "app/models/dashboard_menu.h"
#include "app/models/deal.h"
#include "app/models/drop_down.h"
#include "app/models/expense.h"
#include "app/models/leave.h"
#include "app/models/menu_analysis.h"
#include "app/models/option_group.h"
#include "app/models/optional_product_info.h"
#include "app/models/order.h"
#include "app/models/order_parties.h"
#include "app/models/partner_request.h"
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
#include "framework/clock.h"
#include "models/model_test_util.h"
#include "support/virtual_clock.h"

#include <gtest/gtest.h>

#include <functional>

using namespace jsonio;

namespace record_defaults_test {

// Calls whichever form of fromMap the record type offers, chosen at compile time, so one test body
// can serve records with different readers.
template <typename T>
T readBack(const Object& map, ReadStatus& status)
{
    // The forms are tried from top to bottom, and a type that fits more than one uses the first.
    // The last form takes no status, so the status stays as the caller made it and such a read
    // can't be reported as failed.
    if constexpr (requires { T::fromMap(map, status, BusinessConfigDefaults::builtIn()); })
        return T::fromMap(map, status, BusinessConfigDefaults::builtIn());
    else if constexpr (requires { T::fromMap(map, status); })
        return T::fromMap(map, status);
    else if constexpr (requires { T::fromMap(map, QString(), QString(), status); })
        return T::fromMap(map, QString(), QString(), status);
    else
        return T::fromMap(map);
}

// `first` as a record wrote it, `second` written after reading `first` back. They must be equal,
// except that a date written as null (absent) reads back as the moment of reading.
void expectSameMap(const Value& first, const Value& second, const QString& nowText, const std::string& path)
{
    // The exception works one way only: null may turn into text, and that text must be the current
    // moment. Null read back as an empty string fails here, and null that stays null goes on to
    // the plain comparison at the end.
    if (first.is_null() && second.is_string()) {
        EXPECT_EQ(toQString(second.get_string()), nowText) << path;
        return;
    }
    if (first.is_object() && second.is_object()) {
        const Object& a = first.get_object();
        const Object& b = second.get_object();
        std::vector<std::string> keysA, keysB;
        for (const auto& item : a)
            keysA.emplace_back(item.key());
        for (const auto& item : b)
            keysB.emplace_back(item.key());
        // Key order counts as well as the key set. ASSERT leaves this call when the lists differ,
        // which keeps b.at below from being asked for a key that isn't there, while the caller
        // goes on with the remaining fields.
        ASSERT_EQ(keysA, keysB) << path;
        // The path grows with each level, for example "Cart.promoCode.startedDate", so a failure
        // names the exact field.
        for (const auto& item : a)
            expectSameMap(item.value(), b.at(item.key()), nowText, path + "." + std::string(item.key()));
        return;
    }
    if (first.is_array() && second.is_array()) {
        const Array& a = first.get_array();
        const Array& b = second.get_array();
        // Has to come before the loop, which uses the index of a for both arrays.
        ASSERT_EQ(a.size(), b.size()) << path;
        for (size_t i = 0; i < a.size(); ++i)
            expectSameMap(a[i], b[i], nowText, path + "[" + std::to_string(i) + "]");
        return;
    }
    // Reached by plain values and by pairs of different kinds, such as an object against an array,
    // which then fail as unequal.
    EXPECT_EQ(first, second) << path << ": " << serialize(first) << " then " << serialize(second);
}

// The record's blank form: empty() where the record has one, else its default value.
template <typename T>
T blankOf()
{
    // Only an empty() that can be called without arguments counts; a type whose empty() needs one
    // falls back to T{}.
    if constexpr (requires { T::empty(); })
        return T::empty();
    else
        return T{};
}

// Makes one round trip: reads the map as a T and writes it again. On a failed read it returns
// nothing and puts the reader's message in error; on success error is left untouched.
template <typename T>
std::optional<Object> readAndWrite(const Object& map, QString& error)
{
    ReadStatus status;
    T record = readBack<T>(map, status);
    // Checked before writing, so a record from a failed read never supplies a map to compare.
    if (!status.ok()) {
        error = status.message();
        return std::nullopt;
    }
    return record.toMap();
}

// Hides the record type behind plain functions, so records of unrelated types can share one list
// and one test body.
struct RecordCase {
    const char* name;
    std::function<Object()> writeDefault; // the default-constructed record's map
    std::function<Object()> writeBlank;   // the blank form's map
    std::function<std::optional<Object>(const Object&, QString&)> readAndWrite;
    // Reading normalises the built-in form (access maps give every item an empty "items"
    // list): the map is then compared from its second writing on.
    bool normalisedOnFirstRead = false;
};

// GoogleTest finds this through the argument's namespace, so it has to stay in the same one as
// RecordCase. It makes failures show the record's name instead of the raw bytes of the struct.
void PrintTo(const RecordCase& c, std::ostream* os)
{
    *os << c.name;
}

template <typename T>
RecordCase recordCase(const char* name, bool normalisedOnFirstRead = false)
{
    // The records are built when these functions are called, not when the list of cases is set up.
    // That matters because the list is made before the test body starts its virtual clock, and a
    // record dated earlier would carry the real time.
    return {name, [] { return T{}.toMap(); }, [] { return blankOf<T>().toMap(); }, &readAndWrite<T>, normalisedOnFirstRead};
}

// Carries no state; it only ties the list of cases to the test body.
class RecordDefault : public testing::TestWithParam<RecordCase> {};

// The two forms are held to different standards: the default-constructed record only has to be
// readable, while the blank form must also come back as the same map.
TEST_P(RecordDefault, WritesAMapItsReaderTakesBack)
{
    fw::ScopedVirtualClock clock;
    const RecordCase& c = GetParam();
    QString error;
    const Object fromDefault = c.writeDefault();
    EXPECT_TRUE(c.readAndWrite(fromDefault, error).has_value()) << "default: " << error.toStdString() << "\n"
                                                                << serialize(fromDefault);

    Object first = c.writeBlank();
    // For these records the first round trip may change the map, so its result becomes the
    // starting point and the next round trip must leave it alone.
    if (c.normalisedOnFirstRead) {
        const std::optional<Object> normalised = c.readAndWrite(first, error);
        // Stops before the empty optional is dereferenced; the same goes for the check on second
        // below.
        ASSERT_TRUE(normalised.has_value()) << "blank: " << error.toStdString();
        first = *normalised;
    }
    const std::optional<Object> second = c.readAndWrite(first, error);
    ASSERT_TRUE(second.has_value()) << "blank: " << error.toStdString() << "\n" << serialize(first);
    // The virtual clock has not moved since the read, so an absent date filled in while reading
    // equals this timestamp exactly.
    expectSameMap(first, *second, toMapTimeStamp(clock->now()), c.name);
}

// A new record type joins by adding one recordCase line. Its name becomes part of the test's name,
// so it must be unique and made of letters and digits. Pass true only when the first read changes
// the map by design, as for Business and AppConfig, since it drops the comparison with the map
// first written.
INSTANTIATE_TEST_SUITE_P(
    EveryRecord, RecordDefault,
    testing::Values(recordCase<AddressInfo>("AddressInfo"), recordCase<Shift>("Shift"), recordCase<BreakTime>("BreakTime"),
                    recordCase<Attendance>("Attendance"), recordCase<Business>("Business", true),
                    recordCase<BusinessTimingStatus>("BusinessTimingStatus"),
                    recordCase<BusinessTypeCategoryData>("BusinessTypeCategoryData"), recordCase<Cart>("Cart"),
                    recordCase<SubCategory>("SubCategory"), recordCase<Category>("Category"),
                    recordCase<CompositeProductInfo>("CompositeProductInfo"), recordCase<DashboardMenuItem>("DashboardMenuItem"),
                    recordCase<DashboardMenuItemParent>("DashboardMenuItemParent"), recordCase<DrawerItem>("DrawerItem"),
                    recordCase<Deal>("Deal"), recordCase<DropDown>("DropDown"), recordCase<Expense>("Expense"),
                    recordCase<LeaveBalance>("LeaveBalance"), recordCase<LeaveRequest>("LeaveRequest"),
                    recordCase<AIVariationType>("AIVariationType"), recordCase<AIVariant>("AIVariant"),
                    recordCase<AIVariationsData>("AIVariationsData"), recordCase<AIOptionItemData>("AIOptionItemData"),
                    recordCase<AIOptionGroupData>("AIOptionGroupData"), recordCase<AIProductData>("AIProductData"),
                    recordCase<MenuAnalysisResult>("MenuAnalysisResult"), recordCase<OptionItem>("OptionItem"),
                    recordCase<OptionGroup>("OptionGroup"), recordCase<OptionalProductInfo>("OptionalProductInfo"),
                    recordCase<Order>("Order"), recordCase<SenderInfo>("SenderInfo"), recordCase<ReceiverInfo>("ReceiverInfo"),
                    recordCase<BillingAddress>("BillingAddress"), recordCase<SalesPersonInfo>("SalesPersonInfo"),
                    recordCase<DeliveryPersonInfo>("DeliveryPersonInfo"),
                    recordCase<OrderAssignedPersonInfo>("OrderAssignedPersonInfo"), recordCase<OrderStatusLog>("OrderStatusLog"),
                    recordCase<StatusLog>("StatusLog"), recordCase<PartnerRequest>("PartnerRequest"),
                    recordCase<ComplaintSuggestions>("ComplaintSuggestions"), recordCase<PayrollComponent>("PayrollComponent"),
                    recordCase<Payroll>("Payroll"), recordCase<Product>("Product"),
                    recordCase<CombinedVariant>("CombinedVariant"), recordCase<ProductVariations>("ProductVariations"),
                    recordCase<PromoProduct>("PromoProduct"), recordCase<PromoCode>("PromoCode"),
                    recordCase<PromoUsageTracking>("PromoUsageTracking"), recordCase<PromoTotals>("PromoTotals"),
                    recordCase<Reservation>("Reservation"), recordCase<ReservationRules>("ReservationRules"),
                    recordCase<RestaurantTableLayout>("RestaurantTableLayout"), recordCase<RestaurantTable>("RestaurantTable"),
                    recordCase<Rating>("Rating"), recordCase<Reviews>("Reviews"), recordCase<TimeSchedule>("TimeSchedule"),
                    recordCase<ShippingAddress>("ShippingAddress"), recordCase<SupplierDemandLine>("SupplierDemandLine"),
                    recordCase<TimeDealDayWindow>("TimeDealDayWindow"), recordCase<TimeDealSchedule>("TimeDealSchedule"),
                    recordCase<SubUnit>("SubUnit"), recordCase<Unit>("Unit"), recordCase<User>("User"),
                    recordCase<FingerPrintInfo>("FingerPrintInfo"), recordCase<VendorInfo>("VendorInfo"),
                    recordCase<AppConfig>("AppConfig", true)),
    [](const testing::TestParamInfo<RecordCase>& info) { return std::string(info.param.name); });

} // namespace record_defaults_test

namespace record_defaults_test {

// The blank user and business carry the moment they were made, and a stored one reads back
// with that moment rather than the moment of reading.
TEST(BlankRecords, AreCreatedAtTheMomentTheyAreMade)
{
    fw::ScopedVirtualClock clock;
    const QDateTime made = clock->now();
    // Both maps are written before the clock moves, so they hold the earlier moment as text.
    const Object user = User::empty().toMap();
    const Object business = Business::empty(BusinessConfigDefaults::builtIn()).toMap();
    EXPECT_EQ(user.at("createdDate").as_string(), jsonio::toMapTimeStamp(made).toStdString());
    EXPECT_EQ(business.at("createdDate").as_string(), jsonio::toMapTimeStamp(made).toStdString());
    // Separates the moment of making from the moment of reading; with the clock still, a reader
    // that put in the current time would pass unnoticed.
    clock->advance(std::chrono::minutes(5));
    // A new blank user takes the new moment, 5 minutes or 300 seconds later, so empty() does not
    // hand out one made earlier.
    EXPECT_EQ(User::empty().createdDate, made.addSecs(300));
    EXPECT_EQ(modeltest::readOk<User>(user).createdDate, made);
    jsonio::ReadStatus status;
    // This reader also needs the config defaults, so it is called directly, and its status is
    // checked by hand afterwards.
    EXPECT_EQ(Business::fromMap(business, status, BusinessConfigDefaults::builtIn()).createdDate, made);
    EXPECT_TRUE(status.ok());
}

} // namespace record_defaults_test
