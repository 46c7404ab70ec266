// The checkout under test: a scripted host (the screen's fields, the status dialog, permissions)
// around the real checkout controller, whose calls go over HTTP to the fake back end on loopback.
#pragma once

#include "app/models/order.h"
#include "app/models/user.h"
#include "app/modules/pos/shared/controllers/pos_checkout_base_controller.h"
#include "framework/clock.h"
#include "remote/area_test_support.h"
#include "support/async.h"

#include <QtCore/QSet>

#include <memory>

namespace poscheckout {

struct ScriptedCheckoutHost final : PosCheckoutHost {
    Order order = Order::empty();
    Order before = Order::empty();
    User user;
    QString business = QStringLiteral("b1");
    QSet<QString> granted{QStringLiteral("POS_CREATE_ORDER"), QStringLiteral("POS_MODIFY_ORDER"),
                          QStringLiteral("POS_PARTIAL_PAYMENT")};
    QString refusalText;
    std::optional<QString> statusChoice = QStringLiteral("ACCEPTED");
    QString tableMessage;
    PosSettings settings;
    bool creditBook = true;
    QString stockMessage;
    std::optional<QString> holdDeleteError;
    int dialogsOpened = 0;
    int validationDialogs = 0;
    int prepared = 0;
    QStringList heldCopiesDeleted;

    Order& currentOrder() override { return order; }
    const Order& orderBeforeModification() const override { return before; }
    const User& signedInUser() const override { return user; }
    QString defaultBusinessId() const override { return business; }
    bool hasTaskPermission(const QString& taskId) const override { return granted.contains(taskId); }
    QString taskRefusalText(const QString&) const override { return refusalText; }
    QString specialInstructionText() const override { return QStringLiteral("no onions"); }
    QString referenceText() const override { return QStringLiteral("T4"); }
    QString tableCheckMessage(const Order&, bool) const override { return tableMessage; }
    PosSettings posSettings() const override { return settings; }
    bool creditBookEnabled() const override { return creditBook; }
    QCoro::Task<std::optional<QString>> chooseStatus(std::vector<OrderStatusEntry> entries) override
    {
        ++dialogsOpened;
        EXPECT_FALSE(entries.empty());
        std::optional<QString> choice = statusChoice; // a copy: co_return moves from a member
        co_return choice;
    }
    void prepareOrderForPlacement() override { ++prepared; }
    QString firstCartBlockMessage(const Order&) const override { return stockMessage; }
    void showCartValidationFailure(const PosCartValidation&) override { ++validationDialogs; }
    QCoro::Task<std::optional<QString>> deleteHeldCopy(QString holdId) override
    {
        heldCopiesDeleted << holdId;
        std::optional<QString> failure = holdDeleteError;
        co_return failure;
    }
};

inline Product saleProduct(const QString& id, int64_t price, int64_t qty)
{
    Product p = Product::empty();
    p.id = id;
    p.productName = id;
    p.productType = QStringLiteral("G");
    p.sellingPrice = price;
    p.selectedQuantity.set(qty);
    return p;
}

// A cash sale at the counter for a known customer of business b1: 2 × 250.
inline Order saleOrder()
{
    Order o = Order::empty();
    o.senderInfo.id = QStringLiteral("b1");
    o.deliveryType = QStringLiteral("IN_STORE");
    o.paymentMethod = QStringLiteral("CASH");
    o.paymentType = QStringLiteral("FULL");
    o.receiverInfo.id = QStringLiteral("c1");
    o.receiverInfo.name = QStringLiteral("Sam");
    o.receiverInfo.phoneNo = QStringLiteral("0300");
    o.cart.productsList = {saleProduct(QStringLiteral("tea"), 250, 2)};
    o.cart.productsTotalAmount = 500;
    o.cart.cartGrandTotalAmount = 500;
    return o;
}

class CheckoutTest : public areatest::AreaTest {
protected:
    void SetUp() override
    {
        AreaTest::SetUp();
        fw::Clock::install(clock);
        host.order = saleOrder();
        host.user.id = QStringLiteral("u1");
        host.user.name = QStringLiteral("Cashier");
        host.user.role = QStringLiteral("CASHIER");
        backend.on("POST", "/api/v1/pos/cart/validate",
                   testsupport::ScriptedReply::json(200, areatest::envelope(R"({"ok":true})")));
        makeController();
    }
    void TearDown() override
    {
        controller.reset();
        fw::Clock::install(nullptr);
        AreaTest::TearDown();
    }
    void makeController()
    {
        int made = 0;
        PosOrderPlacement placement([made]() mutable { return QStringLiteral("key-%1").arg(++made); });
        controller = std::make_shared<PosCheckoutBaseController>(host, std::move(placement));
        controller->onOrderPlaced = [this] { ++successActions; };
    }
    QStringList errorToasts() const
    {
        QStringList out;
        for (const auto& t : toasts)
            if (t.kind == fw::ToastKind::Error)
                out << t.message;
        return out;
    }
    static void run(QCoro::Task<> task) { ASSERT_TRUE(testsupport::await(std::move(task))); }

    std::shared_ptr<fw::VirtualClock> clock =
        std::make_shared<fw::VirtualClock>(QDateTime(QDate(2026, 3, 1), QTime(10, 0), Qt::UTC));
    ScriptedCheckoutHost host;
    std::shared_ptr<PosCheckoutBaseController> controller;
    int successActions = 0;
};

} // namespace poscheckout
