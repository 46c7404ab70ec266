// The till's way to book a reservable product for a guest: the booking screens in pop-ups over
// the till. Provided by the reservations feature; without it the till refuses such a product.
#pragma once

#include <qcoro/qcorotask.h>

struct Business;
struct Product;

class ReservationBookingPort {
public:
    virtual ~ReservationBookingPort() = default;
    // Completes when the booking's first pop-up has closed.
    virtual QCoro::Task<void> bookAtTill(Product product, Business business) = 0;
    // The same pop-ups for the signed-in customer (their own wording and details), over the
    // large-window storefront.
    virtual QCoro::Task<void> bookForCustomer(Product product, Business business) = 0;
};
