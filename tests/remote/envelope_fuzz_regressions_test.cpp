// Envelope inputs that the sanitizers stopped on under the envelope fuzz target, kept as
// regression cases.
#include "data/remote/v1/core/api_result.h"

#include <boost/json.hpp>

#include <gtest/gtest.h>

// Paging figures the back end sends outside the range of an int: the figure is taken as absent
// (its default), never wrapped around or converted with undefined behaviour, and the page count
// worked out from a total near the limit does not overflow.
TEST(EnvelopeFuzzRegressions, PagingFiguresOutsideTheIntRangeAreAbsent)
{
    struct Case {
        const char* meta;
        remote::ApiPagination expected;
    };
    const Case cases[] = {
        {R"({"total": 2147483647, "limit": 2})", {1, 2, 2147483647, 1073741824, true, false}},
        {R"({"page": 1e300, "total": 5})", {1, 10, 5, 1, false, false}},
        {R"({"page": -1e300, "total": 5})", {1, 10, 5, 1, false, false}},
        {R"({"page": 4294967298, "total": 30})", {1, 10, 30, 3, true, false}},
        {R"({"page": 2, "limit": 18446744073709551615, "total": 30})", {2, 10, 30, 3, true, true}},
        {R"({"page": 1, "total": -9223372036854775808})", {1, 10, 0, 0, false, false}},
        {R"({"pagination": {"page": 3, "totalPages": 2147483648, "total": 100}})", {3, 10, 100, 10, true, true}},
    };
    for (const auto& c : cases) {
        const auto got = remote::ApiPagination::tryFromEnvelopeMeta(boost::json::parse(c.meta));
        ASSERT_TRUE(got.has_value()) << c.meta;
        EXPECT_EQ(*got, c.expected) << c.meta << " gave " << got->toString().toStdString();
    }
}
