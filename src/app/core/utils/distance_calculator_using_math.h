// The radius filter of businesses around a delivery point: which businesses deliver there,
// nearest first, with the delivery area that applies and the distance in whole kilometres.
#pragma once

#include "app/models/business.h"

#include <QtCore/QMap>
#include <QtCore/QString>

#include <optional>
#include <vector>

#include <qcoro/qcorotask.h>

struct DistanceFilterResult {
    std::vector<Business> allBusinesses;
    // Business id to the delivery area (its JSON map) that applies.
    QMap<QString, jsonio::JsonMap> distanceWiseBusinessMap;
    // Business id to the distance in whole kilometres.
    QMap<QString, int> distanceMap;
};

class DistanceCalculatorUsingMath {
public:
    static constexpr double kEarthRadiusKm = 6371.0;
    static constexpr int kMaxDistanceKm = 10;

    // Nothing when a latitude, longitude or area id does not read as a number; `error` then
    // says which.
    QCoro::Task<std::optional<DistanceFilterResult>> filterBusinessWithinRadius(std::vector<Business> businesses, double latitude,
                                                                                double longitude, QString* error = nullptr);

    // The filter itself, pure.
    static std::optional<DistanceFilterResult> compute(const std::vector<Business>& businesses, double latitude, double longitude,
                                                       QString* error = nullptr);
    // Great-circle distance in kilometres.
    static double haversineKm(double lat1, double lng1, double lat2, double lng2);
    // Rounded half up to whole kilometres, 0 counted as 1.
    static int wholeKilometres(double km);
};
