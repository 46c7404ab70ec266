#include "app/core/utils/pos_order_placement.h"

#include "app/base/json/json_read.h"
#include "app/base/json/json_write.h"
#include "app/core/utils/pos_order_payload_builder.h"
#include "app/models/order.h"
#include "data/remote/v1/core/error_translator.h"
#include "framework/clock.h"
#include "framework/log.h"

#include <QtCore/QUuid>

using remote::ApiError;

namespace {

const QString kInFlight = QStringLiteral("IDEMPOTENCY_IN_FLIGHT");

QString stillBeingPlaced()
{
    return QStringLiteral("This order is still being placed. Please wait a moment and retry.");
}

// What the cashier asked for, without what changes from one attempt to the next (the key and
// the time), so that an unchanged cart is recognised as the same request.
QByteArray requestFingerprint(PosPlaceOrder request)
{
    request.idempotencyKey.clear();
    request.clientOrderId.clear();
    request.placedAt = QDateTime();
    return jsonio::toJsonText(PosPayload::forPlaceOrder(request));
}

} // namespace

PosOrderPlacement::PosOrderPlacement(std::function<QString()> makeKey, std::function<QDateTime()> now)
    : m_state(std::make_shared<State>())
{
    m_state->makeKey = std::move(makeKey);
    m_state->now = std::move(now);
    if (!m_state->makeKey)
        m_state->makeKey = [] { return QUuid::createUuid().toString(QUuid::WithoutBraces); };
    if (!m_state->now)
        m_state->now = [] { return fw::Clock::instance().now().toUTC(); };
}

void PosOrderPlacement::nameAssignedPerson(jsonio::Object& mirror, const Order& order)
{
    const QString state = order.currentState.trimmed();
    if (state == QLatin1String("ASSIGNED_TO_PREPARING") && !order.preparingPersonInfo.id.trimmed().isEmpty())
        mirror["preparingPersonInfo"] = order.preparingPersonInfo.toMap();
    else if (state == QLatin1String("ASSIGNED_TO_PACKAGING") && !order.packagingPersonInfo.id.trimmed().isEmpty())
        mirror["packagingPersonInfo"] = order.packagingPersonInfo.toMap();
    else if (state == QLatin1String("ASSIGNED_TO_DELIVERY_PERSON") && !order.deliveryPersonInfo.id.trimmed().isEmpty())
        mirror["deliveryPersonInfo"] = order.deliveryPersonInfo.toMap();
    else if (state == QLatin1String("ASSIGNED_TO_ORDER_TAKER") && !order.orderTakerPersonInfo.id.trimmed().isEmpty())
        mirror["orderTakerPersonInfo"] = order.orderTakerPersonInfo.toMap();
}

PosPlaceOrder PosOrderPlacement::buildRequest(const Order& order, const QString& businessId)
{
    using Builder = PosOrderPayloadBuilder;
    PosPlaceOrder request;
    request.businessId = businessId.trimmed();
    request.status = Builder::v1PlaceOrderStatus(order.currentState);
    request.workflowState = order.currentState.trimmed();
    request.lines = Builder::buildOrderLines(order);
    request.totals = Builder::buildTotals(order);
    request.payment = Builder::buildPayment(order);
    if (auto stub = Builder::buildCustomerStub(order))
        request.customer = *stub;
    request.source = Builder::buildSource();
    request.notes = order.specialInstruction;
    request.orderNo = order.serialNo > 0 ? order.serialNo : 0;
    request.mirror = Builder::workflowMirrorFields(order);
    // A new sale carries no status log: the person it is assigned to goes with it, or the back
    // end would not know whose it is.
    nameAssignedPerson(request.mirror.get(), order);
    request.loyalty = Builder::buildLoyaltyPayload(order);
    return request;
}

QString PosOrderPlacement::pendingKey() const
{
    return m_state->frozen ? m_state->frozen->request.idempotencyKey : QString();
}

void PosOrderPlacement::reset()
{
    m_state->frozen.reset();
}

QString PosOrderPlacement::errorText(const ApiError& error)
{
    if (!error.userMessage().trimmed().isEmpty())
        return error.userMessage();
    if (!error.message().trimmed().isEmpty())
        return error.message();
    return requestFailedText();
}

QString PosOrderPlacement::requestFailedText()
{
    return remote::lookupText(QStringLiteral("Error While requesting"));
}

