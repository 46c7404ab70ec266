/*
 * Drives the step that confirms an order as delivered: payment method, receipt images, guest
 * amount, split bill and receipt. The constructor fills the displayed values from its own copy of
 * the order, and onReady() then reads the users and the split progress in the background. A change
 * of method reprices the cart and refreshes the texts. Confirming goes from
 * handleChangingOrderStatus() through finalizeDeliveredFromCpm() to finish(). An order with a
 * source order id is handed back to the caller without a request, while one without it is sent
 * from here by finalizeLegacy(). m_statusCommitted and m_finished keep the status change and the
 * closing from happening twice.
 */
#include "app/modules/online_order/shared/controllers/order_workflow_delivered_cpm_controller.h"

#include "app/core/utils/sales_tax.h"
#include "app/base/json/json_read.h"
#include "app/core/constants/translation_keys.h"
#include "app/core/navigation/route_screen_refresh.h"
#include "app/core/printing/print_data_util.h"
#include "app/core/printing/receipt_printing_port.h"
#include "app/core/session/business_context.h"
#include "app/core/session/session.h"
#include "app/core/utils/app_utils.h"
#include "app/core/utils/notification_constants.h"
#include "app/core/utils/object_storage_paths.h"
#include "app/core/utils/order_line_modification_util.h"
#include "app/core/utils/order_status_logger.h"
#include "app/core/inventory/service_charge_config.h"
#include "app/core/utils/pos_cart_calculations.h"
#include "app/core/utils/pos_line_readers.h"
#include "app/core/utils/pos_order_payload_builder.h"
#include "app/core/utils/pos_split_bill_util.h"
#include "app/core/utils/storefront_cart_rules.h"
#include "app/models/pos_order.h"
#include "app/modules/base/controller_dialogs.h"
#include "app/modules/pos/pos_feature.h"
#include "data/remote/source/batch_operation_remote_data_source.h"
#include "data/remote/v1/checkout/checkout_api.h"
#include "data/remote/v1/pos/pos_order_api.h"
#include "data/remote/v1/workflow/workflow_orders_api.h"
#include "framework/async.h"
#include "framework/feedback.h"
#include "framework/log.h"
#include "framework/ports.h"

#include <boost/json.hpp>

#include <algorithm>

namespace {

using jsonio::Object;

const QString kCpmDelivered = QStringLiteral("DELIVERED");
const QString kCpmCash = QStringLiteral("CASH");

QString cpmMoney(int64_t amount)
{
    return AppUtils::getAmountWithCurrency(QString::number(amount));
}

// Builds one "set" entry for the batch that writeOrderDocuments() sends; the collection is the
// full path without the document id.
Object cpmSetOperation(const QString& collection, const QString& documentId, const Object& data)
{
    Object op;
    op["type"] = "set";
    op["collection"] = jsonio::toJsonString(collection);
    op["documentId"] = jsonio::toJsonString(documentId);
    op["data"] = data;
    return op;
}

} // namespace

OrderWorkflowDeliveredCpmController::OrderWorkflowDeliveredCpmController(std::shared_ptr<OrderWorkflowScreenPort> screen,
                                                                         Order working, Close close,
                                                                         std::shared_ptr<ControllerDialogs> dialogs)
    : OrderWorkflowBaseController(std::move(screen)),
      m_close(std::move(close)),
      m_dialogs(std::move(dialogs))
{
    order = std::move(working);
    // The cart and method as they were on opening. They are taken before setPaymentMethod() below,
    // whose recalculation compares against them and restores from them.
    m_recordedCart = order.cart;
    m_recordedMethod = order.paymentMethod;
    orderNumberTitle.set(QStringLiteral("Order # ") + AppUtils::formatDatabaseNumber(order.serialNo));
    setValues();
    setPaymentMethod();
    copyOrderEnabled.set(order.copyEnabledAtPOS);
    // The box is prefilled only from an amount of 1 upwards, so a guest order with nothing
    // received does not show a 0.
    if (order.isGuestOrder && order.guestAmountReceived >= 1)
        guestAmountController.text.set(QString::number(order.guestAmountReceived));
    initialPaymentMethod = order.paymentMethod;
    // Both an empty mode and "none" mean that the bill is not split.
    const QString split = order.splitMode.trimmed();
    splitBillActive.set(!split.isEmpty() && split != QLatin1String("none"));
}

void OrderWorkflowDeliveredCpmController::onReady()
{
    OrderWorkflowBaseController::onReady();
    fw::spawn(runStartReads(), QStringLiteral("deliveredCpm.start"));
}

