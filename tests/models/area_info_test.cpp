// A delivery area's map form: what a missing key reads as, the order its keys are written in,
// and the log line naming every field.
#include "app/models/area_info.h"
#include "model_test_util.h"

using namespace modeltest;

namespace area_info_test {

TEST(AreaInfoMap, MissingKeysReadAsEmptyAndTheMapWritesSixKeysInOrder)
{
    const AreaInfo none = readOk<AreaInfo>("{}");
    EXPECT_EQ(none, AreaInfo::empty());
    EXPECT_EQ(boost::json::serialize(none.toMap()),
              R"({"id":"","name":"","cityCode":"","estimatedDeliveryTime":"","deliveryTimeType":"","deliveryCharges":0})");

    const AreaInfo chargeOnly = readOk<AreaInfo>(R"({"deliveryCharges":150,"id":null})");
    EXPECT_EQ(chargeOnly.deliveryCharges, 150);
    EXPECT_EQ(chargeOnly.id, "");
    EXPECT_EQ(chargeOnly.estimatedDeliveryTime, "");

    // Texts are kept as written, spaces included, and a written map reads back to the same area.
    const AreaInfo range = readOk<AreaInfo>(R"({"id":" 002","name":"2 kilometers","cityCode":"LHR",
        "estimatedDeliveryTime":"30-45","deliveryTimeType":"03","deliveryCharges":120})");
    EXPECT_EQ(range.id, " 002");
    EXPECT_EQ(boost::json::serialize(range.toMap()),
              R"({"id":" 002","name":"2 kilometers","cityCode":"LHR","estimatedDeliveryTime":"30-45",)"
              R"("deliveryTimeType":"03","deliveryCharges":120})");
    EXPECT_EQ(readOk<AreaInfo>(range.toMap()), range);

    AreaInfo copy = range;
    copy.deliveryCharges = 0;
    copy.name = "changed";
    EXPECT_EQ(range.deliveryCharges, 120);
    EXPECT_EQ(range.name, "2 kilometers");
}

TEST(AreaInfoMap, LogLineNamesEveryFieldInItsOrder)
{
    EXPECT_EQ(AreaInfo::empty().toString(),
              "AreaInfo{id: , name: , cityCode: , deliveryCharges: 0, estimatedDeliveryTime: , deliveryTimeType: }");
    AreaInfo a;
    a.id = "000";
    a.name = "Standard delivery";
    a.cityCode = "%1";
    a.deliveryCharges = 200;
    a.estimatedDeliveryTime = "1-2";
    a.deliveryTimeType = "02";
    EXPECT_EQ(a.toString(), "AreaInfo{id: 000, name: Standard delivery, cityCode: %1, deliveryCharges: 200, "
                            "estimatedDeliveryTime: 1-2, deliveryTimeType: 02}");
}

} // namespace area_info_test
