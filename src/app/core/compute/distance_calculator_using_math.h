// The radius filter of businesses around a delivery point: which businesses deliver there,
// nearest first, with the delivery area that applies and the distance in whole kilometres.
#pragma once

#include "app/models/business.h"

#include <QtCore/QMap>
#include <QtCore/QString>

#include <stdexcept>
#include <vector>

#include <qcoro/qcorotask.h>

struct DistanceFilterResult {
    // The businesses kept, nearest first (those without a measured distance last); a measured
    // business's areas come ordered by their distance-range id.
    std::vector<Business> allBusinesses;
    // Business id to the delivery area (its JSON map) that applies.
    QMap<QString, jsonio::JsonMap> distanceWiseBusinessMap;
    // Business id to the distance in whole kilometres, for the measured businesses kept.
    QMap<QString, int> distanceMap;
};

struct DistanceFilterArgs {
    double latitude = 0;
    double longitude = 0;
    std::vector<Business> businesses;
};

// A business's latitude, longitude or delivery-area id that does not read as a number. The
// whole filter fails with it: leaving that one business out would tell the caller it does not
// deliver there, when in truth its record cannot be measured; the caller decides what follows.
class DistanceFormatError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class DistanceCalculatorUsingMath {
public:
    static constexpr double kEarthRadiusKm = 6371.0;
    static constexpr double kRadiansPerDegree = 0.017453292519943295;
    static constexpr int kMaxDistanceKm = 10;

    // Through the compute helper (a worker thread for long lists). Fails with DistanceFormatError
    // when a business's coordinates or area ids do not read.
    QCoro::Task<DistanceFilterResult> filterBusinessWithinRadius(std::vector<Business> businesses, double latitude,
                                                                 double longitude);

    // The filter itself, pure; throws DistanceFormatError as above.
    static DistanceFilterResult filterBusinessWithinRadiusSync(DistanceFilterArgs args);
    static DistanceFilterResult compute(const std::vector<Business>& businesses, double latitude, double longitude);
    // Great-circle distance in kilometres.
    static double haversineKm(double lat1, double lng1, double lat2, double lng2);
    // Up to the next whole kilometre from a fraction of one half, down below it; 0 counted as 1.
    static int wholeKilometres(double km);
};
