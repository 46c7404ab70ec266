#include "app/core/compute/distance_calculator_using_math.h"

#include "app/base/json/json_read.h"
#include "app/core/compute/background_compute.h"
#include "framework/log.h"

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
    const double c = 2 * std::atan2(std::sqrt(a), std::sqrt(std::max(0.0, 1 - a)));
    return kEarthRadiusKm * c;
}

int DistanceCalculatorUsingMath::wholeKilometres(double km)
{
    const int whole = int(std::floor(km + 0.5));
    return whole == 0 ? 1 : whole;
}

DistanceFilterResult DistanceCalculatorUsingMath::compute(const std::vector<Business>& businesses, double latitude,
                                                          double longitude)
{
    DistanceFilterResult result;
    // One business with unreadable numbers is left out and logged; the others still count.
    const auto skip = [&result](const Business& business, const QString& why) {
        qCWarning(lcLocation).noquote() << QStringLiteral("distance filter: skipped business %1: %2").arg(business.id, why);
        result.skipped << business.id;
    };
    std::vector<Kept> kept;
    for (const Business& business : businesses) {
        if (business.useStandardDeliveryCharges && !business.areaInfoList.empty()) {
            result.distanceWiseBusinessMap.insert(business.id, business.areaInfoList.front());
            kept.push_back({business, std::nullopt});
            continue;
        }
        const QString latText = business.addressInfo.latitude.trimmed();
        const QString lngText = business.addressInfo.longitude.trimmed();
        if (latText.isEmpty() || lngText.isEmpty())
            continue;
        const auto lat = readCoordinate(latText);
        const auto lng = readCoordinate(lngText);
        if (!lat || !lng) {
            skip(business, QStringLiteral("invalid coordinates"));
            continue;
        }
        const int distance = wholeKilometres(haversineKm(latitude, longitude, *lat, *lng));
        if (distance > kMaxDistanceKm)
            continue;

        std::vector<std::pair<int64_t, const jsonio::JsonMap*>> areas;
        bool readable = true;
        for (const jsonio::JsonMap& area : business.areaInfoList) {
            const auto id = jsonio::parseWholeNumber(jsonio::readAnyAsText(jsonio::find(area.get(), "id")).trimmed());
            if (!id) {
                readable = false;
                break;
            }
            areas.emplace_back(*id, &area);
        }
        if (!readable) {
            skip(business, QStringLiteral("invalid delivery area id"));
            continue;
        }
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
        result.distanceMap.insert(business.id, distance);
        kept.push_back({business, distance});
    }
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
    const int count = int(args.businesses.size());
    return compute::runInBackgroundCompute(&filterBusinessWithinRadiusSync, std::move(args), count);
}

DistanceFilterResult DistanceCalculatorUsingMath::filterBusinessWithinRadiusSync(DistanceFilterArgs args)
{
    return compute(args.businesses, args.latitude, args.longitude);
}
