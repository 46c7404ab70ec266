// The business's side of its reservations: the desktop board and the phone list (the same rules,
// the board with its detail pane), the decision on a pending booking, and one booking's detail.
#pragma once

#include "app/models/business.h"
#include "app/models/product.h"
#include "app/models/reservation.h"
#include "app/modules/base/base_controller.h"
#include "framework/life_token.h"
#include "framework/request_guard.h"
#include "framework/rx.h"

#include <QtCore/QMap>
#include <QtCore/QString>

#include <functional>

#include <map>
#include <memory>
#include <optional>
#include <vector>

class OrderWorkflowRealtimeListeners;
class ReservationDialogs;
class ReservationSource;

namespace reservations {
// May the signed-in user decide on reservations of `business` (the reservations menu of the role).
bool mayDecide(const Business& business);
// The changes an accept or a reject writes, and nothing else.
jsonio::JsonMap acceptChanges();
jsonio::JsonMap rejectChanges(const QString& reason);
} // namespace reservations

// The decision on one pending booking, shared by the list, the board and the phone detail:
// refused without the reservations menu, for a booking that is no longer pending, or while a
// decision on it is in flight.
class ReservationDecisions {
public:
    // `life` is the owning controller's: nothing is touched after it closed.
    ReservationDecisions(std::shared_ptr<ReservationSource> source, std::shared_ptr<ReservationDialogs> dialogs,
                         Business business, fw::LifeToken life);
    // An observable per booking id: true while its accept (or reject) runs.
    std::shared_ptr<fw::Rx<bool>> acceptBusy(const QString& id);
    std::shared_ptr<fw::Rx<bool>> rejectBusy(const QString& id);
    // The stored record after the decision; none when nothing was decided.
    QCoro::Task<std::optional<Reservation>> accept(Reservation reservation);
    QCoro::Task<std::optional<Reservation>> reject(Reservation reservation);
    // The phone's booking screen asks for the reason before anything else and shows one busy
    // state for both buttons, held only while the write runs.
    void askReasonFirst() { m_reasonFirst = true; }
    void onBusy(std::function<void(bool)> hook) { m_onBusy = std::move(hook); }

private:
    QCoro::Task<std::optional<Reservation>> decide(Reservation reservation, bool accepting);
    std::shared_ptr<ReservationSource> m_source;
    std::shared_ptr<ReservationDialogs> m_dialogs;
    Business m_business;
    fw::LifeToken m_life;
    std::map<QString, std::shared_ptr<fw::Rx<bool>>> m_accept;
    std::map<QString, std::shared_ptr<fw::Rx<bool>>> m_reject;
    bool m_reasonFirst = false;
    std::function<void(bool)> m_onBusy;
};

class BusinessReservationsController : public BaseController {
public:
    static inline const QString kNew = QStringLiteral("new");
    static inline const QString kAccepted = QStringLiteral("accepted");
    static inline const QString kRejected = QStringLiteral("rejected");

    // `productId`/`productName` narrow the list to one reservable product (empty: the business).
    BusinessReservationsController(std::shared_ptr<ReservationSource> source, std::shared_ptr<ReservationDialogs> dialogs,
                                   Business business, QString productId = {}, QString productName = {});
    ~BusinessReservationsController() override;

    fw::Rx<std::vector<Reservation>> reservations;
    fw::Rx<bool> isLoading{false};
    fw::Rx<QString> loadError;
    fw::Rx<QString> selectedTab{kNew};
    fw::Rx<QString> searchQuery;
    // The booking shown beside the board (the desktop pane), loaded in full.
    fw::Rx<std::optional<Reservation>> selected;
    fw::Rx<bool> isLoadingSelected{false};

    QString title() const;
    const QString& productId() const { return m_productId; }
    ReservationDecisions& decisions() { return m_decisions; }