QCoro::Task<std::optional<PosOrderPlacement::Outcome>> PosOrderPlacement::settleEarlierAttempt(std::shared_ptr<State> state,
                                                                                            QString businessId)
{
    const QString key = state->frozen->request.idempotencyKey;
    const bool wasInFlight = state->frozen->lastAnswerInFlight;
    PosOrderListFilter filter;
    filter.filters.get()["clientOrderId"] = jsonio::str(key);
    filter.skipTotal = true;
    auto lookup = PosOrderApi::list(businessId, filter, 1, 1);
    const auto found = co_await std::move(lookup);
    if (found.isFailure()) {
        Outcome failed;
        failed.errorCode = found.error()->code();
        failed.message = QStringLiteral("The earlier attempt to place this order could not be checked. Please retry.");
        co_return failed;
    }
    for (const PosOrder& order : found.data()->items) {
        if (order.id.trimmed().isEmpty())
            continue;
        state->frozen.reset();
        Outcome earlier;
        earlier.kind = Kind::EarlierPlaced;
        earlier.order = order;
        earlier.message =
            QStringLiteral("This order was already placed before it was changed; the later changes were not placed.");
        co_return earlier;
    }
    if (wasInFlight) {
        // The server said it was still working on that request: it may yet place it.
        Outcome waiting;
        waiting.errorCode = kInFlight;
        waiting.message = stillBeingPlaced();
        co_return waiting;
    }
    qCInfo(lcBusiness) << "[POS][place] earlier attempt not found at the server; the changed cart gets a new key";
    state->frozen.reset();
    co_return std::nullopt;
}

QCoro::Task<PosOrderPlacement::Outcome> PosOrderPlacement::place(Order order, QString businessId)
{
    PosPlaceOrder request = buildRequest(order, businessId);
    return placeRequest(std::move(request), std::move(businessId));
}

QCoro::Task<PosOrderPlacement::Outcome> PosOrderPlacement::placeRequest(PosPlaceOrder request, QString businessId)
{
    return send(m_state, std::move(request), std::move(businessId));
}

QCoro::Task<PosOrderPlacement::Outcome> PosOrderPlacement::send(std::shared_ptr<State> state, PosPlaceOrder request,
                                                                QString businessId)
{
    const QByteArray fingerprint = requestFingerprint(request);
    // Tried again after the server refused it: the same key goes with the cart as it is now, since
    // nothing was placed under it.
    if (state->frozen && state->frozen->refused) {
        state->frozen->refused = false;
        if (state->frozen->fingerprint != fingerprint) {
            request.idempotencyKey = state->frozen->request.idempotencyKey;
            request.clientOrderId = request.idempotencyKey;
            request.placedAt = state->now();
            state->frozen->request = std::move(request);
            state->frozen->fingerprint = fingerprint;
        }
    } else if (state->frozen && state->frozen->fingerprint != fingerprint) {
        auto settling = settleEarlierAttempt(state, businessId);
        if (auto settled = co_await std::move(settling))
            co_return *settled;
    }
    if (!state->frozen) {
        request.idempotencyKey = state->makeKey();
        request.clientOrderId = request.idempotencyKey;
        request.placedAt = state->now();
        state->frozen = Frozen{std::move(request), fingerprint, false};
    }
    // Each attempt says when it was made; the server tells a resend by everything else.
    state->frozen->request.placedAt = state->now();
    const QString key = state->frozen->request.idempotencyKey;
    jsonio::Object body = PosPayload::forPlaceOrder(state->frozen->request);
    auto sending = PosOrderApi::placeOrderBody(key, std::move(body), true);
    const remote::ApiResult<PosOrder> result = co_await std::move(sending);
    Outcome outcome;
    if (result.isSuccess()) {
        state->frozen.reset();
        outcome.kind = Kind::Placed;
        outcome.order = result.data() ? *result.data() : PosOrder::empty();
        outcome.clientOrderId = key;
        co_return outcome;
    }
    // Not placed as far as the till knows: the sale stays on screen and the cashier retries it.
    // The key is kept for that retry (also after "IDEMPOTENCY_IN_FLIGHT": the server is still
    // placing the sale under it, and a new key would place it a second time).
    const ApiError& error = *result.error();
    if (state->frozen) {
        if (PosPlacementKey::isDefiniteRefusal(error))
            state->frozen->refused = true;
        else
            state->frozen->lastAnswerInFlight = error.code() == kInFlight;
    }
    outcome.errorCode = error.code();
    outcome.message = errorText(error);
    co_return outcome;
}
