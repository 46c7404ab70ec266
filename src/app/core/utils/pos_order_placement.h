// Places a new point-of-sale order exactly once, however often the cashier presses checkout.
//
// The first attempt freezes the request: its idempotency key (sent also as the client order id),
// its placing time and its body. Every retry of the same cart sends that frozen request again, so
// the server can answer with the order it already made. A new key is made only when the server
// refused the request for good, or once the order was placed.
//
// When the cart changed after an attempt whose outcome is unknown (the server may have placed
// it: a time-out, a dropped connection, "IDEMPOTENCY_IN_FLIGHT"), the earlier attempt is settled
// before anything else is sent: the server is asked for an order under the earlier key. Found,
// that order is the sale and the changed cart is not placed; still in flight, nothing is sent;
// not found after a lost reply, the earlier attempt is dropped and the changed cart gets a key.
//
// Nothing is placed while the back end cannot be reached: the attempt fails with the error's
// text, the sale stays on screen, and the cashier's retry sends the same request under the same
// key. The sales an earlier version of the program kept on this computer are placed by
// PosSaleReplay; no new sale is added to them.
#pragma once

#include "data/remote/v1/pos/pos_order_api.h"

#include <QtCore/QString>

#include <functional>
#include <memory>
#include <optional>

struct Order;
struct User;

class PosOrderPlacement {
public:
    enum class Kind {
        Placed,        // the order is placed; `order` is the server's record
        EarlierPlaced, // an earlier version of the cart was placed; `order` is that record
        Failed,        // nothing is known to be placed; `message` says why
    };
    struct Outcome {
        Kind kind = Kind::Failed;
        PosOrder order;
        QString message;
        QString errorCode;
        QString clientOrderId; // of a placed sale: the key it was placed under
    };

    // `makeKey` makes a new idempotency key (a random UUID when empty); `now` gives the placing
    // time (the framework clock when empty).
    explicit PosOrderPlacement(std::function<QString()> makeKey = {}, std::function<QDateTime()> now = {});
    // One till's attempt: a copy would share it.
    PosOrderPlacement(const PosOrderPlacement&) = delete;
    PosOrderPlacement& operator=(const PosOrderPlacement&) = delete;
    PosOrderPlacement(PosOrderPlacement&&) = default;
    PosOrderPlacement& operator=(PosOrderPlacement&&) = default;

    // The body sent for `order` of business `businessId`, as the order stands; the cashier is
    // the signed-in user named by the source part.
    static PosPlaceOrder buildRequest(const Order& order, const QString& businessId);
    // An order saved straight into an assignment names its person, so the kitchen (packer, rider,
    // taker) sees whose it is: placed anew, or a modification saved with the assignment.
    static void nameAssignedPerson(jsonio::Object& mirror, const Order& order);

    QCoro::Task<Outcome> place(Order order, QString businessId);
    // The same for a request already built (its key and time are set here).
    QCoro::Task<Outcome> placeRequest(PosPlaceOrder request, QString businessId);

    // The key of the attempt waiting to be settled; empty when none.
    QString pendingKey() const;
    // Forgets the pending attempt (a new order starts).
    void reset();

    // The error's user message, else its technical message, else "Error While requesting".
    static QString errorText(const remote::ApiError& error);
    // "Error While requesting", through the text table.
    static QString requestFailedText();

private:
    struct Frozen {
        PosPlaceOrder request;
        QByteArray fingerprint;
        bool lastAnswerInFlight = false;
        bool refused = false; // the server refused it: nothing was placed under its key
    };
    // Shared with the placement under way: the screen that owns this object may close while a
    // sale is being sent.
    struct State {
        std::function<QString()> makeKey;
        std::function<QDateTime()> now;
        std::optional<Frozen> frozen;
    };
    static QCoro::Task<std::optional<Outcome>> settleEarlierAttempt(std::shared_ptr<State> state, QString businessId);
    static QCoro::Task<Outcome> send(std::shared_ptr<State> state, PosPlaceOrder request, QString businessId);

    std::shared_ptr<State> m_state;
};
