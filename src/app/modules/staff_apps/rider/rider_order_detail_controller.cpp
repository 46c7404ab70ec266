/*
 * Works out from the order's current state which step the rider may take, asks the matching
 * question and leaves the change itself to the base class through runStep() or confirmedStep().
 * Accepting builds its question from the packed lines, while rejecting and delivering also pass
 * along a callback that stops the tracking. For navigation, an address is first turned into route
 * arguments, and openMap() then either tells that it is missing or opens the map screen. The state
 * tests and the map arguments read the same `order`, so they follow whatever it holds at the
 * moment of the call.
 */
#include "app/modules/staff_apps/rider/rider_order_detail_controller.h"

#include "app/core/services/rider_live_location_service.h"
#include "app/modules/staff_apps/shared/staff_order_rules.h"
#include "framework/async.h"
#include "app/core/constants/routes.h"
#include "app/core/session/session_view.h"
#include "app/models/business.h"
#include "framework/feedback.h"

namespace st = staff_orders::status;

RiderOrderDetailController::RiderOrderDetailController(std::shared_ptr<OrderWorkflowScreenPort> screen,
                                                       std::shared_ptr<StaffOrderQuestions> questions, std::any arguments,
                                                       std::shared_ptr<StaffOrderOpener> opener)
    : StaffOrderDetailBase(std::move(screen), std::move(questions), std::move(arguments)),
      m_opener(std::move(opener))
{}

bool RiderOrderDetailController::canAcceptOrder() const
{
    // This one state gates accepting and rejecting alike, because canRejectOrder() returns this
    // result. It also counts in openMap() when deciding whether the order's id goes to the map.
    return order.currentState == st::assignedToRider;
}

bool RiderOrderDetailController::canMarkDelivered() const
{
    // An order still waiting to be accepted fails this test: acceptOrder() has to bring it to
    // homeDelivery before it can be marked delivered.
    return order.currentState == st::homeDelivery;
}

bool RiderOrderDetailController::isDelivered() const
{
    return order.currentState == st::delivered;
}

std::vector<PackedItemLine> RiderOrderDetailController::packedItemLines() const
{
    // Two products and one deal give three lines, the deal last. An empty cart gives an empty
    // list, which acceptOrder() takes as the sign to ask a plain question instead.
    std::vector<PackedItemLine> lines;
    for (const Product& p : order.cart.productsList)
        lines.push_back({staff_orders::itemDisplayName(p), staff_orders::itemQuantity(p)});
    for (const Deal& d : order.cart.dealsList)
        lines.push_back({staff_orders::itemDisplayName(d), staff_orders::itemQuantity(d)});
    return lines;
}

QCoro::Task<void> RiderOrderDetailController::acceptOrder()
{
    // The state is tested before any question is shown, so a press that comes too late ends in a
    // toast and changes nothing.
    if (!canAcceptOrder()) {
        fw::toastError(QStringLiteral("Order cannot be accepted in current state"));
        co_return;
    }
    std::function<QCoro::Task<bool>()> ask;
    std::vector<PackedItemLine> lines = packedItemLines();
    if (lines.empty()) {
        ask = [this] {
            return questions().confirm(QStringLiteral("Accept Order"),
                                       QStringLiteral("Are you sure you want to accept this order?"), QStringLiteral("Accept"));
        };
    } else {
        // The lines are captured by value, so the check shows the list read above even if `order`
        // is replaced before the question is asked.
        ask = [this, lines] { return questions().verifyPackedItems(lines); };
    }
    auto step = runStep(st::homeDelivery, std::move(ask), true);
    co_await std::move(step);
}

QCoro::Task<void> RiderOrderDetailController::rejectOrder()
{
    // A refused order is no longer the rider's: its position stops being published.
    return confirmedStep(canRejectOrder(), QStringLiteral("Order cannot be rejected in current state"), st::rejectedByRider,
                         QStringLiteral("Reject Order"), QStringLiteral("Are you sure you want to reject this order?"),
                         QStringLiteral("Reject"), true, stopTracking());
}

QCoro::Task<void> RiderOrderDetailController::markAsDelivered()
{
    // Once delivered, the order's live position is no longer published.
    return confirmedStep(canMarkDelivered(), QStringLiteral("Order cannot be marked as delivered in current state"),
                         st::delivered, QStringLiteral("Mark as Delivered"),
                         QStringLiteral("Confirm that you have delivered this order to the customer."), QStringLiteral("Confirm"),
                         true, stopTracking());
}

