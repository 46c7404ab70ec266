/*
 * Loads a placed order, derives its split state from the raw JSON and drives two views from it.
 * Both controllers start load() from onReady and publish through split and loading. In the sheet,
 * pay() sends one part's remaining amount and then either finishes or loads again, so the amounts
 * shown come from the back end and are not worked out here. The bar only reads, and stays silent
 * when its read fails.
 */
#include "app/modules/pos/shared/controllers/pos_split_bill_pay_controller.h"

#include "app/base/json/json_read.h"
#include "app/models/pos_order.h"
#include "data/remote/v1/core/error_translator.h"
#include "data/remote/v1/pos/pos_order_api.h"
#include "data/remote/v1/pos/pos_refund_api.h"
#include "framework/async.h"
#include "framework/feedback.h"

namespace util = PosSplitBillUtil;

namespace {

PosSplitBillState splitStateOf(const PosOrder& order)
{
    // Parts, total and the active flag all come from one raw map, so they describe the same moment
    // of the order.
    const jsonio::Object& raw = order.raw.get();
    return {util::splitsFromRaw(raw), util::orderTotalFromRaw(raw), util::isActiveRaw(raw)};
}

} // namespace

namespace PosSplitBillTexts {

QString partSubtitle(const PosSplitBillPart& part)
{
    return util::formatAmount(part.paidAmount) + QStringLiteral(" / ") + util::formatAmount(part.allocatedTotal);
}

QString payText(const PosSplitBillPart& part)
{
    return QStringLiteral("Pay ") + util::formatAmount(part.remaining());
}

QString sheetHeader(const PosSplitBillState& state)
{
    return QStringLiteral("Total ") + util::formatAmount(state.orderTotal) + QStringLiteral(" · ")
        + util::progressLabel(state.parts);
}

QString barText(const PosSplitBillState& state)
{
    return QStringLiteral("Split bill: ") + util::progressLabel(state.parts) + QStringLiteral(" · ")
        + util::formatAmount(state.orderTotal);
}

} // namespace PosSplitBillTexts

PosSplitOrderController::PosSplitOrderController(QString businessId, QString orderId, QString paymentMethod)
    : m_businessId(std::move(businessId)),
      m_orderId(std::move(orderId)),
      m_paymentMethod(std::move(paymentMethod))
{}

// ---- the collect sheet ----

PosSplitBillPayController::PosSplitBillPayController(QString businessId, QString orderId, QString paymentMethod)
    : PosSplitOrderController(std::move(businessId), std::move(orderId), std::move(paymentMethod))
{}

void PosSplitBillPayController::onReady()
{
    fw::spawn(load(), QStringLiteral("splitBill.pay.load"));
}

QCoro::Task<> PosSplitBillPayController::load()
{
    loading.set(true);
    auto request = PosOrderApi::getById(orderId());
    const auto reply = co_await fw::guarded(lifeToken(), std::move(request));
    // Cleared before the reply is examined, so a failed read does not leave the sheet loading.
    loading.set(false);
    if (reply.isFailure()) {
        fw::toastError(remote::ApiErrors::fromResult(reply));
        co_return;
    }
    // A success without an order becomes an empty state and ends in the no-split branch below.
    split.set(reply.data() ? splitStateOf(*reply.data()) : PosSplitBillState());
    const auto& parts = split.value().parts;
    if (parts.empty()) {
        fw::toastError(QStringLiteral("No split bill on this order"));
        finished.set(false);
    } else if (util::allPaid(parts)) {
        finished.set(true);
    }
}

QCoro::Task<> PosSplitBillPayController::pay(QString partId)
{
    // One payment at a time: a second tap while the first is awaited would otherwise charge again.
    if (paying.value())
        co_return;
    const auto& parts = split.value().parts;
    const auto found = std::find_if(parts.begin(), parts.end(), [&](const PosSplitBillPart& p) { return p.id == partId; });
    // An unknown id and a part already paid both end here, before anything is sent.
    if (found == parts.end() || found->isPaid())
        co_return;
    // Copied because found points into split's parts, which a load() finishing during the await
    // would replace; the label is still needed afterwards.
    const PosSplitBillPart part = *found;
    paying.set(true);
    auto request =
        PosSplitBillApi::paySplit(part.remaining(), businessId(), util::payMethod(paymentMethod()), orderId(), part.id);
    const auto reply = co_await fw::guarded(lifeToken(), std::move(request));
    // Released before the failure check, so the cashier can try again after a refused payment.
    paying.set(false);
    if (reply.isFailure()) {
        fw::toastError(remote::ApiErrors::fromResult(reply));
        co_return;
    }
    fw::toastSuccess(part.label + QStringLiteral(" paid"));
    // A reply without data, or without an allPaid that is exactly true, counts as not finished and
    // leads to the reload below.
    const bool everyPartPaid = reply.data() && jsonio::readExactlyTrue(jsonio::find(reply.data()->get(), "allPaid"));
    if (everyPartPaid) {
        fw::toastSuccess(QStringLiteral("All splits paid"));
        finished.set(true);
        co_return;
    }
    // Brings in the new paid amounts. load() checks the parts itself, so the sheet still closes if
    // they all turn out paid.
    co_await fw::guarded(lifeToken(), load());
}

QString PosSplitBillPayController::actionText() const
{
    return util::allPaid(split.value().parts) ? QStringLiteral("Done") : QStringLiteral("Close");
}

void PosSplitBillPayController::closeWithState()
{
    // Closing waits for the running payment, whose outcome decides the answer.
    if (paying.value())
        return;
    finished.set(util::allPaid(split.value().parts));
}

// ---- the collect bar ----

PosSplitBillCollectBarController::PosSplitBillCollectBarController(QString businessId, QString orderId, QString paymentMethod)
    : PosSplitOrderController(std::move(businessId), std::move(orderId), std::move(paymentMethod))
{}

void PosSplitBillCollectBarController::onReady()
{
    fw::spawn(load(), QStringLiteral("splitBill.bar.load"));
}

QCoro::Task<> PosSplitBillCollectBarController::load()
{
    auto request = PosOrderApi::getById(orderId());
    const auto reply = co_await fw::guarded(lifeToken(), std::move(request));
    if (reply.isSuccess() && reply.data()) {
        PosSplitBillState state = splitStateOf(*reply.data());
        // An inactive split is not published: split keeps its empty parts on a first load, and
        // shown() stays false.
        if (state.active)
            split.set(std::move(state));
    }
    // Reached on failure too, where shown() then depends on the parts alone.
    loading.set(false);
}
