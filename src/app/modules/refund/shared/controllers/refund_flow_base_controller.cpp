/*
 * Keeps the state of one refund in observable values and carries it from the loaded order to the
 * request. loadOrderDataForRefund gathers the order without touching the controller, and
 * applyLoadedOrder then stores it and builds the lines. Edits work on a copy of a list, set it
 * back whole and call recalcTotals, so the money follows the lines, the add-ons and m_bill.
 * submitRefundCore validates, checks permission, notes the refund as under way and sends it. The
 * add-on items and m_addOnSources are parallel lists that must keep the same length and order.
 */
#include "app/modules/refund/shared/controllers/refund_flow_base_controller.h"

#include "app/base/json/json_read.h"
#include "app/base/json/json_write.h"
#include "app/core/constants/translation_keys.h"
#include "app/core/navigation/role_based_permissions.h"
#include "app/core/session/business_context.h"
#include "app/core/session/session.h"
#include "app/modules/refund/shared/refund_in_flight.h"
#include "framework/async.h"
#include "framework/feedback.h"
#include "framework/ui_text.h"


#include <algorithm>

#include <boost/json.hpp>

namespace {

// Either of these two tasks is enough to refund; they are also tried in this order for the message
// shown on refusal.
const QString kRefundTask = QStringLiteral("ORDERS_REFUND");
const QString kRefundPerformTask = QStringLiteral("REFUND_PERFORM");

} // namespace

// Fills the choice fields and ties them to the state. The type and payment fields receive their
// starting values before they are subscribed to, so those first inputs do not run the handlers.
RefundFlowBaseController::RefundFlowBaseController(std::shared_ptr<RefundGateway> gateway, std::shared_ptr<RefundDialogs> dialogs)
    : m_gateway(std::move(gateway)),
      m_dialogs(std::move(dialogs))
{
    std::vector<fw::FormField::Choice> types;
    for (const QString& code :
         {RefundFlowLogic::kFull, RefundFlowLogic::kPartial, RefundFlowLogic::kReplacement, RefundFlowLogic::kWithAddItems})
        types.push_back({code, RefundFlowLogic::refundTypeText(code)});
    typeChoice.setChoices(std::move(types));
    typeChoice.input(RefundFlowLogic::kFull);
    std::vector<fw::FormField::Choice> reasons;
    for (const QString& r : RefundFlowLogic::refundReasons())
        reasons.push_back({r, r});
    reasonChoice.setChoices(std::move(reasons));
    // The handlers capture this, so their subscriptions are kept in a member and do not outlast
    // the controller. An empty code is ignored, because a cleared field must not leave the refund
    // without a type.
    m_choices += typeChoice.text.subscribe([this](const QString& code) {
        if (!code.isEmpty())
            selectRefundType(code);
    });
    // Unlike the type, an empty reason is passed on: that is how clearing the field turns
    // hasReason off again.
    m_choices += reasonChoice.text.subscribe([this](const QString& text) { selectReason(text); });
    paymentChoice.setChoices({{QStringLiteral("CASH"), TranslationKeys::textCash()},
                              {QStringLiteral("CREDIT_CARD"), TranslationKeys::textCreditCard()},
                              {QStringLiteral("BANK_TRANSFER"), TranslationKeys::textBankTransfer()}});
    paymentChoice.input(customerPaymentMethod.value());
    m_choices += paymentChoice.text.subscribe([this](const QString& code) { setCustomerPaymentMethod(code); });
}

bool RefundFlowBaseController::canPerformRefund()
{
    const Business business = BusinessContext::getDefaultBusiness();
    return RoleBasedPermissions::hasTaskPermission(kRefundTask, business)
        || RoleBasedPermissions::hasTaskPermission(kRefundPerformTask, business);
}