    QCoro::Task<void> fetch();
    void selectTab(const QString& tab);
    void filterList(const QString& text);
    std::vector<Reservation> filteredList() const;
    int countOf(const QString& tab) const;
    // Loads the booking in full for the pane beside the board; a newer choice wins.
    QCoro::Task<void> openDetail(Reservation reservation);
    // A decision on a card; the list then loads again (and the pane, when it shows that booking).
    QCoro::Task<void> accept(Reservation reservation);
    QCoro::Task<void> reject(Reservation reservation);
    // The phone: the booking's own screen; the list loads again when it was decided there.
    QCoro::Task<void> openDetailScreen(Reservation reservation);

    static bool inTab(const Reservation& r, const QString& tab);
    static bool matchesSearch(const Reservation& r, const QString& query);

    // The bookings with a realtime notification nobody has opened yet: highlighted on their cards
    // and counted on their tab's badge (for this product only, when the list is one product's).
    bool isUnseen(const Reservation& r) const;
    int unseenCountOf(const QString& tab) const;
    // Bumped whenever the unseen notifications changed, for the views that show them.
    const fw::Rx<quint64>& unseenRevision() const;

protected:
    void onReady() override;

private:
    QCoro::Task<void> afterDecision(std::optional<Reservation> decided);
    void markSeen(const Reservation& r);

    std::shared_ptr<ReservationSource> m_source;
    Business m_business;
    QString m_productId;
    QString m_productName;
    ReservationDecisions m_decisions;
    std::shared_ptr<OrderWorkflowRealtimeListeners> m_unseen;
    fw::RequestGuard m_loads{this};
    fw::RequestGuard m_details{this};
};

// One booking on the phone: loaded in full, its status pill, a call to the customer, and while
// pending Accept and Reject.
class BusinessReservationDetailController : public BaseController {
public:
    BusinessReservationDetailController(std::shared_ptr<ReservationSource> source, std::shared_ptr<ReservationDialogs> dialogs,
                                        Business business, Reservation reservation);
    ~BusinessReservationDetailController() override;

    fw::Rx<Reservation> reservation;
    fw::Rx<bool> isLoading{true};
    fw::Rx<bool> isActionLoading{false};
    bool isPending() const;

    QCoro::Task<void> accept();
    QCoro::Task<void> reject();
    // Closes the screen telling the list that the booking may have changed.
    QCoro::Task<void> handleBack();

protected:
    void onReady() override;

private:
    QCoro::Task<void> load();
    QCoro::Task<void> decide(bool accepting);
    std::shared_ptr<ReservationSource> m_source;
    ReservationDecisions m_decisions;
    bool m_changed = false;
};

// The reservable products of the business with their capacity, bookings and places left.
class ReservableProductsController : public BaseController {
public:
    ReservableProductsController(std::shared_ptr<ReservationSource> source, Business business, bool desktop);
    ~ReservableProductsController() override;

    fw::Rx<std::vector<Product>> products;
    fw::Rx<bool> isLoading{false};
    fw::Rx<QString> loadError;
    fw::Rx<QString> searchQuery;

    QCoro::Task<void> fetch();
    void filterList(const QString& text);
    std::vector<Product> filteredProducts() const;
    static int64_t capacityOf(const Product& product);
    int64_t bookingsFor(const QString& productId) const;
    int64_t remainingFor(const Product& product) const;
    // The product's bookings with a realtime notice nobody has opened yet (0 for an empty id).
    int pendingFor(const QString& productId) const;
    // Changes whenever a notice arrives or is opened: the badges follow it.
    const fw::Rx<quint64>& unseenRevision() const;
    static QString displayName(const Product& product);
    QString dateLabel(const Product& product) const;
    // The rows of a product's information sheet on the phone, label and value, in their order.
    std::vector<std::pair<QString, QString>> infoRows(const Product& product) const;
    // The reservations of one product: the board on the desktop, the list on the phone.
    QCoro::Task<void> openBookingsForProduct(Product product);

protected:
    void onReady() override;

private:
    std::shared_ptr<ReservationSource> m_source;
    Business m_business;
    bool m_desktop;
    QMap<QString, int64_t> m_booked;
    std::shared_ptr<OrderWorkflowRealtimeListeners> m_unseen;
    fw::RequestGuard m_loads{this};
};
