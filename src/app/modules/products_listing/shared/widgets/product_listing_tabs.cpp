#include "app/modules/products_listing/shared/widgets/product_listing_tabs.h"

#include "app/modules/products_listing/shared/controllers/products_listing_controller.h"

kit::ListingTabs productTypeTabs(ProductsListingController* c)
{
    kit::ListingTabs t;
    t.prefix = QStringLiteral("typeTab_");
    t.tabs = [c] {
        std::vector<kit::ListingTab> tabs;
        for (const ProductTypeTab& tab : c->productTypeTabs())
            tabs.push_back({tab.key, tab.label});
        return tabs;
    };
    t.selected = [c] { return c->selectedProductTypeTab.value().key; };
    t.onTab = [c](const QString& key) {
        for (const ProductTypeTab& tab : c->productTypeTabs())
            if (tab.key == key) {
                c->onProductTabClicked(tab);
                return;
            }
    };
    t.watch = [c](fw::Region& tabs) { tabs.watch(c->selectedProductTypeTab); };
    return t;
}

kit::ListingTabs productCategoryTabs(ProductsListingController* c)
{
    kit::ListingTabs t;
    t.prefix = QStringLiteral("categoryTab_");
    t.tabs = [c] {
        std::vector<kit::ListingTab> tabs;
        for (const CategoryTab& tab : c->categoryTabs.value())
            tabs.push_back({tab.key, tab.label});
        return tabs;
    };
    t.selected = [c] { return c->selectedCategoryTab.value().key; };
    t.onTab = [c](const QString& key) {
        for (const CategoryTab& tab : c->categoryTabs.value())
            if (tab.key == key) {
                c->onCategoryTabClicked(tab);
                return;
            }
    };
    t.watch = [c](fw::Region& tabs) { tabs.watch(c->categoryTabs).watch(c->selectedCategoryTab); };
    return t;
}
