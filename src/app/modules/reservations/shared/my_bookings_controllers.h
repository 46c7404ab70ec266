// The signed-in customer's own bookings: the list as the back end reports them, and one booking
// in full, with a call to the business and, while it may still be changed, a way back into the
// booking form to change it.
#pragma once

#include "app/models/reservation.h"
#include "app/modules/base/base_controller.h"
#include "framework/request_guard.h"
#include "framework/rx.h"

#include <memory>
#include <optional>
#include <vector>

class ReservationSource;

namespace my_bookings {
// "Accepted", "Rejected" or "Pending" (an empty or unknown status is shown as pending).
QString statusLabel(const QString& status);
} // namespace my_bookings

class MyBookingsListMobController : public BaseController {
public:
    explicit MyBookingsListMobController(std::shared_ptr<ReservationSource> source);
    ~MyBookingsListMobController() override;

    fw::Rx<std::vector<Reservation>> bookings;
    fw::Rx<bool> isLoading{false};
    // Why the last load failed (empty when it did not): a failure is never shown as "no bookings".
    fw::Rx<QString> loadError;

    // Reads the customer's bookings again; a later load wins over an earlier one still running.
    QCoro::Task<void> fetch();
    // The booking's own screen, with the booking as it was listed.
    void openDetail(const Reservation& reservation);

protected:
    void onReady() override;

private:
    std::shared_ptr<ReservationSource> m_source;
    fw::RequestGuard m_loads{this};
};

class MyBookingDetailMobController : public BaseController {
public:
    MyBookingDetailMobController(std::shared_ptr<ReservationSource> source, Reservation reservation);
    ~MyBookingDetailMobController() override;

    static inline const QString kCannotModify = QStringLiteral("Cannot modify this reservation.");
    static inline const QString kNotFound = QStringLiteral("Product or business not found. Cannot modify.");

    fw::Rx<Reservation> reservation;
    fw::Rx<QString> loadedBusinessPhone;
    fw::Rx<std::optional<QString>> productDescription;
    fw::Rx<bool> isOpeningModify{false};
    fw::Rx<bool> isRefreshing{false};

    bool isRejected() const;
    bool canModify() const { return reservation.value().canModify(); }
    // The booking's own phone of the business, else the one read from the business's record.
    QString businessPhone() const;

    // Reads the booking again, then the business's phone and the product's description.
    QCoro::Task<void> refresh();
    // The booking form on this booking. The booking is read again first: one the business has
    // decided meanwhile is no longer offered for change.
    QCoro::Task<void> openModify();
    void onCall(const QString& phone) const;

protected:
    void onReady() override;

private:
    QCoro::Task<void> loadBusinessPhone();
    QCoro::Task<void> loadProductDescription();
    std::shared_ptr<ReservationSource> m_source;
};
