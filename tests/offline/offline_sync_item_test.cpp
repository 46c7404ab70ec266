// The map form of a queued write: lenient where a member is missing, refused where one is of the
// wrong kind (the caller then keeps that element aside).
#include "app/models/offline_sync_item.h"

#include <boost/json.hpp>
#include <gtest/gtest.h>

namespace {

// One stored map and how it must read. When reads is false the test stops after checking the
// error, so the operation and count in such a row are only fillers.
struct ItemRow {
    const char* name;
    const char* map;
    bool reads;
    OfflineSyncOperation operation;
    int64_t retryCount;
};

class OfflineSyncItemTest : public ::testing::TestWithParam<ItemRow> {};

TEST_P(OfflineSyncItemTest, ReadsByTheMemberRules)
{
    QString error;
    const auto item = OfflineSyncItem::fromMap(boost::json::parse(GetParam().map).as_object(), &error);
    ASSERT_EQ(item.has_value(), GetParam().reads) << error.toStdString();
    if (!item) {
        // A refused map has to say why, since the caller gets no item to look at.
        EXPECT_FALSE(error.isEmpty());
        return;
    }
    EXPECT_EQ(item->operation, GetParam().operation);
    EXPECT_EQ(item->retryCount, GetParam().retryCount);
    // Written back: exactly the seven members, in their order.
    std::vector<std::string> keys;
    for (const auto& member : item->toMap())
        keys.emplace_back(member.key());
    EXPECT_EQ(keys, (std::vector<std::string>{"id", "entity", "operation", "payload", "createdAtMs", "retryCount", "lastError"}));
    // Reading back what was written gives the same map, so defaults filled in on the first reading
    // are stable and repeated saving changes nothing.
    EXPECT_EQ(OfflineSyncItem::fromMap(item->toMap())->toMap(), item->toMap());
}

// An absent or "upsert" operation reads as update, and even an absent id is accepted. Values are
// not converted: a count of "2" as text, a time of 1.5 and a list as payload each refuse the whole
// map.
INSTANTIATE_TEST_SUITE_P(
    Rows, OfflineSyncItemTest,
    ::testing::Values(
        ItemRow{"no_operation_is_update", R"({"id":"a"})", true, OfflineSyncOperation::update, 0},
        ItemRow{"upsert_is_update", R"({"id":"a","operation":"upsert","retryCount":2})", true, OfflineSyncOperation::update, 2},
        ItemRow{"delete_reads", R"({"id":"a","operation":"delete","payload":{"url":"u"},"lastError":"x"})", true,
                OfflineSyncOperation::delete_, 0},
        ItemRow{"create_reads", R"({"operation":"create","createdAtMs":17})", true, OfflineSyncOperation::create, 0},
        ItemRow{"list_payload_fails", R"({"id":"a","payload":[1]})", false, OfflineSyncOperation::update, 0},
        ItemRow{"text_count_fails", R"({"id":"a","retryCount":"2"})", false, OfflineSyncOperation::update, 0},
        ItemRow{"fractional_time_fails", R"({"id":"a","createdAtMs":1.5})", false, OfflineSyncOperation::update, 0}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
