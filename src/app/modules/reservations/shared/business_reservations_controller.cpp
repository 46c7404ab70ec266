/*
 * Serves the business's side of reservations: the list of bookings, one booking's own screen, the
 * accept or reject decision, and the reservable products with their remaining places. Both booking
 * controllers hand a decision to ReservationDecisions, which checks, asks, writes through the
 * ReservationSource and returns the changed record, or none when nothing was decided. The list
 * then reloads itself, while the single screen replaces its record and reports the change when it
 * closes. Unseen markers come from the shared OrderWorkflowRealtimeListeners, so a booking seen on
 * one screen loses its marker on the others. The lists drop replies that a newer request has
 * overtaken.
 */
#include "app/modules/reservations/shared/business_reservations_controller.h"

#include "app/base/json/json_write.h"
#include "app/core/constants/routes.h"
#include "app/core/notifications/order_workflow_realtime_listeners.h"
#include "app/core/navigation/role_based_permissions.h"
#include "app/modules/reservations/shared/booking_rules.h"
#include "app/modules/reservations/shared/reservation_dialogs.h"
#include "app/modules/reservations/shared/reservation_list_load.h"
#include "app/modules/reservations/shared/reservation_source.h"
#include "framework/async.h"
#include "framework/navigator.h"
#include "framework/route_context.h"

namespace reservations {

bool mayDecide(const Business& business)
{
    return RoleBasedPermissions::hasMenuAllocation(QStringLiteral("ID_BD_RESERVATIONS"), business);
}

jsonio::JsonMap acceptChanges()
{
    // Both fields are written together, and ReservationDecisions::decide sets the same two on the
    // record it returns; a change here must be made there too.
    return jsonio::Object{{"status", "accepted"}, {"approvalStatus", "accepted"}};
}

jsonio::JsonMap rejectChanges(const QString& reason)
{
    return jsonio::Object{
        {"status", "rejected"}, {"approvalStatus", "rejected"}, {"rejectionReason", jsonio::str(reason.trimmed())}};
}

} // namespace reservations

// ---- the decision ----

ReservationDecisions::ReservationDecisions(std::shared_ptr<ReservationSource> source, std::shared_ptr<ReservationDialogs> dialogs,
                                           Business business, fw::LifeToken life)
    : m_source(std::move(source)),
      m_dialogs(std::move(dialogs)),
      m_business(std::move(business)),
      m_life(std::move(life))
{}

std::shared_ptr<fw::Rx<bool>> ReservationDecisions::acceptBusy(const QString& id)
{
    // The slot is a reference into the map, so a flag made on first asking is stored there, and
    // later calls for the same booking share it. Whoever holds the pointer watches the very flag
    // that decide sets.
    auto& slot = m_accept[id];
    if (!slot)
        slot = std::make_shared<fw::Rx<bool>>(false);
    return slot;
}

std::shared_ptr<fw::Rx<bool>> ReservationDecisions::rejectBusy(const QString& id)
{
    // Kept apart from the accept flags so that a view can show which of the two actions is
    // running; decide looks at both before it starts.
    auto& slot = m_reject[id];
    if (!slot)
        slot = std::make_shared<fw::Rx<bool>>(false);
    return slot;
}

QCoro::Task<std::optional<Reservation>> ReservationDecisions::accept(Reservation reservation)
{
    return decide(std::move(reservation), true);
}

QCoro::Task<std::optional<Reservation>> ReservationDecisions::reject(Reservation reservation)
{
    return decide(std::move(reservation), false);
}

