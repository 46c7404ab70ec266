/*
 * Takes a point-of-sale sale from its payment choices to a placed order. A press on Checkout runs
 * a chain of coroutines: the order is validated, a number preview is fetched when there is none,
 * the amounts are checked, a target status is chosen, and the order is placed or, for a changed
 * sale, patched. The host owns the order in progress and the steps reach it through m_host, while
 * observable fields carry what the screen shows. Steps await one another under fw::guarded with
 * the controller's life token, and a step that refuses ends the chain. A placed sale sets a flag
 * that blocks further checkouts until it is reset.
 */
#include "app/modules/pos/shared/controllers/pos_checkout_base_controller.h"

#include "app/base/json/json_read.h"
#include "app/base/json/json_write.h"
#include "app/core/utils/app_utils.h"
#include "app/core/utils/order_line_modification_util.h"
#include "app/core/utils/order_status_logger.h"
#include "app/core/utils/pos_hold_order_number_util.h"
#include "app/core/utils/pos_order_payload_builder.h"
#include "app/core/utils/pos_order_workflow_adapter.h"
#include "app/models/order.h"
#include "app/models/user.h"
#include "data/remote/v1/business/business_api.h"
#include "data/remote/v1/pos/pos_cart_api.h"
#include "data/remote/v1/pos/pos_refund_api.h"
#include "framework/async.h"
#include "framework/clock.h"
#include "framework/feedback.h"
#include "framework/log.h"

namespace {

// Shows what the checkout waits for until the wait ends, unless the controller is gone by then.
class BusyScope {
public:
    BusyScope(fw::Rx<QString>& shown, const QString& text, fw::LifeToken life) : m_shown(shown), m_life(std::move(life))
    {
        m_shown.set(text);
    }
    ~BusyScope()
    {
        // m_shown refers to a field of the controller, which may be destroyed before this scope
        // is, so the token is tested before the field is written.
        if (m_life)
            m_shown.set({});
    }
    // A copy would clear the text when the first of the two ends, while the wait is still on.
    BusyScope(const BusyScope&) = delete;
    BusyScope& operator=(const BusyScope&) = delete;

private:
    fw::Rx<QString>& m_shown;
    fw::LifeToken m_life;
};

// The split of a sale configured at checkout, for its placed order; no mode when the split was
// saved on the placed order itself (or there is none).
PosSplitConfig checkoutSplitOf(const Order& order, const QString& businessId)
{
    PosSplitConfig config;
    const QString mode = order.splitMode.trimmed();
    // "none" is what clearSplitBillConfig writes, so it counts as no split just as a blank mode
    // does. The empty mode returned here tells changeStatus that there is nothing to send.
    if (mode.isEmpty() || mode == QLatin1String("none") || order.sourceOrderId.trimmed().isEmpty())
        return config;
    config.businessId = businessId;
    config.orderId = order.sourceOrderId.trimmed();
    config.mode = mode;
    config.seatCount = int(jsonio::readIntOrParsedText(jsonio::find(order.splitConfig.get(), "seatCount")));
    // Empty amounts and assignments are not copied, so the config's fields stay as constructed
    // instead of being set to empty lists.
    if (!order.splitAmounts.empty())
        config.amounts = order.splitAmounts;
    if (!order.splitAssignments.empty())
        config.assignments = order.splitAssignments;
    return config;
}

const QString kOrderTaker = QStringLiteral("ORDER_TAKER");

// A whole number of currency units typed by the cashier; nothing for any other text.
std::optional<int64_t> wholeAmount(const QString& text)
{
    // The range is not judged here: callers refuse negative, zero or too large amounts by their
    // own rules.
    return jsonio::parseWholeNumber(text);
}

// The four staff pickers of the status dialog: the target status each assigns, the refusal when
// no person was picked, and where the picked person is kept.
struct StaffPicker {
    // Compared exactly, case included, with the selectRoleFromFunction of the chosen assignment
    // option.
    const char* picker;
    const char* target;
    const char* missing;
    // A pointer to member lets one table read, fill and blank the four fields through this->*.
    User PosCheckoutBaseController::*person;
};
// Clearing, picking, refusing and logging a person all run over this table. The copy of the person
// onto the order in confirmStatusSelection is a separate chain of branches, so a new picker needs
// a branch there too.
const StaffPicker kStaffPickers[] = {
    {"selectPreparingPerson", "ASSIGNED_TO_PREPARING", "Please select preparing person and then proceed",
     &PosCheckoutBaseController::selectedPreparingPerson},
    {"selectPackagingPerson", "ASSIGNED_TO_PACKAGING", "Please select packaging person and then proceed",
     &PosCheckoutBaseController::selectedPackagingPerson},
    {"selectDeliveryPerson", "ASSIGNED_TO_DELIVERY_PERSON", "Please select delivery person and then proceed",
     &PosCheckoutBaseController::selectedDeliveryPerson},
    {"selectOrderTakerPerson", "ASSIGNED_TO_ORDER_TAKER", "Please select order taker and then proceed",
     &PosCheckoutBaseController::selectedOrderTakerPerson},
};

const StaffPicker* staffPickerFor(const QString& picker)
{
    for (const StaffPicker& p : kStaffPickers)
        if (picker == QLatin1String(p.picker))
            return &p;
    // An unknown picker is not an error: pickPerson then changes nothing, and
    // confirmStatusSelection asks for no person.
    return nullptr;
}

// The four person records share these three fields. The caller has to name the record type, since
// it cannot be deduced from the user.
template <typename Info>
Info staffInfoOf(const User& user)
{
    Info info;
    info.id = user.id;
    info.name = user.name;
    info.role = user.role;
    return info;
}

bool isModification(const Order& before)
{
    // A blank id on the order kept from before the change means a new sale. The answer picks the
    // permission to ask for and marks the status log entry.
    return !before.id.trimmed().isEmpty();
}

} // namespace