QCoro::Task<void> OrderWorkflowDeliveredCpmController::runStartReads()
{
    const auto life = lifeToken();
    auto users = loadOrderWorkflowUsersForCpm();
    co_await fw::guarded(life, std::move(users));
    // Without a source order id there is no placed order to ask, so the split state set by the
    // constructor stands.
    if (order.sourceOrderId.trimmed().isEmpty())
        co_return;
    auto progress = refreshSplitBillProgressFromServer();
    co_await fw::guarded(life, std::move(progress));
}

// Maps a chip's position to the payment code stored on the order. Any index outside 0 to 2 gives
// an empty code, which onPaymentMethodChange() takes as no choice.
QString OrderWorkflowDeliveredCpmController::paymentCodeAt(int index)
{
    switch (index) {
    case 0: return kCpmCash;
    case 1: return QStringLiteral("CREDIT_CARD");
    case 2: return QStringLiteral("BANK_TRANSFER");
    default: return {};
    }
}

int OrderWorkflowDeliveredCpmController::paymentIndexOf(const QString& code)
{
    // The bound must match the number of cases in paymentCodeAt(). A code that is not among them
    // gives -1, which stands for no selected chip.
    for (int i = 0; i < 3; ++i)
        if (paymentCodeAt(i) == code)
            return i;
    return -1;
}

void OrderWorkflowDeliveredCpmController::setValues()
{
    customerName.set(order.receiverInfo.name.isEmpty() ? QStringLiteral("----") : order.receiverInfo.name);
    customerPhone.set(order.receiverInfo.phoneNo.isEmpty() ? QStringLiteral("----") : order.receiverInfo.phoneNo);
    lineCount.set(int(order.cart.productsList.size() + order.cart.dealsList.size()));
    const bool partlyPaid = order.paymentType == QLatin1String("PARTIAL") && order.settlementAmount > 0 && order.serialNo != -1
        && !order.id.isEmpty();
    // The text is filled only for a partly paid order with a positive settlement, a serial number
    // other than -1 and an id; otherwise it is emptied.
    initialPaymentText.set(partlyPaid ? cpmMoney(order.settlementAmount) : QString());
    specialInstruction.set(order.specialInstruction);
    reference.set(order.reference);
    receiptImages.set(std::vector<QString>(order.receiptImages.begin(), order.receiptImages.end()));
}

void OrderWorkflowDeliveredCpmController::setPaymentMethod()
{
    const int index = paymentIndexOf(order.paymentMethod);
    selectedPaymentIndex.set(index);
    // Receipt images belong to card (1) and bank transfer (2); cash (0) and an unknown method (-1)
    // hide them.
    showReceiptImages.set(index == 1 || index == 2);
    recalculateDeliveredCpmTotals();
}

// Brings the cart's money in line with the chosen method and then redraws the texts. If an order
// recorded with CASH is switched to CREDIT_CARD and back, the last call takes the first branch, so
// the amounts end exactly as they were recorded.
void OrderWorkflowDeliveredCpmController::recalculateDeliveredCpmTotals()
{
    if (m_recordedCart && order.paymentMethod == m_recordedMethod) {
        // Only the payment method is the step's to change: under the method it was recorded with,
        // the order keeps the money it was placed with.
        order.cart = *m_recordedCart;
    } else if (order.sourceOrderId.trimmed().isEmpty()) {
        // An online order was priced by the storefront's rule: its tax under another method is
        // that rule's, from the money it recorded (its voucher is not worked out again).
        if (m_recordedCart)
            order.cart = *m_recordedCart;
        // The recorded cart was put back just above, so going from CREDIT_CARD to BANK_TRANSFER
        // prices from the recorded money and not from the result of the previous switch.
        storefront::repricePlacedOrder(order.cart, order.paymentMethod);
    } else {
        // The tax follows the method chosen; the service charge stays what the order recorded.
        PosCartCalculations::applyOrderTotals(order.cart.productsList, order, {}, std::nullopt);
    }
    refreshCartDisplayFromOrder();
}

