/*
 * Reads and writes delivery addresses, cleans their address text and joins their parts into one
 * display line; it also reads the city and subdivision records. Cleaning runs on both reading and
 * writing, while the display line uses the parts as held, only trimmed. The saved addresses sit in
 * one observable list shared by the whole process.
 */
#include "app/models/shipping_address.h"

#include "app/base/json/json_fields.h"
#include "app/base/json/json_read.h"
#include "app/base/json/json_write.h"
#include "framework/clock.h"
#include "framework/rx.h"

#include <QtCore/QRegularExpression>

#include <algorithm>

#include <boost/describe/class.hpp>

using namespace jsonio;

BOOST_DESCRIBE_STRUCT(ShippingAddress, (),
                      (createdDate, id, fullName, contactNo, country, province, city, area, street, floor, address, latitude,
                       longitude, deliveryInstruction, label, linkedWithId))
BOOST_DESCRIBE_STRUCT(GeoCity, (), (id, subdivisionCode, code, name, timezone))
BOOST_DESCRIBE_STRUCT(GeoSubdivision, (), (id, code, name))

ShippingAddress ShippingAddress::empty()
{
    ShippingAddress a;
    // The instant in UTC: a local-time conversion per blank address made reading large order
    // lists wait on the C library's time-zone lock.
    a.createdDate = fw::Clock::instance().now().toUTC();
    return a;
}

// Works from the front: the plus code goes first, then the blanks after it, since the "Unnamed"
// pattern matches only at the very start. "8G7X+2Q, Unnamed Road, Lahore" becomes "Lahore". The
// whole first part is dropped, so a town written after the code goes too; without a comma nothing
// is dropped.
QString ShippingAddress::cleanAddressString(const QString& input)
{
    static const QRegularExpression plusCode(QStringLiteral("^[A-Za-z0-9+\\s\\-]{2,}$"));
    static const QRegularExpression unnamed(QStringLiteral("^(Unnamed\\s+(Road|Street)),\\s*"),
                                            QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression blanks(QStringLiteral("\\s{2,}"));
    QString s = input;
    const qsizetype comma = s.indexOf(QLatin1Char(','));
    if (comma > 0) {
        const QString first = s.left(comma);
        if (first.contains(QLatin1Char('+')) && plusCode.match(first).hasMatch() && first.size() < 26) {
            s = s.mid(comma + 1);
            qsizetype i = 0;
            while (i < s.size() && s.at(i).isSpace())
                ++i;
            s = s.mid(i);
        }
    }
    // Without a match the captured length is 0 and nothing is removed. The pattern needs the
    // comma, so a bare "Unnamed Road" stays.
    s.remove(0, unnamed.match(s).capturedLength());
    s.replace(blanks, QStringLiteral(" "));
    return s.trimmed();
}

// Every text is any value's text; a missing date is now; the address is kept cleaned.
ShippingAddress ShippingAddress::fromMap(const Object& map, ReadStatus& status)
{
    ObjectReader r(map, status);
    ShippingAddress a;
    readFields<AnyTextRules>(r, a, Except<&ShippingAddress::createdDate>{});
    a.createdDate = r.isSet("createdDate") ? r.dateTime("createdDate") : fw::Clock::instance().now().toUTC();
    a.address = cleanAddressString(a.address);
    return a;
}

Object ShippingAddress::toMap() const
{
    Object m = writeFields(*this);
    // Replaces the text just written, because the address member can be set directly without being
    // cleaned.
    m["address"] = str(cleanAddressString(address));
    return m;
}

ShippingAddress ShippingAddress::clone() const
{
    ReadStatus status;
    // Copying by way of the map also cleans the address, so the copy can differ from a source
    // holding uncleaned text.
    return fromMap(toMap(), status);
}

QString ShippingAddress::toString() const
{
    // Each arg call fills all its places in one pass, so a "%1" inside an address is not taken for
    // a place. The second half is filled separately and numbers from %1 again.
    return QStringLiteral("ShippingAddress{createdDate: %1, id: %2, fullName: %3, contactNo: %4, country: %5, "
                          "province: %6, city: %7, area: %8, street: %9")
               .arg(createdDate.toUTC().toString(Qt::ISODateWithMs), id, fullName, contactNo, country, province, city, area,
                    street)
        + QStringLiteral(", floor: %1, address: %2, latitude: %3, longitude: %4, deliveryInstruction: %5, label: %6, "
                         "linkedWithId: %7}")
              .arg(floor, address, latitude, longitude, deliveryInstruction, label, linkedWithId);
}

QString ShippingAddress::displayLine(bool withRegion) const
{
    struct Part {
        QString text;
        bool own; // the floor typed and the place's text: never left to another part
    };
    std::vector<Part> parts{{floor.trimmed(), true}, {street.trimmed(), false}, {area.trimmed(), false},
                            {address.trimmed(), true}, {city.trimmed(), false}};
    if (withRegion) {
        parts.push_back({province.trimmed(), false});
        parts.push_back({country.trimmed(), false});
    }
    const auto holds = [](const QString& in, const QString& words) {
        // Lookarounds rather than \b, so that words starting or ending in a sign still match.
        // "G-9" is found in "G-9 Markaz" but not in "G-90".
        const QRegularExpression asWords(
            QStringLiteral("(?<![\\w])") + QRegularExpression::escape(words) + QStringLiteral("(?![\\w])"),
            QRegularExpression::CaseInsensitiveOption | QRegularExpression::UseUnicodePropertiesOption);
        return in.contains(asWords);
    };
    QStringList kept;
    for (const Part& part : parts) {
        if (part.text.isEmpty())
            continue;
        // Equal texts are settled here, where the first one stays; this holds for the floor and
        // address too.
        if (std::any_of(kept.begin(), kept.end(), [&](const QString& k) { return k.compare(part.text, Qt::CaseInsensitive) == 0; }))
            continue;
        // A street, area, City or country that a longer part already names (a picked place's
        // text usually names its street, area and City) is left to that part.
        const bool named = !part.own && std::any_of(parts.begin(), parts.end(), [&](const Part& other) {
            // Only a strictly longer part counts, otherwise two equal texts would each give way to
            // the other and both vanish. All parts are searched, later ones included: street
            // "Street 5" gives way to address "Street 5, Islamabad".
            return &other != &part && other.text.size() > part.text.size() && holds(other.text, part.text);
        });
        if (!named)
            kept << part.text;
    }
    return kept.join(QStringLiteral(", "));
}

fw::Rx<std::vector<ShippingAddress>>& ShippingAddress::shippingAddresses()
{
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid between calls.
    static fw::Rx<std::vector<ShippingAddress>> list;
    return list;
}

GeoCity GeoCity::fromMap(const Object& map)
{
    return readRecordFields<LenientRules, GeoCity>(map);
}

GeoSubdivision GeoSubdivision::fromMap(const Object& map)
{
    return readRecordFields<LenientRules, GeoSubdivision>(map);
}