// Runs the checks, the write and the messages of both decisions. None means that nothing was
// decided: not permitted, already running, no longer pending, no reason given, or a failed write.
// The record is taken by value, as the coroutine goes on using it after the caller has moved on.
QCoro::Task<std::optional<Reservation>> ReservationDecisions::decide(Reservation reservation, bool accepting)
{
    const QString id = reservation.id;
    QString reason;
    // This lambda is a coroutine, and its captures live in the lambda object rather than in the
    // coroutine's own frame, so it must stay a named local that outlasts each wait on it. A closed
    // dialog and a blank reason both give none, so a rejection is never sent without a reason.
    const auto askReason = [this]() -> QCoro::Task<std::optional<QString>> {
        auto asking = m_dialogs->askRejectReason();
        std::optional<QString> typed = co_await fw::guarded(m_life, std::move(asking));
        if (!typed || typed->trimmed().isEmpty())
            co_return std::nullopt;
        co_return typed->trimmed();
    };
    // Either action blocks the other on the same booking; other bookings are not held up, the
    // flags being kept by id.
    const auto running = [this, &id] { return acceptBusy(id)->value() || rejectBusy(id)->value(); };
    // With the reason first, the dialog opens before permission and status are tested; otherwise
    // those tests come first and the dialog last. Either way `running` is asked again after the
    // dialog, because another decision on this booking may have begun while it was open.
    if (!accepting && m_reasonFirst) {
        std::optional<QString> typed = co_await askReason();
        if (!typed || running())
            co_return std::nullopt;
        reason = *typed;
    }
    if (!reservations::mayDecide(m_business)) {
        m_dialogs->refuse(QStringLiteral("Operation not allowed"));
        co_return std::nullopt;
    }
    if (running())
        co_return std::nullopt;
    // A card drawn before someone else decided offers nothing the back end would take.
    if (booking::statusOf(reservation.status) != booking::Status::pending)
        co_return std::nullopt;
    if (!accepting && !m_reasonFirst) {
        std::optional<QString> typed = co_await askReason();
        if (!typed || running())
            co_return std::nullopt;
        reason = *typed;
    }
    // Nothing is awaited between the last `running` test and setting the flag, so a second press
    // cannot slip in between. Keep it that way when adding steps. The local pointer keeps the flag
    // alive during the write.
    const std::shared_ptr<fw::Rx<bool>> busy = accepting ? acceptBusy(id) : rejectBusy(id);
    busy->set(true);
    if (m_onBusy)
        m_onBusy(true);
    jsonio::JsonMap changes = accepting ? reservations::acceptChanges() : reservations::rejectChanges(reason);
    auto writing = m_source->update(id, std::move(changes));
    const ReservationSource::Written written = co_await fw::guarded(m_life, std::move(writing));
    // Cleared before the outcome is looked at, so a write that reports an error leaves the booking
    // free for another try.
    busy->set(false);
    if (m_onBusy)
        m_onBusy(false);
    if (!written.ok()) {
        m_dialogs->error(written.error.isEmpty() ? QStringLiteral("Failed to update reservation") : written.error);
        co_return std::nullopt;
    }
    // The returned record is the caller's copy brought in line with what was sent, without another
    // read; the stored reason is the same trimmed text.
    reservation.status = accepting ? QStringLiteral("accepted") : QStringLiteral("rejected");
    reservation.approvalStatus = reservation.status;
    if (!accepting)
        reservation.rejectionReason = reason;
    auto telling =
        m_dialogs->success(accepting ? QStringLiteral("Reservation accepted") : QStringLiteral("Reservation rejected"));
    // Started on its own rather than awaited, so the caller gets the record and can refresh
    // without waiting for the message to finish.
    fw::spawn(std::move(telling), QStringLiteral("reservations.decided"));
    co_return reservation;
}

// ---- the board and the phone list ----

BusinessReservationsController::BusinessReservationsController(std::shared_ptr<ReservationSource> source,
                                                               std::shared_ptr<ReservationDialogs> dialogs, Business business,
                                                               QString productId, QString productName)
    : m_source(std::move(source)),
      m_business(business),
      m_productId(productId.trimmed()),
      m_productName(std::move(productName)),
      m_decisions(m_source, std::move(dialogs), std::move(business), lifeToken()),
      m_unseen(OrderWorkflowRealtimeListeners::instance())
{}

BusinessReservationsController::~BusinessReservationsController() = default;

bool BusinessReservationsController::isUnseen(const Reservation& r) const
{
    // A record without an id has nothing to look up and counts as seen.
    return !r.id.isEmpty() && m_unseen->allReservationsNotificationsMap().contains(r.id);
}