// Derives the displayed texts from order.cart, so it has to run after each change to the cart's
// money. It changes nothing on the order itself.
void OrderWorkflowDeliveredCpmController::refreshCartDisplayFromOrder()
{
    const Cart& cart = order.cart;
    subTotalText.set(cpmMoney(cart.productsTotalAmount));
    const Decimal rate = order.cart.getTax(order.paymentMethod);
    taxAmountText.set(sales_tax::withRate(QString::number(cart.taxCalculatedAmount), cart.taxCalculatedAmount, rate));
    taxLabel.set(cart.taxType == QLatin1String("S") ? TranslationKeys::textSalesTax() : TranslationKeys::textVAT());
    discountText.set(AppUtils::getDiscountAmountWithCurrencyAndPercentage(cart));
    deliveryChargesText.set(cpmMoney(cart.deliveryCharges));
    showServiceCharge.set(cart.serviceChargeAmount > 0);
    serviceChargeText.set(cpmMoney(cart.serviceChargeAmount));
    grandTotalText.set(cpmMoney(cart.cartGrandTotalAmount));
    // The business's own name for the service charge replaces the label only when the business is
    // found and the name is not blank; otherwise the label keeps its value.
    if (const std::optional<Business> business = businessOfOrder(order)) {
        const QString name = ServiceChargeConfig::fromMap(business->serviceChargeConfig.get()).name.trimmed();
        if (!name.isEmpty())
            serviceChargeLabel.set(name);
    }
    QStringList lines;
    for (const Product& p : cart.productsList) {
        const int64_t qty = pos_lines::effectiveQty(p);
        // Lines with an effective quantity below one are left out of the list, though lineCount,
        // set in setValues(), still counts them.
        if (qty < 1)
            continue;
        QStringList options;
        for (const OptionGroup& group : p.selectedOptionGroups)
            for (const OptionItem& option : group.options)
                if (option.isSelected)
                    options << option.displayTitle().trimmed();
        // Two of a product with the selected options Large and Hot read as "2 × name (Large,
        // Hot)", followed by two spaces and the line total.
        QString text = QString::number(qty) + QStringLiteral(" × ") + pos_lines::soldLineName(p);
        if (!options.isEmpty())
            text += QStringLiteral(" (") + options.join(QStringLiteral(", ")) + u')';
        lines << text + QStringLiteral("  ") + cpmMoney(pos_lines::lineTotal(p));
    }
    // A deal is shown with a quantity of at least one, so a selected quantity of 0 reads as "1 ×".
    for (const Deal& d : cart.dealsList)
        lines << QString::number(std::max<int64_t>(d.selectedQuantity.value(), 1)) + QStringLiteral(" × ") + d.name.trimmed()
                + QStringLiteral("  ") + cpmMoney(pos_lines::dealLineTotal(d));
    lineItemTexts.set(lines);
}

// Lists what was sold as quantity, name and unit price. A product sold in two variants gives two
// entries, each with its own price including options. Deals come after the products; those without
// a positive quantity are left out, and a negative selling price becomes 0.
std::vector<OrderWorkflowDeliveredCpmController::CompactLine>
OrderWorkflowDeliveredCpmController::compactLines(const Order& order)
{
    std::vector<CompactLine> out;
    for (const Product& p : order.cart.productsList)
        for (const pos_lines::SoldLine& sold : pos_lines::soldLines(p)) {
            // A line whose options came back as its own text goes by its catalogue product.
            const QString base = p.baseCatalogProductName.trimmed();
            const QString name =
                !p.workflowLineExtras.trimmed().isEmpty() && !base.isEmpty() ? base : pos_lines::soldLineName(p, sold.variant);
            out.push_back({sold.qty, name, pos_lines::unitPriceWithOptions(p, sold.variant)});
        }
    for (const Deal& d : order.cart.dealsList)
        if (const int64_t qty = OrderLineModificationUtil::effectiveQtyDeal(d); qty > 0)
            out.push_back({qty, d.name.trimmed(), std::max<int64_t>(d.sellingPrice, 0)});
    return out;
}

bool OrderWorkflowDeliveredCpmController::allowed(const QString& task) const
{
    // The business of the order decides, not the default one. If it can't be found the answer is
    // no, and the order of the two tests keeps the empty optional from being dereferenced.
    const std::optional<Business> business = businessOfOrder(order);
    return business && screen().hasTaskPermission(task, *business);
}

bool OrderWorkflowDeliveredCpmController::canChangePaymentMethodOnDelivered() const
{
    return allowed(kChangePaymentMethod);
}

bool OrderWorkflowDeliveredCpmController::canPrintReceipt() const
{
    return allowed(kPrintReceipt);
}

bool OrderWorkflowDeliveredCpmController::isDineInOrder() const
{
    // An order without a delivery type counts as dine-in, which also makes it eligible for the
    // split bill section.
    return order.deliveryType.isEmpty() || order.deliveryType == QLatin1String("IN_STORE");
}

