/*
 * Reads eligible orders and order previews from JSON, then turns a preview into waste bundles. The
 * descriptions below let one generic reader fill the records. Catalogue data is preferred for a
 * line's name, stock item and kind, with the line's own values as the fallback. Each bundle's
 * maximum is stored beside its quantity, which is what the whole-remainder test later compares.
 */
#include "app/modules/waste/shared/order_waste.h"

#include "app/base/decimal.h"
#include "app/base/json/json_fields.h"
#include "app/base/json/json_read.h"

#include <boost/describe/class.hpp>

namespace waste {

// Members are reached through these lists, so a field added to a struct has to be added here too.
BOOST_DESCRIBE_STRUCT(EligibleOrder, (),
                      (id, orderNo, reference, workflowState, receiverName, deliveryType, createdDate, lineCount))
BOOST_DESCRIBE_STRUCT(OrderLinePreview, (), (lineIndex, lineKey, productId, name, productType, remainingQty, unitPrice))
BOOST_DESCRIBE_STRUCT(OrderPreview, (), (order, lines))

EligibleOrder EligibleOrder::fromMap(const jsonio::Object& map)
{
    return jsonio::readRecordFields<jsonio::CoercingRules, EligibleOrder>(map);
}

OrderLinePreview OrderLinePreview::fromMap(const jsonio::Object& map)
{
    // The price is left out of the generic read because it may carry a fraction: 12.5 becomes 13
    // and -12.5 becomes -13.
    OrderLinePreview l = jsonio::readRecordFields<jsonio::CoercingRules, OrderLinePreview>(
        map, jsonio::Except<&OrderLinePreview::unitPrice>{});
    l.unitPrice = jsonio::readNumberOrParsedDecimal(jsonio::find(map, "unitPrice")).roundedHalfAwayFromZero();
    return l;
}

OrderPreview OrderPreview::fromMap(const jsonio::Object& map)
{
    return jsonio::readRecordFields<jsonio::CoercingRules, OrderPreview>(map);
}

QString kindFromProductType(const QString& productType)
{
    // The order of the tests matters: time_deal also contains deal, so time must be looked for
    // first. An empty or unknown type ends as general.
    const QString t = productType.trimmed().toLower();
    if (t.contains(QLatin1String("time")))
        return QStringLiteral("time_deal");
    if (t.contains(QLatin1String("deal")) || t.contains(QLatin1String("bundle")))
        return QStringLiteral("deal");
    if (t.contains(QLatin1String("composite")))
        return QStringLiteral("composite");
    if (t.contains(QLatin1String("raw")))
        return QStringLiteral("raw");
    return QStringLiteral("general");
}

std::vector<Bundle> bundlesFromOrderPreview(const OrderPreview& preview, const CatalogueLookup& lookup)
{
    std::vector<Bundle> out;
    for (const OrderLinePreview& line : preview.lines) {
        if (line.remainingQty <= 0)
            continue;
        // An empty lookup is allowed and means no catalogue; calling it unchecked would throw.
        const Product* product = lookup ? lookup(line.productId.trimmed()) : nullptr;
        QString name = product ? listingDisplayName(*product) : line.name.trimmed();
        if (name.isEmpty())
            name = line.name.trimmed().isEmpty() ? line.productId : line.name;
        BundleLine bundleLine;
        // The stock item to write off, while sourceProductId below keeps the product the order
        // named.
        bundleLine.productId = product ? inventorySkuId(*product) : line.productId;
        bundleLine.productName = name;
        bundleLine.categoryId = product ? product->categoryId : QString();
        bundleLine.unitCode = product ? product->unitCode : QString();
        bundleLine.wasteAmount = line.unitPrice;
        bundleLine.quantityPerBundle = 1;
        Bundle b;
        b.bundleId = QStringLiteral("order_%1_%2_%3").arg(preview.order.id).arg(line.lineIndex).arg(line.lineKey);
        b.sourceProductId = line.productId;
        b.sourceProductName = name;
        b.sourceKind = product ? classify(*product) : kindFromProductType(line.productType);
        // Capped, and the maximum takes the capped figure, so a fresh bundle always counts as
        // complete.
        b.bundleQuantity = std::min(line.remainingQty, kMaxQuantity);
        b.maxBundleQuantity = b.bundleQuantity;
        b.lines.push_back(std::move(bundleLine));
        out.push_back(std::move(b));
    }
    return out;
}

bool isWholeRemainder(const std::vector<Bundle>& bundles, size_t previewLineCount)
{
    // Bundles at zero are not counted, so with three preview lines and one bundle set to zero the
    // count is 2 and the answer is false. An empty selection is false even for a preview of no
    // lines.
    size_t positive = 0;
    for (const Bundle& b : bundles) {
        if (b.bundleQuantity <= 0)
            continue;
        ++positive;
        const int64_t max = b.maxBundleQuantity.value_or(0);
        if (max < 1 || b.bundleQuantity < max)
            return false;
    }
    return positive > 0 && positive == previewLineCount;
}

} // namespace waste
