#include "app/core/inventory/service_charge_config.h"

#include "app/base/json/json_read.h"
#include "app/base/json/json_write.h"

#include <algorithm>

using namespace jsonio;

namespace {

// Settings screens and older back ends wrote the switch as a boolean, a count or a word.
bool parseEnabled(const Value* v)
{
    if (!v)
        return false;
    if (v->is_bool())
        return v->get_bool();
    if (v->is_int64())
        return v->get_int64() > 0;
    if (v->is_uint64())
        return v->get_uint64() > 0;
    if (v->is_double())
        return v->get_double() > 0;
    if (v->is_string()) {
        const QString word = toQString(v->get_string()).trimmed().toLower();
        return word == QLatin1String("true") || word == QLatin1String("1") || word == QLatin1String("yes")
            || word == QLatin1String("on");
    }
    return false;
}

bool isDineIn(const QString& orderType)
{
    const QString t = orderType.trimmed().toUpper();
    return t.isEmpty() || t == QLatin1String("IN_STORE") || t == QLatin1String("DINE_IN");
}

} // namespace

ServiceChargeConfig ServiceChargeConfig::fromMap(const Object& map)
{
    ServiceChargeConfig c;
    c.enabled = parseEnabled(find(map, "enabled"));
    c.name = readAnyAsText(find(map, "name"), c.name);
    c.type = readAnyAsText(find(map, "type"), c.type);
    // A rate that is not a finite decimal ("abc", "inf", 1e400) charges nothing.
    c.rate = readNumberOrParsedDecimal(find(map, "rate"));
    c.appliesTo = readAnyAsText(find(map, "appliesTo"), c.appliesTo);
    c.isWaivable = readNotExactlyFalse(find(map, "isWaivable"));
    return c;
}

Object ServiceChargeConfig::toMap() const
{
    Object m;
    m["enabled"] = enabled;
    m["name"] = str(name);
    m["type"] = str(type);
    m["rate"] = rate.toDouble();
    m["appliesTo"] = str(appliesTo);
    m["isWaivable"] = isWaivable;
    return m;
}

int64_t ServiceChargeConfig::computeAmount(const QString& orderType, int64_t guestCount, int64_t chargeableAmount) const
{
    if (!enabled || rate <= Decimal())
        return 0;
    const bool dineIn = isDineIn(orderType);
    if (appliesTo == QLatin1String("dine_in") && !dineIn)
        return 0;
    if (appliesTo == QLatin1String("takeaway_only") && dineIn)
        return 0;
    if (type == QLatin1String("percentage"))
        return rate.timesWholeRounded(std::max<int64_t>(chargeableAmount, 0), 100);
    if (type == QLatin1String("fixed"))
        return rate.roundedHalfAwayFromZero();
    if (type == QLatin1String("per_person"))
        return rate.timesWholeRounded(std::max<int64_t>(guestCount, 1));
    return 0;
}
