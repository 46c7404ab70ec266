// The one line an address is read by on staff screens and as a rider's destination: the floor,
// street and area, then the place, City and (for a destination) the region, none empty or twice.
// How a part already named is left out is pinned with the address pickers' cases.
#include "app/models/shipping_address.h"

#include <gtest/gtest.h>

namespace shipping_address_line {

TEST(ShippingAddressLine, EveryPartOnceAndNoEmptyOne)
{
    struct Case {
        const char* name;
        ShippingAddress address;
        const char* line;
        const char* destination;
    };
    const auto parts = [](const char* floor, const char* street, const char* area, const char* address, const char* city,
                          const char* province, const char* country) {
        ShippingAddress a = ShippingAddress::empty();
        a.floor = QString::fromUtf8(floor);
        a.street = QString::fromUtf8(street);
        a.area = QString::fromUtf8(area);
        a.address = QString::fromUtf8(address);
        a.city = QString::fromUtf8(city);
        a.province = QString::fromUtf8(province);
        a.country = QString::fromUtf8(country);
        return a;
    };
    const Case cases[] = {
        {"a place picked on the map with the floor and street typed",
         parts("Flat 3", "Street 21", "G-9", "G-9 Markaz, Islamabad", "Islamabad", "", "Pakistan"),
         "Flat 3, Street 21, G-9 Markaz, Islamabad", "Flat 3, Street 21, G-9 Markaz, Islamabad, Pakistan"},
        {"a place text without its City", parts("", "", "", "House 12, Street 5, F-7/2", "Islamabad", "", "Pakistan"),
         "House 12, Street 5, F-7/2, Islamabad", "House 12, Street 5, F-7/2, Islamabad, Pakistan"},
        {"an area the place does not name", parts("2nd floor", "", "Blue Area", "Office 4, Jinnah Avenue", "Islamabad", "ICT", ""),
         "2nd floor, Blue Area, Office 4, Jinnah Avenue, Islamabad", "2nd floor, Blue Area, Office 4, Jinnah Avenue, Islamabad, ICT"},
        {"a country the place names", parts("", "", "", "F-7 Markaz, Islamabad, Pakistan", "Islamabad", "", "Pakistan"),
         "F-7 Markaz, Islamabad, Pakistan", "F-7 Markaz, Islamabad, Pakistan"},
        {"the City alone", parts("", "", "", "", "Lahore", "Punjab", "Pakistan"), "Lahore", "Lahore, Punjab, Pakistan"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.address.displayLine(), QString::fromUtf8(c.line)) << c.name;
        EXPECT_EQ(c.address.displayLine(true), QString::fromUtf8(c.destination)) << c.name;
    }
}

} // namespace shipping_address_line
