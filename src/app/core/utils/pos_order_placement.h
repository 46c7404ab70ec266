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
// Every new sale is written to the till's sale journal (the local database) before its first
// send. When the back end cannot be reached, or the answer is lost (a time-out, a cut connection,
// a server error), the sale is taken all the same: it waits in the journal with its local number
// and PosSaleReplay places it, exactly once and in the order rung, when the back end answers. A
// sale rung while older ones wait joins them rather than overtake them. A back end that takes the
// connection but does not answer (a pulled cable, a hung server) is waited for `kAnswerWithin` at
// most: then the sale is kept in the same way, and the first request, should it still arrive, is
// the same sale under the same key.
#pragma once

#include "data/remote/v1/pos/pos_order_api.h"
#include "framework/clock.h"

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
        Waiting,       // taken and kept on this computer, placed once the back end answers; `localNo`
        Failed,        // nothing is known to be placed; `message` says why
    };
    struct Outcome {
        Kind kind = Kind::Failed;
        PosOrder order;
        QString message;
        QString errorCode;
        int64_t localNo = 0;   // the sale's number in the journal
        QString clientOrderId; // of a waiting or placed sale: how it is found in the journal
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

    // How long the cashier waits for the back end's answer to a sale before it is kept on this
    // computer (the checkout's cart check counts against it too).
    static constexpr fw::Millis kAnswerWithin{8000};

    // `answerWithin` is how long the back end is given to answer; a sale that can be kept on this
    // computer and has no time left is kept without being sent (the back end was not answering).
    QCoro::Task<Outcome> place(Order order, QString businessId, fw::Millis answerWithin = kAnswerWithin);
    // The same for a request already built (its key and time are set here).
    QCoro::Task<Outcome> placeRequest(PosPlaceOrder request, QString businessId, fw::Millis answerWithin = kAnswerWithin);

    // The key of the attempt waiting to be settled; empty when none.
    QString pendingKey() const;
    // Forgets the pending attempt (a new order starts).
    void reset();

    // The cashier saw the placed sale's confirmation: the next start no longer names it. Until
    // then a placed sale counts as answered but not shown.
    static void confirmShown(const QString& clientOrderId);

    // Whether the sale may have reached the back end, or the back end could not be asked: the
    // outcome is unknown, and only a later look-up by the client order id can tell.
    static bool outcomeUnknown(const remote::ApiError& error);
    // The text shown for a sale taken while the back end could not be reached.
    static QString waitingText(int64_t localNo);

    // The error's user message, else its technical message, else "Error While requesting".
    static QString errorText(const remote::ApiError& error);
    // "Error While requesting", through the text table.
    static QString requestFailedText();

private:
    struct Frozen {
        PosPlaceOrder request;
        QByteArray fingerprint;
        bool lastAnswerInFlight = false;
        int64_t localNo = 0;  // written to the journal
        bool refused = false; // the server refused it: nothing was placed under its key
    };
    // Shared with the placement under way: the screen that owns this object may close while a
    // sale is being sent, and the answer must still be recorded in the journal when it comes.
    struct State {
        std::function<QString()> makeKey;
        std::function<QDateTime()> now;
        std::optional<Frozen> frozen;
    };
    static QCoro::Task<std::optional<Outcome>> settleEarlierAttempt(std::shared_ptr<State> state, QString businessId);
    static QCoro::Task<Outcome> send(std::shared_ptr<State> state, PosPlaceOrder request, QString businessId,
                                     fw::Millis answerWithin);

    std::shared_ptr<State> m_state;
};
