/*
 * Reads and writes a deal's optional products as JSON, and picks the description text shown in a
 * listing row.
 */
#include "app/models/optional_product_info.h"

#include "app/base/json/json_fields.h"
#include "app/base/json/json_read.h"
#include "app/base/json/json_write.h"

#include <boost/describe/class.hpp>

using namespace jsonio;

BOOST_DESCRIBE_STRUCT(OptionalProductInfo, (), (productsInfo))

OptionalProductInfo OptionalProductInfo::fromMap(const Object& map, ReadStatus& status)
{
    return readRecordFields<StrictRules, OptionalProductInfo>(map, status);
}

Object OptionalProductInfo::toMap() const
{
    return writeFields(*this);
}

QString OptionalProductInfo::toString() const
{
    return DebugText("OptionalProductInfo").add("productsInfo", debugList(productsInfo)).done();
}

QString ViewProduct::listingDescription(const QString& description, const QString& name)
{
    const QString d = description.trimmed();
    // Both sides are trimmed and lowercased for the test only: " Cola " under the name "cola"
    // gives "---", while " Cold drink " comes back as "Cold drink" with its case kept.
    if (d.isEmpty() || d.toLower() == name.trimmed().toLower())
        return QStringLiteral("---");
    return d;
}
