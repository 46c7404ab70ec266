// The menu's tabs, its search and the order holder's catalogue all list the same entries of a
// restaurant's menu, however often the tabs are switched, the menu searched, reloaded or the
// order in progress started again.
#include "app/core/utils/storefront_cart.h"
#include "app/core/utils/storefront_cart_rules.h"
#include "app/models/area_info.h"
#include "app/models/order_holders.h"
#include "app/modules/storefront/shared/controllers/storefront_source.h"
#include "app/modules/storefront/shared/controllers/vk_sfr_restaurants_items_listing_mob_controller.h"
#include "app/modules/storefront/shared/widgets/menu_shared_widgets.h"
#include "storefront/storefront_test_records.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>

namespace {

using Menu = VkSfrRestaurantsItemsListingMobController;

Product dish(const char* id, const char* name, const char* category, bool popular = false)
{
    Product p = sftest::onSale(id, name, 300, category);
    p.isPopular = popular;
    return p;
}

const QHash<QString, QString> kNames{{QStringLiteral("cat-burgers"), QStringLiteral("Burgers")},
                                     {QStringLiteral("cat-drinks"), QStringLiteral("Drinks")}};

std::vector<Product> fullMenu()
{
    Product free = dish("x0", "Free Water", "cat-drinks");
    free.sellingPrice = 0; // not offered
    return {dish("b1", "Beef Burger", "cat-burgers", true), dish("b2", "Chicken Burger", "cat-burgers"),
            dish("d1", "Mint Lemonade", "cat-drinks", true), free};
}

QStringList idsOf(const std::vector<MenuEntry>& entries)
{
    QStringList ids;
    for (const MenuEntry& entry : entries)
        for (const Product& p : entry)
            ids << p.id;
    ids.sort();
    return ids;
}

// The holder's list of one tab, as the cart and the product pages read it.
QStringList heldIds(const QString& key)
{
    QStringList ids;
    for (const auto& [k, inner] : OnlineOrderUtil::getInstance().onlineCategoryProducts.value().groups)
        if (k == key)
            for (const auto& [baseId, list] : inner)
                for (const Product& p : list)
                    ids << p.id;
    ids.sort();
    return ids;
}

QStringList groupTitles(const Menu& menu)
{
    QStringList titles;
    for (const MenuCategoryGroup& g : menu.categoryGroups.value())
        titles << g.title + QLatin1Char(':') + idsOf(g.items).join(QLatin1Char(','));
    return titles;
}

struct TabRow {
    const char* name;
    QString key;
    QStringList ids;
};

TEST(MenuTabs, EachTabListsItsEntriesAsTheHolderKeepsThem)
{
    OnlineOrderUtil::reset();
    Menu menu(std::make_shared<RestStorefrontSource>(), sftest::allDay(), AreaInfo{});
    sftest::fileMenu(menu, fullMenu(), kNames);
    const std::vector<TabRow> rows{
        {"all", Menu::kAll, {"b1", "b2", "d1"}},
        {"popular", Menu::kPopular, {"b1", "d1"}},
        {"burgers", QStringLiteral("sub:sub-cat-burgers"), {"b1", "b2"}},
        {"drinks", QStringLiteral("sub:sub-cat-drinks"), {"d1"}},
        {"unknown_tab", QStringLiteral("sub:sub-cat-sweets"), {}},
    };
    // Twice over, so that a tab chosen again lists what it listed the first time.
    for (int round = 0; round < 2; ++round)
        for (const TabRow& row : rows) {
            SCOPED_TRACE(std::string(row.name) + " round " + std::to_string(round));
            menu.onSubCategoryClick(row.key, false);
            EXPECT_EQ(idsOf(menu.subCategoryItems), row.ids);
            EXPECT_EQ(idsOf(menu.visibleItems), row.ids);
            EXPECT_EQ(heldIds(row.key), row.ids) << "the holder keeps the same tab";
        }
}

// The All tab's groups: the popular ones first, then each of the restaurant's own sub-categories
// that has products (by its rank, equal ranks by name, titled by its own name), then the products
// filed under neither a sub-category nor a category. A product of a sub-category the restaurant
// does not list, or of a category alone, is in no group of the All view and has no tab. Inside a
// group, the menu's own order, whatever order the reply lists the products in. A sub-category's
// own tab titles its products by their sub-category's name. Filed again from another reply, the
// groups are that reply's.
TEST(MenuTabs, TheAllTabGroupsOnlyTheRestaurantsSubCategoriesAndTheUncategorized)
{
    OnlineOrderUtil::reset();
    Menu menu(std::make_shared<RestStorefrontSource>(), sftest::allDay(), AreaInfo{});
    const auto placed = [](Product p, int orderIndex, const char* subId = "", const char* subName = "") {
        p.orderIndex = orderIndex;
        p.subCategory.id = QString::fromLatin1(subId);
        p.subCategory.name = QString::fromLatin1(subName);
        return p;
    };
    const auto section = [](const char* id, const char* name, int64_t rank) {
        return MenuSubCategory{QString::fromLatin1(id), QString::fromLatin1(name), QString(), rank};
    };
    const std::vector<MenuSubCategory> sections{section("sub-burgers", "Burgers", 2), section("sub-kids", "Kids", 2),
                                                section("sub-drinks", "Drinks", 1)};
    // Each group with its entries' ids in the order shown.
    const auto shownGroups = [&menu] {
        QStringList out;
        for (const MenuCategoryGroup& g : menu.categoryGroups.value()) {
            QStringList ids;
            for (const MenuEntry& entry : g.items)
                ids << entry.front().id;
            out << g.title + QLatin1Char(':') + ids.join(QLatin1Char(','));
        }
        return out;
    };
    const auto tabNames = [&menu] {
        QStringList out;
        for (const auto& tab : menu.subCategoryTabs.value())
            out << tab.name;
        return out;
    };
    const std::vector<Product> reply{
        placed(dish("b2", "Chicken Burger", "cat-burgers"), 2, "sub-burgers", "Burger Things"),
        placed(dish("c1", "Mystery Box", "cat-unnamed"), 9),
        placed(dish("k2", "Kids Fries", "cat-burgers"), 6, "sub-kids", "Kids"),
        placed(dish("d1", "Mint Lemonade", "cat-drinks", true), 4, "sub-drinks", "Drinks"),
        placed(dish("b1", "Beef Burger", "cat-burgers", true), 1, "sub-burgers", "Burgers"),
        placed(dish("k1", "Kids Burger", "cat-drinks"), 5, "sub-kids", "Little Ones"),
        placed(dish("u0", "Loose Item", ""), 8),
        placed(dish("x1", "Old Favourite", "cat-burgers"), 7, "sub-gone", "Seasonal"),
        placed(dish("b3", "Veggie Burger", "cat-burgers"), 3, "sub-burgers", "Burgers"),
    };
    menu.updateProductList(reply, sections);
    EXPECT_EQ(tabNames(), (QStringList{"All", "Popular", "Drinks", "Burgers", "Kids"}));
    // Twice over: the second grouping reads what the first one left as it was.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        menu.onSubCategoryClick(Menu::kAll, false);
        EXPECT_EQ(idsOf(menu.visibleItems), (QStringList{"b1", "b2", "b3", "c1", "d1", "k1", "k2", "u0", "x1"}));
        EXPECT_EQ(shownGroups(), (QStringList{QStringLiteral("Popular:d1,b1"), QStringLiteral("Drinks:d1"),
                                              QStringLiteral("Burgers:b1,b2,b3"), QStringLiteral("Kids:k1,k2"),
                                              QStringLiteral("Uncategorized:u0")}));
    }
    const std::vector<std::pair<QString, QStringList>> tabs{
        {Menu::subCategoryKey(QStringLiteral("sub-kids")), {QStringLiteral("Kids:k2"), QStringLiteral("Little Ones:k1")}},
        {Menu::subCategoryKey(QStringLiteral("sub-burgers")), {QStringLiteral("Burger Things:b2"), QStringLiteral("Burgers:b1,b3")}},
        {Menu::kPopular, {QStringLiteral("Popular:d1,b1")}},
    };
    for (const auto& [key, groups] : tabs) {
        SCOPED_TRACE(key.toStdString());
        menu.onSubCategoryClick(key, false);
        EXPECT_EQ(shownGroups(), groups);
    }

