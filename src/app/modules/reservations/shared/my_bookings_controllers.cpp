/*
 * Drives the customer's booking list and the screen of one booking. A list entry is handed to the
 * detail screen whole, so that screen has a booking to show at once and then reads what may be
 * missing from it: the phone of the business and the description of the product. These reads take
 * their ids from the `reservation` value at the moment they start, so code that replaces the
 * booking has to do so before starting them. Two busy flags turn away a second refresh, or a
 * second opening of the form, while the first still runs.
 */
#include "app/modules/reservations/shared/my_bookings_controllers.h"

#include "app/core/constants/routes.h"
#include "app/core/session/session.h"
#include "app/core/utils/url_utils.h"
#include "app/modules/reservations/shared/booking_flow_controller.h"
#include "app/modules/reservations/shared/reservation_list_load.h"
#include "app/modules/reservations/shared/reservation_source.h"
#include "framework/async.h"
#include "framework/feedback.h"
#include "framework/navigator.h"
#include "framework/route_context.h"

// Case and surrounding spaces do not matter: " ACCEPTED " gives "Accepted", while "cancelled"
// falls through to "Pending".
QString my_bookings::statusLabel(const QString& status)
{
    const QString s = status.trimmed().toLower();
    if (s == QLatin1String("accepted"))
        return QStringLiteral("Accepted");
    if (s == QLatin1String("rejected"))
        return QStringLiteral("Rejected");
    return QStringLiteral("Pending");
}

// ---- the list ----

MyBookingsListMobController::MyBookingsListMobController(std::shared_ptr<ReservationSource> source) : m_source(std::move(source))
{}

MyBookingsListMobController::~MyBookingsListMobController() = default;

void MyBookingsListMobController::onReady()
{
    BaseController::onReady();
    fw::spawn(fetch(), QStringLiteral("myBookings.fetch"));
}

// The customer id is taken from the session on each call, so a reload follows whoever is signed in
// by then.
QCoro::Task<void> MyBookingsListMobController::fetch()
{
    // A failed read says so, with a way to try again; it never reads as "No bookings yet".
    auto loading = reservations::loadListAfresh<ReservationSource::Rows>(
        m_loads, lifeToken(), isLoading, loadError, bookings, Session::getLoggedInUser().id.trimmed(),
        [this](const QString& customerId) { return m_source->customerReservations(customerId, std::nullopt); });
    std::optional<ReservationSource::Rows> read = co_await std::move(loading);
    // Without a result the list is not written here; `loadListAfresh` was given the error and the
    // loading flag to report through.
    if (read)
        bookings.set(std::move(read->rows));
}

void MyBookingsListMobController::openDetail(const Reservation& reservation)
{
    // The receiving side has to ask for the key "reservation" and for exactly a `Reservation`,
    // since `std::any` does not convert. Without a root navigator the call does nothing.
    if (auto* navigator = fw::Navigator::root())
        (void)navigator->toNamed(Routes::MY_BOOKING_DETAIL_MOB,
                                 std::any(fw::ArgMap{{QStringLiteral("reservation"), std::any(reservation)}}));
}

// ---- one booking ----

MyBookingDetailMobController::MyBookingDetailMobController(std::shared_ptr<ReservationSource> source, Reservation shown)
    : reservation(std::move(shown)),
      m_source(std::move(source))
{}

MyBookingDetailMobController::~MyBookingDetailMobController() = default;

void MyBookingDetailMobController::onReady()
{
    BaseController::onReady();
    // The two reads are started separately and neither waits for the other. The booking itself is
    // read again in `refresh` and `openModify`, not here.
    fw::spawn(loadBusinessPhone(), QStringLiteral("myBooking.phone"));
    fw::spawn(loadProductDescription(), QStringLiteral("myBooking.description"));
}

bool MyBookingDetailMobController::isRejected() const
{
    return reservation.value().status.trimmed().toLower() == QLatin1String("rejected");
}

QString MyBookingDetailMobController::businessPhone() const
{
    const QString own = reservation.value().businessPhone.value_or(QString()).trimmed();
    // A phone made of blanks counts as none, and the loaded one is returned, which is itself empty
    // until `loadBusinessPhone` has found a number.
    return own.isEmpty() ? loadedBusinessPhone.value() : own;
}

