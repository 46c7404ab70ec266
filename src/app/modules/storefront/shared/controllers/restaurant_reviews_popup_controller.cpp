#include "app/modules/storefront/shared/controllers/restaurant_reviews_popup_controller.h"

#include "app/modules/storefront/shared/controllers/storefront_source.h"
#include "framework/async.h"

#include <algorithm>
#include <cmath>

RestaurantReviewsPopupController::RestaurantReviewsPopupController(std::shared_ptr<StorefrontSource> source, QString businessId,
                                                                   QString businessName)
    : m_source(std::move(source)),
      m_businessId(std::move(businessId)),
      m_businessName(std::move(businessName))
{
}

void RestaurantReviewsPopupController::onReady()
{
    fw::spawn(loadBusinessReviews(), QStringLiteral("storefront.reviews"));
}

std::vector<RatingBarData> RestaurantReviewsPopupController::barsOf(const std::vector<Reviews>& reviews)
{
    int counts[6] = {0, 0, 0, 0, 0, 0};
    for (const Reviews& r : reviews) {
        // Rounded halves away from zero, held within one and five stars.
        const int stars = std::clamp(int(std::lround(r.rating)), 1, 5);
        ++counts[stars];
    }
    std::vector<RatingBarData> bars;
    for (int stars = 5; stars >= 1; --stars)
        bars.push_back({QString::number(stars), reviews.empty() ? 0.0 : double(counts[stars]) / double(reviews.size())});
    return bars;
}

QCoro::Task<void> RestaurantReviewsPopupController::loadBusinessReviews()
{
    auto ticket = m_guard.next();
    isLoading.set(true);
    restaurantName.set(m_businessName);
    // No restaurant (the page opened without one) fails at once: nothing changes, as for any
    // failed load.
    if (m_businessId.trimmed().isEmpty()) {
        isLoading.set(false);
        co_return;
    }
    auto request = m_source->businessReviews(m_businessId);
    auto reply = co_await std::move(request);
    if (!ticket.isCurrent())
        co_return;
    isLoading.set(false);
    // A failed load changes nothing and says nothing: the summary keeps what it showed (no star
    // rows before the first success), which tells it from a restaurant without reviews.
    if (!reply.isSuccess())
        co_return;
    allReviews = *reply.data();
    double sum = 0;
    for (const Reviews& r : allReviews)
        sum += r.rating;
    totalReviews.set(int64_t(allReviews.size()));
    averageRating.set(allReviews.empty() ? 0.0 : sum / double(allReviews.size()));
    ratingBars.set(barsOf(allReviews));
}

void RestaurantReviewsPopupController::updateSortById(const QString& id)
{
    if (id == QLatin1String("newest") || id == QLatin1String("highest") || id == QLatin1String("lowest"))
        selectedSortId.set(id);
}

std::vector<Reviews> RestaurantReviewsPopupController::sortedAndFilteredReviews() const
{
    std::vector<Reviews> out = allReviews;
    const QString by = selectedSortId.value();
    std::stable_sort(out.begin(), out.end(), [&by](const Reviews& a, const Reviews& b) {
        if (by == QLatin1String("highest"))
            return a.rating > b.rating;
        if (by == QLatin1String("lowest"))
            return a.rating < b.rating;
        return a.createdDate > b.createdDate;
    });
    return out;
}
