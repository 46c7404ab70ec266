// PosItemsListingMobController: the point of sale of the phone layout, from the catalogue
// ("/pos/select-items") through the selected items ("/pos/selected-items") to checkout
// ("/pos/step3"). It is the desktop till's controller with the phone's steps added: the sale, its
// lines, prices, discounts, pickers, holds and placement are the till's own, so a cart comes to
// the same totals on both layouts and is placed by the same code, exactly once.
//
// One instance per visit of the catalogue route; the selected items and checkout routes opened
// from it are handed this instance in their arguments and work on it.
#pragma once

#include "app/modules/pos/item_listings/controllers/point_of_sale_select_items_listing_web_controller.h"

#include <QtCore/QString>

#include <any>
#include <functional>
#include <map>
#include <memory>

#include <qcoro/qcorotask.h>

class PosItemsListingMobController;

// How the phone's steps move between routes; the program opens the routes, a test records them.
class PosMobRoutes {
public:
    virtual ~PosMobRoutes() = default;
    // Opens the route over the catalogue; completes when it closes, true when it returned
    // {"result": true}.
    virtual QCoro::Task<bool> open(QString route, std::shared_ptr<PosItemsListingMobController> sale) = 0;
    // Opens a route of another area with its own arguments; completes when it closes.
    virtual QCoro::Task<> openWithArguments(QString route, std::map<QString, std::any> arguments) = 0;
    // Closes the steps above the catalogue, back to it.
    virtual void backToCatalogue() = 0;
};

class PosItemsListingMobController : public PointOfSaleSelectItemsListingWebController {
public:
    static inline const QString kCreateOrderTask = QStringLiteral("POS_CREATE_ORDER");
    static inline const QString kResumeHoldTask = QStringLiteral("POS_RESUME_HOLD");
    // The route argument under which the selected items and checkout find this sale.
    static inline const QString kSaleArgument = QStringLiteral("posMobSale");

    static std::shared_ptr<PosItemsListingMobController> create(PosScreenPorts ports, std::shared_ptr<PosMobRoutes> routes,
                                                                PosCatalogueRouteArguments arguments = {});

    // Some line of the sale holds a unit; otherwise "Please select products and then proceed" is
    // shown and false returned.
    bool checkHasItems() const;
    // The app bar's "Selected Items": the selected items over the catalogue.
    QCoro::Task<> handleNextClick();
    // The bottom bar's Proceed (and the selected items' own): checkout over the catalogue, when
    // the sale has items and the cashier may create orders.
    QCoro::Task<> handleProceedClick();
    // The menu's "Previous held orders", for a cashier who may resume holds: the held orders'
    // own screen on the phone layout (a resumed order comes back to a new catalogue), the till's
    // held-orders pop-up on a large screen.
    QCoro::Task<> handlePreviousHeldOrdersClick();
    // Empties the sale from the selected items: every line goes, the totals follow from none. In a
    // modification limited to additions the lines already placed stay (and the cashier is told).
    void emptyCart();

    std::shared_ptr<PosItemsListingMobController> self() const;

protected:
    // Back to the catalogue from checkout, where the till's own step starts the next sale.
    void afterOrderPlaced() override;
    // Back to the catalogue from checkout once a hold is saved, where the next sale starts.
    void afterHoldSaved() override;
    // The phone books on the reservation's own detail route, marked as opened from the till.
    QCoro::Task<> openReservationBooking(Product product, Business business) override;
    // The phone's catalogue gives a new sale (one without a number, not resumed) the walk-in
    // customer once its catalogue has loaded, not before.
    bool walkInAtStart() const override { return false; }
    QCoro::Task<> walkInAfterCatalogue() override;

public:
    // The phone's checkout has copied the chosen table into the order: the order alone is checked.
    QString tableCheckMessage(const Order& order, bool tableMandatory) const override;

private:
    PosItemsListingMobController(PosScreenPorts ports, std::shared_ptr<PosMobRoutes> routes,
                                 PosCatalogueRouteArguments arguments);
    // Opens a step over the catalogue; a step that changed the sale has it shown again.
    QCoro::Task<> openStep(QString route);

    std::shared_ptr<PosMobRoutes> m_routes;
    std::weak_ptr<PosItemsListingMobController> m_mobSelf;
};
