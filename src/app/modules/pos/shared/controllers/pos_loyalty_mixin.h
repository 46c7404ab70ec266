// The loyalty part of a point-of-sale checkout: the chosen customer's points balance, the
// business's loyalty settings, the points to redeem written into the cart of the order in
// progress, and the points the sale will earn, kept in step with the cart totals.
//
// Both checkout hosts own one and hand it their order, their business and their recalculation.
// Three rules keep a sale's money consistent while answers arrive late:
// - one settings request per business runs at a time, and every caller awaits that one;
// - a customer refresh whose answer arrives after another customer was chosen is dropped;
// - when a sync changes the loyalty discount, the host recomputes the totals, so the placed
//   discount and grand total always include the discount the cart carries.
#pragma once

#include "app/core/loyalty/loyalty_records.h"
#include "app/modules/pos/shared/controllers/pos_loyalty_source.h"
#include "framework/async.h"
#include "framework/form_field.h"
#include "framework/rx.h"

#include <QtCore/QString>

#include <memory>
#include <optional>

struct CustomerInfo;
struct Order;

class PosLoyaltyHost {
public:
    virtual ~PosLoyaltyHost() = default;
    virtual Order& loyaltyOrder() = 0; // the order in progress
    virtual QString loyaltyBusinessId() const = 0;
    virtual bool loyaltyProgramEnabled() const = 0;
    // Recomputes the order's totals and ends by calling syncLoyaltyAfterOrderCalculations.
    virtual void setUpOrderCalculations() = 0;
    // The points a placed sale being modified already redeemed for `customerId`: they are still
    // the customer's to redeem on this sale (0 for a new sale or another customer).
    virtual int64_t loyaltyPointsHeldBySale(const QString& customerId) const
    {
        Q_UNUSED(customerId);
        return 0;
    }
};

class PosLoyaltyMixin {
public:
    static inline const QString kProgramOff = QStringLiteral("Loyalty program is off for this business");
    static inline const QString kSelectCustomer = QStringLiteral("Select a customer to use loyalty points");
    static inline const QString kSettingsFailed = QStringLiteral("Could not load loyalty settings");
    static inline const QString kDisabled = QStringLiteral("Loyalty is disabled in settings");
    static inline const QString kBlockedByPromo = QStringLiteral("Loyalty blocked while promo is applied");

    PosLoyaltyMixin(PosLoyaltyHost& host, std::shared_ptr<PosLoyaltySource> source);
    ~PosLoyaltyMixin();
    PosLoyaltyMixin(const PosLoyaltyMixin&) = delete;
    PosLoyaltyMixin& operator=(const PosLoyaltyMixin&) = delete;

    fw::Rx<bool> loyaltyUiEnabled{false};
    fw::Rx<bool> loyaltyLoading{false};
    fw::Rx<int64_t> loyaltyAvailablePoints{0};
    fw::Rx<int64_t> loyaltyEarnPreview{0};
    fw::Rx<QString> loyaltyStatusText;

    bool isLoyaltyProgramActive() const;
    const std::optional<LoyaltyBusinessSettings>& posLoyaltySettings() const { return m_settings; }
    bool posLoyaltyFieldsReady() const { return m_points != nullptr; }
    // The points input; null before initPosLoyaltyFields.
    fw::FormField* etLoyaltyPointsOrNull() const { return m_points.get(); }
    const QString& loyaltyFieldKey() const { return m_fieldKey; }

    QCoro::Task<> refreshPosLoyaltyForCustomer(CustomerInfo customer);
    void initPosLoyaltyFields(const QString& fieldPrefix);
    void onLoyaltyPointsChanged();
    void refreshPosLoyaltyPreview();
    QCoro::Task<> syncLoyaltyWithCartTotals();
    void syncLoyaltyAfterOrderCalculations();
    void clearPosLoyaltyFromCart();
    void beginPosValuesBootstrap();
    void endPosValuesBootstrap();
    bool posValuesBootstrapping() const { return m_bootstrapping; }

    // The manual or promo part of the cart's discount, which the points redeem on top of.
    static int64_t manualDiscountOnly(const Order& order);
    static bool couponApplied(const Order& order);

private:
    QCoro::Task<std::optional<LoyaltyBusinessSettings>> ensureLoyaltySettingsLoaded();
    bool settingsCachedFor(const QString& businessId) const;
    void resetCustomerState();
    QCoro::Task<> syncImpl();
    void updateLoyaltyPreview();
    void updateEarnPreviewOnly();
    int64_t earnPreviewFor(const LoyaltySettings& rules) const;
    // Runs `change`; when it moved the loyalty discount, the host recomputes the totals.
    template <typename F>
    void recomputeIfRedemptionChanged(F&& change);

    PosLoyaltyHost& m_host;
    std::shared_ptr<PosLoyaltySource> m_source;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
    std::optional<LoyaltyBusinessSettings> m_settings;
    fw::SharedTask<std::optional<LoyaltyBusinessSettings>> m_settingsRequest;
    QString m_settingsRequestBusinessId;
    fw::SingleFlight<void> m_sync;
    std::unique_ptr<fw::FormField> m_points;
    QString m_fieldKey;
    fw::Subscription m_pointsTyped;
    bool m_bootstrapping = false;
    bool m_clearingInput = false;
    bool m_heldPointsOffered = false; // a modified sale's own redemption is put back once
    uint64_t m_settingsRequestSerial = 0;
    uint64_t m_customerGeneration = 0;
};
