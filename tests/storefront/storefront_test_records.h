// The records the storefront's screen tests start from: a product on sale online now, a
// restaurant open all day on every day of the week (or closed on all of them), and a menu filed as
// its reply brings it.
#pragma once

#include "app/models/business.h"
#include "app/models/product.h"
#include "data/remote/v1/storefront/storefront_api.h"

#include <QtCore/QHash>

#include <vector>

namespace sftest {

inline Product onSale(const char* id, const char* name, int64_t price, const char* category)
{
    Product p = Product::empty();
    p.id = QString::fromLatin1(id);
    p.productName = QString::fromLatin1(name);
    p.sellingPrice = price;
    p.categoryId = QString::fromLatin1(category);
    p.status = QStringLiteral("01");
    p.productType = QStringLiteral("G");
    p.approvalStatus = QStringLiteral("01");
    p.sellOnline = true;
    p.isCurrentlyAvailable = true;
    return p;
}

inline Business allDay(bool everyDayOpen = true)
{
    Business b = Business::empty(BusinessConfigDefaults::builtIn());
    b.id = QStringLiteral("biz-demo-001");
    b.name = QStringLiteral("Demo Grill House");
    for (TimeSchedule& day : b.businessTimings) {
        day.isOpen = everyDayOpen;
        day.openingTime = QStringLiteral("00:00");
        day.closingTime = QStringLiteral("00:00");
    }
    return b;
}

// Files `products` into `menu` as the back end sends a restaurant's menu: each category named in
// `names` stands for the restaurant's one sub-category of it ("sub-" and the category's id, under
// the category's name), which a product filed only under that category is given, as the product
// editor files it. The sub-categories rank in the order their products first come. A product of
// a category not named keeps none.
template <class Menu>
void fileMenu(Menu& menu, std::vector<Product> products, const QHash<QString, QString>& names = {})
{
    std::vector<MenuSubCategory> sections;
    for (Product& p : products) {
        if (!p.subCategory.id.isEmpty() || !names.contains(p.categoryId))
            continue;
        p.subCategory.id = QStringLiteral("sub-") + p.categoryId;
        p.subCategory.name = names.value(p.categoryId);
        p.subCategory.categoryId = p.categoryId;
        bool known = false;
        for (const MenuSubCategory& s : sections)
            known = known || s.id == p.subCategory.id;
        if (!known)
            sections.push_back({p.subCategory.id, p.subCategory.name, p.categoryId, int64_t(sections.size())});
    }
    menu.updateProductList(products, sections);
}

} // namespace sftest