// The host is kept by reference, so it has to outlive the controller.
PosCheckoutBaseController::PosCheckoutBaseController(PosCheckoutHost& host, std::shared_ptr<PosSplitBillSheets> splitSheets,
                                                     PosOrderPlacement placement)
    : m_host(host),
      m_splitSheets(std::move(splitSheets)),
      m_placement(std::move(placement))
{}

PosCheckoutBaseController::~PosCheckoutBaseController()
{
    // A retry still waiting to delete a held copy must not run on a destroyed controller.
    m_holdDeletionRetry.cancel();
}

// ---------------------------------------------------------------- order type and table

bool PosCheckoutBaseController::showPosDineInOption() const
{
    return m_host.posSettings().dineInEnabled;
}

bool PosCheckoutBaseController::showPosTakeAwayOption() const
{
    return m_host.posSettings().takeAwayEnabled;
}

bool PosCheckoutBaseController::showPosDeliveryOption() const
{
    return m_host.posSettings().deliveryEnabled;
}

// Keeps the selected type while its setting is on, otherwise takes the first enabled one in the
// order listed. With dine-in off and the other two on, IN_STORE becomes TAKE_AWAY. With all three
// off the selection stays as it is.
void PosCheckoutBaseController::ensureSelectedOrderTypeAllowed()
{
    const PosSettings settings = m_host.posSettings();
    const std::pair<QString, bool> types[] = {{QStringLiteral("IN_STORE"), settings.dineInEnabled},
                                              {QStringLiteral("TAKE_AWAY"), settings.takeAwayEnabled},
                                              {QStringLiteral("HOME_DELIVERY"), settings.deliveryEnabled}};
    for (const auto& [type, enabled] : types)
        if (enabled && type == selectedOrderType.value())
            return;
    for (const auto& [type, enabled] : types)
        if (enabled) {
            selectedOrderType.set(type);
            return;
        }
}

bool PosCheckoutBaseController::isPosTableSelectionMandatory() const
{
    return m_host.posSettings().tableSelectionMandatory;
}

// The screen's selection decides first, then the order's delivery type. When both are blank the
// sale counts as dine-in, so the split bill section is not hidden merely because no type has been
// chosen yet.
bool PosCheckoutBaseController::isPosDineInSelected() const
{
    QString type = selectedOrderType.value().trimmed();
    if (type.isEmpty())
        type = m_host.currentOrder().deliveryType.trimmed();
    return type.isEmpty() || type.toUpper() == QLatin1String("IN_STORE");
}

// ---------------------------------------------------------------- guest order and payment mode

bool PosCheckoutBaseController::showPartialPaymentOption() const
{
    // A split bill and a partial payment exclude each other: a configured split hides this option,
    // and configuring one sets the payment back to full.
    return m_host.creditBookEnabled() && !isSplitBillConfigured.value();
}

bool PosCheckoutBaseController::canUsePartialPayment() const
{
    return showPartialPaymentOption() && m_host.hasTaskPermission(QStringLiteral("POS_PARTIAL_PAYMENT"));
}

void PosCheckoutBaseController::applyPartialPaymentSelection(bool partial)
{
    // A selection that is not permitted is dropped without a message and the current mode stays.
    // Going back to full payment needs no permission.
    if (partial && !canUsePartialPayment())
        return;
    selectedPaymentMode.set(partial ? kPartialPayment : kFullPayment);
    if (partial) {
        // A guest order is taken as a full payment, so choosing partial ends it;
        // applyGuestOrderSelection does the reverse.
        guestOrderSelected.set(false);
        guestAmountController.text.set({});
    }
}

void PosCheckoutBaseController::togglePartialPayment()
{
    applyPartialPaymentSelection(!isPartialPaymentSelected());
}

bool PosCheckoutBaseController::canUseSplitBill() const
{
    return m_host.hasTaskPermission(QStringLiteral("POS_SPLIT_BILL"));
}

bool PosCheckoutBaseController::showSplitBillSection() const
{
    return canUseSplitBill() && isPosDineInSelected() && !guestOrderSelected.value();
}

void PosCheckoutBaseController::syncSplitBillEligibility()
{
    // A split whose section can no longer be shown is dropped, for example when the type goes from
    // dine-in to take-away. Left in place, it would still open the payment sheet after placement.
    if (!showSplitBillSection() && isSplitBillConfigured.value())
        clearSplitBillConfig();
}

void PosCheckoutBaseController::syncSplitBillUiFromCurrentOrder()
{
    const Order& order = m_host.currentOrder();
    const QString mode = order.splitMode.trimmed();
    const bool configured = !mode.isEmpty() && mode != QLatin1String("none");
    isSplitBillConfigured.set(configured);
    if (!configured) {
        splitBillSummary.set({});
        return;
    }
    const int64_t seats = jsonio::readIntOrParsedText(order.splitConfig.get().if_contains("seatCount"));
    // A count below 1 gets the wording without a number, while a seatCount of 4 reads "4 guests ·
    // configured".
    splitBillSummary.set(seats < 1 ? QStringLiteral("Split configured") : QStringLiteral("%1 guests · configured").arg(seats));
}

void PosCheckoutBaseController::syncGuestOrderUiFromCurrentOrder()
{
    const Order& order = m_host.currentOrder();
    guestOrderSelected.set(order.isGuestOrder);
    // A received amount of 0 is shown as an empty field, and applyGuestOrderFieldsFromUi reads an
    // empty field back as 0, so the round trip loses nothing.
    guestAmountController.text.set(
        order.isGuestOrder && order.guestAmountReceived > 0 ? QString::number(order.guestAmountReceived) : QString());
    if (guestOrderSelected.value()) {
        selectedPaymentMode.set(kFullPayment);
        advanceAmountController.text.set({});
    }
    syncSplitBillUiFromCurrentOrder();
}

