/*
 * Runs a sale at the till from the opening of the screen to its close, on top of the shared
 * catalogue controller. A start clears the order holder, resets the screen, asks for an order
 * number and loads the catalogue; once that is loaded, the cart is rebuilt from the sale's lines
 * and the screen's fields are filled from the order. Checkout, loyalty and printing are separate
 * parts that call back into this class as their host, and they work on the same order object in
 * the holder. Session data such as the user, the business and its settings is looked up at each
 * call, not kept.
 */
#include "app/modules/pos/item_listings/controllers/point_of_sale_select_items_listing_web_controller.h"

#include "app/core/inventory/pos_stock_enforcement.h"
#include "app/core/navigation/role_based_permissions.h"
#include "app/core/session/session_view.h"
#include "app/core/utils/app_utils.h"
#include "app/core/utils/pos_cart_calculations.h"
#include "app/core/utils/pos_default_walk_in.h"
#include "app/core/utils/pos_display_preferences.h"
#include "app/core/utils/pos_line_readers.h"
#include "app/core/utils/pos_sale_replay.h"
#include "app/core/utils/pos_table_occupancy_util.h"
#include "app/models/business.h"
#include "app/modules/pos/shared/controllers/pos_host.h"
#include "framework/async.h"
#include "framework/feedback.h"
#include "framework/log.h"
#include "framework/registry.h"

// Forwards what the shared catalogue controller asks of its screen to the screen's controller
// and its dialogs. It lives as long as the controller, which owns it.
class PointOfSaleSelectItemsListingWebController::HostAdapter final : public IPosHost {
public:
    // Set in the controller's constructor and nulled in its destructor. The base controller is
    // handed the adapter too, so a call arriving after the screen is gone finds null here and does
    // nothing.
    PointOfSaleSelectItemsListingWebController* screen = nullptr;

    void showNoProductDialog() override
    {
        if (screen)
            screen->dialogs().showNoProductDialog();
    }
    void openProductPopup(std::shared_ptr<const PosCatalogueRow> row) override
    {
        if (screen && row)
            fw::spawn(screen->showMultipleProductsOnPopup(row->products()), QStringLiteral("pos.popup"));
    }
    void setUpOrderCalculations() override
    {
        if (!screen)
            return;
        screen->setUpOrderCalculations();
    }
};

std::shared_ptr<PointOfSaleSelectItemsListingWebController>
PointOfSaleSelectItemsListingWebController::create(PosScreenPorts ports, PosCatalogueRouteArguments arguments)
{
    // Plain new, because std::make_shared cannot reach the protected constructor.
    std::shared_ptr<PointOfSaleSelectItemsListingWebController> controller(
        new PointOfSaleSelectItemsListingWebController(std::move(ports), std::move(arguments)));
    // m_self is a weak pointer, so the controller does not keep itself alive; it can be set only
    // now, once a shared pointer owns the object.
    controller->m_self = controller;
    return controller;
}

PointOfSaleSelectItemsListingWebController::PointOfSaleSelectItemsListingWebController(PosScreenPorts ports,
                                                                                       PosCatalogueRouteArguments arguments)
    : PointOfSaleSelectItemsListingWebController(std::move(ports), std::move(arguments), std::make_shared<HostAdapter>())
{}

// The base class needs the adapter while it is being constructed, before any member of this class
// exists, so the adapter comes in as a parameter. Bases are initialised before members, so
// ports.catalogue is read before the ports are moved into m_ports.
PointOfSaleSelectItemsListingWebController::PointOfSaleSelectItemsListingWebController(PosScreenPorts ports,
                                                                                       PosCatalogueRouteArguments arguments,
                                                                                       std::shared_ptr<HostAdapter> adapter)
    : PointOfSaleSelectItemsListingBaseController(ports.catalogue, adapter, std::move(arguments)),
      m_ports(std::move(ports)),
      m_adapter(std::move(adapter))
{
    // The parts below take this controller as their host and their ports from m_ports, so they are
    // made in the body, when the members are in place.
    m_adapter->screen = this;
    m_checkout = std::make_shared<PosCheckoutBaseController>(*this, m_ports.splitSheets);
    m_loyalty = std::make_unique<PosLoyaltyMixin>(*this, m_ports.loyalty);
    m_printing = std::make_unique<PosThermalPrintMixin>(*this, m_ports.printer);
    m_dragDrop = std::make_unique<PosCatalogDragDrop>(*this);
}

