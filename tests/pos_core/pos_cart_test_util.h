// Cart lines for the point-of-sale core tests.
#pragma once

#include "app/models/order.h"
#include "app/models/product.h"

#include <QtCore/QString>

#include <cstdint>

namespace poscore_test {

// The id doubles as the product name, so a test that needs a different name must set it
// afterwards.
inline Product line(const QString& id, int64_t price, int64_t qty, bool taxed = false)
{
    Product p = Product::empty();
    p.id = id;
    p.productName = id;
    p.sellingPrice = price;
    p.taxApplied = taxed;
    p.selectedQuantity.set(qty);
    return p;
}

inline OptionItem option(int64_t price, int64_t quantity, bool available = true, bool free = false, bool selected = true)
{
    OptionItem o;
    // The id is derived from the price: 250 gives o250, and two options of equal price share one
    // id.
    o.id = QStringLiteral("o%1").arg(price);
    o.price = price;
    o.quantity = quantity;
    o.isAvailable = available;
    o.isFree = free;
    o.isSelected = selected;
    return o;
}

inline Product withOptions(Product p, std::vector<OptionItem> options)
{
    OptionGroup g;
    g.id = QStringLiteral("g");
    g.options = std::move(options);
    // Replaces whatever groups the product had, so a second call does not add to the first.
    p.selectedOptionGroups = {std::move(g)};
    return p;
}

} // namespace poscore_test
