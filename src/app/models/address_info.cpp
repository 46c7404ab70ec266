#include "app/models/address_info.h"

#include "app/base/json/json_read.h"
#include "app/base/json/json_write.h"

using namespace jsonio;

AddressInfo AddressInfo::defaultAddress()
{
    AddressInfo a;
    a.countryCode = QStringLiteral("PK");
    a.countryName = QStringLiteral("Pakistan");
    a.transCountryName = QStringLiteral("transCountryNamePakistan");
    a.cityCode = QStringLiteral("none");
    a.transCityName = QStringLiteral("none");
    return a;
}

AddressInfo AddressInfo::fromMap(const Object& map, ReadStatus& status)
{
    ObjectReader r(map, status);
    AddressInfo a;
    a.countryCode = r.text("countryCode");
    a.countryName = r.text("countryName");
    a.transCountryName = r.text("transCountryName");
    a.cityCode = r.text("cityCode");
    a.cityName = r.text("cityName");
    a.transCityName = r.text("transCityName");
    a.stateCode = r.text("stateCode");
    a.stateName = r.text("stateName");
    a.transStateName = r.text("transStateName");
    a.address = r.text("address");
    a.latitude = r.text("latitude");
    a.longitude = r.text("longitude");
    return a;
}

Object AddressInfo::toMap() const
{
    Object m;
    m["countryCode"] = str(countryCode);
    m["countryName"] = str(countryName);
    m["transCountryName"] = str(transCountryName);
    m["cityCode"] = str(cityCode);
    m["cityName"] = str(cityName);
    m["transCityName"] = str(transCityName);
    m["stateCode"] = str(stateCode);
    m["stateName"] = str(stateName);
    m["transStateName"] = str(transStateName);
    m["address"] = str(address);
    m["latitude"] = str(latitude);
    m["longitude"] = str(longitude);
    return m;
}

QString AddressInfo::toString() const
{
    return QStringLiteral("AddressInfo{countryCode: %1, countryName: %2, cityCode: %3, cityName: %4, address: %5, "
                          "latitude: %6, longitude: %7}")
        .arg(countryCode, countryName, cityCode, cityName, address, latitude, longitude);
}