PointOfSaleSelectItemsListingWebController::~PointOfSaleSelectItemsListingWebController()
{
    m_adapter->screen = nullptr;
}

void PointOfSaleSelectItemsListingWebController::onInit()
{
    PointOfSaleSelectItemsListingBaseController::onInit();
    m_checkout->start();
    followKeptSales();
}

void PointOfSaleSelectItemsListingWebController::followKeptSales()
{
    const std::shared_ptr<PosSaleReplay> replay = fw::Registry::instance().find<PosSaleReplay>();
    if (!replay)
        return;
    // The preview is read when a sale starts; read while the back end did not answer, it stays
    // "-----" for the whole sale. A kept sale the back end has answered about shows it answers
    // again, and a placed one has taken a number the preview may have shown.
    m_keptSalesWaiting = replay->waitingCount.value();
    m_keptSalesWatch += replay->waitingCount.subscribe([this](int waiting) {
        // Only a falling count means the back end has answered: from 2 to 1 one kept sale was
        // settled, while from 1 to 2 another was added and nothing is asked. The new count is
        // stored before the checks below, so the next change is compared with the latest value
        // even when this one is ignored.
        const bool answered = waiting < m_keptSalesWaiting;
        m_keptSalesWaiting = waiting;
        if (!answered || !lifeToken() || !m_checkout->isCheckoutEnabled.value())
            return;
        if (currentOrder().serialNo != -1 || m_checkout->orderSerial != -1)
            return; // the sale has its own number
        fw::spawn(m_checkout->getNewOrderNumber(false), QStringLiteral("pos.orderNumber.again"));
    });
}

void PointOfSaleSelectItemsListingWebController::onReady()
{
    fw::spawn(startUp(), QStringLiteral("pos.startUp"));
}

void PointOfSaleSelectItemsListingWebController::onClose()
{
    // The watch goes first, so that a late change of the count cannot ask a closing checkout for a
    // number; the base class closes last.
    m_keptSalesWatch.clear();
    closeHeldOrdersOverlay();
    m_checkout->close();
    PointOfSaleSelectItemsListingBaseController::onClose();
}

// ---------------------------------------------------------------- start-up

QCoro::Task<> PointOfSaleSelectItemsListingWebController::startUp(bool fetchArg, bool forceCatalogFullSync)
{
    const fw::LifeToken life = lifeToken();
    displayMode.set(PosDisplayModePreference::loadForCurrentUser());
    m_dragDrop->loadPreference();
    isLoading.set(true);
    m_checkout->resetOrderSuccessPopupFlag();
    // afterOrderPlaced() is virtual, so a screen derived from this one follows a placed sale in
    // its own way.
    m_checkout->onOrderPlaced = [this] { afterOrderPlaced(); };
    // Without fetchArg the route's arguments are dropped, or starting the screen again would
    // resume the same order a second time.
    if (!fetchArg)
        setArguments({});
    // Modifying a placed order and resuming a held one are separate rights. The check comes before
    // the holder is cleared, so a refusal leaves the sale in it untouched.
    if (arguments().isResumeOrderData) {
        const QString task =
            arguments().isOrderForModification ? QStringLiteral("POS_MODIFY_ORDER") : QStringLiteral("POS_RESUME_HOLD");
        if (!refuseUnlessPermitted(task)) {
            dialogs().leaveScreen();
            isLoading.set(false);
            co_return;
        }
    }
    // A sale left for another screen is carried on with, not dropped without a word.
    const std::optional<PosCatalogueRouteArguments> leftInProgress =
        arguments().isResumeOrderData ? std::nullopt : saleLeftInProgress();
    // Copied before clear() and put back after initValues(). The carried arguments hold only the
    // flag that an order is being modified, not the order as it was before.
    const Order modifiedFrom = sale().orderBeforeModification;
    if (leftInProgress)
        setArguments(*leftInProgress);
    sale().clear();
    initValues();
    if (leftInProgress && leftInProgress->isOrderForModification)
        sale().orderBeforeModification = modifiedFrom;
    setDefault();
    // This has to follow setDefault(), which empties the discount fields through
    // resetOrderPanel().
    if (arguments().isResumeOrderData)
        keepResumedDiscountInFields();
    isLoading.set(true);
    qCDebug(lcBusiness) << "[POS][onReady] dispatching getNewOrderNumber() up-front";
    // Spawned rather than awaited, so the catalogue starts loading without waiting for the number.
    fw::spawn(m_checkout->getNewOrderNumber(false), QStringLiteral("pos.orderNumber"));
    m_checkout->resumeHeldCopyDeletions();
    if (walkInAtStart())
        fw::spawn(syncDefaultPosWalkInAfterSetValues(), QStringLiteral("pos.walkIn"));
    auto loading =
        fetchDataFromServer([this](bool prepared) { afterPosCatalogBootstrap(prepared); }, forceCatalogFullSync, false);
    co_await fw::guarded(life, std::move(loading));
}

