/*
 * Gives a coordinate pair a readable address by asking the back end for reverse geocoding results
 * and choosing the one whose address components score best. The JSON results are first reduced to
 * component lists, so the choice itself works without JSON. The coordinates as text are the answer
 * whenever the request, its status or its results fail.
 */
#include "app/shell/location/address_geocoding.h"

#include "app/base/json/json_read.h"
#include "app/core/services/location_service.h"
#include "app/core/services/place_pick.h"
#include "app/core/utils/maps_integration_client.h"
#include "framework/log.h"

#include <boost/json.hpp>

namespace kit {

int addressCandidateScore(const std::vector<PlaceAddressComponent>& components)
{
    return LocationService::scoreOf(components);
}

// Returns an index into the input, and nullopt only when the input is empty. Scores of 2, 5 and 5
// give index 1.
std::optional<size_t> chooseBestAddressCandidate(const std::vector<std::vector<PlaceAddressComponent>>& candidates)
{
    if (candidates.empty())
        return std::nullopt;
    size_t best = 0;
    int bestScore = addressCandidateScore(candidates[0]);
    for (size_t i = 1; i < candidates.size(); ++i) {
        const int score = addressCandidateScore(candidates[i]);
        if (score > bestScore) { // strictly: the earlier candidate keeps a tie
            best = i;
            bestScore = score;
        }
    }
    // At a best score of 1 or less, the first candidate with a town type wins whatever its own
    // score; if there is none, the best scorer stands.
    if (bestScore > 1)
        return best;
    // Nothing better than a country: a candidate that at least names a town is more useful.
    for (size_t i = 0; i < candidates.size(); ++i)
        for (const PlaceAddressComponent& c : candidates[i])
            if (c.types.contains(QLatin1String("locality")) || c.types.contains(QLatin1String("sublocality"))
                || c.types.contains(QLatin1String("sublocality_level_1")))
                return i;
    return best;
}

std::optional<size_t> selectBestResultFromJson(const jsonio::Array& results)
{
    std::vector<std::vector<PlaceAddressComponent>> candidates;
    candidates.reserve(results.size());
    // An entry that is not an object becomes an empty component list rather than being skipped, so
    // the chosen index still fits the original array.
    for (const jsonio::Value& r : results)
        candidates.push_back(r.is_object() ? PickResult::fromGeocodingResult(r.get_object()).addressComponents
                                           : std::vector<PlaceAddressComponent>{});
    return chooseBestAddressCandidate(candidates);
}

QString coordinatesText(double latitude, double longitude)
{
    // Always six decimals, so 48.1 and 11.5 become "48.100000, 11.500000".
    return QString::number(latitude, 'f', 6) + QStringLiteral(", ") + QString::number(longitude, 'f', 6);
}

QCoro::Task<QString> addressFromLatLng(double latitude, double longitude)
{
    // Set before anything can fail: the early returns and the exception path all hand back this
    // text, so a caller need not handle a failed lookup separately.
    QString text = coordinatesText(latitude, longitude);
    try {
        const QString uri = BackendGeoHttp::reverseGeocodeUri(latitude, longitude);
        auto fetching = BackendGeoHttp::getGooglePayload(uri);
        const std::optional<boost::json::object> payload = co_await std::move(fetching);
        if (!payload)
            co_return text;
        const auto* status = payload->if_contains("status");
        const auto* results = payload->if_contains("results");
        if (!status || !status->is_string() || status->get_string() != "OK" || !results || !results->is_array()
            || results->get_array().empty())
            co_return text;
        const std::optional<size_t> best = selectBestResultFromJson(results->get_array());
        // The results were checked to be non-empty above, so best holds an index here.
        const jsonio::Value& chosen = results->get_array()[*best];
        const QString formatted =
            chosen.is_object() ? jsonio::readAnyAsText(jsonio::find(chosen.get_object(), "formatted_address")) : QString();
        text = AppUtils::cleanAddressString(formatted);
    } catch (const std::exception& e) {
        qCDebug(lcLocation).noquote() << QStringLiteral("Exception in Reverse Geocoding: ") + QString::fromUtf8(e.what());
    }
    co_return text;
}

} // namespace kit
