// The WhatsApp marketing records read leniently: missing or null keys take their
// defaults, numbers read as their text, and a list reply is either the list itself or an object's
// "records"; any other shape is no templates, not a failure.
#include "app/models/wa_marketing.h"

#include <boost/json.hpp>

#include <gtest/gtest.h>

namespace wa_marketing_records_test {

struct TemplateCase {
    const char* name;
    const char* json;
    const char* id;
    const char* language;
    const char* category;
    const char* status;
    const char* body;
    bool submittable;
};

class WaTemplateRead : public ::testing::TestWithParam<TemplateCase> {};

TEST_P(WaTemplateRead, DefaultsForMissingOrNullKeys)
{
    const TemplateCase& row = GetParam();
    const WaTemplate t = WaTemplate::fromMap(boost::json::parse(row.json).as_object());
    EXPECT_EQ(t.id, QString::fromUtf8(row.id));
    EXPECT_EQ(t.language, QString::fromUtf8(row.language));
    EXPECT_EQ(t.category, QString::fromUtf8(row.category));
    EXPECT_EQ(t.status, QString::fromUtf8(row.status));
    EXPECT_EQ(t.bodyText, QString::fromUtf8(row.body));
    EXPECT_EQ(t.submittable(), row.submittable);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, WaTemplateRead,
    ::testing::Values(TemplateCase{"Empty", "{}", "", "en", "MARKETING", "DRAFT", "", true},
                      TemplateCase{"Nulls", R"({"id":null,"category":null,"status":null,"language":null})", "", "en", "MARKETING", "DRAFT", "", true},
                      TemplateCase{"Full", R"({"id":"t1","language":"ur","category":"UTILITY","status":"APPROVED","bodyText":"Hi {{1}}"})", "t1",
                                   "ur", "UTILITY", "APPROVED", "Hi {{1}}", false},
                      TemplateCase{"NumberId", R"({"id":42,"status":"PENDING"})", "42", "en", "MARKETING", "PENDING", "", false},
                      TemplateCase{"RejectedAgain", R"({"status":"REJECTED"})", "", "en", "MARKETING", "REJECTED", "", true},
                      TemplateCase{"LowerCaseDraftIsNotADraft", R"({"status":"draft"})", "", "en", "MARKETING", "draft", "", false}),
    [](const auto& info) { return std::string(info.param.name); });

struct ListCase {
    const char* name;
    const char* json;
    std::vector<const char*> ids;
};

class WaTemplateList : public ::testing::TestWithParam<ListCase> {};

TEST_P(WaTemplateList, ListOrRecordsInReplyOrderSkippingNonObjects)
{
    std::vector<QString> ids;
    for (const WaTemplate& t : WaTemplate::listFrom(boost::json::parse(GetParam().json)))
        ids.push_back(t.id);
    std::vector<QString> expected;
    for (const char* id : GetParam().ids)
        expected.push_back(QString::fromUtf8(id));
    EXPECT_EQ(ids, expected);
}

INSTANTIATE_TEST_SUITE_P(Rows, WaTemplateList,
                         ::testing::Values(ListCase{"PlainList", R"([{"id":"b"},{"id":"a"}])", {"b", "a"}},
                                           ListCase{"Records", R"({"records":[{"id":"b"},{"id":"a"}]})", {"b", "a"}},
                                           ListCase{"SkipsNonObjects", R"([{"id":"a"},"x",3,null,{"id":"c"}])", {"a", "c"}},
                                           ListCase{"ObjectWithoutRecords", R"({"items":[{"id":"a"}]})", {}},
                                           ListCase{"RecordsNotAList", R"({"records":{"id":"a"}})", {}},
                                           ListCase{"Null", "null", {}}),
                         [](const auto& info) { return std::string(info.param.name); });


// The integer rule of every count: an integer as it is, a whole number's text read, else 0.
struct CountCase {
    const char* name;
    const char* json;
    int64_t value;
};

class WaCountRead : public ::testing::TestWithParam<CountCase> {};

TEST_P(WaCountRead, IntegersAndWholeNumberTextsOnly)
{
    const auto map = boost::json::parse(std::string(R"({"contacts":)") + GetParam().json + "}").as_object();
    EXPECT_EQ(WaMarketingCounts::fromMap(map).contacts, GetParam().value);
    const auto stats = boost::json::parse(std::string(R"({"sent":)") + GetParam().json + "}").as_object();
    EXPECT_EQ(WaCampaignStats::fromMap(stats).sent, GetParam().value);
}

INSTANTIATE_TEST_SUITE_P(Rows, WaCountRead,
                         ::testing::Values(CountCase{"Integer", "12", 12}, CountCase{"Text", R"("12")", 12}, CountCase{"Fraction", "12.5", 0},
                                           CountCase{"FractionText", R"("12.5")", 0}, CountCase{"Word", R"("abc")", 0}, CountCase{"Null", "null", 0},
                                           CountCase{"Negative", "-3", -3}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(WaBootstrapRead, NestedObjectsOfAnotherShapeTakeTheirDefaults)
{
    const auto b = WaMarketingBootstrap::fromMap(boost::json::parse(R"({"whatsappStatus":{"status":"connected","displayPhone":"+92 300"},
                                                                       "counts":[1,2],"embeddedSignup":"on"})")
                                                     .as_object());
    EXPECT_TRUE(b.whatsappStatus.connected);
    EXPECT_EQ(b.whatsappStatus.displayPhone, QStringLiteral("+92 300"));
    EXPECT_EQ(b.counts, WaMarketingCounts{});
    EXPECT_FALSE(b.embeddedSignup.enabled);
    EXPECT_EQ(b.embeddedSignup.graphVersion, QStringLiteral("v21.0"));
    EXPECT_TRUE(b.embeddedSignup.appId.isEmpty());
    EXPECT_FALSE(WaConnectionStatus::fromMap(boost::json::parse(R"({"connected":"true","status":"pending"})").as_object()).connected);
}

struct ContactCase {
    const char* name;
    const char* json;
    const char* id;
    std::vector<const char*> tags;
    bool optIn;
};

class WaContactRead : public ::testing::TestWithParam<ContactCase> {};

TEST_P(WaContactRead, IdFallsBackAndOnlyAFalseOptsOut)
{
    const WaContact c = WaContact::fromMap(boost::json::parse(GetParam().json).as_object());
    EXPECT_EQ(c.id, QString::fromUtf8(GetParam().id));
    QStringList tags;
    for (const char* t : GetParam().tags)
        tags << QString::fromUtf8(t);
    EXPECT_EQ(c.tags, tags);
    EXPECT_EQ(c.optIn, GetParam().optIn);
}

INSTANTIATE_TEST_SUITE_P(Rows, WaContactRead,
                         ::testing::Values(ContactCase{"Empty", "{}", "", {}, true},
                                           ContactCase{"UnderscoreId", R"({"_id":"c9","optIn":false})", "c9", {}, false},
                                           ContactCase{"IdBeatsUnderscore", R"({"id":"c1","_id":"c9"})", "c1", {}, true},
                                           ContactCase{"NullIdFallsBack", R"({"id":null,"_id":"c9"})", "c9", {}, true},
                                           ContactCase{"FalseAsTextStaysIn", R"({"optIn":"false"})", "", {}, true},
                                           ContactCase{"NullStaysIn", R"({"optIn":null})", "", {}, true},
                                           ContactCase{"TagsAsTexts", R"({"tags":["a",2,"b"]})", "", {"a", "2", "b"}, true},
                                           ContactCase{"TagsNotAList", R"({"tags":"a,b"})", "", {}, true}),
                         [](const auto& info) { return std::string(info.param.name); });

struct MessageCase {
    const char* name;
    const char* json;
    bool outbound;
    bool note;
    const char* status;
    const char* shown;
};

class WaMessageRead : public ::testing::TestWithParam<MessageCase> {};

TEST_P(WaMessageRead, DirectionNoteStatusAndWhatIsShown)
{
    const WaMessage m = WaMessage::fromMap(boost::json::parse(GetParam().json).as_object());
    EXPECT_EQ(m.outbound(), GetParam().outbound);
    EXPECT_EQ(m.isNote, GetParam().note);
    EXPECT_EQ(m.status, QString::fromUtf8(GetParam().status));
    EXPECT_EQ(m.shownText(), QString::fromUtf8(GetParam().shown));
}

INSTANTIATE_TEST_SUITE_P(Rows, WaMessageRead,
                         ::testing::Values(MessageCase{"Empty", "{}", true, false, "sent", "[text]"},
                                           MessageCase{"Inbound", R"({"direction":"inbound","body":"hi","status":"read"})", false, false, "read", "hi"},
                                           MessageCase{"SystemIsANote", R"({"type":"system","body":"assigned"})", true, true, "sent", "assigned"},
                                           MessageCase{"NoteFlag", R"({"isNote":true,"body":"vip"})", true, true, "sent", "vip"},
                                           MessageCase{"PictureWithoutText", R"({"type":"image","direction":"in"})", false, false, "sent", "[image]"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(WaConversationRead, TheNameFallsBackAndTheTitleToThePhone)
{
    const auto read = [](const char* json) { return WaConversation::fromMap(boost::json::parse(json).as_object()); };
    EXPECT_EQ(read(R"({"name":"Sana","phone":"92300"})").title(), QStringLiteral("Sana"));
    EXPECT_EQ(read(R"({"contactName":"Ali","name":"Sana"})").contactName, QStringLiteral("Ali"));
    EXPECT_EQ(read(R"({"contactName":"","name":"Sana","phone":"92300"})").title(), QStringLiteral("92300"));
    EXPECT_EQ(read(R"({"unreadCount":"3","sessionOpen":"true"})").unreadCount, 3);
    EXPECT_FALSE(read(R"({"sessionOpen":"true"})").sessionOpen);
    const auto list = WaConversation::listFrom(boost::json::parse(R"({"records":[{"id":"a"},7,{"id":"b"}]})"));
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[1].id, QStringLiteral("b"));
}

TEST(WaCampaignRead, DefaultsAndWhichStatusesCanBeCancelled)
{
    const auto read = [](const char* json) { return WaCampaign::fromMap(boost::json::parse(json).as_object()); };
    EXPECT_EQ(read("{}").status, QStringLiteral("draft"));
    EXPECT_EQ(read(R"({"stats":"x"})").stats, WaCampaignStats{});
    for (const char* status : {"queued", "sending", "scheduled"})
        EXPECT_TRUE(read((std::string(R"({"status":")") + status + "\"}").c_str()).cancellable()) << status;
    for (const char* status : {"draft", "sent", "cancelled", "Queued", ""})
        EXPECT_FALSE(read((std::string(R"({"status":")") + status + "\"}").c_str()).cancellable()) << status;
}

TEST(WaFlowRead, StepsAreKeptAsSentAndTheTriggerDefaults)
{
    const WaFlow f = WaFlow::fromMap(boost::json::parse(R"({"nodes":[{"id":"start","type":"start"},"odd",3],"active":"yes"})").as_object());
    EXPECT_EQ(f.trigger, QStringLiteral("keyword"));
    EXPECT_FALSE(f.active);
    ASSERT_EQ(f.nodes.size(), 3);
    EXPECT_EQ(boost::json::parse(f.nodes[0].toStdString()), boost::json::parse(R"({"id":"start","type":"start"})"));
    EXPECT_EQ(WaFlow::fromMap(boost::json::parse(R"({"nodes":{}})").as_object()).nodes.size(), 0);
    EXPECT_EQ(WaSegment::fromMap(boost::json::parse(R"({"contactCount":"12","name":"VIP"})").as_object()).contactCount, 12);
}

} // namespace wa_marketing_records_test