    menu.updateProductList({placed(dish("d2", "Iced Tea", "cat-drinks"), 2, "sub-drinks", "Drinks"),
                            placed(dish("d1", "Mint Lemonade", "cat-drinks"), 1, "sub-drinks", "Drinks"),
                            placed(dish("k1", "Kids Burger", "cat-burgers"), 3, "sub-kids", "Kids")},
                           sections);
    menu.onSubCategoryClick(Menu::kAll, false);
    EXPECT_EQ(shownGroups(), (QStringList{QStringLiteral("Drinks:d1,d2"), QStringLiteral("Kids:k1")}));
    EXPECT_EQ(tabNames(), (QStringList{"All", "Drinks", "Kids"}));

    // Nothing to sell: no tab at all, not even All, and no group.
    menu.updateProductList(std::vector<Product>{}, sections);
    menu.onSubCategoryClick(Menu::kAll, false);
    EXPECT_TRUE(menu.subCategoryTabs.value().empty());
    EXPECT_TRUE(menu.categoryGroups.value().empty());
}

TEST(MenuTabs, SearchReloadAndANewOrderKeepTheTabsInStepWithTheMenu)
{
    OnlineOrderUtil::reset();
    Menu menu(std::make_shared<RestStorefrontSource>(), sftest::allDay(), AreaInfo{});
    sftest::fileMenu(menu, fullMenu(), kNames);
    menu.onSubCategoryClick(Menu::kAll, false);
    const QStringList whole{"Popular:b1,d1", "Burgers:b1,b2", "Drinks:d1"};
    EXPECT_EQ(groupTitles(menu), whole);

    menu.filterList(QStringLiteral("lemon"));
    EXPECT_EQ(idsOf(menu.visibleItems), QStringList{"d1"});
    EXPECT_EQ(groupTitles(menu), (QStringList{"Popular:d1", "Drinks:d1"}));
    menu.filterList(QString());
    EXPECT_EQ(idsOf(menu.visibleItems), (QStringList{"b1", "b2", "d1"})) << "clearing the search shows all again";
    EXPECT_EQ(groupTitles(menu), whole);

    // A placed order starts a new one in an empty holder: the menu still lists its tabs.
    OnlineOrderUtil::reset();
    menu.onSubCategoryClick(QStringLiteral("sub:sub-cat-burgers"), false);
    EXPECT_EQ(idsOf(menu.visibleItems), (QStringList{"b1", "b2"}));

    // The menu read again without the burgers: none of them stays behind in any tab.
    std::vector<Product> drinksOnly{dish("d1", "Mint Lemonade", "cat-drinks"), dish("d2", "Cola", "cat-drinks")};
    sftest::fileMenu(menu, drinksOnly, kNames);
    const std::vector<TabRow> rows{
        {"all", Menu::kAll, {"d1", "d2"}},
        {"popular_gone", Menu::kPopular, {}},
        {"burgers_gone", QStringLiteral("sub:sub-cat-burgers"), {}},
        {"drinks", QStringLiteral("sub:sub-cat-drinks"), {"d1", "d2"}},
    };
    for (const TabRow& row : rows) {
        SCOPED_TRACE(row.name);
        menu.onSubCategoryClick(row.key, false);
        EXPECT_EQ(idsOf(menu.visibleItems), row.ids);
        EXPECT_EQ(heldIds(row.key), row.ids);
    }
    menu.onSubCategoryClick(Menu::kAll, false);
    EXPECT_EQ(groupTitles(menu), QStringList{"Drinks:d1,d2"});
}

