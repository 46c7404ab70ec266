/*
 * Reads waste entries and stock shortages from JSON, and hands waste entries on to the shared
 * period charts. For the bar chart and the growth card, each entry is first reduced to its date
 * and its value, and period_charts does the grouping and comparing. The texts made here serve
 * people: a reason's label, a shortage's name and a one-line dump of an entry.
 */
#include "app/models/waste.h"

#include "app/base/json/json_fields.h"
#include "app/base/json/json_read.h"
#include "app/base/json/json_write.h"
#include "app/models/drop_down.h"
#include "app/models/period_charts.h"
#include "framework/clock.h"

#include <boost/describe/class.hpp>

using namespace jsonio;

BOOST_DESCRIBE_STRUCT(Waste, (),
                      (id, createdDate, businessId, productId, productName, categoryId, unitCode, reasonCode, wasteQuantity,
                       wasteAmount, orderId, orderNo, customerName, wasteSource, sourceProductId, sourceProductName, sourceKind,
                       sourceBundleQuantity, wasteBatchId))
BOOST_DESCRIBE_STRUCT(WasteSkuShortage, (), (productId, productName, available, requested))

namespace {

// The figure charted is value(), not the quantity: 3 units at 50 count as 150. Chart and growth
// card both go through here, so they work from the same amounts.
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

// The customer's name is any value's text.
Waste Waste::fromMap(const Object& map, ReadStatus& status)
{
    ObjectReader r(map, status);
    Waste w;
    readFields<TimestampRules>(r, w, Except<&Waste::customerName>{});
    w.customerName = r.anyText("customerName");
    return w;
}

QString Waste::toString() const
{
    // The nine values go in with one arg() call, which replaces all markers in a single pass, so a
    // product name holding "%1" stays as it is. The amount is put into its own literal before the
    // two parts are joined, for the same reason.
    return QStringLiteral("Waste(id: %1, createdDate: %2, businessId: %3, productId: %4, productName: %5, "
                          "categoryId: %6, unitCode: %7, reasonCode: %8, wasteQuantity: %9")
               .arg(id, createdDate.toUTC().toString(Qt::ISODateWithMs), businessId, productId, productName, categoryId, unitCode,
                    reasonCode, QString::number(wasteQuantity))
        + QStringLiteral(", wasteAmount: %1)").arg(wasteAmount);
}

QString Waste::getReasonLabel(const std::vector<DropDown>& wasteReasons) const
{
    for (const DropDown& d : wasteReasons)
        if (d.id == reasonCode)
            return d.label;
    return {};
}

Object Waste::prepareGraphDataForWaste(const std::vector<Waste>& list, const QTimeZone& zone)
{
    return period_charts::barChart(entriesOf(list), QStringLiteral("Waste"), zone);
}

Object Waste::calculateWasteGrowth(const QDateTime& end, const QDateTime& start, const std::vector<Waste>& list)
{
    return period_charts::growth(end, start, entriesOf(list),
                                 {QStringLiteral("Total Waste"), QStringLiteral("assets/common/images/ic_credit_top_card.png")});
}

WasteSkuShortage WasteSkuShortage::fromMap(const Object& map)
{
    return readRecordFields<CoercingRules, WasteSkuShortage>(map);
}

QString WasteSkuShortage::displayName() const
{
    // The result is never empty, so messages can use it without a check.
    const QString name = productName.trimmed();
    if (!name.isEmpty())
        return name;
    const QString id = productId.trimmed();
    return id.isEmpty() ? QStringLiteral("item") : id;
}
