// Detail hydrators: list replies may carry rows that lack parts of a record, so an edit or
// detail screen asks here for the full record by id before it opens. A failure never escapes:
// the caller gets the row back (after a warning toast for most kinds), or nothing for a
// business, whose form then stays closed. A blank id answers the row at once, with no request.
#pragma once

#include <QtCore/QString>

#include <optional>

#include <qcoro/qcorotask.h>

namespace boost::json {
class object;
}

struct Business;
struct Expense;
struct Product;
struct PromoCode;
struct Reservation;
struct RestaurantTable;
struct ShippingAddress;
struct VendorInfo;

class ListingDetailHydrator {
public:
    // Silent on failure.
    static QCoro::Task<Reservation> ensureFullReservation(Reservation row);
    static QCoro::Task<RestaurantTable> ensureFullRestaurantTable(RestaurantTable row);
    // Nothing on failure; the row itself when its id is blank.
    static QCoro::Task<std::optional<Business>> tryEnsureFullBusiness(Business row);
    static QCoro::Task<VendorInfo> ensureFullVendor(VendorInfo row);
    // Customers travel as their JSON map; the id is read from "id" (else "_id").
    static QCoro::Task<boost::json::object> ensureFullCustomer(boost::json::object row);
    static QCoro::Task<Expense> ensureFullExpense(Expense row);
    static QCoro::Task<PromoCode> ensureFullPromoCode(PromoCode row);
    static QCoro::Task<ShippingAddress> ensureFullShippingAddress(ShippingAddress row);

    // The error toast "Could not load full <kind> details. …".
    static void warnLoadFailed(const QString& kind);
};

class ProductDetailHydrator {
public:
    // Silent on failure; the loader shows when `showLoading` is set.
    static QCoro::Task<Product> ensureFull(Product row, bool showLoading = false);
};
