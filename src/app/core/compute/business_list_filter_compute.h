// The restaurant lists' sort, search and filter as plain functions from one message to one
// result, so they run the same on a worker thread or on the UI thread (background_compute.h).
// None of them touches a service, a store or a widget, and none changes the caller's lists.
// A business missing from the message's maps (no entry under its id) has the empty area and a
// rating of 0.
#pragma once

#include "app/models/area_info.h"
#include "app/models/business.h"

#include <QtCore/QHash>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <optional>
#include <vector>

#include <qcoro/qcorotask.h>

struct MobileRestaurantSortData {
    std::vector<Business> businesses;
    QString sortKey; // "rating", "delivery_time", "delivery_fee"; anything else keeps the order
    QHash<QString, AreaInfo> areasByBusinessId;
};

struct BusinessSearchFilterData {
    QStringList businessIds;
    QStringList searchableTexts; // one per id, same order
    QString query;
};

struct BusinessSearchFilterResult {
    QStringList businessIds;
};

struct BusinessListFilterData {
    std::vector<Business> businesses;
    QStringList selectedFilterIds; // applied in this order
    QHash<QString, double> ratingsByBusinessId;
    QHash<QString, AreaInfo> areasByBusinessId;
};

namespace business_filters {

// A business's rating as the lists rank it: its total rating, 0 without voters.
double ratingValue(const Business& business);

// Delivery minutes of an area: "30 - 40" minutes is 35, "1-2" hours 90, "2.5" hours 150,
// "10-20-30" minutes 10, "" 0; rounded half away from zero.
int64_t deliveryMinutes(const AreaInfo& area);

// Every piece of the lower-cased query occurs in the lower-cased text with its white space
// removed; a query without pieces matches everything.
bool matchesSearchQuery(const QString& query, const QString& text);

// What one filter option asks of a list: keep those rated at least `atLeast` (none: every one)
// and put the best rated first; keep those delivering within `atMost` minutes (none: every one),
// the quickest first; or order by the delivery charge. Distance and unknown ids ask nothing.
struct FilterStep {
    enum class Kind { none, rating, minutes, charge };
    Kind kind = Kind::none;
    std::optional<double> atLeast;
    std::optional<int64_t> atMost;
};
FilterStep filterStepOf(const QString& optionId);

std::vector<Business> sortMobileRestaurants(MobileRestaurantSortData data);
BusinessSearchFilterResult filterBusinessIdsBySearch(BusinessSearchFilterData data);
std::vector<Business> filterBusinessesInBackground(BusinessListFilterData data);

// The list as the back end sends it: each row a business map. A row that is not a map, does
// not read as a business (its delivery areas included) or has no id is skipped and logged.
// `defaults` fill what a row lacks of menus, access and notification settings.
std::vector<Business> readBusinessRows(const jsonio::Array& rows, const BusinessConfigDefaults& defaults);

// The same work through the compute helper (worker thread from 40 items).
QCoro::Task<std::vector<Business>> runMobileRestaurantSortCompute(MobileRestaurantSortData data);
QCoro::Task<QStringList> runBusinessSearchFilterCompute(BusinessSearchFilterData data);
QCoro::Task<std::vector<Business>> runBusinessListFilterCompute(BusinessListFilterData data);

} // namespace business_filters