int BusinessReservationsController::unseenCountOf(const QString& tab) const
{
    int count = 0;
    // Iterating the map gives its notifications, not its keys. When the list is opened for one
    // product, notifications of other products are left out, as countOf does with the bookings.
    for (const OrderRealtimeNotification& n : m_unseen->allReservationsNotificationsMap()) {
        if (!m_productId.isEmpty() && n.productId != m_productId)
            continue;
        const QString status = n.currentStatus.trimmed().toLower();
        // A blank status counts as new, matching booking::statusOf, where an empty one is pending.
        // A tab that is none of the three counts 0.
        const bool counted = tab == kNew ? status.isEmpty() || status == QLatin1String("pending")
            : tab == kAccepted           ? status == QLatin1String("accepted")
                                         : tab == kRejected && status == QLatin1String("rejected");
        count += counted ? 1 : 0;
    }
    return count;
}

const fw::Rx<quint64>& BusinessReservationsController::unseenRevision() const
{
    return m_unseen->revision();
}

void BusinessReservationsController::markSeen(const Reservation& r)
{
    // Opening a booking is seeing it; a decision alone is not.
    if (isUnseen(r))
        m_unseen->deleteReservationNotification(r.id);
}

void BusinessReservationsController::onReady()
{
    BaseController::onReady();
    // The load is started and not awaited, so the view is ready at once and follows isLoading,
    // loadError and the list.
    fw::spawn(fetch(), QStringLiteral("reservations.fetch"));
}

QString BusinessReservationsController::title() const
{
    return m_productName.trimmed().isEmpty() ? QStringLiteral("Reservations") : m_productName;
}

QCoro::Task<void> BusinessReservationsController::fetch()
{
    // The ticket is taken before anything else, so even the branch without a business outdates a
    // load still in flight, whose reply would otherwise fill the emptied list.
    auto ticket = m_loads.next();
    isLoading.set(true);
    loadError.set(QString());
    // Without a business nothing is asked, and there is nothing to list.
    if (m_business.id.trimmed().isEmpty()) {
        reservations.set({});
        isLoading.set(false);
        co_return;
    }
    auto listing = m_source->businessReservations(m_business.id);
    ReservationSource::Rows rows = co_await fw::guarded(lifeToken(), std::move(listing));
    // An overtaken load leaves without touching isLoading, which by then belongs to the newer one.
    if (!ticket.isCurrent())
        co_return;
    isLoading.set(false);
    loadError.set(rows.error);
    // After a failed load the earlier rows stay in place beside the error.
    if (rows.error.isEmpty())
        reservations.set(std::move(rows.rows));
}

void BusinessReservationsController::selectTab(const QString& tab)
{
    selectedTab.set(tab);
}

void BusinessReservationsController::filterList(const QString& text)
{
    // Stored in lower case because matchesSearch lowers the fields and not the query.
    searchQuery.set(text.trimmed().toLower());
}

bool BusinessReservationsController::inTab(const Reservation& r, const QString& tab)
{
    // A status that is neither empty nor one of the three known ones falls in no tab. A tab name
    // other than accepted or rejected is treated as the new one.
    const booking::Status s = booking::statusOf(r.status);
    if (tab == kAccepted)
        return s == booking::Status::accepted;
    if (tab == kRejected)
        return s == booking::Status::rejected;
    return s == booking::Status::pending;
}

bool BusinessReservationsController::matchesSearch(const Reservation& r, const QString& query)
{
    if (query.isEmpty())
        return true;
    // Date and time are searched as stored, not as displayed: "03-07" finds a booking stored as
    // "2025-03-07", while "mar" does not find it by its date.
    return r.customerName.toLower().contains(query) || r.customerPhone.contains(query) || r.productName.toLower().contains(query)
        || r.reservationDate.contains(query) || r.reservationTime.toLower().contains(query);
}

std::vector<Reservation> BusinessReservationsController::filteredList() const
{
    // Product, tab and search must all match, and the rows keep the order in which they were
    // loaded.
    std::vector<Reservation> out;
    for (const Reservation& r : reservations.value())
        if ((m_productId.isEmpty() || r.productId == m_productId) && inTab(r, selectedTab.value())
            && matchesSearch(r, searchQuery.value()))
            out.push_back(r);
    return out;
}