void PosCheckoutBaseController::toggleGuestOrder()
{
    applyGuestOrderSelection(!guestOrderSelected.value());
}

void PosCheckoutBaseController::applyGuestOrderSelection(bool selected)
{
    guestOrderSelected.set(selected);
    if (selected) {
        selectedPaymentMode.set(kFullPayment);
        advanceAmountController.text.set({});
        // This resets the order's split fields as well as the screen's, so unticking the guest
        // order later does not bring the split back.
        clearSplitBillConfig();
    } else {
        guestAmountController.text.set({});
    }
}

// Writes the guest choice and its amount to the order; false means a toast was shown and the
// checkout has to stop. With a total of 500, an empty field, 0 and 500 pass, while -1 and 501 are
// refused. When the sale is not a guest order the typed text is ignored and the amount becomes 0.
bool PosCheckoutBaseController::applyGuestOrderFieldsFromUi()
{
    Order& order = m_host.currentOrder();
    order.isGuestOrder = guestOrderSelected.value();
    const QString typed = guestAmountController.text.value().trimmed();
    int64_t amount = 0;
    if (order.isGuestOrder && !typed.isEmpty()) {
        const auto parsed = wholeAmount(typed);
        if (!parsed || *parsed < 0) {
            fw::toastError(QStringLiteral("Enter a valid guest amount received (0 or more)."));
            return false;
        }
        const int64_t total = order.cart.cartGrandTotalAmount;
        if (*parsed > total) {
            fw::toastError(QStringLiteral("Guest amount cannot exceed order total (%1).").arg(total));
            return false;
        }
        amount = *parsed;
    }
    order.guestAmountReceived = amount;
    return true;
}

void PosCheckoutBaseController::resetGuestOrderUi()
{
    guestOrderSelected.set(false);
    guestAmountController.text.set({});
    Order& order = m_host.currentOrder();
    order.isGuestOrder = false;
    order.guestAmountReceived = 0;
}

void PosCheckoutBaseController::clearSplitBillConfig()
{
    Order& order = m_host.currentOrder();
    // Code that reads the mode treats "none" and a blank text alike, so either means that no split
    // is configured.
    order.splitMode = QStringLiteral("none");
    order.splitConfig = jsonio::JsonMap();
    order.splitAmounts.clear();
    order.splitAssignments.clear();
    isSplitBillConfigured.set(false);
    splitBillSummary.set({});
}

QCoro::Task<> PosCheckoutBaseController::openSplitBillConfigurator()
{
    if (!showSplitBillSection()) {
        fw::toastError(QStringLiteral("Split bill is only for dine-in orders."));
        co_return;
    }
    const Order& order = m_host.currentOrder();
    const QString orderId = order.sourceOrderId.trimmed();
    const QString businessId = businessIdForSequence();
    const Decimal total = Decimal::fromInt(order.cart.cartGrandTotalAmount);
    // A table without a guest count opens the sheet with two guests; a count of 5 is passed on as
    // 5.
    const int64_t guests = order.tableGuestCount < 1 ? 2 : order.tableGuestCount;
    std::vector<jsonio::JsonMap> lines;
    // The lines are copied into maps before the sheet opens, so the sheet does not depend on the
    // cart while it waits.
    for (const PosOrderLine& line : PosOrderPayloadBuilder::buildOrderLines(order))
        lines.emplace_back(line.toMap());

    // An order that already has a back-end id and a business is split there directly; any other
    // sale keeps its split on the order in progress until it has been placed.
    if (!orderId.isEmpty() && !businessId.isEmpty()) {
        // The sheet saves the split of a placed order itself; the order's keys come back with it.
        auto saving = m_splitSheets->configureExisting(businessId, std::move(lines), guests, orderId, total);
        const bool saved = co_await fw::guarded(lifeToken(), std::move(saving));
        if (!saved)
            co_return;
        selectedPaymentMode.set(kFullPayment);
        advanceAmountController.text.set({});
        // On this path the order's own split fields are not written here. The flag alone makes
        // changeStatus go on to collect the parts.
        isSplitBillConfigured.set(true);
        splitBillSummary.set(QStringLiteral("Split configured"));
        co_return;
    }
    auto choosing = m_splitSheets->configureForCheckout(std::move(lines), guests, total);
    const std::optional<PosSplitBillConfigResult> result = co_await fw::guarded(lifeToken(), std::move(choosing));
    if (!result)
        co_return;
    // The order in progress is read again: the sheet was open for as long as the cashier liked.
    Order& current = m_host.currentOrder();
    current.splitMode = result->mode;
    current.splitConfig = jsonio::JsonMap(jsonio::Object{{"seatCount", result->seatCount}});
    current.splitAmounts = result->amounts;
    current.splitAssignments = result->assignments;
    // A partial payment chosen earlier is replaced on both the order and the screen, because
    // selectPaymentMode reads both: the screen's mode must not be empty and the order's type picks
    // the amount.
    current.paymentType = kFullPayment;
    selectedPaymentMode.set(kFullPayment);
    advanceAmountController.text.set({});
    isSplitBillConfigured.set(true);
    splitBillSummary.set(QStringLiteral("%1 guests · configured").arg(result->seatCount));
    fw::toastSuccess(QStringLiteral("Split bill configured"));
}

