// A storefront order's lines in a role dashboard's detail panel: each size written inside its
// product's line reads as the product and its size, at the size's price times its quantity, as
// the order was charged; a plain line as before.
#include "app/base/json/json_read.h"
#include "app/base/json/json_write.h"
#include "app/core/utils/app_utils.h"
#include "app/models/order.h"
#include "app/modules/dashboard/web/role/role_dashboard_widgets.h"

#include <QtWidgets/QApplication>
#include <QtWidgets/QLabel>

#include <gtest/gtest.h>

#include <memory>

namespace role_detail_sizes {

// The order goes in as storefront JSON, passes through Order::fromMap and is read back from the
// labels of the panel built for it, so reading and drawing are checked together.
TEST(RoleDashboardDetailPanel, ListsEachSizeOfAStorefrontOrderAtItsOwnPriceAndQuantity)
{
    // Both sized lines have a selectedQuantity of 0 of their own; the quantity that counts sits in
    // combinedVariants. The Medium line shows why the price must come from there too: 2 at 1400 is
    // 2800, while the line's own sellingPrice of 900 would give 1800. With 900 for the Small and
    // 650 for the burger the amounts add up to the cart's 4350.
    const auto parsed = jsonio::parseText(QByteArrayLiteral(R"json({"id":"c1_b1_8","serialNo":8,"orderType":"ONLINE",
        "currentState":"PENDING","receiverInfo":{"id":"c1","name":"Customer"},
        "cart":{"cartGrandTotalAmount":4350,"productsList":[
          {"id":"p8","productName":"Margherita","baseCatalogProductName":"Margherita","displayName":"Medium","sellingPrice":900,
           "selectedQuantity":0,"variations":{"combinedVariants":[{"id":"p8-M","combinedTitle":"Size(Medium)","price":1400,"selectedQuantity":2}]}},
          {"id":"p8","productName":"Margherita","baseCatalogProductName":"Margherita","displayName":"Small","sellingPrice":900,
           "selectedQuantity":0,"variations":{"combinedVariants":[{"id":"p8-S","combinedTitle":"Size(Small)","price":900,"selectedQuantity":1}]}},
          {"id":"p1_opt_ab12cd34","productName":"Classic Beef Burger","sellingPrice":650,"selectedQuantity":1}]}})json"));
    ASSERT_TRUE(parsed);
    jsonio::ReadStatus status;
    const Order order = Order::fromMap(parsed->get_object(), status);
    ASSERT_TRUE(status.ok()) << status.message().toStdString();

    // The panel has no parent here, so the unique_ptr deletes it, and its labels with it.
    std::unique_ptr<QWidget> panel(role_widgets::detailPanel(order, {}, [] {}));
    QStringList texts;
    for (const QLabel* label : panel->findChildren<QLabel*>())
        texts << label->text();
    // The amounts are found by object name and index, in the order of the cart's lines. A missing
    // label gives an empty string, so the comparison fails instead of the test crashing.
    const auto amountOf = [&](int i) {
        const auto* label = panel->findChild<QLabel*>(QStringLiteral("roleDashboardDetailLine%1").arg(i));
        return label ? label->text() : QString();
    };
    EXPECT_EQ(amountOf(0), AppUtils::formatIndianNumber(2800)) << texts.join(QStringLiteral(" | ")).toStdString();
    EXPECT_EQ(amountOf(1), AppUtils::formatIndianNumber(900));
    EXPECT_EQ(amountOf(2), AppUtils::formatIndianNumber(650));
    EXPECT_TRUE(texts.contains(QStringLiteral("Margherita (Medium)"))) << texts.join(QStringLiteral(" | ")).toStdString();
    EXPECT_TRUE(texts.contains(QStringLiteral("Margherita (Small)")));
    EXPECT_TRUE(texts.contains(QStringLiteral("x2")));
}

} // namespace role_detail_sizes
