// The place a pick in the business form's country, state and city lists stands for: the listed
// one with all its fields, or, when the list no longer holds it, one made of the choice itself.
#include "app/modules/business_onboarding/shared/controllers/geography_pick.h"

#include "app/models/geo_country.h"
#include "app/models/shipping_address.h"

#include <gtest/gtest.h>

namespace {

// pickedPlace compares the choice's code with the field named by the member pointer. On a match
// the listed place comes back whole; otherwise a new one is made with the code and the label of
// the choice, its other fields at their defaults.
TEST(GeographyPick, AListedPlaceKeepsItsFieldsAndAnUnlistedOneIsMadeOfTheChoice)
{
    const std::vector<GeoCity> cities = {
        {.id = QStringLiteral("c1"), .subdivisionCode = QStringLiteral("ON"), .code = QStringLiteral("TOR"),
         .name = QStringLiteral("Toronto"), .timezone = QStringLiteral("America/Toronto")},
        {.id = QStringLiteral("c2"), .subdivisionCode = QStringLiteral("QC"), .code = QStringLiteral("MTL"),
         .name = QStringLiteral("Montreal"), .timezone = QStringLiteral("America/Montreal")},
    };
    const GeoCity listed = geography_pick::pickedPlace(cities, &GeoCity::code, DropDown(QStringLiteral("MTL"), QStringLiteral("shown")));
    EXPECT_EQ(listed.id, QStringLiteral("c2"));
    EXPECT_EQ(listed.name, QStringLiteral("Montreal")) << "the list's own name, not the label shown";
    EXPECT_EQ(listed.timezone, QStringLiteral("America/Montreal"));
    EXPECT_EQ(listed.subdivisionCode, QStringLiteral("QC"));

    // No city has the code OTT, so the label becomes the name, and the id and the time zone stay
    // empty.
    const GeoCity made = geography_pick::pickedPlace(cities, &GeoCity::code, DropDown(QStringLiteral("OTT"), QStringLiteral("Ottawa")));
    EXPECT_EQ(made.code, QStringLiteral("OTT"));
    EXPECT_EQ(made.name, QStringLiteral("Ottawa"));
    EXPECT_TRUE(made.id.isEmpty());
    EXPECT_TRUE(made.timezone.isEmpty());

    // A city's id is not its code: only the code field named is compared.
    const GeoCity byCode = geography_pick::pickedPlace(cities, &GeoCity::code, DropDown(QStringLiteral("c1"), QStringLiteral("c1")));
    // "c1" is Toronto's id. A match by id would have returned the code TOR and a time zone.
    EXPECT_EQ(byCode.code, QStringLiteral("c1"));
    EXPECT_TRUE(byCode.timezone.isEmpty());
}

// The same lookup through another member, iso2, which shows that the field compared is the
// caller's choice.
TEST(GeographyPick, ACountryIsFoundByItsTwoLetterCodeAndAMadeOneHasANewCountrysDefaults)
{
    GeoCountry canada{.id = QStringLiteral("7"), .iso2 = QStringLiteral("CA"), .name = QStringLiteral("Canada"),
                      .defaultTimezone = QStringLiteral("America/Toronto"),
                      .subdivisionLabel = QStringLiteral("Province"), .hasSubdivisions = true};
    const std::vector<GeoCountry> countries = {canada};
    // Comparing the whole country covers its remaining fields in one go; the label "x" must leave
    // no trace.
    EXPECT_EQ(geography_pick::pickedPlace(countries, &GeoCountry::iso2, DropDown(QStringLiteral("CA"), QStringLiteral("x"))),
              canada);
    const GeoCountry made =
        geography_pick::pickedPlace(countries, &GeoCountry::iso2, DropDown(QStringLiteral("NZ"), QStringLiteral("New Zealand")));
    EXPECT_EQ(made.iso2, QStringLiteral("NZ"));
    EXPECT_EQ(made.name, QStringLiteral("New Zealand"));
    // Compared with a newly made GeoCountry and not with a written text, so the test follows the
    // default if that changes.
    EXPECT_EQ(made.subdivisionLabel, GeoCountry{}.subdivisionLabel);
    EXPECT_FALSE(made.hasSubdivisions);

    // An empty list is allowed: nothing can match, so the state is made of the choice.
    const std::vector<GeoSubdivision> none;
    const GeoSubdivision state =
        geography_pick::pickedPlace(none, &GeoSubdivision::code, DropDown(QStringLiteral("ON"), QStringLiteral("Ontario")));
    EXPECT_EQ(state.code, QStringLiteral("ON"));
    EXPECT_EQ(state.name, QStringLiteral("Ontario"));
}

} // namespace
