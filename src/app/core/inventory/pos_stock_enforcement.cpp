#include "app/core/inventory/pos_stock_enforcement.h"

#include "app/core/inventory/inventory_config.h"
#include "app/core/session/session_view.h"
#include "app/models/business.h"
#include "app/models/offline_order_util.h"

#include <QtCore/QHash>

namespace PosStockEnforcement {

bool isEnabled(const Business& business)
{
    const InventoryConfig effective = business.resolvedInventoryConfig();
    if (effective.behavior.allowNegativeStock)
        return false;
    if (effective.isEnabled())
        return true;
    return business.checkAndUpdateInventory;
}

bool isEnabledForDefaultBusiness()
{
    const Business* business = session_view::defaultBusiness();
    return business && isEnabled(*business);
}

bool isSubjectToEnforcement(const Product& product)
{
    const QString type = product.productType.trimmed();
    return (type == QLatin1String("G") || type == QLatin1String("RM")) && product.fixedItems.empty();
}

bool blocksQuantity(const Product& product, int64_t quantity, bool enforced)
{
    return enforced && isSubjectToEnforcement(product) && quantity > 0 && product.stock < quantity;
}

std::optional<QString> blockMessage(const Product& product, int64_t quantity, bool enforced)
{
    if (!blocksQuantity(product, quantity, enforced))
        return std::nullopt;
    QString name = product.baseCatalogProductName.trimmed();
    if (name.isEmpty())
        name = product.productName.trimmed();
    if (product.stock > 0)
        return QStringLiteral("Only %1 in stock for %2.").arg(product.stock).arg(name);
    return QStringLiteral("%1 is out of stock.").arg(name);
}

QString stockKey(const QString& lineId)
{
    return pos_line_id::canonicalId(lineId);
}

std::optional<QString> firstCartBlockMessage(const std::vector<Product>& lines, const Business& business)
{
    if (!isEnabled(business))
        return std::nullopt;
    QHash<QString, int64_t> drawn;
    for (const Product& line : lines)
        drawn[stockKey(line.id)] += line.selectedQuantity.value();
    for (const Product& line : lines)
        if (auto message = blockMessage(line, drawn.value(stockKey(line.id)), true))
            return message;
    return std::nullopt;
}

} // namespace PosStockEnforcement
