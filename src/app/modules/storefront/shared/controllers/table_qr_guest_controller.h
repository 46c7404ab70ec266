// Guest ordering at a table, from the table's link, without signing in: the restaurant's menu,
// a cart that only grows, and "Send to kitchen". One cart is sent under one Idempotency-Key,
// made when it is first sent and kept for every retry, so a reply lost after the kitchen got the
// order never makes a second order; a new key comes only with a changed or a new cart.
#pragma once

#include "app/models/product.h"
#include "data/remote/v1/tables/table_api.h"
#include "framework/controller.h"
#include "framework/request_guard.h"
#include "framework/rx.h"
#include "framework/rx_collections.h"

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include <qcoro/qcorotask.h>

class StorefrontSource;

struct TableQrGuestLine {
    Product product;
    int64_t qty = 1;
};

class TableQrGuestController : public fw::Controller {
public:
    TableQrGuestController(std::shared_ptr<StorefrontSource> source, QString slug);

    // The slug of a table link's path ("/t/<slug>"), or empty when it is not one.
    static QString slugFromLink(const QString& link);

    fw::Rx<bool> isLoading{true};
    fw::Rx<bool> isSubmitting{false};
    fw::Rx<bool> orderSent{false};
    // What the table's link said at its last bootstrap: false when its manager switched guest
    // ordering off, and nothing is then sent from this page.
    fw::Rx<bool> orderingEnabled{true};
    fw::Rx<QString> title{QStringLiteral("Order at your table")};
    fw::RxList<Product> products;
    fw::Rx<std::vector<TableQrGuestLine>> lines;
    fw::Rx<QString> successMessage;
    QString slug;

    int64_t cartCount() const;
    int64_t cartTotal() const;
    QString cartCountText() const;

    QCoro::Task<void> bootstrap();
    void addProduct(const Product& product);
    QCoro::Task<bool> submitOrder();
    void orderMore();

protected:
    void onReady() override;

private:
    std::shared_ptr<StorefrontSource> m_source;
    fw::RequestGuard m_guard{this};
};
