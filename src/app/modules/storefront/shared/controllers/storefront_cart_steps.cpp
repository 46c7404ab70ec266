#include "app/modules/storefront/shared/controllers/storefront_cart_steps.h"

#include "app/core/utils/storefront_cart.h"
#include "app/models/cart.h"
#include "app/models/product.h"
#include "framework/ui_text.h"

namespace storefront_cart_steps {

QCoro::Task<bool> minusOne(QString lineId, std::function<QCoro::Task<bool>(QString)> removeLast)
{
    const Product* line = StorefrontCart().line(lineId);
    if (!line || line->selectedQuantity.value() <= 0)
        co_return false;
    if (line->selectedQuantity.value() == 1) {
        auto removing = removeLast(lineId);
        co_await std::move(removing);
        co_return false;
    }
    co_return StorefrontCart().changeQuantity(lineId, -1);
}

std::vector<Product> shownLines(const StorefrontCart& cart)
{
    std::vector<Product> shown;
    for (const Product* p : cart.productLines())
        shown.push_back(*p);
    return shown;
}

QString taxName(const Cart& cart)
{
    return cart.taxType == QLatin1String("S") ? fw::text("textSalesTax") : fw::text("textVAT");
}

} // namespace storefront_cart_steps
