/*
 * Takes a booking through three steps, each with its own controller: the detail checks the booking
 * window and free seats, the form gathers and validates guests, date and time, and the review
 * writes the booking through the ReservationSource. BookingArgs carries product, business and
 * booking from step to step as route arguments, unless pop-up hooks are set, in which case the
 * detail and the form hand over to those instead of the navigator. The window's state is worked
 * out afresh from the rules, the business's time zone and the clock, while the seat count starts
 * at the rules' maximum and is replaced when the source answers. A change of a stored booking
 * takes the form and the review too, but skips the same-date check and ends in an update rather
 * than a create.
 */
#include "app/modules/reservations/shared/booking_flow_controller.h"
#include "app/base/date_pattern.h"
#include "app/core/utils/business_date_time.h"

#include "app/core/constants/routes.h"
#include "app/core/session/session.h"
#include "app/core/utils/app_plateform.h"
#include "app/core/utils/app_utils.h"
#include "app/core/utils/phone_number_utils.h"
#include "app/modules/reservations/shared/reservation_dialogs.h"
#include "app/modules/reservations/shared/reservation_source.h"
#include "framework/async.h"
#include "framework/clock.h"
#include "framework/log.h"
#include "framework/navigator.h"
#include "framework/route_context.h"

#include <QtCore/QUuid>

namespace booking_flow {
namespace {

// Both parts are trimmed before the test, so an address of spaces counts as missing. "12 Mall
// Road" and "Lahore" give "12 Mall Road, Lahore"; with one missing the other stands alone without
// a comma, and with neither the result is empty.
QString addressDisplay(const Business& business)
{
    const QString address = business.addressInfo.address.trimmed();
    const QString city = business.addressInfo.cityName.trimmed();
    if (!address.isEmpty() && !city.isEmpty())
        return address + QStringLiteral(", ") + city;
    return address.isEmpty() ? city : address;
}

// The detail and the form both read the time here, so their window checks follow the framework's
// clock rather than the system's directly.
QDateTime now()
{
    return fw::Clock::instance().now();
}

// A failed booking whose error says nothing of its own, in the wording of the till or of the
// customer's screens.
QString writeFailedText(bool pointOfSale, bool modifying)
{
    // The till's wording asks for another try, the customer's does not; checkout() uses either
    // only when the source gave no error text.
    if (pointOfSale)
        return modifying ? QStringLiteral("Unable to update reservation. Please try again.")
                         : QStringLiteral("Unable to create reservation. Please try again.");
    return modifying ? QStringLiteral("Failed to update reservation") : QStringLiteral("Failed to create reservation");
}

} // namespace
} // namespace booking_flow

// ---- arguments ----

BookingArgs BookingArgs::fromRoute(const std::any& arguments)
{
    // An argument that is absent or of another type leaves the default in place, so a route opened
    // with product and business alone is still readable.
    BookingArgs a;
    if (auto p = fw::argValue<Product>(arguments, QStringLiteral("product")))
        a.product = *p;
    if (auto b = fw::argValue<Business>(arguments, QStringLiteral("business")))
        a.business = *b;
    // A route that does not say so is the customer's, not the till's.
    a.isPointOfSale = fw::argValue<bool>(arguments, QStringLiteral("isPointOfSale")).value_or(false);
    a.reservation = fw::argValue<Reservation>(arguments, QStringLiteral("reservation"));
    a.isModification = fw::argValue<bool>(arguments, QStringLiteral("reservationIsModification")).value_or(false);
    a.previousData = fw::argValue<jsonio::JsonMap>(arguments, QStringLiteral("reservationPreviousData"));
    return a;
}

fw::ArgMap BookingArgs::toRoute() const
{
    // The keys must stay the same as those fromRoute() reads. The optional entries are written
    // only when set, and their absence reads back as no booking, no modification and no previous
    // data.
    fw::ArgMap m{{QStringLiteral("product"), std::any(product)},
                 {QStringLiteral("business"), std::any(business)},
                 {QStringLiteral("isPointOfSale"), std::any(isPointOfSale)}};
    if (reservation)
        m[QStringLiteral("reservation")] = std::any(*reservation);
    if (isModification)
        m[QStringLiteral("reservationIsModification")] = std::any(true);
    if (previousData)
        m[QStringLiteral("reservationPreviousData")] = std::any(*previousData);
    return m;
}

// ---- the product's detail ----

ReservationDetailMobController::ReservationDetailMobController(BookingArgs args, std::shared_ptr<ReservationSource> source,
                                                               std::shared_ptr<ReservationPopupHooks> hooks)
    : m_args(std::move(args)),
      m_source(std::move(source)),
      m_hooks(std::move(hooks))
{
    // Until the source answers, the rules' maximum party size stands in for the free seats, with a
    // negative maximum taken as 0. This comes before the button's update, which reads the count.
    if (m_args.product.reservationRules)
        availableSeats.set(std::max<int64_t>(0, m_args.product.reservationRules->maxPartySize));
    updateBookButtonEnabled();
}