QCoro::Task<> PosCheckoutBaseController::openSplitBillPayments()
{
    const Order& order = m_host.currentOrder();
    const QString orderId = order.sourceOrderId.trimmed();
    const QString businessId = businessIdForSequence();
    // Parts are collected against a placed order, so its back-end id must be known; changeStatus
    // gets here only after checking that it is.
    if (orderId.isEmpty() || businessId.isEmpty()) {
        fw::toastError(QStringLiteral("Complete the order before collecting split payments."));
        co_return;
    }
    auto collecting = m_splitSheets->collectPayments(businessId, orderId, order.paymentMethod);
    co_await fw::guarded(lifeToken(), std::move(collecting));
}

void PosCheckoutBaseController::refuse(const QString& taskId)
{
    // The host's own wording for the task comes first; the general text stands in when that is
    // blank.
    const QString text = m_host.taskRefusalText(taskId).trimmed();
    fw::toastError(text.isEmpty() ? QStringLiteral("Operation not allowed") : text);
}

// ---------------------------------------------------------------- checkout

bool PosCheckoutBaseController::validateOrderBeforeCheckout()
{
    // The checks form one chain, so the cashier sees the first problem and not a list. The address
    // matters for home delivery alone, and the host's table check comes last, its empty message
    // meaning no objection.
    const Order& order = m_host.currentOrder();
    QString message;
    if (order.receiverInfo.id.trimmed().isEmpty())
        message = QStringLiteral("Please select customer and then proceed");
    else if (order.deliveryType.trimmed().isEmpty())
        message = QStringLiteral("Please select order type and then proceed");
    else if (order.deliveryType == QLatin1String("HOME_DELIVERY") && order.shippingAddress.address.trimmed().isEmpty())
        message = QStringLiteral("Please add delivery address and then proceed");
    else if (order.paymentMethod.trimmed().isEmpty())
        message = QStringLiteral("Please select payment type and then proceed");
    else
        message = m_host.tableCheckMessage(order, isPosTableSelectionMandatory());
    if (message.isEmpty())
        return true;
    fw::toastError(message);
    return false;
}

QCoro::Task<> PosCheckoutBaseController::handleCheckoutClicked()
{
    // One press, one dialog, one placement: a press while the checkout is still under way (its
    // number is being fetched, its dialog is open or it is being placed) and a press on a sale
    // already placed do nothing.
    if (m_checkoutRunning || m_orderSuccessHandled)
        co_return;
    m_checkoutRunning = true;
    const std::weak_ptr<const bool> alive = aliveToken();
    auto checking = runCheckout();
    co_await fw::guarded(lifeToken(), std::move(checking));
    // The controller may have been destroyed during the wait, so the flag is written only if the
    // token taken beforehand still says it is alive.
    if (auto flag = alive.lock(); flag && *flag)
        m_checkoutRunning = false;
}

QCoro::Task<> PosCheckoutBaseController::runCheckout()
{
    if (!validateOrderBeforeCheckout())
        co_return;
    Order& order = m_host.currentOrder();
    order.specialInstruction = m_host.specialInstructionText();
    // Cleared first so that a reference typed for a take-away sale does not stay on the order
    // after the type is changed to home delivery.
    order.reference.clear();
    const QString type = selectedOrderType.value();
    if (type == QLatin1String("TAKE_AWAY") || type == QLatin1String("IN_STORE"))
        order.reference = m_host.referenceText();
    // -1 means no number is known. getNewOrderNumber(true) moves on to the payment step itself, so
    // this run has to end after it; falling through would run that step twice.
    if (orderSerial == -1) {
        auto numbering = getNewOrderNumber(true);
        co_await fw::guarded(lifeToken(), std::move(numbering));
        co_return;
    }
    auto paying = selectPaymentMode();
    co_await fw::guarded(lifeToken(), std::move(paying));
}

QCoro::Task<> PosCheckoutBaseController::selectPaymentMode()
{
    Order& order = m_host.currentOrder();
    const QString pickOption = QStringLiteral("Please select an option and then proceed");
    if (selectedPaymentMode.value().isEmpty() || order.paymentType.isEmpty()) {
        fw::toastError(pickOption);
        co_return;
    }
    // Runs before the amounts are settled, so a guest amount that is refused stops the checkout
    // with settlementAmount still unchanged.
    if (!applyGuestOrderFieldsFromUi())
        co_return;
    const int64_t total = order.cart.cartGrandTotalAmount;
    if (order.paymentType == QLatin1String("PARTIAL")) {
        const QString partialTask = QStringLiteral("POS_PARTIAL_PAYMENT");
        // The permission is asked again because the type comes from the order, which need not have
        // got it through applyPartialPaymentSelection.
        if (!m_host.hasTaskPermission(partialTask)) {
            refuse(partialTask);
            co_return;
        }
        const QString typed = advanceAmountController.text.value().trimmed();
        if (typed.isEmpty()) {
            fw::toastError(QStringLiteral("Please input advance amount and then proceed"));
            co_return;
        }
        const auto advance = wholeAmount(typed);
        // An advance must be at least 1 and below the total. For a total of 500, 1 to 499 pass, 0
        // and 501 are invalid, and 500 gets the message of its own below, since that would be a
        // full payment.
        if (!advance || *advance < 1 || *advance > total) {
            fw::toastError(QStringLiteral("Invalid advance amount entered"));
            co_return;
        }
        if (*advance == total) {
            fw::toastError(QStringLiteral("Amount must be less then total amount Ex: %1").arg(total));
            co_return;
        }
        order.settlementAmount = *advance;
    } else if (order.paymentType == QLatin1String("FULL") || order.paymentType == kFullPayment) {
        // Two spellings stand for full payment, "FULL" and the value the screen uses. Any other
        // type is refused below and not taken as full.
        order.settlementAmount = total;
    } else {
        fw::toastError(pickOption);
        co_return;
    }
    auto proceeding = proceedOrder();
    co_await fw::guarded(lifeToken(), std::move(proceeding));
}

