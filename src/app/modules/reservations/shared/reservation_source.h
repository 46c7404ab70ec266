// Where the reservation screens read and write: the back end's reservations of a business or of
// the signed-in customer, one booking, its creation and its decision, the places a product has
// left, the business's reservable products with what each has booked, and the product and the
// business a booking names.
#pragma once

#include "app/base/json/json_map.h"
#include "app/models/business.h"
#include "app/models/product.h"
#include "app/models/reservation.h"
#include "app/models/user.h"
#include "framework/cancel_token.h"

#include <QtCore/QDateTime>
#include <QtCore/QMap>
#include <QtCore/QString>

#include <optional>
#include <vector>

#include <qcoro/qcorotask.h>

class ReservationSource {
public:
    virtual ~ReservationSource() = default;
    struct Rows {
        std::vector<Reservation> rows; // in the order of the reply
        QString error;                 // empty when the list was read
    };
    struct Written {
        QString id;    // the booking's id when it was stored
        QString error; // the back end's own message; may be empty when the write failed
        bool failed = false;
        bool ok() const { return !failed && error.isEmpty(); }
    };
    virtual QCoro::Task<Rows> businessReservations(QString businessId) = 0;
    // The customer's bookings; with a span, only those whose moment falls inside it.
    struct Span {
        QDateTime from, to;
    };
    virtual QCoro::Task<Rows> customerReservations(QString customerId, std::optional<Span> between) = 0;
    // The full record; none when it could not be read.
    virtual QCoro::Task<std::optional<Reservation>> load(QString id) = 0;
    // A listed booking (a summary row) completed by a read of its id; the listed booking itself
    // when its id is blank or the read fails, without a word.
    virtual QCoro::Task<Reservation> full(Reservation listed) = 0;
    // `key` makes a resend of the same booking (after a lost reply) land once.
    virtual QCoro::Task<Written> create(jsonio::JsonMap record, QString key) = 0;
    virtual QCoro::Task<Written> update(QString id, jsonio::JsonMap changes) = 0;
    // The places left; none when the back end did not say.
    virtual QCoro::Task<std::optional<int64_t>> availableSeats(QString productId, int64_t maxPartySize) = 0;

    struct Products {
        std::vector<Product> products;
        QMap<QString, int64_t> booked; // guests booked per product id
        QString error;
    };
    virtual QCoro::Task<Products> reservableProducts(QString businessId, bool dealsOnly) = 0;
    // The booked product and its business as the back end holds them; none when not read.
    virtual QCoro::Task<std::optional<Product>> product(QString id) = 0;
    virtual QCoro::Task<std::optional<Business>> business(QString id) = 0;
    // Who at the business is told of a new booking: its linked users and its super-admin. A
    // failed, refused or cancelled read (the token) fails with no users.
    struct WorkflowUsers {
        std::vector<User> linked;
        std::optional<User> superAdmin; // none when the reply names nobody
        bool failed = false;
    };
    virtual QCoro::Task<WorkflowUsers> workflowUsers(QString businessId, fw::CancelToken cancel) = 0;
};

class RestReservationSource final : public ReservationSource {
public:
    QCoro::Task<Rows> businessReservations(QString businessId) override;
    QCoro::Task<Rows> customerReservations(QString customerId, std::optional<Span> between) override;
    QCoro::Task<std::optional<Reservation>> load(QString id) override;
    QCoro::Task<Reservation> full(Reservation listed) override;
    QCoro::Task<Written> create(jsonio::JsonMap record, QString key) override;
    QCoro::Task<Written> update(QString id, jsonio::JsonMap changes) override;
    QCoro::Task<std::optional<int64_t>> availableSeats(QString productId, int64_t maxPartySize) override;
    QCoro::Task<Products> reservableProducts(QString businessId, bool dealsOnly) override;
    QCoro::Task<std::optional<Product>> product(QString id) override;
    QCoro::Task<std::optional<Business>> business(QString id) override;
    QCoro::Task<WorkflowUsers> workflowUsers(QString businessId, fw::CancelToken cancel) override;
};
