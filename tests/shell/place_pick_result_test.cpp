// What a picked place and a suggestion carry: a place-details result gives every part it holds, a
// geocoding result only its five (the rest read "null" in the text form), parts that cannot be
// read stay absent; a suggestion keeps the parts nothing here reads. And the picker's map type,
// which steps through the types in their order and says so each time.
#include "app/core/services/place_pick.h"
#include "app/shell/location/search_provider.h"
#include "data/remote/base_client/constants/url_contants.h"
#include "place_picker/place_provider.h"
#include "support/async.h"
#include "support/screen_fixture.h"

#include <boost/json.hpp>

#include <gtest/gtest.h>

#include <iterator>

namespace place_pick_result_test {

// One text feeds both builders, so any difference in the result comes from the builder and not
// from the input. The line breaks inside the raw string fall between JSON members, where the
// parser skips them, and the `\"` in the span reaches the parser as it stands, as JSON's own
// escape.
const char* const kDetails = R"({"place_id":"plc-2",
  "geometry":{"location":{"lat":33.7104,"lng":73.0598},"location_type":"ROOFTOP",
              "viewport":{"northeast":{"lat":33.72,"lng":73.07},"southwest":{"lat":33.7,"lng":73.05}}},
  "formatted_address":"Blue Area, Jinnah Avenue, Islamabad","types":["sublocality","political"],
  "address_components":[{"long_name":"Blue Area","short_name":"BA","types":["sublocality"]}],
  "adr_address":"<span class=\"locality\">Islamabad</span>","formatted_phone_number":"051 1234567","id":"abc",
  "reference":"ref-1","icon":"https://maps.example/icon.png","name":"Blue Area",
  "opening_hours":{"open_now":true,"weekday_text":["Monday: Open 24 hours"]},
  "photos":[{"height":400,"width":600,"photo_reference":"ph-1"}],"international_phone_number":"+92 51 1234567",
  "price_level":2,"rating":4.5,"scope":"GOOGLE","url":"https://maps.example/?cid=1","vicinity":"Jinnah Avenue",
  "utc_offset":300,"website":"https://bluearea.example","reviews":[{"author_name":"A. Khan","rating":5,"text":"Busy"}]})";

// Stops after addressComponents with a comma and no closing brace, so each row that uses it must
// append the rest, from adrAddress on, and close the brace itself. Nested maps and lists are
// written without quotes and with their keys in the order of the JSON.
const QString kFiveParts = QStringLiteral(
    "PickResult{placeId: plc-2, geometry: {location: {lat: 33.7104, lng: 73.0598}, location_type: ROOFTOP, "
    "viewport: {northeast: {lat: 33.72, lng: 73.07}, southwest: {lat: 33.7, lng: 73.05}}}, "
    "formattedAddress: Blue Area, Jinnah Avenue, Islamabad, types: [sublocality, political], "
    "addressComponents: [{long_name: Blue Area, short_name: BA, types: [sublocality]}], ");