TEST(MenuTabs, AnEntryCopiedOutReadsTheSameProductsAndAnEmptyOneNone)
{
    const MenuEntry none;
    EXPECT_TRUE(none.empty());
    EXPECT_EQ(none.size(), 0u);
    EXPECT_TRUE(none.toVector().empty());
    const MenuEntry entry{dish("b1", "Beef Burger", "cat-burgers"), dish("b1_v2", "Beef Burger Large", "cat-burgers")};
    const MenuEntry copy = entry;
    const std::vector<Product> out = copy.toVector();
    ASSERT_EQ(out.size(), 2u);
    EXPECT_EQ(out[1].id, QStringLiteral("b1_v2"));
    EXPECT_EQ(copy.front().productName, QStringLiteral("Beef Burger"));
    EXPECT_EQ(&copy.front(), &entry.front()) << "a copied entry shares its products";
}

// The menu's entries read the reply's products where they are: the cart's lines, a quantity the
// reply came with and the options chosen on a product's page stay with their own product and
// never show on the menu's cards or on another product.
TEST(MenuTabs, SharedProductsShowNoQuantityOrOptionOfAnotherProductOrOfTheCart)
{
    OnlineOrderUtil::reset();
    Menu menu(std::make_shared<RestStorefrontSource>(), sftest::allDay(), AreaInfo{});
    Product sized = dish("b2", "Chicken Burger", "cat-burgers");
    OptionGroup extras;
    extras.id = QStringLiteral("g-extras");
    extras.title = QStringLiteral("Extras");
    OptionItem cheese;
    cheese.id = QStringLiteral("o-cheese");
    cheese.name = QStringLiteral("Cheese");
    cheese.price = 50;
    extras.options = {cheese};
    sized.optionGroups = {extras};
    Product stale = dish("d1", "Mint Lemonade", "cat-drinks");
    stale.selectedQuantity.set(4); // a quantity the reply should not have carried
    const auto reply = std::make_shared<const std::vector<Product>>(
        std::vector<Product>{dish("b1", "Beef Burger", "cat-burgers"), sized, stale});
    menu.updateProductList(reply);
    menu.onSubCategoryClick(Menu::kAll, false);
    ASSERT_EQ(idsOf(menu.visibleItems), (QStringList{"b1", "b2", "d1"}));
    const auto entryOfId = [&menu](const char* id) -> const Product& {
        for (const MenuEntry& entry : menu.visibleItems)
            if (entry.front().id == QLatin1String(id))
                return entry.front();
        throw std::runtime_error(id);
    };
    EXPECT_EQ(&entryOfId("b1"), &(*reply)[0]) << "read where the reply holds it";
    EXPECT_EQ(entryOfId("d1").selectedQuantity.value(), 0) << "the menu starts with nothing chosen";
    EXPECT_EQ((*reply)[2].selectedQuantity.value(), 4) << "the reply's own product is not changed";

    // Two quick adds of the beef burger, and the chicken burger with cheese from its page.
    ASSERT_EQ(menu.handlePlusClick(entryOfId("b1")), Menu::Plus::added);
    ASSERT_EQ(menu.handlePlusClick(entryOfId("b1")), Menu::Plus::added);
    StorefrontCart::Configured withCheese{menu.entryOf(entryOfId("b2")).front(), {extras}, 3, {}};
    withCheese.selectedGroups.front().options.front().isSelected = true;
    StorefrontCart().addConfigured(withCheese);

    struct Shown {
        const char* id;
        int64_t cartCount;
    };
    for (const Shown& row : {Shown{"b1", 2}, Shown{"b2", 3}, Shown{"d1", 0}}) {
        SCOPED_TRACE(row.id);
        const Product& shown = entryOfId(row.id);
        EXPECT_EQ(menu.getItemCartCount(shown), row.cartCount);
        EXPECT_EQ(shown.selectedQuantity.value(), 0) << "the card's product holds no cart quantity";
        EXPECT_TRUE(shown.selectedOptionGroups.empty()) << "nor options chosen for a line";
        const std::vector<Product> page = menu.entryOf(shown);
        ASSERT_EQ(page.size(), 1u);
        EXPECT_EQ(page.front().id, shown.id);
        EXPECT_EQ(page.front().selectedQuantity.value(), 0) << "its page opens with nothing chosen";
        EXPECT_TRUE(page.front().selectedOptionGroups.empty());
    }
    // The lines hold what was chosen, each on its own product.
    std::vector<std::pair<QString, int64_t>> lines;
    for (const Product* line : StorefrontCart().productLines()) {
        const QString product = storefront::baseProductId(line->id);
        lines.emplace_back(product, line->selectedQuantity.value());
        const bool cheesed = !line->selectedOptionGroups.empty();
        EXPECT_EQ(cheesed, product == QLatin1String("b2")) << line->id.toStdString();
    }
    std::sort(lines.begin(), lines.end());
    EXPECT_EQ(lines, (std::vector<std::pair<QString, int64_t>>{{QStringLiteral("b1"), 2}, {QStringLiteral("b2"), 3}}));
    OnlineOrderUtil::reset();
}

// A review card's and the header's stars: the rating rounded to the nearest whole star, halves
// away from zero, never more than five nor fewer than none.
TEST(MenuTabs, StarsFillTheRatingRoundedHalvesUp)
{
    const struct {
        double rating;
        int filled;
    } cases[] = {{0, 0}, {0.49, 0}, {0.5, 1}, {2.5, 3}, {4.4, 4}, {4.5, 5}, {5, 5}, {7, 5}, {-1, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.rating);
        const QString stars = sfmenu::starsText(c.rating);
        ASSERT_EQ(stars.size(), 5);
        EXPECT_EQ(stars.count(QChar(0x2605)), c.filled);
        EXPECT_EQ(stars.count(QChar(0x2606)), 5 - c.filled);
        EXPECT_FALSE(stars.contains(QString(QChar(0x2606)) + QChar(0x2605))) << "filled stars come first";
    }
}

} // namespace