ReservationDetailMobController::~ReservationDetailMobController() = default;

void ReservationDetailMobController::onReady()
{
    BaseController::onReady();
    fw::spawn(fetchAvailability(), QStringLiteral("reservation.availability"));
}

booking::WindowState ReservationDetailMobController::windowState() const
{
    // Nothing is kept between calls, so the answer can change while the screen is open, as soon as
    // the clock passes an edge of the window. isBookEnabled, by contrast, is a stored value and
    // moves only when updateBookButtonEnabled() runs.
    return booking::windowState(
        booking::bookingWindow(m_args.product.reservationRules, BusinessDateTime::zoneOf(m_args.business)), booking_flow::now());
}

QString ReservationDetailMobController::bookingWindowMessage() const
{
    const QTimeZone zone = BusinessDateTime::zoneOf(m_args.business);
    return booking::windowMessage(windowState(), booking::bookingWindow(m_args.product.reservationRules, zone), zone, false);
}

QString ReservationDetailMobController::bookLabel() const
{
    // The window is looked at before the seats: a product with no seats left whose window has not
    // opened yet reads "not yet open", not "No slots available".
    const bool pos = m_args.isPointOfSale;
    switch (windowState()) {
    case booking::WindowState::within:
        if (availableSeats.value() > 0)
            return pos ? QStringLiteral("Create reservation") : QStringLiteral("Book Your Reservation");
        return QStringLiteral("No slots available");
    case booking::WindowState::before:
        return pos ? QStringLiteral("Reservation booking not yet open") : QStringLiteral("Booking not yet open");
    // Leaves the switch for the return below it, so every path out of this method yields a label.
    case booking::WindowState::after: break;
    }
    return pos ? QStringLiteral("Reservation booking time has ended") : QStringLiteral("Booking time has ended");
}

QString ReservationDetailMobController::locationDisplay() const
{
    // Unlike addressDisplay(), the city only stands in for a missing address and is never added to
    // it. Name "Garden Cafe" with no address and city "Lahore" gives "Garden Cafe, Lahore"; a
    // missing name or place leaves out the comma as well.
    const QString name = m_args.business.name;
    QString place = m_args.business.addressInfo.address;
    if (place.isEmpty())
        place = m_args.business.addressInfo.cityName;
    if (place.isEmpty())
        return name;
    return name.isEmpty() ? place : name + QStringLiteral(", ") + place;
}

QString ReservationDetailMobController::businessAddressDisplay() const
{
    return booking_flow::addressDisplay(m_args.business);
}

QString ReservationDetailMobController::description() const
{
    // The trim serves the test only: a description with real text is shown exactly as written,
    // outer spaces included.
    return m_args.product.description.trimmed().isEmpty() ? QStringLiteral("No description available.")
                                                          : m_args.product.description;
}

namespace {
QString productDate(const QDateTime& when)
{
    // An invalid date shows as a dash; endDateFormatted() passes an empty one on purpose to get
    // it.
    return when.isValid() ? BusinessDateTime::formatDateTime(when, QStringLiteral("dd MMM yyyy")) : QStringLiteral("\u2014");
}
} // namespace

QString ReservationDetailMobController::startDateFormatted() const
{
    return productDate(m_args.product.createdDate);
}

QString ReservationDetailMobController::endDateFormatted() const
{
    // A product read without an expiry carries the reading's time in its place: not a date to show.
    return m_args.product.hasExpiryDate ? productDate(m_args.product.expiryDate) : productDate({});
}

void ReservationDetailMobController::updateBookButtonEnabled()
{
    // Has to run again after each change of the seat count, and before the flag is relied on,
    // because the window moves with the clock without telling anyone.
    isBookEnabled.set(windowState() == booking::WindowState::within && availableSeats.value() > 0);
}

QCoro::Task<void> ReservationDetailMobController::fetchAvailability()
{
    const Product& p = m_args.product;
    // A product without an id or without rules has nothing to ask about, so the count set in the
    // constructor stays.
    if (p.id.trimmed().isEmpty() || !p.reservationRules)
        co_return;
    auto asking = m_source->availableSeats(p.id, p.reservationRules->maxPartySize);
    std::optional<int64_t> seats = co_await fw::guarded(lifeToken(), std::move(asking));
    // No answer keeps the last known count instead of showing zero. The button is still worked out
    // again below, as the window may have moved during the wait.
    if (seats)
        availableSeats.set(booking::clampSeats(*seats, m_args.product.reservationRules->maxPartySize));
    updateBookButtonEnabled();
}

