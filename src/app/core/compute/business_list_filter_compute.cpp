#include "app/core/compute/business_list_filter_compute.h"

#include "app/base/json/json_read.h"
#include "app/core/compute/background_compute.h"
#include "framework/log.h"

#include <QtCore/QRegularExpression>

#include <algorithm>
#include <cmath>

#include <boost/json.hpp>

namespace business_filters {

namespace {

AreaInfo areaOf(const QHash<QString, AreaInfo>& areas, const QString& businessId)
{
    return areas.value(businessId, AreaInfo::empty());
}

double readReal(const QString& text)
{
    bool ok = false;
    const double v = text.toDouble(&ok);
    return ok && std::isfinite(v) ? v : 0.0;
}

} // namespace

double ratingValue(const Business& business)
{
    return business.rating.totalVoters < 1 ? 0.0 : business.rating.totalRating;
}

int64_t deliveryMinutes(const AreaInfo& area)
{
    QString text = area.estimatedDeliveryTime;
    text.remove(QLatin1Char(' '));
    double value = 0;
    if (text.contains(QLatin1Char('-'))) {
        const QStringList pieces = text.split(QLatin1Char('-'));
        value = pieces.size() == 2 ? (readReal(pieces[0]) + readReal(pieces[1])) / 2 : readReal(pieces.value(0));
    } else {
        value = readReal(text);
    }
    if (area.deliveryTimeType == QLatin1String("02"))
        value *= 60;
    else if (area.deliveryTimeType == QLatin1String("01"))
        value *= 24 * 60;
    return int64_t(std::round(value)); // std::round: halves away from zero
}

bool matchesSearchQuery(const QString& query, const QString& text)
{
    static const QRegularExpression blanks(QStringLiteral("\\s+"));
    const QStringList pieces = query.toLower().trimmed().split(blanks, Qt::SkipEmptyParts);
    if (pieces.isEmpty())
        return true;
    QString haystack = text.toLower();
    haystack.remove(blanks);
    return std::all_of(pieces.begin(), pieces.end(), [&](const QString& p) { return haystack.contains(p); });
}

std::vector<Business> sortMobileRestaurants(MobileRestaurantSortData data)
{
    std::vector<Business> list = data.businesses;
    const auto& areas = data.areasByBusinessId;
    if (data.sortKey == QLatin1String("rating")) {
        std::stable_sort(list.begin(), list.end(),
                         [](const Business& a, const Business& b) { return ratingValue(a) > ratingValue(b); });
    } else if (data.sortKey == QLatin1String("delivery_time")) {
        // Compared as texts on purpose: the listing orders by what it shows.
        std::stable_sort(list.begin(), list.end(), [&](const Business& a, const Business& b) {
            return areaOf(areas, a.id).estimatedDeliveryTime < areaOf(areas, b.id).estimatedDeliveryTime;
        });
    } else if (data.sortKey == QLatin1String("delivery_fee")) {
        std::stable_sort(list.begin(), list.end(), [&](const Business& a, const Business& b) {
            return areaOf(areas, a.id).deliveryCharges < areaOf(areas, b.id).deliveryCharges;
        });
    }
    return list;
}

BusinessSearchFilterResult filterBusinessIdsBySearch(BusinessSearchFilterData data)
{
    if (data.businessIds.size() != data.searchableTexts.size())
        qCWarning(lcBusiness).noquote() << QStringLiteral(
                                               "filterBusinessIdsBySearch: %1 ids but %2 texts; ids without a text are skipped")
                                               .arg(data.businessIds.size())
                                               .arg(data.searchableTexts.size());
    const QString query = data.query.trimmed();
    if (query.isEmpty())
        return {data.businessIds};
    BusinessSearchFilterResult result;
    const qsizetype n = std::min(data.businessIds.size(), data.searchableTexts.size());
    for (qsizetype i = 0; i < n; ++i)
        if (matchesSearchQuery(query, data.searchableTexts[i]))
            result.businessIds << data.businessIds[i];
    return result;
}

FilterStep filterStepOf(const QString& optionId)
{
    using Kind = FilterStep::Kind;
    static const QHash<QString, FilterStep> kSteps{
        {QStringLiteral("ID_SORT_TOP_RATED"), {Kind::rating, std::nullopt, std::nullopt}},
        {QStringLiteral("ID_RATING_3POINT5PLUS"), {Kind::rating, 3.5, std::nullopt}},
        {QStringLiteral("ID_RATING_4POINT0PLUS"), {Kind::rating, 4.0, std::nullopt}},
        {QStringLiteral("ID_RATING_4POINT5PLUS"), {Kind::rating, 4.5, std::nullopt}},
        {QStringLiteral("ID_SORT_QUICK_DELIVERY"), {Kind::minutes, std::nullopt, std::nullopt}},
        {QStringLiteral("ID_DELIVERY_TIME_20MINUTES"), {Kind::minutes, std::nullopt, 20}},
        {QStringLiteral("ID_DELIVERY_TIME_30MINUTES"), {Kind::minutes, std::nullopt, 30}},
        {QStringLiteral("ID_DELIVERY_TIME_40MINUTES"), {Kind::minutes, std::nullopt, 40}},
        {QStringLiteral("ID_SORT_DELIVERY_CHARGES"), {Kind::charge, std::nullopt, std::nullopt}},
    };
    return kSteps.value(optionId);
}

std::vector<Business> filterBusinessesInBackground(BusinessListFilterData data)
{
    std::vector<Business> list = data.businesses;
    const auto& areas = data.areasByBusinessId;
    const auto rating = [&](const Business& b) { return data.ratingsByBusinessId.value(b.id, 0.0); };
    const auto minutes = [&](const Business& b) { return deliveryMinutes(areaOf(areas, b.id)); };
    const auto charges = [&](const Business& b) { return areaOf(areas, b.id).deliveryCharges; };

    const auto keepAndSort = [&list](auto keep, auto less) {
        std::erase_if(list, [&](const Business& b) { return !keep(b); });
        std::stable_sort(list.begin(), list.end(), less);
    };
    // NaN compares false, so a rating that is not a number fails every "at least" test.
    const auto byRating = [&](double atLeast) {
        keepAndSort([&](const Business& b) { return rating(b) >= atLeast; },
                    [&](const Business& a, const Business& b) { return rating(a) > rating(b); });
    };
    const auto byMinutes = [&](std::optional<int64_t> atMost) {
        keepAndSort([&](const Business& b) { return !atMost || minutes(b) <= *atMost; },
                    [&](const Business& a, const Business& b) { return minutes(a) < minutes(b); });
    };

    // "ID_SORT_DISTANCE" and unknown ids change nothing.
    for (const QString& id : data.selectedFilterIds) {
        const FilterStep step = filterStepOf(id);
        switch (step.kind) {
        case FilterStep::Kind::none: break;
        case FilterStep::Kind::rating: byRating(step.atLeast.value_or(0.0)); break;
        case FilterStep::Kind::minutes: byMinutes(step.atMost); break;
        case FilterStep::Kind::charge:
            keepAndSort([&](const Business& b) { return charges(b) > 0; },
                        [&](const Business& a, const Business& b) { return charges(a) < charges(b); });
            break;
        }
    }
    return list;
}

std::vector<Business> readBusinessRows(const jsonio::Array& rows, const BusinessConfigDefaults& defaults)
{
    std::vector<Business> out;
    out.reserve(rows.size());
    for (size_t i = 0; i < rows.size(); ++i) {
        const jsonio::Value& row = rows[i];
        QString problem;
        if (!row.is_object()) {
            problem = QStringLiteral("not a map");
        } else {
            jsonio::ReadStatus status;
            Business b = Business::fromMap(row.get_object(), status, defaults);
            if (!status.ok())
                problem = status.message();
            else if (b.id.trimmed().isEmpty())
                problem = QStringLiteral("no id");
            else {
                out.push_back(std::move(b));
                continue;
            }
        }
        qCWarning(lcBusiness).noquote() << QStringLiteral("business list: skipped row %1: %2").arg(i).arg(problem);
    }
    return out;
}

QCoro::Task<std::vector<Business>> runMobileRestaurantSortCompute(MobileRestaurantSortData data)
{
    const int count = int(data.businesses.size());
    return compute::runInBackgroundCompute(&sortMobileRestaurants, std::move(data), count);
}

QCoro::Task<QStringList> runBusinessSearchFilterCompute(BusinessSearchFilterData data)
{
    const int count = int(data.businessIds.size());
    auto running = compute::runInBackgroundCompute(&filterBusinessIdsBySearch, std::move(data), count);
    BusinessSearchFilterResult result = co_await std::move(running);
    co_return result.businessIds;
}

QCoro::Task<std::vector<Business>> runBusinessListFilterCompute(BusinessListFilterData data)
{
    const int count = int(data.businesses.size());
    return compute::runInBackgroundCompute(&filterBusinessesInBackground, std::move(data), count);
}

} // namespace business_filters
