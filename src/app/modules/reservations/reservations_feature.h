// Reservations: the business's board, list and detail of its bookings with their decision, its
// reservable products, and the customer's booking of a reservable product (detail, form, review),
// also opened by the till and the storefront.
#pragma once

#include <QtCore/QString>

#include <memory>

#include <qcoro/qcorotask.h>

struct Feature;

struct Business;
struct Product;
class QWidget;

Feature reservationsFeature();

// The till's booking: the product's detail, the form and the review as pop-ups stacked over the
// till, booking for a guest (or, with `isPointOfSale` false, for the signed-in customer). Completes
// when the detail pop-up has closed.
QCoro::Task<void> bookReservationInPopups(Product product, Business business, bool isPointOfSale = true);