QCoro::Task<void> ReservationDetailMobController::openBookReservation()
{
    // The flag may date from when the screen opened; refreshing it at the tap stops a form from
    // opening after the window has closed.
    updateBookButtonEnabled();
    if (!isBookEnabled.value())
        co_return;
    if (m_hooks && m_hooks->onBookInPopup) {
        auto book = m_hooks->onBookInPopup; // the slot may be emptied while the pop-up is open
        auto opening = book(m_args.product, m_args.business);
        co_await fw::guarded(lifeToken(), std::move(opening));
        // The seats are asked for again once the pop-up has closed, since a booking made in it
        // changes what is free. The route's path below ends the same way.
        co_await fw::guarded(lifeToken(), fetchAvailability());
        co_return;
    }
    auto* navigator = fw::Navigator::root();
    if (!navigator)
        co_return;
    // Built from empty arguments rather than copied from m_args, so no reservation or modification
    // mark can slip through and the form starts a new booking.
    BookingArgs next;
    next.product = m_args.product;
    next.business = m_args.business;
    next.isPointOfSale = m_args.isPointOfSale;
    auto opened = navigator->toNamed(Routes::MORVESSA_SFR_RESERVATION_FORM_MOB, std::any(next.toRoute()));
    co_await fw::guarded(lifeToken(), std::move(opened));
    co_await fw::guarded(lifeToken(), fetchAvailability());
}

// ---- the form ----

ReservationFormMobController::ReservationFormMobController(BookingArgs args, std::shared_ptr<ReservationSource> source,
                                                           std::shared_ptr<ReservationDialogs> dialogs,
                                                           std::shared_ptr<ReservationPopupHooks> hooks)
    : m_args(std::move(args)),
      m_source(std::move(source)),
      m_dialogs(std::move(dialogs)),
      m_hooks(std::move(hooks))
{
    // m_existing decides between a new booking and a change throughout the form: how the inputs
    // are filled, whether the same-date check runs and which id the record keeps. A reservation
    // with a blank id does not count as one to change.
    if (m_args.reservation && !m_args.reservation->id.trimmed().isEmpty())
        m_existing = m_args.reservation;
    // "Today" is the business's day, not the device's: at 20:00 UTC on 1 May, a business five
    // hours ahead starts on 2 May. A readable date in the rules replaces it just below, so this
    // order matters.
    selectedDate.set(booking_flow::now().toTimeZone(BusinessDateTime::zoneOf(m_args.business)).date());
    if (const auto& r = rules()) {
        availableSeats.set(std::max<int64_t>(0, r->maxPartySize));
        if (auto date = booking::parseReservationDate(r->reservationDate))
            selectedDate.set(*date);
        if (auto opening = booking::timeOfDayOr(r->openingTime, 11))
            selectedTime.set(*opening);
    }
    isProceedEnabled.set(windowState() == booking::WindowState::within);
    // Each edit of a count refreshes the total, and so does text set by the code, as in
    // setValues() and loadExisting().
    for (fw::FormField* f : {&adultsField, &children10To18Field, &childrenBelow10Field})
        f->text.subscribe([this](const QString&) { updateTotalAmountDisplay(); }).release();
}

ReservationFormMobController::~ReservationFormMobController() = default;

void ReservationFormMobController::onReady()
{
    BaseController::onReady();
    fillInputs();
    const Product& p = m_args.product;
    if (!p.id.trimmed().isEmpty() && p.reservationRules) {
        auto asking = m_source->availableSeats(p.id, p.reservationRules->maxPartySize);
        // The lambda takes the controller, its life token and the request as parameters, not
        // captures. A coroutine copies its parameters into its own frame, whereas captures live in
        // the lambda object, a temporary that is gone once this statement ends.
        fw::spawn(
            [](ReservationFormMobController* self, fw::LifeToken life,
               QCoro::Task<std::optional<int64_t>> asking) -> QCoro::Task<void> {
                std::optional<int64_t> seats = co_await fw::guarded(life, std::move(asking));
                if (!seats)
                    co_return;
                int64_t free = *seats;
                // A change of a booking keeps its own places: the back end counts them as taken.
                if (self->m_existing)
                    free += self->m_existing->partySize;
                // With 2 seats free and an existing party of 3, 5 are offered, then held against
                // the rules' maximum. Without the addition, a full day would refuse even an
                // unchanged party.
                self->availableSeats.set(booking::clampSeats(free, self->rules()->maxPartySize));
            }(this, lifeToken(), std::move(asking)),
            QStringLiteral("reservationForm.availability"));
    }
}

void ReservationFormMobController::fillInputs()
{
    // A change shows the stored booking; a new one starts from the defaults and, for a customer,
    // from the profile.
    if (m_existing)
        loadExisting();
    else
        setValues();
}

