// The customer's own order beside their orders board: status card, number and date, activity,
// their details and address, the rejection or refund reason, the summary, and the calls to the
// restaurant and the rider and the review of a delivered order. It changes no order.
//
// Per-order state (the review button, the loyalty points) starts afresh for each order, and a
// reply that belongs to an order shown earlier is dropped.
#pragma once

#include "app/core/constants/app_enums.h"
#include "app/models/drop_down.h"
#include "app/models/order.h"
#include "app/modules/base/base_controller.h"
#include "app/theme/status_colors.h"
#include "framework/request_guard.h"
#include "framework/rx.h"
#include "framework/subscription.h"

#include <QtGui/QColor>

#include <any>
#include <functional>
#include <map>
#include <memory>
#include <optional>

// What the customer's panel asks of its screen: the review screens and a phone call.
class MyOrderDetailScreen {
public:
    virtual ~MyOrderDetailScreen() = default;
    // The products-to-review screen with the order; completes when it closes.
    virtual QCoro::Task<void> openProductsToReview(Order order) = 0;
    // The business review screen; true when it closed saying a review was saved.
    virtual QCoro::Task<bool> openBusinessReview(Business business, Order order) = 0;
    // A valid phone number: calls it, or offers it to copy where nothing can call.
    virtual void callPhone(QString number) = 0;
    // Whether this program has the review screen: the business's (`businessLevel`) or the
    // products'. Without it no review is offered.
    virtual bool opensReviews(bool businessLevel) const = 0;
    // The page that follows the rider of a delivery, with its arguments; where the program has
    // none, no way to it is offered.
    virtual bool opensRiderTracking() const { return false; }
    virtual void openRiderTracking(std::map<QString, std::any> /*arguments*/) {}
};

class MyOrderDetailWebRightPanelController : public BaseController {
public:
    explicit MyOrderDetailWebRightPanelController(std::shared_ptr<MyOrderDetailScreen> screen);

    Order order = Order::empty();
    fw::Rx<QString> orderNumberText;
    fw::Rx<bool> isLoading{true};
    fw::Rx<bool> showActivityCard{false};
    fw::Rx<QString> specialInstruction;
    fw::Rx<QString> customerName;
    fw::Rx<QString> customerPhone;
    fw::Rx<QColor> stateBackgroundColor{status_colors::goodFill()};
    fw::Rx<QColor> stateDotColor{status_colors::goodDot()};
    fw::Rx<QColor> stateTextColor{status_colors::goodText()};
    fw::Rx<QString> currentStateLabel;
    fw::Rx<bool> isDelivered{false};
    fw::Rx<bool> isRiderOnTheWay{false};
    fw::Rx<bool> canAddReview{true};
    fw::Rx<QString> rejectionReason;
    fw::Rx<QString> refundReason;
    fw::Rx<int> orderRevision{0};
    std::vector<DropDown> rejectionReasons;
    std::vector<DropDown> refundReasons;

    QCoro::Task<void> initializeOrder(std::optional<Order> given = std::nullopt);
    void toggleActivityCard() { showActivityCard.set(!showActivityCard.value()); }
    StatusConfig getStatusConfigForLog(const QString& status) const
    {
        return AppEnums::getStatusConfigForMyOrders(false, status);
    }
    // Offered only where the review screen it opens exists.
    bool canOpenReviews() const;
    QCoro::Task<void> addProductReview();
    QCoro::Task<void> contactToRider();
    // A home delivery given to a rider or on its way: the customer may follow the rider.
    bool canTrackRider() const;
    // The tracking page's arguments: the order, the delivery address and point, the rider's name.
    std::map<QString, std::any> trackRiderArguments() const;
    void trackRider();
    void contactToSeller();
    bool canCallSeller() const;

protected:
    void onReady() override;

private:
    QCoro::Task<void> fetchReviewStatus(fw::RequestGuard::Ticket ticket);
    void loadReasons();
    // The order shown, read again when the realtime channel is back after a drop; kept as shown
    // when the read fails or another order is shown by the time it answers.
    QCoro::Task<void> readOrderAgain();

    std::shared_ptr<MyOrderDetailScreen> m_screen;
    fw::RequestGuard m_orderGuard{this};
    bool m_reasonsLoaded = false;
    fw::Subscription m_catchUp;
};
