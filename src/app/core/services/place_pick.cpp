#include "app/core/services/place_pick.h"

#include "app/base/json/json_read.h"

#include <boost/json.hpp>

#include <cmath>

PickResult PickResult::fromGeocodingResult(const jsonio::Object& result)
{
    PickResult pick;
    pick.placeId = jsonio::readAnyAsText(jsonio::find(result, "place_id"));
    pick.formattedAddress = jsonio::readAnyAsText(jsonio::find(result, "formatted_address"));
    const jsonio::Value* geometry = jsonio::find(result, "geometry");
    if (geometry && geometry->is_object()) {
        const jsonio::Value* location = jsonio::find(geometry->get_object(), "location");
        if (location && location->is_object()) {
            const jsonio::Value* lat = jsonio::find(location->get_object(), "lat");
            const jsonio::Value* lng = jsonio::find(location->get_object(), "lng");
            if (lat && lng && lat->is_number() && lng->is_number()) {
                const double la = lat->to_number<double>();
                const double lo = lng->to_number<double>();
                if (std::isfinite(la) && std::isfinite(lo))
                    pick.location = GeoCoordinates{la, lo};
            }
        }
    }
    const jsonio::Value* components = jsonio::find(result, "address_components");
    if (components && components->is_array()) {
        for (const jsonio::Value& c : components->get_array()) {
            if (!c.is_object())
                continue;
            PlaceAddressComponent part;
            part.longName = jsonio::readAnyAsText(jsonio::find(c.get_object(), "long_name"));
            part.types = jsonio::readItemTexts(jsonio::find(c.get_object(), "types"));
            pick.addressComponents.push_back(std::move(part));
        }
    }
    return pick;
}
