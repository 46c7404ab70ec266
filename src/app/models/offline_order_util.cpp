#include "app/models/offline_order_util.h"

#include "framework/registry.h"

namespace pos_line_id {

QString canonicalId(const QString& lineId)
{
    const qsizetype cut = lineId.indexOf(QLatin1String("_opt_"));
    return cut < 0 ? lineId : lineId.left(cut);
}

QString baseProductId(const QString& lineId)
{
    if (lineId.contains(QLatin1String("_opt_")))
        return canonicalId(lineId);
    const qsizetype cut = lineId.indexOf(QLatin1Char('_'));
    return cut < 0 ? lineId : lineId.left(cut);
}

} // namespace pos_line_id

namespace {

// Observers hear of every reset, also of a map that was empty already: a screen that rebuilds on
// the announcement must rebuild for the new sale either way.
template <typename Map>
void announceEmpty(Map& map)
{
    if (map.empty())
        map.refresh();
    else
        map.clear();
}

} // namespace

std::shared_ptr<OfflineOrderUtilTest> OfflineOrderUtilTest::getInstance()
{
    auto& registry = fw::Registry::instance();
    return registry.provide<OfflineOrderUtilTest>([] { return std::make_shared<OfflineOrderUtilTest>(); }, {.permanent = true});
}

OfflineOrderUtilTest::OfflineOrderUtilTest() : orderBeforeModification(Order::empty()), currentOrder(Order::empty()) {}

void OfflineOrderUtilTest::clear()
{
    resetState();
}

void OfflineOrderUtilTest::resetState()
{
    orderBeforeModification = Order::empty();
    currentOrder.set(Order::empty());
    announceEmpty(catalogueBuckets);
    for (const auto& [id, field] : quantityControllers)
        if (field)
            field->dispose();
    announceEmpty(quantityControllers);
    announceEmpty(selectedProducts);
    allowOnlyAdditionsInModification = false;
}

int64_t OfflineOrderUtilTest::quantityBeforeModification(const QString& lineId) const
{
    const QString canonical = pos_line_id::canonicalId(lineId);
    const Product* byCanonical = nullptr;
    for (const Product& p : orderBeforeModification.cart.productsList) {
        if (p.id == lineId)
            return p.selectedQuantity.value();
        if (!byCanonical && p.id == canonical)
            byCanonical = &p;
    }
    return byCanonical ? byCanonical->selectedQuantity.value() : 0;
}

bool OfflineOrderUtilTest::refusesQuantity(const QString& lineId, int64_t quantity) const
{
    return isModifyingOrder() && allowOnlyAdditionsInModification && quantity < quantityBeforeModification(lineId);
}
