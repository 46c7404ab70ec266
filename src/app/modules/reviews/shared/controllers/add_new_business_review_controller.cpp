/*
 * Holds the review form's state and sends the finished review. Both kinds of review run through
 * the same fields: whether a product is set decides if the record is written as an item or a
 * business review. On sending, the form is turned into a record, passed to the replaceable send
 * function or the REST call, and the outcome comes back as a bool, with failures also shown in a
 * snack bar.
 */
#include "app/modules/reviews/shared/controllers/add_new_business_review_controller.h"

#include "app/custom_widgets/toasts/snack_bar_helper.h"
#include "app/modules/reviews/shared/controllers/product_reviews_controllers.h"
#include "data/remote/v1/customers/customer_areas_api.h"
#include "framework/clock.h"
#include "framework/log.h"

#include <algorithm>

AddNewBusinessReviewController::AddNewBusinessReviewController(Business reviewed, Order forOrder)
    : business(std::move(reviewed)),
      order(std::move(forOrder))
{
    businessName.set(business.name);
    businessPicture.set(business.imageUrl);
    businessAddress.set(business.addressInfo.address);
    std::vector<fw::FormField::Choice> stars;
    // Counts down so that the best rating is listed first; 3 is labelled with three filled and two
    // hollow stars.
    for (int n = 5; n >= 1; --n)
        stars.push_back({QString::number(n), QString(n, QChar(0x2605)) + QString(5 - n, QChar(0x2606))});
    rating.setChoices(std::move(stars));
    reviewText.addFormatter([](const QString& text) { return text.left(kMaxText); });
}

std::shared_ptr<AddNewBusinessReviewController> AddNewBusinessReviewController::forProduct(Order order, Product product)
{
    // The order's sender is the restaurant that served it. Its id and name must be read before the
    // order is moved into the controller below.
    Business served = Business::empty(BusinessConfigDefaults::builtIn());
    served.id = order.senderInfo.id;
    served.name = order.senderInfo.name;
    auto c = std::make_shared<AddNewBusinessReviewController>(std::move(served), std::move(order));
    // Replaces the header the constructor filled from the business: the product takes the name and
    // picture, and the restaurant's name goes where the address would stand.
    c->businessName.set(product.productName);
    c->businessPicture.set(product.imageUrls.isEmpty() ? QString() : product.imageUrls.first());
    c->businessAddress.set(c->business.name);
    c->product = std::move(product);
    return c;
}

Reviews AddNewBusinessReviewController::reviewRecord(const QDateTime& now) const
{
    Reviews r = Reviews::empty();
    r.businessId = business.id;
    // isReviewed matches on this "item" value, the order id and the base product id, so these
    // fields must stay in step with it.
    r.featureType = product ? QStringLiteral("item") : QStringLiteral("business");
    // The product's own id, not its cart line's (which carries the options chosen).
    r.itemId = product ? product_reviews::baseProductId(product->id) : QString();
    r.receiverId = order.receiverInfo.id;
    r.receiverName = order.receiverInfo.name;
    r.receiverImageUrl = order.receiverInfo.imageUrl;
    // Text that is not a number reads as 0 and is raised to 1, so the rating sent stays within 1
    // to 5.
    r.rating = std::clamp(rating.text.value().toInt(), 1, 5);
    r.description = reviewText.text.value().left(kMaxText);
    r.orderId = order.id;
    r.orderNumber = order.serialNo;
    r.imageUrls.clear();
    r.createdDate = now.toUTC();
    return r;
}

QCoro::Task<bool> AddNewBusinessReviewController::handleAddFeedBackClick()
{
    // One review per tap: a second tap while it is sent is not a second review.
    if (isSending->value())
        co_return false;
    if (business.id.isEmpty()) {
        SnackBarHelper::error(QStringLiteral("Business not found"));
        co_return false;
    }
    isSending->set(true);
    // Taken before the wait, because the controller may be gone when the reply arrives; its
    // members are touched again only if the token is still alive.
    auto life = lifeToken();
    const Reviews record = reviewRecord(fw::Clock::instance().now());
    auto sending = send ? send(record, business.id) : ReviewApi::create(record, business.id);
    const remote::ApiResult<Reviews> reply = co_await std::move(sending);
    if (!life.alive())
        co_return false;
    isSending->set(false);
    if (!reply.isSuccess()) {
        const QString message = reply.error()->userMessage();
        SnackBarHelper::error(message.isEmpty() ? QStringLiteral("Error adding review. Please try again.") : message);
        co_return false;
    }
    co_return true;
}
