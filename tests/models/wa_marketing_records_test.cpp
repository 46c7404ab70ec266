// The WhatsApp marketing template record read leniently: missing or null keys take their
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

} // namespace wa_marketing_records_test