// Takes over the chip the user selected, so selectedPaymentIndex must hold the new index before
// the call.
void OrderWorkflowDeliveredCpmController::onPaymentMethodChange()
{
    if (!canChangePaymentMethodOnDelivered()) {
        // The chips show the order's own method again.
        selectedPaymentIndex.set(paymentIndexOf(order.paymentMethod));
        return;
    }
    const QString code = paymentCodeAt(selectedPaymentIndex.value());
    // With no valid chip selected the code is empty and the order keeps its method. The lines
    // below therefore go by the order's method and not by the index.
    if (!code.isEmpty())
        order.paymentMethod = code;
    showReceiptImages.set(order.paymentMethod == QLatin1String("CREDIT_CARD")
                          || order.paymentMethod == QLatin1String("BANK_TRANSFER"));
    recalculateDeliveredCpmTotals();
}

void OrderWorkflowDeliveredCpmController::addReceiptImage(const QString& reference)
{
    // The limit is tested for each arriving image as well as before the picker opens, because
    // images may be added while the picker is still up.
    if (receiptImages.size() >= size_t(kMaxReceiptImages)) {
        fw::toastError(kTooManyImages);
        return;
    }
    receiptImages.append(reference);
}

void OrderWorkflowDeliveredCpmController::handleImageCapture()
{
    if (receiptImages.size() >= size_t(kMaxReceiptImages)) {
        fw::toastError(kTooManyImages);
        return;
    }
    // Each order's receipts go to its own folder of its business, named by the order's number.
    if (order.serialNo < 1) {
        fw::toastError(QStringLiteral("Order number is required before uploading receipt images."));
        return;
    }
    // Without a folder the picker is not opened, and no message is shown from here.
    const std::optional<QString> folder = ObjectStoragePaths::orderReceiptImages(order.serialNo);
    if (!folder)
        return;
    const auto life = lifeToken();
    // The picker can answer after the step has gone, so the callback tests the captured life token
    // before it touches the controller.
    showImagePickerBottomSheet(*folder, [this, life](const QString& reference) {
        if (life)
            addReceiptImage(reference);
    });
}

// Takes an image off the step's list, after a confirmation when dialogs were supplied. The order
// itself receives the list only in finalizeDeliveredFromCpm().
QCoro::Task<void> OrderWorkflowDeliveredCpmController::deleteImage(int index)
{
    if (index < 0 || size_t(index) >= receiptImages.size())
        co_return;
    if (m_dialogs) {
        auto ask = m_dialogs->confirm(TranslationKeys::textConfirmation(), TranslationKeys::textDeleteImageConfirmation(),
                                      TranslationKeys::textYesDelete());
        if (!co_await fw::guarded(lifeToken(), std::move(ask)))
            co_return;
    }
    receiptImages.removeAt(size_t(index));
}

namespace {

// The roles the business tells of a delivered order of this type: the users worth reading for the
// step are those. A business without that notice reads every workflow user.
QStringList deliveredNotificationAllocationRoles(const Order& order)
{
    const std::optional<NotificationRule> rule = NotificationConstants::ruleFor(QStringLiteral("DELIVERED"));
    if (!rule)
        return {};
    const Business business = BusinessContext::getDefaultBusiness();
    const Object& rules = business.senderReceiverOrderNotifications.get();
    // Walks down the rules from order type to "fromSender", then the status to send, then
    // "allocation". A level that is absent or of the wrong kind gives null and ends the walk, so
    // the result is an empty list rather than an exception.
    const auto* byType = jsonio::find(rules, order.orderType.toStdString());
    const auto* fromSender = byType && byType->is_object() ? jsonio::find(byType->get_object(), "fromSender") : nullptr;
    const auto* entry = fromSender && fromSender->is_object()
        ? jsonio::find(fromSender->get_object(), rule->statusToSend.toStdString())
        : nullptr;
    const auto* allocation = entry && entry->is_object() ? jsonio::find(entry->get_object(), "allocation") : nullptr;
    QStringList roles;
    if (allocation && allocation->is_array())
        for (const auto& role : allocation->get_array())
            if (role.is_string())
                roles.append(jsonio::toQString(role.get_string()));
    return roles;
}

} // namespace