TEST(PickResultParts, EachBuilderTakesItsPartsInOrderAndTheRestReadNull)
{
    // The rows hold plain data, so the builder to call is named by this value and chosen in the
    // loop below.
    enum class From { details, geocoding };
    // In the third row a missing list of address parts reads "[]", while missing types read
    // "null": the first is an empty list, the second an absent value. In the last row the latitude
    // is a text, so the whole geometry is dropped, its readable longitude included. Numbers given
    // as texts ("2", "4.5", "300") are not converted, and types given as one text make no list.
    // The name beside them still comes through as Saddar, so one bad part does not spoil the
    // others.
    const struct {
        const char* name;
        From from;
        const char* json;
        QString text;
    } rows[] = {
        {"a place-details result: all its parts", From::details, kDetails,
         kFiveParts
             + QStringLiteral(
                 "adrAddress: <span class=\"locality\">Islamabad</span>, formattedPhoneNumber: 051 1234567, id: abc, "
                 "reference: ref-1, icon: https://maps.example/icon.png, name: Blue Area, "
                 "openingHours: {open_now: true, weekday_text: [Monday: Open 24 hours]}, "
                 "photos: [{height: 400, width: 600, photo_reference: ph-1}], internationalPhoneNumber: +92 51 1234567, "
                 "priceLevel: 2, rating: 4.5, scope: GOOGLE, url: https://maps.example/?cid=1, vicinity: Jinnah Avenue, "
                 "utcOffset: 300, website: https://bluearea.example, reviews: [{author_name: A. Khan, rating: 5, text: Busy}]}")},
        {"the same as a geocoding result: its five parts only", From::geocoding, kDetails,
         kFiveParts
             + QStringLiteral("adrAddress: null, formattedPhoneNumber: null, id: null, reference: null, icon: null, "
                              "name: null, openingHours: null, photos: null, internationalPhoneNumber: null, "
                              "priceLevel: null, rating: null, scope: null, url: null, vicinity: null, utcOffset: null, "
                              "website: null, reviews: null}")},
        {"nothing given", From::details, "{}",
         QStringLiteral("PickResult{placeId: null, geometry: null, formattedAddress: null, types: null, "
                        "addressComponents: [], adrAddress: null, formattedPhoneNumber: null, id: null, reference: null, "
                        "icon: null, name: null, openingHours: null, photos: null, internationalPhoneNumber: null, "
                        "priceLevel: null, rating: null, scope: null, url: null, vicinity: null, utcOffset: null, "
                        "website: null, reviews: null}")},
        {"parts that do not read stay absent", From::details,
         R"({"place_id":null,"geometry":{"location":{"lat":"33.7","lng":73},"viewport":{"northeast":{"lat":1,"lng":2}}},
             "types":"route","price_level":"2","rating":"4.5","utc_offset":"300","reviews":null,"name":"Saddar"})",
         QStringLiteral("PickResult{placeId: null, geometry: null, formattedAddress: null, types: null, "
                        "addressComponents: [], adrAddress: null, formattedPhoneNumber: null, id: null, reference: null, "
                        "icon: null, name: Saddar, openingHours: null, photos: null, internationalPhoneNumber: null, "
                        "priceLevel: null, rating: null, scope: null, url: null, vicinity: null, utcOffset: null, "
                        "website: null, reviews: null}")},
    };
    for (const auto& row : rows) {
        // The parsed value is kept under a name because `as_object()` gives a reference into it;
        // it has to live until the builder is done.
        const boost::json::value v = boost::json::parse(row.json);
        const PickResult place = row.from == From::details ? PickResult::fromPlaceDetailResult(v.as_object())
                                                           : PickResult::fromGeocodingResult(v.as_object());
        // Comparing the whole text checks the order of the parts and the absent ones along with
        // the values.
        EXPECT_EQ(place.toString(), row.text) << row.name;
    }

    // What the program reads of a place is the same whichever builder made it.
    const boost::json::value v = boost::json::parse(kDetails);
    // The braced list keeps both places alive for the whole loop, so the reference to each stays
    // good.
    for (const PickResult& place :
         {PickResult::fromPlaceDetailResult(v.as_object()), PickResult::fromGeocodingResult(v.as_object())}) {
        // Fatal on failure, since the next line dereferences the location; the same goes for the
        // size check before the first address part is read.
        ASSERT_TRUE(place.location);
        EXPECT_EQ(*place.location, (GeoCoordinates{33.7104, 73.0598}));
        EXPECT_EQ(place.formattedAddress, QStringLiteral("Blue Area, Jinnah Avenue, Islamabad"));
        ASSERT_EQ(place.addressComponents.size(), 1u);
        EXPECT_EQ(place.addressComponents[0].longName, QStringLiteral("Blue Area"));
        EXPECT_EQ(place.addressComponents[0].types, QStringList{QStringLiteral("sublocality")});
    }
}

class SuggestionParts : public testsupport::ScreenTest {
protected:
    // The root is given without a version, and requests then go to "/api/v1/...", as the path
    // scripted below shows. A fatal failure here makes gtest skip the test body, so no lookup is
    // sent to an address that was not rebound.
    void SetUp() override { ASSERT_TRUE(UrlContants::rebindFromApiRoot(backend().baseUrl() + QStringLiteral("/api"))); }
};