// Gives back the sale in the holder as resume arguments, so startUp() can treat it like a resumed
// order. A cart with neither lines nor deals counts as no sale, and both the salesperson and the
// sending business must match the session: the same cashier after a change of default business
// gets nothing.
std::optional<PosCatalogueRouteArguments> PointOfSaleSelectItemsListingWebController::saleLeftInProgress() const
{
    std::vector<Product> lines = liveSaleLines();
    const Order& order = sale().currentOrder.value();
    if (lines.empty() && order.cart.dealsList.empty())
        return std::nullopt;
    const User* user = session_view::signedInUser();
    if (!user || user->id.isEmpty() || order.salesPersonInfo.id != user->id
        || order.senderInfo.id != session_view::defaultBusinessId())
        return std::nullopt;
    PosCatalogueRouteArguments carried;
    carried.isResumeOrderData = true;
    Order kept = order;
    // The live lines replace the order's stored ones, which may lag behind what was last changed
    // in the cart.
    kept.cart.productsList = std::move(lines);
    carried.order = std::move(kept);
    // A non-blank id on the order before modification is what marks this sale as a change to a
    // placed order.
    carried.isOrderForModification = !sale().orderBeforeModification.id.trimmed().isEmpty();
    carried.allowOnlyAdditionsInModification = sale().allowOnlyAdditionsInModification;
    return carried;
}

// Continues every catalogue load: start, reload, refresh and forced sync. With dataPrepared false
// the cart and the fields are left alone. Otherwise the cart is rebuilt first, because setValues()
// fills the screen and works out the totals from it.
void PointOfSaleSelectItemsListingWebController::afterPosCatalogBootstrap(bool dataPrepared)
{
    qCDebug(lcBusiness) << "[POS] fetchDataFromServer callback dataPrepared=" << dataPrepared;
    if (!dataPrepared)
        return;
    // The cart is taken again from the lines the pass laid over the catalogue (a resumed order's
    // stored counts and totals are not trusted).
    syncCartFromSale();
    setValues();
    fw::spawn(walkInAfterCatalogue(), QStringLiteral("pos.walkIn"));
    const auto* all = sale().catalogueBuckets.find(OfflineOrderUtilTest::kAllSubCategories);
    const bool hasRows = all && !all->empty();
    const Cart& cart = sale().currentOrder.value().cart;
    isLoading.set(false);
    // An empty catalogue stops a new sale with the dialog, but not a resumed order that has lines
    // or deals: a held order with one product can still be shown and finished.
    if (!hasRows && !(arguments().isResumeOrderData && (!cart.productsList.empty() || !cart.dealsList.empty()))) {
        dialogs().showNoProductDialog();
        return;
    }
    selectSubCategory(OfflineOrderUtilTest::kAllSubCategories);
    const int64_t serial = sale().currentOrder.value().serialNo;
    // A serial of -1 means the order has no number yet. A real one replaces the preview on screen,
    // and as orderSerial it also stops followKeptSales() from asking for another preview.
    if (serial != -1) {
        m_checkout->orderSerial = serial;
        m_checkout->orderNumberDisplay.set(AppUtils::formatDatabaseNumber(serial));
        qCDebug(lcBusiness) << "[POS][onReady] resume order serial=" << serial << m_checkout->orderNumberDisplay.value();
    }
}

