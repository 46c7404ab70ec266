// PosSaleJournal: the till's sales on disk, in the local database, from before their first send
// until the back end has them. A sale is written with its client order id (its idempotency key)
// and its whole body before anything goes out, so that
// - a sale rung while the back end cannot be reached is kept, waiting, and placed once it can;
// - after a crash nothing that may have gone through is rung again: every attempt not known to
//   be placed is first looked up at the back end by its client order id, and sent again (with
//   the same key and body) only when the back end does not have it.
// Its `seq` is the order the sales were rung in, and their local number until the back end gives
// them one. The body carries the customer's details: it is sealed with the box's cipher through
// the functions handed in, never kept in the clear.
//
// States: "sending" (written, on its way or cut off), "waiting" (the back end could not be
// reached, or answered with a server error), "placed" (the back end's order id and number known),
// "refused" (a definite refusal; kept with its error for a person to see).
// A placed sale is first "answered, not yet shown" (the back end's answer is recorded) and then
// "shown" once the cashier saw its confirmation, two separate writes: a sale whose answer came
// but whose confirmation the program ended before showing is named at the next start, so it is
// not rung again.
#pragma once

#include <QtCore/QString>

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

class OfflineDb;

class PosSaleJournal {
public:
    enum class State { Sending, Waiting, Placed, Refused };
    struct Attempt {
        int64_t localNo = 0; // the ringing order (seq)
        QString clientOrderId;
        QString businessId;
        QString userId;
        QString body; // the place-order body, JSON text
        State state = State::Sending;
        QString orderId;
        int64_t orderNo = 0;
        QString error;
        int64_t createdAtMs = 0;
        bool unreadable = false; // the body did not open: kept, never sent
        int64_t total = 0;       // as rung; of a placed sale: its total as the back end holds it
        bool shown = false;      // of a placed sale: the cashier saw it placed
    };
    // Seal and open the body under a label bound to the sale; nothing when they cannot.
    using Seal = std::function<std::optional<QString>(const QString& plain, const QString& label)>;
    using Open = std::function<std::optional<QString>(const QString& sealed, const QString& label)>;

    PosSaleJournal(OfflineDb& db, Seal seal, Open open);

    // Writes a new sale as "sending"; its local number, or nothing when it could not be stored
    // (then nothing may be sent).
    std::optional<int64_t> begin(const QString& clientOrderId, const QString& businessId, const QString& userId,
                                 const QString& body, int64_t nowMs);
    bool markSending(const QString& clientOrderId, int64_t nowMs);
    // A refused sale tried again under its key: "sending" once more, with the body now sent.
    bool resend(const QString& clientOrderId, const QString& body, int64_t nowMs);
    bool markWaiting(const QString& clientOrderId, const QString& error, int64_t nowMs);
    // The back end's answer is recorded: placed, not yet shown.
    bool markPlaced(const QString& clientOrderId, const QString& orderId, int64_t orderNo, int64_t total, int64_t nowMs);
    // The cashier saw the placed sale (its confirmation, or a notice naming it).
    bool markShown(const QString& clientOrderId, int64_t nowMs);
    bool markRefused(const QString& clientOrderId, const QString& error, int64_t nowMs);

    std::optional<Attempt> find(const QString& clientOrderId) const;
    // "sending" and "waiting" sales, oldest first; of one business and user when they are given.
    std::vector<Attempt> unresolved(const QString& businessId = {}, const QString& userId = {}) const;
    std::vector<Attempt> refused() const;
    // The sales the cashier has not been told are placed: "sending", "waiting", and placed but
    // not yet shown; oldest first.
    std::vector<Attempt> untold() const;
    // Placed sales whose rows are no longer needed (shown, and older than `beforeMs`) are dropped.
    bool forgetPlacedBefore(int64_t beforeMs);

private:
    bool update(const char* sql, const QString& key, const QString* text1, const QString* text2, std::optional<int64_t> number,
                int64_t nowMs);
    std::vector<Attempt> select(const char* where, const QString& businessId, const QString& userId) const;

    OfflineDb& m_db;
    Seal m_seal;
    Open m_open;
};
