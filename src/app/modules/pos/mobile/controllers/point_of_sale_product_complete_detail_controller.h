// The phone till's full page of one catalogue product ("/pos/product-details", argument
// {"productId": id}): its pictures, name, description and price from the catalogue the till
// already holds, its units in the sale raised or lowered, and its newest review from the back
// end with a way to all of them.
//
// The units change through the sale's own rules, as the catalogue's and the selected items' + and
// − do: a simple product gains a line or a unit, one with choices opens the product pop-up, and a
// unit taken away leaves the sale's lines and totals agreeing. Without a sale open under the page
// (the catalogue's), there is nothing to change and the page offers no stepper.
#pragma once

#include "app/models/offline_order_util.h"
#include "app/models/product.h"
#include "app/models/reviews.h"
#include "app/modules/base/base_controller.h"
#include "data/remote/v1/core/api_result.h"
#include "framework/rx.h"
#include "framework/subscription.h"

#include <QtCore/QString>
#include <QtCore/QStringList>

#include <any>
#include <functional>
#include <memory>
#include <optional>

#include <qcoro/qcorotask.h>

class PosItemsListingMobController;

struct PosProductDetailPorts {
    // The till's sale holder, whose catalogue the product is looked up in.
    std::shared_ptr<OfflineOrderUtilTest> holder;
    // The sale open under the page; none when the page was opened without one.
    std::shared_ptr<PosItemsListingMobController> sale;
    // The newest review of a product; none when it has none.
    std::function<QCoro::Task<remote::ApiResult<std::optional<Reviews>>>(QString productId)> newestReview;
    // The list of every review of the product; completes when it closes.
    std::function<QCoro::Task<void>(Product)> openAllReviews;
};

class PointOfSaleProductCompleteDetailController final : public BaseController {
public:
    PointOfSaleProductCompleteDetailController(PosProductDetailPorts ports, std::any arguments);
    ~PointOfSaleProductCompleteDetailController() override;

    // The catalogue's product under `productId` in the holder's All tab: a product of its own
    // row, not a variant group; none otherwise.
    static std::optional<Product> catalogueProduct(const OfflineOrderUtilTest& holder, const QString& productId);

    Product selectedProduct = Product::empty();
    QString productId;
    fw::Rx<QStringList> productImages;
    fw::Rx<QString> productTitle;
    fw::Rx<QString> productDescription;
    fw::Rx<QString> productPrice;
    fw::Rx<Reviews> productReview;
    // The product's units in the sale, over all its lines.
    fw::Rx<int64_t> quantity{0};
    // The sale's total, as its bottom bar shows it.
    fw::Rx<QString> totalPrice{QStringLiteral("0")};

    bool canChangeQuantity() const { return m_ports.sale != nullptr && !selectedProduct.id.isEmpty(); }
    void updateUI();
    QCoro::Task<void> getProductRating();
    QCoro::Task<void> handlePlusClick();
    void handleMinusClick();
    QCoro::Task<void> handleViewAllReviewsButtonClick();

protected:
    void onReady() override;

private:
    // The sale's lines of this product, in the order the sale holds them.
    std::vector<QString> productLines() const;
    void readSale();

    PosProductDetailPorts m_ports;
    std::any m_arguments;
    fw::SubscriptionBag m_watch;
};