int BusinessReservationsController::countOf(const QString& tab) const
{
    int n = 0;
    // The search text is left out on purpose of the count, so the number on a tab does not change
    // while someone types.
    for (const Reservation& r : reservations.value())
        if ((m_productId.isEmpty() || r.productId == m_productId) && inTab(r, tab))
            ++n;
    return n;
}

QCoro::Task<void> BusinessReservationsController::openDetail(Reservation reservation)
{
    // These tickets are separate from those of fetch, so reloading the list does not outdate a
    // pane that is still loading.
    auto ticket = m_details.next();
    markSeen(reservation);
    // The row is shown at once and replaced when the full record arrives. If another booking is
    // opened meanwhile, the ticket test below drops this reply, so the pane cannot jump back.
    selected.set(reservation);
    isLoadingSelected.set(true);
    // The board's rows are summaries: the pane shows the booking as its own read gives it.
    auto loading = m_source->full(std::move(reservation));
    Reservation full = co_await fw::guarded(lifeToken(), std::move(loading));
    if (!ticket.isCurrent())
        co_return;
    isLoadingSelected.set(false);
    selected.set(std::move(full));
}

QCoro::Task<void> BusinessReservationsController::accept(Reservation reservation)
{
    auto deciding = m_decisions.accept(std::move(reservation));
    std::optional<Reservation> decided = co_await fw::guarded(lifeToken(), std::move(deciding));
    co_await afterDecision(std::move(decided));
}

QCoro::Task<void> BusinessReservationsController::reject(Reservation reservation)
{
    auto deciding = m_decisions.reject(std::move(reservation));
    std::optional<Reservation> decided = co_await fw::guarded(lifeToken(), std::move(deciding));
    co_await afterDecision(std::move(decided));
}

QCoro::Task<void> BusinessReservationsController::afterDecision(std::optional<Reservation> decided)
{
    // None covers a refusal, a cancelled dialog and a failed write alike; ReservationDecisions has
    // dealt with any message, and the list is left as it is.
    if (!decided)
        co_return;
    // The pane beside the board follows the decision on the booking it shows.
    if (selected.value() && selected.value()->id == decided->id)
        fw::spawn(openDetail(*decided), QStringLiteral("reservations.pane"));
    // The decided row is not moved by hand: the fresh list places it in its new tab and updates
    // the counts. The pane above loads on its own meanwhile.
    auto reloading = fetch();
    co_await fw::guarded(lifeToken(), std::move(reloading));
}

QCoro::Task<void> BusinessReservationsController::openDetailScreen(Reservation reservation)
{
    // Without a navigator the booking cannot be shown, so it is not marked as seen either.
    auto* navigator = fw::Navigator::root();
    if (!navigator)
        co_return;
    markSeen(reservation);
    fw::ArgMap args{{QStringLiteral("reservation"), std::any(reservation)}};
    auto opened = navigator->toNamed(Routes::BUSINESS_RESERVATION_DETAIL_MOB, std::any(args));
    const std::any result = co_await fw::guarded(lifeToken(), std::move(opened));
    // BusinessReservationDetailController::handleBack closes with this key. A screen left without
    // such a result counts as unchanged, which saves a reload.
    if (fw::argValue<bool>(result, QStringLiteral("changed")).value_or(false))
        co_await fetch();
}

// ---- one booking on the phone ----

BusinessReservationDetailController::BusinessReservationDetailController(std::shared_ptr<ReservationSource> source,
                                                                         std::shared_ptr<ReservationDialogs> dialogs,
                                                                         Business business, Reservation shown)
    : reservation(std::move(shown)),
      m_source(std::move(source)),
      m_decisions(m_source, std::move(dialogs), std::move(business), lifeToken())
{
    // On this screen the reason dialog opens before the permission and status tests. The busy
    // callback may capture `this` because m_decisions is a member and goes away with the
    // controller.
    m_decisions.askReasonFirst();
    m_decisions.onBusy([this](bool busy) { isActionLoading.set(busy); });
}

BusinessReservationDetailController::~BusinessReservationDetailController() = default;