// The first task with a non-blank message wins. If neither has one, a general text is returned, so
// the caller need not handle a missing message.
QString RefundFlowBaseController::permissionErrorMessage()
{
    const Business business = BusinessContext::getDefaultBusiness();
    for (const QString& task : {kRefundTask, kRefundPerformTask})
        if (const auto text = RoleBasedPermissions::getTaskErrorMessage(task, business); text && !text->trimmed().isEmpty())
            return *text;
    return TranslationKeys::textOperationNotAllowed();
}

// Needs m_bill to be set for this order beforehand. The bill is applied to the lines before they
// are published, so an observer of lineStates does not see them half prepared.
void RefundFlowBaseController::applyOrderData(const jsonio::Object& data, const QString& type)
{
    std::vector<RefundLineState> lines = RefundFlowLogic::buildLineStates(data, type);
    RefundFlowLogic::applyBill(lines, m_bill);
    lineStates.set(std::move(lines));
    recalcTotals();
}

// Splits the difference between refund and add-ons into two amounts that are never negative. A
// refund of 50 with add-ons of 20 gives net 30 and customer pays 0; a refund of 30 with add-ons of
// 50 gives net 0 and customer pays 20. At most one of them is above zero, which the payment check
// and the request rely on.
void RefundFlowBaseController::recalcTotals()
{
    const RefundFlowLogic::RefundFigures figures = RefundFlowLogic::refundFigures(lineStates.value(), m_bill);
    const Decimal refund = figures.total;
    const Decimal addOns = RefundFlowLogic::addOnTotal(addOnItems.value());
    refundTotalAmount.set(refund);
    refundTaxAmount.set(figures.tax);
    addOnTotalAmount.set(addOns);
    netRefundAmount.set(std::max(refund - addOns, Decimal()));
    customerPaysAmount.set(std::max(addOns - refund, Decimal()));
}

// Setting the fields may call the handlers, which work on the old lines. The lines and the bill
// are therefore emptied afterwards, and the totals are computed last from the empty state.
void RefundFlowBaseController::resetRefundForm()
{
    refundType.set(RefundFlowLogic::kFull);
    typeChoice.input(RefundFlowLogic::kFull);
    reasonChoice.input(QString());
    // Set directly as well, so the reason ends up empty even if the field was already blank and
    // reported no change.
    reason.set({});
    hasReason.set(false);
    notes.input(QString());
    setAddOns({}, {});
    lineStates.set({});
    m_bill = {};
    customerPaymentMethod.set(QStringLiteral("CASH"));
    paymentChoice.input(QStringLiteral("CASH"));
    recalcTotals();
}