void ReservationFormMobController::setValues()
{
    // At the till the form starts empty: the previous guest's name and phone never carry over.
    if (!m_args.isPointOfSale) {
        const User user = Session::getLoggedInUser();
        if (!user.name.trimmed().isEmpty())
            nameField.text.set(user.name.trimmed());
        const QString phone = user.phoneNo.trimmed();
        if (!phone.isEmpty()) {
            // The field is given the number without its dial code. If stripping leaves nothing,
            // the number is shown as stored rather than lost.
            const QString national = PhoneNumberUtils::stripDialCode(phone);
            phoneField.text.set(national.isEmpty() ? phone : national);
        }
    } else {
        nameField.text.set(QString());
        phoneField.text.set(QString());
    }
    // A new booking starts with one adult, so the guest count is valid from the start. The
    // children's fields start at "0" only where children are priced and are blank otherwise, when
    // their counts are taken as 0 anyway.
    adultsField.text.set(QStringLiteral("1"));
    children10To18Field.text.set(childrenPriced() ? QStringLiteral("0") : QString());
    childrenBelow10Field.text.set(childrenPriced() ? QStringLiteral("0") : QString());
    guestNamesField.text.set(QString());
    specialRequestsField.text.set(QString());
    updateTotalAmountDisplay();
}

void ReservationFormMobController::loadExisting()
{
    // Requires m_existing to be set; fillInputs() is the caller that checks it.
    const Reservation& r = *m_existing;
    nameField.text.set(r.customerName);
    const QString national = PhoneNumberUtils::stripDialCode(r.customerPhone);
    phoneField.text.set(national.isEmpty() ? r.customerPhone : national);
    adultsField.text.set(QString::number(r.adultsCount));
    if (childrenPriced()) {
        children10To18Field.text.set(QString::number(r.children10To18));
        childrenBelow10Field.text.set(QString::number(r.childrenBelow10));
    }
    guestNamesField.text.set(r.guestNames.value_or(QString()));
    specialRequestsField.text.set(r.specialRequests.value_or(QString()));
    // Runs after the constructor, so the booking's own date replaces the rules' date. A date that
    // cannot be read leaves the constructor's choice standing.
    if (auto date = booking::parseReservationDate(r.reservationDate))
        selectedDate.set(*date);
    // The booked time is moved to a slot of the current rules, so the time shown can differ from
    // the stored one if the slots have changed since.
    if (auto booked = booking::timeOfDayOr(r.reservationTime, 12))
        selectedTime.set(booking::nearestSlot(rules(), *booked));
    updateTotalAmountDisplay();
}

booking::WindowState ReservationFormMobController::windowState() const
{
    return booking::windowState(booking::bookingWindow(rules(), BusinessDateTime::zoneOf(m_args.business)), booking_flow::now());
}

QString ReservationFormMobController::bookingWindowMessage() const
{
    const QTimeZone zone = BusinessDateTime::zoneOf(m_args.business);
    return booking::windowMessage(windowState(), booking::bookingWindow(rules(), zone), zone, m_args.isPointOfSale);
}

int64_t ReservationFormMobController::effectiveAdultPrice() const
{
    return booking::effectiveAdultPrice(rules(), m_args.product.sellingPrice);
}

int64_t ReservationFormMobController::adultsCount() const
{
    return booking::countOf(adultsField.text.value());
}

int64_t ReservationFormMobController::children10To18Count() const
{
    // Where children are not priced the text is ignored, so anything left in the field adds
    // neither guests nor money.
    return childrenPriced() ? booking::countOf(children10To18Field.text.value()) : 0;
}

int64_t ReservationFormMobController::childrenBelow10Count() const
{
    return childrenPriced() ? booking::countOf(childrenBelow10Field.text.value()) : 0;
}

int64_t ReservationFormMobController::totalGuests() const
{
    return adultsCount() + children10To18Count() + childrenBelow10Count();
}

int64_t ReservationFormMobController::calculatedTotalAmount() const
{
    // A child price that is missing, zero or negative adds nothing to the total, though the child
    // still takes a seat through totalGuests(). Two adults at 1500, one older child at 800 and one
    // younger child without a price make 2 * 1500 + 800 + 0 = 3800.
    const int64_t c1 = rules() && rules()->childPrice10To18 > 0 ? rules()->childPrice10To18 : 0;
    const int64_t c2 = rules() && rules()->childPriceBelow10 > 0 ? rules()->childPriceBelow10 : 0;
    return adultsCount() * effectiveAdultPrice() + children10To18Count() * c1 + childrenBelow10Count() * c2;
}

void ReservationFormMobController::updateTotalAmountDisplay()
{
    totalAmount.set(calculatedTotalAmount());
}

