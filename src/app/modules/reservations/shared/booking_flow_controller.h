// The customer's booking of a reservable product, in three steps that follow each other by
// route or, at the till, in stacked pop-ups: the product's detail (is booking open, how many
// places are left), the form (who, when, how many, at what price) and the review that sends it.
// A member of staff books the same way for a guest ("point of sale": the guest wording, no
// customer data of the signed-in person).
#pragma once

#include "app/base/json/json_map.h"
#include "app/models/business.h"
#include "app/models/product.h"
#include "app/models/reservation.h"
#include "app/modules/base/base_controller.h"
#include "app/modules/reservations/shared/booking_rules.h"
#include "framework/form_field.h"
#include "framework/request_guard.h"
#include "framework/route_context.h"
#include "framework/rx.h"

#include <QtCore/QDate>
#include <QtCore/QTime>

#include <functional>
#include <memory>
#include <optional>

class ReservationDialogs;
class ReservationSource;

// While the till's pop-ups are open, the next step opens in a pop-up over this one instead of
// on its route. Each slot is filled by the pop-up that uses it and emptied when it closes.
class ReservationPopupHooks {
public:
    using Book = std::function<QCoro::Task<void>(Product, Business)>;
    using Proceed = std::function<QCoro::Task<void>(Reservation, bool isModification, std::optional<jsonio::JsonMap> previous)>;
    Book onBookInPopup;
    Proceed onProceedToConfirmationInPopup;
};

// What every step is opened with.
struct BookingArgs {
    Product product = Product::empty();
    Business business;
    bool isPointOfSale = false;
    std::optional<Reservation> reservation; // the form: the booking to change; the review: the record
    bool isModification = false;
    std::optional<jsonio::JsonMap> previousData;
    static BookingArgs fromRoute(const std::any& arguments);
    fw::ArgMap toRoute() const;
};

class ReservationDetailMobController : public BaseController {
public:
    ReservationDetailMobController(BookingArgs args, std::shared_ptr<ReservationSource> source,
                                   std::shared_ptr<ReservationPopupHooks> hooks);
    ~ReservationDetailMobController() override;

    const Product& product() const { return m_args.product; }
    const Business& business() const { return m_args.business; }
    bool isPointOfSale() const { return m_args.isPointOfSale; }
    fw::Rx<int64_t> availableSeats{0};
    fw::Rx<bool> isBookEnabled{true};

    booking::WindowState windowState() const;
    QString bookingWindowMessage() const;
    bool isFullyBooked() const { return availableSeats.value() < 1; }
    bool isLowAvailability() const { return availableSeats.value() >= 1 && availableSeats.value() <= 9; }
    QString bookLabel() const;
    QString locationDisplay() const;
    QString businessAddressDisplay() const;
    QString description() const;
    // The product's own dates (when it was created and when it expires), "dd MMM yyyy" on the
    // business's clock; "—" when the product has none.
    QString startDateFormatted() const;
    QString endDateFormatted() const;

    // The form, in a pop-up over this one while the till's hook is set, else on its route; once
    // it is closed the places left are asked again, since a booking may have taken some.
    QCoro::Task<void> openBookReservation();
    QCoro::Task<void> fetchAvailability();

protected:
    void onReady() override;

private:
    void updateBookButtonEnabled();
    BookingArgs m_args;
    std::shared_ptr<ReservationSource> m_source;
    std::shared_ptr<ReservationPopupHooks> m_hooks;
};

class ReservationFormMobController : public BaseController {
public:
    ReservationFormMobController(BookingArgs args, std::shared_ptr<ReservationSource> source,
                                 std::shared_ptr<ReservationDialogs> dialogs, std::shared_ptr<ReservationPopupHooks> hooks);
    ~ReservationFormMobController() override;

    fw::FormField nameField;
    fw::FormField phoneField;
    fw::FormField adultsField;
    fw::FormField children10To18Field;
    fw::FormField childrenBelow10Field;
    fw::FormField guestNamesField;
    fw::FormField specialRequestsField;

    fw::Rx<QDate> selectedDate;
    fw::Rx<QTime> selectedTime{QTime(12, 0)};
    fw::Rx<int64_t> availableSeats{20};
    fw::Rx<int64_t> totalAmount{0};
    fw::Rx<bool> isCheckingSameDate{false};
    fw::Rx<bool> isProceedEnabled{true};

    const Product& product() const { return m_args.product; }
    const Business& business() const { return m_args.business; }
    bool isPointOfSale() const { return m_args.isPointOfSale; }
    bool isModification() const { return m_existing.has_value(); }
    const std::optional<ReservationRules>& rules() const { return m_args.product.reservationRules; }
    bool childrenPriced() const { return booking::pricesChildren(rules()); }

    booking::WindowState windowState() const;
    QString bookingWindowMessage() const;
    int64_t effectiveAdultPrice() const;
    int64_t adultsCount() const;
    int64_t children10To18Count() const;
    int64_t childrenBelow10Count() const;
    int64_t totalGuests() const;
    int64_t calculatedTotalAmount() const;
    QString formattedDate() const;
    QString formattedTimeRangeLabel() const;
    QString businessAddressDisplay() const;

    // The inputs' starting values: the booking being changed, else one adult and, for a customer,
    // their own name and phone (at the till every input starts empty). Run once the view shows.
    void fillInputs();
    void updateTotalAmountDisplay();
    void pickTime(QTime start);
    // The first fault of the form, shown as a toast; empty when it may go on.
    QString validate() const;
    // The record the review sends.
    Reservation buildRecord() const;
    QCoro::Task<void> proceedToConfirmation();

protected:
    void onReady() override;

private:
    enum class SameDate { none, block, redirectToModify };
    QCoro::Task<SameDate> checkSameDateExisting();
    void setValues();
    void loadExisting();

    BookingArgs m_args;
    std::optional<Reservation> m_existing;
    std::shared_ptr<ReservationSource> m_source;
    std::shared_ptr<ReservationDialogs> m_dialogs;
    std::shared_ptr<ReservationPopupHooks> m_hooks;
};

class ReservationConfirmationMobController : public BaseController {
public:
    ReservationConfirmationMobController(BookingArgs args, std::shared_ptr<ReservationSource> source,
                                         std::shared_ptr<ReservationDialogs> dialogs);
    ~ReservationConfirmationMobController() override;

    const Reservation& reservation() const { return m_reservation; }
    bool isPointOfSale() const { return m_args.isPointOfSale; }
    fw::Rx<bool> isSubmitting{false};
    fw::Rx<bool> isConfirmEnabled{true};
    // How many times the business's workflow users were asked for; a reply counts only while
    // this has not moved since its request went.
    uint64_t workflowUsersRequestCount() const { return m_workflowUsers.counter(); }

    // Sends the booking once: a second press while it runs does nothing, and a resend after a
    // failure carries the same key, so a booking stored before its reply was lost is not stored
    // twice.
    QCoro::Task<void> checkout();

private:
    // Who at the business would be told of a new booking; nothing is shown of a failed look-up,
    // the booking being stored already.
    QCoro::Task<void> prepareBusinessNotification(QString reservationId);
    void navigateBack();
    BookingArgs m_args;
    Reservation m_reservation;
    QString m_key;
    std::shared_ptr<ReservationSource> m_source;
    std::shared_ptr<ReservationDialogs> m_dialogs;
    // Closing the review cancels the look-up in flight ("controller_disposed"); a newer one
    // cancels an older one ("superseded").
    fw::RequestGuard m_workflowUsers{this};
};