// Takes the order by value, because the coroutine may still be running after the caller's own
// object is gone. What was learned is returned rather than stored, leaving the caller to decide
// whether to apply it.
QCoro::Task<RefundFlowBaseController::LoadedOrder> RefundFlowBaseController::loadOrderDataForRefund(Order target, bool showLoader)
{
    LoadedOrder loaded;
    loaded.apiOrderId = RefundFlowLogic::resolvePosOrderApiId(target.id, target.sourceOrderId);
    loaded.businessId = target.senderInfo.id;
    loaded.orderNo = std::max<int64_t>(target.serialNo, 0);
    // The starting point and the fallback: if no read brings anything better, the form works with
    // the data taken from the order itself.
    loaded.data = RefundFlowLogic::orderDataFromLegacy(target);
    // Held here: nothing of the controller is touched once a read has been awaited.
    const std::shared_ptr<RefundGateway> gateway = m_gateway;
    bool tillLines = false;
    // An online order lives with the workflow's orders only: the source id of its copy for the
    // till names the online order itself, which the till's orders never hold.
    const bool online = target.orderType.compare(QLatin1String("ONLINE"), Qt::CaseInsensitive) == 0;
    // Asks the till for an order marked OFFLINE, or for one of another type that has a source id.
    // An order that is neither online nor OFFLINE and has a blank source id is not looked up at
    // all.
    if (!online && (target.orderType == QLatin1String("OFFLINE") || !target.sourceOrderId.trimmed().isEmpty())) {
        auto reading = gateway->posOrder(loaded.apiOrderId, showLoader);
        const std::optional<jsonio::Object> pos = co_await std::move(reading);
        if (pos) {
            if (const QString id = jsonio::readAnyAsText(jsonio::find(*pos, "id")).trimmed(); !id.isEmpty())
                loaded.apiOrderId = id;
            const jsonio::Value* lines = jsonio::find(*pos, "lines");
            // A till order without lines would leave nothing to refund, so only its id is used and
            // the data from the order itself stays.
            if (lines && lines->is_array() && !lines->get_array().empty()) {
                jsonio::Object data = *pos;
                // Adds a key only where the till's answer has no value for it, so what the till
                // said is never overwritten.
                auto fill = [&data](std::string_view key, jsonio::Value value) {
                    if (!jsonio::isSet(jsonio::find(data, key)))
                        data[key] = std::move(value);
                };
                fill("id", jsonio::str(loaded.apiOrderId));
                fill("businessId", jsonio::str(loaded.businessId));
                fill("orderNo", loaded.orderNo);
                loaded.data = std::move(data);
                tillLines = true;
            }
        }
    }
    // An online order's cart may price its lines without what their options cost; the back end
    // refunds what it charged for each line, so that is what the form shows and sums.
    if (!tillLines && online) {
        auto reading = gateway->onlineOrder(loaded.businessId,
                                            RefundFlowLogic::resolvePosOrderApiId(target.id, target.sourceOrderId), showLoader);
        const std::optional<jsonio::Object> online = co_await std::move(reading);
        // A failed read is no error here: the cart's own line prices are kept.
        if (online)
            loaded.data = RefundFlowLogic::withChargedLines(loaded.data, jsonio::find(*online, "chargedLines"));
    }
    // Resolved once more from the data finally chosen, replacing the earlier value. The business
    // id and order number below likewise prefer that data and keep the order's own values when it
    // has none.
    loaded.apiOrderId = RefundFlowLogic::resolvePosOrderApiIdFromData(target.id, loaded.data, target.sourceOrderId);
    if (const jsonio::Value* b = jsonio::find(loaded.data, "businessId"); jsonio::isSet(b))
        loaded.businessId = jsonio::readAnyAsText(b);
    if (const jsonio::Value* n = jsonio::find(loaded.data, "orderNo"); n && n->is_number())
        loaded.orderNo = jsonio::readNumberOrParsedDecimal(n).truncated();
    // Moved last, since the id and source id are still read from it just above.
    loaded.order = std::move(target);
    co_return loaded;
}

// m_bill has to be in place before applyOrderData, which spreads it over the new lines and uses it
// for the totals.
void RefundFlowBaseController::applyLoadedOrder(const LoadedOrder& loaded, const QString& type)
{
    order = loaded.order;
    apiOrderId = loaded.apiOrderId;
    businessId = loaded.businessId;
    orderNo = loaded.orderNo;
    m_bill = RefundFlowLogic::billCharges(loaded.data, loaded.order);
    applyOrderData(loaded.data, type);
}

// reason and hasReason change together here; setting one alone would let the Continue button
// disagree with the stored reason.
void RefundFlowBaseController::selectReason(const QString& text)
{
    reason.set(text);
    hasReason.set(!text.isEmpty());
}

// The common path for editing a line: copy the list, change one entry, set the list back and
// recompute the totals. An index outside the list is ignored without notice, so with three lines
// both -1 and 3 do nothing. The callback runs before this returns, so callers may capture by
// reference.
void RefundFlowBaseController::changeLine(int index, const std::function<void(RefundLineState&)>& change)
{
    std::vector<RefundLineState> lines = lineStates.value();
    if (index < 0 || size_t(index) >= lines.size())
        return;
    change(lines[size_t(index)]);
    lineStates.set(std::move(lines));
    recalcTotals();
}

