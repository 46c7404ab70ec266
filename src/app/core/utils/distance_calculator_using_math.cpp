/*
 * Filters businesses by great-circle distance from a delivery point and picks the delivery area
 * that applies to a kept one. A business on standard charges skips the distance work and takes its
 * first area; the others go from coordinate text to kilometres, to a whole number, to an area id.
 * The two maps and the kept list fill in one pass, then a stable sort puts the nearest first. One
 * unreadable coordinate or area id drops the whole result, not just that business.
 */
#include "app/core/utils/distance_calculator_using_math.h"

#include "app/base/json/json_read.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

double radians(double degrees)
{
    return degrees * std::numbers::pi / 180.0;
}

std::optional<double> readCoordinate(const QString& text)
{
    bool ok = false;
    const double value = text.trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    return value;
}

struct Kept {
    Business business;
    std::optional<int> distance;
};

} // namespace

double DistanceCalculatorUsingMath::haversineKm(double lat1, double lng1, double lat2, double lng2)
{
    const double dLat = radians(lat2 - lat1);
    const double dLng = radians(lng2 - lng1);
    const double a = std::sin(dLat / 2) * std::sin(dLat / 2)
        + std::cos(radians(lat1)) * std::cos(radians(lat2)) * std::sin(dLng / 2) * std::sin(dLng / 2);
    // Rounding can push a just above 1 for points on opposite sides of the globe; without the
    // clamp the square root would give NaN.
    const double c = 2 * std::atan2(std::sqrt(a), std::sqrt(std::max(0.0, 1 - a)));
    return kEarthRadiusKm * c;
}

int DistanceCalculatorUsingMath::wholeKilometres(double km)
{
    // 0.3 km gives 0 and is raised to 1, 2.5 gives 3, and 10.49 gives 10, which still passes the
    // limit where 10.5 does not.
    const int whole = int(std::floor(km + 0.5));
    return whole == 0 ? 1 : whole;
}

std::optional<DistanceFilterResult> DistanceCalculatorUsingMath::compute(const std::vector<Business>& businesses, double latitude,
                                                                         double longitude, QString* error)
{
    const auto fail = [error](const QString& message) {
        if (error)
            *error = message;
        return std::optional<DistanceFilterResult>();
    };
    DistanceFilterResult result;
    std::vector<Kept> kept;
    for (const Business& business : businesses) {
        if (business.useStandardDeliveryCharges && !business.areaInfoList.empty()) {
            result.distanceWiseBusinessMap.insert(business.id, business.areaInfoList.front());
            // Kept without a distance: it gets no entry in distanceMap, and its coordinates are
            // not read, so bad ones cannot fail the call.
            kept.push_back({business, std::nullopt});
            continue;
        }
        const QString latText = business.addressInfo.latitude.trimmed();
        const QString lngText = business.addressInfo.longitude.trimmed();
        if (latText.isEmpty() || lngText.isEmpty())
            continue;
        const auto lat = readCoordinate(latText);
        const auto lng = readCoordinate(lngText);
        if (!lat || !lng)
            return fail(QStringLiteral("Invalid coordinates of business ") + business.id);
        const int distance = wholeKilometres(haversineKm(latitude, longitude, *lat, *lng));
        // Recorded before the limit and area checks, so distanceMap also holds businesses that are
        // then left out.
        result.distanceMap.insert(business.id, distance);
        if (distance > kMaxDistanceKm)
            continue;

        std::vector<std::pair<int64_t, const jsonio::JsonMap*>> areas;
        for (const jsonio::JsonMap& area : business.areaInfoList) {
            const auto id = jsonio::parseWholeNumber(jsonio::readAnyAsText(jsonio::find(area.get(), "id")).trimmed());
            if (!id)
                return fail(QStringLiteral("Invalid delivery area id of business ") + business.id);
            areas.emplace_back(*id, &area);
        }
        // With ids 3, 5 and 8, a distance of 4 takes area 5, and 9 takes none, which drops the
        // business. Stability lets the first listed of two equal ids win.
        std::stable_sort(areas.begin(), areas.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
        const jsonio::JsonMap* chosen = nullptr;
        for (const auto& [id, area] : areas)
            if (id == distance) {
                chosen = area;
                break;
            }
        if (!chosen)
            for (const auto& [id, area] : areas)
                if (id >= distance) {
                    chosen = area;
                    break;
                }
        if (!chosen)
            continue;
        result.distanceWiseBusinessMap.insert(business.id, *chosen);
        kept.push_back({business, distance});
    }
    // 99999 stands in for a missing distance and puts standard-charge businesses after the
    // measured ones, which are at most 10.
    std::stable_sort(kept.begin(), kept.end(),
                     [](const Kept& a, const Kept& b) { return a.distance.value_or(99999) < b.distance.value_or(99999); });
    for (Kept& k : kept)
        result.allBusinesses.push_back(std::move(k.business));
    return result;
}

QCoro::Task<std::optional<DistanceFilterResult>>
DistanceCalculatorUsingMath::filterBusinessWithinRadius(std::vector<Business> businesses, double latitude, double longitude,
                                                        QString* error)
{
    // The lists are a handful of businesses; the work is done here on copies of the inputs.
    std::optional<DistanceFilterResult> result = compute(businesses, latitude, longitude, error);
    co_return result;
}
