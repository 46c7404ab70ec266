/*
 * Reads a delivery area from JSON, writes it back and words its delivery estimate; the charge is
 * the one field with a reading rule of its own, the others are taken as text.
 */
#include "app/models/area_info.h"

#include "app/base/json/json_read.h"
#include "framework/ui_text.h"

#include <boost/json.hpp>

AreaInfo AreaInfo::fromMap(const jsonio::Object& map, jsonio::ReadStatus& status)
{
    jsonio::ObjectReader r(map, status);
    AreaInfo a;
    a.id = r.anyText("id");
    a.name = r.anyText("name");
    a.cityCode = r.anyText("cityCode");
    a.estimatedDeliveryTime = r.anyText("estimatedDeliveryTime");
    a.deliveryTimeType = r.anyText("deliveryTimeType");
    const jsonio::Value* charge = r.find("deliveryCharges");
    if (jsonio::isSet(charge)) {
        std::optional<Decimal> amount = jsonio::numberAsDecimal(*charge);
        // The charge may also come as text, and trimming lets " 150 " count as 150. Text that
        // holds no number leaves the amount empty and ends in the failure below.
        if (!amount && charge->is_string())
            amount = jsonio::parseDecimalText(jsonio::toQString(charge->get_string()).trimmed());
        // A fraction is dropped, not rounded: 149.9 is kept as 149.
        if (amount)
            a.deliveryCharges = amount->truncated();
        else
            r.fail("deliveryCharges", QStringLiteral("not a number"));
    }
    return a;
}

jsonio::Object AreaInfo::toMap() const
{
    jsonio::Object m;
    m["id"] = jsonio::toJsonString(id);
    m["name"] = jsonio::toJsonString(name);
    m["cityCode"] = jsonio::toJsonString(cityCode);
    m["estimatedDeliveryTime"] = jsonio::toJsonString(estimatedDeliveryTime);
    m["deliveryTimeType"] = jsonio::toJsonString(deliveryTimeType);
    // Written as a number, so a charge that was read from text does not go back as text.
    m["deliveryCharges"] = deliveryCharges;
    return m;
}

QString AreaInfo::getTranslatedDeliveryTime() const
{
    QString unit;
    if (deliveryTimeType == QLatin1String("01"))
        unit = fw::text("textDays");
    else if (deliveryTimeType == QLatin1String("02"))
        unit = fw::text("textHours");
    else if (deliveryTimeType == QLatin1String("03"))
        unit = fw::text("textMinutes");
    return estimatedDeliveryTime + QLatin1Char(' ') + unit;
}

QString AreaInfo::toString() const
{
    // The values go in with a single arg call, so a %1 inside a name is printed as it stands and
    // not filled in.
    return QStringLiteral("AreaInfo{id: %1, name: %2, cityCode: %3, deliveryCharges: %4, estimatedDeliveryTime: %5, "
                          "deliveryTimeType: %6}")
        .arg(id, name, cityCode, QString::number(deliveryCharges), estimatedDeliveryTime, deliveryTimeType);
}