TEST_F(SuggestionParts, ASuggestionKeepsThePartsItIsNotShownBy)
{
    // The first prediction has every part in good form; the second has a negative distance, a text
    // for the types and an object for the terms. The offsets count from the start of the
    // description: "G-9 Markaz" is 10 characters and the comma and space make 12, where
    // "Islamabad" begins.
    backend().on("GET", "/api/v1/geo/autocomplete", testsupport::ScriptedReply::json(200, R"({"success":true,"data":{
        "status":"OK","predictions":[
        {"description":"G-9 Markaz, Islamabad","place_id":"plc-3","id":"g9","reference":"ref-g9","distance_meters":1200,
         "types":["sublocality","political"],"matched_substrings":[{"offset":0,"length":3}],
         "structured_formatting":{"main_text":"G-9 Markaz","main_text_matched_substrings":[{"offset":0,"length":3}],
                                  "secondary_text":"Islamabad"},
         "terms":[{"offset":0,"value":"G-9 Markaz"},{"offset":12,"value":"Islamabad"}]},
        {"description":"Saddar, Rawalpindi","place_id":"plc-4","distance_meters":-5,"types":"route","terms":{}}]}})"));
    // The provider is a temporary that lives until the end of this statement, and the wait for its
    // answer takes place inside the same statement, so the provider outlasts its own lookup.
    const auto answered = testsupport::await(kit::SearchProvider().fetchSuggestions(QStringLiteral("G-9")));
    ASSERT_TRUE(answered);
    // Both are there: unreadable parts do not cost a suggestion its place in the list.
    ASSERT_EQ(answered->size(), 2u);
    const kit::PlacePrediction& full = (*answered)[0];
    EXPECT_EQ(full.id, QStringLiteral("g9"));
    EXPECT_EQ(full.reference, QStringLiteral("ref-g9"));
    // An optional compared with a plain value is equal only when it holds that value, so an absent
    // distance fails here without being dereferenced.
    EXPECT_EQ(full.distanceMeters, 1200);
    EXPECT_EQ(full.types, (QStringList{QStringLiteral("sublocality"), QStringLiteral("political")}));
    ASSERT_TRUE(full.structuredFormatting);
    // The parentheses keep the commas inside the braces from being taken as separate macro
    // arguments.
    EXPECT_EQ(*full.structuredFormatting,
              (kit::PlaceStructuredFormatting{QStringLiteral("G-9 Markaz"), {kit::PlaceMatch{0, 3}}, QStringLiteral("Islamabad")}));
    EXPECT_EQ(full.terms, (std::vector<kit::PlaceTerm>{{0, QStringLiteral("G-9 Markaz")}, {12, QStringLiteral("Islamabad")}}));
    // What the box shows of it is as before.
    EXPECT_EQ(full.description, QStringLiteral("G-9 Markaz, Islamabad"));
    EXPECT_EQ(full.placeId, QStringLiteral("plc-3"));
    EXPECT_EQ(full.firstMatch, (kit::PlaceMatch{0, 3}));

    const kit::PlacePrediction& bare = (*answered)[1];
    // The -5 is turned into "not given" rather than into 0, which would read as a real distance.
    EXPECT_EQ(bare.distanceMeters, std::nullopt) << "no distance below zero";
    EXPECT_EQ(bare.types, std::nullopt) << "a text is no list of types";
    // An object where a list belongs gives no terms at all, not an empty list. The two checks
    // after this one cover parts whose keys are missing altogether.
    EXPECT_EQ(bare.terms, std::nullopt);
    EXPECT_EQ(bare.structuredFormatting, std::nullopt);
    EXPECT_EQ(bare.id, std::nullopt);
}

TEST(PickerMapType, EachSwitchTakesTheNextTypeAndSaysSo)
{
    PlaceProvider provider;
    provider.setMapType();
    int told = 0;
    // Declared after the provider and the counter, so it is destroyed before both, and the
    // callback's reference to the counter stays good for as long as the subscription exists.
    const fw::Subscription listening = provider.currentMapType.subscribe([&told](const MapType&) { ++told; });
    // Subscribing may itself call the listener with the current value; the presses are counted
    // from here so that the test does not depend on that.
    const int atStart = told;
    // Starts with the type after normal. The fourth press comes back to normal and the fifth goes
    // on to satellite again, which shows that the round closes and that none is not part of it.
    const MapType expected[] = {MapType::satellite, MapType::terrain, MapType::hybrid, MapType::normal, MapType::satellite};
    for (size_t i = 0; i < std::size(expected); ++i) {
        provider.switchMapType();
        EXPECT_EQ(provider.currentMapType.value(), expected[i]) << "press " << i + 1;
        // An exact count, so a press that told its listeners twice would fail as well as one that
        // told nobody.
        EXPECT_EQ(told - atStart, int(i + 1)) << "each press is told";
    }
    // From none, the next type is normal.
    provider.currentMapType.set(MapType::none);
    // The presses above do not lead to none, so it was set directly.
    provider.switchMapType();
    EXPECT_EQ(provider.currentMapType.value(), MapType::normal);
}

} // namespace place_pick_result_test
