// A large menu opens with its first groups and its timer appends the rest a few at a time. On the
// phone menu and on the large-window storefront alike, the appended groups' rows are added after
// those shown (the list is not made and laid out again from its first row at every step), and the
// list ends as the same menu grouped at once lists it; a search typed while the groups are still
// coming shows the search's groups alone.
#include "app/modules/storefront/web/views/storefront_menu_view.h"
#include "storefront/sfr_web_fixture.h"
#include "storefront/storefront_test_records.h"

#include <QtWidgets/QListView>

#include <gtest/gtest.h>

namespace storefront_menu_appends {

using sfr_web_tests::WebStorefront;

constexpr int kCategories = 7; // more than the first step's groups, and an odd last step
constexpr int kPerCategory = 3;

struct MenuRecords {
    std::vector<Product> products;
    QHash<QString, QString> names;
};

MenuRecords sevenCategories()
{
    MenuRecords m;
    for (int c = 0; c < kCategories; ++c) {
        const QByteArray category = QByteArray("cat-") + QByteArray::number(c);
        m.names.insert(QString::fromLatin1(category), QStringLiteral("Section %1").arg(c));
        for (int i = 0; i < kPerCategory; ++i) {
            const QByteArray id = category + '-' + QByteArray::number(i);
            const QByteArray name = QByteArray("Dish ") + QByteArray::number(c) + '.' + QByteArray::number(i);
            m.products.push_back(sftest::onSale(id.constData(), name.constData(), 300 + 10 * i, category.constData()));
        }
    }
    return m;
}

QStringList rowTexts(const QAbstractItemModel& model)
{
    QStringList texts;
    for (int r = 0; r < model.rowCount(); ++r)
        texts << model.index(r, 0).data().toString();
    return texts;
}

class MenuAppends : public WebStorefront {
protected:
    // Chooses the All tab as the menu does once loaded (its first groups now, the rest from its
    // timer), lets the timer append every group, and gives how often the list was reset on the way.
    int openAndAppend(ShopFromRestaurantBaseController& menu, const QAbstractItemModel& rows)
    {
        menu.onSubCategoryClick(ShopFromRestaurantBaseController::kAll, true);
        settle();
        EXPECT_TRUE(menu.isAppendingGroups.value()) << "the menu appends its later groups";
        EXPECT_LT(menu.categoryGroups.value().size(), size_t(kCategories));
        int resets = 0;
        const auto counted = QObject::connect(&rows, &QAbstractItemModel::modelReset, [&resets] { ++resets; });
        for (int step = 0; step < kCategories && menu.isAppendingGroups.value(); ++step)
            settle(ShopFromRestaurantBaseController::kAppendPause);
        QObject::disconnect(counted);
        EXPECT_FALSE(menu.isAppendingGroups.value());
        EXPECT_EQ(menu.categoryGroups.value().size(), size_t(kCategories));
        return resets;
    }
    // The rows of the same menu grouped at once.
    QStringList groupedAtOnce(ShopFromRestaurantBaseController& menu, const QAbstractItemModel& rows)
    {
        menu.groupProductsByCategory();
        settle();
        return rowTexts(rows);
    }
    // Types a search after the first appended step, and lets the old grouping's time run out.
    void searchWhileAppending(ShopFromRestaurantBaseController& menu, const QString& text)
    {
        menu.onSubCategoryClick(ShopFromRestaurantBaseController::kAll, true);
        settle(ShopFromRestaurantBaseController::kAppendPause);
        ASSERT_TRUE(menu.isAppendingGroups.value());
        menu.filterList(text);
        for (int step = 0; step < kCategories; ++step)
            settle(ShopFromRestaurantBaseController::kAppendPause);
    }
    MenuRecords records = sevenCategories();
};

TEST_F(MenuAppends, ThePhoneMenuAddsTheAppendedGroupsRowsAndEndsAsTheWholeMenu)
{
    auto menu = std::make_shared<VkSfrRestaurantsItemsListingMobController>(std::make_shared<RestStorefrontSource>(),
                                                                            sftest::allDay(), AreaInfo{});
    showPage([menu] { return new VkSfrRestaurantsItemsListingMobView(menu); });
    settle();
    sftest::fileMenu(*menu, records.products, records.names);
    auto* list = find<QListView>(QStringLiteral("menuList"));
    ASSERT_TRUE(list);
    EXPECT_EQ(openAndAppend(*menu, *list->model()), 0) << "each step adds rows to the list rather than resetting it";
    const QStringList appended = rowTexts(*list->model());
    ASSERT_EQ(appended.size(), kCategories * (1 + kPerCategory)) << "a heading and its dishes per section";
    EXPECT_EQ(appended.front(), QStringLiteral("Section 0"));
    EXPECT_EQ(appended.back(), QStringLiteral("Dish 6.2"));
    screenshot(QStringLiteral("storefront_menu_appended_phone"));
    EXPECT_EQ(appended, groupedAtOnce(*menu, *list->model()));

    searchWhileAppending(*menu, QStringLiteral("Dish 5."));
    EXPECT_EQ(rowTexts(*list->model()),
              (QStringList{QStringLiteral("Section 5"), QStringLiteral("Dish 5.0"), QStringLiteral("Dish 5.1"),
                           QStringLiteral("Dish 5.2")}));
}

TEST_F(MenuAppends, TheLargeWindowStorefrontAddsTheAppendedGroupsRowsAndEndsAsTheWholeMenu)
{
    make();
    showStorefrontAt(QSize(1280, 800));
    sftest::fileMenu(*controller, records.products, records.names);
    auto* list = find<QListView>(QStringLiteral("webMenuList"));
    ASSERT_TRUE(list);
    EXPECT_EQ(openAndAppend(*controller, *list->model()), 0) << "each step adds rows to the list rather than resetting it";
    const QStringList appended = rowTexts(*list->model());
    // A heading, then the dishes two to a row.
    ASSERT_EQ(appended.size(), kCategories * 3);
    EXPECT_EQ(appended.mid(0, 3), (QStringList{QStringLiteral("Section 0"), QStringLiteral("Dish 0.0\nDish 0.1"),
                                              QStringLiteral("Dish 0.2")}));
    screenshot(QStringLiteral("storefront_menu_appended_web"));
    EXPECT_EQ(appended, groupedAtOnce(*controller, *list->model()));

    searchWhileAppending(*controller, QStringLiteral("Dish 5."));
    EXPECT_EQ(rowTexts(*list->model()),
              (QStringList{QStringLiteral("Section 5"), QStringLiteral("Dish 5.0\nDish 5.1"), QStringLiteral("Dish 5.2")}));
}

// How many groups are on show at each step of the All tab's chunked grouping: the first two at
// once with the next two right behind them, then two more every pause; the appending flag is up
// only while groups are still to come, and drops one pause after the last has landed.
TEST_F(MenuAppends, TheGroupsArriveTwoAtOnceThenTwoMoreThenTwoPerPause)
{
    const struct {
        int groups;
        std::vector<size_t> shown;   // right after the tab is chosen, then after each pause
        std::vector<bool> appending; // the flag at the same moments
        bool everAppending;
    } cases[] = {
        {1, {1, 1}, {false, false}, false},
        {2, {2, 2}, {false, false}, false},
        {3, {3, 3}, {true, false}, true},
        {7, {4, 6, 7, 7}, {true, true, true, false}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.groups);
        MenuRecords m;
        for (const Product& p : records.products)
            if (p.categoryId.mid(4).toInt() < c.groups)
                m.products.push_back(p);
        for (auto it = records.names.cbegin(); it != records.names.cend(); ++it)
            if (it.key().mid(4).toInt() < c.groups)
                m.names.insert(it.key(), it.value());
        auto menu = std::make_shared<VkSfrRestaurantsItemsListingMobController>(std::make_shared<RestStorefrontSource>(),
                                                                                sftest::allDay(), AreaInfo{});
        sftest::fileMenu(*menu, m.products, m.names);
        bool sawAppending = false;
        const auto watch = menu->isAppendingGroups.subscribe([&sawAppending](bool on) { sawAppending = sawAppending || on; });
        menu->onSubCategoryClick(ShopFromRestaurantBaseController::kAll, true);
        std::vector<size_t> shown{menu->categoryGroups.value().size()};
        std::vector<bool> appending{menu->isAppendingGroups.value()};
        for (size_t step = 1; step < c.shown.size(); ++step) {
            settle(ShopFromRestaurantBaseController::kAppendPause);
            shown.push_back(menu->categoryGroups.value().size());
            appending.push_back(menu->isAppendingGroups.value());
        }
        EXPECT_EQ(shown, c.shown);
        EXPECT_EQ(appending, c.appending);
        EXPECT_EQ(sawAppending, c.everAppending);
    }
}

} // namespace storefront_menu_appends