QCoro::Task<> PosCheckoutBaseController::proceedOrder()
{
    if (m_host.currentOrder().cart.cartGrandTotalAmount <= 0) {
        fw::toastError(QStringLiteral("Order cannot be placed, as total amount is invalid"));
        co_return;
    }
    // Changing an existing order and creating one are separate permissions, told apart by whether
    // the order before modification has an id.
    const QString task = isModification(m_host.orderBeforeModification()) ? QStringLiteral("POS_MODIFY_ORDER")
                                                                          : QStringLiteral("POS_CREATE_ORDER");
    if (!m_host.hasTaskPermission(task)) {
        refuse(task);
        co_return;
    }
    // Blocks the button while the status dialog and the placement run. A later step that ends
    // without a placed order has to enable it again, as createInvoiceAndSend and changeStatus do.
    isCheckoutEnabled.set(false);
    auto invoicing = createInvoiceAndSend();
    co_await fw::guarded(lifeToken(), std::move(invoicing));
}

// ---------------------------------------------------------------- order numbers

QString PosCheckoutBaseController::businessIdForSequence() const
{
    // The order's own sender wins over the host's default business. The result is empty when both
    // are blank, which getNewOrderNumber reports as no business selected.
    const QString sender = m_host.currentOrder().senderInfo.id.trimmed();
    return sender.isEmpty() ? m_host.defaultBusinessId().trimmed() : sender;
}

void PosCheckoutBaseController::showOrderNumber(int64_t number)
{
    orderNumberDisplay.set(AppUtils::formatDatabaseNumber(number));
}

QCoro::Task<> PosCheckoutBaseController::getNewOrderNumber(bool proceedToCheckout)
{
    const int64_t existing = m_host.currentOrder().serialNo;
    if (existing != -1) {
        // Must be set before runCheckout is entered again: that method tests orderSerial and, were
        // it still -1, the two would keep calling each other.
        orderSerial = existing;
        showOrderNumber(existing);
        qCDebug(lcBusiness) << "[POS][orderNo] existing" << existing;
        if (proceedToCheckout) {
            auto again = runCheckout();
            co_await fw::guarded(lifeToken(), std::move(again));
        }
        co_return;
    }
    const QString businessId = businessIdForSequence();
    // Without a business the checkout stops here, even when it was asked to proceed.
    if (businessId.isEmpty()) {
        showOrderNumber(-1);
        fw::toastError(QStringLiteral("Could not generate order number: business not selected."));
        qCDebug(lcBusiness) << "[POS][orderNo] no business";
        co_return;
    }
    m_host.currentOrder().serialNo = -1;
    orderSerial = -1;
    std::optional<BusyScope> busy;
    // The loader is shown only when a checkout is waiting; a preview fetched on its own leaves the
    // screen free.
    if (proceedToCheckout)
        busy.emplace(busyText, kLoadingText, lifeToken());
    // The number shown is only a preview: a back end that does not answer within a few seconds
    // leaves it unknown, and the sale gets its number when it is placed.
    auto peeking = fw::withTimeout(BusinessApi::peekNextSequence(businessId), kOrderNumberWithin, QStringLiteral("pos.orderNo"));
    const auto peeked = co_await fw::guarded(lifeToken(), std::move(peeking));
    // A timeout, a failure and a success without data all give 0, and anything below 1 is
    // displayed as unknown (-1). The order's serialNo and orderSerial stay -1 even when a number
    // came back, so the next checkout asks for a fresh preview.
    const int64_t next = peeked && peeked->isSuccess() && peeked->data() ? peeked->data()->next : 0;
    showOrderNumber(next > 0 ? next : -1);
    // Taken down before the payment step, whose chain lasts as long as the status dialog stays
    // open.
    busy.reset();
    qCDebug(lcBusiness) << "[POS][orderNo] business" << businessId << "peeked" << next << "display" << orderNumberDisplay.value()
                        << (!peeked                   ? QStringLiteral("no answer")
                                : peeked->isFailure() ? peeked->error()->code()
                                                      : QString());
    // The checkout goes on even when the number is unknown, because placement supplies the final
    // one.
    if (proceedToCheckout) {
        auto paying = selectPaymentMode();
        co_await fw::guarded(lifeToken(), std::move(paying));
    }
}

QCoro::Task<bool> PosCheckoutBaseController::ensureOrderNumberAllocatedForHold()
{
    // Allocation works on a copy with the sender filled in, so the order in progress is untouched
    // if no number can be had.
    Order snapshot = m_host.currentOrder();
    if (snapshot.senderInfo.id.trimmed().isEmpty())
        snapshot.senderInfo.id = m_host.defaultBusinessId();
    auto allocating = PosHoldOrderNumberUtil::ensureAllocated(std::move(snapshot));
    const std::optional<int64_t> number = co_await fw::guarded(lifeToken(), std::move(allocating));
    if (!number)
        co_return false;
    // The order, the controller and the display take the same number together. From now on
    // getNewOrderNumber finds it on the order and does not ask for a preview.
    m_host.currentOrder().serialNo = *number;
    orderSerial = *number;
    showOrderNumber(*number);
    co_return true;
}

// ---------------------------------------------------------------- status dialog

void PosCheckoutBaseController::resetStatusDialog()
{
    selectedStatus.set({});
    selectedRadioOption.reset();
    selectedAssignmentOption.reset();
}

void PosCheckoutBaseController::chooseStatusOption(const OrderStatusOption& option)
{
    selectedStatus.set(option.changeStatusTo);
    selectedRadioOption = option;
    selectedAssignmentOption.reset();
}

void PosCheckoutBaseController::chooseAssignmentOption(const OrderStatusOption& option)
{
    selectedStatus.set(option.changeStatusTo);
    selectedAssignmentOption = option;
    // confirmStatusSelection looks at the radio option first, so one left over from an earlier
    // choice would win over this assignment.
    selectedRadioOption.reset();
    // People picked under an earlier option are dropped, so the new one starts with nobody chosen
    // and the check for a missing person can work.
    selectedPersonLabel.set({});
    for (const StaffPicker& p : kStaffPickers)
        this->*p.person = User();
}