QCoro::Task<void> OrderWorkflowDeliveredCpmController::loadOrderWorkflowUsersForCpm()
{
    // The users are read for the sending business; without its id no request is made and the user
    // lists stay as they are.
    const QString businessId = order.senderInfo.id.trimmed();
    if (businessId.isEmpty())
        co_return;
    Object query;
    query["businessId"] = jsonio::toJsonString(businessId);
    query["superAdminDocId"] = "";
    query["receiverOwnerId"] = "";
    auto request =
        CheckoutApi::getOrderWorkflowUsers(jsonio::JsonMap(std::move(query)), deliveredNotificationAllocationRoles(order));
    const auto reply = co_await fw::guarded(lifeToken(), std::move(request));
    if (reply.isFailure()) {
        // A cancelled request is not an error to the user, so it ends without a message.
        if (reply.error()->code() != QLatin1String("REQUEST_CANCELLED"))
            fw::toastError(reply.error()->userMessage());
        co_return;
    }
    // A successful reply without data is read as an empty map.
    const jsonio::JsonMap composite = reply.data().value_or(jsonio::JsonMap());
    jsonio::ReadStatus status;
    // Cleared only once a reply has succeeded, so a failed read leaves the earlier users in place.
    linkedUsers.clear();
    for (const auto& map : CheckoutPayload::readLinkedUsers(composite))
        linkedUsers.push_back(User::fromMap(map.get(), status));
    superAdminUser = User::fromMap(CheckoutPayload::readSuperAdminUser(composite).get(), status);
    receiverUser = User::fromMap(CheckoutPayload::readReceiverUser(composite).get(), status);
}

// Moves the typed guest amount onto the order and returns false, after a message, when it can't be
// accepted. Orders that are not guest orders pass untouched, and an empty box counts as 0.
bool OrderWorkflowDeliveredCpmController::applyGuestAmountFromCpmUi()
{
    if (!order.isGuestOrder)
        return true;
    const QString typed = guestAmountController.text.value().trimmed();
    if (typed.isEmpty()) {
        order.guestAmountReceived = 0;
        return true;
    }
    // A whole amount of digits only: "12.5", "-1", "1e3" or "abc" never count as some other amount.
    bool ok = std::all_of(typed.begin(), typed.end(), [](QChar ch) { return ch.isDigit(); });
    // The conversion also clears ok when the number does not fit, so a string of 30 digits is
    // refused as invalid instead of being cut to another amount.
    const qint64 amount = ok ? typed.toLongLong(&ok) : 0;
    if (!ok || amount < 0) {
        fw::toastError(kGuestAmountInvalid);
        return false;
    }
    // The limit is the total under the method currently chosen. With a total of 450, an entry of
    // 450 is accepted and 451 is refused.
    if (amount > order.cart.cartGrandTotalAmount) {
        fw::toastError(QStringLiteral("Guest amount cannot exceed order total (")
                       + QString::number(order.cart.cartGrandTotalAmount) + QStringLiteral(")."));
        return false;
    }
    order.guestAmountReceived = amount;
    return true;
}

QCoro::Task<void> OrderWorkflowDeliveredCpmController::handleChangingOrderStatus()
{
    // A second tap while a confirmation is running, or after the step has finished, is ignored.
    if (isSubmitting.value() || m_finished)
        co_return;
    // The guest amount is put on the order first, because both the documents and the returned map
    // are built from the order.
    if (!applyGuestAmountFromCpmUi())
        co_return;
    isSubmitting.set(true);
    QStringList images;
    for (const QString& image : receiptImages)
        images << image;
    auto finalize = finalizeDeliveredFromCpm(copyOrderEnabled.value(), initialPaymentMethod, images);
    std::optional<jsonio::JsonMap> result = co_await fw::guarded(lifeToken(), std::move(finalize));
    // Lowered before the result is examined, so the user can confirm again after a failure.
    isSubmitting.set(false);
    // No result means a refusal or a failed request that has already shown its message; the step
    // stays open.
    if (!result)
        co_return;
    Object map = result->get();
    map["printReceiptOnDeliver"] = printReceiptOnDeliver.value();
    map["splitBillActive"] = splitBillActive.value();
    // The order is mapped only after finalizing, so the caller receives the final images, copy
    // setting and, for an order sent from here, the new status.
    map["order"] = order.toMap();
    finish(jsonio::JsonMap(std::move(map)));
}