// Brings the screen back to an empty sale, including the sale's lines in the holder. Whatever
// belongs to a resumed order, such as its number and discount, must be set after this call or it
// is wiped. Clearing defaultWalkInSynced lets the walk-in customer be put on the next sale.
void PointOfSaleSelectItemsListingWebController::setDefault()
{
    defaultWalkInSynced = false;
    for (fw::Rx<QString>* text : {&subTotalText, &taxAmountText, &taxLabel, &discountText, &deliveryChargesText, &totalText})
        text->set({});
    isTaxAppliedOnProducts = true;
    m_checkout->orderNumberDisplay.set({});
    m_checkout->orderSerial = -1;
    m_checkout->isCheckoutEnabled.set(true);
    selectedAddress.set(ShippingAddress());
    m_checkout->selectedOrderType.set({});
    selectedCustomer.set(CustomerInfo());
    selectedTable.set(RestaurantTable());
    specialInstructionController.text.set({});
    referenceController.text.set({});
    m_checkout->advanceAmountController.text.set({});
    m_checkout->resetGuestOrderUi();
    selectedDiscountOption.set(1);
    resetOrderPanel();
    visibleRows.set({});
    sale().selectedProducts.clear();
    tabRows.clear();
}

// Fills the screen from the order in the holder. The totals come last because they use the
// discount fields and the service-charge rule, which depend on the steps above. The loyalty part
// is told when the filling begins and ends, since working out the totals calls it in between.
void PointOfSaleSelectItemsListingWebController::setValues()
{
    m_loyalty->beginPosValuesBootstrap();
    setUpReceiver();
    setUpOrderTypeAndAddress();
    setUpPaymentType();
    setUpDiscounts();
    setUpPaymentMethod();
    setUpSpecialInstruction();
    setUpOrderCalculations();
    m_loyalty->endPosValuesBootstrap();
}

// Name and phone are taken from the order even when blank, but the id and picture only when the
// receiver has an id. A customer already picked therefore keeps their id when the order names
// none.
void PointOfSaleSelectItemsListingWebController::setUpReceiver()
{
    const ReceiverInfo& receiver = sale().currentOrder.value().receiverInfo;
    CustomerInfo customer = selectedCustomer.value();
    customer.name = receiver.name;
    customer.phoneNo = receiver.phoneNo;
    if (!receiver.id.trimmed().isEmpty()) {
        customer.id = receiver.id;
        customer.imageUrl = receiver.imageUrl;
    }
    selectedCustomer.set(customer);
}

void PointOfSaleSelectItemsListingWebController::setUpSpecialInstruction()
{
    const Order& order = sale().currentOrder.value();
    specialInstructionController.text.set(order.specialInstruction);
    referenceController.text.set(order.reference);
}

void PointOfSaleSelectItemsListingWebController::setUpOrderCalculations()
{
    // The totals are derived from the sale's lines every time, never adjusted step by step.
    std::vector<Product> lines;
    // Lines at quantity zero stay in the sale's map but do not count: with quantities 2, 0 and 1,
    // two lines reach the totals.
    for (const auto& [id, line] : sale().selectedProducts)
        if (line.selectedQuantity.value() > 0)
            lines.push_back(line);
    sale().currentOrder.update([&](Order& order) {
        PosCartCalculations::recalculate(lines, order, orderPanelDiscountFields(), orderPanelServiceCharge());
        isTaxAppliedOnProducts = order.cart.izTaxAppliedOnProducts;
    });
    // The texts and the loyalty part read the order, so both come after the recalculation has been
    // written to it.
    updateCartUI(sale().currentOrder.value(), sale().currentOrder.value().cart.taxCalculatedAmount);
    m_loyalty->syncLoyaltyAfterOrderCalculations();
}

