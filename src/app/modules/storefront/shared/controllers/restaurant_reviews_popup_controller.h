// Every review of one restaurant: the average, the count and the spread over one to five stars,
// and the list by newest, highest or lowest rating. A failed load is said as such, never shown
// as a restaurant without reviews.
#pragma once

#include "app/models/reviews.h"
#include "framework/controller.h"
#include "framework/request_guard.h"
#include "framework/rx.h"

#include <memory>
#include <vector>

#include <qcoro/qcorotask.h>

class StorefrontSource;

struct RatingBarData {
    QString label;
    double ratio = 0;
    friend bool operator==(const RatingBarData&, const RatingBarData&) = default;
};

class RestaurantReviewsPopupController : public fw::Controller {
public:
    RestaurantReviewsPopupController(std::shared_ptr<StorefrontSource> source, QString businessId, QString businessName);

    fw::Rx<QString> restaurantName;
    fw::Rx<double> averageRating{0};
    fw::Rx<int64_t> totalReviews{0};
    fw::Rx<std::vector<RatingBarData>> ratingBars;
    fw::Rx<QString> selectedSortId{QStringLiteral("newest")};
    fw::Rx<bool> isLoading{false};
    std::vector<Reviews> allReviews;

    QCoro::Task<void> loadBusinessReviews();
    void updateSortById(const QString& id);
    std::vector<Reviews> sortedAndFilteredReviews() const;
    // The summary of these reviews (five rows, five stars first).
    static std::vector<RatingBarData> barsOf(const std::vector<Reviews>& reviews);

protected:
    void onReady() override;

private:
    std::shared_ptr<StorefrontSource> m_source;
    QString m_businessId;
    QString m_businessName;
    fw::RequestGuard m_guard{this};
};