QCoro::Task<std::optional<jsonio::JsonMap>>
OrderWorkflowDeliveredCpmController::finalizeDeliveredFromCpm(bool copy, QString initialMethod, QStringList images)
{
    const std::optional<Business> business = businessOfOrder(order);
    // When the order's business can't be found, the default business serves for the refusal text
    // only; the confirmation is refused all the same.
    const Business refusedIn = business.value_or(BusinessContext::getDefaultBusiness());
    const auto refuse = [&](const QString& task) {
        const QString own = screen().taskRefusalText(task, refusedIn);
        fw::toastError(own.isEmpty() ? TranslationKeys::textOperationNotAllowed() : own);
    };
    if (!business || !screen().hasTaskPermission(kChangeStatus, *business)) {
        refuse(kChangeStatus);
        co_return std::nullopt;
    }
    // The right to change the method is needed only if it differs from the one on opening.
    // Confirming with the original method requires the status permission alone.
    if (order.paymentMethod != initialMethod && !screen().hasTaskPermission(kChangePaymentMethod, *business)) {
        refuse(kChangePaymentMethod);
        co_return std::nullopt;
    }
    order.receiptImages = images;
    order.copyEnabledAtPOS = copy;
    order.isCopyOrder = false;
    // An id of blanks only is emptied here, so the plain isEmpty() test that picks the path
    // further down agrees with the trimmed tests elsewhere.
    if (order.sourceOrderId.trimmed().isEmpty())
        order.sourceOrderId.clear();
    order.orderDataMode = QStringLiteral("actual");
    // A cash order carries no receipt images, even if some were added while another method was
    // selected.
    if (order.paymentMethod == kCpmCash)
        order.receiptImages.clear();
    // Drops the id from an earlier attempt, so confirming again without a copy does not keep it.
    posDeliveredCopyDocId.reset();
    if (order.sourceOrderId.isEmpty()) {
        auto legacy = finalizeLegacy(copy, initialMethod);
        co_return co_await fw::guarded(lifeToken(), std::move(legacy));
    }
    // For an order with a source order id nothing is sent from here: the caller gets the result
    // and, when a copy is wanted, a fresh id for it.
    Object result;
    result["result"] = true;
    if (copy) {
        posDeliveredCopyDocId = AppUtils::newLocalTempKey();
        result["posDeliveredCopyDocId"] = jsonio::toJsonString(*posDeliveredCopyDocId);
    }
    co_return jsonio::JsonMap(std::move(result));
}

// Sends the status change and then, where needed, the order documents. The two are separate
// requests, so the first can succeed and the second fail. In that case the step stays open, and
// confirming again goes straight to the documents.
QCoro::Task<std::optional<jsonio::JsonMap>> OrderWorkflowDeliveredCpmController::finalizeLegacy(bool copy, QString initialMethod)
{
    const auto life = lifeToken();
    if (!m_statusCommitted) {
        const User user = Session::getLoggedInUser();
        const OrderStatusLog pending = OrderStatusLogger::buildPendingEntry(user, kCpmDelivered, std::nullopt);
        WorkflowStatusChange change;
        change.businessId = order.senderInfo.id.trimmed();
        change.orderId = order.id;
        change.newStatus = kCpmDelivered;
        change.updateInventory = false;
        change.receiverId = order.receiverInfo.id;
        change.actorUserId = user.id;
        change.actorUserName = user.name;
        change.actorUserRole = user.role;
        change.actorUserPhoneNo = user.phoneNo;
        change.actorUserEmail = user.email;
        // The payload holds the order's existing log with the new entry added, so the entry has to
        // be built before the request.
        change.statusLogs = jsonio::JsonList(OrderStatusLogger::buildFullStatusLogsPayload(order, pending));
        auto request = OrderWorkflowOrdersApi::changeOrderStatus(std::move(change));
        const auto reply = co_await fw::guarded(life, std::move(request));
        if (reply.isFailure()) {
            fw::toastError(reply.error()->userMessage());
            co_return std::nullopt;
        }
        // Set as soon as the server has accepted the change and before the documents are written,
        // so that a retry does not send the status twice and cancel() knows there is something to
        // refresh.
        m_statusCommitted = true;
        order.currentState = kCpmDelivered;
        // The log entries from the reply are merged into the order now, because
        // writeOrderDocuments() stores the order as it stands.
        if (reply.data()) {
            const boost::json::value data(reply.data()->get());
            OrderStatusLogger::mergeStatusLogsFromApiData(order, &data);
        }
        notifyOrderTimelineChanged();
    }
    // A split set up on this step lives only on the order until the documents carry it.
    const bool needsDocuments =
        order.paymentMethod != initialMethod || !order.receiptImages.isEmpty() || copy || m_splitConfiguredHere;
    // A cash order confirmed as cash, without a copy or a split set up here, skips this write, as
    // the status request already covers it. If the write fails, the refresh events below are not
    // sent.
    if (needsDocuments) {
        auto write = writeOrderDocuments(copy);
        if (!co_await fw::guarded(life, std::move(write)))
            co_return std::nullopt;
    }
    DashboardRefreshBus::emit(DashboardRefreshEvent::orderWorkflow);
    DashboardRefreshBus::emit(DashboardRefreshEvent::sales);
    Object result;
    result["result"] = true;
    co_return jsonio::JsonMap(std::move(result));
}