QCoro::Task<> PointOfSaleSelectItemsListingWebController::syncDefaultPosWalkInAfterSetValues()
{
    const fw::LifeToken life = lifeToken();
    // This can run twice for a sale, at the start and after the catalogue has loaded. The second
    // run stops if the order or the picked customer has an id by then; if both are still blank, it
    // tries again despite the flag.
    if (defaultWalkInSynced
        && (!sale().currentOrder.value().receiverInfo.id.trimmed().isEmpty() || !selectedCustomer.value().id.trimmed().isEmpty()))
        co_return;
    defaultWalkInSynced = true;
    auto walkIn = PosDefaultWalkInBootstrap::ensureSelectedIfReceiverEmpty(selectedCustomer, life);
    co_await fw::guarded(life, std::move(walkIn));
    // The walk-in step may have changed the order's receiver, so the picked customer is brought in
    // line before it is checked and its loyalty is read.
    setUpReceiver();
    auto recognised = PosDefaultWalkInBootstrap::recogniseWalkInReceiver(selectedCustomer, life);
    co_await fw::guarded(life, std::move(recognised));
    auto syncing = m_loyalty->syncLoyaltyWithCartTotals();
    co_await fw::guarded(life, std::move(syncing));
    auto refreshing = m_loyalty->refreshPosLoyaltyForCustomer(selectedCustomer.value());
    co_await fw::guarded(life, std::move(refreshing));
}

QCoro::Task<> PointOfSaleSelectItemsListingWebController::reloadOrderData(Order order)
{
    const fw::LifeToken life = lifeToken();
    // Asked before anything is changed, so a refused resume leaves the current sale as it was.
    if (!refuseUnlessPermitted(QStringLiteral("POS_RESUME_HOLD")))
        co_return;
    isLoading.set(true);
    PosCatalogueRouteArguments resumed;
    resumed.isResumeOrderData = true;
    // Copied, not moved, because the order's number is read again below.
    resumed.order = order;
    setArguments(std::move(resumed));
    m_checkout->resetOrderSuccessPopupFlag();
    sale().clear();
    setDefault();
    initValues();
    // As when a held order is opened from the held orders' screen: its discount is in the fields
    // before the totals are worked out, or a percentage comes back as no discount.
    keepResumedDiscountInFields();
    if (order.serialNo != -1) {
        m_checkout->orderSerial = order.serialNo;
        m_checkout->orderNumberDisplay.set(AppUtils::formatDatabaseNumber(order.serialNo));
    }
    m_checkout->syncGuestOrderUiFromCurrentOrder();
    isLoading.set(true);
    auto loading = fetchDataFromServer([this](bool prepared) { afterPosCatalogBootstrap(prepared); }, false, false);
    co_await fw::guarded(life, std::move(loading));
}

QCoro::Task<void> PointOfSaleSelectItemsListingWebController::refreshScreen()
{
    const fw::LifeToken life = lifeToken();
    isLoading.set(true);
    auto loading = fetchDataFromServer([this](bool prepared) { afterPosCatalogBootstrap(prepared); }, false, false);
    co_await fw::guarded(life, std::move(loading));
}

QCoro::Task<> PointOfSaleSelectItemsListingWebController::forceSyncPosCatalog()
{
    const fw::LifeToken life = lifeToken();
    isLoading.set(true);
    // The second argument asks for a full catalogue sync; it is the one difference from
    // refreshScreen().
    auto loading = fetchDataFromServer([this](bool prepared) { afterPosCatalogBootstrap(prepared); }, true, false);
    co_await fw::guarded(life, std::move(loading));
}

QString PointOfSaleSelectItemsListingWebController::getReferenceText() const
{
    // For an in-store order a picked table wins over typed text: with a table chosen and "Window"
    // typed, the table's label is returned. Other order types return the field as typed,
    // untrimmed.
    if (m_checkout->selectedOrderType.value() == QLatin1String("IN_STORE")) {
        const RestaurantTable& table = selectedTable.value();
        if (!table.id.trimmed().isEmpty())
            return PosTableReferenceUtil::label(table);
        return referenceController.text.value().trimmed();
    }
    return referenceController.text.value();
}

bool PointOfSaleSelectItemsListingWebController::isAnyItemSelected() const
{
    for (const auto& [id, line] : sale().selectedProducts)
        if (line.selectedQuantity.value() > 0)
            return true;
    return false;
}

