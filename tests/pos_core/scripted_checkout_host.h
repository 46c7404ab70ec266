// A checkout host whose screen, dialog and session answers are fields a test sets, and the sale
// these tests start from.
#pragma once

#include "app/models/order.h"
#include "app/models/user.h"
#include "app/modules/pos/shared/controllers/pos_checkout_base_controller.h"

#include <QtCore/QSet>
#include <gtest/gtest.h>

#include <functional>

namespace poscheckout {

// Answers the checkout's questions from public fields, so a test sets up a case by assigning
// fields before it runs the checkout and reads counters and lists afterwards. The host hands out
// its own order by reference, which lets a test inspect whatever the checkout wrote into it. The
// coroutines here await nothing, so they finish without suspending. The split sheets work the same
// way, with an extra hook that runs while a sheet counts as open, and the sale builders give a
// small order whose lines and totals agree.
struct ScriptedCheckoutHost final : PosCheckoutHost {
    Order order = Order::empty();
    Order before = Order::empty();
    User user;
    QString business = QStringLiteral("b1");
    // Permissions are looked up by exact id, so removing one from the set is how a test denies
    // that task. The refusal text is the same whichever task is asked about.
    QSet<QString> granted{QStringLiteral("POS_CREATE_ORDER"), QStringLiteral("POS_MODIFY_ORDER"),
                          QStringLiteral("POS_PARTIAL_PAYMENT")};
    QString refusalText;
    // Starts with a choice made; resetting it to nullopt plays a dialog that returns no status.
    std::optional<QString> statusChoice = QStringLiteral("ACCEPTED");
    QString tableMessage;
    PosSettings settings;
    bool creditBook = true;
    QString stockMessage;
    // Empty means the delete reports no failure; a text set here is handed back as the error.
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
        // Not fatal: an empty list marks the test as failed, yet the scripted choice is still
        // returned and the checkout runs on.
        EXPECT_FALSE(entries.empty());
        std::optional<QString> choice = statusChoice; // a copy: co_return moves from a member
        co_return choice;
    }
    void prepareOrderForPlacement() override { ++prepared; }
    QString firstCartBlockMessage(const Order&) const override { return stockMessage; }
    void showCartValidationFailure(const PosCartValidation&) override { ++validationDialogs; }
    QCoro::Task<std::optional<QString>> deleteHeldCopy(QString holdId) override
    {
        // Recorded before the answer is read, so a delete scripted to fail is listed too. The list
        // shows attempts, not successes.
        heldCopiesDeleted << holdId;
        std::optional<QString> failure = holdDeleteError;
        co_return failure;
    }
};

// The split bill sheets as the checkout opens them: what each opening was given, and the answer
// the cashier gives in it.
struct RecordingSplitSheets final : PosSplitBillSheets {
    // One record serves the three kinds of sheet, and fields a sheet isn't given keep their
    // defaults: a "checkout" opening has no ids or payment method, and a "collect" opening has
    // zero guests and no lines.
    struct Opening {
        QString sheet; // "checkout", "existing" or "collect"
        QString businessId;
        QString orderId;
        QString paymentMethod;
        int64_t guests = 0;
        Decimal total;
        std::vector<jsonio::JsonMap> lines;
    };
    std::vector<Opening> openings;
    // Empty until a test sets it, so by default the sheet returns no configuration.
    std::optional<PosSplitBillConfigResult> checkoutAnswer;
    bool existingAnswer = true;
    // Runs while a sheet is open, for tests that look at the checkout at that moment.
    std::function<void()> whileOpen;

    QCoro::Task<std::optional<PosSplitBillConfigResult>> configureForCheckout(std::vector<jsonio::JsonMap> lines, int64_t guests,
                                                                              Decimal total) override
    {
        record({.sheet = QStringLiteral("checkout"), .guests = guests, .total = total, .lines = std::move(lines)});
        // Read after the opening is recorded, so a whileOpen hook can still change the answer this
        // opening gives. Copying it into a local leaves the field intact for the next opening.
        std::optional<PosSplitBillConfigResult> answer = checkoutAnswer;
        co_return answer;
    }
    QCoro::Task<bool> configureExisting(QString businessId, std::vector<jsonio::JsonMap> lines, int64_t guests, QString orderId,
                                        Decimal total) override
    {
        record({.sheet = QStringLiteral("existing"),
                .businessId = businessId,
                .orderId = orderId,
                .guests = guests,
                .total = total,
                .lines = std::move(lines)});
        co_return existingAnswer;
    }
    QCoro::Task<bool> collectPayments(QString businessId, QString orderId, QString paymentMethod) override
    {
        record(
            {.sheet = QStringLiteral("collect"), .businessId = businessId, .orderId = orderId, .paymentMethod = paymentMethod});
        co_return true;
    }
    QStringList sheetsOpened() const
    {
        QStringList out;
        for (const Opening& o : openings)
            out << o.sheet;
        return out;
    }

private:
    // The opening is stored before the hook runs, so a hook that looks at openings finds the
    // current sheet as the last entry.
    void record(Opening opening)
    {
        openings.push_back(std::move(opening));
        if (whileOpen)
            whileOpen();
    }
};

// The id doubles as the product name, so a test can recognise a line by either.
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
    // The totals are written by hand, not calculated: 2 × 250 gives the 500 in both fields. A test
    // that changes the lines must set both totals again, or the order contradicts itself.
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

} // namespace poscheckout
