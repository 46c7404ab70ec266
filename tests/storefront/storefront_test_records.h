// The records the storefront's screen tests start from: a product on sale online now, and a
// restaurant open all day on every day of the week (or closed on all of them).
#pragma once

#include "app/models/business.h"
#include "app/models/product.h"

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

} // namespace sftest
