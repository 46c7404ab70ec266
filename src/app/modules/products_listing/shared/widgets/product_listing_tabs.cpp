/*
 * Connects the product controller to two tab strips and a drop-down button. None of them keeps a
 * choice of its own: they read tabs and selection from the controller when asked, pass a click
 * back to it, and redraw when its observed values change. The callbacks hold the controller as a
 * plain pointer, so it has to outlive the widgets that use them.
 */
#include "app/modules/products_listing/shared/widgets/product_listing_tabs.h"

#include "app/modules/products_listing/shared/controllers/products_listing_controller.h"
#include "app/custom_widgets/controls/themed_looks.h"
#include "app/theme/app_colors.h"

#include <QtGui/QAction>
#include <QtWidgets/QMenu>
#include <QtWidgets/QToolButton>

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
    // The strip hands back a bare key, so the full tab is looked up again; a key that no longer
    // exists does nothing.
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
                // The loop must end right after this call, because the handler may replace the
                // list being walked.
                c->onCategoryTabClicked(tab);
                return;
            }
    };
    // The categories are themselves an observed value, so this strip redraws for a new list as
    // well as for a new choice.
    t.watch = [c](fw::Region& tabs) { tabs.watch(c->categoryTabs).watch(c->selectedCategoryTab); };
    return t;
}

QToolButton* productTypePicker(ProductsListingController* c, fw::SubscriptionBag& bindings, QWidget* parent,
                               std::function<void()> chosen)
{
    auto* picker = new QToolButton(parent);
    picker->setObjectName(QStringLiteral("productTypePicker"));
    picker->setPopupMode(QToolButton::InstantPopup);
    picker->setToolButtonStyle(Qt::ToolButtonTextOnly);
    picker->setMinimumSize(150, 52);
    kitlooks::outlinedDropButton(picker);
    // Builds the text and menu anew, so the tick follows the selection. The captures are copies
    // because the subscription runs this long after the function has returned.
    auto rebuild = [c, picker, chosen] {
        picker->setText(c->selectedProductTypeTab.value().label + QStringLiteral("  \u25BE"));
        auto* menu = new QMenu(picker);
        menu->setObjectName(QStringLiteral("productTypeMenu"));
        for (const ProductTypeTab& tab : c->productTypeTabs()) {
            const bool selected = tab == c->selectedProductTypeTab.value();
            QAction* a = menu->addAction((selected ? QStringLiteral("\u2713 ") : QStringLiteral("   ")) + tab.label);
            a->setObjectName(QStringLiteral("productType_") + tab.key);
            QFont f = a->font();
            f.setWeight(selected ? QFont::DemiBold : QFont::Medium);
            a->setFont(f);
            QObject::connect(a, &QAction::triggered, picker, [c, tab, chosen] {
                c->onProductTabClicked(tab);
                if (chosen)
                    chosen();
            });
        }
        if (QMenu* old = picker->menu())
            old->deleteLater();
        picker->setMenu(menu);
    };
    bindings += c->isLoading.subscribe([picker](bool loading) { picker->setEnabled(!loading); });
    bindings += c->selectedProductTypeTab.subscribe([rebuild](const ProductTypeTab&) { rebuild(); });
    // The subscriptions cover later changes; this and the call below set the starting state.
    picker->setEnabled(!c->isLoading.value());
    rebuild();
    return picker;
}
