// The service charge a business adds to an order: how its settings map reads and what it charges.
#include "app/base/json/json_read.h"
#include "app/base/json/json_write.h"
#include "app/core/inventory/service_charge_config.h"
#include "app/models/business.h"

#include <boost/json/parse.hpp>
#include <gtest/gtest.h>

namespace service_charge_test {

ServiceChargeConfig read(const char* json)
{
    return ServiceChargeConfig::fromMap(boost::json::parse(json).as_object());
}

TEST(ServiceChargeConfig, ReadsEachKeyLeniently)
{
    const struct {
        const char* json;
        bool enabled;
        const char* rate;
    } rows[] = {
        {R"({"enabled": true})", true, "0"},  {R"({"enabled": "Yes "})", true, "0"},  {R"({"enabled": " ON"})", true, "0"},
        {R"({"enabled": "1"})", true, "0"},   {R"({"enabled": 2})", true, "0"},       {R"({"enabled": 0.5})", true, "0"},
        {R"({"enabled": 0})", false, "0"},    {R"({"enabled": -1})", false, "0"},     {R"({"enabled": "enabled"})", false, "0"},
        {R"({"enabled": null})", false, "0"}, {R"({"enabled": [true]})", false, "0"}, {R"({"rate": " 7 "})", false, "7"},
        {R"({"rate": "abc"})", false, "0"},   {R"({"rate": 5})", false, "5"},         {R"({"rate": 1.15})", false, "1.15"},
        {R"({"rate": "inf"})", false, "0"},   {R"({"rate": "nan"})", false, "0"},     {R"({"rate": 1e300})", false, "0"},
        {R"({"rate": null})", false, "0"},
    };
    for (const auto& r : rows) {
        const ServiceChargeConfig c = read(r.json);
        EXPECT_EQ(c.enabled, r.enabled) << r.json;
        EXPECT_EQ(c.rate, *Decimal::parse(r.rate)) << r.json;
    }

    const ServiceChargeConfig texts = read(R"({"name": "", "type": null, "appliesTo": 3, "isWaivable": "false", "extra": 1})");
    EXPECT_EQ(texts.name, QString()); // an empty name stays empty
    EXPECT_EQ(texts.type, QStringLiteral("percentage"));
    EXPECT_EQ(texts.appliesTo, QStringLiteral("3"));
    EXPECT_TRUE(texts.isWaivable); // only the boolean false turns waiving off
    EXPECT_FALSE(read(R"({"isWaivable": false})").isWaivable);
}

TEST(ServiceChargeConfig, DefaultIsTheBusinessDefaultAndWritesBackInOrder)
{
    // A business without settings carries the same defaults as an empty map read here.
    EXPECT_EQ(ServiceChargeConfig::fromMap(Business::defaultServiceChargeConfig()), ServiceChargeConfig());
    EXPECT_EQ(read("{}"), ServiceChargeConfig());

    const ServiceChargeConfig c = read(
        R"({"isWaivable": false, "rate": "12.5", "enabled": "yes", "name": "Tip", "type": "fixed", "appliesTo": "dine_in"})");
    const auto written = jsonio::toJsonText(c.toMap());
    EXPECT_EQ(written.toStdString(),
              R"({"enabled":true,"name":"Tip","type":"fixed","rate":12.5,"appliesTo":"dine_in","isWaivable":false})");
    EXPECT_EQ(ServiceChargeConfig::fromMap(c.toMap()), c);
}

TEST(ServiceChargeConfig, ComputesTheChargeOfAnOrder)
{
    const struct {
        const char* name;
        const char* settings;
        const char* orderType;
        int64_t guests;
        int64_t amount;
        int64_t expected;
    } rows[] = {
        {"percent rounds half up", R"({"enabled":true,"rate":12.5})", "IN_STORE", 1, 100, 13},
        {"percent rounds down", R"({"enabled":true,"rate":10})", "IN_STORE", 1, 45, 5},
        {"percent is exact, not binary", R"({"enabled":true,"rate":1.15})", "IN_STORE", 1, 1000, 12},
        {"percent of a text rate", R"({"enabled":true,"rate":"1.15"})", "IN_STORE", 1, 1000, 12},
        // Binary floating point gives 3.4999999999999996 and 14.499999999999998 for these halves.
        {"exact half of a small rate", R"({"enabled":true,"rate":0.35})", "IN_STORE", 1, 1000, 4},
        {"exact half of a text rate", R"({"enabled":true,"rate":"1.45"})", "IN_STORE", 1, 1000, 15},
        {"negative amount counts as 0", R"({"enabled":true,"rate":10})", "IN_STORE", 1, -500, 0},
        {"fixed amount rounded", R"({"enabled":true,"type":"fixed","rate":49.5})", "HOME_DELIVERY", 4, 9999, 50},
        {"per person", R"({"enabled":true,"type":"per_person","rate":2.5})", "DINE_IN", 3, 0, 8},
        {"no guests charge one", R"({"enabled":true,"type":"per_person","rate":2.5})", "DINE_IN", 0, 0, 3},
        {"negative guests charge one", R"({"enabled":true,"type":"per_person","rate":20})", "", -4, 0, 20},
        {"unknown type", R"({"enabled":true,"type":"Percentage","rate":10})", "IN_STORE", 1, 1000, 0},
        {"disabled", R"({"enabled":false,"rate":10})", "IN_STORE", 1, 1000, 0},
        {"zero rate", R"({"enabled":true,"type":"fixed","rate":0})", "IN_STORE", 1, 1000, 0},
        {"negative rate", R"({"enabled":true,"type":"fixed","rate":-5})", "IN_STORE", 1, 1000, 0},
        {"infinite rate", R"({"enabled":true,"rate":"inf"})", "IN_STORE", 1, 1000, 0},
        {"dine-in only on dine-in", R"({"enabled":true,"rate":10,"appliesTo":"dine_in"})", " in_store ", 1, 1000, 100},
        {"dine-in only, lower case type", R"({"enabled":true,"rate":10,"appliesTo":"dine_in"})", "dine_in", 1, 1000, 100},
        {"dine-in only on delivery", R"({"enabled":true,"rate":10,"appliesTo":"dine_in"})", "HOME_DELIVERY", 1, 1000, 0},
        {"take-away only on take-away", R"({"enabled":true,"rate":10,"appliesTo":"takeaway_only"})", "TAKE_AWAY", 1, 1000, 100},
        {"take-away only on empty type", R"({"enabled":true,"rate":10,"appliesTo":"takeaway_only"})", "", 1, 1000, 0},
        {"take-away only on dine-in", R"({"enabled":true,"rate":10,"appliesTo":"takeaway_only"})", "DINE_IN", 1, 1000, 0},
        {"upper-case applies-to charges all", R"({"enabled":true,"rate":10,"appliesTo":"DINE_IN"})", "HOME_DELIVERY", 1, 1000,
         100},
        {"huge amount does not wrap", R"({"enabled":true,"rate":200})", "IN_STORE", 1, INT64_MAX, INT64_MAX},
    };
    for (const auto& r : rows)
        EXPECT_EQ(read(r.settings).computeAmount(QString::fromLatin1(r.orderType), r.guests, r.amount), r.expected) << r.name;
}

} // namespace service_charge_test
