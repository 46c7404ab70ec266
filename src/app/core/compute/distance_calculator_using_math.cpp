/*
 * Picks the businesses that deliver to a point and gives each the delivery area that applies. A
 * business with standard charges and at least one area is kept unmeasured; any other has its
 * distance computed, rounded to whole kilometres and matched against its area ids. Both ways fill
 * one list, which is sorted by distance before it becomes the result. An unreadable coordinate or
 * area id met on the way throws, so no partial result comes back.
 */
#include "app/core/compute/distance_calculator_using_math.h"

#include "app/base/json/json_read.h"
#include "app/core/compute/background_compute.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace {

// A coordinate text as a real number; anything else (a word, "nan", an infinity) fails the filter.
double coordinateOf(const Business& business, const QString& text)
{
    bool ok = false;
    const double value = text.trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(value))
        throw DistanceFormatError(
            QStringLiteral("Invalid double: business %1 has the coordinate \"%2\"").arg(business.id, text).toStdString());
    return value;
}

// A distance-range id ("003", "0010") as the whole number it reads as.
int64_t rangeIdOf(const Business& business, const jsonio::JsonMap& area)
{
    const QString id = jsonio::readAnyAsText(jsonio::find(area.get(), "id"));
    const std::optional<int64_t> value = jsonio::parseWholeNumber(id);
    if (!value)
        throw DistanceFormatError(
            QStringLiteral("Invalid integer: business %1 has the delivery area id \"%2\"").arg(business.id, id).toStdString());
    return *value;
}

// A business on its way to the result. The distance is the sort key and stays empty for one kept
// without measuring.
struct Kept {
    Business business;
    std::optional<int> distance;
};

} // namespace

// Takes degrees: one degree of latitude along a meridian gives 6371 * 0.01745, about 111.2 km.
double DistanceCalculatorUsingMath::haversineKm(double lat1, double lng1, double lat2, double lng2)
{
    const double r = kRadiansPerDegree;
    const double dLat = (lat2 - lat1) * r;
    const double dLng = (lng2 - lng1) * r;
    const double a = std::sin(dLat / 2) * std::sin(dLat / 2)
        + std::cos(lat1 * r) * std::cos(lat2 * r) * std::sin(dLng / 2) * std::sin(dLng / 2);
    // Rounding can push `a` just above 1 for points on opposite sides of the globe; without the
    // floor at 0 the square root would be NaN.
    const double c = 2 * std::atan2(std::sqrt(a), std::sqrt(std::max(0.0, 1 - a)));
    return kEarthRadiusKm * c;
}

// 2.4 gives 2, 2.5 gives 3, and 0.3 gives 0, which is returned as 1.
int DistanceCalculatorUsingMath::wholeKilometres(double km)
{
    const double below = std::floor(km);
    const int whole = int(std::fmod(km, 1.0) >= 0.5 ? below + 1 : below);
    return whole == 0 ? 1 : whole;
}

DistanceFilterResult DistanceCalculatorUsingMath::compute(const std::vector<Business>& businesses, double latitude,
                                                          double longitude)
{
    DistanceFilterResult result;
    std::vector<Kept> kept;
    for (const Business& business : businesses) {
        // A business with standard charges takes part whatever its position; the others need
        // both coordinate texts.
        if (!business.useStandardDeliveryCharges
            && (business.addressInfo.latitude.isEmpty() || business.addressInfo.longitude.isEmpty()))
            continue;
        // The first area applies as listed: no radius test, no reading of area ids, and no entry
        // in distanceMap.
        if (business.useStandardDeliveryCharges && !business.areaInfoList.empty()) {
            result.distanceWiseBusinessMap.insert(business.id, business.areaInfoList.front());
            kept.push_back({business, std::nullopt});
            continue;
        }
        // Standard charges without an area are measured like the others, so their coordinates
        // must read too.
        const double lat = coordinateOf(business, business.addressInfo.latitude);
        const double lng = coordinateOf(business, business.addressInfo.longitude);
        const int distance = wholeKilometres(haversineKm(latitude, longitude, lat, lng));
        // The rounded value is tested, so 10.4 km passes as 10 and 10.5 km drops out as 11. Area
        // ids are read only after this, so a bad id matters only within the radius.
        if (distance > kMaxDistanceKm)
            continue;

        Business measured = business;
        std::vector<std::pair<int64_t, jsonio::JsonMap>> areas;
        areas.reserve(measured.areaInfoList.size());
        for (const jsonio::JsonMap& area : measured.areaInfoList)
            areas.emplace_back(rangeIdOf(measured, area), area);
        // Ordered by number, since as text "0010" would come before "003". The search below relies
        // on this order.
        std::stable_sort(areas.begin(), areas.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
        measured.areaInfoList.clear();
        for (const auto& area : areas)
            measured.areaInfoList.push_back(area.second);

        const auto exact = std::find_if(areas.begin(), areas.end(), [distance](const auto& a) { return a.first == distance; });
        // The smallest range that reaches the business: with ids 3, 5 and 10, a distance of 4
        // takes 5. Beyond the largest id, or without areas, the business is dropped.
        const auto reaching = exact != areas.end()
            ? exact
            : std::find_if(areas.begin(), areas.end(), [distance](const auto& a) { return a.first >= distance; });
        if (reaching == areas.end())
            continue;
        result.distanceWiseBusinessMap.insert(measured.id, reaching->second);
        result.distanceMap.insert(measured.id, distance);
        kept.push_back({std::move(measured), distance});
    }
    // 99999 lies above any measured distance, which puts the unmeasured last; equal distances keep
    // their input order.
    std::stable_sort(kept.begin(), kept.end(),
                     [](const Kept& a, const Kept& b) { return a.distance.value_or(99999) < b.distance.value_or(99999); });
    for (Kept& k : kept)
        result.allBusinesses.push_back(std::move(k.business));
    return result;
}

QCoro::Task<DistanceFilterResult> DistanceCalculatorUsingMath::filterBusinessWithinRadius(std::vector<Business> businesses,
                                                                                          double latitude, double longitude)
{
    DistanceFilterArgs args{latitude, longitude, std::move(businesses)};
    // Counted before the call, because `args` is moved from there.
    const int count = int(args.businesses.size());
    return compute::runInBackgroundCompute(&filterBusinessWithinRadiusSync, std::move(args), count);
}

DistanceFilterResult DistanceCalculatorUsingMath::filterBusinessWithinRadiusSync(DistanceFilterArgs args)
{
    return compute(args.businesses, args.latitude, args.longitude);
}
