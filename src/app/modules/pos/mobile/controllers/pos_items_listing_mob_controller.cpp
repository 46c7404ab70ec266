/*
 * Moves one sale between the phone's routes and leaves the selling itself to the base class. Next
 * and Proceed first check that some line is selected, and Proceed also that the cashier may create
 * orders; then openStep() hands this shared instance to m_routes and waits for the route to close.
 * An answer of true brings setValues(), so changes made above the catalogue are shown. A placed
 * order or a saved hold closes the steps back to the catalogue.
 */
#include "app/modules/pos/mobile/controllers/pos_items_listing_mob_controller.h"

#include "app/core/constants/routes.h"
#include "app/core/utils/app_plateform.h"
#include "app/core/utils/pos_default_walk_in.h"
#include "app/core/utils/pos_table_occupancy_util.h"
#include "framework/async.h"
#include "framework/feedback.h"

#include <QtCore/QStringList>

std::shared_ptr<PosItemsListingMobController> PosItemsListingMobController::create(PosScreenPorts ports,
                                                                                   std::shared_ptr<PosMobRoutes> routes,
                                                                                   PosCatalogueRouteArguments arguments)
{
    // The constructor is private, out of reach of std::make_shared, hence the plain new. Both self
    // references are set before the controller is handed out, because openStep() passes self() on
    // to the routes.
    std::shared_ptr<PosItemsListingMobController> controller(
        new PosItemsListingMobController(std::move(ports), std::move(routes), std::move(arguments)));
    controller->adoptSelf(controller);
    controller->m_mobSelf = controller;
    return controller;
}

PosItemsListingMobController::PosItemsListingMobController(PosScreenPorts ports, std::shared_ptr<PosMobRoutes> routes,
                                                           PosCatalogueRouteArguments arguments)
    : PointOfSaleSelectItemsListingWebController(std::move(ports), std::move(arguments)),
      m_routes(std::move(routes))
{}

std::shared_ptr<PosItemsListingMobController> PosItemsListingMobController::self() const
{
    // The kept reference is weak, as a shared one would keep the controller alive by itself; the
    // result is null once the last owner has gone.
    return m_mobSelf.lock();
}

bool PosItemsListingMobController::checkHasItems() const
{
    if (isAnyItemSelected())
        return true;
    fw::toastError(kSelectProducts);
    return false;
}

QCoro::Task<> PosItemsListingMobController::handleNextClick()
{
    // The item check stands first, so its toast appears even where there are no routes to open.
    if (!checkHasItems() || !m_routes)
        co_return;
    auto opening = openStep(Routes::POINT_OF_SALE_SELECTED_ITEMS_LISTING);
    co_await std::move(opening);
}

QCoro::Task<> PosItemsListingMobController::handleProceedClick()
{
    if (!checkHasItems() || !m_routes)
        co_return;
    if (!hasTaskPermission(kCreateOrderTask)) {
        // A refusal text of spaces only trims to empty and gives way to the general message, so
        // the toast is not blank.
        const QString text = taskRefusalText(kCreateOrderTask).trimmed();
        fw::toastError(text.isEmpty() ? kOperationNotAllowed : text);
        co_return;
    }
    auto opening = openStep(Routes::POS_POS_S3);
    co_await std::move(opening);
}

QCoro::Task<> PosItemsListingMobController::openReservationBooking(Product product, Business business)
{
    std::map<QString, std::any> arguments{{QStringLiteral("product"), std::any(std::move(product))},
                                          {QStringLiteral("business"), std::any(std::move(business))},
                                          {QStringLiteral("isPointOfSale"), std::any(true)}};
    auto opening = m_routes->openWithArguments(Routes::MORVESSA_SFR_RESERVATION_DETAIL_MOB, std::move(arguments));
    co_await fw::guarded(lifeToken(), std::move(opening));
}

QCoro::Task<> PosItemsListingMobController::openStep(QString route)
{
    auto opening = m_routes->open(route, self());
    const bool changed = co_await fw::guarded(lifeToken(), std::move(opening));
    if (changed)
        setValues();
}

QCoro::Task<> PosItemsListingMobController::handlePreviousHeldOrdersClick()
{
    if (!hasTaskPermission(kResumeHoldTask)) {
        const QString text = taskRefusalText(kResumeHoldTask).trimmed();
        fw::toastError(text.isEmpty() ? kOperationNotAllowed : text);
        co_return;
    }
    // Without routes the pop-up stands in on a phone too. The answer of the route below is
    // dropped, unlike in openStep(), so no setValues() follows.
    if (AppPlateform::isWebOrDesktopPlateform || !m_routes) {
        showHoldOrdersPopup();
        co_return;
    }
    auto opening = m_routes->open(Routes::MANAGE_ON_HOLD_ORDERS, self());
    co_await fw::guarded(lifeToken(), std::move(opening));
}

void PosItemsListingMobController::emptyCart()
{
    // The ids are copied first, because a delete may take its line out of the map this loop walks.
    QStringList ids;
    for (const auto& [id, line] : sale().selectedProducts)
        ids << id;
    // Each line goes by the till's own delete, which keeps the lines of a placed order that may
    // only grow and says so.
    for (const QString& id : ids)
        fw::spawn(handleDeleteClick(id, false), QStringLiteral("posMob.emptyCart"));
    setValues();
}

void PosItemsListingMobController::afterOrderPlaced()
{
    // The steps close before the base class goes on to its own work after the order.
    if (m_routes)
        m_routes->backToCatalogue();
    PointOfSaleSelectItemsListingWebController::afterOrderPlaced();
}

void PosItemsListingMobController::afterHoldSaved()
{
    if (m_routes)
        m_routes->backToCatalogue();
}

QCoro::Task<> PosItemsListingMobController::walkInAfterCatalogue()
{
    const fw::LifeToken life = lifeToken();
    // A resumed order is not given the walk-in customer here, but the sync below runs for both
    // kinds.
    if (!arguments().isResumeOrderData) {
        auto applying = PosDefaultWalkInBootstrap::applyWalkInToCurrentOrderIfNeeded(life);
        co_await fw::guarded(life, std::move(applying));
    }
    // The picked customer, its walk-in flags and its loyalty follow the order's receiver.
    auto syncing = syncDefaultPosWalkInAfterSetValues();
    co_await fw::guarded(life, std::move(syncing));
}

QString PosItemsListingMobController::tableCheckMessage(const Order& order, bool tableMandatory) const
{
    // A check that returns no message becomes an empty string.
    return PosTableOccupancyUtil::validateInStoreTableForOrder(order, tableMandatory).value_or(QString());
}
