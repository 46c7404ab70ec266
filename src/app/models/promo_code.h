// Promo codes with their product-level discounts, the usage counters per customer and per
// code, and the usage statistics the back end computes.
#pragma once

#include "app/base/json/json_fwd.h"

#include <QtCore/QDateTime>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtCore/QTimeZone>

#include <QtGui/QColor>

#include <cstdint>
#include <optional>
#include <utility>
#include <variant>
#include <vector>

struct Product;
struct CombinedVariant;

struct PromoProduct {
    QString id; // the product id (the key of its cart line)
    QString name;
    int64_t discount = 0;
    QString discountTypeCode; // "01" fixed, "02" percentage, empty: no own discount

    static PromoProduct fromMap(const jsonio::Object& map, jsonio::ReadStatus& status);
    jsonio::Object toMap() const;
    QString toString() const;
    bool hasProductLevelDiscount() const { return !discountTypeCode.isEmpty(); }
};

// Display settings of a status pill: a label (a text key with its English text, or a fixed
// text), and light/dark colours; the background is drawn at 10 % opacity.
struct PromoStatusConfig {
    QString labelKey; // empty: `label` is not translated
    QString label;
    QColor dotLight, dotDark;
    QColor backgroundLight, backgroundDark;
    QColor textLight, textDark;
    static constexpr double kBackgroundOpacity = 0.1;

    static PromoStatusConfig getConfig(const QString& statusCode);
};

struct PromoCode {
    QString id;
    QString title;
    QString description;
    QString code;
    int64_t totalOrderUsingPromo = 0;
    int64_t minOrderAmount = -1;           // -1: none
    int64_t maxOrderCountForSameUser = -1; // -1: no limit
    QString businessId;
    QDateTime createdDate;
    QDateTime startedDate;
    QDateTime endDate;
    QString discountTypeCode; // "01" fixed, "02" percentage
    int64_t discount = 0;
    bool izPromoAppliedOnProducts = false;
    bool isPublic = false;
    std::vector<PromoProduct> promoProducts;

    // A new code valid from the start to the end of today on `zone`'s clock (the business's).
    static PromoCode empty(const QTimeZone& zone);
    // The blank code a cart holds when no code is applied (and a reply without a code gives):
    // never judged, its day is UTC's so no device's zone enters a stored cart.
    static PromoCode none() { return empty(QTimeZone::utc()); }
    static PromoCode fromMap(const jsonio::Object& map, jsonio::ReadStatus& status);
    jsonio::Object toMap() const;
    QString toString() const;

    // "01" active, "03" not active yet, "04" expired, against now.
    static QString getStatus(const QDateTime& start, const QDateTime& end);
    QString status() const { return getStatus(startedDate, endDate); }
    // "10%", "Rs. 50" or "50".
    static QString getDiscountText(const PromoCode& promo, bool showCurrency = true);
    bool hasProductWiseDiscount() const;

    // A cart line: a product or a variant, keyed by its id.
    using CartLine = std::variant<const Product*, const CombinedVariant*>;
    // Sum of the product-level discounts over the lines, whole units.
    int64_t computeProductWiseDiscountTotal(const std::vector<std::pair<QString, CartLine>>& lines) const;
};

// Uses of one code by one customer.
struct PromoUsageTracking {
    QString userId;
    QString promoCode;
    QString businessId;
    int64_t usageCount = 0;
    QDateTime lastUsedAt;
    QStringList orderIds;

    static PromoUsageTracking empty();
    static PromoUsageTracking fromMap(const jsonio::Object& map, jsonio::ReadStatus& status);
    jsonio::Object toMap() const;
    QString toString() const;
    // Records an order once: the count follows the ids, and the time of use is now (UTC).
    void addOrderUsage(const QString& orderId);
    // Document id: business, code and user joined by "_".
    static QString documentId(const QString& businessId, const QString& code, const QString& userId);
};

// Uses of one code in one business.
struct PromoTotals {
    QString promoCode;
    QString businessId;
    int64_t totalUsageCount = 0;
    QDateTime lastUpdatedAt;

    static PromoTotals empty();
    static PromoTotals fromMap(const jsonio::Object& map, jsonio::ReadStatus& status);
    jsonio::Object toMap() const;
    QString toString() const;
    // One more use, now (UTC); no order id is consulted.
    void incrementTotal();
    static QString documentId(const QString& businessId, const QString& code);
};

// Usage statistics of one code; never fails on odd values.
struct PromoUsageStats {
    int64_t totalCustomers = 0;
    int64_t totalOrders = 0;
    int64_t totalSavingsGiven = 0;
    int64_t avgDiscount = 0;
    int64_t totalRevenue = 0;
    int64_t avgOrderValue = 0;
    int64_t usageLimit = 0;     // 0: no limit
    int64_t remainingUses = -1; // below 0: not given
    std::optional<QDateTime> firstUsedAt;
    std::optional<QDateTime> lastUsedAt;

    static PromoUsageStats fromMap(const jsonio::Object& map);
};
