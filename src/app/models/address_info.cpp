#include "app/models/address_info.h"

#include "app/base/json/json_fields.h"
#include "app/base/json/json_read.h"
#include "app/base/json/json_write.h"

#include <boost/describe/class.hpp>

using namespace jsonio;

BOOST_DESCRIBE_STRUCT(AddressInfo, (),
                      (countryCode, countryName, transCountryName, cityCode, cityName, transCityName, stateCode, stateName,
                       transStateName, address, latitude, longitude))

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
    return readRecordFields<StrictRules, AddressInfo>(map, status);
}

Object AddressInfo::toMap() const
{
    return writeFields(*this);
}

QString AddressInfo::toString() const
{
    return QStringLiteral("AddressInfo{countryCode: %1, countryName: %2, cityCode: %3, cityName: %4, address: %5, "
                          "latitude: %6, longitude: %7}")
        .arg(countryCode, countryName, cityCode, cityName, address, latitude, longitude);
}
