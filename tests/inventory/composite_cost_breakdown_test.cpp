// The composite cost breakdown on screen: a variation's card opens on its header and shows its
// option groups, its components and its own total; the options read with their price and a
// "Required" badge, a single-choice group keeps one option; components name their unit.
#include "app/custom_widgets/controls/selection_controls.h"
#include "app/modules/products_listing/shared/controllers/composite_cost_controller.h"
#include "app/modules/products_listing/web/views/composite_cost_web_view.h"
#include "inventory/inventory_fixture.h"
#include "support/screen_fixture.h"

#include <QtTest/QTest>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>

namespace {

class CompositeCostBreakdown : public invtest::InventoryFixture, public testsupport::ScreenFixture {
protected:
    static OptionItem option(const char* id, const char* name, int64_t price, int64_t quantity, bool isDefault, bool free)
    {
        OptionItem o;
        o.id = QString::fromLatin1(id);
        o.name = QString::fromLatin1(name);
        o.price = price;
        o.quantity = quantity;
        o.isDefault = isDefault;
        o.isFree = free;
        return o;
    }
    // The texts of the labels inside `box`, in their order.
    static QStringList textsIn(const QWidget* box)
    {
        QStringList out;
        for (const QLabel* l : box->findChildren<QLabel*>())
            if (l->isVisibleTo(box->window()))
                out << l->text();
        return out;
    }
    QWidget* shownNamed(const QString& name)
    {
        for (QWidget* w : window()->findChildren<QWidget*>(name))
            if (w->isVisible())
                return w;
        return nullptr;
    }
};

TEST_F(CompositeCostBreakdown, AVariationsCardOpensOnItsHeaderWithItsOptionsComponentsAndTotal)
{
    Product pizza = Product::empty();
    pizza.id = QStringLiteral("pz");
    pizza.productName = QStringLiteral("Pizza");
    pizza.productType = QStringLiteral("CP");
    CombinedVariant small;
    small.id = QStringLiteral("s");
    small.combinedTitle = QStringLiteral("Small");
    small.compositeProducts = {{QStringLiteral("flour"), QStringLiteral("Flour"), 2, 150, QStringLiteral("UNIT_KILOGRAM")},
                               {QStringLiteral("oil"), QStringLiteral("Oil"), 1, 20, QStringLiteral("NO_SUCH_UNIT")},
                               {QStringLiteral("salt"), QString(), 1, 5, QString()}};
    OptionGroup crust;
    crust.id = QStringLiteral("crust");
    crust.title = QStringLiteral("Crust");
    crust.description = QStringLiteral("Pick one");
    crust.isRequired = true;
    crust.selectionType = QStringLiteral("single");
    crust.options = {option("thick", "Thick", 40, 3, true, false), option("thin", "Thin", 0, 1, false, true)};
    small.optionGroups = {crust};
    CombinedVariant bare; // neither components nor option groups: no card
    bare.id = QStringLiteral("b");
    bare.combinedTitle = QStringLiteral("Bare");
    pizza.variations.combinedVariants = {small, bare};
    auto controller = std::make_shared<CompositeCostController>(pizza, QStringLiteral("b1"), false);
    showPage([&] { return new CompositeCostWebView(controller); });
    settle();

    ASSERT_NE(shownNamed(QStringLiteral("costVariation_0")), nullptr);
    EXPECT_EQ(shownNamed(QStringLiteral("costVariation_1")), nullptr) << "a variation with nothing to cost has no card";
    EXPECT_NE(shownNamed(QStringLiteral("costVariationClosed")), nullptr);
    EXPECT_EQ(shownNamed(QStringLiteral("costVariationTotal_0")), nullptr) << "every card starts closed";

    click(QStringLiteral("costVariationHeader_0"));
    settle();
    ASSERT_NE(shownNamed(QStringLiteral("costVariationOpen")), nullptr);
    QWidget* total = shownNamed(QStringLiteral("costVariationTotal_0"));
    ASSERT_NE(total, nullptr);
    // 2 × 150 + 1 × 20 + 1 × 5 of components; the default thick crust at 40 three times.
    EXPECT_EQ(textsIn(total), (QStringList{QStringLiteral("Raw Materials:"), QStringLiteral("Rs. 325.00"), QStringLiteral("Options:"),
                                           QStringLiteral("Rs. 120.00"), QStringLiteral("Total:"), QStringLiteral("Rs. 445.00")}));
    EXPECT_NE(shownNamed(QStringLiteral("costGroupRequired")), nullptr);
    EXPECT_EQ(static_cast<QLabel*>(shownNamed(QStringLiteral("costGroupDescription")))->text(), QStringLiteral("Pick one"));
    auto* thick = dynamic_cast<GenericCheckbox*>(shownNamed(QStringLiteral("costOption_crust_thick")));
    auto* thin = dynamic_cast<GenericCheckbox*>(shownNamed(QStringLiteral("costOption_crust_thin")));
    ASSERT_NE(thick, nullptr);
    ASSERT_NE(thin, nullptr);
    EXPECT_EQ(thick->labelWidget()->text(), QStringLiteral("Thick (+Rs. 40.00)"));
    EXPECT_TRUE(textsIn(thick).contains(QStringLiteral("Rs. 40.00"))) << "the unit price again at the row's end";
    EXPECT_EQ(thin->labelWidget()->text(), QStringLiteral("Thin (Free)"));
    EXPECT_TRUE(thick->value());
    EXPECT_FALSE(thin->value());
    // The components name the unit they are counted in; an unknown code reads as itself.
    QWidget* card = shownNamed(QStringLiteral("costVariation_0"));
    const QStringList shown = textsIn(card);
    for (const char* text : {"Kilogram (kg)", "NO_SUCH_UNIT", "N/A"})
        EXPECT_TRUE(shown.contains(QString::fromUtf8(text))) << text;
    screenshot(QStringLiteral("composite_cost_variation_open"));

    // One crust at a time: the free thin one replaces the thick one, and the options cost goes.
    QTest::mouseClick(thin, Qt::LeftButton);
    settle();
    total = shownNamed(QStringLiteral("costVariationTotal_0"));
    ASSERT_NE(total, nullptr);
    EXPECT_EQ(textsIn(total), (QStringList{QStringLiteral("Raw Materials:"), QStringLiteral("Rs. 325.00"), QStringLiteral("Total:"),
                                           QStringLiteral("Rs. 325.00")}));
    EXPECT_TRUE(dynamic_cast<GenericCheckbox*>(shownNamed(QStringLiteral("costOption_crust_thin")))->value());
    EXPECT_FALSE(dynamic_cast<GenericCheckbox*>(shownNamed(QStringLiteral("costOption_crust_thick")))->value());

    click(QStringLiteral("costVariationHeader_0"));
    settle();
    EXPECT_EQ(shownNamed(QStringLiteral("costVariationTotal_0")), nullptr) << "the header closes the card again";
    controller->close();
}

} // namespace
