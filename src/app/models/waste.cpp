#include "app/models/waste.h"

#include "app/base/json/json_read.h"
#include "app/base/json/json_write.h"
#include "app/models/drop_down.h"
#include "app/models/period_charts.h"
#include "framework/clock.h"

using namespace jsonio;

namespace {

std::vector<period_charts::Entry> entriesOf(const std::vector<Waste>& list)
{
    std::vector<period_charts::Entry> out;
    out.reserve(list.size());
    for (const Waste& w : list)
        out.push_back({w.createdDate, w.value()});
    return out;
}

} // namespace

Waste Waste::empty()
{
    Waste w;
    w.createdDate = fw::Clock::instance().now().toUTC();
    return w;
}

Waste Waste::fromMap(const Object& map, ReadStatus& status)
{
    ObjectReader r(map, status);
    Waste w;
    w.id = r.text("id");
    w.createdDate = r.timestamp("createdDate");
    w.businessId = r.text("businessId");
    w.productId = r.text("productId");
    w.productName = r.text("productName");
    w.categoryId = r.text("categoryId");
    w.unitCode = r.text("unitCode");
    w.reasonCode = r.text("reasonCode");
    w.wasteQuantity = r.strictInt("wasteQuantity");
    w.wasteAmount = r.strictInt("wasteAmount");
    w.orderId = r.text("orderId");
    w.orderNo = r.strictInt("orderNo");
    w.customerName = r.anyText("customerName");
    w.wasteSource = r.text("wasteSource", QStringLiteral("manual"));
    w.sourceProductId = r.text("sourceProductId");
    w.sourceProductName = r.text("sourceProductName");
    w.sourceKind = r.text("sourceKind");
    w.sourceBundleQuantity = r.strictInt("sourceBundleQuantity");
    w.wasteBatchId = r.text("wasteBatchId");
    return w;
}

QString Waste::toString() const
{
    return QStringLiteral("Waste(id: %1, createdDate: %2, businessId: %3, productId: %4, productName: %5, "
                          "categoryId: %6, unitCode: %7, reasonCode: %8, wasteQuantity: %9")
               .arg(id, createdDate.toUTC().toString(Qt::ISODateWithMs), businessId, productId, productName, categoryId, unitCode,
                    reasonCode, QString::number(wasteQuantity))
        + QStringLiteral(", wasteAmount: %1)").arg(wasteAmount);
}

Object Waste::prepareGraphDataForWaste(const std::vector<Waste>& list, const QTimeZone& zone)
{
    return period_charts::barChart(entriesOf(list), QStringLiteral("Waste"), zone);
}

WasteSkuShortage WasteSkuShortage::fromMap(const Object& map)
{
    WasteSkuShortage s;
    s.productId = readAnyAsText(find(map, "productId"));
    s.productName = readAnyAsText(find(map, "productName"));
    s.available = coerceToInt(find(map, "available"));
    s.requested = coerceToInt(find(map, "requested"));
    return s;
}

QString WasteSkuShortage::displayName() const
{
    const QString name = productName.trimmed();
    if (!name.isEmpty())
        return name;
    const QString id = productId.trimmed();
    return id.isEmpty() ? QStringLiteral("item") : id;
}