QString ReservationFormMobController::formattedDate() const
{
    const QDate d = selectedDate.value();
    // For the eye only, day first and without padding: 5 March 2025 gives "5/3/2025". The record
    // stores its date as yyyy-MM-dd instead.
    return QStringLiteral("%1/%2/%3").arg(d.day()).arg(d.month()).arg(d.year());
}

QString ReservationFormMobController::formattedTimeRangeLabel() const
{
    const QTime t = selectedTime.value();
    // The selection holds only a start time, so its end is found by matching hour and minute
    // against the slots. A time that matches no slot is shown alone, without a range.
    for (const auto& [start, end] : booking::timeSlotRanges(rules()))
        if (start.hour() == t.hour() && start.minute() == t.minute())
            return booking::formatTimeOfDay(start) + QStringLiteral(" - ") + booking::formatTimeOfDay(end);
    return booking::formatTimeOfDay(t);
}

QString ReservationFormMobController::businessAddressDisplay() const
{
    return booking_flow::addressDisplay(m_args.business);
}

void ReservationFormMobController::pickTime(QTime start)
{
    // Outside the window a tap on a time changes nothing and tells nothing; validate() gives the
    // reason when the user goes on.
    if (windowState() != booking::WindowState::within)
        return;
    selectedTime.set(start);
}

QString ReservationFormMobController::validate() const
{
    // Returns the first fault only, in the order of the checks, and an empty string when all pass;
    // proceedToConfirmation() relies on that. The window comes first because no correction of the
    // inputs helps once it is closed.
    const bool pos = m_args.isPointOfSale;
    if (windowState() != booking::WindowState::within)
        return bookingWindowMessage();
    if (nameField.text.value().trimmed().isEmpty())
        return pos ? QStringLiteral("Please enter guest name") : QStringLiteral("Please enter your name");
    if (phoneField.text.value().trimmed().isEmpty())
        return pos ? QStringLiteral("Please enter guest phone number") : QStringLiteral("Please enter your phone number");
    // An empty result means the number was not accepted. buildRecord() stores the outcome of this
    // same call, so what is checked here is what gets saved.
    if (AppUtils::formatPhoneNumber(phoneField.text.value().trimmed(), false).isEmpty())
        return QStringLiteral("Please enter a valid phone number");
    if (!booking::isBookableTime(rules(), selectedTime.value())) {
        // Picks which limit to name, in minutes since midnight: 10:30 is 630, below an opening at
        // 660, so the opening time is named. Any other refused time gets the closing message.
        const auto o = booking::minutesOf(rules()->openingTime);
        const int t = selectedTime.value().hour() * 60 + selectedTime.value().minute();
        return o && t < *o ? QStringLiteral("Time must be after opening time (%1)").arg(rules()->openingTime)
                           : QStringLiteral("Time must be before closing time (%1)").arg(rules()->closingTime);
    }
    // Has to come before the checks on the total: counts of -1 and 2 add up to 1 and would pass
    // them.
    if (adultsCount() < 0 || children10To18Count() < 0 || childrenBelow10Count() < 0)
        return QStringLiteral("Guest counts cannot be negative");
    if (totalGuests() == 0)
        return QStringLiteral("Please enter at least one guest");
    // A party that fills the last seat passes. Until the source has answered, the limit is the
    // rules' maximum party size.
    if (totalGuests() > availableSeats.value())
        return QStringLiteral("Only %1 seats available for this reservation").arg(availableSeats.value());
    return {};
}