void BusinessReservationDetailController::onReady()
{
    BaseController::onReady();
    // The booking's own screen is where it is seen, however it was opened.
    const QString id = reservation.value().id;
    if (auto unseen = OrderWorkflowRealtimeListeners::instance();
        !id.isEmpty() && unseen->allReservationsNotificationsMap().contains(id))
        unseen->deleteReservationNotification(id);
    fw::spawn(load(), QStringLiteral("reservation.load"));
}

QCoro::Task<void> BusinessReservationDetailController::load()
{
    // The screen starts with the record it was opened with, and this read replaces it with the
    // full one.
    auto loading = m_source->full(reservation.value());
    Reservation full = co_await fw::guarded(lifeToken(), std::move(loading));
    reservation.set(std::move(full));
    isLoading.set(false);
}

bool BusinessReservationDetailController::isPending() const
{
    // Reads the record now shown, so it turns false as soon as decide stores an accepted or
    // rejected booking.
    return booking::statusOf(reservation.value().status) == booking::Status::pending;
}

QCoro::Task<void> BusinessReservationDetailController::accept()
{
    return decide(true);
}

QCoro::Task<void> BusinessReservationDetailController::reject()
{
    return decide(false);
}

QCoro::Task<void> BusinessReservationDetailController::decide(bool accepting)
{
    // An accept waits for nothing; a reject's guard comes after its reason has been given.
    if (accepting && isActionLoading.value())
        co_return;
    auto deciding = accepting ? m_decisions.accept(reservation.value()) : m_decisions.reject(reservation.value());
    std::optional<Reservation> decided = co_await fw::guarded(lifeToken(), std::move(deciding));
    if (decided) {
        // Set on success and never taken back, so one decision is enough for handleBack to report
        // a change, whatever is pressed afterwards.
        m_changed = true;
        reservation.set(std::move(*decided));
    }
}

QCoro::Task<void> BusinessReservationDetailController::handleBack()
{
    // openDetailScreen reads "changed" from this map to decide whether the list must be loaded
    // again; the key and the bool type must match on both sides.
    fw::ArgMap result{{QStringLiteral("opened"), std::any(true)}, {QStringLiteral("changed"), std::any(m_changed)}};
    auto closing = handleBackClicked(std::any(result));
    co_await fw::guarded(lifeToken(), std::move(closing));
}

// ---- reservable products ----

ReservableProductsController::ReservableProductsController(std::shared_ptr<ReservationSource> source, Business business,
                                                           bool desktop)
    : m_source(std::move(source)),
      m_business(std::move(business)),
      m_desktop(desktop),
      m_unseen(OrderWorkflowRealtimeListeners::instance())
{}

ReservableProductsController::~ReservableProductsController() = default;

void ReservableProductsController::onReady()
{
    BaseController::onReady();
    fw::spawn(fetch(), QStringLiteral("reservableProducts.fetch"));
}

QCoro::Task<void> ReservableProductsController::fetch()
{
    // A failed read shows no products and uses no counts.
    m_booked.clear();
    // The shared loader is given this controller's tickets, flags and list, and the read to run
    // for the business. When it hands back none there is no result to use, and the counts stay
    // cleared.
    auto loading = reservations::loadListAfresh<ReservationSource::Products>(
        m_loads, lifeToken(), isLoading, loadError, products, m_business.id,
        [this](const QString& businessId) {
            // The desktop grid asks the back end for flagged deals; the phone sorts them out itself.
            return m_source->reservableProducts(businessId, m_desktop);
        });
    std::optional<ReservationSource::Products> found = co_await std::move(loading);
    if (!found)
        co_return;
    // The counts go in before the products: m_booked is a plain member that announces nothing, so
    // a view redrawn by the new products must already find them there.
    m_booked = std::move(found->booked);
    products.set(std::move(found->products));
}

void ReservableProductsController::filterList(const QString& text)
{
    searchQuery.set(text.trimmed().toLower());
}

std::vector<Product> ReservableProductsController::filteredProducts() const
{
    const QString q = searchQuery.value();
    std::vector<Product> out;
    // A product matches by either of its names, although displayName shows just one of them.
    for (const Product& p : products.value())
        if (q.isEmpty() || p.productName.toLower().contains(q) || p.displayName.toLower().contains(q))
            out.push_back(p);
    return out;
}