namespace {

// The record the booking names by `id`, read by `read` for the owner behind `life`; none when the
// booking names none.
template <typename Record>
QCoro::Task<std::optional<Record>> readNamed(fw::LifeToken life, QString id,
                                             std::function<QCoro::Task<std::optional<Record>>(QString)> read)
{
    // The parameters are taken by value, so they live in the coroutine's frame across the wait. A
    // blank id returns before `read` is called.
    id = id.trimmed();
    if (id.isEmpty())
        co_return std::nullopt;
    auto reading = read(id);
    co_return co_await fw::guarded(life, std::move(reading));
}

} // namespace

QCoro::Task<void> MyBookingDetailMobController::loadBusinessPhone()
{
    // The lambda holds its own share of the source instead of `this`, so the source stays alive
    // for as long as the lambda does.
    auto reading = readNamed<Business>(lifeToken(), reservation.value().businessId,
                                       [source = m_source](QString id) { return source->business(std::move(id)); });
    const std::optional<Business> business = co_await std::move(reading);
    // A missing business or a blank number leaves an earlier phone in place.
    if (business && !business->phoneNo.trimmed().isEmpty())
        loadedBusinessPhone.set(business->phoneNo.trimmed());
}

QCoro::Task<void> MyBookingDetailMobController::loadProductDescription()
{
    auto reading = readNamed<Product>(lifeToken(), reservation.value().productId,
                                      [source = m_source](QString id) { return source->product(std::move(id)); });
    const std::optional<Product> product = co_await std::move(reading);
    if (!product)
        co_return;
    // Unlike the phone, a blank description does overwrite: it is stored as none, so a refresh
    // clears a text that was removed. A product that could not be read leaves the old text.
    const QString text = product->description.trimmed();
    productDescription.set(text.isEmpty() ? std::nullopt : std::optional<QString>(text));
}

QCoro::Task<void> MyBookingDetailMobController::refresh()
{
    if (isRefreshing.value())
        co_return;
    isRefreshing.set(true);
    const QString id = reservation.value().id.trimmed();
    if (!id.isEmpty()) {
        // The booking comes first because the two reads below use its ids. When it cannot be read,
        // the shown booking stays and they go on with that one.
        auto loading = m_source->load(id);
        const std::optional<Reservation> fresh = co_await fw::guarded(lifeToken(), std::move(loading));
        if (fresh)
            reservation.set(*fresh);
    }
    auto phone = loadBusinessPhone();
    co_await fw::guarded(lifeToken(), std::move(phone));
    auto description = loadProductDescription();
    co_await fw::guarded(lifeToken(), std::move(description));
    isRefreshing.set(false);
}

QCoro::Task<void> MyBookingDetailMobController::openModify()
{
    if (isOpeningModify.value())
        co_return;
    // Tested before the flag is set and before anything is read, so a booking already closed for
    // change costs no request.
    if (!canModify() || reservation.value().productId.trimmed().isEmpty() || reservation.value().businessId.trimmed().isEmpty()) {
        fw::toastError(kCannotModify);
        co_return;
    }
    isOpeningModify.set(true);
    // The business may have decided on the booking since it was listed: the form is opened on
    // the booking as it stands now, and only while it is still open for change.
    auto loading = m_source->load(reservation.value().id);
    const std::optional<Reservation> fresh = co_await fw::guarded(lifeToken(), std::move(loading));
    if (fresh)
        reservation.set(*fresh);
    // Judges the fresh record, or the shown one when the read gave none. The flag is set by now,
    // so each way out has to clear it, or later calls would be turned away at the top.
    if (!canModify()) {
        isOpeningModify.set(false);
        fw::toastError(kCannotModify);
        co_return;
    }
    auto readingProduct = m_source->product(reservation.value().productId);
    const std::optional<Product> product = co_await fw::guarded(lifeToken(), std::move(readingProduct));
    std::optional<Business> business;
    // Without the product the form cannot open, so the business is not asked for and the same
    // message follows.
    if (product) {
        auto readingBusiness = m_source->business(reservation.value().businessId);
        business = co_await fw::guarded(lifeToken(), std::move(readingBusiness));
    }
    isOpeningModify.set(false);
    if (!product || !business) {
        fw::toastError(kNotFound);
        co_return;
    }
    BookingArgs args;
    args.product = *product;
    args.business = *business;
    // This is the current value, with the fresh record already in it when the read succeeded.
    args.reservation = reservation.value();
    if (auto* navigator = fw::Navigator::root())
        (void)navigator->toNamed(Routes::MORVESSA_SFR_RESERVATION_FORM_MOB, std::any(args.toRoute()));
}

void MyBookingDetailMobController::onCall(const QString& phone) const
{
    const QString dial = UrlUtils::dialableNumber(phone.trimmed());
    if (!dial.isEmpty())
        (void)UrlUtils::makePhoneCall(dial);
}