int64_t PointOfSaleSelectItemsListingWebController::posPrintableItemsExtraCount() const
{
    // Counts lines, not units: 3 of one product and 1 of another give 2.
    int64_t count = 0;
    for (const auto& [id, line] : sale().selectedProducts)
        if (line.selectedQuantity.value() > 0)
            ++count;
    return count;
}

void PointOfSaleSelectItemsListingWebController::handleChangeDisplayMode()
{
    // Any value other than the list turns into the list. The view switches at once, and the
    // preference is saved in the background.
    displayMode.set(displayMode.value() == kList ? kGrid : kList);
    fw::spawn(PosDisplayModePreference::saveForCurrentUser(displayMode.value()), QStringLiteral("pos.displayMode"));
}

// ---------------------------------------------------------------- permissions

bool PointOfSaleSelectItemsListingWebController::refuseUnlessPermitted(const QString& taskId) const
{
    // Besides answering, this shows the refusal as a toast, so callers just return on false. A
    // blank refusal text falls back to the general one.
    if (hasTaskPermission(taskId))
        return true;
    const QString text = taskRefusalText(taskId).trimmed();
    fw::toastError(text.isEmpty() ? kOperationNotAllowed : text);
    return false;
}

bool PointOfSaleSelectItemsListingWebController::checkCanEditCart() const
{
    return refuseUnlessPermitted(QStringLiteral("POS_EDIT_CART"));
}

// ---------------------------------------------------------------- PosCheckoutHost and the mixins' hosts

Order& PointOfSaleSelectItemsListingWebController::currentOrder()
{
    // The checkout writes the order in place; readers hear of it through the holder's refresh.
    return const_cast<Order&>(sale().currentOrder.value());
}

const Order& PointOfSaleSelectItemsListingWebController::orderBeforeModification() const
{
    return sale().orderBeforeModification;
}

const User& PointOfSaleSelectItemsListingWebController::signedInUser() const
{
    // The function returns a reference, so the empty user must outlive the call. Callers see a
    // blank id when nobody is signed in.
    static const User nobody;
    const User* user = session_view::signedInUser();
    return user ? *user : nobody;
}

QString PointOfSaleSelectItemsListingWebController::defaultBusinessId() const
{
    return session_view::defaultBusinessId();
}

bool PointOfSaleSelectItemsListingWebController::hasTaskPermission(const QString& taskId) const
{
    // A function given through the ports decides alone. Otherwise the default business is asked,
    // and without a business every task is refused.
    if (m_ports.hasTaskPermission)
        return m_ports.hasTaskPermission(taskId);
    const Business* business = session_view::defaultBusiness();
    return business && RoleBasedPermissions::hasTaskPermission(taskId, *business);
}

QString PointOfSaleSelectItemsListingWebController::taskRefusalText(const QString& taskId) const
{
    if (m_ports.taskRefusalText)
        return m_ports.taskRefusalText(taskId);
    const Business* business = session_view::defaultBusiness();
    return business ? RoleBasedPermissions::getTaskErrorMessage(taskId, *business).value_or(QString()) : QString();
}

QString PointOfSaleSelectItemsListingWebController::specialInstructionText() const
{
    return specialInstructionController.text.value();
}

QString PointOfSaleSelectItemsListingWebController::referenceText() const
{
    return getReferenceText();
}

QString PointOfSaleSelectItemsListingWebController::tableCheckMessage(const Order& order, bool tableMandatory) const
{
    // An empty string means the table raises no objection.
    return PosTableOccupancyUtil::validateInStoreTableForCheckout(order.deliveryType, order.restaurantTableId,
                                                                  order.tableGuestCount, tableMandatory,
                                                                  selectedTable.value().guestCount)
        .value_or(QString());
}

PosSettings PointOfSaleSelectItemsListingWebController::posSettings() const
{
    const Business* business = session_view::defaultBusiness();
    return business ? business->resolvedPosSettings() : PosSettings();
}

bool PointOfSaleSelectItemsListingWebController::creditBookEnabled() const
{
    const Business* business = session_view::defaultBusiness();
    return business && business->creditBookEnabled;
}

