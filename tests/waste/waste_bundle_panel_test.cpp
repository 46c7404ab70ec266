// The selected-items panel beside the catalogue: a configured bundle lists, under its title, the
// lines the till's cart lists for it, at the bundle's count.
#include "app/modules/waste/shared/waste_selection.h"
#include "app/modules/waste/shared/waste_widgets.h"
#include "framework/rx_collections.h"
#include "support/screen_fixture.h"

#include <QtWidgets/QLabel>

#include <gtest/gtest.h>

namespace waste_bundle_panel_cases {
namespace {

// Adds nothing to the screen fixture; it only gives these tests a suite name of their own.
class WasteBundlePanel : public testsupport::ScreenTest {};

TEST_F(WasteBundlePanel, AConfiguredBundleShowsTheTillsLinesAtItsCount)
{
    // The burger's option refers to this product by id only. Its recipe reaches the panel through
    // the products lookup set further down, which hands out a raw pointer, so the shared pointer
    // has to outlive the page.
    auto sauce = std::make_shared<Product>();
    sauce->id = QStringLiteral("cp-sauce");
    sauce->productName = QStringLiteral("House Sauce");
    sauce->productType = QStringLiteral("CP");
    CompositeProductInfo mayo;
    mayo.productId = QStringLiteral("rm-mayo");
    mayo.productName = QStringLiteral("Mayo");
    mayo.quantity = 2;
    sauce->compositeProducts = {mayo};

    auto burger = std::make_shared<Product>();
    burger->id = QStringLiteral("prd-burger");
    burger->productName = QStringLiteral("Burger");
    burger->productType = QStringLiteral("G");
    OptionItem cheese;
    cheese.id = QStringLiteral("o-cheese");
    cheese.productId = QStringLiteral("rm-cheese");
    cheese.name = QStringLiteral("Cheese");
    cheese.price = 50;
    cheese.quantity = 1;
    cheese.isSelected = true;
    OptionItem sauceOption;
    // The option is called "Sauce" and the product "House Sauce"; the panel is expected to show
    // the option's name.
    sauceOption.id = QStringLiteral("o-sauce");
    sauceOption.productId = QStringLiteral("cp-sauce");
    sauceOption.name = QStringLiteral("Sauce");
    sauceOption.quantity = 1;
    sauceOption.isSelected = true;
    OptionGroup extras;
    extras.id = QStringLiteral("g1");
    extras.options = {cheese, sauceOption};
    burger->selectedOptionGroups = {extras};
    burger->specialInstructions = QStringLiteral("well done");
    burger->ifNotAvailableOption = QStringLiteral("remove");

    waste::Bundle bundle;
    bundle.bundleId = QStringLiteral("cfg_prd-burger_1");
    bundle.product = burger;
    bundle.sourceProductId = burger->id;
    bundle.sourceProductName = QStringLiteral("Burger");
    bundle.sourceKind = QStringLiteral("general");
    // Only the cheese is listed here, yet the expected text also has the sauce, its recipe and the
    // notes. The text therefore has to come from the product's selected options and instructions,
    // not from these stock lines.
    bundle.lines = {{QStringLiteral("rm-cheese"), QStringLiteral("Cheese"), QString(), QString(), 50, 1}};
    auto bundles = std::make_shared<fw::RxList<waste::Bundle>>();

    struct Case {
        int64_t count;
        QString lines;
    };
    // Doubling the bundle doubles the counts, 1 to 2 for the cheese and 2 to 4 for the mayo, but
    // the price in brackets stays at 50 because it is quoted per bundle.
    const Case cases[] = {
        {1, QStringLiteral("• 1x Cheese (Rs. 50)\n• 1x Sauce (Composite)\n    • 2x Mayo\n• Special: well done\n"
                           "• If not available: Remove it from my order")},
        {2, QStringLiteral("• 2x Cheese (Rs. 50)\n• 2x Sauce (Composite)\n    • 4x Mayo\n• Special: well done\n"
                           "• If not available: Remove it from my order")},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.count);
        // The count has to be changed before the list is set, and the list set before the page is
        // built, or the panel would show the previous case.
        bundle.bundleQuantity = k.count;
        bundles->set({bundle});
        showPage([bundles, sauce] {
            waste_widgets::BundlePanel p;
            p.title = QStringLiteral("Selected Waste Items");
            // The panel gets a plain pointer to the list, while the two total callbacks and the
            // page builder hold the shared pointer.
            p.bundles = bundles.get();
            p.totalQuantity = [bundles] { return waste::totalQuantityOf(bundles->value()); };
            p.totalValue = [bundles] { return waste::totalValueOf(bundles->value()); };
            p.onPlus = [](const QString&) {};
            p.onMinus = [](const QString&) {};
            // Any id other than the sauce's gives null, so the cheese is listed as a plain option
            // with no recipe under it.
            p.products = [sauce](const QString& id) -> const Product* { return id == sauce->id ? sauce.get() : nullptr; };
            return waste_widgets::bundlePanel(std::move(p), nullptr);
        });
        settle();
        // The label's object name ends in the bundle id, so this literal has to change along with
        // the id set above. The assertion after it stops the test before a null label is read.
        auto* lines = find<QLabel>(QStringLiteral("wasteBundleLines_cfg_prd-burger_1"));
        ASSERT_NE(lines, nullptr);
        EXPECT_EQ(lines->text(), k.lines);
    }
    // Taken after the loop, so it pictures the last case, the bundle at a count of 2.
    screenshot(QStringLiteral("waste_selected_configured_bundle"));
}

} // namespace
} // namespace waste_bundle_panel_cases