void PosCheckoutBaseController::pickPerson(const QString& picker, const User& person)
{
    const StaffPicker* chosen = staffPickerFor(picker);
    if (!chosen)
        return;
    // Blanking the other three keeps at most one person set, which confirmStatusSelection relies
    // on when it takes the first of the four that has an id.
    for (const StaffPicker& p : kStaffPickers)
        this->*p.person = &p == chosen ? person : User();
    selectedPersonLabel.set(person.name);
}

bool PosCheckoutBaseController::statusChangeAllowed()
{
    const QString changeStatusTask = QStringLiteral("ORDERS_CHANGE_STATUS");
    if (m_host.hasTaskPermission(changeStatusTask))
        return true;
    refuse(changeStatusTask);
    return false;
}

// Gives the status to move to, or nothing after a toast has told the cashier what is wrong. The
// caller can therefore leave the dialog open on an empty answer without adding a message.
std::optional<QString> PosCheckoutBaseController::confirmStatusSelection(const OrderStatusEntry& entry)
{
    const QString changeStatusTask = QStringLiteral("ORDERS_CHANGE_STATUS");
    if (selectedRadioOption) {
        if (!m_host.hasTaskPermission(changeStatusTask)) {
            refuse(changeStatusTask);
            return std::nullopt;
        }
        const QString target = selectedRadioOption->changeStatusTo.trimmed();
        // A radio option that names no target keeps the status of the entry it was offered under.
        return target.isEmpty() ? entry.status : target;
    }
    if (!selectedAssignmentOption) {
        fw::toastError(QStringLiteral("Please select an option and then proceed"));
        return std::nullopt;
    }
    const QString picker = selectedAssignmentOption->selectRoleFromFunction;
    // The person is required only for pickers in the table; an option with another picker, or
    // none, passes this check.
    if (const StaffPicker* p = staffPickerFor(picker); p && (this->*p->person).id.trimmed().isEmpty()) {
        fw::toastError(QString::fromUtf8(p->missing));
        return std::nullopt;
    }
    // An assignment needs its own permission, where it has one, as well as the general permission
    // to change a status. The first one lacking is the one reported.
    for (const QString& task : {OrderStatusOptionsResolver::assignmentPermission(picker), changeStatusTask}) {
        if (!task.isEmpty() && !m_host.hasTaskPermission(task)) {
            refuse(task);
            return std::nullopt;
        }
    }
    // Reached only after the checks have passed, so a refused choice leaves the order's staff as
    // they were. changeStatus copies the order later and so sends the person along.
    Order& order = m_host.currentOrder();
    if (!selectedPreparingPerson.id.isEmpty())
        order.preparingPersonInfo = staffInfoOf<PreparingPersonInfo>(selectedPreparingPerson);
    else if (!selectedPackagingPerson.id.isEmpty())
        order.packagingPersonInfo = staffInfoOf<PackagingPersonInfo>(selectedPackagingPerson);
    else if (!selectedDeliveryPerson.id.isEmpty())
        order.deliveryPersonInfo = staffInfoOf<DeliveryPersonInfo>(selectedDeliveryPerson);
    else if (!selectedOrderTakerPerson.id.isEmpty())
        order.orderTakerPersonInfo = staffInfoOf<OrderTakerPersonInfo>(selectedOrderTakerPerson);
    return selectedAssignmentOption->changeStatusTo;
}

std::optional<OrderAssignedPersonInfo> PosCheckoutBaseController::getAssignedPersonInfo(const QString& status) const
{
    // The target status picks the person, not the last picker used: ASSIGNED_TO_PACKAGING gives
    // the packaging person, while a status outside the table, such as DELIVERED, gives none.
    for (const StaffPicker& p : kStaffPickers) {
        if (status != QLatin1String(p.target))
            continue;
        const User& person = this->*p.person;
        return OrderAssignedPersonInfo{person.id, person.name, person.role, person.phoneNo, person.email};
    }
    return std::nullopt;
}

// ---------------------------------------------------------------- status and placement

std::vector<OrderStatusEntry> PosCheckoutBaseController::entriesForRole(const QString& role)
{
    // An order taker's choices are looked up under a status of their own; any other role, a blank
    // one included, uses POS_ACCEPTED.
    const QString status = role == kOrderTaker ? QStringLiteral("POS_ACCEPTED_ORDER_TAKER") : QStringLiteral("POS_ACCEPTED");
    return OrderStatusOptionsResolver::filterDataByStatusAndRole(status, role);
}

QCoro::Task<> PosCheckoutBaseController::createInvoiceAndSend()
{
    auto entries = entriesForRole(m_host.signedInUser().role.trimmed());
    if (entries.empty()) {
        // A role given no status to place an order with has nothing to choose: Checkout is
        // simply offered again.
        isCheckoutEnabled.set(true);
        co_return;
    }
    // Choices left from an earlier attempt are cleared before the dialog opens, or confirming at
    // once would accept them.
    resetStatusDialog();
    auto choosing = m_host.chooseStatus(std::move(entries));
    const std::optional<QString> target = co_await fw::guarded(lifeToken(), std::move(choosing));
    // No status, or a blank one, means nothing was chosen, so the sale stays open and Checkout is
    // offered again.
    if (!target || target->trimmed().isEmpty()) {
        isCheckoutEnabled.set(true);
        co_return;
    }
    auto changing = changeStatus(*target);
    co_await fw::guarded(lifeToken(), std::move(changing));
}