std::function<void()> RiderOrderDetailController::stopTracking() const
{
    // Only the id is captured, copied when the step is prepared. The callback therefore needs
    // neither this controller nor its `order` when it runs, and still stops the tracking of the
    // order the step was taken on.
    return [id = order.id] {
        fw::spawn(RiderLiveLocationService::instance().stopTracking(id), QStringLiteral("rider tracking stop"));
    };
}

void RiderOrderDetailController::callCustomer()
{
    // Only the first number of the list is dialled; the others are not offered here.
    const QStringList phones = customerPhoneList();
    if (phones.isEmpty()) {
        fw::toastError(QStringLiteral("Customer phone number not available"));
        return;
    }
    callCustomerWithPhone(phones.front());
}

namespace {

void addPoint(fw::ArgMap& arguments, const QString& latitude, const QString& longitude)
{
    // A point needs both halves: a latitude of "24.8" with a blank longitude adds neither key, and
    // the map is left with the address text alone.
    if (latitude.trimmed().isEmpty() || longitude.trimmed().isEmpty())
        return;
    arguments[QStringLiteral("destinationLat")] = latitude.trimmed();
    arguments[QStringLiteral("destinationLng")] = longitude.trimmed();
}

} // namespace

std::optional<fw::ArgMap> RiderOrderDetailController::customerMapArguments() const
{
    // The written address decides: without one there are no arguments at all, even if the order
    // carries coordinates.
    const ShippingAddress& a = order.shippingAddress;
    if (a.address.trimmed().isEmpty())
        return std::nullopt;
    fw::ArgMap arguments;
    arguments[QStringLiteral("destinationTitle")] = QStringLiteral("Customer");
    arguments[QStringLiteral("destinationAddress")] = a.displayLine(true);
    addPoint(arguments, a.latitude, a.longitude);
    return arguments;
}

std::optional<fw::ArgMap> RiderOrderDetailController::restaurantMapArguments() const
{
    fw::ArgMap arguments;
    arguments[QStringLiteral("destinationTitle")] = QStringLiteral("Restaurant");
    // The pickup is the business that sent the order: the signed-in rider's default business
    // only when it is that one (a rider of two businesses must not ride to the other).
    const Business* home = session_view::defaultBusiness();
    // All four conditions must hold: a default business, a known id, the same id as the sender's,
    // and an address that is not blank. If one fails, the sender's own address below is used, and
    // that one comes without coordinates. With default business "7" and an order sent by "9", the
    // rider is led to the address of "9".
    if (home && !home->id.isEmpty() && home->id == order.senderInfo.id && !home->addressInfo.address.trimmed().isEmpty()) {
        const AddressInfo& a = home->addressInfo;
        arguments[QStringLiteral("destinationAddress")] =
            QStringList{a.address, a.cityName, a.countryName}.join(QStringLiteral(", "));
        addPoint(arguments, a.latitude, a.longitude);
        return arguments;
    }
    if (order.senderInfo.address.trimmed().isEmpty())
        return std::nullopt;
    arguments[QStringLiteral("destinationAddress")] = order.senderInfo.address.trimmed();
    return arguments;
}

void RiderOrderDetailController::openMap(std::optional<fw::ArgMap> place, const QString& missing)
{
    // An empty `place` is how both argument builders report a missing address; the caller supplies
    // the text because only it knows which stop was asked for.
    if (!place) {
        fw::toastError(missing);
        return;
    }
    fw::ArgMap arguments = std::move(*place);
    // Publishing the position is for an order on its way to the customer through this rider:
    // never for one delivered, refused or given to someone else.
    if (canAcceptOrder() || canMarkDelivered())
        arguments[QStringLiteral("orderId")] = order.id;
    // The opener and the arguments are passed as parameters, not captured, so the coroutine keeps
    // its own copies while it is suspended. It does not touch this controller, which may therefore
    // be gone before the map closes.
    fw::spawn(
        [](std::shared_ptr<StaffOrderOpener> opener, fw::ArgMap args) -> QCoro::Task<void> {
            auto opening = opener->openScreen(Routes::RIDER_IN_APP_MAP_MOB, std::any(std::move(args)));
            co_await std::move(opening);
        }(m_opener, std::move(arguments)),
        QStringLiteral("rider map open"));
}

void RiderOrderDetailController::navigateToCustomer()
{
    openMap(customerMapArguments(), QStringLiteral("Customer address not available"));
}

void RiderOrderDetailController::navigateToRestaurant()
{
    openMap(restaurantMapArguments(), QStringLiteral("Restaurant address not available"));
}