// Applies the new type's defaults to all lines, so earlier choices on them may be replaced.
void RefundFlowBaseController::selectRefundType(const QString& type)
{
    refundType.set(type);
    std::vector<RefundLineState> lines = lineStates.value();
    RefundFlowLogic::applyRefundTypeDefaults(lines, type);
    lineStates.set(std::move(lines));
    // Add-ons belong to one type only. If they stayed behind after a switch, recalcTotals would go
    // on deducting them from the refund.
    if (type != RefundFlowLogic::kWithAddItems)
        setAddOns({}, {});
    recalcTotals();
}

// Does nothing while a replacement is needed, where lines are steered by setLineAction instead.
// Ticking starts at the line's first unit and back to stock; unticking sets the quantity to zero,
// so selection, action and quantity stay in step.
void RefundFlowBaseController::toggleLine(int index, bool on)
{
    if (needsReplacement())
        return;
    changeLine(index, [on](RefundLineState& l) {
        l.selected = on;
        l.action = on ? QStringLiteral("refund") : QStringLiteral("none");
        if (on) {
            l.applyRefundQty(l.firstUnit());
            l.setDispositionPreset(QStringLiteral("inventory"));
        } else {
            l.applyRefundQty(Decimal());
        }
    });
}

// Switching between two active actions keeps the quantity already entered. Only a line with no
// quantity is started at its first unit, and then a disposition of "waste" is kept while any other
// becomes "inventory".
void RefundFlowBaseController::setLineAction(int index, const QString& action)
{
    changeLine(index, [&action](RefundLineState& l) {
        l.action = action;
        if (action == QLatin1String("none")) {
            l.selected = false;
            l.applyRefundQty(Decimal());
            return;
        }
        l.selected = true;
        if (l.refundQty <= Decimal()) {
            l.applyRefundQty(l.firstUnit());
            l.setDispositionPreset(l.disposition == QLatin1String("waste") ? QStringLiteral("waste")
                                                                           : QStringLiteral("inventory"));
        }
    });
}

// The checks read refundQty back instead of trusting qty, so they follow what applyRefundQty
// actually stored. A quantity of zero or less also sets the action to "none".
void RefundFlowBaseController::setLineQty(int index, Decimal qty)
{
    changeLine(index, [qty](RefundLineState& l) {
        l.applyRefundQty(qty);
        l.selected = l.refundQty > Decimal() && l.action != QLatin1String("none");
        if (l.refundQty <= Decimal())
            l.action = QStringLiteral("none");
    });
}

// This setter and the two after it leave the split between stock and waste to the line itself;
// changeLine then publishes the result and updates the totals.
void RefundFlowBaseController::setLineDisposition(int index, const QString& preset)
{
    changeLine(index, [&preset](RefundLineState& l) { l.setDispositionPreset(preset); });
}

void RefundFlowBaseController::setLineInventoryQty(int index, Decimal qty)
{
    changeLine(index, [qty](RefundLineState& l) { l.setInventoryQty(qty); });
}

void RefundFlowBaseController::setLineWasteQty(int index, Decimal qty)
{
    changeLine(index, [qty](RefundLineState& l) { l.setWasteQty(qty); });
}

// Trimmed so that a method of spaces only becomes empty, which validateBeforeSubmit refuses when
// the customer has something to pay.
void RefundFlowBaseController::setCustomerPaymentMethod(const QString& method)
{
    customerPaymentMethod.set(method.trimmed());
}

// Replaces both add-on lists at once. The sources are padded with empty entries or cut to the
// number of items, and are stored first, so an observer of addOnItems already finds the matching
// sources. Totals are not recomputed here; that is left to the caller.
void RefundFlowBaseController::setAddOns(std::vector<RefundAddOnItem> items, std::vector<std::optional<Product>> sources)
{
    sources.resize(items.size());
    m_addOnSources = std::move(sources);
    addOnItems.set(std::move(items));
}

