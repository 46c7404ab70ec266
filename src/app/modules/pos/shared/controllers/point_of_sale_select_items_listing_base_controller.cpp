// The catalogue screens' base controller, split by what it does: this file holds its lifetime and
// the preparation of the order in progress; its catalogue passes, search, cart steps and resumed
// orders each have a file of their own beside it (point_of_sale_select_items_listing_base_controller_*.cpp).
#include "app/modules/pos/shared/controllers/point_of_sale_select_items_listing_base_controller.h"

#include "app/core/compute/background_compute.h"
#include "app/core/session/session_view.h"
#include "app/models/business.h"
#include "app/models/user.h"
#include "framework/log.h"

PointOfSaleSelectItemsListingBaseController::PointOfSaleSelectItemsListingBaseController(
    std::shared_ptr<PosCatalogueSource> source, std::shared_ptr<IPosHost> host, PosCatalogueRouteArguments arguments)
    : m_source(std::move(source)),
      m_host(std::move(host)),
      m_sale(OfflineOrderUtilTest::getInstance()),
      m_arguments(std::move(arguments))
{}

PointOfSaleSelectItemsListingBaseController::~PointOfSaleSelectItemsListingBaseController()
{
    m_timeDealTimer.cancel();
    m_searchDebounce.cancel();
    for (auto& timer : m_pillTimers)
        timer.cancel();
    // A server search still on its way ends now rather than keep its coroutine waiting on a reply
    // nobody reads; counted stale first, so its end touches nothing else here.
    ++m_remoteSearchGeneration;
    if (m_remoteSearchToken)
        m_remoteSearchToken->cancel(QStringLiteral("cancelled"));
    // A closed till over tens of thousands of products still holds its tab's rows, their search
    // index and lookups, and its last grouping: they go to a worker in one piece, so closing the
    // till (and opening the next screen) never frees them between two frames. What the screens
    struct Held {
        std::shared_ptr<IndexedTab> indexed;
        std::shared_ptr<ListingLookupOf> listingLookup;
        std::shared_ptr<const GroupedPass> lastGrouping;
        std::vector<PosCatalogueRowPtr> tabRows;
        PosCatalogSnapshot catalogue;
        std::vector<int> lastResult;
    };
    compute::releaseInBackground(Held{std::move(m_indexed), std::move(m_listingLookup), std::move(m_lastGrouping),
                                      std::move(tabRows), std::move(rawCatalogue),
                                      std::move(m_lastResultIndices)});
}

void PointOfSaleSelectItemsListingBaseController::onInit()
{
    fw::Controller::onInit();
    isLoading.set(true);
}

void PointOfSaleSelectItemsListingBaseController::onClose()
{
    m_timeDealTimer.cancel();
    for (auto& timer : m_pillTimers)
        timer.cancel();
    m_pillTimers.clear();
    m_searchDebounce.cancel();
    ++m_localSearchGeneration;
    ++m_remoteSearchGeneration;
    if (m_remoteSearchToken)
        m_remoteSearchToken->cancel(QStringLiteral("cancelled"));
    fw::Controller::onClose();
}

void PointOfSaleSelectItemsListingBaseController::setArguments(PosCatalogueRouteArguments arguments)
{
    m_arguments = std::move(arguments);
    m_resumeMerged = false;
    // A pass still being picked or grouped was begun for the sale before this opening: applied
    // now, it would lay that sale's lines (none, after a hold) over the order being opened and the
    // cart would be taken from them. It is dropped; its caller is told when this opening's pass lands.
    m_passes.next();
    ++m_pickGeneration;
}

// ---- order preparation -------------------------------------------------------------------------

void PointOfSaleSelectItemsListingBaseController::initValues()
{
    cartTotalText.set(QStringLiteral("0"));
    cartItemCountText.set(QStringLiteral("0"));
    isLoading.set(true);
    setSenderInfo();
    initCartData();
    const Business* business = session_view::defaultBusiness();
    if (business)
        addBusinessInfoToCart(*business);
    if (!m_arguments.isResumeOrderData)
        return;
    const Order order = m_arguments.order.value_or(Order::empty());
    m_sale->orderBeforeModification = m_arguments.isOrderForModification ? order : Order::empty();
    m_sale->currentOrder.set(order);
    m_sale->allowOnlyAdditionsInModification = m_arguments.allowOnlyAdditionsInModification;
    // The order carries the customer's name and phone: the log names it by id only.
    qCDebug(lcBusiness).noquote() << "POS resumed order" << order.id;
    cartTotalText.set(QString::number(order.cart.productsTotalAmount));
    cartItemCountText.set(QString::number(order.cart.totalItemInCart));
    if (business)
        addBusinessInfoToCart(*business);
}

void PointOfSaleSelectItemsListingBaseController::setSenderInfo()
{
    const Business* business = session_view::defaultBusiness();
    SenderInfo sender;
    if (business) {
        sender.id = business->id;
        sender.name = business->name;
        sender.phoneNo = business->phoneNo;
        sender.imageUrl = business->imageUrl;
    }
    m_sale->currentOrder.update([&](Order& order) { order.senderInfo = sender; });
}

void PointOfSaleSelectItemsListingBaseController::initCartData()
{
    const User* user = session_view::signedInUser();
    m_sale->currentOrder.update([&](Order& order) {
        order.salesPersonInfo =
            SalesPersonInfo{user ? user->role : QString(), user ? user->name : QString(), user ? user->id : QString()};
        order.cart.productsTotalAmount = 0;
        order.cart.cartGrandTotalAmount = 0;
        order.cart.productsList.clear();
        order.cart.dealsList.clear();
    });
    const Cart& cart = m_sale->currentOrder.value().cart;
    cartTotalText.set(QString::number(cart.productsTotalAmount));
    cartItemCountText.set(QString::number(cart.totalItemInCart));
}

void PointOfSaleSelectItemsListingBaseController::addBusinessInfoToCart(const Business& business)
{
    const User* user = session_view::signedInUser();
    m_sale->currentOrder.update([&](Order& order) {
        order.salesPersonInfo =
            SalesPersonInfo{user ? user->role : QString(), user ? user->name : QString(), user ? user->id : QString()};
        order.cart.izTaxAppliedOnProducts = business.izTaxAppliedOnProducts;
        order.cart.salesTaxOnCash = business.izTaxAppliedOnProducts ? business.salesTaxOnCash : Decimal();
        order.cart.taxOnCardOrBankTransfer = business.izTaxAppliedOnProducts ? business.taxOnCardOrBankTransfer : Decimal();
        order.cart.taxType = business.taxType;
    });
}