QCoro::Task<> PosCheckoutBaseController::changeStatus(QString targetStatus)
{
    if (m_orderSuccessHandled)
        co_return;
    const bool modification = isModification(m_host.orderBeforeModification());
    // Comes before the copy below, so that whatever the host sets on the order is part of the
    // attempt.
    m_host.prepareOrderForPlacement();
    // The status log and the line history belong to the attempt that succeeds: each attempt
    // works on its own copy, so failed attempts leave nothing behind to be sent twice.
    Order attempt = m_host.currentOrder();
    // The tick for a separate copy counts only when the sale goes straight to DELIVERED; with any
    // other target status it is ignored.
    attempt.copyEnabledAtPOS = targetStatus == QLatin1String("DELIVERED") && createSeparateCopy.value();
    attempt.isCopyOrder = false;
    OrderStatusLogger::addStatusLog(getAssignedPersonInfo(targetStatus), m_host.signedInUser(), modification, targetStatus,
                                    attempt);
    // Set before the gate runs, because a changed order sends this state as the patch's
    // workflowState.
    attempt.currentState = targetStatus;
    isCheckoutEnabled.set(false);
    // The validation and the placement each cover the screen with the loader while they run.
    auto gate = runPlacementGate(attempt);
    const bool placed = co_await fw::guarded(lifeToken(), std::move(gate));
    if (!placed) {
        isCheckoutEnabled.set(true);
        co_return;
    }
    // The order is fetched anew after the wait and replaced in one move by the attempt, which now
    // carries the log and the back end's id and number. The attempt must not be read after that.
    Order& order = m_host.currentOrder();
    order = std::move(attempt);
    const QString receiver = order.receiverInfo.id.trimmed();
    const QString sender = order.senderInfo.id.trimmed();
    // Built after the gate because the back end may have replaced serialNo. Receiver "c7", sender
    // "b2" and number 41 give the id "c7_b2_41" and the parentId "c7_b2".
    order.id = receiver + QLatin1Char('_') + sender + QLatin1Char('_') + QString::number(order.serialNo);
    order.parentId = receiver + QLatin1Char('_') + sender;
    order.orderType = QStringLiteral("OFFLINE");
    order.orderDataMode = QStringLiteral("actual");
    order.createdDate = fw::Clock::instance().now().toUTC();
    // The gate fills this id from the back end's answer. If it is still blank the sale is reported
    // as failed and stays open, as a split could not be saved or collected without it.
    if (order.sourceOrderId.trimmed().isEmpty()) {
        isCheckoutEnabled.set(true);
        fw::toastError(PosOrderPlacement::requestFailedText());
        co_return;
    }
    // A copy of the id, because the order's own field is cleared before the delete is tried and a
    // failed delete still needs it for the retry.
    const QString holdId = order.holdId.trimmed();
    if (!holdId.isEmpty()) {
        // The order is placed whatever becomes of its held copy: a copy that cannot be deleted now
        // is deleted later, and the sale is finished so that it cannot be placed a second time.
        m_host.currentOrder().holdId.clear();
        auto deleting = m_host.deleteHeldCopy(holdId);
        const std::optional<QString> failure = co_await fw::guarded(lifeToken(), std::move(deleting));
        if (failure) {
            qCWarning(lcBusiness) << "[POS] held copy not deleted, retrying later:" << *failure;
            // The business is stored with the held copy's id: the order's sender, or the host's
            // default when the sender is blank.
            keepHeldCopyForDeletion(order.senderInfo.id.trimmed().isEmpty() ? m_host.defaultBusinessId().trimmed()
                                                                            : order.senderInfo.id.trimmed(),
                                    holdId);
            scheduleHoldDeletionRetry();
        }
    }
    // The guests pay their parts while they are still at the table, before the sale is closed.
    if (isSplitBillConfigured.value()) {
        // A split chosen before the sale existed is given to the placed order first.
        bool splitSaved = true;
        if (const PosSplitConfig split = checkoutSplitOf(order, businessIdForSequence()); !split.mode.isEmpty()) {
            auto saving = PosSplitBillApi::configure(split);
            const auto saved = co_await fw::guarded(lifeToken(), std::move(saving));
            splitSaved = saved.isSuccess();
            if (!splitSaved)
                fw::toastError(saved.error()->userMessage());
        }
        // A split that could not be saved skips the collecting but not the end of the method,
        // because the order itself has already been placed.
        if (splitSaved) {
            auto collecting = openSplitBillPayments();
            co_await fw::guarded(lifeToken(), std::move(collecting));
        }
    }
    // Reached whether or not the held copy was deleted and the split was saved, so neither failure
    // leaves a placed sale open to be placed again.
    handleOrderSuccess();
}