// Adding an item already in the list raises its quantity instead of making a second line. Two at a
// unit price of 4 plus one more become three with a total of 12. The existing line keeps its unit
// price, and its meta too unless that is empty.
void RefundFlowBaseController::addAddOnItem(const RefundAddOnItem& line)
{
    std::vector<RefundAddOnItem> items = addOnItems.value();
    std::vector<std::optional<Product>> sources = m_addOnSources;
    const auto same = std::find_if(items.begin(), items.end(), [&line](const RefundAddOnItem& i) { return i.sameItemAs(line); });
    if (same == items.end()) {
        items.push_back(line);
        // A new item has no picker product behind it, but an empty entry is still needed to keep
        // the two lists aligned.
        sources.emplace_back();
    } else {
        same->qty = same->qty + line.qty;
        same->lineTotal = same->unitPrice * same->qty;
        if (same->meta.empty())
            same->meta = line.meta;
    }
    setAddOns(std::move(items), std::move(sources));
    recalcTotals();
}

// Sends a copy with quantity one through addAddOnItem, where the merge adds it to the existing
// line and works out the total.
void RefundFlowBaseController::incrementAddOnQty(int index)
{
    const std::vector<RefundAddOnItem>& items = addOnItems.value();
    if (index < 0 || size_t(index) >= items.size())
        return;
    RefundAddOnItem one = items[size_t(index)];
    one.qty = Decimal::fromInt(1);
    one.lineTotal = one.unitPrice;
    addAddOnItem(one);
}

// Lowers the quantity by one, or removes the line when one or less is left: 3 becomes 2, 1 is
// removed, and 1.5 becomes 0.5 before the next call removes it.
void RefundFlowBaseController::decrementAddOnQty(int index)
{
    std::vector<RefundAddOnItem> items = addOnItems.value();
    if (index < 0 || size_t(index) >= items.size())
        return;
    RefundAddOnItem& line = items[size_t(index)];
    if (line.qty <= Decimal::fromInt(1)) {
        removeAddOnItem(index);
        return;
    }
    line.qty = line.qty - Decimal::fromInt(1);
    line.lineTotal = line.unitPrice * line.qty;
    setAddOns(std::move(items), m_addOnSources);
    recalcTotals();
}

void RefundFlowBaseController::removeAddOnItem(int index)
{
    std::vector<RefundAddOnItem> items = addOnItems.value();
    if (index < 0 || size_t(index) >= items.size())
        return;
    // The same position is erased from both lists. That is valid because setAddOns keeps them
    // equally long, so the index check on the items covers the sources as well.
    std::vector<std::optional<Product>> sources = m_addOnSources;
    items.erase(items.begin() + index);
    sources.erase(sources.begin() + index);
    setAddOns(std::move(items), std::move(sources));
    recalcTotals();
}

QCoro::Task<void> RefundFlowBaseController::confirmRemoveAddOnItem(int index)
{
    if (index < 0 || size_t(index) >= addOnItems.value().size())
        co_return;
    // A copy, as the list may be replaced while the question is open and a reference into it would
    // dangle.
    const RefundAddOnItem asked = addOnItems.value()[size_t(index)];
    const QString question = TranslationKeys::textAreYouSureToDeleteThisItem();
    const QString message = question.isEmpty()
                                ? QStringLiteral("Are you sure you want to remove ") + fw::quoted(asked.displayLabel()) + QLatin1Char('?')
                                : question + QLatin1Char('\n') + asked.displayLabel();
    auto asking = m_dialogs->confirm(TranslationKeys::textConfirmation(), message, TranslationKeys::textYesDelete());
    // The wait is tied to the controller's life token, because the code after it reads members
    // again.
    const bool yes = co_await fw::guarded(lifeToken(), std::move(asking));
    // The list may have changed while the question was open: only the line asked about goes.
    const auto& now = addOnItems.value();
    if (yes && size_t(index) < now.size() && now[size_t(index)].sameItemAs(asked))
        removeAddOnItem(index);
}

