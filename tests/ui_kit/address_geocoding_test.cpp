// Reverse geocoding for locate-me: the choice among the proxy's candidates, and the text the
// bar shows for a position, end to end against the fake back end.
#include "app/shell/location/address_geocoding.h"
#include "data/remote/base_client/constants/url_contants.h"
#include "support/async.h"
#include "support/fake_backend.h"

#include <boost/json.hpp>
#include <gtest/gtest.h>

namespace {

struct BestResultCase {
    const char* name;
    const char* results; // the proxy's "results" list
    int chosen;          // -1: none
};

class BestResultChoice : public ::testing::TestWithParam<BestResultCase> {};

TEST_P(BestResultChoice, PicksTheMostDetailedCandidate)
{
    const BestResultCase& c = GetParam();
    const boost::json::array results = boost::json::parse(c.results).as_array();
    const std::optional<size_t> chosen = kit::selectBestResultFromJson(results);
    if (c.chosen < 0)
        EXPECT_FALSE(chosen.has_value());
    else
        EXPECT_EQ(chosen, std::optional<size_t>(size_t(c.chosen)));
}

#define GEO_C(types) "{\"types\":" types "}"
INSTANTIATE_TEST_SUITE_P(
    Cases, BestResultChoice,
    ::testing::Values(
        BestResultCase{"LocalityBeatsCountry",
                       "[{\"address_components\":[" GEO_C("[\"country\"]") "]},"
                                                                           "{\"address_components\":[" GEO_C(
                                                                               "[\"locality\"]") "," GEO_C("[\"country\"]") "]}]",
                       1},
        BestResultCase{"FirstOfTwoEqualBestWins",
                       "[{\"address_components\":[" GEO_C("[\"route\"]") "," GEO_C(
                           "[\"locality\"]") "]},"
                                             "{\"address_components\":[" GEO_C("[\"street_number\"]") "," GEO_C(
                                                 "[\"route\"]") "]},"
                                                                "{\"address_components\":[" GEO_C(
                                                                    "[\"street_number\"]") "," GEO_C("[\"route\"]") "]}]",
                       1},
        BestResultCase{
            "CountryOnlyStaysWhenNothingNamesATown",
            "[{\"address_components\":[" GEO_C("[\"country\"]") "]},"
                                                                "{\"address_components\":[" GEO_C("[\"plus_code\"]") "]}]",
            0},
        // 6 for the two sublocality types of one component, not 12: the route alone (8) wins.
        BestResultCase{"SublocalityCountsOncePerComponent",
                       "[{\"address_components\":[" GEO_C(
                           "[\"sublocality\",\"sublocality_level_1\"]") "]},"
                                                                        "{\"address_components\":[" GEO_C("[\"route\"]") "]}]",
                       1},
        // One component with several scoring types earns each: 10 + 8 beats 6 + 5 + 4.
        BestResultCase{"EveryScoringTypeOfAComponentCounts",
                       "[{\"address_components\":[" GEO_C("[\"sublocality\"]") "," GEO_C("[\"premise\"]") "," GEO_C(
                           "[\"locality\"]") "]},"
                                             "{\"address_components\":[" GEO_C("[\"street_number\",\"route\"]") "]}]",
                       1},
        BestResultCase{"MissingComponentsAndOddEntriesScoreNothing",
                       "[7, {\"formatted_address\":\"x\"}, {\"address_components\":[{\"long_name\":\"n\"}]},"
                       "{\"address_components\":[" GEO_C("[\"administrative_area_level_1\"]") "]}]",
                       3},
        BestResultCase{"EmptyListChoosesNothing", "[]", -1}),
    [](const auto& info) { return std::string(info.param.name); });
#undef GEO_C

class ReverseGeocoding : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(backend.start());
        ASSERT_TRUE(UrlContants::rebindFromApiRoot(backend.baseUrl() + QStringLiteral("/api")));
    }
    testsupport::FakeBackend backend;
};

TEST_F(ReverseGeocoding, TheBestCandidateCleanedElseTheCoordinates)
{
    struct Row {
        const char* name;
        int status;
        const char* body;
        const char* want;
    };
    const QString coordinates = QStringLiteral("31.520400, 74.358700");
    const Row rows[] = {
        {"best candidate, plus code and blanks cleaned", 200,
         R"({"success":true,"data":{"status":"OK","results":[
             {"formatted_address":"Pakistan","address_components":[{"types":["country"]}]},
             {"formatted_address":"8J3G+2X,  Mall   Road, Lahore","address_components":[{"types":["route"]},{"types":["locality"]}]}]}})",
         "Mall Road, Lahore"},
        {"best candidate without a text", 200,
         R"({"success":true,"data":{"status":"OK","results":[{"address_components":[{"types":["route"]}]}]}})", ""},
        {"status other than OK", 200, R"({"success":true,"data":{"status":"ZERO_RESULTS","results":[]}})", nullptr},
        {"OK without results", 200, R"({"success":true,"data":{"status":"OK","results":[]}})", nullptr},
        {"proxy says no success", 200, R"({"success":false,"data":{"status":"OK","results":[{"formatted_address":"x"}]}})",
         nullptr},
        {"server error", 500, R"({"success":true,"data":{"status":"OK","results":[{"formatted_address":"x"}]}})", nullptr},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        backend.on("GET", "/api/v1/geo/reverse-geocode", testsupport::ScriptedReply::json(row.status, row.body));
        const auto text = testsupport::await(kit::addressFromLatLng(31.5204, 74.3587));
        ASSERT_TRUE(text.has_value());
        EXPECT_EQ(*text, row.want ? QString::fromUtf8(row.want) : coordinates);
    }
    const auto requests = backend.requestsTo("GET", "/api/v1/geo/reverse-geocode");
    ASSERT_FALSE(requests.empty());
    EXPECT_NE(requests.back().target.find("lat=31.5204&lng=74.3587"), std::string::npos) << requests.back().target;

    backend.stop();
    const auto unreachable = testsupport::await(kit::addressFromLatLng(-0.5, 12));
    ASSERT_TRUE(unreachable.has_value());
    EXPECT_EQ(*unreachable, QStringLiteral("-0.500000, 12.000000"));
}

} // namespace