// Checks the attempt, sends it, and answers true once the back end has taken it. The attempt is
// changed in place, with line history before sending and the id and number afterwards; on false
// the caller drops it, and the order in progress does not receive those changes.
QCoro::Task<bool> PosCheckoutBaseController::runPlacementGate(Order& attempt)
{
    const QString businessId = attempt.senderInfo.id.trimmed();
    if (businessId.isEmpty()) {
        fw::toastError(QStringLiteral("Business is not selected — cannot place order."));
        co_return false;
    }
    const Order& before = m_host.orderBeforeModification();
    // A patch needs both the order from before the change and the back-end id to address. A
    // changed order without that id is sent as a new one.
    const bool modification = isModification(before) && !attempt.sourceOrderId.trimmed().isEmpty();
    if (modification)
        OrderLineModificationUtil::applyModificationTracking(attempt, before, m_host.signedInUser());
    else
        OrderLineModificationUtil::ensureBaselineOnPlace(attempt);

    // Built after the tracking above has worked on the attempt. The same list serves the test for
    // an empty cart and the patch.
    const auto lines = PosOrderPayloadBuilder::buildOrderLines(attempt);
    if (lines.empty()) {
        fw::toastError(QStringLiteral("Cart is empty — nothing to place."));
        co_return false;
    }
    // The host's own check comes before any request, so a blocked cart is refused without going to
    // the network.
    if (const QString blocked = m_host.firstCartBlockMessage(attempt); !blocked.isEmpty()) {
        fw::toastError(blocked);
        co_return false;
    }
    auto validationLines = PosOrderPayloadBuilder::buildCartValidationLines(attempt);
    // Unlike an empty list of order lines, an empty list here does not stop the sale; it skips the
    // request.
    if (!validationLines.empty()) {
        // Offline the check fails with the network error's text, so nothing is placed offline; the
        // sale stays on screen and the cashier's retry goes through the checkout again.
        auto validating = PosCartApi::validate(businessId, std::move(validationLines));
        const auto validation = co_await fw::guarded(lifeToken(), std::move(validating));
        if (validation.isFailure()) {
            fw::toastError(PosOrderPlacement::errorText(*validation.error()));
            co_return false;
        }
        // The request succeeded but the cart was turned down. The host gets the whole answer to
        // display, where a failed request shows just an error text.
        if (!validation.data()->ok) {
            m_host.showCartValidationFailure(*validation.data());
            co_return false;
        }
    }
    QString stubError;
    // A trial build: the stub itself is discarded and only success matters, with the reason for a
    // refusal coming back in stubError. The patch below builds it again.
    if (!PosOrderPayloadBuilder::buildCustomerStub(attempt, &stubError)) {
        fw::toastError(stubError);
        co_return false;
    }

    std::optional<PosOrder> placed;
    if (modification) {
        PosPatchOrder patch;
        patch.businessId = businessId;
        patch.orderId = attempt.sourceOrderId.trimmed();
        patch.workflowState = attempt.currentState.trimmed();
        patch.notes = attempt.specialInstruction;
        jsonio::JsonList lineMaps;
        for (const auto& line : lines)
            lineMaps.get().emplace_back(line.toMap());
        patch.lines = std::move(lineMaps);
        patch.totals = PosOrderPayloadBuilder::buildTotals(attempt);
        patch.payment = PosOrderPayloadBuilder::buildPayment(attempt);
        patch.customer = PosOrderPayloadBuilder::buildCustomerStub(attempt);
        // changeStatus has just added the latest log entry. It is sent only if marked as a
        // modification.
        if (!attempt.statusLogs.empty() && attempt.statusLogs.back().isOrderModified) {
            jsonio::JsonMap log(attempt.statusLogs.back().toMap());
            // The summary replaces the notes in the map being sent, not in the attempt's own log;
            // an empty summary leaves the notes as they are.
            const QString summary = OrderLineModificationUtil::buildModificationSummary(attempt);
            if (!summary.isEmpty())
                log.get()["notes"] = jsonio::str(summary);
            patch.statusLog = std::move(log);
        }
        patch.mirror = PosOrderPayloadBuilder::workflowMirrorFields(attempt);
        // Saved into an assignment, the change names its person as a new sale does; without it
        // the back end refuses the step.
        PosOrderPlacement::nameAssignedPerson(patch.mirror.get(), attempt);
        auto patching = PosOrderApi::patchOrder(std::move(patch));
        const auto result = co_await fw::guarded(lifeToken(), std::move(patching));
        if (result.isFailure()) {
            fw::toastError(PosOrderPlacement::errorText(*result.error()));
            co_return false;
        }
        // A success without data becomes an empty order, so `placed` holds a value on both paths
        // when it is read below.
        placed = result.data() ? *result.data() : PosOrder::empty();
        PosOrderWorkflowAdapter::applyPosOrderPatchToClientOrderPattern(attempt, *placed);
    } else {
        auto placing = m_placement.place(attempt, businessId);
        const PosOrderPlacement::Outcome outcome = co_await fw::guarded(lifeToken(), std::move(placing));
        if (outcome.kind == PosOrderPlacement::Kind::Failed) {
            fw::toastError(outcome.message);
            co_return false;
        }
        // An order placed by an earlier try counts as success with a warning: its id and number
        // are taken over for this sale.
        if (outcome.kind == PosOrderPlacement::Kind::EarlierPlaced)
            fw::toastWarning(outcome.message);
        placed = outcome.order;
    }
    // A blank id keeps the one already on the attempt, so a patch answered without an id does not
    // lose the order's address.
    if (const QString id = placed->id.trimmed(); !id.isEmpty())
        attempt.sourceOrderId = id;
    // The final number replaces the preview on the attempt, the controller and the display
    // together. A number of 0 or less changes none of them.
    if (placed->orderNo > 0) {
        attempt.serialNo = placed->orderNo;
        orderSerial = placed->orderNo;
        showOrderNumber(placed->orderNo);
    }
    co_return true;
}

void PosCheckoutBaseController::handleOrderSuccess()
{
    if (m_orderSuccessHandled)
        return;
    // Set before the callback, so a checkout started from within it finds the sale finished. The
    // callback comes last, so if it prepares the next sale, nothing here overwrites that.
    m_orderSuccessHandled = true;
    m_placement.reset();
    createSeparateCopy.set(false);
    // Has to wait until the split was sent and its parts collected, since it wipes the split from
    // the order.
    clearSplitBillConfig();
    if (onOrderPlaced)
        onOrderPlaced();
}

void PosCheckoutBaseController::resetOrderSuccessPopupFlag()
{
    // Lets Checkout work again for the next sale. Only the screen's split state is cleared; the
    // order's split fields are left alone, unlike in clearSplitBillConfig.
    m_orderSuccessHandled = false;
    createSeparateCopy.set(false);
    isSplitBillConfigured.set(false);
    splitBillSummary.set({});
}