// Reopens the picker with the present add-ons already selected and then takes its answer as the
// complete new list, not as additions. A business must be set first, since the picker is opened
// for it.
QCoro::Task<void> RefundFlowBaseController::openAddOnCatalogPicker()
{
    const Business business = BusinessContext::getDefaultBusiness();
    if (business.id.isEmpty()) {
        fw::toastError(TranslationKeys::textSwitchToBusinessProfileFirst());
        co_return;
    }
    std::vector<Product> previous;
    const std::vector<RefundAddOnItem> items = addOnItems.value();
    for (size_t i = 0; i < items.size(); ++i) {
        // The product remembered from an earlier pick is preferred, as it still holds what was
        // picked then. An item without one is rebuilt from its own fields.
        if (i < m_addOnSources.size() && m_addOnSources[i]) {
            Product again = *m_addOnSources[i];
            // The picker takes whole numbers, so the quantity is rounded and held between 1 and
            // 9999: 2.5 becomes 3, and 0.4 rounds to 0 and is raised to 1.
            const int64_t qty = std::clamp<int64_t>(items[i].qty.roundedHalfAwayFromZero(), 1, 9999);
            // With combined variants the quantity sits on the first variant, otherwise on the
            // product itself.
            if (again.variations.combinedVariants.empty())
                again.selectedQuantity.set(qty);
            else
                again.variations.combinedVariants.front().selectedQuantity.set(qty);
            previous.push_back(std::move(again));
        } else {
            previous.push_back(RefundFlowLogic::addOnToPickerProduct(items[i]));
        }
    }
    auto picking = m_dialogs->pickAddOns(std::move(previous), business);
    const std::optional<std::vector<Product>> picked = co_await fw::guarded(lifeToken(), std::move(picking));
    // No answer leaves the add-ons as they were, whereas an empty list is an answer and clears
    // them.
    if (!picked)
        co_return;
    std::vector<RefundAddOnItem> lines;
    std::vector<std::optional<Product>> sources;
    for (const Product& product : *picked) {
        RefundAddOnItem line = RefundFlowLogic::productToAddOnItem(product);
        // An entry without a product id or with no quantity is skipped before either list grows,
        // which keeps items and sources in step.
        if (line.productId.isEmpty() || line.qty <= Decimal())
            continue;
        lines.push_back(std::move(line));
        sources.emplace_back(product);
    }
    setAddOns(std::move(lines), std::move(sources));
    recalcTotals();
}

// Returns the first problem found as text for the user, or nothing when the refund may be sent.
// The line rules of the chosen type come last, once it is known that there are lines to check.
std::optional<QString> RefundFlowBaseController::validateBeforeSubmit() const
{
    if (reason.value().isEmpty())
        return TranslationKeys::textSelectReason();
    if (lineStates.value().empty())
        return TranslationKeys::textNoDataAvailable();
    if (customerPaysAmount.value() > Decimal() && customerPaymentMethod.value().trimmed().isEmpty())
        return QStringLiteral("Select how the customer will pay the remaining amount.");
    if (order && order->orderType == QLatin1String("ONLINE") && order->sourceOrderId.trimmed().isEmpty())
        return QStringLiteral("This online order is not linked to POS. Refund is only available for POS or linked orders.");
    return RefundFlowLogic::validate(lineStates.value(), refundType.value());
}

// Prefers the id found while loading and falls back to the order's own ids. An empty result means
// neither was available, and the request is then refused.
QString RefundFlowBaseController::resolveApiOrderId() const
{
    if (const QString id = apiOrderId.trimmed(); !id.isEmpty())
        return id;
    if (order)
        return RefundFlowLogic::resolvePosOrderApiId(order->id, order->sourceOrderId);
    return {};
}

