// ShopFromRestaurantBaseController: one restaurant's menu as the customer sees it. It loads the
// restaurant's whole online menu (every page), keeps the products that can be sold now, splits
// products with variations into one entry per variation and files them in the order holder by
// sub-category; it builds the tabs, the entries of the selected tab, the search over them and the
// titled groups the menu draws (the first two at once, the rest two by two).
#pragma once

#include "app/core/utils/business_date_time.h"
#include "app/models/business.h"
#include "app/models/menu_entry.h"
#include "app/models/product.h"
#include "app/models/reviews.h"
#include "app/modules/base/base_controller.h"
#include "data/remote/v1/storefront/storefront_api.h"
#include "framework/clock.h"
#include "framework/request_guard.h"
#include "framework/rx.h"

#include <QtCore/QHash>
#include <QtCore/QString>

#include <memory>
#include <vector>

#include <qcoro/qcorotask.h>

class StorefrontSource;

// One titled section of the menu; each entry is the products of one base product.
struct MenuCategoryGroup {
    QString title;
    std::vector<MenuEntry> items;
    bool isPopular = false;
};

class ShopFromRestaurantBaseController : public BaseController {
public:
    static inline const QString kAll = QStringLiteral("AllSubCategories");
    static inline const QString kPopular = QStringLiteral("Popular");
    static inline const QString kUncategorized = QStringLiteral("Uncategorized");
    static constexpr int kGroupsPerStep = 2;
    static constexpr fw::Millis kAppendPause{60};

    struct Tab {
        QString id;
        QString name;
    };

    explicit ShopFromRestaurantBaseController(std::shared_ptr<StorefrontSource> source);

    fw::Rx<QString> cartItemCountText;
    fw::Rx<QString> cartTotalText{QStringLiteral("0")};
    fw::Rx<bool> isLoading{false};
    fw::Rx<bool> isAppendingGroups{false};
    fw::Rx<QString> loadError;
    fw::Rx<QString> selectedSubCategoryKey;
    fw::Rx<std::vector<Tab>> subCategoryTabs;
    fw::Rx<std::vector<MenuCategoryGroup>> categoryGroups;
    // The restaurant's newest reviews (at most five); empty when none or when the load failed.
    fw::Rx<std::vector<Reviews>> reviewsPreview;
    std::vector<MenuEntry> subCategoryItems;
    std::vector<MenuEntry> visibleItems;
    QString searchText;

    // Loads the restaurant's menu and files it; false (with `loadError`) when it failed.
    QCoro::Task<bool> fetchDataFromServer(Business selectedBusiness);
    // The restaurant's own record as the last menu reply gave it (none when it gave none).
    std::optional<Business> menuBusiness;
    // Files already loaded products (what a load does after its reply). `sections` are the
    // restaurant's own sub-categories: the tabs and the All view's groups are those of them that
    // have products, by their rank and then their name.
    void updateProductList(const std::vector<Product>& products, const std::vector<MenuSubCategory>& sections = {});
    // The same for products held in one shared list (a menu reply's): the menu's entries read
    // them there rather than copying them.
    void updateProductList(std::shared_ptr<const std::vector<Product>> products,
                           const std::vector<MenuSubCategory>& sections = {});
    // The tab (and the catalogue's key) of one sub-category.
    static QString subCategoryKey(const QString& subCategoryId) { return QStringLiteral("sub:") + subCategoryId; }
    void onSubCategoryClick(const QString& key, bool chunked);
    void filterList(const QString& text);
    void groupProductsByCategory();
    void groupProductsByCategoryChunked();
    std::vector<MenuCategoryGroup> buildCategoryGroups() const;
    // The grouping `categoryGroups` holds: a new one each time the groups are built again; the
    // timer's appends of a grouping's later groups keep it, and change nothing before them.
    uint64_t groupGeneration() const { return m_groupGeneration; }
    // What the menu says when it has nothing to draw: a search that matched nothing, or a
    // restaurant offering nothing now.
    struct EmptyMenuTexts {
        QString title;
        QString message;
    };
    EmptyMenuTexts emptyMenuTexts() const;
    // The empty view stands in for the list once the menu has loaded without an error and has
    // neither a group nor an entry to show.
    bool showsEmptyMenu() const;

    // The source the restaurant's pop-ups read from.
    std::shared_ptr<StorefrontSource> sourceForScreens() const { return m_source; }
    // The cart's totals as the footer shows them.
    void refreshCartTexts();
    QCoro::Task<void> loadBusinessReviewsPreview(QString businessId);

protected:
    std::shared_ptr<StorefrontSource> m_source;
    fw::RequestGuard m_loadGuard{this};
    // The clock of the restaurant whose menu is shown: its time deals run on its hours.
    QTimeZone m_menuZone = BusinessDateTime::zone();
    fw::RequestGuard m_reviewsGuard{this};

private:
    void appendGroupsFrom(size_t position, uint64_t generation);

    std::vector<Tab> m_allTabs;
    // Each tab's entries (All, Popular, then the groups), shared with what is shown of them and
    // with the order holder's catalogue, which the cart and the product pages read.
    std::vector<std::pair<QString, std::vector<MenuEntry>>> m_tabEntries;
    QHash<QString, QString> m_groupTitles; // group key -> title
    std::vector<QString> m_groupKeys;      // the All view's group keys in display order
    // A filed entry (by where its first product is held, which its copies share) -> its key's
    // place in m_groupKeys, or -1 when the All view shows it in no group: a pointer is hashed and
    // compared without reading a product's id.
    QHash<const Product*, int> m_groupOfEntry;
    uint64_t m_groupGeneration = 0;
    std::vector<MenuCategoryGroup> m_pendingGroups;
    fw::Timer m_appendTimer;
};
