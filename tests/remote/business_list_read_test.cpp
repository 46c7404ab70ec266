// Reading a long list of businesses (the business-switch list, a system administrator's walk over
// every business) over real HTTP: 5,000 records shaped like the local back end's, with address,
// opening hours and rating, arrive whole and in order, in one reply or page by page. How fast
// they are read is measured by the benchmarks, not here: a wall-clock bound fails on a busy
// machine without anything being wrong.
#include "remote_fixture.h"

#include "app/models/business.h"
#include "data/remote/v1/business/business_api.h"
#include "data/remote/v1/users/users_api.h"

#include <QtCore/QUrl>
#include <QtCore/QUrlQuery>

#include <boost/json.hpp>

using namespace remotetest;
using testsupport::await;
using testsupport::ScriptedReply;

namespace business_read_test {

boost::json::object businessRecord(int i)
{
    const std::string n = std::to_string(i);
    boost::json::array week;
    for (const char* day : {"Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday", "Sunday"})
        week.push_back(
            boost::json::object{{"dayName", day}, {"openingTime", "09:00"}, {"closingTime", "23:00"}, {"isOpen", true}});
    return boost::json::object{
        {"id", "biz-" + n},
        {"name", "Grill House " + n},
        {"phoneNo", "+92300" + std::to_string(1000000 + i)},
        {"imageUrl", "https://img.example.test/biz-" + n + ".png"},
        {"coverImageUrl", ""},
        {"businessType", "RESTAURANT"},
        {"taxType", ""},
        {"orgaCode", "ORG" + std::to_string(i / 10)},
        {"locaCode", "ORG" + std::to_string(i / 10) + "-" + std::to_string(i % 10)},
        {"timezone", "Asia/Karachi"},
        {"approvalStatus", "01"},
        {"status", i % 7 == 0 ? "02" : "01"},
        {"description", "Branch number " + n + " of a restaurant chain."},
        {"salesTaxOnCash", 16},
        {"taxOnCardOrBankTransfer", 5},
        {"minOrderAmount", 0},
        {"freeDeliveryAbovePkr", 0},
        {"createdDate", "2026-01-05T09:00:00.000Z"},
        {"izSellOnline", true},
        {"reservationsEnabled", i % 2 == 0},
        {"totalTablesCount", 8 + i % 20},
        {"categoryIds", boost::json::array{"cat-burgers", "cat-pizza", "cat-karahi", "cat-drinks", "cat-desserts"}},
        {"addressInfo",
         boost::json::object{{"countryCode", "PK"},
                             {"countryName", "Pakistan"},
                             {"cityName", "Lahore"},
                             {"address", "Plot " + n + ", Main Boulevard"},
                             {"latitude", "31.5"},
                             {"longitude", "74.3"}}},
        {"businessTimings", std::move(week)},
        {"rating", boost::json::object{{"totalVoters", i % 50}, {"totalRating", 4.5}}},
    };
}

boost::json::array businessRecords(int count, int from)
{
    boost::json::array out;
    out.reserve(std::size_t(count));
    for (int i = from; i < from + count; ++i)
        out.push_back(businessRecord(i));
    return out;
}

// The fake back end's own compression would dominate the time (see ScriptedReply::compress).
ScriptedReply uncompressed(std::string body)
{
    ScriptedReply reply = ScriptedReply::json(200, std::move(body));
    reply.compress = false;
    return reply;
}

constexpr int kRecords = 5000;

class BusinessListReadTest : public RemoteFixture {};

TEST_F(BusinessListReadTest, TheBusinessSwitchListReadsFiveThousandBusinesses)
{
    const std::string body =
        boost::json::serialize(boost::json::object{{"success", true}, {"data", businessRecords(kRecords, 0)}});
    backend.on("GET", "/api/v1/users/my-businesses", uncompressed(body));

    auto mine = await(UsersApi::myBusinesses());

    ASSERT_TRUE(mine && mine->isSuccess()) << (mine ? mine->toString().toStdString() : "");
    const auto& list = *mine->data();
    ASSERT_EQ(int(list.size()), kRecords);
    // First, last, a record with the other status and one from deep inside the list.
    EXPECT_EQ(list.front().id, QStringLiteral("biz-0"));
    EXPECT_EQ(list.back().name, QStringLiteral("Grill House 4999"));
    EXPECT_EQ(list[7].status, QStringLiteral("02"));
    EXPECT_EQ(list[4321].businessTimings.size(), 7u);
    EXPECT_EQ(list[4321].addressInfo.cityName, QStringLiteral("Lahore"));
}

TEST_F(BusinessListReadTest, EveryBusinessPageByPageReadsFiveThousand)
{
    // Fifty pages of a hundred, each with its page information, as a system administrator's list.
    backend.onRequest("GET", "/api/v1/businesses", [](const testsupport::RecordedRequest& request) {
        const QUrlQuery query(QUrl(QString::fromStdString(request.target)).query());
        const int page = query.queryItemValue(QStringLiteral("page")).toInt();
        const int limit = query.queryItemValue(QStringLiteral("limit")).toInt();
        const int from = (page - 1) * limit;
        const int count = std::clamp(kRecords - from, 0, limit);
        boost::json::object pagination{
            {"page", page}, {"limit", limit}, {"total", kRecords}, {"hasNext", from + count < kRecords}};
        boost::json::object reply{{"success", true},
                                  {"data", businessRecords(count, from)},
                                  {"meta", boost::json::object{{"pagination", std::move(pagination)}}}};
        return uncompressed(boost::json::serialize(reply));
    });

    auto all = await(BusinessApi::listAll({}));

    ASSERT_TRUE(all && all->isSuccess()) << (all ? all->toString().toStdString() : "");
    const auto& list = *all->data();
    ASSERT_EQ(int(list.size()), kRecords);
    // Every page once, in order: no page lost, repeated or joined out of place.
    for (int i = 0; i < kRecords; ++i)
        ASSERT_EQ(list[std::size_t(i)].id, QStringLiteral("biz-%1").arg(i)) << "record " << i;
    EXPECT_EQ(backend.requestsTo("GET", "/api/v1/businesses").size(), std::size_t(kRecords / 100));
}

} // namespace business_read_test