// Writes the whole order under the business and under the receiver in a single batch: two
// operations, or four when a copy is made. It returns false after showing a message.
QCoro::Task<bool> OrderWorkflowDeliveredCpmController::writeOrderDocuments(bool copy)
{
    const QString businessId = order.senderInfo.id.trimmed();
    const QString receiverId = order.receiverInfo.id.trimmed();
    const QString orderId = order.id.trimmed();
    // The three ids form the document paths, so an empty one stops the write before a request is
    // built.
    if (businessId.isEmpty() || receiverId.isEmpty() || orderId.isEmpty()) {
        fw::toastError(kSyncFailed);
        co_return false;
    }
    const QString businessOrders = QStringLiteral("businesses/") + businessId + QStringLiteral("/orders");
    const QString receiverOrders = QStringLiteral("receivers/") + receiverId + QStringLiteral("/orders");
    boost::json::array operations;
    const Object map = order.toMap();
    operations.push_back(cpmSetOperation(businessOrders, orderId, map));
    operations.push_back(cpmSetOperation(receiverOrders, orderId, map));
    if (copy) {
        // The copy is a second order with its own id that points back to the original through
        // sourceOrderId. Its fields must be set before toMap() is called; the original was mapped
        // earlier and is not affected.
        Order clone = order;
        clone.isCopyOrder = true;
        clone.sourceOrderId = orderId;
        clone.copyEnabledAtPOS = true;
        clone.orderDataMode = QStringLiteral("copy");
        clone.id = AppUtils::newLocalTempKey();
        const Object cloneMap = clone.toMap();
        operations.push_back(cpmSetOperation(businessOrders, clone.id, cloneMap));
        operations.push_back(cpmSetOperation(receiverOrders, clone.id, cloneMap));
    }
    Object batch;
    batch["operations"] = std::move(operations);
    BatchOperationRemoteDataSource source;
    auto request = source.executeBatchOperation(std::move(batch), true);
    const auto reply = co_await fw::guarded(lifeToken(), std::move(request));
    if (reply.isFailure()) {
        const QString message = reply.error()->userMessage();
        // The server's own message is preferred, with a general one only when it is empty.
        fw::toastError(message.isEmpty() ? kRequestError : message);
        co_return false;
    }
    co_return true;
}

void OrderWorkflowDeliveredCpmController::cancel()
{
    // A status change that already went through stays; the boards read it again.
    if (m_statusCommitted)
        DashboardRefreshBus::emit(DashboardRefreshEvent::orderWorkflow);
    finish(std::nullopt);
}

// The single way out of the step, for a confirmation as well as a cancel. An empty result tells
// the caller that nothing was confirmed.
void OrderWorkflowDeliveredCpmController::finish(std::optional<jsonio::JsonMap> result)
{
    if (m_finished)
        return;
    // Set before the callback runs, so a further call made from within it returns at once.
    m_finished = true;
    if (m_close)
        m_close(std::move(result));
}

bool OrderWorkflowDeliveredCpmController::showSplitBillSection() const
{
    // The section needs the split permission, a dine-in order and an order that is not a guest
    // order; openSplitBillConfigurator() tests the same conditions again.
    return allowed(kSplitBill) && isDineInOrder() && !order.isGuestOrder;
}

std::vector<jsonio::JsonMap> OrderWorkflowDeliveredCpmController::cartLinesForSplitBill() const
{
    std::vector<jsonio::JsonMap> lines;
    for (const PosOrderLine& line : PosOrderPayloadBuilder::buildOrderLines(order))
        lines.emplace_back(line.toMap());
    return lines;
}

// Asks the server for the placed order and shows how far its split has been paid. If the read
// fails, or the order there has no active split, the progress text is emptied and the order's own
// split mode decides.
QCoro::Task<void> OrderWorkflowDeliveredCpmController::refreshSplitBillProgressFromServer()
{
    const QString posOrderId = order.sourceOrderId.trimmed();
    const QString businessId = order.senderInfo.id.trimmed();
    if (posOrderId.isEmpty() || businessId.isEmpty())
        co_return;
    auto request = PosOrderApi::getById(posOrderId);
    const auto reply = co_await fw::guarded(lifeToken(), std::move(request));
    if (reply.isSuccess() && reply.data() && PosSplitBillUtil::isActive(*reply.data())) {
        splitBillActive.set(true);
        splitBillProgress.set(PosSplitBillUtil::progressLabel(PosSplitBillUtil::splitsFromOrder(*reply.data())));
        co_return;
    }
    // A failed read says nothing: the step goes by the order's own split.
    splitBillProgress.set(QString());
    const QString own = order.splitMode.trimmed();
    splitBillActive.set(!own.isEmpty() && own != QLatin1String("none"));
}

