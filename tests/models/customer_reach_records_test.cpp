// The customer-reach records read leniently from the back end's replies: counts that fall back to
// the member list or the deliveries, booleans that are only the literal true, nested values of
// the wrong kind read as empty, and a campaign reply whose outer deliveries win.
#include "app/models/customer_reach.h"

#include <boost/json.hpp>

#include <gtest/gtest.h>

namespace customer_reach_records_test {

// A text that is not valid JSON, or whose outermost value is not an object, throws here and so
// fails the test that called it. The object is returned by value and therefore outlives the parsed
// temporary.
boost::json::object obj(const char* json)
{
    return boost::json::parse(json).as_object();
}

// One row of the member-count table. The name becomes the suffix of the generated test, so it must
// be unique among the rows and hold only letters, digits and underscores.
struct GroupCase {
    const char* name;
    const char* json;
    int64_t memberCount;
};

class GroupMemberCount : public ::testing::TestWithParam<GroupCase> {};

TEST_P(GroupMemberCount, FallsBackToTheIdsOnlyWithoutAWholeNumber)
{
    // The JSON text is parsed anew for each row, so no state passes from one row to the next.
    EXPECT_EQ(CustomerReachGroup::fromMap(obj(GetParam().json)).memberCount, GetParam().memberCount);
}

// A fraction is not a whole number, so 2.5 is ignored and the single id gives 1. The text "3" is
// not converted either, and with no ids to count the result is 0. Ids given as the text "a,b" are
// not split at the comma.
INSTANTIATE_TEST_SUITE_P(Rows, GroupMemberCount,
                         ::testing::Values(GroupCase{"Given", R"({"memberCount":3,"customerIds":["a"]})", 3},
                                           GroupCase{"FromIds", R"({"customerIds":["a","b"]})", 2},
                                           GroupCase{"TextCountNoIds", R"({"memberCount":"3"})", 0},
                                           GroupCase{"FractionUsesIds", R"({"memberCount":2.5,"customerIds":["a"]})", 1},
                                           GroupCase{"IdsNotAList", R"({"customerIds":"a,b"})", 0}),
                         [](const auto& info) { return std::string(info.param.name); });

// The JSON of a status reply and the three values the reader must derive from it.
struct StatusCase {
    const char* name;
    const char* json;
    bool connected;
    const char* status;
    const char* language;
};

class WhatsAppStatusRead : public ::testing::TestWithParam<StatusCase> {};

TEST_P(WhatsAppStatusRead, ConnectedOnlyByTheLiteralTrueOrTheStatusWord)
{
    // The whole status is read once, and the three checks then show that the fields are settled
    // independently of one another.
    const auto s = WhatsAppBusinessStatus::fromMap(obj(GetParam().json));
    EXPECT_EQ(s.connected, GetParam().connected);
    EXPECT_EQ(s.status, QString::fromLatin1(GetParam().status));
    EXPECT_EQ(s.defaultTemplateLanguage, QString::fromLatin1(GetParam().language));
}

// The row TextTrue shows that the text "true" leaves the connection off and the status at
// "disconnected". In LiteralTrue the boolean alone connects, while the status word stays "pending"
// instead of being rewritten to match. A null language counts as missing and gives "en".
INSTANTIATE_TEST_SUITE_P(Rows, WhatsAppStatusRead,
                         ::testing::Values(StatusCase{"StatusWord", R"({"status":"connected"})", true, "connected", "en"},
                                           StatusCase{"TextTrue", R"({"connected":"true"})", false, "disconnected", "en"},
                                           StatusCase{"LiteralTrue", R"({"connected":true,"status":"pending","defaultTemplateLanguage":"ur"})",
                                                      true, "pending", "ur"},
                                           StatusCase{"NullLanguage", R"({"defaultTemplateLanguage":null})", false, "disconnected", "en"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(CustomerReachRecords, CapabilitiesOfMissingOrWrongKindNestsAreOff)
{
    // The value "on" is a text where a map is expected, so both sms flags stay off, just as they
    // do for the absent email map.
    const auto none = CustomerReachChannelCapabilities::fromMap(obj(R"({"sms":"on","whatsappApi":{"connected":true}})"));
    EXPECT_FALSE(none.smsEnabled);
    EXPECT_FALSE(none.smsConfigured);
    EXPECT_FALSE(none.emailEnabled);
    EXPECT_TRUE(none.whatsappApiConnected);
    // A list in place of the status map gives the same value as disconnected(), and the
    // capabilities beside it are still read.
    const auto boot = CustomerReachBootstrap::fromMap(obj(R"({"capabilities":{"email":{"enabled":true}},"whatsappStatus":[]})"));
    EXPECT_TRUE(boot.capabilities.emailEnabled);
    EXPECT_EQ(boot.whatsappStatus, WhatsAppBusinessStatus::disconnected());
}

TEST(CustomerReachRecords, TheOuterDeliveriesOfACampaignReplyWinAndABareCampaignIsReadAsItself)
{
    // The id comes from the inner campaign, while the outer list replaces the inner one, so the
    // delivery "inner" must not appear.
    const auto wrapped = CustomerReachCampaign::fromReply(obj(R"({"campaign":{"id":"c1","deliveries":[{"id":"inner"}]},
                                                                  "deliveries":[{"id":"d1"},7,{"id":"d2"}]})"));
    EXPECT_EQ(wrapped.id, QStringLiteral("c1"));
    // This must be an ASSERT, because the next check indexes the list and a shorter one would be
    // read out of bounds.
    ASSERT_EQ(wrapped.deliveries.size(), 2u) << "the number entry is skipped";
    EXPECT_EQ(wrapped.deliveries[0].id, QStringLiteral("d1"));
    // Without a "campaign" key the reply itself is the campaign, so its own deliveries are kept. A
    // null send mode falls back to "now".
    const auto bare = CustomerReachCampaign::fromReply(obj(R"({"id":"c2","sendMode":null,"deliveries":[{"id":"x"}]})"));
    EXPECT_EQ(bare.id, QStringLiteral("c2"));
    EXPECT_EQ(bare.sendMode, QStringLiteral("now"));
    EXPECT_EQ(bare.deliveries.size(), 1u);
}

// The stats member is raw JSON text that is spliced into the campaign, so it can hold a value of
// any kind, even a list.
struct CountCase {
    const char* name;
    const char* stats;
    int64_t total;
    int64_t sent;
    int64_t failed;
};

class CampaignCounts : public ::testing::TestWithParam<CountCase> {};

TEST_P(CampaignCounts, TakeTheStatsWhenWholeElseCountTheDeliveries)
{
    // The four deliveries are the same for every row. Counted by themselves they give a total of
    // 4, 2 sent because "delivered" counts as sent too, and 1 failed, while "pending" adds only to
    // the total.
    const std::string json = std::string(R"({"stats":)") + GetParam().stats
        + R"(,"deliveries":[{"status":"sent"},{"status":"delivered"},{"status":"failed"},{"status":"pending"}]})";
    const auto c = CustomerReachCampaign::fromMap(obj(json.c_str()));
    EXPECT_EQ(c.total(), GetParam().total);
    EXPECT_EQ(c.sentCount(), GetParam().sent);
    EXPECT_EQ(c.failedCount(), GetParam().failed);
}

// Each count falls back on its own. PartStats takes 10 and 7 from the stats but gets its 1 failed
// from the deliveries, and in TextAndFractionIgnored none of the three values is a whole number,
// so all come from the deliveries.
INSTANTIATE_TEST_SUITE_P(Rows, CampaignCounts,
                         ::testing::Values(CountCase{"EmptyStats", "{}", 4, 2, 1}, CountCase{"PartStats", R"({"total":10,"sent":7})", 10, 7, 1},
                                           CountCase{"TextAndFractionIgnored", R"({"total":"10","sent":7.5,"failed":null})", 4, 2, 1},
                                           CountCase{"StatsNotAMap", "[1,2]", 4, 2, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(CustomerReachRecords, ScheduleAndSortOrderReadOnlyWhatTheyAre)
{
    // An empty text and a text that is no date both leave the schedule unset and do not fail the
    // read.
    EXPECT_FALSE(CustomerReachCampaign::fromMap(obj(R"({"scheduledAt":""})")).scheduledAt);
    EXPECT_FALSE(CustomerReachCampaign::fromMap(obj(R"({"scheduledAt":"next friday"})")).scheduledAt);
    const auto at = CustomerReachCampaign::fromMap(obj(R"({"scheduledAt":"2026-06-01T10:30:00.000Z"})")).scheduledAt;
    // The optional is dereferenced on the next line, so the test has to stop here when it is
    // empty.
    ASSERT_TRUE(at);
    EXPECT_EQ(*at, QDateTime(QDate(2026, 6, 1), QTime(10, 30), Qt::UTC));
    // The fraction is not truncated to 2; it counts as no sort order at all and gives 0.
    EXPECT_EQ(CustomerReachDelivery::fromMap(obj(R"({"sortOrder":2.5})")).sortOrder, 0);
    EXPECT_EQ(CustomerReachDelivery::fromMap(obj(R"({"sortOrder":4,"phone":923001112233})")).sortOrder, 4);
    // A phone number sent as a JSON number becomes its plain digits, with no exponent, though it
    // is too large for 32 bits.
    EXPECT_EQ(CustomerReachDelivery::fromMap(obj(R"({"phone":923001112233})")).phone, QStringLiteral("923001112233"));
}

TEST(CustomerReachRecords, AGroupListIsAListOrRecordsAndSkipsWhatIsNoObject)
{
    // The null and the text are dropped, so four entries leave two groups in their original order.
    const auto plain = CustomerReachGroup::listFrom(boost::json::parse(R"([{"id":"g1"},null,"x",{"id":"g2"}])"));
    const auto wrapped = CustomerReachGroup::listFrom(boost::json::parse(R"({"records":[{"id":"g1"},{"id":"g2"}]})"));
    ASSERT_EQ(plain.size(), 2u);
    EXPECT_EQ(plain, wrapped);
    // Only "records" is accepted as the wrapping key, so a list under another key gives no groups.
    EXPECT_TRUE(CustomerReachGroup::listFrom(boost::json::parse(R"({"items":[{"id":"g1"}]})")).empty());
}

} // namespace customer_reach_records_test
