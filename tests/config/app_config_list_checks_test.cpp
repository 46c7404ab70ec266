// The check of a two-level list of the app configuration (the units and their sub-units, the
// categories and theirs) before it is saved: each entry and sub-entry lacking a name or a key is
// named by its place, a sub-entry under its entry's name.
#include "app/modules/web/admin/manage_app_config/mixins/app_config_list_editing.h"

#include <boost/json.hpp>

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace {

QStringList checked(const char* json, const char* noun, const char* subKey, const char* subNoun)
{
    return app_config_lists::missingNamesAndKeys(boost::json::parse(json).as_array(), QString::fromUtf8(noun), subKey,
                                                 QString::fromUtf8(subNoun));
}

TEST(AppConfigListChecks, EachEntryAndSubEntryWithoutANameOrKeyIsNamedByItsPlace)
{
    struct Case {
        const char* what;
        const char* json;
        QStringList expected;
    };
    const std::vector<Case> cases = {
        {"complete entries say nothing",
         R"([{"name":"Kilo","key":"kg","subUnits":[{"name":"Gram","key":"g"}]},{"name":"Litre","key":"l"}])",
         {}},
        {"an entry lacking both, counted from one, the name first",
         R"([{"name":"Kilo","key":"kg"},{"name":"  ","key":""}])",
         {"Main Unit #2: Name is required", "Main Unit #2: Key is required"}},
        {"a sub-entry under its entry's name, or its place while it has none",
         R"([{"name":"Kilo","key":"kg","subUnits":[{"name":"Gram","key":"g"},{"name":"","key":"mg"}]},
             {"name":"","key":"l","subUnits":[{"name":"Millilitre","key":" "}]}])",
         {"Main Unit \"Kilo\" - Sub Unit #2: Name is required", "Main Unit #2: Name is required",
          "Main Unit \"Unit #2\" - Sub Unit #1: Key is required"}},
        {"what is not an entry is passed over but keeps its place, as a sub-list that is not a list",
         R"([7,{"name":"","key":"x","subUnits":"none"}])",
         {"Main Unit #2: Name is required"}},
        {"a name with a place marker in it stands as typed",
         R"([{"name":"50%1 off","key":"p","subUnits":[{"name":"","key":"q"}]}])",
         {"Main Unit \"50%1 off\" - Sub Unit #1: Name is required"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(checked(c.json, "Unit", "subUnits", "Sub Unit"), c.expected) << c.what;
}

TEST(AppConfigListChecks, TheCategoriesReadTheirOwnSubListAndNouns)
{
    const char* json = R"([{"name":"Bakery","key":"bakery","subCategories":[{"name":"","key":""}],
                            "subUnits":[{"name":"","key":""}]}])";
    EXPECT_EQ(checked(json, "Category", "subCategories", "Sub Category"),
              (QStringList{"Main Category \"Bakery\" - Sub Category #1: Name is required",
                           "Main Category \"Bakery\" - Sub Category #1: Key is required"}));
}

// The tab bars of the drop-down options and the categories: a stored choice is held within the
// tabs, and a tap takes a new tab only when it is one and not the one shown (no needless redraw).
TEST(AppConfigListChecks, ATabIsChosenOnlyWhenItIsOneAndNew)
{
    struct Case {
        const char* what;
        int shown;
        int tapped;
        bool taken;
        int after;
    };
    const std::vector<Case> cases = {
        {"another tab", 0, 2, true, 2},
        {"the tab already shown", 1, 1, false, 1},
        {"before the first tab", 1, -1, false, 1},
        {"past the last tab", 1, 3, false, 1},
        {"the last tab", 0, 2, true, 2},
    };
    for (const Case& c : cases) {
        fw::Rx<int> chosen{c.shown};
        int told = 0;
        const auto listening = chosen.subscribe([&told](const int&) { ++told; });
        EXPECT_EQ(app_config_lists::chooseTab(chosen, c.tapped, 3), c.taken) << c.what;
        EXPECT_EQ(chosen.value(), c.after) << c.what;
        EXPECT_EQ(told, c.taken ? 1 : 0) << c.what;
    }
    const std::vector<std::pair<int, size_t>> places = {{-4, 0}, {0, 0}, {2, 2}, {3, 2}, {40, 2}};
    for (const auto& [stored, place] : places)
        EXPECT_EQ(app_config_lists::tabPlace(fw::Rx<int>{stored}, 3), place) << stored;
    EXPECT_EQ(app_config_lists::tabPlace(fw::Rx<int>{5}, 1), 0u);
}

} // namespace