Reservation ReservationFormMobController::buildRecord() const
{
    // Reads the fields as they stand and checks nothing, so validate() must have passed just
    // before.
    Reservation r = Reservation::empty();
    const Business& b = m_args.business;
    r.businessId = b.id;
    r.businessName = b.name;
    QStringList address;
    // Empty parts are dropped, and so is a part that is exactly "Pakistan", leaving address and
    // city alone. If nothing is left, businessAddress keeps the value of an empty record.
    for (const QString& part :
         {b.addressInfo.address.trimmed(), b.addressInfo.cityName.trimmed(), b.addressInfo.countryName.trimmed()})
        if (!part.isEmpty() && part != QLatin1String("Pakistan"))
            address << part;
    if (!address.isEmpty())
        r.businessAddress = address.join(QStringLiteral(", "));
    if (!b.phoneNo.trimmed().isEmpty())
        r.businessPhone = b.phoneNo.trimmed();
    // The signed-in person's id is stored at the till too, where name and phone are the guest's.
    r.customerId = Session::getLoggedInUser().id;
    r.customerName = nameField.text.value().trimmed();
    r.customerPhone = AppUtils::formatPhoneNumber(phoneField.text.value().trimmed(), false);
    const QDate d = selectedDate.value();
    // The chosen date and time are kept twice: as a moment in the business's zone and as plain
    // text. checkSameDateExisting() compares the text date, so its yyyy-MM-dd form must stay the
    // same in both places.
    r.reservationDateTime = QDateTime(d, selectedTime.value(), BusinessDateTime::zoneOf(b));
    r.reservationDate = date_pattern::qt(d, QStringLiteral("yyyy-MM-dd"));
    r.reservationTime = date_pattern::qt(selectedTime.value(), QStringLiteral("HH:mm"));
    r.partySize = totalGuests();
    r.adultsCount = adultsCount();
    r.children10To18 = children10To18Count();
    r.childrenBelow10 = childrenBelow10Count();
    r.totalAmount = calculatedTotalAmount();
    r.adultPrice = effectiveAdultPrice();
    r.childPrice10To18 = rules() && rules()->childPrice10To18 >= 1 ? rules()->childPrice10To18 : 0;
    r.childPriceBelow10 = rules() && rules()->childPriceBelow10 >= 1 ? rules()->childPriceBelow10 : 0;
    if (const QString s = specialRequestsField.text.value().trimmed(); !s.isEmpty())
        r.specialRequests = s;
    if (const QString g = guestNamesField.text.value().trimmed(); !g.isEmpty())
        r.guestNames = g;
    r.productId = m_args.product.id;
    r.productName = booking::productDisplayName(m_args.product.productName);
    // A change is written as pending as well, whatever the status of the booking it replaces.
    r.status = QStringLiteral("pending");
    r.approvalStatus = QStringLiteral("pending");
    // The id ties the record to the booking being changed. The count and the logs are carried over
    // as they are; nothing is added to them here.
    if (m_existing) {
        r.id = m_existing->id;
        r.isModified = true;
        r.modificationCount = m_existing->modificationCount;
        r.modificationLogs = m_existing->modificationLogs;
    }
    return r;
}

QCoro::Task<ReservationFormMobController::SameDate> ReservationFormMobController::checkSameDateExisting()
{
    // At the till the signed-in person is the cashier, not the guest: their bookings say nothing
    // about this guest's.
    const QString customerId = Session::getLoggedInUser().id;
    // Only `none` lets the form go on to the review; `block` and `redirectToModify` both stop it
    // there.
    if (m_args.isPointOfSale || customerId.trimmed().isEmpty())
        co_return SameDate::none;
    // Set before the first wait, so a second tap finds the check running and
    // proceedToConfirmation() returns at once.
    isCheckingSameDate.set(true);
    isProceedEnabled.set(false);
    // Only the chosen day's bookings are asked for: that day from its first to its last
    // millisecond on the business's clock.
    const QTimeZone zone = BusinessDateTime::zoneOf(m_args.business);
    const QDate day = selectedDate.value();
    ReservationSource::Span span{QDateTime(day, QTime(0, 0), zone), QDateTime(day, QTime(23, 59, 59, 999), zone)};
    auto listing = m_source->customerReservations(customerId, span);
    ReservationSource::Rows rows = co_await fw::guarded(lifeToken(), std::move(listing));
    const QString key = date_pattern::qt(selectedDate.value(), QStringLiteral("yyyy-MM-dd"));
    std::optional<Reservation> pending;
    bool decided = false;
    for (const Reservation& r : rows.rows) {
        // Only bookings of this product count: the customer may hold another product on the same
        // day.
        if (r.reservationDate != key || r.productId != m_args.product.id)
            continue;
        // A pending booking may be changed instead; a rejected one holds nothing; any other
        // (accepted, or a status that is not "pending", blank included) takes the date.
        const QString status = r.status.toLower();
        if (status == QLatin1String("pending")) {
            if (!pending)
                pending = r;
        } else if (status != QLatin1String("rejected")) {
            decided = true;
        }
    }
    SameDate outcome = SameDate::none;
    // A pending booking goes before a decided one: if both exist for the date, the customer is
    // offered the change, not the refusal. With several pending, the first listed is the one
    // offered.
    if (pending) {
        auto asking = m_dialogs->askModifyExisting(
            QStringLiteral("You already have a pending reservation for this date. Do you want to modify it instead?"));
        const bool modify = co_await fw::guarded(lifeToken(), std::move(asking));
        // Declining the offer still blocks, so no second booking is made for the date. The same
        // holds for a pending booking that can no longer be modified.
        outcome = SameDate::block;
        if (modify && pending->canModify()) {
            if (auto* navigator = fw::Navigator::root()) {
                BookingArgs next = m_args;
                next.reservation = *pending;
                // The arguments now hold the pending booking with its id, so the form that opens
                // starts as a change. The checking flag stays set on this path, and this form
                // takes no further taps.
                navigator->offNamed(Routes::MORVESSA_SFR_RESERVATION_FORM_MOB, std::any(next.toRoute()));
                co_return SameDate::redirectToModify;
            }
        }
    } else if (decided) {
        m_dialogs->error(QStringLiteral("You already have a reservation for this date."), QStringLiteral("Existing reservation"));
        outcome = SameDate::block;
    }
    isCheckingSameDate.set(false);
    // Worked out again rather than set to true, because the window may have closed while the
    // question was open.
    isProceedEnabled.set(windowState() == booking::WindowState::within);
    co_return outcome;
}