int64_t ReservableProductsController::capacityOf(const Product& product)
{
    // For a reservable product maxPartySize stands for all its places together, not for one party.
    // Without rules 20 places are assumed.
    return product.reservationRules ? product.reservationRules->maxPartySize : 20;
}

int64_t ReservableProductsController::bookingsFor(const QString& productId) const
{
    // A product without an entry has no bookings, so a count of 0 needs no entry of its own.
    return m_booked.value(productId, 0);
}

int64_t ReservableProductsController::remainingFor(const Product& product) const
{
    // With 20 places and 15 booked this gives 5; remainingPlaces holds the result at 0 when more
    // are booked than there are places.
    return booking::remainingPlaces(capacityOf(product), bookingsFor(product.id));
}

int ReservableProductsController::pendingFor(const QString& productId) const
{
    // A blank id would otherwise match the notifications that carry no product id. Unlike
    // unseenCountOf, the count below does not look at the status.
    if (productId.isEmpty())
        return 0;
    int count = 0;
    for (const OrderRealtimeNotification& n : m_unseen->allReservationsNotificationsMap())
        count += n.productId == productId ? 1 : 0;
    return count;
}

const fw::Rx<quint64>& ReservableProductsController::unseenRevision() const
{
    return m_unseen->revision();
}

QString ReservableProductsController::displayName(const Product& product)
{
    return product.productName.isEmpty() ? product.displayName : product.productName;
}

QString ReservableProductsController::dateLabel(const Product& product) const
{
    if (!product.reservationRules)
        return m_desktop ? QString() : QStringLiteral("-");
    // The desktop label speaks of the advance days, such as "Book 7 days in advance", and is empty
    // when there are none. The phone shows the date text as stored, with "-" standing in for a
    // missing one.
    if (m_desktop)
        return product.reservationRules->advanceBookingDays > 0
            ? QStringLiteral("Book %1 days in advance").arg(product.reservationRules->advanceBookingDays)
            : QString();
    const QString date = product.reservationRules->reservationDate.trimmed();
    return date.isEmpty() ? QStringLiteral("-") : date;
}

std::vector<std::pair<QString, QString>> ReservableProductsController::infoRows(const Product& product) const
{
    // These four rows are always there, also for a product without rules, where the capacity reads
    // 20.
    std::vector<std::pair<QString, QString>> rows{{QStringLiteral("Reservation date"), dateLabel(product)},
                                                  {QStringLiteral("Total capacity"), QString::number(capacityOf(product))},
                                                  {QStringLiteral("Bookings"), QString::number(bookingsFor(product.id))},
                                                  {QStringLiteral("Remaining"), QString::number(remainingFor(product))}};
    if (const auto& rules = product.reservationRules) {
        rows.emplace_back(QStringLiteral("Time"), rules->openingTime + QStringLiteral(" - ") + rules->closingTime);
        const std::pair<const char*, int64_t> prices[] = {{"Adult price", rules->adultPrice},
                                                          {"Child (10-18) price", rules->childPrice10To18},
                                                          {"Child (under 10) price", rules->childPriceBelow10}};
        // A price of 0 counts as not set and gets no row.
        for (const auto& [label, price] : prices)
            if (price > 0)
                rows.emplace_back(QString::fromLatin1(label), QString::number(price));
    }
    return rows;
}

QCoro::Task<void> ReservableProductsController::openBookingsForProduct(Product product)
{
    auto* navigator = fw::Navigator::root();
    if (!navigator)
        co_return;
    // The id narrows the opened list to this product's bookings and the name becomes its title; a
    // blank id would show the bookings of the whole business.
    fw::ArgMap args{{QStringLiteral("productId"), std::any(product.id)},
                    {QStringLiteral("productName"), std::any(displayName(product))}};
    auto opened = navigator->toNamed(
        m_desktop ? Routes::BUSINESS_RESERVATIONS_WORKFLOW_WEB : Routes::BUSINESS_RESERVATIONS_LIST_MOB, std::any(args));
    co_await fw::guarded(lifeToken(), std::move(opened));
}
