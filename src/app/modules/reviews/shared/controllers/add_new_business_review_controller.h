// The customer rates the restaurant that served one of their delivered orders, or one product of
// such an order: one to five stars and a short opinion. The review is sent once: a second tap
// while it is being sent does nothing, and the restaurant must be the order's own.
#pragma once

#include "app/models/business.h"
#include "app/models/order.h"
#include "app/models/product.h"
#include "app/models/reviews.h"
#include "app/modules/base/base_controller.h"
#include "data/remote/v1/core/api_result.h"
#include "framework/form_field.h"
#include "framework/rx.h"

#include <functional>
#include <memory>
#include <optional>

#include <qcoro/qcorotask.h>

class AddNewBusinessReviewController : public BaseController {
public:
    static constexpr int kMaxText = 250;

    AddNewBusinessReviewController(Business business, Order order);
    // A review of one product of the order, for the restaurant that served it.
    static std::shared_ptr<AddNewBusinessReviewController> forProduct(Order order, Product product);

    Business business;
    Order order;
    std::optional<Product> product; // set: an item review of this product
    fw::Rx<QString> businessName;
    fw::Rx<QString> businessPicture;
    fw::Rx<QString> businessAddress;
    // The stars as the choice "1" … "5"; 4 until the customer picks.
    fw::FormField rating{QStringLiteral("4")};
    fw::FormField reviewText;
    std::shared_ptr<fw::Rx<bool>> isSending = std::make_shared<fw::Rx<bool>>(false);

    // The record sent: the reviewer is the order's customer, the business the one reviewed.
    Reviews reviewRecord(const QDateTime& now) const;
    // Sends the review; true once the back end took it.
    QCoro::Task<bool> handleAddFeedBackClick();
    // Where the review goes; the program's REST call unless a test puts its own.
    std::function<QCoro::Task<remote::ApiResult<Reviews>>(Reviews, QString)> send;
};