QCoro::Task<void> ReservationFormMobController::proceedToConfirmation()
{
    if (isCheckingSameDate.value())
        co_return;
    // The inputs are checked before anything is asked of the source, so a plain mistake costs no
    // request.
    if (const QString fault = validate(); !fault.isEmpty()) {
        m_dialogs->refuse(fault);
        co_return;
    }
    // A change skips this check: its own pending booking on that date would be found and offered
    // for modification again.
    if (!m_existing) {
        auto checking = checkSameDateExisting();
        const SameDate same = co_await fw::guarded(lifeToken(), std::move(checking));
        if (same != SameDate::none)
            co_return;
    }
    const Reservation record = buildRecord();
    std::optional<jsonio::JsonMap> previous;
    // Taken from the booking as it was handed to the form, not from the edited fields, so the
    // update can carry the state before the change beside the new one.
    if (m_existing)
        previous = jsonio::JsonMap(m_existing->toMap());
    if (m_hooks && m_hooks->onProceedToConfirmationInPopup) {
        // Copied out before the wait for the same reason as in openBookReservation().
        auto proceed = m_hooks->onProceedToConfirmationInPopup;
        auto opening = proceed(record, m_existing.has_value(), previous);
        co_await fw::guarded(lifeToken(), std::move(opening));
        co_return;
    }
    auto* navigator = fw::Navigator::root();
    if (!navigator)
        co_return;
    // Starts from the form's own arguments, so product, business and till mark go along; the
    // reservation in them gives way to the record just built.
    BookingArgs next = m_args;
    next.reservation = record;
    next.isModification = m_existing.has_value();
    next.previousData = previous;
    auto opened = navigator->toNamed(Routes::MORVESSA_SFR_RESERVATION_CONFIRMATION_MOB, std::any(next.toRoute()));
    co_await fw::guarded(lifeToken(), std::move(opened));
}

// ---- the review ----

ReservationConfirmationMobController::ReservationConfirmationMobController(BookingArgs args,
                                                                           std::shared_ptr<ReservationSource> source,
                                                                           std::shared_ptr<ReservationDialogs> dialogs)
    : m_args(std::move(args)),
      m_reservation(m_args.reservation.value_or(Reservation::empty())),
      m_key(QUuid::createUuid().toString(QUuid::WithoutBraces)),
      m_source(std::move(source)),
      m_dialogs(std::move(dialogs))
{}

ReservationConfirmationMobController::~ReservationConfirmationMobController() = default;

QCoro::Task<void> ReservationConfirmationMobController::checkout()
{
    // The flag is set before the first wait below, so a second tap on confirm cannot send the
    // booking twice.
    if (isSubmitting.value())
        co_return;
    const bool pos = m_args.isPointOfSale;
    const bool modifying = m_args.isModification;
    // A change needs the booking it changes: one without its id is refused, never stored anew.
    if (modifying && m_reservation.id.trimmed().isEmpty()) {
        m_dialogs->error(booking_flow::writeFailedText(pos, true));
        co_return;
    }
    isSubmitting.set(true);
    isConfirmEnabled.set(false);
    jsonio::Object body = m_reservation.toMap();
    ReservationSource::Written written;
    if (modifying) {
        // These two entries exist only in the body that is sent; m_reservation stays as it was for
        // another try.
        body["isModification"] = true;
        if (m_args.previousData)
            body["previousData"] = m_args.previousData->get();
        auto updating = m_source->update(m_reservation.id, jsonio::JsonMap(std::move(body)));
        written = co_await fw::guarded(lifeToken(), std::move(updating));
    } else {
        // A new booking is sent without an id rather than with an empty one. stable_erase keeps
        // the remaining keys in their order.
        if (const auto* id = body.if_contains("id"); id && id->is_string() && id->get_string().empty())
            body.stable_erase("id");
        // m_key is made once, when the review is created, so another try after a failure sends the
        // same key instead of a new one.
        auto creating = m_source->create(jsonio::JsonMap(std::move(body)), m_key);
        written = co_await fw::guarded(lifeToken(), std::move(creating));
    }
    // Both flags are released and the review stays open, so the user can try again with the same
    // record. The source's own error text is preferred to the general one.
    if (!written.ok()) {
        isSubmitting.set(false);
        isConfirmEnabled.set(true);
        m_dialogs->error(written.error.isEmpty() ? booking_flow::writeFailedText(pos, modifying) : written.error);
        co_return;
    }
    // The confirm button stays busy while the business's people are looked up: the outcome is
    // told once that is done.
    if (!modifying) {
        auto preparing = prepareBusinessNotification(written.id.trimmed());
        co_await fw::guarded(lifeToken(), std::move(preparing));
    }
    QString message;
    if (pos)
        message = modifying ? QStringLiteral("Reservation has been successfully updated.")
                            : QStringLiteral("Reservation has been successfully created.");
    else
        message = modifying
            ? QStringLiteral(
                "Your reservation has been successfully updated. You can go to Settings to view your reservation details.")
            : QStringLiteral(
                "Your reservation has been successfully created. You can go to Settings to view your reservation details.");
    // The flags are released before the message is shown, and the way back starts only once that
    // message has been awaited.
    isSubmitting.set(false);
    isConfirmEnabled.set(true);
    auto telling = m_dialogs->success(message);
    co_await fw::guarded(lifeToken(), std::move(telling));
    navigateBack();
}

