#include "app/modules/waste/shared/order_waste.h"

#include "app/base/decimal.h"
#include "app/base/json/json_read.h"

namespace waste {

namespace {

const jsonio::Value* orderWasteField(const jsonio::Object& map, std::string_view key)
{
    const jsonio::Value* v = map.if_contains(key);
    return v && !v->is_null() ? v : nullptr;
}

QString orderWasteText(const jsonio::Object& map, std::string_view key)
{
    return jsonio::readAnyAsText(orderWasteField(map, key));
}

int64_t orderWasteCount(const jsonio::Object& map, std::string_view key)
{
    const jsonio::Value* v = orderWasteField(map, key);
    if (v && v->is_double())
        return int64_t(v->as_double());
    return jsonio::coerceToInt(v, 0);
}

} // namespace

EligibleOrder EligibleOrder::fromMap(const jsonio::Object& map)
{
    EligibleOrder o;
    o.id = orderWasteText(map, "id");
    o.orderNo = orderWasteCount(map, "orderNo");
    o.reference = orderWasteText(map, "reference");
    o.workflowState = orderWasteText(map, "workflowState");
    o.receiverName = orderWasteText(map, "receiverName");
    o.deliveryType = orderWasteText(map, "deliveryType");
    if (const jsonio::Value* v = orderWasteField(map, "createdDate"); v && v->is_string() && !v->as_string().empty())
        o.createdDate = jsonio::parseIsoDateTime(jsonio::toQString(v->as_string()));
    o.lineCount = orderWasteCount(map, "lineCount");
    return o;
}

OrderLinePreview OrderLinePreview::fromMap(const jsonio::Object& map)
{
    OrderLinePreview l;
    l.lineIndex = orderWasteCount(map, "lineIndex");
    l.lineKey = orderWasteText(map, "lineKey");
    l.productId = orderWasteText(map, "productId");
    l.name = orderWasteText(map, "name");
    l.productType = orderWasteText(map, "productType");
    l.remainingQty = orderWasteCount(map, "remainingQty");
    l.unitPrice = jsonio::readNumberOrParsedDecimal(orderWasteField(map, "unitPrice")).roundedHalfAwayFromZero();
    return l;
}

OrderPreview OrderPreview::fromMap(const jsonio::Object& map)
{
    OrderPreview p;
    const jsonio::Value* order = orderWasteField(map, "order");
    p.order = EligibleOrder::fromMap(order && order->is_object() ? order->as_object() : jsonio::Object());
    if (const jsonio::Value* lines = orderWasteField(map, "lines"); lines && lines->is_array())
        for (const jsonio::Value& line : lines->as_array())
            if (line.is_object())
                p.lines.push_back(OrderLinePreview::fromMap(line.as_object()));
    return p;
}

QString kindFromProductType(const QString& productType)
{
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
        const Product* product = lookup ? lookup(line.productId.trimmed()) : nullptr;
        QString name = product ? listingDisplayName(*product) : line.name.trimmed();
        if (name.isEmpty())
            name = line.name.trimmed().isEmpty() ? line.productId : line.name;
        BundleLine bundleLine;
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
        b.bundleQuantity = std::min(line.remainingQty, kMaxQuantity);
        b.maxBundleQuantity = b.bundleQuantity;
        b.lines.push_back(std::move(bundleLine));
        out.push_back(std::move(b));
    }
    return out;
}

bool isWholeRemainder(const std::vector<Bundle>& bundles, size_t previewLineCount)
{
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