// Gathers the request from the current state.
QCoro::Task<remote::ApiResult<jsonio::JsonMap>> RefundFlowBaseController::processRefundApi()
{
    PosRefundRequest request;
    request.orderId = resolveApiOrderId();
    request.businessId = businessId.trimmed();
    if (request.businessId.isEmpty() && order)
        request.businessId = order->senderInfo.id.trimmed();
    // Without both ids a local failure is returned and the gateway is not called, so the caller
    // handles it just like an error from the back end.
    if (request.orderId.isEmpty() || request.businessId.isEmpty()) {
        co_return remote::ApiResult<jsonio::JsonMap>::failure(remote::ApiError::local(
            QStringLiteral("BAD_REQUEST"), QStringLiteral("Missing order or business id"), QStringLiteral("Order id is required.")));
    }
    request.type = refundType.value();
    request.refundLines = refundLinesForApi();
    request.replacementLines = replacementLinesForApi();
    // Add-ons and the customer's payment are sent only when they apply. A method is preset even
    // when nothing is owed, so its mere presence must not put a payment into the request.
    if (needsAddOns())
        request.addOnLines = addOnItems.value();
    if (customerPaysAmount.value() > Decimal())
        request.customerPayment = jsonio::JsonMap(jsonio::Object{{"method", jsonio::str(customerPaymentMethod.value())}});
    request.reason = reason.value();
    request.notes = notes.text.value().trimmed();
    const User user = Session::getLoggedInUser();
    request.processedBy = jsonio::JsonMap(
        jsonio::Object{{"id", jsonio::str(user.id)}, {"name", jsonio::str(user.name)}, {"role", jsonio::str(user.role)}});
    auto sending = m_gateway->processRefund(std::move(request));
    co_return co_await std::move(sending);
}

// Returns true only after the refund succeeded and the success dialog was awaited. Every refusal
// or failure has been shown to the user by then, except a second call during a running one, which
// returns false silently.
QCoro::Task<bool> RefundFlowBaseController::submitRefundCore()
{
    if (isSubmitting.value())
        co_return false;
    if (const auto problem = validateBeforeSubmit()) {
        fw::toastError(*problem);
        co_return false;
    }
    if (!canPerformRefund()) {
        fw::toastError(permissionErrorMessage());
        co_return false;
    }
    // Set after the checks, so a refused attempt does not leave the form busy, and before the
    // first wait, so a second tap meanwhile is turned away above.
    isSubmitting.set(true);
    // Noted before it leaves: a program closed before the answer tells on its next start whether
    // the back end took it.
    RefundInFlight note;
    // The ids are worked out just as processRefundApi does it, so the note names the same order
    // that the request does.
    note.orderId = resolveApiOrderId();
    note.businessId = businessId.trimmed();
    if (note.businessId.isEmpty() && order)
        note.businessId = order->senderInfo.id.trimmed();
    // A loaded number of zero means none was found, and the order's own serial number is used
    // instead.
    note.orderNo = orderNo > 0 ? orderNo : (order ? order->serialNo : 0);
    auto noting = refund_in_flight::remember(std::move(note));
    // Awaited before the request is even created, so sending cannot overtake the noting.
    co_await fw::guarded(lifeToken(), std::move(noting));
    auto sending = processRefundApi();
    const remote::ApiResult<jsonio::JsonMap> result = co_await fw::guarded(lifeToken(), std::move(sending));
    refund_in_flight::forget();
    // Released before the dialogs, so the form is no longer busy while the user reads the outcome.
    isSubmitting.set(false);
    if (result.isSuccess()) {
        auto telling = m_dialogs->success(TranslationKeys::textRefundProcessed(), TranslationKeys::textContinue());
        co_await fw::guarded(lifeToken(), std::move(telling));
        co_return true;
    }
    auto showing = m_dialogs->error(TranslationKeys::textError(), result.error()->userMessage(), TranslationKeys::textOk());
    co_await fw::guarded(lifeToken(), std::move(showing));
    co_return false;
}