QCoro::Task<void> ReservationConfirmationMobController::prepareBusinessNotification(QString reservationId)
{
    const QString businessId = m_reservation.businessId.trimmed();
    // The booking is already stored by now, so anything missing in this look-up is logged and ends
    // it quietly; checkout() still reports success.
    if (reservationId.isEmpty() || businessId.isEmpty()) {
        qCDebug(lcBusiness).noquote() << QStringLiteral("RESERVATION_NOTIFY: SKIP - reservationId=%1 businessId=%2")
                                             .arg(reservationId, businessId);
        co_return;
    }
    auto readingBusiness = m_source->business(businessId);
    const std::optional<Business> business = co_await fw::guarded(lifeToken(), std::move(readingBusiness));
    std::optional<User> superAdmin;
    if (business) {
        const fw::RequestGuard::Ticket ticket = m_workflowUsers.next();
        auto readingUsers = m_source->workflowUsers(businessId, ticket.token);
        const ReservationSource::WorkflowUsers users = co_await fw::guarded(lifeToken(), std::move(readingUsers));
        // A newer look-up, or the review closing, has taken over: this reply names nobody.
        if (ticket.isCurrent() && !users.failed)
            superAdmin = users.superAdmin;
    }
    if (!business || !superAdmin) {
        qCDebug(lcBusiness).noquote() << "RESERVATION_NOTIFY: SKIP - business or superAdmin not found";
        co_return;
    }
    // No message goes out for a booking yet, from the till or from the customer: the step
    // handed over sends nothing.
    auto sending = prepareAndSendReservationNotificationFromReceiver([] {});
    co_await fw::guarded(lifeToken(), std::move(sending));
}

void ReservationConfirmationMobController::navigateBack()
{
    auto* navigator = fw::Navigator::root();
    if (!navigator)
        return;
    // Closing the review may end this controller: what the way back needs is taken first.
    const bool pos = m_args.isPointOfSale;
    const Product product = m_args.product;
    const Business business = m_args.business;
    // Closes the review itself. Each branch below counts its further steps from here, so this must
    // stay the first move.
    navigator->back();
    if (pos) {
        // The desktop till goes back to the product's pop-up; the phone's to its catalogue.
        if (AppPlateform::isWebOrDesktopPlateform) {
            navigator->back();
            return;
        }
        // Closes screens until the catalogue is on top, known by either its name or its pattern.
        navigator->until([](const fw::RouteInfo& info) {
            return info.name == Routes::POINT_OF_SALE_SELECT_ITEMS_LISTING
                || info.pattern == Routes::POINT_OF_SALE_SELECT_ITEMS_LISTING;
        });
        return;
    }
    // The storefront's pop-ups name no product or business: the form's and the detail's pop-ups
    // close too, each with a result the storefront can tell from a dismissal.
    if (product.id.trimmed().isEmpty() || business.id.trimmed().isEmpty()) {
        // Together with the step back above, three pop-ups close in all: the review, the form and
        // the detail.
        for (int i = 0; i < 2; ++i)
            navigator->back(std::any(jsonio::JsonMap(jsonio::Object{{"result", true}})));
        return;
    }
    // Without a till mark or a reservation, the detail reads these as a customer's fresh visit,
    // and asks for the free seats again when it opens.
    fw::ArgMap args{{QStringLiteral("product"), std::any(product)}, {QStringLiteral("business"), std::any(business)}};
    navigator->offAllNamed(Routes::MORVESSA_SFR_RESERVATION_DETAIL_MOB, std::any(std::move(args)));
}
