// Order: the one record of an order that the whole system passes around (point of sale,
// workflow board, order detail, receipts, storefront, histories, dashboards). Money amounts
// are whole currency units; dates are held in UTC. Orders have no value equality: code that
// matches orders compares ids.
#pragma once

#include "app/base/json/json_fwd.h"
#include "app/base/json/json_map.h"
#include "app/base/decimal.h"
#include "app/models/cart.h"
#include "app/models/order_parties.h"
#include "app/models/shipping_address.h"

#include <QtCore/QDateTime>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtCore/QTimeZone>

#include <optional>
#include <vector>

struct Order {
    QString id;
    QString parentId;                                 // "<receiver id>_<sender id>"
    QString deliveryType;                             // "IN_STORE", "TAKE_AWAY", "HOME_DELIVERY"
    QString orderType;                                // "ONLINE", "OFFLINE"
    QString orderDataMode = QStringLiteral("actual"); // "actual" or "copy"
    QString currentState;                             // normalised status code
    QString paymentMethod;                            // "CASH", "CREDIT_CARD", "BANK_TRANSFER", or another text as given
    QStringList receiptImages;
    QString paymentType; // "FULL", "PARTIAL" (some screens write "FULL_PAYMENT")
    QString holdId;
    QString specialInstruction;
    QString reference;
    QString restaurantTableId;
    QStringList restaurantTableIds;
    int64_t tableGuestCount = 0;
    QString splitMode = QStringLiteral("none");
    jsonio::JsonMap splitConfig;
    std::vector<Decimal> splitAmounts;
    std::vector<jsonio::JsonMap> splitAssignments;
    QDateTime createdDate;
    QString refundReasonCode;
    QString refundId;
    jsonio::JsonMap refundSummary;
    QString rejectionReasonCode;
    SenderInfo senderInfo;
    ReceiverInfo receiverInfo;
    SalesPersonInfo salesPersonInfo;
    DeliveryPersonInfo deliveryPersonInfo;
    PreparingPersonInfo preparingPersonInfo;
    PackagingPersonInfo packagingPersonInfo;
    OrderTakerPersonInfo orderTakerPersonInfo;
    int64_t serialNo = -1; // -1 while the order has no number
    int64_t settlementAmount = 0;
    bool copyEnabledAtPOS = false;
    bool isCopyOrder = false;
    QString sourceOrderId;
    bool isGuestOrder = false;
    int64_t guestAmountReceived = 0;
    // A till order's payment as the back end recorded it (its totals' paid and change), from
    // which the day's money tells a settled sale from one part paid; 0 when not known.
    int64_t paidAmount = 0;
    int64_t changeAmount = 0;
    Cart cart;
    ShippingAddress shippingAddress = ShippingAddress::empty();
    BillingAddress billingAddress;
    std::vector<OrderStatusLog> statusLogs;
    std::vector<jsonio::JsonMap> baselineLines;
    std::vector<jsonio::JsonMap> removedLines;
    std::vector<jsonio::JsonMap> modificationHistory;

    // The blank order: now, an empty cart, a blank address.
    static Order empty();
    static Order fromMap(const jsonio::Object& map, jsonio::ReadStatus& status);
    jsonio::Object toMap() const;
    // A deep copy through the order's own map. An order holding a value its reader refuses
    // gives nothing (and the read error in `error`), never a copy that lost lines.
    std::optional<Order> clone(QString* error = nullptr) const;
    QString toString() const;

    // Derived values.
    Decimal refundNetAmount() const;
    Decimal refundGrossAmount() const;
    bool hasRefund() const;
    bool isHomeDeliveryOrder() const { return deliveryType.trimmed() == QLatin1String("HOME_DELIVERY"); }
    // The label of a known method in the current language, any other code as it is.
    QString getPaymentMethodDesc() const;
    // `restaurant`: the default business is a restaurant (its in-store orders are "Dine-in");
    // that label comes from the text table, the other types' labels are fixed.
    QString getOrderTypeDesc(bool restaurant) const;

    // ---- chart data of dashboards and sales histories ----
    // Periods are the days and hours of `zone`, the business's clock. `primaryHex` is the theme's
    // primary colour ("#RRGGBB").
    static jsonio::Object generateFiltersListFromOrders(const std::vector<Order>& orders, const QString& primaryHex,
                                                        const QTimeZone& zone);
    static jsonio::Object generateFiltersListFromNewAndRepeatOrders(const std::vector<Order>& orders, const QString& primaryHex,
                                                                    const QTimeZone& zone);
    static jsonio::Object generateSalesFiltersDataForCashNonCash(const std::vector<Order>& orders, const QTimeZone& zone);
    static jsonio::Object generateTopLevelProductsFromOrder(const std::vector<Order>& orders, const QTimeZone& zone);
    // The "Total Sales" card of the delivered orders: the period strictly between start and end
    // against the one of the same length before it, with the keys of the waste and expense cards.
    static jsonio::Object calculateSaleGrowth(const QDateTime& end, const std::vector<Order>& orders, const QDateTime& start);
};
