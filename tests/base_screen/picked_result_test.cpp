// What a picking page hands its opener: the choice under its key beside a true result, or an
// empty map when nothing was chosen.
#include "app/modules/base/picked_result.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

TEST(PickedResult, AChoiceIsHandedUnderItsKeyAndNoneAsAnEmptyMap)
{
    struct Case {
        const char* what;
        std::optional<std::vector<QString>> chosen;
        std::optional<std::vector<QString>> handed; // under "items"; none: an empty map
    };
    for (const Case& c : {
             Case{"a choice of two", std::vector<QString>{QStringLiteral("tea"), QStringLiteral("cake")},
                  std::vector<QString>{QStringLiteral("tea"), QStringLiteral("cake")}},
             // Chosen, though the list is empty: still a choice, which the opener tells from Back.
             Case{"an empty choice", std::vector<QString>{}, std::vector<QString>{}},
             Case{"nothing chosen", std::nullopt, std::nullopt},
         }) {
        SCOPED_TRACE(c.what);
        const std::any result = pickedResult(c.chosen, QStringLiteral("result"), QStringLiteral("items"));
        const auto* map = std::any_cast<fw::ArgMap>(&result);
        ASSERT_NE(map, nullptr);
        if (!c.handed) {
            EXPECT_TRUE(map->empty());
            continue;
        }
        EXPECT_EQ(map->size(), 2u);
        EXPECT_EQ(fw::argValue<bool>(std::any(*map), QStringLiteral("result")), std::optional<bool>(true));
        EXPECT_EQ(fw::argValue<std::vector<QString>>(std::any(*map), QStringLiteral("items")), c.handed);
    }
}

} // namespace
