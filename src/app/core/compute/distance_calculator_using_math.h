// The radius filter of businesses around a delivery point: which businesses deliver there,
// nearest first, with the delivery area that applies and the distance in whole kilometres.
#pragma once

#include "app/models/business.h"

#include <QtCore/QMap>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <optional>
#include <vector>

#include <qcoro/qcorotask.h>

struct DistanceFilterResult {
    std::vector<Business> allBusinesses;
    // Business id to the delivery area (its JSON map) that applies.
    QMap<QString, jsonio::JsonMap> distanceWiseBusinessMap;
    // Business id to the distance in whole kilometres, for the measured businesses kept.
    QMap<QString, int> distanceMap;
    // Ids of businesses left out because their coordinates or area ids do not read.
    QStringList skipped;
};

struct DistanceFilterArgs {
    double latitude = 0;
    double longitude = 0;
    std::vector<Business> businesses;
};

class DistanceCalculatorUsingMath {
public:
    static constexpr double kEarthRadiusKm = 6371.0;
    static constexpr int kMaxDistanceKm = 10;

    // Through the compute helper (a worker thread for long lists). A business whose latitude,
    // longitude or area id does not read as a number is left out and logged.
    QCoro::Task<DistanceFilterResult> filterBusinessWithinRadius(std::vector<Business> businesses, double latitude,
                                                                 double longitude);

    // The filter itself, pure.
    static DistanceFilterResult filterBusinessWithinRadiusSync(DistanceFilterArgs args);
    static DistanceFilterResult compute(const std::vector<Business>& businesses, double latitude, double longitude);
    // Great-circle distance in kilometres.
    static double haversineKm(double lat1, double lng1, double lat2, double lng2);
    // Rounded half up to whole kilometres, 0 counted as 1.
    static int wholeKilometres(double km);
};