// Callers return when this is false, since the sheets are reached through a pointer that may be
// unset; the absence is only logged.
bool OrderWorkflowDeliveredCpmController::splitSheetsAtHand() const
{
    if (!m_splitSheets)
        qCWarning(lcBusiness) << "DeliveredCpm: no split bill sheets are registered";
    return bool(m_splitSheets);
}

// Sets up a split in one of two ways. An order already placed is configured through the sheet by
// its id, and the progress is read back from the server. Any other order keeps the choice locally
// until it is confirmed.
QCoro::Task<void> OrderWorkflowDeliveredCpmController::openSplitBillConfigurator()
{
    if (!showSplitBillSection()) {
        fw::toastError(kSplitOnlyDineIn);
        co_return;
    }
    if (!splitSheetsAtHand())
        co_return;
    const auto life = lifeToken();
    const Decimal total = Decimal::fromInt(order.cart.cartGrandTotalAmount);
    // A guest count below one is replaced by 2, so a table recorded with 0 guests opens with two
    // shares and one with 5 opens with five.
    const int64_t guests = order.tableGuestCount < 1 ? 2 : order.tableGuestCount;
    const QString posOrderId = order.sourceOrderId.trimmed();
    const QString businessId = order.senderInfo.id.trimmed();
    std::vector<jsonio::JsonMap> lines = cartLinesForSplitBill();
    if (!posOrderId.isEmpty() && !businessId.isEmpty()) {
        auto configure = m_splitSheets->configureExisting(businessId, std::move(lines), guests, posOrderId, total);
        const bool saved = co_await fw::guarded(life, std::move(configure));
        // Closing the sheet without saving leaves the split state as it was.
        if (!saved)
            co_return;
        splitBillActive.set(true);
        auto progress = refreshSplitBillProgressFromServer();
        co_await fw::guarded(life, std::move(progress));
        co_return;
    }
    auto configure = m_splitSheets->configureForCheckout(std::move(lines), guests, total);
    const std::optional<PosSplitBillConfigResult> chosen = co_await fw::guarded(life, std::move(configure));
    if (!chosen)
        co_return;
    // Nothing is sent here: the choice is put on the order and reaches the server with the
    // documents written on confirming.
    order.splitMode = chosen->mode;
    order.splitConfig = jsonio::JsonMap(boost::json::object{{"seatCount", chosen->seatCount}});
    order.splitAmounts = chosen->amounts;
    order.splitAssignments = chosen->assignments;
    // A split set up here replaces a partial payment type on the order with full payment.
    order.paymentType = QStringLiteral("FULL_PAYMENT");
    // Makes finalizeLegacy() write the documents even if neither the method nor the images
    // changed; otherwise the split would be lost on closing.
    m_splitConfiguredHere = true;
    splitBillActive.set(true);
    // With four seats the text reads "4 guests · configured".
    splitBillProgress.set(QString::number(chosen->seatCount) + QStringLiteral(" guests \u00b7 configured"));
    fw::toastSuccess(QStringLiteral("Split bill configured"));
}

QCoro::Task<void> OrderWorkflowDeliveredCpmController::openSplitBillPayments()
{
    const QString posOrderId = order.sourceOrderId.trimmed();
    const QString businessId = order.senderInfo.id.trimmed();
    // Payments are collected against a placed order, so a split that exists only on this step
    // can't be paid yet.
    if (posOrderId.isEmpty() || businessId.isEmpty()) {
        fw::toastError(kSplitNeedsPlacedOrder);
        co_return;
    }
    if (!splitSheetsAtHand())
        co_return;
    const auto life = lifeToken();
    auto collect = m_splitSheets->collectPayments(businessId, posOrderId, order.paymentMethod);
    co_await fw::guarded(life, std::move(collect));
    // The progress is read again however the sheet was closed, as some shares may have been paid
    // before the user left it.
    auto progress = refreshSplitBillProgressFromServer();
    co_await fw::guarded(life, std::move(progress));
}

QCoro::Task<void> OrderWorkflowDeliveredCpmController::printReceiptNow()
{
    if (!canPrintReceipt()) {
        fw::toastError(TranslationKeys::textOperationNotAllowed());
        co_return;
    }
    // The order's A4 invoice, through the print dialog; it shows the step's choices (method,
    // totals) before they are confirmed.
    const auto invoices = fw::pending<PrintDataUtil>();
    // Starts as false, so an unavailable print service and a print that was not handed over end in
    // the same message.
    bool handed = false;
    if (invoices) {
        auto print = invoices->shareOrDownloadOrder(order);
        handed = co_await fw::guarded(lifeToken(), std::move(print));
    }
    if (!handed)
        fw::toastError(kPrintFailed);
}