QCoro::Task<std::optional<QString>>
PointOfSaleSelectItemsListingWebController::chooseStatus(std::vector<OrderStatusEntry> entries)
{
    auto choosing = dialogs().chooseStatus(std::move(entries));
    std::optional<QString> chosen = co_await std::move(choosing);
    co_return chosen;
}

void PointOfSaleSelectItemsListingWebController::prepareOrderForPlacement()
{
    // The customer shown on screen is written to the order, and the product lines are rebuilt from
    // the sale, so what is placed matches what the cashier sees.
    syncReceiverFromPosUiBeforeV1Place();
    restoreProductsAndRemoveUnselectedFromDeal();
}

QString PointOfSaleSelectItemsListingWebController::firstCartBlockMessage(const Order& order) const
{
    const bool enforced = PosStockEnforcement::isEnabledForDefaultBusiness();
    // Several lines can draw on the same stock, so their quantities are added up per stock key
    // first. Two lines of 3 and 2 units with one key are each checked against 5; checked singly,
    // both could pass with only 4 in stock.
    QHash<QString, int64_t> drawn;
    for (const Product& line : order.cart.productsList)
        drawn[PosStockEnforcement::stockKey(line.id)] += line.selectedQuantity.value();
    for (const Product& line : order.cart.productsList) {
        // A line the order form cannot express would be lost on the way: refuse the sale instead.
        if (line.selectedQuantity.value() > 0 && pos_lines::soldLines(line).empty()) {
            const QString name = line.displayName.trimmed().isEmpty() ? line.productName.trimmed() : line.displayName.trimmed();
            return QStringLiteral("%1 cannot be sold as it is in the cart. Remove it and add it again.").arg(name);
        }
        if (auto message = PosStockEnforcement::blockMessage(line, drawn.value(PosStockEnforcement::stockKey(line.id)), enforced))
            return *message;
    }
    // Empty means nothing blocks the sale; otherwise the message of the first blocked line in cart
    // order has been returned.
    return {};
}

void PointOfSaleSelectItemsListingWebController::showCartValidationFailure(const PosCartValidation& validation)
{
    dialogs().showCartValidationFailure(validation);
}

QCoro::Task<std::optional<QString>> PointOfSaleSelectItemsListingWebController::deleteHeldCopy(QString holdId)
{
    // holdId is taken by value, so it lives in the coroutine for as long as the removal is
    // awaited.
    auto removing = m_ports.holds->remove(holdId);
    std::optional<QString> failure = co_await std::move(removing);
    co_return failure;
}

Order& PointOfSaleSelectItemsListingWebController::loyaltyOrder()
{
    // Loyalty and printing get the same object as the checkout, so a change made by one is seen by
    // the others.
    return currentOrder();
}

QString PointOfSaleSelectItemsListingWebController::loyaltyBusinessId() const
{
    return defaultBusinessId();
}

bool PointOfSaleSelectItemsListingWebController::loyaltyProgramEnabled() const
{
    const Business* business = session_view::defaultBusiness();
    return business && business->loyaltyProgramEnabled;
}

int64_t PointOfSaleSelectItemsListingWebController::loyaltyPointsHeldBySale(const QString& customerId) const
{
    // Points already redeemed by the order being modified, counted only for the customer who
    // redeemed them. If that order used 200 points of customer A, asking for A gives 200, and
    // asking for B, for a blank id or during a new sale gives 0.
    const Order& before = sale().orderBeforeModification;
    if (before.id.trimmed().isEmpty() || customerId.trimmed().isEmpty()
        || before.receiverInfo.id.trimmed() != customerId.trimmed())
        return 0;
    return before.cart.loyaltyPointsToRedeem;
}

Order& PointOfSaleSelectItemsListingWebController::posCurrentOrder()
{
    return currentOrder();
}

void PointOfSaleSelectItemsListingWebController::preparePosOrderForThermalPrint()
{
    // The receipt is printed from the order's lines, so they are rebuilt from the sale first, as
    // before placement; the receiver is not touched here.
    restoreProductsAndRemoveUnselectedFromDeal();
}
