// The desktop customer home: the restaurants of the chosen address's city that deliver there,
// grouped by catalogue category, with their search, filter choices, favourites-only switch and
// the values each card shows, worked out once per category so the grid builds without repeating
// work. It also opens a restaurant's menu, changes the delivery address and toggles hearts.
//
// One page of the city's restaurants is read, with no second try when it fails (the placeholders
// stay). The opening statuses are worked out from the clock again every minute while the home is
// open: a card never says open an hour after the restaurant closed.
#pragma once

#include "app/models/area_info.h"
#include "app/models/business.h"
#include "app/models/business_timing.h"
#include "app/models/category.h"
#include "app/models/shipping_address.h"
#include "app/modules/base/base_controller.h"
#include "framework/clock.h"
#include "framework/rx.h"

#include <QtCore/QHash>
#include <QtCore/QSet>
#include <QtCore/QStringList>

#include <memory>
#include <optional>
#include <vector>

#include <qcoro/qcorotask.h>

class StorefrontSource;
struct AddressResult;

// What one restaurant's card shows, made once per category build.
struct PrecomputedBusinessData {
    AreaInfo areaInfo;
    QString ratingText;
    BusinessTimingStatus timingStatus;
    QString deliveryTimeText;
    QString deliveryChargesText;
    int tapBorderRadius = 10;
    int cardBorderRadius = 15;
};

class MorvessaSfrCustomerDashboardWebController : public BaseController {
public:
    explicit MorvessaSfrCustomerDashboardWebController(std::shared_ptr<StorefrontSource> source);
    ~MorvessaSfrCustomerDashboardWebController() override;

    static constexpr fw::Millis kSearchDelay{200};
    static constexpr fw::Millis kFilterDelay{150};
    // A fetch of more restaurants than this has only its first kWarmedOfALongList warmed.
    static constexpr size_t kSmallList = 40;
    static constexpr size_t kWarmedOfALongList = 20;
    // The first cards of a category list whose pictures are fetched ahead, at the sizes drawn.
    static constexpr size_t kPrefetched = 8;

    fw::Rx<QSet<QString>> favouriteBusinessIds;
    fw::Rx<bool> showFavouritesOnly{false};
    QHash<QString, double> ratingCache;
    QHash<QString, BusinessTimingStatus> timingCache;
    QHash<QString, AreaInfo> distanceWiseBusinessMap;
    QHash<QString, QString> deliveryTimeLabelCache;
    QHash<QString, QString> deliveryChargesLabelCache;
    fw::Rx<QHash<QString, PrecomputedBusinessData>> precomputedData;
    std::optional<Category> selectedCategory;
    fw::Rx<std::vector<Business>> displayedBusinesses;
    std::vector<Business> allBusinesses;
    std::vector<Business> filteredBusinesses;
    fw::Rx<std::vector<Category>> categories;
    fw::Rx<bool> isProcessing{false};
    fw::Rx<bool> isLoading{true};
    fw::Rx<bool> smallListAssetsPreloaded{false};
    fw::Rx<int> selectedCategoryIndex{0};
    // The search field's text.
    fw::Rx<QString> searchController;
    fw::Rx<ShippingAddress> selectedAddress{ShippingAddress::empty()};
    // Why the last fetch failed (its user message); empty after one that answered.
    fw::Rx<QString> loadError;

    // Start: a fresh order in progress, the shared address, then the restaurants and the hearts.
    QCoro::Task<void> start();
    QCoro::Task<void> fetchAllBusinesses();
    QCoro::Task<void> setupAllBusinesses();
    // The restaurants read again and, with `buildTab`, the chosen tab's list built from them.
    QCoro::Task<void> readAgain(bool buildTab);
    void settingCategories();
    // A tab: the category's restaurants; the same category again does nothing.
    void handleClick(const Category& category);
    void filterList(const QString& text);
    void applyBusinessFilters(const QStringList& optionIds);
    QCoro::Task<void> toggleFavourite(Business business);
    bool isFavourite(const QString& businessId) const { return favouriteBusinessIds.value().contains(businessId); }
    // The header's switch: the list narrowed to the hearted restaurants, and back.
    void navigateToFavourites();
    // The header's location chooser: the map opens on the place found to pin the address.
    void handleLocationSelectedFromPopup(const AddressResult& result);
    // A place pinned or a saved address chosen: the list is read again for it.
    QCoro::Task<void> applySelectedAddress(ShippingAddress address);
    // Hands the restaurant to the large-screen storefront; once it is left, the restaurants and
    // the hearts are read again.
    QCoro::Task<void> handleNextClicked(Business business, AreaInfo area, BusinessTimingStatus timing);
    void handleLoginClick();
    void preloadSmallListAssets(const std::vector<Business>& businesses);

    AreaInfo getAreaInfoForBusiness(const QString& businessId);
    double getCachedRating(const Business& business);
    BusinessTimingStatus getCachedBusinessTiming(const Business& business);
    QString getCachedDeliveryTimeLabel(const QString& businessId);
    QString getCachedDeliveryChargesLabel(const QString& businessId);

    // "30-45 Minutes": the estimate and its unit's word; a unit code it does not know has none.
    static QString buildDeliveryTimeLabel(const AreaInfo& area);
    static QString buildDeliveryChargesLabel(const AreaInfo& area);
    // The tabs from the accepted restaurants: each category they carry once (available, with an
    // id; of two with one id the lower show order stays), by show order; `known` gives the
    // categories of a business type.
    static std::vector<Category> categoryTabs(const std::vector<Business>& accepted,
                                              const QHash<QString, std::vector<Category>>& known);
    static QString businessSearchableText(const Business& business);

protected:
    void onReady() override;
    void onClose() override;

private:
    QCoro::Task<void> processBusinessData(std::vector<Business> fetched);
    QCoro::Task<void> performFilteringInBackground(QStringList optionIds);
    void performSearch(const QString& query);
    void precomputeAll();
    void prefetchTopBusinessImages();
    QCoro::Task<void> loadFavourites();
    // The opening statuses again from the clock, and the cards with them.
    void refreshTimings();

    std::shared_ptr<StorefrontSource> m_source;
    fw::Timer m_searchDebounce;
    fw::Timer m_filterDebounce;
    fw::Timer m_statusTimer;
    QStringList m_appliedOptionIds;
    bool m_started = false;
};
